// Helpful spells on a battle creature: heals, protections and their time
// after the battle, the weapon spells, and the spells of their own rules.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_context_modes.h"
#include "battle/battle_run_state.h"
#include "battle/battle_view.h"
#include "battle/target_cursor.h"
#include "characters/character.h"
#include "characters/member_body.h"
#include "items/item_operations.h"
#include "magic/spell_conditions.h"
#include "magic/support/magic_fixture.h"
#include "platform/device_script.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/message_window.h"

namespace {

using battle_test::message_shown;
using battle_test::put_creature;
using magic_test::feed;

// The x and y are the point handed to the animation, not the battlefield square: a heal on square
// (2, 2) with the camera at (0, 0) records (80, 80).
struct Healing {
  int x, y, creature, amount;
};
// Both logs sit at namespace scope because the lambdas that fill them capture nothing; SetUp
// empties them, so no test sees the records of an earlier one.
std::vector<Healing> healings;
std::vector<int> hand_bursts;

// Two members on a plain field: member 0 is the active creature and casts, member 1 stands on (11,
// 10), the square aimed at whenever a test needs a member as target.
class Beneficial : public magic_test::MagicTest {
 protected:
  void SetUp() override {
    MagicTest::SetUp();
    battle_test::party_on_plain_field(2, 10, 10);
    healings.clear();
    hand_bursts.clear();
    // Starting from the silent view, only the two animations whose arguments the tests check are
    // replaced by recorders.
    BattleView view = battle_test::silent_battle_view();
    view.animate_healing = [](int x, int y, int c, int amount) { healings.push_back({x, y, c, amount}); };
    view.animate_hand_burst = [](int x, int y, int spell) { hand_bursts.push_back(spell); };
    battle_test::install_recording_view(view);
    active_creature = 0;
    // With -1 no target is fixed in advance; the protections test sets a member's number here for
    // its potion row.
    spell_auto_target = -1;
  }
  // The name is used for both name arguments; an empty name makes the item that stands for an
  // empty hand.
  static Item weapon(const char *name) { return make_item(name, name, 0); }
};

// The amount shown is what the creature really gained, not what the spell could give: at 90 of 100
// the animation gets 10, and at full health it still runs once, with 0. Below the maximum the
// whole amount counts: 20 hit points and a draw of 5 give 55, which ends at 75.
TEST_F(Beneficial, HealsStopAtTheMaximumAndShowWhatTheyGave) {
  struct Case {
    const char *what;
    int spell, usage, hit_points, draw, healed_to, shown;
    const char *text;
  } cases[] = {
      {"usage 3 on 10 missing", SPELL_HEAL_MINOR_WOUNDS, 3, 90, 0, 100, 10, "Bear is being healed."},
      {"serious", SPELL_HEAL_SERIOUS_WOUNDS, 1, 20, 5, 75, 55, "Bear is greatly healed."},
      {"critical at full health", SPELL_HEAL_CRITICAL_WOUNDS, 2, 100, 50, 100, 0, "Bear is greatly healed."},
  };
  // In the field's corner the camera stops at the edge: the square's point is on the screen.
  int bear = put_creature(2, 2, side_enemy, 20, 100);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    healings.clear();
    battle_creatures[bear].hit_points = c.hit_points;
    mana_usage = c.usage;
    // Fixing the draw makes the healed amount exact; the row at full health has the largest draw,
    // 50, and still must not pass 100.
    feed({c.draw});
    apply_beneficial_spell(2, 2, c.spell);
    EXPECT_EQ(battle_creatures[bear].hit_points, c.healed_to);
    // An assertion rather than an expectation, because the lines below read healings[0].
    ASSERT_EQ(healings.size(), 1u);
    EXPECT_EQ(healings[0].amount, c.shown);
    EXPECT_EQ(healings[0].creature, bear);
    EXPECT_EQ(healings[0].x, 80);
    EXPECT_EQ(healings[0].y, 80);
    EXPECT_EQ(battle_camera.x, 0);
    EXPECT_EQ(battle_camera.y, 0);
    EXPECT_TRUE(message_shown(c.text));
  }
}

// The minutes are a skill part plus a part of the spell's own, doubled by the caster's amulet.
// Haste with Magic 85 gives 85 / 5 = 17, then (17 + 10) x 2 = 54; the prayers use 50 / 5 = 10, so
// Light gives (10 + 60) x 2 = 140. The potion row replaces the skill part with 90 and is not
// doubled, although the amulet is still worn.
TEST_F(Beneficial, ProtectionsLastAfterTheBattleByTheCastersSkill) {
  magic_test::set_casting_skills(0, 85, 50);
  // Worn by member 0, the caster, while the protection lands on member 1: the doubling goes by who
  // casts, not by who receives.
  characters[0].worn[WORN_NECK] = make_item("Amulet of duration", "Amulet", 0);
  struct Case {
    const char *what;
    int spell, slot, context, auto_target, minutes;
  } cases[] = {
      {"a fifth of Magic, twice with the amulet", SPELL_HASTE, SPELL_HASTE, 0, -1, (17 + 10) * 2},
      {"an item's effect starts from 90", SPELL_HASTE, SPELL_HASTE, context_item_effect, -1, (90 + 10) * 2},
      {"a potion's target", SPELL_HASTE, SPELL_HASTE, 0, 1, 90 + 10},
      {"light, a prayer, lasts longer", SPELL_LIGHT, SPELL_LIGHT, 0, -1, (10 + 60) * 2},
      {"holy shield in its own slot", SPELL_HOLY_SHIELD, STATUS_HOLY_SHIELD, 0, -1, (10 + 10) * 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    context_mode = c.context;
    spell_auto_target = c.auto_target;
    // The rows share member 1, and three of them the haste slot, so the old minutes and effect go
    // first; otherwise a cast that did nothing could pass on the previous row's values.
    party_spell_states[1][c.slot] = 0;
    battle_creatures[1].effects[c.slot] = 0;
    apply_beneficial_spell(11, 10, c.spell);
    // A member's protection is kept in three places that must agree: the effect on the battle
    // body, the status in the character's record, and the minutes left after the battle.
    EXPECT_EQ(battle_creatures[1].effects[c.slot], 1);
    EXPECT_EQ(characters[1].status[c.slot], 1);
    EXPECT_EQ(party_spell_states[1][c.slot], c.minutes);
  }
  context_mode = 0;
  EXPECT_TRUE(message_shown("Member 1 feels very quick."));
  EXPECT_TRUE(message_shown("Member 1 feels shielded."));
  // A monster takes the state for the battle only.
  int bear = put_creature(20, 20, side_enemy);
  apply_beneficial_spell(20, 20, SPELL_HASTE);
  EXPECT_EQ(battle_creatures[bear].effects[SPELL_HASTE], 1);
}

// In battle the casts add up: at usage 2 the draws 1 and 0 give (5 + 1) x 2 = 12 and 5 x 2 = 10,
// together 22. The time after the battle does not add up: two casts still leave 1.
TEST_F(Beneficial, InvisibilityGrowsWithEachCastAndLastsMinutesAfterTheBattle) {
  mana_usage = 2;
  feed({1, 0});
  apply_beneficial_spell(11, 10, SPELL_INVISIBILITY);
  apply_beneficial_spell(11, 10, SPELL_INVISIBILITY);
  EXPECT_EQ(battle_creatures[1].effects[STATUS_INVISIBLE], (5 + 1) * 2 + 5 * 2);
  EXPECT_EQ(characters[1].status[STATUS_INVISIBLE], 1);
  EXPECT_EQ(party_spell_states[1][STATUS_INVISIBLE], 1);
}

// The spell replaces the element flags instead of adding to them: fire turns "\x04\x05" into
// "\x03". Ice leaves "\x04" and shock "\x05". A weapon that is flaming by name keeps the flags it
// had.
TEST_F(Beneficial, WeaponSpellsSetTheirElementOnTheChosenWeapon) {
  Character &m = characters[1];
  struct Case {
    const char *what;
    const char *right, *left;
    int spell;
    const char *flags_before;
    int keys[3];
    const char *right_after, *left_after;
  } cases[] = {
      {"the right hand", "Sword", "", SPELL_FIRE_WEAPON, "\x04\x05", {0}, "\x03", ""},
      {"only the left hand", "Shield", "Dagger", SPELL_ICE_WEAPON, "", {0}, "", "\x04"},
      {"two weapons: the answer decides", "Sword", "Dagger", SPELL_SHOCK_WEAPON, "", {'x', 27, 'l'}, "", "\x05"},
      {"a flaming weapon stays as it is", "flaming sword", "", SPELL_FIRE_WEAPON, "\x05", {0}, "\x05", ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    m.worn[WORN_RIGHT_HAND] = weapon(c.right);
    m.worn[WORN_LEFT_HAND] = weapon(c.left);
    // Only the right hand gets earlier flags; the left hand keeps those of a newly made item.
    std::strcpy(m.worn[WORN_RIGHT_HAND].flags, c.flags_before);
    // This row is about an empty right hand, so the item is swapped for a nameless one, which
    // leaves the dagger as the only weapon.
    if (std::strcmp(c.right, "Shield") == 0) m.worn[WORN_RIGHT_HAND] = weapon("");
    platform::reset_script();
    // Zeros only fill up the array and are not sent. In the row with two weapons 'x' and 27 are no
    // answer, and the question waits until 'l' picks the left hand.
    for (int k : c.keys)
      if (k) platform::script_key(0, k);
    apply_beneficial_spell(11, 10, c.spell);
    EXPECT_STREQ(m.worn[WORN_RIGHT_HAND].flags, c.right_after);
    EXPECT_STREQ(m.worn[WORN_LEFT_HAND].flags, c.left_after);
  }
  // No weapon: said among the exploration messages, nothing enchanted.
  m.worn[WORN_RIGHT_HAND] = weapon("");
  m.worn[WORN_LEFT_HAND] = weapon("Leather shield");
  // Emptied first, so that the exact comparison below sees the words of this cast alone.
  message_buffer[0] = 0;
  apply_beneficial_spell(11, 10, SPELL_FIRE_WEAPON);
  EXPECT_STREQ(message_buffer, "Member 1 does not have a weapon. ");
  EXPECT_STREQ(m.worn[WORN_LEFT_HAND].flags, "");
}

TEST_F(Beneficial, AnesthesiaMultipliesAMonstersHitPointsAgainAtEveryCast) {
  // Starting from 64 keeps each step whole: 64 to 80 to 100 with the two lesser casts, then x 1.5
  // to 150 with the great one.
  int bear = put_creature(20, 20, side_enemy, 20, 64);
  apply_beneficial_spell(20, 20, SPELL_ANESTHESIA);
  apply_beneficial_spell(20, 20, SPELL_ANESTHESIA);
  EXPECT_EQ(battle_creatures[bear].hit_points, 100);  // 64 x 1.25 x 1.25
  EXPECT_EQ(battle_creatures[bear].max_hit_points, 100);
  apply_beneficial_spell(20, 20, SPELL_GREAT_ANESTHESIA);
  EXPECT_EQ(battle_creatures[bear].hit_points, 150);
  // The two strengths exclude each other: the great one clears the lesser one's effect, though the
  // hit points already gained stay and are multiplied again.
  EXPECT_EQ(battle_creatures[bear].effects[SPELL_GREAT_ANESTHESIA], 1);
  EXPECT_EQ(battle_creatures[bear].effects[STATUS_ANESTHESIA], 0);
  EXPECT_TRUE(message_shown("Bear feels a lot tougher!"));

  // A member's body takes the maxima its own record computes.
  party_spell_states[1][SPELL_GREAT_ANESTHESIA] = 40;
  // The member starts under the great spell, in the record and in the minutes; the lesser cast
  // must clear both before its own state counts, the reverse of the bear's case above.
  characters[1].status[SPELL_GREAT_ANESTHESIA] = 1;
  apply_beneficial_spell(11, 10, SPELL_ANESTHESIA);
  EXPECT_EQ(characters[1].status[STATUS_ANESTHESIA], 1);
  EXPECT_EQ(characters[1].status[SPELL_GREAT_ANESTHESIA], 0);
  EXPECT_EQ(party_spell_states[1][SPELL_GREAT_ANESTHESIA], 0);
  EXPECT_GT(party_spell_states[1][STATUS_ANESTHESIA], 0);
  // Compared with the record rather than with a number: a member's body copies its maximum, so
  // repeated casts cannot multiply it as they do a monster's.
  EXPECT_EQ(battle_creatures[1].max_hit_points, characters[1].max_hit_points);
  EXPECT_EQ(battle_creatures[1].hit_points, characters[1].hit_points);
}

// Each cure has one message for an effect and another for nothing to cure, and the tests check the
// state along with the words.
TEST_F(Beneficial, CuresTellWhatTheyDid) {
  int bear = put_creature(20, 20, side_enemy);
  BattleCreature &b = battle_creatures[bear];
  struct Case {
    int poison_before, poison_after;
    const char *text;
  } weaken[] = {
      {1, 3, "Bear's poisoning is weakened."},
      {2, 4, "Bear's poisoning is weakened."},
      {30, 31, "Bear's poisoning is weakened."},
      {3, 3, "You can't weaken Bear's poisoning."},
  };
  // The stored number rises as the poisoning weakens: 1 and 2 go up by two, 30 by one, and 3 is
  // refused and stays.
  for (const Case &c : weaken) {
    b.effects[STATUS_POISONED] = c.poison_before;
    // Three rows expect the same sentence, so without clearing the log a row could pass on the
    // words of the one before.
    battle_test::recorded_messages().clear();
    apply_beneficial_spell(20, 20, SPELL_WEAKEN_POISON);
    EXPECT_EQ(b.effects[STATUS_POISONED], c.poison_after);
    EXPECT_TRUE(message_shown(c.text)) << c.text;
  }
  // The last row left the poison at 3, so this first cast has something to cure; the second finds
  // 0 and gives the other message.
  apply_beneficial_spell(20, 20, SPELL_NEUTRALISE_POISON);
  EXPECT_EQ(b.effects[STATUS_POISONED], 0);
  apply_beneficial_spell(20, 20, SPELL_NEUTRALISE_POISON);
  EXPECT_TRUE(message_shown("Bear's poisoning is neutralised."));
  EXPECT_TRUE(message_shown("Bear is not poisoned."));

  apply_beneficial_spell(20, 20, SPELL_AWAKEN);
  EXPECT_TRUE(message_shown("Bear is already conscious."));
  b.effects[SPELL_SLEEP] = 1;
  b.effects[STATUS_STUNNED] = 2;
  apply_beneficial_spell(20, 20, SPELL_AWAKEN);
  // One cast ends both sleep and stun.
  EXPECT_EQ(b.effects[SPELL_SLEEP] + b.effects[STATUS_STUNNED], 0);
  EXPECT_TRUE(message_shown("Bear regains consciousness."));

  // A member's disease leaves the record too, and the body takes the
  // maximum the cured member has again.
  BattleCreature &sick = battle_creatures[1];
  sick.effects[STATUS_DISEASED] = 1;
  characters[1].status[STATUS_DISEASED] = 1;
  party_spell_states[1][STATUS_DISEASED] = 500;
  // The body must take on the diseased maximum before it is noted below; otherwise the healthy
  // value would be noted and the cure would show no rise.
  sync_hit_points_with_character(sick);
  const int sick_maximum = sick.max_hit_points;
  apply_beneficial_spell(11, 10, SPELL_CURE_DISEASE);
  EXPECT_EQ(sick.effects[STATUS_DISEASED], 0);
  EXPECT_EQ(characters[1].status[STATUS_DISEASED], 0);
  EXPECT_EQ(party_spell_states[1][STATUS_DISEASED], 0);
  EXPECT_GT(sick.max_hit_points, sick_maximum) << "the disease halved the member's attributes";
  EXPECT_EQ(sick.max_hit_points, characters[1].max_hit_points);
  EXPECT_TRUE(message_shown("Member 1 is cured."));
}

TEST_F(Beneficial, NobodyOnTheSquare) {
  // Counted before both casts, because neither the heal nor the hands may use up a random draw on
  // an empty square.
  long draws = random_draw_count();
  apply_beneficial_spell(30, 30, SPELL_HEAL_MINOR_WOUNDS);
  EXPECT_TRUE(healings.empty());
  // The hands still burn where nobody stands.
  apply_beneficial_spell(30, 30, SPELL_BURNING_HANDS);
  EXPECT_EQ(hand_bursts, std::vector<int>{SPELL_BURNING_HANDS});
  EXPECT_EQ(random_draw_count(), draws);
}

}  // namespace
