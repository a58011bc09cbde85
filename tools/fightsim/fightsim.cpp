// The fight simulator: seeded battles of a party as a player has it at a
// step of the road against a fight as the world starts it, the party in
// quick combat (offensive), the battle the game's own run_battle, headless.
//   tamv_fightsim --table [--seeds N]          every fight, every party profile
//   tamv_fightsim --check [--seeds N] [--fight START]
//                                              the road's fights against their bars (road_bars.cpp),
//                                              each by the party the road brings to its step;
//                                              exit 1 when one falls below (--no-bars: only play them);
//                                              --fight: only those whose names begin with START
//   tamv_fightsim --fight NAME --profile NAME [--seeds N] [--seed S] [--verbose] [--messages]
//   tamv_fightsim --way LEVEL                  the groups on the way over a level
//   tamv_fightsim --economy [--seeds N]        the gold after the first errands against the first costs
//   tamv_fightsim --road [--shortest] [--seeds N] [--verbose]
//                                              a new party walks the story's road as a player does (every
//                                              group it reaches, the isles' other dungeons, the world maps'
//                                              meetings), or fights only the groups near the shortest way
//   tamv_fightsim --road-check [--shortest] [--seeds N]
//                                              the road up to the dark castle; exit 1 when the party comes
//                                              to its gate below the castle profile's level
//   tamv_fightsim --list                       the fights and the profiles
// Other options: --game DIR (the built game data), --workers N (the parties
// or roads made at a time for --table and --check, 3 unless given).
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/scratch_game.h"
#include "fightsim/economy.h"
#include "fightsim/fights.h"
#include "fightsim/party_profiles.h"
#include "fightsim/road.h"
#include "fightsim/road_bars.h"
#include "characters/party_registry.h"
#include "front/layer_links.h"
#include "front/startup.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "world_data/level_numbers.h"

namespace fs = std::filesystem;
using namespace fightsim;

namespace {

// The game as it stands after start-up, in a scratch copy of its data.
fs::path start_game(const std::string &game_dir) {
  const fs::path work = tool_support::enter_scratch_game(game_dir, "fightsim");
  if (work.empty()) std::exit(2);
  install_layer_links();
  platform::use_scripted_device();
  if (platform::init_library() != 0) std::exit(2);
  platform::reset_script();
  platform::script().refill = give_key;
  run_startup();
  platform::script().keys.clear();
  // Thousands of parties are made: none of them takes a saved-game slot.
  party_registry.begin_party_registration = [] {};
  party_registry.register_new_party = [](const char *) {};
  return work;
}

void print_row(const Fight &f, const PartyProfile &p, const Figures &r) {
  std::printf("| %-42s | %-8s | %2d/%-2d %3.0f%% | %5.1f | %4.1f | %3.0f%% | %3.0f%% |%s\n", f.name, p.name, r.won,
              r.battles, 100.0 * r.won / r.battles, r.rounds, r.members_lost, r.party_hp_left, r.enemy_hp_left,
              r.unfinished ? (" " + std::to_string(r.unfinished) + " unfinished").c_str() : "");
  std::fflush(stdout);
}

void print_bar_row(const BarFigures &b) {
  const Figures &r = b.figures;
  std::printf("| %-42s | %-30.30s | %2d/%-2d %3.0f%% | %5.1f | %4.1f | %3.0f%% | %3.0f%% | %3d%% |%s\n", b.fight->name,
              b.bar->step, r.won, r.battles, 100.0 * r.won / r.battles, r.rounds, r.members_lost, r.party_hp_left,
              r.enemy_hp_left, b.bar->percent,
              r.unfinished ? (" " + std::to_string(r.unfinished) + " unfinished").c_str() : "");
  std::fflush(stdout);
}

void print_economy(const Economy &e) {
  std::printf("economy: a new party starts with %.0f gold, finds %.0f on the first errands' levels and is paid %.0f "
              "for them; the first raising and the food to the second town cost %.0f; %.0f left at the poorest seed\n",
              e.start_gold, e.errand_levels, e.rewards, e.costs, e.least_left);
  std::fflush(stdout);
}

void print_head() {
  std::printf("| %-42s | %-8s | %-10s | %-5s | %-4s | %-4s | %-4s |\n", "fight", "party", "won", "rounds", "lost",
              "hp", "foe");
  std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", std::string(44, '-').c_str(), std::string(10, '-').c_str(),
              std::string(12, '-').c_str(), std::string(7, '-').c_str(), std::string(6, '-').c_str(),
              std::string(6, '-').c_str(), std::string(6, '-').c_str());
}

}  // namespace

int main(int argc, char **argv) {
  std::string game_dir = TAMV_GAME_DIR, fight_name, profile_name, mode;
  int seeds = 20, way_level = 0, workers = 3;
  unsigned first_seed = 1;
  bool verbose = false, messages = false, bars = true, shortest = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool has_value = i + 1 < argc;
    if (a == "--table" || a == "--check" || a == "--list" || a == "--economy" || a == "--road" ||
        a == "--road-check") mode = a;
    else if (a == "--verbose") verbose = true;
    else if (a == "--messages") verbose = messages = true;
    else if (a == "--seeds" && has_value) seeds = std::atoi(argv[++i]);
    else if (a == "--workers" && has_value) workers = std::atoi(argv[++i]);
    else if (a == "--seed" && has_value) first_seed = static_cast<unsigned>(std::atol(argv[++i]));
    else if (a == "--game" && has_value) game_dir = argv[++i];
    else if (a == "--no-bars") bars = false;
    else if (a == "--shortest") shortest = true;
    else if (a == "--fight" && has_value) fight_name = argv[++i];
    else if (a == "--profile" && has_value) profile_name = argv[++i];
    else if (a == "--way" && has_value) {
      mode = a;
      way_level = std::atoi(argv[++i]);
    }
    else {
      std::fprintf(stderr,
                   "usage: %s --table | --check [--no-bars] [--fight START] | --economy | --road [--shortest] | --road-check [--shortest] | --way LEVEL | --list | --fight NAME --profile NAME [--seeds N] [--seed S] "
                   "[--verbose] [--messages] [--game DIR] [--workers N]\n",
                   argv[0]);
      return 2;
    }
  }
  if (seeds < 1) seeds = 1;
  if (mode == "--list") {
    for (const Fight &f : fights()) {
      const RoadBar *bar = bar_of(f);
      if (bar) std::printf("fight   %s (bar %d%% for the party of \"%s...\")\n", f.name, bar->percent, bar->step);
      else std::printf("fight   %s (no bar; profile %s)\n", f.name, f.profile);
    }
    for (const PartyProfile &p : party_profiles()) std::printf("profile %-8s %s\n", p.name, p.what);
    return 0;
  }
  const fs::path work = start_game(game_dir);
  int status = 0;
  if (mode == "--way") {
    // The dark castle is crossed from its gate in the south to the portal
    // in its hall; the portal lets out on Hell's first level at the same
    // cell; every other level from its stairs up.
    constexpr int portal = 47, castle_gate_y = 95;
    int from_x = -1, from_y = -1, to_x = -1, to_y = -1;
    if (way_level == level_dark_castle) {
      from_x = portal;
      from_y = castle_gate_y;
      to_x = to_y = portal;
    } else if (way_level == level_finale_1) {
      from_x = from_y = portal;
    }
    print_groups_on_way(way_level, from_x, from_y, to_x, to_y);
  } else if (mode == "--table") {
    print_head();
    std::vector<Pairing> pairs;
    for (const Fight &f : fights())
      for (const PartyProfile &p : party_profiles()) pairs.push_back({&f, &p});
    const std::vector<Figures> figures = run_fights(pairs, seeds, first_seed, workers);
    for (size_t i = 0; i < pairs.size(); ++i) print_row(*pairs[i].fight, *pairs[i].profile, figures[i]);
    print_economy(measure_economy(seeds, first_seed));
  } else if (mode == "--road") {
    walk_road(seeds, first_seed, verbose, false, shortest);
  } else if (mode == "--road-check") {
    // The profile of the dark castle stands for the party a player brings
    // there: the road before it must raise a new party that far.
    const PartyProfile &castle = *find_profile("castle");
    const int step = road_step_of_profile(castle.name, shortest);
    // The profile is the road's median mean level over five seeds to the
    // nearest whole one, and a seed's party comes there up to about half a
    // level either side of the median: it must come within a level of it.
    for (const RoadRun &r : walk_road(seeds, first_seed, verbose, false, shortest, step - 1)) {
      const double level = r.mean_level_before.back();
      if (level + 1.0 < castle.level) {
        std::printf("BELOW THE PROFILE: the road's party comes to the dark castle at mean level %.2f, the castle "
                    "profile is level %d\n", level, castle.level);
        status = 1;
      }
    }
  } else if (mode == "--economy") {
    print_economy(measure_economy(seeds, first_seed));
  } else if (mode == "--check") {
    std::printf("| %-42s | %-30s | %-10s | %-5s | %-4s | %-4s | %-4s | %-4s |\n", "fight", "the road's party of the step",
                "won", "rounds", "lost", "hp", "foe", "bar");
    for (const BarFigures &b : run_road_bars(seeds, first_seed, workers, fight_name)) {
      print_bar_row(b);
      const Figures &r = b.figures;
      if (bars && 100 * r.won < b.bar->percent * r.battles) {
        std::printf("BELOW THE BAR: %s, the party of \"%s\", %d of %d won, the bar is %d%%\n", b.fight->name,
                    b.bar->step, r.won, r.battles, b.bar->percent);
        status = 1;
      }
    }
  } else {
    const Fight *f = find_fight(fight_name);
    const PartyProfile *p = find_profile(profile_name.empty() ? (f ? f->profile : "new") : profile_name);
    if (!f || !p) {
      std::fprintf(stderr, "fightsim: no fight \"%s\" or profile \"%s\" (--list names them)\n", fight_name.c_str(),
                   profile_name.c_str());
      return 2;
    }
    print_head();
    print_row(*f, *p, run_fight(*f, *p, seeds, first_seed, verbose, messages));
  }
  std::error_code ec;
  fs::current_path(work.parent_path());
  fs::remove_all(work, ec);
  std::fflush(stdout);
  std::_Exit(status);
}
