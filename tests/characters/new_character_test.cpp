// A new member of every class: skills, hunger, kit, supplies, spells, weapon.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/utilities.h"
#include "character_fixture.h"
#include "characters/new_character.h"
#include "characters/skills.h"
#include "spells/spell_table.h"

namespace {

using test::CharacterTest;
using test::fresh_member;

// One expected outfit per class. Entries 0 to 7 of worn are compared slot by slot as they stand;
// entry 8 is what the left hand holds unless the weapon in the right hand needs both.
struct KitCase {
  int cls;
  const char *worn[10];  // by slot, "" for empty (hands checked apart)
  const char *pack_item; // the class's own backpack item, or ""
};

// Maps the number from best_weapon_class to the weapon a new member should hold. Only 4 depends on
// race, a Golem getting a Maul where others get a Flail; 8 and anything outside 0 to 7 fall
// through to the Spear.
const char *weapon_for(int best, int race) {
  switch (best) {
    case 0: return "Short sword";
    case 1: return "Hand axe";
    case 2: return "2-h sword";
    case 3: return "Battleaxe";
    case 4: return race == RACE_GOLEM ? "Maul" : "Flail";
    case 5: return "Short bow";
    case 6: return "Crossbow";
    case 7: return "Staff";
    default: return "Spear";
  }
}

// Compares the true name, not shown_name, and needs an exact match, so "40 arrows" is found only
// as that whole string.
bool pack_holds(const Character &c, const char *name) {
  for (const Item &item : c.backpack)
    if (std::strcmp(item.name, name) == 0) return true;
  return false;
}

TEST_F(CharacterTest, EveryClassGetsItsKit) {
  const KitCase cases[] = {
      {CLASS_FIGHTER, {"Skull cap", "", "", "Hard leather armour", "", "", "Gloves", "", "Small shield"}, ""},
      {CLASS_MAGE, {"", "", "Cloak", "Robe", "Ring of fire tolerance", "", "", "", ""}, ""},
      {CLASS_PRIEST, {"", "", "Cloak", "Robe", "Ring of poison resistance", "", "", "", ""}, ""},
      {CLASS_THIEF, {"", "", "", "Robe", "", "", "", "", "Small shield"}, "+1 Lockpicks"},
      {CLASS_BARD, {"", "", "", "Robe", "", "", "", "", "Small shield"}, "Flute"},
      {CLASS_RANGER, {"", "", "", "Quilted armour", "", "", "", "", "Small shield"}, "Cudgel"},
      {CLASS_BARBARIAN, {"", "", "", "Rags", "", "", "", "", ""}, ""},
      {CLASS_MONK, {"", "", "Cloak", "Leather armour", "", "", "Gloves", "", ""}, ""},
      {CLASS_MERCHANT, {"", "", "", "Fine clothes", "", "", "", "", "Small shield"}, ""},
  };
  for (int seed = 1; seed <= 6; seed++) {
    for (const KitCase &k : cases) {
      // Class numbers stay far below 977, so no two cases share a seed: seed 1 covers 977 to 985,
      // seed 2 starts at 1954. A failure can be replayed from its label.
      seed_random(seed * 977 + k.cls);
      Character &c = fresh_member(0, seed % 2 ? RACE_HUMAN : RACE_ELF, k.cls);
      // init_new_character takes no argument; the member to set up is picked through
      // current_character, so this must come before the call.
      current_character = 0;
      init_new_character();
      std::string label = std::string(class_name(k.cls)) + " seed " + std::to_string(seed);
      for (int slot = 0; slot < 8; slot++) EXPECT_STREQ(c.worn[slot].name, k.worn[slot]) << label;
      // Read after the set-up, because the weapon follows from the skills just rolled.
      const int best = c.best_weapon_class();
      const char *weapon = k.cls == CLASS_MAGE ? "Cudgel" : weapon_for(best, c.race);
      EXPECT_STREQ(c.worn[WORN_RIGHT_HAND].name, weapon) << label;
      EXPECT_STREQ(c.worn[WORN_RIGHT_HAND].shown_name, weapon) << label;
      // These weapons take both hands: 2-h sword, Battleaxe, the two bows and the Staff. A Fighter
      // with best 3 loses the Small shield, one with best 0 keeps it. The Mage holds a Cudgel
      // whatever his best class is, so he is left out here and in the ammunition checks below.
      const bool emptied = k.cls != CLASS_MAGE && (best == 2 || best == 3 || best == 5 || best == 6 || best == 7);
      EXPECT_STREQ(c.worn[WORN_LEFT_HAND].name, emptied ? "" : k.worn[8]) << label;
      if (*k.pack_item) {
        EXPECT_TRUE(pack_holds(c, k.pack_item)) << label;
      }
      if (k.cls != CLASS_MAGE && best == 5) {
        EXPECT_TRUE(pack_holds(c, "40 arrows")) << label;
      }
      if (k.cls != CLASS_MAGE && best == 6) {
        EXPECT_TRUE(pack_holds(c, "40 bolts")) << label;
      }
      int carried = 0;
      for (const Item &item : c.backpack) {
        if (!item.name[0]) continue;
        carried++;
        EXPECT_STREQ(item.shown_name, item.name) << label;  // the pack is identified
        EXPECT_EQ(item.charges, 0) << label << " " << item.name;
      }
      EXPECT_LE(carried, 7) << label;
      // Spells follow the effective Magic and Prayer.
      int known = 0;
      for (int id = 0; id < 400; id++) known += c.knows_spell(id);
      const int magic = c.get_skill(SKILL_MAGIC), prayer = c.get_skill(SKILL_PRAYER);
      // Passing 100 gives two spells, passing 150 and 180 one more each, counted separately for
      // Magic and Prayer. Magic 160 with Prayer 100 gives 2 + 1 + 0 = 3, since exactly 100 earns
      // nothing.
      int expected = (magic > 100) * 2 + (magic > 150) + (magic > 180) + (prayer > 100) * 2 +
                     (prayer > 150) + (prayer > 180);
      EXPECT_EQ(known, expected) << label;
      if (prayer > 100) {
        EXPECT_TRUE(c.knows_spell(SPELL_HEAL_MINOR_WOUNDS) && c.knows_spell(SPELL_LIGHT));
      }
      EXPECT_GE(c.hunger_limit, 144);
      EXPECT_LT(c.hunger_limit, 192);
    }
  }
}

TEST_F(CharacterTest, SkillRollsWithRaceAndClassTerms) {
  // Every draw 0: the skills are their fixed parts.
  static int zeros[200];
  // The draws are fed anew before each member, so that every set-up starts from the same run of
  // zeros.
  feed_random(zeros, 200);
  Character &golem = fresh_member(0, RACE_GOLEM, CLASS_BARBARIAN);
  init_new_character();
  // Skills are stored without a floor: this one ends at -265.
  EXPECT_DOUBLE_EQ(golem.values[skill_value_entry(SKILL_MAGIC)], 35 - 100 - 200);
  EXPECT_DOUBLE_EQ(golem.values[skill_value_entry(SKILL_SWIMMING)], 50 - 200 + 40);
  EXPECT_DOUBLE_EQ(golem.values[skill_value_entry(SKILL_DODGE)], 25 + 10);
  EXPECT_DOUBLE_EQ(golem.values[skill_value_entry(SKILL_TWO_HANDED_AXE)], 35 + 45 + 60);
  EXPECT_STREQ(golem.worn[WORN_RIGHT_HAND].name, "Battleaxe");  // 2-h axe compares before 2-h sword
  feed_random(zeros, 200);
  Character &merchant = fresh_member(1, RACE_HUMAN, CLASS_MERCHANT);
  current_character = 1;
  init_new_character();
  EXPECT_DOUBLE_EQ(merchant.values[skill_value_entry(SKILL_DODGE)], 25);
  EXPECT_DOUBLE_EQ(merchant.values[skill_value_entry(SKILL_TRADING)], 35 + 10 + 70);
  feed_random(zeros, 200);
  Character &priest = fresh_member(2, RACE_HUMAN, CLASS_PRIEST);
  current_character = 2;
  init_new_character();
  EXPECT_DOUBLE_EQ(priest.values[skill_value_entry(SKILL_HUNTING)], 35 + 10);
  EXPECT_DOUBLE_EQ(priest.values[skill_value_entry(SKILL_DETECTING)], 35 + 0 + 15);
  // Ends the fed draws; the hunger limits below are rolled normally and so are checked as ranges.
  feed_random(nullptr, 0);
  // Hunger limits by race.
  for (int race : {RACE_TROLL, RACE_FAIRY, RACE_HALFLING, RACE_ORC}) {
    fresh_member(3, race, CLASS_FIGHTER);
    current_character = 3;
    init_new_character();
    // Lowest limit by race, each range 48 wide: Troll 288 to below 336, Orc 144 to below 192,
    // Fairy and Halfling 96 to below 144.
    double low = race == RACE_TROLL ? 288 : race == RACE_ORC ? 144 : 96;
    EXPECT_GE(characters[3].hunger_limit, low) << race;
    EXPECT_LT(characters[3].hunger_limit, low + 48) << race;
  }
}

TEST_F(CharacterTest, RepeatedSetUpStartsAfresh) {
  Character &c = fresh_member(0, RACE_HUMAN, CLASS_THIEF);
  c.hunger = 77;
  // The member is not reset between rounds, so a set-up that added to the old backpack instead of
  // replacing it would soon pass six items.
  for (int i = 0; i < 5; i++) {
    init_new_character();
    int carried = 0;
    for (const Item &item : c.backpack) carried += item.name[0] != 0;
    EXPECT_LE(carried, 6);
    EXPECT_TRUE(pack_holds(c, "+1 Lockpicks"));
  }
  // Hunger and attributes belong to the caller: the set-up must leave both as it found them.
  EXPECT_DOUBLE_EQ(c.hunger, 77);
  EXPECT_EQ(c.attributes[ATTR_STRENGTH], 10);
}

}  // namespace
