// The fixture of the magic outside battle and of the music: the battle
// suite's world kept and put back, a party of four on a quiet level (no
// people, no traps, the clock at the start of a minute), and small helpers
// for exact skills, fed draws and the messages.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "levels/magic_entry.h"
#include "magic/support/magic_fixture.h"

namespace party_magic_test {

// Ann, Bob, Cid and Dee, living, 30 of 30 hit points; slots 4..7 empty.
constexpr int ann = 0, bob = 1, cid = 2, dee = 3;

class PartyMagicTest : public magic_test::MagicTest {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  MagicEntry kept_entry_{};
};

// The member's effective skill is exactly this (whatever its attributes add).
void set_skill(int member, int skill, int value);
// The table position of a spell, and the next raw draws of `random`: the
// magic suite's own.
using magic_test::feed;
using magic_test::position_of;
// The message window's collected text.
std::string messages();
bool said(const std::string &text);
// Keys typed for the next reads: letters, digits, "\r" ENTER, "\x1b" ESC.
void type(const char *keys);
// A minute has passed on the clock since the fixture set it.
bool turn_passed();

// The spell menu scribing and brewing open, watched until the test ends:
// each opening notes its mode and view, and gets the next key of
// answer_the_menu as its first key (ENTER takes the first spell the mode
// offers, ESC none).
struct MenuOpening {
  int32_t mode;
  int32_t view;
};
void note_menu_openings();
void answer_the_menu(const char *keys);
const std::vector<MenuOpening> &menu_openings();

}  // namespace party_magic_test
