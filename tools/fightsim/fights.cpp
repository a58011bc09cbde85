#include "fightsim/fights.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <string>
#include <algorithm>

#include <sys/wait.h>
#include <unistd.h>

#include "arena/arena_gladiator.h"
#include "base/context_modes.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_run_state.h"
#include "battle/battle_view.h"
#include "battle/support/battle_views.h"
#include "bestiary/creature_kinds.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/game_over_page.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "items/item_operations.h"
#include "levels/battle_entry.h"
#include "levels/battle_groups.h"
#include "levels/battle_kinds.h"
#include "levels/level_state.h"
#include "magic/casting.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_change.h"
#include "map_turn/level_npcs.h"
#include "platform/device_script.h"
#include "spells/spell_table.h"
#include "support/scratch_game.h"
#include "world_data/level_numbers.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace fightsim {

namespace {

constexpr int noon = 12;
constexpr int midnight = 23;
constexpr int round_bound = 300;
constexpr double seconds_bound = 60;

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
                      night, {m.group}, "new", 80, false});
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
                        {{m.group.kind, count}}, "new", 80, false});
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
      list.push_back({names.back().c_str(), true, m.level, m.x, m.y, m.block, night, {m.group}, "new", 80, false});
    }
  // The mayor's errand: the watch post at the mouth of the goblin caves,
  // then the goblin leader in the deepest cave, both for the new party;
  // Gitala's first errand, Ratchyr's bandit camp: its four bandit mages and
  // its leader's group, for the party of level 2 the road brings there.
  list.push_back({"goblin caves, the watch post", false, 2, 5, 32, 0, false, {}, "new", 70, true});
  list.push_back({"the goblin leader's group", false, 20, 27, 3, 0, false, {}, "new", 70, true});
  list.push_back({"Ratchyr's bandit camp, 4 bandit mages", false, level_bandit_camp, 55, 54, 0, false, {},
                  "level2", 70, true});
  // The camp's leader, a cult leader among his bandits and their mages: his
  // fall is what Ratchyr pays for.
  list.push_back({"Ratchyr's bandit camp, its leader's group", false, level_bandit_camp, 36, 86, 0, false, {},
                  "level2", 70, true});
  // Buglurji's errands. Ckarbol's dagger lies in the cult leader's house
  // above the cultists' farm, where the leader stands with his four bandits;
  // Thoi hides in the kobolds' caves by Odrewold; two groups stand near him.
  // They follow Gitala's errand on the road: the party comes to them at
  // level 3, still in Odrewold's plain arms (the kit's, to be safe); Pico
  // sends it to Werdeth, down three floors of orcs, after the dagger.
  list.push_back({"the cult leader above the farm (Ckarbol's dagger)", false, 37, 54, 35, 0, false, {}, "level3",
                  70, true});
  // On the way to the leader the cult's groups stand on the farm and on
  // the hill; these three ask the most of the party.
  list.push_back({"the cultists' farm, the group at 35,45", false, 36, 35, 45, 0, false, {}, "level3", 70, true});
  list.push_back({"the cultists' farm, the group at 66,22", false, 36, 66, 22, 0, false, {}, "level3", 70, true});
  list.push_back({"above the farm, the group at 48,58", false, 37, 48, 58, 0, false, {}, "level3", 70, true});
  list.push_back({"the kobolds by Thoi's hollow", false, 27, 34, 49, 0, false, {}, "level3", 70, true});
  list.push_back({"the kobolds at 31,48 (Thoi's errand)", false, 27, 31, 48, 0, false, {}, "level3", 70, true});
  list.push_back({"Werdeth in his hall (Pico's orcish chief)", false, 47, 56, 40, 0, false, {}, "level3", 70, true});
  list.push_back({"Werdeth's chosen warriors by his hall", false, 47, 52, 38, 0, false, {}, "level3", 70, true});
  // The quests the optional road plays last: a group of Elgar's mushroom
  // men (whose blows poison), and Vosker's catacombs under Castle Galatako,
  // where the cult's soulless warlock stands with his zombies; the party
  // comes to them trained to about level 12.
  list.push_back({"the mushroom cave, the group at 71,26 (Elgar's mushroom men)", false, 15, 71, 26, 0, false, {},
                  "keys", 70, false});
  list.push_back({"the catacombs, the cult's warlocks (Vosker's errand)", false, 69, 45, 26, 0, false, {}, "keys", 70,
                  false});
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
    list.push_back({ice_names.back().c_str(), false, g.level, g.x, g.y, 0, false, {}, "keys", 70, false});
  }
  list.push_back({"the iceman king's group (Galori's icemen)", false, 79, 73, 73, 0, false, {}, "keys", 70, false});
  // Thai's fight, when the party brings Thoi home and sides with Thui.
  list.push_back({"Thai, by Thui in Buglurji (the lost brother)", false, 4, 66, 87, 0, false, {}, "level3", 70, true});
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
    list.push_back({r.name, false, 1, 17, 79, 0, false, {}, "level5", 0, false});
    list.back().battle_kind = r.kind;
  }
  static std::deque<std::string> rung_names;
  for (int wins : {0, 5, 10, 15, 19, 20}) {
    rung_names.push_back(wins == 20 ? std::string("Xatato's arena, his champion")
                                    : "Xatato's arena, gladiator after " + std::to_string(wins) + " wins");
    list.push_back({rung_names.back().c_str(), false, 67, 84, 57, 0, false, {}, "level10", 0, false});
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
    list.push_back({anhsirk_names.back().c_str(), false, a.level, a.x, a.y, 0, false, {}, a.profile, 70, false, true});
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
    list.push_back({names.back().c_str(), false, w.level, w.x, w.y, 0, false, {}, profile, 70, false});
    // The quick check plays the two closest of them.
    list.back().road_check = (w.level == 100 && w.x == 16) || (w.level == 103 && w.x == 14);
  }
  list.push_back({"the lord of Hell's guard, then Ze'Ziri", false, level_finale_9, 12, 28, 0, false, {}, "end", 50,
                  false, true});
  // The quick check also plays the meetings of the road by Odrewold that
  // ask the most of a new party.
  static const char *const checked[] = {"4 elks", "4 wolves in the woods", "4 giant frogs", "7 bandits"};
  for (Fight &f : list)
    for (const char *prefix : checked)
      if (f.world_map && f.level == level_tamvorisk_map && std::strncmp(f.name, prefix, std::strlen(prefix)) == 0)
        f.first_errand = true;
  return list;
}

struct Stalemate {};

// The member fighting an arena bout alone; -1 when the whole party fights.
int lone_fighter = -1;

bool print_messages = false;

std::chrono::steady_clock::time_point battle_start;
// The last fight is won into the victory ending, which ends the game as a
// defeat does: the simulator tells the two apart by this.
bool victory_ending = false;

void check_bound() {
  if (!battle_flag) return;
  if (round_counter > round_bound) throw Stalemate{};
  if (std::chrono::duration<double>(std::chrono::steady_clock::now() - battle_start).count() > seconds_bound)
    throw Stalemate{};
}

void quiet_views() {
  static bool done = false;
  if (done) return;
  done = true;
  BattleView view = battle_test::silent_battle_view();
  view.draw_screen = [] { check_bound(); };
  view.draw_creature_status = [](int) { check_bound(); };
  view.show_battle_message = [](const char *text) {
    check_bound();
    if (print_messages && text && text[0]) std::printf("    [%d] %s\n", round_counter, text);
  };
  battle_view = view;
  game_over_page.show_party_defeated = [] { game_over_flag = 1; };
  game_over_page.show_victory_ending = [] {
    victory_ending = true;
    game_over_flag = 1;
  };
  platform::script().on_wait = [](int) { check_bound(); };
  game.SoundsOn = 0;
}

// The cell nearest to (x, y) holding the Block; false when the map has none.
bool nearest_cell(int block, int x, int y, int &cx, int &cy) {
  int best = -1;
  for (int i = 0; i < 96; ++i)
    for (int j = 0; j < 96; ++j) {
      if (static_cast<int>(cell_block(i, j)) != block) continue;
      const int d = (i - x) * (i - x) + (j - y) * (j - y);
      if (best < 0 || d < best) {
        best = d;
        cx = i;
        cy = j;
      }
    }
  return best >= 0;
}

// The meeting as the world sets it up once the party chose to fight.
void meet_on_world_map(const Fight &f) {
  // Meetings one after another on the same map (training) need no reload.
  if (current_level != f.level) go_to_level(f.level);
  int x = 0, y = 0;
  if (!nearest_cell(f.block, f.x, f.y, x, y)) {
    std::fprintf(stderr, "fightsim: no Block %d on level %d\n", f.block, f.level);
    std::exit(2);
  }
  game.set_party_position(x, y);
  game_clock.hour = f.night ? midnight : noon;
  LevelNpc &g = level_npcs[group_world_encounter];
  g.group_size = 0;
  for (const GroupPart &part : f.group)
    for (int i = 0; i < part.count && g.group_size < 50; ++i) g.group[g.group_size++] = part.kind;
  for (Item &item : work_item_list.items) {
    clear_item(item);
    item.x = -1;
  }
  static const int sides[] = {4, 6, 8, 2};
  battle_entry.run_battle(battle_kind_group, sides[random(4)], group_world_encounter);
}

// The slot of the level's person standing at (x, y); -1 when none does.
int person_at(int x, int y) {
  for (int i = 0; i < level_npc_capacity; ++i)
    if (level_npcs[i].template_ != 0 && level_npcs[i].x == x && level_npcs[i].y == y) return i;
  return -1;
}

// The slot of the person the fight is against, on the fight's cell; a
// fight whose person is missing ends the run.
int person_of(const Fight &f) {
  const int slot = person_at(f.x, f.y);
  if (slot < 0) {
    std::fprintf(stderr, "fightsim: nobody stands at %d,%d on level %d\n", f.x, f.y, f.level);
    std::exit(2);
  }
  return slot;
}

// The party walks up to the person at (x, y) of the current level and
// attacks, as the attack command does.
void attack_from_beside(int x, int y) {
  game_clock.hour = noon;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      const int nx = x + dx, ny = y + dy;
      if ((dx || dy) && nx >= 0 && ny >= 0 && nx < 96 && ny < 96 && !blocks[cell_block(nx, ny)].impassable) {
        game.set_party_position(nx, ny);
        attack_at(x, y);
        return;
      }
    }
  std::fprintf(stderr, "fightsim: no free cell by %d,%d on level %d\n", x, y, current_level);
  std::exit(2);
}

void attack_person(const Fight &f) {
  go_to_level(f.level);
  person_of(f);
  attack_from_beside(f.x, f.y);
}

int toughest_member() {
  int best = 0;
  for (int m = 1; m < party_body_count; ++m)
    if (characters[m].max_hit_points > characters[best].max_hit_points) best = m;
  return best;
}

// A fight a conversation starts, set up as the conversation does.
void talked_fight(const Fight &f) {
  go_to_level(f.level);
  game_clock.hour = noon;
  if (f.battle_kind == battle_kind_thai) {
    const int slot = person_of(f);
    game.set_party_position(f.x, f.y + 1);
    battle_scratch_group = level_npcs[slot];
    battle_scratch_group.group_size = 1;
    battle_scratch_group.group[0] = kind_thai;
    battle_entry.run_battle(battle_kind_thai, enemy_side_of(f.x, f.y), group_scratch);
    return;
  }
  game.set_party_position(f.x, f.y + 1);
  for (int m = 0; m < party_body_count; ++m) characters[m].dead = m != lone_fighter;
  quest_vars[quest_gladiator_wins] = f.gladiator_wins;
  create_gladiator();
  battle_entry.run_battle(f.battle_kind, arena_enemy_side, group_scratch);
}

// Plays the battle the start sets off and judges its end; the battle's
// bounds throw out of it when it runs on without end.
template <typename Start>
BattleEnd play_started_battle(Start start) {
  bool finished = true;
  victory_ending = false;
  battle_start = std::chrono::steady_clock::now();
  try {
    start();
  } catch (const Stalemate &) {
    finished = false;
  } catch (const platform::ScriptExhausted &) {
    finished = false;
  }
  platform::script().keys.clear();
  BattleEnd end;
  end.finished = finished;
  for (int m = 0; m < party_body_count; ++m)
    end.members_lost += characters[m].dead != 0 && (lone_fighter < 0 || m == lone_fighter);
  for (int i = first_monster_record; i < battle_creature_count; ++i) {
    const BattleCreature &c = battle_creatures[i];
    if (c.initial_side != side_enemy) continue;
    end.enemy_whole += c.max_hit_points;
    if (c.dead == 0 && c.hit_points > 0) end.enemy_left += c.hit_points;
  }
  end.won = finished && (game_over_flag == 0 || victory_ending) && battle_fled == 0 && end.enemy_left == 0;
  end.lost = finished && ((game_over_flag != 0 && !victory_ending) || (lone_fighter >= 0 && end.members_lost > 0));
  return end;
}

int known_spell_count(const Character &c) {
  int n = 0;
  for (uint16_t known : c.known_spells) n += known != 0;
  return n;
}

// The best chance, at mana usage 1, among the spells the member knows.
std::string casting_chances(int member) {
  std::string out;
  for (int p = 0; p < spell_table_size; ++p)
    if (characters[member].knows_spell(spell_table[p].spell_id)) {
      out += out.empty() ? " (" : ", ";
      out += std::string(spell_table[p].name) + " " + std::to_string(casting_chance(member, p, 1)) + "%";
    }
  return out.empty() ? out : out + ")";
}

int party_hit_points(bool whole) {
  int sum = 0;
  for (int m = 0; m < party_body_count; ++m)
    if (lone_fighter >= 0 && m != lone_fighter) continue;
    else if (characters[m].dead == 0 || whole) sum += whole ? characters[m].max_hit_points : characters[m].hit_points;
  return sum;
}

constexpr int side = 96;
constexpr int near_way = 4;  // a group this near the way sees the party pass

bool walkable(int x, int y) {
  if (x < 0 || y < 0 || x >= side || y >= side) return false;
  const Block &b = blocks[cell_block(x, y)];
  const bool door = b.kind >= BLOCK_DOOR_CLOSED && b.kind <= BLOCK_DOOR_SECRET;
  return door || !b.impassable;
}

// The levels of Anhsirk's road that are not crossed from stairs to stairs:
// where the party comes in from the isle's map or leaves over an edge, and
// where what it came for lies (-1: the stairs).
struct WayEnds {
  int level, from_x, from_y, to_x, to_y;
};
constexpr WayEnds way_ends[] = {
    {80, 49, 95, 55, 11},    // the jungle, from the coast trail to the skull path north
    {118, 55, 95, 43, 54},   // the chief's village, up the skull path to his long house
    {87, 34, 95, 6, 58},     // the western pyramid is climbed: its mouth to the stairs up,
    {88, 6, 58, 63, 73},     // the middle floor's stairs down to its stairs up,
    {89, 63, 73, 10, 76},    // the top floor's to the altar with the Scarab Key
    {90, 34, 95, 45, 34},    // the eastern pyramid is climbed: its mouth to the stairs up,
    {91, 45, 34, 16, 52},    // the middle floor's stairs down to its stairs up,
    {92, 16, 52, 79, 12},    // the top floor's to the chest with the Key of the moon
    {51, 0, 35, -1, -1},     // the tomb's sunken court
    {96, -1, -1, 76, 5},     // to the dais with the Key of the sun
    {121, 0, 45, -1, -1},    // the spider caves' mouth
    {125, -1, -1, 53, 31},   // to the queen's nest and the Key of the stars
};


bool find_cell_of_kind(int kind, int &x, int &y) {
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i)
      if (blocks[cell_block(i, j)].kind == kind) {
        x = i;
        y = j;
        return true;
      }
  return false;
}

}  // namespace

void go_to_level(int level) {
  context_mode = context_quiet_level_change;
  const int failed = change_level(level);
  context_mode = context_none;
  if (failed != 0) {
    std::fprintf(stderr, "fightsim: level %d does not load\n", level);
    std::exit(2);
  }
}

bool groups_on_way(int sx, int sy, int gx, int gy, std::vector<int> &way, std::vector<WayGroup> &groups) {
  way.clear();
  groups.clear();
  if (sx < 0 || sy < 0 || gx < 0 || gy < 0 || sx >= side || sy >= side || gx >= side || gy >= side) return false;
  // Breadth first over the cells the party can step on, eight ways.
  std::vector<int> from(side * side, -1);
  std::vector<int> queue = {sy * side + sx};
  from[queue[0]] = queue[0];
  for (size_t q = 0; q < queue.size(); ++q) {
    const int c = queue[q], x = c % side, y = c / side;
    if (x == gx && y == gy) break;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        const bool goal = nx == gx && ny == gy;
        if ((dx || dy) && (goal || walkable(nx, ny)) && from[ny * side + nx] < 0) {
          from[ny * side + nx] = c;
          queue.push_back(ny * side + nx);
        }
      }
  }
  if (from[gy * side + gx] < 0) return false;
  for (int c = gy * side + gx; c != from[c]; c = from[c]) way.push_back(c);
  way.push_back(sy * side + sx);
  std::reverse(way.begin(), way.end());
  for (int i = 0; i < level_npc_capacity; ++i) {
    const LevelNpc &n = level_npcs[i];
    if (n.template_ == 0 || n.group_size <= 0) continue;
    int nearest = 1 << 20, at = 0;
    for (size_t k = 0; k < way.size(); ++k) {
      const int d = std::max(std::abs(way[k] % side - n.x), std::abs(way[k] / side - n.y));
      if (d < nearest) {
        nearest = d;
        at = static_cast<int>(k);
      }
    }
    if (nearest <= near_way) groups.push_back({n.x, n.y, nearest, at});
  }
  std::stable_sort(groups.begin(), groups.end(), [](const WayGroup &a, const WayGroup &b) { return a.step < b.step; });
  return true;
}

std::vector<int> steps_from(int sx, int sy) {
  std::vector<int> steps(side * side, -1);
  if (sx < 0 || sy < 0 || sx >= side || sy >= side) return steps;
  std::vector<int> queue = {sy * side + sx};
  steps[queue[0]] = 0;
  for (size_t q = 0; q < queue.size(); ++q) {
    const int c = queue[q], x = c % side, y = c / side;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if ((dx || dy) && walkable(nx, ny) && steps[ny * side + nx] < 0) {
          steps[ny * side + nx] = steps[c] + 1;
          queue.push_back(ny * side + nx);
        }
      }
  }
  return steps;
}

void print_groups_on_way(int level, int from_x, int from_y, int to_x, int to_y) {
  quiet_views();
  make_party(party_profiles().front(), 1);
  go_to_level(level);
  int sx = from_x, sy = from_y, gx = to_x, gy = to_y;
  for (const WayEnds &w : way_ends)
    if (w.level == level) {
      if (sx < 0 && w.from_x >= 0) {
        sx = w.from_x;
        sy = w.from_y;
      }
      if (gx < 0 && w.to_x >= 0) {
        gx = w.to_x;
        gy = w.to_y;
      }
    }
  if (sx < 0 && !find_cell_of_kind(BLOCK_STAIRS_UP, sx, sy)) {
    std::printf("level %d: no stairs up\n", level);
    return;
  }
  if (gx < 0 && !find_cell_of_kind(BLOCK_STAIRS_DOWN, gx, gy))
    for (int i = 0; i < level_npc_capacity; ++i)
      if (level_npcs[i].template_ != 0 && level_npcs[i].talk_variant == 678) {
        gx = level_npcs[i].x;
        gy = level_npcs[i].y;
      }
  std::vector<int> way;
  std::vector<WayGroup> groups;
  if (!groups_on_way(sx, sy, gx, gy, way, groups)) {
    std::printf("level %d: no way from %d,%d to %d,%d\n", level, sx, sy, gx, gy);
    return;
  }
  std::printf("level %d: %zu steps from %d,%d to %d,%d\n", level, way.size() - 1, sx, sy, gx, gy);
  for (const WayGroup &g : groups) {
    const LevelNpc &n = level_npcs[person_at(g.x, g.y)];
    std::printf("  %d,%d %d steps off the way, %d of kind", n.x, n.y, g.off, n.group_size);
    for (int k = 0; k < n.group_size; ++k) std::printf(" %d", n.group[k]);
    std::printf("\n");
  }
}

void quiet_battles() { quiet_views(); }

bool first_cell_of_kind(int block_kind, int &x, int &y) { return find_cell_of_kind(block_kind, x, y); }

BattleEnd attack_group_at(int x, int y) {
  lone_fighter = -1;
  return play_started_battle([&] { attack_from_beside(x, y); });
}

BattleEnd fight_meeting(const Fight &meeting) {
  lone_fighter = -1;
  return play_started_battle([&] { meet_on_world_map(meeting); });
}

const std::vector<Fight> &fights() {
  static const std::vector<Fight> list = make_fights();
  return list;
}

const Fight *find_fight(const std::string &name) {
  for (const Fight &f : fights())
    if (name == f.name) return &f;
  return nullptr;
}

namespace {

// One battle's outcome, summed into a fight's figures.
struct Battle {
  bool won = false, lost = false, finished = true;
  int rounds = 0, members_lost = 0;
  double party_hp_left = 0, enemy_hp_left = 0;
};

void add_battle(Figures &out, const Battle &b) {
  ++out.battles;
  out.won += b.won;
  out.lost += b.lost;
  out.unfinished += !b.finished;
  out.rounds += b.rounds;
  out.members_lost += b.members_lost;
  out.party_hp_left += b.party_hp_left;
  out.enemy_hp_left += b.enemy_hp_left;
}

void average(Figures &out) {
  if (out.battles == 0) return;
  out.rounds /= out.battles;
  out.members_lost /= out.battles;
  out.party_hp_left /= out.battles;
  out.enemy_hp_left /= out.battles;
}

// The fight played once by the party as made.
Battle play_battle(const Fight &fight, unsigned seed, bool verbose) {
  lone_fighter = fight.battle_kind != 0 && fight.battle_kind != battle_kind_thai ? toughest_member() : -1;
  const int whole = party_hit_points(true);
  const BattleEnd end = play_started_battle([&] {
    if (fight.battle_kind != 0) talked_fight(fight);
    else if (fight.world_map) meet_on_world_map(fight);
    else attack_person(fight);
  });
  Battle b;
  b.won = end.won;
  b.lost = end.lost;
  b.finished = end.finished;
  b.members_lost = end.members_lost;
  const int enemy_left = end.enemy_left, enemy_whole = end.enemy_whole;
  b.rounds = round_counter;
  b.party_hp_left = whole > 0 ? 100.0 * party_hit_points(false) / whole : 0;
  b.enemy_hp_left = enemy_whole > 0 ? 100.0 * enemy_left / enemy_whole : 0;
  if (verbose) {
    std::printf("  seed %u: %s in %d rounds, %d members lost, party %d of %d hit points, enemies %d of %d\n", seed,
                b.won ? "won" : b.lost ? "lost" : b.finished ? "not won" : "unfinished", round_counter,
                b.members_lost, party_hit_points(false), whole, enemy_left, enemy_whole);
    std::printf("    kills:");
    for (int m = 0; m < party_body_count; ++m)
      std::printf(" %s %d%s", characters[m].name, characters[m].kills, characters[m].dead ? " (dead)" : "");
    std::printf("\n");
  }
  std::fflush(stdout);
  battle_flag = 0;
  game_over_flag = 0;
  return b;
}

// The battle in a copy of this process, so that the party made for the
// seed stays as it was for the next fight; the copy hands its outcome
// back through a pipe.
Battle play_battle_in_copy(const Fight &fight, unsigned seed) {
  int ends[2];
  if (pipe(ends) != 0) {
    std::perror("fightsim: pipe");
    std::exit(2);
  }
  std::fflush(stdout);
  const pid_t child = fork();
  if (child < 0) {
    std::perror("fightsim: fork");
    std::exit(2);
  }
  if (child == 0) {
    close(ends[0]);
    const Battle b = play_battle(fight, seed, false);
    const bool written = write(ends[1], &b, sizeof b) == static_cast<ssize_t>(sizeof b);
    std::fflush(stdout);
    std::_Exit(written ? 0 : 3);
  }
  close(ends[1]);
  Battle b;
  const bool read_whole = read(ends[0], &b, sizeof b) == static_cast<ssize_t>(sizeof b);
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!read_whole || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "fightsim: the battle of %s, seed %u, ended abnormally\n", fight.name, seed);
    std::exit(2);
  }
  return b;
}

}  // namespace

Figures run_fight(const Fight &fight, const PartyProfile &profile, int seeds, unsigned first_seed, bool verbose,
                  bool messages) {
  quiet_views();
  print_messages = messages;
  Figures out;
  for (int s = 0; s < seeds; ++s) {
    const unsigned seed = first_seed + static_cast<unsigned>(s);
    make_party(profile, seed);
    if (verbose && s == 0)
      for (int m = 0; m < party_body_count; ++m) {
        Character &c = characters[m];
        std::printf("  %-10s level %d, %d hit points, %d magic, in hand %s (skill %d), quiver %d/%d, armour %s, %d spells%s\n",
                    c.name, c.level, c.max_hit_points, c.max_magic_points, c.worn[WORN_RIGHT_HAND].name,
                    c.active_weapon_skill(), c.arrows, c.bolts,
                    c.worn[WORN_ARMOUR].name, known_spell_count(c), casting_chances(m).c_str());
      }
    add_battle(out, play_battle(fight, seed, verbose));
  }
  average(out);
  return out;
}

std::vector<Figures> run_fights(const std::vector<Pairing> &list, int seeds, unsigned first_seed, int workers) {
  quiet_views();
  print_messages = false;
  // A job is one profile's party for one seed and that profile's fights,
  // each in a copy of the job's process; the job writes its battles, by
  // the fight's index, to its pipe.
  struct Record {
    size_t fight;
    Battle battle;
  };
  struct Job {
    const PartyProfile *profile;
    int seed_index;
    pid_t pid = -1;
    int from = -1;
  };
  std::vector<Job> jobs;
  for (const PartyProfile &profile : party_profiles()) {
    bool used = false;
    for (const Pairing &p : list) used |= p.profile == &profile;
    for (int s = 0; used && s < seeds; ++s) jobs.push_back({&profile, s});
  }
  std::vector<std::vector<Battle>> battles(list.size(), std::vector<Battle>(seeds));
  auto start = [&](Job &job) {
    int ends[2];
    if (pipe(ends) != 0) {
      std::perror("fightsim: pipe");
      std::exit(2);
    }
    std::fflush(stdout);
    job.pid = fork();
    if (job.pid < 0) {
      std::perror("fightsim: fork");
      std::exit(2);
    }
    if (job.pid == 0) {
      close(ends[0]);
      // The levels the battles enter write their states under the working
      // directory: each job has a copy of its own.
      std::string dir = "/tmp/tamv-fightsim-job-XXXXXX";
      if (!mkdtemp(dir.data())) std::_Exit(4);
      tool_support::link_game(std::filesystem::current_path(), dir);
      std::filesystem::current_path(dir);
      const unsigned seed = first_seed + static_cast<unsigned>(job.seed_index);
      make_party(*job.profile, seed);
      int status = 0;
      for (size_t i = 0; i < list.size() && status == 0; ++i) {
        if (list[i].profile != job.profile) continue;
        const Record r{i, play_battle_in_copy(*list[i].fight, seed)};
        if (write(ends[1], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) status = 3;
      }
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
      std::_Exit(status);
    }
    close(ends[1]);
    job.from = ends[0];
  };
  // The oldest running job's records are read till it ends; a younger job
  // that fills its pipe meanwhile waits for its turn.
  auto finish = [&](Job &job) {
    Record r;
    while (read(job.from, &r, sizeof r) == static_cast<ssize_t>(sizeof r)) battles[r.fight][job.seed_index] = r.battle;
    close(job.from);
    int status = 0;
    waitpid(job.pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "fightsim: the party of %s for seed %d ended abnormally\n", job.profile->name,
                   static_cast<int>(first_seed) + job.seed_index);
      std::exit(2);
    }
  };
  size_t next = 0, done = 0;
  std::vector<size_t> running;
  while (done < jobs.size()) {
    while (next < jobs.size() && static_cast<int>(running.size()) < std::max(workers, 1)) {
      start(jobs[next]);
      running.push_back(next++);
    }
    finish(jobs[running.front()]);
    running.erase(running.begin());
    ++done;
  }
  std::vector<Figures> out(list.size());
  for (size_t i = 0; i < list.size(); ++i)
    for (int s = 0; s < seeds; ++s) add_battle(out[i], battles[i][s]);
  for (Figures &f : out) average(f);
  return out;
}

std::vector<Figures> run_fights_by_bar(const std::vector<const Fight *> &list, int seeds, unsigned first_seed,
                                       int workers) {
  std::vector<Pairing> pairs;
  for (const Fight *f : list) pairs.push_back({f, find_profile(f->bar_profile)});
  return run_fights(pairs, seeds, first_seed, workers);
}

}  // namespace fightsim
