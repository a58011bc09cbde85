// Creatures that appear during a fight: the summoning spells, undead rising
// from a body, skeletons from corpses, a thrown head. A creature that finds
// no record or no square is not made.
#include "battle/summons.h"

#include <cctype>
#include <cstdio>

#include "base/battle_switches.h"
#include "base/game.h"
#include "base/utilities.h"
#include "battle/battle_bodies.h"
#include "battle/battle_grid.h"
#include "battle/battle_pacing.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/battlefield_objects.h"
#include "battle/monster_targeting.h"
#include "battle/spawning.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_kinds.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/sound_ids.h"

namespace {

// The kinds of one summoning spell: random(count) of the common ones, or
// random(rare_count) of the rare ones when random(rare_odds) is 35.
struct SummonKinds {
  int spell;
  // Only the first count entries are drawn from. The unused ones are 0, so a count larger than the
  // list would let kind 0 be picked.
  int common[7];
  int count;
  int rare[3];
  int rare_count;
  // Must be larger than the roll that brings the rare kinds, 35 or 70 for undead, or that roll can
  // never come up.
  int rare_odds;  // 0: no rare kinds
};

// One row for each summoning spell. A golem has one face in 200 of being rare, the other spells
// with rare kinds one in 100.
constexpr SummonKinds summon_table[] = {
    {SPELL_SUMMON_MINOR_ANIMAL, {18, 187, 92, 81, 80, 65, 22}, 7, {363, 189, 67}, 3, 100},
    {SPELL_SUMMON_MAJOR_ANIMAL, {32, 58, 20, 53}, 4, {219, 221, 218}, 3, 100},
    {SPELL_SUMMON_DEMON, {117, 507}, 2, {429}, 1, 100},
    {SPELL_SUMMON_GOLEM, {282, 283}, 2, {436}, 1, 200},
    {SPELL_SUMMON_NOCYM, {192}, 1, {}, 0, 0},
    {SPELL_SUMMON_UNDEAD, {25, 26, 17, 128}, 4, {149, 150, 193}, 3, 100},
    {SPELL_SUMMON_ELEMENTAL, {158, 160, 176, 188}, 4, {}, 0, 0},
    {SPELL_SUMMON_BEHEMOTH, {421, 422, 423, 424}, 4, {}, 0, 0},
};

// Summon Undead's rare kinds come when random(100) is 70, not 35.
constexpr int undead_rare_roll = 70, rare_roll = 35;
// The same kinds as the Summon Undead row, kept apart for summon_random_undead; a change in one
// place does not reach the other.
constexpr int undead_kinds[] = {25, 26, 17, 128}, rare_undead_kinds[] = {149, 150, 193};

constexpr int square_search_limit = 50;

// Looks up the spell's row and rolls a kind from it; a spell without a row gives 0.
int summoned_kind(int spell, int caster) {
  const SummonKinds *row = nullptr;
  for (const SummonKinds &r : summon_table)
    if (r.spell == spell) row = &r;
  if (!row) return 0;
  // A common kind is always rolled first, and a lucky second roll replaces it. For a golem,
  // random(200) giving 35 turns 282 or 283 into 436.
  int kind = row->common[random(row->count)];
  if (row->rare_count > 0) {
    int wanted = spell == SPELL_SUMMON_UNDEAD ? undead_rare_roll : rare_roll;
    if (random(row->rare_odds) == wanted) kind = row->rare[random(row->rare_count)];
  }
  // An air or fire magus as caster overrides the roll, so its elementals always match it.
  if (spell == SPELL_SUMMON_ELEMENTAL && is_creature_index(caster)) {
    if (battle_creatures[caster].template_ == kind_air_magus) kind = kind_air_elemental;
    if (battle_creatures[caster].template_ == kind_fire_magus) kind = kind_fire_elemental;
  }
  return kind;
}

// "%s appears!" with the creature's indefinite name, its first letter a capital.
void announce(int creature) {
  // Works on a copy, so that the capital letter does not end up in the creature's own name.
  char name[creature_name_size];
  copy_text(name, battle_creatures[creature].indefinite_name);
  // The cast to unsigned char is needed because toupper is undefined for negative char values.
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  std::snprintf(format_buffer, sizeof format_buffer, "%s appears!", name);
  show_battle_message(format_buffer);
  pause_message();
}

// A new creature of the kind appears on the square, shown: its index, or -1
// when no record is left.
int materialise(const Square &at, int side, int kind) {
  // The animation runs before a record is sought, so it plays even when the result is -1.
  battle_view.animate_materialise(kind, at.x, at.y);
  int slot = alloc_creature_slot();
  if (slot < 0) return -1;
  battle_creatures[slot].template_ = kind;
  spawn_creature(slot, at.x, at.y, side, kind, spawn_joining);
  draw_battle_screen();
  return slot;
}

// A behemoth needs two free squares side by side: its own and the next one in x.
bool pair_free(const Square &s) { return is_square_free(s.x, s.y, 1) && is_square_free(s.x + 1, s.y, 1); }

// The first square of a summoning; no_square when the spell finds none.
Square first_summon_square(int side, int spell, int caster) {
  if (side == side_party_ally) {
    // The field is 54 squares wide and high, so its longest diagonal is about 75 and a range of
    // 100 accepts every square.
    target_range = 100;
    Square s = choose_battle_target(spell, 0, -1, -1);
    if (s.x < 0) return s;
    if (spell == SPELL_SUMMON_BEHEMOTH) {
      // Each search starts from the square found last, so the choice can wander away from the
      // player's pick. After 50 moves without a free pair the spell fails.
      for (int n = 0; !pair_free(s); ++n) {
        if (n == square_search_limit) return no_square;
        s = find_free_square_near(s.x, s.y, 0);
        if (s.x < 0) return no_square;
      }
      return s;
    }
    // The result may have a negative x when nothing is free; summon_creatures tests for that.
    if (!is_square_free(s.x, s.y, 1)) s = find_free_square_near(s.x, s.y, 0);
    return s;
  }
  // A monster has no cursor: its creatures appear near the target it is fighting, so without a
  // valid target the spell fails.
  if (!is_creature_index(caster)) return no_square;
  int target = battle_creatures[caster].ai_target;
  if (!is_creature_index(target)) return no_square;
  const BattleCreature &t = battle_creatures[target];
  // Every try starts again at the target and rejects squares on the two excluded tiles.
  for (int n = 0; n < square_search_limit; ++n) {
    Square s = find_free_square_near(t.x, t.y, 0);
    if (s.x < 0) return no_square;
    int tile = battle_tile_at(s.x, s.y);
    if (tile != tile_outside_level && tile != tile_never_chosen) return s;
  }
  return no_square;
}

}  // namespace

void summon_creatures(int side, int spell) {
  int caster = active_creature;
  battle_panel_mode = panel_keep;
  Square first = first_summon_square(side, spell, caster);
  // An escaped cursor or a failed search still costs the caster all its action points.
  if (first.x < 0) {
    battle_panel_mode = panel_creature_status;
    if (is_creature_index(caster)) battle_creatures[caster].action_points = 0;
    return;
  }
  show_battle_message("");
  battle_panel_mode = panel_empty;
  // mana_usage is the number of creatures to make; each gets its own roll of kind.
  for (int n = 0; n < mana_usage; ++n) {
    int kind = summoned_kind(spell, caster);
    Square at = first;
    // For the party the cursor has already centred the camera on the chosen square. For a monster
    // the view moves there and returns to the active creature at the end of the pass.
    if (side == side_enemy_ally) centre_battle_camera(first.x, first.y);
    draw_battle_screen();
    game.play_sound(sound_summoning);
    // Only the first creature stands on the chosen square; the others look for room around it.
    if (n > 0) at = find_free_square_near(first.x, first.y, 1);
    int made = at.x >= 0 ? materialise(at, side, kind) : -1;
    if (made >= 0) {
      // A single creature is announced by name. Several share one message after the loop.
      if (mana_usage == 1) announce(made);
      choose_ai_target(made);
    }
    if (side == side_enemy_ally) centre_camera_on_active();
    battle_panel_mode = panel_creature_status;
    if (is_creature_index(caster)) battle_creatures[caster].action_points = 0;
  }
  if (mana_usage > 1) {
    show_battle_message("Several creatures appear!");
    pause_message();
  }
}

void summon_random_undead(int creature) {
  if (!is_creature_index(creature)) return;
  const BattleCreature &dead = battle_creatures[creature];
  if (dead.effects[SPELL_DIABOLIC_AFTERLIFE] != 1) return;
  int kind = undead_kinds[random(4)];
  // One face in 40 brings a rare kind here, against one in 100 for the spell.
  if (random(40) == rare_roll) kind = rare_undead_kinds[random(3)];
  // The dead body's record may be the one the new creature takes.
  Square at = {dead.x, dead.y};
  // The effect's value is itself the side the risen creature fights for. It is read before
  // materialise, which may reuse the record.
  int side = dead.effects[STATUS_UNDEAD_SIDE];
  // mana_usage is shared battle state, so this overwrites whatever the caller had in it.
  mana_usage = 1;
  game.play_sound(sound_summoning);
  int made = materialise(at, side, kind);
  if (made < 0) return;
  announce(made);
  choose_ai_target(made);
}

void raise_skeletons_from_corpses() {
  int caster_side = is_creature_index(active_creature) ? battle_creatures[active_creature].side : side_party;
  // Skeletons join as allies: of the party when the caster is on either party side or no creature
  // is active, of the enemy otherwise.
  int side = caster_side == side_party || caster_side == side_party_ally ? side_party_ally : side_enemy_ally;
  for (CorpseEntry &corpse : corpse_list) {
    // Rolls of 41 to 99 raise the corpse, 59 faces in 100.
    if (corpse.used != 1 || random(100) <= 40) continue;
    // The corpse is spent before a square is sought, so it is gone even if no skeleton finds room.
    corpse.used = 0;
    Square at = {corpse.x, corpse.y};
    if (!is_square_free(at.x, at.y, 1)) at = find_free_square_near(at.x, at.y, 0);
    if (at.x < 0) continue;
    centre_battle_camera(at.x, at.y);
    draw_battle_screen();
    game.play_sound(sound_summoning);
    int made = materialise(at, side, kind_skeleton);
    if (made >= 0) choose_ai_target(made);
  }
}

void summon_creature_at(int x, int y) {
  int side = is_creature_index(active_creature) ? battle_creatures[active_creature].side : side_enemy;
  int slot = alloc_creature_slot();
  if (slot < 0) return;
  BattleCreature &head = battle_creatures[slot];
  // The position goes into the new record first, because random_free_square_near is given only the
  // slot and spawn_creature then reads the square back from it.
  head.x = x;
  head.y = y;
  if (!random_free_square_near(slot)) return;
  spawn_creature(slot, head.x, head.y, side, kind_severed_head, spawn_joining);
}
