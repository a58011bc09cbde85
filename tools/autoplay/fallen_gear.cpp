#include "autoplay/fallen_gear.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "autoplay/play_helpers.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "inventory/trade_list.h"
#include "items/ground_items.h"
#include "levels/level_state.h"
#include "world_data/tile_table.h"

namespace autoplay {

namespace {

constexpr int members = 8;
constexpr int dropped_pack_slots = 60;  // a fallen member's pack is left as far as this
// The battle's end lays the field's items within a few cells of the party.
constexpr int field_reach = 7;
// A search that takes longer is given up (a belonging out of reach).
constexpr int seek_key_bound = 1500;


bool living(const Character &c) { return c.name[0] && std::strcmp(c.name, "#NOTHING") != 0 && c.dead == 0; }

bool takes(int m) {
  Character &c = characters[m];
  return living(c) && !backpack_full(c) && c.within_double_capacity();
}

std::vector<std::string> carried[members];
bool alive_before[members] = {};

// What is sought, where, and the keys spent on it.
std::vector<std::string> sought;
int seek_level = -1, seek_x = 0, seek_y = 0, seek_keys = 0;

// A fallen member's quivers are left as stacks of as many arrows or bolts.
bool same_stack_kind(const char *a, const char *b) {
  return (std::strstr(a, " arrows") && std::strstr(b, " arrows")) || (std::strstr(a, " bolts") && std::strstr(b, " bolts"));
}

bool is_sought(const Item &item) {
  if (!item.name[0]) return false;
  for (const std::string &s : sought)
    if (s == item.name || same_stack_kind(s.c_str(), item.name)) return true;
  return false;
}

// The nearest sought belonging lying on a cell the party can step on.
bool nearest_sought(int &tx, int &ty) {
  if (current_level != seek_level) return false;
  const std::vector<int> dist = distances_from(party_x, party_y);
  int best = -1;
  for (int i = 0; i < ground_item_capacity; ++i) {
    const Item &item = ground_items[i];
    if (item.x < 0 || !cell_in_bounds(item.x, item.y) || !is_sought(item)) continue;
    if (std::abs(item.x - seek_x) > field_reach || std::abs(item.y - seek_y) > field_reach) continue;
    const int d = dist[item.x * 96 + item.y];
    if (d < 0 || (best >= 0 && d >= best)) continue;
    best = d;
    tx = item.x;
    ty = item.y;
  }
  return best >= 0;
}

}  // namespace

void note_belongings() {
  for (int m = 0; m < members; ++m) {
    Character &c = characters[m];
    carried[m].clear();
    alive_before[m] = living(c);
    if (!alive_before[m]) continue;
    for (const Item &item : c.worn)
      if (item.name[0]) carried[m].push_back(item.name);
    for (int i = 0; i < dropped_pack_slots && i < backpack_size; ++i)
      if (c.backpack[i].name[0]) carried[m].push_back(c.backpack[i].name);
    if (c.arrows > 0) carried[m].push_back("arrows");
    if (c.bolts > 0) carried[m].push_back("bolts");
  }
}

void seek_fallen_belongings() {
  bool fell = false;
  for (int m = 0; m < members; ++m)
    if (alive_before[m] && !living(characters[m])) {
      fell = true;
      for (const std::string &name : carried[m]) sought.push_back(name == "arrows" || name == "bolts" ? "1 " + name : name);
    }
  if (!fell) return;
  seek_level = current_level;
  seek_x = party_x;
  seek_y = party_y;
  seek_keys = 0;
}

void forget_fallen_belongings() {
  sought.clear();
  seek_level = -1;
}

bool fallen_belongings_keys(std::vector<int> &b) {
  if (sought.empty()) return false;
  int tx = 0, ty = 0;
  if (++seek_keys > seek_key_bound || !nearest_sought(tx, ty)) {
    std::printf("autoplay:   the fallen's belongings taken up (%zu sought, %d keys)\n", sought.size(), seek_keys);
    forget_fallen_belongings();
    return false;
  }
  if (tx != party_x || ty != party_y) {
    int dx = 0, dy = 0;
    if (!first_step_toward(tx, ty, dx, dy)) {
      forget_fallen_belongings();
      return false;
    }
    send(b, step_scancode(dx, dy), 0);
    if (blocks[cell_block(party_x + dx, party_y + dy)].kind == BLOCK_DOOR_CLOSED) send(b, KEY_Y, 'y');
    return true;
  }
  // A member with room takes them up.
  if (current_character < 0 || current_character >= members || !takes(current_character)) {
    for (int m = 0; m < members; ++m)
      if (takes(m)) {
        send(b, KEY_1 + m, '1' + m);
        return true;
      }
    forget_fallen_belongings();
    return false;
  }
  send(b, KEY_P, 'p');
  return true;
}

int fallen_belonging_row() {
  for (int r = 0; r < trade_list_count && r < trade_list_capacity; ++r)
    if (is_sought(trade_list[r])) return r;
  return -1;
}

}  // namespace autoplay
