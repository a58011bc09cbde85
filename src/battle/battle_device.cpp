// The battle's waits and the keyboard state it polls between commands, over
// the device seam.
#include <allegro.h>

#include "base/game.h"
#include "battle/battle_pacing.h"
#include "battle/battle_run_state.h"
#include "platform/device.h"

void battle_rest(int ms) { platform::rest_ms(ms < 0 ? 0 : ms); }

void pause_message() { battle_rest(quick_combat == 1 ? 1 : game.MessageSpeed); }

void pause_message_short() { battle_rest(quick_combat == 1 ? 1 : (game.MessageSpeed / 4) * 3); }

int escape_key_held() { return platform::key_held(KEY_ESC) ? 1 : 0; }

int escape_key_typed() {
  // Bounded: a queue that keeps filling must not keep the battle here.
  constexpr int keys_looked_at = 64;
  int typed = 0;
  for (int n = 0; n < keys_looked_at && platform::key_waiting(); ++n)
    if ((platform::read_key() >> 8) == KEY_ESC) typed = 1;
  return typed;
}

void empty_battle_key_queue() { platform::clear_key_queue(); }
