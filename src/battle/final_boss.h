// The lord of Hell's battle: his guard's talk marks the group, and the quest
// variable quest_final_boss follows him through the battle.
#pragma once

#include "world_data/quest_variables.h"

constexpr int talk_final_boss = 678;
constexpr int final_boss_armed = 1, final_boss_appeared = 2;
