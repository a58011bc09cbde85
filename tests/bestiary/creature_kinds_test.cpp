// The creature kinds the rules name are the kinds the table gives those names.
#include <gtest/gtest.h>

#include "bestiary/creature_kinds.h"
#include "bestiary_fixture.h"

namespace {

using NamedKinds = BuiltTable;

// Ties the kind_ constants to the rows of the built table, so that a row moved or inserted without
// changing the constants shows up as a wrong name. BuiltTable fills creature_templates before the
// body runs; each constant then serves as an index, and the name found there is compared with the
// one listed. Names are not unique: kind_guard and kind_mercenary_base both expect "Guard", and
// kind_man and kind_captive both expect "Man". A match therefore confirms the name at that index,
// not which of several rows of the same name is meant.
TEST_F(NamedKinds, EachNameIsTheKindTheTableNamesSo) {
  const struct {
    int kind;
    const char *name;
  } kinds[] = {
      {kind_child, "Child"},
      {kind_levror, "Levror the arena lord"},
      {kind_guard, "Guard"},
      {kind_mercenary_base, "Guard"},
      {kind_rolf, "Rolf the shopkeeper"},
      {kind_abal, "Abal the shopkeeper"},
      {kind_shiraki, "Shiraki the shopkeeper"},
      {kind_ahrkua, "Ahr'Kua the healer"},
      {kind_skeleton, "Skeleton"},
      {kind_wild_dog, "Wild dog"},
      {kind_dwarf, "Dwarf"},
      {kind_bandit, "Bandit"},
      {kind_shukari, "Shukari the blacksmith"},
      {kind_loran, "Loran the alchemist"},
      {kind_pako, "Pako the elder"},
      {kind_genthar, "Genthar the blacksmith"},
      {kind_cult_leader, "Cult leader"},
      {kind_halfling_guard, "Halfling guard"},
      {kind_marghot, "Marghot the elder"},
      {kind_man, "Man"},
      {kind_giant_rat, "Giant rat"},
      {kind_killer_chicken, "Killer chicken"},
      {kind_thai, "Thai"},
      {kind_thoi, "Thoi"},
      {kind_mimic, "Mimic"},
      {kind_rabbit, "Rabbit"},
      {kind_fairy, "Fairy"},
      {kind_caveman_warrior, "Caveman warrior"},
      {kind_prostitute, "Prostitute"},
      {kind_yosh, "Yosh the gladiator"},
      {kind_theodore, "Theodore"},
      {kind_marco, "Marco the gladiator"},
      {kind_vanril, "Vanril the guard captain"},
      {kind_konda, "Konda the gladiator"},
      {kind_mikha, "Mikha the gladiator"},
      {kind_baron_tanthalas, "Baron Tanthalas"},
      {kind_baron_upstairs, "Baron Tanthalas"},
      {kind_diana, "Diana the prostitute"},
      {kind_lula, "Lula the prostitute"},
      {kind_lucina, "Lucina the prostitute"},
      {kind_layla, "Layla the prostitute"},
      {kind_cursed_scarecrow, "Cursed scarecrow"},
      {kind_soulless_warlock, "Soulless warlock"},
      {kind_mangled, "Mangled"},
      {kind_mangled_headless, "Mangled"},
      {kind_severed_head, "Severed head"},
      {kind_nalle, "Nalle"},
      {kind_charlene, "Charlene the wronged"},
      {kind_cannibal_blowpiper, "Cannibal blowpiper"},
      {kind_scotia, "Scotia the witch"},
      {kind_captive, "Man"},
      {kind_uruk, "Uruk"},
      {kind_giant, "Giant"},
      {kind_werdeth, "Werdeth the orc chief"},
      {kind_iron_golem, "Iron golem"},
      {kind_mutilated, "Mutilated"},
      {kind_frederik, "Frederik"},
      {kind_guard_archer, "Guard archer"},
      {kind_hekla, "Hekla the shopkeeper"},
      {kind_mukho, "Mukho the shopkeeper"},
      {kind_venla, "Venla the shopkeeper"},
      {kind_nibon, "Nibon the shopkeeper"},
      {kind_raiska, "Raiska the shopkeeper"},
      {kind_xatato, "Xatato the arena lord"},
      {kind_dwarven_guard, "Dwarven guard"},
      {kind_arena_special, "ARENA-SPECIAL"},
      {kind_maldux, "Maldux the champion"},
      {kind_worm_man_chief, "The worm man chief"},
      {kind_calma, "Calma the elder"},
      {kind_lord_of_hell, "Ze'Ziri the lord of Hell"},
      {kind_kal_rah, "Kal-Rah"},
      {kind_ball_lightning, "Ball lightning"},
      {kind_tikku, "Tikku"},
      {kind_alex, "Alex the ex-royal cook"},
      {kind_castlemaid, "Castlemaid"},
      {kind_red_demon, "Red demon"},
      {kind_mercenary_special, "MERCENARY-SPECIAL"},
      {kind_henri, "Henri the shopkeeper"},
      {kind_sporemonger, "Sporemonger"},
      {kind_hakke, "Hakke the shopkeeper"},
  };
  // The constant is used directly as an index, so each one listed must lie inside the table. The
  // comparison is of the characters and is exact, including case and the part after the name, as
  // in "Rolf the shopkeeper". A mismatch is reported with its kind number and the loop goes on, so
  // one run shows all the constants that a shifted row has put out of step. The order of the list
  // does not matter, but a new constant is checked only once it has an entry here.
  for (const auto &k : kinds) EXPECT_STREQ(creature_templates[k.kind].Name, k.name) << k.kind;
}

}  // namespace
