// The game's sound effects, synthesised: short 8-bit mono PCM made from a
// named recipe and a few parameters.
#pragma once

#include <string>

#include "datafile_writer.h"

// Makes the sample of a recipe (click, thud, swish, chime, step, growl, cry,
// zap, boom, squish, creak, crash, buzz, hiss, magic, roar, twang, pain).
// pitch scales the recipe's frequencies (1 = its own), length its duration.
// False when the recipe is unknown.
bool synthesise_sample(const std::string &recipe, double pitch, double length, int seed, Sample8 &out);
