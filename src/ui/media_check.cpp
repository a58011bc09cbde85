#include "ui/media_check.h"

#include "ui/frame_state.h"

#include <cstdio>
#include <vector>

namespace {

struct Pinned {
  int index;
  int type;
};

// The entries the frame and the title screens read; the other subsystems'
// entries are checked by the content tests.
constexpr Pinned pinned[] = {
    {15, DAT_BITMAP},  {16, DAT_BITMAP},  {27, DAT_PALETTE}, {32, DAT_FONT},
    {33, DAT_PALETTE}, {34, DAT_FONT},    {54, DAT_PALETTE}, {55, DAT_BITMAP},
    {57, DAT_BITMAP},  {58, DAT_PALETTE}, {60, DAT_PALETTE}, {62, DAT_BITMAP},
    {65, DAT_BITMAP},  {66, DAT_BITMAP},  {67, DAT_BITMAP},  {68, DAT_BITMAP},
    {70, DAT_BITMAP},  {71, DAT_PALETTE}, {83, DAT_FONT},    {92, DAT_FONT},
};

// Reading the unpacked bytes of a datafile with every size checked against
// what is left. Numbers are big-endian, as the library writes them.
struct Reader {
  const std::vector<unsigned char> &bytes;
  size_t at;
  size_t end;
  bool ok = true;

  bool has(long n) {
    if (n < 0 || static_cast<size_t>(n) > end - at) ok = false;
    return ok;
  }
  long take(int n) {
    if (!has(n)) return 0;
    unsigned long v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | bytes[at++];
    return static_cast<long>(v);
  }
  long word() { return static_cast<int16_t>(take(2)); }
  long number() { return static_cast<int32_t>(take(4)); }
  void skip(long n) {
    if (has(n)) at += static_cast<size_t>(n);
  }
};

constexpr long max_side = 8192;
constexpr long max_glyphs = 256;

bool picture_is_sound(Reader &r) {
  long bits = r.word(), w = r.word(), h = r.word();
  if (!r.ok || bits != 8 || w < 1 || h < 1 || w > max_side || h > max_side) return false;
  r.skip(w * h);
  return r.ok;
}

bool font_is_sound(Reader &r) {
  // Only the range format is read: a leading 0, then the ranges.
  long format = r.word(), ranges = r.word();
  if (!r.ok || format != 0 || ranges < 1 || ranges > max_glyphs) return false;
  for (long i = 0; i < ranges && r.ok; ++i) {
    long mono = r.take(1);
    long first = r.number(), last = r.number();
    if (!r.ok || first < 0 || last < first || last - first >= max_glyphs) return false;
    for (long c = first; c <= last && r.ok; ++c) {
      long w = r.word(), h = r.word();
      if (w < 0 || h < 0 || w > max_side || h > max_side) return false;
      if (mono == 1) r.skip((w + 7) / 8 * h);
      else if (mono == 8) r.skip(w * h);
      else return false;
    }
  }
  return r.ok;
}

bool sample_is_sound(Reader &r) {
  long bits = r.word();
  r.word();  // frequency
  long length = r.number();
  if (!r.ok || length < 0) return false;
  long width = bits < 0 ? -bits : bits;
  if (width != 8 && width != 16) return false;
  r.skip(length * (width / 8) * (bits < 0 ? 2 : 1));
  return r.ok;
}

bool object_is_sound(Reader &r, long type, long size) {
  Reader inside{r.bytes, r.at, r.at + static_cast<size_t>(size)};
  switch (type) {
    case DAT_BITMAP: return picture_is_sound(inside);
    case DAT_PALETTE: return size >= PAL_SIZE * 4;
    case DAT_FONT: return font_is_sound(inside);
    case DAT_SAMPLE: return sample_is_sound(inside);
    default: return false;
  }
}

bool datafile_is_sound(const std::vector<unsigned char> &bytes) {
  Reader r{bytes, 0, bytes.size()};
  if (r.number() != static_cast<int32_t>(DAT_MAGIC)) return false;
  long count = r.number();
  if (!r.ok || count < 0 || count > 100000) return false;
  for (long n = 0; n < count; ++n) {
    long type = r.number();
    while (r.ok && type == static_cast<int32_t>(DAT_PROPERTY)) {
      r.number();  // the property's kind
      r.skip(r.number());
      type = r.number();
    }
    // A negative stored size marks an object packed on its own; ours never are.
    long stored = r.number(), size = r.number();
    if (!r.ok || stored < 0 || stored != size || !r.has(size)) return false;
    if (!object_is_sound(r, type, size)) return false;
    r.skip(size);
  }
  return r.ok;
}

}  // namespace

int media_file_is_sound(const char *path) {
  // The library's own packed reader takes the file's magic and unpacks.
  PACKFILE *f = pack_fopen(path, F_READ_PACKED);
  if (!f) return 0;
  std::vector<unsigned char> bytes;
  unsigned char block[65536];
  long got;
  while ((got = pack_fread(block, sizeof block, f)) > 0) bytes.insert(bytes.end(), block, block + got);
  bool failed = pack_ferror(f) != 0;
  pack_fclose(f);
  return !failed && datafile_is_sound(bytes) ? 1 : 0;
}

int media_entry_total(const DATAFILE *data) {
  int n = 0;
  while (data && data[n].type != DAT_END) ++n;
  return n;
}

int media_has_expected_entries(const DATAFILE *data) {
  if (media_entry_total(data) < media_entry_count) return 0;
  for (const Pinned &p : pinned)
    if (data[p.index].type != p.type) return 0;
  const BITMAP *splash = static_cast<const BITMAP *>(data[70].dat);
  return splash->w >= 640 && splash->h >= 480;
}

int pcx_header_is_sound(const char *path, int limit) {
  FILE *f = std::fopen(path, "rb");
  if (!f) return 0;
  unsigned char h[128];
  size_t got = std::fread(h, 1, sizeof h, f);
  std::fclose(f);
  if (got != sizeof h) return 0;
  auto u16 = [&](int at) { return h[at] | (h[at + 1] << 8); };
  int xmin = u16(4), ymin = u16(6), xmax = u16(8), ymax = u16(10), per_line = u16(66);
  if (h[0] != 10 || h[2] != 1 || h[3] != 8 || h[65] != 1) return 0;
  if (xmin > xmax || ymin > ymax) return 0;
  int w = xmax - xmin + 1, height = ymax - ymin + 1;
  return w <= limit && height <= limit && per_line >= w ? 1 : 0;
}

BITMAP *load_checked_pcx(const char *path, RGB *palette, int limit) {
  if (!pcx_header_is_sound(path, limit)) return nullptr;
  return load_pcx(path, palette);
}
