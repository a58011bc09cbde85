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

// One roll of a single cast.
int roll_single_cast(int chance) {
  const int success = random(100) < chance ? 1 : 0;
  game.play_sound(sound_casting_roll);
  return success;
}

// The caster of the current cast, when the member and the spell are real.
Character *caster_of(int position) {
  if (!is_member(current_character) || !is_position(position)) return nullptr;
  return &characters[current_character];
}

bool can_pay(const Character &caster, const SpellRecord &spell, int usage) {
  return caster.magic_points >= spell.mp_cost * usage;
}

constexpr const char *not_enough_points = "Not enough magic points.";

void format_spell_failure() {
  std::snprintf(format_buffer, sizeof format_buffer, "%s failed to cast the spell!", characters[current_character].name);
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

// On the map a cast may go to the whole party, and a failure takes a turn.
void cast_spell(int position) {
  Character *caster = caster_of(position);
  if (!caster) return;
  const int member = current_character;
  const SpellRecord &spell = spell_table[position];
  const int usage = mana_usage;
  const bool party_cast = party_cast_flag == 1;
  if (!can_pay(*caster, spell, usage)) {
    add_message(not_enough_points);
    party_cast_flag = 0;
    return;
  }
  caster->magic_points -= spell.mp_cost * usage * (party_cast ? living_party_members() : 1);
  const int chance = casting_chance(member, position, usage);
  const int success = party_cast ? roll_party_cast(chance) : roll_single_cast(chance);
  // A spell cast from the menu chooses its item on the inventory screen.
  if (success)
    perform_spell(member, spell.spell_id, inventory_entry.inventory_screen);
  else
    report_spell_failure();
  party_cast_flag = 0;
  if (success) mana_usage = 1;
}

// In a battle the cast is the acting member's: one action point for the
// try, the rest of the turn for a success, which earns experience; a
// failure may stun or confuse the caster.
void cast_spell_in_battle(int position) {
  Character *caster = caster_of(position);
  if (!caster) return;
  const int member = current_character;
  const SpellRecord &spell = spell_table[position];
  const int usage = mana_usage;
  if (!can_pay(*caster, spell, usage)) {
    show_battle_message(not_enough_points);
    pause_message();
    party_cast_flag = 0;
    return;
  }
  BattleCreature *body = is_creature_index(active_creature) ? &battle_creatures[active_creature] : nullptr;
  if (body) body->spend_action_points(1);
  caster->magic_points -= spell.mp_cost * usage;
  const int chance = casting_chance(member, position, usage);
  if (!roll_single_cast(chance)) {
    report_battle_spell_failure();
    pause_message();
    show_battle_message("");
    if (body) stun_or_confuse(active_creature, chance);
    party_cast_flag = 0;
    return;
  }
  if (body) body->action_points = 0;
  perform_spell_in_battle(member, spell.spell_id, inventory_entry.battle_inventory_screen);
  party_cast_flag = 0;
  award_battle_experience(member, cast_experience_base + (chance_cap - chance) / 4, cast_experience_spread);
  caster->check_level_up();
  mana_usage = 1;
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
