#include "ui/media_check.h"

#include "base/fresh_memory.h"
#include "base/packed_reading.h"

#include "ui/frame_state.h"

#include <allegro/internal/aintern.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
  std::span<const unsigned char> bytes;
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

// The datafile from byte `from` of the unpacked bytes on.
bool datafile_is_sound(std::span<const unsigned char> bytes, size_t from = 0) {
  Reader r{bytes, from, bytes.size()};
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

namespace {

// The unpacked bytes of a datafile, from `from` on: a packed file stored
// without compression (the library's magic "slh.") as it lies, any other
// unpacked by the library's own packed reader. `ok` false when the file
// cannot be read.
constexpr size_t stored_magic_size = 4;
struct MediaBytes {
  FileView file;
  FileBytes unpacked;
  std::span<const unsigned char> bytes;
  size_t from = 0;
  bool ok = false;

  explicit MediaBytes(const char *path) : file(path) {
    const auto stored = file.bytes();
    if (file.opened() && stored.size() >= stored_magic_size &&
        std::memcmp(stored.data(), "slh.", stored_magic_size) == 0) {
      bytes = stored;
      from = stored_magic_size;
      ok = true;
      return;
    }
    // The library's own packed reader takes the file's magic and unpacks.
    PACKFILE *f = pack_fopen(path, F_READ_PACKED);
    if (!f) return;
    unsigned char block[65536];
    long got;
    while ((got = pack_fread(block, sizeof block, f)) > 0) unpacked.insert(unpacked.end(), block, block + got);
    ok = pack_ferror(f) == 0;
    pack_fclose(f);
    bytes = {unpacked.data(), unpacked.size()};
  }
};

// A packfile over bytes in memory: the library's object readers take each
// object from the bytes read once, not through its file reader's calls
// for every byte.
struct MemoryWindow {
  const unsigned char *begin, *at, *end;
};

int window_close(void *) { return 0; }
int window_getc(void *w) {
  auto *m = static_cast<MemoryWindow *>(w);
  return m->at < m->end ? *m->at++ : EOF;
}
int window_ungetc(int c, void *w) {
  auto *m = static_cast<MemoryWindow *>(w);
  if (m->at == m->begin) return EOF;
  --m->at;
  return c;
}
long window_read(void *p, long n, void *w) {
  auto *m = static_cast<MemoryWindow *>(w);
  const long got = std::max(0L, std::min(n, static_cast<long>(m->end - m->at)));
  // An object's bytes go into memory the library has just taken for them.
  prepare_pages_for_writing(p, static_cast<size_t>(got));
  if (got > 0) std::memcpy(p, m->at, static_cast<size_t>(got));
  m->at += got;
  return got;
}
int window_putc(int, void *) { return EOF; }
long window_write(const void *, long, void *) { return 0; }
int window_seek(void *w, int offset) {
  auto *m = static_cast<MemoryWindow *>(w);
  if (offset < 0 || offset > m->end - m->at) return -1;
  m->at += offset;
  return 0;
}
int window_eof(void *w) {
  auto *m = static_cast<MemoryWindow *>(w);
  return m->at >= m->end;
}
int window_error(void *) { return 0; }

const PACKFILE_VTABLE window_vtable = {window_close, window_getc,  window_ungetc, window_read, window_putc,
                                       window_write, window_seek,  window_eof,    window_error};

using ObjectLoader = void *(*)(PACKFILE *, long);

// A kind without a reader of its own (the palettes) is kept as its bytes.
void *load_bytes(PACKFILE *f, long size) {
  void *dat = _AL_MALLOC_ATOMIC(static_cast<size_t>(size > 0 ? size : 1));
  if (dat && size > 0 && pack_fread(dat, size, f) != size) {
    _AL_FREE(dat);
    return nullptr;
  }
  return dat;
}

ObjectLoader loader_of(long type) {
  for (int i = 0; i < MAX_DATAFILE_TYPES; ++i)
    if (_datafile_type[i].type == type) return _datafile_type[i].load;
  return load_bytes;
}

struct PropertyText {
  long type;
  size_t at, size;
};

// The properties of one object as load_datafile keeps them: each text in
// a block of its own with its end mark, then an end entry.
DATAFILE_PROPERTY *make_properties(std::span<const unsigned char> bytes, const std::vector<PropertyText> &texts) {
  if (texts.empty()) return nullptr;
  auto *prop = static_cast<DATAFILE_PROPERTY *>(_AL_MALLOC(sizeof(DATAFILE_PROPERTY) * (texts.size() + 1)));
  if (!prop) return nullptr;
  for (size_t i = 0; i < texts.size(); ++i) {
    char *text = static_cast<char *>(_AL_MALLOC_ATOMIC(texts[i].size + 1));
    if (text) {
      if (texts[i].size) std::memcpy(text, bytes.data() + texts[i].at, texts[i].size);
      text[texts[i].size] = 0;
    }
    prop[i].dat = text;
    prop[i].type = static_cast<int>(texts[i].type);
  }
  prop[texts.size()].dat = nullptr;
  prop[texts.size()].type = DAT_END;
  return prop;
}

// Builds the datafile from sound bytes with the library's own readers of
// each object, so every picture, palette, font and sample is the one
// load_datafile makes. Null where a reader fails.
DATAFILE *build_datafile(std::span<const unsigned char> bytes, size_t from) {
  Reader r{bytes, from, bytes.size()};
  r.number();  // the magic, checked already
  const long count = r.number();
  auto *data = static_cast<DATAFILE *>(_AL_MALLOC(sizeof(DATAFILE) * static_cast<size_t>(count + 1)));
  if (!data) return nullptr;
  for (long n = 0; n <= count; ++n) data[n] = {nullptr, DAT_END, 0, nullptr};
  MemoryWindow window{bytes.data(), bytes.data(), bytes.data()};
  PACKFILE *f = pack_fopen_vtable(&window_vtable, &window);
  bool ok = f != nullptr;
  std::vector<PropertyText> texts;
  for (long n = 0; n < count && ok; ++n) {
    texts.clear();
    long type = r.number();
    while (type == static_cast<int32_t>(DAT_PROPERTY)) {
      const long kind = r.number(), size = r.number();
      texts.push_back({kind, r.at, static_cast<size_t>(size)});
      r.skip(size);
      type = r.number();
    }
    r.number();  // the stored size, the same as the size
    const long size = r.number();
    const ObjectLoader load = loader_of(type);
    window.at = bytes.data() + r.at;
    window.end = window.at + size;
    void *object = load(f, size);
    r.skip(size);
    // The object is kept first so that the unloading below lets it go.
    if (object) data[n] = {object, static_cast<int>(type), size, make_properties(bytes, texts)};
    ok = object != nullptr;
  }
  if (f) pack_fclose(f);
  if (!ok) {
    unload_datafile(data);
    return nullptr;
  }
  return data;
}

}  // namespace

int media_file_is_sound(const char *path) {
  const MediaBytes media(path);
  return media.ok && datafile_is_sound(media.bytes, media.from) ? 1 : 0;
}

DATAFILE *load_checked_media(const char *path) {
  const MediaBytes media(path);
  if (!media.ok || !datafile_is_sound(media.bytes, media.from)) return nullptr;
  return build_datafile(media.bytes, media.from);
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

namespace {

// load_pcx of an 8-bit picture of one plane, where the picture stays 8-bit:
// the file read in one go and each run stored at once, with the library's
// rules for a whole file kept. A run ends with its line; a run of 0 stores
// nothing; the 256 colours follow the first byte 12 after the pixels, each
// value divided by 4 (they replace the 16 colours of the header).
// Unlike the library, a file that ends before its last line or its 256
// colours do is refused (null) and the palette is left as it was: the
// library would make up the rest, and a sheet cut short would pass for whole.
constexpr int palette_mark = 12;
constexpr size_t palette_bytes = PAL_SIZE * 3;

// A byte from this value up marks a run, its low six bits the run's length.
constexpr unsigned run_mark = 0xC0;

#ifdef __SSE2__
// Of 64 bytes, those that are the value of a run (bit i for byte i), from
// the bytes that could mark one (`high`, 0xC0 and above): a mark's next
// byte is its value, and a value marks nothing. `after_mark` is 1 when the
// byte before the 64 marked a run, and becomes 1 when their last one does.
// Every other byte of a stretch of high bytes marks a run, counted from the
// stretch's first byte that is no value: the carries of one addition find
// the stretches that start on an odd byte.
uint64_t run_values(uint64_t high, unsigned &after_mark) {
  constexpr uint64_t even_bytes = 0x5555555555555555ull;
  const uint64_t before = after_mark;
  high &= ~before;
  const uint64_t follows_high = high << 1 | before;
  const uint64_t odd_starts = high & ~even_bytes & ~follows_high;
  uint64_t from_even;
  after_mark = __builtin_add_overflow(odd_starts, high, &from_even) ? 1u : 0u;
  return (even_bytes ^ (from_even << 1)) & follows_high;
}

// The bytes of 16 whose bit of `bits` is set, as 0xFF.
__m128i bytes_of_bits(unsigned bits) {
  __m128i b = _mm_cvtsi32_si128(static_cast<int>(bits & 0xFFFF));
  b = _mm_unpacklo_epi8(b, b);
  b = _mm_unpacklo_epi16(b, b);
  b = _mm_unpacklo_epi32(b, b);  // the low byte in lanes 0..7, the high in 8..15
  const __m128i lane_bit = _mm_setr_epi8(1, 2, 4, 8, 16, 32, 64, -128, 1, 2, 4, 8, 16, 32, 64, -128);
  return _mm_cmpeq_epi8(_mm_and_si128(b, lane_bit), lane_bit);
}

constexpr size_t block_bytes = 64;

// The pixels 64 bytes from `from` stand for: one per literal, a run's
// length per mark. The marks and values as run_values finds them.
int block_pixels(const unsigned char *from, unsigned &after_mark) {
  const __m128i lowest_mark = _mm_set1_epi8(static_cast<char>(run_mark));
  const __m128i length_bits = _mm_set1_epi8(0x3F);
  __m128i chunk[4];
  uint64_t high = 0;
  for (int c = 0; c < 4; ++c) {
    chunk[c] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + 16 * c));
    const __m128i is_high = _mm_cmpeq_epi8(_mm_max_epu8(chunk[c], lowest_mark), chunk[c]);
    high |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(is_high))) << (16 * c);
  }
  const uint64_t values = run_values(high, after_mark);
  const uint64_t marks = high & ~values, literals = ~high & ~values;
  __m128i lengths = _mm_setzero_si128();
  for (int c = 0; c < 4; ++c) {
    const __m128i mark_lengths =
        _mm_and_si128(_mm_and_si128(chunk[c], length_bits), bytes_of_bits(static_cast<unsigned>(marks >> (16 * c))));
    lengths = _mm_add_epi64(lengths, _mm_sad_epu8(mark_lengths, _mm_setzero_si128()));
  }
  const int run_pixels = _mm_cvtsi128_si32(lengths) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(lengths, lengths));
  return run_pixels + __builtin_popcountll(literals);
}
#endif

// Where the pixels of `height` lines of `per_line` bytes end, from byte `at`
// on, the runs followed without storing a pixel; 0 when the file ends first.
// Byte by byte, knowing only whether the byte before marked a run: its
// next byte is then the run's value. No branch depends on a byte's kind, and
// no load on the one before. Where a line goes on past 64 bytes, they are
// counted at once.
size_t pcx_pixels_end(std::span<const unsigned char> bytes, size_t at, int height, int per_line) {
  const unsigned char *const data = bytes.data();
  const size_t size = bytes.size();
  unsigned after_mark = 0;  // a line ends with a whole literal or run: 0 from line to line
  for (int y = 0; y < height; ++y) {
    int x = 0;
#ifdef __SSE2__
    // Whole blocks of 64 bytes before the line's end: counted together.
    while (size - at >= block_bytes) {
      unsigned after = after_mark;
      const int pixels = block_pixels(data + at, after);
      if (x + pixels >= per_line) break;  // the line ends inside: byte by byte below
      x += pixels;
      at += block_bytes;
      after_mark = after;
    }
#endif
    for (;;) {
      if (at >= size) return 0;  // a line cut short
      const unsigned value = data[at++];
      const unsigned high = value >= run_mark;
      const unsigned mark = high & (after_mark ^ 1u);
      const unsigned literal = (high | after_mark) ^ 1u;
      x += static_cast<int>(literal + ((value & 0x3Fu) & (0u - mark)));
      after_mark = mark;
      if (x >= per_line && !mark) break;
    }
  }
  return at;
}

// The 256 colours after the pixels ending at `at`, into `palette` when given.
bool read_pcx_palette(std::span<const unsigned char> bytes, size_t at, RGB *palette) {
  const size_t size = bytes.size();
  while (at < size && bytes[at] != palette_mark) ++at;
  if (size - at < 1 + palette_bytes) return false;
  ++at;
  if (palette)
    for (int k = 0; k < PAL_SIZE; ++k, at += 3) {
      palette[k].r = static_cast<unsigned char>(bytes[at] / 4);
      palette[k].g = static_cast<unsigned char>(bytes[at + 1] / 4);
      palette[k].b = static_cast<unsigned char>(bytes[at + 2] / 4);
    }
  return true;
}

// Without `b` the pixels are only followed: the file checked whole, nothing
// kept but the palette. False when the file is refused (`b` is then the
// caller's to let go).
bool decode_pcx_8_into(std::span<const unsigned char> bytes, RGB *palette, BITMAP *b) {
  auto word = [&](size_t where) { return bytes[where] | (bytes[where + 1] << 8); };
  const int width = word(8) - word(4) + 1, height = word(10) - word(6) + 1, per_line = word(66);
  auto refuse = [] { return false; };
  size_t at = 128;  // the pixels follow the header
  if (!b) {
    at = pcx_pixels_end(bytes, at, height, per_line);
    return at != 0 && read_pcx_palette(bytes, at, palette);
  }
  const unsigned char *const data = bytes.data();
  const size_t size = bytes.size();
  for (int y = 0; y < height; ++y) {
    unsigned char *line = b->line[y];
    // Far from the line's end and the file's, a run is stored eight
    // pixels at a time: what it writes past its end lies inside the line
    // and is written again by the pixels that follow.
    unsigned char *out = line;
    const unsigned char *in = data + at;
    if (width >= 64 && size - at >= 2) {
      unsigned char *const out_stop = line + (width - 64);
      const unsigned char *const in_stop = data + (size - 2);
      while (out <= out_stop && in <= in_stop) {
        const unsigned value = *in++;
        if (value < 0xC0) {
          *out++ = static_cast<unsigned char>(value);
          continue;
        }
        const uint64_t eight = *in++ * 0x0101010101010101ull;
        const unsigned char *const run_end = out + (value & 0x3F);
        for (; out < run_end; out += 8) std::memcpy(out, &eight, sizeof eight);
        out = const_cast<unsigned char *>(run_end);
      }
    }
    int x = static_cast<int>(out - line);
    at = static_cast<size_t>(in - data);
    while (x < per_line) {
      if (at >= size) return refuse();
      int value = bytes[at++], run = 1;
      if ((value & 0xC0) == 0xC0) {
        if (at >= size) return refuse();
        run = value & 0x3F;
        value = bytes[at++];
      }
      if (x < width) {
        if (run == 1) line[x] = static_cast<unsigned char>(value);
        else std::memset(line + x, static_cast<unsigned char>(value), static_cast<size_t>(std::min(run, width - x)));
      }
      x += run;
    }
  }
  return read_pcx_palette(bytes, at, palette);
}

BITMAP *decode_pcx_8(std::span<const unsigned char> bytes, RGB *palette) {
  auto word = [&](size_t where) { return bytes[where] | (bytes[where + 1] << 8); };
  BITMAP *b = create_bitmap_ex(8, word(8) - word(4) + 1, word(10) - word(6) + 1);
  // Every line is written: one bitmap's lines lie one after another.
  if (b) prepare_pages_for_writing(b->line[0], static_cast<size_t>(b->w) * static_cast<size_t>(b->h));
  if (b && !decode_pcx_8_into(bytes, palette, b)) {
    destroy_bitmap(b);
    return nullptr;
  }
  return b;
}

}  // namespace

BITMAP *load_checked_pcx(const char *path, RGB *palette, int limit) {
  if (!pcx_header_is_sound(path, limit)) return nullptr;
  const FileView file(path);
  // The header was read whole above; a file that cannot be read now is missing.
  if (!file.opened() || file.bytes().size() < 128) return nullptr;
  BITMAP *picture = decode_pcx_8(file.bytes(), palette);
  if (!picture || get_color_depth() == 8) return picture;
  // In another colour depth the library converts the picture it reads
  // from the file now known to be whole.
  destroy_bitmap(picture);
  return load_pcx(path, palette);
}

int keep_checked_pcx(const char *path, RGB *palette, KeptPicture &kept, int limit) {
  kept.reset();
  if (!pcx_header_is_sound(path, limit)) return -1;
  auto file = std::make_unique<const FileView>(path);
  if (!file->opened() || file->bytes().size() < 128) return -1;
  if (!decode_pcx_8_into(file->bytes(), palette, nullptr)) return -1;
  // The mapping itself is kept: a copy cost as much as the check.
  kept = std::move(file);
  return 0;
}

BITMAP *decode_kept_pcx(const KeptPicture &kept) {
  if (!kept || kept->bytes().size() < 128) return nullptr;
  return decode_pcx_8(kept->bytes(), nullptr);
}
