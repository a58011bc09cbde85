// Eating and drinking: every food's value, message and leftover, the herbs'
// effects, the silent eat command, the drinks' rows, the spell potions and
// elixirs, deaths by potion, and what the battle adds.
#include <cstring>
#include <utility>

#include "actions/eating_drinking.h"
#include "base/utilities.h"
#include "characters/combat_values.h"
#include "characters/skills.h"
#include "inventory/item_use_fixture.h"
#include "items/item_names.h"
#include "spells/spell_table.h"
#include "inventory_screen/use_places.h"

namespace {

using test::named;

// Gives the food tests one way to eat: a fresh character 0, one item in the first slot, one bite,
// then a look at that same slot. The hunger, messages and leftover can then be read without traces
// of an earlier case.
class Eating : public test::ItemUseTest {
 protected:
  Character &ann() { return characters[0]; }
  // Ann eats a fresh item of that name from the inventory screen.
  Item &eat(const char *name, int with_messages = 1) {
    fresh(0);
    ann().hunger = 0;
    // Lies well above the largest food value tested, 1200, so the limit cannot clip what a food
    // gives.
    ann().hunger_limit = 5000;
    // Emptied after the set-up, so messages() holds just what the bite itself says.
    message_buffer[0] = 0;
    start_clock();
    give(0, name);
    eat_item(pack(0, 0), with_messages, use_on_the_map);
    // The slot is handed back after eating because a leftover takes the place of the food; an
    // empty name there means it was eaten up.
    return pack(0, 0);
  }
};

TEST_F(Eating, EveryFoodGivesItsValueSaysItsMessageAndLeavesItsLeftover) {
  // Some names contain others, such as "Smelly cheese" (2) and "Cheese" (20), so a match on part
  // of a name would give a wrong value. Whole boar meat and its leftover each give 120, so one
  // piece feeds twice, 240 in all.
  struct Case {
    const char *food;
    int value;
    const char *message;
    const char *leftover;  // "" when it is eaten up
  } cases[] = {
      {"Royal meal", 130, "Wov! This really tastes royal!", ""},
      {"Rabbit meat", 40, "Mmm. Good.", ""},
      {"Snake meat", 40, "Tastes okay!", ""},
      {"Beef", 120, "Very tasty beef!", ""},
      {"Pork", 120, "Very tasty pork!", ""},
      {"Smelly cheese", 2, "Yuck!", ""},
      {"Cheese", 20, "Mmm! Good!", ""},
      {"Chicken", 80, "Very tasty chicken!", ""},
      {"Fish", 90, "This fish tastes good!", ""},
      {"Cabbage", 5, "Mmm. Good.", ""},
      {"Jar of jam", 30, "Mmm. Tastes very good.", ""},
      {"Raw meat", 100, "Ouh! Raw!", ""},
      {"Apple", 5, "Mmm. Juicy!", ""},
      {"Cucumber", 5, "Mmm. Not bad at all!", ""},
      {"Carrot", 5, "Mmm. Good.", ""},
      {"Piece of cake", 30, "Great cake!", ""},
      {"Loaf of bread", 80, "The bread tastes good.", ""},
      {"Partly eaten boar meat", 120, "The boar meat tastes great!", ""},
      {"Boar meat", 120, "The boar meat tastes great!", "Partly eaten boar meat"},
      {"Partly eaten bear meat", 1000, "The bear meat tastes great!", ""},
      {"Bear meat", 1000, "The bear meat tastes great!", "Partly eaten bear meat"},
      {"Basic meal", 120, "Mmm! Tastes good.", ""},
      {"Food ration", 120, "Mmm. Not bad.", ""},
      {"Partly eaten tiger meat", 1200, "Mmm. Good!", ""},
      {"Tiger meat", 1200, "Mmm. Good!", "Partly eaten tiger meat"},
      {"Partly eaten lion meat", 1200, "Mmm. Good!", ""},
      {"Lion meat", 1200, "Mmm. Good!", "Partly eaten lion meat"},
      {"Partly eaten ape meat", 120, "Mmm. Good!", ""},
      {"Ape meat", 120, "Mmm. Good!", "Partly eaten ape meat"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.food);
    Item &left = eat(c.food);
    // The message names the food in lower case: "Boar meat" is expected as "Ann eats the boar
    // meat. The boar meat tastes great! ", with a space after each sentence.
    std::string lowered = c.food;
    for (char &ch : lowered) ch = static_cast<char>(std::tolower(ch));
    EXPECT_EQ(messages(), "Ann eats the " + lowered + ". " + c.message + " ");
    // Hunger started at 0, so what it holds now is exactly the value of this food.
    EXPECT_EQ(ann().hunger, c.value);
    EXPECT_EQ(std::string(left.name), c.leftover);
    EXPECT_EQ(std::string(left.shown_name), c.leftover);
    EXPECT_EQ(turns(), 1);
  }
}

TEST_F(Eating, MouldyMeatTastesHorribleAndHungerStopsAtTheLimit) {
  fresh(0);
  // Written out because eat() would set the hunger and its limit itself. Starting at 100 with a
  // limit of 300, a gain of more than 200 has to be cut to reach the expected 300.
  ann().hunger = 100;
  ann().hunger_limit = 300;
  give(0, "Mouldy bear meat");
  eat_item(pack(0, 0), 1, use_on_the_map);
  EXPECT_EQ(messages(), "Ann eats the mouldy bear meat. This tastes horrible! ");
  EXPECT_EQ(ann().hunger, 300);
  // The leftover is the plain partly eaten meat: the mouldy part of the name is not carried over.
  EXPECT_EQ(std::string(pack(0, 0).name), "Partly eaten bear meat");
  EXPECT_EQ(std::string(pack(0, 0).shown_name), "Partly eaten bear meat");
  // A hunger limit of 0 keeps the hunger at 0, and the food is still eaten up.
  fresh(0);
  ann().hunger = ann().hunger_limit = 0;
  give(0, "Apple");
  eat_item(pack(0, 0), 1, use_on_the_map);
  EXPECT_EQ(ann().hunger, 0);
  EXPECT_EQ(used_slots(0), 0);
}

TEST_F(Eating, UnidentifiableMeatMayDiseaseOnlyFromTheScreen) {
  const int high[] = {99, 5};  // the roll beats a resistance of 0; 1005 minutes
  feed_random(high, 2);
  eat("Unidentifiable meat");
  EXPECT_EQ(messages(), "Ann eats the unidentifiable meat. Yuck! What a terrible flavour! Ann is diseased. ");
  EXPECT_EQ(ann().status[STATUS_DISEASED], 1);
  EXPECT_EQ(party_spell_states[0][STATUS_DISEASED], 1005);
  EXPECT_EQ(ann().hunger, 70);
  // The same rolls are fed again, so when no disease follows it is owed to the way of eating and
  // not to luck.
  feed_random(high, 2);
  // Mode 24 together with with_messages 0 is how these tests eat by the eat command instead of
  // from the inventory screen.
  context_mode = 24;
  eat("Unidentifiable meat", 0);
  context_mode = 0;
  EXPECT_EQ(ann().status[STATUS_DISEASED], 0);
  EXPECT_EQ(messages(), "");
  // Ends the fed rolls, so any left unread cannot steer a later test.
  feed_random(nullptr, 0);
}

TEST_F(Eating, HerbsGiveTheirEffectsAndBecomeKnown) {
  struct Case {
    const char *herb;
    int status, value;  // the status slot and what it holds afterwards
    bool lasts;         // with 20..29 minutes in party_spell_states
    const char *message;
  } cases[] = {
      {"Toadstool", STATUS_MAGIC_15, 1, true, "Ann feels intelligent!"},
      {"Lotus flower", STATUS_PRAYER_15, 1, true, "Ann feels wise!"},
      {"Black mushroom", STATUS_MAGIC_35, 1, true, "Ann feels intelligent!"},
      {"Redwood root", STATUS_PRAYER_35, 1, true, "Ann feels wise!"},
      {"Glowing fungus", STATUS_MAGIC_75, 1, true, "Ann feels intelligent!"},
      {"Dryad leaf", STATUS_PRAYER_75, 1, true, "Ann feels wise!"},
      {"Yellow morel", 380, 3, false, "Ann feels more resistant against magic!"},
      {"Shining boletus", 381, 3, false, "Ann feels more resistant against shock!"},
      {"Glowing sunflower", 382, 3, false, "Ann feels more resistant against fire!"},
      {"Deep-blue lily", 383, 3, false, "Ann feels more resistant against cold!"},
      {"Psilocybe cubensis", STATUS_HALLUCINATION, 1, false, "Wow! What the hell is this?!!!"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.herb);
    // Cleared for each herb, so a duration found below was set by this herb. It also means that
    // after the loop just the last row's duration is left.
    std::memset(party_spell_states, 0, sizeof party_spell_states);
    eat(c.herb);
    // Searched for instead of compared whole, because the text about eating the herb may stand
    // around the effect's message.
    EXPECT_NE(messages().find(c.message), std::string::npos) << messages();
    EXPECT_EQ(ann().status[c.status], c.value);
    if (c.lasts) {
      EXPECT_GE(party_spell_states[0][c.status], 20);
      EXPECT_LE(party_spell_states[0][c.status], 29);
    }
    EXPECT_EQ(ann().hunger, 0) << "herbs do not feed";
    EXPECT_EQ(used_slots(0), 0);
    EXPECT_TRUE(is_item_identified(named(c.herb)));
  }
  // Relies on Psilocybe cubensis being the last row, since every round wipes the durations and
  // makes Ann anew. A row added after it would break this check and the doubled hit points below.
  EXPECT_GE(party_spell_states[0][STATUS_HALLUCINATION], 8020);
  // Character 5 is the yardstick: made the same way but without the herb, so her maximum is the
  // undoubled one. Ann must not be made fresh before the comparison.
  fresh(5);
  recompute_max_hp_mp(5);
  EXPECT_EQ(ann().max_hit_points, 2 * characters[5].max_hit_points) << "hallucination doubles the maximum";

  eat("Yannick's mushroom");
  EXPECT_EQ(ann().attributes[ATTR_INTELLIGENCE], 12);
  EXPECT_EQ(ann().attributes[ATTR_WISDOM], 12);
  fresh(0);
  // Set by hand after fresh(0); eat() would make Ann fresh again just before the bite and leave no
  // moment to poison her.
  ann().status[STATUS_POISONED] = 1;
  give(0, "Black orchid flower");
  eat_item(pack(0, 0), 1, use_on_the_map);
  EXPECT_EQ(ann().status[STATUS_POISONED], 0);
  // Only the whole names are these herbs: a pie is no toadstool.
  Item &pie = eat("Toadstool pie");
  EXPECT_EQ(messages(), "Ann eats the toadstool pie. You can't eat that. ");
  // Food that is refused stays in its slot, although the message already said that Ann eats it.
  EXPECT_STREQ(pie.name, "Toadstool pie");
}

TEST_F(Eating, TheEatCommandEatsSilentlyWithoutATurnOrCompacting) {
  fresh(0);
  give(0, "Carrot");
  give(0, "Apple");
  context_mode = 24;
  eat_item(pack(0, 0), 0, use_on_the_map);
  EXPECT_EQ(messages(), "");
  EXPECT_STREQ(pack(0, 0).name, "") << "only emptied: the eat command compacts";
  // The apple still lies in the second slot. Had eat_item closed the gap, it would have moved to
  // the first, and a caller going through the slots would lose its place.
  EXPECT_STREQ(pack(0, 1).name, "Apple");
  EXPECT_EQ(turns(), 0);
  // The healing herb is told even then.
  ann().hit_points = 1;
  give(0, "Purple tulip flower");  // into the emptied slot
  eat_item(pack(0, 0), 0, use_on_the_map);
  context_mode = 0;
  EXPECT_EQ(messages(), "Ann feels healed! ");
  EXPECT_EQ(ann().hit_points, 20);
}

// Builds on Eating for ann() and adds the same kind of helper for potions. Note that drink_potion
// takes the number of a backpack slot, where eat_item takes the item itself.
class Drinking : public Eating {
 protected:
  void drink(const char *name) {
    // Every drink() starts with a fresh Ann, so a test that needs her changed first has to set her
    // up and call drink_potion itself.
    fresh(0);
    message_buffer[0] = 0;
    start_clock();
    give(0, name);
    drink_potion(0, use_on_the_map);
  }
};

TEST_F(Drinking, DrinksThatOnlyTasteAreUsedUpAndKnown) {
  struct Case {
    const char *drink, *message;
  } cases[] = {
      {"Bottle of wine", "The wine tastes great."},     {"Bottle of elven wine", "The wine tastes fantastic!"},
      {"Bottle of booze", "Oh! This booze tastes very strong!"}, {"Pint of beer", "The beer tastes great."},
      {"Bottle of water", "Ah! Refreshing."},           {"Potion of water", "Ah! Refreshing."},
      {"Bottle of beer", "The beer tastes great."},     {"Potion of blood", "Yuck! This is some kind of blood!"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.drink);
    drink(c.drink);
    EXPECT_EQ(messages(), std::string(c.message) + " ");
    EXPECT_EQ(used_slots(0), 0);
    EXPECT_TRUE(is_item_identified(named(c.drink)));
  }
  drink("Dagger");
  // Refusing a thing that is no drink costs nothing: the dagger is still carried afterwards.
  EXPECT_EQ(messages(), "You can't drink that. ");
  EXPECT_TRUE(carries(0, "Dagger"));
}

TEST_F(Drinking, ASpellPotionCastsEverySpellItNamesForTheDrinker) {
  // Both spells are cast on the drinker without a question.
  fresh(0);
  message_buffer[0] = 0;
  // Low enough that the healing shows as a rise above 5.
  ann().hit_points = 5;
  give(0, "Potion of heal minor wounds and of create food");
  drink_potion(0, use_on_the_map);
  EXPECT_GT(ann().hit_points, 5);
  // One message for each spell, in the order the potion's name gives them: first the healing, then
  // the food.
  EXPECT_EQ(messages(), "Ann is begin healed. Ann's backpack feels heavier. ");
  EXPECT_FALSE(carries(0, "Potion of heal minor wounds and of create food"));
  EXPECT_TRUE(carries(0, "Food ration") || carries(0, "Loaf of bread"));
  // The target and the mode are shared globals; both must be back at these values once the
  // potion's spells are over.
  EXPECT_EQ(spell_auto_target, -1);
  EXPECT_EQ(context_mode, 0);
  // A spell whose item choice moves the backpack's items (the dagger dropped
  // on Identify's screen) has the potion used up where it went, and nothing else.
  fresh(0);
  give(0, "Dagger");
  // The potion lies in slot 1 until the dagger is dropped and then moves to slot 0, so the slot
  // number given to drink_potion no longer points at it. An empty backpack at the end shows the
  // potion was still found.
  give(0, "Potion of identify");
  platform::reset_script();
  platform::script_key(0, 'd');
  platform::script_key(KEY_ESC, 27);
  drink_potion(1, use_on_the_map);
  // No key left over proves that the spell's screen really opened and read both the drop and the
  // Escape.
  EXPECT_TRUE(platform::script().keys.empty());
  EXPECT_EQ(used_slots(0), 0);
  EXPECT_STREQ(ground_items[0].name, "Dagger");
  // A potion that names no known spell is still used up and becomes known.
  drink("Potion of nothing at all");
  EXPECT_EQ(used_slots(0), 0);
  EXPECT_TRUE(is_item_identified(named("Potion of nothing at all")));
}

TEST_F(Drinking, PoisonDependsOnTheRoll) {
  const int strong[] = {30, 7};  // 30 + 80 >= 100; 22 minutes
  feed_random(strong, 2);
  drink("Potion of poison");
  EXPECT_EQ(messages(), "Ann feels poisoned! ");
  EXPECT_EQ(ann().status[STATUS_POISONED], 1);
  EXPECT_EQ(party_spell_states[0][STATUS_POISONED], 22);
  // 10 + 80 is 90, below 100, so the potion just tastes bad. One roll is enough here, as no
  // duration is drawn.
  const int weak[] = {10};
  feed_random(weak, 1);
  drink("Potion of poison");
  EXPECT_EQ(messages(), "Yuck! This tastes awful! ");
  EXPECT_EQ(ann().status[STATUS_POISONED], 0);
  feed_random(nullptr, 0);
}

TEST_F(Drinking, StarvationStaysAndShowsItsNameDeathAndAcidLeaveItWithTheBody) {
  fresh(0);
  give(0, "Potion of starvation");
  // A shown name unlike the real one stands for an unidentified potion. Two are given, so the test
  // can tell naming the one drunk from making the whole kind known.
  copy_text(pack(0, 0).shown_name, "Green potion");
  give(0, "Potion of starvation");
  copy_text(pack(0, 1).shown_name, "Green potion");
  drink_potion(0, use_on_the_map);
  EXPECT_EQ(ann().hunger, 8.0);
  EXPECT_STREQ(pack(0, 0).shown_name, "Potion of starvation");
  EXPECT_STREQ(pack(0, 1).shown_name, "Green potion") << "its kind is not made known";

  for (const char *potion : {"Potion of death", "Potion of acid"}) {
    SCOPED_TRACE(potion);
    // Death leaves the belongings on the ground, so it is emptied for each potion; otherwise the
    // first entry could be the one left by the round before.
    for (Item &item : ground_items) clear_item(item);
    drink(potion);
    EXPECT_EQ(ann().dead, 1);
    EXPECT_EQ(ann().death_cause, DEATH_POTION) << "acid kills by a potion too";
    EXPECT_EQ(std::string(ground_items[0].name), potion) << "left with the belongings";
    EXPECT_FALSE(is_item_identified(named(potion)));
  }
  // Belongs to the acid, the last potion of the loop, as drink() empties the messages each time.
  EXPECT_EQ(messages(), "Aargh! This seems to be acid! Ann dies! ");
}

TEST_F(Drinking, ElixirsApplyEveryWordAndShowTheLast) {
  drink("Elixir of strength and mana");
  // Strength rises too, though the message speaks just of mana, the last word of the name.
  EXPECT_EQ(ann().attributes[ATTR_STRENGTH], 11);
  EXPECT_GE(ann().values[VALUE_BONUS_MP], 3);
  EXPECT_EQ(messages(), "Ann's mana increases. ");
  drink("+2 Elixir of heavens");
  // The +2 adds to the elixir's own gain: 13 here, where the plain elixir of strength gave 11.
  for (int a : ann().attributes) EXPECT_EQ(a, 13);
  EXPECT_EQ(messages(), "Ann feels great! ");
  drink("Elixir of demonblood");  // Ann is evil already
  EXPECT_EQ(messages(), "Nothing happens! ");
  EXPECT_EQ(used_slots(0), 0);
  // Changed after the last drink() and followed by drink_potion directly, since another drink()
  // would make Ann fresh and evil again.
  ann().alignment = 2;
  give(0, "Elixir of demonblood");
  message_buffer[0] = 0;
  drink_potion(0, use_on_the_map);
  EXPECT_EQ(ann().alignment, 0);
  EXPECT_EQ(messages(), "Ann starts to look evil! ");
  drink("Elixir of weaponry");
  EXPECT_EQ(ann().values[skill_value_entry(SKILL_THROWING)], 5.0);
}

TEST_F(Drinking, RageTravelAndTheDjinni) {
  drink("Potion of rage");
  EXPECT_EQ(messages(), "Ann shrieks in anger! ");
  EXPECT_EQ(ann().status[STATUS_RAGE], 1);
  EXPECT_EQ(turns(), 1);
  // The race is set on the fresh character and the potion drunk directly, because drink() would
  // make her anew. A golem feels no rage, yet the potion is spent.
  fresh(0).race = RACE_GOLEM;
  give(0, "Potion of rage");
  message_buffer[0] = 0;
  drink_potion(0, use_on_the_map);
  EXPECT_EQ(messages(), "Nothing happens! ");
  EXPECT_EQ(used_slots(0), 0);

  travel_ready("odd-alku.al2");
  // Keys are queued before the drink because the potion's effect reads them while drink_potion
  // runs.
  platform::reset_script();
  platform::script_key(KEY_SPACE, ' ');
  drink("Potion of dimensional travel");
  EXPECT_EQ(current_level, 114);
  EXPECT_EQ(party_x, 46);
  EXPECT_EQ(party_y, 8);
  EXPECT_EQ(used_slots(0), 0);
  // The wish is asked and made.
  platform::reset_script();
  // The wish is typed letter by letter and closed with Enter; the item wished for then lies in the
  // backpack in place of the potion.
  for (char ch : std::string("Apple")) platform::script_key(0, ch);
  platform::script_key(KEY_ENTER, 13);
  drink("Potion of Djinni");
  EXPECT_TRUE(carries(0, "Apple"));
  EXPECT_FALSE(carries(0, "Potion of Djinni"));
}

class BattleDrinking : public test::BattleUseTest {};

TEST_F(BattleDrinking, AHerbCostsFourPointsAndRageFrenziesTheBody) {
  give(2, "Lotus flower");
  eat_item(pack(2, 0), 1, use_in_battle);
  // Four points are spent and 6 are left; the potion of rage below takes four more and leaves 2. A
  // battle charges points where the map would count a turn.
  EXPECT_EQ(points_left(), 6);
  EXPECT_EQ(turns(), 0);
  give(2, "Potion of rage");
  drink_potion(0, use_in_battle);
  // In a battle the effect is looked for on the fighting body, not in the character's own status.
  EXPECT_EQ(body().effects[STATUS_RAGE], 1);
  EXPECT_GE(body().frenzy_rounds, 5);
  EXPECT_LE(body().frenzy_rounds, 6);
  EXPECT_EQ(points_left(), 2);
  // Travelling away is refused in a battle, and nothing is spent.
  give(2, "Potion of dimensional travel");
  drink_potion(0, use_in_battle);
  EXPECT_TRUE(carries(2, "Potion of dimensional travel"));
  EXPECT_EQ(points_left(), 2);
  EXPECT_EQ(current_level, 1);
  // The tulip heals the body, the orchid cures its poison.
  body().hit_points = 3;
  body().effects[STATUS_POISONED] = 1;
  give(2, "Purple tulip flower");
  give(2, "Black orchid flower");
  // Slot 0 still holds the refused travel potion, so the tulip is in slot 1 and the orchid in slot
  // 2. Eating the tulip closes the gap and brings the orchid to slot 1, hence the same number
  // twice.
  eat_item(pack(2, 1), 1, use_in_battle);
  eat_item(pack(2, 1), 1, use_in_battle);
  EXPECT_EQ(body().hit_points, 20);
  EXPECT_EQ(body().effects[STATUS_POISONED], 0);
}

}  // namespace
