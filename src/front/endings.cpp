// The credits, the game-over page and the five pages of the victory ending.
#include "front/endings.h"

#include <cstdio>
#include <cstring>

#include "base/config.h"
#include "base/config_device.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "characters/character.h"
#include "characters/game_over_page.h"
#include "characters/party_state.h"
#include "front/endings_view.h"
#include "front/front_screens_view.h"
#include "front/layer_links.h"
#include "levels/world_keys.h"
#include "map_turn/game_clock.h"
#include "ui/keys.h"
#include "ui/media_entries.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "ui/text_drawing.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"

namespace {

// The pages of the victory ending, in the order they are shown.
const char *const victory_pages[5] = {
    "With a last terrible cry Ze'Ziri, the ancient demi-god, falls to the floor of "
    "his black hall. For a long moment nothing moves. Then his huge body begins to "
    "crumble, flesh turning to ash and ash to dust, until only a heap of old bones "
    "and blackened armour is left where the lord of Hell stood. Among the bones "
    "something shines with a light of its own. You kneel down and lift it out of "
    "the dust: the Divine Sceptre, stolen so long ago, unharmed, warm in your hands.",

    "You think of King Krolh, whom you found in his cell as a restless undead thing, "
    "cursed to wander between life and death. No power in the world can bring the "
    "old king back to life; his body has been dead too long. But when you raise the "
    "Sceptre, its light reaches far beyond these halls, and you know that somewhere "
    "the curse that held him is broken. King Krolh will walk no more. At last his "
    "soul is free to rest.",

    "Hell begins to shake around you. Walls crack, fire spills from the floor and "
    "the servants of Ze'Ziri flee screaming into the dark. There is no way back by "
    "the road you came. You hold the Sceptre high and speak the words of the "
    "priests, and the air before you tears open into a shining magic portal. One by "
    "one your party steps through it, and the last thing you hear of Hell is the "
    "roar of its halls falling in behind you.",

    "You come out of the portal in the throne room of King Krolh's castle. The "
    "guards draw their swords, then drop to their knees when they see what you "
    "carry. Queen Shavitja comes down from her throne and takes the Divine Sceptre "
    "from your hands with tears in her eyes. Outside the windows the grey sky opens "
    "and sunlight falls on the isles for the first time in years: with the death "
    "of its conjurer the curse over Tamvorisk is broken.",

    "The queen rewards you with more gold and jewels than you can carry, and for "
    "seven days every town of the isles celebrates your names with music, wine and "
    "fireworks. Songs of your deeds are sung in every tavern. Yet in the quiet "
    "nights one memory will not leave you: as Ze'Ziri's body crumbled, you saw a "
    "dark phantasm rise from it and vanish into the shadows. Was it only smoke, or "
    "has the ancient demi-god escaped death, to rise again one day?",
};

// Picks the sentence for a death cause as a printf format. show_party_defeated passes it one
// argument, the member's name, so each line here must hold exactly one %s. Any other cause returns
// null, and the caller then falls back on killer_name.
const char *death_line(const Character &c) {
  switch (c.death_cause) {
    case 5000: return "%s bled to death.";
    case 5001: return "%s was killed by poison.";
    case 5002: return "%s starved to death.";
    case 5003: return "%s surrendered to the enemy.";
    case 5004: return "%s burned to death.";
    case 5005: return "%s drank lethal drink.";
    case 5006: return "%s was killed by a friend.";
    default: return nullptr;
  }
}

}  // namespace

// One pass gathers both the sum and the best slot. The strict comparison lets a later slot take
// over only with more kills: 3, 7 and 7 in the first three slots and none after give slot 1 and a
// sum of 17. With no kills at all the answer is slot 0.
int greediest_slayer(int *total_kills) {
  int total = 0;
  int slayer = 0;
  for (int i = 0; i < 8; ++i) {
    total += characters[i].kills;
    if (characters[i].kills > characters[slayer].kills) slayer = i;
  }
  // A caller that wants only the slot may pass null.
  if (total_kills) *total_kills = total;
  return slayer;
}

void show_credits() {
  draw_credits();
  // The key that chose Credits in the title menu may still be down.
  wait_new_key_press();
  // Keys typed while the page was up are dropped, so they cannot act on whatever reads the
  // keyboard next.
  drop_typed_keys();
}

// Builds the page in back_buffer from top to bottom, each text placed from where the one before it
// ended, and copies it to the screen once complete. All the texts share format_buffer, so each
// must be drawn before the next is formatted.
void show_party_defeated() {
  game_over_flag = 1;
  // Cleared before the palette changes, so the old picture does not appear in the defeat colours.
  clear_shown_screen();
  use_media_palette(media_defeat_palette);
  wait_for_retrace();
  draw_defeat_picture();

  std::snprintf(format_buffer, sizeof format_buffer,
                "Your party, named as %s, has been defeated. Your adventures lasted %d days.", party_name,
                game_clock.total_days);
  int y = draw_text_wrapped(format_buffer, colour_text, 1, 1, 1, text_mode_back_buffer);

  // A one-character game lists slot 0 alone, while the kill total below still sums all eight
  // slots.
  int members = is_one_character_game() ? 1 : 8;
  int total = 0;
  int slayer = greediest_slayer(&total);
  // One character longer than the name field, which leaves room for the terminator even when a
  // name fills the field.
  char slayer_name[sizeof characters[0].name + 1];
  copy_text(slayer_name, sizeof slayer_name, characters[slayer].name);
  std::snprintf(format_buffer, sizeof format_buffer,
                "Altogether, your characters killed %d enemies. The greediest slayer in your party was %s. "
                "He killed %d enemies.",
                total, slayer_name, characters[slayer].kills);
  // If the first text returned 19, this one would start at 37.
  y = draw_text_wrapped(format_buffer, colour_text, 1, 1, y + 18, text_mode_back_buffer);

  y += 36;
  for (int i = 0; i < members; ++i, y += 18) {
    const Character &c = characters[i];
    char name[sizeof c.name + 1];
    copy_text(name, sizeof name, c.name);
    // A listed cause wins over a recorded killer: cause 5001 reads as poison even when killer_name
    // is filled.
    if (const char *line = death_line(c))
      std::snprintf(format_buffer, sizeof format_buffer, line, name);
    else if (c.killer_name[0] != '\0')
      std::snprintf(format_buffer, sizeof format_buffer, "%s was killed by %.40s.", name, c.killer_name);
    else
      // No killer was recorded (a trap, say): the line names none.
      std::snprintf(format_buffer, sizeof format_buffer, "%s was killed.", name);
    draw_text_wrapped(format_buffer, colour_text, 1, 1, y, text_mode_back_buffer);
  }

  show_whole_back_buffer();
  wait_new_key_press();
  // The page must be gone before the menu palette comes in, or it would show for a moment in the
  // wrong colours.
  clear_shown_screen();
  use_media_palette(media_menu_palette);
  wait_for_retrace();
}

void show_victory_ending() {
  // Drawn into back_buffer while the old screen still stands, so only the palette change and one
  // copy come between the clear and the picture.
  draw_victory_background();
  clear_shown_screen();
  use_media_palette(media_victory_palette);
  show_whole_back_buffer();
  world_rest(1500);

  // From here to end_victory_pages the library's global font is replaced, so nothing in between
  // may leave the function early.
  begin_victory_pages();
  for (const char *page : victory_pages) {
    show_victory_page(page);
    wait_new_key_press();
  }
  end_victory_pages();
  clear_shown_screen();
  use_media_palette(media_menu_palette);

  // The outcome is recorded only after the last page has been dismissed with a key.
  quest_vars[quest_game_won] = 1;
  quest_vars[quest_final_boss] = 3;
  game_over_flag = 1;

  // The setting goes into the options file rather than a saved game, so it outlasts this game.
  // Begin and finish must name the same file.
  begin_config_change(options_file_name);
  library_set_config_int("Main", "AhZovaDied", 1);
  finish_config_change(options_file_name);
}

// Fills the function pointers through which the characters layer reaches these pages without
// including the front. It has to run before either page is called for through them.
void install_game_over_page() {
  game_over_page.show_party_defeated = show_party_defeated;
  game_over_page.show_victory_ending = show_victory_ending;
}
