// Whom a spell acts on outside battle, and its messages about one member.
#include "magic/party_targets.h"

#include <cstdio>

#include "map_turn/small_commands.h"
#include "spells/spell_state.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "ui/text_drawing.h"

namespace {
constexpr int prompt_x = 14, prompt_y = 373;
}  // namespace

void show_spell_prompt(const char *text) {
  draw_text_wrapped(text, colour_text, 0, prompt_x, prompt_y, text_mode_message_window);
}

void wipe_spell_prompt() { show_spell_prompt(""); }

int ask_spell_target(int mode) {
  show_spell_prompt("Choose target.");
  int member = choose_party_member(mode);
  wipe_spell_prompt();
  return member;
}

int choose_spell_target(int mode) {
  if (spell_auto_target != -1) return spell_auto_target;
  return ask_spell_target(mode);
}

void tell_about(const char *format, const char *name) {
  // A buffer of its own: the redraws between message and window use the shared one.
  char text[160];
  std::snprintf(text, sizeof text, format, name);
  add_message(text);
}
