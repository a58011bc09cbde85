// Casting a spell for current_character: the cost, the action in battle,
// the roll, the failure and what it does to the caster, the hand-over to
// the spell's effect, and the experience of a cast in battle.
#include "magic/casting.h"

#include <cstdio>
#include <cstring>

#include "base/battle_switches.h"
#include "base/game.h"
#include "base/utilities.h"
#include "battle/battle_pacing.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/hit_conditions.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/inventory_entry.h"
#include "characters/party_queries.h"
#include "levels/map_view.h"
#include "magic/casting_skill.h"
#include "magic/magic_state.h"
#include "magic/perform_spell.h"
#include "map_turn/exploration_turn.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/message_window.h"
#include "ui/sound_ids.h"

namespace {

constexpr int orb_backpack_slots = 60;
constexpr int orb_bonus = 30;
constexpr int chance_cap = 100;
constexpr int chance_per_usage = 26;
// A successful cast in a battle earns 18 + random(5) + (100 - chance) / 4.
constexpr int cast_experience_base = 18;
constexpr int cast_experience_spread = 5;

const int32_t summoning_spells[] = {
    SPELL_SUMMON_MINOR_ANIMAL, SPELL_SUMMON_MAJOR_ANIMAL, SPELL_SUMMON_UNDEAD, SPELL_SUMMON_DEMON,
    SPELL_SUMMON_ELEMENTAL,    SPELL_SUMMON_GOLEM,        SPELL_SUMMON_NOCYM,  SPELL_SUMMON_BEHEMOTH,
};

bool is_position(int position) { return position >= 0 && position < game.spell_count && position < spell_table_size; }
bool is_member(int member) { return member >= 0 && member < 8; }

int orb_bonus_of(int member, int position) {
  if (!is_member(member) || !is_position(position)) return 0;
  bool orb = false;
  for (int slot = 0; slot < orb_backpack_slots && !orb; ++slot)
    orb = std::strcmp(characters[member].backpack[slot].name, "Summoner's Orb") == 0;
  if (!orb) return 0;
  for (int32_t id : summoning_spells)
    if (spell_table[position].spell_id == id) return orb_bonus;
  return 0;
}

// A message of the cast: on the battle line (read before going on) or among
// the exploration messages.
void tell(const char *text) {
  if (battle_flag) {
    show_battle_message(text);
    pause_message();
  } else {
    add_message(text);
  }
}

int living_party_members() {
  int n = 0;
  for (int m = 0; m < 8; ++m) n += characters[m].dead == 0;
  return n;
}

// 1 when at least one member took the cast.
int roll_party_cast(int chance) {
  int any = 0;
  for (int m = 0; m < 8; ++m) {
    party_cast_success[m] = 0;
    if (characters[m].dead == 1) continue;
    party_cast_success[m] = random(100) < chance ? 1 : 0;
    any |= party_cast_success[m];
  }
  game.play_sound(sound_casting_roll);
  return any;
}


}  // namespace

int summoner_orb_bonus(int position) { return orb_bonus_of(current_character, position); }

int casting_chance(int member, int position, int usage) {
  if (!is_member(member) || !is_position(position)) return 0;
  int skill = spell_casting_skill(characters[member], position);
  int chance = skill + orb_bonus_of(member, position) - 100 - spell_table[position].level -
               chance_per_usage * usage + 25;
  return chance > chance_cap ? chance_cap : chance;
}

namespace {

// The cast, with what carries out the spell and what reports a failed roll
// given by where it is cast: on the map a failure and a spell take a turn.
void cast_with(int position, void (*perform)(int caster, int spell), void (*report_failure)()) {
  const int member = current_character;
  if (!is_member(member) || !is_position(position)) return;
  const SpellRecord &spell = spell_table[position];
  Character &caster = characters[member];
  const int usage = mana_usage;
  const bool party_cast = party_cast_flag == 1 && !battle_flag;
  if (caster.magic_points < spell.mp_cost * usage) {
    tell("Not enough magic points.");
    party_cast_flag = 0;
    return;
  }
  BattleCreature *body = battle_flag && is_creature_index(active_creature) ? &battle_creatures[active_creature] : nullptr;
  if (body) body->spend_action_points(1);

  const int targets = party_cast ? living_party_members() : 1;
  caster.magic_points -= spell.mp_cost * usage * targets;

  const int chance = casting_chance(member, position, usage);
  int success;
  if (party_cast) {
    success = roll_party_cast(chance);
  } else {
    success = random(100) < chance ? 1 : 0;
    game.play_sound(sound_casting_roll);
  }

  if (!success) {
    report_failure();
    if (battle_flag) {
      pause_message();
      show_battle_message("");
      if (body) stun_or_confuse(active_creature, chance);
    }
    party_cast_flag = 0;
    return;
  }

  if (body) body->action_points = 0;
  perform(member, spell.spell_id);
  party_cast_flag = 0;
  if (battle_flag) {
    award_battle_experience(member, cast_experience_base + (chance_cap - chance) / 4, cast_experience_spread);
    caster.check_level_up();
  }
  mana_usage = 1;
}

// A spell cast from the menu chooses its item on the inventory screen.
void perform_on_the_map(int caster, int spell) { perform_spell(caster, spell, inventory_entry.inventory_screen); }
void perform_in_battle(int caster, int spell) {
  perform_spell_in_battle(caster, spell, inventory_entry.battle_inventory_screen);
}

void format_spell_failure() {
  std::snprintf(format_buffer, sizeof format_buffer, "%s failed to cast the spell!", characters[current_character].name);
}

}  // namespace

void cast_spell(int position) { cast_with(position, perform_on_the_map, report_spell_failure); }

void cast_spell_in_battle(int position) {
  cast_with(position, perform_in_battle, report_battle_spell_failure);
}

void report_battle_spell_failure() {
  if (!is_member(current_character)) return;
  format_spell_failure();
  flash_active_creature();
  game.play_sound(sound_cast_failed);
  show_battle_message(format_buffer);
}

void report_spell_failure() {
  if (!is_member(current_character)) return;
  format_spell_failure();
  // The message is copied first: the redraw and the turn may use the buffer.
  char text[80];
  copy_text(text, format_buffer);
  redraw_screen(0);
  battle_rest(action_pause_delay);
  game.play_sound(sound_cast_failed);
  add_message(text);
  exploration_turn();
}

void flash_active_creature() {
  const int32_t kept_active = active_creature;
  const int32_t kept_panel = battle_panel_mode;
  battle_panel_mode = panel_empty;
  action_pose_creature = active_creature;
  viewpoint_creature = active_creature;
  active_creature = no_active_creature;
  draw_battle_screen();
  battle_rest(action_pause_delay);
  action_pose_creature = -1;
  draw_battle_screen();
  battle_panel_mode = kept_panel;
  active_creature = kept_active;
}
