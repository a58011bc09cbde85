#include <algorithm>
#include <cstring>
#include <string>

#include "autoplay/road.h"
#include "world/quest_variables.h"

namespace autoplay {

namespace {

constexpr int dwarven_temple = 3;
constexpr int badong_halls = 5;     // under the temple
constexpr int buglurji_upstairs = level_buglurup;
constexpr int vanril = 114;
constexpr int badong = 29;
constexpr int charlene = 120;
constexpr int charlene_following = 194;
constexpr int baron = 122;
constexpr int baron_upstairs = 123;
constexpr int ckarbol = 35;
constexpr int thui = 82;
constexpr int thoi = 85;
constexpr int kobold_caves = 27;
constexpr int alisa = 322;
constexpr int loran = 30;
constexpr int strange_man_x = 70, strange_man_y = 16;  // where Frederik waits
constexpr int food_carried = 30;
constexpr int thoi_home = 4;
constexpr int baron_gone = 2;  // he walked off home

const std::vector<Step> &quests() {
  static const std::vector<Step> road = {
      // Odrewold: Vanril asks for the demon under the dwarven temple.
      {"Vanril's errand", how_talk, odrewold, vanril, 0, 0, quest_badong, 1, -1, {0}},
      {"the quest log, Ba'Dong", how_quest_log, odrewold},
      // Buglurji: Charlene and the baron, and Ckarbol's errand upstairs.
      {"out of Odrewold to Buglurji", how_leave_level, odrewold, 0, 0, 0, -1, 0, world_map},
      {"into Buglurji", how_enter_at, world_map, 0, 27, 13, -1, 0, buglurji},
      {"Charlene follows", how_talk_away, buglurji, charlene, 0, 0, -1, 0, -1, {0}},
      {"Charlene brought to the baron", how_lead, buglurji, baron, charlene_following, 0, quest_baron_tanthalas, 1, -1, {0}},
      {"the baron walks off", how_wait, buglurji, 0, 0, 0, quest_baron_tanthalas, baron_gone},
      {"up to the baron's rooms", how_stairs_up, buglurji, 0, 0, 0, -1, 0, buglurji_upstairs},
      {"the baron's thanks", how_talk, buglurji_upstairs, baron_upstairs, 0, 0, quest_baron_upstairs, 1, -1, {1}},
      // Ckarbol's rooms upstairs are reached by the other stairs.
      {"down from the baron's rooms", how_stairs_down, buglurji_upstairs, 0, 0, 0, -1, 0, buglurji},
      {"up to Ckarbol's rooms", how_enter_at, buglurji, 0, 6, 16, -1, 0, buglurji_upstairs},
      {"Ckarbol's errand", how_talk, buglurji_upstairs, ckarbol, 0, 0, quest_yellow_dagger, 1, -1, {0, 0}},
      {"the quest log, the dagger", how_quest_log, buglurji_upstairs},
      // Ckarbol's dagger lies in the cult leader's chest on the hill above
      // the cultists' farm; the baron's gold raises the dead at Odrewold's
      // temple first.
      {"down from Ckarbol's rooms", how_stairs_down, buglurji_upstairs, 0, 0, 0, -1, 0, buglurji},
      {"out of Buglurji", how_leave_level, buglurji, 0, 0, 0, -1, 0, world_map},
      {"into Odrewold for the temple", how_enter_at, world_map, 0, 2, 1, -1, 0, odrewold},
      {"the dead raised with the baron's gold", how_raise, odrewold, healer, 0, 0, -1, 0},
      {"food for the road", how_buy_food, odrewold, tavern_owner, 0, 0, -1, food_carried},
      // Thui's lost brother, kept by the kobolds in their caves north of
      // Odrewold: he follows the party home, where Thai is talked out of a
      // fight.
      {"out of Odrewold to Thui", how_leave_level, odrewold, 0, 0, 0, -1, 0, world_map},
      {"into Buglurji for Thui", how_enter_at, world_map, 0, 27, 13, -1, 0, buglurji},
      {"Thui's errand", how_talk, buglurji, thui, 0, 0, quest_lost_brother, 1, -1, {0}},
      {"the quest log, Thoi", how_quest_log, buglurji},
      {"out of Buglurji to the kobolds", how_leave_level, buglurji, 0, 0, 0, -1, 0, world_map},
      {"the kobolds' caves", how_enter_at, world_map, 0, 20, 2, -1, 0, kobold_caves},
      {"Thoi found", how_talk, kobold_caves, thoi, 0, 0, quest_lost_brother, 2, -1, {0}},
      {"Thoi led out of the caves", how_lead_out, kobold_caves, 0, thoi, 0, -1, 0, world_map},
      {"into Buglurji with Thoi", how_enter_at, world_map, 0, 27, 13, -1, 0, buglurji},
      {"Thoi brought home, no fight", how_lead, buglurji, thui, thoi, 0, quest_lost_brother, thoi_home, -1, {1}},
      // Gitala: Ratchyr's bandit camp, where Alisa's ring lies. (The cult
      // leader who leads the camp stands with nine others: a level 1 party
      // doesn't beat them.)
      {"out of Buglurji to Gitala", how_leave_level, buglurji, 0, 0, 0, -1, 0, world_map},
      // On the way: Frederik, the strange man on the road east of Buglurji,
      // who wants the mayor of Cadar dead.
      {"the strange man met", how_meet, world_map, 0, strange_man_x, strange_man_y, quest_mayor_of_cadar, 2, -1, {0}},
      {"the quest log, the mayor of Cadar", how_quest_log, world_map},
      {"into Gitala", how_enter_at, world_map, 0, 81, 32, -1, 0, gitala},
      {"Ratchyr's errand", how_talk, gitala, ratchyr, 0, 0, quest_bandit_camp, 1, -1, {0, 0}},
      {"Alisa's errand", how_talk, gitala, alisa, 0, 0, quest_lost_ring, 1, -1, {0}},
      {"the quest log, the camp and the ring", how_quest_log, gitala},
      {"out of Gitala to the camp", how_leave_level, gitala, 0, 0, 0, -1, 0, world_map},
      {"the bandit camp", how_enter_at, world_map, 0, 88, 29, -1, 0, bandit_camp},
      {"Alisa's ring taken", how_take, bandit_camp, 0, 84, 92},
      {"out of the camp", how_leave_level, bandit_camp, 0, 0, 0, -1, 0, world_map},
      {"back into Gitala", how_enter_at, world_map, 0, 81, 32, -1, 0, gitala},
      {"Alisa's reward", how_talk, gitala, alisa, 0, 0, quest_lost_ring, 2, -1, {0}},
      // Odrewold: Loran asks for five lotus flowers, which lie in the chests
      // on the hummocks of the frog swamp. (Its frogs beat a level 1 party.)
      {"out of Gitala", how_leave_level, gitala, 0, 0, 0, -1, 0, world_map},
      {"into Odrewold for Loran", how_enter_at, world_map, 0, 2, 1, -1, 0, odrewold},
      {"Loran's errand", how_talk, odrewold, loran, 0, 0, quest_lotus_flowers, 1, -1, {0}},
      {"the quest log, the lotus flowers", how_quest_log, odrewold},
  };
  return road;
}

const std::vector<Step> *chosen = nullptr;

}  // namespace

const std::vector<Step> &optional_road() {
  static const std::vector<Step> road = [] {
    // The first errand, to the mayor's reward, the temple and the tavern after it.
    std::vector<Step> r = first_road();
    // The first errand's gold raises only some of its dead: the others are
    // carried along till a reward pays the temple for them (more than the
    // first road's bound of dead loads the last save all the same). From
    // then on a member lost loads it, as on the first road's way down.
    bool raised = false;
    for (Step s : quests()) {
      s.dead_carried = !raised;
      raised = raised || s.how == how_raise;
      r.push_back(s);
    }
    return r;
  }();
  return road;
}

const std::vector<Step> &buglurji_errands() {
  static const std::vector<Step> road = [] {
    // The quests' road from Odrewold to Buglurji, but Vanril's and
    // Ckarbol's errands (their fights are no new party's) and the baron's
    // thanks upstairs (he takes his time going home), to Thoi brought
    // home; the dead carried till the temple.
    std::vector<Step> r;
    bool raised = false;
    for (Step s : quests()) {
      const std::string name = s.name;
      if (name.find("Vanril") != std::string::npos || name.find("Ba'Dong") != std::string::npos ||
          name.find("Ckarbol") != std::string::npos || name.find("dagger") != std::string::npos ||
          s.quest_var == quest_baron_upstairs || (s.quest_var == quest_baron_tanthalas && s.value == baron_gone) ||
          name.find("baron's rooms") != std::string::npos)
        continue;
      s.dead_carried = !raised;
      raised = raised || s.how == how_raise;
      r.push_back(s);
      if (s.quest_var == quest_lost_brother && s.value == thoi_home) break;
    }
    r.push_back({"out of Buglurji after Thoi", how_leave_level, buglurji, 0, 0, 0, -1, 0, world_map});
    return r;
  }();
  return road;
}

bool choose_road(const char *name) {
  if (std::strcmp(name, "main") == 0) chosen = &main_road();
  else if (std::strcmp(name, "first") == 0) chosen = &first_road();
  else if (std::strcmp(name, "optional") == 0) chosen = &optional_road();
  else return false;
  return true;
}

const std::vector<Step> &chosen_road() { return chosen ? *chosen : main_road(); }

}  // namespace autoplay
