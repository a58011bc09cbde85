#include "ui/masked_copy.h"

#include <allegro.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

int plain_8_bit(BITMAP *b) { return is_memory_bitmap(b) && bitmap_color_depth(b) == 8; }

// Whether the h rows from y of an 8-bit bitmap lie one after the other in memory.
bool rows_follow(BITMAP *b, int y, int h) {
  const unsigned char *first = b->line[y];
  for (int k = 1; k < h; ++k)
    if (b->line[y + k] != first + static_cast<ptrdiff_t>(k) * b->w) return false;
  return true;
}

#ifdef __SSE2__
__m128i load16(const unsigned char *p) { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)); }
__m128i load8(const unsigned char *p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i *>(p)); }
void store16(unsigned char *p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i *>(p), v); }
void store8(unsigned char *p, __m128i v) { _mm_storel_epi64(reinterpret_cast<__m128i *>(p), v); }
// Where the source holds the mask the old pixel stays.
__m128i blend(__m128i s, __m128i d, __m128i masked) {
  const __m128i keep = _mm_cmpeq_epi8(s, masked);
  return _mm_or_si128(_mm_and_si128(keep, d), _mm_andnot_si128(keep, s));
}
#endif

// The library's clipping of blit and masked_blit, step by step: the
// source's edges, then the destination's clipping rectangle. False when
// nothing is left to copy.
bool clip_copy(BITMAP *src, BITMAP *dst, int &sx, int &sy, int &dx, int &dy, int &w, int &h) {
  if (sx >= src->w || sy >= src->h || dx >= dst->cr || dy >= dst->cb) return false;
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
  return w > 0 && h > 0;
}

}  // namespace

void masked_copy(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h) {
  if (!src || !dst || !plain_8_bit(src) || !plain_8_bit(dst) || src == dst) {
    masked_blit(src, dst, sx, sy, dx, dy, w, h);
    return;
  }
  if (!clip_copy(src, dst, sx, sy, dx, dy, w, h)) return;

  const unsigned char mask = static_cast<unsigned char>(bitmap_mask_color(src));
#ifdef __SSE2__
  const __m128i masked = _mm_set1_epi8(static_cast<char>(mask));
#endif
  for (int y = 0; y < h; ++y) {
    const unsigned char *from = src->line[sy + y] + sx;
    unsigned char *to = dst->line[dy + y] + dx;
#ifdef __SSE2__
    if (w >= 16) {
      // Sixteen pixels at a time, the row's tail as its last sixteen: worked
      // out before the runs store theirs, so the pixels both do come out
      // the same and no load waits on a store it overlaps.
      const __m128i tail = blend(load16(from + w - 16), load16(to + w - 16), masked);
      int x = 0;
      for (; x + 16 <= w; x += 16) store16(to + x, blend(load16(from + x), load16(to + x), masked));
      if (x < w) store16(to + w - 16, tail);
      continue;
    }
    if (w >= 8) {
      // The first and the last eight, both worked out before either is stored.
      const __m128i first = blend(load8(from), load8(to), masked);
      const __m128i last = blend(load8(from + w - 8), load8(to + w - 8), masked);
      store8(to, first);
      store8(to + w - 8, last);
      continue;
    }
#endif
    // Without a branch on the pixel: masked pictures mix both kinds closely.
    for (int x = 0; x < w; ++x) to[x] = from[x] == mask ? to[x] : from[x];
  }
}

void opaque_copy(BITMAP *src, BITMAP *dst, int sx, int sy, int dx, int dy, int w, int h) {
  if (!src || !dst || !plain_8_bit(src) || !plain_8_bit(dst) || src == dst) {
    blit(src, dst, sx, sy, dx, dy, w, h);
    return;
  }
  if (!clip_copy(src, dst, sx, sy, dx, dy, w, h)) return;
  // Whole rows of two bitmaps whose rows follow each other in memory go as
  // one block: one long copy takes a third of the time of the same bytes
  // copied row by row (the whole screen: about 3 us against 9).
  if (w == src->w && w == dst->w && rows_follow(src, sy, h) && rows_follow(dst, dy, h)) {
    std::memcpy(dst->line[dy], src->line[sy], static_cast<size_t>(w) * static_cast<size_t>(h));
    return;
  }
  if (w > 32) {
    for (int y = 0; y < h; ++y) std::memcpy(dst->line[dy + y] + dx, src->line[sy + y] + sx, static_cast<size_t>(w));
    return;
  }
  // The short rows of the pictures cut to a few tiles: the first and last
  // pixels that fit a register, read before either is stored.
  for (int y = 0; y < h; ++y) {
    const unsigned char *from = src->line[sy + y] + sx;
    unsigned char *to = dst->line[dy + y] + dx;
#ifdef __SSE2__
    if (w >= 16) {
      const __m128i first = load16(from), last = load16(from + w - 16);
      store16(to, first);
      store16(to + w - 16, last);
      continue;
    }
#endif
    if (w >= 8) {
      uint64_t first, last;
      std::memcpy(&first, from, sizeof first);
      std::memcpy(&last, from + w - 8, sizeof last);
      std::memcpy(to, &first, sizeof first);
      std::memcpy(to + w - 8, &last, sizeof last);
      continue;
    }
    for (int x = 0; x < w; ++x) to[x] = from[x];
  }
}

void masked_sprite(BITMAP *dst, BITMAP *sprite, int x, int y) {
  // The library clips a sprite only where the destination clips; where it
  // does, the masked copy's clipping comes to the same.
  if (!dst || !sprite || !dst->clip) {
    if (dst && sprite) draw_sprite(dst, sprite, x, y);
    return;
  }
  masked_copy(sprite, dst, 0, 0, x, y, sprite->w, sprite->h);
}

void masked_sprite_mirrored(BITMAP *dst, BITMAP *sprite, int x, int y) {
  if (!dst || !sprite || !dst->clip || !plain_8_bit(dst) || !plain_8_bit(sprite) || dst == sprite) {
    if (dst && sprite) draw_sprite_h_flip(dst, sprite, x, y);
    return;
  }
  // The columns of the destination the sprite covers inside the clipping
  // rectangle; column k of it takes the sprite's column w - 1 - k.
  const int first = dst->cl - x > 0 ? dst->cl - x : 0;
  const int end = dst->cr - x < sprite->w ? dst->cr - x : sprite->w;
  const int top = dst->ct - y > 0 ? dst->ct - y : 0;
  const int bottom = dst->cb - y < sprite->h ? dst->cb - y : sprite->h;
  if (end <= first || bottom <= top) return;
  const unsigned char mask = static_cast<unsigned char>(bitmap_mask_color(sprite));
  const int last_column = sprite->w - 1;
#ifdef __SSE2__
  const __m128i masked = _mm_set1_epi8(static_cast<char>(mask));
#endif
  for (int row = top; row < bottom; ++row) {
    const unsigned char *from = sprite->line[row];
    unsigned char *to = dst->line[y + row] + x;
    int k = first;
#ifdef __SSE2__
    // Sixteen at a time: the sixteen source pixels ending at column
    // last_column - k, their order turned round.
    for (; k + 16 <= end; k += 16) {
      __m128i v = load16(from + last_column - k - 15);
      v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
      v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(0, 1, 2, 3)), _MM_SHUFFLE(0, 1, 2, 3));
      v = _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2));
      store16(to + k, blend(v, load16(to + k), masked));
    }
#endif
    for (; k < end; ++k) {
      const unsigned char c = from[last_column - k];
      if (c != mask) to[k] = c;
    }
  }
}
