// The game's sound effects, synthesised: short 8-bit mono PCM made from a
// named recipe and a few parameters.
#pragma once

#include <string>

#include "datafile_writer.h"

// Makes the sample of a recipe: hits and things (click, thud, clang, knock,
// swish, step, squish, creak, crash, twang), spells (chime, sparkle, magic,
// summon, fizzle, buzz, zap, boom, breath) and voices (growl, roar, snarl,
// croak, gurgle, chitter, moan, cackle, yap, cry, scream).
// pitch scales the recipe's frequencies (1 = its own), length its duration.
// False when the recipe is unknown.
bool synthesise_sample(const std::string &recipe, double pitch, double length, int seed, Sample8 &out);
