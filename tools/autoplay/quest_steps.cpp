#include "autoplay/quest_steps.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "autoplay/play_helpers.h"
#include "base/mode_words.h"
#include "battle/battle_run_state.h"
#include "battle/final_boss.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "inventory/trade_list.h"
#include "inventory/trade_state.h"
#include "inventory_screen/inventory_screen.h"
#include "items/ground_items.h"
#include "items/item_properties.h"
#include "levels/level_records.h"
#include "levels/level_state.h"
#include "map_turn/level_npcs.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace autoplay {

namespace {


bool next_to_party(int x, int y) {
  return std::abs(x - party_x) <= 1 && std::abs(y - party_y) <= 1 && (x != party_x || y != party_y);
}

// A step toward a free cell beside (x, y).
bool walk_beside(std::vector<int> &keys, int x, int y) {
  int nx = 0, ny = 0, dx = 0, dy = 0;
  if (!reachable_neighbour(x, y, nx, ny) || !first_step_toward(nx, ny, dx, dy)) return false;
  step_keys(keys, dx, dy);
  return true;
}

constexpr int follower_reach = 2;  // farther off, the leader goes back for the follower

int distance(int x, int y) { return std::max(std::abs(x - party_x), std::abs(y - party_y)); }

constexpr int side = 96;


// Where a follower at (fx, fy) steps after the party moved to (px, py): she
// tries the diagonal toward it first, then along x, then along y.
bool follower_keeps_up(int fx, int fy, int px, int py) {
  if (std::max(std::abs(fx - px), std::abs(fy - py)) <= 1) return true;
  const int sx = px > fx ? 1 : px < fx ? -1 : 0, sy = py > fy ? 1 : py < fy ? -1 : 0;
  const int tries[3][2] = {{sx, sy}, {sx, 0}, {0, sy}};
  for (const auto &t : tries) {
    if (!t[0] && !t[1]) continue;
    const int nx = fx + t[0], ny = fy + t[1];
    const bool free = (nx == party_x && ny == party_y) || enterable(nx, ny);
    if (!free || (nx == px && ny == py)) continue;
    return std::max(std::abs(nx - px), std::abs(ny - py)) <= 1;
  }
  return false;
}

// A step toward (tx, ty) that the follower can keep up with; false when
// none does (she is waited for).
bool lead_step(std::vector<int> &keys, int tx, int ty, int fx, int fy) {
  if (!cell_in_bounds(tx, ty)) return false;  // one kept off the map till he comes in
  const std::vector<int> dist = distances_from(tx, ty);
  const int here = dist[party_x * side + party_y];
  if (here < 0) return false;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      const int nx = party_x + dx, ny = party_y + dy;
      if ((!dx && !dy) || !cell_in_bounds(nx, ny) || !enterable(nx, ny)) continue;
      const int d = dist[nx * side + ny];
      if (d < 0 || d >= here || !follower_keeps_up(fx, fy, nx, ny)) continue;
      send(keys, step_scancode(dx, dy), 0);
      return true;
    }
  return false;
}

// The items lying on the cell (x, y) of the level.
int items_on(int x, int y) {
  int n = 0;
  for (const Item &item : ground_items) n += item.name[0] && item.x == x && item.y == y;
  return n;
}

bool closed(int kind) { return kind == BLOCK_CHEST_CLOSED || kind == BLOCK_COFFIN_CLOSED; }

bool alive(const Character &c) { return c.name[0] && std::strcmp(c.name, "#NOTHING") != 0 && c.dead == 0; }

// Room in his pack, and a load he can still carry more on.
bool has_room(Character &c) { return alive(c) && !backpack_full(c) && c.within_double_capacity(); }

// The backpack slots a quest giver looks through for what he asked for
// (Loran counts her flowers there); a pack fills from its first slot.
constexpr int quest_counted_slots = 60;
bool room_counted(Character &c) {
  int used = 0;
  for (const Item &item : c.backpack)
    if (item.name[0]) ++used;
  return has_room(c) && used < quest_counted_slots;
}

// A living member with room, where a quest giver counts it if any has it
// there, the current one first.
int taker() {
  for (bool (*room)(Character &) : {room_counted, has_room}) {
    if (current_character >= 0 && current_character < 8 && room(characters[current_character]))
      return current_character;
    for (int m = 0; m < 8; ++m)
      if (room(characters[m])) return m;
  }
  return -1;
}

// The tag of the lock at (x, y) (its "#locktagN" note), or -1.
constexpr char lock_note[] = "#locktag";
constexpr size_t lock_note_length = sizeof lock_note - 1;
int lock_tag(int x, int y) {
  for (int n = 0; n <= last_cell_note && n < cell_note_capacity; ++n)
    if (cell_notes[n].x == x && cell_notes[n].y == y && strncasecmp(cell_notes[n].text, lock_note, lock_note_length) == 0)
      return std::atoi(cell_notes[n].text + lock_note_length);
  return -1;
}

// The key of the lock at (x, y) carried by a living member (its charges are
// the lock's tag): the member and the backpack slot.
bool carried_key(int x, int y, int &member, int &slot) {
  const int tag = lock_tag(x, y);
  for (int m = 0; m < 8; ++m) {
    if (!alive(characters[m])) continue;
    for (int i = 0; i < backpack_size; ++i) {
      const Item &item = characters[m].backpack[i];
      if (item.name[0] && item_slot_kind(item.name) == SLOT_KEY && item.charges == tag) {
        member = m;
        slot = i;
        return true;
      }
    }
  }
  return false;
}

// The member carrying the item (a living one, or with dead_too a dead one),
// and its backpack slot; false when none does.
// Where the item of the name lies on the level (dropped by a member who
// died on the way: the dead let fall what they carry).
bool lying_at(const char *name, int &x, int &y) {
  for (const Item &item : ground_items)
    if (std::strcmp(item.name, name) == 0 && item.x >= 0 && cell_in_bounds(item.x, item.y)) {
      x = item.x;
      y = item.y;
      return true;
    }
  return false;
}

bool carrier_of(const char *name, int &member, int &slot, bool dead_too = false) {
  for (int m = 0; m < 8; ++m) {
    if (!characters[m].name[0] || std::strcmp(characters[m].name, "#NOTHING") == 0) continue;
    if (!dead_too && !alive(characters[m])) continue;
    for (int i = 0; i < backpack_size; ++i)
      if (std::strcmp(characters[m].backpack[i].name, name) == 0) {
        member = m;
        slot = i;
        return true;
      }
  }
  return false;
}

// The row of the list of what lies on a cell that shows the item, or -1.
int list_row_named(const char *name) {
  for (int r = 0; r < trade_list_count && r < trade_list_capacity; ++r)
    if (std::strcmp(trade_list[r].name, name) == 0) return r;
  return -1;
}

// A key or the idol the road wants later, picked up again where a member
// who fell let it fall: its name, for the list of what lies there.
const char *picked_up_item = nullptr;

// The inventory opened to use an item toward a cell: its backpack slot and
// the direction's key, or slot -1.
int use_slot = -1, use_direction = 0;

// The inventory opened to pass an item from a dead member's pack to a
// living one's: the dead one, the slot and the receiver, or pass_from -1.
int pass_from = -1, pass_slot = -1, pass_to = -1;

bool following(int kind) {
  const int slot = find_creature_of_type(kind);
  return slot >= 0 && level_npcs[slot].state == NPC_FOLLOWING;
}

}  // namespace

bool quest_how(How how) {
  return how == how_talk_away || how == how_wait || how == how_lead || how == how_lead_out || how == how_take ||
         how == how_meet || how == how_follow || how == how_lead_to || how == how_search || how == how_use_key ||
         how == how_enter_asked;
}

bool passed_without_kill(const Step &s) {
  if (s.how != how_fight) return true;
  return current_level == s.level && find_creature_of_type(s.kind) < 0;
}

bool quest_step_done(const Step &s) {
  if (s.how == how_lead_out) return current_level == s.to_level;
  if (s.how == how_talk_away) return current_level == s.level && find_creature_of_type(s.kind) < 0;
  if (s.how == how_take) return current_level == s.level && items_on(s.x, s.y) == 0;
  if (s.how == how_follow) return current_level == s.level && following(s.kind);
  if (s.how == how_lead_to) {
    // He stops following (and drops what he pays with, once the message of
    // it is read), then steps off the cell where he stopped.
    static int last_x = -1, last_y = -1;
    const int slot = find_creature_of_type(s.kind);
    if (following(s.kind)) {
      last_x = level_npcs[slot].x;
      last_y = level_npcs[slot].y;
      return false;
    }
    return current_level == s.level && (slot < 0 || level_npcs[slot].x != last_x || level_npcs[slot].y != last_y);
  }
  // A key used, a secret door sought: the quest variable's value, or else
  // the lock opened, the door found.
  if ((s.how == how_use_key || s.how == how_search) && s.quest_var >= 0) return quest_vars[s.quest_var] >= s.value;
  if (s.how == how_use_key) return current_level == s.level && blocks[cell_block(s.x, s.y)].kind != BLOCK_DOOR_LOCKED;
  if (s.how == how_search) return current_level == s.level && blocks[cell_block(s.x, s.y)].kind != BLOCK_DOOR_SECRET;
  if (s.how == how_enter_asked) return current_level == s.to_level;
  return s.quest_var >= 0 && quest_vars[s.quest_var] >= s.value;
}

bool quest_step_keys(std::vector<int> &keys, const Step &s, PlainKeys plain_keys) {
  switch (s.how) {
    case how_talk_away: {
      Step talk = s;
      talk.how = how_talk;
      return plain_keys(keys, talk);
    }
    case how_lead: {
      const int follower = find_creature_of_type(s.x);
      if (follower < 0) return false;
      const int fx = level_npcs[follower].x, fy = level_npcs[follower].y;
      if (distance(fx, fy) > follower_reach) return walk_beside(keys, fx, fy);
      const int person = find_creature_of_type(s.kind);
      if (person < 0) return false;
      const int px = level_npcs[person].x, py = level_npcs[person].y;
      if (next_to_party(px, py) && distance(fx, fy) <= 1) {
        Step talk = s;
        talk.how = how_talk;
        return plain_keys(keys, talk);
      }
      if (!next_to_party(px, py) && lead_step(keys, px, py, fx, fy)) return true;
      send(keys, KEY_SPACE, ' ');  // she catches up, or steps aside
      return true;
    }
    case how_lead_out: {
      const int follower = find_creature_of_type(s.x);
      if (follower < 0) return false;
      const int fx = level_npcs[follower].x, fy = level_npcs[follower].y;
      if (distance(fx, fy) > follower_reach) return walk_beside(keys, fx, fy);
      int dx = 0, dy = 0;
      bool leaves = false;
      if (!way_out_step(dx, dy, leaves)) return false;
      if (leaves ? distance(fx, fy) <= 1 : follower_keeps_up(fx, fy, party_x + dx, party_y + dy)) {
        send(keys, step_scancode(dx, dy), 0);
        if (leaves) send(keys, KEY_Y, 'y');  // "Do you wish to leave ...?"
        return true;
      }
      send(keys, KEY_SPACE, ' ');  // he catches up, or steps aside
      return true;
    }
    case how_meet: {
      // The step onto the cell, then the answer to "Do you wish to (c)hat,
      // (f)ight or (e)vade?".
      int dx = 0, dy = 0;
      if (!first_step_toward(s.x, s.y, dx, dy)) return false;
      send(keys, step_scancode(dx, dy), 0);
      if (party_x + dx == s.x && party_y + dy == s.y) send(keys, KEY_C, 'c');
      return true;
    }
    case how_take: {
      // A member with room takes it: chosen on the cell, or beside it, as
      // the step onto a chest opens it and the one chosen takes what it holds.
      const int m = taker();
      const bool picks = (party_x == s.x && party_y == s.y) || next_to_party(s.x, s.y);
      if (picks && m >= 0 && m != current_character) {
        send(keys, KEY_1 + m, '1' + m);
        return true;
      }
      if (party_x == s.x && party_y == s.y) {
        send(keys, KEY_P, 'p');
        return true;
      }
      int dx = 0, dy = 0;
      if (enterable(s.x, s.y)) {
        if (!first_step_toward(s.x, s.y, dx, dy)) return false;
        send(keys, step_scancode(dx, dy), 0);
        return true;
      }
      if (!next_to_party(s.x, s.y)) return walk_beside(keys, s.x, s.y);
      const int kind = blocks[cell_block(s.x, s.y)].kind;
      const int scan = step_scancode(s.x - party_x, s.y - party_y);
      if (kind == BLOCK_CHEST_LOCKED) {
        send(keys, KEY_K, 'k');  // kicked open
        send(keys, scan, 0);
      } else if (closed(kind)) {
        send(keys, KEY_O, 'o');
        send(keys, scan, 0);
      } else {
        // Searching an open chest offers its one item: yes.
        send(keys, KEY_S, 's');
        send(keys, scan, 0);
        send(keys, KEY_Y, 'y');
      }
      return true;
    }
    case how_wait:
      send(keys, KEY_SPACE, ' ');
      return true;
    case how_follow: {
      Step talk = s;
      talk.how = how_talk;
      return plain_keys(keys, talk);
    }
    case how_lead_to: {
      const int follower = find_creature_of_type(s.kind);
      if (follower < 0) return false;
      if (!following(s.kind)) {
        send(keys, KEY_SPACE, ' ');  // he walks off
        return true;
      }
      const int fx = level_npcs[follower].x, fy = level_npcs[follower].y;
      if (distance(fx, fy) > follower_reach) return walk_beside(keys, fx, fy);
      if ((party_x != s.x || party_y != s.y) && lead_step(keys, s.x, s.y, fx, fy)) return true;
      send(keys, KEY_SPACE, ' ');  // he catches up, or steps aside
      return true;
    }
    case how_search:
      if (!next_to_party(s.x, s.y)) return walk_beside(keys, s.x, s.y);
      send(keys, KEY_S, 's');
      send(keys, step_scancode(s.x - party_x, s.y - party_y), 0);
      return true;
    case how_use_key: {
      // The item named, or else the key of the lock there, from its
      // carrier's inventory; the rest is done on its screen.
      int member = -1, slot = -1, lying_x = 0, lying_y = 0;
      // Fallen from a member who died on the way: picked up again first.
      if (s.item && !carrier_of(s.item, member, slot, true) && lying_at(s.item, lying_x, lying_y)) {
        Step pick = s;
        pick.how = how_take;
        pick.x = lying_x;
        pick.y = lying_y;
        return quest_step_keys(keys, pick, plain_keys);
      }
      if (!next_to_party(s.x, s.y)) return walk_beside(keys, s.x, s.y);
      if (s.item && !carrier_of(s.item, member, slot) && carrier_of(s.item, member, slot, true)) {
        // The dead can use nothing: a living member takes it from his pack
        // first ("t" on the dead one's inventory, the receiver chosen).
        const int to = taker();
        if (to < 0) return false;
        send(keys, KEY_I, 'i');
        pass_from = member;
        pass_slot = slot;
        pass_to = to;
        return true;
      }
      if (s.item ? !carrier_of(s.item, member, slot) : !carried_key(s.x, s.y, member, slot)) return false;
      if (current_character != member) send(keys, KEY_1 + member, '1' + member);
      send(keys, KEY_I, 'i');
      use_slot = slot;
      use_direction = step_scancode(s.x - party_x, s.y - party_y);
      return true;
    }
    case how_enter_asked: {
      if (party_x == s.x && party_y == s.y) {
        send(keys, KEY_E, 'E');
        send(keys, KEY_Y, 'y');  // "Are you sure? ..."
        return true;
      }
      int dx = 0, dy = 0;
      if (!first_step_toward(s.x, s.y, dx, dy)) return false;
      send(keys, step_scancode(dx, dy), 0);
      return true;
    }
    default:
      return false;
  }
}

bool fallen_road_item_keys(std::vector<int> &keys, const std::vector<Step> &road, size_t from, PlainKeys plain_keys) {
  const char *picking = picked_up_item;
  picked_up_item = nullptr;
  for (size_t i = from; i < road.size(); ++i) {
    const Step &s = road[i];
    int member = -1, slot = -1, x = 0, y = 0;
    if ((s.how != how_use_key && s.how != how_talk) || !s.item || carrier_of(s.item, member, slot, true) ||
        !lying_at(s.item, x, y))
      continue;
    // Taken by an earlier step: one not yet taken waits for its own step.
    bool taken = false;
    for (size_t j = 0; j < from && j < road.size() && !taken; ++j)
      taken = road[j].how == how_take && road[j].item && std::strcmp(road[j].item, s.item) == 0;
    if (!taken) continue;
    // (No one with room for it: the party goes on, and its use waits.)
    if (taker() < 0) return false;
    Step pick = s;
    pick.how = how_take;
    pick.x = x;
    pick.y = y;
    if (!quest_step_keys(keys, pick, plain_keys)) return false;
    if (picking != s.item) std::printf("autoplay:   %s, let fall, taken up again\n", s.item);
    picked_up_item = s.item;
    return true;
  }
  return false;
}

bool quest_screen_keys(std::vector<int> &keys, const Step *s) {
  // The victory ending's pages, each till a key: the lord of Hell's battle
  // was won with him come.
  if (battle_flag == 0 && victory_flag == 1 && quest_vars[quest_final_boss] == final_boss_appeared) {
    send(keys, KEY_SPACE, ' ');
    return true;
  }
  if (pass_from >= 0) {
    // The dead one's inventory shown, the receiver chosen (Right), the
    // cursor on the item's row: t; then the screen is left.
    const int row = list_row_of_slot(pass_slot);
    if (current_character != pass_from) {
      send(keys, KEY_1 + pass_from, '1' + pass_from);
    } else if (row < 0 || equipment_focus != 0) {
      send(keys, KEY_ESC, 27);
      pass_from = -1;
    } else if (transfer_target != pass_to) {
      send(keys, KEY_RIGHT, 0);
    } else if (cursor_on_row(keys, row)) {
      send(keys, KEY_T, 't');
      send(keys, KEY_ESC, 27);
      pass_from = -1;
    }
    return true;
  }
  if (use_slot >= 0) {
    // On the member's inventory: the cursor to the item's row, u, and the
    // direction asked for ("Which direction? (Use key)"); the screen closes.
    const int row = list_row_of_slot(use_slot);
    if (row < 0 || equipment_focus != 0) {
      send(keys, KEY_ESC, 27);
      use_slot = -1;
    } else if (cursor_on_row(keys, row)) {
      send(keys, KEY_U, 'u');
      send(keys, use_direction, 0);
      use_slot = -1;
    }
    return true;
  }
  // What lies on the cell of a take, or in its chest, is all taken, row by
  // row; the list closes itself once the last row is gone.
  // Of what lies where a key fell, the key is taken.
  const char *wanted = s && s->how == how_use_key && s->item ? s->item : nullptr;
  if (!wanted && picked_up_item && list_row_named(picked_up_item) >= 0) wanted = picked_up_item;
  if (wanted && ground_list_shown()) {
    const int row = list_row_named(wanted);
    if (row < 0) send(keys, KEY_ESC, 27);
    else if (cursor_on_row(keys, row)) send(keys, KEY_SPACE, ' ');
    return true;
  }
  if (!s || s->how != how_take || !ground_list_shown()) return false;
  if (trade_list_count <= 0 || !trade_list[0].name[0]) send(keys, KEY_ESC, 27);
  else if (list_cursor > 0) send(keys, KEY_UP, 0);
  else send(keys, KEY_SPACE, ' ');
  return true;
}

}  // namespace autoplay
