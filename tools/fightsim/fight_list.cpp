// The fights the simulator measures, each set up as the world starts it:
// the common meetings of the isles' world maps, the errands' and the road's
// groups on their levels, the arena's bouts and the last fight.
#include "fightsim/fights.h"

#include <cstring>
#include <deque>
#include <string>

#include "levels/battle_kinds.h"
#include "world_data/level_numbers.h"

namespace fightsim {

namespace {


// Odrewold's gate on the world map: the meetings of a new party are met
// around it, north of the rows where the groups grow.
constexpr int odrewold_gate_x = 2, odrewold_gate_y = 1;
constexpr int plains = 0, spruce_wood = 2, marsh = 96, road = 1060;
// Where the ports' gates open on the other isles' world maps, roughly, and
// Blocks of their meeting tables there.
constexpr int ralos_port_x = 21, ralos_port_y = 32, ralos_land = 609;
constexpr int anhsirk_port_x = 40, anhsirk_port_y = 25, anhsirk_marsh = 61;

// The common meetings of the isle a new party starts on, each group at the
// middle of the sizes the meeting table gives it by Odrewold (a bear or
// two, three or four elks... at the largest), by day and by night.
std::vector<Fight> make_fights() {
  std::vector<Fight> list;
  struct Meeting {
    const char *name;
    int block;
    GroupPart group;
  };
  static const Meeting meetings[] = {
      {"4 elks", plains, {58, 4}},         {"4 wolves", plains, {32, 4}},
      {"4 wolves in the woods", spruce_wood, {32, 4}}, {"2 bears", spruce_wood, {20, 2}},
      {"8 wild dogs", plains, {18, 8}},    {"7 rabbits", plains, {94, 7}},
      {"5 poisonous snakes", marsh, {52, 5}}, {"4 giant frogs", marsh, {169, 4}},
      {"4 newts", marsh, {187, 4}},        {"7 bandits", road, {23, 7}},
  };
  static std::deque<std::string> names;  // keeps every name where it is
  for (const Meeting &m : meetings)
    for (bool night : {false, true}) {
      names.push_back(std::string(m.name) + ", world map, " + (night ? "night" : "day"));
      list.push_back({names.back().c_str(), true, level_tamvorisk_map, odrewold_gate_x, odrewold_gate_y, m.block,
                      night, {m.group}, "new"});
    }
  // South of Odrewold's rows the main map's groups grow: by up to four
  // below row 15, then twice and three times over below rows 40 and 60.
  // The first errands' road crosses the first band (Buglurji to the orcs'
  // caves, the cult's hollow, Gitala and the bandit camp); the roads south
  // to Galatako and to Fort Glomwon the others. Each meeting at the middle
  // of its grown sizes, met where its road runs.
  struct Band {
    const char *where;
    int x, y;
    int factor;  // the size by Odrewold, grown by two (the middle of up to four), times this
  };
  static const Band bands[] = {
      {"by the road to Gitala", 57, 24, 1},
      {"by the road to Galatako", 51, 46, 2},
      {"by the road to Fort Glomwon", 87, 78, 3},
  };
  constexpr int middle_growth = 2;
  for (const Band &b : bands)
    for (const Meeting &m : meetings)
      for (bool night : {false, true}) {
        const int count = (m.group.count + middle_growth) * b.factor;
        const char *kind_name = std::strchr(m.name, ' ') + 1;
        names.push_back(std::to_string(count) + " " + kind_name + ", " + b.where + ", " + (night ? "night" : "day"));
        list.push_back({names.back().c_str(), true, level_tamvorisk_map, b.x, b.y, m.block, night,
                        {{m.group.kind, count}}, "new"});
      }
  // The isles Ghumak's boat sails to from Buglurji: Ralos (by Dukhada) and
  // Anhsirk (by Anhsirk Town), each group at the middle of its sizes.
  struct IsleMeeting {
    const char *name;
    int level, x, y, block;
    GroupPart group;
  };
  static const IsleMeeting isle_meetings[] = {
      {"Ralos, 13 snowtrolls", level_ralos_map, ralos_port_x, ralos_port_y, ralos_land, {250, 13}},
      {"Ralos, 8 polar bears", level_ralos_map, ralos_port_x, ralos_port_y, ralos_land, {451, 8}},
      {"Ralos, 4 icemen", level_ralos_map, ralos_port_x, ralos_port_y, ralos_land, {289, 4}},
      {"Ralos, 5 winter wolves", level_ralos_map, ralos_port_x, ralos_port_y, ralos_land, {411, 5}},
      {"Ralos, 3 yetis", level_ralos_map, ralos_port_x, ralos_port_y, ralos_land, {501, 3}},
      {"Anhsirk, 4 rhinos", level_anhsirk_map, anhsirk_port_x, anhsirk_port_y, plains, {218, 4}},
      {"Anhsirk, 4 lions", level_anhsirk_map, anhsirk_port_x, anhsirk_port_y, plains, {219, 4}},
      {"Anhsirk, 4 lions of the other kind", level_anhsirk_map, anhsirk_port_x, anhsirk_port_y, plains, {220, 4}},
      {"Anhsirk, 6 tigers", level_anhsirk_map, anhsirk_port_x, anhsirk_port_y, plains, {221, 6}},
      {"Anhsirk, 3 elephants", level_anhsirk_map, anhsirk_port_x, anhsirk_port_y, plains, {77, 3}},
      {"Anhsirk, 6 carnivorous apes", level_anhsirk_map, anhsirk_port_x, anhsirk_port_y, plains, {454, 6}},
      {"Anhsirk, 13 poisonous snakes", level_anhsirk_map, anhsirk_port_x, anhsirk_port_y, anhsirk_marsh, {52, 13}},
      {"Anhsirk, 12 giant frogs", level_anhsirk_map, anhsirk_port_x, anhsirk_port_y, anhsirk_marsh, {169, 12}},
      {"Anhsirk, 13 crocodiles", level_anhsirk_map, anhsirk_port_x, anhsirk_port_y, anhsirk_marsh, {76, 13}},
  };
  for (const IsleMeeting &m : isle_meetings)
    for (bool night : {false, true}) {
      names.push_back(std::string(m.name) + ", " + (night ? "night" : "day"));
      list.push_back({names.back().c_str(), true, m.level, m.x, m.y, m.block, night, {m.group}, "new"});
    }
  // The mayor's errand: the watch post at the mouth of the goblin caves,
  // then the goblin leader in the deepest cave, both for the new party;
  // Gitala's first errand, Ratchyr's bandit camp: its four bandit mages and
  // its leader's group, for the party of level 2 the road brings there.
  list.push_back({"goblin caves, the watch post", false, 2, 5, 32, 0, false, {}, "new"});
  list.push_back({"the goblin leader's group", false, 20, 27, 3, 0, false, {}, "new"});
  list.push_back({"Ratchyr's bandit camp, 4 bandit mages", false, level_bandit_camp, 55, 54, 0, false, {},
                  "level2"});
  // The camp's leader, a cult leader among his bandits and their mages: his
  // fall is what Ratchyr pays for.
  list.push_back({"Ratchyr's bandit camp, its leader's group", false, level_bandit_camp, 36, 86, 0, false, {},
                  "level2"});
  // Buglurji's errands. Ckarbol's dagger lies in the cult leader's house
  // above the cultists' farm, where the leader stands with three bandits;
  // Thoi hides in the kobolds' caves by Odrewold; two groups stand near him.
  // They follow Gitala's errand on the road: the party comes to them at
  // level 3, still in Odrewold's plain arms (the kit's, to be safe); Pico
  // sends it to Werdeth, down three floors of orcs, after the dagger.
  list.push_back({"the cult leader above the farm (Ckarbol's dagger)", false, 37, 54, 35, 0, false, {}, "level3"});
  // The farm the party crosses to the hill: the cult's three groups, each a
  // leader with two followers, stand in its fields and by its altar and come
  // for the party that crosses it; on the hill the group at 48,58 asks the
  // most of the party on the way to the leader.
  static const struct {
    int x, y;
  } farm_groups[] = {{54, 26}, {40, 58}, {79, 69}};
  static std::deque<std::string> farm_names;
  for (const auto &g : farm_groups) {
    farm_names.push_back("the cultists' farm, the group at " + std::to_string(g.x) + "," + std::to_string(g.y));
    list.push_back({farm_names.back().c_str(), false, level_cultapoc, g.x, g.y, 0, false, {}, "level3"});
  }
  list.push_back({"above the farm, the group at 48,58", false, level_cultup, 48, 58, 0, false, {}, "level3"});
  // The cellar under the farm, one of the home isle's dungeons off the road.
  list.push_back({"the cultists' cellar, the group at 35,45", false, 36, 35, 45, 0, false, {}, "level3"});
  list.push_back({"the cultists' cellar, the group at 66,22", false, 36, 66, 22, 0, false, {}, "level3"});
  list.push_back({"the kobolds by Thoi's hollow", false, 27, 34, 49, 0, false, {}, "level3"});
  list.push_back({"the kobolds at 31,48 (Thoi's errand)", false, 27, 31, 48, 0, false, {}, "level3"});
  list.push_back({"Werdeth in his hall (Pico's orcish chief)", false, 47, 56, 40, 0, false, {}, "level3"});
  list.push_back({"Werdeth's chosen warriors by his hall", false, 47, 52, 38, 0, false, {}, "level3"});
  // The quests the optional road plays last: a group of Elgar's mushroom
  // men (whose blows poison), and Vosker's catacombs under Castle Galatako,
  // where the cult's soulless warlock stands with his zombies; the party
  // comes to them trained to about level 12.
  list.push_back({"the mushroom cave, the group at 71,26 (Elgar's mushroom men)", false, 15, 71, 26, 0, false, {},
                  "keys"});
  list.push_back({"the catacombs, the cult's warlocks (Vosker's errand)", false, 69, 45, 26, 0, false, {}, "keys"});
  // Galori's icemen on Ralos: every group of the ice caves and of the ice
  // halls below them (their narrow ways make the party fight them all), and
  // those of the king's hall (most of them on the way from the stairs to
  // him), then his; the optional
  // road comes to them trained to about level 12.
  struct IceGroup {
    int level, x, y;
  };
  static const IceGroup ice_groups[] = {
      {62, 11, 69}, {62, 11, 4},  {62, 3, 10},  {62, 11, 53}, {62, 29, 68}, {62, 15, 20}, {62, 4, 7},
      {62, 26, 65}, {62, 41, 82}, {62, 12, 24}, {63, 49, 23}, {63, 56, 37}, {63, 13, 77}, {63, 14, 37},
      {63, 11, 81}, {63, 11, 41}, {63, 19, 31}, {63, 27, 19}, {63, 26, 19}, {63, 21, 45},
      {79, 78, 3},  {79, 82, 17}, {79, 80, 30}, {79, 74, 37}, {79, 77, 44}, {79, 76, 74}, {79, 78, 78},
      {79, 93, 51}, {79, 92, 52}, {79, 50, 61},
  };
  static std::deque<std::string> ice_names;
  for (const IceGroup &g : ice_groups) {
    const char *place = g.level == 62 ? "the ice caves" : g.level == 63 ? "the ice halls" : "the king's hall";
    ice_names.push_back(std::string(place) + ", the group at " + std::to_string(g.x) + "," + std::to_string(g.y));
    list.push_back({ice_names.back().c_str(), false, g.level, g.x, g.y, 0, false, {}, "keys"});
  }
  list.push_back({"the iceman king's group (Galori's icemen)", false, 79, 73, 73, 0, false, {}, "keys"});
  // Thai's fight, when the party brings Thoi home and sides with Thui.
  list.push_back({"Thai, by Thui in Buglurji (the lost brother)", false, 4, 66, 87, 0, false, {}, "level3"});
  list.back().battle_kind = battle_kind_thai;
  // The arena: Levror's ladder in Odrewold, in the order he offers it, and
  // rungs of Xatato's line in Galatako up to his champion. No bar: a player
  // picks the bout.
  static const struct {
    const char *name;
    int kind;
  } ladder[] = {{"Levror's arena, 1 Yosh", 49}, {"Levror's arena, 2 Theodore", 50},
                {"Levror's arena, 3 Konda", 52}, {"Levror's arena, 4 Mikha", 53}, {"Levror's arena, 5 Marco", 51}};
  for (const auto &r : ladder) {
    list.push_back({r.name, false, 1, 17, 79, 0, false, {}, "level5"});
    list.back().battle_kind = r.kind;
  }
  static std::deque<std::string> rung_names;
  for (int wins : {0, 5, 10, 15, 19, 20}) {
    rung_names.push_back(wins == 20 ? std::string("Xatato's arena, his champion")
                                    : "Xatato's arena, gladiator after " + std::to_string(wins) + " wins");
    list.push_back({rung_names.back().c_str(), false, 67, 84, 57, 0, false, {}, "level10"});
    list.back().battle_kind = wins == 20 ? battle_kind_champion : battle_kind_gladiator;
    list.back().gladiator_wins = wins;
  }
  // Anhsirk's road to the dark castle: the cannibals Rikka sends the party
  // against, the western pyramid climbed for the Scarab Key, the eastern
  // pyramid it opens with the Idol of Ra and the Key of the moon, the tomb of the mutant dead down to the Key of the sun and the
  // spider caves down to the Key of the stars; each level's groups on the
  // way (tamv_fightsim --way LEVEL finds them), with the party a player has
  // there.
  struct Anhsirk {
    int level, x, y;
    const char *place;
    const char *profile;  // the party a player has there
    const char *name;     // the fights the party comes for; null for a group on the way
  };
  static const Anhsirk anhsirk[] = {
      {80, 55, 28, "the cannibals' jungle", "level10", nullptr},
      {80, 50, 50, "the cannibals' jungle", "level10", nullptr},
      {118, 44, 57, "the chief's village", "level10", nullptr},
      {118, 46, 65, "the chief's village", "level10", nullptr},
      {118, 43, 54, "the chief's village", "level10", "the Cannibal Chief in his long house"},
      {87, 9, 57, "the western pyramid", "pyramid", nullptr},
      {88, 25, 58, "the western pyramid", "pyramid", nullptr},
      {88, 48, 58, "the western pyramid", "pyramid", nullptr},
      {88, 60, 77, "the western pyramid", "pyramid", nullptr},
      {89, 66, 70, "the western pyramid", "pyramid", nullptr},
      {89, 40, 73, "the western pyramid", "pyramid", nullptr},
      {89, 14, 72, "the western pyramid", "pyramid", "the mummies before the Scarab Key"},
      {90, 34, 62, "the eastern pyramid", "pyramid", nullptr},
      {91, 30, 28, "the eastern pyramid", "pyramid", nullptr},
      {91, 18, 55, "the eastern pyramid", "pyramid", nullptr},
      {92, 40, 20, "the eastern pyramid", "pyramid", nullptr},
      {92, 24, 50, "the eastern pyramid", "pyramid", nullptr},
      {92, 62, 15, "the eastern pyramid", "pyramid", "the guard before the Key of the moon and the Idol of Ra"},
      {51, 20, 35, "the tomb", "keys", nullptr},
      {52, 42, 49, "the tomb", "keys", nullptr},
      {52, 46, 68, "the tomb", "keys", nullptr},
      {53, 11, 32, "the tomb", "keys", nullptr},
      {53, 24, 46, "the tomb", "keys", nullptr},
      {53, 40, 58, "the tomb", "keys", nullptr},
      {96, 10, 32, "the tomb", "keys", nullptr},
      {96, 72, 8, "the tomb", "keys", "the mummies by the Key of the sun"},
      {121, 18, 53, "the spider caves", "keys", nullptr},
      {121, 31, 63, "the spider caves", "keys", nullptr},
      {122, 80, 59, "the spider caves", "keys", nullptr},
      {122, 84, 62, "the spider caves", "keys", nullptr},
      {122, 79, 62, "the spider caves", "keys", nullptr},
      {122, 81, 58, "the spider caves", "keys", nullptr},
      {122, 85, 71, "the spider caves", "keys", nullptr},
      {123, 85, 44, "the spider caves", "keys", nullptr},
      {123, 72, 72, "the spider caves", "keys", nullptr},
      {123, 79, 39, "the spider caves", "keys", nullptr},
      {123, 82, 46, "the spider caves", "keys", nullptr},
      {124, 76, 32, "the spider caves", "keys", nullptr},
      {124, 32, 60, "the spider caves", "keys", nullptr},
      {124, 33, 61, "the spider caves", "keys", nullptr},
      {125, 40, 26, "the spider caves", "keys", nullptr},
      {125, 32, 28, "the spider caves", "keys", nullptr},
      {125, 33, 26, "the spider caves", "keys", nullptr},
      {125, 52, 30, "the spider caves", "keys", "the queen's brood by the Key of the stars"},
  };
  static std::deque<std::string> anhsirk_names;
  for (const Anhsirk &a : anhsirk) {
    anhsirk_names.push_back(a.name ? std::string(a.name)
                                   : std::string(a.place) + " " + std::to_string(a.level) + ", the group at " +
                                         std::to_string(a.x) + "," + std::to_string(a.y));
    list.push_back({anhsirk_names.back().c_str(), false, a.level, a.x, a.y, 0, false, {}, a.profile});
  }
  // The dark castle's groups on the way from its gate to the portal, and
  // Hell's on the way from each level's arrival to its stairs down
  // (tamv_fightsim --way LEVEL finds them), fought by the party a player
  // has at that depth.
  struct OnWay {
    int level, x, y;
  };
  static const OnWay on_way[] = {
      {94, 47, 80},  {94, 47, 63},  {94, 47, 54},
      {98, 59, 25},  {99, 28, 24},  {100, 16, 52}, {101, 60, 14}, {101, 40, 16}, {101, 84, 30},
      {102, 30, 34}, {103, 14, 40}, {103, 50, 44}, {104, 52, 63}, {104, 74, 54}, {105, 42, 26},
      {105, 48, 44}, {106, 29, 20},
  };
  for (const OnWay &w : on_way) {
    static std::deque<std::string> names;  // the names stay where they are as it grows
    names.push_back((w.level < level_finale_1 ? "dark castle, the group at " : "Hell " + std::to_string(w.level) +
                                                                           ", the group at ") +
                    std::to_string(w.x) + "," + std::to_string(w.y));
    const char *profile = w.level < level_finale_1 ? "castle" : w.level <= 101 ? "hell" : w.level <= 105 ? "deep" : "end";
    list.push_back({names.back().c_str(), false, w.level, w.x, w.y, 0, false, {}, profile});
  }
  list.push_back({"the lord of Hell's guard, then Ze'Ziri", false, level_finale_9, 12, 28, 0, false, {}, "end"});
  return list;
}

}  // namespace

const std::vector<Fight> &fights() {
  static const std::vector<Fight> list = make_fights();
  return list;
}

const Fight *find_fight(const std::string &name) {
  for (const Fight &f : fights())
    if (name == f.name) return &f;
  return nullptr;
}

}  // namespace fightsim
