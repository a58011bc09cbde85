// The battle's program-wide switches that other subsystems read.
#pragma once

// Non-zero while a battle runs; shared routines switch to their battle forms by it.
extern int battle_flag;
// What the panel below the battle view shows; 99 an empty panel.
extern int battle_panel_mode;
