// Transfer, the caster's friends healed and cured, and Gate Travel's map.
#include "magic/party_spells.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/battle_switches.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/support/battle_fixture.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "characters/worn_effects.h"
#include "levels/level_state.h"
#include "magic/support/spell_battle.h"
#include "spells/spell_table.h"
#include "ui/message_window.h"
#include "world_data/level_numbers.h"

namespace {

using magic_test::SpellBattle;

class PartySpells : public SpellBattle {};

// Both halves repeat the cast under five seeds, so that a result depending on luck would be likely
// to show.
TEST_F(PartySpells, TwoMembersAlwaysSwapAndAFoeOfFullResistanceNever) {
  for (int seed = 1; seed <= 5; ++seed) {
    seed_random(seed);
    cast_transfer(20, 20, 21, 20);
    EXPECT_EQ(battle_creatures[0].x, 21);
    EXPECT_EQ(battle_creatures[1].x, 20);
    // Swaps the two back, so that each seed starts with member 0 on column 20 again.
    cast_transfer(20, 20, 21, 20);
  }
  EXPECT_TRUE(battle_test::message_shown("Member 0 swaps position with Member 1."));

  const int enemy = foe(25, 25);
  std::strcpy(battle_creatures[enemy].name, "Bear");
  battle_creatures[enemy].resistances[HARM_MAGIC] = 100;
  for (int seed = 1; seed <= 5; ++seed) {
    seed_random(seed);
    // The foe is named once as the first square and once as the second: its resistance must hold
    // in both places. Two casts for each of five seeds make the ten messages counted below.
    cast_transfer(25, 25, 20, 20);
    cast_transfer(20, 20, 25, 25);
    EXPECT_EQ(battle_creatures[enemy].x, 25);
    EXPECT_EQ(battle_creatures[0].x, 20);
  }
  EXPECT_EQ(count_shown("Bear resists the spell!"), 10);
}

TEST_F(PartySpells, TransferNeedsTwoDifferentCreaturesAndRoomForAWideOne) {
  // The three casts name the same square twice, an empty square, and a square off the map. They
  // must be turned down before a random number is drawn, and without a message.
  const long draws = random_draw_count();
  cast_transfer(20, 20, 20, 20);
  cast_transfer(20, 20, 30, 30);
  cast_transfer(20, 20, -1, -1);
  EXPECT_EQ(random_draw_count(), draws);
  EXPECT_TRUE(battle_test::recorded_messages().empty());

  // A wide friend on (30, 30)-(31, 30) and member 1 with a wall on its right.
  const int wide = battle_test::put_creature(30, 30, side_party_ally, 20, 100, "");
  // A wide creature covers its own square and the one to its right. Moved to column 21 it would
  // also need column 22, which is why the wall there stops the swap.
  battle_creatures[wide].size = size_wide;
  set_battle_tile(22, 20, battle_test::wall_tile);
  cast_transfer(30, 30, 21, 20);
  EXPECT_EQ(battle_creatures[wide].x, 30);
  EXPECT_EQ(battle_creatures[1].x, 21);
  // Beside the caster it would cover the caster's square.
  set_battle_tile(22, 20, battle_test::ground_tile);
  battle_creatures[0].x = 22;
  cast_transfer(30, 30, 21, 20);
  EXPECT_EQ(battle_creatures[wide].x, 30);
  // With the caster back on column 20, squares 21 and 22 are both free for the wide friend, and
  // the same cast now succeeds.
  battle_creatures[0].x = 20;
  cast_transfer(30, 30, 21, 20);
  EXPECT_EQ(battle_creatures[wide].x, 21);
  EXPECT_EQ(battle_creatures[1].x, 30);
}

TEST_F(PartySpells, MassHealHealsEachWoundedFriendInBattle) {
  // The mana used multiplies the healing. Member 0 starts at 1 of 1000 points, far below the cap,
  // so the whole range of 90 to 114 shows as 91 to 115.
  mana_usage = 2;
  battle_creatures[0].hit_points = 1;
  battle_creatures[0].max_hit_points = 1000;
  // Even the smallest healing of 90 is more than is missing here, so the result must stop at the
  // maximum of 30.
  battle_creatures[1].hit_points = 25;  // five short of its 30
  const int ally = battle_test::put_creature(30, 30, side_party_ally, 20, 1000, "");
  battle_creatures[ally].hit_points = 500;
  const int rippled = battle_test::put_creature(31, 30, side_party_ally, 20, 1000, "");
  battle_creatures[rippled].hit_points = 500;
  // Reality Ripple shuts this creature out of the healing, although it is a friend and wounded.
  battle_creatures[rippled].effects[SPELL_REALITY_RIPPLE] = 1;
  const int enemy = foe(32, 30);
  battle_creatures[enemy].hit_points = 500;
  cast_mass_heal();
  // 2 x 3 x (15..19): 90 to 114.
  EXPECT_GE(battle_creatures[0].hit_points, 91);
  EXPECT_LE(battle_creatures[0].hit_points, 115);
  EXPECT_EQ(battle_creatures[1].hit_points, 30);
  EXPECT_GE(battle_creatures[ally].hit_points, 590);
  EXPECT_EQ(battle_creatures[rippled].hit_points, 500);
  EXPECT_EQ(battle_creatures[enemy].hit_points, 500);
  // Member 0, member 1 and the plain ally: those passed over, the rippled friend and the foe, get
  // no animation either.
  EXPECT_EQ(count_calls("animate_healing"), 3);
  EXPECT_TRUE(battle_test::message_shown("Member 1 is being healed."));
}

// Outside battle the spell works on the character records. The bounds are the battle formula with
// a mana of 1: 3 x (15..19) is 45 to 57, on top of the 1 point left.
TEST_F(PartySpells, MassHealOutsideBattleHealsTheLivingMembers) {
  battle_flag = 0;
  characters[0].hit_points = 1;
  characters[0].max_hit_points = 200;
  characters[1].hit_points = 1;
  // Left with 1 hit point on purpose: the flag alone must mark the member as dead.
  characters[1].dead = 1;
  cast_mass_heal();
  EXPECT_GE(characters[0].hit_points, 46);
  EXPECT_LE(characters[0].hit_points, 58);
  EXPECT_EQ(characters[1].hit_points, 1);
  EXPECT_NE(std::string(message_buffer).find("Member 0 is being healed."), std::string::npos);
}

// A member's states are held twice, in the battle creature and in the character record, under the
// same slot numbers. The cure must clear both, or the daze would remain in one of them.
TEST_F(PartySpells, MassCureFreesFriendsOfEveryDazeButLeavesFoes) {
  const int slots[] = {SPELL_CONFUSE_MONSTER, STATUS_STUNNED, STATUS_CONFUSED, SPELL_SLEEP,
                       STATUS_STUN_MONSTER, STATUS_PANICKING, STATUS_DISEASED};
  const int enemy = foe(30, 30);
  for (int c : {0, 1, enemy}) {
    for (int s : slots) battle_creatures[c].effects[s] = 3;
    battle_creatures[c].bleeding = 4;
  }
  for (int s : slots) characters[1].status[s] = 3;
  // A helpful state in the same array, to show that the cure picks its slots and does not wipe the
  // whole record.
  characters[1].status[STATUS_REGENERATION] = 5;
  cast_mass_cure();
  for (int s : slots) {
    EXPECT_EQ(battle_creatures[0].effects[s], 0) << s;
    EXPECT_EQ(battle_creatures[1].effects[s], 0) << s;
    EXPECT_EQ(characters[1].status[s], 0) << s;
    EXPECT_EQ(battle_creatures[enemy].effects[s], 3) << s;
  }
  EXPECT_EQ(battle_creatures[1].bleeding, 0);
  EXPECT_EQ(battle_creatures[enemy].bleeding, 4);
  EXPECT_EQ(characters[1].status[STATUS_REGENERATION], 5);
}

// Puts the party at (40, 40) on an ordinary level, outside battle and with nothing explored. Each
// test then marks the few cells the cursor may choose.
class GateTravel : public SpellBattle {
 protected:
  void SetUp() override {
    SpellBattle::SetUp();
    battle_flag = 0;
    current_level = level_odrewold;
    std::memset(level_map, 0, sizeof level_map);
    std::memset(explored_cells, 0, sizeof explored_cells);
    // Moves the people off the map, so that none can stand on a cell the party is sent to.
    for (LevelNpc &n : level_npcs) n.x = n.y = -5;
    party_x = party_y = 40;
    message_buffer[0] = '\0';
  }
  static bool told(const char *text) { return std::string(message_buffer).find(text) != std::string::npos; }
};

TEST_F(GateTravel, OnAnotherPlaneNoPortalOpens) {
  for (int level : {level_hell_1, level_finale_1, level_odd_5}) {
    current_level = level;
    message_buffer[0] = '\0';
    cast_gate_travel();
    EXPECT_TRUE(told("You seem to be unable to open the portal")) << level;
  }
  EXPECT_TRUE(platform::script().keys.empty());
}

// The cursor starts at the party's cell and keeps its place after a refusal. From (40, 40) the
// first Right leads to (41, 40), which is refused; Right and Up then lead to (42, 39), the one
// explored cell.
TEST_F(GateTravel, TheCursorReachesOnlyExploredCellsAndEscLeavesThePartyWhereItWas) {
  explored_cells[cell_index(42, 39)] = 1;
  // An unexplored cell first: refused with a box, and the map comes back.
  keys({KEY_RIGHT, KEY_ENTER});
  platform::script_key(KEY_SPACE, ' ');  // the box's key
  keys({KEY_RIGHT, KEY_UP, KEY_ENTER});
  cast_gate_travel();
  EXPECT_EQ(party_x, 42);
  EXPECT_EQ(party_y, 39);
  EXPECT_TRUE(told("Blink!"));

  // The cursor has already moved two cells when ESC comes, so a party that followed the cursor
  // would show up at column 40.
  keys({KEY_LEFT, KEY_LEFT, KEY_ESC});
  cast_gate_travel();
  EXPECT_EQ(party_x, 42);
  EXPECT_EQ(current_level, level_odrewold);
}

// Space is pressed before anything else. The level must stay the same and the cursor must still be
// at (40, 40), since one step to the right has to reach the only explored cell.
TEST_F(GateTravel, OnAWorldMapSpaceChangesNothing) {
  current_level = level_tamvorisk_map;
  explored_cells[cell_index(41, 40)] = 1;
  keys({KEY_SPACE, KEY_RIGHT, KEY_ENTER});
  cast_gate_travel();
  EXPECT_EQ(current_level, level_tamvorisk_map);
  EXPECT_EQ(party_x, 41);
}

// Left, Up and Home all try to leave the map from its corner. Only (0, 0) is explored, so ENTER
// would be refused if the cursor had ended elsewhere.
TEST_F(GateTravel, TheCursorStaysOnTheMap) {
  party_x = party_y = 0;
  explored_cells[cell_index(0, 0)] = 1;
  keys({KEY_LEFT, KEY_UP, KEY_HOME, KEY_ENTER});
  cast_gate_travel();
  EXPECT_EQ(party_x, 0);
  EXPECT_EQ(party_y, 0);
}

}  // namespace
