// What the battle fills in of the interfaces the lower layers declare, and
// the two interfaces through which it reaches the magic above it.
#include "battle/battle_links.h"

#include "battle/battle.h"
#include "battle/battle_pacing.h"
#include "battle/battle_queries.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/monster_magic_links.h"
#include "battle/spell_effect_links.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "levels/battle_entry.h"
#include "ui/battle_message_line.h"

MonsterMagicLinks monster_magic_links;
SpellEffectLinks spell_effect_links;

void install_battle_links() {
  battle_entry.run_battle = run_battle;
  battle_entry.draw_battle_screen = draw_battle_screen;
  battle_entry.draw_battle_message_panel = draw_battle_message_panel;

  battle_message_line.show_battle_message = show_battle_message;
  battle_message_line.pause_message = pause_message;
  battle_message_line.draw_battle_screen = draw_battle_screen;

  install_battle_view();
}
