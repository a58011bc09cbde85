/*
 * Maps level numbers to file names and back through two constant tables, one for level maps and
 * one for light maps. Every lookup is a linear search by key, because the numbers have gaps and
 * cannot serve as row positions. Map rows hold bare names that level_map_path turns into paths,
 * while light rows already hold whole paths.
 */
#include "levels/level_table.h"

#include <cstdio>
#include <cstring>

namespace {

// In level_names the name is a bare file name; in light_names it is a path with directory and
// extension.
struct LevelName {
  int level;
  const char *name;
};

// Numbers 43 and 60 have no row, and after 127 only 666 follows. Numbers and names must both stay
// unique, since searches in either direction stop at the first match.
const LevelName level_names[] = {
    {0, "tamvmap"},    {1, "odrewold"},   {2, "goblins1"},  {3, "dwarvent"},   {4, "buglurji"},
    {5, "badong"},     {6, "buglurup"},   {7, "cavemen"},   {8, "ogres1"},     {9, "ogres2"},
    {10, "wormmen1"},  {11, "wormmen2"},  {12, "wormmen3"}, {13, "wormmen4"},  {14, "elgar"},
    {15, "mushroom"},  {16, "ratmen1"},   {17, "ratmen2"},  {18, "ratmen3"},   {19, "centaur"},
    {20, "goblins4"},  {21, "cultapoc"},  {22, "centaur2"}, {23, "anhtown2"},  {24, "medusa"},
    {25, "trolls1"},   {26, "goblins2"},  {27, "kobolds"},  {28, "treemen"},   {29, "treemen2"},
    {30, "dukhada"},   {31, "anhtown"},   {32, "anhsirk"},  {33, "ralos"},     {34, "glomwon"},
    {35, "odreup"},    {36, "cultdown"},  {37, "cultup"},   {38, "goblins3"},  {39, "odredown"},
    {40, "corn"},      {41, "corn2"},     {42, "hell1"},    {44, "orcs1"},     {45, "orcs2"},
    {46, "giantbee"},  {47, "orcs3"},     {48, "slug1"},    {49, "slug2"},     {50, "slug3"},
    {51, "tombmut1"},  {52, "tombmut2"},  {53, "tombmut3"}, {54, "undcast1"},  {55, "undcast2"},
    {56, "undcast3"},  {57, "halftown"},  {58, "bird"},     {59, "birdup"},    {61, "trolls2"},
    {62, "ice1"},      {63, "ice2"},      {64, "gitala"},   {65, "gitala2"},   {66, "bandits1"},
    {67, "galatako"},  {68, "galatak2"},  {69, "sewers"},   {70, "mine1"},     {71, "mine2"},
    {72, "mine3"},     {73, "mine4"},     {74, "elftempl"}, {75, "minotaur"},  {76, "frog1"},
    {77, "frog2"},     {78, "frog3"},     {79, "ice3"},     {80, "cannibal"},  {81, "fishmen"},
    {82, "fishmen2"},  {83, "snake1"},    {84, "snake2"},   {85, "insect1"},   {86, "insect2"},
    {87, "pyramid1"},  {88, "pyramid2"},  {89, "pyramid3"}, {90, "pyra2-1"},   {91, "pyra2-2"},
    {92, "pyra2-3"},   {93, "adom"},      {94, "darkcast"}, {95, "dragon"},    {96, "tombmut4"},
    {97, "darkcas2"},  {98, "finale1"},   {99, "finale2"},  {100, "finale3"},  {101, "finale4"},
    {102, "finale5"},  {103, "finale6"},  {104, "finale7"}, {105, "finale8"},  {106, "finale9"},
    {107, "krolh"},    {108, "krolhc"},   {109, "tikku"},   {110, "tomb"},     {111, "tomb2"},
    {112, "temple01"}, {113, "temple02"}, {114, "odd-alku"}, {115, "odd-inse"}, {116, "odd-4"},
    {117, "odd-5"},    {118, "canniba2"}, {119, "eyelord"}, {120, "icetrolls"}, {121, "arachno"},
    {122, "arachno2"}, {123, "arachno3"}, {124, "arachno4"}, {125, "arachno5"}, {126, "anhtown3"},
    {127, "basilisk"}, {666, "temp"},
};

// The mixed capitals matter where file names are case-sensitive, so each path must match its file
// on disk exactly.
const LevelName light_names[] = {
    {2, "Levels/goblins1.li"},  {3, "Levels/dwarvent.li"},  {7, "Levels/CAVEMEN.li"},
    {8, "Levels/OGRES1.li"},    {10, "Levels/WORMMEN1.li"}, {15, "Levels/mushroom.li"},
    {16, "Levels/ratmen1.li"},  {25, "Levels/trolls1.li"},  {27, "Levels/kobolds.li"},
    {44, "Levels/orcs1.li"},    {48, "Levels/slug1.li"},    {51, "Levels/tombmut1.li"},
    {54, "Levels/UNDCAST1.li"}, {58, "Levels/BIRD.li"},     {62, "Levels/basilisk.li"},
    {74, "Levels/ELFTEMPL.li"}, {81, "Levels/fishmen.li"},  {83, "Levels/snake1.li"},
    {85, "Levels/insect1.li"},  {87, "Levels/pyramid1.li"}, {90, "Levels/pyra2-1.li"},
    {95, "Levels/dragon.li"},   {112, "Levels/temple01.li"}, {120, "Levels/icetrolls.li"},
    {121, "Levels/arachno.li"}, {127, "Levels/basilisk.li"},
};

}  // namespace

// The result points at constant text that lives as long as the program, so callers need not copy
// or free it.
const char *level_map_name(int level) {
  for (const LevelName &l : level_names)
    if (l.level == level) return l.name;
  return nullptr;
}

int level_map_path(int level, char *target, int size) {
  const char *name = level_map_name(level);
  // The target is left unwritten for an unknown number, so the result must be checked before the
  // path is used.
  if (!name) return -1;
  std::snprintf(target, size, "Levels/%s.al2", name);
  return 0;
}

// Capitals count here: "odrewold" gives 1 but "Odrewold" gives -1. The name "temp" gives 666,
// which is past the per-level tables, so check a result before indexing with it.
int level_number_of_name(const char *name) {
  for (const LevelName &l : level_names)
    if (std::strcmp(l.name, name) == 0) return l.level;
  return -1;
}

// Null is an ordinary answer here, not an error: level 0, for example, has no light row.
const char *level_light_path(int level) {
  for (const LevelName &l : light_names)
    if (l.level == level) return l.name;
  return nullptr;
}

// Level 666 has a map but lies beyond the per-level tables; no road of the
// game leads there, so it is refused with the numbers that have no map.
int level_is_enterable(int level) {
  // Both tests are needed: 43 is inside the tables but has no map, so it gives 0, while 127 passes
  // both and gives 1.
  return level >= 0 && level < level_table_size && level_map_name(level) != nullptr;
}
