// The soak's player at the keyboard: the keys he presses by how often, his
// next key between errands and trips, the title menu's loads and freed
// slots, and the key that keeps a game going through its span of life.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include "soak/soak_run.h"

namespace soak {

struct Key {
  int scancode, character, weight;
};

// What a player presses, by how often: walking most of all, the answers
// and the menus' keys next, every command letter of the exploration loop,
// the battle's keys (the same letters, digits and arrows), the function
// keys of the spell shortcuts, and the control keys (save, quit, options,
// help, rename, swap).
constexpr Key keys[] = {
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

constexpr int total_weight() {
  int sum = 0;
  for (const Key &k : keys) sum += k.weight;
  return sum;
}

const Key &draw_key() {
  constexpr int total = total_weight();
  int pick = static_cast<int>(next_random() % static_cast<uint32_t>(total));
  for (const Key &k : keys) {
    if (pick < k.weight) return k;
    pick -= k.weight;
  }
  return keys[0];
}


// Whether the game that begins next is a fighting one (see fighting_game);
// the keys since the last game began count for that one.
bool next_game_fights() {
  long fought = soak_run.fighting_keys, travelled = soak_run.travelling_keys;
  if (soak_run.games > 0) (soak_run.fighting_game ? fought : travelled) += soak_run.keys_given - soak_run.game_began_at;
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

// The title menu's cursor to Load game, and Enter.
void plan_load_menu() {
  for (int e = title_selection; e > title_load_entry; --e) plan_key(KEY_UP, 0);
  if (title_selection < title_load_entry) plan_key(KEY_DOWN, 0);
  plan_key(KEY_ENTER, 13);
}

// With every slot full the game refuses a new one; a player who wants one
// deletes a saved game in the load menu (DEL, then y), and goes back to New
// game.
void plan_freeing_a_slot() {
  ++soak_run.slots_freed;
  plan_load_menu();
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
  ++soak_run.loads_after_defeat;
  plan_load_menu();
  plan_downs(static_cast<int>(next_random() % 3));
  plan_key(KEY_ENTER, 13);
}

// The player's next key (or two, for a talk in a direction).
void next_key() {
  // A current_visit runs its course: its conversation, then its service's screen.
  if (battle_runs()) soak_run.plan.clear();
  if (plan_step()) return;
  // At the title menu with every slot full a player loads a game or makes
  // room for a new one.
  if (title_menu_shown() && soak_run.lost_last_game) {
    soak_run.lost_last_game = false;
    if (next_game_fights() && next_random() % 100 < load_after_defeat_chance && used_game_slots() > 0) {
      plan_loading();
      if (plan_step()) return;
    }
  }
  if (title_menu_shown() && next_random() % 4 == 0 && used_game_slots() >= saved_game_slot_count) {
    plan_freeing_a_slot();
    if (plan_step()) return;
  }
  if (soak_run.current_visit.errand != errand_none && (--soak_run.current_visit.keys_left <= 0 || current_level != soak_run.current_visit.level)) close_visit();
  if (!battle_runs() && tool_support::conversation_on_screen()) {
    if (next_random() % 8 != 0) {
      answer_conversation();
      plan_step();
      return;
    }
  } else {
    soak_run.talk_shown = false;
  }
  // Errands belong to a game in play: the party is made (its last member
  // named, or marked as nobody) and no battle runs. A fighting game runs
  // fewer, and spends its keys where the battles are.
  const bool party_made = characters[7].name[0] != 0;
  if (party_made && soak_run.trip.steps_left == 0 && !soak_run.enter_next && !battle_runs() &&
      next_random() % 100 < (soak_run.fighting_game ? fighting_errand_chance : errand_chance)) {
    const uint32_t what = next_random() % 100;
    soak_run.run_left = 0;
    if (party_hungry() && what < 50) plan_meal();
    else if (soak_run.cheats && party_gold < 3000 && what < (party_gold < poor ? 70 : 25)) plan_funds();
    else if (what < 33) plan_reading();
    else plan_trip();
    if (plan_step()) return;
  }
  if (soak_run.trip.steps_left > 0) {
    const size_t before = platform::script().keys.size();
    if (trip_key()) {
      soak_run.trip_keys += static_cast<long>(platform::script().keys.size() - before);
      return;
    }
  }
  // A fighting game with the cheat keys calls up the test battle now and
  // then besides the battles the world brings.
  if (soak_run.fighting_game && soak_run.cheats && party_made && !battle_runs() && next_random() % fighting_test_battle_chance == 0) {
    platform::script_key(KEY_L, 'L');
    return;
  }
  if (soak_run.run_left == 0 && next_random() % 100 < 4) {
    static const int directions[] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_7_PAD, KEY_9_PAD, KEY_1_PAD, KEY_3_PAD};
    soak_run.run_scancode = directions[next_random() % 8];
    soak_run.run_left = 3 + static_cast<int>(next_random() % 40);
  }
  if (soak_run.run_left > 0) {
    --soak_run.run_left;
    platform::script_key(soak_run.run_scancode, 0);
    // On a walk a player tries the ways in as he passes them.
    if (next_random() % 100 < 25) soak_run.enter_next = true;
  } else if (soak_run.enter_next) {
    soak_run.enter_next = false;
    platform::script_key(KEY_E, 'E');
  } else {
    const Key *k = &draw_key();
    // The cheat's test battle is for now and then: most draws of it go again.
    while (k->character == 'L' && !soak_run.fighting_game && !battle_runs() && next_random() % test_battle_share != 0) k = &draw_key();
    platform::script_key(k->scancode, k->character);
  }
}

// A game lives for a span of keys drawn as it begins. Until the span is
// over the soak keeps it going, as a player who means to play on: it says
// no to the questions that end a game (quit, surrender, stop making the
// party), and with the cheat keys it wins a battle that drags on or goes
// badly for the party. After the span the game ends as it comes: a quit or
// surrender answered yes, a defeat, or the soak quits it itself.
bool game_lives() { return soak_run.keys_given - soak_run.game_began_at < soak_run.game_life; }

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
  return fallen_party_bodies() > soak_run.fallen_at_battle_start || 2 * soak_run.fallen_at_battle_start >= party_size();
}

int party_size() {
  if (std::strcmp(characters[1].name, "#NOTHING") == 0) return 1;
  return 8;
}

// The key that keeps the game going or ends it, or false for none.
bool game_life_key() {
  const int last = soak_run.last_key_sent & 0xff;
  const bool asked_to_end = soak_run.ending_asked || last == ctrl_q || (soak_run.last_key_in_battle && last == 's');
  soak_run.ending_asked = false;
  if (asked_to_end && game_lives()) {
    platform::script_key(KEY_N, 'n');
    return true;
  }
  if (battle_runs()) {
    if (soak_run.battles != soak_run.battle_seen) {
      soak_run.battle_seen = soak_run.battles;
      soak_run.battle_began_at = soak_run.keys_given;
      soak_run.battle_patience = battle_patience_least + static_cast<long>(next_random() % battle_patience_spread);
      soak_run.fallen_at_battle_start = fallen_party_bodies();
    }
    if (soak_run.cheats && !soak_run.fighting_game && game_lives() && (soak_run.keys_given - soak_run.battle_began_at > soak_run.battle_patience || party_in_danger())) {
      if (soak_run.battle_won_by_wish != soak_run.battle_seen) ++soak_run.battles_wished_won;
      soak_run.battle_won_by_wish = soak_run.battle_seen;
      // Out of whatever screen or question the battle has open, then the wish.
      if (++soak_run.wish_tries % 2 == 0) platform::script_key(KEY_ESC, 27);
      else platform::script_key(KEY_W, 'W');
      return true;
    }
    return false;
  }
  if (!game_lives() && characters[7].name[0] != 0 && soak_run.plan.empty() && next_random() % quit_chance == 0) {
    ++soak_run.quits_at_life_end;
    platform::script_key(KEY_Q, ctrl_q);
    platform::script_key(KEY_Y, 'y');
    return true;
  }
  return false;
}

// Called by the scripted device whenever its script is empty: the next key

}  // namespace soak
