// Reading items.dos at start-up: the built table is sound, and a missing or
// damaged one stops the game with a box naming the file.
#include <climits>
#include <cstdint>
#include <fstream>

#include "characters/combat_values.h"
#include "inventory/item_prices.h"
#include "inventory/shops.h"
#include "item_fixture.h"
#include "items/item_combat.h"
#include "items/item_generation.h"
#include "items/item_properties.h"
#include "platform/device.h"
#include "platform/device_script.h"

namespace {

// Binary mode keeps bytes of the image that look like line ends from being translated on systems
// that do so. The stream closes when the function returns, so the file is whole before a test
// loads it.
void write_bytes(const char *path, const std::vector<unsigned char> &bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char *>(bytes.data()), (std::streamsize)bytes.size());
}

// Goes through the parser and the image builder, so the tests that damage a byte or two start from
// a table that is good in all other places. The check is an EXPECT because an ASSERT cannot be
// used in a function that returns a value.
std::vector<unsigned char> fixture_image() {
  std::vector<ItemType> types;
  ItemTypeSourceError error;
  EXPECT_TRUE(parse_item_type_source(test::item_fixture_source(), types, error));
  return item_types_image(types);
}

TEST(ItemsDos, TheBuiltTableLoadsAndHoldsTheNamesTheGameMakes) {
  test::headless();
  test::TempDir dir;
  dir.link_game_file("items.dos");
  // Four bytes of count and 30000 bytes of records; the refusals tested below show that the size
  // has to match to the byte.
  ASSERT_EQ(test::file_size("items.dos"), 30004);
  char reason[160] = "";
  ASSERT_EQ(load_item_types("items.dos", reason, sizeof reason), 0) << reason;
  init_artefact_templates();
  // Kits, starting weapons, shop wares, the artificer's lists and the
  // appearances of the artefacts all need their kind from the table.
  struct Case {
    const char *name;
    int kind, weapon;
  } cases[] = {
      {"Short sword", 4, 0}, {"Hand axe", 4, 1},    {"2-h sword", 4, 2},   {"Battleaxe", 4, 3},
      {"Maul", 4, 4},        {"Flail", 4, 4},        {"Short bow", 4, 5},   {"Crossbow", 4, 6},
      {"Staff", 4, 7},       {"Spear", 4, 9},        {"Cudgel", 4, 4},      {"Sabre", 4, 0},
      {"Broadsword", 4, 0},  {"Greatsword", 4, 2},   {"Greataxe", 4, 3},    {"Mace", 4, 4},
      {"Morning star", 4, 4}, {"Long bow", 4, 5},    {"Dagger", 4, 10},     {"Quarterstaff", 4, 7},
      {"Strong short bow", 4, 5}, {"Falchion", 4, 0}, {"Sword", 4, 0},      {"Long spear", 4, 9},
      {"Small shield", 5, 8}, {"Large shield", 5, 8}, {"Tower shield", 5, 8},
      {"Skull cap", 9, 8},   {"Helmet", 9, 8},       {"Full helm", 9, 8},   {"Helm", 9, 8}, {"Crown", 9, 8},
      {"Hat", 9, 8},         {"Gloves", 7, 8},       {"Gauntlets", 7, 8},   {"Boots", 8, 8},
      {"Shoes", 8, 8},       {"Champons", 8, 8},     {"Cloak", 2, 8},       {"Cape", 2, 8},
      {"Robe", 3, 8},        {"Rags", 3, 8},         {"Leather armour", 3, 8}, {"Hard leather armour", 3, 8},
      {"Quilted armour", 3, 8}, {"Ring mail", 3, 8}, {"Scale mail", 3, 8},  {"Light plate", 3, 8},
      {"Full plate", 3, 8},  {"Clothes", 3, 8},      {"Fine clothes", 3, 8}, {"Royal clothes", 3, 8},
      {"Coat", 3, 8},        {"Shining plate", 3, 8}, {"Flute", 21, 8},     {"+1 Lockpicks", 1040, 8},
      {"Strange sword", 4, 0}, {"Strange long spear", 4, 9}, {"Strange 2-h sword", 4, 2},
      {"Strange full plate", 3, 8}, {"Strange scimitar", 4, 0}, {"Strange hand axe", 4, 1},
      {"The Vicious Sword", 4, 0}, {"Penador's club", 4, 4}, {"The Bloody Mace", 4, 4},
      {"Ghaner's crossbow", 4, 6}, {"The Staff of Orion", 4, 7},
      {"Strange champons", 8, 8}, {"Strange lockpicks", 1040, 8}, {"Strange morning star", 4, 4},
      {"Strange tower shield", 5, 8}, {"Strange light plate", 3, 8}, {"Strange coat", 3, 8},
      {"Green elixir", 12, 8},   {"Red potion", 12, 8},  {"Empty potion", 12, 8}, {"Empty scroll", 13, 8},
      {"Ring of fire tolerance", 6, 8}, {"Strange long bow", 4, 5}, {"Strange maul", 4, 4},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(item_slot_kind(c.name), c.kind) << c.name;
    // The 8 in the rows of other kinds is not compared. An armour's value doubles as its class, so
    // weapon_class need not give 8 for it: scale mail gives 6 in name_rules_test.cpp.
    if (c.kind == 4) EXPECT_EQ(weapon_class(c.name), c.weapon) << c.name;
  }
  // A name that is no weapon gives 8. The loop above skips the class of the Flute because its kind
  // is 21, so it is asked here.
  EXPECT_EQ(weapon_class("Flute"), 8);
  EXPECT_EQ(weapon_class("Rope"), 8);
  // Specific names keep their own weight although a general name comes first.
  struct Weight {
    const char *name;
    int pounds;
  } weights[] = {{"Sword", 10},  {"Long sword", 12}, {"Short sword", 7}, {"Greatsword", 22},
                 {"Helm", 5},    {"Helmet", 6},      {"Full helm", 8},   {"Leather armour", 12},
                 {"Hard leather armour", 16}, {"Plate", 45}, {"Full plate", 55}, {"Flute", 1}, {"Lute", 5}};
  // Helmet begins with Helm and Flute ends in the letters of Lute. Taking the shorter name would
  // give 5 pounds for both instead of 6 and 1.
  for (const Weight &w : weights) EXPECT_EQ(item_weight(w.name), w.pounds) << w.name;
}

TEST(ItemsDos, MissingShortLongAndBrokenTablesAreRefusedAndLeaveTheTableAlone) {
  test::headless();
  test::TempDir dir;
  std::vector<unsigned char> good = fixture_image();
  write_bytes("good.dos", good);
  char reason[160];
  ASSERT_EQ(load_item_types("good.dos", reason, sizeof reason), 0);
  // The count of the good load is kept for the last check: after six kinds of refusal it must
  // still stand. The records themselves are not compared.
  int count = item_type_count;

  EXPECT_EQ(load_item_types("none.dos", reason, sizeof reason), -1);
  EXPECT_NE(std::string(reason).find("missing"), std::string::npos);
  // One byte too few here and one too many below. The count and the records that are present stay
  // good, so it is the size alone that causes the refusal.
  std::vector<unsigned char> shorter(good.begin(), good.end() - 1);
  write_bytes("short.dos", shorter);
  EXPECT_EQ(load_item_types("short.dos", reason, sizeof reason), -1);
  std::vector<unsigned char> longer = good;
  longer.push_back(0);
  write_bytes("long.dos", longer);
  EXPECT_EQ(load_item_types("long.dos", reason, sizeof reason), -1);
  // The file keeps its right size, so only the count in its first four bytes is wrong: none, a
  // negative number, and one more than 300.
  for (int32_t bad : {0, -3, 301}) {
    std::vector<unsigned char> image = good;
    std::memcpy(image.data(), &bad, 4);
    write_bytes("count.dos", image);
    EXPECT_EQ(load_item_types("count.dos", reason, sizeof reason), -1) << bad;
  }
  // Forty letters written right behind the four bytes of the count cover the first record's name
  // and leave no closing zero in it. Reading such a name as a string would run on into the fields
  // that follow.
  std::vector<unsigned char> unterminated = good;
  std::memset(unterminated.data() + 4, 'x', 40);
  write_bytes("name.dos", unterminated);
  EXPECT_EQ(load_item_types("name.dos", reason, sizeof reason), -1);
  EXPECT_EQ(item_type_count, count);
}

// The armour values and the price of a type may be any 32-bit number: the
// table is read as it lies, and the values built on it stay inside 32 bits.
class ItemsDosValues : public test::ItemTest {};
using test::named;

TEST_F(ItemsDosValues, ArmourValuesAtTheEndsOfThirtyTwoBitsStayThereInUse) {
  test::TempDir dir;
  std::vector<ItemType> types;
  ItemTypeSourceError error;
  ASSERT_TRUE(parse_item_type_source(test::item_fixture_source(), types, error));
  for (ItemType &t : types) {
    // The whole name is compared, so Full plate and Light plate keep their own values. Both armour
    // fields get the same extreme, which lets one type serve the checks of armour class and of
    // defence.
    if (std::strcmp(t.name, "Plate") == 0) t.class_or_armour = t.armour_bonus = INT32_MAX;
    if (std::strcmp(t.name, "Cloak") == 0) t.class_or_armour = t.armour_bonus = INT32_MIN;
    if (std::strcmp(t.name, "Goblet") == 0) t.price = INT32_MAX;
  }
  write_bytes("items.dos", item_types_image(types));
  char reason[160] = "";
  ASSERT_EQ(load_item_types("items.dos", reason, sizeof reason), 0) << reason;

  Item broken = named("Plate");
  item_add_flag(broken, FLAG_BROKEN);
  // A broken armour counts half, rounded towards zero: 2147483647 / 2 = 1073741823.
  EXPECT_EQ(armour_value(broken, 1), INT32_MAX / 2);
  // From here on the words and signs push the value outwards from an end it already stands at. A
  // plain 32-bit sum would overflow, so the result has to stop at the end.
  EXPECT_EQ(armour_value(named("Godly Holy Plate"), 1), INT32_MAX);
  EXPECT_EQ(armour_value(named("Rusty Cloak"), 1), INT32_MIN);
  EXPECT_EQ(item_armour(named("+3 Plate"), 1), INT32_MAX);
  EXPECT_EQ(item_armour(named("-3 Cloak"), 1), INT32_MIN);
  EXPECT_EQ(item_price("Holy Goblet", 0), INT32_MAX);  // the price's words raise it past the top

  struct Case {
    const char *what, *armour, *helmet, *cloak;
    int32_t armour_class, defence;
  };
  // In the last case the sum is 2147483647 - 2147483648 = -1. The defence expected there is 3
  // higher, as 10 / 3 is a whole-number division: 3 - 1 = 2.
  const Case cases[] = {
      {"two at the top", "Godly Plate", "+2 Plate", "", INT32_MAX, INT32_MAX},
      {"two at the bottom", "", "Rusty Cloak", "Cloak", INT32_MIN, INT32_MIN},
      // One of each: the sum is made whole before it is bounded.
      {"one of each", "Plate", "", "Cloak", -1, 10 / 3 - 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // All three slots are set in each case, the unused ones with an empty name, so nothing worn in
    // the case before counts in the next.
    Character &m = test::plain_member(0);
    m.worn[WORN_ARMOUR] = named(c.armour);
    m.worn[WORN_HELMET] = named(c.helmet);
    m.worn[WORN_CLOAK] = named(c.cloak);
    EXPECT_EQ(armour_class_bonus(0), c.armour_class);
    EXPECT_EQ(defence_bonus(0), c.defence);
  }
  // The type table is global. Without this reload the extreme values would stay in it for the
  // tests that run later.
  test::load_item_types_from(test::item_fixture_source());
}

TEST(ItemsDos, AWellFormedTableWithoutADrawableKindLoadsAndTheGeneratorFallsBack) {
  test::headless();
  test::TempDir dir;
  // The record is made by hand because the parser refuses a source that lacks a kind the generator
  // draws. The loader does not ask for those kinds, so such a file can reach the generator.
  ItemType sword{};
  std::strcpy(sword.name, "Sword");
  sword.slot_kind = 4;
  sword.generation_base = 1;
  write_bytes("sword.dos", item_types_image({sword}));
  // Loading the one-sword file replaces the global table, so its records and count are put aside
  // here and put back at the end. The checks in between are EXPECTs, which go on after a failure
  // and so still reach the restore. Being static keeps the copy off the stack.
  static ItemType kept[item_type_capacity];
  std::memcpy(kept, item_types, sizeof kept);
  int kept_count = item_type_count;
  char reason[160] = "";
  EXPECT_EQ(load_item_types("sword.dos", reason, sizeof reason), 0) << reason;
  EXPECT_EQ(item_type_count, 1);
  // Armour, cloaks and the other kinds have no type: the draws end anyway.
  for (int code : {GEN_SHOP_EQUIPMENT, GEN_SHOP_ARMOUR, GEN_WORLD_ENCOUNTER})
    for (int i = 0; i < 20; ++i) EXPECT_NE(generate_random_item(code, -1).name[0], 0) << code;
  std::memcpy(item_types, kept, sizeof kept);
  item_type_count = kept_count;
}

// The ends of every range are allowed and land in their fields whole; the
// slot names give the kinds the rules test.
TEST(ItemsDos, NumbersAtTheEndsOfTheirRangesAndSlotNamesBuild) {
  std::vector<ItemType> types;
  ItemTypeSourceError error;
  const std::string source = std::string(test::item_fixture_source()) +
                             "type \"Top\" slot lockpicks price 1000000 attack 100 class 10 defence 100 weight 1000"
                             " level 12 throw 100 666\n"
                             "type \"Bottom\" slot curio price 0 attack -100 armour 0 defence -100 weight 0"
                             " level 0 throw 0 1\n";
  ASSERT_TRUE(parse_item_type_source(source, types, error)) << error.line << ": " << error.reason;
  // The two lines were added behind the fixture's source and the types keep the order of the
  // source, so Top is the last but one and Bottom the last.
  const ItemType &top = types[types.size() - 2], &bottom = types.back();
  EXPECT_EQ(top.slot_kind, SLOT_LOCKPICKS);
  EXPECT_EQ(top.price, 1000000);
  EXPECT_EQ(top.attack_bonus, 100);
  // The class goes into the field that holds the armour value for armours; class 10 is the
  // dagger's.
  EXPECT_EQ(top.class_or_armour, WEAPON_DAGGER);
  EXPECT_EQ(top.armour_bonus, 100);
  EXPECT_EQ(top.weight, 1000);
  // The base is the level plus one: level 12 gives 13, and level 0 of Bottom gives 1.
  EXPECT_EQ(top.generation_base, 13);
  // The first number after throw is the damage and the second the range.
  EXPECT_EQ(top.throw_damage, 100);
  EXPECT_EQ(top.throw_range, 666);
  EXPECT_EQ(bottom.slot_kind, SLOT_HEAD_TROPHY);
  EXPECT_EQ(bottom.attack_bonus, -100);
  EXPECT_EQ(bottom.armour_bonus, -100);
  EXPECT_EQ(bottom.generation_base, 1);
  EXPECT_EQ(bottom.throw_range, 1);
  // The throw clause itself makes the type throwable, even with a damage of 0.
  EXPECT_EQ(bottom.throwable, 1);
}

TEST(ItemsDos, ATableWithoutAKindTheGeneratorDrawsIsRefused) {
  std::vector<ItemType> types;
  ItemTypeSourceError error;
  // The line is well formed, but a table of weapons alone has no type of kind 2, the kind of
  // cloaks, and the reason must name that kind.
  EXPECT_FALSE(parse_item_type_source("type \"Sword\" slot weapon class 0 level 1\n", types, error));
  EXPECT_NE(error.reason.find("slot kind 2"), std::string::npos) << error.reason;
  // An unknown word inside a type is reported with its line, counted from 1.
  EXPECT_FALSE(parse_item_type_source("type \"Sword\" slot weapon colour 3\n", types, error));
  EXPECT_EQ(error.line, 1);
  EXPECT_FALSE(parse_item_type_source("thing \"Sword\"\n", types, error));
}

TEST(ItemsDos, StartUpStopsWithABoxOnABrokenTable) {
  test::headless();
  test::TempDir dir;
  bool exited = false;
  // No items.dos is linked into the directory, so start-up cannot load the table. The exit arrives
  // here as an exception, which lets the test go on and look at the box.
  try {
    game.init_item_tables();
  } catch (const platform::ProcessExit &e) {
    exited = true;
    EXPECT_EQ(e.code, 0);
  }
  ASSERT_TRUE(exited);
  // This has to be an ASSERT, since back() on an empty list is undefined.
  ASSERT_FALSE(platform::script().boxes.empty());
  EXPECT_EQ(platform::script().boxes.back().caption, "Tamvorisk");
  EXPECT_NE(platform::script().boxes.back().text.find("items.dos"), std::string::npos);
}

TEST(ItemsDos, StartUpFillsTheTablesFromTheBuiltFile) {
  test::headless();
  test::TempDir dir;
  dir.link_game_file("items.dos");
  // One call loads the file and fills the artefact templates and the shops as well, which is why
  // all three are looked at below.
  game.init_item_tables();
  EXPECT_GT(item_type_count, 50);
  EXPECT_EQ(game.item_type_count, item_type_count);
  // With 76 templates the last index is 75, the one read on the next line.
  EXPECT_EQ(game.artefact_count, 76);
  EXPECT_STREQ(game.artefact_templates[75].name, "The Vicious Sword");
  EXPECT_EQ(game.artefact_templates[73].weight, 20);
  EXPECT_EQ(shops[13].stock_size, 8);
  EXPECT_DOUBLE_EQ(shops[29].price_factor, 1.8);
  EXPECT_EQ(shops[18].ware_kind, 666);
}
}  // namespace
