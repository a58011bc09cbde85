/*
 * Folds the benchmark runs into one time and one set of counters per name, then prints them with
 * the figures timed elsewhere as a text table on the standard output. The collector must have
 * received its runs before the table is printed, because the printing looks rows up by exact
 * benchmark name. A negative time marks a figure not taken: the lookup returns it, the duration
 * text makes it a dash and the verdict reads not run.
 */
#include "game_figures/table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace figures {

// Runs of one name meet in one entry, also across calls, since nothing here clears the maps. For
// 0.5 s of processor time over 1000 iterations the entry is 0.5 ms; a later repetition at 0.4 ms
// replaces it, one at 0.6 ms does not.
void Collector::ReportRuns(const std::vector<Run> &runs) {
  for (const Run &run : runs) {
    // Aggregates such as a mean are derived from the repetitions and are not timings of their own;
    // a run with no iterations would divide by zero below.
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
      // A new key starts at 0 through operator[], so the maximum suits only counters that are not
      // negative.
      kept = key == "slowest" ? std::max(kept, static_cast<double>(counter.value)) : counter.value;
    }
  }
}

// The unit is chosen before rounding: 40e-6 gives 40.00 us and 0.25 gives 250.00 ms, milliseconds
// being the largest unit. Zero gives 0 ns, so a caller must pass a negative value for a figure it
// does not have.
std::string duration_text(double s) {
  char text[32];
  if (s < 0) return "-";
  if (s < 1e-6) std::snprintf(text, sizeof text, "%.0f ns", s * 1e9);
  else if (s < 1e-3) std::snprintf(text, sizeof text, "%.2f us", s * 1e6);
  else std::snprintf(text, sizeof text, "%.2f ms", s * 1e3);
  return text;
}

namespace {

// A row's time comes from the collector by name or, when rounded is set, from the interleaved
// rounds, and then the name stays empty.
struct Row {
  const char *figure;
  std::string ours;        // benchmark name
  double goal_seconds;     // 0: no goal
  const figures::RoundedFigure *rounded = nullptr;  // timed in interleaved rounds instead
};

}  // namespace

const char *met_text(bool run, bool met) { return !run ? "not run" : (met ? "met" : "MISSED"); }

// The header's extern declaration gives this constant external linkage; a const at namespace scope
// is otherwise local to its file.
const char *const table_format = "%-58s %12s %14s  %s\n";

void print_table_head() {
  std::printf(table_format, "figure", "ours", "goal", "");
  std::printf("%s\n", std::string(96, '-').c_str());
}

// The goal is a strict bound: a time equal to it is missed. With a goal of 0 the goal column stays
// blank and any time taken counts as met.
void print_row(const std::string &figure, double ours, double goal, std::string note) {
  const char *met = met_text(ours >= 0, goal <= 0 || ours < goal);
  // Pads the verdict to the seven characters of "not run" so that notes line up: met gets 4
  // spaces, MISSED gets 1. The min keeps the unsigned subtraction from wrapping on a longer
  // verdict.
  if (!note.empty()) note = std::string(7 - std::min<size_t>(7, std::strlen(met)), ' ') + note;
  std::printf(table_format, figure.c_str(), duration_text(ours).c_str(),
              goal > 0 ? ("< " + duration_text(goal)).c_str() : "", (met + note).c_str());
}

// The shares default to 0, not -1, so each is replaced by -1 when its process was not timed;
// otherwise the row would show 0 ns for something never measured.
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
  print_row("start-up in a window, processor, median of " + std::to_string(sw.runs), sw.median, 0);
  print_row("start-up in a window, processor, nine runs of ten within", sw.slowest_tenth, startup_goal);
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
  // Takes the rounds by reference and returns a pointer into them, so the rows stay valid as long
  // as the caller's figures do. A measure that is not there gives the static figure, which
  // outlives the call.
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
  // Three rows for each direction, of which only the nine-of-ten time is held to the goal.
  auto disk = [&](const char *what, const DiskFigures &f, double goal) {
    print_row(std::string(what) + ", median of " + std::to_string(f.count), f.median, 0);
    print_row(std::string(what) + ", nine calls of ten within", f.ninth_tenth, goal);
    print_row(std::string(what) + ", processor", f.processor, 0);
  };
  disk("save a full game to the disk", o.save, 20e-3);
  disk("load a full game from the disk", o.load, 10e-3);
  print_player_waits(o.waits, table_format, print_row);
  char peak[48];
  std::snprintf(peak, sizeof peak, "%.1f MB", o.peak_kb / 1024.0);
  // Printed directly because print_row formats seconds. The test is in kilobytes, 48 * 1024 =
  // 49152, so 49151 is met although it prints as 48.0 MB.
  std::printf(table_format,
              ("peak memory, " + std::to_string(o.levels) + " levels and " + std::to_string(o.battles) +
               " battles drawn")
                  .c_str(),
              o.peak_kb < 0 ? "-" : peak, "< 48.0 MB", met_text(o.peak_kb >= 0, o.peak_kb < 48 * 1024));

  print_window_figures(o.window);
  print_field_of_view(o.fov, o.seen);

  // A benchmark that did not run has no entry, and its line is left out. For one that ran, at
  // throws when the counter is absent, so the names here must match those the benchmark sets.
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
  // The table's rows show the best repetition; these lines show the worst call of any repetition,
  // as ReportRuns kept it.
  for (const char *name : {"battle/monster_turn/melee", "battle/monster_turn/archers", "battle/round/melee",
                           "battle/round/archers"}) {
    const auto slowest = c.counters.find(name);
    if (slowest != c.counters.end())
      std::printf("%s: the slowest one timed %s\n", name, duration_text(slowest->second.at("slowest")).c_str());
  }
  // The won counter is a fraction: 0.6 prints as 60%.
  const auto battle = c.counters.find("battle/whole_battle/drawn");
  if (battle != c.counters.end())
    std::printf("quick-combat battle: %.1f rounds on average, %.0f%% of them won by the party\n",
                battle->second.at("rounds"), 100 * battle->second.at("won"));
  // The same battles fought with and without drawing must give identical text, random draws
  // included; a difference means that drawing influenced the rules.
  std::printf("the five quick-combat battles lit, then dark (rounds, outcome, random draws):\n  drawn:      %s\n"
              "  rules only: %s\n  %s\n",
              o.outcomes_drawn.c_str(), o.outcomes_rules.c_str(),
              o.outcomes_drawn == o.outcomes_rules ? "the same" : "DIFFERENT: the drawing changed the battle");
  std::printf("the screen after every turn of them, checksummed: %08x\n", o.frames_checksum);
  std::printf("the screen after exploration redraws (three levels by day and night, the busy town), checksummed: %08x\n", o.exploration_checksum);
}

}  // namespace figures
