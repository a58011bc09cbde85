// What the battle fills in of the interfaces the lower layers declare, and
// the two interfaces through which it reaches the magic above it.
#include "battle/battle_links.h"

#include "battle/battle.h"
#include "battle/battle_pacing.h"
#include "battle/battle_queries.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/missiles_throwing.h"
#include "battle/monster_magic_links.h"
#include "battle/spell_effect_links.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "inventory/battle_inventory.h"
#include "ui/battle_message_line.h"
#include "world/battle_entry.h"

MonsterMagicLinks monster_magic_links;
SpellEffectLinks spell_effect_links;

namespace {

// The lower layers ask about any record of the table, in use or not; a
// number outside it reads as a record that holds nobody.
BattleCreature *record(int creature) {
  return creature >= 0 && creature < battle_creature_capacity ? &battle_creatures[creature] : nullptr;
}

void install_battle_inventory() {
  battle_inventory.active_creature = [] { return static_cast<int>(active_creature); };
  battle_inventory.action_points = [](int i) { return record(i) ? static_cast<int>(record(i)->action_points) : 0; };
  battle_inventory.spend_action_points = [](int i, int n) {
    if (record(i)) record(i)->spend_action_points(n);
  };
  battle_inventory.creature_square = [](int i, int *x, int *y) {
    *x = record(i) ? record(i)->x : -1;
    *y = record(i) ? record(i)->y : -1;
  };
  battle_inventory.throw_item = throw_item;
  battle_inventory.in_gladiator_arena = in_gladiator_arena;
}

}  // namespace

void install_battle_links() {
  battle_entry.run_battle = run_battle;
  battle_entry.draw_battle_screen = draw_battle_screen;
  battle_entry.draw_battle_message_panel = draw_battle_message_panel;

  battle_message_line.show_battle_message = show_battle_message;
  battle_message_line.pause_message = pause_message;
  battle_message_line.draw_battle_screen = draw_battle_screen;

  install_battle_inventory();
  install_battle_view();
}
