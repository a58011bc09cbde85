// Spells carried out outside battle: whom each acts on, what it does and
// says, and the exploration turn every cast takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "base/battle_switches.h"
#include "base/context_modes.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_context_modes.h"
#include "battle/battle_run_state.h"
#include "battle/support/arena_battle.h"
#include "support/battle_views.h"
#include "bodies/battle_creatures.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/skills.h"
#include "inventory_screen/inventory_screen.h"
#include "items/item_operations.h"
#include "magic/magic_state.h"
#include "inventory_screen/use_places.h"
#include "magic/perform_spell.h"
#include "map_turn/game_clock.h"
#include "party_magic_fixture.h"
#include "platform/device_script.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/message_window.h"

namespace {

using namespace party_magic_test;

// Casts through perform_spell as the current character, who is Ann unless a test changes it. Her
// Magic and Prayer are fixed at 50, so that amounts depending on skill can be foretold.
class PerformSpell : public PartyMagicTest {
 protected:
  void SetUp() override {
    // Must come first: it makes the party whose skills are set next, and it would overwrite values
    // set before it.
    PartyMagicTest::SetUp();
    set_skill(ann, SKILL_MAGIC, 50);
    set_skill(ann, SKILL_PRAYER, 50);
  }
  void TearDown() override {
    // The flag is global and one test leaves it set. Without this, a later test's spell could go
    // to the whole party without asking.
    party_cast_flag = 0;
    PartyMagicTest::TearDown();
  }
  // Hands over the map's own way of choosing an item, which the item spells call to open the
  // inventory.
  static void cast(int spell) { perform_spell(current_character, spell, use_on_the_map.choose_item); }
  static Character &member(int m) { return characters[m]; }

  // Being a member, it exists before SetUp runs and lasts until after TearDown, so the screens can
  // be drawn during the whole test.
  battle_test::GamePictures screens_;
};

TEST_F(PerformSpell, ABattleSpellHasNoUseOutsideBattlesYetTakesATurn) {
  // The whole record is compared byte for byte: the refused spell may cost the member nothing but
  // the turn.
  const Character before = member(ann);
  cast(SPELL_FIREBALL);
  EXPECT_EQ(messages(), "This spell has no use outside battles. ");
  EXPECT_TRUE(turn_passed());
  EXPECT_EQ(std::memcmp(&before, &member(ann), sizeof before), 0);
}

TEST_F(PerformSpell, ASingleTargetIsChosenAmongTheLivingAndESCEndsTheSpell) {
  member(cid).dead = 1;
  // '3' is Cid, dead: ENTER is refused there; '2' is Bob.
  type("3\r2\r");
  cast(SPELL_HASTE);
  EXPECT_EQ(member(cid).status[SPELL_HASTE], 0);
  EXPECT_EQ(member(bob).status[SPELL_HASTE], 1);
  EXPECT_EQ(messages(), "Bob feels very quick. ");

  // Messages pile up in one buffer and are compared as a whole, so the text of the first cast has
  // to go before the second.
  message_buffer[0] = '\0';
  type("\x1b");
  cast(SPELL_BLESS);
  EXPECT_EQ(messages(), "");
  for (int m = 0; m < 4; ++m) EXPECT_EQ(member(m).status[SPELL_BLESS], 0);
  EXPECT_TRUE(turn_passed()) << "the cast took its turn all the same";
}

// The spell and the slot stand in separate columns because some spells keep their state under
// their own number and others under a STATUS_ slot. The two perception spells at the end set their
// state without a message.
TEST_F(PerformSpell, EachLastingSpellSetsItsStateAndSaysSo) {
  struct Case {
    int spell, slot;
    const char *said;
  } cases[] = {
      {SPELL_HOLY_SHIELD, STATUS_HOLY_SHIELD, "Bob feels shielded. "},
      {SPELL_MAGIC_ARMOUR, STATUS_MAGIC_ARMOUR, "Bob feels armoured. "},
      {SPELL_LEVITATION, SPELL_LEVITATION, "Bob starts to levitate. "},
      {SPELL_GIANT_STRENGTH, STATUS_GIANT_STRENGTH, "Bob feels stronger. "},
      {SPELL_HEROISM, SPELL_HEROISM, "Bob feels heroic. "},
      {SPELL_HASTE, SPELL_HASTE, "Bob feels very quick. "},
      {SPELL_ANESTHESIA, STATUS_ANESTHESIA, "Bob feels tougher. "},
      {SPELL_GREAT_ANESTHESIA, SPELL_GREAT_ANESTHESIA, "Bob feels a lot tougher. "},
      {SPELL_FIRE_SHIELD, STATUS_FIRE_SHIELD, "Bob feels more resistant against fire. "},
      {SPELL_BLESS, SPELL_BLESS, "Bob is blessed. "},
      {SPELL_COLD_SHIELD, STATUS_COLD_SHIELD, "Bob feels more resistant against cold. "},
      {SPELL_SHOCK_SHIELD, STATUS_SHOCK_SHIELD, "Bob feels more resistant against shock. "},
      {SPELL_DIABOLIC_AFTERLIFE, SPELL_DIABOLIC_AFTERLIFE, "Bob is cursed. "},
      {SPELL_REGENERATION, STATUS_REGENERATION, "Bob is regenerating! "},
      {SPELL_PRECISION, SPELL_PRECISION, "Bob feels precise! "},
      {SPELL_MANA_SHIELD, SPELL_MANA_SHIELD, "Bob is mana shielded! "},
      {SPELL_INVISIBILITY, STATUS_INVISIBLE, "Bob becomes invisible. "},
      {SPELL_REPEL_UNDEAD, SPELL_REPEL_UNDEAD, "Bob is surrounded by a holy aura. "},
      {SPELL_AURAL_PERCEPTION, SPELL_AURAL_PERCEPTION, ""},
      {SPELL_DETECT_INVISIBLE, SPELL_DETECT_INVISIBLE, ""},
  };
  // Each cast from the start of a minute: the clock would end the states of one minute.
  const GameClock start = game_clock;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.said);
    game_clock = start;
    message_buffer[0] = '\0';
    type("2\r");
    cast(c.spell);
    EXPECT_EQ(member(bob).status[c.slot], 1) << c.spell;
    // The status says that the state is on, and this counter holds the time it has left. Both must
    // be set, or the clock would have nothing to count down.
    EXPECT_GT(party_spell_states[bob][c.slot], 0) << c.spell;
    EXPECT_EQ(messages(), c.said);
  }
  // Cure Disease takes the disease off and says so.
  member(bob).status[STATUS_DISEASED] = 1;
  message_buffer[0] = '\0';
  type("2\r");
  cast(SPELL_CURE_DISEASE);
  EXPECT_EQ(member(bob).status[STATUS_DISEASED], 0);
  EXPECT_EQ(messages(), "Bob is cured. ");
}

TEST_F(PerformSpell, APartyCastReachesTheMembersItTookHoldOnEachWithItsMessage) {
  party_cast_flag = 1;
  // One entry for each party slot, 1 where the cast took hold. Bob's 0 in the middle shows that a
  // failure skips one member and does not end the round.
  const int success[8] = {1, 0, 1, 1, 0, 0, 0, 0};
  std::memcpy(party_cast_success, success, sizeof success);
  cast(SPELL_BLESS);  // no question: no key is typed
  for (int m = 0; m < 4; ++m) EXPECT_EQ(member(m).status[SPELL_BLESS], success[m]) << m;
  EXPECT_EQ(messages(), "Ann is blessed. Cid is blessed. Dee is blessed. ");

  // A spell that cannot be cast on the party still asks.
  message_buffer[0] = '\0';
  type("2\r");
  // The party flag is still set here, yet the spell goes to Bob alone, after the question.
  cast(SPELL_PRECISION);
  EXPECT_EQ(member(bob).status[SPELL_PRECISION], 1);
  EXPECT_EQ(member(ann).status[SPELL_PRECISION], 0);
}

TEST_F(PerformSpell, APotionActsOnItsDrinkerWithoutAQuestion) {
  // A potion names its drinker through spell_auto_target. No key is typed for the three casts, so
  // the effects must reach Dee without a choice.
  spell_auto_target = dee;
  context_mode = context_item_effect;
  cast(SPELL_GIANT_STRENGTH);
  cast(SPELL_LIGHT);
  // From a potion Blink does have an effect to tell of; cast as a spell outside battle it is
  // turned down, as the next test shows.
  cast(SPELL_BLINK);
  EXPECT_EQ(member(dee).status[STATUS_GIANT_STRENGTH], 1);
  EXPECT_EQ(member(dee).status[SPELL_LIGHT], 1);
  EXPECT_EQ(messages(), "Dee feels stronger. Blink! Suddenly Dee is standing at different location! ");
}

TEST_F(PerformSpell, LightShinesOnTheCasterAndBlinkIsOfNoUse) {
  // A caster other than the default, so that a light always given to the first member would be
  // noticed.
  current_character = cid;
  cast(SPELL_LIGHT);
  EXPECT_EQ(member(cid).status[SPELL_LIGHT], 1);
  EXPECT_EQ(messages(), "");
  cast(SPELL_BLINK);
  EXPECT_EQ(messages(), "This spell has no use outside battles. ");
}

TEST_F(PerformSpell, NallemorphAlwaysAsksAndChangesAMemberOnce) {
  spell_auto_target = dee;  // even a potion's drinker is not taken without asking
  // One answer for each of the two casts. Both name Bob, and the second finds him already changed,
  // which gives the message that nothing happens.
  type("2\r2\r");
  cast(SPELL_NALLEMORPH);
  cast(SPELL_NALLEMORPH);
  EXPECT_EQ(member(bob).status[SPELL_NALLEMORPH], 1);
  EXPECT_EQ(member(dee).status[SPELL_NALLEMORPH], 0);
  EXPECT_EQ(messages(), "Bob morphes! Nothing happens! ");
  spell_auto_target = -1;
}

TEST_F(PerformSpell, HealsHealTheLivingAndOnlyTellOfTheDead) {
  member(bob).hit_points = 5;
  type("2\r");
  // The fed draw fixes the healing at 17 points, so 5 becomes 22, still below the maximum of 30
  // and therefore not cut.
  feed({2});
  cast(SPELL_HEAL_MINOR_WOUNDS);
  EXPECT_EQ(member(bob).hit_points, 5 + 17);
  EXPECT_EQ(messages(), "Bob is begin healed. ");

  // A dead drinker is not healed, and the spell does not say so.
  message_buffer[0] = '\0';
  member(cid).dead = 1;
  member(cid).hit_points = 0;
  // The target is set in advance, so the question that would have refused a dead member is never
  // put, and the healing itself has to notice.
  spell_auto_target = cid;
  cast(SPELL_HEAL_CRITICAL_WOUNDS);
  EXPECT_EQ(member(cid).hit_points, 0);
  EXPECT_EQ(messages(), "This character is dead. You can't heal him/her! ");
  // Put back at once, since a target left in this global would answer for the player in the next
  // cast.
  spell_auto_target = -1;
}

TEST_F(PerformSpell, ResurrectChoosesAmongTheDead) {
  member(dee).dead = 1;
  member(dee).hit_points = 0;
  // Not the 30 that the fixture gives, so the points after the resurrection must come from Dee's
  // own maximum.
  member(dee).max_hit_points = 25;
  // The choice is turned round for this spell: it accepts the dead member whom the other spells
  // refuse.
  type("4\r");
  cast(SPELL_RESURRECT);
  EXPECT_EQ(member(dee).dead, 0);
  EXPECT_EQ(member(dee).hit_points, 25);
  EXPECT_EQ(messages(), "Dee is resurrected! ");
}

TEST_F(PerformSpell, CreateFoodFillsTheCastersBackpackAsFarAsItGoes) {
  mana_usage = 2;
  // 2 x (1 + 2) + 1 = 7 items: bread unless the draw is even.
  feed({2, 0, 1, 1, 0, 3, 5, 4});
  cast(SPELL_CREATE_FOOD);
  const char *expected[] = {"Food ration", "Loaf of bread", "Loaf of bread", "Food ration",
                            "Loaf of bread", "Loaf of bread", "Food ration"};
  for (int slot = 0; slot < 7; ++slot) {
    EXPECT_STREQ(member(ann).backpack[slot].name, expected[slot]) << slot;
    EXPECT_STREQ(member(ann).backpack[slot].shown_name, expected[slot]) << slot;
  }
  // The eighth slot must still be empty: exactly seven items were made.
  EXPECT_EQ(member(ann).backpack[7].name[0], '\0');
  EXPECT_EQ(messages(), "Ann's backpack feels heavier. ");

  // A full backpack loses what does not fit.
  battle_test::make_party(1);
  // Leaves one slot free. Even the smallest result, 1 x (1 + 0) + 1, is two items, so at least one
  // finds no room, and the cast must end without harm to the slots already filled.
  for (int slot = 0; slot < backpack_size - 1; ++slot)
    member(ann).backpack[slot] = make_item("Stone", "Stone", 0);
  mana_usage = 1;
  // After the first draw the zeros make each item a ration, so the one that fits is known.
  feed({5, 0, 0, 0, 0, 0, 0, 0});
  cast(SPELL_CREATE_FOOD);
  EXPECT_STREQ(member(ann).backpack[backpack_size - 1].name, "Food ration");
}

// The casts share one Bob, and each step builds on the weapon the step before left in his hand.
// Only the result of the last cast is a message.
TEST_F(PerformSpell, AWeaponSpellEnchantsTheWeaponInHandOrTheOneNamed) {
  Character &bob_ = member(bob);
  bob_.worn[WORN_RIGHT_HAND] = make_item("Long sword", "Long sword", 0);
  type("2\r");
  cast(SPELL_FIRE_WEAPON);
  EXPECT_TRUE(item_has_flag(bob_.worn[WORN_RIGHT_HAND], FLAG_FLAMING));

  // The other elements give way to the new one.
  type("2\r");
  cast(SPELL_ICE_WEAPON);
  EXPECT_TRUE(item_has_flag(bob_.worn[WORN_RIGHT_HAND], FLAG_ICY));
  EXPECT_FALSE(item_has_flag(bob_.worn[WORN_RIGHT_HAND], FLAG_FLAMING));

  // Two weapons: the question waits for 'r' or 'l', ESC included.
  bob_.worn[WORN_LEFT_HAND] = make_item("Dagger", "Dagger", 0);
  type("2\r\x1bxl");
  cast(SPELL_SHOCK_WEAPON);
  EXPECT_TRUE(item_has_flag(bob_.worn[WORN_LEFT_HAND], FLAG_SHOCKING));
  // The other hand keeps its ice: an element is replaced only on the weapon that was named.
  EXPECT_TRUE(item_has_flag(bob_.worn[WORN_RIGHT_HAND], FLAG_ICY));

  // A weapon of the element by name keeps its flags.
  clear_item(bob_.worn[WORN_LEFT_HAND]);
  bob_.worn[WORN_RIGHT_HAND] = make_item("FLAMING sword", "Sword", 0);
  type("2\r");
  cast(SPELL_FIRE_WEAPON);
  EXPECT_FALSE(item_has_flag(bob_.worn[WORN_RIGHT_HAND], FLAG_FLAMING));

  // Nothing in hand.
  type("3\r");
  cast(SPELL_FIRE_WEAPON);
  // The buffer was not cleared during this test, so the exact match also shows that the earlier
  // enchantments said nothing.
  EXPECT_EQ(messages(), "Cid does not have a weapon. ");
}

TEST_F(PerformSpell, TheItemSpellsOpenTheirItemChoiceOnTheFirstRow) {
  for (int slot = 0; slot < 10; ++slot) member(ann).backpack[slot] = make_item("Stone", "Stone", 0);
  // The mode is global and the spells leave it changed, so it is kept here and put back at the
  // end.
  const int32_t kept_mode = inventory_mode;
  struct Case {
    // Identify has an inventory mode of its own; the other five use the number of the spell as the
    // mode.
    int spell, mode;
  } cases[] = {
      {SPELL_IDENTIFY, inventory_identify_spell}, {SPELL_RECHARGE_WAND, SPELL_RECHARGE_WAND},
      {SPELL_ENCHANT_WEAPON, SPELL_ENCHANT_WEAPON}, {SPELL_DUPLICATE_ITEM, SPELL_DUPLICATE_ITEM},
      {SPELL_ENCHANT_ITEM, SPELL_ENCHANT_ITEM},    {SPELL_UNCURSE, SPELL_UNCURSE},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.spell);
    // Starts away from the first row, so that the 0 expected afterwards must have been set by the
    // spell.
    list_cursor = 4;
    // ESC closes the choice as soon as it opens. The mode it was opened in stays behind to be
    // checked.
    type("\x1b");
    cast(c.spell);
    EXPECT_EQ(inventory_mode, c.mode);
    EXPECT_EQ(list_cursor, 0);
  }
  inventory_mode = kept_mode;
}

}  // namespace

namespace {

using namespace party_magic_test;

// Two members on an open field, with member 0 both as the caster and as the creature whose turn it
// is. Member 1 serves as the drinker of the potions.
class PerformSpellInBattle : public PartyMagicTest {
 protected:
  void SetUp() override {
    PartyMagicTest::SetUp();
    // Needs the party world made first, and then turns it into a battle.
    battle_test::party_on_plain_field(2, 10, 10);
    active_creature = current_character = 0;
  }
  // True when the spell went to the battle spells, which flash the caster
  // first. A cursor they open is given ESC, which spends the spell there.
  static bool dispatched(int spell, bool opens_cursor) {
    // Drawings from an earlier case would count as the caster's flash, so the record is emptied
    // before each cast.
    battle_test::recorded_view_calls().clear();
    // The key is typed only where a cursor is expected. If none opens, the ESC stays unread and
    // the check of the empty script fails.
    if (opens_cursor) platform::script_key(KEY_ESC, 27);
    perform_spell_in_battle(current_character, spell, use_in_battle.choose_item);
    EXPECT_TRUE(platform::script().keys.empty()) << "a cursor opened just where expected";
    const auto &calls = battle_test::recorded_view_calls();
    return std::find(calls.begin(), calls.end(), "draw_screen") != calls.end();
  }
  battle_test::GamePictures screens_;
};

// A drinker of -1 stands for a spell cast by the member, 1 for a potion working on creature 1.
// Fireball appears both ways: cast it is carried out, from a potion it is not.
TEST_F(PerformSpellInBattle, TheBattleSpellsTakeOverSaveForAFew) {
  struct Case {
    const char *what;
    int spell, drinker;
    bool opens_cursor, dispatched;
  } cases[] = {
      {"a battle spell", SPELL_FIREBALL, -1, true, true},
      {"a spell of both", SPELL_HASTE, -1, true, true},
      {"a potion of both, on the drinker", SPELL_HASTE, 1, false, true},
      {"a battle spell a potion carries", SPELL_LIGHTNING, 1, true, true},
      {"a summoning from a potion, at its square", SPELL_SUMMON_UNDEAD, 1, true, true},
      {"a battle spell no potion carries", SPELL_FIREBALL, 1, false, false},
      {"Resurrect does nothing in battle", SPELL_RESURRECT, -1, false, false},
      {"Slime Breath does nothing anywhere", SPELL_SLIME_BREATH, -1, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Set before each case, so that the panel mode found afterwards shows whether the battle
    // spells ran to their end or were never entered.
    battle_panel_mode = panel_keep;
    spell_auto_target = c.drinker;
    EXPECT_EQ(dispatched(c.spell, c.opens_cursor), c.dispatched);
    EXPECT_EQ(active_creature, 0) << "the flash gives the turn back to the caster";
    // The battle spells end on the creature's status; otherwise the panel stays.
    EXPECT_EQ(battle_panel_mode, c.dispatched ? panel_creature_status : panel_keep);
    EXPECT_FALSE(turn_passed()) << "no exploration turn in battle";
  }
  // Both variables are global and were changed by the cases, so neither may be left for the next
  // test.
  spell_auto_target = -1;
  battle_panel_mode = panel_creature_status;
}

// Looks for traces of a spell that should do nothing: keys read, numbers drawn, drawings, the
// caster's two records, the clock and the messages must stay as they were.
TEST_F(PerformSpellInBattle, SomeSpellsDoNothingInBattle) {
  struct Case {
    const char *what;
    int spell, drinker;
  } cases[] = {
      {"Resurrect", SPELL_RESURRECT, -1},
      {"Slime Breath", SPELL_SLIME_BREATH, -1},
      {"Slime Breath from a potion", SPELL_SLIME_BREATH, 1},
      {"a battle spell no potion carries", SPELL_FIREBALL, 1},
      {"another", SPELL_INFERNO, 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    characters[dee].dead = 1;  // someone Resurrect could have asked for
    const Character before = characters[ann];
    // The caster has a character record and a body on the battlefield; a spell could change one
    // without the other, so both are compared.
    const BattleCreature body = battle_creatures[ann];
    battle_test::recorded_view_calls().clear();
    // Would choose Dee if a question were asked. The keys are there to be left alone: an
    // unexpected question would read them and raise the count.
    type("4\r");
    // Read after typing and just before the cast, so that the difference comes from the spell
    // alone.
    const int keys_read = platform::script().keys_read;
    const long draws = random_draw_count();
    spell_auto_target = c.drinker;
    perform_spell_in_battle(current_character, c.spell, use_in_battle.choose_item);
    spell_auto_target = -1;
    EXPECT_EQ(platform::script().keys_read, keys_read) << "nobody was asked for";
    EXPECT_EQ(random_draw_count(), draws);
    EXPECT_TRUE(battle_test::recorded_view_calls().empty()) << "the caster did not even flash";
    EXPECT_EQ(characters[dee].dead, 1);
    EXPECT_EQ(std::memcmp(&before, &characters[ann], sizeof before), 0);
    EXPECT_EQ(std::memcmp(&body, &battle_creatures[ann], sizeof body), 0);
    EXPECT_FALSE(turn_passed()) << "no exploration turn in battle";
    // Throws away the two unread keys, which would otherwise still be waiting in the next case.
    platform::reset_script();
  }
  EXPECT_EQ(messages(), "");
}

// In battle the item choice comes from the battle's own set of functions, yet Identify must open
// the same inventory mode as on the map. The ESC typed beforehand closes it again.
TEST_F(PerformSpellInBattle, TheItemSpellsOpenTheirChoiceInBattleToo) {
  const int32_t kept_mode = inventory_mode;
  type("\x1b");
  perform_spell_in_battle(current_character, SPELL_IDENTIFY, use_in_battle.choose_item);
  EXPECT_EQ(inventory_mode, inventory_identify_spell);
  inventory_mode = kept_mode;
}

}  // namespace
