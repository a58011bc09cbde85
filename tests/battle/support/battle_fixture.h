// The battle suite's fixture: the game's state starts and ends fresh,
// everything a battle touches is kept before a test and put back after it,
// the view is a silent one, and a small field and its creatures are made
// to order.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "bodies/battle_creatures.h"
#include "characters/game_over_page.h"
#include "support/fresh_game.h"

namespace battle_test {

// Block numbers of the fixture's tile table (the real table's numbers and
// properties, read from the built blocks.dos).
constexpr int ground_tile = 0;
constexpr int wall_tile = 7;

// Copies of every world, party and option value a battle may change.
class WorldSnapshot {
 public:
  WorldSnapshot();
  ~WorldSnapshot();
  void take();
  void restore() const;

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};

// Loads the tile table's numbers (movement, sight, missiles, kind...) from
// the built game data into `blocks`, leaving the names as they are.
void load_battle_tile_table();
// Creature kinds, races, classes, spells and items as the game builds them
// at start-up (once per process; the fixture restores what a test changed).
void load_game_tables();

// A party of `living` Human fighters named "Member 0".. with 30 hit points;
// the other slots "#NOTHING" and dead.
void make_party(int living);

// A battle in progress on a plain field: every square 0..55 `tile`, every
// block seen, nothing lying on it, battle_flag 1, the eight party records
// empty and dead (put_party_body fills one) and the count 8.
void start_plain_battle(int tile = ground_tile);
// A creature on (x, y) written straight into the next record: a monster of
// the side with the kind's size, codes and hit points unless given.
int put_creature(int x, int y, int side, int kind = 20, int hit_points = -1, const char *codes = nullptr);
// The party body of member m standing on (x, y), on side 0.
int put_party_body(int member, int x, int y);
// make_party(members) on a plain battle, their bodies side by side from
// (x, y), the messages recorded (battle_views.h).
void party_on_plain_field(int members, int x, int y);

// How often the game's ends were shown since the test began (the fixture
// puts stand-ins of the front's pages in place: they only set the flag).
int defeat_pages_shown();
int victory_endings_shown();

class BattleTest : public test::FreshGame {
 protected:
  void SetUp() override;
  void TearDown() override;

  WorldSnapshot snapshot;

 private:
  GameOverPage kept_pages_;
};

}  // namespace battle_test
