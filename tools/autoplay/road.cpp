#include "autoplay/road.h"

#include "world_data/quest_variables.h"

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
constexpr int trained_for_camp = 3;
// The open land the party trains on as it grows, its groups growing
// southward: by Odrewold, by the road to Gitala, by the road to Galatako;
// and the members' average level each round brings them to.
constexpr int odrewold_ground_x = 16, odrewold_ground_y = 6;
constexpr int gitala_ground_x = 57, gitala_ground_y = 24;
constexpr int galatako_ground_x = 51, galatako_ground_y = 46;  // by its gate, where the map lets in
constexpr int trained_further = 4, trained_by_gitala = 6, trained_for_anhsirk = 10;
// The gold the raisings leave for Ghumak's fare and the food on the way.
constexpr int boat_money = 1700;

// The shopkeepers of the gear: Odrewold's weapons (Rolf), armour (Shukari)
// and bows and arrows (Shiraki); Buglurji's gloves, boots and cloaks
// (Harzig); Castle Galatako's dearer and finer wares (Malporo, Limako).
constexpr int rolf = 10, shukari = 24, shiraki = 13, harzig = 39, malporo = 328, limako = 327;
// Anhsirk Town's: Urbo's and Ebuh's gear, Theb's bows and arrows.
constexpr int urbo = 384, ebuh = 432, theb = 431;
// On Anhsirk the gold kept raises the cannibals' dead at Tyfko's temple and
// pays both boats of the training at home past Calma's errand, with its
// food: Caver's to Buglurji, Ghumak's back.
constexpr int anhsirk_money = 3000 + 2 * 1700;
// Ratchyr's gold buys the gear but for what the training's food and
// raisings and the boat want.
constexpr int training_money = 3000;
// Galatako's gear leaves the voyage's food besides the boat's gold.
constexpr int voyage_money = 2500;
constexpr int galatako_gate_x = 0, galatako_gate_y = 49;  // its west edge: the way to the world map

constexpr int bandit_camp_x = 88, bandit_camp_y = 29;
constexpr int camp_sought = 1, camp_rewarded = 3;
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
      // Food first: the caves' rests ate it, and a member starving in the
      // streets dies there.
      {"food at the tavern again", how_buy_food, odrewold, tavern_owner, 0, 0, -1, food_carried, -1, {}, true},
      {"the dead raised at the temple", how_raise, odrewold, healer, 0, 0, -1, 0, -1, {}, true},
  };
  return road;
}

const std::vector<Step> &main_road() {
  static const std::vector<Step> road = [] {
    std::vector<Step> r = first_road();
    // The baron's and Thai's gold pays the food of the training.
    const std::vector<Step> &errands = buglurji_errands();
    r.insert(r.end(), errands.begin(), errands.end());
    const std::vector<Step> home = {
        // The bandit camp's leader stands with too many for the party of
        // the first errand: the open land by Odrewold trains it first.
        {"training by Odrewold", how_train, world_map, 0, odrewold_ground_x, odrewold_ground_y, -1, trained_for_camp},
        {"into Odrewold for the camp's food", how_enter_at, world_map, 0, odrewold_x, odrewold_y, -1, 0, odrewold},
        {"food for the camp", how_buy_food, odrewold, tavern_owner, 0, 0, -1, food_carried},
        {"out of Odrewold to Gitala", how_leave_level, odrewold, 0, 0, 0, -1, 0, world_map},
    };
    r.insert(r.end(), home.begin(), home.end());
    // Ratchyr's bandit camp by Gitala: the cult leader at its head falls,
    // and Ratchyr's gold pays the temple and the training's food.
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
        {"food for the training", how_buy_food, odrewold, tavern_owner, 0, 0, -1, food_carried, -1, {}, true},
        {"the dead raised with Ratchyr's gold", how_raise, odrewold, healer, 0, 0, -1, boat_money, -1, {}, true},
        {"weapons with Ratchyr's gold", how_buy_gear, odrewold, rolf, 0, 0, -1, training_money, -1, {}, true},
        {"armour with Ratchyr's gold", how_buy_gear, odrewold, shukari, 0, 0, -1, training_money, -1, {}, true},
        {"bows and arrows with Ratchyr's gold", how_buy_gear, odrewold, shiraki, 0, 0, -1, training_money, -1, {}, true},
        {"the quivers filled again", how_fill_quivers, odrewold, 0, 0, 0, -1, 0, -1, {}, true},
        {"out of Odrewold to the training", how_leave_level, odrewold, 0, 0, 0, -1, 0, world_map, {}, true},
    };
    r.insert(r.end(), camp.begin(), camp.end());
    // Anhsirk's groups are the cannibals' and trolls' of hundreds of hit
    // points. The open land trains the party for them, farther south as it
    // grows (the meetings grow there), till its gold for food runs short.
    // (The isle's dungeons train it less for the gold: their groups beat
    // a party that has not grown again and again, the dead cost the
    // temple's price, and their coins lie by the groups it gives up.)
    std::vector<Step> training = open_land_training();
    // The gear the training's gold buys, before the voyage: Galatako's
    // finer wares by the last training ground, then Odrewold's and
    // Buglurji's.
    training.insert(training.end(), {
        {"into Galatako for its gear", how_enter_at, world_map, 0, galatako_ground_x, galatako_ground_y, -1, 0, level_galatako},
        {"Malporo's gear", how_buy_gear, level_galatako, malporo, 0, 0, -1, voyage_money},
        {"Limako's gear", how_buy_gear, level_galatako, limako, 0, 0, -1, voyage_money},
        {"out of Galatako", how_leave_at, level_galatako, 0, galatako_gate_x, galatako_gate_y, -1, 0, world_map},
        {"into Odrewold for the voyage's food", how_enter_at, world_map, 0, odrewold_x, odrewold_y, -1, 0, odrewold},
        {"food for the voyage", how_buy_food, odrewold, tavern_owner, 0, 0, -1, food_carried},
        {"weapons for the voyage", how_buy_gear, odrewold, rolf},
        {"armour for the voyage", how_buy_gear, odrewold, shukari},
        {"arrows for the voyage", how_buy_gear, odrewold, shiraki},
        {"the quivers filled for the voyage", how_fill_quivers, odrewold},
        {"out of Odrewold to the boat", how_leave_level, odrewold, 0, 0, 0, -1, 0, world_map},
    });
    r.insert(r.end(), training.begin(), training.end());
    const std::vector<Step> beyond = {
        {"to Buglurji", how_enter_at, world_map, 0, buglurji_x, buglurji_y, -1, 0, buglurji},
        {"Harzig's gloves, boots and cloaks", how_buy_gear, buglurji, harzig},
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
        // His gold buys Anhsirk Town's gear, but for the raisings at Tyfko's.
        {"Urbo's gear", how_buy_gear, anhsirk_town, urbo, 0, 0, -1, anhsirk_money, -1, {}, true},
        {"Ebuh's gear", how_buy_gear, anhsirk_town, ebuh, 0, 0, -1, anhsirk_money, -1, {}, true},
        {"Theb's bows and arrows", how_buy_gear, anhsirk_town, theb, 0, 0, -1, anhsirk_money, -1, {}, true},
        {"the quivers filled on Anhsirk", how_fill_quivers, anhsirk_town, 0, 0, 0, -1, 0, -1, {}, true},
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

const std::vector<Step> &open_land_training() {
  static const std::vector<Step> training = {
      {"training by Odrewold again", how_train, world_map, 0, odrewold_ground_x, odrewold_ground_y, -1, trained_further},
      {"training by the road to Gitala", how_train, world_map, 0, gitala_ground_x, gitala_ground_y, -1, trained_by_gitala},
      {"training by the road to Galatako", how_train, world_map, 0, galatako_ground_x, galatako_ground_y, -1, trained_for_anhsirk},
  };
  return training;
}

std::vector<Step> temple_trip(int level) {
  // The town's food first: a member starving in its streets dies there.
  const std::vector<Step> town = {
      {"into Odrewold for the temple", how_enter_at, world_map, 0, odrewold_x, odrewold_y, -1, 0, odrewold},
      {"food at the tavern", how_buy_food, odrewold, tavern_owner, 0, 0, -1, food_carried},
      {"the dead raised at the temple", how_raise, odrewold, healer, 0, 0, -1, boat_money},
      {"out of Odrewold", how_leave_level, odrewold, 0, 0, 0, -1, 0, world_map},
  };
  std::vector<Step> trip;
  if (level == world_map) {
    trip = town;
  } else if (level == bandit_camp) {
    trip.push_back({"out of the camp to the temple", how_leave_level, bandit_camp, 0, 0, 0, -1, 0, world_map});
    trip.insert(trip.end(), town.begin(), town.end());
    trip.push_back({"back into the bandit camp", how_enter_at, world_map, 0, bandit_camp_x, bandit_camp_y, -1, 0, bandit_camp});  } else {
    trip = anhsirk_temple_trip(level);
  }
  for (Step &s : trip) s.dead_carried = true;
  return trip;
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
