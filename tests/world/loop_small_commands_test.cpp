// The smaller commands: the explored-cells map, choosing a member, the
// combat tactic, swapping places, the wish and the items lying here.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/utilities.h"
#include "characters/exploration_view_state.h"
#include "characters/skills.h"
#include "items/item_operations.h"
#include "map_turn/small_commands.h"
#include "platform/device.h"
#include "spells/spell_state.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "world_fixture.h"

using namespace world_test;
using platform::script_key;

namespace {

class Small : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    on_open_ground();
    for (int m = 0; m < 8; ++m) {
      std::snprintf(characters[m].name, sizeof characters[m].name, "M%d", m);
      characters[m].dead = 0;
    }
  }
  void lay(int i, const char *name) {
    ground_items[i] = make_item(name, name, 0);
    ground_items[i].x = party_x;
    ground_items[i].y = party_y;
  }
  std::string said() const { return message_buffer; }
};

TEST_F(Small, ChoosingMovesInTwoColumnsOfFour) {
  struct Case {
    int start, scancode, character, expected;
  };
  const Case cases[] = {
      {2, KEY_UP, 0, 6},   {6, KEY_DOWN, 0, 2},  {1, KEY_DOWN, 0, 5}, {5, KEY_UP, 0, 1},
      {0, KEY_LEFT, 0, 7}, {7, KEY_RIGHT, 0, 0}, {3, KEY_COMMA, ',', 2}, {3, KEY_STOP, '.', 4},
      {0, KEY_6, '6', 5},
  };
  for (const Case &k : cases) {
    last_chosen_member = static_cast<int16_t>(k.start);
    script_key(k.scancode, k.character);
    script_key(KEY_ENTER, 13);
    EXPECT_EQ(choose_party_member(0), k.expected) << k.start;
    EXPECT_EQ(last_chosen_member, k.expected);
    EXPECT_EQ(choosing_member, 0);
  }
}

TEST_F(Small, ModesRefuseTheWrongMembersAndEscCancels) {
  characters[0].dead = 1;
  script_key(KEY_ENTER, 13);  // refused: member 0 is dead
  script_key(KEY_2, '2');
  script_key(KEY_SPACE, ' ');
  EXPECT_EQ(choose_party_member(1), 1);
  last_chosen_member = 1;
  script_key(KEY_ENTER, 13);  // refused: member 1 lives
  script_key(KEY_ESC, 27);
  EXPECT_EQ(choose_party_member(2), -1);
  EXPECT_EQ(last_chosen_member, 1);
  // One character: the moving keys do nothing.
  std::strcpy(characters[1].name, "#NOTHING");
  last_chosen_member = 0;
  script_key(KEY_DOWN, 0);
  script_key(KEY_5, '5');
  script_key(KEY_ENTER, 13);
  EXPECT_EQ(choose_party_member(0), 0);
}

TEST_F(Small, SwappingMovesRecordsAndSpellRows) {
  current_character = 1;
  party_spell_states[1][44] = 30;
  party_spell_states[6][2] = 25501;
  characters[1].own_index = 1;
  characters[6].own_index = 6;
  script_key(KEY_7, '7');
  script_key(KEY_ENTER, 13);
  swap_positions();
  EXPECT_STREQ(characters[1].name, "M6");
  EXPECT_STREQ(characters[6].name, "M1");
  EXPECT_EQ(characters[1].own_index, 1);
  EXPECT_EQ(characters[6].own_index, 6);
  EXPECT_EQ(party_spell_states[6][44], 30);
  EXPECT_EQ(party_spell_states[1][2], 25501);
  EXPECT_EQ(current_character, 1);
  std::memset(party_spell_states, 0, sizeof party_spell_states);
  script_key(KEY_ESC, 27);
  swap_positions();
  EXPECT_STREQ(characters[1].name, "M6");
}

// While the partner is chosen the panel frames both: the current member, who
// swaps, in its own colour and the partner under the cursor in the other.
TEST_F(Small, SwappingShowsTheMemberWhoSwaps) {
  current_character = 2;
  platform::script().snapshot_at_read = 0;
  script_key(KEY_ESC, 27);
  swap_positions();
  BITMAP *asked = platform::script().snapshot;
  ASSERT_NE(asked, nullptr);
  // The frames' top-left corners on the screen: the panel lies at (366, 10).
  EXPECT_EQ(getpixel(asked, 366 + 11 + 61 * 2, 10 + 7), colour_accent);  // member 3, who swaps
  EXPECT_EQ(getpixel(asked, 366 + 11, 10 + 7), colour_highlight_bar);  // member 1 under the cursor
  EXPECT_EQ(swapping_member, -1);
}

TEST_F(Small, TacticStepsWithinItsBounds) {
  // A member with a sword skill of 120 and no weapon worn fights with the
  // best of its weapon skills.
  Character &c = characters[0];
  c.values[skill_value_entry(SKILL_SWORD)] = 120;
  c.values[skill_value_entry(SKILL_MARTIAL_ARTS)] = 120;
  const int skill = c.active_weapon_skill();
  const int most = (skill - 100) / 4;
  for (int i = 0; i < 25; ++i) script_key(KEY_UP, 0);
  script_key(KEY_ENTER, 13);
  combat_tactic_dialog();
  EXPECT_EQ(c.combat_tactic, most < 20 ? most : 20);
  for (int i = 0; i < 40; ++i) script_key(KEY_DOWN, 0);
  script_key(KEY_ENTER, 13);
  combat_tactic_dialog();
  EXPECT_EQ(c.combat_tactic, -10);
  script_key(KEY_UP, 0);
  script_key(KEY_ESC, 27);
  combat_tactic_dialog();
  EXPECT_EQ(c.combat_tactic, -10);
}

TEST_F(Small, GroundItemListIsBounded) {
  list_ground_items();
  EXPECT_EQ(said(), "There are no items on the ground. ");
  lay(0, "Dagger");
  lay(9, "Rope");
  message_buffer[0] = 0;
  list_ground_items();
  EXPECT_EQ(said(), "Items that are lying here: Dagger, Rope. ");
  // Long names and more than thirty items: the text ends in " (plus more)."
  // and fits its buffer.
  for (int i = 20; i < 60; ++i) lay(i, "An uncommonly long name for a small brass key");
  message_buffer[0] = 0;
  list_ground_items();
  std::string text = said();
  EXPECT_NE(text.find(" (plus more)."), std::string::npos);
  EXPECT_LT(std::strlen(format_buffer), sizeof format_buffer);
}

TEST_F(Small, WishGivesTheEnteredItemAndCancelMakesNone) {
  std::string sixty(60, 'w');
  platform::script_text(sixty.c_str());
  script_key(KEY_ENTER, 13);
  wish(2);
  EXPECT_EQ(std::string(characters[2].backpack[0].name), std::string(59, 'w'));  // the record holds 59
  EXPECT_NE(said().find("M2's backpack feels heavier."), std::string::npos);
  script_key(KEY_ESC, 27);
  wish(2);
  EXPECT_STREQ(characters[2].backpack[1].name, "");
}

TEST_F(Small, TheMapMarksThePartyAndPointsOutPlaces) {
  blocks[ground].map_colour = 40;
  explored_cells[cell_index(10, 10)] = 1;
  party_x = 20;
  party_y = 30;
  show_world_map(-1, -2);
  EXPECT_EQ(getpixel(back_buffer, 120 + 40, 6 + 40), 40);
  EXPECT_EQ(getpixel(back_buffer, 120 + 44, 6 + 40), 0);
  EXPECT_EQ(getpixel(back_buffer, 4 * 20 + 121, 4 * 30 + 7), colour_party_mark);
  script_key(KEY_SPACE, ' ');
  show_world_map(27, 40);
  EXPECT_STREQ(world_map_place_text(27, 13), " - Well, this little village right here is called Buglurji.");
  EXPECT_STREQ(world_map_place_text(27, 40), " - The cave is located here...");
  EXPECT_STREQ(world_map_place_text(14, 3), " - This abandoned farm is their lair!");
  EXPECT_EQ(world_map_place_text(88, 30), nullptr);
  blocks[ground].map_colour = 0;
}

}  // namespace
