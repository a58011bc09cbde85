// The autoplayer's keys on the screens other than the map: the party's
// creation, the level-up screen, the battle, the ship master's ports, a
// talk's answers, and the title menu's way to a load.

#include <allegro.h>

#include <map>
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
#include "battle/battle_run_state.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/classes.h"
#include "characters/experience.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "characters/skills.h"
#include "front/title_menu.h"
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
#include "platform/device_script.h"
#include "saves/saved_games.h"
#include "support/conversation_screen.h"
#include "support/key_stream.h"
#include "support/road_party.h"
#include "support/scratch_game.h"
#include "talk/conversation.h"
#include "travel/travel.h"
#include "ui/key_codes.h"
#include "world_data/block_names.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace autoplay {

// A typed word: each letter with its key, as the keyboard gives it.
static void send_text(std::vector<int> &batch, const char *text) {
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


// The level-up screen's row the member's points go to: casters their art,
// the others the weapon in hand, then toughness and dodge.
static int planned_row() {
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
    autoplay_run.battle_step = 0;
    return;
  }
  if (autoplay_run.won_by_cheat) {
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
    const int *k = keys[autoplay_run.battle_step++ % 3];
    send(b, k[0], k[1]);
    return;
  }
  send(b, KEY_SPACE, ' ');
}

// The ship master's destination screen opens on the port the party is in;
// the arrow down steps through the ports in their order, ENTER sails.
static void destination_keys(std::vector<int> &b, int destination) {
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
void answer_keys(std::vector<int> &b, const autoplay::Step *step) {
  int answer = 0;
  if (step && autoplay_run.answers_given < step->answers.size()) {
    answer = step->answers[autoplay_run.answers_given];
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
  ++autoplay_run.answers_given;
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

// On the list of saves: the cursor a row toward the slot; true once it
// stands there.
static bool cursor_on_slot(std::vector<int> &b, int slot) {
  if (selected_saved_game < slot) {
    send(b, KEY_DOWN, 0);
    return false;
  }
  if (selected_saved_game > slot) {
    send(b, KEY_UP, 0);
    return false;
  }
  return true;
}

// Past the splash picture to the title menu, Load game, and the one game
// the saves hold; the road goes on from the step of that save.
void resume_keys(std::vector<int> &b) {
  if (!autoplay_run.choosing_save) {
    if (title_selection != title_load_entry) {
      send(b, KEY_DOWN, 0);
      return;
    }
    send(b, KEY_ENTER, 13);
    autoplay_run.choosing_save = true;
    return;
  }
  int slot = 0;
  while (slot < saved_game_slot_count - 1 && !saved_game_names[slot][0]) ++slot;
  if (cursor_on_slot(b, slot)) {
    send(b, KEY_ENTER, 13);
    autoplay_run.choosing_save = false;
    autoplay_run.party_made = true;
    autoplay_run.resume_loaded = true;
    autoplay_run.step_index = autoplay_run.saved_step = autoplay_run.furthest_step = autoplay_run.resume_step;
  }
}

// After a defeat: past its pages to the title menu, Load game, and the
// game's own slot in the list of saves.
void reload_keys(std::vector<int> &b) {
  if (autoplay_run.choosing_save && game_over_flag == 0) {
    if (cursor_on_slot(b, autoplay_run.game_slot)) {
      send(b, KEY_ENTER, 13);
      autoplay_run.load_sent = true;
      autoplay_run.choosing_save = false;
      autoplay_run.reload_wanted = false;
      autoplay_run.step_index = autoplay_run.saved_step;
      autoplay_run.no_way_tries = 0;
      autoplay_run.level_left = false;
      autoplay_run.detour.clear();
      autoplay_run.purse_short = false;
      autoplay::reset_gear_shopping();
      autoplay::forget_fallen_belongings();
      autoplay::reset_dressing();
      autoplay_run.step_keys = 0;
      autoplay_run.save_pending = false;
      ++autoplay_run.defeats;
      ++autoplay_run.defeats_since_save;
      if (!autoplay_run.last_meeting.empty()) autoplay_run.lost_meetings.insert(autoplay_run.last_meeting);
      autoplay_run.last_meeting.clear();
      // (The first errand's groups are all fought: its road is played as ever.)
      if (autoplay_run.last_group.first >= 0 && autoplay_run.step_index >= autoplay::first_road().size())
        ++autoplay_run.group_defeats[autoplay_run.last_group];
      autoplay_run.last_group = {-1, -1};
      autoplay_run.pause_turns = 1 + (autoplay_run.defeats_since_save - 1) % pause_bound;
      autoplay_run.last_x = autoplay_run.last_y = autoplay_run.last_level = -1;
      if (autoplay_run.defeats - autoplay_run.defeats_before_furthest > reload_bound ||
          autoplay_run.defeats > (short_road() ? run_reload_bound : long_run_reload_bound)) {
        autoplay_run.failed = true;
        autoplay_run.failure = "too many defeats";
        autoplay_run.run_over = true;
      }
    }
    return;
  }
  autoplay_run.choosing_save = false;
  if (title_selection != title_load_entry) {
    send(b, KEY_DOWN, 0);
    return;
  }
  send(b, KEY_ENTER, 13);
  autoplay_run.choosing_save = true;
}

}  // namespace autoplay
