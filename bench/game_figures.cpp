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
//   build/bench_game_figures --window          the figures in a window alone
//   build/bench_game_figures --player-waits    a player's save, load and the idle title menu alone
//
// Google Benchmark's own flags (--benchmark_filter=...) pass through.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "front/layer_links.h"
#include "platform/device.h"
#include "platform/device_script.h"

#include "game_figures/battle_rows.h"
#include "game_figures/battle_sight.h"
#include "game_figures/disk_rows.h"
#include "game_figures/exploration_rows.h"
#include "game_figures/field_of_view.h"
#include "game_figures/item_memory_rows.h"
#include "game_figures/player_waits.h"
#include "game_figures/scratch_game.h"
#include "game_figures/startup_processes.h"
#include "game_figures/table.h"
#include "game_figures/window_frames.h"

using namespace figures;

namespace {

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
  if (argc >= 2 && std::strcmp(argv[1], "--window-frames") == 0)
    return window_frames_process(argc == 3 && std::strcmp(argv[2], "--smoke") == 0);
  platform::use_scripted_device();
  if (platform::init_library() != 0) return 1;
  if (argc == 2 && std::strcmp(argv[1], "--long-play") == 0) return long_play();

  // Unless told otherwise: the best of five repetitions of a tenth of a second each.
  static char repetitions[] = "--benchmark_repetitions=5", min_time[] = "--benchmark_min_time=0.1";
  static char quick[] = "--benchmark_min_time=0.001", once[] = "--benchmark_repetitions=1";
  std::vector<char *> args = {argv[0], repetitions, min_time};
  bool smoke = false, field_of_view_only = false, startup_only = false, window_only = false, waits_only = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--field-of-view") == 0) {
      field_of_view_only = true;
    } else if (std::strcmp(argv[i], "--start-up") == 0) {
      startup_only = true;
    } else if (std::strcmp(argv[i], "--window") == 0) {
      window_only = true;
    } else if (std::strcmp(argv[i], "--player-waits") == 0) {
      waits_only = true;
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
    print_field_of_view(other.fov, other.seen);
    leave_scratch_copy();
    platform::shutdown_library();
    return 0;
  }
  if (window_only) {
    print_window_figures(time_window_frames(smoke));
    leave_scratch_copy();
    platform::shutdown_library();
    return 0;
  }
  // A player's save and load on the disk (from the scratch copy there), and
  // the real game idle at its title menu.
  auto player_waits = [&] {
    enter_scratch_copy(Where::disk);
    if (!time_save_and_load_as_played(prepare_full_game, smoke ? 3 : disk_calls, other.waits))
      std::fprintf(stderr, "a player's save or load failed on the disk\n");
    leave_scratch_copy();
    enter_scratch_copy();
    time_title_idle(smoke ? 2 : 10, smoke ? 0.2 : 0.5, other.waits);
  };
  if (waits_only) {
    if (!start_up()) return 1;
    leave_scratch_copy();
    player_waits();
    leave_scratch_copy();
    print_table_head();
    print_player_waits(other.waits, table_format, print_row);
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
  player_waits();
  leave_scratch_copy();
  other.peak_kb = long_play_peak_kb(other.levels, other.battles);
  other.window = time_window_frames(smoke);
  print_table(collector, other);
  benchmark::Shutdown();
  platform::shutdown_library();
  return 0;
}
