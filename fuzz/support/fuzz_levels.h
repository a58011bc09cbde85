// The two roads into a level that the level fuzz targets take, each given
// the writer of the damaged file it reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace fuzz {

// Anhsirk Town (a town, so its schedule and the decay of its goods run
// too) entered for the first time from Levels/anhtown.al2 as `write` puts it
// there; then a few keys of play when it was entered.
void enter_town_from_map(const std::function<void(const char *path)> &write, const uint8_t *data, size_t size);

// A level the party is not on entered from its saved level copy, which
// `write` puts in place (its state file removed, as after a load), restored
// and read back by the level change; then a few keys of play.
void enter_level_from_saved_copy(const std::function<void(const char *path)> &write, const uint8_t *data,
                                 size_t size);

}  // namespace fuzz
