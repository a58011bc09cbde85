// The title loop, the New game and Load game roads and the reset of a new
// world. run_game hands over here after the splash picture.
#include "front/title_menu.h"

#include <cstdio>

#include "arena/arena_gladiator.h"
#include "base/config.h"
#include "base/config_device.h"
#include "base/context_modes.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_run_state.h"
#include "characters/character.h"
#include "characters/combat_values.h"
#include "characters/party_creation.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "front/endings.h"
#include "front/front_screens_view.h"
#include "front/game_state.h"
#include "front/introduction.h"
#include "front/title_menu_view.h"
#include "inventory/shops.h"
#include "items/ground_items.h"
#include "items/item_names.h"
#include "items/item_types.h"
#include "levels/level_files.h"
#include "levels/level_state.h"
#include "levels/world_keys.h"
#include "magic/magic_state.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_change.h"
#include "map_turn/level_npcs.h"
#include "map_turn/mercenaries.h"
#include "saves/save_game.h"
#include "saves/saved_games.h"
#include "spells/spell_state.h"
#include "ui/help_entry.h"
#include "ui/keys.h"
#include "ui/media_entries.h"
#include "ui/message_window.h"
#include "ui/options_screen.h"
#include "ui/sound_ids.h"
#include "world_data/level_numbers.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"

namespace {

constexpr int entry_count = 6;

// Every screen that comes back to the menu leaves it in the menu's palette.
void back_to_menu_screen() {
  clear_shown_screen();
  use_media_palette(media_title_palette);
  wait_for_retrace();
}

}  // namespace

void init_new_world() {
  party_gold = 350 + random(100);
  game_clock.total_days = 0;
  game_clock.year = 753;
  game_clock.day = 1;
  game_clock.hour = 5 + random(10);
  game_clock.minute = 5 + random(50);
  game_clock.second = 5 + random(50);
  for (Item &item : shop_stock) {
    item.name[0] = 0;
    item.shown_name[0] = 0;
  }
  for (int m = 0; m < 8; ++m) {
    Character &c = characters[m];
    double hunger = 144 + random(48);
    c.hunger = hunger;
    c.hunger_limit = hunger;
    c.kills = 0;
    c.combat_tactic = 0;
    c.level = 1;
    c.experience = 0;
    recompute_max_hp_mp(m);
    c.hit_points = c.max_hit_points;
    for (Item &worn : c.worn) worn = Item{};
    for (uint16_t &s : c.status) s = 0;
    for (uint16_t &b : spell_block_flags[m]) b = 0;
    // A second game in one run must not inherit the first one's timers.
    for (int32_t &t : party_spell_states[m]) t = 0;
    for (int v = 22; v <= 38; ++v) c.values[v] = 0;
    int roll = random(100);
    c.values[VALUE_HANDEDNESS] = roll < 80 ? 0 : roll < 97 ? 1 : 2;
  }
  for (CreatureTemplate &hired : hired_mercenaries) hired.Name[0] = 0;
  for (int level = 0; level < 500; ++level) {
    level_last_visit_day[level] = 0;
    level_visited[level] = 0;
    level_alarm[level] = 0;
  }
  for (int v = 0; v < 100; ++v) quest_vars[v] = 0;
  for (int m = 0; m < 8; ++m)
    for (Item &item : characters[m].backpack) item = Item{};
  clear_artefact_found();
  for (int i = 0; i < 14; ++i) restock_shops_and_mercenary();
  create_gladiator();
  clear_identified_item_names();
}

void new_game_road() {
  if (find_free_game_slot() == -1) {
    game.play_sound(sound_hit);
    return;
  }
  // Nothing of an earlier game in this run carries over into the new one.
  reset_game_state();
  game_over_flag = 0;
  // Nothing of a battle or a cast of an earlier game goes on into this one.
  reset_battle_state();
  reset_magic_state();
  game.play_sound(sound_hit);
  clear_shown_screen();
  use_media_palette(media_menu_palette);
  wait_for_retrace();
  show_menu_backdrop();
  party_x = 36;
  party_y = 27;
  current_level = level_odrewold;
  init_new_world();
  if (create_party() == 0) {
    new_game_setup = 0;
    back_to_menu_screen();
    if (saved_game_slot != -1) {
      char key[16];
      std::snprintf(key, sizeof key, "%d", static_cast<int>(saved_game_slot));
      begin_config_change(saved_games_file_name);
      library_set_config_string("Games", key, "");
      finish_config_change(saved_games_file_name);
      use_options_file();
    }
    return;
  }
  show_menu_backdrop();
  message_box("Please wait...");
  new_game_setup = 1;
  update_spellcaster_flags();
  current_character = 0;
  quest_vars[quest_isle_map_level] = level_tamvorisk_map;
  change_level(level_odrewold);
  context_mode = context_first_save;
  save_game();
  context_mode = context_none;
  new_game_setup = 0;
  for (const char *page : introduction_pages) {
    message_box(page);
    wait_key(1);
    show_menu_backdrop();
  }
  for (Item &item : ground_items) copy_text(item.shown_name, item.name);
  game.exploration_loop();
  back_to_menu_screen();
}

void load_game_road() {
  // What the save does not hold starts as in a fresh process, not as the
  // game played before in this run left it.
  reset_game_state();
  game_over_flag = 0;
  reset_battle_state();
  reset_magic_state();
  clear_shown_screen();
  use_media_palette(media_menu_palette);
  wait_for_retrace();
  game.choose_saved_game();
  if (saved_game_slot != -1) {
    current_character = 0;
    load_game();
    // A save that could not be read clears the slot: there is no game to play.
    if (saved_game_slot != -1) {
      reset_spell_menu_memory();
      update_spellcaster_flags();
      game.exploration_loop();
    }
  }
  back_to_menu_screen();
}

void run_title_menu() {
  for (;;) {
    draw_title_menu(title_selection);
    int k = read_typed_key();
    int scancode = scancode_of(k);
    int ch = k & 0xff;
    // Each key is taken once: what was typed ahead of the menu is dropped.
    drop_typed_keys();
    if (scancode == scancode_up) {
      game.play_sound(sound_miss);
      title_selection = title_selection == 0 ? entry_count - 1 : title_selection - 1;
      continue;
    }
    if (scancode == scancode_down) {
      game.play_sound(sound_miss);
      title_selection = title_selection == entry_count - 1 ? 0 : title_selection + 1;
      continue;
    }
    if (!(scancode == scancode_enter || scancode == scancode_enter_pad || scancode == scancode_space || ch == key_code_enter ||
          ch == ' '))
      continue;
    switch (title_selection) {
      case 0:
        new_game_road();
        break;
      case 1:
        game.play_sound(sound_hit);
        load_game_road();
        break;
      case 2:
        game.play_sound(sound_hit);
        options_screen();
        back_to_menu_screen();
        break;
      case 3:
        game.play_sound(sound_hit);
        show_credits();
        back_to_menu_screen();
        break;
      case 4:
        game.play_sound(sound_hit);
        clear_shown_screen();
        use_media_palette(media_menu_palette);
        show_help(0);
        back_to_menu_screen();
        break;
      default:
        game.play_sound(sound_hit);
        world_rest(100);
        clear_shown_screen();
        game.shutdown_game();
    }
  }
}
