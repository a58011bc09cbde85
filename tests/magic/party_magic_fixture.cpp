/*
 * Builds a known party world before a test and puts shared state back after it. SetUp lets
 * MagicTest go first and then overwrites names, maps, clock and cast settings; TearDown undoes its
 * own part before the base class does the rest. Menu answers travel through two shared variables:
 * answer_the_menu queues keys, note_menu_openings hooks the refill of the key script, and a
 * blocking read of the empty script then records the opening and types one queued key.
 */
#include "party_magic_fixture.h"

#include <cstring>
#include <string>

#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "characters/skills.h"
#include "levels/level_state.h"
#include "levels/visibility.h"
#include "magic/magic_state.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_npcs.h"
#include "platform/device_script.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/keys.h"
#include "ui/message_window.h"
#include "world_data/story_state.h"

namespace party_magic_test {

namespace {
const GameClock start_of_a_minute = {12, 0, 0, 1, 0, 753};

std::vector<MenuOpening> openings;

std::string menu_answers;

// The menu's first key read finds the script empty: the opening is noted
// and the next answer typed.
void answer_at_the_menu(bool blocking) {
  // A read that does not wait must not use up an answer, and without a queued answer no opening is
  // noted.
  if (!blocking || menu_answers.empty()) return;
  openings.push_back({spell_menu_mode, game.SpellView});
  platform::script_key(0, menu_answers[0]);
  menu_answers.erase(0, 1);
}
}  // namespace

void PartyMagicTest::SetUp() {
  MagicTest::SetUp();
  battle_test::make_party(4);
  const char *names[] = {"Ann", "Bob", "Cid", "Dee"};
  for (int m = 0; m < 4; ++m) std::strcpy(characters[m].name, names[m]);
  for (uint32_t &cell : level_map) cell = 0;
  for (uint16_t &cell : visible_cells) cell = 0;
  for (LevelNpc &n : level_npcs) n = LevelNpc{};
  std::memset(quest_vars, 0, sizeof quest_vars);
  current_level = 5;
  party_x = party_y = 40;
  game_clock = start_of_a_minute;
  current_character = ann;
  spell_auto_target = -1;
  mana_usage = 1;
  battle_flag = 0;
  kept_entry_ = magic_entry;
  openings.clear();
  menu_answers.clear();
}

void PartyMagicTest::TearDown() {
  magic_entry = kept_entry_;
  platform::script().refill = nullptr;
  feed_random(nullptr, 0);
  platform::reset_script();
  MagicTest::TearDown();
}

void set_skill(int member, int skill, int value) {
  Character &c = characters[member];
  double &base = c.values[skill_value_entry(skill)];
  // With the base at 0, get_skill returns only what is added to it. If that is 12 and 50 is
  // wanted, the base becomes 38; the check below catches a sum that does not come out exactly.
  base = 0;
  base = value - c.get_skill(skill);
  EXPECT_EQ(c.get_skill(skill), value) << "skill " << skill;
}

std::string messages() { return message_buffer; }
bool said(const std::string &text) { return messages().find(text) != std::string::npos; }

void type(const char *keys) { platform::script_text(keys); }

bool turn_passed() { return std::memcmp(&game_clock, &start_of_a_minute, sizeof game_clock) != 0; }

void note_menu_openings() { platform::script().refill = answer_at_the_menu; }
void answer_the_menu(const char *keys) { menu_answers += keys; }
const std::vector<MenuOpening> &menu_openings() { return openings; }

}  // namespace party_magic_test
