#include "autoplay/road.h"

#include <algorithm>
#include <deque>
#include <string>

#include "world/quest_variables.h"

namespace autoplay {

namespace {

constexpr int cave_mouth = 2;       // the cave east of Odrewold
constexpr int upper_caves = 26;
constexpr int goblin_halls = 38;
constexpr int goblin_leader_hall = 20;
constexpr int mayor = 8;
constexpr int grakhal = 19;
constexpr int food_carried = 60;    // rations for the caves and their rests
constexpr int errand_taken = 2, leader_defeated = 4, errand_rewarded = 6;

constexpr int anhsirk_town = level_anhsirk_town;
constexpr int anhsirk_map = level_anhsirk_map;
constexpr int cannibal_land = 80;   // the jungle south-west of Anhsirk Town
constexpr int cannibal_camp = 118;  // beyond it, over its northern way out
constexpr int ghumak = 89;          // the boat owner in Buglurji
constexpr int rikka = 389;          // Anhsirk Town's mayor: the cannibals
constexpr int cannibal_chief = 266;
constexpr int jungle_trail_x = 49, jungle_trail_y = 95;  // where the isle's map lets into the jungle
constexpr int trained_for_jungle = 2;

constexpr int gitala_x = 81, gitala_y = 32;
constexpr int odrewold_x = 2, odrewold_y = 1;
constexpr int bandit_camp_x = 88, bandit_camp_y = 29;
constexpr int camp_sought = 1, camp_rewarded = 3;
constexpr int buglurji_x = 27, buglurji_y = 13;
// Rations for the long walks to the isle's far corners and for the
// dungeons' rests.
constexpr int far_food_carried = 120;

// A dungeon of the home isle off the story's way: its entrance on the world
// map and its levels from the top, each below (or above) the one before.
struct Dungeon {
  const char *name;
  int world_x, world_y;
  std::vector<int> levels;
  bool upward = false;  // its levels go up from the entrance
};

// In the order of rising difficulty (a group's mean hit points), the
// places a party enters from the world map; towns, the places that open
// only by an errand, the basilisk's cave and the eye lord's (the walks
// there find no way, and starve the party) are left out.
const std::vector<Dungeon> &home_dungeons() {
  static const std::vector<Dungeon> list = {
      {"the slugs' caves", 58, 18, {48, 49, 50}},
      {"the birds' rock", 65, 36, {58, 59}, true},
      {"the frogs' caves", 24, 65, {76, 77, 78}},
      {"the giant bees' hive", 50, 16, {46}},
      {"the mushroom cave", 18, 58, {15}},
      {"the cornfield", 23, 37, {40, 41}},
      {"the cavemen's caves", 34, 54, {7}},
      {"the ratmen's caves", 35, 43, {16, 17, 18}},
      {"the centaurs' wood", 58, 55, {19}},
      {"the medusa's lair", 34, 85, {24}},
      {"the ogres' caves", 7, 71, {8, 9}},
      {"the tree men's wood", 7, 52, {28}},
      {"the trolls' caves", 77, 64, {25, 61}},
      {"the worm men's caves", 20, 80, {10, 11, 12, 13}},
  };
  return list;
}

// The steps' names, kept for the life of the run.
const char *named(const std::string &text) {
  static std::deque<std::string> names;
  names.push_back(text);
  return names.back().c_str();
}

// Into the dungeon from the world map, each level cleared of the groups the
// party beats on the way down (their coins are left: the walks to them past
// the groups given up cost more than they bring), back up and out; then
// to Odrewold for the temple and food (the rests down there eat it).
void add_dungeon(std::vector<Step> &road, const Dungeon &d) {
  const std::string name = d.name;
  std::vector<Step> r;
  r.push_back({named("into " + name), how_enter_at, world_map, 0, d.world_x, d.world_y, -1, 0, d.levels.front()});
  for (size_t i = 0; i < d.levels.size(); ++i) {
    const int level = d.levels[i];
    const std::string where = name + " (" + std::to_string(level) + ")";
    r.push_back({named(where + " cleared"), how_clear_most, level});
    if (i + 1 < d.levels.size())
      r.push_back({named("on into " + name + " (" + std::to_string(d.levels[i + 1]) + ")"),
                   d.upward ? how_stairs_up : how_stairs_down, level, 0, 0, 0, -1, 0, d.levels[i + 1]});
  }
  for (size_t i = d.levels.size() - 1; i > 0; --i)
    r.push_back({named("back through " + name + " (" + std::to_string(d.levels[i - 1]) + ")"),
                 d.upward ? how_stairs_down : how_stairs_up, d.levels[i], 0, 0, 0, -1, 0, d.levels[i - 1]});
  r.push_back({named("out of " + name), how_leave_level, d.levels.front(), 0, 0, 0, -1, 0, world_map});
  r.push_back({named("into Odrewold after " + name), how_enter_at, world_map, 0, odrewold_x, odrewold_y, -1, 0, odrewold});
  r.push_back({named("the dead raised after " + name), how_raise, odrewold, healer, 0, 0, -1, 0});
  r.push_back({named("food after " + name), how_buy_food, odrewold, tavern_owner, 0, 0, -1, far_food_carried});
  r.push_back({named("out of Odrewold after " + name), how_leave_level, odrewold, 0, 0, 0, -1, 0, world_map});
  // The members lost on the ways down there are carried to the temple: the
  // groups given up stand by them, and fall on the party as it passes. A
  // member lost in a clearing loads the last save, which may hold them.
  for (Step &s : r) s.dead_carried = s.how != how_clear_most;
  // A level's stairs on may lie past the groups given up: the party then
  // goes no deeper.
  for (Step &s : r)
    if (s.to_level >= 0 && s.level != world_map && s.level != odrewold && s.to_level != world_map &&
        std::find(d.levels.begin(), d.levels.end(), s.to_level) - d.levels.begin() >
            std::find(d.levels.begin(), d.levels.end(), s.level) - d.levels.begin())
      s.way_may_fail = true;
  road.insert(road.end(), r.begin(), r.end());
}
constexpr int cannibals_sought = 1, chief_fallen = 2, cannibals_rewarded = 3;

}  // namespace

const std::vector<Step> &first_road() {
  static const std::vector<Step> road = {
      {"the mayor's errand", how_talk, odrewold, mayor, 0, 0, quest_goblin_leader, errand_taken, -1, {0}},
      {"the quest log", how_quest_log, odrewold},
      {"the quivers filled", how_fill_quivers, odrewold},
      {"food at the tavern", how_buy_food, odrewold, tavern_owner, 0, 0, -1, food_carried},
      {"out of Odrewold", how_leave_level, odrewold, 0, 0, 0, -1, 0, world_map},
      {"the cave east of the town", how_enter_at, world_map, 0, 5, 1, -1, 0, cave_mouth},
      // The goblin leader's hall wants a party stronger than a new one: the
      // caves' groups above it train it.
      {"the cave mouth cleared", how_clear, cave_mouth},
      {"the cave mouth's coins", how_collect_coins, cave_mouth},
      {"down to the upper caves", how_stairs_down, cave_mouth, 0, 0, 0, -1, 0, upper_caves},
      {"the upper caves cleared", how_clear, upper_caves},
      {"the upper caves's coins", how_collect_coins, upper_caves},
      {"down to the goblin halls", how_stairs_down, upper_caves, 0, 0, 0, -1, 0, goblin_halls},
      {"the goblin halls cleared", how_clear, goblin_halls},
      {"the goblin halls's coins", how_collect_coins, goblin_halls},
      {"down to Grakhal's hall", how_stairs_down, goblin_halls, 0, 0, 0, -1, 0, goblin_leader_hall},
      {"Grakhal defeated", how_fight, goblin_leader_hall, grakhal, 0, 0, quest_goblin_leader, leader_defeated},
      {"the coins of Grakhal's hall", how_collect_coins, goblin_leader_hall, 0, 0, 0, -1, 0, -1, {}, true},
      // The members lost from here on are carried home: the mayor's gold
      // pays the temple for them.
      {"up to the goblin halls", how_stairs_up, goblin_leader_hall, 0, 0, 0, -1, 0, goblin_halls, {}, true},
      {"up to the upper caves", how_stairs_up, goblin_halls, 0, 0, 0, -1, 0, upper_caves, {}, true},
      {"up to the cave mouth", how_stairs_up, upper_caves, 0, 0, 0, -1, 0, cave_mouth, {}, true},
      {"out to the world map", how_leave_level, cave_mouth, 0, 0, 0, -1, 0, world_map, {}, true},
      {"back into Odrewold", how_enter_at, world_map, 0, 2, 1, -1, 0, odrewold, {}, true},
      {"the mayor's reward", how_talk, odrewold, mayor, 0, 0, quest_goblin_leader, errand_rewarded, -1, {0}, true},
      {"the dead raised at the temple", how_raise, odrewold, healer, 0, 0, -1, 0, -1, {}, true},
      {"food at the tavern again", how_buy_food, odrewold, tavern_owner, 0, 0, -1, food_carried, -1, {}, true},
  };
  return road;
}

const std::vector<Step> &main_road() {
  static const std::vector<Step> road = [] {
    std::vector<Step> r = first_road();
    const std::vector<Step> home = {
        {"out of Odrewold again", how_leave_level, odrewold, 0, 0, 0, -1, 0, world_map},
        // The bandit camp's leader stands with too many for the party of
        // the first errand: the open land by Odrewold trains it first.
        {"training by Odrewold", how_train, world_map, 0, 16, 6, -1, trained_for_jungle},
    };
    r.insert(r.end(), home.begin(), home.end());
    // Ratchyr's bandit camp by Gitala: the cult leader at its head falls,
    // and Ratchyr's gold pays the temple and the boat.
    const std::vector<Step> camp = {
        {"into Gitala", how_enter_at, world_map, 0, gitala_x, gitala_y, -1, 0, gitala},
        {"Ratchyr's errand", how_talk, gitala, ratchyr, 0, 0, quest_bandit_camp, camp_sought, -1, {0, 0}},
        {"the quest log, the camp", how_quest_log, gitala},
        {"out of Gitala to the camp", how_leave_level, gitala, 0, 0, 0, -1, 0, world_map},
        {"the bandit camp", how_enter_at, world_map, 0, bandit_camp_x, bandit_camp_y, -1, 0, bandit_camp},
        {"the bandit camp cleared", how_clear, bandit_camp},
        {"the bandit camp's coins", how_collect_coins, bandit_camp, 0, 0, 0, -1, 0, -1, {}, true},
        {"out of the camp", how_leave_level, bandit_camp, 0, 0, 0, -1, 0, world_map, {}, true},
        {"back into Gitala", how_enter_at, world_map, 0, gitala_x, gitala_y, -1, 0, gitala, {}, true},
        {"Ratchyr's reward", how_talk, gitala, ratchyr, 0, 0, quest_bandit_camp, camp_rewarded, -1, {0}, true},
        {"out of Gitala", how_leave_level, gitala, 0, 0, 0, -1, 0, world_map, {}, true},
        {"into Odrewold with Ratchyr's gold", how_enter_at, world_map, 0, odrewold_x, odrewold_y, -1, 0, odrewold, {}, true},
        {"the dead raised with Ratchyr's gold", how_raise, odrewold, healer, 0, 0, -1, 0, -1, {}, true},
        {"food for the dungeons", how_buy_food, odrewold, tavern_owner, 0, 0, -1, food_carried, -1, {}, true},
        {"out of Odrewold to the dungeons", how_leave_level, odrewold, 0, 0, 0, -1, 0, world_map, {}, true},
    };
    r.insert(r.end(), camp.begin(), camp.end());
    // The isle's other dungeons train the party for Anhsirk's cannibals.
    for (const Dungeon &d : home_dungeons()) add_dungeon(r, d);
    const std::vector<Step> beyond = {
        {"to Buglurji", how_enter_at, world_map, 0, buglurji_x, buglurji_y, -1, 0, buglurji},
        {"Ghumak sails to Anhsirk Town", how_sail, buglurji, ghumak, 0, 0, -1, 0, anhsirk_town},
        {"the mayor's cannibals", how_talk, anhsirk_town, rikka, 0, 0, quest_cannibals, cannibals_sought, -1, {0}},
        {"the quest log again", how_quest_log, anhsirk_town},
        {"out of Anhsirk Town", how_leave_level, anhsirk_town, 0, 0, 0, -1, 0, anhsirk_map},
        {"into the cannibals' jungle", how_enter_at, anhsirk_map, 0, 22, 85, -1, 0, cannibal_land},
        {"the jungle's coins", how_collect_coins, cannibal_land},
        {"north to the cannibals' camp", how_leave_at, cannibal_land, 0, 55, 11, -1, 0, cannibal_camp},
        {"the cannibal chief defeated", how_fight, cannibal_camp, cannibal_chief, 0, 0, quest_cannibals, chief_fallen},
        {"the camp's coins", how_collect_coins, cannibal_camp, 0, 0, 0, -1, 0, -1, {}, true},
        {"back to the jungle", how_leave_level, cannibal_camp, 0, 0, 0, -1, 0, cannibal_land, {}, true},
        // Its nearest way out from the north leads back to the camp: the
        // coast trail in the south is the way to the isle's map.
        {"out of the jungle", how_leave_at, cannibal_land, 0, jungle_trail_x, jungle_trail_y, -1, 0, anhsirk_map, {}, true},
        {"back into Anhsirk Town", how_enter_at, anhsirk_map, 0, 84, 88, -1, 0, anhsirk_town, {}, true},
        {"the mayor's reward for the cannibals", how_talk, anhsirk_town, rikka, 0, 0, quest_cannibals, cannibals_rewarded, -1, {0}, true},
    };
    r.insert(r.end(), beyond.begin(), beyond.end());
    // The chief's death is what the mayor pays for.
    for (Step &s : r)
      if (s.quest_var == quest_cannibals && s.value >= chief_fallen) s.kill_counts = true;
    const std::vector<Step> &anhsirk = anhsirk_road();
    r.insert(r.end(), anhsirk.begin(), anhsirk.end());
    return r;
  }();
  return road;
}

const std::vector<Step> &food_trip(int) {
  static const std::vector<Step> trip = {
      {"into Odrewold for food", how_enter_at, world_map, 0, 2, 1, -1, 0, odrewold},
      {"food at the tavern", how_buy_food, odrewold, tavern_owner, 0, 0, -1, food_carried},
      {"out of Odrewold", how_leave_level, odrewold, 0, 0, 0, -1, 0, world_map},
  };
  return trip;
}

}  // namespace autoplay
