// Healers and temples: healing the party and raising the dead for gold; and
// the elder who identifies items.
#include "bestiary/creature_kinds.h"
#include "characters/character.h"
#include "characters/party_panel_view.h"
#include "characters/party_queries.h"
#include "characters/party_state.h"
#include "inventory_screen/inventory_screen.h"
#include "levels/map_view.h"
#include "magic/lasting_states.h"
#include "map_turn/small_commands.h"
#include "towns/service_people.h"
#include "towns/town_services.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "ui/text_drawing.h"

namespace {

constexpr int healing_price = 20;
constexpr int raising_price = 500;
constexpr int legarths_healing_price = 30;
constexpr int legarths_raising_price = 600;
constexpr int choose_dead = 2;  // choose_party_member offers only the dead
constexpr int no_service = -100;  // a result no conversation hands back

void say_now(const char *text) { draw_text_wrapped(text, colour_text, 0, 14, 373, text_mode_message_window); }

// The member chosen at "Resurrect whom?", raised; an empty slot of a
// one-character game is nobody to raise. Returns 1 when a member came back.
int raise_chosen_member() {
  say_now("Resurrect whom?");
  const int m = choose_party_member(choose_dead);
  if (m < 0 || is_empty_party_slot(m)) return 0;
  resurrect_character(m);
  return characters[m].dead == 0 ? 1 : 0;
}

struct Healer {
  int16_t kind;
  const char *talk;
  int16_t heals, raises, identifies;  // the results that ask for each
};
const Healer healers[] = {
    {16, "AhrKua", first_service, second_service, no_service},    // Ahr'Kua the healer
    {385, "Tyfko", first_service, second_service, no_service},    // Tyfko the healer
    {382, "Jacob", second_service, third_service, first_service}, // Jacob the healer
    {68, "Marghot", no_service, no_service, first_service},       // Marghot the elder
};

// Legarth asks more, takes the price of raising before the choice and keeps
// it when nobody is chosen, and answers in his own way.
void serve_at_legarth(int slot) {
  const int result = run_service_talk(slot, "Legarth");
  redraw_screen(0);
  if (result == first_service) {
    if (party_gold > legarths_healing_price) {
      party_gold -= legarths_healing_price;
      add_message("Your party is being healed.");
      heal_party_fully();
    } else {
      draw_party_panel(0);
      add_message("Not enough\tmoney.");
    }
  } else if (result == second_service) {
    if (party_gold > legarths_raising_price) {
      party_gold -= legarths_raising_price;
      raise_chosen_member();
      draw_party_panel(0);
    } else {
      draw_party_panel(0);
      say_now("Not enough money.");
    }
  }
}

}  // namespace

void heal_party_for_gold(int price) {
  redraw_screen(0);
  if (party_gold <= price) {
    say_now("Not enough money.");
    return;
  }
  party_gold -= price;
  add_message("Your party is being healed.");
  heal_party_fully();
}

void resurrect_for_gold(int price) {
  if (party_gold <= price) {
    redraw_screen(0);
    add_message("Not enough money.");
    return;
  }
  redraw_screen(1);
  if (raise_chosen_member()) party_gold -= price;
  draw_party_panel(0);
  say_now("");
}

int serve_at_healer(int slot, int kind) {
  if (kind == kind_legarth) {
    serve_at_legarth(slot);
    return 1;
  }
  for (const Healer &h : healers) {
    if (h.kind != kind) continue;
    const int result = run_service_talk(slot, h.talk);
    if (result == h.heals) {
      heal_party_for_gold(healing_price);
    } else if (result == h.raises) {
      resurrect_for_gold(raising_price);
    } else {
      if (result == h.identifies) open_item_service(inventory_identify_for_gold);
      redraw_screen(0);
    }
    return 1;
  }
  return 0;
}
