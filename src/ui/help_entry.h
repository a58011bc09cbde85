// Opening the help viewer at a topic, for screens that draw nothing of it
// themselves (the viewer's own parts are in ui/help_viewer.h).
#pragma once

// Topics other screens open.
constexpr int help_topic_start = 0;
constexpr int help_topic_battle = 5;
constexpr int help_topic_inventory = 7;
constexpr int help_topic_spells = 8;

// Opens the viewer at that topic and runs it until ESC.
void show_help(int topic);
