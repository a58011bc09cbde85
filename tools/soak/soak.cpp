// The whole game, headless, played by a seeded stream of random keys from
// the title menu on: new games, walking, talking, battles, the menus, saving
// and loading. At every wait for a key the game's tables are checked for an
// index outside its table; a watchdog ends the run when the game stops
// asking for keys; a message about a damaged or missing file, or a box of
// start-up, is a fault too. Build it with the sanitizers for the full check.
//   soak [--keys N] [--seed S] [--game DIR] [--watchdog SECONDS] [--trace EVERY] [--no-cheats]
// (--trace prints where the party is every EVERY keys.)
// The same seed and key count give the same run, key for key.
#include <allegro.h>
#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <thread>

#include "base/mode_words.h"
#include "battle/battle_creatures.h"
#include "battle/battle_grid.h"
#include "characters/character.h"
#include "characters/classes.h"
#include "characters/party_position.h"
#include "characters/races.h"
#include "front/layer_links.h"
#include "front/startup.h"
#include "front/title_menu.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "ui/message_window.h"
#include "world/battle_entry.h"
#include "world/level_npcs.h"
#include "world/level_records.h"
#include "world/level_state.h"
#include "world/level_table.h"
#include "world/save_game.h"
#include "world/saved_games.h"
#include "world/tile_table.h"
#include "world/world_maps.h"
#include "soak/soak_checks.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace fs = std::filesystem;

namespace {

// The run's settings and figures.
long keys_wanted = 20000;
uint64_t seed = 1;
long keys_given = 0;
long starts = 0;
long battles = 0;
long battle_keys = 0;
long level_changes = 0;
long saves = 0;
long save_steps_at_last_key = 0;
long save_steps = 0;
long trip_keys = 0;
long battles_at_last_key = 0;
long battle_heat = 0;
long battle_escapes = 0;
std::set<int> levels_seen;
int last_level = -1;
bool cheats = true;
long polls_since_key = 0;
long trace_every = 0;
int run_left = 0;
int run_scancode = 0;
bool enter_next = false;

std::atomic<long> progress{0};

uint64_t stream_state = 1;
uint32_t next_random() {
  stream_state ^= stream_state << 13;
  stream_state ^= stream_state >> 7;
  stream_state ^= stream_state << 17;
  return static_cast<uint32_t>(stream_state >> 16);
}

[[noreturn]] void fault(const char *what) {
  std::printf("soak: FAULT at key %ld: %s\nsoak: to reproduce: soak --seed %llu --keys %ld\n", keys_given, what,
              static_cast<unsigned long long>(seed), keys_wanted);
  std::fflush(stdout);
  std::abort();
}

struct Key {
  int scancode, character, weight;
};

// What a player presses, by how often: walking most of all, the answers
// and the menus' keys next, every command letter of the exploration loop,
// the battle's keys (the same letters, digits and arrows), the function
// keys of the spell shortcuts, and the control keys (save, quit, options,
// help, rename, swap).
const Key keys[] = {
    {KEY_UP, 0, 40},       {KEY_DOWN, 0, 40},     {KEY_LEFT, 0, 40},     {KEY_RIGHT, 0, 40},
    {KEY_7_PAD, 0, 8},     {KEY_9_PAD, 0, 8},     {KEY_1_PAD, 0, 8},     {KEY_3_PAD, 0, 8},
    {KEY_ENTER, 13, 45},   {KEY_SPACE, ' ', 35},  {KEY_ESC, 27, 22},     {KEY_Y, 'y', 20},
    {KEY_N, 'n', 12},      {KEY_PGUP, 0, 3},      {KEY_PGDN, 0, 3},      {KEY_HOME, 0, 3},
    {KEY_END, 0, 3},       {KEY_TAB, 9, 3},       {KEY_DEL, 0, 1},       {KEY_BACKSPACE, 8, 2},
    {KEY_T, 't', 8},       {KEY_O, 'o', 5},       {KEY_C, 'c', 4},       {KEY_K, 'k', 4},
    {KEY_A, 'a', 6},       {KEY_S, 's', 5},       {KEY_R, 'r', 3},       {KEY_R, 'R', 2},
    {KEY_M, 'm', 5},       {KEY_O, 'O', 2},       {KEY_H, 'h', 3},       {KEY_X, 'x', 3},
    {KEY_T, 'T', 2},       {KEY_Q, 'q', 2},       {KEY_P, 'p', 4},       {KEY_P, 'P', 2},
    {KEY_V, 'v', 2},       {KEY_Z, 'z', 2},       {KEY_I, 'i', 6},       {KEY_B, 'B', 2},
    {KEY_I, 'I', 2},       {KEY_E, 'e', 3},       {KEY_E, 'E', 6},       {KEY_M, 'M', 2},
    {KEY_S, 'S', 1},       {KEY_A, 'A', 1},       {KEY_COMMA, ',', 2},   {KEY_STOP, '.', 2},
    {KEY_W, 'w', 3},       {KEY_D, 'd', 3},       {KEY_F, 'f', 3},       {KEY_G, 'g', 2},
    {KEY_L, 'l', 2},       {KEY_U, 'u', 2},       {KEY_J, 'j', 1},       {KEY_B, 'b', 2},
    {KEY_1, '1', 3},       {KEY_2, '2', 3},       {KEY_3, '3', 2},       {KEY_4, '4', 2},
    {KEY_5, '5', 1},       {KEY_6, '6', 1},       {KEY_7, '7', 1},       {KEY_8, '8', 1},
    {KEY_9, '9', 1},       {KEY_0, '0', 1},       {KEY_F1, 0, 2},        {KEY_F2, 0, 1},
    {KEY_F3, 0, 1},        {KEY_F8, 0, 1},        {KEY_S, 19, 1},        {KEY_Q, 17, 1},
    {KEY_O, 15, 1},        {KEY_H, 8, 1},         {KEY_N, 14, 1},        {KEY_P, 16, 1},
    {KEY_V, 22, 1},        {KEY_L, 'L', 2},       {KEY_W, 'W', 1},       {KEY_G, 'G', 1},
};

int total_weight() {
  int sum = 0;
  for (const Key &k : keys) sum += k.weight;
  return sum;
}

const Key &draw_key() {
  static const int total = total_weight();
  int pick = static_cast<int>(next_random() % static_cast<uint32_t>(total));
  for (const Key &k : keys) {
    if (pick < k.weight) return k;
    pick -= k.weight;
  }
  return keys[0];
}

bool on_map(int32_t v) { return v >= 0 && v < 97; }

// A trip: the party heads for a cell worth a player's visit, as a player
// heads for what he sees, and acts there. The cell is picked by the stream
// from the game's own tables, so a seed still gives one run.
struct Trip {
  int level = -1;
  int x = 0, y = 0;
  int steps_left = 0;
  int last_x = -1, last_y = -1;
  int stuck = 0;
  bool person = false;
};
Trip trip;

bool worth_a_visit(int x, int y, int world_map, const int *block_uses) {
  int id = cell_block(x, y);
  switch (blocks[id].kind) {
    case BLOCK_DOOR_CLOSED: case BLOCK_DOOR_LOCKED: case BLOCK_STAIRS_DOWN: case BLOCK_STAIRS_UP:
    case BLOCK_CHEST_LOCKED: case BLOCK_CHEST_CLOSED: case BLOCK_CHEST_OPEN: case BLOCK_COFFIN_CLOSED:
      return true;
    default:
      // On a world map the ways in are drawn with tiles of their own.
      return world_map && block_uses[id] <= 3;
  }
}

// Picks the cell of the next trip; false when the level offers none.
bool plan_trip() {
  static int block_uses[block_count];
  std::memset(block_uses, 0, sizeof block_uses);
  const int world_map = is_world_map_level(current_level);
  if (world_map)
    for (int x = 0; x < 96; ++x)
      for (int y = 0; y < 96; ++y) ++block_uses[cell_block(x, y)];
  // Level people count as much as places: someone to talk to.
  if (next_random() % 3 == 0) {
    int live[level_npc_capacity], count = 0;
    for (int i = 0; i < level_npc_capacity; ++i)
      if (level_npcs[i].template_ != 0 && on_map(level_npcs[i].x) && on_map(level_npcs[i].y)) live[count++] = i;
    if (count > 0) {
      const LevelNpc &n = level_npcs[live[next_random() % count]];
      trip = Trip{current_level, n.x, n.y, 120, -1, -1, 0, true};
      return true;
    }
  }
  int places = 0;
  for (int x = 0; x < 96; ++x)
    for (int y = 0; y < 96; ++y) places += worth_a_visit(x, y, world_map, block_uses);
  if (places == 0) return false;
  int pick = static_cast<int>(next_random() % places);
  for (int x = 0; x < 96; ++x)
    for (int y = 0; y < 96; ++y)
      if (worth_a_visit(x, y, world_map, block_uses) && pick-- == 0) {
        trip = Trip{current_level, x, y, 200, -1, -1, 0, false};
        return true;
      }
  return false;
}

int sign(int v) { return (v > 0) - (v < 0); }

// The scancode of the keypad key for a step (dx, dy), y growing southward.
int step_key(int dx, int dy) {
  static const int pad[3][3] = {{KEY_7_PAD, KEY_4_PAD, KEY_1_PAD},
                                {KEY_8_PAD, 0, KEY_2_PAD},
                                {KEY_9_PAD, KEY_6_PAD, KEY_3_PAD}};
  return pad[dx + 1][dy + 1];
}

// The next key of the trip; false when the trip is over.
bool trip_key() {
  if (trip.steps_left <= 0 || trip.level != current_level || battle_flag != 0) return false;
  --trip.steps_left;
  const int dx = sign(trip.x - party_x), dy = sign(trip.y - party_y);
  const bool next_to = std::abs(trip.x - party_x) <= 1 && std::abs(trip.y - party_y) <= 1;
  if ((dx == 0 && dy == 0) || (trip.person && next_to)) {
    trip.steps_left = 0;
    // There: talk to the person, open the door or chest, take the way in.
    if (trip.person) {
      platform::script_key(KEY_T, 't');
      if (dx != 0 || dy != 0) platform::script_key(step_key(dx, dy), 0);
    } else {
      platform::script_key(KEY_E, 'E');
    }
    return true;
  }
  if (party_x == trip.last_x && party_y == trip.last_y) {
    // No step taken: a question waits, or something stands in the way.
    if (++trip.stuck % 3 == 0) {
      static const int answers[][2] = {{KEY_SPACE, ' '}, {KEY_ENTER, 13}, {KEY_ESC, 27}, {KEY_N, 'n'}};
      const int *a = answers[next_random() % 4];
      platform::script_key(a[0], a[1]);
      return true;
    }
    if (trip.stuck > 2) {
      static const int around[][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
      const int *d = around[next_random() % 8];
      platform::script_key(step_key(d[0], d[1]), 0);
      return true;
    }
  } else {
    trip.stuck = 0;
  }
  trip.last_x = party_x;
  trip.last_y = party_y;
  platform::script_key(step_key(dx, dy), 0);
  return true;
}

void note_save_step() { ++save_steps; }

// Every battle the world starts goes through its link: counted on the way.
void (*start_battle)(int, int, int) = nullptr;
void counted_battle(int battle_kind, int enemy_side, int group) {
  ++battles;
  start_battle(battle_kind, enemy_side, group);
}

void note_shown(const char *text) {
  static const char *const trouble[] = {"missing or damaged", "encountered trouble", "could not be saved",
                                        "could not be finished"};
  for (const char *t : trouble)
    if (std::strstr(text, t)) {
      std::string what = std::string("the game told of a damaged file: ") + text;
      fault(what.c_str());
    }
}

// The player's next key (or two, for a talk in a direction).
void next_key() {
  if (run_left == 0 && trip.steps_left == 0 && !enter_next && battle_flag == 0 && next_random() % 100 < 1)
    plan_trip();
  if (trip.steps_left > 0) {
    const size_t before = platform::script().keys.size();
    if (trip_key()) {
      trip_keys += static_cast<long>(platform::script().keys.size() - before);
      return;
    }
  }
  if (run_left == 0 && next_random() % 100 < 4) {
    static const int directions[] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_7_PAD, KEY_9_PAD, KEY_1_PAD, KEY_3_PAD};
    run_scancode = directions[next_random() % 8];
    run_left = 3 + static_cast<int>(next_random() % 40);
  }
  if (run_left > 0) {
    --run_left;
    platform::script_key(run_scancode, 0);
    // On a walk a player tries the ways in as he passes them.
    if (next_random() % 100 < 25) enter_next = true;
  } else if (enter_next) {
    enter_next = false;
    platform::script_key(KEY_E, 'E');
  } else {
    const Key &k = draw_key();
    platform::script_key(k.scancode, k.character);
  }
}

// Called by the scripted device whenever its script is empty: the next key
// of the stream, after the checks of this wait.
void give_key(bool blocking) {
  // A game polling for a key gets one now and then, as a player types.
  if (!blocking && ++polls_since_key < 3) return;
  polls_since_key = 0;
  if (keys_given >= keys_wanted) return;  // the script ends: the run is over
  if (const char *what = table_fault()) fault(what);
  platform::ScriptedDevice &s = platform::script();
  if (!s.boxes.empty()) {
    std::string what = "a box of start-up: " + s.boxes.back().text;
    fault(what.c_str());
  }
  // The record of waits, prints and sounds is the tests'; a soak drops it.
  s.waits.clear();
  s.transcript.clear();
  s.print_times.clear();
  s.samples.clear();
  s.palette_sets.clear();

  if (battle_flag != 0) ++battle_keys;
  if (current_level != last_level) {
    ++level_changes;
    levels_seen.insert(current_level);
    last_level = current_level;
  }
  if (save_steps != save_steps_at_last_key) ++saves;
  save_steps_at_last_key = save_steps;

  // A player heads for what he sees now and then, walks in runs of one
  // direction, and presses everything else at random.
  const size_t before = s.keys.size();
  // A monster at the party's side may start a battle on every turn; a
  // player caught so for long leaves for the title menu.
  // (The heat is 256 times the share of recent keys that started a battle.)
  battle_heat += (battles != battles_at_last_key ? 16 : 0) - battle_heat / 16;
  battles_at_last_key = battles;
  if (battle_heat >= 128) {
    battle_heat = 0;
    ++battle_escapes;
    platform::script_key(KEY_Q, 17);  // Ctrl+Q
    platform::script_key(KEY_Y, 'y');
  } else {
    next_key();
  }
  keys_given += static_cast<long>(s.keys.size() - before) - 1;
  ++keys_given;
  progress.store(keys_given, std::memory_order_relaxed);
  if (trace_every > 0 && keys_given % trace_every == 0)
    std::printf("soak: key %ld: level %d, party at %d,%d, battle %d\n", keys_given, current_level, party_x, party_y,
                battle_flag);
  if (keys_given % 50000 == 0) {
    std::printf("soak: %ld keys\n", keys_given);
    std::fflush(stdout);
  }
}

pthread_t game_thread;
int watchdog_seconds = 120;
constexpr int hang_signal = SIGUSR1;

// On the game's thread, sent by the watchdog: where it hangs, then the end.
void show_hang(int) {
  static const char heading[] = "soak: where the game hangs:\n";
  if (write(STDOUT_FILENO, heading, sizeof heading - 1) < 0) std::_Exit(3);
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_print_stack_trace();
#else
  void *frames[64];
  backtrace_symbols_fd(frames, backtrace(frames, 64), STDOUT_FILENO);
#endif
  std::_Exit(3);
}

// Ends the run when no key is asked for in watchdog_seconds: the game hangs.
void watch() {
  long last = -1;
  auto since = std::chrono::steady_clock::now();
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    long now = progress.load(std::memory_order_relaxed);
    if (now != last) {
      last = now;
      since = std::chrono::steady_clock::now();
      continue;
    }
    if (now >= keys_wanted) continue;
    if (std::chrono::steady_clock::now() - since > std::chrono::seconds(watchdog_seconds)) {
      std::printf("soak: FAULT at key %ld: no key asked for in %d s (a hang)\n"
                  "soak: to reproduce: soak --seed %llu --keys %ld\n",
                  now, watchdog_seconds, static_cast<unsigned long long>(seed), keys_wanted);
      std::fflush(stdout);
      // The game's own thread shows its stack where it hangs and ends the
      // run; a signal of its own, as a SIGSEGV would read as a crash there.
      pthread_kill(game_thread, hang_signal);
      std::this_thread::sleep_for(std::chrono::seconds(5));
      std::_Exit(3);
    }
  }
}

void link_game(const fs::path &from, const fs::path &to) {
  for (auto &e : fs::recursive_directory_iterator(from)) {
    if (!e.is_regular_file()) continue;
    fs::path target = to / e.path().lexically_relative(from);
    fs::create_directories(target.parent_path());
    if (target.extension() == ".cfg")
      fs::copy_file(e.path(), target);  // the game writes these
    else
      fs::create_symlink(e.path(), target);
  }
}

}  // namespace

int main(int argc, char **argv) {
  std::string game_dir = TAMV_GAME_DIR;
  for (int i = 1; i < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--no-cheats") {
      cheats = false;
      --i;
      continue;
    }
    if (i + 1 >= argc) a = "";
    if (a == "--keys") keys_wanted = std::atol(argv[i + 1]);
    else if (a == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (a == "--game") game_dir = argv[i + 1];
    else if (a == "--watchdog") watchdog_seconds = std::atoi(argv[i + 1]);
    else if (a == "--trace") trace_every = std::atol(argv[i + 1]);
    else {
      std::fprintf(stderr, "usage: %s [--keys N] [--seed S] [--game DIR] [--watchdog SECONDS] [--trace EVERY] [--no-cheats]\n",
                   argv[0]);
      return 2;
    }
  }
  stream_state = seed * 0x9E3779B97F4A7C15ull + 1;
  std::printf("soak: seed %llu, %ld keys%s\n", static_cast<unsigned long long>(seed), keys_wanted,
              cheats ? ", cheat keys on" : "");
  std::fflush(stdout);

  char tmpl[] = "/tmp/tamv-soak-XXXXXX";
  if (!mkdtemp(tmpl)) return 2;
  const fs::path work = tmpl;
  link_game(fs::absolute(game_dir), work);
  fs::current_path(work);

  // The cheat keys start battles and make wished-for items at will: more of
  // the game for the same keys.
  {
    std::error_code ec;
    fs::remove("tamv.cfg", ec);
    FILE *cfg = std::fopen("tamv.cfg", "w");
    if (!cfg) return 2;
    std::fprintf(cfg, "[Main]\nGraphicsMode = 1\nCheats = %d\n", cheats ? 1 : 0);
    std::fclose(cfg);
  }
  install_layer_links();
  start_battle = battle_entry.run_battle;
  battle_entry.run_battle = counted_battle;
  platform::use_scripted_device();
  if (platform::init_library() != 0) return 2;
  platform::reset_script();
  platform::script().refill = give_key;
  shown_text_hook = note_shown;
  save_step_hook = note_save_step;
  game_thread = pthread_self();
  struct sigaction on_hang = {};
  on_hang.sa_handler = show_hang;
  sigemptyset(&on_hang.sa_mask);
  sigaction(hang_signal, &on_hang, nullptr);
  std::thread(watch).detach();

  auto started = std::chrono::steady_clock::now();
  while (keys_given < keys_wanted) {
    ++starts;
    try {
      run_startup();
      run_title_menu();
    } catch (const platform::ProcessExit &e) {
      // Quit from the title menu: the game ends as it should, and starts again.
      if (e.code != 0) {
        std::string what = "the game ended with exit code " + std::to_string(e.code);
        fault(what.c_str());
      }
    } catch (const platform::ScriptExhausted &) {
      // The stream is at its end, or the game polled without end.
      if (keys_given < keys_wanted) fault("the game polled for a key without end and never read one");
    }
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf(
      "soak: %ld keys in %.0f s, %ld starts, %ld battles (%ld keys in them), %ld level changes over %zu levels, "
      "%ld saves, %ld keys on trips, %ld games left to endless battles, 0 faults\n",
      keys_given, seconds, starts, battles, battle_keys, level_changes, levels_seen.size(), saves, trip_keys,
      battle_escapes);
  fs::current_path("/");
  std::error_code ec;
  fs::remove_all(work, ec);
  return 0;
}
END_OF_MAIN()
