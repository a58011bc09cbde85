// The soak's run: its settings, what it is doing and what it counted, in
// one record, and what its parts (the keys of the player, the errands, the
// trips and the game's span of life) ask of each other.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include <allegro.h>

#include "base/game.h"
#include "base/mode_words.h"
#include "battle/battle_grid.h"
#include "bodies/battle_creatures.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/classes.h"
#include "characters/game_over_page.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "characters/races.h"
#include "exploration/rest_hunt_eat.h"
#include "front/layer_links.h"
#include "front/startup.h"
#include "front/title_menu.h"
#include "inventory/item_prices.h"
#include "inventory/shops.h"
#include "inventory/spell_items.h"
#include "inventory/trade_list.h"
#include "inventory/trade_state.h"
#include "inventory_screen/inventory_screen.h"
#include "items/type_scan.h"
#include "levels/battle_entry.h"
#include "levels/level_records.h"
#include "levels/level_state.h"
#include "levels/level_table.h"
#include "levels/world_maps.h"
#include "map_turn/level_npcs.h"
#include "map_turn/party_step.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "saves/save_game.h"
#include "saves/saved_games.h"
#include "spells/spell_table.h"
#include "support/conversation_screen.h"
#include "support/key_stream.h"
#include "support/scratch_game.h"
#include "talk/conversation.h"
#include "ui/media_access.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "world_data/tile_table.h"
#include "support/map_walker.h"
#include "support/table_checks.h"

namespace soak {

// The game's span of life (see game_lives) and how games ended.
constexpr long game_life_least = 20000, game_life_spread = 40000;
constexpr long first_game_life_least = 8000, first_game_life_spread = 8000;
constexpr long battle_patience_least = 80, battle_patience_spread = 320;
constexpr int quit_chance = 64;         // a key in that many quits a game past its span
constexpr int test_battle_share = 32;   // one draw in that many of the test battle's key stands
constexpr int ctrl_q = 17;
constexpr int food_wishes = 4;
constexpr int poor = 1000;  // gold below which a player with the cheat keys wishes for more first
constexpr uint32_t errand_chance = 5, fighting_errand_chance = 1;  // in a hundred keys outside battle
constexpr int load_after_defeat_chance = 50;
constexpr int fighting_test_battle_chance = 60;  // one key in that many outside battle
constexpr int title_picture = 70;     // the title menu's picture in the media
constexpr int title_load_entry = 1;   // Load game, below New game
// Two kinds of game take turns by keys: in a fighting game the battles are
// played out by the keys alone, defeats and all; in a travelling game the
// cheat key wins a bad battle so that the party lives to reach the ports. A
// game begins as a fighting one while the fighting games so far have had
// less than their share of the run's keys (so the first game fights).
constexpr long fighting_share_percent = 50;

// What a player goes to the people of the towns for, by their creature
// kinds (the talk of each kind is the game's; the soak only knows whom to
// ask for what).
enum Errand {
  errand_none, errand_boat, errand_shop, errand_tavern, errand_healer, errand_bank, errand_trainer,
  errand_mercenaries, errand_artificer, errand_arena, errand_quest, errand_kinds
};
extern const char *const errand_names[errand_kinds];

// A queue of planned keys: a service's screen is worked through one key at a
// time, as the game asks for each. Some steps look at the screen first:
// find waits until the inventory screen lists a row whose name holds that
// text and moves the cursor there (or drops the rest of the plan when there
// is none); ware moves it to a ware the party can pay for; receiver picks a
// living member with room in his backpack to take what is bought.
enum StepKind { step_key_press, step_find, step_ware, step_receiver };
struct Step {
  StepKind kind = step_key_press;
  int scancode = 0, character = 0;
  const char *find = nullptr;
  int waits = 0;
};

// The errand under way: whom the party went to, and what it came for; the
// keys it may take, its talk and screens apart.
constexpr int visit_keys = 80;
struct Visit {
  Errand errand = errand_none;
  int level = -1;
  int keys_left = 0;
  int gold_before = 0;
  double account_before = 0;
  bool talked = false;
  bool reached = false;
  int purchases = 0;
};

// A trip: the party heads for a cell worth a player's visit, as a player
// heads for what he sees, and acts there. The cell is picked by the stream
// from the game's own tables, so a seed still gives one run. The way there
// goes round walls: a walk outward from the cell over the passable ones.
struct Trip {
  int level = -1;
  int x = 0, y = 0;
  int steps_left = 0;
  int last_x = -1, last_y = -1;
  int stuck = 0;
  int person = -1;  // the level person's slot, -1 for a place
  // A way out of the level: the step that leaves it from the trip's cell
  // (off the edge of the map, or onto the exit's Block), answered 'y'.
  bool way_out = false;
  int out_dx = 0, out_dy = 0;
  int lock_tries = 0;  // kicks and picks at locked doors on the way
};
constexpr int lock_patience = 6;  // the tries at locks after which a player goes elsewhere
constexpr int16_t no_way = 32767;

struct SoakRun {
  // The run's settings.
  long keys_wanted = 20000;
  uint64_t seed = 1;
  bool cheats = true;
  long trace_every = 0;
  int watchdog_seconds = 120;
  uint64_t stream_state = 1;
  pthread_t game_thread{};
  std::atomic<long> progress{0};
  // The game's links the soak counts on the way through.
  void (*show_party_defeated)() = nullptr;
  void (*start_battle)(int, int, int) = nullptr;

  // The run's figures.
  long keys_given = 0, starts = 0, level_changes = 0, trip_keys = 0;
  long battles = 0, battle_keys = 0, battles_at_last_key = 0, battle_heat = 0, battle_escapes = 0;
  long saves = 0, save_steps_at_last_key = 0, save_steps = 0;
  int gold_at_last_key = 0;
  bool party_named_at_last_key = false;
  std::set<int> levels_seen;
  int last_level = -1;
  // What the run reached, for the closing lines. Each errand counts the
  // visits that reached the person, those whose talk came up, those whose
  // talk reached what the party came for (the service's screen, or a
  // quest's answer), and those in which gold changed hands or the account
  // changed.
  long voyages = 0, purchases = 0, books_read = 0, loads = 0, talks = 0;
  long locks_tried = 0;  // kicks and picks at the locked doors on the trips' ways
  long errand_visits[errand_kinds] = {};
  long errand_talks[errand_kinds] = {};
  long errand_reached[errand_kinds] = {};
  long errand_gold_moved[errand_kinds] = {};
  long visits_with_purchase[errand_kinds] = {};

  // The games and how they ended.
  long games = 0, game_began_at = 0, game_life = game_life_least;
  long quits_at_life_end = 0, defeats = 0, battles_wished_won = 0;
  bool fighting_game = true;
  long fighting_games = 0, travelling_games = 0;
  long fighting_keys = 0, travelling_keys = 0;  // each game's keys up to the next one's start
  long fighting_battle_keys = 0, travelling_battle_keys = 0;
  long slots_freed = 0, loads_after_defeat = 0;
  bool lost_last_game = false;  // the party of the game last played fell
  long battle_seen = -1, battle_began_at = 0, battle_patience = 0, battle_won_by_wish = -1;
  int last_key_sent = 0;
  bool last_key_in_battle = false;
  long wish_tries = 0;
  int fallen_at_battle_start = 0;
  bool ending_asked = false;  // the last box asked whether to stop making the party

  // The player's keys: the plan, a run of steps in one direction, a way
  // in tried after it.
  long polls_since_key = 0;
  std::deque<Step> plan;
  int run_left = 0;
  int run_scancode = 0;
  bool enter_next = false;

  // The errand and its conversation: the answers' jumps, read from the
  // talk file the game prepared, so that a player who knows what he came
  // for picks the answer that leads there.
  Visit current_visit;
  std::map<int, int> talk_jumps;
  bool talk_shown = false;
  std::set<int> talk_nodes;
  int talk_answers_given = 0;

  // The trip, the steps from every cell to its cell, and where each way in
  // of a world map led the last time: a player remembers.
  Trip trip;
  int16_t way_length[tool_support::walk_cells] = {};
  std::map<std::tuple<int, int, int>, int> ways_known;
  int entered_level = -1, entered_x = -1, entered_y = -1;
};
extern SoakRun soak_run;

// The soak's own stream of draws.
uint32_t next_random();
// Ends the run as a fault, with the way to repeat it.
[[noreturn]] void fault(const char *what);

// The player's keys (soak_keys.cpp).
bool battle_runs();
int step_key(int dx, int dy);
// The player's next key (or two, for a talk in a direction).
void next_key();
// The key that keeps the game going or ends it, or false for none.
bool game_life_key();
bool next_game_fights();

// The errands (soak_errands.cpp).
Errand errand_of(int kind);
bool is_port(int level);
bool on_map(int32_t v);
bool member_dead();
void plan_key(int scancode, int character);
void plan_text(const char *text);
void plan_downs(int n);
// One answer of the conversation on the screen.
void answer_conversation();
void plan_funds();
bool party_hungry();
void plan_meal();
void plan_reading();
// The planned key, or false when the plan is done or given up.
bool plan_step();
// What came of a visit, once it is over.
void close_visit();

// The trips (soak_trips.cpp).
// Picks the cell of the next trip; false when the level offers none.
bool plan_trip();
// The next key of the trip; false when the trip is over.
bool trip_key();

}  // namespace soak
