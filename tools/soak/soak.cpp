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
#include <deque>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <tuple>
#include <vector>
#include <string>
#include <thread>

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
#include "soak/soak_checks.h"
#include "spells/spell_table.h"
#include "support/conversation_screen.h"
#include "support/key_stream.h"
#include "support/scratch_game.h"
#include "talk/conversation.h"
#include "ui/media_access.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "world_data/tile_table.h"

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
int gold_at_last_key = 0;
bool party_named_at_last_key = false;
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
long games = 0;
long game_began_at = 0;
long game_life = game_life_least;
long quits_at_life_end = 0;
long defeats = 0;
long battles_wished_won = 0;
// Two kinds of game take turns by keys: in a fighting game the battles are
// played out by the keys alone, defeats and all; in a travelling game the
// cheat key wins a bad battle so that the party lives to reach the ports. A
// game begins as a fighting one while the fighting games so far have had
// less than their share of the run's keys (so the first game fights).
constexpr long fighting_share_percent = 50;
bool fighting_game = true;
long fighting_games = 0, travelling_games = 0;
long fighting_keys = 0, travelling_keys = 0;  // each game's keys up to the next one's start
long fighting_battle_keys = 0, travelling_battle_keys = 0;
long slots_freed = 0;
long loads_after_defeat = 0;
bool lost_last_game = false;  // the party of the game last played fell
long battle_seen = -1, battle_began_at = 0, battle_patience = 0, battle_won_by_wish = -1;
int last_key_sent = 0;
bool last_key_in_battle = false;
long wish_tries = 0;
int fallen_at_battle_start = 0;
bool ending_asked = false;  // the last box asked whether to stop making the party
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
uint32_t next_random() { return tool_support::next_in_stream(stream_state); }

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

// What a player goes to the people of the towns for, by their creature
// kinds (the talk of each kind is the game's; the soak only knows whom to
// ask for what).
enum Errand {
  errand_none, errand_boat, errand_shop, errand_tavern, errand_healer, errand_bank, errand_trainer,
  errand_mercenaries, errand_artificer, errand_arena, errand_quest, errand_kinds
};
const char *const errand_names[errand_kinds] = {"", "ship's master", "shop", "tavern or stall", "healer", "bank",
                                                "trainer", "mercenaries", "artificer", "arena", "quest giver"};
struct KindsOf {
  Errand errand;
  std::initializer_list<int> kinds;
};
const KindsOf people[] = {
    {errand_boat, {89, 383, 375, 379}},
    {errand_shop, {10, 11, 13, 320, 24, 36, 39, 323, 321, 334, 341, 327, 328, 333, 340, 335, 324, 350, 355, 376, 378,
                   384, 450, 386, 390, 431, 432, 500, 506}},
    {errand_tavern, {12, 330, 33, 329, 381, 387, 319, 377, 351, 50, 331, 313, 345, 346}},
    {errand_healer, {16, 385, 382, 68, 41}},
    {errand_bank, {332}},
    {errand_trainer, {338, 339, 452}},
    {errand_mercenaries, {491}},
    {errand_artificer, {433}},
    {errand_arena, {7, 343}},
    {errand_quest, {8, 30, 34, 35, 40, 82, 85, 114, 120, 122, 123, 194, 214, 296, 317, 51, 322, 325, 326, 336, 349,
                    371, 374, 380, 388, 389, 485, 508}},
};
Errand errand_of(int kind) {
  for (const KindsOf &k : people)
    for (int v : k.kinds)
      if (v == kind) return k.errand;
  return errand_none;
}

// The ports, whose ships sail between the isles.
bool is_port(int level) { return level == 4 || level == 34 || level == 30 || level == 31; }

// What the run reached, for the closing lines. Each errand counts the
// visits that reached the person, those whose talk came up, those whose
// talk reached what the party came for (the service's screen, or a quest's
// answer), and those in which gold changed hands or the account changed.
long voyages = 0;
long purchases = 0;
long books_read = 0;
long loads = 0;
long talks = 0;
long errand_visits[errand_kinds] = {};
long errand_talks[errand_kinds] = {};
long errand_reached[errand_kinds] = {};
long errand_gold_moved[errand_kinds] = {};
long visits_with_purchase[errand_kinds] = {};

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
constexpr int trade_screen_waits = 3;
std::deque<Step> plan;
void plan_key(int scancode, int character) { plan.push_back({step_key_press, scancode, character, nullptr}); }
void plan_text(const char *text) {
  for (const char *c = text; *c; ++c) {
    if (*c >= '0' && *c <= '9') plan_key(KEY_0 + (*c - '0'), *c);
    else if (*c == ' ') plan_key(KEY_SPACE, ' ');
    else if (*c >= 'a' && *c <= 'z') plan_key(KEY_A + (*c - 'a'), *c);
    else if (*c >= 'A' && *c <= 'Z') plan_key(KEY_A + (*c - 'A'), *c);
    else plan_key(0, *c);
  }
}
void plan_find(const char *text) { plan.push_back({step_find, 0, 0, text}); }
void plan_downs(int n) {
  for (int i = 0; i < n; ++i) plan_key(KEY_DOWN, 0);
}

// The errand under way: whom the party went to, and what it came for; the
// keys it may take, its talk and screens apart.
constexpr int visit_keys = 80;
// current_shop while trading with someone outside the shop table.
constexpr int trader_outside_shops = 666;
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
Visit current_visit;

// The conversation on the screen: its answers' jumps, read from the talk
// file the game prepared, so that a player who knows what he came for picks
// the answer that leads there.
std::map<int, int> talk_jumps;
bool talk_shown = false;
std::set<int> talk_nodes;
int talk_answers_given = 0;

void read_talk_jumps() {
  talk_jumps.clear();
  FILE *f = std::fopen("tamv.tmp", "r");
  if (!f) return;
  char line[512];
  while (std::fgets(line, sizeof line, f)) {
    int node = 0, jump = 0;
    if (std::sscanf(line, "Goto%d=%d", &node, &jump) == 2) talk_jumps[node] = jump;
  }
  std::fclose(f);
}

bool is_result(int jump) { return jump == -2 || jump == 5001 || (jump >= 5002 && jump <= 6002) || (jump >= 666 && jump <= 669); }

// A member lies dead (a one-character game's empty slots are nobody).
bool member_dead() {
  for (int m = 0; m < 8; ++m)
    if (characters[m].name[0] && characters[m].dead != 0 && std::strcmp(characters[m].name, "#NOTHING") != 0)
      return true;
  return false;
}

bool wanted_result(int jump) {
  switch (current_visit.errand) {
    case errand_none: return false;
    // With the dead to raise, the second and third services: raising.
    case errand_healer: return member_dead() ? jump == 667 || jump == 668 : jump >= 666 && jump <= 668;
    case errand_quest: return jump >= 666 && jump <= 669;
    // The shopkeepers' other answers open item services, not the shop.
    case errand_shop:
    case errand_boat: case errand_trainer: case errand_mercenaries: case errand_artificer: return jump == 666;
    default: return jump >= 666 && jump <= 668;
  }
}

// After the answer that opens a service: the keys its screen wants.
void plan_service(int result) {
  switch (current_visit.errand) {
    case errand_boat:
      // The screen starts on the port the party is in: one to three steps on
      // is always another port.
      for (int i = 0, n = 1 + static_cast<int>(next_random() % 3); i < n; ++i) plan_key(KEY_RIGHT, 0);
      plan_key(KEY_ENTER, 13);
      break;
    case errand_shop:
    case errand_tavern:
      // Each purchase: a ware the purse pays for, the member who takes it,
      // Enter, and 'y' to the price.
      for (int buy = 0, n = 1 + static_cast<int>(next_random() % 3); buy < n; ++buy) {
        plan.push_back({step_receiver});
        plan.push_back({step_ware});
        plan_key(KEY_ENTER, 13);
        plan_key(KEY_Y, 'y');
      }
      plan_key(KEY_ESC, 27);
      break;
    case errand_bank: {
      // Deposit a part of the purse, or take some of the account back.
      char amount[16];
      const int base = result == 666 ? party_gold : static_cast<int>(characters[0].values[VALUE_BANK_BALANCE]);
      std::snprintf(amount, sizeof amount, "%d", base > 1 ? base / 2 : 100);
      plan_text(amount);
      plan_key(KEY_ENTER, 13);
      break;
    }
    case errand_healer:
      plan_key(KEY_ENTER, 13);  // whom to raise, when the answer asked for that
      break;
    case errand_trainer:
      plan_key(KEY_ENTER, 13);  // train whom
      for (int buy = 0, n = 1 + static_cast<int>(next_random() % 2); buy < n; ++buy) {
        plan_downs(static_cast<int>(next_random() % 4));
        plan_key(KEY_ENTER, 13);
        plan_key(KEY_SPACE, ' ');
      }
      plan_key(KEY_ESC, 27);
      break;
    case errand_mercenaries:
      plan_downs(static_cast<int>(next_random() % 4));
      plan_key(KEY_H, 'h');
      plan_key(KEY_ESC, 27);
      break;
    default:
      plan_key(KEY_ENTER, 13);
      plan_key(KEY_ESC, 27);
      break;
  }
}

// One answer of the conversation on the screen: a player who came for a
// service asks for it; one who came for a quest hears out what he has not
// heard yet; a talk going round in circles is ended.
void answer_conversation() {
  if (!talk_shown) {
    talk_shown = true;
    read_talk_jumps();
    talk_nodes.clear();
    talk_answers_given = 0;
    ++talks;
    if (current_visit.errand != errand_none && !current_visit.talked) ++errand_talks[current_visit.errand];
    current_visit.talked = true;
  }
  const int node = conversation_node;
  talk_nodes.insert(node);
  std::vector<int> wanted, fresh, endings, all;
  for (int a = 0; a < conversation_answer_count; ++a) {
    auto it = talk_jumps.find(node + a);
    const int jump = it == talk_jumps.end() ? -1 : it->second;
    all.push_back(a);
    if (wanted_result(jump)) wanted.push_back(a);
    else if (jump == -2) endings.push_back(a);
    else if (!is_result(jump) && !talk_nodes.count(jump)) fresh.push_back(a);
  }
  ++talk_answers_given;
  const std::vector<int> *from = &all;
  if (current_visit.errand == errand_quest && !fresh.empty() && talk_answers_given < 12) from = &fresh;
  else if (!wanted.empty() && next_random() % 8 != 0) from = &wanted;
  else if (!fresh.empty() && talk_answers_given < 8) from = &fresh;
  else if (!endings.empty()) from = &endings;
  const int a = (*from)[next_random() % from->size()];
  auto it = talk_jumps.find(node + a);
  const int jump = it == talk_jumps.end() ? -1 : it->second;
  for (int i = 0; i < a; ++i) plan_key(KEY_DOWN, 0);
  plan_key(KEY_ENTER, 13);
  if (is_result(jump) || node == conversation_random_node) {
    talk_shown = false;
    if (wanted_result(jump)) {
      if (!current_visit.reached) ++errand_reached[current_visit.errand];
      current_visit.reached = true;
      if (current_visit.errand != errand_quest) plan_service(jump);
    }
  }
}

// A trip: the party heads for a cell worth a player's current_visit, as a player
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
};
Trip trip;
constexpr int map_side = 96;
int16_t way_length[map_side * map_side];
constexpr int16_t no_way = 32767;

bool passable(int x, int y) {
  const Block &b = blocks[cell_block(x, y)];
  return b.impassable == 0 || b.kind == BLOCK_DOOR_CLOSED || b.kind == BLOCK_DOOR_LOCKED;
}

// The number of steps from every cell to (x, y), over passable cells.
void measure_ways_from(int x0, int y0, int16_t *lengths) {
  for (int i = 0; i < map_side * map_side; ++i) lengths[i] = no_way;
  static int queue[map_side * map_side];
  int head = 0, tail = 0;
  lengths[x0 * map_side + y0] = 0;
  queue[tail++] = x0 * map_side + y0;
  while (head < tail) {
    const int at = queue[head++], x = at / map_side, y = at % map_side;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const int nx = x + dx, ny = y + dy;
        if ((dx == 0 && dy == 0) || nx < 0 || ny < 0 || nx >= map_side || ny >= map_side) continue;
        int16_t &n = lengths[nx * map_side + ny];
        if (n != no_way || !passable(nx, ny)) continue;
        n = static_cast<int16_t>(lengths[at] + 1);
        queue[tail++] = nx * map_side + ny;
      }
  }
}

// The number of steps from every cell to the trip's cell.
void measure_ways() { measure_ways_from(trip.x, trip.y, way_length); }

// Where each way in of a world map led the last time: a player remembers.
std::map<std::tuple<int, int, int>, int> ways_known;
int entered_level = -1, entered_x = -1, entered_y = -1;

constexpr int rare_on_world_map = 12;
constexpr long keys_per_voyage = 20000;

bool worth_a_visit(int x, int y, int world_map, const int *block_uses) {
  int id = cell_block(x, y);
  switch (blocks[id].kind) {
    case BLOCK_DOOR_CLOSED: case BLOCK_DOOR_LOCKED: case BLOCK_STAIRS_DOWN: case BLOCK_STAIRS_UP:
    case BLOCK_CHEST_LOCKED: case BLOCK_CHEST_CLOSED: case BLOCK_CHEST_OPEN: case BLOCK_COFFIN_CLOSED:
      return true;
    default:
      // On a world map the ways in are drawn with tiles seen on few cells:
      // towns, castles, caves and the like.
      return world_map && block_uses[id] <= rare_on_world_map;
  }
}

// The world maps draw towns and castles with these Blocks.
bool is_town_block(int id) { return id == 1 || id == 107 || id == 279; }

// Voyages a player would have made by now: the soak sails on.
bool wants_to_sail() { return voyages < 1 + keys_given / keys_per_voyage; }

// How much a place draws the party: stairs and ways in more than doors and
// chests, the far ones and those never taken most of all, and on a world
// map the ways to the ports while the party has sailed little.
int pull_of(int x, int y, int world_map) {
  const int kind = blocks[cell_block(x, y)].kind;
  const bool stairs = kind == BLOCK_STAIRS_DOWN || kind == BLOCK_STAIRS_UP || world_map;
  if (!stairs) return 2;
  int pull = 4 + (std::abs(x - party_x) + std::abs(y - party_y)) / 8;
  auto known = ways_known.find({current_level, x, y});
  if (known == ways_known.end()) pull += 12;
  else if (!levels_seen.count(known->second)) pull += 12;
  else if (is_port(known->second) && wants_to_sail()) pull += 16;
  // A party that wants to sail looks for the ports in the towns.
  if (world_map && known == ways_known.end() && is_town_block(cell_block(x, y)) && wants_to_sail()) pull += 12;
  return pull;
}

void start_trip(int x, int y, int person) {
  trip = Trip{current_level, x, y, 0, -1, -1, 0, person};
  measure_ways();
  const int16_t n = way_length[party_x * map_side + party_y];
  trip.steps_left = n == no_way ? 200 : 3 * n + 40;
}

// A person of the level to go to: those who serve or hand out errands far
// more often than the rest.
bool plan_visit(Errand only = errand_none) {
  int live[level_npc_capacity], weights[level_npc_capacity], count = 0, total = 0;
  for (int i = 0; i < level_npc_capacity; ++i) {
    const LevelNpc &n = level_npcs[i];
    if (n.template_ == 0 || !on_map(n.x) || !on_map(n.y) || n.state == NPC_HOSTILE) continue;
    const Errand e = errand_of(n.template_);
    if (only != errand_none && e != only) continue;
    const int w = e == errand_none ? 1 : e == errand_boat ? 30 : 12;
    live[count] = i;
    weights[count++] = w;
    total += w;
  }
  if (total == 0) return false;
  int pick = static_cast<int>(next_random() % static_cast<uint32_t>(total));
  for (int k = 0; k < count; ++k) {
    if (pick < weights[k]) {
      const LevelNpc &n = level_npcs[live[k]];
      start_trip(n.x, n.y, live[k]);
      return true;
    }
    pick -= weights[k];
  }
  return false;
}

// The Block of a level's exit cells: a step onto one leaves the level.
constexpr int level_exit_block = 17;
constexpr int last_cell = map_side - 1;

// A way out of a level that has one: a cell on the edge of the map the
// party can walk to, or an exit cell it can reach.
bool plan_way_out() {
  if (!find_level_exit(current_level, -1, -1) && !find_level_exit(current_level, 0, 0)) return false;
  static int16_t reach[map_side * map_side];
  measure_ways_from(party_x, party_y, reach);
  static int cells[map_side * map_side];
  int count = 0;
  for (int x = 0; x < map_side; ++x)
    for (int y = 0; y < map_side; ++y) {
      const bool edge = x == 0 || y == 0 || x == last_cell || y == last_cell;
      if (reach[x * map_side + y] != no_way && (edge || cell_block(x, y) == level_exit_block))
        cells[count++] = x * map_side + y;
    }
  if (count == 0) return false;
  const int at = cells[next_random() % static_cast<uint32_t>(count)], x = at / map_side, y = at % map_side;
  start_trip(x, y, -1);
  trip.way_out = true;
  if (cell_block(x, y) != level_exit_block) {
    trip.out_dx = x == 0 ? -1 : x == last_cell ? 1 : 0;
    trip.out_dy = y == 0 ? -1 : y == last_cell ? 1 : 0;
  }
  return true;
}

// Picks the cell of the next trip; false when the level offers none.
bool plan_trip() {
  static int block_uses[block_count];
  const int world_map = is_world_map_level(current_level);
  if (world_map) {
    std::memset(block_uses, 0, sizeof block_uses);
    for (int x = 0; x < map_side; ++x)
      for (int y = 0; y < map_side; ++y) ++block_uses[cell_block(x, y)];
  }
  // In a level with people a player goes to them about half the time, and
  // leaves the level now and then.
  // A party with its dead goes to a healer first, when the level has one.
  if (member_dead() && next_random() % 4 != 0 && plan_visit(errand_healer)) return true;
  // In a port a party that wants to sail goes to the ship's master.
  if (is_port(current_level) && wants_to_sail() && next_random() % 2 == 0 && plan_visit(errand_boat)) return true;
  if (next_random() % 2 == 0 && plan_visit()) return true;
  if (!world_map && next_random() % 3 == 0 && plan_way_out()) return true;
  int total = 0;
  for (int x = 0; x < map_side; ++x)
    for (int y = 0; y < map_side; ++y)
      if (worth_a_visit(x, y, world_map, block_uses)) total += pull_of(x, y, world_map);
  if (total == 0) return false;
  int pick = static_cast<int>(next_random() % static_cast<uint32_t>(total));
  for (int x = 0; x < map_side; ++x)
    for (int y = 0; y < map_side; ++y)
      if (worth_a_visit(x, y, world_map, block_uses)) {
        pick -= pull_of(x, y, world_map);
        if (pick < 0) {
          start_trip(x, y, -1);
          return true;
        }
      }
  return false;
}

int sign(int v) { return (v > 0) - (v < 0); }

// A battle is under way; a defeat leaves battle_flag set until the next
// game begins, while the title menu is shown.
bool battle_runs() { return battle_flag != 0 && game_over_flag != 1; }

// The scancode of the keypad key for a step (dx, dy), y growing southward.
int step_key(int dx, int dy) {
  static const int pad[3][3] = {{KEY_7_PAD, KEY_4_PAD, KEY_1_PAD},
                                {KEY_8_PAD, 0, KEY_2_PAD},
                                {KEY_9_PAD, KEY_6_PAD, KEY_3_PAD}};
  return pad[dx + 1][dy + 1];
}

// The step toward the trip's cell along the way measured; straight at it
// when no way is known.
void next_step(int *dx, int *dy) {
  *dx = sign(trip.x - party_x);
  *dy = sign(trip.y - party_y);
  int best = way_length[party_x * map_side + party_y];
  if (best == no_way) return;
  for (int sx = -1; sx <= 1; ++sx)
    for (int sy = -1; sy <= 1; ++sy) {
      const int nx = party_x + sx, ny = party_y + sy;
      if (nx < 0 || ny < 0 || nx >= map_side || ny >= map_side) continue;
      if (way_length[nx * map_side + ny] < best) {
        best = way_length[nx * map_side + ny];
        *dx = sx;
        *dy = sy;
      }
    }
}

// The dead do not talk, nor do golems: a player makes a member who can the
// current one first (the digit keys; a one-character game has one member).
bool can_speak(int m) { return characters[m].name[0] && characters[m].dead == 0 && characters[m].race != RACE_GOLEM; }
void choose_speaker() {
  if (current_character >= 0 && current_character < 8 && can_speak(current_character)) return;
  if (std::strcmp(characters[1].name, "#NOTHING") == 0) return;
  for (int m = 0; m < 8; ++m)
    if (can_speak(m)) {
      platform::script_key(KEY_1 + m, '1' + m);
      return;
    }
}

// The next key of the trip; false when the trip is over.
bool trip_key() {
  // A trip ends with its level; a battle only interrupts it.
  if (trip.level != current_level) trip.steps_left = 0;
  if (trip.steps_left <= 0 || battle_runs()) return false;
  --trip.steps_left;
  if (trip.person >= 0) {
    // People walk: the way is measured to where the person stands now.
    const LevelNpc &n = level_npcs[trip.person];
    if (n.template_ == 0 || !on_map(n.x) || !on_map(n.y)) {
      trip.steps_left = 0;
      return false;
    }
    if (n.x != trip.x || n.y != trip.y) {
      trip.x = n.x;
      trip.y = n.y;
      measure_ways();
    }
  }
  const bool next_to = std::abs(trip.x - party_x) <= 1 && std::abs(trip.y - party_y) <= 1;
  const bool onto_exit = trip.way_out && trip.out_dx == 0 && trip.out_dy == 0;
  if (trip.way_out && (onto_exit ? next_to && (trip.x != party_x || trip.y != party_y)
                                 : trip.x == party_x && trip.y == party_y)) {
    trip.steps_left = 0;
    if (onto_exit) platform::script_key(step_key(sign(trip.x - party_x), sign(trip.y - party_y)), 0);
    else platform::script_key(step_key(trip.out_dx, trip.out_dy), 0);
    platform::script_key(KEY_Y, 'y');
    return true;
  }
  if ((trip.x == party_x && trip.y == party_y) || (trip.person >= 0 && next_to)) {
    trip.steps_left = 0;
    // There: talk to the person, open the door or chest, take the way in.
    if (trip.person >= 0) {
      current_visit = Visit{errand_of(level_npcs[trip.person].template_), current_level, visit_keys, party_gold,
                            characters[0].values[VALUE_BANK_BALANCE]};
      ++errand_visits[current_visit.errand];
      choose_speaker();
      platform::script_key(KEY_T, 't');
      platform::script_key(step_key(sign(trip.x - party_x), sign(trip.y - party_y)), 0);
    } else {
      if (is_world_map_level(current_level)) {
        entered_level = current_level;
        entered_x = party_x;
        entered_y = party_y;
      }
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
    if (trip.stuck > 4) {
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
  int dx, dy;
  next_step(&dx, &dy);
  platform::script_key(step_key(dx, dy), 0);
  return true;
}

// With the cheat keys a player short of gold wishes for coins, drops them
// and picks them up (coins in a purse are gold), and wishes for spell
// books to read; without them he reads the books he found.
void plan_funds() {
  plan_key(KEY_W, 'W');
  plan_text("5000 coins");
  plan_key(KEY_ENTER, 13);
  plan_key(KEY_SPACE, ' ');
  plan_key(KEY_I, 'i');
  plan_find("coins");
  plan_key(KEY_D, 'd');
  plan_key(KEY_ESC, 27);
  plan_key(KEY_P, 'p');
}

// A member running out of food: below a third of what he can eat.
bool party_hungry() {
  for (int m = 0; m < 8; ++m) {
    const Character &c = characters[m];
    if (c.name[0] && c.dead == 0 && c.hunger_limit > 0 && 3 * c.hunger < c.hunger_limit) return true;
  }
  return false;
}

// A hungry party eats; with the cheat keys one without food wishes for
// some first.
void plan_meal() {
  if (!find_food_item()) {
    if (!cheats) return;
    for (int i = 0; i < food_wishes; ++i) {
      plan_key(KEY_W, 'W');
      plan_text("Food ration");
      plan_key(KEY_ENTER, 13);
      plan_key(KEY_SPACE, ' ');
    }
  }
  plan_key(KEY_E, 'e');
}

void plan_reading() {
  int reader = -1;
  for (int m = 0; m < 8 && reader < 0; ++m)
    if (characters[m].dead == 0)
      for (const Item &item : characters[m].backpack)
        if (std::strstr(item.name, "Book of")) {
          reader = m;
          break;
        }
  if (reader < 0 && cheats && game.spell_count > 0) {
    reader = current_character >= 0 && current_character < 8 ? current_character : 0;
    char book[64];
    std::snprintf(book, sizeof book, "Book %s", spell_table[next_random() % game.spell_count].item_suffix);
    plan_key(KEY_W, 'W');
    plan_text(book);
    plan_key(KEY_ENTER, 13);
    plan_key(KEY_SPACE, ' ');
  }
  if (reader < 0) return;
  plan_key(KEY_I, 'i');
  plan_key(KEY_1 + reader, '1' + reader);
  plan_find("Book of");
  plan_key(KEY_R, 'r');
  plan_key(KEY_SPACE, ' ');
  plan_key(KEY_ESC, 27);
}

// What a ware of the trade screen's row costs, as the trader asks it.
int asking_price(const Item &ware) {
  const int p = item_price(ware.name, ware.charges);
  if (current_shop == trader_outside_shops) return p + p / 2;
  if (current_shop >= 0 && current_shop < shop_count) return static_cast<int>(p * shops[current_shop].price_factor);
  return p;
}

bool takes_wares(int member) {
  Character &c = characters[member];
  return c.name[0] && c.dead == 0 && !backpack_full(c) && c.within_double_capacity();
}

// Moves the cursor to the row; false when it stands there already.
bool move_cursor_to(int row) {
  for (int r = list_cursor; r < row; ++r) platform::script_key(KEY_DOWN, 0);
  for (int r = list_cursor; r > row; --r) platform::script_key(KEY_UP, 0);
  return row != list_cursor;
}

// A step that looks at the screen; true when it pressed a key, false when
// it needs none; the plan is dropped when the screen offers nothing for it.
bool screen_step(const Step &s) {
  const bool trading = trade_mode == 1 && current_character == pseudo_record;
  // The talk may show its last words before the trade screen opens: a
  // player reads them on.
  if ((s.kind == step_ware || s.kind == step_receiver) && !trading && s.waits < trade_screen_waits) {
    Step again = s;
    ++again.waits;
    plan.push_front(again);
    platform::script_key(KEY_SPACE, ' ');
    return true;
  }
  int row = -1;
  switch (s.kind) {
    case step_find:
      for (int r = 0; r < trade_list_capacity && row < 0; ++r)
        if (trade_list[r].name[0] && std::strstr(trade_list[r].name, s.find)) row = r;
      break;
    case step_ware: {
      if (!trading) break;
      int affordable[trade_list_capacity], count = 0;
      for (int r = 0; r < trade_list_count && r < trade_list_capacity; ++r)
        if (trade_list[r].name[0] && asking_price(trade_list[r]) <= party_gold) affordable[count++] = r;
      if (count > 0) row = affordable[next_random() % static_cast<uint32_t>(count)];
      break;
    }
    case step_receiver: {
      if (!trading) break;
      if (transfer_target >= 0 && transfer_target < 8 && takes_wares(transfer_target)) return false;
      for (int m = 0; m < 8 && row < 0; ++m)
        if (takes_wares(m)) row = m;
      if (row < 0) break;
      // The receiver strip steps with the right arrow, round the party.
      for (int m = transfer_target < 0 || transfer_target > 7 ? 0 : transfer_target; m != row; m = (m + 1) % 8)
        platform::script_key(KEY_RIGHT, 0);
      return true;
    }
    default: break;
  }
  if (row < 0) {
    plan.clear();
    platform::script_key(KEY_ESC, 27);
    return true;
  }
  return move_cursor_to(row);
}

// The planned key, or false when the plan is done or given up.
bool plan_step() {
  while (!plan.empty()) {
    Step s = plan.front();
    plan.pop_front();
    if (s.kind == step_key_press) {
      platform::script_key(s.scancode, s.character);
      return true;
    }
    if (screen_step(s)) return true;
  }
  return false;
}

// What came of a visit, once it is over: gold or the account moved, wares bought.
void close_visit() {
  if (current_visit.errand == errand_none) return;
  if (party_gold != current_visit.gold_before || characters[0].values[VALUE_BANK_BALANCE] != current_visit.account_before)
    ++errand_gold_moved[current_visit.errand];
  if (current_visit.purchases > 0) ++visits_with_purchase[current_visit.errand];
  current_visit = Visit{};
}

void note_save_step() { ++save_steps; }

// Every defeat of the whole party goes through the game-over page's link.
void (*show_party_defeated)() = nullptr;
void counted_defeat() {
  ++defeats;
  lost_last_game = true;
  show_party_defeated();
}

// Every battle the world starts goes through its link: counted on the way.
void (*start_battle)(int, int, int) = nullptr;
void counted_battle(int battle_kind, int enemy_side, int group) {
  ++battles;
  start_battle(battle_kind, enemy_side, group);
}

// Every spell book read by a member who can read tells what came of it:
// the spell learnt, known already or too complex.
void count_books_read(const char *text) {
  static const char *const outcomes[] = {" now knows the spell ", " already knows this spell.",
                                         "This spell seems too complex for "};
  for (const char *outcome : outcomes)
    for (const char *at = std::strstr(text, outcome); at; at = std::strstr(at + 1, outcome)) ++books_read;
}

void note_shown(const char *text) {
  count_books_read(text);
  if (std::strstr(text, "interrupt party creation")) ending_asked = true;
  static const char *const trouble[] = {"missing or damaged", "encountered trouble", "could not be saved",
                                        "could not be finished"};
  for (const char *t : trouble)
    if (std::strstr(text, t)) {
      std::string what = std::string("the game told of a damaged file: ") + text;
      fault(what.c_str());
    }
}

// Whether the game that begins next is a fighting one (see fighting_game);
// the keys since the last game began count for that one.
bool next_game_fights() {
  long fought = fighting_keys, travelled = travelling_keys;
  if (games > 0) (fighting_game ? fought : travelled) += keys_given - game_began_at;
  return fought * 100 <= fighting_share_percent * (fought + travelled);
}

// The title menu is on the screen: its own picture shows round the entries.
bool title_menu_shown() {
  BITMAP *shown = platform::screen_bitmap();
  BITMAP *picture = media_bitmap(title_picture);
  if (!shown || !picture || shown->w != picture->w || shown->h != picture->h) return false;
  std::set<int> colours;
  for (int x = 16; x < 624; x += 38)
    for (int y : {8, 56, 104}) {
      const int c = getpixel(picture, x, y);
      if (getpixel(shown, x, y) != c) return false;
      colours.insert(c);
    }
  // A blank screen is no picture.
  return colours.size() > 1;
}

// The saved-game slots in use, as the registry on disk lists them.
int used_game_slots() {
  FILE *f = std::fopen(saved_games_file_name, "r");
  if (!f) return 0;
  int used = 0;
  bool in_games = false;
  char line[256];
  while (std::fgets(line, sizeof line, f)) {
    char key[64] = "", value[200] = "";
    if (line[0] == '[') {
      in_games = std::strncmp(line, "[Games]", 7) == 0;
      continue;
    }
    if (!in_games || std::sscanf(line, " %63[0-9] = %199[^\r\n]", key, value) != 2) continue;
    const char *rest = line + std::strspn(line, " \t");
    rest += std::strlen(key);
    rest += std::strspn(rest, " \t");
    if (*rest == '=' && value[0] != 0) ++used;
  }
  std::fclose(f);
  return used;
}

// With every slot full the game refuses a new one; a player who wants one
// deletes a saved game in the load menu (DEL, then y), and goes back to New
// game.
void plan_freeing_a_slot() {
  ++slots_freed;
  for (int e = title_selection; e > title_load_entry; --e) plan_key(KEY_UP, 0);
  if (title_selection < title_load_entry) plan_key(KEY_DOWN, 0);
  plan_key(KEY_ENTER, 13);
  // The load menu starts on the game loaded last; any other will do.
  plan_downs(static_cast<int>(next_random() % 6));
  if (next_random() % 2 == 0) plan_key(KEY_RIGHT, 0);
  plan_key(KEY_DEL, 0);
  plan_key(KEY_Y, 'y');
  plan_key(KEY_ESC, 27);
  plan_key(KEY_UP, 0);
  plan_key(KEY_ENTER, 13);
}

// A player whose party fell in a fighting game often loads a saved game and
// fights on from there; a travelling game starts anew.
void plan_loading() {
  ++loads_after_defeat;
  for (int e = title_selection; e > title_load_entry; --e) plan_key(KEY_UP, 0);
  if (title_selection < title_load_entry) plan_key(KEY_DOWN, 0);
  plan_key(KEY_ENTER, 13);
  plan_downs(static_cast<int>(next_random() % 3));
  plan_key(KEY_ENTER, 13);
}

// The player's next key (or two, for a talk in a direction).
void next_key() {
  // A current_visit runs its course: its conversation, then its service's screen.
  if (battle_runs()) plan.clear();
  if (plan_step()) return;
  // At the title menu with every slot full a player loads a game or makes
  // room for a new one.
  if (title_menu_shown() && lost_last_game) {
    lost_last_game = false;
    if (next_game_fights() && next_random() % 100 < load_after_defeat_chance && used_game_slots() > 0) {
      plan_loading();
      if (plan_step()) return;
    }
  }
  if (title_menu_shown() && next_random() % 4 == 0 && used_game_slots() >= saved_game_slot_count) {
    plan_freeing_a_slot();
    if (plan_step()) return;
  }
  if (current_visit.errand != errand_none && (--current_visit.keys_left <= 0 || current_level != current_visit.level)) close_visit();
  if (!battle_runs() && tool_support::conversation_on_screen()) {
    if (next_random() % 8 != 0) {
      answer_conversation();
      plan_step();
      return;
    }
  } else {
    talk_shown = false;
  }
  // Errands belong to a game in play: the party is made (its last member
  // named, or marked as nobody) and no battle runs. A fighting game runs
  // fewer, and spends its keys where the battles are.
  const bool party_made = characters[7].name[0] != 0;
  if (party_made && trip.steps_left == 0 && !enter_next && !battle_runs() &&
      next_random() % 100 < (fighting_game ? fighting_errand_chance : errand_chance)) {
    const uint32_t what = next_random() % 100;
    run_left = 0;
    if (party_hungry() && what < 50) plan_meal();
    else if (cheats && party_gold < 3000 && what < (party_gold < poor ? 70 : 25)) plan_funds();
    else if (what < 33) plan_reading();
    else plan_trip();
    if (plan_step()) return;
  }
  if (trip.steps_left > 0) {
    const size_t before = platform::script().keys.size();
    if (trip_key()) {
      trip_keys += static_cast<long>(platform::script().keys.size() - before);
      return;
    }
  }
  // A fighting game with the cheat keys calls up the test battle now and
  // then besides the battles the world brings.
  if (fighting_game && cheats && party_made && !battle_runs() && next_random() % fighting_test_battle_chance == 0) {
    platform::script_key(KEY_L, 'L');
    return;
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
    const Key *k = &draw_key();
    // The cheat's test battle is for now and then: most draws of it go again.
    while (k->character == 'L' && !fighting_game && !battle_runs() && next_random() % test_battle_share != 0) k = &draw_key();
    platform::script_key(k->scancode, k->character);
  }
}

// A game lives for a span of keys drawn as it begins. Until the span is
// over the soak keeps it going, as a player who means to play on: it says
// no to the questions that end a game (quit, surrender, stop making the
// party), and with the cheat keys it wins a battle that drags on or goes
// badly for the party. After the span the game ends as it comes: a quit or
// surrender answered yes, a defeat, or the soak quits it itself.
bool game_lives() { return keys_given - game_began_at < game_life; }

int party_size();

// The party bodies fallen in the battle so far.
int fallen_party_bodies() {
  int fallen = 0;
  for (int i = 0; i < party_body_count; ++i) {
    const BattleCreature &b = battle_creatures[i];
    if (b.character_index >= 0 && b.dead != 0 && b.escaped == 0) ++fallen;
  }
  return fallen;
}

// The battle goes badly: a party body below half its hit points, or one
// more fallen than when the battle began.
bool party_in_danger() {
  for (int i = 0; i < party_body_count; ++i) {
    const BattleCreature &b = battle_creatures[i];
    if (b.character_index >= 0 && b.dead == 0 && b.max_hit_points > 0 && 2 * b.hit_points < b.max_hit_points)
      return true;
  }
  // A party that came into the battle with half its members fallen is
  // too weak for any.
  return fallen_party_bodies() > fallen_at_battle_start || 2 * fallen_at_battle_start >= party_size();
}

int party_size() {
  if (std::strcmp(characters[1].name, "#NOTHING") == 0) return 1;
  return 8;
}

// The key that keeps the game going or ends it, or false for none.
bool game_life_key() {
  const int last = last_key_sent & 0xff;
  const bool asked_to_end = ending_asked || last == ctrl_q || (last_key_in_battle && last == 's');
  ending_asked = false;
  if (asked_to_end && game_lives()) {
    platform::script_key(KEY_N, 'n');
    return true;
  }
  if (battle_runs()) {
    if (battles != battle_seen) {
      battle_seen = battles;
      battle_began_at = keys_given;
      battle_patience = battle_patience_least + static_cast<long>(next_random() % battle_patience_spread);
      fallen_at_battle_start = fallen_party_bodies();
    }
    if (cheats && !fighting_game && game_lives() && (keys_given - battle_began_at > battle_patience || party_in_danger())) {
      if (battle_won_by_wish != battle_seen) ++battles_wished_won;
      battle_won_by_wish = battle_seen;
      // Out of whatever screen or question the battle has open, then the wish.
      if (++wish_tries % 2 == 0) platform::script_key(KEY_ESC, 27);
      else platform::script_key(KEY_W, 'W');
      return true;
    }
    return false;
  }
  if (!game_lives() && characters[7].name[0] != 0 && plan.empty() && next_random() % quit_chance == 0) {
    ++quits_at_life_end;
    platform::script_key(KEY_Q, ctrl_q);
    platform::script_key(KEY_Y, 'y');
    return true;
  }
  return false;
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

  if (battle_runs()) {
    ++battle_keys;
    ++(fighting_game ? fighting_battle_keys : travelling_battle_keys);
  }
  if (current_level != last_level) {
    ++level_changes;
    if (is_port(last_level) && is_port(current_level)) ++voyages;
    if (entered_level == last_level && last_level >= 0) ways_known[{entered_level, entered_x, entered_y}] = current_level;
    entered_level = -1;
    levels_seen.insert(current_level);
    last_level = current_level;
  }
  // A purchase: gold paid while trading with a shop or a trader.
  if (trade_mode == 1 && gold_at_last_key > party_gold) {
    ++purchases;
    ++current_visit.purchases;
  }
  gold_at_last_key = party_gold;
  // A load: a party appears in a game the load menu started.
  const bool party_named = characters[0].name[0] != 0;
  if (party_named && !party_named_at_last_key) {
    if (title_selection == 1) ++loads;
    const bool fights = next_game_fights();
    if (games > 0) (fighting_game ? fighting_keys : travelling_keys) += keys_given - game_began_at;
    ++games;
    fighting_game = fights;
    ++(fighting_game ? fighting_games : travelling_games);
    game_began_at = keys_given;
    // The first travelling game is short, so that a short run also sees a
    // long game end and the fighting ones come back.
    const bool first_travel = !fighting_game && travelling_games == 1;
    game_life = first_travel ? first_game_life_least + static_cast<long>(next_random() % first_game_life_spread)
                           : game_life_least + static_cast<long>(next_random() % game_life_spread);
  }
  party_named_at_last_key = party_named;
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
    platform::script_key(KEY_Q, ctrl_q);
    platform::script_key(KEY_Y, 'y');
  } else if (!game_life_key()) {
    next_key();
  }
  if (s.keys.size() > before) {
    last_key_sent = s.keys.back();
    last_key_in_battle = battle_runs();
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

  // The cheat keys start battles and make wished-for items at will: more of
  // the game for the same keys.
  const fs::path work = tool_support::enter_scratch_game(game_dir, "soak", true, cheats);
  if (work.empty()) return 2;
  install_layer_links();
  start_battle = battle_entry.run_battle;
  battle_entry.run_battle = counted_battle;
  show_party_defeated = game_over_page.show_party_defeated;
  game_over_page.show_party_defeated = counted_defeat;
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
  close_visit();
  (fighting_game ? fighting_keys : travelling_keys) += keys_given - game_began_at;
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // What the run covered, as a player would tell it.
  std::printf("soak: covered %zu levels (", levels_seen.size());
  bool first = true;
  for (int level : levels_seen) {
    std::printf(first ? "%d" : " %d", level);
    first = false;
  }
  std::printf("), %ld voyages (ports reached:", voyages);
  for (int level : levels_seen)
    if (is_port(level)) std::printf(" %d", level);
  std::printf("), %ld purchases, %ld talks, %ld spell books read, %ld battles, %ld saves, %ld loads\n", purchases,
              talks, books_read, battles, saves, loads);
  // Every errand with the same four figures (see where they are counted).
  std::printf("soak: errands (visits/talked/reached what they came for/gold or account moved):");
  for (int e = errand_boat; e < errand_kinds; ++e)
    std::printf(" %s %ld/%ld/%ld/%ld%s", errand_names[e], errand_visits[e], errand_talks[e], errand_reached[e],
                errand_gold_moved[e], e + 1 < errand_kinds ? "," : "\n");
  std::printf("soak: %ld games begun (%ld new, %ld loaded), %ld quits tried past their span, %ld lost to defeat; "
              "%ld battles won by the cheat key\n",
              games, games - loads, loads, quits_at_life_end, defeats, battles_wished_won);
  std::printf("soak: %ld fighting games (%ld keys, %ld of them in battle), %ld travelling games (%ld keys, %ld in "
              "battle); %ld loads after a defeat, %ld saved games deleted to make room for a new one\n",
              fighting_games, fighting_keys, fighting_battle_keys, travelling_games, travelling_keys,
              travelling_battle_keys, loads_after_defeat, slots_freed);
  std::printf("soak: visits with a purchase: shop %ld of %ld, tavern or stall %ld of %ld\n",
              visits_with_purchase[errand_shop], errand_reached[errand_shop], visits_with_purchase[errand_tavern],
              errand_reached[errand_tavern]);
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
