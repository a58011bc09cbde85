// Things lying on battle squares, and the squares where creatures died.
#include "battle/battlefield_objects.h"

#include <algorithm>
#include <cstdint>

#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_context_modes.h"
#include "battle/battle_grid.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/sight_light.h"
#include "bodies/battle_creatures.h"
#include "levels/level_state.h"
#include "spells/spell_state.h"
#include "world_data/level_numbers.h"

namespace {

// The count only grows; it stops at the top of its type rather than wrap.
void count_added_object() {
  // Freed records are not subtracted, so this is no count of what lies there. As each object takes
  // the first free record, its index stays below the count, which find_battlefield_object relies
  // on.
  if (battlefield_object_count < INT16_MAX) ++battlefield_object_count;
}

int first_free_object() {
  for (int i = 0; i < battlefield_object_capacity; ++i)
    if (battlefield_objects[i].type == object_free) return i;
  return -1;
}

// A long duration stops at 32767 instead of wrapping to a negative one, which would end the object
// at its first ageing.
int16_t rounds(int n) { return static_cast<int16_t>(std::clamp(n, 0, static_cast<int>(INT16_MAX))); }

}  // namespace

// Leaves the sight grid and the count alone; a caller that removes a wall has to rebuild the grid
// itself.
void BattlefieldObject::clear_battlefield_object() {
  type = object_free;
  duration = 0;
  x = -1;
  y = -1;
}

void clear_battlefield_objects() {
  for (BattlefieldObject &o : battlefield_objects) o.type = object_free;
  battlefield_object_count = 0;
}

int find_battlefield_object(int x, int y, int type) {
  // The count keeps growing as records are reused: after 300 objects added, only the 250 records
  // there are may be searched.
  int searched = std::min<int>(battlefield_object_count, battlefield_object_capacity);
  for (int i = 0; i < searched; ++i) {
    const BattlefieldObject &o = battlefield_objects[i];
    if (o.type == type && o.x == x && o.y == y) return i;
  }
  return -1;
}

void add_battlefield_object(int x, int y, int type) {
  if (!on_battlefield(x, y)) return;
  for (const BattlefieldObject &o : battlefield_objects)
    if (o.type == type && o.x == x && o.y == y) return;
  // Only webs, fire and walls are tested against the square itself; clouds, flares and prisons
  // pass with the field and duplicate tests alone.
  if (type == object_web || type == object_fire) {
    if (water_depth_at(x, y) == 1 && current_level != level_odd_inse) return;
    if (!is_square_free(x, y, 0)) return;
  }
  if (type == object_wall && !is_square_free(x, y, 1)) return;
  int slot = first_free_object();
  if (slot < 0) {
    // With the table full nothing is added and the count stays, but the sight grid is still
    // rebuilt.
    rebuild_sight_grid();
    return;
  }
  BattlefieldObject &o = battlefield_objects[slot];
  // A reused record may hold an old strength, duration or statue picture, so it starts afresh.
  o = BattlefieldObject{};
  o.type = static_cast<int16_t>(type);
  o.x = static_cast<int16_t>(x);
  o.y = static_cast<int16_t>(y);
  // mana_usage must be set before the call. At 3, a web gets strength 90 and a wall 6 to 21
  // rounds. Fire gets no duration, as age_battlefield_objects does not age it.
  switch (type) {
    case object_web: o.strength = web_strength_per_usage * mana_usage; break;
    case object_wall: o.duration = rounds((random(6) + 2) * mana_usage); break;
    case object_poison_cloud: o.duration = rounds((random(10) + 10) * mana_usage); break;
    case object_flare:
    case object_greater_flare:
    case object_prison: o.duration = rounds((random(5) + 5) * mana_usage); break;
    default: break;
  }
  count_added_object();
  rebuild_sight_grid();
}

// One removal is enough, since add_battlefield_object refuses a second web on a square.
void remove_web_at(int x, int y) {
  int found = find_battlefield_object(x, y, object_web);
  if (found != -1) battlefield_objects[found].clear_battlefield_object();
}

void age_battlefield_objects() {
  for (BattlefieldObject &o : battlefield_objects) {
    switch (o.type) {
      case object_wall:
        // Counted down before the test: a duration of 3 survives two calls and ends on the third.
        // Only a wall's end rebuilds the sight grid here.
        if (--o.duration <= 0) {
          o.clear_battlefield_object();
          rebuild_sight_grid();
        }
        break;
      case object_prison:
      case object_poison_cloud:
      case object_flare:
      case object_greater_flare:
        if (--o.duration <= 0) o.clear_battlefield_object();
        break;
      default: break;
    }
  }
}

void create_terrain_area(int x, int y, int kind) {
  struct Area {
    int kind, r, s, gives;  // gives: an object type, or the tile set on the square (negative)
  };
  static const Area areas[] = {
      {object_web, 1, 0, object_web},
      {object_fire, 1, 0, object_fire},
      {object_poison_cloud, 1, 0, object_poison_cloud},
      {SPELL_CREATE_ICE, 1, 0, -tile_ice},
      {SPELL_CREATE_WATER, 1, 0, -tile_water},
      {SPELL_CREATE_GREAT_WEB, 3, 1, object_web},
      {SPELL_SEA_OF_FLAMES, 3, 1, object_fire},
      {SPELL_CREATE_GREAT_FIRE, 1, 0, object_fire},
  };
  // A kind not in the table is its own object type with radius 2. The side is 2 * r + 1 - s
  // squares: 5 for the default, 3 for r = 1, and 6 for r = 3 with s = 1, reaching one square less
  // to the right and below.
  Area area = {kind, 2, 0, kind};
  for (const Area &a : areas)
    if (a.kind == kind) area = a;
  // Comes after the table search, which replaces the whole area; the cloud then covers 7 by 7
  // squares.
  if (kind == object_poison_cloud && context_mode == context_wide_area) area.r = 3;

  for (int sx = x - area.r; sx <= x + area.r - area.s; ++sx)
    for (int sy = y - area.r; sy <= y + area.r - area.s; ++sy) {
      if (sx < 0 || sy < 0 || !is_square_free(sx, sy, 0) || water_depth_at(sx, sy) != 0) continue;
      // Two squares in three are taken. The draw is made for fire too, though its result is then
      // ignored.
      bool drawn = random(3) <= 1;
      if (!drawn && area.gives != object_fire) continue;  // fire takes every square
      if (area.gives < 0)
        set_battle_tile(sx, sy, -area.gives);
      else
        add_battlefield_object(sx, sy, area.gives);
    }
  // Changed tiles are part of the terrain picture, which must be made again before the screen is
  // drawn; objects are drawn on top and need no such step.
  if (area.gives < 0) battle_view.render_battle_background();
  draw_battle_screen();
}

// Skips the square and duplicate tests of add_battlefield_object. The picture cell is copied, so
// the statue does not need the creature's record later.
int place_statue(int creature) {
  if (!is_creature_index(creature)) return -1;
  int slot = first_free_object();
  if (slot < 0) return -1;
  const BattleCreature &c = battle_creatures[creature];
  BattlefieldObject &o = battlefield_objects[slot];
  o = BattlefieldObject{};
  o.type = object_statue;
  o.x = static_cast<int16_t>(c.x);
  o.y = static_cast<int16_t>(c.y);
  o.statue_cell_x = c.sprite_cell_x;
  o.statue_cell_y = c.sprite_cell_y;
  count_added_object();
  return slot;
}

void clear_corpse_list() {
  for (CorpseEntry &c : corpse_list) c.used = 0;
}

int count_corpses() {
  int n = 0;
  for (const CorpseEntry &c : corpse_list) n += c.used == 1;
  return n;
}

void add_corpse(int x, int y) {
  for (CorpseEntry &c : corpse_list)
    if (c.used == 0) {
      // Squares are not compared, so two deaths on one square take two entries.
      c = {x, y, 1};
      return;
    }
}
