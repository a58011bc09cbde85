// What the autoplayer reads of the party and the level for the road: its
// members and their gold and food, the coins to take, the groups to fight
// or leave, a trader's wares and the quivers, and the walks to a place.

#include <allegro.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "autoplay/autoplay_run.h"
#include "autoplay/fallen_gear.h"
#include "autoplay/gear_shopping.h"
#include "autoplay/party_care.h"
#include "autoplay/play_helpers.h"
#include "autoplay/quest_steps.h"
#include "autoplay/replay_follow.h"
#include "autoplay/road.h"
#include "autoplay/road_checks.h"
#include "autoplay/save_check.h"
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
#include "inventory/item_prices.h"
#include "inventory/trade_list.h"
#include "inventory_screen/inventory_screen.h"
#include "items/ground_items.h"
#include "items/item_properties.h"
#include "levels/battle_groups.h"
#include "levels/level_files.h"
#include "levels/level_state.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_npcs.h"
#include "saves/saved_games.h"
#include "support/conversation_screen.h"
#include "support/key_stream.h"
#include "support/road_party.h"
#include "support/scratch_game.h"
#include "travel/travel.h"
#include "world_data/block_names.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace autoplay {

uint32_t next_walk_random() { return tool_support::next_in_stream(autoplay_run.walk_state); }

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
int first_dead() {
  for (int m = 0; m < 8; ++m)
    if (characters[m].name[0] && std::strcmp(characters[m].name, "#NOTHING") != 0 && characters[m].dead != 0) return m;
  return -1;
}

// The party's food, in the front of the packs where eating finds it.
constexpr int food_slots = 60;
constexpr int food_round = 30;  // a purse short of these many ends the training
// Before a boat the main road keeps its fare and food on the way back
// from the food and the raisings (before Ghumak's to Anhsirk, and before
// the one back to it from the training at home), and the fare of each boat
// after it till a reward pays again: the training at home between Caver's
// and Ghumak's boats earns too little for Ghumak's.
constexpr int boat_money = 1700;
int gold_kept() {
  const std::vector<autoplay::Step> &road = the_road();
  // A round of training that keeps the fares of the boats after it (Razva's
  // to Dukhada and Tornes' back: 1700 too).
  if (autoplay_run.step_index < road.size() && road[autoplay_run.step_index].keeps_fare) return boat_money;
  if (&road != &autoplay::main_road() || autoplay_run.step_index < autoplay::first_road().size()) return 0;
  int kept = 0;
  for (size_t i = autoplay_run.step_index; i < road.size(); ++i) {
    if (road[i].how == autoplay::how_sail) kept += boat_money;
    // (A run that wins its battles by the cheat key is paid no reward that
    // waits on a death, the cannibals' among them: it keeps the fares of
    // every boat ahead.)
    const bool reward = !autoplay_run.won_by_cheat && road[i].how == autoplay::how_talk && road[i].quest_var >= 0;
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


// The items of the name the living carry.
static int items_carried(const char *name) {
  int n = 0;
  for (const Character &c : characters)
    if (member_alive(c))
      for (int i = 0; i < backpack_size; ++i) n += std::strcmp(c.backpack[i].name, name) == 0;
  return n;
}

// ---- the coins lying on a level or in its chests, taken ----

constexpr int collect_key_bound = 4000;  // coins not reached in these many keys are left

bool container_at(int x, int y) { return blocks[cell_block(x, y)].container == 1; }

static bool given_up(int slot);
// Coins this near a group given up are left with it.
constexpr int given_up_reach = 6;
static bool near_given_up(int x, int y) {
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


// The groups a clearing of the dungeons leaves: each by its level and slot,
// with the defeats it gave the party. A player who loses to a group again
// and again goes on without it.
constexpr int group_tries = 4;
static bool given_up(int slot) {
  auto it = autoplay_run.group_defeats.find({current_level, slot});
  return it != autoplay_run.group_defeats.end() && it->second >= group_tries;
}

// The nearest enemy group on the level the party can reach, or -1 (with
// leave_given_up, not one of the groups given up). Nearest by the way
// there, not as the crow flies: two groups on either side of a wall would
// otherwise take turns, a step toward one bringing the other nearer.
int nearest_enemy(bool leave_given_up) {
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
bool step_done(const autoplay::Step &s) {
  if (autoplay_run.won_by_cheat && s.kill_counts) return autoplay::passed_without_kill(s);
  if (autoplay::quest_how(s.how)) return autoplay::quest_step_done(s);
  // Battles won by the cheat bring no experience: such a run skips training.
  // A purse that no longer pays the food for a round of it ends it too.
  if (s.how == autoplay::how_train)
    return autoplay_run.won_by_cheat || average_level() >= s.value ||
           (food_count() < food_low && party_gold - gold_kept() < food_round * item_price(ration, 0));
  if (s.how == autoplay::how_buy_food)
    return (s.item ? items_carried(s.item) : food_count()) >= s.value || autoplay_run.purse_short;
  if (s.how == autoplay::how_buy_gear) return autoplay_run.purse_short;
  // A clearing for a count the quest keeps (the groups a giver asks for)
  // ends at that count: each fight more in a poisoning cave is poison more.
  if (s.how == autoplay::how_clear)
    return (s.quest_var >= 0 && quest_vars[s.quest_var] >= s.value) || nearest_enemy() < 0;
  if (s.how == autoplay::how_clear_most) {
    // Groups given up one after another, none won between: the rest of
    // the level is left too, and the levels below it.
    if (autoplay_run.defeats - autoplay_run.defeats_before_furthest >= level_defeat_bound)
      autoplay_run.level_left = true;
    return autoplay_run.level_left || nearest_enemy(true) < 0;
  }
  if (s.how == autoplay::how_collect_coins) {
    int x = 0, y = 0;
    return autoplay_run.step_keys > collect_key_bound || !nearest_coins(x, y);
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
  if (wanted && (purse < item_price(ware, 0) || row < 0)) autoplay_run.purse_short = true;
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

// The backpack slot of a stack of arrows or bolts the member's quiver has
// room for, or -1.
static int quiver_stack(const Character &c) {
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
    autoplay_run.inventory_open = false;
    return;
  }
  if (autoplay::cursor_on_row(b, row)) send(b, KEY_SPACE, ' ');
}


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

}  // namespace autoplay
