// The marks left on the battlefield: pools of blood in the creature's
// colour, the broken pieces of its picture or the stones of a statue,
// sprays around a body, splashes on what a creature was thrown against,
// and drops from the bleeding. They are pixels on the two layers of the
// terrain picture and never change the battle; their scatter comes from
// the view's own dice.
#include <allegro.h>

#include "battle/battle_grid.h"
#include "battle/battle_view.h"
#include "battle/battle_view_pictures.h"
#include "battle/effect_random.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "ui/frame_state.h"
#include "ui/palette_colours.h"

namespace {

constexpr int no_pool = -1;
// How far from its middle a pool's drops land, at the most.
constexpr int pool_reach = 24;

// Remains kinds of the blood codes.
constexpr int remains_red = 0, remains_green = 3, remains_yellow = 300, remains_violet = 301, remains_blue = 302,
              remains_purple = 303;

// Materials of a creature kind that leave no blood, or fall apart.
constexpr int material_bloodless = -1, material_falls_apart = -4;

// Integer division finds the square: with 32-pixel squares, pixel 63 gives square 1 and pixel 64
// gives square 2.
int square_of(int pixel) { return pixel / battle_square_pixels; }

int dry_free_square(int px, int py) {
  int x = square_of(px), y = square_of(py);
  return is_square_free(x, y, 0) && water_depth_at(x, y) == 0;
}

// Differs from dry_free_square only in wanting the square blocked, so splashes stick to what a
// creature hit and not to the open floor beside it.
int dry_blocked_square(int px, int py) {
  int x = square_of(px), y = square_of(py);
  return !is_square_free(x, y, 0) && water_depth_at(x, y) == 0;
}

// `count` is the number of tries: a point whose square `lands` refuses is not drawn again
// elsewhere, so a pool beside a wall or water comes out thinner. `kind` is only handed on to
// `colour`, which gives it its meaning. Callers check the layer and report the changed ground
// themselves.
void drop(BITMAP *layer, int cx, int cy, int radius, int count, int (*lands)(int, int), int (*colour)(int), int kind) {
  for (int i = 0; i < count; ++i) {
    EffectPoint p = effect_point_near(cx, cy, radius);
    if (lands(p.x, p.y)) putpixel(layer, p.x, p.y, colour(kind));
  }
}

// Each drop rolls its own shade within the range of its kind, which mottles the pool. The default
// branch serves remains_purple, as draw_remains turns unknown kinds away first.
int pool_colour(int kind) {
  switch (kind) {
    case remains_red:
      return 32 + effect_random(8);
    case remains_green:
      return 107 + effect_random(5);
    case remains_yellow:
      return 74 + effect_random(4);
    case remains_violet:
      return 44 + effect_random(4);
    case remains_blue:
      return 144 + effect_random(4);
    default:
      return 182 + effect_random(4);
  }
}

// The unused parameter lets this fit the `colour` argument of drop.
int spray_colour(int) { return colour_blood_first + effect_random(colour_blood_last - colour_blood_first + 1); }

// Takes a creature index, which splatter_blood_marks passes through the `kind` argument of drop.
// The first flag that matches decides.
int splash_colour(int creature) {
  if (test_creature_flag(creature, "GBC")) return 99 + effect_random(8);
  if (test_creature_flag(creature, "YBC")) return 67 + effect_random(8);
  if (test_creature_flag(creature, "VBC")) return 44 + effect_random(4);
  return 32 + effect_random(5);
}

// Callers rule out party bodies before asking, so only the other creatures are judged by their
// template's material.
int material_of(int creature) { return creature_template(battle_creatures[creature].template_).Material; }

// The pool a creature leaves, by its blood codes, race or kind.
int remains_kind(int creature, int &little_blood) {
  const BattleCreature &c = battle_creatures[creature];
  little_blood = 0;
  static const struct {
    const char *code;
    int kind;
  } coded[] = {{"GBC", remains_green}, {"BBC", remains_blue}, {"PBC", remains_purple},
               {"YBC", remains_yellow}, {"VBC", remains_violet}};
  // A blood code settles the matter before the petrified, frozen, party and material tests below;
  // the first match in table order wins.
  for (const auto &b : coded)
    if (test_creature_flag(creature, b.code)) {
      little_blood = test_creature_flag(creature, "LIB");
      return b.kind;
    }
  if (c.effects[STATUS_PETRIFIED] == 1 || c.effects[STATUS_FROZEN_SOLID] == 1) return no_pool;
  if (creature < party_body_count) return characters[creature].race == RACE_GOLEM ? no_pool : remains_red;
  switch (material_of(creature)) {
    case material_falls_apart:
      // This has an effect besides the answer, so remains_kind must run just once for each death.
      battle_view.scatter_creature_remains(creature);
      return no_pool;
    case material_bloodless:
    // These materials leave no pool, yet paint_remains still lays their broken pieces, as it holds
    // back only material_bloodless there.
    case -3:
    case 96:
    case 104:
    case 64:
    case 72:
    case 80:
      return no_pool;
    default:
      little_blood = test_creature_flag(creature, "LIB");
      return remains_red;
  }
}

void lay_stones(int px, int py) {
  const int stones = 10 + effect_random(4);
  for (int i = 0; i < stones; ++i) {
    int k = effect_random(4);
    int ox = px - 8 + effect_random(32);
    int oy = py - 8 + effect_random(32);
    // Only the stone's top left corner is tested, so its 16 x 16 picture may reach into a
    // neighbouring square.
    if (dry_free_square(ox, oy) && graphics_sheet)
      masked_blit(graphics_sheet, battle_decal_layer, 16 * (113 + k), 144, ox, oy, 16, 16);
  }
}

// The standing picture broken into 6 x 6 pieces, laid row by row.
void lay_pieces(int creature, int px, int py) {
  const BattleCreature &c = battle_creatures[creature];
  BITMAP *standing = sprite_of(creature, sprite_standing);
  if (!standing) return;
  static const int columns[4] = {5, 5, 11, 11}, rows[4] = {5, 11, 11, 5};
  // A size outside 0 to 3 is treated as 0, which keeps the table lookups in bounds. Size 0 gives 5
  // x 5 = 25 pieces, size 2 gives 11 x 11 = 121.
  const int size = c.size >= 0 && c.size <= 3 ? c.size : 0;
  const int w = picture_width(size);
  for (int j = 0; j < rows[size]; ++j)
    for (int i = 0; i < columns[size]; ++i) {
      // Taking off the piece's own 6 pixels keeps it within the picture's width.
      int x = px + effect_random(w - 6);
      int y = py + 10 + effect_random(16);
      masked_blit(standing, battle_decal_layer, 1 + 6 * i, 1 + 6 * j, x, y, 6, 6);
    }
}

}  // namespace

void draw_remains(int px, int py, int kind, int little_blood) {
  if (!battle_decal_layer) return;
  const int cx = px + 16, cy = py + 16;
  // The changed area covers the widest pass below, radius 24: for px = 64 the middle is 80 and the
  // columns run from 56 to 104. A wider pass needs a larger pool_reach.
  ground_changed(cx - pool_reach, cy - pool_reach, 2 * pool_reach + 1, 2 * pool_reach + 1);
  // Without this test an unknown kind would be painted in the default colours of pool_colour.
  if (kind != remains_red && kind != remains_green && kind != remains_yellow && kind != remains_violet &&
      kind != remains_blue && kind != remains_purple)
    return;
  // Two overlapping passes make a dense middle with a thinner rim: 260 tries for little blood, 360
  // otherwise.
  if (little_blood == 1) {
    drop(battle_decal_layer, cx, cy, 12, 160, dry_free_square, pool_colour, kind);
    drop(battle_decal_layer, cx, cy, 20, 100, dry_free_square, pool_colour, kind);
  } else {
    drop(battle_decal_layer, cx, cy, 15, 220, dry_free_square, pool_colour, kind);
    drop(battle_decal_layer, cx, cy, 24, 140, dry_free_square, pool_colour, kind);
  }
}

void paint_remains(int creature) {
  if (!is_creature_index(creature) || !battle_decal_layer) return;
  const BattleCreature &c = battle_creatures[creature];
  // A big creature's marks move half a square right: at x = 3, px is 112 instead of 96, and the
  // pool's middle falls at 128.
  const int px = battle_square_pixels * c.x + (c.size == size_big ? 16 : 0), py = battle_square_pixels * c.y;
  int little_blood = 0;
  const int kind = remains_kind(creature, little_blood);
  if (kind != no_pool) draw_remains(px, py, kind, little_blood);
  // The stones and the pieces lie within a square of the picture's.
  ground_changed_around(c.x, c.y, 2);
  // Drawn after the pool so that stones or pieces lie on top of it. A creature frozen solid but
  // not petrified gets neither.
  if (c.effects[STATUS_PETRIFIED] == 1) {
    lay_stones(px, py);
  } else if (c.effects[STATUS_FROZEN_SOLID] != 1 && (creature < party_body_count || material_of(creature) != material_bloodless)) {
    lay_pieces(creature, px, py);
  }
}

void spray_blood_marks(int creature) {
  if (!is_creature_index(creature) || !battle_background) return;
  const BattleCreature &c = battle_creatures[creature];
  if (creature >= party_body_count && material_of(creature) == material_bloodless) return;
  const int cx = battle_square_pixels * c.x + 16, cy = battle_square_pixels * c.y + 16;
  ground_changed_around(c.x, c.y, 1);
  // Sprays go on the background layer, so clear_square_marks, which blanks only the decal layer,
  // leaves them in place.
  drop(battle_background, cx, cy, 9, 75, dry_free_square, spray_colour, 0);
  drop(battle_background, cx, cy, 16, 45, dry_free_square, spray_colour, 0);
}

void splatter_blood_marks(int creature, int x, int y) {
  // Here x and y name the square that was struck, while the creature supplies only the flags and
  // the colour.
  if (!is_creature_index(creature) || !battle_decal_layer || test_creature_flag(creature, "DNB")) return;
  const int cx = battle_square_pixels * x + 16, cy = battle_square_pixels * y + 16;
  ground_changed_around(x, y, 1);
  drop(battle_decal_layer, cx, cy, 10, 60, dry_blocked_square, splash_colour, creature);
  drop(battle_decal_layer, cx, cy, 16, 60, dry_blocked_square, splash_colour, creature);
}

void drop_blood_from(int creature) {
  if (!is_creature_index(creature) || !battle_decal_layer) return;
  const BattleCreature &c = battle_creatures[creature];
  if (c.bleeding <= 0) return;
  EffectPoint p = effect_point_near(c.x * battle_square_pixels + 16, c.y * battle_square_pixels + 16, 10);
  // Testing the creature's own square is enough: a drop within 10 pixels of the middle, at 16,
  // stays inside the 32-pixel square.
  if (!is_square_free(c.x, c.y, 0) || water_depth_at(c.x, c.y) != 0) return;
  // Bleeding of 1 leaves a drop in 50 calls of 100, 2 in 66, and 3 or more every time.
  const int chance = c.bleeding >= 3 ? 100 : c.bleeding == 2 ? 66 : 50;
  if (effect_random(100) < chance) {
    putpixel(battle_decal_layer, p.x, p.y, c.blood_colour() + effect_random(3));
    ground_changed(p.x, p.y, 1, 1);
  }
}

void clear_square_marks(int x, int y) {
  if (!battle_decal_layer || !on_battlefield(x, y)) return;
  // The corners of rectfill are inclusive, hence 31: square 2 covers pixels 64 to 95.
  rectfill(battle_decal_layer, x * battle_square_pixels, y * battle_square_pixels, x * battle_square_pixels + 31, y * battle_square_pixels + 31, 0);
  ground_changed_around(x, y, 0);
}
