// The field of view on real levels, ours beside libtcod's basic rays and
// symmetric shadowcasting, timed in interleaved rounds of small groups of
// view points, and the cells each sees counted.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace figures {

struct FieldLevel {
  const char *name;   // the level's map file
  int light_spell;    // a member carries Light (the dark level)
};
// The world map, a town and a dark cave under the Light spell.
extern const FieldLevel field_levels[3];

// The cells the party stands on, every level's own, in one fixed order for both libraries.
extern std::vector<std::pair<int, int>> view_points;

// The level loaded with the party in it and its view points spread over the
// whole map; false when the level has none.
bool prepare_field(const FieldLevel &f);

// The field of view is timed here rather than by Google Benchmark. On a
// shared machine the speed of a call changes from one tenth of a second to
// the next, so measures timed each in a stretch of its own meet the machine
// in different states, and the growing part, a difference of two of them,
// moves most; and the other programs that share this processor empty its
// caches whenever they run. Here the view points are cut into small groups;
// every round times each measure over each group in turn, each right after
// an untimed run over the same group (so every measure meets its data in the
// cache, as in a loop of calls), and a measure's figure is the sum over the
// groups of its fastest round, per call: all five are taken in the same
// moments, each at its best.
enum FovMeasure { fov_ours, fov_basic, fov_basic_fixed, fov_symmetric, fov_symmetric_fixed, fov_measure_count };
constexpr size_t fov_group_size = 32;
constexpr int fov_rounds = 15;
// The view points timed, the first of their spread order (they reach over
// the whole map): enough for every kind of place, and few enough that
// libtcod's shadowcasting takes seconds, not a minute.
constexpr size_t fov_timed_points = 2048;

struct FovFigures {
  double per_call[fov_measure_count] = {-1, -1, -1, -1, -1};  // seconds
  // Ours to libtcod basic's growing part, from each round's pass alone: how
  // far a figure taken once would stray.
  double round_ratio_low = -1, round_ratio_high = -1;
  size_t points = 0;
  int rounds = 0;
  double clock_cost = 0;  // taken off each group's time
};

// Every level's view points, at most `most_points` of them (the first of
// their spread order), timed over `rounds` rounds.
void time_field_of_view(const FieldLevel (&levels)[3], int rounds, size_t most_points, FovFigures (&figures)[3]);

// The cells each sees from every view point of the level, summed: ours, and
// libtcod's basic rays and shadowcasting at radius 5.
struct SeenCells {
  long ours = 0, basic = 0, symmetric = 0;
};
SeenCells count_seen_cells(FieldLevel f);

// The figures' own section under the table.
void print_field_of_view(const FovFigures (&fov)[3], const SeenCells (&seen)[3]);

}  // namespace figures
