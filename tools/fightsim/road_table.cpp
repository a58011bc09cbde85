/*
 * Holds the walk's route as constant data: which levels are entered, at which cell or stairs, and
 * what has to be reached in them before going on. The main table is an ordered list of steps, and
 * two of its steps have no levels of their own but point to the lists of side dungeons, one list
 * for each isle. Each table is built once, on the first call of its function, and handed out by
 * reference. The order of the steps is part of the data, since other code refers to a step by its
 * index or by the start of its name.
 */
#include "fightsim/road_table.h"

#include "world_data/level_numbers.h"

namespace fightsim {

// The home isle's dungeons off the road, by the entrances of its world map
// and the stairs below them; towns are listed too for their cellars and
// sewers: a level without hostile groups costs only its loading.
const std::vector<Dungeon> &home_dungeons() {
  // Each entry gives a name, the entrance's place on the world map and the levels in the order
  // they are visited, each with the spot where the party arrives. A level reached from above is
  // entered on its stairs up, and one reached from below on its stairs down. The undead castle
  // shows both: 54 is entered at a cell, 55 on its stairs up, 56 on its stairs down. The last
  // entry has no entrance cell: it starts on the stairs up of 36, at the same map place, 14, 26,
  // as the cultists' farm in the road's steps.
  static const std::vector<Dungeon> list = {
      {"the tomb", 70, 7, {{110, cell(25, 0)}, {111, stairs_up}}},
      {"the basilisk's cave", 24, 12, {{127, cell(24, 0)}}},
      {"the frogs' caves", 24, 65, {{level_frog_1, cell(0, 95)}, {level_frog_2, stairs_up}, {level_frog_3, stairs_up}}},
      {"the eye lord's cave", 90, 81, {{119, cell(50, 0)}}},
      {"the giant bees' hive", 50, 16, {{46, cell(0, 44)}}},
      {"the cornfield", 23, 37, {{level_corn, cell(23, 0)}, {41, stairs_up}}},
      {"Tikku", 58, 28, {{109, cell(55, 0)}}},
      {"the centaurs' wood", 58, 55, {{19, cell(76, 95)}}},
      {"the slugs' caves", 58, 18, {{48, cell(0, 29)}, {level_slug_2, stairs_up}, {level_slug_3, stairs_up}}},
      {"the trolls' caves", 77, 64, {{level_trolls_1, cell(74, 56)}, {61, stairs_up}}},
      {"the cavemen's caves", 34, 54, {{7, cell(79, 95)}}},
      {"the medusa's lair", 34, 85, {{level_medusa, cell(95, 46)}}},
      {"the tree men's wood", 7, 52, {{28, cell(20, 0)}, {29, stairs_up}}},
      {"the ogres' caves", 7, 71, {{8, cell(33, 61)}, {9, stairs_up}}},
      {"the ratmen's caves", 35, 43, {{16, cell(24, 95)}, {17, stairs_up}, {18, stairs_up}}},
      {"the mushroom cave", 18, 58, {{15, cell(95, 12)}}},
      {"Elgar", 18, 61, {{14, cell(20, 0)}}},
      {"the elven temple", 40, 43, {{74, cell(18, 39)}, {75, stairs_up}}},
      {"the mine", 57, 50, {{70, cell(12, 0)}, {71, stairs_up}, {level_mine_3, stairs_up}, {level_mine_4, stairs_up}}},
      {"the worm men's caves", 20, 80, {{10, cell(61, 0)}, {11, stairs_up}, {12, stairs_up}, {13, stairs_up}}},
      {"Glomwon", 88, 90, {{level_fort_glomwon, cell(0, 24)}}},
      {"the birds' rock", 65, 36, {{58, cell(17, 95)}, {59, stairs_down}}},
      {"the halflings' town", 65, 2, {{level_halftown, cell(30, 59)}}},
      {"the undead castle", 80, 17, {{54, cell(29, 57)}, {55, stairs_up}, {56, stairs_down}}},
      {"Gitala", gitala_x, gitala_y, {{level_gitala, cell(0, 41)}, {65, stairs_down}}},
      {"Galatako and its sewers", 51, 46, {{level_galatako, cell(0, 49)}, {level_sewers, stairs_up}, {level_galatako_2, stairs_down}}},
      {"the dwarves' hall", 4, 2, {{3, cell(25, 0)}, {5, cell(45, 45)}}},
      {"Odrewold's cellars", odrewold_x, odrewold_y, {{level_odrewold, cell(22, 0)}, {level_odredown, stairs_up}, {level_odreup, stairs_down}}},
      {"Buglurji's upper town", buglurji_x, buglurji_y, {{level_buglurji, cell(22, 0)}, {level_buglurup, stairs_down}}},
      {"the cultists' cellar", 14, 26, {{36, stairs_up}}},
  };
  // The road's step for the home isle keeps this vector's address, so what is returned has to stay
  // the static itself and not a copy.
  return list;
}

// Anhsirk's dungeons off the road, as above.
const std::vector<Dungeon> &anhsirk_dungeons() {
  // The western pyramid is climbed, so 88 and 89 are entered on their stairs down, while the caves
  // here go deeper and arrive on the stairs up. The town's place comes from the same constants
  // that the cannibals' step uses.
  static const std::vector<Dungeon> list = {
      {"the fish men's caves", 42, 57, {{level_fishmen, cell(0, 22)}, {level_fishmen_2, stairs_up}}},
      {"the temple", 23, 59, {{112, cell(48, 0)}, {113, stairs_up}}},
      {"the western pyramid", 41, 15, {{87, cell(34, 95)}, {88, stairs_down}, {89, stairs_down}}},
      {"the insects' caves", 44, 77, {{85, cell(50, 95)}, {86, stairs_up}}},
      {"the snakes' caves", 76, 51, {{83, cell(95, 32)}, {84, stairs_up}}},
      {"the dragon's cave", 48, 53, {{95, cell(53, 95)}}},
      {"Anhsirk Town and its cellars", anhsirk_town_x, anhsirk_town_y,
       {{level_anhsirk_town, cell(0, 15)}, {126, stairs_up}, {23, stairs_down}}},
  };
  // This address too is kept by a step of the road, the one for Anhsirk's other dungeons.
  return list;
}

// The road as a player walks it. Each level is entered where the way from
// the one before arrives (the world map's entrance, or the stairs) and left
// where the way goes on; the cells are the level's own.
const std::vector<RoadStep> &road() {
  // The goals of a level are listed in the braces after its entry, and the entry of the next level
  // must fit the last of them. In the first step, level 2 is entered at cell 0, 19 and left by its
  // stairs down, so 26 starts on its stairs up; in the eastern pyramid 90 is left by its stairs
  // up, so 91 starts on its stairs down. The chain also runs across steps: 101 ends one at its
  // stairs down and 102 opens the next on its stairs up. World map places stand only on levels
  // entered from the map.
  static const std::vector<RoadStep> steps = {
      {"Odrewold: the goblin caves and their leader",
       {{2, cell(0, 19), {stairs_down}, 5, 1}, {26, stairs_up, {stairs_down}}, {38, stairs_up, {stairs_down}},
        {20, cell(13, 12), {cell(27, 3)}}},
       level_tamvorisk_map, 1, 1500, "the mayor", odrewold_x, odrewold_y},
      {"Gitala: Ratchyr's bandit camp",
       {{level_bandit_camp, cell(74, 64), {cell(36, 86)}, 88, 29}},
       level_tamvorisk_map, 1, 12000, "Ratchyr", gitala_x, gitala_y},
      {"Buglurji: Ckarbol's dagger above the cultists' farm",
       {{level_cultapoc, cell(29, 0), {cell(23, 8)}, 14, 26}, {level_cultup, stairs_down, {cell(54, 35)}}},
       level_tamvorisk_map, 1, 4000, "Ckarbol", buglurji_x, buglurji_y},
      {"Buglurji: Thoi in the kobolds' caves",
       {{27, cell(54, 0), {cell(31, 48)}, 20, 2}},
       level_tamvorisk_map, 1, 1450, "Thui", buglurji_x, buglurji_y},
      {"Buglurji: Werdeth at the bottom of the orc caves",
       {{44, cell(0, 25), {stairs_down}, 32, 16}, {45, stairs_up, {stairs_down}}, {47, stairs_up, {cell(56, 40)}}},
       level_tamvorisk_map, 2, 0, nullptr, buglurji_x, buglurji_y},
      {"the home isle's other dungeons, then the boat from Buglurji",
       {}, level_tamvorisk_map, 2, 0, nullptr, buglurji_x, buglurji_y, &home_dungeons(), true},
      {"Anhsirk: the cannibals and their chief",
       {{80, cell(49, 95), {cell(55, 10)}, 22, 85}, {118, cell(55, 95), {cell(43, 54)}}},
       level_anhsirk_map, 2, 10000, "Anhsirk Town's mayor", anhsirk_town_x, anhsirk_town_y},
      {"Anhsirk: the eastern pyramid (the Idol of Ra, the Key of the moon)",
       {{90, cell(34, 95), {stairs_up}, 45, 13}, {91, stairs_down, {stairs_up}},
        {92, stairs_down, {item("Idol of Ra"), item("Key of the moon")}}},
       level_anhsirk_map, 3, 0, nullptr},
      {"Anhsirk: the tombs to the Key of the sun",
       {{51, cell(0, 35), {stairs_down}, 82, 14}, {52, stairs_up, {stairs_down}}, {53, stairs_up, {stairs_down}},
        {96, stairs_up, {item("Key of the sun")}}},
       level_anhsirk_map, 3, 0, nullptr},
      {"Anhsirk: the spider caves to the Key of the stars",
       {{121, cell(0, 45), {stairs_down}, 24, 27}, {122, stairs_up, {stairs_down}}, {123, stairs_up, {stairs_down}},
        {124, stairs_up, {stairs_down}}, {125, stairs_up, {item("Key of the stars")}}},
       level_anhsirk_map, 3, 0, nullptr},
      {"Anhsirk's other dungeons", {}, level_anhsirk_map, 3, 0, nullptr, -1, -1, &anhsirk_dungeons(), true},
      {"the dark castle: its plate and the portal",
       {{level_dark_castle, cell(47, 95), {item("+4 Dragonscale full plate"), cell(47, 47)}, 56, 75}},
       level_anhsirk_map, 3, 0, nullptr},
      {"Hell, the first four levels",
       {{level_finale_1, cell(47, 47), {stairs_down}}, {99, stairs_up, {stairs_down}}, {100, stairs_up, {stairs_down}},
        {101, stairs_up, {stairs_down}}},
       level_anhsirk_map, 4, 0, nullptr},
      {"Hell's middle",
       {{102, stairs_up, {stairs_down}}, {103, stairs_up, {stairs_down}}, {104, stairs_up, {stairs_down}},
        {105, stairs_up, {stairs_down}}},
       level_anhsirk_map, 4, 0, nullptr},
      {"Hell's last level and the last fight",
       {{level_finale_9, stairs_up, {last_guard}}},
       level_anhsirk_map, 5, 0, nullptr},
  };
  // The bars look a step up by the start of its name and take the first match, so "Buglurji: Thoi"
  // gives index 3. A renamed step that no longer begins with its bar's text ends the bars' run
  // with an error, and an inserted step shifts the index of those after it.
  return steps;
}

}  // namespace fightsim
