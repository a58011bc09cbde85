// What the toolkit keeps for the whole process, not reset with the game: the
// datafile and the small font, the working bitmaps and the picture sheets,
// the help viewer's topics and where it was left (it opens there again, from
// the title menu as in a game), the options screen's row, and the tests'
// hook on shown texts. Declared without the library, so the rules that
// reach these names through the toolkit's headers stay clear of it.
#pragma once

#include <vector>

#include "ui/help_topics.h"
#include "ui/picture_sheet.h"

struct BITMAP;
struct DATAFILE;
struct FONT;

struct ui_process_record {
  DATAFILE *media = nullptr;
  FONT *small_font = nullptr;

  BITMAP *battle_background = nullptr;
  BITMAP *battle_decal_layer = nullptr;
  BITMAP *map_view_bitmap = nullptr;
  BITMAP *party_panel_bitmap = nullptr;
  BITMAP *portraits_bitmap = nullptr;
  BITMAP *party_sprite_bitmap = nullptr;
  BITMAP *back_buffer = nullptr;
  BITMAP *message_panel_bitmap = nullptr;
  BITMAP *clean_view_bitmap = nullptr;

  PictureSheet graphics_sheet;
  BITMAP *dithered_graphics_sheet = nullptr;
  BITMAP *stone_sheet = nullptr;
  BITMAP *ice_sheet = nullptr;
  KeptPicture stone_sheet_file;
  KeptPicture ice_sheet_file;

  HelpTopics help_topics{};
  // The current topic's page; exists only while the viewer is open.
  BITMAP *help_page_bitmap = nullptr;
  // The rows of the current page that hold its paragraphs.
  int help_page_rows = 0;

  int options_row = 0;

  // Tests only: called with every text the message window or a message box
  // shows, so a test can tell what the player was told. Null in the game.
  void (*shown_text_hook)(const char *text) = nullptr;
};
extern ui_process_record ui_process;

inline constexpr auto &media = ui_process.media;
inline constexpr auto &small_font = ui_process.small_font;
inline constexpr auto &battle_background = ui_process.battle_background;
inline constexpr auto &battle_decal_layer = ui_process.battle_decal_layer;
inline constexpr auto &map_view_bitmap = ui_process.map_view_bitmap;
inline constexpr auto &party_panel_bitmap = ui_process.party_panel_bitmap;
inline constexpr auto &portraits_bitmap = ui_process.portraits_bitmap;
inline constexpr auto &party_sprite_bitmap = ui_process.party_sprite_bitmap;
inline constexpr auto &back_buffer = ui_process.back_buffer;
inline constexpr auto &message_panel_bitmap = ui_process.message_panel_bitmap;
inline constexpr auto &clean_view_bitmap = ui_process.clean_view_bitmap;
inline constexpr auto &graphics_sheet = ui_process.graphics_sheet;
inline constexpr auto &dithered_graphics_sheet = ui_process.dithered_graphics_sheet;
inline constexpr auto &stone_sheet = ui_process.stone_sheet;
inline constexpr auto &ice_sheet = ui_process.ice_sheet;
inline constexpr auto &stone_sheet_file = ui_process.stone_sheet_file;
inline constexpr auto &ice_sheet_file = ui_process.ice_sheet_file;
inline constexpr auto &help_topics = ui_process.help_topics;
inline constexpr auto &help_page_bitmap = ui_process.help_page_bitmap;
inline constexpr auto &options_row = ui_process.options_row;
inline constexpr auto &shown_text_hook = ui_process.shown_text_hook;
