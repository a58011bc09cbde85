// The master palette (content/palette/game.pal) and its named ramps.
#pragma once

#include <allegro.h>

#include <string>

#include "builder.h"

// Loads game.pal once per run; false (after build_error) when it is bad.
bool load_master_palette(const BuildContext &ctx);
// The palette loaded by load_master_palette.
const RGB *master_palette();

// First and last index of a ramp; false when there is no such ramp.
bool find_ramp(const std::string &name, int &first, int &last);

// Perceived brightness of a palette index, 0..63.
int palette_brightness(int c);

// A colour word: a number 0..255 or NAME:k inside a ramp. On failure sets
// why (for the caller's build_error) and returns false.
bool parse_colour(const std::string &word, int &index, std::string &why);

// The index of the ramp entry nearest in brightness to palette index c
// (0 stays 0): the stone and ice recolourings.
int recolour_by_brightness(int c, const std::string &ramp);
