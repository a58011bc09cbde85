// The skill-upgrade screen's picture: the member, the points or gold, the
// skills in their three columns and the keys of party creation.
#pragma once

// Composes the screen for that argument of skill_upgrade_screen and shows it.
void draw_skill_upgrade_screen(int argument);
