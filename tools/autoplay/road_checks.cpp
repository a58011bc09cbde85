/*
 * Checks the game's state after certain road steps: quest variables, gold paid, items handed over
 * and map cells changed. note_before_step records the gold and the counted items ahead of a step;
 * check_step, given the same Step object, finds its row in a table by name, runs that row's check
 * and drops the record. A check gives an empty string when its conditions hold, else a sentence on
 * the first thing wrong. The story's end has its own check, which also reads the group kind last
 * passed to note_battle.
 */
#include "autoplay/road_checks.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "characters/character.h"
#include "characters/party_state.h"
#include "levels/level_state.h"
#include "world_data/level_numbers.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace autoplay {

namespace {

constexpr int goblin_errand_taken = 2, goblin_leader_defeated = 4, goblin_errand_rewarded = 6;
constexpr int goblin_reward = 1500;
constexpr int cannibals_sought = 1, cannibal_chief_fallen = 2, cannibals_rewarded = 3;
constexpr int cannibals_reward = 10000;
constexpr int idol_sought = 1, idol_brought = 2;
constexpr int key_set = 1;
// Calma draws the dark castle onto the isle's map; the three keys open the
// portal on the bare stone of its hall.
constexpr int castle_x = 56, castle_y = 75, castle_tile = 1;
constexpr int portal_x = 47, portal_y = 47, portal_block = 983;
constexpr int hell_lords_guard = 154;
constexpr int story_over = 3;  // the last fight's variable once the ending is shown

constexpr const char *idol = "Idol of Ra";
constexpr const char *amulet = "The Devotee's Amulet";
constexpr const char *wand = "Wand of create food";

// Counts by exact name and in the backpacks alone, so an item held anywhere else adds nothing. The
// counts serve as differences before and after a talk, not as totals.
int carried(const char *name) {
  int n = 0;
  for (const Character &c : characters)
    for (const Item &item : c.backpack) n += std::strcmp(item.name, name) == 0;
  return n;
}

// What the party had at the last key before the step was reached.
struct Before {
  // Null means there is no usable note; the numbers below then say nothing and must not be
  // compared.
  const Step *step = nullptr;
  int gold = 0;
  int idols = 0, amulets = 0, wands = 0;
};
Before before;
int last_group_kind = 0;

// Asks for the exact value, where a road step's goal is met at the value or above: a variable at 6
// where 4 is due is reported.
std::string quest_is(int var, int value, const char *what) {
  if (quest_vars[var] == value) return "";
  return std::string(what) + ": quest variable " + std::to_string(var) + " is " + std::to_string(quest_vars[var]) +
         ", not " + std::to_string(value);
}

// Needs the exact difference: with 200 gold noted and a reward of 1500, 1700 passes, while 1600 is
// reported as 1400 paid. Gold spent or found between the note and the check would count too.
std::string paid(int reward, const char *who) {
  if (before.step == nullptr) return std::string(who) + ": the gold before the talk was not seen";
  if (party_gold == before.gold + reward) return "";
  return std::string(who) + " paid " + std::to_string(party_gold - before.gold) + " gold, not " +
         std::to_string(reward);
}

// The first fault hides the second. Both arguments are worked out before the call, so they should
// only read state.
std::string both(const std::string &a, const std::string &b) { return a.empty() ? b : a; }

std::string idol_rewarded() {
  std::string wrong = quest_is(quest_idol_of_ra, idol_brought, "the idol brought to Calma");
  if (!wrong.empty()) return wrong;
  if (before.step == nullptr) return "the idol brought to Calma: the party's pack before the talk was not seen";
  if (carried(idol) != before.idols - 1) return "Calma did not take the Idol of Ra";
  if (carried(amulet) != before.amulets + 1) return "Calma did not give The Devotee's Amulet";
  if (carried(wand) != before.wands + 1) return "Calma did not give the Wand of create food";
  return "";
}

// The level is checked first because the castle's cell means something only on the isle's map.
std::string castle_on_map() {
  if (current_level != level_anhsirk_map) return "the isle's map is not the level left onto";
  if (level_map[cell_index(castle_x, castle_y)] != castle_tile) return "Calma's dark castle is not on the isle's map";
  return "";
}

// Wants all three keys set, so its row belongs to a step by which the other two are already in
// their holes.
std::string portal_open() {
  std::string wrong = both(quest_is(quest_key_of_the_sun, key_set, "the Key of the sun"),
                           quest_is(quest_key_of_the_moon, key_set, "the Key of the moon"));
  wrong = both(wrong, quest_is(quest_key_of_the_stars, key_set, "the Key of the stars"));
  if (!wrong.empty()) return wrong;
  if (level_map[cell_index(portal_x, portal_y)] != portal_block) return "the three keys set did not open the portal";
  return "";
}

struct Check {
  const char *step;
  std::string (*wrong)();
};
// Rows are matched by the step's whole name, so a step renamed on its road must be renamed here as
// well.
const Check checks[] = {
    {"the mayor's errand", [] { return quest_is(quest_goblin_leader, goblin_errand_taken, "the mayor's errand"); }},
    {"Grakhal defeated", [] { return quest_is(quest_goblin_leader, goblin_leader_defeated, "Grakhal defeated"); }},
    {"the mayor's reward",
     [] {
       return both(quest_is(quest_goblin_leader, goblin_errand_rewarded, "the mayor's reward"),
                   paid(goblin_reward, "the mayor of Odrewold"));
     }},
    {"Ghumak sails to Anhsirk Town",
     [] { return quest_is(quest_isle_map_level, level_anhsirk_map, "the isle's map after Ghumak's voyage"); }},
    {"the mayor's cannibals", [] { return quest_is(quest_cannibals, cannibals_sought, "the mayor's cannibals"); }},
    {"the cannibal chief defeated",
     [] { return quest_is(quest_cannibals, cannibal_chief_fallen, "the cannibal chief defeated"); }},
    {"the mayor's reward for the cannibals",
     [] {
       return both(quest_is(quest_cannibals, cannibals_rewarded, "the mayor's reward for the cannibals"),
                   paid(cannibals_reward, "the mayor of Anhsirk Town"));
     }},
    {"Calma's errand, the Idol of Ra", [] { return quest_is(quest_idol_of_ra, idol_sought, "Calma's errand"); }},
    {"the idol brought to Calma", idol_rewarded},
    {"out of Anhsirk Town to the tombs", castle_on_map},
    {"the Key of the sun in its hole", [] { return quest_is(quest_key_of_the_sun, key_set, "the Key of the sun"); }},
    {"the Key of the moon in its hole", [] { return quest_is(quest_key_of_the_moon, key_set, "the Key of the moon"); }},
    {"the Key of the stars in its hole", portal_open},
};

}  // namespace

// Keeps the step's address, not a copy, so the Step must outlive the note. A later call overwrites
// the earlier one.
void note_before_step(const Step &s) {
  before.step = &s;
  before.gold = party_gold;
  before.idols = carried(idol);
  before.amulets = carried(amulet);
  before.wands = carried(wand);
}

void note_battle(int group_kind) { last_group_kind = group_kind; }

std::string check_step(const Step &s, bool won_by_cheat) {
  // The cheat kills no one: a step whose goal comes by a death is passed
  // without it.
  if (won_by_cheat && s.kill_counts) return "";
  std::string wrong;
  for (const Check &c : checks)
    if (std::strcmp(c.step, s.name) == 0) {
      // Compared by address, so a copy of the step doesn't match. Without this, a reward would be
      // measured from another step's gold; with the note dropped, the check says the state before
      // was not seen.
      if (before.step != &s) before.step = nullptr;  // noted for another step
      wrong = c.wrong();
      break;
    }
  before.step = nullptr;
  return wrong.empty() ? wrong : "the step \"" + std::string(s.name) + "\": " + wrong;
}

std::string check_story_won() {
  std::string wrong = both(quest_is(quest_game_won, 1, "the story won"),
                           quest_is(quest_final_boss, story_over, "the lord of Hell fallen"));
  if (!wrong.empty()) return wrong;
  if (last_group_kind != hell_lords_guard)
    return "the last battle was with a group of kind " + std::to_string(last_group_kind) + ", not the lord's guard";
  return "";
}

// check_step passes a step that has no row, so a misspelt name in the table would go unnoticed
// there. This finds such a name, and stops at the first.
bool checked_steps_on_roads() {
  for (const Check &c : checks) {
    bool found = false;
    for (const std::vector<Step> *road : {&main_road(), &optional_road()})
      for (const Step &s : *road) found = found || std::strcmp(s.name, c.step) == 0;
    if (!found) {
      std::fprintf(stderr, "autoplay: the checked step \"%s\" is on no road\n", c.step);
      return false;
    }
  }
  return true;
}

}  // namespace autoplay
