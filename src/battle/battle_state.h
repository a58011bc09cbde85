// The battle's own program-wide switches (battle_flag is a mode word of base).
#pragma once

// What the panel below the battle view shows; 99 an empty panel.
extern int battle_panel_mode;
