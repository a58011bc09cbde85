// The quest variables the code reads and writes, each by what it tracks:
// quest_vars[N] is variable N. As a rule 0 is not begun, 1 asked, 2 done or
// rewarded; the comments say where a variable holds something else.
#pragma once

enum QuestVariable : int {
  quest_odrewold_entered = 0,     // 1 once the party came in through Odrewold's gate
  quest_goblin_leader = 5,
  quest_dwarven_temple_found = 10,  // 1 once the temple shows on the world map
  quest_badong = 11,              // the demon Ba'Dong
  quest_yellow_dagger = 13,
  quest_arena_ladder = 15,        // Levror's arena fights won, 0..5
  quest_orcish_chief = 16,
  quest_lost_brother = 17,        // Thoi, lost brother of Thui, Thai and Thei
  quest_lotus_flowers = 18,
  quest_baron_tanthalas = 19,     // 2 once the baron walked off, 3 once he is upstairs in Buglurji
  quest_baron_upstairs = 20,      // 1 once the baron upstairs in Buglurji paid the party
  quest_baron_shouted = 21,       // 666 once the baron shouted at the party
  quest_scotia_greeted = 22,      // 666 once Scotia called the party over
  quest_scotia_trap = 23,         // 1 once Scotia sent the party into her trap
  quest_genthar_plate = 24,       // days until Genthar's plate is ready; 1 ready
  quest_mayor_of_cadar = 25,      // 0 until the strange man is met; 4 and 5 the rings of the reward
  quest_bandit_camp = 26,
  quest_bandit_alarm = 27,        // 1 once the bandits shouted that they are under attack
  quest_halfling_guards = 28,     // 1 once Halftown's guards turned on the party, 2 once one spoke
  quest_lost_ring = 29,           // Alisa's lost ring
  quest_catacombs = 30,
  quest_dwarves_gold = 31,
  quest_bank_account = 32,        // 1 once the party has an account with Bello
  quest_dwarf_greeting = 33,      // 1 once the dwarves greeted the party
  quest_scotia_the_witch = 34,    // also 3..5 for Buska the child
  quest_scotia_farewell = 35,     // 1 once Scotia shouted her farewell
  quest_guanno_reward = 36,       // 1 Guanno owes his reward (every talk with Ganesha), 2 paid
  quest_elven_orb = 37,
  quest_cavemen_greeting = 38,    // 1 once the cavemen spoke first
  quest_gladiator_wins = 39,      // arena fights won
  quest_worm_chief_shouted = 40,  // 666 once the worm man chief shouted
  quest_mushroom_men = 41,
  quest_mushroom_groups_defeated = 42,  // a count
  quest_remu_gift = 43,
  quest_icemen = 44,
  quest_cannibals = 45,
  quest_idol_of_ra = 46,
  quest_key_of_the_sun = 47,      // 1 once the key lies in its hole (the moon's and the stars' follow)
  quest_key_of_the_moon = 48,
  quest_key_of_the_stars = 49,
  quest_final_boss = 50,          // 1 armed, 2 appeared, 3 fallen
  quest_scotia_dead = 51,         // 1 once Scotia the witch died
  quest_krolh_guards = 52,        // how Krolh's guards met the party; 3 once one follows it
  quest_krolh_countdown = 53,     // turns until the guards come for the party
  quest_phantom = 54,
  quest_phantom_hours = 55,       // hours still to spend in the royal wine cellar
  quest_isle_map_level = 56,      // the world map of the isle the party is on
  quest_repairer = 57,            // the party member who repairs an item
  quest_ancient_tomb = 58,
  quest_game_won = 59,            // 1 once the lord of Hell fell
  quest_vosker_noises = 60,       // 1 once the party saw what makes the noises, or took Ganesha's gold
  quest_wardel_silenced = 61,     // Wardel says nothing while it is not 0
};
