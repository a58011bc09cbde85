// What finishing a level on its first entry needs besides the four steps of
// level_filling.h: the pool of personal names.
#pragma once

#include "levels/level_filling.h"

// Puts a random name into text_line_buffer: kind 1 from the eight women's
// names, any other kind from the ninety-five of the general list.
void random_person_name(int kind);
