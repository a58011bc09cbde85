// The headless seeded battle: two sides under the monster rules, run turn by
// turn. The same seed plays the same battle, and what draws it changes
// nothing of what happens.
#include "battle/support/arena_battle.h"

#include <gtest/gtest.h>

#include "base/mode_words.h"
#include "battle/battle_view.h"
#include "battle/support/battle_fixture.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "levels/battle_entry.h"

namespace {

using battle_test::ArenaRun;
using battle_test::ArenaView;
using battle_test::BattleTest;

constexpr int turn_cap = 600;

class Arena : public BattleTest {};

// Everyone on the field poisoned: the battle plays itself to its end by the
// turn upkeep alone (deaths, drops, corpses, the end of the battle).
void poison_everyone() {
  for (int i = 0; i < battle_creature_count; ++i) battle_creatures[i].effects[STATUS_POISONED] = 2;
}

TEST_F(Arena, TheSameSeedGivesTheSameMessagesAndTheSameEnd) {
  ArenaRun first = battle_test::run_arena_battle(7, battle_kind_arena_first, 4, turn_cap, ArenaView::silent);
  ArenaRun again = battle_test::run_arena_battle(7, battle_kind_arena_first, 4, turn_cap, ArenaView::silent);
  EXPECT_EQ(first.messages, again.messages);
  EXPECT_EQ(first.state_hash, again.state_hash);
  EXPECT_EQ(first.turns, again.turns);
  EXPECT_GT(first.turns, 0);
  // Another seed fields the gladiator elsewhere: the hash sees it.
  ArenaRun other = battle_test::run_arena_battle(8, battle_kind_arena_first, 4, turn_cap, ArenaView::silent);
  EXPECT_NE(first.state_hash, other.state_hash);
}

TEST_F(Arena, APoisonedBattleEndsTheSameWayOnEveryRun) {
  ArenaRun first =
      battle_test::run_arena_battle(21, battle_kind_arena_first, 4, turn_cap, ArenaView::silent, poison_everyone);
  ArenaRun again =
      battle_test::run_arena_battle(21, battle_kind_arena_first, 4, turn_cap, ArenaView::silent, poison_everyone);
  EXPECT_TRUE(first.ended);
  EXPECT_FALSE(first.messages.empty());
  EXPECT_EQ(first.messages, again.messages);
  EXPECT_EQ(first.state_hash, again.state_hash);
  EXPECT_EQ(first.turns, again.turns);
  EXPECT_EQ(battle_flag, 0);  // an arena fight is over either way: won, or lost as a flight
}

TEST_F(Arena, TheGamesOwnViewPlaysTheSameBattleAsASilentOne) {
  battle_test::GamePictures pictures;
  ArenaRun silent =
      battle_test::run_arena_battle(11, battle_kind_champion, 3, turn_cap, ArenaView::silent, poison_everyone);
  ArenaRun drawn =
      battle_test::run_arena_battle(11, battle_kind_champion, 3, turn_cap, ArenaView::real, poison_everyone);
  EXPECT_TRUE(silent.ended);
  EXPECT_EQ(silent.messages, drawn.messages);
  EXPECT_EQ(silent.state_hash, drawn.state_hash);
  EXPECT_EQ(silent.turns, drawn.turns);
}

TEST_F(Arena, EveryArenaFightRunsWithinItsCap) {
  const int kinds[] = {49, 50, 51, 52, 53, battle_kind_gladiator, battle_kind_champion};
  for (int kind : kinds) {
    ArenaRun run = battle_test::run_arena_battle(kind, kind, 4, turn_cap, ArenaView::silent);
    EXPECT_LE(run.turns, turn_cap) << kind;
    EXPECT_LE(run.rounds, turn_cap) << kind;
  }
}

}  // namespace
