// Every figure a player feels, in one run and one table: start-up, an
// exploration command, the field of view on real levels, the battle's sight
// and light, a monster's turn, a round and a whole quick-combat battle, save
// and load, item generation and the peak memory of a long play. Start-up is
// a whole process of its own to its title menu; the battle rows draw with the
// real view into the memory screen; save and load go to the disk with their
// syncing. The fields of view are timed beside libtcod's on the same maps,
// libtcod's fixed cost over the whole map shown apart. Headless, the waits
// skipped.
//
//   build/bench_game_figures            the whole table: processor time, the best of five
//   build/bench_game_figures --smoke    one quick pass (the check runs it)
//   build/bench_game_figures --field-of-view   the field of view's figures alone
//   build/bench_game_figures --start-up        the start-up's figures alone
//
// Google Benchmark's own flags (--benchmark_filter=...) pass through.
#include <allegro.h>
#include <benchmark/benchmark.h>
#include <libtcod/fov.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/battle_switches.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/battlefield_generation.h"
#include "battle/battlefield_objects.h"
#include "battle/effect_random.h"
#include "battle/monster_targeting.h"
#include "battle/monster_turn.h"
#include "battle/sight_light.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_kinds.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/classes.h"
#include "characters/combat_values.h"
#include "characters/exploration_view_state.h"
#include "characters/game_over_page.h"
#include "characters/party_panel_view.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "characters/skills.h"
#include "front/layer_links.h"
#include "inventory/item_prices.h"
#include "inventory/shops.h"
#include "inventory/trade_state.h"
#include "items/ground_items.h"
#include "items/item_generation.h"
#include "items/item_names.h"
#include "items/item_operations.h"
#include "items/item_types.h"
#include "levels/battle_entry.h"
#include "levels/battle_groups.h"
#include "levels/level_files.h"
#include "levels/level_state.h"
#include "levels/level_table.h"
#include "levels/map_view.h"
#include "levels/visibility.h"
#include "map_turn/exploration_turn.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_change.h"
#include "map_turn/level_npcs.h"
#include "map_turn/mercenaries.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "saves/save_game.h"
#include "saves/saved_games.h"
#include "spells/spell_table.h"
#include "ui/frame_state.h"
#include "world_data/level_numbers.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

#include "game_figures/clocks.h"
#include "game_figures/frame_rounds.h"
#include "game_figures/startup_processes.h"

// The tools' view that draws nothing.
#include "support/battle_views.h"

namespace fs = std::filesystem;

using figures::FrameRounds;
using figures::processor_seconds;
using figures::start_up;
using figures::StartupFigures;
using figures::time_frame_rounds;
using figures::time_startup_processes;
using figures::wall_seconds;

namespace {

// ---- the game's own directory and state -------------------------------------

fs::path scratch;

// A copy of the built game data, so the files start-up writes stay out of
// the build: on a memory file system where there is one, or on the disk the
// build is on (for save and load, whose figures include the disk's syncing).
enum class Where { memory, disk };
void enter_scratch_copy(Where where = Where::memory) {
  const bool memory = where == Where::memory && access("/dev/shm", W_OK) == 0;
  const fs::path base = memory ? fs::path("/dev/shm") : fs::path(TAMV_GAME_DIR).parent_path();
  scratch = base / ("tamv-figures-" + std::to_string(getpid()));
  fs::remove_all(scratch);
  for (auto &entry : fs::recursive_directory_iterator(TAMV_GAME_DIR)) {
    if (!entry.is_regular_file()) continue;
    fs::path to = scratch / fs::relative(entry.path(), TAMV_GAME_DIR);
    fs::create_directories(to.parent_path());
    fs::copy_file(entry.path(), to, fs::copy_options::overwrite_existing);
  }
  fs::create_directories(scratch / "Saved");
  fs::current_path(scratch);
}

void leave_scratch_copy() {
  fs::current_path(fs::temp_directory_path());
  fs::remove_all(scratch);
}

// Eight living members, none hungry, the hour at noon.
void install_party() {
  for (int m = 0; m < 8; ++m) {
    Character &c = characters[m];
    std::snprintf(c.name, sizeof c.name, "Member%d", m);
    c.own_index = static_cast<int16_t>(m);
    c.dead = 0;
    c.level = 1;
    c.race = RACE_HUMAN;
    c.hit_points = c.max_hit_points = 30;
    c.hunger = c.hunger_limit = 1000.0;
    for (int &a : c.attributes) a = 14;
  }
  game_clock = {12, 0, 0, 1, 0, 753};
}

// The level's map, things and people as its file holds them, and its light map.
bool load_level(int level) {
  if (stage_level_map_file(level) != 0) return false;
  apply_staged_level_map();
  current_level = level;
  load_level_light_map();
  return true;
}

int level_named(const char *name) { return level_number_of_name(name); }

// Every cell the party can stand on, in column order.
std::vector<std::pair<int, int>> standing_cells() {
  std::vector<std::pair<int, int>> cells;
  for (int x = 0; x < 96; ++x)
    for (int y = 0; y < 96; ++y)
      if (!blocks[cell_block(x, y)].impassable) cells.emplace_back(x, y);
  return cells;
}

void keep_the_script_quiet() {
  // The scripted device skips the waits but keeps a record of them, and
  // takes a long run of waits without keys for a hang.
  platform::script().idle_polls = 0;
  platform::script().waits.clear();
  platform::script().transcript.clear();
}

// ---- one exploration command --------------------------------------------------

// The town with a person in every free slot of its people, the party on a
// cell next to the middle with a free cell east of it; the number of people.
int prepare_busy_town() {
  install_party();
  if (!load_level(level_odrewold)) return -1;
  party_x = 48;
  party_y = 48;
  auto cells = standing_cells();
  // Every free slot gets a person, on a cell of its own spread over the town.
  size_t next = 0;
  int kind = 0;
  for (int i = 0; i < level_npc_capacity; ++i) {
    if (level_npcs[i].template_ != kind_no_person) continue;
    while (next < cells.size() && creature_at(cells[next].first, cells[next].second)) next += 7;
    if (next >= cells.size()) break;
    // Kinds that make a person of the level, in turn.
    do kind = kind % 300 + 1;
    while (creature_templates[kind].Name[0] == 0 || creature_templates[kind].LevelKind == kind_no_person);
    spawn_level_creature(41, kind, cells[next].first, cells[next].second, NPC_PEACEFUL);
    next += 7;
  }
  int people = 0;
  for (const LevelNpc &n : level_npcs) people += n.template_ != 0;
  std::memset(visible_cells, 0, sizeof visible_cells);
  draw_party_portraits();
  for (const auto &[x, y] : cells)
    if (x + 1 < 96 && !blocks[cell_block(x + 1, y)].impassable && std::abs(x - 48) + std::abs(y - 48) < 10) {
      party_x = x;
      party_y = y;
      break;
    }
  return people;
}

// The party walks one cell east and back, so that every command redraws a
// view that has moved.
void exploration_command(benchmark::State &state) {
  const int people = prepare_busy_town();
  if (people < 0) return state.SkipWithError("no town");
  // Where the walk starts: it ends there or a cell east, by the count of commands.
  state.counters["start x"] = party_x;
  state.counters["start y"] = party_y;
  int step = 0;
  for (auto _ : state) {
    party_x += (step ^= 1) ? 1 : -1;
    exploration_turn();
    update_visibility();
    redraw_screen(0);
    game_clock.hour = 12;  // stay in daylight
    keep_the_script_quiet();
  }
  state.counters["people"] = people;
}

// The frames timed in interleaved rounds: ten for each of the 15
// processors of the machine the figures are taken on, which the rounds
// take in turn.
constexpr int frame_rounds = 150;

// The redraw alone, the party walking one cell east and back as above: a
// walk of `redraw_steps` frames timed in interleaved rounds, each redraw
// right after its step's sight, worked out untimed. Not after an untimed
// redraw of the same view: the same picture drawn just before takes a third
// off the redraw, and a walk draws no picture twice running.
constexpr int redraw_steps = 32;

FrameRounds time_exploration_redraws(int rounds) {
  if (prepare_busy_town() < 0) return {};
  game_clock.hour = 12;  // by day, as the command above
  const int start_x = party_x;
  auto step = [start_x](int frame) {
    party_x = start_x + (frame % 2 == 0 ? 1 : 0);
    update_visibility();
  };
  return time_frame_rounds(redraw_steps, rounds, step, {{[] { redraw_screen(0); }, false}});
}

// The screen after a redraw from a few hundred view points of each level
// of the field-of-view rows (day, and the world map at night), and of the
// busy town with the party walking, checksummed: a change to the drawing
// that keeps the pictures keeps this.
uint32_t exploration_frames_checksum();

// ---- the field of view ----------------------------------------------------------

struct FieldLevel {
  const char *name;   // the level's map file
  int light_spell;    // a member carries Light (the dark level)
};
const FieldLevel field_levels[] = {{"tamvmap", 0}, {"odrewold", 0}, {"cavemen", 1}};

// The cells the party stands on, every level's own, in one fixed order for both libraries.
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

// The cells each sees from every view point of the level, summed: ours, and
// libtcod's basic rays and shadowcasting at radius 5.
struct SeenCells {
  long ours = 0, basic = 0, symmetric = 0;
};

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

uint32_t exploration_frames_checksum() {
  seed_random(20261224);
  uint32_t sum = 2166136261u;
  auto add_screen = [&] {
    BITMAP *shown = platform::screen_bitmap();
    for (int y = 0; shown && y < shown->h; ++y)
      for (int x = 0; x < shown->w; ++x) sum = (sum ^ shown->line[y][x]) * 16777619u;
  };
  for (const FieldLevel &f : field_levels)
    for (int hour : {12, 23}) {
      if (!prepare_field(f)) continue;
      draw_party_portraits();
      for (uint16_t &cell : explored_cells) cell = 1;
      game_clock.hour = hour;
      for (size_t i = 0; i < view_points.size() && i < 300; ++i) {
        party_x = view_points[i].first;
        party_y = view_points[i].second;
        party_facing_west = static_cast<int>(i & 1);
        update_visibility();
        redraw_screen(0);
        add_screen();
      }
      characters[0].status[SPELL_LIGHT] = 0;
    }
  game_clock.hour = 12;
  if (prepare_busy_town() >= 0)
    for (int step = 0; step < 40; ++step) {
      party_x += step % 2 ? -1 : 1;
      exploration_turn();
      update_visibility();
      redraw_screen(0);
      game_clock.hour = 12;
      keep_the_script_quiet();
      add_screen();
    }
  return sum;
}

// ---- the battle's sight ---------------------------------------------------------

// A battlefield built from the dark cave around the party, with 8 members and
// 50 enemies standing on free squares of it.
bool prepare_battlefield() {
  install_party();
  if (!load_level(level_named("cavemen"))) return false;
  auto cells = standing_cells();
  party_x = cells[cells.size() / 2].first;
  party_y = cells[cells.size() / 2].second;
  reset_battle_state();
  battle_flag = 1;
  seed_random(20261219);  // the same field every run
  generate_battle_map();
  rebuild_sight_grid();
  for (uint32_t &seen : battle_visible_cells) seen = 1;
  battle_light_level = get_light_level(current_level);
  battle_creature_count = party_body_count + 50;
  for (int i = 0; i < battle_creature_count; ++i) {
    BattleCreature &c = battle_creatures[i];
    std::memset(&c, 0, sizeof c);
    for (Item &item : c.carried_items) clear_item(item);
    std::snprintf(c.name, sizeof c.name, "Creature %d", i);
    copy_text(c.indefinite_name, c.name);
    const int member = i < party_body_count;
    Square at = member ? find_free_square_near(24 + i % 4, 25 + i / 4, 1)
                       : find_free_square_near(3 + (i * 11) % 48, 3 + (i * 17) % 48, 1);
    if (at.x < 0) return false;
    c.x = at.x;
    c.y = at.y;
    c.side = c.initial_side = member ? side_party : side_enemy;
    c.character_index = member ? i : no_character;
    c.hit_points = c.max_hit_points = 30;
    c.template_ = c.kill_template = member ? 0 : 20 + i % 30;
    c.facing = 2;
    c.own_index = i;
    initiative_list[i] = {0, i};
  }
  return true;
}

// What every picture and decision of the battle asks of the sight rules: the
// light maps of whoever's eyes are used and, for each creature, whether it
// is hidden from them.
void battle_sight_and_light(benchmark::State &state) {
  if (!prepare_battlefield()) return state.SkipWithError("no battlefield");
  int i = 0;
  for (auto _ : state) {
    active_creature = i;
    if (++i == battle_creature_count) i = 0;
    centre_camera_on_active();
    update_battle_light_map();
    for (int c = 0; c < battle_creature_count; ++c) benchmark::DoNotOptimize(is_creature_hidden(c));
  }
  active_creature = 0;
}

// Who sees whom: every creature's sight of every other one.
void battle_sight_ours(benchmark::State &state) {
  if (!prepare_battlefield()) return state.SkipWithError("no battlefield");
  int pairs_seen = 0;
  for (auto _ : state) {
    pairs_seen = 0;
    for (int a = 0; a < battle_creature_count; ++a)
      for (int b = 0; b < battle_creature_count; ++b)
        if (a != b) pairs_seen += creatures_in_sight(a, b);
    benchmark::DoNotOptimize(pairs_seen);
  }
  state.counters["pairs seen"] = pairs_seen;
}

void battle_sight_libtcod(benchmark::State &state) {
  if (!prepare_battlefield()) return state.SkipWithError("no battlefield");
  TCOD_Map *map = TCOD_map_new(battle_field_side, battle_field_side);
  for (int x = 0; x < battle_field_side; ++x)
    for (int y = 0; y < battle_field_side; ++y)
      TCOD_map_set_properties(map, x, y, sight_grid[battle_square_index(x, y)] != 0, true);
  int pairs_seen = 0;
  for (auto _ : state) {
    pairs_seen = 0;
    for (int a = 0; a < battle_creature_count; ++a) {
      TCOD_map_compute_fov(map, battle_creatures[a].x, battle_creatures[a].y, 0, true, FOV_SYMMETRIC_SHADOWCAST);
      for (int b = 0; b < battle_creature_count; ++b)
        if (a != b) pairs_seen += TCOD_map_is_in_fov(map, battle_creatures[b].x, battle_creatures[b].y);
    }
    benchmark::DoNotOptimize(pairs_seen);
  }
  state.counters["pairs seen"] = pairs_seen;
  TCOD_map_delete(map);
}

// ---- the battle's turns ----------------------------------------------------------

constexpr int enemy_group = 10;
constexpr int enemies = 50;
constexpr int melee_kinds[] = {103, 104, 20, 32, 17, 228};
constexpr int archer_kinds[] = {15, 105, 37, 97, 231};
constexpr int mixed_kinds[] = {103, 15, 20, 105, 17, 32, 104, 97};
constexpr int round_bound = 1000;

struct BattleKinds {
  const int *kinds;
  int count;
};
const BattleKinds melee_battle = {melee_kinds, static_cast<int>(std::size(melee_kinds))};
const BattleKinds archer_battle = {archer_kinds, static_cast<int>(std::size(archer_kinds))};
const BattleKinds mixed_battle = {mixed_kinds, static_cast<int>(std::size(mixed_kinds))};

// Seasoned fighters in mail, a third of them archers, so the sides meet and fight a while.
void make_fighting_party() {
  for (int m = 0; m < party_body_count; ++m) {
    Character &c = characters[m];
    std::memset(&c, 0, sizeof c);
    for (Item &item : c.backpack) clear_item(item);
    for (Item &item : c.worn) clear_item(item);
    std::snprintf(c.name, sizeof c.name, "Member %d", m);
    c.own_index = static_cast<int16_t>(m);
    c.race = RACE_HUMAN;
    c.class_index = CLASS_FIGHTER;
    c.level = 20;
    for (int &a : c.attributes) a = 18;
    c.hunger = c.hunger_limit = 1000;
    const bool archer = m % 3 == 2;
    const char *weapon = archer ? "Short bow" : "Long sword";
    c.worn[WORN_RIGHT_HAND] = make_item(weapon, weapon, 0);
    if (!archer) c.worn[WORN_LEFT_HAND] = make_item("Large shield", "Large shield", 0);
    c.worn[WORN_ARMOUR] = make_item("Chain mail", "Chain mail", 0);
    c.arrows = 20;
    for (int skill : {SKILL_SWORD, SKILL_BOW, SKILL_SHIELD}) c.values[skill_value_entry(skill)] = 130;
    c.values[skill_value_entry(SKILL_TOUGHNESS)] = 250;
    recompute_max_hp_mp(m);
    c.hit_points = c.max_hit_points;
  }
}

// The pages that end a lost battle swapped for ones that wait for no key
// while the battle rows run; the battle's view the game's own, drawing into
// the memory screen, or (drawn false) one that draws nothing, for the
// rules' own share.
struct QuietBattle {
  BattleView view = battle_view;
  GameOverPage pages = game_over_page;
  explicit QuietBattle(bool drawn) {
    if (!drawn) battle_view = battle_test::silent_battle_view();
    game_over_page.show_party_defeated = [] { game_over_flag = 1; };
    game_over_page.show_victory_ending = [] { game_over_flag = 1; };
    game.SoundsOn = 0;
  }
  ~QuietBattle() {
    battle_view = view;
    game_over_page = pages;
    reset_battle_state();
    battle_flag = 0;
    game_over_flag = 0;
  }
};

// 8 against 50 of the kinds on the current level where the party stands, set
// up as the world sets a battle up, the whole party under the monster rules.
void set_up_group_battle(BattleKinds k, uint32_t seed) {
  make_fighting_party();
  for (Item &item : work_item_list.items) clear_item(item);
  for (CreatureTemplate &hired : hired_mercenaries) hired.Name[0] = '\0';
  LevelNpc &g = level_npcs[enemy_group];
  g = LevelNpc{};
  g.group_size = enemies;
  for (int i = 0; i < enemies; ++i) g.group[i] = k.kinds[i % k.count];
  g.template_ = k.kinds[0];
  seed_random(seed);
  game_over_flag = 0;
  reset_battle_state();
  set_up_battle(battle_kind_group, 2, enemy_group);
  battle_light_level = battle_lit;
  quick_combat = 1;
  effect_frame_delay = effect_frame_quick_ms;
  action_pause_delay = action_pause_quick_ms;
}

// Plays turns until the battle ends; the rounds it took.
int fight_to_the_end() {
  while (round_counter < round_bound && play_next_turn(battle_kind_group) == 0) keep_the_script_quiet();
  return round_counter;
}

// The town around its middle, the ground cleared of things.
bool prepare_battle_ground() {
  if (!load_level(level_odrewold)) return false;
  const auto cells = standing_cells();
  party_x = cells[cells.size() / 2].first;
  party_y = cells[cells.size() / 2].second;
  for (Item &item : ground_items) clear_item(item);
  return true;
}

// The battle as it stands, to play the same turn or round again.
struct KeptBattle {
  std::vector<BattleCreature> creatures;
  int32_t count = 0;
  std::vector<InitiativeEntry> order;
  Character party[party_body_count];
  BattlefieldObject objects[battlefield_object_capacity];
  int16_t object_count = 0;
  int32_t turn = 0, round = 0;

  void take() {
    creatures.assign(battle_creatures, battle_creatures + battle_creature_count);
    count = battle_creature_count;
    order.assign(initiative_list, initiative_list + battle_creature_count);
    std::memcpy(party, characters, sizeof party);
    std::memcpy(objects, battlefield_objects, sizeof objects);
    object_count = battlefield_object_count;
    turn = turn_index;
    round = round_counter;
  }
  void put_back() const {
    std::memcpy(battle_creatures, creatures.data(), creatures.size() * sizeof(BattleCreature));
    battle_creature_count = count;
    std::memcpy(initiative_list, order.data(), order.size() * sizeof(InitiativeEntry));
    std::memcpy(characters, party, sizeof party);
    std::memcpy(battlefield_objects, objects, sizeof objects);
    battlefield_object_count = object_count;
    turn_index = turn;
    round_counter = round;
    victory_flag = battle_fled = 0;
    game_over_flag = 0;
    battle_flag = 1;
  }
};

// A battle one round in, so that the two sides have met; false when it
// ended or the field is not full.
bool battle_one_round_in(BattleKinds k, KeptBattle &kept) {
  if (!prepare_battle_ground()) return false;
  set_up_group_battle(k, 7);
  for (int t = 0; t < battle_creature_count; ++t)
    if (play_next_turn(battle_kind_group)) return false;
  keep_the_script_quiet();
  kept.take();
  return kept.count == party_body_count + enemies;
}

// A battle one round in and the monsters still standing in it, to take
// their turns in order; false, the row skipped, when there is none.
bool monsters_one_round_in(benchmark::State &state, BattleKinds k, KeptBattle &kept, std::vector<int> &monsters) {
  if (!battle_one_round_in(k, kept)) {
    state.SkipWithError("no battle of 58");
    return false;
  }
  monsters.clear();
  for (int m = first_monster_record; m < battle_creature_count; ++m)
    if (!battle_creatures[m].dead) monsters.push_back(m);
  if (monsters.empty()) state.SkipWithError("no monster standing");
  return !monsters.empty();
}

void monster_target_choice(benchmark::State &state, BattleKinds k) {
  QuietBattle quiet(true);
  KeptBattle kept;
  std::vector<int> monsters;
  if (!monsters_one_round_in(state, k, kept, monsters)) return;
  size_t i = 0;
  for (auto _ : state) {
    const int m = monsters[i];
    if (++i == monsters.size()) i = 0;
    active_creature = m;
    choose_ai_target(m);
  }
}

// One monster's whole turn: its choice, its moves and its blows, from the
// same battle each time.
void monster_turn(benchmark::State &state, BattleKinds k) {
  QuietBattle quiet(true);
  KeptBattle kept;
  std::vector<int> monsters;
  if (!monsters_one_round_in(state, k, kept, monsters)) return;
  size_t i = 0;
  uint32_t seed = 0;
  double slowest = 0;  // the goal is for every turn, not only the average
  for (auto _ : state) {
    state.PauseTiming();
    const int m = monsters[i];
    if (++i == monsters.size()) i = 0;
    kept.put_back();
    seed_random(++seed);
    battle_creatures[m].action_points = creature_template(battle_creatures[m].template_).ActionPoints;
    active_creature = m;
    keep_the_script_quiet();
    state.ResumeTiming();
    const double start = processor_seconds();
    monster_take_turn();
    slowest = std::max(slowest, processor_seconds() - start);
  }
  state.counters["monsters"] = static_cast<double>(monsters.size());
  state.counters["slowest"] = slowest;
}

// Frames of the battle screen as the game draws it, 58 on the field one
// round in, from the eyes of each living creature in turn, timed in
// interleaved rounds, each right after an untimed draw of the same frame;
// beside each frame, what the frames are measured against: one whole
// 640x480 copy.
FrameRounds time_battle_frames(int rounds) {
  QuietBattle quiet(true);
  KeptBattle kept;
  if (!battle_one_round_in(melee_battle, kept)) return {};
  quick_combat = 0;  // every frame composed, as a battle the player steers draws it
  std::vector<int> eyes;
  for (int i = 0; i < battle_creature_count; ++i)
    if (!battle_creatures[i].dead) eyes.push_back(i);
  BITMAP *from = create_bitmap_ex(8, 640, 480), *to = create_bitmap_ex(8, 640, 480);
  clear_to_color(from, 3);
  auto look_through = [&eyes](int frame) {
    active_creature = eyes[static_cast<size_t>(frame)];
    centre_camera_on_active();
  };
  auto copy = [from, to] {
    blit(from, to, 0, 0, 0, 0, 640, 480);
    benchmark::ClobberMemory();
  };
  FrameRounds timed =
      time_frame_rounds(static_cast<int>(eyes.size()), rounds, look_through, {{draw_battle_screen}, {copy}});
  destroy_bitmap(from);
  destroy_bitmap(to);
  active_creature = 0;
  return timed;
}

// One round: every one of the 58 creatures takes its turn.
void battle_round(benchmark::State &state, BattleKinds k) {
  QuietBattle quiet(true);
  KeptBattle kept;
  if (!battle_one_round_in(k, kept)) return state.SkipWithError("no battle of 58");
  uint32_t seed = 1000;
  double slowest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    kept.put_back();
    seed_random(++seed);
    keep_the_script_quiet();
    state.ResumeTiming();
    const double start = processor_seconds();
    for (int t = 0; t < kept.count; ++t)
      if (play_next_turn(battle_kind_group)) break;
    slowest = std::max(slowest, processor_seconds() - start);
  }
  state.counters["creatures"] = kept.count;
  state.counters["slowest"] = slowest;
}

// A quick-combat battle of 8 against 50 from its set-up to its end, over the
// same five battles in turn, drawn or with the view that draws nothing.
constexpr int battle_seeds = 5;
constexpr uint32_t first_battle_seed = 100;

void whole_battle(benchmark::State &state, bool drawn) {
  QuietBattle quiet(drawn);
  if (!prepare_battle_ground()) return state.SkipWithError("no town");
  double rounds = 0, won = 0, battles = 0;
  uint32_t b = 0;
  for (auto _ : state) {
    state.PauseTiming();
    set_up_group_battle(mixed_battle, first_battle_seed + b++ % battle_seeds);
    keep_the_script_quiet();
    state.ResumeTiming();
    rounds += fight_to_the_end();
    won += game_over_flag == 0 && battle_fled == 0;
    ++battles;
  }
  state.counters["rounds"] = battles ? rounds / battles : 0;
  state.counters["won"] = battles ? won / battles : 0;
}

// What each of the five battles came to: its rounds, whether the party won
// and how many random draws it made. The drawing must change none of it.
// Drawn, the screen after every turn goes into a checksum, in daylight and
// again in the dark, so that a change to the drawing shows whether it left
// the frames as they were.
std::string battle_outcomes(bool drawn, uint32_t &frames_checksum) {
  QuietBattle quiet(drawn);
  if (!prepare_battle_ground()) return "no town";
  std::string text;
  uint32_t sum = 2166136261u;
  auto add_screen = [&] {
    BITMAP *shown = platform::screen_bitmap();
    if (!drawn || !shown) return;
    for (int y = 0; y < shown->h; ++y)
      for (int x = 0; x < shown->w; ++x) sum = (sum ^ shown->line[y][x]) * 16777619u;
  };
  for (int light : {battle_lit, battle_dark})
    for (int b = 0; b < battle_seeds; ++b) {
      set_up_group_battle(mixed_battle, first_battle_seed + static_cast<uint32_t>(b));
      battle_light_level = light;
      seed_effect_random(first_battle_seed + static_cast<uint32_t>(b));  // the view's own dice, the same each run
      keep_the_script_quiet();
      const long draws_before = random_draw_count();
      while (round_counter < round_bound && play_next_turn(battle_kind_group) == 0) {
        keep_the_script_quiet();
        add_screen();
      }
      const bool won = game_over_flag == 0 && battle_fled == 0;
      text += (text.empty() ? "" : ", ") + std::to_string(round_counter) + (won ? " won " : " lost ") +
              std::to_string(random_draw_count() - draws_before);
    }
  frames_checksum = sum;
  return text;
}

// ---- save and load -----------------------------------------------------------

void name_item(Item &item, const char *name, int x, int y) {
  std::snprintf(item.name, sizeof item.name, "%s", name);
  std::snprintf(item.shown_name, sizeof item.shown_name, "%s", name);
  item.x = static_cast<int16_t>(x);
  item.y = static_cast<int16_t>(y);
}

void fill_level(int level) {
  for (int i = 0; i < level_grid_cells; ++i) level_map[i] = (i * 7 + level) % 40;
  for (int i = 0; i < 400; ++i) name_item(ground_items[i], "Long sword of fire", i % 96, (i * 3) % 96);
  for (int i = 0; i < 60; ++i) {
    level_npcs[i].template_ = 1 + i;
    std::snprintf(level_npcs[i].name, sizeof level_npcs[i].name, "Person %d", i);
    for (int s = 0; s < 10; ++s) name_item(item_lists[i].items[s], "Food ration", 1, 0);
  }
  for (int i = 0; i < 100; ++i) {
    cell_notes[i].x = i % 96;
    cell_notes[i].y = i / 96;
    std::snprintf(cell_notes[i].text, sizeof cell_notes[i].text, "A sign reads: welcome, traveller %d.", i);
  }
}

// Every table filled, the backpacks full, forty levels visited and stored.
bool prepare_full_game() {
  install_party();
  saved_game_slot = 0;
  new_game_setup = 1;
  for (int level = 1; level <= 40; ++level) {
    fill_level(level);
    if (write_level_state_file(level) != 0) return false;
    level_visited[level] = 1;
  }
  fill_level(41);
  current_level = 41;
  level_visited[41] = 1;
  for (int m = 0; m < 9; ++m) {
    Character &c = characters[m];
    c.level = 5;
    for (Item &item : c.backpack) name_item(item, "Potion of heal critical wounds", -1, -1);
  }
  for (int i = 0; i < shop_stock_capacity; ++i) name_item(shop_stock[i], "Iron light plate", -1, -1);
  for (int i = 0; i < identified_name_capacity; i += 2)
    std::snprintf(identified_item_names[i], identified_name_size, "Kind %d", i);
  std::strcpy(party_name, "Benchers");
  party_x = party_y = 40;
  game_clock = {10, 0, 0, 100, 99, 760};
  return true;
}

// Save and load timed one call at a time on the disk, each with the syncing
// it does: the wall time the player waits, the median and the slowest tenth
// (the goal is for nine calls of ten), and the processor time beside it.
struct DiskFigures {
  double median = -1, ninth_tenth = -1, processor = -1;
  int calls = 0;
};

DiskFigures summarise(std::vector<double> walls, double processor_total) {
  DiskFigures f;
  if (walls.empty()) return f;
  std::sort(walls.begin(), walls.end());
  f.calls = static_cast<int>(walls.size());
  f.median = walls[walls.size() / 2];
  f.ninth_tenth = walls[std::min(walls.size() - 1, (walls.size() * 9 + 9) / 10 - 1)];
  f.processor = processor_total / static_cast<double>(walls.size());
  return f;
}

constexpr int disk_calls = 40;

bool time_save_and_load(DiskFigures &save, DiskFigures &load) {
  if (!prepare_full_game()) return false;
  std::vector<double> walls;
  double processor = 0;
  for (int i = 0; i < disk_calls; ++i) {
    const double wall = wall_seconds(), cpu = processor_seconds();
    if (write_saved_game() != 0) return false;
    processor += processor_seconds() - cpu;
    walls.push_back(wall_seconds() - wall);
  }
  save = summarise(walls, processor);
  walls.clear();
  processor = 0;
  for (int i = 0; i < disk_calls; ++i) {
    const double wall = wall_seconds(), cpu = processor_seconds();
    if (read_saved_game() != 0) return false;
    processor += processor_seconds() - cpu;
    walls.push_back(wall_seconds() - wall);
    // A load removes the state files; put them back as play would.
    for (int level = 1; level <= 40; ++level) restore_level_from_save(level);
  }
  load = summarise(walls, processor);
  return true;
}

// ---- item generation -----------------------------------------------------------

void random_item(benchmark::State &state) {
  clear_artefact_found();
  clear_identified_item_names();
  seed_random(20261219);
  trading_character = 10;
  static const int codes[] = {1, 7, 25, 104, 666, 668, 669, 670, 671, 672, 673, 6000, 6001, 6002,
                              8001, 8002, 8003, 8004, 8005, 8006, 8007, 8008, 9999, -1};
  size_t i = 0;
  for (auto _ : state) {
    Item item = generate_random_item(codes[i], -1);
    benchmark::DoNotOptimize(item_base_price(item));
    if (++i == sizeof codes / sizeof codes[0]) i = 0;
  }
}

// ---- peak memory -----------------------------------------------------------------

// Kilobytes, from the kernel's record of this process.
long peak_resident_kb() {
  FILE *f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1) break;
  std::fclose(f);
  return kb;
}

// The long play, in a process of its own so nothing of the other figures
// counts: start-up, twenty levels entered one after another, ten battles
// drawn by the battle's own view.
int long_play() {
  enter_scratch_copy();
  if (!start_up()) return 1;
  install_party();
  saved_game_slot = 0;
  int visited = 0;
  for (int level = 0; level < level_file_limit && visited < 20; ++level) {
    if (!level_is_enterable(level)) continue;
    context_mode = 666;
    if (change_level(level) == 0) ++visited;
    context_mode = 0;
    keep_the_script_quiet();
  }
  // Then ten battles fought to their end where the party stands.
  int fought = 0;
  {
    QuietBattle quiet(true);
    const auto cells = standing_cells();
    for (int b = 0; b < 10 && !cells.empty(); ++b) {
      party_x = cells[(b * 7919) % cells.size()].first;
      party_y = cells[(b * 7919) % cells.size()].second;
      for (Item &item : ground_items) clear_item(item);
      set_up_group_battle(b % 2 ? archer_battle : mixed_battle, 200 + b);
      if (battle_creature_count != party_body_count + enemies) continue;
      fight_to_the_end();
      ++fought;
    }
  }
  std::printf("%ld %d %d\n", peak_resident_kb(), visited, fought);
  leave_scratch_copy();
  return 0;
}

// Runs the long play in a child process of this same program.
long long_play_peak_kb(int &levels, int &battles) {
  std::string command = "'" + fs::read_symlink("/proc/self/exe").string() + "' --long-play";
  FILE *child = popen(command.c_str(), "r");
  long kb = -1;
  levels = battles = 0;
  if (!child) return -1;
  char line[128];
  while (std::fgets(line, sizeof line, child))
    if (std::sscanf(line, "%ld %d %d", &kb, &levels, &battles) == 3) break;
  pclose(child);
  return kb;
}

// ---- the table --------------------------------------------------------------------

class Collector : public benchmark::BenchmarkReporter {
 public:
  std::map<std::string, double> seconds;  // per iteration, by benchmark name
  std::map<std::string, std::map<std::string, double>> counters;
  bool ReportContext(const Context &) override { return true; }
  void ReportRuns(const std::vector<Run> &runs) override {
    for (const Run &run : runs) {
      if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) continue;
      const std::string name = run.benchmark_name();
      // The processor time the work takes (the goals are of the work, not of
      // the waits of a shared machine), the best of the repetitions.
      const double per_iteration = run.cpu_accumulated_time / static_cast<double>(run.iterations);
      auto [it, fresh] = seconds.emplace(name, per_iteration);
      if (!fresh && per_iteration < it->second) it->second = per_iteration;
      for (const auto &[key, counter] : run.counters) {
        // The slowest call of any repetition; every other counter as the last one had it.
        double &kept = counters[name][key];
        kept = key == "slowest" ? std::max(kept, static_cast<double>(counter.value)) : counter.value;
      }
    }
  }
};

std::string duration_text(double s) {
  char text[32];
  if (s < 0) return "-";
  if (s < 1e-6) std::snprintf(text, sizeof text, "%.0f ns", s * 1e9);
  else if (s < 1e-3) std::snprintf(text, sizeof text, "%.2f us", s * 1e6);
  else std::snprintf(text, sizeof text, "%.2f ms", s * 1e3);
  return text;
}

// What is timed outside Google Benchmark: processes of their own and calls
// to the disk.
struct OtherFigures {
  StartupFigures startup, startup_window, library_floor;
  DiskFigures save, load;
  long peak_kb = -1;
  int levels = 0, battles = 0;
  SeenCells seen[3];
  FovFigures fov[3];
  FrameRounds redraws, battle_frames;  // [0] the frame, [1] the copy beside it
  std::string outcomes_drawn, outcomes_rules;
  uint32_t frames_checksum = 0, exploration_checksum = 0;
};

struct Row {
  const char *figure;
  std::string ours;        // benchmark name
  double goal_seconds;     // 0: no goal
  const figures::RoundedFigure *rounded = nullptr;  // timed in interleaved rounds instead
};

const char *met_text(bool run, bool met) { return !run ? "not run" : (met ? "met" : "MISSED"); }

void print_field_of_view(const OtherFigures &o) {
  // The field of view: libtcod pays a fixed cost over the whole map on every
  // call; the goal is on the part that grows with what is seen.
  const FovFigures &first = o.fov[0];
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
    const FovFigures &f = o.fov[i];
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
                level_names[i], o.fov[i].round_ratio_low, o.fov[i].round_ratio_high, o.fov[i].points,
                o.fov[i].clock_cost * 1e9);
  std::printf("cells seen over every view point of the level: ours, libtcod basic, libtcod symmetric\n");
  for (int i = 0; i < 3; ++i)
    std::printf("  %-32s %10ld %10ld %10ld\n", level_names[i], o.seen[i].ours, o.seen[i].basic, o.seen[i].symmetric);
}

const char *const table_format = "%-58s %12s %14s  %s\n";

void print_table_head() {
  std::printf(table_format, "figure", "ours", "goal", "");
  std::printf("%s\n", std::string(96, '-').c_str());
}

// One row of the table: the figure, ours, its goal (0: none) and whether it is met.
void print_row(const std::string &figure, double ours, double goal, std::string note = "") {
  const char *met = met_text(ours >= 0, goal <= 0 || ours < goal);
  if (!note.empty()) note = std::string(7 - std::min<size_t>(7, std::strlen(met)), ' ') + note;
  std::printf(table_format, figure.c_str(), duration_text(ours).c_str(),
              goal > 0 ? ("< " + duration_text(goal)).c_str() : "", (met + note).c_str());
}

// The start-up rows: the process headless and in a window, each with its shares.
void print_startup(const OtherFigures &o) {
  constexpr double startup_goal = 30e-3;
  const StartupFigures &st = o.startup;
  print_row("start-up process to the title menu, processor", st.process, startup_goal);
  print_row("  of it: loading the program, before main", st.process < 0 ? -1 : st.loading, 0);
  print_row("  of it: the library brought up", st.process < 0 ? -1 : st.library, 0);
  print_row("  of it: the game's start-up and first menu", st.process < 0 ? -1 : st.game_work, 0);
  print_row("  of it: the display (headless: the memory screen)", st.process < 0 ? -1 : 0, 0);
  print_row("start-up process to the title menu, wall clock", st.wall, 0);
  const StartupFigures &sw = o.startup_window;
  print_row("start-up in a window (Xvfb) to the title menu, processor", sw.process, startup_goal);
  print_row("  of it: loading the program, before main", sw.process < 0 ? -1 : sw.loading, 0);
  print_row("  of it: the library, its keyboard, sound and timer", sw.process < 0 ? -1 : sw.library, 0);
  print_row("  of it: the display: mode, palettes, retraces", sw.process < 0 ? -1 : sw.display, 0);
  print_row("  of it: the game's start-up and first menu", sw.process < 0 ? -1 : sw.game_work, 0);
  print_row("start-up in a window (Xvfb) to the title menu, wall clock", sw.wall, 0);
  const StartupFigures &lf = o.library_floor;
  print_row("  the library's floor: its calls alone, processor", lf.process, 0);
  print_row("    of it: loading, before main", lf.process < 0 ? -1 : lf.loading, 0);
  print_row("    of it: the library, its keyboard, sound and timer", lf.process < 0 ? -1 : lf.library, 0);
  print_row("    of it: the display: mode, palettes, retraces", lf.process < 0 ? -1 : lf.display, 0);
  print_row("    of it: two whole screens drawn", lf.process < 0 ? -1 : lf.game_work, 0);
}

void print_table(const Collector &c, const OtherFigures &o) {
  auto time_of = [&](const std::string &name) {
    auto it = c.seconds.find(name);
    return it == c.seconds.end() ? -1.0 : it->second;
  };
  std::printf("\nprocessor time per call, the best of the repetitions (save and load: wall time on the disk; the\n"
              "redraw, the battle frame and its copy: the mean of every frame's fastest of %d interleaved rounds,\n"
              "beside it the lowest and the highest mean a round gives alone)\n",
              std::max(o.redraws.rounds, o.battle_frames.rounds));
  print_table_head();
  print_startup(o);
  static const figures::RoundedFigure not_timed;
  auto rounded = [](const FrameRounds &f, size_t measure) {
    return measure < f.measures.size() ? &f.measures[measure] : &not_timed;
  };
  const Row rows[] = {
      {"exploration command (100 people, walking, sight, redraw)", "exploration_command", 0.15e-3},
      {"exploration redraw, the party walking", "", 40e-6, rounded(o.redraws, 0)},
      {"battle frame, 58 on the field, the real view", "", 100e-6, rounded(o.battle_frames, 0)},
      {"  one whole 640x480 copy, for scale", "", 0, rounded(o.battle_frames, 1)},
      {"battle sight and light update", "battle/sight_and_light", 0.5e-3},
      {"battle sight of all 58 creatures", "battle/sight_of_all/ours", 0},
      {"  libtcod shadowcasting from each of the 58", "battle/sight_of_all/libtcod_symmetric", 0},
      {"monster target choice, melee kinds", "battle/target_choice/melee", 0},
      {"monster turn, 58 on the field, melee kinds, drawn", "battle/monster_turn/melee", 1e-3},
      {"monster turn, 58 on the field, archers, drawn", "battle/monster_turn/archers", 1e-3},
      {"round of 58 creatures, melee kinds, drawn", "battle/round/melee", 20e-3},
      {"round of 58 creatures, archers, drawn", "battle/round/archers", 20e-3},
      {"quick-combat battle, 8 against 50, to its end, drawn", "battle/whole_battle/drawn", 0.25},
      {"  the same, the rules alone (a view that draws nothing)", "battle/whole_battle/rules_only", 0},
      {"random item generated and priced", "random_item", 0},
  };
  for (const Row &r : rows) {
    if (!r.rounded) {
      print_row(r.figure, time_of(r.ours), r.goal_seconds);
      continue;
    }
    const figures::RoundedFigure &f = *r.rounded;
    print_row(r.figure, f.per_call, r.goal_seconds,
         f.round_low < 0 ? "" : " a round: " + duration_text(f.round_low) + " .. " + duration_text(f.round_high));
  }
  auto disk = [&](const char *what, const DiskFigures &f, double goal) {
    print_row(std::string(what) + ", median of " + std::to_string(f.calls), f.median, 0);
    print_row(std::string(what) + ", nine calls of ten within", f.ninth_tenth, goal);
    print_row(std::string(what) + ", processor", f.processor, 0);
  };
  disk("save a full game to the disk", o.save, 20e-3);
  disk("load a full game from the disk", o.load, 10e-3);
  char peak[48];
  std::snprintf(peak, sizeof peak, "%.1f MB", o.peak_kb / 1024.0);
  std::printf(table_format,
              ("peak memory, " + std::to_string(o.levels) + " levels and " + std::to_string(o.battles) +
               " battles drawn")
                  .c_str(),
              o.peak_kb < 0 ? "-" : peak, "< 48.0 MB", met_text(o.peak_kb >= 0, o.peak_kb < 48 * 1024));

  print_field_of_view(o);

  const auto sight = c.counters.find("battle/sight_of_all/ours");
  const auto theirs = c.counters.find("battle/sight_of_all/libtcod_symmetric");
  if (sight != c.counters.end() && theirs != c.counters.end())
    std::printf("\nbattle sight: %g pairs of the 58 x 57 see each other by our rays, %g by libtcod's shadowcasting\n",
                sight->second.at("pairs seen"), theirs->second.at("pairs seen"));
  const auto command = c.counters.find("exploration_command");
  if (command != c.counters.end())
    std::printf("exploration command: %g people on the level, the party walking from %g,%g\n",
                command->second.at("people"), command->second.at("start x"), command->second.at("start y"));
  std::printf("frames timed in rounds: %d steps of the walk, the battle from %d creatures' eyes, the rounds on %d\n"
              "processors in turn; the processor clock's reading, %.0f ns, taken off each\n",
              o.redraws.frames, o.battle_frames.frames, o.battle_frames.processors, o.battle_frames.clock_cost * 1e9);
  for (const char *name : {"battle/monster_turn/melee", "battle/monster_turn/archers", "battle/round/melee",
                           "battle/round/archers"}) {
    const auto slowest = c.counters.find(name);
    if (slowest != c.counters.end())
      std::printf("%s: the slowest one timed %s\n", name, duration_text(slowest->second.at("slowest")).c_str());
  }
  const auto battle = c.counters.find("battle/whole_battle/drawn");
  if (battle != c.counters.end())
    std::printf("quick-combat battle: %.1f rounds on average, %.0f%% of them won by the party\n",
                battle->second.at("rounds"), 100 * battle->second.at("won"));
  std::printf("the five quick-combat battles lit, then dark (rounds, outcome, random draws):\n  drawn:      %s\n"
              "  rules only: %s\n  %s\n",
              o.outcomes_drawn.c_str(), o.outcomes_rules.c_str(),
              o.outcomes_drawn == o.outcomes_rules ? "the same" : "DIFFERENT: the drawing changed the battle");
  std::printf("the screen after every turn of them, checksummed: %08x\n", o.frames_checksum);
  std::printf("the screen after exploration redraws (three levels by day and night, the busy town), checksummed: %08x\n", o.exploration_checksum);
}

void register_figures() {
  using benchmark::RegisterBenchmark;
  RegisterBenchmark("exploration_command", exploration_command)->Unit(benchmark::kMicrosecond);
  RegisterBenchmark("battle/sight_and_light", battle_sight_and_light)->Unit(benchmark::kMicrosecond);
  RegisterBenchmark("battle/sight_of_all/ours", battle_sight_ours)->Unit(benchmark::kMicrosecond);
  RegisterBenchmark("battle/sight_of_all/libtcod_symmetric", battle_sight_libtcod)->Unit(benchmark::kMicrosecond);
  RegisterBenchmark("random_item", random_item)->Unit(benchmark::kMicrosecond);
  // Last: the battles leave the party as fighters.
  RegisterBenchmark("battle/target_choice/melee", monster_target_choice, melee_battle)->Unit(benchmark::kMicrosecond);
  RegisterBenchmark("battle/monster_turn/melee", monster_turn, melee_battle)->Unit(benchmark::kMicrosecond);
  RegisterBenchmark("battle/monster_turn/archers", monster_turn, archer_battle)->Unit(benchmark::kMicrosecond);
  RegisterBenchmark("battle/round/melee", battle_round, melee_battle)->Unit(benchmark::kMillisecond);
  RegisterBenchmark("battle/round/archers", battle_round, archer_battle)->Unit(benchmark::kMillisecond);
  RegisterBenchmark("battle/whole_battle/drawn", whole_battle, true)->Unit(benchmark::kMillisecond);
  RegisterBenchmark("battle/whole_battle/rules_only", whole_battle, false)->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char **argv) {
  install_layer_links();
  platform::use_scripted_device();
  if (platform::init_library() != 0) return 1;
  if (argc == 2 && std::strcmp(argv[1], "--long-play") == 0) return long_play();

  // Unless told otherwise: the best of five repetitions of a tenth of a second each.
  static char repetitions[] = "--benchmark_repetitions=5", min_time[] = "--benchmark_min_time=0.1";
  static char quick[] = "--benchmark_min_time=0.001", once[] = "--benchmark_repetitions=1";
  std::vector<char *> args = {argv[0], repetitions, min_time};
  bool smoke = false, field_of_view_only = false, startup_only = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--field-of-view") == 0) {
      field_of_view_only = true;
    } else if (std::strcmp(argv[i], "--start-up") == 0) {
      startup_only = true;
    } else if (std::strcmp(argv[i], "--smoke") == 0) {
      smoke = true;
      args.push_back(quick);
      args.push_back(once);
    } else {
      args.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  OtherFigures other;
  enter_scratch_copy();
  auto field_of_view = [&] {
    time_field_of_view(field_levels, smoke ? 1 : fov_rounds, smoke ? 4 * fov_group_size : fov_timed_points, other.fov);
    for (int i = 0; i < 3; ++i) other.seen[i] = count_seen_cells(field_levels[i]);
  };
  if (field_of_view_only) {
    if (!start_up()) return 1;
    field_of_view();
    print_field_of_view(other);
    leave_scratch_copy();
    platform::shutdown_library();
    return 0;
  }
  other.startup = time_startup_processes(smoke ? 1 : 10, false);
  other.startup_window = time_startup_processes(smoke ? 1 : 10, true);
  other.library_floor = figures::time_library_floor(smoke ? 1 : 10);
  if (startup_only) {
    std::printf("\nstart-up: processor time of the process, the run of %d with the least\n", smoke ? 1 : 10);
    print_table_head();
    print_startup(other);
    leave_scratch_copy();
    platform::shutdown_library();
    return 0;
  }
  // Every figure after the first runs on the tables start-up built.
  if (!start_up()) return 1;
  // Before any row changes the party or the levels.
  other.exploration_checksum = exploration_frames_checksum();
  field_of_view();
  other.redraws = time_exploration_redraws(smoke ? 1 : frame_rounds);
  register_figures();
  Collector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  other.battle_frames = time_battle_frames(smoke ? 1 : frame_rounds);
  other.outcomes_drawn = battle_outcomes(true, other.frames_checksum);
  uint32_t unused = 0;
  other.outcomes_rules = battle_outcomes(false, unused);
  leave_scratch_copy();
  enter_scratch_copy(Where::disk);
  if (!time_save_and_load(other.save, other.load)) std::fprintf(stderr, "save or load failed on the disk\n");
  leave_scratch_copy();
  other.peak_kb = long_play_peak_kb(other.levels, other.battles);
  print_table(collector, other);
  benchmark::Shutdown();
  platform::shutdown_library();
  return 0;
}
