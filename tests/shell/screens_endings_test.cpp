// The credits, the game-over page and the victory ending.
#include <allegro.h>

#include <string>

#include "base/utilities.h"
#include "characters/party_state.h"
#include "front/endings.h"
#include "front/endings_view.h"
#include "levels/world_keys.h"
#include "map_turn/game_clock.h"
#include "platform/device_script.h"
#include "toolkit_fixture.h"
#include "ui/palette_colours.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"

using platform::script_key;
using toolkit_test::ToolkitScreen;

class Endings : public ToolkitScreen {
 protected:
  void SetUp() override {
    ToolkitScreen::SetUp();
    std::strcpy(party_name, "Heroes");
    game_clock.total_days = 42;
    const char *names[8] = {"Ana", "Bor", "Cyd", "Dex", "Eli", "Fay", "Gus", "Hal"};
    for (int i = 0; i < 8; ++i) {
      std::strcpy(characters[i].name, names[i]);
      characters[i].death_cause = 1;
      std::strcpy(characters[i].killer_name, "Giant rat");
    }
  }
  test::TempDir dir_;
};

TEST_F(Endings, CreditsWaitForANewPress) {
  // Enter, which chose Credits, is still down and repeats: the page stays.
  platform::script().held[KEY_ENTER] = 1;
  script_key(KEY_ENTER, 13);
  EXPECT_THROW(show_credits(), platform::ScriptExhausted);
  EXPECT_GT(count_colour(screen(), 2, 2, 100, 9, colour_heading), 0);  // "Credits"
  EXPECT_GT(count_colour(screen(), 2, 74, 300, 81, colour_label), 0);  // the name under "Programming : "
  EXPECT_GT(count_colour(screen(), 320, 110, 639, 117, colour_label), 0);  // the third story name line
  EXPECT_EQ(count_colour(screen(), 320, 128, 639, 135, colour_label), 0);  // and no fourth
  EXPECT_GT(count_colour(screen(), 2, 458, 200, 465, colour_label), 0);  // "Press any key"
  EXPECT_EQ(platform::script().palette_sets.size(), 1u);

  script_key(KEY_ENTER, 13);
  script_key(KEY_Q, 'q');  // a new press ends it
  show_credits();
  EXPECT_TRUE(platform::script().keys.empty());

  platform::script().held[KEY_ENTER] = 0;
  EXPECT_THROW(show_credits(), platform::ScriptExhausted);  // nothing pressed: it keeps waiting
  EXPECT_EQ(any_key_pressed(), 0);
  platform::script().held[KEY_F12] = 1;
  EXPECT_EQ(any_key_pressed(), 1);
}

TEST_F(Endings, GameOverPageNamesEveryCause) {
  const int causes[8] = {5000, 5001, 5002, 5003, 5004, 5005, 5006, 1};
  for (int i = 0; i < 8; ++i) characters[i].death_cause = causes[i];
  script_key(KEY_SPACE, ' ');
  show_party_defeated();
  EXPECT_EQ(game_over_flag, 1);
  EXPECT_TRUE(platform::script().keys.empty());
  // Eight member lines, 18 pixels apart, below the two summary paragraphs.
  // "Your party, named as Heroes, ..." wraps to two lines at 1 and 17; the
  // kill line starts at 35 and takes two lines (35, 51); members from 87.
  for (int i = 0; i < 8; ++i) {
    int y = 87 + 18 * i;
    EXPECT_GT(count_colour(back_buffer, 1, y, 639, y + 7, colour_text), 0) << i;
  }
  EXPECT_EQ(count_colour(back_buffer, 0, 87 + 18 * 8, 639, 479, colour_text), 0);
  EXPECT_EQ(count_colour(back_buffer, 300, 300, 639, 479, 57), 340 * 180);  // the picture stretched
}

TEST_F(Endings, GameOverPageTexts) {
  // The page's wording, checked through the layout it would have.
  struct Case {
    int cause;
    const char *killer;
    std::string line;
  };
  const Case cases[] = {
      {5003, "", "Ana surrendered to the enemy."}, {5000, "", "Ana bled to death."},
      {5005, "", "Ana drank lethal drink."},       {1, "Giant rat", "Ana was killed by Giant rat."},
      {0, "", "Ana was killed."},
  };
  one_character_party();
  for (const Case &c : cases) {
    characters[0].death_cause = c.cause;
    std::strcpy(characters[0].killer_name, c.killer);
    clear_bitmap(back_buffer);
    script_key(KEY_SPACE, ' ');
    show_party_defeated();
    // format_buffer keeps the last line written: the only member's.
    EXPECT_EQ(std::string(format_buffer), c.line);
    // One member line only, at 87, in a one-character game.
    EXPECT_GT(count_colour(back_buffer, 1, 87, 639, 94, colour_text), 0);
    EXPECT_EQ(count_colour(back_buffer, 0, 95, 639, 479, colour_text), 0);
  }
}

TEST_F(Endings, GreediestSlayerIsTheFirstWithTheMostKills) {
  const int kills[8] = {5, 9, 9, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) characters[i].kills = kills[i];
  int total = 0;
  EXPECT_EQ(greediest_slayer(&total), 1);
  EXPECT_EQ(total, 23);
  characters[7].kills = 10;
  EXPECT_EQ(greediest_slayer(&total), 7);
  EXPECT_EQ(total, 33);
}

TEST_F(Endings, VictoryEndingWaitsThenRecordsTheWin) {
  set_config_file("tamv.cfg");
  set_config_int("Main", "GraphicsMode", 1);
  flush_config_file();
  for (int i = 0; i < 5; ++i) script_key(KEY_SPACE, ' ');
  FONT *before = font;
  show_victory_ending();
  EXPECT_TRUE(platform::script().keys.empty());  // one key per page
  ASSERT_FALSE(platform::script().waits.empty());
  EXPECT_EQ(platform::script().waits.front(), 1500);
  EXPECT_EQ(font, before);
  EXPECT_EQ(quest_vars[quest_game_won], 1);
  EXPECT_EQ(quest_vars[quest_final_boss], 3);
  EXPECT_EQ(game_over_flag, 1);
  set_config_file("tamv.cfg");
  EXPECT_EQ(get_config_int("Main", "AhZovaDied", 0), 1);
  EXPECT_EQ(get_config_int("Main", "GraphicsMode", 0), 1);
  // The last page: white text centred over the background; then the screen
  // is cleared for the title menu.
  EXPECT_GT(count_colour(back_buffer, 0, 1, 639, 8, colour_victory_text), 0);
  EXPECT_EQ(count_colour(back_buffer, 0, 1, 15, 8, colour_victory_text), 0);
  EXPECT_EQ(getpixel(back_buffer, 0, 470), 55);
  EXPECT_EQ(count_colour(screen(), 0, 0, 639, 479, 0), 640 * 480);

  for (int i = 0; i < 4; ++i) script_key(KEY_SPACE, ' ');
  std::remove("tamv.cfg");
  EXPECT_THROW(show_victory_ending(), platform::ScriptExhausted);  // the fifth page waits
}

TEST_F(Endings, VictoryWritesTheFlagIntoAMissingFile) {
  for (int i = 0; i < 5; ++i) script_key(KEY_ENTER, 13);
  show_victory_ending();
  set_config_file("tamv.cfg");
  EXPECT_EQ(get_config_int("Main", "AhZovaDied", 0), 1);
}
