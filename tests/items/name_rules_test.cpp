// What the name of an item says about it: slot kind, weapon class, weight,
// combat values, resistances and the names shown to the player.
#include <cstdint>
#include <string>
#include <vector>

#include "characters/skills.h"
#include "characters/worn_effects.h"
#include "inventory/trader_wares.h"
#include "item_fixture.h"
#include "items/item_combat.h"
#include "items/item_properties.h"
#include "spells/spell_table.h"

namespace {
using test::ItemTest;
using test::named;

TEST_F(ItemTest, SlotKindWeaponClassWeightAndHandsFollowTheName) {
  struct Case {
    const char *name;
    // A kind of -1 means that none was found, yet the name may still have a weight, as Warhammer
    // has 27. Words change the weight and leave kind and class alone: a long sword weighs 12, an
    // Elven one 7, an orcish one 15 and a Holy godly one 0. Scale mail has armour value 6, which
    // is also the class of a crossbow, so its row expects class 6 and two hands.
    int kind, weapon, weight, two_hands;
  } cases[] = {
      {"Long sword", 4, 0, 12, 0},
      {"Sword", 4, 0, 10, 0},
      {"+3 Dwarven mithril long sword of fear", 4, 0, 12, 0},
      {"Elven long sword", 4, 0, 7, 0},
      {"+2 Cursed orcish long sword", 4, 0, 15, 0},
      {"Holy godly long sword", 4, 0, 0, 0},
      {"Orcish battleaxe", 4, 3, 23, 1},
      {"Iron mace", 4, 4, 21, 0},
      {"Huge club", 4, 4, 16, 0},
      {"Strong short bow", 4, 5, 3, 1},
      {"Crossbow", 4, 6, 8, 1},
      {"Staff", 4, 7, 6, 1},
      {"Dagger", 4, 10, 2, 0},
      {"The sword of roots", 4, 0, 10, 0},
      {"The Demonaxe", 4, 3, 35, 1},
      {"The Mystery Bow", 4, 5, 1, 1},
      {"The Vicious Sword", 4, 0, 2, 0},
      {"Jakhob's maul", 4, 4, 70, 1},
      {"The Heavenly Plate", 3, 8, 20, 0},
      {"Weightless scale mail", 3, 6, 0, 1},
      {"25 arrows", 10, 8, 3, 0},
      {"30 Elven arrows", 10, 8, 2, 0},
      {"100 bolts", 11, 8, 15, 0},
      {"Potion of light", 12, 8, 0, 0},
      {"Elixir of mana", 12, 8, 0, 0},
      {"Wand of fire dart", 16, 8, 1, 0},
      {"Wand of recharge", -1, 8, 1, 0},
      {"Book of light", 14, 8, 2, 0},
      {"Scroll of light", 13, 8, 0, 0},
      {"Empty scroll", 13, 8, 0, 0},
      {"Ring of mana", 6, 8, 0, 0},
      {"Diamond ring of mana", 6, 8, 0, 0},
      {"Amulet of health", 1, 8, 0, 0},
      {"Lotus flower", 17, 8, 0, 0},
      {"Strange mushroom", 17, 8, 0, 0},
      {"Flute", 21, 8, 1, 0},
      {"Harp", 21, 8, 0, 0},
      {"+1 Lockpicks", 1040, 8, 0, 0},
      {"Ruby", 19, 8, 0, 0},
      {"Giant pearl", 19, 8, 1, 0},
      {"Key of the sun", 20, 8, 0, 0},
      {"Ruby key", 20, 8, 0, 0},
      {"Crown key", 9, 1, 3, 0}  /* the armour value doubles as the class */,
      {"Goblet", 15, 8, 1, 0},
      {"Warhammer", -1, 8, 27, 0},
      {"Nothing known", -1, 8, 0, 0},
  };
  // The four rules take the bare name and need no Item, so each row is a plain string put to all
  // of them.
  for (const Case &c : cases) {
    EXPECT_EQ(item_slot_kind(c.name), c.kind) << c.name;
    EXPECT_EQ(weapon_class(c.name), c.weapon) << c.name;
    EXPECT_EQ(item_weight(c.name), c.weight) << c.name;
    EXPECT_EQ(requires_two_hands(c.name), c.two_hands) << c.name;
  }
}

TEST_F(ItemTest, SmallNameTestsAndBreakage) {
  EXPECT_EQ(is_food_item("Food ration"), 1);
  // The answer is a kind and not a yes or no: 1 for a ration, 2 for a mushroom, 0 for what is no
  // food.
  EXPECT_EQ(is_food_item("Black mushroom"), 2);
  EXPECT_EQ(is_food_item("Long sword"), 0);
  EXPECT_EQ(is_drinkable("Potion of light"), 1);
  // The word Broken is enough to make a potion undrinkable, although its slot name is still in the
  // text.
  EXPECT_EQ(is_drinkable("Broken potion of light"), 0);
  EXPECT_EQ(is_readable("Scroll of light"), 1);
  EXPECT_EQ(is_cursed(named("Cursed ring of mana")), 1);
  // An artefact is known by its spelling. A capital after "The" counts, and so does an owner's
  // name as in Felix's; the same name with a small letter after "The" does not.
  EXPECT_EQ(is_artefact(named("The Rataxe")), 1);
  EXPECT_EQ(is_artefact(named("Felix's helm")), 1);
  EXPECT_EQ(is_artefact(named("The rataxe")), 0);
  EXPECT_EQ(rechargeable_kind(named("Wand of fire dart")), 1);
  EXPECT_EQ(rechargeable_kind(named("Wand of recharge")), 0);
  // Wands answer 1 and gems 2, so a caller can tell them apart; the wand of recharge itself
  // answers 0.
  EXPECT_EQ(rechargeable_kind(named("Gem of seeing")), 2);
  struct Case {
    const char *name;
    int breakage;
  } cases[] = {{"Potion of light", 2},  {"Broken potion of light", 2}, {"Ring of mana", 0},
               {"Long sword", 1},       {"Nothing known", 0},          {"Cloak", 0},
               {"Food ration", 0},      {"Ruby", 0},                   {"Scale mail", 1}};
  // Potions answer 2 whether or not they are broken already, long sword and scale mail 1. A cloak
  // answers 0 although it is worn like the mail.
  for (const Case &c : cases) EXPECT_EQ(breakage_kind(c.name), c.breakage) << c.name;
}

TEST_F(ItemTest, TradersBuyOnlyTheirOwnWares) {
  // The rule is handed only a name and reads the trader from the globals service_code and
  // current_shop, so each must be set before the call.
  service_code = 506;
  EXPECT_EQ(trader_buys_item(""), 1);
  service_code = 10;
  EXPECT_EQ(trader_buys_item("Long sword"), 1);
  EXPECT_EQ(trader_buys_item("Scale mail"), 0);
  // The code goes back to 0 so that the shop number decides. Left at 10, the trader would still be
  // the one who takes the sword and refuses the mail.
  service_code = 0;
  current_shop = 25;
  EXPECT_EQ(trader_buys_item("Potion of light"), 1);
  EXPECT_EQ(trader_buys_item("Long sword"), 0);
  current_shop = 16;
  EXPECT_EQ(trader_buys_item("Long sword"), 1);
  EXPECT_EQ(trader_buys_item("Scale mail"), 1);
  current_shop = 28;
  EXPECT_EQ(trader_buys_item("Gold idol"), 1);
  current_shop = 666;  // a trader outside the table deals in nothing listed
  EXPECT_EQ(trader_buys_item("Long sword"), 0);
}

TEST_F(ItemTest, MaterialBonusAndWeaponDamage) {
  struct Case {
    const char *name;
    // A long sword brings 6 of its own, so +12 gives 18 and -10 gives -4: the damage may fall
    // below zero. A dagger brings 3, which makes 4 with Elven (+1) and 0 with Orcish rusty (-3).
    // Godly holy does more than add its 12, as the dagger then gives 120 and not 15.
    int bonus, damage;
  } cases[] = {
      {"+12 Long sword", 12, 18},        {"-10 Long sword", -10, -4},   {"+20 Long sword", 20, 26},
      {"Long sword", 0, 6},              {"Orcish rusty dagger", -3, 0}, {"Godly holy dagger", 12, 120},
      {"Godly holy battleaxe", 12, 168}, {"Elven dagger", 1, 4},        {"The Fool's Arm", 0, 24},
      {"+2 The Freezer", 2, 2},         {"Nothing known", 0, 0},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(material_bonus(c.name), c.bonus) << c.name;
    EXPECT_EQ(artefact_weapon_bonus(c.name), c.damage) << c.name;
  }
  EXPECT_EQ(material_bonus("Rusty -3 The Divine Lockpicks"), 25);
}

// The levels a name's signs give, as the rule first stood: "+20" down to
// "+1" (and "-12" down to "-1") looked for in turn, the first found counts.
int level_by_search(const std::string &name, char sign, int top) {
  // Counting down lets the longer number win: "+12" is found at 12 before "+1" can match. A number
  // above the top falls back to its first digit, so "+21" gives 2, while "+200" gives 20. The
  // place in the name does not matter: "+9 +10 +2" gives 10.
  for (int n = top; n >= 1; n--)
    if (name.find(sign + std::to_string(n)) != std::string::npos) return n;
  // No sign with a level from 1 to top was found; "+0" and "+05" end here too.
  return 0;
}

TEST_F(ItemTest, TheLevelsOfANamesSignsAreThoseOfTheSearchFromTheTopDown) {
  // Names of signs, digits and blanks only: no material word adds to them.
  std::vector<std::string> names = {"", "+", "-", "+0", "+05", "+21", "+20", "+200", "+123", "-13", "-12",
                                    "-120", "+3 -4", "++12", "+-7", "-+9", "+1+19", "+9 +10 +2", "x+7x"};
  const char alphabet[] = "+-0123456789 x";
  // A fixed start makes the same 20000 names in each run, so a failure can be repeated.
  uint32_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    std::string name;
    // The product wraps at 32 bits, which is well defined for an unsigned type.
    state = state * 1664525u + 1013904223u;
    // The top four bits give a length from 0 to 15, so empty names occur as well.
    const int length = static_cast<int>(state >> 28);
    for (int k = 0; k < length; ++k) {
      state = state * 1664525u + 1013904223u;
      // The size of the array counts its closing zero, and taking 1 off leaves the 14 characters.
      // The top eight bits are used because the low bits of such a generator repeat after a few
      // steps.
      name += alphabet[(state >> 24) % (sizeof alphabet - 1)];
    }
    names.push_back(name);
  }
  // The plus level runs up to 20 and the minus level only to 12, and the two are added up: "+3 -4"
  // gives -1. "-13" is past the end and gives -1 by its first digit, "-120" gives -12.
  for (const std::string &name : names)
    ASSERT_EQ(material_bonus(name.c_str()), level_by_search(name, '+', 20) - level_by_search(name, '-', 12))
        << '"' << name << '"';
}

TEST_F(ItemTest, ArmourAndDefenceOfWornItems) {
  struct Case {
    const char *name;
    // A broken item counts half of both values, rounded towards zero: a -1 Scale mail has 6 - 1 =
    // 5 and gives 2, and its defence of -1 gives 0.
    bool broken;
    int ac, db;
  } cases[] = {
      {"Scale mail", false, 6, 0},         {"+2 Scale mail", false, 8, 2},
      {"-1 Scale mail", true, 2, -0},      {"Orcish rusty -3 cloak", true, -2, -2},
      {"Amulet of protection", false, 3, 0}, {"+1 Amulet of protection", false, 4, 1},
      {"The Adamantium Plate", false, 28, -2}, {"The Heavenly Plate", false, 15, -1},
      {"Black crown", false, 3, 3},        {"Cloak of defence", false, 1, 3},
      {"Large shield", true, 1, 2},        {"Godly holy small shield", false, 104, 14},
  };
  for (const Case &c : cases) {
    Item item = named(c.name);
    // The mark is set on the item and not written into the name, so the name in the table stays
    // free of it.
    if (c.broken) mark_broken(item);
    EXPECT_EQ(armour_value(item, 0), c.ac) << c.name;
    EXPECT_EQ(item_armour(item, 1), c.db) << c.name;
  }
  // The shown name decides in mode 0, the true name in mode 1.
  Item hidden = make_item("+3 Scale mail", "Strange scale mail", 0);
  // The name shown has no sign and gives the plain 6; the +3 of the true name makes it 9.
  EXPECT_EQ(armour_value(hidden, 0), 6);
  EXPECT_EQ(armour_value(hidden, 1), 9);
}

TEST_F(ItemTest, BowRangesAndThrowing) {
  EXPECT_EQ(bow_range("Short bow"), 22);
  EXPECT_EQ(bow_range("Long bow"), 35);
  // Elven adds 3 to the long bow's 35, just as it takes a thrown dagger from 8 to 11 below.
  EXPECT_EQ(bow_range("Elven long bow"), 38);
  EXPECT_EQ(bow_range("Godly light crossbow"), 52);
  EXPECT_EQ(bow_range("Long bow and crossbow"), 40);
  EXPECT_EQ(bow_range("The Mystery Bow"), 42);
  struct Case {
    // The two names differ where the player has not learnt the true one. The +2 Dagger is shown as
    // a Strange dagger and still does 4 + 2 = 6, so its hidden sign counts for the damage.
    const char *name, *shown;
    int throwable, damage, range;
  } cases[] = {
      {"Dagger", "Dagger", 1, 4, 8},
      {"+2 Dagger", "Strange dagger", 1, 6, 8},
      {"Elven dagger", "Elven dagger", 1, 5, 11},
      {"The Heartseeker", "The Heartseeker", 1, 5, 666},
      {"Ex's spear", "Ex's spear", 1, 9, 8},
      {"Spear", "Li'oop", 1, 36, 8},
      {"Long sword", "Long sword", 0, 0, 0},
  };
  // What cannot be thrown must answer 0 for damage and range as well, as the Long sword row asks.
  for (const Case &c : cases) {
    Item item = make_item(c.name, c.shown, 0);
    EXPECT_EQ(is_throwing_weapon(item), c.throwable) << c.name;
    EXPECT_EQ(throw_damage(item), c.damage) << c.name;
    EXPECT_EQ(throw_range(item), c.range) << c.name;
  }
}

TEST_F(ItemTest, WeaponPowers) {
  EXPECT_EQ(is_magic_weapon("Elven dagger"), 1);
  EXPECT_EQ(is_magic_weapon("+1 Dagger"), 1);
  EXPECT_EQ(is_magic_weapon("The Freezer"), 1);
  EXPECT_EQ(is_magic_weapon("Dagger"), 0);
  EXPECT_EQ(can_stun(named("The Steel Claw")), 1);
  EXPECT_EQ(can_stun(named("Mace of stunning")), 1);
  // The same weapon under a strange name does not stun: this power depends on the name shown.
  EXPECT_EQ(can_stun(make_item("The Steel Claw", "Strange flail", 0)), 0);
  EXPECT_EQ(is_bloodthirsty_weapon(named("Dagger of bloodthirst")), 1);
  EXPECT_EQ(backstab_bonus(named("The Backstabber")), 30);
  EXPECT_EQ(backstab_bonus(named("Dagger")), 0);
}

TEST_F(ItemTest, ItemResistancesByKind) {
  struct Case {
    const char *name;
    // One value for each kind of harm, fire first and poison fifth. A harm named in the item fills
    // its own column, with 20 for tolerance, 40 for resistance and 100 for immunity. With no harm
    // named all six are filled, by 20 for resistance and 100 for immunity.
    int r[6];
  } cases[] = {
      {"Ring of fire resistance", {40, 0, 0, 0, 0, 0}},
      {"Small shield of fire immunity", {100, 0, 0, 0, 0, 0}},
      {"Cloak of immunity", {100, 100, 100, 100, 100, 100}},
      {"Ring of resistance", {20, 20, 20, 20, 20, 20}},
      {"Ring of poison tolerance", {0, 0, 0, 0, 20, 0}},
      {"Obsidian mace", {10, 10, 10, 10, 10, 10}},
      {"The Elemental Shield", {50, 50, 0, 0, 0, 0}},
      {"Amulet of Choujin", {30, 30, 30, 30, 30, 30}},
      {"Helmet of braveness", {0, 0, 0, 0, 0, 30}},
  };
  for (const Case &c : cases)
    for (int kind = 0; kind < 6; kind++) EXPECT_EQ(item_resistances(named(c.name), kind), c.r[kind]) << c.name << " kind " << kind;
  EXPECT_EQ(item_resistances(named("Cloak of immunity"), 9), 100);  // only the common part
}

TEST_F(ItemTest, MemberResistancesAddWornItemsAndStopAtAHundred) {
  Character &c = characters[0];
  // Taken before anything is put on, so the sum below holds whatever the race brings.
  int race_fire = resistance_value(0, HARM_FIRE);
  c.worn[WORN_RIGHT_RING] = named("Ring of fire resistance");
  c.worn[WORN_LEFT_RING] = named("Ring of fire resistance");
  // Two equal rings both count, 40 + 40 = 80, on top of the race's share.
  EXPECT_EQ(resistance_value(0, HARM_FIRE), race_fire + 80 > 100 ? 100 : race_fire + 80);
  c.worn[WORN_NECK] = named("Amulet of fire resistance");
  EXPECT_EQ(resistance_value(0, HARM_FIRE), 100);
  c.attributes[ATTR_WILLPOWER] = 4;
  EXPECT_EQ(resistance_value(0, HARM_FEAR), 0);
  // A golem has full resistance to fear even with a willpower of 1, while the member above gets 0
  // with 4.
  characters[1].race = RACE_GOLEM;
  characters[1].attributes[ATTR_WILLPOWER] = 1;
  EXPECT_EQ(resistance_value(1, HARM_FEAR), 100);
  int cold = resistance_value(2, HARM_COLD);
  characters[2].status[STATUS_FIRE_SHIELD] = 1;
  EXPECT_EQ(resistance_value(2, HARM_COLD), cold);  // a fire shield guards against fire only
}

TEST_F(ItemTest, WornItemStatesComeAndGoWithTheItems) {
  Character &c = characters[0];
  party_spell_states[0][STATUS_INVISIBLE] = 30;  // cast, not given by an item
  c.status[STATUS_INVISIBLE] = 1;
  c.worn[WORN_RIGHT_RING] = named("Ring of giant strength");
  apply_worn_item_effects(c);
  // A state given by an item is held as 25501, far from the 30 of the cast one. The two must be
  // told apart, because the next call takes back only what items gave.
  EXPECT_EQ(party_spell_states[0][STATUS_GIANT_STRENGTH], 25501);
  EXPECT_EQ(c.status[STATUS_GIANT_STRENGTH], 1);
  // Taking the ring off changes no state by itself; the effects have to be applied again after the
  // slot is cleared.
  clear_item(c.worn[WORN_RIGHT_RING]);
  apply_worn_item_effects(c);
  EXPECT_EQ(party_spell_states[0][STATUS_GIANT_STRENGTH], 0);
  EXPECT_EQ(c.status[STATUS_GIANT_STRENGTH], 0);
  EXPECT_EQ(party_spell_states[0][STATUS_INVISIBLE], 30);
  // A race can give a state in the same way, with nothing worn.
  characters[1].race = RACE_TROLL;
  apply_worn_item_effects(characters[1]);
  EXPECT_EQ(party_spell_states[1][STATUS_REGENERATION], 25501);
  characters[2].worn[WORN_NECK] = named("Amulet of Choujin");
  apply_worn_item_effects(characters[2]);
  EXPECT_EQ(party_spell_states[2][SPELL_LEVITATION], 25501);
  // Member 1 got regeneration as a troll. This one is a troll too, but the name makes the call
  // pass over it.
  std::strcpy(characters[3].name, "#NOTHING");
  characters[3].race = RACE_TROLL;
  apply_worn_item_effects(characters[3]);
  EXPECT_EQ(party_spell_states[3][STATUS_REGENERATION], 0);
}
}  // namespace
