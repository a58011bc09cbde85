// The fixture of the magic outside battle and of the music: the battle
// suite's world kept and put back, a party of four on a quiet level (no
// people, no traps, the clock at the start of a minute), and small helpers
// for exact skills, fed draws and the messages.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "battle/support/battle_fixture.h"

namespace party_magic_test {

// Ann, Bob, Cid and Dee, living, 30 of 30 hit points; slots 4..7 empty.
constexpr int ann = 0, bob = 1, cid = 2, dee = 3;

class PartyMagicTest : public battle_test::BattleTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// The member's effective skill is exactly this (whatever its attributes add).
void set_skill(int member, int skill, int value);
// The table position of the spell with that identifier.
int position_of(int spell_id);
// The next raw draws of `random`, in the order the rules make them.
void feed(const std::vector<int> &draws);
void feed(std::initializer_list<int> draws);
// The message window's collected text.
std::string messages();
bool said(const std::string &text);
// Keys typed for the next reads: letters, digits, "\r" ENTER, "\x1b" ESC.
void type(const char *keys);
// A minute has passed on the clock since the fixture set it.
bool turn_passed();

}  // namespace party_magic_test
