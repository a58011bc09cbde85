/*
 * Checks how mercenaries are rolled, offered, hired, replaced and dismissed by running the real
 * functions on the global tables and reading those tables back. Offers sit in mercenary_templates
 * and the party's hirelings in hired_mercenaries; in both an empty name marks a free place. Random
 * draws are queued with feed_random before a call and ended with a null feed after it. Key presses
 * are likewise scripted before the hire screen opens, with ESC last so that its loop ends.
 */
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>

#include "base/utilities.h"
#include "bestiary/creature_template.h"
#include "inventory/shops.h"
#include "items/item_fixture.h"
#include "map_turn/mercenaries.h"
#include "map_turn/mercenaries_view.h"
#include "ui/frame_state.h"
#include "ui/palette_colours.h"

namespace {

using platform::script_key;

class Mercenaries : public test::ItemTest {
 protected:
  // A generated mercenary takes its codes and weight from the guard's row, so known values are put
  // there. The row belongs to a global table, hence the copy kept for TearDown.
  void SetUp() override {
    test::ItemTest::SetUp();
    kept_guard_ = creature_templates[kind_mercenary_base];
    std::strcpy(creature_templates[kind_mercenary_base].Codes, "GRD");
    creature_templates[kind_mercenary_base].Weight = 180;
  }
  void TearDown() override {
    creature_templates[kind_mercenary_base] = kept_guard_;
    test::ItemTest::TearDown();
  }
  CreatureTemplate kept_guard_;
  // The name is what makes a place count as filled. The hit points differ by place, 100 for the
  // first and 101 for the second.
  void offer(int i, const char *name) {
    std::strcpy(mercenary_templates[i].Name, name);
    mercenary_templates[i].HitPoints = 100 + i;
  }
};

// With quality 1 the draws add to fixed bases: 65 + 10 = 75 hit points, 24 + 5 = 29 damage, 5 + 8
// = 13 armour. The draws must stand in the order the generator asks for them.
TEST_F(Mercenaries, ANewMercenaryIsAGuardWithRolledValues) {
  // name 0, quality roll 50, hit points 10, damage 5, armour 8, defence 2, picture 1
  const int draws[] = {0, 50, 10, 5, 8, 2, 1};
  feed_random(draws, 7);
  CreatureTemplate m = generate_mercenary();
  feed_random(nullptr, 0);
  EXPECT_STREQ(m.Name, "Waldemar the mercenary");
  EXPECT_STREQ(m.TheName, m.Name);
  EXPECT_STREQ(m.AName, m.Name);
  EXPECT_EQ(m.HitPoints, 75);
  EXPECT_EQ(m.Damage, 29);
  EXPECT_EQ(m.ArmourClass, 6);    // 13 halved by the light picture
  EXPECT_EQ(m.DefenceBonus, 15);  // 7 and 8
  EXPECT_EQ(m.ImageX, 144);
  EXPECT_EQ(m.ImageY, 192);
  EXPECT_EQ(m.LevelKind, kind_mercenary_special);
  EXPECT_STREQ(m.Codes, "GRD");
  EXPECT_EQ(m.Weight, 180);
  EXPECT_NE(m.Equipment[0].name[0], 0);
}

// The other rolls are 0, so the values are the bare bases times the quality: quality 3 gives 195
// hit points, 72 damage and 15 armour. The cases sit on the borders: 79 against 80 on the first
// roll, and 95 against 96 on the second.
TEST_F(Mercenaries, QualityRaisesEveryValue) {
  struct Case {
    int first, second, quality;
  };
  for (Case c : {Case{79, 0, 1}, Case{80, 0, 2}, Case{94, 0, 3}, Case{95, 95, 4}, Case{99, 96, 5}}) {
    const int draws[] = {0, c.first, c.second, 0, 0, 0, 0, 0};
    const int *d = draws;
    int n = 8;
    if (c.first < 95) {  // no second roll below 95
      // Static because d still points at it after this block has ended.
      static int shorter[7];
      shorter[0] = 0;
      shorter[1] = c.first;
      for (int i = 2; i < 7; ++i) shorter[i] = 0;
      d = shorter;
      n = 7;
    }
    feed_random(d, n);
    CreatureTemplate m = generate_mercenary();
    feed_random(nullptr, 0);
    EXPECT_EQ(m.HitPoints, 65 * c.quality) << c.first;
    EXPECT_EQ(m.Damage, 24 * c.quality) << c.first;
    EXPECT_EQ(m.ArmourClass, 5 * c.quality) << c.first;
  }
}

// The selection wraps within the filled offers and skips the empty places behind them. A hired
// offer goes to the first free hired place, and the later offers close the gap.
TEST_F(Mercenaries, TheHireScreenWalksTheUnbrokenListAndHires) {
  offer(0, "Ann the mercenary");
  offer(1, "Bo the mercenary");
  script_key(KEY_DOWN, 0);  // 1
  script_key(KEY_DOWN, 0);  // offer 2 is empty: back to 0
  script_key(KEY_UP, 0);    // from 0 to the last filled offer, 1
  script_key(KEY_H, 'H');   // upper case does not hire
  script_key(KEY_H, 'h');
  script_key(KEY_ESC, 27);
  hire_mercenaries();
  EXPECT_STREQ(hired_mercenaries[0].Name, "Bo the mercenary");
  EXPECT_EQ(hired_mercenaries[1].Name[0], 0);
  EXPECT_STREQ(mercenary_templates[0].Name, "Ann the mercenary");
  EXPECT_EQ(mercenary_templates[1].Name[0], 0);
  EXPECT_EQ(mercenary_selection, 0);  // the hired place is empty now

  // Hiring from the top moves the others up.
  offer(1, "Cy the mercenary");
  offer(2, "Di the mercenary");
  script_key(KEY_H, 'h');
  script_key(KEY_ESC, 27);
  hire_mercenaries();
  EXPECT_STREQ(hired_mercenaries[1].Name, "Ann the mercenary");
  EXPECT_STREQ(mercenary_templates[0].Name, "Cy the mercenary");
  EXPECT_STREQ(mercenary_templates[1].Name, "Di the mercenary");
  EXPECT_EQ(mercenary_templates[2].Name[0], 0);
}

// At the limit the hire key must neither take the offer nor write to the place just past the
// limit.
TEST_F(Mercenaries, TenHiredLeaveTheOffersAlone) {
  for (int i = 0; i < hired_mercenary_limit; ++i) std::strcpy(hired_mercenaries[i].Name, "Hired");
  offer(0, "Ann the mercenary");
  script_key(KEY_H, 'h');
  script_key(KEY_ESC, 27);
  hire_mercenaries();
  EXPECT_STREQ(mercenary_templates[0].Name, "Ann the mercenary");
  EXPECT_EQ(hired_mercenaries[hired_mercenary_limit].Name[0], 0);
}

TEST_F(Mercenaries, EachRestockOfTheShopsRenewsOneOffer) {
  static Item kept[shop_stock_capacity];
  std::memcpy(kept, shop_stock, sizeof kept);
  // Starting from empty stock makes the later count equal the number of wares this one restock
  // added.
  for (Item &item : shop_stock) clear_item(item);
  init_shops();
  for (int i = 0; i < 5; ++i) offer(i, "Old");
  restock_shops_and_mercenary();
  int renewed = 0;
  for (int i = 0; i < 5; ++i) renewed += std::strcmp(mercenary_templates[i].Name, "Old") != 0;
  EXPECT_EQ(renewed, 1);
  int stocked = 0;
  for (int row = 0; row < shop_count; ++row)
    for (int slot = 0; slot < shop_slots; ++slot) stocked += shop_stock[shop_slots * row + slot].name[0] != 0;
  EXPECT_EQ(stocked, shop_count - 1) << "one ware in every row but the one never restocked";
  std::memcpy(shop_stock, kept, sizeof kept);
}

TEST_F(Mercenaries, TheDailyReplacementAndADeathTouchOneSlotOnly) {
  for (int i = 0; i < 5; ++i) offer(i, "Old");
  const int draws[] = {3};
  feed_random(draws, 1);
  replace_random_mercenary();
  feed_random(nullptr, 0);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(std::strcmp(mercenary_templates[i].Name, "Old") != 0, i == 3) << i;

  std::strcpy(hired_mercenaries[0].Name, "Twin the mercenary");
  std::strcpy(hired_mercenaries[1].Name, "Twin the mercenary");
  // Both hirelings bear the same name, so only a dismissal by index leaves the first one alone.
  // The next two calls try an index just below and just past the table, which must change nothing.
  dismiss_hired_mercenary(1);
  dismiss_hired_mercenary(-1);
  dismiss_hired_mercenary(hired_mercenary_capacity);
  EXPECT_STREQ(hired_mercenaries[0].Name, "Twin the mercenary");
  EXPECT_EQ(hired_mercenaries[1].Name[0], 0);
}

TEST_F(Mercenaries, TheScreenMarksTheSelectionOrSaysThereIsNone) {
  BITMAP *keep = back_buffer;
  back_buffer = create_bitmap(640, 480);
  // Allegro leaves a new bitmap's pixels undefined, and a leftover pixel could pass for the
  // highlight bar.
  clear_to_color(back_buffer, 0);
  mercenary_selection = 0;
  draw_mercenary_screen();
  EXPECT_NE(getpixel(back_buffer, 230, 62), colour_highlight_bar);
  offer(0, "A");
  offer(1, "B");
  mercenary_templates[1].Damage = 25;
  mercenary_selection = 1;
  draw_mercenary_screen();
  // Rows are 18 pixels apart from y 58, so the second offer is probed at y 81 and the first at y
  // 63.
  EXPECT_EQ(getpixel(back_buffer, 230, 58 + 18 + 5), colour_highlight_bar);
  EXPECT_NE(getpixel(back_buffer, 230, 58 + 5), colour_highlight_bar);
  destroy_bitmap(back_buffer);
  back_buffer = keep;
}

}  // namespace
