// Every creature kind's picture as the game cuts it from the built sheets,
// laid out on contact sheets with its number and name:
//   tamv_creature_contact GAME_DIR OUT_PREFIX [SHEET...]
// writes OUT_PREFIX_1.png, OUT_PREFIX_2.png, ... (through ImageMagick's
// convert; the .pcx pages stay beside them) and prints, one line each, the
// kinds whose cut is near empty, overlaps a spell icon or a portrait, or
// holds the same pixels as a kind of another name and cell. SHEETs, when
// given, are the main sheet as it stood after each painter, in order (say,
// saved by a builder run that keeps them): a cut one of them changes from
// the one before is listed with the count of pixels it changed.
//
// A kind's tile holds, left to right: the standing picture of the main
// sheet (at 2 * ImageX, 2 * ImageY, 32 or 64 wide and high by its size),
// the attack picture below it when the kind has one, the picture on the
// stone sheet and on the ice sheet (384 pixels higher), and the 32 x 32
// picture the exploration view draws.
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "base/game.h"
#include "base/utilities.h"
#include "bestiary/creature_table.h"
#include "bestiary/creature_template.h"
#include "characters/party_creation.h"
#include "levels/map_view.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "spells/spell_table.h"

namespace {

constexpr int stone_shift = 384;
constexpr int tile_w = 300, tile_h = 90;
constexpr int label_h = 20;  // the number and name, then the cell, above the pictures
constexpr int columns = 4, rows = 12;
constexpr int text_colour = 15;  // white on the master palette
constexpr int cell_colour = 8;   // grey, for the cell under the name
constexpr int warn_colour = 40;   // red

struct Rect {
  int x, y, w, h;
};

bool overlaps(const Rect &a, const Rect &b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

int picture_w(int size) { return size == 2 || size == 3 ? 64 : 32; }
int picture_h(int size) { return size == 1 || size == 2 ? 64 : 32; }

// The portraits' rows of the races (as tamv.dat gives them).
const int race_portrait_y[9] = {16, 544, 95, 288, 560, 144, 63, 80, 256};

int filled_percent(BITMAP *sheet, const Rect &r) {
  int set = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) set += getpixel(sheet, x, y) > 0;
  return set * 100 / (r.w * r.h);
}

std::vector<unsigned char> pixels_of(BITMAP *sheet, const Rect &r) {
  std::vector<unsigned char> p{static_cast<unsigned char>(r.w), static_cast<unsigned char>(r.h)};
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) p.push_back(static_cast<unsigned char>(getpixel(sheet, x, y) & 255));
  return p;
}

void put_cut(BITMAP *page, BITMAP *from, const Rect &r, int x, int y) {
  rectfill(page, x - 1, y - 1, x + r.w, y + r.h, 1);
  if (from && r.y >= 0 && r.x >= 0) blit(from, page, r.x, r.y, x, y, r.w, r.h);
}

BITMAP *load_sheet(const std::string &dir, const char *name, PALETTE pal) {
  BITMAP *b = load_pcx((dir + "/" + name).c_str(), pal);
  if (!b) std::fprintf(stderr, "creature_contact: cannot read %s/%s\n", dir.c_str(), name);
  return b;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s GAME_DIR OUT_PREFIX [STAGE_SHEET...]\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1], prefix = argv[2];
  platform::use_scripted_device();
  if (platform::init_library() != 0) return 2;
  set_color_conversion(COLORCONV_NONE);
  PALETTE pal, other;
  BITMAP *sheet = load_sheet(dir, "tamgraph.dat", pal);
  BITMAP *stone = load_sheet(dir, "tamstone.dat", other);
  BITMAP *ice = load_sheet(dir, "tamice.dat", other);
  if (!sheet || !stone || !ice) return 1;
  std::vector<std::pair<std::string, BITMAP *>> stages;
  for (int a = 3; a < argc; ++a) stages.push_back({argv[a], load_pcx(argv[a], other)});

  set_creature_defaults();
  define_first_creature_templates();
  define_creature_templates_2();
  define_creature_templates_3();
  define_creature_templates_4();
  game.init_spell_table();

  std::vector<Rect> icons;
  for (int s = 0; s < game.spell_count; ++s)
    icons.push_back({2 * spell_table[s].icon_x, 2 * spell_table[s].icon_y, 32, 32});
  std::vector<Rect> portraits;
  for (int race = 0; race < 9; ++race) {
    PortraitTile tiles[64];
    const int n = portrait_tiles(race, race_portrait_y[race], tiles, 64);
    // A portrait and its highlighted form below are whole cells, where every
    // other picture of the sheet has transparent pixels.
    for (int i = 0; i < n; ++i)
      if (filled_percent(sheet, {tiles[i].x, tiles[i].y, 32, 64}) == 100)
        portraits.push_back({tiles[i].x, tiles[i].y, 32, 64});
  }

  std::vector<int> kinds;
  for (int k = 0; k < creature_template_count; ++k)
    if (creature_templates[k].Name[0]) kinds.push_back(k);

  std::map<std::vector<unsigned char>, int> first_with;  // pixels of a cut -> the first kind
  const int per_page = columns * rows;
  const int pages = (static_cast<int>(kinds.size()) + per_page - 1) / per_page;
  int faults = 0;
  for (int page_no = 0; page_no < pages; ++page_no) {
    BITMAP *page = create_bitmap_ex(8, columns * tile_w, rows * tile_h);
    clear_to_color(page, 0);
    for (int i = 0; i < per_page; ++i) {
      const size_t at = static_cast<size_t>(page_no * per_page + i);
      if (at >= kinds.size()) break;
      const int k = kinds[at];
      const CreatureTemplate &t = creature_templates[k];
      const int w = picture_w(t.Size), h = picture_h(t.Size);
      const Rect cut{2 * t.ImageX, 2 * t.ImageY, w, h};
      const Rect attack{cut.x, cut.y + h, w, h};
      const Rect shifted{cut.x, cut.y - stone_shift, w, h};
      const PersonPictureCell on_map = person_picture_cell(k);
      const Rect map{on_map.x, on_map.y, 32, 32};
      const int tx = (i % columns) * tile_w, ty = (i / columns) * tile_h;

      std::string trouble;
      if (filled_percent(sheet, cut) < 8) trouble += " near-empty";
      if (t.AttackFrame && filled_percent(sheet, attack) < 8) trouble += " attack-near-empty";
      if (filled_percent(sheet, map) < 8) trouble += " map-near-empty";
      for (const Rect &r : icons)
        if (overlaps(r, cut) || (t.AttackFrame && overlaps(r, attack)) || overlaps(r, map)) {
          char at_text[32];
          std::snprintf(at_text, sizeof at_text, " icon@%d,%d", r.x, r.y);
          trouble += at_text;
        }
      for (const Rect &r : portraits)
        if (overlaps(r, cut) || (t.AttackFrame && overlaps(r, attack)) || overlaps(r, map)) {
          char at_text[32];
          std::snprintf(at_text, sizeof at_text, " portrait@%d,%d", r.x, r.y);
          trouble += at_text;
        }
      for (size_t s = 1; s < stages.size(); ++s) {
        int changed = 0;
        const Rect drawn[3] = {cut, t.AttackFrame ? attack : cut, map};
        for (const Rect &r : drawn) {
          for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
              changed += getpixel(stages[s].second, x, y) != getpixel(stages[s - 1].second, x, y);
        }
        if (changed)
          trouble += " " + stages[s].first.substr(stages[s].first.rfind('/') + 1) + ":" + std::to_string(changed);
      }
      auto [first, fresh] = first_with.insert({pixels_of(sheet, cut), k});
      const CreatureTemplate &f = creature_templates[first->second];
      if (!fresh && std::string(f.Name) != t.Name && (f.ImageX != t.ImageX || f.ImageY != t.ImageY)) {
        char shared[96];
        std::snprintf(shared, sizeof shared, " same-pixels-as-%d(%s)", first->second, f.Name);
        trouble += shared;
      }
      if (!trouble.empty()) {
        ++faults;
        std::printf("%d %s at %d,%d size %d%s:%s\n", k, t.Name, cut.x, cut.y, int{t.Size},
                    t.AttackFrame ? " with attack picture" : "", trouble.c_str());
      }

      int x = tx + 2;
      put_cut(page, sheet, cut, x, ty + label_h);
      x += w + 3;
      if (t.AttackFrame) put_cut(page, sheet, attack, x, ty + label_h);
      x += w + 3;
      put_cut(page, shifted.y >= 0 ? stone : nullptr, shifted, x, ty + label_h);
      x += w + 3;
      put_cut(page, shifted.y >= 0 ? ice : nullptr, shifted, x, ty + label_h);
      x += w + 3;
      put_cut(page, sheet, map, x, ty + label_h);
      char label[64];
      std::snprintf(label, sizeof label, "%d %.32s", k, t.Name);
      textout_ex(page, font, label, tx + 2, ty + 1, trouble.empty() ? text_colour : warn_colour, -1);
      std::snprintf(label, sizeof label, "%d,%d", cut.x, cut.y);
      textout_ex(page, font, label, tx + 2, ty + 10, cell_colour, -1);
    }
    const std::string pcx = prefix + "_" + std::to_string(page_no + 1) + ".pcx";
    const std::string png = prefix + "_" + std::to_string(page_no + 1) + ".png";
    save_pcx(pcx.c_str(), page, pal);
    destroy_bitmap(page);
    std::system(("convert " + pcx + " " + png + " 2>/dev/null").c_str());
  }
  std::printf("%zu kinds on %d pages, %d with trouble\n", kinds.size(), pages, faults);
  destroy_bitmap(sheet);
  destroy_bitmap(stone);
  destroy_bitmap(ice);
  return 0;
}
