// The quests' scripted game (story_play.h): the party made by the New game
// keys, the exploration loop's commands with the keys they read, and no
// battle: one that begins fails the test.
#include "story/story_play.h"

#include <cstdio>
#include <cstring>

#include "actions/reading_using.h"
#include "base/context_modes.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "bestiary/creature_template.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "exploration/exploration_loop.h"
#include "front/startup.h"
#include "front/title_menu.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "levels/battle_entry.h"
#include "levels/battle_groups.h"
#include "levels/visibility.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_change.h"
#include "map_turn/level_npcs.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "quests/quest_log.h"
#include "support/built_world.h"
#include "support/new_game_keys.h"
#include "ui/frame_state.h"
#include "ui/key_codes.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "world_data/level_numbers.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"
#include "inventory_screen/use_places.h"

namespace story_test {

namespace {

// No quest test fights: the autoplayer's roads fight the quests' battles,
// and a test starts from the state a fight leaves. One that begins all the
// same fails the test, and is left unfought.
void battle_begun(int, int, int group) {
  // A null record is reported as kind 0. ADD_FAILURE does not stop the test, so the game goes on
  // as if the battle had returned.
  const LevelNpc *record = battle_group_record(group);
  ADD_FAILURE() << "a battle began on level " << current_level << " with a group of kind "
                << (record ? record->template_ : 0);
}

}  // namespace

void StoryPlay::SetUp() {
  FreshGame::SetUp();
  ASSERT_TRUE(test::open_built_world(dir_));
  // The pointer is kept before it is replaced so that TearDown can put it back. The swap comes
  // before the New game keys run, so a battle begun by them is caught too.
  kept_battle_ = battle_entry.run_battle;
  battle_entry.run_battle = &battle_begun;
  // New game by its keys: the party of eight a player makes first, in
  // Odrewold when the keys run out.
  test::script_new_game_keys("Story");
  try {
    // Running out of scripted keys throws ScriptExhausted, which is the expected way out of the
    // menu. It is swallowed wherever it came from, so the level check below is what shows that a
    // game was made.
    run_startup();
    run_title_menu();
  } catch (const platform::ScriptExhausted &) {
  }
  platform::reset_script();
  ASSERT_EQ(current_level, level_odrewold);
}

void StoryPlay::TearDown() {
  battle_entry.run_battle = kept_battle_;
  shown_text_hook = nullptr;
  feed_random(nullptr, 0);
  platform::reset_script();
  // go returns early when a level change fails and leaves the quiet mode set, so it is cleared
  // here.
  context_mode = context_none;
  current_character = 0;
  game_over_flag = 0;
  FreshGame::TearDown();
}

void StoryPlay::go(int level, int x, int y) {
  context_mode = context_quiet_level_change;
  ASSERT_EQ(change_level(level), 0) << level;
  context_mode = context_none;
  game.set_party_position(x, y);
  update_visibility();
}

void StoryPlay::go_with_followers(int level, int x, int y) {
  // The order matters: collecting runs while the old level is still current, placing once the
  // party has its new cell.
  collect_followers();
  go(level, x, y);
  place_followers();
}

void StoryPlay::step(int dx, int dy, std::initializer_list<int> keys) {
  static const int codes[3][3] = {{key_code_north_west, key_code_north, key_code_north_east},
                                  {key_code_west, 0, key_code_east},
                                  {key_code_south_west, key_code_south, key_code_south_east}};
  // dx and dy must lie in -1 to 1: step(1, -1) reads codes[0][2], north-east.
  command(codes[dy + 1][dx + 1], keys);
}

void StoryPlay::turns(int n, std::initializer_list<int> keys) {
  for (int i = 0; i < n && game_over_flag == 0; ++i) command(' ', keys);
}

bool StoryPlay::walk_to(int tx, int ty) {
  // Each leg searches afresh, since creatures may have moved during the last step. A step that
  // gets nowhere uses up a leg too, so the loop ends.
  for (int leg = 0; leg < 400; ++leg) {
    if (party_x == tx && party_y == ty) return true;
    // The way from the target back to the party, over free cells.
    std::vector<int> from(96 * 96, -1);
    // Cells are stored as x * 96 + y: (2, 5) is 197, and 197 / 96 = 2 and 197 % 96 = 5 give it
    // back. The search is breadth-first from the target, which is not itself tested for being
    // free.
    std::vector<int> todo{tx * 96 + ty};
    // The target is its own parent, because a value of 0 or more marks a cell as visited.
    from[tx * 96 + ty] = tx * 96 + ty;
    for (size_t i = 0; i < todo.size(); ++i) {
      const int cx = todo[i] / 96, cy = todo[i] % 96;
      for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy) {
          const int nx = cx + dx, ny = cy + dy;
          if ((!dx && !dy) || !cell_in_bounds(nx, ny) || from[nx * 96 + ny] >= 0) continue;
          const int b = cell_block(nx, ny);
          const bool party = nx == party_x && ny == party_y;
          // The party's own cell passes whatever its tile or occupant, or the search might not get
          // back to it.
          if (!party && (blocks[b].impassable || b == 17 || creature_at(nx, ny))) continue;
          from[nx * 96 + ny] = cx * 96 + cy;
          todo.push_back(nx * 96 + ny);
        }
    }
    // As the search ran outward from the target, the parent of the party's cell is the next cell
    // on a shortest way; -1 means the party was not reached.
    const int next = from[party_x * 96 + party_y];
    if (next < 0) return false;
    step(next / 96 - party_x, next % 96 - party_y, {' ', ' ', ' '});
    if (game_over_flag) return false;
  }
  // The step of the last leg may have arrived, so the position is tested once more.
  return party_x == tx && party_y == ty;
}

bool StoryPlay::logged() {
  platform::reset_script();
  platform::script_key(KEY_SPACE, ' ');
  show_quest_log();
  platform::reset_script();
  // The log counts as filled when one pixel in these rows has the heading colour; such a pixel
  // above row 42 does not count.
  for (int y = 42; y <= 460; ++y)
    for (int x = 0; x < 640; ++x)
      if (getpixel(back_buffer, x, y) == colour_heading) return true;
  return false;
}

bool StoryPlay::free_neighbour(int x, int y, int &nx, int &ny) const {
  // Straight neighbours are tried before diagonal ones, beginning with x - 1. When none is free,
  // nx and ny keep their old values.
  static const int dx[8] = {-1, 1, 0, 0, -1, 1, -1, 1}, dy[8] = {0, 0, -1, 1, -1, -1, 1, 1};
  for (int i = 0; i < 8; ++i) {
    const int cx = x + dx[i], cy = y + dy[i];
    if (!cell_in_bounds(cx, cy)) continue;
    const int b = cell_block(cx, cy);
    if (blocks[b].impassable || b == 17 || creature_at(cx, cy)) continue;
    nx = cx;
    ny = cy;
    return true;
  }
  return false;
}

int StoryPlay::stand_by(int kind) {
  const int slot = find_creature_of_type(kind);
  if (slot < 0) return -1;
  int x = 0, y = 0;
  // A person with no free cell around also gives -1, and the party then stays where it was.
  if (!free_neighbour(level_npcs[slot].x, level_npcs[slot].y, x, y)) return -1;
  game.set_party_position(x, y);
  update_visibility();
  return slot;
}

void StoryPlay::script_direction(int dx, int dy) {
  static const int scancodes[3][3] = {{KEY_7_PAD, KEY_8_PAD, KEY_9_PAD}, {KEY_4_PAD, 0, KEY_6_PAD},
                                      {KEY_1_PAD, KEY_2_PAD, KEY_3_PAD}};
  platform::script_key(scancodes[dy + 1][dx + 1], 0);
}

void StoryPlay::script_says(std::initializer_list<Say> says) {
  for (const Say &s : says) {
    // The fields are tested in the order scan, key, answer, so any_key, whose answer is 0, does
    // not pick the first answer.
    if (s.scan) {
      platform::script_key(s.scan, 0);
      continue;
    }
    if (s.key) {
      platform::script_key(s.key == 27 ? KEY_ESC : s.key == 13 ? KEY_ENTER : 0, s.key);
      continue;
    }
    // Answer 2 becomes Down, Down, Enter, which counts on the first answer being highlighted at
    // the start.
    for (int i = 0; i < s.answer; ++i) platform::script_key(KEY_DOWN, 0);
    platform::script_key(KEY_ENTER, 13);
  }
}

void StoryPlay::talk_to(int kind, std::initializer_list<Say> answers) {
  const int slot = stand_by(kind);
  ASSERT_GE(slot, 0) << "nobody of kind " << kind << " on level " << current_level;
  platform::reset_script();
  // stand_by has put the party on an adjacent cell, so both differences lie in -1 to 1, as the
  // direction table needs.
  script_direction(level_npcs[slot].x - party_x, level_npcs[slot].y - party_y);
  script_says(answers);
  message_buffer[0] = '\0';
  run_exploration_command('t');
  // Keys left over mean that the conversation ended before the given answers were used up.
  EXPECT_TRUE(platform::script().keys.empty()) << "a key too many talking to kind " << kind;
  platform::reset_script();
}

bool StoryPlay::take(const char *name) {
  for (const Item &item : ground_items) {
    if (std::strcmp(item.name, name) != 0) continue;
    // The count and the cell are copied first, because item refers into ground_items, which taking
    // it may change.
    const int before = carried(name), x = item.x, y = item.y;
    if (blocks[block(x, y)].container == 1) {
      // A chest: opened from beside it, then searched, and its one item taken.
      int nx = 0, ny = 0;
      if (!free_neighbour(x, y, nx, ny)) return false;
      game.set_party_position(nx, ny);
      platform::reset_script();
      script_direction(x - nx, y - ny);
      run_exploration_command('o');
      // The script is emptied again so that a key the opening left unread cannot reach the search.
      platform::reset_script();
      script_direction(x - nx, y - ny);
      platform::script_key(0, 'y');
      run_exploration_command('s');
    } else {
      game.set_party_position(x, y);
      platform::reset_script();
      run_exploration_command('p');
    }
    platform::reset_script();
    // Success is judged by the backpacks: exactly one more item of the name than before. Only the
    // first match on the ground is tried.
    return carried(name) == before + 1;
  }
  return false;
}

void StoryPlay::command(int code, std::initializer_list<int> keys) {
  platform::reset_script();
  script_keys(keys);
  // Cleared so that text found here afterwards comes from this command.
  message_buffer[0] = '\0';
  run_exploration_command(code);
  platform::reset_script();
}

void StoryPlay::command_toward(int code, int dx, int dy, std::initializer_list<int> keys) {
  platform::reset_script();
  script_direction(dx, dy);
  script_keys(keys);
  message_buffer[0] = '\0';
  run_exploration_command(code);
  platform::reset_script();
}

void StoryPlay::script_keys(std::initializer_list<int> keys) {
  for (int k : keys) platform::script_key(k == 13 ? KEY_ENTER : k == 27 ? KEY_ESC : k == 32 ? KEY_SPACE : 0, k);
}

bool StoryPlay::use_toward(const char *name, int dx, int dy) {
  for (int m = 0; m < 8; ++m)
    for (int s = 0; s < 200; ++s) {
      Item &item = characters[m].backpack[s];
      if (std::strcmp(item.name, name) != 0) continue;
      // The member is made current before the item is used, and the first member is current again
      // afterwards.
      current_character = m;
      platform::reset_script();
      script_direction(dx, dy);
      use_item(item, s, use_on_the_map);
      platform::reset_script();
      current_character = 0;
      return true;
    }
  return false;
}

bool StoryPlay::take_stairs(int kind) {
  for (int cx = 0; cx < 96; ++cx)
    for (int cy = 0; cy < 96; ++cy)
      if (blocks[block(cx, cy)].kind == kind) {
        game.set_party_position(cx, cy);
        command('E');
        // True says that stairs were found and the command given; whether the level changed is for
        // the caller to check.
        return true;
      }
  return false;
}

bool StoryPlay::find_block(int b, int &x, int &y) const {
  for (int cx = 0; cx < 96; ++cx)
    for (int cy = 0; cy < 96; ++cy)
      if (block(cx, cy) == b) {
        x = cx;
        y = cy;
        return true;
      }
  return false;
}

int StoryPlay::carried(const char *name) const {
  int n = 0;
  // Each matching backpack entry adds 1, since the comparison counts as 0 or 1.
  for (int m = 0; m < 8; ++m)
    for (const Item &item : characters[m].backpack) n += std::strcmp(item.name, name) == 0;
  return n;
}

}  // namespace story_test
