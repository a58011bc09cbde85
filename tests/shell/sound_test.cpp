// play_sound: which sample of media.pak each sound id plays, and at what pitch.
#include "base/game.h"
#include "support/headless.h"
#include "ui/frame_state.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Plays sound ids through the game and reads back what the scripted device recorded. SetUp loads
// the real media.pak, points the global media at it and fixes sound on at volume 200. The pitch
// and choice tests go through entry_played, which clears the record, plays one id and turns the
// recorded sample pointer back into an entry number. game and media outlive a test, so TearDown
// puts both back.
class PlaySound : public ::testing::Test {
 protected:
  void SetUp() override {
    test::headless();
    kept_game = game;
    saved_media = media;
    data = load_datafile((test::game_dir() + "/media.pak").c_str());
    ASSERT_NE(data, nullptr);
    media = data;
    game.SoundsOn = 1;
    game.Volume = 200;
  }
  void TearDown() override {
    // media goes back first, so it does not point into the datafile being freed. data is null when
    // the load failed, as TearDown runs even then.
    media = saved_media;
    if (data) unload_datafile(data);
    game = kept_game;
  }
  // The media entry of the one sample the id played, or -1.
  int entry_played(int id, int *frequency = nullptr) {
    platform::script().samples.clear();
    game.play_sound(id);
    if (platform::script().samples.size() != 1) return -1;
    const platform::PlayedSample &s = platform::script().samples[0];
    if (frequency) *frequency = s.frequency;
    EXPECT_EQ(s.volume, 200);
    EXPECT_EQ(s.pan, 128);
    // Samples are matched by address, not content. A sample outside the datafile gives -2,
    // distinct from the -1 for no sample or several.
    for (int i = 0; data[i].type != DAT_END; ++i)
      if (data[i].dat == s.sample) return i;
    return -2;
  }
  DATAFILE *data = nullptr;
  DATAFILE *saved_media = nullptr;
  Game kept_game;
};

}  // namespace

TEST_F(PlaySound, FixedEntriesAndPitches) {
  struct Case {
    int id, entry;
    bool varied;
  } cases[] = {{1, 22, false},  {2, 87, false},  {3, 73, false},  {5, 28, true},
               {6, 31, true},   {7, 31, true},   {8, 21, true},   {9, 20, false},
               {13, 64, false}, {14, 93, false}, {15, 94, false}, {576, 56, true},
               {35, 35, false}, {86, 86, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.id);
    for (int round = 0; round < 30; ++round) {
      int f = 0;
      EXPECT_EQ(entry_played(c.id, &f), c.entry);
      if (c.varied) {
        EXPECT_GE(f, 850);
        EXPECT_LE(f, 1149);
      } else {
        EXPECT_EQ(f, 1000);
      }
    }
  }
}

TEST_F(PlaySound, RandomChoices) {
  std::set<int> zero, ninety_eight;
  // Were the four choices of id 98 equally likely, 200 plays would miss one with a chance near 4 *
  // 0.75^200, so a full set is expected on each run.
  for (int i = 0; i < 200; ++i) {
    zero.insert(entry_played(0));
    ninety_eight.insert(entry_played(98));
  }
  EXPECT_EQ(zero, (std::set<int>{23, 24}));
  EXPECT_EQ(ninety_eight, (std::set<int>{98, 99, 100, 101}));
}

TEST_F(PlaySound, SilentWhenOffOrNotASample) {
  game.SoundsOn = 0;
  for (int id : {0, 1, 5, 98, 576, 40}) {
    game.play_sound(id);
  }
  // The record is not cleared in between, so the last check covers both halves.
  EXPECT_TRUE(platform::script().samples.empty());
  game.SoundsOn = 1;
  game.play_sound(70);    // a picture, not a sample
  game.play_sound(5000);  // past the datafile
  EXPECT_TRUE(platform::script().samples.empty());
}
