#include "autoplay/road.h"

#include "world/quest_variables.h"

namespace autoplay {

namespace {

constexpr int world_map = 0;
constexpr int odrewold = 1;
constexpr int cave_mouth = 2;       // the cave east of Odrewold
constexpr int upper_caves = 26;
constexpr int goblin_halls = 38;
constexpr int goblin_leader_hall = 20;
constexpr int mayor = 8;
constexpr int grakhal = 19;
constexpr int tavern_owner = 12;    // Doug, on High Street: food
constexpr int healer = 16;          // Ahr'Kua at the temple: raising
constexpr int food_carried = 60;    // rations for the caves and their rests
constexpr int errand_taken = 2, leader_defeated = 4, errand_rewarded = 6;

constexpr int buglurji = 4;
constexpr int anhsirk_town = 31;
constexpr int anhsirk_map = 32;
constexpr int cannibal_land = 80;   // the jungle south-west of Anhsirk Town
constexpr int cannibal_camp = 118;  // beyond it, over its northern way out
constexpr int ghumak = 89;          // the boat owner in Buglurji
constexpr int rikka = 389;          // Anhsirk Town's mayor: the cannibals
constexpr int cannibal_chief = 266;
constexpr int trained_for_jungle = 2;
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
    const std::vector<Step> beyond = {
        {"out of Odrewold again", how_leave_level, odrewold, 0, 0, 0, -1, 0, world_map},
        // Anhsirk's cannibals are too many for a new party: the open land
        // by Odrewold trains it first.
        {"training by Odrewold", how_train, world_map, 0, 16, 6, -1, trained_for_jungle},
        {"to Buglurji", how_enter_at, world_map, 0, 27, 13, -1, 0, buglurji},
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
        {"out of the jungle", how_leave_level, cannibal_land, 0, 0, 0, -1, 0, anhsirk_map, {}, true},
        {"back into Anhsirk Town", how_enter_at, anhsirk_map, 0, 84, 88, -1, 0, anhsirk_town, {}, true},
        {"the mayor's reward for the cannibals", how_talk, anhsirk_town, rikka, 0, 0, quest_cannibals, cannibals_rewarded, -1, {0}, true},
    };
    r.insert(r.end(), beyond.begin(), beyond.end());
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
