// The player's turn in battle, key by key: what each command costs and
// refuses, the keys the steered ball lightning may not use, the shortcut
// casts, quick combat, the frenzy at the turn's start, melee on a web,
// waking a sleeper and the aimed attack's menu.
#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/battle_switches.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_keys.h"
#include "battle/battle_run_state.h"
#include "battle/battlefield_objects.h"
#include "battle/command_test.h"
#include "battle/melee_resolution.h"
#include "battle/party_commands.h"
#include "battle/support/battle_fixture.h"
#include "support/battle_views.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/party_state.h"
#include "characters/skills.h"
#include "items/item_operations.h"
#include "levels/magic_entry.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "support/headless.h"

namespace {

using battle_test::put_creature;
using battle_test::put_party_body;
using battle_test::recorded_messages;
using battle_test::recorded_view_calls;

std::vector<int> cast_positions;
int spell_menus_opened = 0;

// Drives the party's turn through scripted keys. The active body is member 0 at (20,20) with six
// points. In these tests play_keys gives -1 when the keys ran out with the turn still going, 0
// when the turn ended and 1 when the battle is over, so the return value itself tells what a key
// did.
class PartyCommands : public battle_test::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    body = active_body(6);
    // The table of magic entries is shared by the whole program, so it is copied before two of its
    // entries are replaced and put back in TearDown.
    kept_magic = magic_entry;
    cast_positions.clear();
    spell_menus_opened = 0;
    magic_entry.cast_spell_in_battle = [](int position) { cast_positions.push_back(position); };
    magic_entry.battle_spell_menu = [] { ++spell_menus_opened; };
  }
  void TearDown() override {
    magic_entry = kept_magic;
    CommandTest::TearDown();
  }

  static void wield(int member, const char *name) {
    characters[member].worn[WORN_RIGHT_HAND] = make_item(name, name, 0);
  }
  // Raises or lowers the stored value by what is missing until get_skill gives the wanted number.
  // Equipment or other parts of the sum may shift the result, so it is corrected three times
  // instead of written once.
  static void set_skill(int member, int skill, int wanted) {
    Character &c = characters[member];
    for (int k = 0; k < 3; ++k) c.values[skill_value_entry(skill)] += wanted - c.get_skill(skill);
  }

  int body = 0;
  MagicEntry kept_magic;
};

TEST_F(PartyCommands, RefusedCommandsShowWhyAndCostNothing) {
  struct Case {
    const char *what;
    const char *keys;
    const char *weapon;
    int confused, blind;
    const char *message;
  };
  // Each row is a command that must be refused: the message explains it, the six points stay and
  // the body does not guard. A 6 as the second key stands for the right arrow.
  const Case cases[] = {
      {"guard with a bow", "g", "Short bow", 0, 0, "Member 0 needs a melee weapon!"},
      {"guard confused", "g", "", 1, 0, "You can't guard when confused."},
      {"guard blind", "g", "", 0, 1, "You can't guard when blind."},
      {"melee with a bow", "a", "Crossbow", 0, 0, "Member 0 needs a melee weapon!"},
      {"melee at nothing", "a6", "", 0, 0, "There's nothing to attack there!"},
      {"wake nobody", "w6", "", 0, 0, "There's nothing there!"},
      {"tactic with a bow", "T", "Short bow", 0, 0, "You must have a melee weapon!"},
      {"tactic unskilled", "T", "Sword", 0, 0, "Member 0 is not skilled enough."},
      {"fire a sword", "f", "Sword", 0, 0, "You need a missile weapon!"},
  };
  for (const Case &c : cases) {
    // Keys a refused command left unread would otherwise be taken as the first keys of the next
    // case.
    platform::reset_script();
    recorded_messages().clear();
    wield(0, c.weapon);
    // Fixed at 50 so that the tactic row with a sword is refused for lack of skill, not for the
    // weapon.
    set_skill(0, SKILL_SWORD, 50);
    BattleCreature &b = battle_creatures[body];
    b.action_points = 6;
    b.effects[STATUS_CONFUSED] = c.confused;
    b.effects[SPELL_BLINDNESS] = c.blind;
    // The direction keys of a prompt are arrows.
    std::string keys = c.keys;
    // A typed 6 carries no direction, as only the arrows and the keypad step. So "a6" is played as
    // the letter a followed by the right arrow.
    if (keys.size() == 2 && keys[1] == '6') {
      platform::script_key(0, keys[0]);
      platform::script_key(KEY_RIGHT, 0);
      EXPECT_EQ(play_keys(), -1);
    } else {
      EXPECT_EQ(play_keys(c.keys), -1);
    }
    EXPECT_TRUE(battle_test::message_shown(c.message)) << c.what;
    EXPECT_EQ(b.action_points, 6) << c.what;
    EXPECT_EQ(b.guarding, 0) << c.what;
  }
}

TEST_F(PartyCommands, GuardAndSpaceEndTheTurn) {
  EXPECT_EQ(play_keys("g"), 0);
  EXPECT_EQ(battle_creatures[body].guarding, 1);
  EXPECT_TRUE(battle_test::message_shown("Member 0 guards."));

  // Guarding ended the turn, so the points are given back before the space key is tried on the
  // same body.
  battle_creatures[body].action_points = 6;
  EXPECT_EQ(play_keys(" "), 0);
  EXPECT_EQ(battle_creatures[body].action_points, 0);
}

TEST_F(PartyCommands, TheSteeredBallLightningMayNotUseThePartysKeys) {
  // The marker in character_index, not a member's number, is what tells the steered ball from a
  // party body.
  battle_creatures[body].character_index = steered_ball_lightning;
  battle_creatures[body].template_ = 435;
  // Position 0 is a real binding, as -1 stands for none. F1 is therefore refused because of who
  // presses it, not because the key is empty.
  spell_shortcuts[0] = 0;
  // Each letter starts a command that works for a party member. For the ball they are passed over
  // in silence: no message, no point spent, no menu drawn or opened, and quick combat stays off.
  EXPECT_EQ(play_keys("gftipmTzxqA"), -1);
  platform::script_key(KEY_F1, 0);
  EXPECT_EQ(play_keys(), -1);
  EXPECT_EQ(battle_creatures[body].action_points, 6);
  EXPECT_EQ(battle_creatures[body].guarding, 0);
  EXPECT_TRUE(recorded_messages().empty());
  EXPECT_EQ(spell_menus_opened, 0);
  EXPECT_EQ(quick_combat, 0);
  EXPECT_TRUE(std::find(recorded_view_calls().begin(), recorded_view_calls().end(), "draw_aimed_attack_menu") ==
              recorded_view_calls().end());

  // It steps and looks like anyone else.
  platform::script_key(KEY_RIGHT, 0);
  EXPECT_EQ(play_keys(), -1);
  EXPECT_EQ(battle_creatures[body].x, 21);
  EXPECT_EQ(battle_creatures[body].action_points, 5);
}

TEST_F(PartyCommands, ForwardKeepsTheFacingAndMoveNeitherTurnsNorAttacks) {
  BattleCreature &b = battle_creatures[body];
  // Facings are laid out like the number pad, so 9 is up and to the right. Forward goes from
  // (20,20) to (21,19) for one point and leaves the facing at 9.
  b.facing = 9;
  EXPECT_EQ(play_keys("F"), -1);
  EXPECT_EQ(b.x, 21);
  EXPECT_EQ(b.y, 19);
  EXPECT_EQ(b.facing, 9);
  EXPECT_EQ(b.action_points, 5);

  b.mirrored = 0;
  // M takes a direction and steps without turning: one square left, yet the facing stays 9 and the
  // mirror stays 0, where an ordinary step to the left would be free to change them.
  platform::script_key(0, 'M');
  platform::script_key(KEY_LEFT, 0);
  EXPECT_EQ(play_keys(), -1);
  EXPECT_EQ(b.x, 20);
  EXPECT_EQ(b.facing, 9);
  EXPECT_EQ(b.mirrored, 0);
  EXPECT_EQ(b.action_points, 4);

  // The enemy stands directly left of the body at (20,19). An ordinary step there would be a blow;
  // with M nothing happens, so the enemy keeps its hit points and the body its four points.
  int enemy = put_creature(19, 19, side_enemy);
  const int hit_points = battle_creatures[enemy].hit_points;
  platform::script_key(0, 'M');
  platform::script_key(KEY_LEFT, 0);
  EXPECT_EQ(play_keys(), -1);
  EXPECT_EQ(b.x, 20);
  EXPECT_EQ(battle_creatures[enemy].hit_points, hit_points);
  EXPECT_EQ(b.action_points, 4);

  // Forward over the field's edge asks to flee.
  b.x = battle_field_side - 1;
  b.facing = 6;
  EXPECT_EQ(play_keys("Fn"), -1);
  EXPECT_TRUE(battle_test::message_shown("Do you want to flee? (y/N)"));
  EXPECT_EQ(b.x, battle_field_side - 1);
  EXPECT_EQ(b.escaped, 0);
}

TEST_F(PartyCommands, TurningWalksTheCompassAndTheMirrorFollows) {
  struct Case {
    int facing, mirrored;
    char key;
    int new_facing, new_mirrored;
  };
  // The comma turns against the clock and the full stop with it, one eighth at a time: 6 goes to
  // 9, 1 goes to 4. A new facing to the right (9, 6, 3) clears the mirror and one to the left (7,
  // 4, 1) sets it. Straight up or down keeps it as it was, so 9 to 8 stays at 1 and 7 to 8 stays
  // at 0.
  const Case cases[] = {
      {8, 0, ',', 7, 1}, {9, 1, ',', 8, 1}, {2, 1, ',', 3, 0}, {6, 1, ',', 9, 0},
      {8, 1, '.', 9, 0}, {3, 0, '.', 2, 0}, {1, 0, '.', 4, 1}, {7, 0, '.', 8, 0},
  };
  for (const Case &c : cases) {
    BattleCreature &b = battle_creatures[body];
    b.facing = c.facing;
    b.mirrored = c.mirrored;
    char keys[2] = {c.key, 0};
    play_keys(keys);
    EXPECT_EQ(b.facing, c.new_facing) << c.facing << c.key;
    EXPECT_EQ(b.mirrored, c.new_mirrored) << c.facing << c.key;
  }
  EXPECT_EQ(battle_creatures[body].action_points, 6) << "turning is free";
}

TEST_F(PartyCommands, TabShowsTheEnemiesFacing) {
  // The switch belongs to the game's settings and not to the battle, so it starts from a known 0
  // before the two presses turn it on and off.
  game.AlwaysShowEnemyFacing = 0;
  play_keys("\t");
  EXPECT_EQ(game.AlwaysShowEnemyFacing, 1);
  play_keys("\t");
  EXPECT_EQ(game.AlwaysShowEnemyFacing, 0);
}

TEST_F(PartyCommands, QuitAndSurrenderAskFirst) {
  // The character 0x11 is Ctrl+Q. Quitting and surrendering both wait for a y, and an n leaves the
  // battle running with the turn unfinished.
  EXPECT_EQ(play_keys("\x11n"), -1);
  EXPECT_EQ(game_over_flag, game_goes_on);
  EXPECT_TRUE(battle_test::message_shown("Are you sure you want to quit? (y/N)"));

  EXPECT_EQ(play_keys("\x11y"), 1) << "a quit leaves the battle at once";
  EXPECT_EQ(game_over_flag, game_is_over);
  // The quit has already decided the battle, so the flag is set back before surrender can be tried
  // in the same test.
  game_over_flag = game_goes_on;

  battle_creatures[body].action_points = 6;
  EXPECT_EQ(play_keys("sn"), -1);
  EXPECT_EQ(game_over_flag, game_goes_on);
  EXPECT_EQ(play_keys("sy"), 0);
  // Surrender is only marked as pending here and ends the turn with 0, unlike the quit, which
  // returns 1 and is final at once.
  EXPECT_EQ(game_over_flag, surrender_pending);
  EXPECT_EQ(battle_creatures[body].action_points, 0);
}

TEST_F(PartyCommands, TheCheatKeysWorkOnlyInCheatMode) {
  cheat_mode = 0;
  EXPECT_EQ(play_keys("LW"), -1);
  // Record 3 is not the active body, so this shows that the key reaches beyond the member whose
  // turn it is.
  EXPECT_EQ(battle_creatures[3].effects[SPELL_BERSERK], 0);
  EXPECT_EQ(victory_flag, 0);

  cheat_mode = 1;
  EXPECT_EQ(play_keys("L"), -1);
  EXPECT_EQ(battle_creatures[3].effects[SPELL_BERSERK], 10);
  EXPECT_EQ(play_keys("W"), 1) << "the battle is won";
  EXPECT_EQ(battle_flag, 0);
}

TEST_F(PartyCommands, AShortcutAsksTheUsageAndCasts) {
  const int position = 3;
  const SpellRecord &spell = spell_table[position];
  // The shortcut stores a position in the spell table, while known_spells is indexed by the
  // spell's id. F2 reads entry 1, F3 entry 2.
  spell_shortcuts[1] = position;
  Character &m = characters[0];
  m.known_spells[spell.spell_id] = 0;
  platform::script_key(KEY_F2, 0);
  EXPECT_EQ(play_keys(), -1);
  EXPECT_TRUE(battle_test::message_shown(std::string("Member 0 doesn't know the spell '") + spell.name + "'"));
  EXPECT_TRUE(cast_positions.empty());

  m.known_spells[spell.spell_id] = 1;
  platform::script_key(KEY_F2, 0);
  // A key that is not a digit from 1 to 9 calls the cast off after the question was shown, so
  // nothing is recorded.
  platform::script_key(0, 'x');
  EXPECT_EQ(play_keys(), -1);
  EXPECT_TRUE(battle_test::message_shown(std::string("Mana usage for '") + spell.name + "'? (1-9)"));
  EXPECT_TRUE(cast_positions.empty()) << "no digit, no cast";

  platform::script_key(KEY_F2, 0);
  platform::script_key(0, '3');
  EXPECT_EQ(play_keys(), -1);
  ASSERT_EQ(cast_positions.size(), 1u);
  EXPECT_EQ(cast_positions[0], position);
  // The digit typed has to be in mana_usage, and the caster in current_character, when the cast is
  // made, since the casting entry receives nothing but the position.
  EXPECT_EQ(mana_usage, 3);
  EXPECT_EQ(current_character, 0);

  spell_shortcuts[2] = -1;
  platform::script_key(KEY_F3, 0);
  EXPECT_EQ(play_keys(), -1);
  EXPECT_EQ(cast_positions.size(), 1u) << "an unbound key casts nothing";
}

TEST_F(PartyCommands, TheSpellMenuOpensOutsideTheArenaOnly) {
  EXPECT_EQ(play_keys("m"), -1);
  EXPECT_EQ(spell_menus_opened, 1);

  // One such creature on the field is enough to close the spell menu, even twenty squares away.
  // The counter stays at 1 from the first press.
  put_creature(40, 40, side_enemy, 109);  // a gladiator in record 8
  EXPECT_EQ(play_keys("m"), -1);
  EXPECT_EQ(spell_menus_opened, 1);
  EXPECT_TRUE(battle_test::message_shown("Not allowed in the gladiator arena."));
}

TEST_F(PartyCommands, QuickCombatAsksTwiceThenHandsThePartyOver) {
  EXPECT_EQ(play_keys("qn"), -1);
  EXPECT_EQ(quick_combat, 0);
  // The x answers neither o nor d, so the question stays open, and ESC then cancels the whole
  // offer although the first question was already answered with y.
  EXPECT_EQ(play_keys("qyx\x1b"), -1);
  EXPECT_EQ(quick_combat, 0) << "ESC takes the offer back";
  EXPECT_TRUE(battle_test::message_shown("Offensive or defensive tactic? (o/d)"));

  // The body carries its own magic points. The 7 must be copied over from the character as quick
  // combat starts, because the monster rules that now play the body look at the body.
  characters[0].magic_points = 7;
  EXPECT_EQ(play_keys("qyd"), 0);
  EXPECT_EQ(quick_combat, 1);
  EXPECT_EQ(quick_combat_tactic, tactic_defensive);
  EXPECT_EQ(effect_frame_delay, effect_frame_quick_ms);
  EXPECT_EQ(action_pause_delay, action_pause_quick_ms);
  EXPECT_EQ(battle_creatures[body].action_points, 0);
  EXPECT_EQ(battle_creatures[body].magic_points, 7);
}

TEST_F(PartyCommands, AutoAttackModeFollowsTheBestSkill) {
  struct Case {
    int magic, prayer, sword;
    const char *weapon;
    int arrows;
    int mode, ammunition;
    int quick = 0, points = 0;  // quick combat, and the body's magic points
  };
  // The better of magic and prayer is weighed against the skill with the weapon in hand: 150 beats
  // 120 and gives spells, but loses to 160 and gives melee. A bow without arrows leaves the body
  // stationary. In quick combat one magic point still allows spells; with none, a sword skill of
  // 101 fights and 100 stands on guard.
  const Case cases[] = {
      {150, 0, 120, "Sword", 0, mode_spells, 0},
      {150, 0, 160, "Sword", 0, mode_melee, 0},
      {0, 145, 100, "Sword", 0, mode_spells, 0},
      {0, 0, 100, "Short bow", 12, mode_missile, 12},
      {0, 0, 100, "Short bow", 0, mode_stationary, 0},
      // In quick combat a caster who cannot pay for a spell stays with its
      // weapon, or on guard when it is not skilled enough with it.
      {0, 145, 100, "Sword", 0, mode_spells, 0, 1, 1},
      {0, 145, 101, "Sword", 0, mode_melee, 0, 1, 0},
      {0, 145, 100, "Sword", 0, mode_stationary, 0, 1, 0},
      {150, 0, 120, "Short bow", 12, mode_missile, 12, 1, 0},
  };
  for (const Case &c : cases) {
    quick_combat = c.quick;
    battle_creatures[body].magic_points = c.points;
    set_skill(0, SKILL_MAGIC, c.magic);
    set_skill(0, SKILL_PRAYER, c.prayer);
    set_skill(0, SKILL_SWORD, c.sword);
    // The bow gets the number from the sword column, so one column serves as the weapon skill for
    // either weapon.
    set_skill(0, SKILL_BOW, c.sword);
    wield(0, c.weapon);
    characters[0].arrows = c.arrows;
    // Cleared for each row, so an ammunition of 12 can only have come from the character's arrows
    // during this choice.
    battle_creatures[body].ammunition = 0;
    choose_auto_attack_mode(0);
    EXPECT_EQ(battle_creatures[body].attack_mode, c.mode)
        << c.magic << " " << c.prayer << " " << c.weapon << " quick " << c.quick << " points " << c.points;
    EXPECT_EQ(battle_creatures[body].ammunition, c.ammunition);
  }
  quick_combat = 0;
}

TEST_F(PartyCommands, TheFrenzyRunsItsCourseAtTheTurnsStart) {
  struct Case {
    int stage, rounds;
    int points, new_stage;
    const char *message;
  };
  // Stage 1 is the frenzy and stage 2 the tiredness after it. With rounds left, stage 1 doubles
  // the six points to 12 and stage 2 halves them to 3. On the last round the stage moves on first:
  // 1 becomes 2 and already gives 3, while 2 becomes 0 and gives the full 6.
  const Case cases[] = {
      {1, 1, 3, 2, "Member 0 feels tired."},
      {2, 1, 6, 0, "Member 0 feels normal again."},
      {1, 3, 12, 1, nullptr},
      {2, 2, 3, 2, nullptr},
  };
  for (const Case &c : cases) {
    recorded_messages().clear();
    BattleCreature &b = battle_creatures[body];
    b.effects[STATUS_RAGE] = c.stage;
    b.frenzy_rounds = static_cast<int16_t>(c.rounds);
    b.action_points = 6;
    // No key is played, so whatever changed was done by the start of the turn.
    EXPECT_EQ(play_keys(), -1);
    EXPECT_EQ(b.action_points, c.points) << c.stage << "/" << c.rounds;
    EXPECT_EQ(b.effects[STATUS_RAGE], c.new_stage);
    if (c.message) EXPECT_TRUE(battle_test::message_shown(c.message));
  }
}

TEST_F(PartyCommands, AMeleeBlowAtAWebTearsItAndEndsTheTurn) {
  add_battlefield_object(21, 20, object_web);
  int web = find_battlefield_object(21, 20, object_web);
  ASSERT_NE(web, -1);
  // Far more than one blow can take off, so the web is weakened but stands. With a strength of 1
  // further down, the same blow must destroy it and remove the object.
  battlefield_objects[web].strength = 1000;
  platform::script_key(0, 'a');
  platform::script_key(KEY_RIGHT, 0);
  EXPECT_EQ(play_keys(), 0);
  EXPECT_TRUE(battle_test::message_shown("Member 0 attacks the web!"));
  EXPECT_LT(battlefield_objects[web].strength, 1000);

  battlefield_objects[web].strength = 1;
  battle_creatures[body].action_points = 6;
  platform::script_key(0, 'a');
  platform::script_key(KEY_RIGHT, 0);
  EXPECT_EQ(play_keys(), 0);
  EXPECT_TRUE(battle_test::message_shown("Member 0 attacks and destroys the web!"));
  EXPECT_EQ(find_battlefield_object(21, 20, object_web), -1);
}

TEST_F(PartyCommands, WakingASleeperTakesAPointAndARoll) {
  int sleeper = put_party_body(1, 21, 20);
  battle_creatures[sleeper].effects[SPELL_SLEEP] = 5;
  // Waking succeeds on 39 and fails on 40. Either try costs one point, so six become five and then
  // four. Asking for someone who is already awake costs nothing, and the count stays at four.
  static const int fail[] = {40}, wake[] = {39};
  feed_random(fail, 1);
  platform::script_key(0, 'w');
  platform::script_key(KEY_RIGHT, 0);
  EXPECT_EQ(play_keys(), -1);
  EXPECT_TRUE(battle_test::message_shown("Member 1 doesn't weak up."));
  EXPECT_EQ(battle_creatures[body].action_points, 5);

  feed_random(wake, 1);
  platform::script_key(0, 'w');
  platform::script_key(KEY_RIGHT, 0);
  EXPECT_EQ(play_keys(), -1);
  EXPECT_TRUE(battle_test::message_shown("Member 1 weaks up!"));
  EXPECT_EQ(battle_creatures[sleeper].effects[SPELL_SLEEP], 0);

  platform::script_key(0, 'w');
  platform::script_key(KEY_RIGHT, 0);
  EXPECT_EQ(play_keys(), -1);
  EXPECT_TRUE(battle_test::message_shown("Member 1 isn't asleep!"));
  EXPECT_EQ(battle_creatures[body].action_points, 4);
}

TEST_F(PartyCommands, TheAimedAttackMenuChoosesThePartAndEscLeavesIt) {
  int enemy = put_creature(21, 20, side_enemy);
  battle_creatures[enemy].hit_points = battle_creatures[enemy].max_hit_points = 5000;
  // The x names no part of the body, so the menu stays open until ESC closes it. No aim is kept
  // and no point is spent.
  EXPECT_EQ(play_keys("Ax\x1b"), -1);
  EXPECT_EQ(battle_creatures[body].aimed_part, aim_none);
  EXPECT_EQ(battle_creatures[body].action_points, 6);
  EXPECT_NE(std::find(recorded_view_calls().begin(), recorded_view_calls().end(), "draw_aimed_attack_menu"),
            recorded_view_calls().end());

  // The heart: the blow goes out through the melee command and the aim is used up.
  platform::script_key(0, 'A');
  platform::script_key(0, 'b');
  // The aim alone does not strike: the menu passes on to the melee command, which still asks for a
  // direction.
  platform::script_key(KEY_RIGHT, 0);
  EXPECT_EQ(play_keys(), 0);
  EXPECT_EQ(battle_creatures[body].aimed_part, aim_none);
  EXPECT_EQ(battle_creatures[body].action_points, 0);
}

TEST(BattleKeys, OnlyTheArrowsAndTheKeypadStep) {
  // This test has no fixture, so it prepares the headless platform itself before any key can be
  // scripted.
  test::headless();
  struct Case {
    int scancode, character, code;
  };
  // An arrow and its keypad twin give the same code, so up and keypad 8 are both 328. Home and
  // Page Down give 0 while keypad 7 and 3 step, so those keys must be told apart by scancode.
  // Ctrl+H and Backspace both arrive as character 8 and again only the scancode separates them.
  // The function keys count up from 801, so F8 is 808.
  const Case cases[] = {
      {KEY_UP, 0, 328},       {KEY_8_PAD, '8', 328}, {KEY_LEFT, 0, 331}, {KEY_6_PAD, '6', 333},
      {KEY_7_PAD, '7', 327},  {KEY_3_PAD, '3', 337}, {KEY_F1, 0, 801},   {KEY_F8, 0, 808},
      {KEY_HOME, 0, 0},       {KEY_PGDN, 0, 0},      {KEY_A, 'a', 'a'},  {KEY_A, 'A', 'A'},
      {KEY_H, 8, key_ctrl_h}, {KEY_BACKSPACE, 8, 8}, {KEY_TAB, 9, 9},
  };
  for (const Case &c : cases) {
    platform::script_key(c.scancode, c.character);
    EXPECT_EQ(read_battle_key(), c.code) << c.scancode;
  }
}

}  // namespace
