/*
 * Feeds the random generator fixed draws and turns what a blow does into lists of sounds and text
 * lines that tests can compare. Functions installed into battle_view and spell_effect_links append
 * to two lists shared by the whole file, and the accessors hand out those same lists by reference.
 * BlowTest builds the party, the plain field and a neutral creature kind in SetUp, after which
 * monster and member place the fighters. Each installer empties its list, so calling new_field in
 * mid-test drops the view lines logged so far. TearDown puts the spell links back and ends the
 * feeding of draws.
 */
#include "blow_test_support.h"

#include <allegro.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_view.h"
#include "battle/spell_damage.h"
#include "support/battle_views.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "items/item_operations.h"
#include "platform/device_script.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "support/headless.h"
#include "ui/frame_state.h"

namespace blow_test {

Draws::Draws(std::initializer_list<int> draws) : Draws(std::vector<int>(draws)) {}

// The draw count is noted before the list is fed, so used() counts from here. feed_random gets a
// pointer into draws_, and the destructor ends the feeding; a copy going out of scope would cut
// off the original's draws, hence the deleted copy operations.
Draws::Draws(std::vector<int> draws) : draws_(std::move(draws)), start_(random_draw_count()) {
  feed_random(draws_.data(), static_cast<int>(draws_.size()));
}

Draws::~Draws() { feed_random(nullptr, 0); }

long Draws::used() const { return random_draw_count() - start_; }

// A draw of 96 stands for "roll again and add", so the list sums to the roll: 95 gives {95}, 96
// gives {96, 0} and 200 gives {96, 96, 8}. The last draw is at most 95 and ends the chain.
std::vector<int> d100(int roll) {
  std::vector<int> draws;
  while (roll > 95) {
    draws.push_back(96);
    roll -= 96;
  }
  draws.push_back(roll);
  return draws;
}

std::vector<int> operator+(std::vector<int> a, const std::vector<int> &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

namespace {

// Loaded at the first call and kept for the rest of the run. Every caller gets the same pointer,
// which heard() needs because it recognises samples by address.
DATAFILE *game_media() {
  static DATAFILE *data = load_datafile((test::game_dir() + "/media.pak").c_str());
  return data;
}

// The sound id of a media entry, as the sound table plays them.
int sound_of_entry(int entry) {
  // Entries 23 and 24 fold into one id, so an expected list need not say which of the two was
  // played. An entry without a case is its own id.
  switch (entry) {
    case 23:
    case 24:
      return 0;
    case 73:
      return 3;
    case 64:
      return 13;
    case 93:
      return 14;
    default:
      return entry;
  }
}

std::vector<std::string> log_lines;

void log_line(const char *format, ...) __attribute__((format(printf, 1, 2)));
void log_line(const char *format, ...) {
  char line[200];
  va_list args;
  va_start(args, format);
  // Text beyond 199 characters is cut off, not written past the buffer.
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  log_lines.push_back(line);
}

std::vector<std::string> spell_lines;

// The line is written before any damage is done. mana_usage and context_mode are read at the
// moment of the call, so the line shows what the blow had set them to, not what they are
// afterwards.
int record_hostile_spell(int caster_side, int target, int spell, int quiet) {
  char line[120];
  std::snprintf(line, sizeof line, "spell %d on %d side %d quiet %d usage %d context %d", spell, target, caster_side,
                quiet, mana_usage, context_mode);
  spell_lines.push_back(line);
  if (spell == SPELL_DRAIN_LIFE || spell == SPELL_DEATH) inflict_spell_damage(spell, target);
  return 1;
}

}  // namespace

Sounds::Sounds() : kept_media_(media), kept_switch_(game.SoundsOn) {
  media = game_media();
  game.SoundsOn = 1;
  // Forgets samples played earlier, so heard() starts with this object.
  platform::script().samples.clear();
}

Sounds::~Sounds() {
  media = static_cast<DATAFILE *>(kept_media_);
  game.SoundsOn = kept_switch_;
}

// Gives the ids in the order played. A sample is looked up by its data pointer, and one that is
// not in the media file is left out.
std::vector<int> Sounds::heard() const {
  std::vector<int> ids;
  DATAFILE *data = game_media();
  for (const platform::PlayedSample &s : platform::script().samples)
    for (int i = 0; data[i].type != DAT_END; ++i)
      if (data[i].dat == s.sample) {
        ids.push_back(sound_of_entry(i));
        break;
      }
  return ids;
}

void install_logging_view() {
  log_lines.clear();
  // Starting from the silent view means that a picture not replaced below leaves no line.
  BattleView view = battle_test::silent_battle_view();
  view.show_battle_message = [](const char *text) {
    if (text && *text) log_line("message %s", text);
  };
  view.animate_hit_sparks = [](int x, int y, int colour, int damage) {
    log_line("hit_sparks %d %d %d %d", x, y, colour, damage);
  };
  view.animate_mana_shield_hit = [](int x, int y, int damage) { log_line("shield_hit %d %d %d", x, y, damage); };
  view.animate_blood_spray = [](int x, int y, int damage, int unused, int kind) {
    log_line("blood_spray %d %d %d %d %d", x, y, damage, unused, kind);
  };
  view.bleed_on_pictures = [](int creature, int damage) { log_line("bleed %d %d", creature, damage); };
  view.animate_division = [](int creature, int direction) { log_line("division %d %d", creature, direction); };
  view.animate_missile_spell = [](int x, int y, int spell) { log_line("missile_spell %d %d %d", x, y, spell); };
  view.animate_hand_burst = [](int x, int y, int spell) { log_line("hand_burst %d %d %d", x, y, spell); };
  view.animate_enchanted_weapon_hit = [](int x, int y, int kind) { log_line("weapon_hit %d %d %d", x, y, kind); };
  view.animate_sparks = [](int x, int y, int n) { log_line("sparks %d %d %d", x, y, n); };
  view.animate_materialise = [](int kind, int x, int y) { log_line("materialise %d %d %d", kind, x, y); };
  view.animate_fading_death = [](int creature) { log_line("fading_death %d", creature); };
  view.animate_earthquake = [](int creature, int spell) { log_line("earthquake %d %d", creature, spell); };
  view.flash_screen = [](int colour) { log_line("flash %d", colour); };
  battle_view = view;
}

std::vector<std::string> &view_log() { return log_lines; }

std::vector<std::string> messages() {
  std::vector<std::string> texts;
  // Keeps the lines that start with "message " and cuts off those 8 characters: "message Missed"
  // becomes "Missed".
  for (const std::string &line : log_lines)
    if (line.rfind("message ", 0) == 0) texts.push_back(line.substr(8));
  return texts;
}

void install_recording_spell_links() {
  spell_lines.clear();
  spell_effect_links.apply_hostile_spell = record_hostile_spell;
  spell_effect_links.cast_prismatic_spray = [](int x, int y, int show_ray) {
    char line[80];
    std::snprintf(line, sizeof line, "prismatic spray %d %d %d", x, y, show_ray);
    spell_lines.push_back(line);
  };
}

std::vector<std::string> &spell_log() { return spell_lines; }

constexpr int test_kind = 20;

// The links are saved before a test can install the recording ones. The samples are cleared last,
// so nothing played during the set-up counts as heard.
void BlowTest::SetUp() {
  BattleTest::SetUp();
  kept_links_ = spell_effect_links;
  battle_test::make_party(2);
  new_field();
  CreatureTemplate &kind = creature_templates[test_kind];
  kind.Size = size_normal;
  kind.Bites = 0;
  kind.Material = 0;
  kind.SparkColour = -1;
  kind.AttackSound = 0;
  kind.Weight = 100;
  mana_usage = 1;
  platform::script().samples.clear();
}

void BlowTest::TearDown() {
  spell_effect_links = kept_links_;
  feed_random(nullptr, 0);
  BattleTest::TearDown();
}

void BlowTest::new_field() {
  battle_test::start_plain_battle();
  install_logging_view();
  battle_test::put_party_body(1, 53, 53);
  battle_creatures[1].dead = 0;
}

// "Cave Bear" is also named "a cave bear" and "the cave bear". The fighting values are set after
// put_creature, so they replace whatever it gave, and a test changes only those it is about.
int BlowTest::monster(int x, int y, int side, const char *name, int hit_points, const char *codes) {
  int index = battle_test::put_creature(x, y, side, test_kind, hit_points, codes);
  BattleCreature &c = battle_creatures[index];
  char lower[creature_name_size];
  copy_text(lower, name);
  for (char *p = lower; *p; ++p)
    if (*p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
  copy_text(c.name, name);
  std::snprintf(c.indefinite_name, sizeof c.indefinite_name, "a %s", lower);
  std::snprintf(c.definite_name, sizeof c.definite_name, "the %s", lower);
  c.attack_skill = 0;
  c.damage = 10;
  c.defence_bonus = 0;
  c.armour_class = 0;
  c.attack_mode = 0;
  c.action_points = 10;
  std::memset(c.resistances, 0, sizeof c.resistances);
  return index;
}

// A member's number is also the index of its body in battle_creatures, so the returned m can be
// used wherever monster's result can.
int BlowTest::member(int m, int x, int y, const char *right_hand) {
  battle_test::put_party_body(m, x, y);
  characters[m].worn[WORN_RIGHT_HAND] = make_item(right_hand, right_hand, 0);
  battle_creatures[m].action_points = 10;
  return m;
}

}  // namespace blow_test
