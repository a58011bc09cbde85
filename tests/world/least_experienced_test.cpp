// Who of the party has the least experience: the first of equals, dead
// members too, never an empty slot, nobody in a game of one character.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "characters/character.h"
#include "characters/party_queries.h"

namespace {

class LeastExperienced : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memcpy(kept, characters, sizeof kept);
    for (int m = 0; m < 8; ++m) {
      std::snprintf(characters[m].name, sizeof characters[m].name, "M%d", m);
      characters[m].experience = 1000;
      characters[m].dead = 0;
    }
  }
  void TearDown() override { std::memcpy(characters, kept, sizeof kept); }
  Character kept[9];
};

TEST_F(LeastExperienced, TheFirstOfTheLeast) {
  characters[3].experience = 10;
  characters[5].experience = 10;
  EXPECT_EQ(least_experienced_member(), 3);
  characters[0].experience = 10;
  EXPECT_EQ(least_experienced_member(), 0);
}

TEST_F(LeastExperienced, DeadMembersCountEmptySlotsDoNot) {
  characters[4].experience = 5;
  characters[4].dead = 1;
  std::strcpy(characters[6].name, "#NOTHING");
  characters[6].experience = 0;
  EXPECT_EQ(least_experienced_member(), 4);
}

TEST_F(LeastExperienced, NobodyInAGameOfOneCharacter) {
  for (int m = 1; m < 8; ++m) std::strcpy(characters[m].name, "#NOTHING");
  EXPECT_EQ(least_experienced_member(), -1);
}

}  // namespace
