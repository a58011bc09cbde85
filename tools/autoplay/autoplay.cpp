// The autoplayer: the real game, headless, played from the title menu by
// the game's own keys along a road of story steps. It reads the game's
// state to choose its keys and sets none. Every batch of keys it gives is
// written to a replay file; --replay plays such a file against the same
// build and seed and must end in the same message log and the same saves.
//   autoplay --out DIR [--seed S] [--road first|optional] [--keys N] [--steps N] [--trace 1] [--won-by-cheat 1]
// (--steps ends the run, saved, after the road's first N steps; --road first
// plays the first errand only, not the main road; --road optional plays the
// first errand, then the quest log's other quests; --won-by-cheat wins
// every battle by the cheat key, to try a road's walks: no play-through.)
//   autoplay --replay DIR/replay.txt --out DIR2 [--follow FILE]
// (--follow reads the replay while its run still writes it, till FILE is
// made once the run has ended: the replay is checked beside the run.)
#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "autoplay/fallen_gear.h"
#include "autoplay/gear_shopping.h"
#include "autoplay/party_care.h"
#include "autoplay/play_helpers.h"
#include "autoplay/quest_steps.h"
#include "autoplay/replay_follow.h"
#include "autoplay/road.h"
#include "autoplay/road_checks.h"
#include "autoplay/save_check.h"
#include "base/context_modes.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_run_state.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/classes.h"
#include "characters/experience.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "characters/skills.h"
#include "front/layer_links.h"
#include "front/startup.h"
#include "front/title_menu.h"
#include "inventory/item_prices.h"
#include "inventory/trade_list.h"
#include "inventory/trade_state.h"
#include "inventory_screen/inventory_screen.h"
#include "items/ground_items.h"
#include "items/item_properties.h"
#include "levels/battle_entry.h"
#include "levels/battle_groups.h"
#include "levels/level_files.h"
#include "levels/level_state.h"
#include "levels/world_maps.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_npcs.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "saves/saved_games.h"
#include "support/conversation_screen.h"
#include "support/key_stream.h"
#include "support/road_party.h"
#include "support/scratch_game.h"
#include "talk/conversation.h"
#include "travel/travel.h"
#include "ui/key_codes.h"
#include "ui/message_window.h"
#include "world_data/block_names.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace fs = std::filesystem;
using autoplay::send;

namespace {

constexpr long default_key_bound = 1000000;
constexpr int step_key_bound = 20000;  // a step not reached in these many keys has failed
constexpr int train_key_bound = 200000;  // nor a round of training in these many
constexpr int idle_poll_bound = 1000;  // a game polling this long gets a key

uint64_t seed = 1;
long key_bound = default_key_bound;
bool replaying = false;
fs::path out_dir;

// The replay: one line a batch of keys, each scancode:character.
std::vector<std::vector<int>> replay_batches;
size_t replay_next = 0;
FILE *replay_file = nullptr;
// The replay read as its run writes it (--follow), or null for a whole file.
autoplay::ReplayFollower *replay_follower = nullptr;
bool follow_replay() {
  std::vector<int> batch;
  if (!replay_follower || !replay_follower->next_batch(batch)) return false;
  replay_batches.push_back(batch);
  return true;
}
FILE *message_log = nullptr;
long keys_sent = 0;
bool run_over = false;
bool trace = false;
// A development aid, off by default: the game's cheat keys are on and every
// battle is won by the win cheat, so that the walks of a road can be tried
// with a party too weak for its fights. Such a run is no play-through.
bool won_by_cheat = false;


// The road's progress and its figures.
size_t step_index = 0;
// The step the last save was made in: a load goes back to it, for the
// steps reached since are undone with the game.
size_t saved_step = 0;
bool save_pending = false;  // a save waits till the hurt have rested
size_t steps_wanted = static_cast<size_t>(-1);  // the run ends after these many steps
bool reload_wanted = false, choosing_save = false;
constexpr int title_load_entry = 1;
int step_keys = 0;
long battles = 0, battles_won = 0, defeats = 0;
long battles_won_saved = 0;
bool failed = false;
std::string failure;
// Loads after defeats: at most these many since the road's furthest step was
// first reached, and in the whole run.
constexpr int reload_bound = 200;
constexpr int run_reload_bound = 1000;
// The main road's clearing of the isle's dungeons reloads far more often:
// its bound for the run is this one.
constexpr int long_run_reload_bound = 20000;
size_t furthest_step = 0;
long defeats_before_furthest = 0;
// The keys since the road's furthest step was first reached, its loads and
// round trips counted: a road that goes round the same wins and losses from
// its saves (each kept, so the bound on loads counts anew) fails past these
// many. A round of training has its own bound.
constexpr long furthest_key_bound = 300000;
long keys_at_furthest = 0;
long battles_won_at_save = 0;
// The dead the last save holds (carried from a step before): a step that
// carries none loads it when more are lost.
int dead_at_save = 0;
// The tries a step that may find no way makes before it is left.
constexpr int no_way_bound = 20;
int no_way_tries = 0;
constexpr int hurt_share = 60;  // below this share of its hit points, a member rests
constexpr int carried_dead_bound = 5;  // three living at least carry the lost home
constexpr int saved_dead_bound = carried_dead_bound;  // a save with more dead is not kept
// Past the first errand a fight won is kept though it cost a member or two:
// the party fights on with this many dead, and with more goes to the
// temple while its gold raises them (a load would throw away the
// experience won since the save).
constexpr int fight_on_dead_bound = 2;
// The game goes on from a load as it went before: the same keys lose the
// same battle. After a defeat the party waits a few turns first, more after
// each defeat since the save, so that the fight comes out otherwise.
constexpr int pause_bound = 25;
int defeats_since_save = 0, pause_turns = 0;

// The autoplayer's own stream, for the walks of training: the replay holds
// its keys, so it need not be the game's.
uint64_t walk_state = 1;
uint32_t next_walk_random() { return tool_support::next_in_stream(walk_state); }


// A typed word: each letter with its key, as the keyboard gives it.
void send_text(std::vector<int> &batch, const char *text) {
  for (const char *p = text; *p; ++p) {
    const char c = *p;
    int scan = 0;
    if (c >= 'a' && c <= 'z') scan = KEY_A + (c - 'a');
    else if (c >= 'A' && c <= 'Z') scan = KEY_A + (c - 'A');
    else if (c == ' ') scan = KEY_SPACE;
    send(batch, scan, c);
  }
}

// ---- the party's creation, as a player goes through it ----

void party_creation_keys(std::vector<int> &b) {
  send_text(b, "Autoplay");
  send(b, KEY_ENTER, 13);
  for (const tool_support::MemberPlan &m : tool_support::road_party) {
    for (int i = 0; i < m.race; ++i) send(b, KEY_DOWN, 0);
    send(b, KEY_ENTER, 13);
    for (int i = 0, n = tool_support::class_row(m.race, m.class_index); i < n; ++i) send(b, KEY_DOWN, 0);
    send(b, KEY_ENTER, 13);
    send(b, KEY_ENTER, 13);  // the first roll of the attributes
    send_text(b, m.name);
    send(b, KEY_ENTER, 13);
    send(b, KEY_ENTER, 13);  // the first portrait
    send(b, KEY_ENTER, 13);  // the member as made
  }
}

// ---- screens other than the map ----

int battle_step = 0;

// The level-up screen's row the member's points go to: casters their art,
// the others the weapon in hand, then toughness and dodge.
int planned_row() {
  const Character &c = characters[current_character];
  const int weapon = tool_support::skill_of_weapon_class(weapon_class(c.worn[WORN_RIGHT_HAND].shown_name));
  std::vector<int> plan = {weapon, SKILL_TOUGHNESS, SKILL_DODGE};
  if (c.class_index == CLASS_MAGE) plan = {SKILL_MAGIC, SKILL_TOUGHNESS, SKILL_DODGE};
  if (c.class_index == CLASS_PRIEST) plan = {SKILL_PRAYER, SKILL_TOUGHNESS, SKILL_DODGE};
  for (int id : plan)
    for (int i = 0; i < skill_list_count; ++i)
      if (skill_list[i].id == id && upgrade_counts[i] <= 2) return i;
  for (int i = 0; i < skill_list_count; ++i)
    if (upgrade_counts[i] <= 2) return i;
  return -1;
}

void level_up_keys(std::vector<int> &b) {
  const int row = upgrade_points > 0 ? planned_row() : -1;
  if (row < 0 || row == upgrade_selection) send(b, KEY_ENTER, 13);
  else if (row > upgrade_selection) send(b, KEY_DOWN, 0);
  else send(b, KEY_UP, 0);
}

constexpr int stalemate_rounds = 300;

void battle_keys(std::vector<int> &b) {
  if (placement_phase) {
    send(b, KEY_ENTER, 13);
    battle_step = 0;
    return;
  }
  if (won_by_cheat) {
    send(b, KEY_W, 'W');
    return;
  }
  if (quick_combat == 0) {
    // The member whose turn it is asks for quick combat, yes, offensive.
    static const int keys[3][2] = {{KEY_Q, 'q'}, {KEY_Y, 'y'}, {KEY_O, 'o'}};
    // A battle that goes on for ever (an enemy the party can't reach, and
    // quick combat given up each round) is quit: the last save is loaded.
    if (round_counter > stalemate_rounds) {
      send(b, KEY_Q, key_ctrl_q);
      send(b, KEY_Y, 'y');
      return;
    }
    const int *k = keys[battle_step++ % 3];
    send(b, k[0], k[1]);
    return;
  }
  send(b, KEY_SPACE, ' ');
}

// The ship master's destination screen opens on the port the party is in;
// the arrow down steps through the ports in their order, ENTER sails.
void destination_keys(std::vector<int> &b, int destination) {
  int from = 0, to = 0;
  for (int i = 0; i < port_count; ++i) {
    if (ports[i].level == current_level) from = i;
    if (ports[i].level == destination) to = i;
  }
  for (int i = 0, n = (to - from + port_count) % port_count; i < n; ++i) send(b, KEY_DOWN, 0);
  send(b, KEY_ENTER, 13);
}

// The answers of a talk: the step's in order, then an ending.
constexpr int talk_end_jump = -2, shop_jump = 666, raise_jump = 667;
int first_dead();
size_t answers_given = 0;
void answer_keys(std::vector<int> &b, const autoplay::Step *step) {
  int answer = 0;
  if (step && answers_given < step->answers.size()) {
    answer = step->answers[answers_given];
  } else {
    // A trader's answer that opens his first wares; else one that ends.
    const std::map<int, int> jumps = autoplay::talk_jumps();
    int wanted_jump = talk_end_jump;
    if (step && (step->how == autoplay::how_buy_food || step->how == autoplay::how_buy_gear)) wanted_jump = shop_jump;
    if (step && step->how == autoplay::how_raise) wanted_jump = raise_jump;
    if (step && step->how == autoplay::how_sail) wanted_jump = shop_jump;
    bool found = false;
    for (int pass = 0; pass < 2 && !found; ++pass)
      for (int a = 0; a < conversation_answer_count && !found; ++a) {
        auto it = jumps.find(conversation_node + a);
        if (it != jumps.end() && it->second == (pass == 0 ? wanted_jump : talk_end_jump)) {
          answer = a;
          found = true;
        }
      }
  }
  ++answers_given;
  if (answer >= conversation_answer_count) answer = 0;
  for (int i = 0; i < answer; ++i) send(b, KEY_DOWN, 0);
  send(b, KEY_ENTER, 13);
  // "Resurrect whom?": the first dead member's number.
  const std::map<int, int> jumps = autoplay::talk_jumps();
  auto it = jumps.find(conversation_node + answer);
  const int dead = first_dead();
  if (step && step->how == autoplay::how_raise && it != jumps.end() && it->second == raise_jump && dead >= 0) {
    send(b, KEY_1 + dead, '1' + dead);
    send(b, KEY_ENTER, 13);
  }
  if (step && step->how == autoplay::how_sail && it != jumps.end() && it->second == shop_jump) destination_keys(b, step->to_level);
}

// ---- the road ----

bool member_alive(const Character &c) { return c.name[0] && std::strcmp(c.name, "#NOTHING") != 0 && c.dead == 0; }

bool takes_wares(int member) {
  Character &c = characters[member];
  return member_alive(c) && !backpack_full(c) && c.within_double_capacity();
}

// The party's level as a whole: its members' average.
int average_level() {
  int sum = 0, n = 0;
  for (const Character &c : characters)
    if (c.name[0] && std::strcmp(c.name, "#NOTHING") != 0) {
      sum += c.level;
      ++n;
    }
  return n ? sum / n : 0;
}

// The first dead member, or -1.
constexpr int raising_price = 500;  // Ahr'Kua's
int first_dead() {
  for (int m = 0; m < 8; ++m)
    if (characters[m].name[0] && std::strcmp(characters[m].name, "#NOTHING") != 0 && characters[m].dead != 0) return m;
  return -1;
}

// The party's food, in the front of the packs where eating finds it.
constexpr int food_slots = 60;
constexpr const char *ration = "Food ration";
constexpr int food_low = 8;  // fewer rations than this send the training to town
constexpr int food_round = 30;  // a purse short of these many ends the training
// Before a boat the main road keeps its fare and food on the way back
// from the food and the raisings (before Ghumak's to Anhsirk, and before
// the one back to it from the training at home), and the fare of each boat
// after it till a reward pays again: the training at home between Caver's
// and Ghumak's boats earns too little for Ghumak's.
constexpr int boat_money = 1700;
const std::vector<autoplay::Step> &the_road();
int gold_kept() {
  const std::vector<autoplay::Step> &road = the_road();
  // A round of training that keeps the fares of the boats after it (Razva's
  // to Dukhada and Tornes' back: 1700 too).
  if (step_index < road.size() && road[step_index].keeps_fare) return boat_money;
  if (&road != &autoplay::main_road() || step_index < autoplay::first_road().size()) return 0;
  int kept = 0;
  for (size_t i = step_index; i < road.size(); ++i) {
    if (road[i].how == autoplay::how_sail) kept += boat_money;
    const bool reward = road[i].how == autoplay::how_talk && road[i].quest_var >= 0;
    if (kept > 0 && reward) break;
  }
  return kept;
}

int food_count() {
  int n = 0;
  for (const Character &c : characters)
    if (member_alive(c))
      for (int i = 0; i < food_slots && i < backpack_size; ++i)
        if (c.backpack[i].name[0] && is_food_item(c.backpack[i].name) == 1) ++n;
  return n;
}

int quiver_to_fill();

// The items of the name the living carry.
int items_carried(const char *name) {
  int n = 0;
  for (const Character &c : characters)
    if (member_alive(c))
      for (int i = 0; i < backpack_size; ++i) n += std::strcmp(c.backpack[i].name, name) == 0;
  return n;
}

// ---- the coins lying on a level or in its chests, taken ----

constexpr int collect_key_bound = 4000;  // coins not reached in these many keys are left

bool container_at(int x, int y) { return blocks[cell_block(x, y)].container == 1; }

bool given_up(int slot);
// Coins this near a group given up are left with it.
constexpr int given_up_reach = 6;
bool near_given_up(int x, int y) {
  for (int i = 0; i < level_npc_capacity; ++i) {
    const LevelNpc &n = level_npcs[i];
    if (n.template_ != 0 && (n.state == NPC_HOSTILE || n.state == NPC_HOSTILE_STATIONARY) && given_up(i) &&
        std::abs(n.x - x) <= given_up_reach && std::abs(n.y - y) <= given_up_reach)
      return true;
  }
  return false;
}

// The nearest coins the party can take: lying on a cell it can step on, or
// in a chest whose side it can reach (not by a group given up).
bool nearest_coins(int &tx, int &ty) {
  int best = 1 << 30;
  for (int i = 0; i < ground_item_capacity; ++i) {
    const Item &item = ground_items[i];
    if (!item.name[0] || item.x < 0 || !std::strstr(item.name, "coins") || !cell_in_bounds(item.x, item.y)) continue;
    if (near_given_up(item.x, item.y)) continue;
    int dx = 0, dy = 0;
    const bool here = item.x == party_x && item.y == party_y;
    if (container_at(item.x, item.y)) {
      if (!autoplay::reachable_neighbour(item.x, item.y, dx, dy)) continue;
    } else if (!here && (!autoplay::enterable(item.x, item.y) || !autoplay::first_step_toward(item.x, item.y, dx, dy))) {
      continue;
    }
    const int d = std::abs(item.x - party_x) + std::abs(item.y - party_y);
    if (d < best) {
      best = d;
      tx = item.x;
      ty = item.y;
    }
  }
  return best < (1 << 30);
}

// On the list of the items lying on a cell or in a chest: the cursor to the
// coins' row, SPACE; Esc when none is left.
void ground_list_keys(std::vector<int> &b) {
  int row = -1;
  for (int r = 0; r < trade_list_count && r < trade_list_capacity && row < 0; ++r)
    if (trade_list[r].name[0] && std::strstr(trade_list[r].name, "coins")) row = r;
  // Then what the fallen left, while the receiver has room.
  if (row < 0 && transfer_target >= 0 && transfer_target < 8 && takes_wares(transfer_target))
    row = autoplay::fallen_belonging_row();
  if (row < 0) send(b, KEY_ESC, 27);
  else if (autoplay::cursor_on_row(b, row)) send(b, KEY_SPACE, ' ');
}

// The trader's price (his own, the merchant's skill on it) was more than the
// purse on his wares' screen: the step buys no more.
bool purse_short = false;

// The groups a clearing of the dungeons leaves: each by its level and slot,
// with the defeats it gave the party. A player who loses to a group again
// and again goes on without it.
constexpr int group_tries = 4;
using GroupPlace = std::pair<int, int>;
std::map<GroupPlace, int> group_defeats;
GroupPlace last_group = {-1, -1};  // the group of the last battle on a level
bool given_up(int slot) {
  auto it = group_defeats.find({current_level, slot});
  return it != group_defeats.end() && it->second >= group_tries;
}

// The nearest enemy group on the level the party can reach, or -1 (with
// leave_given_up, not one of the groups given up). Nearest by the way
// there, not as the crow flies: two groups on either side of a wall would
// otherwise take turns, a step toward one bringing the other nearer.
int nearest_enemy(bool leave_given_up = false) {
  int best = -1, best_d = 1 << 30;
  const std::vector<int> dist = autoplay::distances_from(party_x, party_y);
  for (int i = 0; i < level_npc_capacity; ++i) {
    const LevelNpc &n = level_npcs[i];
    if (n.template_ == 0 || (n.state != NPC_HOSTILE && n.state != NPC_HOSTILE_STATIONARY)) continue;
    if (leave_given_up && given_up(i)) continue;
    int d = -1;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const int cx = n.x + dx, cy = n.y + dy;
        if ((!dx && !dy) || !cell_in_bounds(cx, cy)) continue;
        const int here = dist[cx * 96 + cy];
        if (here >= 0 && (d < 0 || here < d)) d = here;
      }
    if (d < 0) continue;
    if (d < best_d) {
      best_d = d;
      best = i;
    }
  }
  return best;
}

// Defeats on a level of the dungeons with no fight won and kept between,
// after which its clearing ends.
constexpr int level_defeat_bound = 3 * group_tries;
bool level_left = false;
bool step_done(const autoplay::Step &s) {
  if (won_by_cheat && s.kill_counts) return autoplay::passed_without_kill(s);
  if (autoplay::quest_how(s.how)) return autoplay::quest_step_done(s);
  // Battles won by the cheat bring no experience: such a run skips training.
  // A purse that no longer pays the food for a round of it ends it too.
  if (s.how == autoplay::how_train)
    return won_by_cheat || average_level() >= s.value ||
           (food_count() < food_low && party_gold - gold_kept() < food_round * item_price(ration, 0));
  if (s.how == autoplay::how_buy_food) return (s.item ? items_carried(s.item) : food_count()) >= s.value || purse_short;
  if (s.how == autoplay::how_buy_gear) return purse_short;
  // A clearing for a count the quest keeps (the groups a giver asks for)
  // ends at that count: each fight more in a poisoning cave is poison more.
  if (s.how == autoplay::how_clear)
    return (s.quest_var >= 0 && quest_vars[s.quest_var] >= s.value) || nearest_enemy() < 0;
  if (s.how == autoplay::how_clear_most) {
    // Groups given up one after another, none won between: the rest of
    // the level is left too, and the levels below it.
    if (defeats - defeats_before_furthest >= level_defeat_bound) level_left = true;
    return level_left || nearest_enemy(true) < 0;
  }
  if (s.how == autoplay::how_collect_coins) {
    int x = 0, y = 0;
    return step_keys > collect_key_bound || !nearest_coins(x, y);
  }
  if (s.how == autoplay::how_raise) return first_dead() < 0 || party_gold <= raising_price + std::max(s.value, gold_kept());
  if (s.how == autoplay::how_fill_quivers) return quiver_to_fill() < 0;
  if (s.quest_var >= 0) return quest_vars[s.quest_var] >= s.value;
  if (s.to_level >= 0) return current_level == s.to_level;
  return false;
}


// On a trader's wares: a member who takes them (the receiver strip steps
// with the right arrow), the food ration's row (or the step's item's),
// Space and yes to the price, till the party carries the step's count of
// them; then Esc.
void trade_keys(std::vector<int> &b, const autoplay::Step *step) {
  const char *ware = step && step->item ? step->item : ration;
  int row = -1;
  for (int r = 0; r < trade_list_count && r < trade_list_capacity && row < 0; ++r)
    if (trade_list[r].name[0] && std::strcmp(trade_list[r].name, ware) == 0) row = r;
  int receiver = -1;
  for (int m = 0; m < 8 && receiver < 0; ++m)
    if (takes_wares(m)) receiver = m;
  const bool wanted = step && step->how == autoplay::how_buy_food &&
                      (step->item ? items_carried(step->item) : food_count()) < step->value;
  const int purse = party_gold - gold_kept();
  // Short of his price, or none of it left on his wares: the step buys no more.
  if (wanted && (purse < item_price(ware, 0) || row < 0)) purse_short = true;
  if (!wanted || row < 0 || receiver < 0 || purse < item_price(ware, 0)) {
    send(b, KEY_ESC, 27);
    return;
  }
  if (transfer_target < 0 || transfer_target > 7 || !takes_wares(transfer_target)) {
    send(b, KEY_RIGHT, 0);
    return;
  }
  if (autoplay::cursor_on_row(b, row)) {
    send(b, KEY_SPACE, ' ');
    send(b, KEY_Y, 'y');
  }
}


// ---- the quivers, filled on the inventory screen ----

constexpr int quiver_capacity = 20;  // what the inventory puts in a quiver
bool inventory_open = false;

// The backpack slot of a stack of arrows or bolts the member's quiver has
// room for, or -1.
int quiver_stack(const Character &c) {
  for (int i = 0; i < backpack_size; ++i) {
    const char *name = c.backpack[i].name;
    if (!name[0]) continue;
    if (std::strstr(name, " arrows") && c.arrows < quiver_capacity) return i;
    if (std::strstr(name, " bolts") && c.bolts < quiver_capacity) return i;
  }
  return -1;
}

int quiver_to_fill() {
  for (int m = 0; m < 8; ++m)
    if (member_alive(characters[m]) && quiver_stack(characters[m]) >= 0) return m;
  return -1;
}

// On the member's inventory screen: the cursor to the stack's row, SPACE;
// Esc when his quivers take no more.
void quiver_keys(std::vector<int> &b) {
  const int slot = current_character >= 0 && current_character < 8 ? quiver_stack(characters[current_character]) : -1;
  const int row = autoplay::list_row_of_slot(slot);
  if (row < 0 || equipment_focus != 0) {
    send(b, KEY_ESC, 27);
    inventory_open = false;
    return;
  }
  if (autoplay::cursor_on_row(b, row)) send(b, KEY_SPACE, ' ');
}

bool quest_log_shown = false;
int last_x = -1, last_y = -1, last_level = -1, unchanged = 0;

// The nearest cell of the Block kind the party can reach the side of, or
// stands on.
bool nearest_cell(int kind, int &tx, int &ty) {
  int best = 1 << 30;
  bool found = false;
  for (int x = 0; x < 96; ++x)
    for (int y = 0; y < 96; ++y) {
      const int b = cell_block(x, y);
      if (blocks[b].kind != kind) continue;
      int nx = 0, ny = 0;
      if (!autoplay::reachable_neighbour(x, y, nx, ny) && !(x == party_x && y == party_y)) continue;
      const int d = std::abs(x - party_x) + std::abs(y - party_y);
      if (d < best) {
        best = d;
        tx = x;
        ty = y;
        found = true;
      }
    }
  return found;
}

// A step toward (tx, ty); the keys that follow it when it lands there.
bool walk_keys(std::vector<int> &b, int tx, int ty) {
  int dx = 0, dy = 0;
  if (!autoplay::first_step_toward(tx, ty, dx, dy)) return false;
  autoplay::step_keys(b, dx, dy);
  if (autoplay::hidden_trap(party_x + dx, party_y + dy)) return true;
  // A closed door on the way asks whether to open it: yes.
  if (blocks[cell_block(party_x + dx, party_y + dy)].kind == BLOCK_DOOR_CLOSED) send(b, KEY_Y, 'y');
  return true;
}

// To the side of the group in the slot and at it; false when there is none
// or no way to it.
bool attack_keys(std::vector<int> &b, int slot) {
  if (slot < 0) return false;
  const int px = level_npcs[slot].x, py = level_npcs[slot].y;
  if (std::abs(px - party_x) <= 1 && std::abs(py - party_y) <= 1) {
    send(b, KEY_A, 'a');
    send(b, autoplay::step_scancode(px - party_x, py - party_y), 0);
    return true;
  }
  int nx = 0, ny = 0;
  if (!autoplay::reachable_neighbour(px, py, nx, ny)) return false;
  return walk_keys(b, nx, ny);
}

// The living member best at trading, or -1.
int best_trader() {
  int best = -1;
  for (int m = 0; m < 8; ++m)
    if (member_alive(characters[m]) &&
        (best < 0 || characters[m].get_skill(SKILL_TRADING) > characters[best].get_skill(SKILL_TRADING)))
      best = m;
  return best;
}

// The keys since a quest's step in a dungeon last found a way to its place
// (counted from the step's start).
constexpr int blocked_wait_bound = 100;
int blocked_keys = 0;
const autoplay::Step *blocked_step = nullptr;

// The keys of the road's step on the map; false when the step can't go on.
bool road_keys(std::vector<int> &b, const autoplay::Step &s) {
  using namespace autoplay;
  switch (s.how) {
    case how_quest_log:
      send(b, KEY_Q, 'q');
      send(b, KEY_SPACE, ' ');
      quest_log_shown = true;
      return true;
    case how_talk:
    case how_sail:
    case how_buy_food:
    case how_buy_gear:
    case how_raise:
    case how_fight: {
      const int slot = find_creature_of_type(s.kind);
      if (slot < 0) return false;
      const int px = level_npcs[slot].x, py = level_npcs[slot].y;
      if (std::abs(px - party_x) <= 1 && std::abs(py - party_y) <= 1) {
        // The best at trading talks to a trader: his skill lowers the price.
        const int buyer = best_trader();
        if ((s.how == how_buy_food || s.how == how_buy_gear) && buyer >= 0 && buyer != current_character) {
          send(b, KEY_1 + buyer, '1' + buyer);
          return true;
        }
        answers_given = 0;
        const bool talk = s.how != how_fight;
        send(b, talk ? KEY_T : KEY_A, talk ? 't' : 'a');
        send(b, step_scancode(px - party_x, py - party_y), 0);
        return true;
      }
      int nx = 0, ny = 0;
      if (!reachable_neighbour(px, py, nx, ny)) return false;
      return walk_keys(b, nx, ny);
    }
    case how_leave_level: {
      int dx = 0, dy = 0;
      bool leaves = false;
      if (!way_out_step(dx, dy, leaves)) return false;
      send(b, step_scancode(dx, dy), 0);
      if (leaves) send(b, KEY_Y, 'y');  // "Do you wish to leave ...?"
      return true;
    }
    case how_train: {
      // Round the place (x, y): a far cell of open land at a time.
      static int goal_x = -1, goal_y = -1, goal_keys = 0;
      if (goal_x < 0 || (party_x == goal_x && party_y == goal_y) || ++goal_keys > 60) {
        goal_keys = 0;
        // One reached off the marsh if the land allows.
        for (int tries = 0; tries < 100; ++tries) {
          const int gx = s.x + static_cast<int>(next_walk_random() % 17) - 4;
          const int gy = s.y + static_cast<int>(next_walk_random() % 17) - 4;
          int dx = 0, dy = 0;
          if (cell_in_bounds(gx, gy) && dry_wild_land(gx, gy) && enterable(gx, gy) &&
              (tries < 50 ? first_dry_step_toward(gx, gy, dx, dy) : first_step_toward(gx, gy, dx, dy))) {
            goal_x = gx;
            goal_y = gy;
            break;
          }
        }
      }
      // Off the marsh where the way allows.
      int dx = 0, dy = 0;
      if (first_dry_step_toward(goal_x, goal_y, dx, dy)) {
        send(b, step_scancode(dx, dy), 0);
        return true;
      }
      return walk_keys(b, goal_x, goal_y);
    }
    case how_clear:
    case how_clear_most:
      return attack_keys(b, nearest_enemy(s.how == how_clear_most));
    case how_leave_at:
      // From the cell (x, y): onto the way out beside it, or over the edge.
      if (party_x == s.x && party_y == s.y) {
        for (int dx = -1; dx <= 1; ++dx)
          for (int dy = -1; dy <= 1; ++dy) {
            const int nx = party_x + dx, ny = party_y + dy;
            if ((dx || dy) && (!cell_in_bounds(nx, ny) || cell_block(nx, ny) == block_level_exit)) {
              send(b, step_scancode(dx, dy), 0);
              send(b, KEY_Y, 'y');
              return true;
            }
          }
        return false;
      }
      return walk_keys(b, s.x, s.y);
    case how_collect_coins: {
      int tx = 0, ty = 0;
      if (!nearest_coins(tx, ty)) return false;
      const bool chest = container_at(tx, ty);
      const bool there = chest ? std::abs(tx - party_x) <= 1 && std::abs(ty - party_y) <= 1 && (tx != party_x || ty != party_y)
                               : tx == party_x && ty == party_y;
      if (!there) {
        int nx = tx, ny = ty;
        if (chest && !reachable_neighbour(tx, ty, nx, ny)) return false;
        return walk_keys(b, nx, ny);
      }
      // A member with room takes them.
      if (current_character < 0 || current_character > 7 || !takes_wares(current_character))
        for (int m = 0; m < 8; ++m)
          if (takes_wares(m)) {
            send(b, KEY_1 + m, '1' + m);
            break;
          }
      if (!chest) {
        send(b, KEY_P, 'p');
        return true;
      }
      // A chest is opened, kicked open when locked, and searched; one item
      // in it is asked about ("Would you like to take it?"), more are listed.
      const int kind = blocks[cell_block(tx, ty)].kind;
      const int dir = step_scancode(tx - party_x, ty - party_y);
      if (kind == BLOCK_CHEST_LOCKED) send(b, KEY_K, 'k');
      else if (kind == BLOCK_CHEST_CLOSED || kind == BLOCK_COFFIN_CLOSED) send(b, KEY_O, 'o');
      else send(b, KEY_S, 's');
      send(b, dir, 0);
      if (kind != BLOCK_CHEST_LOCKED && kind != BLOCK_CHEST_CLOSED && kind != BLOCK_COFFIN_CLOSED) send(b, KEY_Y, 'y');
      return true;
    }
    case how_fill_quivers: {
      // The member chosen (his number), then his inventory.
      const int m = quiver_to_fill();
      if (m < 0) return false;
      if (current_character != m) send(b, KEY_1 + m, '1' + m);
      send(b, KEY_I, 'i');
      inventory_open = true;
      return true;
    }
    case how_enter_at:
      if (party_x == s.x && party_y == s.y) {
        send(b, KEY_E, 'E');
        return true;
      }
      return walk_keys(b, s.x, s.y);
    case how_stairs_down:
    case how_stairs_up: {
      const int kind = s.how == how_stairs_down ? BLOCK_STAIRS_DOWN : BLOCK_STAIRS_UP;
      if (blocks[cell_block(party_x, party_y)].kind == kind) {
        send(b, KEY_E, 'E');
        return true;
      }
      int tx = 0, ty = 0;
      // No way to the stairs: a group given up may stand in it (in a
      // corridor, say), and is fought again.
      if (!nearest_cell(kind, tx, ty)) return attack_keys(b, nearest_enemy());
      return walk_keys(b, tx, ty);
    }
    default:
      if (&s != blocked_step) {
        blocked_step = &s;
        blocked_keys = 0;
      }
      if (autoplay::quest_step_keys(b, s, road_keys)) {
        blocked_keys = 0;
        return true;
      }
      // No way to the place of a quest's step in a dungeon (a key, a lock, a
      // secret door): the party waits a while for a group in the way to walk
      // on, then fights the nearest (one given up may stand in a corridor
      // there; waiting for it, poisoned, the party would die of the poison).
      if ((s.how == how_take || s.how == how_use_key || s.how == how_search) && !is_world_map_level(current_level) &&
          ++blocked_keys > blocked_wait_bound)
        return attack_keys(b, nearest_enemy());
      return false;
  }
  return false;
}

// The step's report line, at its end.
void report_step(const autoplay::Step &s) {
  std::printf("autoplay: step %zu %-28s day %d, levels", step_index + 1, s.name, game_clock.total_days);
  for (const Character &c : characters)
    if (c.name[0] && std::strcmp(c.name, "#NOTHING") != 0) std::printf(" %d", c.level);
  std::printf(", battles %ld won %ld, defeats reloaded %ld, keys %ld\n", battles, battles_won, defeats, keys_sent);
  std::fflush(stdout);
  if (s.how == autoplay::how_buy_gear || s.how == autoplay::how_sail) autoplay::report_gear(s.name);
}

// One line at the run's end for the tables of many seeds: the step the run
// was on (or the road's end), the game day and the party's levels as they
// stand, and the battles.
void report_run_end() {
  const std::vector<autoplay::Step> &road = the_road();
  if (step_index < road.size())
    std::printf("autoplay: the run ends on step %zu of %zu, %s;", step_index + 1, road.size(), road[step_index].name);
  else
    std::printf("autoplay: the run ends at the road's end, step %zu of %zu;", road.size(), road.size());
  std::printf(" day %d, levels", game_clock.total_days);
  for (const Character &c : characters)
    if (c.name[0] && std::strcmp(c.name, "#NOTHING") != 0) std::printf(" %d", c.level);
  std::printf(", battles %ld won %ld, defeats reloaded %ld\n", battles, battles_won, defeats);
}

bool party_hurt() {
  for (const Character &c : characters)
    if (member_alive(c) && c.hit_points * 100 < c.max_hit_points * hurt_share) return true;
  return false;
}

// A save is made where the game can go on from it: with no enemy in sight
// (it would fall on the party at each load), and not while more than a few
// members lie dead (the living few lose each meeting on the way home; an
// older save, before the fight that cost them, is the better one to go back
// to).
// Nor with poison in a member's blood: it kills him on the way at each load;
// nor on burning ground, where the waits after each load burn the party.
bool party_poisoned() {
  for (const Character &c : characters)
    if (member_alive(c) && c.status[STATUS_POISONED] != 0) return true;
  return false;
}
// A hostile group that walks this few steps away by the ways the party
// walks (one that stands where it is, right beside it): seen or not (in the
// dark, round a corner), a save there would load into its attack again and
// again.
constexpr int near_enemy_steps = 6, near_standing_enemy_steps = 2;
bool hostile_near() {
  const std::vector<int> dist = autoplay::distances_from(party_x, party_y);
  for (int i = 0; i < level_npc_capacity; ++i) {
    const LevelNpc &n = level_npcs[i];
    if (n.template_ == 0 || (n.state != NPC_HOSTILE && n.state != NPC_HOSTILE_STATIONARY)) continue;
    for (int dx = -1; dx <= 1; ++dx)
      for (int dy = -1; dy <= 1; ++dy) {
        const int cx = n.x + dx, cy = n.y + dy;
        if ((!dx && !dy) || !cell_in_bounds(cx, cy)) continue;
        const int here = dist[cx * 96 + cy];
        if (here >= 0 && here < (n.state == NPC_HOSTILE ? near_enemy_steps : near_standing_enemy_steps)) return true;
      }
  }
  return false;
}

bool carries_dead_on();
bool raises(int n);
// The party stands on the level of the road's step (or of its round trip):
// a save elsewhere, past a way out taken by mistake, would be loaded
// there again and again.
const autoplay::Step *current_step();
bool on_step_level() {
  const autoplay::Step *s = current_step();
  return !s || s->level == current_level;
}
bool safe_to_save(int dead) {
  // Past the first errand a save holds no more dead than the party fights
  // on with, and none when its gold can't raise them: one with more would
  // lose its fights at each load.
  const int bound = !carries_dead_on() ? saved_dead_bound : raises(fight_on_dead_bound + 1) ? fight_on_dead_bound : 0;
  return hostile_creature_in_sight() != 1 && dead <= bound && !party_poisoned() && on_step_level() &&
         !hostile_near() && !autoplay::harmful_ground(party_x, party_y);
}

// The question of a meeting on a world map is up ("... (f)ight or
// (e)vade?"): its text is the last the game formatted, and a step came
// since the last answer (only a step meets anyone).
bool stepped_since_answer = false;
bool meeting_question() { return stepped_since_answer && std::strstr(format_buffer, "(e)vade?") != nullptr; }

// The meetings the party lost to (their questions, which name the kind):
// a player remembers them across his loads and evades them again.
std::set<std::string> lost_meetings;
std::string last_meeting;

// A party carrying its dead, or hurt, evades the meetings it can, and any
// of a kind it lost to.
bool fights_on_with_dead();
bool evading(int dead) {
  return dead > (fights_on_with_dead() ? fight_on_dead_bound : 0) || party_hurt() || party_poisoned() ||
         lost_meetings.count(format_buffer) != 0;
}

// The road played: the main road, the first errand only, or the optional quests'.
const std::vector<autoplay::Step> &the_road() { return autoplay::chosen_road(); }
// Only a road that trains runs long enough to renew its bound on loads with
// the fights won.
bool short_road() {
  const std::vector<autoplay::Step> &road = the_road();
  return std::none_of(road.begin(), road.end(), [](const autoplay::Step &s) { return s.how == autoplay::how_train; });
}

// A round trip a step makes before it goes on (to town for food); it is
// not saved on the way.
std::vector<autoplay::Step> detour;

const autoplay::Step *current_step() {
  const std::vector<autoplay::Step> &road = the_road();
  if (!detour.empty()) return &detour.front();
  return step_index < road.size() ? &road[step_index] : nullptr;
}

int dead_count() {
  int dead = 0;
  for (const Character &c : characters)
    if (c.name[0] && std::strcmp(c.name, "#NOTHING") != 0 && c.dead != 0) ++dead;
  return dead;
}

// The gold kept back from the raisings for the trip's food.
constexpr int food_money = 500;
// The gold raises n dead on a trip to the temple.
bool raises(int n) { return party_gold > raising_price * n + food_money + gold_kept(); }

// A road that trains, past the first errand, keeps a fight won at the cost
// of a member or two, but in training by a town, where a load costs a
// meeting only and a raising 500 gold.
bool carries_dead_on() {
  return !short_road() && step_index >= autoplay::first_road().size() &&
         step_index < the_road().size() && the_road()[step_index].how != autoplay::how_train;
}
// ... and fights on with them where it clears a place.
bool fights_on_with_dead() {
  if (!carries_dead_on() || !detour.empty() || !raises(fight_on_dead_bound + 1)) return false;
  const autoplay::How how = the_road()[step_index].how;
  return how == autoplay::how_clear || how == autoplay::how_clear_most;
}

// Someone goes along with the party (a lost one led home, who follows it
// or keeps coming to talk): a trip to a town's temple would leave him in
// its streets, where only those beside the party go along when it leaves,
// and the errand would wait for him for ever. A member lost then loads the
// last save.
bool someone_follows() {
  for (const LevelNpc &n : level_npcs)
    if (n.template_ != 0 && (n.state == NPC_FOLLOWING || n.state == NPC_COMING_TO_TALK)) return true;
  return false;
}

constexpr int off_level_bound = 200;
int dead_seen = 0;  // the dead at the last key on the map: fewer are the raised
int off_level_keys = 0;
// Cures tried since no member was poisoned.
constexpr int cure_try_bound = 12;
int cure_tries = 0;

// Each save the run makes, with the road's step it was made in, is noted
// in the saves' log: a later run may resume from the last one.
FILE *saves_log = nullptr;

// The save key goes to whatever the game waits for: a question left open
// (which hand to wear a weapon in) takes it as its answer, and no save is
// written. A save sent counts as made only once the slot's file is a new
// one (save_check.h); till then the road's figures of the last save stay
// those of the one before.
struct SentSave {
  bool waiting = false;
  bool kept = false;  // a save of the road's progress, not the run's last
  size_t step = 0;
  int dead = 0;
  long battles_won = 0;
  bool renews_bound = false;
  long keys = 0;
  autoplay::SlotMark before;
  autoplay::GamePlace place;
};
SentSave sent_save;

// Where and when the road's last save written stands: a load gives back
// that game, and a run that finds another one stops (its figures would be
// those of a game it no longer plays).
bool save_written_known = false, load_sent = false;
autoplay::GamePlace last_written;

void save_keys(std::vector<int> &b, bool kept = false) {
  send(b, KEY_S, key_ctrl_s);
  sent_save.waiting = true;
  sent_save.kept = kept;
  sent_save.step = step_index;
  sent_save.keys = keys_sent;
  sent_save.place = autoplay::game_place();
  sent_save.before = autoplay::slot_mark();
}

// The save last sent, once the game has had its key: written, it is the
// road's last save; not written, the one before stays so and a save is
// wanted again.
void settle_sent_save() {
  if (!sent_save.waiting) return;
  sent_save.waiting = false;
  if (!autoplay::slot_rewritten(sent_save.before)) {
    // What took the key waits still: it is answered as any is, and the road
    // saves again at its next step or fight won.
    return;
  }
  if (sent_save.kept) {
    defeats_since_save = 0;
    saved_step = sent_save.step;
    dead_at_save = sent_save.dead;
    if (sent_save.renews_bound) defeats_before_furthest = defeats;
    battles_won_at_save = sent_save.battles_won;
  }
  save_written_known = true;
  last_written = sent_save.place;
  if (saves_log) {
    std::fprintf(saves_log, "step %zu day %d keys %ld\n", sent_save.step, sent_save.place.day, sent_save.keys);
    std::fflush(saves_log);
  }
}

void map_keys(std::vector<int> &b) {
  const std::vector<autoplay::Step> &road = the_road();
  bool step_ended = false;
  while (!detour.empty() && step_done(detour.front())) {
    detour.erase(detour.begin());
    step_keys = 0;
    no_way_tries = 0;
    purse_short = false;
    if (detour.empty()) save_pending = true;  // back from town: kept
  }
  while (detour.empty() && step_index < road.size() &&
         (step_done(road[step_index]) || (road[step_index].how == autoplay::how_quest_log && quest_log_shown))) {
    report_step(road[step_index]);
    failure = autoplay::check_step(road[step_index], won_by_cheat);
    if ((failed = run_over = !failure.empty())) return;
    ++step_index;
    quest_log_shown = false;  // each quest log step opens it anew
    no_way_tries = 0;
    if (step_index > furthest_step) {
      furthest_step = step_index;
      defeats_before_furthest = defeats;
      keys_at_furthest = keys_sent;
    }
    quest_log_shown = false;  // for the road's next look at the log
    answers_given = 0;        // for a talk the next step starts by other keys than t
    step_keys = 0;
    purse_short = false;
    step_ended = true;
  }
  if (step_index < road.size()) autoplay::note_before_step(road[step_index]);
  // A level left ends the levels below it, not the road's later clearings.
  if (level_left && step_index < road.size() && !road[step_index].way_may_fail) level_left = false;
  // Training far from town: back for food before the rations run out.
  if (detour.empty() && step_index < road.size() && road[step_index].how == autoplay::how_train &&
      current_level == road[step_index].level && food_count() < food_low && party_gold >= item_price(ration, 0)) {
    detour = autoplay::food_trip(current_level);
    step_keys = 0;
  }
  // A member lost since the last save is a defeat too, and the last save is
  // loaded, but on the steps that carry the dead to the temple, while a few
  // are left living to carry them, and past the first errand while the
  // party fights on with its few dead or its gold raises them.
  const int dead = dead_count();
  if (detour.empty() && carries_dead_on() && dead > fight_on_dead_bound && dead <= carried_dead_bound && raises(1) &&
      !someone_follows()) {
    detour = autoplay::temple_trip(current_level);
    step_keys = 0;
    no_way_tries = 0;
    if (!detour.empty()) {
      std::printf("autoplay: %d dead carried from level %d to the temple, keys %ld\n", dead, current_level, keys_sent);
      std::fflush(stdout);
    }
  }
  const autoplay::Step *now = current_step();
  const bool carried = step_index >= road.size() || step_index >= steps_wanted ||
                       (now->dead_carried && dead <= carried_dead_bound) ||
                       (carries_dead_on() && dead <= fight_on_dead_bound && raises(fight_on_dead_bound + 1));
  if (dead > dead_at_save && !carried) {
    reload_wanted = true;
    send(b, KEY_Q, key_ctrl_q);
    send(b, KEY_Y, 'y');
    return;
  }
  // Each step reached and each battle won is kept: the game is saved, once
  // the hurt have rested (a save of a party on its last legs would be lost
  // again at each load).
  if (step_ended || battles_won != battles_won_saved) save_pending = true;
  // A fight won is the step's progress: a clearing of many groups, fought
  // on with its dead, has its bound on keys anew.
  if (battles_won != battles_won_saved && carries_dead_on()) step_keys = 0;
  battles_won_saved = battles_won;
  if (save_pending && detour.empty() && !party_hurt() && safe_to_save(dead) && step_index < road.size() &&
      step_index < steps_wanted) {
    save_pending = false;
    // A group of the dungeons beaten and kept, or a meeting won in
    // training, is the road's progress as a step is: the bound on loads
    // counts from it.
    const autoplay::How how = road[step_index].how;
    const bool renews = (how == autoplay::how_clear_most ||
                         ((how == autoplay::how_clear || how == autoplay::how_train) && !short_road())) &&
                        battles_won > battles_won_at_save;
    save_keys(b, true);
    sent_save.dead = dead;
    sent_save.battles_won = battles_won;
    sent_save.renews_bound = renews;
    return;
  }
  if (step_index >= road.size() || step_index >= steps_wanted) {
    // The road's end: the game is saved, and the run is over.
    save_keys(b);
    run_over = true;
    return;
  }
  const autoplay::Step &s = *current_step();
  // A long round of training tells how far it is, a level at a time.
  static int trained_level = 0;
  if (s.how == autoplay::how_train && average_level() != trained_level) {
    trained_level = average_level();
    std::printf("autoplay: training, average level %d, battles %ld won %ld, defeats reloaded %ld, keys %ld\n",
                trained_level, battles, battles_won, defeats, keys_sent);
    std::fflush(stdout);
  }
  if (++step_keys > (s.how == autoplay::how_train ? train_key_bound : step_key_bound)) {
    failed = true;
    failure = std::string("the step \"") + s.name + "\" was not reached";
    save_keys(b);
    run_over = true;
    return;
  }
  if (the_road()[step_index].how != autoplay::how_train && keys_sent - keys_at_furthest > furthest_key_bound) {
    failed = true;
    failure = std::string("the step \"") + s.name + "\" was not passed in " + std::to_string(furthest_key_bound) +
              " keys";
    save_keys(b);
    run_over = true;
    return;
  }
  // Nothing changed since the last key: a message or question waits.
  if (party_x == last_x && party_y == last_y && current_level == last_level) ++unchanged;
  else unchanged = 0;
  last_x = party_x;
  last_y = party_y;
  last_level = current_level;
  if (unchanged >= 2) {
    // Something asks first: a meeting on the way is fought ("(f)ight or
    // (e)vade?"), a message waits for a key, a question is answered no;
    // now and then a step in another direction gets round whoever stands
    // in the way.
    static const int answers[][2] = {{KEY_F, 'f'}, {KEY_SPACE, ' '}, {KEY_N, 'n'}, {0, 0}};
    const int *a = answers[(unchanged - 2) % 4];
    if (meeting_question()) {
      static const int fight_key[2] = {KEY_F, 'f'}, evade_key[2] = {KEY_E, 'e'};
      a = evading(dead) ? evade_key : fight_key;
      last_meeting = a == fight_key ? format_buffer : "";
      stepped_since_answer = false;
    } else if (!a[0]) {
      stepped_since_answer = true;
    }
    if (a[0]) {
      send(b, a[0], a[1]);
    } else {
      // (Not over the map's edge or onto a way out: the road would be
      // left on another level.)
      const int dx = static_cast<int>(next_walk_random() % 3) - 1, dy = static_cast<int>(next_walk_random() % 3) - 1;
      const int nx = party_x + dx, ny = party_y + dy;
      if ((dx || dy) && cell_in_bounds(nx, ny) && cell_block(nx, ny) != block_level_exit) send(b, autoplay::step_scancode(dx, dy), 0);
      else send(b, KEY_SPACE, ' ');
    }
    return;
  }
  // A dead member can't talk or act for the party: a living one is chosen.
  if (current_character >= 0 && current_character < 8 && !member_alive(characters[current_character])) {
    for (int m = 0; m < 8; ++m)
      if (member_alive(characters[m])) {
        send(b, KEY_1 + m, '1' + m);
        return;
      }
  }
  // The hungry eat, when they have not just tried.
  if (unchanged == 0) {
    for (Character &c : characters)
      if (member_alive(c) && c.is_hungry() == 1) {
        send(b, KEY_E, 'e');
        return;
      }
  }
  // The poisoned are cured, by a member's spell or a cure carried, a few
  // tries for each poisoning (a cast may fail).
  if (!party_poisoned()) cure_tries = 0;
  else if ((unchanged == 0 || unchanged % 5 == 1) && cure_tries < cure_try_bound && autoplay::cure_poison_keys(b)) {
    ++cure_tries;
    return;
  }
  // The hurt rest till they are healed, where no enemy is in sight; with
  // poison in the blood, which the hours of rest let kill, only when each
  // poisoned member outlives it (yes to the game's warning); not on burning
  // ground.
  if ((unchanged == 0 || unchanged % 5 == 1) && party_hurt() && (!party_poisoned() || autoplay::poison_outlived()) &&
      !autoplay::harmful_ground(party_x, party_y)) {
    send(b, KEY_R, 'r');
    send(b, KEY_Y, 'y');
    if (party_poisoned()) send(b, KEY_Y, 'y');
    return;
  }
  stepped_since_answer = true;
  // (The waits after a defeat are not made on burning ground.)
  if (pause_turns > 0 && !autoplay::harmful_ground(party_x, party_y)) {
    --pause_turns;
    send(b, KEY_SPACE, ' ');
    return;
  }
  // No way on to a deeper level, or this one lost: the road goes on from
  // its next step on this level (back up and out).
  const bool on_level = current_level == s.level;
  // Off the step's level a while (a way out taken by mistake): the party
  // can't go on from here, and the last save is loaded.
  off_level_keys = on_level ? 0 : off_level_keys + 1;
  if (off_level_keys > off_level_bound) {
    off_level_keys = 0;
    reload_wanted = true;
    send(b, KEY_Q, key_ctrl_q);
    send(b, KEY_Y, 'y');
    return;
  }
  // What the fallen left is taken up before the party goes on, and the
  // raised wear their gear again.
  if (dead < dead_seen) autoplay::request_dressing();
  dead_seen = dead;
  if (autoplay::fallen_belongings_keys(b) || autoplay::dressing_keys(b)) return;
  if (autoplay::fallen_road_item_keys(b, road, step_index, road_keys)) return;
  if (!level_left && on_level && road_keys(b, s)) return;
  // A trip to the temple that finds no way on: the party can't go on from
  // here, and the last save is loaded.
  if (!detour.empty() && ++no_way_tries > no_way_bound) {
    reload_wanted = true;
    send(b, KEY_Q, key_ctrl_q);
    send(b, KEY_Y, 'y');
    return;
  }
  if (s.way_may_fail && detour.empty() && on_level && (level_left || ++no_way_tries > no_way_bound)) {
    std::printf("autoplay: step %zu %-28s %s: left\n", step_index + 1, s.name, level_left ? "the level lost" : "no way there");
    level_left = false;
    do ++step_index;
    while (step_index < road.size() && road[step_index].level != current_level);
    no_way_tries = 0;
    step_keys = 0;
  }
  send(b, KEY_SPACE, ' ');  // wait a turn
}

// ---- the device's refill: every key of the run comes from here ----

void note_shown(const char *text) {
  if (message_log) std::fprintf(message_log, "%s\n", text);
}

void (*start_battle)(int, int, int) = nullptr;
void counted_battle(int battle_kind, int enemy_side, int group) {
  ++battles;
  last_group = {-1, -1};
  if (!is_world_map_level(current_level) && group >= 0 && group < level_npc_capacity) last_group = {current_level, group};
  const LevelNpc *record = battle_group_record(group);
  autoplay::note_battle(record ? record->template_ : 0);
  const int dead_before = dead_count();
  autoplay::note_belongings();
  start_battle(battle_kind, enemy_side, group);
  if (victory_flag == 1) {
    ++battles_won;
    autoplay::seek_fallen_belongings();
    last_meeting.clear();
    // Won with none lost: a later load is not that group's doing.
    if (dead_count() <= dead_before) last_group = {-1, -1};
  }
}

bool party_made = false;
int game_slot = -1;

// A development aid, off by default: a run resumed from the last save of an
// earlier one (its saves and the step that save was made in) tries the later
// steps without playing the road up to them again. Its replay says so on
// its first line; it is no play-through.
fs::path resume_dir;
size_t resume_step = 0;
bool resume_loaded = false;

// Past the splash picture to the title menu, Load game, and the one game
// the saves hold; the road goes on from the step of that save.
void resume_keys(std::vector<int> &b) {
  if (!choosing_save) {
    if (title_selection != title_load_entry) {
      send(b, KEY_DOWN, 0);
      return;
    }
    send(b, KEY_ENTER, 13);
    choosing_save = true;
    return;
  }
  int slot = 0;
  while (slot < saved_game_slot_count - 1 && !saved_game_names[slot][0]) ++slot;
  if (selected_saved_game < slot) {
    send(b, KEY_DOWN, 0);
  } else if (selected_saved_game > slot) {
    send(b, KEY_UP, 0);
  } else {
    send(b, KEY_ENTER, 13);
    choosing_save = false;
    party_made = true;
    resume_loaded = true;
    step_index = saved_step = furthest_step = resume_step;
  }
}

// After a defeat: past its pages to the title menu, Load game, and the
// game's own slot in the list of saves.
void reload_keys(std::vector<int> &b) {
  if (choosing_save && game_over_flag == 0) {
    if (selected_saved_game < game_slot) {
      send(b, KEY_DOWN, 0);
    } else if (selected_saved_game > game_slot) {
      send(b, KEY_UP, 0);
    } else {
      send(b, KEY_ENTER, 13);
      load_sent = true;
      choosing_save = false;
      reload_wanted = false;
      step_index = saved_step;
      no_way_tries = 0;
      level_left = false;
      detour.clear();
      purse_short = false;
      autoplay::reset_gear_shopping();
      autoplay::forget_fallen_belongings();
      autoplay::reset_dressing();
      step_keys = 0;
      save_pending = false;
      ++defeats;
      ++defeats_since_save;
      if (!last_meeting.empty()) lost_meetings.insert(last_meeting);
      last_meeting.clear();
      // (The first errand's groups are all fought: its road is played as ever.)
      if (last_group.first >= 0 && step_index >= autoplay::first_road().size()) ++group_defeats[last_group];
      last_group = {-1, -1};
      pause_turns = 1 + (defeats_since_save - 1) % pause_bound;
      last_x = last_y = last_level = -1;
      if (defeats - defeats_before_furthest > reload_bound ||
          defeats > (short_road() ? run_reload_bound : long_run_reload_bound)) {
        failed = true;
        failure = "too many defeats";
        run_over = true;
      }
    }
    return;
  }
  choosing_save = false;
  if (title_selection != title_load_entry) {
    send(b, KEY_DOWN, 0);
    return;
  }
  send(b, KEY_ENTER, 13);
  choosing_save = true;
}

// The lord of Hell has fallen and the victory ending shown: the game is
// over (no save is kept after it), and so is the road.
void story_won() {
  const std::vector<autoplay::Step> &road = the_road();
  if (step_index < road.size()) report_step(road[step_index]);
  step_index = road.size();
  std::printf("autoplay: the victory ending: the lord of Hell has fallen\n");
  run_over = true;
  failure = autoplay::check_story_won();
  failed = !failure.empty();
}

void decide(std::vector<int> &b) {
  const autoplay::Step *step = current_step();
  if (!party_made && !resume_dir.empty()) return resume_keys(b);
  settle_sent_save();
  if (load_sent && game_over_flag == 0) {
    load_sent = false;
    if (save_written_known && !(autoplay::game_place() == last_written)) {
      failed = run_over = true;
      failure = "a load gave back another game than the last save";
      return;
    }
  }
  if (!party_made) {
    // Past the splash picture to the title menu, whose first entry is New
    // game; then the party's creation.
    if (new_game_setup == 0) {
      send(b, KEY_ENTER, 13);
      return;
    }
    party_creation_keys(b);
    party_made = true;
    return;
  }
  if (autoplay::quest_screen_keys(b, step)) return;
  if (autoplay::care_screen_keys(b)) return;
  if (quest_vars[quest_game_won] == 1) return story_won();
  if (game_over_flag == 1 || reload_wanted || choosing_save) return reload_keys(b);
  if (inventory_open) return quiver_keys(b);
  if (ground_list_shown()) return ground_list_keys(b);
  if (upgrade_mode == UPGRADE_LEVEL_POINTS) return level_up_keys(b);
  if (battle_flag != 0) return battle_keys(b);
  if (autoplay::dressing_inventory_keys(b)) return;
  if (tool_support::conversation_on_screen()) return answer_keys(b, step);
  // A talk shows a place on the world map, the game on that map till a
  // key: nothing of the road is done there.
  if (context_mode == context_quiet_level_change) {
    send(b, KEY_SPACE, ' ');
    return;
  }
  // A shopkeeper's wares, or a member shown on his screen to wear what he
  // bought: the shopping ends when nothing more is wanted.
  if (trade_mode == 1 && step && step->how == autoplay::how_buy_gear) {
    if (!autoplay::gear_trade_keys(b, std::max(step->value, gold_kept()))) purse_short = true;
    return;
  }
  if (trade_mode == 1 && current_character == pseudo_record) return trade_keys(b, step);
  if (game_slot < 0) {
    game_slot = saved_game_slot;
    // A resumed run starts from its save's dead.
    if (resume_loaded) dead_at_save = dead_count();
  }
  map_keys(b);
}

void give_key(bool blocking) {
  platform::ScriptedDevice &s = platform::script();
  if (!blocking && s.idle_polls < idle_poll_bound) return;
  if (trace) {
    for (auto &bx : s.boxes) std::printf("box: %s\n", bx.text.c_str());
    s.boxes.clear();
    if (!s.transcript.empty()) std::printf("printed: %s\n", s.transcript.c_str());
  }
  // The record of waits, prints and sounds is the tests'; a run drops it.
  s.waits.clear();
  s.transcript.clear();
  s.print_times.clear();
  s.samples.clear();
  s.palette_sets.clear();
  std::vector<int> batch;
  if (replaying) {
    if (replay_next >= replay_batches.size() && !follow_replay()) return;
    batch = replay_batches[replay_next++];
  } else {
    if (run_over || keys_sent >= key_bound) return;
    decide(batch);
  }
  for (int k : batch) platform::script_key(k >> 8, k & 0xff);
  if (trace && !batch.empty())
    std::printf("autoplay: key %ld: level %d at %d,%d, battle %d, talk %d, first key %d:%d\n", keys_sent, current_level,
                party_x, party_y, battle_flag, tool_support::conversation_on_screen() ? 1 : 0, batch[0] >> 8, batch[0] & 0xff);
  keys_sent += static_cast<long>(batch.size());
  if (replay_file) {
    for (size_t i = 0; i < batch.size(); ++i) std::fprintf(replay_file, "%s%d:%d", i ? " " : "", batch[i] >> 8, batch[i] & 0xff);
    std::fprintf(replay_file, "\n");
  }
}

// The replay's first line: "seed S", then "won-by-cheat" and "resumed STEP
// DIR" where they were so.
bool parse_replay_head(const std::string &line) {
  std::string word;
  std::istringstream first(line);
  unsigned long long s = 0;
  if (!(first >> word) || word != "seed" || !(first >> s)) return false;
  seed = s;
  while (first >> word) {
    if (word == "won-by-cheat") won_by_cheat = true;
    else if (word == "resumed" && (first >> resume_step) && std::getline(first >> std::ws, word)) resume_dir = word;
    else return false;
  }
  return true;
}

bool read_replay(const std::string &path) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  if (!std::getline(in, line) || !parse_replay_head(line)) return false;
  while (std::getline(in, line)) {
    std::vector<int> batch;
    if (!autoplay::parse_replay_batch(line, batch)) return false;
    replay_batches.push_back(batch);
  }
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  std::string game_dir = TAMV_GAME_DIR, replay_path, follow_mark;
  bool step_given = false, seed_given = false;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--seed") seed = std::strtoull(argv[i + 1], nullptr, 10), seed_given = true;
    else if (a == "--keys") key_bound = std::atol(argv[i + 1]);
    else if (a == "--out") out_dir = argv[i + 1];
    else if (a == "--game") game_dir = argv[i + 1];
    else if (a == "--replay") replay_path = argv[i + 1];
    else if (a == "--follow") follow_mark = argv[i + 1];
    else if (a == "--steps") steps_wanted = std::strtoul(argv[i + 1], nullptr, 10);
    else if (a == "--trace") trace = std::atoi(argv[i + 1]) != 0;
    else if (a == "--won-by-cheat") won_by_cheat = std::atoi(argv[i + 1]) != 0;
    else if (a == "--resume") resume_dir = argv[i + 1];
    else if (a == "--from-step") resume_step = std::strtoul(argv[i + 1], nullptr, 10), step_given = true;
    else if (a == "--road") {
      if (!autoplay::choose_road(argv[i + 1])) out_dir.clear(), argc = 0;
    }
    else out_dir.clear(), argc = 0;
  }
  if (out_dir.empty()) {
    std::fprintf(stderr, "usage: %s --out DIR [--seed S] [--keys N] [--steps N] [--road first|optional] [--game DIR] [--replay FILE] [--trace 1] [--won-by-cheat 1] [--resume DIR [--from-step N]] [--follow FILE]\n",
                 argv[0]);
    return 2;
  }
  if (!autoplay::checked_steps_on_roads()) return 2;
  static std::unique_ptr<autoplay::ReplayFollower> follower;
  if (!replay_path.empty() && !follow_mark.empty()) {
    // Both read after the run has moved into its scratch copy of the game.
    follower = std::make_unique<autoplay::ReplayFollower>(fs::absolute(replay_path).string(),
                                                          fs::absolute(follow_mark).string());
    std::string head;
    if (!follower->next_line(head) || !parse_replay_head(head)) {
      std::fprintf(stderr, "autoplay: can't read the replay %s\n", replay_path.c_str());
      return 2;
    }
    replay_follower = follower.get();
    replaying = true;
  } else if (!replay_path.empty()) {
    if (!read_replay(replay_path)) {
      std::fprintf(stderr, "autoplay: can't read the replay %s\n", replay_path.c_str());
      return 2;
    }
    replaying = true;
  }
  out_dir = fs::absolute(out_dir);
  fs::create_directories(out_dir);
  if (!resume_dir.empty()) {
    resume_dir = fs::absolute(resume_dir);
    // The step of the earlier run's last save, from its saves' log.
    std::ifstream saves(resume_dir / "saves.log");
    std::string line;
    size_t last = 0;
    bool any = false;
    while (std::getline(saves, line))
      if (std::sscanf(line.c_str(), "step %zu", &last) == 1) any = true;
    if (!step_given && !replaying) resume_step = last;
    // The earlier run's seed, unless another is given.
    std::ifstream earlier(resume_dir / "replay.txt");
    unsigned long long earlier_seed = 0;
    if (!seed_given && !replaying && std::getline(earlier, line) &&
        std::sscanf(line.c_str(), "seed %llu", &earlier_seed) == 1)
      seed = earlier_seed;
    if ((!any && !step_given && !replaying) || !fs::exists(resume_dir / "Saved") || !fs::exists(resume_dir / "sgames.cfg")) {
      std::fprintf(stderr, "autoplay: no save to resume from in %s\n", resume_dir.c_str());
      return 2;
    }
  }
  std::printf("autoplay: seed %llu%s\n", static_cast<unsigned long long>(seed), replaying ? ", replaying" : "");
  if (!resume_dir.empty())
    std::printf("autoplay: resumed at step %zu from the saves of %s: this run is no play-through\n", resume_step,
                resume_dir.c_str());
  if (won_by_cheat) {
    std::printf("autoplay: every battle is won by the cheat key: this run tries the road's walks, it is no play-through\n");
    steps_wanted = std::min(steps_wanted, autoplay::choose_road_won_by_cheat());
  }
  std::fflush(stdout);

  const fs::path work = tool_support::enter_scratch_game(game_dir, "autoplay", true, won_by_cheat);
  if (work.empty()) return 2;
  if (!resume_dir.empty()) {
    fs::copy(resume_dir / "Saved", work / "Saved", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy_file(resume_dir / "sgames.cfg", work / "sgames.cfg", fs::copy_options::overwrite_existing);
  }
  if (!replaying) {
    replay_file = std::fopen((out_dir / "replay.txt").c_str(), "w");
    if (!replay_file) return 2;
    std::fprintf(replay_file, "seed %llu%s", static_cast<unsigned long long>(seed), won_by_cheat ? " won-by-cheat" : "");
    if (!resume_dir.empty()) std::fprintf(replay_file, " resumed %zu %s", resume_step, resume_dir.c_str());
    std::fprintf(replay_file, "\n");
  }
  message_log = std::fopen((out_dir / "messages.log").c_str(), "w");
  if (!message_log) return 2;
  saves_log = std::fopen((out_dir / "saves.log").c_str(), "w");
  if (!saves_log) return 2;

  install_layer_links();
  start_battle = battle_entry.run_battle;
  battle_entry.run_battle = counted_battle;
  platform::use_scripted_device();
  if (platform::init_library() != 0) return 2;
  platform::reset_script();
  // The seed is the machine's clock at start-up, which seeds the game.
  platform::script().clock += static_cast<long>(seed);
  platform::script().refill = give_key;
  walk_state = seed * 0x9E3779B97F4A7C15ull + 1;
  shown_text_hook = note_shown;
  try {
    run_startup();
    run_title_menu();
  } catch (const platform::ProcessExit &) {
  } catch (const platform::ScriptExhausted &) {
    // The run's keys are at their end.
  }
  settle_sent_save();  // the run's last save
  if (replay_file) std::fclose(replay_file);
  std::fclose(message_log);
  std::fclose(saves_log);
  // The saves as the run left them, and the list of the games they hold.
  std::error_code ec;
  fs::remove_all(out_dir / "Saved", ec);
  if (fs::exists(work / "Saved")) fs::copy(work / "Saved", out_dir / "Saved", fs::copy_options::recursive);
  if (fs::exists(work / "sgames.cfg"))
    fs::copy_file(work / "sgames.cfg", out_dir / "sgames.cfg", fs::copy_options::overwrite_existing, ec);
  fs::current_path("/");
  fs::remove_all(work, ec);
  if (!replaying) {
    const size_t goal = std::min(steps_wanted, the_road().size());
    const bool reached = !failed && step_index >= goal;
    report_run_end();
    std::printf("autoplay: %s after %ld keys (gold %d): %zu of %zu steps, %ld battles (%ld won), %ld defeats reloaded%s%s\n",
                reached ? "done" : "stopped", keys_sent, (int)party_gold, step_index, the_road().size(), battles,
                battles_won, defeats, failed ? ": " : "", failure.c_str());
    return reached ? 0 : 1;
  }
  std::printf("autoplay: replayed %ld keys\n", keys_sent);
  return 0;
}
END_OF_MAIN()
