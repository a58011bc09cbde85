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

const std::vector<Step> &food_trip(int) {
  static const std::vector<Step> trip = {
      {"into Odrewold for food", how_enter_at, world_map, 0, 2, 1, -1, 0, odrewold},
      {"food at the tavern", how_buy_food, odrewold, tavern_owner, 0, 0, -1, food_carried},
      {"out of Odrewold", how_leave_level, odrewold, 0, 0, 0, -1, 0, world_map},
  };
  return trip;
}

}  // namespace autoplay
