#include "game_figures/field_of_view.h"

#include <benchmark/benchmark.h>
#include <libtcod/fov.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "characters/character.h"
#include "characters/party_position.h"
#include "levels/level_state.h"
#include "levels/visibility.h"
#include "spells/spell_table.h"
#include "world_data/tile_table.h"

#include "game_figures/clocks.h"
#include "game_figures/scratch_game.h"
#include "game_figures/table.h"

namespace figures {

const FieldLevel field_levels[3] = {{"tamvmap", 0}, {"odrewold", 0}, {"cavemen", 1}};

std::vector<std::pair<int, int>> view_points;

bool prepare_field(const FieldLevel &f) {
  install_party();
  characters[0].status[SPELL_LIGHT] = f.light_spell ? 1 : 0;
  if (!load_level(level_named(f.name))) return false;
  // Spread over the whole map in a fixed order, so that any run of calls
  // meets edges and middle alike.
  const auto cells = standing_cells();
  view_points.clear();
  for (size_t i = 0; i < cells.size(); ++i) view_points.push_back(cells[(i * 7919) % cells.size()]);
  return !view_points.empty();
}

// libtcod clears its flags over the whole map on every call, whatever the
// radius: its fixed cost, taken as the same call at radius 1 (the fixed
// cost and the eight neighbours), so that the rest is the part that grows
// with the radius.
constexpr int fov_radius = 5, fixed_cost_radius = 1;

// What reading the clock twice costs at the least, taken off every group's
// time. The wall clock: the thread's processor clock is a call into the
// kernel that costs more than a group of our calls, and the fastest of many
// rounds of a group is one the scheduler did not interrupt.
double clock_reading_cost() {
  double least = 1;
  for (int i = 0; i < 1000; ++i) {
    const double before = wall_seconds();
    least = std::min(least, wall_seconds() - before);
  }
  return least;
}

TCOD_Map *libtcod_map_of_level() {
  TCOD_Map *map = TCOD_map_new(96, 96);
  for (int x = 0; x < 96; ++x)
    for (int y = 0; y < 96; ++y)
      TCOD_map_set_properties(map, x, y, cell_is_transparent(x, y) != 0, !blocks[cell_block(x, y)].impassable);
  return map;
}

// One measure over view points [begin, end): seconds.
double time_fov_group(FovMeasure measure, TCOD_Map *map, size_t begin, size_t end) {
  const double before = wall_seconds();
  auto libtcod = [&](TCOD_fov_algorithm_t algorithm, int radius) {
    for (size_t i = begin; i < end; ++i) {
      TCOD_map_compute_fov(map, view_points[i].first, view_points[i].second, radius, true, algorithm);
      benchmark::ClobberMemory();
    }
  };
  switch (measure) {
    case fov_ours:
      for (size_t i = begin; i < end; ++i) {
        party_x = view_points[i].first;
        party_y = view_points[i].second;
        update_visibility();
        benchmark::ClobberMemory();
      }
      break;
    case fov_basic: libtcod(FOV_BASIC, fov_radius); break;
    case fov_basic_fixed: libtcod(FOV_BASIC, fixed_cost_radius); break;
    case fov_symmetric: libtcod(FOV_SYMMETRIC_SHADOWCAST, fov_radius); break;
    case fov_symmetric_fixed: libtcod(FOV_SYMMETRIC_SHADOWCAST, fixed_cost_radius); break;
    case fov_measure_count: break;
  }
  return wall_seconds() - before;
}

// Every level's view points, at most `most_points` of them (the first of
// their spread order), timed over `rounds` rounds. The levels take their
// rounds in turn, so that each level's rounds reach over the whole run and
// meet the machine's slower and faster spells alike.
void time_field_of_view(const FieldLevel (&levels)[3], int rounds, size_t most_points, FovFigures (&figures)[3]) {
  struct Timed {
    TCOD_Map *map = nullptr;
    size_t groups = 0;
    std::vector<double> best;  // [measure][group]: the fastest round so far
  } timed[3];
  for (int l = 0; l < 3; ++l) {
    figures[l] = FovFigures{};
    if (!prepare_field(levels[l])) continue;
    timed[l].map = libtcod_map_of_level();
    figures[l].points = std::min(view_points.size(), most_points);
    timed[l].groups = (figures[l].points + fov_group_size - 1) / fov_group_size;
    timed[l].best.assign(fov_measure_count * timed[l].groups, 1e9);
    figures[l].clock_cost = clock_reading_cost();
    figures[l].rounds = rounds;
  }
  for (int round = 0; round < rounds; ++round)
    for (int l = 0; l < 3; ++l) {
      Timed &t = timed[l];
      FovFigures &f = figures[l];
      if (!t.map || !prepare_field(levels[l])) continue;
      view_points.resize(f.points);
      double pass[fov_measure_count] = {};
      for (size_t g = 0; g < t.groups; ++g) {
        const size_t begin = g * fov_group_size, end = std::min(f.points, begin + fov_group_size);
        // Each round begins with another measure, so that none always follows the same one.
        for (int k = 0; k < fov_measure_count; ++k) {
          const auto measure = static_cast<FovMeasure>((round + k) % fov_measure_count);
          time_fov_group(measure, t.map, begin, end);  // untimed: the measure's data into the cache
          const double seconds = std::max(0.0, time_fov_group(measure, t.map, begin, end) - f.clock_cost);
          pass[measure] += seconds;
          double &kept = t.best[measure * t.groups + g];
          kept = std::min(kept, seconds);
        }
      }
      const double growing = pass[fov_basic] - pass[fov_basic_fixed];
      if (growing > 0) {
        const double ratio = pass[fov_ours] / growing;
        if (f.round_ratio_low < 0 || ratio < f.round_ratio_low) f.round_ratio_low = ratio;
        f.round_ratio_high = std::max(f.round_ratio_high, ratio);
      }
    }
  for (int l = 0; l < 3; ++l) {
    if (!timed[l].map) continue;
    for (int m = 0; m < fov_measure_count; ++m) {
      double sum = 0;
      for (size_t g = 0; g < timed[l].groups; ++g) sum += timed[l].best[m * timed[l].groups + g];
      figures[l].per_call[m] = figures[l].points == 0 ? -1 : sum / static_cast<double>(figures[l].points);
    }
    TCOD_map_delete(timed[l].map);
  }
  characters[0].status[SPELL_LIGHT] = 0;
}


SeenCells count_seen_cells(FieldLevel f) {
  SeenCells seen;
  if (!prepare_field(f)) return seen;
  TCOD_Map *map = TCOD_map_new(96, 96);
  for (int x = 0; x < 96; ++x)
    for (int y = 0; y < 96; ++y)
      TCOD_map_set_properties(map, x, y, cell_is_transparent(x, y) != 0, !blocks[cell_block(x, y)].impassable);
  auto in_fov = [&] {
    long n = 0;
    for (int x = 0; x < 96; ++x)
      for (int y = 0; y < 96; ++y) n += TCOD_map_is_in_fov(map, x, y);
    return n;
  };
  for (const auto &[x, y] : view_points) {
    std::memset(visible_cells, 0, sizeof visible_cells);
    party_x = x;
    party_y = y;
    update_visibility();
    for (int cx = 0; cx < 96; ++cx)
      for (int cy = 0; cy < 96; ++cy) seen.ours += visible_cells[cell_index(cx, cy)] != 0;
    TCOD_map_compute_fov(map, x, y, fov_radius, true, FOV_BASIC);
    seen.basic += in_fov();
    TCOD_map_compute_fov(map, x, y, fov_radius, true, FOV_SYMMETRIC_SHADOWCAST);
    seen.symmetric += in_fov();
  }
  TCOD_map_delete(map);
  characters[0].status[SPELL_LIGHT] = 0;
  return seen;
}

void print_field_of_view(const FovFigures (&fov)[3], const SeenCells (&seen)[3]) {
  // The field of view: libtcod pays a fixed cost over the whole map on every
  // call; the goal is on the part that grows with what is seen.
  const FovFigures &first = fov[0];
  std::printf("\nfield of view at radius 5, per call: ours beside libtcod's, whose fixed cost (the same call at\n"
              "radius 1) is shown apart from the part that grows with the radius. The view points in groups of %zu;\n"
              "each round times every measure on each group in turn, right after an untimed run over the same\n"
              "group; each figure is the sum of every group's fastest of %d rounds (an interrupted group is never\n"
              "the fastest, so this is the processor's time though taken by the wall clock)\n",
              fov_group_size, first.rounds);
  const char *fov_format = "%-24s %9s %9s %9s %9s %7s %9s %9s %9s %7s  %s\n";
  std::printf(fov_format, "level", "ours", "basic", "fixed", "growing", "ratio", "symmetric", "fixed", "growing",
              "ratio", "(ratio: ours to the growing part, goal <= 0.1)");
  const char *level_names[] = {"world map", "town", "dark cave, Light"};
  for (int i = 0; i < 3; ++i) {
    const FovFigures &f = fov[i];
    const double ours = f.per_call[fov_ours];
    const double basic = f.per_call[fov_basic], basic_fixed = f.per_call[fov_basic_fixed];
    const double symmetric = f.per_call[fov_symmetric], symmetric_fixed = f.per_call[fov_symmetric_fixed];
    auto growing = [](double all, double fixed) { return all > fixed && fixed >= 0 ? all - fixed : -1.0; };
    auto ratio = [&](double part) {
      char text[16];
      if (ours < 0 || part <= 0) return std::string("-");
      std::snprintf(text, sizeof text, "%.3f", ours / part);
      return std::string(text);
    };
    const double basic_part = growing(basic, basic_fixed), symmetric_part = growing(symmetric, symmetric_fixed);
    const bool met = ours >= 0 && basic_part > 0 && ours / basic_part <= 0.1;
    std::printf(fov_format, level_names[i], duration_text(ours).c_str(), duration_text(basic).c_str(),
                duration_text(basic_fixed).c_str(), duration_text(basic_part).c_str(), ratio(basic_part).c_str(),
                duration_text(symmetric).c_str(), duration_text(symmetric_fixed).c_str(),
                duration_text(symmetric_part).c_str(), ratio(symmetric_part).c_str(), met_text(ours >= 0, met));
  }
  std::printf("the basic ratio from each round's pass alone, the lowest and the highest (not the goal's figure):\n");
  for (int i = 0; i < 3; ++i)
    std::printf("  %-32s %.3f .. %.3f  (%zu view points timed; the clock's reading, %.0f ns, taken off each group)\n",
                level_names[i], fov[i].round_ratio_low, fov[i].round_ratio_high, fov[i].points,
                fov[i].clock_cost * 1e9);
  std::printf("cells seen over every view point of the level: ours, libtcod basic, libtcod symmetric\n");
  for (int i = 0; i < 3; ++i)
    std::printf("  %-32s %10ld %10ld %10ld\n", level_names[i], seen[i].ours, seen[i].basic, seen[i].symmetric);
}

}  // namespace figures
