// Bardic music: outside battle a few tunes; in battle a performance whose
// roll on Music, raised by the instrument's quality, picks one of five
// tiers of effect, from weakening one enemy to a mass heal or mass wound.
#include "magic/bardic_music.h"

#include <cstdio>
#include <cstring>

#include "base/battle_switches.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_pacing.h"
#include "battle/battle_queries.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/target_cursor.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/skills.h"
#include "items/item_combat.h"
#include "levels/map_view.h"
#include "magic/area_spells.h"
#include "magic/party_spells.h"
#include "magic/party_targets.h"
#include "magic/spell_conditions.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"

namespace {

// What one option of a tier does.
enum class Song {
  mass_heal,      // the party healed, when someone of it is wounded
  mass_wound,     // every enemy wounded
  curse_enemy,    // a hostile spell on a random enemy, with some tries
  wound_enemy,    // a wound spell on a random enemy's square
  heal_wounded,   // a heal on the first wounded member's square, when there is one
  haemophilia,    // every enemy bleeds
  strength,       // the allies grow stronger
};

struct SongOption {
  Song song;
  int32_t spell;
  int32_t usage;
  int32_t tries;
};

struct Tier {
  int32_t lowest_roll;       // the tier takes rolls from here up
  int32_t magic_point_bound; // the points lost are random(bound)
  int32_t option_count;
  SongOption options[6];
};

constexpr int32_t strength_slot = STATUS_SONG_STRENGTH;

// Highest first; a roll of 100 or less does nothing.
const Tier tiers[] = {
    {301, 30, 2,
     {{Song::mass_heal, SPELL_MASS_HEAL, 4, 0}, {Song::mass_wound, SPELL_MASS_WOUND, 15, 0}}},
    {251, 20, 6,
     {{Song::curse_enemy, SPELL_CHARM, 4, 6},
      {Song::curse_enemy, SPELL_PARALYSIS, 6, 6},
      {Song::heal_wounded, SPELL_HEAL_CRITICAL_WOUNDS, 1, 0},
      {Song::mass_heal, SPELL_MASS_HEAL, 2, 0},
      {Song::mass_wound, SPELL_MASS_WOUND, 4, 0},
      {Song::haemophilia, SPELL_MASS_HAEMOPHILIA, 3, 0}}},
    {201, 15, 5,
     {{Song::curse_enemy, SPELL_CHARM, 2, 3},
      {Song::curse_enemy, SPELL_PARALYSIS, 4, 3},
      {Song::heal_wounded, SPELL_HEAL_CRITICAL_WOUNDS, 1, 0},
      {Song::mass_heal, SPELL_MASS_HEAL, 1, 0},
      {Song::mass_wound, SPELL_MASS_WOUND, 2, 0}}},
    {151, 10, 5,
     {{Song::strength, 0, 1, 0},
      {Song::curse_enemy, SPELL_SLEEP, 1, 1},
      {Song::curse_enemy, SPELL_STUN_MONSTER, 1, 1},
      {Song::heal_wounded, SPELL_HEAL_SERIOUS_WOUNDS, 1, 0},
      {Song::wound_enemy, SPELL_CAUSE_SERIOUS_WOUND, 1, 0}}},
    {101, 5, 6,
     {{Song::strength, 0, 1, 0},
      {Song::curse_enemy, SPELL_FEAR, 1, 1},
      {Song::curse_enemy, SPELL_CONFUSE_MONSTER, 1, 1},
      {Song::heal_wounded, SPELL_HEAL_MINOR_WOUNDS, 1, 0},
      {Song::curse_enemy, SPELL_WEAKNESS, 1, 1},
      {Song::curse_enemy, SPELL_SLOW_MONSTER, 1, 1}}},
};

// Above this roll the performance earns a second award.
constexpr int32_t rewarded_roll = 151;
constexpr int action_points_of_a_performance = 4;
// Options are drawn again while their condition fails; after this many
// draws the first option that needs nothing is taken.
constexpr int option_draw_limit = 200;
constexpr int enemy_draw_limit = 5000;

bool is_member(int member) { return member >= 0 && member < party_body_count; }

bool needs_wounded(Song song) { return song == Song::mass_heal || song == Song::heal_wounded; }
bool anyone_wounded() { return find_wounded_creature(side_party) != -1; }

const SongOption &choose_option(const Tier &tier) {
  const bool wounded = anyone_wounded();
  for (int n = 0; n < option_draw_limit; ++n) {
    const SongOption &option = tier.options[random(tier.option_count)];
    if (wounded || !needs_wounded(option.song)) return option;
  }
  for (int i = 0; i < tier.option_count; ++i)
    if (!needs_wounded(tier.options[i].song)) return tier.options[i];
  return tier.options[0];
}

int acting_side() { return is_creature_index(active_creature) ? battle_creatures[active_creature].side : side_party; }

void sing(int character, const SongOption &option, int kept_usage) {
  mana_usage = option.usage;
  switch (option.song) {
    case Song::mass_heal:
      cast_mass_heal();
      break;
    case Song::mass_wound:
      cast_mass_wound(character, SPELL_MASS_WOUND);
      mana_usage = kept_usage;
      break;
    case Song::curse_enemy:
      try_effect_on_target(option.spell, random_living_enemy(), option.tries);
      break;
    case Song::wound_enemy: {
      const int enemy = random_living_enemy();
      if (enemy >= 0) apply_beneficial_spell(battle_creatures[enemy].x, battle_creatures[enemy].y, option.spell);
      break;
    }
    case Song::heal_wounded: {
      const int wounded = find_wounded_creature(side_party);
      if (wounded >= 0)
        apply_beneficial_spell(battle_creatures[wounded].x, battle_creatures[wounded].y, option.spell);
      break;
    }
    case Song::haemophilia: {
      const int side = acting_side();
      for (int k = 0; k < battle_creature_count; ++k)
        if (battle_creatures[k].dead == 0 && are_hostile(active_creature, k))
          apply_hostile_spell(side, k, option.spell, hostile_loud);
      show_battle_message("");
      break;
    }
    case Song::strength:
      set_status_on_allies(strength_slot, 1, 1);
      show_battle_message("You and your allies feel stronger!");
      pause_message();
      break;
  }
}

// Experience of a performance: random(bound) + 18, 10 more with the boots.
void award(Character &player, int32_t bound) {
  player.experience += random(bound) + 18;
  if (std::strcmp(player.worn[WORN_BOOTS].name, "Apprentice's boots") == 0) player.experience += 10;
  player.check_level_up();
}

void perform(int character, int instrument_bonus, int kept_usage) {
  Character &player = characters[character];
  const int roll = roll_open_d100() + random(player.get_skill(SKILL_MUSIC) - 100 + 5 * instrument_bonus);
  for (const Tier &tier : tiers) {
    if (roll < tier.lowest_roll) continue;
    player.magic_points -= random(tier.magic_point_bound);
    if (player.magic_points < 0) player.magic_points = 0;
    sing(character, choose_option(tier), kept_usage);
    break;
  }
  if (roll >= rewarded_roll) award(player, 25);
  award(player, 20);
}

}  // namespace

void play_music(int character, const Item &instrument) {
  if (!is_member(character)) return;
  Character &player = characters[character];
  const int quality = material_bonus(instrument.name);
  if (!battle_flag) {
    redraw_screen(0);
    tell_about("%s plays some beautiful tunes...", player.name);
    return;
  }
  battle_panel_mode = panel_empty;
  draw_battle_screen();
  char text[80];
  std::snprintf(text, sizeof text, "%s plays some beautiful tunes...", battle_creatures[character].name);
  show_battle_message(text);
  pause_message();
  const int32_t kept_usage = mana_usage;
  if (player.magic_points >= 1) perform(character, quality, kept_usage);
  BattleCreature *active = is_creature_index(active_creature) ? &battle_creatures[active_creature] : nullptr;
  if (active) active->spend_action_points(action_points_of_a_performance);
  mana_usage = kept_usage;
  if (active && active->action_points > 0) {
    centre_battle_camera(active->x, active->y);
    show_battle_message("");
  }
  battle_panel_mode = panel_creature_status;
}

int try_effect_on_target(int spell, int target, int tries) {
  if (!is_creature_index(target)) return 0;
  for (int n = 0; n < tries; ++n)
    if (apply_hostile_spell(acting_side(), target, spell, hostile_music) == 1) return 1;
  return 0;
}

void set_status_on_allies(int slot, int value, int mode) {
  if (slot < 0 || slot >= spell_status_slots || (mode != 0 && mode != 1)) return;
  for (int k = 0; k < battle_creature_count; ++k) {
    if (!is_present(k) || are_hostile(current_character, k)) continue;
    int32_t &state = battle_creatures[k].effects[slot];
    state = mode == 0 ? value : state + 1;
  }
}

int random_living_enemy() {
  auto fits = [](int k) { return is_present(k) && are_hostile(current_character, k); };
  int first = -1;
  for (int k = 0; k < battle_creature_count && first == -1; ++k)
    if (fits(k)) first = k;
  // With no enemy left no draw could succeed.
  if (first == -1) return -1;
  for (int n = 0; n < enemy_draw_limit; ++n) {
    const int drawn = random(battle_creature_count);
    if (fits(drawn)) return drawn;
  }
  return first;
}
