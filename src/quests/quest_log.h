// The quest log screen (key q): the quests under way, by quest variable.
#pragma once

void show_quest_log();
// The number of "Lotus flower" items in the first 60 backpack slots of the
// eight members (the log and Loran's reward count them the same way).
int count_lotus_flowers();
