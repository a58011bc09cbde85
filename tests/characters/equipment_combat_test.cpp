// Damage, armour class and defence with and without equipment, on the built
// item-type table: the item terms come in through the worn slots.
#include "character_fixture.h"
#include "characters/combat_values.h"
#include "characters/skills.h"
#include "items/item_combat.h"

namespace {

class EquipmentCombat : public test::CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    dir.link_game_file("items.dos");
    game.init_item_tables();
  }
  test::TempDir dir;
};

}  // namespace

TEST_F(EquipmentCombat, MeleeDamageUnarmedWithSwordAndWithShield) {
  Character &c = characters[0];
  c.attributes[ATTR_STRENGTH] = 30;
  c.attributes[ATTR_DEXTERITY] = 21;
  const int st = c.effective_strength(), dx = c.effective_dexterity();

  // Unarmed: St / 3 + Dx / 3, Martial arts adding nothing at 0.
  EXPECT_EQ(melee_damage_range(0, 0), st / 3 + dx / 3);

  // A sword: 2 St - 42 + 3a + (skill - 100) / 6.
  test::wear(c, WORN_RIGHT_HAND, "Long sword");
  const int a = artefact_weapon_bonus("Long sword");
  double d = 2.0 * st - 42 + 3 * a + (c.active_weapon_skill() - 100) / 6;
  if (a > d) d = a;
  EXPECT_EQ(melee_damage_range(0, 0), d < 1 ? 1 : static_cast<int>(d));

  // Unarmed with one shield halves the value; a shield in each hand gives 1.
  clear_item(c.worn[WORN_RIGHT_HAND]);
  test::wear(c, WORN_LEFT_HAND, "Small shield");
  EXPECT_EQ(melee_damage_range(0, 0), static_cast<int>((st / 3 + dx / 3) * 0.5));
  test::wear(c, WORN_RIGHT_HAND, "Small shield");
  EXPECT_EQ(melee_damage_range(0, 0), 1);
}

TEST_F(EquipmentCombat, ArmourClassAndDefenceAddTheWornItems) {
  Character &c = characters[0];
  c.attributes[ATTR_DEXTERITY] = 16;
  EXPECT_EQ(armour_class_bonus(0), 0);
  EXPECT_EQ(defence_bonus(0), 16 / 3);

  test::wear(c, WORN_ARMOUR, "Chain mail");
  test::wear(c, WORN_HELMET, "Helmet");
  test::wear(c, WORN_LEFT_HAND, "Small shield");
  const int ac = armour_value(c.worn[WORN_ARMOUR], 1) + armour_value(c.worn[WORN_HELMET], 1) +
                 armour_value(c.worn[WORN_LEFT_HAND], 1);
  EXPECT_GT(ac, 0);
  EXPECT_EQ(armour_class_bonus(0), ac);
  const int db = 16 / 3 + item_armour(c.worn[WORN_ARMOUR], 1) + item_armour(c.worn[WORN_HELMET], 1) +
                 item_armour(c.worn[WORN_LEFT_HAND], 1);
  EXPECT_EQ(defence_bonus(0), db);

  // The combat tactic moves the defence, not the armour.
  c.combat_tactic = 3;
  EXPECT_EQ(defence_bonus(0), db + 3);
  EXPECT_EQ(armour_class_bonus(0), ac);
  EXPECT_EQ(armour_class_bonus(8), -1);
  EXPECT_EQ(defence_bonus(8), -1);
}
