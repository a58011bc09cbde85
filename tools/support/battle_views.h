// Battle views for the tests and the fight simulator: one that draws nothing, and one that records
// every call (and every message shown) on the way to another view.
#pragma once

#include <string>
#include <vector>

#include "battle/battle_view.h"

namespace battle_test {

// Every member does nothing.
BattleView silent_battle_view();
// battle_view := the inner view with every call recorded first.
void install_recording_view(const BattleView &inner);
// The names of the members called since the recording view was installed.
std::vector<std::string> &recorded_view_calls();
// The texts shown on the message line, in order ("" clears are left out).
std::vector<std::string> &recorded_messages();
// 1 when the text was among them.
bool message_shown(const std::string &text);

}  // namespace battle_test
