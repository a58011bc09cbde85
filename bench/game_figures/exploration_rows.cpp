#include "game_figures/exploration_rows.h"

#include <cstdlib>
#include <cstring>

#include "base/game.h"
#include "base/utilities.h"
#include "bestiary/creature_kinds.h"
#include "bestiary/creature_template.h"
#include "characters/character.h"
#include "characters/party_panel_view.h"
#include "characters/party_position.h"
#include "levels/level_state.h"
#include "levels/map_view.h"
#include "levels/visibility.h"
#include "map_turn/exploration_turn.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_npcs.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "spells/spell_table.h"
#include "ui/frame_state.h"
#include "world_data/level_numbers.h"
#include "world_data/tile_table.h"

#include "game_figures/field_of_view.h"
#include "game_figures/scratch_game.h"

namespace figures {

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

uint32_t exploration_frames_checksum() {
  seed_random(20261224);
  uint32_t sum = 2166136261u;
  auto add_screen = [&] {
    // Read behind the seam, as a window's picture is: asking the seam for
    // the screen counts as drawing on it, and the next redraw would present
    // the view by comparing it with the screen again.
    BITMAP *shown = platform::scripted_device_active() ? platform::script().screen : platform::screen_bitmap();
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

}  // namespace figures
