// The soak's errands: whom a player goes to for what, the conversation he
// answers toward it, the keys of the service's screen, and his meals,
// funds and spell books.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "soak/soak_run.h"
#include "world_data/level_numbers.h"

namespace soak {

bool on_map(int32_t v) { return v >= 0 && v < level_grid_side; }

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

constexpr int trade_screen_waits = 3;

// The ports, whose ships sail between the isles.
bool is_port(int level) {
  return level == level_buglurji || level == level_fort_glomwon || level == level_dukhada || level == level_anhsirk_town;
}

void plan_key(int scancode, int character) { soak_run.plan.push_back({step_key_press, scancode, character, nullptr}); }
void plan_text(const char *text) {
  for (const char *c = text; *c; ++c) {
    if (*c >= '0' && *c <= '9') plan_key(KEY_0 + (*c - '0'), *c);
    else if (*c == ' ') plan_key(KEY_SPACE, ' ');
    else if (*c >= 'a' && *c <= 'z') plan_key(KEY_A + (*c - 'a'), *c);
    else if (*c >= 'A' && *c <= 'Z') plan_key(KEY_A + (*c - 'A'), *c);
    else plan_key(0, *c);
  }
}
void plan_find(const char *text) { soak_run.plan.push_back({step_find, 0, 0, text}); }
void plan_downs(int n) {
  for (int i = 0; i < n; ++i) plan_key(KEY_DOWN, 0);
}

// current_shop while trading with someone outside the shop table.
constexpr int trader_outside_shops = 666;


void read_talk_jumps() {
  soak_run.talk_jumps.clear();
  FILE *f = std::fopen("tamv.tmp", "r");
  if (!f) return;
  char line[512];
  while (std::fgets(line, sizeof line, f)) {
    int node = 0, jump = 0;
    if (std::sscanf(line, "Goto%d=%d", &node, &jump) == 2) soak_run.talk_jumps[node] = jump;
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
  switch (soak_run.current_visit.errand) {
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
  switch (soak_run.current_visit.errand) {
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
        soak_run.plan.push_back({step_receiver});
        soak_run.plan.push_back({step_ware});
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
  if (!soak_run.talk_shown) {
    soak_run.talk_shown = true;
    read_talk_jumps();
    soak_run.talk_nodes.clear();
    soak_run.talk_answers_given = 0;
    ++soak_run.talks;
    if (soak_run.current_visit.errand != errand_none && !soak_run.current_visit.talked) ++soak_run.errand_talks[soak_run.current_visit.errand];
    soak_run.current_visit.talked = true;
  }
  const int node = conversation_node;
  soak_run.talk_nodes.insert(node);
  std::vector<int> wanted, fresh, endings, all;
  for (int a = 0; a < conversation_answer_count; ++a) {
    auto it = soak_run.talk_jumps.find(node + a);
    const int jump = it == soak_run.talk_jumps.end() ? -1 : it->second;
    all.push_back(a);
    if (wanted_result(jump)) wanted.push_back(a);
    else if (jump == -2) endings.push_back(a);
    else if (!is_result(jump) && !soak_run.talk_nodes.count(jump)) fresh.push_back(a);
  }
  ++soak_run.talk_answers_given;
  const std::vector<int> *from = &all;
  if (soak_run.current_visit.errand == errand_quest && !fresh.empty() && soak_run.talk_answers_given < 12) from = &fresh;
  else if (!wanted.empty() && next_random() % 8 != 0) from = &wanted;
  else if (!fresh.empty() && soak_run.talk_answers_given < 8) from = &fresh;
  else if (!endings.empty()) from = &endings;
  const int a = (*from)[next_random() % from->size()];
  auto it = soak_run.talk_jumps.find(node + a);
  const int jump = it == soak_run.talk_jumps.end() ? -1 : it->second;
  for (int i = 0; i < a; ++i) plan_key(KEY_DOWN, 0);
  plan_key(KEY_ENTER, 13);
  if (is_result(jump) || node == conversation_random_node) {
    soak_run.talk_shown = false;
    if (wanted_result(jump)) {
      if (!soak_run.current_visit.reached) ++soak_run.errand_reached[soak_run.current_visit.errand];
      soak_run.current_visit.reached = true;
      if (soak_run.current_visit.errand != errand_quest) plan_service(jump);
    }
  }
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
    if (!soak_run.cheats) return;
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
  if (reader < 0 && soak_run.cheats && game.spell_count > 0) {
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
    soak_run.plan.push_front(again);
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
    soak_run.plan.clear();
    platform::script_key(KEY_ESC, 27);
    return true;
  }
  return move_cursor_to(row);
}

// The planned key, or false when the plan is done or given up.
bool plan_step() {
  while (!soak_run.plan.empty()) {
    Step s = soak_run.plan.front();
    soak_run.plan.pop_front();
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
  if (soak_run.current_visit.errand == errand_none) return;
  if (party_gold != soak_run.current_visit.gold_before || characters[0].values[VALUE_BANK_BALANCE] != soak_run.current_visit.account_before)
    ++soak_run.errand_gold_moved[soak_run.current_visit.errand];
  if (soak_run.current_visit.purchases > 0) ++soak_run.visits_with_purchase[soak_run.current_visit.errand];
  soak_run.current_visit = Visit{};
}

}  // namespace soak
