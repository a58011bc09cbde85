// The whole game, headless, played by a seeded stream of random keys from
// the title menu on: new games, walking, talking, battles, the menus, saving
// and loading. At every wait for a key the game's tables are checked for an
// index outside its table; a watchdog ends the run when the game stops
// asking for keys; a message about a damaged or missing file, or a box of
// start-up, is a fault too. Build it with the sanitizers for the full check.
// Between the random keys the party goes where a player goes: along the way
// round walls to the stairs and ways in (the far ones and those never taken
// first, the towns when it has sailed little), out of a level over its edge
// or exit, to the people who serve, sail or hand out quests, whose talks it
// answers toward what it came for and whose screens it works through (it
// buys wares it can pay for); it reads spell books, eats when hungry, takes
// its dead to a healer, and with the cheat keys it wishes for coins when
// short of gold, for food and for books to read. Each game lives for a span
// of keys drawn as it begins: until then the soak says no when asked to
// quit, surrender or stop making the party, and with the cheat keys wins a
// battle that drags on or goes badly, but only in a travelling game: the
// games take turns by keys between fighting ones, whose battles are played
// out by the keys alone (defeats and all, and the test battle called up
// often), and travelling ones, whose party the cheat key keeps alive to
// reach the ports. After its span a game ends as it comes (or the soak
// quits it), and the title menu starts the next, new or loaded: after a
// defeat in a fighting game it often loads a saved one, and with every slot
// full it deletes a saved game in the load menu to make room for a new one.
// It only ever sends keys; it reads the game's tables and screen to choose
// them. At the end it prints what it covered: levels, voyages and the ports
// reached, purchases, talks, each errand's visits, talks, services reached
// and gold moved, books, battles, games and how they ended, the keys and
// battle keys of each kind of game, saves and loads.
//   soak [--keys N] [--seed S] [--game DIR] [--watchdog SECONDS] [--trace EVERY] [--no-cheats]
// (--trace prints where the party is every EVERY keys.)
// The same seed and key count give the same run, key for key. The run is
// in soak_run.h; the player's keys, the errands and the trips have files
// of their own.
#include <allegro.h>
#include <execinfo.h>
#include <pthread.h>
#include <allegro.h>
#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "soak/soak_run.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace fs = std::filesystem;

namespace soak {

SoakRun soak_run;

uint32_t next_random() { return tool_support::next_in_stream(soak_run.stream_state); }

[[noreturn]] void fault(const char *what) {
  std::printf("soak: FAULT at key %ld: %s\nsoak: to reproduce: soak --seed %llu --keys %ld\n", soak_run.keys_given, what,
              static_cast<unsigned long long>(soak_run.seed), soak_run.keys_wanted);
  std::fflush(stdout);
  std::abort();
}

void note_save_step() { ++soak_run.save_steps; }

// Every defeat of the whole party goes through the game-over page's link.
void counted_defeat() {
  ++soak_run.defeats;
  soak_run.lost_last_game = true;
  soak_run.show_party_defeated();
}

// Every battle the world starts goes through its link: counted on the way.
void counted_battle(int battle_kind, int enemy_side, int group) {
  ++soak_run.battles;
  soak_run.start_battle(battle_kind, enemy_side, group);
}

// Every spell book read by a member who can read tells what came of it:
// the spell learnt, known already or too complex.
void count_books_read(const char *text) {
  static const char *const outcomes[] = {" now knows the spell ", " already knows this spell.",
                                         "This spell seems too complex for "};
  for (const char *outcome : outcomes)
    for (const char *at = std::strstr(text, outcome); at; at = std::strstr(at + 1, outcome)) ++soak_run.books_read;
}

void note_shown(const char *text) {
  count_books_read(text);
  if (std::strstr(text, "interrupt party creation")) soak_run.ending_asked = true;
  static const char *const trouble[] = {"missing or damaged", "encountered trouble", "could not be saved",
                                        "could not be finished"};
  for (const char *t : trouble)
    if (std::strstr(text, t)) {
      std::string what = std::string("the game told of a damaged file: ") + text;
      fault(what.c_str());
    }
}


// of the stream, after the checks of this wait.
void give_key(bool blocking) {
  // A game polling for a key gets one now and then, as a player types.
  if (!blocking && ++soak_run.polls_since_key < 3) return;
  soak_run.polls_since_key = 0;
  if (soak_run.keys_given >= soak_run.keys_wanted) return;  // the script ends: the run is over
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

  if (battle_runs()) {
    ++soak_run.battle_keys;
    ++(soak_run.fighting_game ? soak_run.fighting_battle_keys : soak_run.travelling_battle_keys);
  }
  if (current_level != soak_run.last_level) {
    ++soak_run.level_changes;
    if (is_port(soak_run.last_level) && is_port(current_level)) ++soak_run.voyages;
    if (soak_run.entered_level == soak_run.last_level && soak_run.last_level >= 0) soak_run.ways_known[{soak_run.entered_level, soak_run.entered_x, soak_run.entered_y}] = current_level;
    soak_run.entered_level = -1;
    soak_run.levels_seen.insert(current_level);
    soak_run.last_level = current_level;
  }
  // A purchase: gold paid while trading with a shop or a trader.
  if (trade_mode == 1 && soak_run.gold_at_last_key > party_gold) {
    ++soak_run.purchases;
    ++soak_run.current_visit.purchases;
  }
  soak_run.gold_at_last_key = party_gold;
  // A load: a party appears in a game the load menu started.
  const bool party_named = characters[0].name[0] != 0;
  if (party_named && !soak_run.party_named_at_last_key) {
    if (title_selection == 1) ++soak_run.loads;
    const bool fights = next_game_fights();
    if (soak_run.games > 0) (soak_run.fighting_game ? soak_run.fighting_keys : soak_run.travelling_keys) += soak_run.keys_given - soak_run.game_began_at;
    ++soak_run.games;
    soak_run.fighting_game = fights;
    ++(soak_run.fighting_game ? soak_run.fighting_games : soak_run.travelling_games);
    soak_run.game_began_at = soak_run.keys_given;
    // The first travelling game is short, so that a short run also sees a
    // long game end and the fighting ones come back.
    const bool first_travel = !soak_run.fighting_game && soak_run.travelling_games == 1;
    soak_run.game_life = first_travel ? first_game_life_least + static_cast<long>(next_random() % first_game_life_spread)
                           : game_life_least + static_cast<long>(next_random() % game_life_spread);
  }
  soak_run.party_named_at_last_key = party_named;
  if (soak_run.save_steps != soak_run.save_steps_at_last_key) ++soak_run.saves;
  soak_run.save_steps_at_last_key = soak_run.save_steps;

  // A player heads for what he sees now and then, walks in runs of one
  // direction, and presses everything else at random.
  const size_t before = s.keys.size();
  // A monster at the party's side may start a battle on every turn; a
  // player caught so for long leaves for the title menu.
  // (The heat is 256 times the share of recent keys that started a battle.)
  soak_run.battle_heat += (soak_run.battles != soak_run.battles_at_last_key ? 16 : 0) - soak_run.battle_heat / 16;
  soak_run.battles_at_last_key = soak_run.battles;
  if (soak_run.battle_heat >= 128) {
    soak_run.battle_heat = 0;
    ++soak_run.battle_escapes;
    platform::script_key(KEY_Q, ctrl_q);
    platform::script_key(KEY_Y, 'y');
  } else if (!game_life_key()) {
    next_key();
  }
  if (s.keys.size() > before) {
    soak_run.last_key_sent = s.keys.back();
    soak_run.last_key_in_battle = battle_runs();
  }
  soak_run.keys_given += static_cast<long>(s.keys.size() - before) - 1;
  ++soak_run.keys_given;
  soak_run.progress.store(soak_run.keys_given, std::memory_order_relaxed);
  if (soak_run.trace_every > 0 && soak_run.keys_given % soak_run.trace_every == 0)
    std::printf("soak: key %ld: level %d, party at %d,%d, battle %d\n", soak_run.keys_given, current_level, party_x, party_y,
                battle_flag);
  if (soak_run.keys_given % 50000 == 0) {
    std::printf("soak: %ld keys\n", soak_run.keys_given);
    std::fflush(stdout);
  }
}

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
    long now = soak_run.progress.load(std::memory_order_relaxed);
    if (now != last) {
      last = now;
      since = std::chrono::steady_clock::now();
      continue;
    }
    if (now >= soak_run.keys_wanted) continue;
    if (std::chrono::steady_clock::now() - since > std::chrono::seconds(soak_run.watchdog_seconds)) {
      std::printf("soak: FAULT at key %ld: no key asked for in %d s (a hang)\n"
                  "soak: to reproduce: soak --seed %llu --keys %ld\n",
                  now, soak_run.watchdog_seconds, static_cast<unsigned long long>(soak_run.seed), soak_run.keys_wanted);
      std::fflush(stdout);
      // The game's own thread shows its stack where it hangs and ends the
      // run; a signal of its own, as a SIGSEGV would read as a crash there.
      pthread_kill(soak_run.game_thread, hang_signal);
      std::this_thread::sleep_for(std::chrono::seconds(5));
      std::_Exit(3);
    }
  }
}


}  // namespace soak


int main(int argc, char **argv) {
  using namespace soak;
  std::string game_dir = TAMV_GAME_DIR;
  for (int i = 1; i < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--no-cheats") {
      soak_run.cheats = false;
      --i;
      continue;
    }
    if (i + 1 >= argc) a = "";
    if (a == "--keys") soak_run.keys_wanted = std::atol(argv[i + 1]);
    else if (a == "--seed") soak_run.seed = std::strtoull(argv[i + 1], nullptr, 10);
    else if (a == "--game") game_dir = argv[i + 1];
    else if (a == "--watchdog") soak_run.watchdog_seconds = std::atoi(argv[i + 1]);
    else if (a == "--trace") soak_run.trace_every = std::atol(argv[i + 1]);
    else {
      std::fprintf(stderr, "usage: %s [--keys N] [--seed S] [--game DIR] [--watchdog SECONDS] [--trace EVERY] [--no-cheats]\n",
                   argv[0]);
      return 2;
    }
  }
  soak_run.stream_state = soak_run.seed * 0x9E3779B97F4A7C15ull + 1;
  std::printf("soak: seed %llu, %ld keys%s\n", static_cast<unsigned long long>(soak_run.seed), soak_run.keys_wanted,
              soak_run.cheats ? ", cheat keys on" : "");
  std::fflush(stdout);

  // The cheat keys start battles and make wished-for items at will: more of
  // the game for the same keys.
  const fs::path work = tool_support::enter_scratch_game(game_dir, "soak", true, soak_run.cheats);
  if (work.empty()) return 2;
  install_layer_links();
  soak_run.start_battle = battle_entry.run_battle;
  battle_entry.run_battle = counted_battle;
  soak_run.show_party_defeated = game_over_page.show_party_defeated;
  game_over_page.show_party_defeated = counted_defeat;
  platform::use_scripted_device();
  if (platform::init_library() != 0) return 2;
  platform::reset_script();
  platform::script().refill = give_key;
  shown_text_hook = note_shown;
  save_step_hook = note_save_step;
  soak_run.game_thread = pthread_self();
  struct sigaction on_hang = {};
  on_hang.sa_handler = show_hang;
  sigemptyset(&on_hang.sa_mask);
  sigaction(hang_signal, &on_hang, nullptr);
  std::thread(watch).detach();

  auto started = std::chrono::steady_clock::now();
  while (soak_run.keys_given < soak_run.keys_wanted) {
    ++soak_run.starts;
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
      if (soak_run.keys_given < soak_run.keys_wanted) fault("the game polled for a key without end and never read one");
    }
  }
  close_visit();
  (soak_run.fighting_game ? soak_run.fighting_keys : soak_run.travelling_keys) += soak_run.keys_given - soak_run.game_began_at;
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // What the run covered, as a player would tell it.
  std::printf("soak: covered %zu levels (", soak_run.levels_seen.size());
  bool first = true;
  for (int level : soak_run.levels_seen) {
    std::printf(first ? "%d" : " %d", level);
    first = false;
  }
  std::printf("), %ld voyages (ports reached:", soak_run.voyages);
  for (int level : soak_run.levels_seen)
    if (is_port(level)) std::printf(" %d", level);
  std::printf("), %ld purchases, %ld talks, %ld spell books read, %ld battles, %ld saves, %ld loads\n", soak_run.purchases,
              soak_run.talks, soak_run.books_read, soak_run.battles, soak_run.saves, soak_run.loads);
  // Every errand with the same four figures (see where they are counted).
  std::printf("soak: errands (visits/talked/reached what they came for/gold or account moved):");
  for (int e = errand_boat; e < errand_kinds; ++e)
    std::printf(" %s %ld/%ld/%ld/%ld%s", errand_names[e], soak_run.errand_visits[e], soak_run.errand_talks[e], soak_run.errand_reached[e],
                soak_run.errand_gold_moved[e], e + 1 < errand_kinds ? "," : "\n");
  std::printf("soak: %ld games begun (%ld new, %ld loaded), %ld quits tried past their span, %ld lost to defeat; "
              "%ld battles won by the cheat key\n",
              soak_run.games, soak_run.games - soak_run.loads, soak_run.loads, soak_run.quits_at_life_end, soak_run.defeats, soak_run.battles_wished_won);
  std::printf("soak: %ld fighting games (%ld keys, %ld of them in battle), %ld travelling games (%ld keys, %ld in "
              "battle); %ld loads after a defeat, %ld saved games deleted to make room for a new one\n",
              soak_run.fighting_games, soak_run.fighting_keys, soak_run.fighting_battle_keys, soak_run.travelling_games, soak_run.travelling_keys,
              soak_run.travelling_battle_keys, soak_run.loads_after_defeat, soak_run.slots_freed);
  std::printf("soak: visits with a purchase: shop %ld of %ld, tavern or stall %ld of %ld\n",
              soak_run.visits_with_purchase[errand_shop], soak_run.errand_reached[errand_shop], soak_run.visits_with_purchase[errand_tavern],
              soak_run.errand_reached[errand_tavern]);
  std::printf(
      "soak: %ld keys in %.0f s, %ld starts, %ld battles (%ld keys in them), %ld level changes over %zu levels, "
      "%ld saves, %ld keys on trips, %ld locked doors kicked or picked, %ld games left to endless battles, 0 faults\n",
      soak_run.keys_given, seconds, soak_run.starts, soak_run.battles, soak_run.battle_keys, soak_run.level_changes, soak_run.levels_seen.size(), soak_run.saves, soak_run.trip_keys,
      soak_run.locks_tried, soak_run.battle_escapes);
  fs::current_path("/");
  std::error_code ec;
  fs::remove_all(work, ec);
  return 0;
}
END_OF_MAIN()
