// The viewer of the party's character sheets: the keys that turn the pages
// and lead on to the skills and the inventory.
#include "characters/character_sheet.h"

#include <cstring>

#include "base/mode_words.h"
#include "characters/character.h"
#include "characters/character_sheet_view.h"
#include "characters/experience.h"
#include "characters/party_state.h"
#include "characters/party_view.h"
#include "ui/keys.h"

// Page changes write current_character itself, so the member shown last is still the current one
// when the viewer returns.
int view_character_sheets() {
  draw_character_sheet();
  for (;;) {
    const int k = read_key();
    // In a battle or during party creation the sheet stays on the member it opened with.
    const bool may_change = battle_flag == 0 && new_game_setup == 0;
    // The name #NOTHING in record 1 means there is no second member, so the next, previous and 2
    // to 8 keys do nothing.
    const bool party = std::strcmp(characters[1].name, "#NOTHING") != 0;
    if (k == '.' || k == key_code_south || k == key_code_east) {
      if (may_change && party) {
        // The pages wrap round: 7 is followed by 0.
        current_character = current_character == 7 ? 0 : current_character + 1;
        draw_character_sheet();
      }
    } else if (k == ',' || k == key_code_north || k == key_code_west) {
      if (may_change && party) {
        current_character = current_character == 0 ? 7 : current_character - 1;
        draw_character_sheet();
      }
    } else if (k == '1') {
      if (may_change) current_character = 0;
      draw_character_sheet();
    } else if (k >= '2' && k <= '8') {
      if (!party) continue;
      if (may_change) current_character = k - '1';
      draw_character_sheet();
    } else if (k == 'z') {
      // The skills screen may end with a wish for the inventory, which is handed on; any other
      // result closes the sheets too.
      if (skill_upgrade_screen(0) == party_screen_to_inventory) return party_screen_to_inventory;
      party_view.redraw_screen(0);
      return party_screen_closed;
    } else if (k == 'i') {
      return party_screen_to_inventory;
    } else if (k == key_code_space || k == 'x' || k == key_code_enter || k == key_code_esc) {
      return party_screen_closed;
    }
  }
}
