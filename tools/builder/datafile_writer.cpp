/*
 * Turns bitmaps, palettes, fonts and samples held in memory into an Allegro datafile.
 * write_datafile puts out the header and then walks the entries; encode first builds each object's
 * bytes in a buffer, because the size goes into the file ahead of them. An entry's place in the
 * vector becomes its index in the datafile, so reordering the entries renumbers the objects.
 */
#include "datafile_writer.h"

namespace {

// An object's data is assembled in memory first, as its size precedes it.
struct Bytes {
  std::vector<unsigned char> b;
  void u8(int v) { b.push_back(static_cast<unsigned char>(v)); }
  // High byte first, the order in which Allegro's pack_mputw writes.
  void m16(int v) {
    u8((v >> 8) & 0xFF);
    u8(v & 0xFF);
  }
  void m32(long v) {
    const unsigned long u = static_cast<unsigned long>(v);
    u8((u >> 24) & 0xFF);
    u8((u >> 16) & 0xFF);
    u8((u >> 8) & 0xFF);
    u8(u & 0xFF);
  }
};

void encode(const DatafileEntry &e, Bytes &out) {
  switch (e.type) {
    case DAT_BITMAP: {
      const BITMAP *bmp = e.bitmap;
      out.m16(8);
      out.m16(bmp->w);
      out.m16(bmp->h);
      // Reads the rows directly as bytes, which holds only for an 8-bit memory bitmap.
      for (int y = 0; y < bmp->h; ++y)
        for (int x = 0; x < bmp->w; ++x) out.u8(bmp->line[y][x]);
      break;
    }
    case DAT_PALETTE:
      for (int i = 0; i < PAL_SIZE; ++i) {
        out.u8(e.palette[i].r);
        out.u8(e.palette[i].g);
        out.u8(e.palette[i].b);
        out.u8(0);
      }
      break;
    case DAT_FONT: {
      out.m16(0);  // the range format
      out.m16(1);  // one range
      out.u8(1);   // mono
      out.m32(e.font.first);
      // The last character is inclusive: 95 glyphs from 32 end at 126.
      out.m32(e.font.first + static_cast<long>(e.font.glyphs.size()) - 1);
      for (const FontGlyph &g : e.font.glyphs) {
        out.m16(g.w);
        out.m16(g.h);
        // Rows are padded to whole bytes, so a glyph 9 pixels wide takes 2 bytes a row. The
        // leftmost pixel is the highest bit.
        const int stride = (g.w + 7) / 8;
        for (int y = 0; y < g.h; ++y)
          for (int byte = 0; byte < stride; ++byte) {
            int v = 0;
            for (int bit = 0; bit < 8; ++bit) {
              const int x = byte * 8 + bit;
              if (x < g.w && g.ink[y * g.w + x]) v |= 0x80 >> bit;
            }
            out.u8(v);
          }
      }
      break;
    }
    case DAT_SAMPLE:
      out.m16(8);
      out.m16(e.sample.frequency);
      out.m32(static_cast<long>(e.sample.data.size()));
      out.b.insert(out.b.end(), e.sample.data.begin(), e.sample.data.end());
      break;
  }
}

}  // namespace

bool write_datafile(const std::string &path, const std::vector<DatafileEntry> &entries) {
  // Stored unpacked: it loads several times faster and start-up reads it first.
  PACKFILE *f = pack_fopen(path.c_str(), F_WRITE_NOPACK);
  if (!f) return false;
  pack_mputl(DAT_MAGIC, f);
  pack_mputl(static_cast<long>(entries.size()), f);
  for (const DatafileEntry &e : entries) {
    // Properties have to precede the object they belong to.
    if (!e.name.empty()) {
      pack_mputl(DAT_PROPERTY, f);
      pack_mputl(DAT_NAME, f);
      pack_mputl(static_cast<long>(e.name.size()), f);
      pack_fwrite(e.name.data(), static_cast<long>(e.name.size()), f);
    }
    Bytes data;
    encode(e, data);
    pack_mputl(e.type, f);
    // The packed and the unpacked size, equal because the object is not compressed.
    pack_mputl(static_cast<long>(data.b.size()), f);
    pack_mputl(static_cast<long>(data.b.size()), f);
    if (!data.b.empty()) pack_fwrite(data.b.data(), static_cast<long>(data.b.size()), f);
  }
  // The error state must be read before the close, which frees f; the close runs either way.
  const bool ok = !pack_ferror(f);
  return pack_fclose(f) == 0 && ok;
}
