// The turn of a creature the monster rules play: the scroll, the acts of
// the named kinds at the start of their turn, the action loop's choices,
// and the bound on a turn that spends nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/battlefield_objects.h"
#include "battle/command_test.h"
#include "battle/monster_magic_links.h"
#include "battle/monster_turn.h"
#include "battle/sight_light.h"
#include "battle/spell_effect_links.h"
#include "battle/support/battle_fixture.h"
#include "support/battle_views.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_kinds.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/party_state.h"
#include "characters/skills.h"
#include "items/item_operations.h"
#include "levels/level_state.h"
#include "map_turn/level_npcs.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "world_data/story_state.h"

namespace {

using battle_test::put_creature;
using battle_test::put_party_body;
using battle_test::recorded_messages;

struct MagicCall {
  int creature, spell, skill;
};
std::vector<MagicCall> magic_calls;
// Counts how often the rules asked for a spell to be chosen. It adds up across several turns in
// one test, so a check of 1 after two turns means that just one of them reached the choice.
int spell_choices = 0;

class MonsterTurn : public battle_test::CommandTest {
 protected:
  // The base fixture is set up first, then the real link tables are copied before any entry is
  // replaced, so that TearDown has the originals to put back. The record and the counter are
  // globals, so they must be emptied here or they would carry calls over from the test before.
  void SetUp() override {
    CommandTest::SetUp();
    kept_monster_magic = monster_magic_links;
    kept_spell_effects = spell_effect_links;
    magic_calls.clear();
    spell_choices = 0;
    monster_magic_links.choose_monster_spell = [](int c) {
      ++spell_choices;
      battle_creatures[c].action_points = 0;
    };
    monster_magic_links.cast_monster_spell = [](int c, int spell, int skill) {
      magic_calls.push_back({c, spell, skill});
      battle_creatures[c].action_points = 0;
    };
    quick_combat = 1;  // no waits between the drawing steps
    battle_light_level = battle_lit;
  }
  void TearDown() override {
    monster_magic_links = kept_monster_magic;
    spell_effect_links = kept_spell_effects;
    CommandTest::TearDown();
  }
  // Plays one whole turn for the given creature. The points are set anew each time, so a creature
  // can take several turns in one test; passing 1 holds it to its opening act and about one
  // action. The empty feed at the end drops the rolls the turn did not use, so they cannot decide
  // the next one.
  static void take_turn(int creature, int points = 6) {
    active_creature = creature;
    battle_creatures[creature].action_points = static_cast<int16_t>(points);
    monster_take_turn();
    feed_random(nullptr, 0);
  }
  // A body the blasts and breaths cannot kill, so the battle goes on.
  static void sturdy(int body) { battle_creatures[body].hit_points = battle_creatures[body].max_hit_points = 5000; }
  // Counts messages equal to the whole text, not those that merely contain it, so a test can tell
  // a line said once from one said twice.
  static int count_shown(const std::string &text) {
    const auto &m = recorded_messages();
    return static_cast<int>(std::count(m.begin(), m.end(), text));
  }

  MonsterMagicLinks kept_monster_magic;
  SpellEffectLinks kept_spell_effects;
};

TEST_F(MonsterTurn, TheKindsThatChooseMeleeOrSpellsByARoll) {
  struct Case {
    int kind, roll, mode;
  };
  // Most rows sit right at the edge of a rule, so a comparison off by one fails. The Dryad casts
  // at 39 and fights at 40, while the Black dragon is the other way round: it fights at 25 and
  // casts at 26.
  const Case cases[] = {
      {132, 1, mode_spells},  {132, 2, mode_melee},   // Siren: random(4) is 1
      {475, 1, mode_spells},  {138, 0, mode_melee},   // Haunted spellbook, Ahti: random(2) is 1
      {190, 39, mode_spells}, {190, 40, mode_melee},  // Dryad: below 40
      {471, 25, mode_melee},  {471, 26, mode_spells}, // Black dragon: melee at 25 or less
      {434, 35, mode_melee},  {466, 51, mode_spells}, // Kal-Rah, Balrog
      {430, 32, mode_spells}, {430, 33, mode_melee},  // Ze'Ziri: below 33
      {257, 39, mode_spells},                         // Green dragon: below 40
  };
  for (const Case &c : cases) {
    int m = put_creature(10, 10, side_enemy, c.kind);
    // The one fed roll is the mode roll. The mode is read after the complete turn, so it also has
    // to survive whatever the action loop does with it.
    feed({c.roll});
    take_turn(m);
    EXPECT_EQ(battle_creatures[m].attack_mode, c.mode) << c.kind << " roll " << c.roll;
    // The next case puts its creature on the same square, so this one is marked dead first.
    battle_creatures[m].dead = 1;
  }
}

// Both turns feed the same roll of 1, so the single hit point taken in between is what changes the
// mode from melee to spells. Mokkula itself counts as the wounded one of its side.
TEST_F(MonsterTurn, MokkulaCastsOnlyWhileOneOfItsSideIsWounded) {
  int mokkula = put_creature(10, 10, side_enemy, 183);
  feed({1});
  take_turn(mokkula);
  EXPECT_EQ(battle_creatures[mokkula].attack_mode, mode_melee);

  battle_creatures[mokkula].hit_points -= 1;
  feed({1});
  take_turn(mokkula);
  EXPECT_EQ(battle_creatures[mokkula].attack_mode, mode_spells);
}

TEST_F(MonsterTurn, AScrollIsReadOnceOnTheRightRollAndEndsTheTurn) {
  int reader = put_creature(10, 10, side_enemy);
  int target = put_party_body(0, 14, 10);
  BattleCreature &r = battle_creatures[reader];
  // The scroll is a field of the creature, set by hand here. The rolls 65 and 66 lie on the two
  // sides of the limit: 65 leaves it unread, 66 reads it.
  r.scroll_spell = SPELL_FIREBALL;
  r.ai_target = target;

  feed({65});
  take_turn(reader, 1);
  EXPECT_TRUE(magic_calls.empty());
  EXPECT_EQ(r.scroll_read, 0);

  // The target is set again before each turn, so that every turn starts from the same choice of
  // victim whatever the last one did with it.
  r.ai_target = target;
  feed({66});
  take_turn(reader);
  ASSERT_EQ(magic_calls.size(), 1u);
  EXPECT_EQ(magic_calls[0].spell, SPELL_FIREBALL);
  EXPECT_EQ(magic_calls[0].skill, 32000);
  EXPECT_EQ(r.scroll_read, 1);
  EXPECT_EQ(r.action_points, 0);
  EXPECT_TRUE(battle_test::message_shown(std::string(r.name) + " reads a scroll!"));

  // The same roll of 66 that read the scroll a moment ago now does nothing, because scroll_read is
  // already 1. The number of recorded casts therefore stays at 1.
  r.ai_target = target;
  feed({66});
  take_turn(reader, 1);
  EXPECT_EQ(magic_calls.size(), 1u) << "never a second scroll";
}

TEST_F(MonsterTurn, MedusaPetrifiesEveryoneInHerLineOfFireWhoSeesHer) {
  int medusa = put_creature(10, 10, side_enemy, 151);
  int victim = put_party_body(0, 13, 10);
  int blinded = put_party_body(1, 40, 40);
  int golem = put_party_body(2, 10, 14);
  // The number put_party_body returns serves as the index of both the body and the character, so
  // the race is set on the character while the death is checked on the body.
  characters[golem].race = RACE_GOLEM;
  int magical = put_creature(8, 10, side_party_ally, 20, -1, "UMA");
  battle_creatures[blinded].effects[SPELL_BLINDNESS] = 5;

  // One point is enough, because the look belongs to the start of the turn and not to the action
  // loop. It takes all its victims at once: the bodies at (13,10) and (10,14) both die in this
  // turn.
  take_turn(medusa, 1);
  EXPECT_EQ(battle_creatures[victim].dead, 1);
  EXPECT_EQ(battle_creatures[golem].dead, 1) << "her look knows no resistance";
  EXPECT_EQ(battle_creatures[blinded].dead, 0);
  EXPECT_EQ(battle_creatures[magical].dead, 0);
  EXPECT_EQ(characters[victim].death_cause, DEATH_BY_CREATURE);
  // The killer's name is kept with its article, as text in the character, so it is compared with
  // the creature's indefinite name and not its plain one.
  EXPECT_STREQ(characters[victim].killer_name, battle_creatures[medusa].indefinite_name);
  EXPECT_TRUE(battle_test::message_shown("Member 0 is petrified!"));
  EXPECT_TRUE(battle_test::message_shown("Member 2 is petrified!"));
  EXPECT_NE(find_battlefield_object(13, 10, object_statue), -1);
  EXPECT_NE(find_battlefield_object(10, 14, object_statue), -1);
}

TEST_F(MonsterTurn, MedusaStillPetrifiesWhenNoStatueFits) {
  // Fills each object slot with a web on row 50, far from the fight on row 10. The x wraps at 50,
  // so slot 57, if there is one, would lie at x 7; sharing a square does not matter, only that no
  // slot is free.
  for (int i = 0; i < battlefield_object_capacity; ++i) {
    battlefield_objects[i].type = object_web;
    battlefield_objects[i].x = static_cast<int16_t>(i % 50);
    battlefield_objects[i].y = 50;
  }
  battlefield_object_count = battlefield_object_capacity;
  int medusa = put_creature(10, 10, side_enemy, 151);
  int victim = put_party_body(0, 13, 10);
  put_party_body(1, 40, 40);
  battle_creatures[1].effects[SPELL_BLINDNESS] = 5;
  // The death may not depend on the statue: the victim still dies, while the object count stays at
  // its capacity and no statue is found on the square.
  take_turn(medusa, 1);
  EXPECT_EQ(battle_creatures[victim].dead, 1);
  EXPECT_EQ(battlefield_object_count, battlefield_object_capacity);
  EXPECT_EQ(find_battlefield_object(13, 10, object_statue), -1);
}

TEST_F(MonsterTurn, TheBasilisksGazeDoesNothingToWhatCannotTurnToStone) {
  int basilisk = put_creature(10, 10, side_enemy, 503);
  int golem = put_party_body(0, 13, 10);
  characters[golem].race = RACE_GOLEM;
  feed({0, 0, 0});  // the gaze, the victim, the resistance roll
  take_turn(basilisk, 1);
  EXPECT_TRUE(battle_test::message_shown("The basilisk gazes at Member 0"));
  EXPECT_TRUE(battle_test::message_shown("Nothing happens!"));
  EXPECT_EQ(battle_creatures[golem].dead, 0);

  feed({90});  // no gaze this turn
  // The first turn left the gaze message in the list, so it has to be emptied before its absence
  // can mean anything.
  recorded_messages().clear();
  take_turn(basilisk, 1);
  EXPECT_FALSE(battle_test::message_shown("The basilisk gazes at Member 0"));
}

TEST_F(MonsterTurn, TheGreenDragonBreathesAndFightsOnTheHellsnakesBreathEndsItsTurn) {
  int dragon = put_creature(10, 10, side_enemy, 257);
  sturdy(put_party_body(0, 12, 12));
  const int dragon_y = battle_creatures[dragon].y;
  // A mode roll of 40 is the first that gives melee, as 39 still gives spells in the table of the
  // first test. The 0 then lets the dragon breathe.
  feed({40, 0});  // melee this turn, and the breath
  take_turn(dragon);
  EXPECT_TRUE(battle_test::message_shown("The green dragon breathes!"));
  // The body stands two squares off on both axes, so a dragon that still acts after its breath
  // must change its y to close in.
  EXPECT_NE(battle_creatures[dragon].y, dragon_y) << "the dragon goes on with its turn";
  battle_creatures[dragon].dead = 1;

  int snake = put_creature(10, 20, side_enemy, 154);
  sturdy(put_party_body(1, 13, 20));
  feed({0});
  take_turn(snake);
  EXPECT_TRUE(battle_test::message_shown("The hellsnake breathes!"));
  // The snake began with six points and has a body three squares away. An unchanged x together
  // with no points left shows that the breath took the rest of the turn, not a walk.
  EXPECT_EQ(battle_creatures[snake].x, 10);
  EXPECT_EQ(battle_creatures[snake].action_points, 0);
}

TEST_F(MonsterTurn, AGiantUsesItsRangedActOncePerBattleAndOnlyFromFourToSeven) {
  struct Case {
    int distance, mode, toggle_after;
  };
  // Five lies within the range, so the toggle falls from 1 to 0 and a spell choice is counted.
  // Three and eight lie just outside on either side and must leave the toggle at 1, so the act is
  // still there for a later turn.
  const Case cases[] = {{5, mode_spells, 0}, {3, mode_melee, 1}, {8, mode_melee, 1}};
  for (const Case &c : cases) {
    int giant = put_creature(10, 10, side_enemy, kind_giant);
    int target = put_party_body(0, 10 + c.distance, 10);
    battle_creatures[giant].effects[STATUS_BEHAVIOUR_TOGGLE] = 1;
    battle_creatures[giant].ai_target = target;
    take_turn(giant, 1);
    EXPECT_EQ(battle_creatures[giant].effects[STATUS_BEHAVIOUR_TOGGLE], c.toggle_after) << c.distance;
    if (c.mode == mode_spells) EXPECT_EQ(spell_choices, 1);
    battle_creatures[giant].dead = 1;
  }
}

TEST_F(MonsterTurn, ASphereNextToAnEnemyExplodesAndDiesAndTheSporeLeavesItsClouds) {
  int sphere = put_creature(10, 10, side_enemy, 417);
  sturdy(put_party_body(0, 11, 10));
  // The blast needs a mana usage of its own, so a known value is set beforehand to see that it
  // comes back.
  mana_usage = 1;
  take_turn(sphere);
  EXPECT_EQ(battle_creatures[sphere].dead, 1);
  EXPECT_EQ(mana_usage, 1) << "the explosion's usage never stays";
  victory_flag = 0;  // its death left no enemy

  int spore = put_creature(30, 30, side_enemy, 498);
  sturdy(put_party_body(1, 31, 30));
  take_turn(spore);
  EXPECT_EQ(battle_creatures[spore].dead, 1);
  EXPECT_TRUE(battle_test::message_shown("Poison spore explodes!"));
  EXPECT_EQ(context_mode, 0);
  int clouds = 0, far_clouds = 0;
  for (int i = 0; i < battlefield_object_count; ++i)
    if (battlefield_objects[i].type == object_poison_cloud) {
      ++clouds;
      // A cloud counts as far when it lies more than one square from the centre at (30,30) on
      // either axis: one at (32,30) does, one at (31,31) does not. This tells the spore's wide
      // cloud from one that covers only its neighbours.
      if (std::abs(battlefield_objects[i].x - 30) > 1 || std::abs(battlefield_objects[i].y - 30) > 1) ++far_clouds;
    }
  EXPECT_GT(clouds, 0);
  EXPECT_GT(far_clouds, 0) << "the spore's cloud reaches three squares";
}

TEST_F(MonsterTurn, ASphereWhoseBlastEndsTheBattleStopsThereWithTheUsageBack) {
  int sphere = put_creature(10, 10, side_enemy, 417);
  int body = put_party_body(0, 11, 10);
  // The only party body has a single hit point, so the blast kills it and decides the battle in
  // the middle of the sphere's turn. The usage must be restored before that early return.
  battle_creatures[body].hit_points = 1;
  mana_usage = 1;
  take_turn(sphere);
  ASSERT_EQ(battle_creatures[body].dead, 1);
  EXPECT_EQ(game_over_flag, game_is_over);
  EXPECT_EQ(mana_usage, 1) << "the explosion's usage does not carry into the next cast";
  EXPECT_EQ(battle_creatures[sphere].dead, 0) << "the decided battle returns before the sphere's own death";
}

TEST_F(MonsterTurn, ASpectralCreatureJumpsAwayAfterItsBlowAndStaysWhenNoSquareWillDo) {
  int spectre = put_creature(20, 20, side_enemy, 280);
  put_party_body(0, 21, 20);
  // The blow must not kill the only party body, or the battle would be decided before the jump.
  battle_creatures[0].hit_points = battle_creatures[0].max_hit_points = 5000;
  battle_creatures[spectre].ai_target = 0;
  take_turn(spectre);
  const BattleCreature &s = battle_creatures[spectre];
  // The jump draws both coordinates from 0 to 48, and no rolls are fed, so the test checks the
  // bounds and that the target's own square was not taken instead of one exact landing place.
  EXPECT_LT(s.x, 49);
  EXPECT_LT(s.y, 49);
  EXPECT_FALSE(s.x == 21 && s.y == 20);

  // Nowhere in 0..48 to go: the jump gives up and the turn ends.
  for (int x = 0; x < 49; ++x)
    for (int y = 0; y < battle_field_side; ++y) battle_grid[battle_square_index(x, y)] = battle_test::wall_tile;
  // The walls fill columns 0 to 48 only, so the pair can stand side by side at x 50 and 51. The
  // blow is still possible, but each square the jump may draw is blocked. The reference s shows
  // these new values too.
  battle_creatures[spectre].x = 50;
  battle_creatures[spectre].y = 20;
  battle_creatures[0].x = 51;
  battle_creatures[0].y = 20;
  ASSERT_EQ(battle_creatures[0].dead, 0);
  take_turn(spectre);
  EXPECT_GE(s.x, 49);
  EXPECT_EQ(s.action_points, 0);
}

TEST_F(MonsterTurn, FrederikShoutsUntilHeHasSomewhereToRun) {
  int frederik = put_creature(30, 30, side_enemy, 296);
  put_party_body(0, 40, 40);
  const std::string shout = "Frederik shouts: 'You idiots! You don't understand what you're doing!'";
  take_turn(frederik, 1);
  EXPECT_EQ(count_shown(shout), 1);
  EXPECT_EQ(battle_creatures[frederik].attack_mode, mode_fleeing);
  // The first turn only shouts and sets the flight: the mode is fleeing and flee_x is 0, the left
  // edge. The second turn takes the first step that way, from x 30 to something less.
  EXPECT_EQ(battle_creatures[frederik].flee_x, 0);
  take_turn(frederik, 1);
  EXPECT_EQ(count_shown(shout), 1);
  EXPECT_LT(battle_creatures[frederik].x, 30) << "he runs for the edge";

  // On the edge he leaves the battle.
  battle_creatures[frederik].x = 0;
  take_turn(frederik, 1);
  // Leaving the field is recorded as dead, so the rest of the battle passes over him; the message
  // is what tells a flight from a killing.
  EXPECT_EQ(battle_creatures[frederik].dead, 1);
  EXPECT_TRUE(battle_test::message_shown(std::string(battle_creatures[frederik].name) + " has fled!"));
}

TEST_F(MonsterTurn, ScotiaLeavesWithHerLines) {
  current_level = 40;
  int scotia = put_creature(30, 30, side_enemy, kind_scotia);
  put_party_body(0, 35, 30);
  take_turn(scotia, 1);
  EXPECT_TRUE(battle_test::message_shown("Scotia the witch shouts: 'I don't have time to fight with you. See you!'"));
  ASSERT_EQ(magic_calls.size(), 1u);
  EXPECT_EQ(magic_calls[0].spell, 10001);
  EXPECT_EQ(magic_calls[0].skill, 1000);

  current_level = 73;
  quest_vars[35] = 0;
  // With the template of each level creature at 0 the slots are free, so she is entered in the
  // first one, at (85,50).
  for (LevelNpc &npc : level_npcs) npc.template_ = 0;
  take_turn(scotia, 1);
  EXPECT_TRUE(battle_test::message_shown("Scotia the witch shouts: 'Have fun with my friends! Bye!'"));
  EXPECT_EQ(quest_vars[35], 1);
  EXPECT_EQ(magic_calls.size(), 2u);
  EXPECT_EQ(level_npcs[0].template_, kind_scotia);
  EXPECT_EQ(level_npcs[0].x, 85);
  EXPECT_EQ(level_npcs[0].y, 50);
  // The turn before set quest_vars[35] to 1, and that is what holds back a second farewell: the
  // casts stay at two, one for each level.
  take_turn(scotia, 1);
  EXPECT_EQ(magic_calls.size(), 2u) << "her farewell on that level comes once";
}

TEST_F(MonsterTurn, AnUndeadNearRepelUndeadIsTurnedAwayOnItsRoll) {
  int skeleton = put_creature(10, 10, side_enemy, kind_skeleton);
  int priest = put_party_body(0, 11, 10);
  battle_creatures[priest].effects[SPELL_REPEL_UNDEAD] = 5;
  battle_creatures[skeleton].ai_target = priest;
  // A roll of 34 is the last that turns the undead away and 35 the first that does not. The step
  // roll of 0 means one square less on both axes, from (10,10) to (9,9). The priest's untouched
  // hit points show that no blow fell.
  feed({34, 0});  // turned away, and a step up and to the left
  take_turn(skeleton, 1);
  EXPECT_EQ(battle_creatures[skeleton].x, 9);
  EXPECT_EQ(battle_creatures[skeleton].y, 9);
  EXPECT_EQ(battle_creatures[priest].hit_points, 30);

  battle_creatures[skeleton].x = 10;
  battle_creatures[skeleton].y = 10;
  feed({35});
  take_turn(skeleton, 1);
  EXPECT_EQ(battle_creatures[skeleton].x, 10) << "not turned away: it strikes where it stands";
}

// A priest of quick combat whose magic points are spent strikes the wolf
// beside it with its sword instead of standing idle in its spells.
TEST_F(MonsterTurn, ASpentPriestInQuickCombatFightsWithItsWeapon) {
  Character &m = characters[0];
  m.worn[WORN_RIGHT_HAND] = make_item("Long sword", "Long sword", 0);
  for (int skill : {SKILL_PRAYER, SKILL_SWORD}) {
    const int wanted = skill == SKILL_PRAYER ? 180 : 130;
    // The stored value and the skill read from it need not move one for one, so the difference is
    // added up to three times. Once get_skill gives the wanted number the difference is 0 and
    // further rounds change nothing.
    for (int k = 0; k < 3; ++k) m.values[skill_value_entry(skill)] += wanted - m.get_skill(skill);
  }
  int priest = put_party_body(0, 10, 10);
  int wolf = put_creature(11, 10, side_enemy, 20, 1000);
  BattleCreature &p = battle_creatures[priest];
  p.magic_points = 0;
  p.ai_target = wolf;
  take_turn(priest);
  EXPECT_EQ(spell_choices, 0);
  EXPECT_EQ(p.attack_mode, mode_melee);
  const auto &said = recorded_messages();
  // No rolls are fed, so the blow may hit or miss. Either message will do; rfind with position 0
  // asks whether the text starts that way.
  EXPECT_TRUE(std::any_of(said.begin(), said.end(), [](const std::string &t) {
    return t.rfind("Member 0 hits", 0) == 0 || t.rfind("Member 0 misses", 0) == 0;
  })) << "it struck the wolf";

  p.magic_points = 20;
  take_turn(priest);
  EXPECT_EQ(spell_choices, 1) << "with points again it casts";
}

TEST_F(MonsterTurn, AnArcherShootsFromAfarStepsWhenPressedAndStopsWithoutArrows) {
  int archer = put_creature(10, 10, side_enemy, 15);
  BattleCreature &a = battle_creatures[archer];
  a.attack_mode = mode_missile;
  a.ammunition = 5;
  put_party_body(0, 14, 10);
  // The target is four squares away. One arrow goes, from 5 to 4, and the shot takes all six
  // points, so there is no second one in the same turn.
  take_turn(archer);
  EXPECT_EQ(a.ammunition, 4);
  EXPECT_EQ(a.action_points, 0);

  battle_creatures[0].x = 11;  // now next to it
  take_turn(archer, 1);
  EXPECT_EQ(a.ammunition, 4);
  EXPECT_TRUE(a.x != 10 || a.y != 10) << "pressed, it steps away";

  a.ammunition = 0;
  // With no arrows left the mode itself changes to civilian, so the archer will not try to shoot
  // on later turns either.
  take_turn(archer);
  EXPECT_EQ(a.attack_mode, mode_civilian);
  EXPECT_EQ(a.action_points, 0);
}

TEST_F(MonsterTurn, ACasterWithoutALitTargetInSightWaitsOrWalks) {
  int caster = put_creature(10, 10, side_enemy, 20, -1, "DNM");
  BattleCreature &c = battle_creatures[caster];
  c.attack_mode = mode_spells;
  put_party_body(0, 20, 10);
  // A wall along column 15 hides the target at x 20 from the caster at x 10. The gap at y 40
  // leaves a way round, so walking is still possible while sight is not.
  for (int y = 0; y < battle_field_side; ++y)
    if (y != 40) battle_grid[battle_square_index(15, y)] = battle_test::wall_tile;
  // Sight is answered from a grid built out of the tiles, so it must be rebuilt after they change,
  // here and again when the wall is taken away.
  rebuild_sight_grid();
  take_turn(caster);
  EXPECT_EQ(spell_choices, 0);
  EXPECT_EQ(c.x, 10) << "a DNM caster stands";
  EXPECT_EQ(c.action_points, 0);

  // Ending the codes at their first character takes the DNM away, so the same caster in the same
  // place now walks.
  c.flag_codes[0] = '\0';
  take_turn(caster, 1);
  EXPECT_TRUE(c.x != 10 || c.y != 10) << "any other caster walks";

  for (int y = 0; y < battle_field_side; ++y) battle_grid[battle_square_index(15, y)] = battle_test::ground_tile;
  rebuild_sight_grid();
  take_turn(caster);
  EXPECT_EQ(spell_choices, 1) << "in sight and lit it casts";
}

TEST_F(MonsterTurn, TheCameraKeepsAWalkerInViewNearTheEdge) {
  int walker = put_creature(19, 5, side_enemy);
  put_party_body(0, 50, 5);
  take_turn(walker, 9);
  ASSERT_EQ(battle_creatures[walker].x, 28);
  // Nine points carry the walker from x 19 to 28. A camera at 17 is ten columns left of 27, so it
  // was centred there and then left alone; centring on the last step as well would have given 18.
  EXPECT_EQ(battle_camera.x, 17) << "centred again when it reached x 27, the view's edge";
}

TEST_F(MonsterTurn, ATurnWhoseStepsSpendNothingEndsAfterItsBound) {
  int wanderer = put_creature(10, 10, side_enemy);
  battle_creatures[wanderer].attack_mode = mode_civilian;
  put_party_body(0, 30, 30);
  battle_grid[battle_square_index(9, 9)] = battle_test::wall_tile;
  // A step roll of 0 leads to (9,9), the wall, and a blocked step costs no point. Six points would
  // then never run out, so only the bound can end the turn. A thousand zeros are far more than the
  // 300 draws allowed, so the feed cannot run dry first.
  std::vector<int> zeros(1000, 0);  // every random step tries the wall
  feed(zeros);
  long before = random_draw_count();
  take_turn(wanderer);
  EXPECT_EQ(battle_creatures[wanderer].action_points, 0);
  EXPECT_EQ(battle_creatures[wanderer].x, 10);
  EXPECT_LT(random_draw_count() - before, 300);
}

}  // namespace
