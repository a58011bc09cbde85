// Every kind of battle the world can start, from the world's own entry, with
// many seeds: each comes to its end within a bounded number of rounds and
// hands the party back to the world.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>

#include "base/battle_switches.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_run_state.h"
#include "battle/support/battle_fixture.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "levels/battle_entry.h"
#include "levels/battle_groups.h"
#include "levels/level_state.h"
#include "platform/device_script.h"
#include "world_data/story_state.h"

namespace {

using battle_test::BattleTest;

class BattleKinds : public BattleTest {
 protected:
  void SetUp() override {
    BattleTest::SetUp();
    party_x = party_y = 40;
    for (uint32_t &cell : level_map) cell = battle_test::ground_tile;
    for (uint16_t &cell : explored_cells) cell = 1;
    for (Item &item : ground_items) clear_item(item);
    quest_vars[50] = 0;
  }
  // The group fought: a level person, the world map's meeting or the cheat battle's two uruks.
  static void field_group(int group, int count, int kind, int level) {
    current_level = level;
    LevelNpc *record = battle_group_record(group);
    *record = LevelNpc{};
    record->template_ = kind;
    record->group_size = count;
    for (int k = 0; k < count; ++k) record->group[k] = kind;
    for (Item &item : work_item_list.items) clear_item(item);
    work_item_list.items[0] = make_item("MAGICITEM", "MAGICITEM", 2);
    work_item_list.items[0].x = 1;
  }
};

TEST_F(BattleKinds, EveryKindEndsAndTheWorldGoesOn) {
  struct Case {
    int battle_kind, enemy_side, group, count, kind, level;
  };
  const Case cases[] = {
      {battle_kind_group, 4, 10, 3, 20, 1},                      // a group of the level
      {battle_kind_group, 2, group_world_encounter, 5, 103, 0},  // a meeting on the world map
      {battle_kind_group, 8, group_cheat_battle, 2, 228, 2},     // the cheat key's battle
      {battle_kind_thai, 6, group_scratch, 0, 0, 1},
      {49, arena_enemy_side, group_scratch, 0, 0, 1},
      {53, arena_enemy_side, group_scratch, 0, 0, 1},
      {battle_kind_gladiator, arena_enemy_side, group_scratch, 0, 0, 1},
      {battle_kind_champion, arena_enemy_side, group_scratch, 0, 0, 1},
      {77, 9, 11, 1, 20, 1},  // a kind a conversation changed
  };
  for (const Case &k : cases)
    for (uint32_t seed = 1; seed <= 12; ++seed) {
      battle_test::make_party(1 + static_cast<int>(seed % 8));
      field_group(k.group, k.count, k.kind, k.level);
      seed_random(seed);
      game_over_flag = game_goes_on;
      // The party is placed as it stands and wins at its first turn by the
      // cheat key.
      cheat_mode = 1;
      platform::reset_script();
      platform::script_key(KEY_ENTER, 13);
      platform::script_key(KEY_W, 'W');
      battle_entry.run_battle(k.battle_kind, k.enemy_side, k.group);
      EXPECT_EQ(battle_flag, 0) << k.battle_kind << " seed " << seed;
      EXPECT_EQ(game_over_flag, game_goes_on);
      EXPECT_LE(round_counter, 2);
      for (int m = 0; m < 8; ++m)
        if (std::strcmp(characters[m].name, "#NOTHING") != 0) EXPECT_EQ(characters[m].dead, 0);
    }
}

}  // namespace
