// Presenting: copies from a picture to the screen, whole or only where the
// screen shows other pixels. In a window every pixel copied to the screen is
// converted to the window's own colours, which costs some thirty times a
// plain copy, so a frame that changed a few squares presents those alone.
#include "platform/device.h"
#include "platform/device_ops.h"
#include "platform/device_script.h"

#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace platform {

namespace {

// The rectangle cut to what lies on both bitmaps, the source and the
// destination corners moved together; false when nothing is left.
bool clip_to_both(const BITMAP *from, const BITMAP *to, int &sx, int &sy, int &dx, int &dy, int &w, int &h) {
  auto clip = [](int &s, int &d, int &length, int source_size, int target_size) {
    const int before = std::max({0, -s, -d});
    s += before;
    d += before;
    length -= before;
    length = std::min({length, source_size - s, target_size - d});
  };
  clip(sx, dx, w, from->w, to->w);
  clip(sy, dy, h, from->h, to->h);
  return w > 0 && h > 0;
}

// Whether the pixels of both can be read row by row in place: 8-bit
// bitmaps whose rows lie in memory (the memory screen, and the window's
// screen, which keeps its 8-bit picture in memory and converts on copy).
bool comparable(const BITMAP *from, const BITMAP *to) {
  return bitmap_color_depth(const_cast<BITMAP *>(from)) == 8 && bitmap_color_depth(const_cast<BITMAP *>(to)) == 8 &&
         is_linear_bitmap(const_cast<BITMAP *>(from)) && is_linear_bitmap(const_cast<BITMAP *>(to));
}

// Whether n bytes differ, sixteen at a time where the processor has the
// instructions: the blocks are short rows, too short for a library call each.
bool bytes_differ(const unsigned char *a, const unsigned char *b, int n) {
  int i = 0;
#ifdef __SSE2__
  __m128i differ = _mm_setzero_si128();
  for (; i + 16 <= n; i += 16)
    differ = _mm_or_si128(differ, _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(a + i)),
                                                 _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + i))));
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(differ, _mm_setzero_si128())) != 0xffff) return true;
#endif
  uint64_t rest = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t x, y;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    rest |= x ^ y;
  }
  for (; i < n; ++i) rest |= a[i] ^ b[i];
  return rest != 0;
}

// The most blocks a strip is cut into; wider strips take wider blocks.
constexpr int most_blocks = 128;
constexpr int block_words = (most_blocks + 63) / 64;

}  // namespace

void present(BITMAP *from, int sx, int sy, int dx, int dy, int w, int h) {
  BITMAP *shown = screen_for_presents();
  if (!shown || !from || w <= 0 || h <= 0) return;
  count_screen_change(dx, dy, w, h);
  acquire_bitmap(shown);
  blit(from, shown, sx, sy, dx, dy, w, h);
  release_bitmap(shown);
}

void present_changed(BITMAP *from, int sx, int sy, int dx, int dy, int w, int h, int block_w, int block_h) {
  BITMAP *shown = screen_for_presents();
  if (!shown || !from || w <= 0 || h <= 0) return;
  count_screen_change(dx, dy, w, h);
  if (!comparable(from, shown) || block_w <= 0 || block_h <= 0) return present(from, sx, sy, dx, dy, w, h);
  // The memory screen takes a whole copy for less than the comparing costs.
  if (scripted_device_active() && !script().present_changes_only) return present(from, sx, sy, dx, dy, w, h);
  block_w = std::max(block_w, (w + most_blocks - 1) / most_blocks);
  // The grid of blocks stays where the rectangle's corner put it when
  // clipping moves the corner.
  const int grid_x = dx, grid_y = dy;
  if (!clip_to_both(from, shown, sx, sy, dx, dy, w, h)) return;
  const int shift_x = sx - dx, shift_y = sy - dy;  // source = destination + shift
  const int right = dx + w, bottom = dy + h;
  // The blocks' left edges across the strip, clipped, and the last right edge.
  int edges[most_blocks + 2];
  int blocks = 0;
  for (int left = grid_x + (dx - grid_x) / block_w * block_w; left < right; left += block_w)
    edges[blocks++] = std::max(left, dx);
  edges[blocks] = right;
  int first[most_blocks + 1], last[most_blocks + 1];
  // The copies of the band above, held back in case the next band goes on
  // with them, and this band's.
  struct Copy {
    int left, right, top, bottom;
    bool continued;
  };
  Copy held[most_blocks / 2 + 1], runs[most_blocks / 2 + 1];
  int held_count = 0;
  auto copy = [&](const Copy &c) {
    blit(from, shown, c.left + shift_x, c.top + shift_y, c.left, c.top, c.right - c.left, c.bottom - c.top + 1);
  };
  acquire_bitmap(shown);
  for (int top = grid_y + (dy - grid_y) / block_h * block_h; top < bottom; top += block_h) {
    const int y0 = std::max(top, dy), y1 = std::min(top + block_h, bottom);
    for (int b = 0; b < blocks; ++b) first[b] = -1;
    // The blocks seen changed so far in this band, one bit each.
    uint64_t seen[block_words] = {};
    for (int y = y0; y < y1; ++y) {
      const unsigned char *a = from->line[y + shift_y] + shift_x, *s = shown->line[y];
      // Most rows of most presents are the same whole: one comparison each.
      if (std::memcmp(a + dx, s + dx, static_cast<size_t>(w)) == 0) continue;
      // Every block compared before any is looked at: no branch on each.
      uint64_t row[block_words] = {};
      for (int b = 0; b < blocks; ++b)
        row[b / 64] |= uint64_t{bytes_differ(a + edges[b], s + edges[b], edges[b + 1] - edges[b])} << (b % 64);
      for (int word = 0; word < block_words; ++word) {
        for (uint64_t fresh = row[word] & ~seen[word]; fresh; fresh &= fresh - 1)
          first[64 * word + __builtin_ctzll(fresh)] = y;
        seen[word] |= row[word];
        for (uint64_t bits = row[word]; bits; bits &= bits - 1) last[64 * word + __builtin_ctzll(bits)] = y;
      }
    }
    // A run of neighbouring changed blocks goes in one copy of the rows any
    // of them changed; a run whose rows go on from a run of the band above
    // over the same columns joins that one's copy.
    const Copy *held_end = held + held_count;
    int kept = 0;
    for (int b = 0; b < blocks;) {
      if (first[b] < 0) {
        ++b;
        continue;
      }
      int run_top = first[b], run_bottom = last[b], end = b + 1;
      for (; end < blocks && first[end] >= 0; ++end) {
        run_top = std::min(run_top, first[end]);
        run_bottom = std::max(run_bottom, last[end]);
      }
      Copy run{edges[b], edges[end], run_top, run_bottom, false};
      for (Copy *above = held; above < held_end; ++above)
        if (!above->continued && above->left == run.left && above->right == run.right &&
            above->bottom + 1 == run.top) {
          above->continued = true;
          run.top = above->top;
          break;
        }
      runs[kept++] = run;
      b = end;
    }
    for (const Copy *above = held; above < held_end; ++above)
      if (!above->continued) copy(*above);
    held_count = kept;
    std::copy(runs, runs + kept, held);
  }
  for (int i = 0; i < held_count; ++i) copy(held[i]);
  release_bitmap(shown);
}

}  // namespace platform
