// The window's conversion of the screen's 8-bit picture to its own colours,
// sixty-four pixels at a time where the processor can look bytes up in
// tables of 128 (AVX-512 VBMI). The library converts a pixel at a time, and
// in a window that conversion is most of what a frame presented costs.
//
// Each pixel's colour is the library's own: the colours of the 256 indices
// are read by having the library's converter convert them, whenever the
// palette was set since; before the converter is taken over it is checked
// on a row of all the indices and a pattern, and left alone where it does
// not turn each index into one colour of its own.
#include "platform/window_conversion.h"

#include "platform/platform_process.h"

#include <xalleg.h>

// The library's lock macros count with ++ and -- on a volatile.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wdeprecated-volatile"
#endif

#include <cstdint>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TAMV_WIDE_CONVERSION 1
#endif

namespace platform {
namespace {

constexpr auto &conversion = platform_process.window_conversion;

// The rows of the 8-bit picture and of the window's, where the library
// keeps them (the window's picture laid out as the screen is).
unsigned char *picture_row(int y) { return _xwin.screen_line[y]; }
uint32_t *window_row(int y) { return reinterpret_cast<uint32_t *>(_xwin.buffer_line[y]); }

// What the library's converter makes of row 0's first n pixels set to
// `pixels`; row 0 of both pictures as they were afterwards.
void library_converts(const unsigned char *pixels, int n, uint32_t *out) {
  unsigned char kept_picture[640];
  uint32_t kept_window[640];
  std::memcpy(kept_picture, picture_row(0), static_cast<size_t>(n));
  std::memcpy(kept_window, window_row(0), sizeof(uint32_t) * static_cast<size_t>(n));
  std::memcpy(picture_row(0), pixels, static_cast<size_t>(n));
  conversion.library(0, 0, n, 1);
  std::memcpy(out, window_row(0), sizeof(uint32_t) * static_cast<size_t>(n));
  std::memcpy(picture_row(0), kept_picture, static_cast<size_t>(n));
  std::memcpy(window_row(0), kept_window, sizeof(uint32_t) * static_cast<size_t>(n));
}

void read_colours() {
  unsigned char indices[256];
  for (int i = 0; i < 256; ++i) indices[i] = static_cast<unsigned char>(i);
  library_converts(indices, 256, conversion.colours);
  // The four bytes of each colour, each as a table of 256.
  for (int i = 0; i < 256; ++i)
    for (int b = 0; b < 4; ++b) conversion.planes[b][i] = static_cast<unsigned char>(conversion.colours[i] >> (8 * b));
  conversion.colours_read = true;
}

void convert_row_one_by_one(const unsigned char *from, uint32_t *to, int n) {
  for (int i = 0; i < n; ++i) to[i] = conversion.colours[from[i]];
}

#ifdef TAMV_WIDE_CONVERSION
// (GCC 12 takes the unpacking intrinsics' own undefined start for a value
// read before it is set.)
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
// Rows of n pixels, each `rows` apart from the next in both pictures.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void convert_wide(const unsigned char *const *from_rows,
                                                                         uint32_t *const *to_rows, int x, int y,
                                                                         int n, int rows) {
  __m512i tables[4][4];
  for (int b = 0; b < 4; ++b)
    for (int q = 0; q < 4; ++q) tables[b][q] = _mm512_loadu_si512(conversion.planes[b] + 64 * q);
  for (int r = y; r < y + rows; ++r) {
    const unsigned char *from = from_rows[r] + x;
    uint32_t *to = to_rows[r] + x;
    for (int i = 0; i < n; i += 64) {
      // The last few of a row: only they are read and written.
      const int left = n - i < 64 ? n - i : 64;
      const __mmask64 wanted = left == 64 ? ~__mmask64{0} : (__mmask64{1} << left) - 1;
      const __m512i index = _mm512_maskz_loadu_epi8(wanted, from + i);
      const __mmask64 high = _mm512_movepi8_mask(index);  // indices 128 and over
      __m512i byte[4];
      for (int b = 0; b < 4; ++b) {
        const __m512i low_half = _mm512_permutex2var_epi8(tables[b][0], index, tables[b][1]);
        const __m512i high_half = _mm512_permutex2var_epi8(tables[b][2], index, tables[b][3]);
        byte[b] = _mm512_mask_blend_epi8(high, low_half, high_half);
      }
      // The four bytes of each pixel side by side: each 128-bit lane of
      // d[k] holds pixels 16 lane + 4 k to 16 lane + 4 k + 3.
      const __m512i t0 = _mm512_unpacklo_epi8(byte[0], byte[1]), t1 = _mm512_unpackhi_epi8(byte[0], byte[1]);
      const __m512i t2 = _mm512_unpacklo_epi8(byte[2], byte[3]), t3 = _mm512_unpackhi_epi8(byte[2], byte[3]);
      const __m512i d0 = _mm512_unpacklo_epi16(t0, t2), d1 = _mm512_unpackhi_epi16(t0, t2);
      const __m512i d2 = _mm512_unpacklo_epi16(t1, t3), d3 = _mm512_unpackhi_epi16(t1, t3);
      // The lanes put in the pixels' order.
      const __m512i e0 = _mm512_shuffle_i32x4(d0, d1, 0x44), e1 = _mm512_shuffle_i32x4(d0, d1, 0xEE);
      const __m512i e2 = _mm512_shuffle_i32x4(d2, d3, 0x44), e3 = _mm512_shuffle_i32x4(d2, d3, 0xEE);
      const __m512i out[4] = {_mm512_shuffle_i32x4(e0, e2, 0x88), _mm512_shuffle_i32x4(e0, e2, 0xDD),
                              _mm512_shuffle_i32x4(e1, e3, 0x88), _mm512_shuffle_i32x4(e1, e3, 0xDD)};
      for (int q = 0; q < 4; ++q) {
        const __mmask16 part = static_cast<__mmask16>(wanted >> (16 * q));
        if (part) _mm512_mask_storeu_epi32(to + i + 16 * q, part, out[q]);
      }
    }
  }
}
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

void convert(int x, int y, int n, int rows) {
  const unsigned char *const *from = _xwin.screen_line;
  uint32_t *const *to = reinterpret_cast<uint32_t *const *>(_xwin.buffer_line);
#ifdef TAMV_WIDE_CONVERSION
  if (conversion.wide) return convert_wide(from, to, x, y, n, rows);
#endif
  for (int r = y; r < y + rows; ++r) convert_row_one_by_one(from[r] + x, to[r] + x, n);
}

// The converter in the library's place: the rectangle's rows, cut to the
// screen as the library cuts them before it calls its converter.
void converter(int sx, int sy, int sw, int sh) {
  if (_xwin.scroll_x != 0 || _xwin.scroll_y != 0 || sx < 0 || sy < 0 || sw <= 0 || sh <= 0 ||
      sx + sw > _xwin.screen_width || sy + sh > _xwin.screen_height)
    return conversion.library(sx, sy, sw, sh);
  if (!conversion.colours_read) read_colours();
  convert(sx, sy, sw, sh);
}

}  // namespace

void take_over_window_conversion() {
  conversion.library = nullptr;
  conversion.colours_read = false;
#ifdef TAMV_WIDE_CONVERSION
  __builtin_cpu_init();
  conversion.wide = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                    __builtin_cpu_supports("avx512vbmi");
#else
  conversion.wide = false;
#endif
  XImage *image = _xwin.ximage;
  // Only where the wide converter is quicker, and only the window's
  // picture of 32-bit pixels laid out as the screen is.
  if (!conversion.wide || !screen || !image || !_xwin.screen_to_buffer || _xwin.matching_formats ||
      _xwin.in_dga_mode || !_xwin.screen_line || !_xwin.buffer_line || bitmap_color_depth(screen) != 8 ||
      screen->line[0] != _xwin.screen_line[0] || image->bits_per_pixel != 32 || _xwin.screen_width != 640 ||
      _xwin.screen_height < 1 || image->width < _xwin.screen_width || _xwin.scroll_x != 0 || _xwin.scroll_y != 0)
    return;
  XLOCK();
  conversion.library = _xwin.screen_to_buffer;
  read_colours();
  // A row of every index and a pattern of them: ours as the library's.
  unsigned char row[640];
  for (int i = 0; i < 640; ++i) row[i] = static_cast<unsigned char>(i < 256 ? i : (i * 37 + 11) & 0xff);
  uint32_t library_made[640], ours[640];
  library_converts(row, 640, library_made);
  bool alike = true;
  // Ours on row 0 too, which is then put back: the whole row, then a part
  // ending in a few pixels past the last sixty-four, which alone change.
  for (const int n : {640, 613}) {
    unsigned char kept_picture[640];
    uint32_t kept_window[640];
    std::memcpy(kept_picture, picture_row(0), sizeof kept_picture);
    std::memcpy(kept_window, window_row(0), sizeof kept_window);
    std::memcpy(picture_row(0), row, sizeof row);
    std::memset(window_row(0), 0x5a, sizeof ours);
    convert(0, 0, n, 1);
    std::memcpy(ours, window_row(0), sizeof ours);
    std::memcpy(picture_row(0), kept_picture, sizeof kept_picture);
    std::memcpy(window_row(0), kept_window, sizeof kept_window);
    alike = alike && std::memcmp(library_made, ours, sizeof(uint32_t) * static_cast<size_t>(n)) == 0;
    for (int i = n; i < 640; ++i) alike = alike && ours[i] == 0x5a5a5a5au;
  }
  if (alike) _xwin.screen_to_buffer = converter;
  else conversion.library = nullptr;
  XUNLOCK();
}

void give_back_window_conversion() {
  if (conversion.library && _xwin.screen_to_buffer == converter) _xwin.screen_to_buffer = conversion.library;
  conversion.library = nullptr;
  conversion.colours_read = false;
}

void window_palette_changes() { conversion.colours_read = false; }

}  // namespace platform
