// Spell books, and the scrolls and potions a member makes of known spells.
#include <gtest/gtest.h>

#include <cstring>

#include "base/game.h"
#include "base/utilities.h"
#include "battle/support/arena_battle.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/skills.h"
#include "items/item_operations.h"
#include "magic/magic_state.h"
#include "magic/spell_crafting.h"
#include "party_magic_fixture.h"
#include "spells/spell_table.h"
#include "ui/message_window.h"

namespace {

using namespace party_magic_test;

// Ann reads spell books and makes scrolls and potions while the random draws are scripted, so each
// chance is tried right at its limit. A test sets her skills and backpack, feeds the draws in the
// order the code takes them, makes the call, and then looks at slots, messages and points. The
// crafting tests also script the key that answers the spell menu, which create_scroll and
// create_potion open before they roll. Messages gather in one shared buffer, so a test that reads
// it again empties it first.
Character &reader() { return characters[ann]; }
void give(int slot, const char *name) { reader().backpack[slot] = make_item(name, name, 0); }
int level_of(int spell) { return spell_table[position_of(spell)].level; }

class SpellBooks : public PartyMagicTest {};

TEST_F(SpellBooks, ABookTeachesItsSpellByItsSuffixInAnyCase) {
  // Magic 20 + 50 above the spell's level: chance 50.
  set_skill(ann, SKILL_MAGIC, level_of(SPELL_FIRE_DART) + 20 + 50);
  give(0, "Rope");
  give(1, "Book of FIRE dart");
  give(2, "Torch");
  // A draw must be below the chance: 49 passes at 50, while the draw of 50 in the next test fails.
  feed({49});
  learn_from_spellbook(reader().backpack[1].name, 1);
  EXPECT_EQ(reader().knows_spell(SPELL_FIRE_DART), 1);
  EXPECT_EQ(messages(), "Ann now knows the spell fire dart. ");
  EXPECT_STREQ(reader().backpack[1].name, "Torch") << "the book used up and the gap closed";
  EXPECT_EQ(reader().backpack[2].name[0], '\0');
  EXPECT_EQ(spellcaster_flags[ann], 1u);

  // Known already: the book stays.
  message_buffer[0] = '\0';
  give(2, "Book of fire dart");
  learn_from_spellbook(reader().backpack[2].name, 2);
  EXPECT_EQ(messages(), "Ann already knows this spell. ");
  EXPECT_STREQ(reader().backpack[2].name, "Book of fire dart");
}

// The first draw, 50, fails against a chance of 50, and the second decides about the book: up to
// 45 it stays, from 46 on it is gone.
TEST_F(SpellBooks, ATooComplexBookMayVanish) {
  set_skill(ann, SKILL_MAGIC, level_of(SPELL_COLD_DART) + 20 + 50);
  struct Case {
    int vanish_draw;
    bool stays;
  } cases[] = {{45, true}, {46, false}, {0, true}, {59, false}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.vanish_draw);
    message_buffer[0] = '\0';
    // Put back in every pass, since a case may have used it up; the empty slot after it leaves
    // nothing to move into its place.
    give(0, "Book of cold dart");
    give(1, "");
    feed({50, c.vanish_draw});
    learn_from_spellbook(reader().backpack[0].name, 0);
    EXPECT_EQ(reader().knows_spell(SPELL_COLD_DART), 0);
    EXPECT_EQ(std::strcmp(reader().backpack[0].name, "Book of cold dart") == 0, c.stays);
    EXPECT_EQ(messages(), c.stays ? "This spell seems too complex for Ann. "
                                  : "This spell seems too complex for Ann. The spellbook suddenly disappears! ");
  }
}

TEST_F(SpellBooks, ABookOfNoSpellDoesNothing) {
  // With so much skill only the name can be the reason that nothing is learnt. What follows "Book
  // of " has to be a spell's whole name, so extra words after "fire dart" spoil it.
  set_skill(ann, SKILL_MAGIC, 500);
  for (const char *name : {"Book of nonsense", "Book", "Boo", "", "Book of fire dart and more"}) {
    SCOPED_TRACE(name);
    give(0, name);
    // An unchanged count shows that the name is turned down before any chance is rolled.
    const long draws = random_draw_count();
    learn_from_spellbook(name, 0);
    EXPECT_EQ(random_draw_count(), draws);
    EXPECT_EQ(messages(), "");
  }
}

TEST_F(SpellBooks, TheBookOfTheDeadTeachesThreeSpellsToAnyoneNearItsLevel) {
  const int apocalypse = level_of(SPELL_APOCALYPSE);
  struct Case {
    const char *what;
    int chance, draw;
    bool learnt;
  } cases[] = {
      {"a chance of 0 never fails", 0, 99, true},
      {"-30: a draw of 69 is below 70", -30, 69, true},
      {"-30: 70 is not", -30, 70, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // A new party has forgotten the spells of the pass before; the third case needs them unknown.
    // The name has to be set again because the messages use it.
    battle_test::make_party(1);
    std::strcpy(reader().name, "Ann");
    message_buffer[0] = '\0';
    // This book adds 100 to the usual chance: at -30 the draw has to be below 70, and at 0 even 99
    // passes.
    set_skill(ann, SKILL_PRAYER, apocalypse + 20 + c.chance);
    // Summon Demon is therefore missing from the loop below, as it is known in every case, yet the
    // message still names all three spells.
    reader().learn_spell(SPELL_SUMMON_DEMON);  // known before or not
    give(0, "BOOK OF THE DEAD");
    // The second draw matters to a failed reading only, where 0 lets the book stay.
    feed({c.draw, 0});
    learn_from_spellbook(reader().backpack[0].name, 0);
    for (int spell : {SPELL_APOCALYPSE, SPELL_CAUSE_CRITICAL_WOUND})
      EXPECT_EQ(reader().knows_spell(spell), c.learnt ? 1 : 0) << spell;
    EXPECT_EQ(reader().backpack[0].name[0] == '\0', c.learnt);
    EXPECT_EQ(messages(), c.learnt
                              ? "Ann now knows the spells Summon Demon, Cause Critical Wounds and Apocalypse. "
                              : "This book seems too complex for Ann. ");
  }
  // A failed reading loses the book in 4 of 60.
  for (int draw : {55, 56}) {
    message_buffer[0] = '\0';
    give(0, "Book of the dead");
    // The skill is still that of the last case, so 99 is not below 70 and the reading fails. Of 60
    // draws, 56 to 59 lose the book.
    feed({99, draw});
    learn_from_spellbook(reader().backpack[0].name, 0);
    EXPECT_EQ(reader().backpack[0].name[0] == '\0', draw == 56);
  }
}

class Crafting : public PartyMagicTest {
 protected:
  void SetUp() override {
    PartyMagicTest::SetUp();
    // Starts in the table view, so that both the list view during the menu and the return to 1
    // afterwards can be seen.
    game.SpellView = 1;
    reader().magic_points = reader().max_magic_points = 100;
    note_menu_openings();
  }
  // The menu was opened once, in this mode and in the list view.
  static void menu_opened_once_for(int32_t mode) {
    // Keeps the lines below from reading an empty list. A failed ASSERT leaves this helper only;
    // the calling test goes on.
    ASSERT_EQ(menu_openings().size(), 1u);
    EXPECT_EQ(menu_openings()[0].mode, mode);
    EXPECT_EQ(menu_openings()[0].view, 0);
  }
  battle_test::GamePictures screens_;
};

// The chance is the lesser of the two skills, less 100, less the spell's level: with 150, 120 and
// level 10 it is 120 - 100 - 10 = 10. It is capped at 100 but may fall below 0. Magic or Prayer is
// compared, depending on the kind of spell.
TEST_F(Crafting, TheChanceIsTheLesserSkillAboveTheSpellsLevel) {
  struct Case {
    const char *what;
    int spell, magic, prayer, craft, craft_skill, chance;
  } cases[] = {
      {"Magic 150, Scribing 120, a level-10 spell", SPELL_SLOW_MONSTER, 150, 0, 120, SKILL_SCRIBING, 10},
      {"the craft the lesser", SPELL_SLOW_MONSTER, 100, 0, 150, SKILL_SCRIBING, -10},
      {"a prayer with Prayer", SPELL_HEAL_MINOR_WOUNDS, 0, 160, 200, SKILL_ALCHEMY,
       160 - 100 - level_of(SPELL_HEAL_MINOR_WOUNDS)},
      {"above 100 counts as 100", SPELL_FIRE_DART, 900, 0, 900, SKILL_ALCHEMY, 100},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    set_skill(ann, SKILL_MAGIC, c.magic);
    set_skill(ann, SKILL_PRAYER, c.prayer);
    set_skill(ann, c.craft_skill, c.craft);
    EXPECT_EQ(crafting_chance(ann, position_of(c.spell), c.craft_skill), c.chance);
  }
}

TEST_F(Crafting, WithoutAnEmptyItemNothingOpens) {
  create_scroll();
  create_potion();
  EXPECT_EQ(messages(), "You need an empty scroll! You need an empty potion! ");
  EXPECT_TRUE(menu_openings().empty());
  // A refusal for want of the item costs no turn, whereas a failed attempt does.
  EXPECT_FALSE(turn_passed());
}

TEST_F(Crafting, ScribingUsesTheLastEmptyScrollForAScrollOfTheChosenSpell) {
  set_skill(ann, SKILL_MAGIC, 200);
  set_skill(ann, SKILL_SCRIBING, 200);
  reader().learn_spell(SPELL_SLOW_MONSTER);
  give(0, "Empty scroll");
  give(1, "Rope");
  give(2, "Empty scroll");
  // Marks slot 2 alone, to show that the empty scroll is turned into the new one and not replaced
  // by a fresh item.
  item_add_flag(reader().backpack[2], FLAG_ENCHANTED);
  answer_the_menu("\r");  // the one known spell, battle spell as it is
  feed({0});
  create_scroll();
  menu_opened_once_for(spell_menu_scroll);
  const Item &made = reader().backpack[2];
  EXPECT_STREQ(made.name, "Scroll of slow monster");
  EXPECT_STREQ(made.shown_name, "Scroll of slow monster");
  EXPECT_EQ(made.charges, 0);
  EXPECT_TRUE(item_has_flag(made, FLAG_ENCHANTED)) << "the flags of the empty scroll stay";
  EXPECT_STREQ(reader().backpack[0].name, "Empty scroll");
  EXPECT_EQ(reader().magic_points, 100 - spell_table[position_of(SPELL_SLOW_MONSTER)].mp_cost);
  EXPECT_TRUE(said("Ann succesfully created the scroll."));
  EXPECT_TRUE(turn_passed());
  // The mode has to go back to casting, or the next opening of the menu would still be for
  // scribing.
  EXPECT_EQ(spell_menu_mode, spell_menu_casting);
  EXPECT_EQ(game.SpellView, 1) << "the list view only for the time of the menu";
}

TEST_F(Crafting, AFailureCostsTheEmptyItemAndThePoints) {
  set_skill(ann, SKILL_MAGIC, 120);
  set_skill(ann, SKILL_ALCHEMY, 120);
  reader().learn_spell(SPELL_FIRE_SHIELD);
  give(0, "Empty potion");
  give(1, "Rope");
  const int chance = crafting_chance(ann, position_of(SPELL_FIRE_SHIELD), SKILL_ALCHEMY);
  // The two draws below are the chance itself and one less, so there must be room on both sides:
  // at 0 no draw could succeed, and at 100 none could fail.
  ASSERT_GT(chance, 0);
  ASSERT_LT(chance, 100);
  answer_the_menu("\r");
  feed({chance});
  create_potion();
  menu_opened_once_for(spell_menu_potion);
  // The lost potion leaves no hole: the rope moves up from slot 1.
  EXPECT_STREQ(reader().backpack[0].name, "Rope");
  EXPECT_EQ(reader().backpack[1].name[0], '\0');
  EXPECT_EQ(reader().magic_points, 100 - spell_table[position_of(SPELL_FIRE_SHIELD)].mp_cost);
  EXPECT_TRUE(said("Ann failed to create the potion."));
  EXPECT_TRUE(turn_passed());

  // One draw lower makes it.
  give(0, "Empty potion");
  answer_the_menu("\r");
  feed({chance - 1});
  create_potion();
  EXPECT_STREQ(reader().backpack[0].name, "Potion of fire shield");
  EXPECT_TRUE(said("Ann succesfully created the potion."));
}

TEST_F(Crafting, LeavingTheMenuCostsNothing) {
  set_skill(ann, SKILL_MAGIC, 200);
  reader().learn_spell(SPELL_HASTE);
  give(0, "Empty potion");
  answer_the_menu("\x1b");
  // Leaving the menu must end the attempt before the roll, so the count has to stay as it is here.
  const long draws = random_draw_count();
  create_potion();
  EXPECT_STREQ(reader().backpack[0].name, "Empty potion");
  EXPECT_EQ(reader().magic_points, 100);
  EXPECT_FALSE(turn_passed());
  EXPECT_EQ(random_draw_count(), draws);
  EXPECT_EQ(spell_menu_mode, spell_menu_casting);
}

}  // namespace
