// The autoplayer's keys of the road's step on the map, the step's and the
// run's report lines, and what the party's state allows: a save, a fight
// on with the dead, an evasion.

#include <allegro.h>

#include <algorithm>
#include <cstdio>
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
#include "levels/world_maps.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_npcs.h"
#include "platform/device_script.h"
#include "saves/saved_games.h"
#include "support/road_party.h"
#include "travel/travel.h"
#include "ui/message_window.h"
#include "world_data/block_names.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace autoplay {

// The keys since a quest's step in a dungeon last found a way to its place
// (counted from the step's start): past these many it is left.
constexpr int blocked_wait_bound = 100;

// The keys of the road's step on the map; false when the step can't go on.
bool road_keys(std::vector<int> &b, const autoplay::Step &s) {
  using namespace autoplay;
  switch (s.how) {
    case how_quest_log:
      send(b, KEY_Q, 'q');
      send(b, KEY_SPACE, ' ');
      autoplay_run.quest_log_shown = true;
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
        autoplay_run.answers_given = 0;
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
      if (autoplay_run.train_goal_x < 0 ||
          (party_x == autoplay_run.train_goal_x && party_y == autoplay_run.train_goal_y) ||
          ++autoplay_run.train_goal_keys > 60) {
        autoplay_run.train_goal_keys = 0;
        // One reached off the marsh if the land allows.
        for (int tries = 0; tries < 100; ++tries) {
          const int gx = s.x + static_cast<int>(next_walk_random() % 17) - 4;
          const int gy = s.y + static_cast<int>(next_walk_random() % 17) - 4;
          int dx = 0, dy = 0;
          if (cell_in_bounds(gx, gy) && dry_wild_land(gx, gy) && enterable(gx, gy) &&
              (tries < 50 ? first_dry_step_toward(gx, gy, dx, dy) : first_step_toward(gx, gy, dx, dy))) {
            autoplay_run.train_goal_x = gx;
            autoplay_run.train_goal_y = gy;
            break;
          }
        }
      }
      // Off the marsh where the way allows.
      int dx = 0, dy = 0;
      if (first_dry_step_toward(autoplay_run.train_goal_x, autoplay_run.train_goal_y, dx, dy)) {
        send(b, step_scancode(dx, dy), 0);
        return true;
      }
      return walk_keys(b, autoplay_run.train_goal_x, autoplay_run.train_goal_y);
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
      autoplay_run.inventory_open = true;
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
      if (&s != autoplay_run.blocked_step) {
        autoplay_run.blocked_step = &s;
        autoplay_run.blocked_keys = 0;
      }
      if (autoplay::quest_step_keys(b, s, road_keys)) {
        autoplay_run.blocked_keys = 0;
        return true;
      }
      // No way to the place of a quest's step in a dungeon (a key, a lock, a
      // secret door): the party waits a while for a group in the way to walk
      // on, then fights the nearest (one given up may stand in a corridor
      // there; waiting for it, poisoned, the party would die of the poison).
      if ((s.how == how_take || s.how == how_use_key || s.how == how_search) && !is_world_map_level(current_level) &&
          ++autoplay_run.blocked_keys > blocked_wait_bound)
        return attack_keys(b, nearest_enemy());
      return false;
  }
  return false;
}

// The step's report line, at its end.
void report_step(const autoplay::Step &s) {
  std::printf("autoplay: step %zu %-28s day %d, levels", autoplay_run.step_index + 1, s.name, game_clock.total_days);
  for (const Character &c : characters)
    if (c.name[0] && std::strcmp(c.name, "#NOTHING") != 0) std::printf(" %d", c.level);
  std::printf(", battles %ld won %ld, defeats reloaded %ld, keys %ld\n", autoplay_run.battles, autoplay_run.battles_won,
              autoplay_run.defeats, autoplay_run.keys_sent);
  std::fflush(stdout);
  if (s.how == autoplay::how_buy_gear || s.how == autoplay::how_sail) autoplay::report_gear(s.name);
}

// One line at the run's end for the tables of many seeds: the step the run
// was on (or the road's end), the game day and the party's levels as they
// stand, and the battles.
void report_run_end() {
  const std::vector<autoplay::Step> &road = the_road();
  if (autoplay_run.step_index < road.size())
    std::printf("autoplay: the run ends on step %zu of %zu, %s;", autoplay_run.step_index + 1, road.size(),
                road[autoplay_run.step_index].name);
  else
    std::printf("autoplay: the run ends at the road's end, step %zu of %zu;", road.size(), road.size());
  std::printf(" day %d, levels", game_clock.total_days);
  for (const Character &c : characters)
    if (c.name[0] && std::strcmp(c.name, "#NOTHING") != 0) std::printf(" %d", c.level);
  std::printf(", battles %ld won %ld, defeats reloaded %ld\n", autoplay_run.battles, autoplay_run.battles_won,
              autoplay_run.defeats);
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
static bool hostile_near() {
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

// The party stands on the level of the road's step (or of its round trip):
// a save elsewhere, past a way out taken by mistake, would be loaded
// there again and again.
static bool on_step_level() {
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

// The question of a meeting ("... (f)ight or (e)vade?") is the last text
// the game formatted.
bool meeting_question_text() { return std::strstr(format_buffer, "(e)vade?") != nullptr; }
// The question of a meeting on a world map is up: its text is the last the
// game formatted, and a step came since the last answer (only a step meets
// anyone).
bool meeting_question() { return autoplay_run.stepped_since_answer && meeting_question_text(); }

// A party carrying its dead, or hurt, evades the meetings it can, and any
// of a kind it lost to.
static bool fights_on_with_dead();
bool evading(int dead) {
  return dead > (fights_on_with_dead() ? fight_on_dead_bound : 0) || party_hurt() || party_poisoned() ||
         autoplay_run.lost_meetings.count(format_buffer) != 0;
}

// The road played: the main road, the first errand only, or the optional quests'.
const std::vector<autoplay::Step> &the_road() { return autoplay::chosen_road(); }
// Only a road that trains runs long enough to renew its bound on loads with
// the fights won.
bool short_road() {
  const std::vector<autoplay::Step> &road = the_road();
  return std::none_of(road.begin(), road.end(), [](const autoplay::Step &s) { return s.how == autoplay::how_train; });
}

// The step under way: the round trip's, else the road's (null past its end).
const autoplay::Step *current_step() {
  const std::vector<autoplay::Step> &road = the_road();
  if (!autoplay_run.detour.empty()) return &autoplay_run.detour.front();
  return autoplay_run.step_index < road.size() ? &road[autoplay_run.step_index] : nullptr;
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
  return !short_road() && autoplay_run.step_index >= autoplay::first_road().size() &&
         autoplay_run.step_index < the_road().size() && the_road()[autoplay_run.step_index].how != autoplay::how_train;
}
// ... and fights on with them where it clears a place.
static bool fights_on_with_dead() {
  if (!carries_dead_on() || !autoplay_run.detour.empty() || !raises(fight_on_dead_bound + 1)) return false;
  const autoplay::How how = the_road()[autoplay_run.step_index].how;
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

}  // namespace autoplay
