// Every death or petrification of a battle creature, and what a creature
// leaves on its square.
#include "battle/creature_death.h"

#include <cstdio>
#include <cstring>

#include "base/utilities.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/battlefield_objects.h"
#include "battle/hit_effects.h"
#include "battle/remains.h"
#include "battle/spell_missile.h"
#include "bestiary/creature_kinds.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/party_panel_view.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "levels/level_state.h"
#include "map_turn/level_npcs.h"
#include "map_turn/mercenaries.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "world_data/level_numbers.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"

namespace {

constexpr int spellbook_explosion_usage = 4;
constexpr int backpack_slots_dropped = 60;

// The story variable a kind's death sets to 2.
struct DeathEvent {
  int kind;
  int quest_variable;
};
constexpr DeathEvent death_events[] = {
    {kind_iceman_king, 44}, {kind_silpoja, 58}, {kind_kal_rah, 54}, {kind_cannibal_chief, 45}};

void story_events(const BattleCreature &c) {
  if (c.kill_template == kind_guard && current_level == level_krolh) set_guard_hostility(0);
  for (const DeathEvent &e : death_events)
    if (c.kill_template == e.kind) quest_vars[e.quest_variable] = 2;
  if (c.kill_template == kind_haunted_spellbook) {
    draw_battle_screen();
    // The higher usage is for this blast alone and goes to 1 straight after. The blast may lead to
    // further deaths; the book itself is already marked dead.
    mana_usage = spellbook_explosion_usage;
    explode_ball(c.x, c.y, SPELL_SHOCK_BALL);
    mana_usage = 1;
  }
}

// An item on the square; one the full battlefield cannot take stays where it was.
bool drop_at(const Item &item, const BattleCreature &c) { return drop_item_on_ground(item, c.x, c.y) == 0; }

void drop_count(const BattleCreature &c, int &count, const char *format) {
  if (count <= 0) return;
  char name[sizeof(Item{}.name)];
  // The number is part of the name: 12 becomes one item called "12 arrows". The counter goes to 0
  // only if that item found a place, so missiles are neither doubled nor lost.
  std::snprintf(name, sizeof name, format, count);
  if (drop_at(make_item(name, name, 0), c)) count = 0;
}

}  // namespace

void kill_creature(int creature, int mode) {
  if (creature < 0 || creature >= battle_creature_capacity) return;
  BattleCreature &c = battle_creatures[creature];
  // Marked dead before anything else, so that the animations and story events below, and deaths
  // they set off, find it out of the fight.
  c.hit_points = 0;
  c.dead = 1;
  // Party bodies must not go on aiming at a record that is dead.
  for (int i = 0; i < party_body_count; ++i)
    if (battle_creatures[i].missile_target == c.own_index) battle_creatures[i].missile_target = -1;

  if (mode == death_ordinary) {
    play_attack_sound(creature);
    leave_remains(creature);
    if (test_creature_flag(creature, "FAD")) {
      draw_battle_screen();
      battle_view.animate_fading_death(creature);
    }
    // Not an alternative to the fading: a frozen creature with FAD plays both.
    if (c.effects[STATUS_FROZEN_SOLID] == 1) battle_view.animate_death(creature);
  } else if (mode == death_petrified && creature < party_body_count) {
    drop_character_inventory(creature);
  }

  // The steered ball lightning's index 8 names the trader's record, not a member.
  if (c.character_index >= 0 && c.character_index < party_body_count) {
    // The member's own record must follow the battle record, whichever mode the death had, and the
    // portraits are redrawn after the change.
    Character &m = characters[c.character_index];
    m.dead = 1;
    m.values[VALUE_ENCUMBRANCE] = 0;
    draw_party_portraits();
  }

  story_events(c);

  // Hired mercenaries are matched by name alone, so each hired slot of the same name is dismissed.
  // An empty slot is passed over, or a nameless creature would match it.
  if (c.template_ == kind_mercenary_special)
    for (int k = 0; k < hired_mercenary_capacity; ++k)
      if (hired_mercenaries[k].Name[0] != '\0' && std::strcmp(hired_mercenaries[k].Name, c.name) == 0)
        dismiss_hired_mercenary(k);

  if (std::strcmp(c.name, "Scotia the witch") == 0) quest_vars[quest_scotia_dead] = 1;

  // The return in this loop skips the corpse and nothing else, so anything that every death needs
  // has to stand above it.
  static const char *const leave_no_corpse[] = {"NNE", "UND", "UMA", "SWI"};
  for (const char *code : leave_no_corpse)
    if (test_creature_flag(creature, code)) return;
  add_corpse(c.x, c.y);
}

void drop_creature_items(int creature) {
  if (creature < 0 || creature >= battle_creature_capacity) return;
  BattleCreature &c = battle_creatures[creature];
  // The count is held to the array's size, so a larger stored number cannot run past its end.
  int count = c.carried_item_count > carried_item_capacity ? carried_item_capacity : c.carried_item_count;
  for (int k = 0; k < count; ++k) {
    drop_at(c.carried_items[k], c);
    clear_item(c.carried_items[k]);
  }
  c.carried_item_count = 0;
  // The blowpiper's darts are not left; any other creature's missiles are
  // left as arrows, once.
  if (c.ammunition > 0 && c.template_ != kind_cannibal_blowpiper) drop_count(c, c.ammunition, "%d arrows");
  if (c.own_index >= 0 && c.own_index < party_body_count) drop_character_inventory(creature);
}

void drop_character_inventory(int creature) {
  if (creature < 0 || creature >= battle_creature_capacity) return;
  const BattleCreature &c = battle_creatures[creature];
  if (c.character_index < 0 || c.character_index >= party_body_count) return;
  Character &m = characters[c.character_index];
  for (int slot = 0; slot < backpack_slots_dropped; ++slot) {
    Item &item = m.backpack[slot];
    // An item is cleared only after it is on the ground, so one without room stays with the member
    // and a second call drops nothing twice.
    if (!is_empty_item(item) && drop_at(item, c)) clear_item(item);
  }
  // The order decides what stays with the member when the ground fills up: gauntlets and boots go
  // last, after the whole backpack.
  static const int worn_order[] = {WORN_HELMET,    WORN_NECK,       WORN_CLOAK,     WORN_ARMOUR,    WORN_RIGHT_HAND,
                                   WORN_LEFT_HAND, WORN_RIGHT_RING, WORN_LEFT_RING, WORN_GAUNTLETS, WORN_BOOTS};
  for (int slot : worn_order) {
    Item &item = m.worn[slot];
    if (!is_empty_item(item) && drop_at(item, c)) clear_item(item);
  }
  // drop_count works on the member's own counters through the reference, so what was dropped is
  // also gone from the record.
  drop_count(c, m.arrows, "%d arrows");
  drop_count(c, m.bolts, "%d bolts");
}
