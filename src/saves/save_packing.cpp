#include "saves/save_packing.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The ring of the library's LZSS: 4096 bytes, matches of 3 to 18 bytes, the
// first input byte at ring position 4096 - 18.
constexpr int ring_size = 4096;
constexpr int longest_match = 18;
constexpr int shortest_match = 3;
constexpr int ring_start = ring_size - longest_match;
constexpr int farthest = ring_size - longest_match - 1;
constexpr int chain_limit = 48;

constexpr int hash_bits = 15;
constexpr int hash_size = 1 << hash_bits;

inline unsigned hash3(const unsigned char *p) {
  return ((p[0] << 10) ^ (p[1] << 5) ^ p[2]) & (hash_size - 1);
}

static_assert(std::endian::native == std::endian::little, "the first differing byte is the lowest");

// How many bytes from the start of `a` and `b` are the same, at most `limit`.
inline int match_length(const unsigned char *a, const unsigned char *b, long limit) {
  int n = 0;
  while (n + 8 <= limit) {
    uint64_t x, y;
    std::memcpy(&x, a + n, 8);
    std::memcpy(&y, b + n, 8);
    if (x != y) return n + __builtin_ctzll(x ^ y) / 8;
    n += 8;
  }
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

class Output {
 public:
  explicit Output(FILE *file) : file_(file) {}
  void literal(unsigned char c) {
    start_item();
    group_[0] |= static_cast<unsigned char>(1 << bit_);
    group_[used_++] = c;
    end_item();
  }
  void match(long source, int length) {
    start_item();
    int ring = static_cast<int>((ring_start + source) & (ring_size - 1));
    group_[used_++] = static_cast<unsigned char>(ring & 0xff);
    group_[used_++] = static_cast<unsigned char>(((ring >> 4) & 0xf0) | (length - shortest_match));
    end_item();
  }
  int finish() {
    if (bit_ > 0) flush_group();
    if (fill_ > 0 && std::fwrite(buffer_, 1, fill_, file_) != static_cast<size_t>(fill_)) failed_ = 1;
    return failed_ ? -1 : 0;
  }

 private:
  void start_item() {
    if (bit_ == 0) {
      group_[0] = 0;
      used_ = 1;
    }
  }
  void end_item() {
    if (++bit_ == 8) flush_group();
  }
  void flush_group() {
    if (fill_ + used_ > static_cast<int>(sizeof buffer_)) {
      if (std::fwrite(buffer_, 1, fill_, file_) != static_cast<size_t>(fill_)) failed_ = 1;
      fill_ = 0;
    }
    std::memcpy(buffer_ + fill_, group_, used_);
    fill_ += used_;
    bit_ = 0;
    used_ = 0;
  }
  FILE *file_;
  unsigned char group_[17];
  int used_ = 0;
  int bit_ = 0;
  unsigned char buffer_[65536];
  int fill_ = 0;
  int failed_ = 0;
};

}  // namespace

int write_packed_stream(FILE *file, const unsigned char *data, long size) {
  static const unsigned char magic[4] = {'s', 'l', 'h', '!'};
  if (std::fwrite(magic, 1, 4, file) != 4) return -1;
  // The newest position of each hash, and the one before each position.
  std::vector<int32_t> head(hash_size, -1), previous(ring_size, -1);
  Output out(file);

  auto insert = [&](long p) {
    if (p + shortest_match > size) return;
    unsigned h = hash3(data + p);
    previous[p & (ring_size - 1)] = head[h];
    head[h] = static_cast<int32_t>(p);
  };

  long p = 0;
  while (p < size) {
    int best = 0;
    long best_from = 0;
    if (p + shortest_match <= size) {
      long limit = size - p < longest_match ? size - p : longest_match;
      long candidate = head[hash3(data + p)];
      for (int steps = 0; candidate >= 0 && steps < chain_limit; ++steps) {
        if (p - candidate > farthest) break;
        // Only a candidate that also matches the byte past the best so far
        // can beat it: the others are passed without comparing the rest.
        int n = best < limit && data[candidate + best] != data[p + best] ? 0 : match_length(data + candidate, data + p, limit);
        if (n > best) {
          best = n;
          best_from = candidate;
          if (n == limit) break;
        }
        long next = previous[candidate & (ring_size - 1)];
        if (next >= candidate) break;  // the slot was reused by a newer position
        candidate = next;
      }
    }
    if (best >= shortest_match) {
      out.match(best_from, best);
      for (int k = 0; k < best; ++k) insert(p + k);
      p += best;
    } else {
      out.literal(data[p]);
      insert(p);
      ++p;
    }
  }
  return out.finish();
}
