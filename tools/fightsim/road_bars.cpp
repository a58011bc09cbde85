#include "fightsim/road_bars.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include "fightsim/road.h"
#include "support/scratch_game.h"

namespace fightsim {

// Every fight of the road is won four times in five by the party the road
// brings there, and the last fight, the hardest of the road, three in five;
// the groups of the cultists' farm, which stand off the path to the hill
// but come for the party that crosses it, seven in ten.
const std::vector<RoadBar> &road_bars() {
  static const std::vector<RoadBar> bars = {
      // The mayor's errand, and the meetings by Odrewold that ask the most
      // of the party that goes out for it.
      {"4 elks, world map", "Odrewold: the goblin caves", 80},
      {"4 wolves in the woods, world map", "Odrewold: the goblin caves", 80},
      {"4 giant frogs, world map", "Odrewold: the goblin caves", 80},
      {"7 bandits, world map", "Odrewold: the goblin caves", 80},
      {"goblin caves, the watch post", "Odrewold: the goblin caves", 80},
      {"the goblin leader's group", "Odrewold: the goblin caves", 80},
      // Gitala's and Buglurji's errands.
      {"Ratchyr's bandit camp", "Gitala: Ratchyr's bandit camp", 80},
      {"the cult leader above the farm", "Buglurji: Ckarbol's dagger", 80},
      {"the cultists' farm", "Buglurji: Ckarbol's dagger", 70},
      {"above the farm", "Buglurji: Ckarbol's dagger", 80},
      {"the kobolds", "Buglurji: Thoi", 80},
      {"Thai, by Thui", "Buglurji: Thoi", 80},
      {"Werdeth", "Buglurji: Werdeth", 80},
      // Anhsirk's road to the three keys. The Scarab Key of the western
      // pyramid opens the eastern one: its party is the eastern pyramid's.
      {"the cannibals' jungle", "Anhsirk: the cannibals", 80},
      {"the chief's village", "Anhsirk: the cannibals", 80},
      {"the Cannibal Chief", "Anhsirk: the cannibals", 80},
      {"the western pyramid", "Anhsirk: the eastern pyramid", 80},
      {"the mummies before the Scarab Key", "Anhsirk: the eastern pyramid", 80},
      {"the eastern pyramid", "Anhsirk: the eastern pyramid", 80},
      {"the guard before the Key of the moon", "Anhsirk: the eastern pyramid", 80},
      {"the tomb ", "Anhsirk: the tombs", 80},
      {"the mummies by the Key of the sun", "Anhsirk: the tombs", 80},
      {"the spider caves", "Anhsirk: the spider caves", 80},
      {"the queen's brood", "Anhsirk: the spider caves", 80},
      // The dark castle and Hell, level by level, and the last fight.
      {"dark castle, ", "the dark castle", 80},
      {"Hell 98,", "Hell, the first four levels", 80},
      {"Hell 99,", "Hell, the first four levels", 80},
      {"Hell 100,", "Hell, the first four levels", 80},
      {"Hell 101,", "Hell, the first four levels", 80},
      {"Hell 102,", "Hell's middle", 80},
      {"Hell 103,", "Hell's middle", 80},
      {"Hell 104,", "Hell's middle", 80},
      {"Hell 105,", "Hell's middle", 80},
      {"Hell 106,", "Hell's last level", 80},
      {"the lord of Hell's guard", "Hell's last level", 60},
  };
  return bars;
}

const RoadBar *bar_of(const Fight &fight) {
  for (const RoadBar &b : road_bars())
    if (std::strncmp(fight.name, b.fights, std::strlen(b.fights)) == 0) return &b;
  return nullptr;
}

namespace {

[[noreturn]] void fail(const char *what) {
  std::perror(what);
  std::exit(2);
}

// A fight's battle for one seed, as the seed's walk hands it back.
struct Record {
  size_t fight;
  Battle battle;
};

struct Walk {
  unsigned seed;
  pid_t pid = -1;
  int from = -1;
};

// The seed's road walked in a process of its own, in a copy of the game's
// directory (the levels write their states under it); the step's fights
// are played as the walk enters it and their records written to the pipe.
void start_walk(Walk &walk, const std::vector<BarFigures> &list, int last_step) {
  int ends[2];
  if (pipe(ends) != 0) fail("fightsim: pipe");
  std::fflush(stdout);
  walk.pid = fork();
  if (walk.pid < 0) fail("fightsim: fork");
  if (walk.pid > 0) {
    close(ends[1]);
    walk.from = ends[0];
    return;
  }
  close(ends[0]);
  std::string dir = "/tmp/tamv-fightsim-road-XXXXXX";
  if (!mkdtemp(dir.data())) std::_Exit(4);
  tool_support::link_game(std::filesystem::current_path(), dir);
  std::filesystem::current_path(dir);
  int status = 0;
  walk_road(1, walk.seed, false, true, false, last_step, [&](int step, unsigned seed) {
    for (size_t i = 0; i < list.size() && status == 0; ++i) {
      if (list[i].step != step) continue;
      const Record r{i, play_battle_in_copy(*list[i].fight, seed)};
      if (write(ends[1], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) status = 3;
    }
  });
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::_Exit(status);
}

// The walk's records read till it ends.
void finish_walk(const Walk &walk, std::vector<std::vector<Battle>> &battles, unsigned first_seed) {
  Record r;
  while (read(walk.from, &r, sizeof r) == static_cast<ssize_t>(sizeof r))
    battles[r.fight][walk.seed - first_seed] = r.battle;
  close(walk.from);
  int status = 0;
  waitpid(walk.pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "fightsim: the road's walk for seed %u ended abnormally\n", walk.seed);
    std::exit(2);
  }
}

}  // namespace

std::vector<BarFigures> run_road_bars(int seeds, unsigned first_seed, int workers, const std::string &only) {
  quiet_battles();
  std::vector<BarFigures> list;
  int last_step = -1;
  for (const Fight &f : fights()) {
    const RoadBar *bar = bar_of(f);
    if (!bar || std::strncmp(f.name, only.c_str(), only.size()) != 0) continue;
    const int step = road_step_named(bar->step);
    if (step < 0) {
      std::fprintf(stderr, "fightsim: no step of the road is named \"%s...\"\n", bar->step);
      std::exit(2);
    }
    list.push_back({&f, bar, step, {}});
    last_step = std::max(last_step, step);
  }
  if (list.empty()) {
    std::fprintf(stderr, "fightsim: no fight with a bar is named \"%s...\"\n", only.c_str());
    std::exit(2);
  }
  std::vector<std::vector<Battle>> battles(list.size(), std::vector<Battle>(static_cast<size_t>(seeds)));
  std::vector<Walk> walks;
  for (int s = 0; s < seeds; ++s) walks.push_back({first_seed + static_cast<unsigned>(s)});
  // The oldest running walk's records are read till it ends; a younger one
  // that fills its pipe meanwhile waits for its turn.
  size_t next = 0;
  std::vector<size_t> running;
  while (next < walks.size() || !running.empty()) {
    while (next < walks.size() && static_cast<int>(running.size()) < std::max(workers, 1)) {
      start_walk(walks[next], list, last_step);
      running.push_back(next++);
    }
    finish_walk(walks[running.front()], battles, first_seed);
    running.erase(running.begin());
  }
  for (size_t i = 0; i < list.size(); ++i) {
    for (const Battle &b : battles[i]) add_battle(list[i].figures, b);
    average(list[i].figures);
  }
  return list;
}

}  // namespace fightsim
