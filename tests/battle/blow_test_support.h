// What the tests of blows and damage share: a fed sequence of draws that
// must be used up exactly, the sounds heard through the device seam, and a
// view that writes down the messages and the pictures of hits.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "battle/spell_effect_links.h"
#include "battle/support/battle_fixture.h"

namespace blow_test {

// The next draws of random come from this list while it lives.
class Draws {
 public:
  Draws(std::initializer_list<int> draws);
  explicit Draws(std::vector<int> draws);
  ~Draws();
  Draws(const Draws &) = delete;
  Draws &operator=(const Draws &) = delete;
  // Draws made since the list was fed.
  long used() const;
  size_t size() const { return draws_.size(); }

 private:
  std::vector<int> draws_;
  long start_;
};

// The fed draws that make roll_open_d100 give exactly this roll.
std::vector<int> d100(int roll);
std::vector<int> operator+(std::vector<int> a, const std::vector<int> &b);

// Sounds on, with the game's samples: every sound played is heard as its
// sound id (0 for either hit sample). Sound 0 draws from random as in the game.
class Sounds {
 public:
  Sounds();
  ~Sounds();
  std::vector<int> heard() const;

 private:
  void *kept_media_;
  unsigned char kept_switch_;
};

// The silent view, but for the message line and the pictures of hits,
// which write themselves down ("show_hit_sparks 16 32 25 7").
void install_logging_view();
std::vector<std::string> &view_log();
// The texts shown on the message line, "" clears left out.
std::vector<std::string> messages();

// Spell effects let loose by blows, written down as "spell 92 on 9 side 0
// quiet 0 usage 1 context 45"; Drain Life and Death hurt through the damage
// engine as the magic does.
void install_recording_spell_links();
std::vector<std::string> &spell_log();

class BlowTest : public battle_test::BattleTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A plain battlefield with the logging view and one bystander: member 1
  // alive on (53, 53), so that a death here and there decides nothing.
  void new_field();
  // A monster of the fixture's kind with a name of its own and no codes.
  int monster(int x, int y, int side, const char *name, int hit_points, const char *codes = "");
  // Member m's body on (x, y), holding the item in the right hand.
  int member(int m, int x, int y, const char *right_hand = "");

 private:
  SpellEffectLinks kept_links_;
};

}  // namespace blow_test
