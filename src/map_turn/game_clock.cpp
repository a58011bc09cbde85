/*
 * Moves the game clock and applies what each passing minute, hour, day and year does to the party.
 * advance_time carries seconds over into minutes and onward, calling run_minute, run_hour and
 * turn_calendar as each unit fills, and leaves the daily and yearly rules until the hours are
 * done. The minute and hour rules report a finished game by returning 1, which stops everything
 * after them. They also share a changed mark, so the party panel is redrawn at most once at the
 * end, apart from the redraw before the question about resting.
 */
#include "map_turn/game_clock.h"

#include <cstdio>

#include "base/mode_words.h"
#include "base/utilities.h"
#include "bestiary/creature_kinds.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/combat_values.h"
#include "characters/party_panel_view.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "levels/battle_kinds.h"
#include "levels/level_state.h"
#include "levels/magic_entry.h"
#include "levels/world_maps.h"
#include "map_turn/level_npcs.h"
#include "map_turn/mercenaries.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/keys.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "ui/text_drawing.h"
#include "world_data/block_names.h"
#include "world_data/level_numbers.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"

namespace {

void say_about(const char *pattern, const char *name) {
  std::snprintf(format_buffer, sizeof format_buffer, pattern, name);
  add_message(format_buffer);
}

void clear_message_window() { draw_text_wrapped("", colour_text, 0, 14, 373, text_mode_message_window); }

// The end of a lasting effect whose timer ran out.
void end_effect(int c, int slot) {
  Character &ch = characters[c];
  if (slot == STATUS_ANESTHESIA) {
    ch.hit_points = static_cast<int>(ch.hit_points * 0.8);
    recompute_max_hp_mp(c);
  } else if (slot == SPELL_GREAT_ANESTHESIA) {
    ch.hit_points = static_cast<int>(ch.hit_points * 0.666667);
    recompute_max_hp_mp(c);
  } else if (slot == STATUS_HALLUCINATION) {
    ch.hit_points = static_cast<int>(ch.hit_points * 0.5);
    recompute_max_hp_mp(c);
  } else if (slot == SPELL_HEROISM || slot == STATUS_DISEASED) {
    ch.rescale_hp_mp();
    update_encumbrance(ch);
  } else if (slot == SPELL_NALLEMORPH) {
    say_about("%s looks normal again!", ch.name);
    magic_entry.restore_morphed_party_member(c, SPELL_NALLEMORPH);
    characters[c].rescale_hp_mp();
    update_encumbrance(characters[c]);
  }
}

// Points raised by a step and held at their maximum; points above it fall to
// it. Wide, since both numbers may come from a save.
int32_t raised_toward(int32_t points, int step, int32_t most) {
  int64_t raised = int64_t{points} + step;
  return raised > most ? most : static_cast<int32_t>(raised);
}

// Damage for one minute. The strengths are labels, not a scale: 3 is the mildest with 2 to 3
// points, 1 costs 5 to 8, and 30, with 100 to 199, is worse than 31.
int poison_damage(int strength) {
  switch (strength) {
    case 1: return 5 + random(4);
    case 2: return 20 + random(20);
    case 3: return 2 + random(2);
    case 4: return 10 + random(10);
    case 30: return 100 + random(100);
    case 31: return 50 + random(50);
    default: return 0;
  }
}

// Returns 1 when the game ended.
int run_minute(int &changed) {
  static const int fading_flags[] = {FLAG_FLAMING, FLAG_ICY, FLAG_SHOCKING, FLAG_ENCHANTED};
  for (int c = 0; c < 8; ++c) {
    Character &ch = characters[c];
    Item &weapon = ch.worn[WORN_RIGHT_HAND];
    // Each of these flags has one chance in 100 per minute to fade from the weapon in the right
    // hand.
    for (int flag : fading_flags)
      if (item_has_flag(weapon, flag) && random(100) == 15) item_remove_flag(weapon, flag);

    if (ch.status[STATUS_REGENERATION] != 0 && ch.dead == 0 && ch.hit_points < ch.max_hit_points) {
      ch.hit_points = raised_toward(ch.hit_points, 4, ch.max_hit_points);
      changed = 1;
    }

    for (int s = 0; s < status_count; ++s) {
      // The first 60 passes of the status loop double as a walk through the backpack, so
      // status_count must not fall below 60.
      if (s < 60) {
        Item &item = ch.backpack[s];
        if (item.shown_name[0] && item_has_flag(item, FLAG_ENCHANTED) && random(100) == 15)
          item_remove_flag(item, FLAG_ENCHANTED);
      }
      int32_t &timer = party_spell_states[c][s];
      // Zero or less means that no timer runs, and an effect that comes from an item lasts without
      // being counted down.
      if (timer <= 0 || timer == spell_state_from_item) continue;
      if (--timer != 0) continue;
      // Regeneration of strength 2 outlives its timer.
      if (ch.status[s] == 0 || (s == STATUS_REGENERATION && ch.status[s] == 2)) continue;
      ch.status[s] = 0;
      changed = 1;
      end_effect(c, s);
    }

    // The timers have run before this, so the minute that ends a poison does no damage: a timer of
    // 15 hurts 14 times.
    if (ch.status[STATUS_POISONED] > 0 && ch.dead == 0) {
      ch.take_damage(poison_damage(ch.status[STATUS_POISONED]));
      changed = 1;
      if (ch.hit_points < 1) {
        ch.death_cause = DEATH_POISON;
        ch.kill_character();
        ch.drop_character_belongings();
        ch.status[STATUS_POISONED] = 0;
        say_about("%s has poisoned to death!", ch.name);
        if (game_over_flag == 1) return 1;
      }
    }
  }
  return 0;
}

// Returns 1 when the game ended. A stopped rest ends this hour's rules at once.
int run_hour(int &changed) {
  for (int c = 0; c < 8; ++c) {
    Character &ch = characters[c];
    if (ch.dead != 0) continue;
    // Testing for a difference rather than a shortage also brings points above the maximum down to
    // it.
    if (ch.hit_points != ch.max_hit_points) {
      ch.hit_points = raised_toward(ch.hit_points, 1, ch.max_hit_points);
      changed = 1;
    }
    if (ch.magic_points != ch.max_magic_points) {
      ch.magic_points = raised_toward(ch.magic_points, 6, ch.max_magic_points);
      changed = 1;
    }
    // A satiated member does not get hungrier. Others lose 1 point an hour, trolls 2, and fairies
    // 1 in about half of the hours; a troll thus goes from 50 to 8 in 21 hours.
    if (ch.hunger > -10.0 && ch.values[VALUE_SATIATED] == 0.0) {
      if (ch.race == RACE_FAIRY) {
        if (random(2) == 1) ch.hunger -= 1.0;
      } else {
        ch.hunger -= 1.0;
        if (ch.race == RACE_TROLL) ch.hunger -= 1.0;
      }
    }
    // Set after the loss and before the tests below, so a golem is never hungry.
    if (ch.race == RACE_GOLEM) ch.hunger = 50.0;
    if (ch.hunger == 40.0) {
      say_about("%s feels hungry.", ch.name);
      changed = 1;
    }
    if (ch.hunger == 8.0) {
      say_about("%s is starving!", ch.name);
      changed = 1;
      if (resting_flag == 1) {
        draw_party_panel(0);
        add_message("Do you want to stop resting? (Y/n)");
        show_messages();
        // Any key but n stops the rest.
        if (wait_key(0) != 'n') {
          resting_flag = 0;
          clear_message_window();
          return 0;
        }
      }
    }
    if (ch.hunger < 1.0) {
      say_about("%s has starved to death! (space)", ch.name);
      show_messages();
      wait_key(1);
      ch.death_cause = DEATH_STARVATION;
      ch.kill_character();
      ch.drop_character_belongings();
      if (game_over_flag == 1) return 1;
      changed = 1;
    }
  }

  // The count stands still while the party is elsewhere. The visitor appears when 20 hours are
  // left, and at 0 the quest moves on to stage 2.
  if (quest_vars[quest_phantom_hours] > 0 && current_level == level_royal_wine_cellar) {
    --quest_vars[quest_phantom_hours];
    if (quest_vars[quest_phantom_hours] == 0) quest_vars[quest_phantom] = 2;
    if (quest_vars[quest_phantom_hours] == 20) {
      if (resting_flag == 1) {
        add_message(
            "Suddenly you have strange feeling that somebody - or something - is watching you and you "
            "don't feel like resting anymore. (space)");
        resting_flag = 0;
      } else {
        add_message(
            "Suddenly you have strange feeling that somebody - or something - is watching you! (space)");
      }
      show_messages();
      wait_key(1);
      clear_message_window();
      // Kept on the map, or Kal-Rah could never walk in near the north-west edges.
      int x = party_x - 10 < 0 ? 0 : party_x - 10;
      int y = party_y - 10 < 0 ? 0 : party_y - 10;
      int slot = spawn_level_creature(battle_kind_group, kind_kal_rah, x, y, NPC_COMING_TO_TALK);
      // A slot of -1 means that no creature was placed, and it must not be used as an index.
      if (slot != -1) {
        level_npcs[slot].talk_variant = 45;
        level_npcs[slot].aware = 1;
      }
    }
  }
  return 0;
}

// The calendar turns as soon as the hour passes 23, for the same reason; the
// day's and the year's own rules wait until every hour has run. Returns 1
// when a new year began.
int turn_calendar() {
  game_clock.hour -= 24;
  game_clock.day += 1;
  game_clock.total_days = clamp_to_int(int64_t{game_clock.total_days} + 1);
  // Day 365 is the last of a year. At last_year the year number stops rising, but the new year is
  // still reported and the members still age.
  if (game_clock.day <= 365) return 0;
  game_clock.day = 1;
  if (game_clock.year < last_year) game_clock.year += 1;
  return 1;
}

void run_new_year() {
  draw_text_wrapped("Happy new year! (space)", colour_text, 0, 14, 373, text_mode_message_window);
  wait_space_or_enter();
  clear_message_window();
  // An age of exactly 15000 does not change.
  for (int c = 0; c < 8; ++c)
    if (characters[c].values[VALUE_AGE] != 15000.0) characters[c].values[VALUE_AGE] += 1.0;
}

}  // namespace

void advance_time(int seconds) {
  int changed = 0;
  // Without positive seconds nothing is added, but a clock that already holds full minutes or
  // hours is still carried over.
  if (seconds > 0) game_clock.second += seconds;
  // Starting at second 55, a turn of 11 seconds gives 66: one minute is run and 6 seconds remain.
  while (game_clock.second > 59) {
    game_clock.second -= 60;
    game_clock.minute += 1;
    if (run_minute(changed)) return;
  }
  // The whole hours come off the minutes before their rules run, so the
  // panel drawn by an hour's question shows the time of that hour.
  int hours = game_clock.minute / 60, days = 0, new_years = 0;
  game_clock.minute %= 60;
  for (int h = 0; h < hours; ++h) {
    game_clock.hour += 1;
    if (game_clock.hour > 23) {
      new_years += turn_calendar();
      days += 1;
    }
    // After a stopped rest the hours whose minutes have already run still
    // pass, no longer resting, so the clock is valid when the call returns.
    if (run_hour(changed)) return;
  }
  // A clock that came in past midnight turns one day per pass.
  while (game_clock.hour > 23) {
    new_years += turn_calendar();
    days += 1;
  }
  // Several days may pass in one call, and each of them asks for wages separately.
  for (int d = 0; d < days; ++d) {
    pay_mercenary_wages();
    changed = 1;
  }
  for (int y = 0; y < new_years; ++y) run_new_year();
  if (current_level == level_anhsirk_map)
    level_map[cell_index(6, 33)] = game_clock.hour == 0 ? block_midnight_portal : block_desert_plain;
  if (changed == 1) draw_party_panel(0);
}

// Runs all the rules of a new day, with the wages last. A mercenary slot with an empty name is
// free, so clearing the name is what dismisses a mercenary.
void pay_mercenary_wages() {
  daily_roll_a = random(4);
  daily_roll_b = random(4);
  // Counts down to 1 and rests there; 0 is left alone too.
  if (quest_vars[quest_genthar_plate] > 1) --quest_vars[quest_genthar_plate];
  if (battle_flag == 0 && is_world_map_level(current_level))
    remove_ground_item(random(ground_item_capacity));
  for (int c = 0; c < 8; ++c) {
    if (characters[c].dead != 0) continue;
    characters[c].experience = clamp_to_int(int64_t{characters[c].experience} + 1);
    characters[c].check_level_up();
  }
  restock_shops_and_mercenary();
  for (CreatureTemplate &m : hired_mercenaries) {
    if (m.Name[0] == 0) continue;
    std::snprintf(format_buffer, sizeof format_buffer,
                  "You must pay %s's daily wage. If you don't pay, he will leave your party. Do you want to pay? "
                  "(Y/n)",
                  m.Name);
    add_message(format_buffer);
    show_messages();
    if (wait_key(0) == 'n') {
      // The message has to be made before the name is cleared, since it prints that name.
      say_about("%s has left your party.", m.Name);
      m.Name[0] = 0;
      continue;
    }
    int wage = mercenary_wage(m);
    // Wages are settled in slot order from the same purse. With 50 coins and two wages of 30, the
    // first mercenary is paid and the second leaves, while the last 20 coins stay with the party.
    if (party_gold < wage) {
      say_about("You don't have enough money to pay %s's wage. He left your party.", m.Name);
      m.Name[0] = 0;
    } else {
      party_gold = clamp_to_int(int64_t{party_gold} - wage);
    }
  }
}
