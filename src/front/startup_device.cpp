// Start-up and shutdown: the ordered start that loads every data file and
// makes every working bitmap, the fatal ends, and the orderly exit.
#include "base/context_modes.h"
#include "base/game.h"

#include "base/config.h"
#include "base/mode_words.h"
#include "base/packed_reading.h"
#include "base/scramble.h"
#include "base/utilities.h"
#include "bestiary/creature_template.h"
#include "characters/experience.h"
#include "characters/party_creation.h"
#include "front/layer_links.h"
#include "front/startup.h"
#include "front/title_menu.h"
#include "items/item_names.h"
#include "map_turn/game_clock.h"
#include "platform/device.h"
#include "saves/save_game.h"
#include "saves/saved_games.h"
#include "spells/spell_state.h"
#include "ui/frame_state.h"
#include "ui/media_check.h"
#include "ui/media_entries.h"
#include "ui/message_window.h"
#include "ui/program_end.h"
#include "ui/startup_errors.h"

#include <allegro.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

namespace {

void progress(const char *line) { platform::print(line); }

void release(BITMAP *&bmp) {
  if (bmp) destroy_bitmap(bmp);
  bmp = nullptr;
}

// The real game starts once per process; the test suites start it many times
// in one process, so whatever a previous start left behind is let go first.
void release_previous_start() {
  BITMAP **all[] = {&battle_background, &battle_decal_layer, &map_view_bitmap,
                    &party_panel_bitmap, &portraits_bitmap,  &party_sprite_bitmap,
                    &back_buffer,        &message_panel_bitmap, &clean_view_bitmap,
                    &dithered_graphics_sheet, &stone_sheet, &ice_sheet};
  for (BITMAP **b : all) release(*b);
  graphics_sheet.release();
  stone_sheet_file.reset();
  ice_sheet_file.reset();
  if (media) unload_datafile(media);
  media = nullptr;
  small_font = nullptr;
}

// The stone and ice sheets: without them the game ends with a box naming
// the file. Checked whole now, decoded when a battle first needs them.
void keep_sheet_or_end(const char *file, KeptPicture &kept) {
  if (keep_checked_pcx(file, static_cast<RGB *>(media[media_sheet_palette].dat), kept) != 0) fatal_file_error(file);
}

// Turns one scrambled file back into its plain temporary form, byte by byte.
// False when a byte could not be written (errno tells why).
bool unscramble_file(FILE *in, FILE *to) {
  int c;
  while ((c = std::fgetc(in)) != EOF)
    if (std::fputc(unscramble_byte(static_cast<unsigned char>(c)), to) == EOF) return false;
  return true;
}

[[noreturn]] void end_with_box(const char *text) {
  show_error_box(text);
  platform::shutdown_library();
  platform::exit_process(0);
}

// A file start-up writes could not be made whole (a plain copy, or the raw
// copy of the creature table): the box names that file and the reason, not
// a file it was made from, which would only look damaged.
[[noreturn]] void end_with_copy_not_written(const char *plain, int error) {
  show_write_error_box(plain, error);
  platform::shutdown_library();
  platform::exit_process(0);
}

void prepare_one(const char *scrambled, const char *plain, const char *missing_text) {
  FILE *out = std::fopen(plain, "wb");
  if (!out) end_with_copy_not_written(plain, errno);
  FILE *in = std::fopen(scrambled, "rb");
  if (!in) {
    std::fclose(out);
    end_with_box(missing_text);
  }
  bool written = unscramble_file(in, out);
  int error = errno;
  std::fclose(in);
  // The last bytes reach the disk only as the copy is closed.
  if (std::fclose(out) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    std::remove(plain);  // a copy cut short is of no use to anyone
    end_with_copy_not_written(plain, error);
  }
}

}  // namespace

void run_startup() {
  release_previous_start();
  copy_text(version_text, "2.03 Final");
  std::snprintf(format_buffer, sizeof format_buffer, "Checking version: %s\n", version_text);
  progress(format_buffer);

  progress("Reading tamv.cfg...\n");
  if (check_config_text(options_file_name) == ConfigText::damaged) fatal_file_error(options_file_name);
  use_options_file();
  new_game_setup = 0;
  game.GraphicsMode = get_config_int("Main", "GraphicsMode", 0);
  // What a kill cut short is finished or cleared before anything reads it.
  remove_config_leftover(options_file_name);
  remove_config_leftover(saved_games_file_name);
  finish_save_commit();

  progress("Reading media.pak...\n");
  // The library's reader trusts every size in the file: a damaged one is
  // refused before it gets there.
  media = load_checked_media("media.pak");
  if (media && !media_has_expected_entries(media)) {
    unload_datafile(media);
    media = nullptr;
  }
  if (!media) {
    show_file_error_box("media.pak");
    game.shutdown_game();
  }
  font = static_cast<FONT *>(media[media_library_font].dat);

  progress("Creating memory bitmaps...\n");
  create_working_bitmaps();

  progress("Reading tamgraph.dat.pak...\n");
  // Checked whole now, decoded when first drawn from (after the title menu).
  KeptPicture sheet_file;
  const int sheet_refused =
      keep_checked_pcx("tamgraph.dat", static_cast<RGB *>(media[media_sheet_palette].dat), sheet_file);
  progress("Reading tamgraph.dat...\n");
  // The see-through copy is the sheet copied and dithered when it is first
  // drawn from (see_through_pictures): the same pixels as reading the file
  // again, and most games begin and end without a see-through picture.
  if (sheet_refused != 0) {
    show_file_error_box("tamgraph.dat");
    platform::shutdown_library();
    platform::exit_process(0);
  }
  graphics_sheet.keep_file("tamgraph.dat", std::move(sheet_file));

  progress("Reading tamstone.dat...\n");
  keep_sheet_or_end("tamstone.dat", stone_sheet_file);
  progress("Reading tamice.dat...\n");
  keep_sheet_or_end("tamice.dat", ice_sheet_file);

  game.init_game();

  progress("Entering graphics mode...\n");
  // Anything but 0 (full screen) asks for a window: a mode is needed either way.
  const int windowed = game.GraphicsMode == 0 ? 0 : 1;
  if (platform::set_graphics_mode(windowed) != 0) {
    // The library's words are kept before the box, which may ask for a mode of its own.
    char why[ALLEGRO_ERROR_SIZE];
    copy_text(why, platform::graphics_error());
    show_graphics_mode_error_box(windowed, why);
    platform::shutdown_library();
    platform::exit_process(0);
  }

  // The mode comes with its screen cleared: the splash palette shows it black
  // until the picture covers it (clearing it again cost a copy to the window).
  BITMAP *screen_bmp = platform::screen_bitmap();
  platform::set_palette_now(static_cast<RGB *>(media[media_splash_palette].dat));
  platform::wait_retrace();
  blit(static_cast<BITMAP *>(media[media_splash].dat), screen_bmp, 0, 0, 0, 0, 640, 480);
  while (!platform::key_waiting()) platform::rest_between_key_polls();
  platform::clear_key_queue();
  platform::set_palette_now(static_cast<RGB *>(media[media_title_palette].dat));
}

void Game::run_game() {
  install_layer_links();
  run_startup();
  run_title_menu();
  shutdown_game();
}

void Game::init_game() {
  progress("Installing keyboard handler...\n");
  platform::install_keyboard_handler();
  for (int &s : spell_shortcuts) s = -1;

  progress("Reading tamv.cfg (again)...\n");
  read_config();

  progress("Setting some important variables...\n");
  clear_identified_item_names();
  spell_auto_target = -1;
  context_mode = context_none;

  progress("Installing sound system...\n");
  if (platform::install_sound_system() != 0) {
    progress("FAILURE!\n");
    SoundsOn = 0;
  }

  progress("Reading talk files...\n");
  prepare_data_files();

  progress("Readings blocks.dos...\n");
  load_tile_table();

  progress("Initialising random number generator...\n");
  seed_random(static_cast<uint32_t>(platform::wall_clock()));

  // The see-through copy itself is made when first drawn from.
  progress("Creating transparent bitmaps...\n");

  for (int m = 0; m < 8; ++m) {
    last_spell_choice[m] = -1;
    character_mana_usage[m] = 1;
  }
  upgrade_mode = 0;

  progress("Initialising races...\n");
  init_races();

  progress("Initialising enemies...\n");
  init_creature_templates();
  if (!write_creature_file("creatures.pak")) end_with_copy_not_written("creatures.pak", errno);

  progress("Initialising spells...\n");
  init_spell_table();

  progress("Initialising items...\n");
  init_item_tables();

  game_clock.year = 753;
  small_font = static_cast<FONT *>(media[media_small_font].dat);
  platform::install_timer_module();
}

void Game::prepare_data_files() {
  prepare_one("blocks.pak", "blocks.tmp", "File blocks.pak is missing. Please reinstall Tamvorisk.");
  prepare_one("tamv.dat", "tamvdat.tmp", "File tamv.dat is missing. Please reinstall Tamvorisk.");
  // Without its values every member would be made from the defaults.
  if (!race_data_is_sound("tamvdat.tmp")) fatal_file_error("tamv.dat");
}

void Game::shutdown_game() {
  release(back_buffer);
  release(clean_view_bitmap);
  release(battle_background);
  graphics_sheet.release();
  release(map_view_bitmap);
  release(party_panel_bitmap);
  release(message_panel_bitmap);
  std::remove("blocks.tmp");
  std::remove("tamv.tmp");
  std::remove("tamvdat.tmp");
  platform::shutdown_library();
  platform::exit_process(0);
}

namespace {
[[noreturn]] void end_program() { game.shutdown_game(); }
}  // namespace

void install_program_end() { program_end.shutdown_game = end_program; }
