#include "ui/masked_copy.h"

#include <allegro.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

int plain_8_bit(BITMAP *b) { return is_memory_bitmap(b) && bitmap_color_depth(b) == 8; }

}  // namespace

void masked_copy(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h) {
  if (!src || !dst || !plain_8_bit(src) || !plain_8_bit(dst) || src == dst) {
    masked_blit(src, dst, sx, sy, dx, dy, w, h);
    return;
  }
  // The library's clipping, step by step: the source's edges, then the
  // destination's clipping rectangle.
  if (sx >= src->w || sy >= src->h || dx >= dst->cr || dy >= dst->cb) return;
  if (sx < 0) {
    w += sx;
    dx -= sx;
    sx = 0;
  }
  if (sy < 0) {
    h += sy;
    dy -= sy;
    sy = 0;
  }
  if (sx + w > src->w) w = src->w - sx;
  if (sy + h > src->h) h = src->h - sy;
  if (dx < dst->cl) {
    dx -= dst->cl;
    w += dx;
    sx -= dx;
    dx = dst->cl;
  }
  if (dy < dst->ct) {
    dy -= dst->ct;
    h += dy;
    sy -= dy;
    dy = dst->ct;
  }
  if (dx + w > dst->cr) w = dst->cr - dx;
  if (dy + h > dst->cb) h = dst->cb - dy;
  if (w <= 0 || h <= 0) return;

  const unsigned char mask = static_cast<unsigned char>(bitmap_mask_color(src));
  for (int y = 0; y < h; ++y) {
    const unsigned char *from = src->line[sy + y] + sx;
    unsigned char *to = dst->line[dy + y] + dx;
    int x = 0;
#ifdef __SSE2__
    // Sixteen pixels at a time: where the source holds the mask the old pixel stays.
    const __m128i masked = _mm_set1_epi8(static_cast<char>(mask));
    for (; x + 16 <= w; x += 16) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + x));
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(to + x));
      const __m128i keep = _mm_cmpeq_epi8(s, masked);
      _mm_storeu_si128(reinterpret_cast<__m128i *>(to + x), _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, s)));
    }
#endif
    for (; x < w; ++x)
      if (from[x] != mask) to[x] = from[x];
  }
}
