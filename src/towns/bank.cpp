// Bello's bank: gold deposited into the party's account and withdrawn from
// it, each amount typed by the player.
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "base/utilities.h"
#include "bestiary/creature_kinds.h"
#include "characters/character.h"
#include "characters/party_panel_view.h"
#include "characters/party_state.h"
#include "levels/map_view.h"
#include "map_turn/level_people_turn.h"
#include "map_turn/prompt_view.h"
#include "towns/service_people.h"
#include "ui/keys.h"
#include "ui/palette_colours.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"

namespace {

constexpr int account_node = 30;  // the node that shows the account
constexpr int says = 1;           // npc_speak's manner
constexpr int amount_length = 60;

double &account() { return characters[0].values[VALUE_BANK_BALANCE]; }

// The prompt with its most on the backdrop, then the typed amount: the
// number the text starts with, 0 for none or for a negative one, and never
// more than a purse can hold however many digits were typed. -1 when the
// entry was cancelled.
int read_amount(const char *prompt, int most) {
  char line[64];
  std::snprintf(line, sizeof line, prompt, most);
  show_prompt_screen(line, colour_heading);
  const int entered = input_text(2, 20, colour_text, amount_length, 1);
  redraw_screen(0);
  if (!entered) return -1;
  long long n = std::strtoll(text_line_buffer, nullptr, 10);
  if (n < 0) n = 0;
  if (n > INT_MAX) n = INT_MAX;
  return static_cast<int>(n);
}

void deposit(int slot) {
  const int n = read_amount("Deposit how much? (max. %d)", party_gold);
  if (n <= 0) return;
  if (n > party_gold) {
    npc_speak(slot, says, "You don't seem to have that much.");
    return;
  }
  party_gold -= n;
  account() += n;
  npc_speak(slot, says, "Thank you very much!");
  draw_party_panel(0);
}

void withdraw(int slot) {
  const int whole = truncate_to_int(account());
  int n = read_amount("Withdraw how much? (max. %d)", whole);
  if (n <= 0) return;
  if (n > whole) {
    npc_speak(slot, says, "Oh, you don't have enough money in your account.");
    return;
  }
  // What a purse cannot hold stays in the account.
  const int64_t room = int64_t{INT_MAX} - party_gold;
  if (n > room) n = static_cast<int>(room);
  party_gold += n;
  account() -= n;
  npc_speak(slot, says, "Here you are!");
  draw_party_panel(0);
}

}  // namespace

int serve_at_bank(int slot, int kind) {
  if (kind != kind_bello) return 0;
  if (quest_vars[quest_bank_account] == 1) conversation_node = account_node;
  const int result = run_service_talk(slot, "Bello");
  if (result == first_service) {
    deposit(slot);
  } else if (result == second_service) {
    withdraw(slot);
  } else {
    redraw_screen(0);
  }
  return 1;
}
