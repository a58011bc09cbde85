// Two hundred seeded battles of many kinds and sizes, every side played by
// the monster rules: the party in quick combat against groups of monsters,
// and hired mercenaries fighting monsters beside it. Every one comes to an
// end within its bound of rounds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "base/battle_switches.h"
#include "base/utilities.h"
#include "battle/battle.h"
#include "battle/battle_run_state.h"
#include "battle/support/battle_fixture.h"
#include "support/battle_views.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "characters/skills.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "levels/battle_entry.h"
#include "levels/battle_groups.h"
#include "levels/level_state.h"
#include "map_turn/level_npcs.h"
#include "map_turn/mercenaries.h"
#include "world_data/story_state.h"

namespace {

constexpr int battle_count = 200;
constexpr int round_bound = 300;
constexpr int enemy_group = 10;

// Fighters of every way of fighting: melee kinds and archers, the undead,
// spheres and spores; and in every seventh battle one of the big, the
// wide, the jumping, the fleeing or the petrifying leads them. A side that
// stands on guard fights only those who come to it: the defensive party
// meets the kinds that close in (the first ten).
constexpr int enemy_kinds[] = {17, 18, 80, 81, 32, 103, 25, 26, 20, 22, 15, 65, 92, 94,
                               97, 410, 417, 498, 105, 37, 53, 164};
constexpr int closing_kind_count = 10;
constexpr int leader_kinds[] = {280, 218, 257, 151, 503, 154, 258, 296};
constexpr int enemy_kind_count = sizeof enemy_kinds / sizeof enemy_kinds[0];
constexpr int mercenary_kinds[] = {104, 228, 103, 231};

class SeededBattles : public battle_test::BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    battle_test::install_recording_view(battle_test::silent_battle_view());
    current_level = 1;
    party_x = party_y = 40;
    for (uint32_t &cell : level_map) cell = battle_test::ground_tile;
    for (uint16_t &cell : explored_cells) cell = 1;
    quest_vars[50] = 0;
  }

  // The party of the battle: fighters with swords, every third an archer.
  static void arm_party(int members) {
    battle_test::make_party(members);
    for (int m = 0; m < members; ++m) {
      Character &c = characters[m];
      const char *weapon = m % 3 == 2 ? "Short bow" : "Long sword";
      c.worn[WORN_RIGHT_HAND] = make_item(weapon, weapon, 0);
      c.arrows = 20;
      c.level = 8;
      c.attributes[ATTR_STRENGTH] = c.attributes[ATTR_CONSTITUTION] = c.attributes[ATTR_DEXTERITY] = 18;
      c.hit_points = c.max_hit_points = 120;
      for (int skill : {SKILL_SWORD, SKILL_BOW, SKILL_SHIELD, SKILL_TOUGHNESS})
        c.values[skill_value_entry(skill)] = 110;
    }
  }

  // One battle to its end; the number of rounds it took, or -1 when it
  // reached the bound.
  static int fight(uint32_t seed) {
    const int members = 1 + static_cast<int>(seed % 8);
    const int count = 1 + static_cast<int>((seed * 7) % (6 * members + 2));  // up to 50
    arm_party(members);
    for (Item &item : ground_items) clear_item(item);
    for (Item &item : work_item_list.items) clear_item(item);
    for (CreatureTemplate &hired : hired_mercenaries) hired.Name[0] = '\0';
    if (seed % 3 == 0)
      for (int k = 0; k < 1 + static_cast<int>(seed % 4); ++k) {
        hired_mercenaries[k] = creature_templates[mercenary_kinds[k]];
        std::snprintf(hired_mercenaries[k].Name, sizeof hired_mercenaries[k].Name, "Hired %d", k);
      }
    LevelNpc &g = level_npcs[enemy_group];
    g = LevelNpc{};
    g.group_size = count;
    const bool defensive = seed % 5 == 0;
    uint32_t pick = seed * 2654435761u;
    for (int k = 0; k < count; ++k) {
      pick = pick * 1103515245u + 12345u;
      g.group[k] = enemy_kinds[(pick >> 16) % (defensive ? closing_kind_count : enemy_kind_count)];
    }
    if (seed % 7 == 0 && !defensive) g.group[0] = leader_kinds[(seed / 7) % 8];
    g.template_ = g.group[0];
    static const int sides[] = {1, 2, 3, 4, 6, 7, 8, 9};

    seed_random(seed);
    game_over_flag = game_goes_on;
    set_up_battle(battle_kind_group, sides[seed % 8], enemy_group);
    quick_combat = 1;
    quick_combat_tactic = defensive ? tactic_defensive : tactic_offensive;
    effect_frame_delay = effect_frame_quick_ms;
    action_pause_delay = action_pause_quick_ms;
    while (round_counter <= round_bound)
      if (play_next_turn(battle_kind_group)) return round_counter;
    return -1;
  }
};

TEST_F(SeededBattles, EveryBattleEndsWithinItsBound) {
  int won = 0, lost = 0, fled = 0, longest = 0;
  for (uint32_t seed = 1; seed <= battle_count; ++seed) {
    int rounds = fight(seed);
    ASSERT_GE(rounds, 0) << "seed " << seed << " ran past " << round_bound << " rounds";
    if (rounds > longest) longest = rounds;
    if (game_over_flag == game_is_over)
      ++lost;
    else if (battle_fled == 1)
      ++fled;
    else
      ++won;
    reset_battle_state();
  }
  EXPECT_EQ(won + lost + fled, battle_count);
  EXPECT_GT(won, 0);
  EXPECT_GT(lost, 0);
  std::printf("%d won, %d lost, %d fled; the longest took %d rounds\n", won, lost, fled, longest);
}

}  // namespace
