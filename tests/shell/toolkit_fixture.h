// A memory screen for the toolkit's tests: the working bitmaps, a picture
// sheet whose toolkit cells have known colours, and a stand-in media
// datafile whose pictures are flat colours and whose fonts are the
// library's 8x8 font (every glyph 8 pixels wide), so layouts are exact.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <cstring>

#include "base/mode_words.h"
#include "characters/character.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "support/fresh_game.h"
#include "support/headless.h"
#include "ui/frame_state.h"
#include "ui/help_viewer.h"
#include "ui/message_window.h"

namespace toolkit_test {

// Colours of the sheet cells and the media pictures.
constexpr int backdrop_colour = 11;
constexpr int box_top_colour = 12;
constexpr int box_row_colour = 13;
constexpr int box_bottom_colour = 14;
constexpr int frame_colour = 66;
constexpr int solo_frame_colour = 68;
constexpr int help_overlay_colour = 62;
constexpr int strip_colour = 65;

// The library's own 8x8 font, taken before any test can point `font`
// elsewhere (start-up makes a media font current).
inline FONT *const builtin_font = font;

inline BITMAP *flat_bitmap(int w, int h, int colour) {
  BITMAP *b = create_bitmap_ex(8, w, h);
  clear_to_color(b, colour);
  return b;
}

class ToolkitScreen : public test::FreshGame {
 protected:
  void SetUp() override {
    FreshGame::SetUp();
    // The viewer keeps its place for the whole run: each test starts it as at
    // its first opening and puts back what it found.
    kept_help_ = help_topics;
    help_topics = HelpTopics{};
    platform::set_graphics_mode(1);
    clear_bitmap(screen());
    kept_back_ = back_buffer;
    kept_panel_ = message_panel_bitmap;
    kept_clean_ = clean_view_bitmap;
    kept_sheet_ = graphics_sheet;
    kept_media_ = media;
    kept_font_ = font;
    font = builtin_font;
    back_buffer = flat_bitmap(640, 480, 0);
    message_panel_bitmap = flat_bitmap(640, 480, 0);
    clean_view_bitmap = flat_bitmap(640, 480, 0);
    graphics_sheet = flat_bitmap(2560, 1200, 0);
    rectfill(graphics_sheet, 2192, 432, 2192 + 95, 432 + 95, backdrop_colour);
    rectfill(graphics_sheet, 2192, 568, 2192 + 239, 571, box_top_colour);
    rectfill(graphics_sheet, 2192, 576, 2192 + 239, 593 - 2, box_row_colour);
    rectfill(graphics_sheet, 2192, 592, 2192 + 239, 597, box_bottom_colour);
    build_media();
    media = fake_media_;
    for (int i = 0; i < 8; ++i) std::strcpy(characters[i].name, "Member");
  }

  void TearDown() override {
    destroy_bitmap(back_buffer);
    destroy_bitmap(message_panel_bitmap);
    destroy_bitmap(clean_view_bitmap);
    destroy_bitmap(graphics_sheet);
    back_buffer = kept_back_;
    message_panel_bitmap = kept_panel_;
    clean_view_bitmap = kept_clean_;
    graphics_sheet = kept_sheet_;
    media = kept_media_;
    font = kept_font_;
    for (BITMAP *b : media_bitmaps_) destroy_bitmap(b);
    help_topics = kept_help_;
    FreshGame::TearDown();
  }

  static BITMAP *screen() { return platform::screen_bitmap(); }

  // Pixels of that colour inside the rectangle (inclusive corners).
  static int count_colour(BITMAP *b, int x1, int y1, int x2, int y2, int colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        if (getpixel(b, x, y) == colour) ++n;
    return n;
  }

  // Rows of the rectangle holding at least one pixel of that colour.
  static std::vector<int> rows_with(BITMAP *b, int x1, int y1, int x2, int y2, int colour) {
    std::vector<int> rows;
    for (int y = y1; y <= y2; ++y)
      if (count_colour(b, x1, y, x2, y, colour) > 0) rows.push_back(y);
    return rows;
  }

  static void one_character_party() { std::strcpy(characters[1].name, "#NOTHING"); }

  PALETTE palettes_[4];

 private:
  void put_bitmap(int entry, BITMAP *b) {
    media_bitmaps_.push_back(b);
    fake_media_[entry].type = DAT_BITMAP;
    fake_media_[entry].dat = b;
  }

  void build_media() {
    std::memset(fake_media_, 0, sizeof fake_media_);
    for (int i = 0; i < media_entry_count; ++i) fake_media_[i].type = DAT_DATA;
    fake_media_[media_entry_count].type = DAT_END;
    for (int entry : {32, 34, 83, 92}) {
      fake_media_[entry].type = DAT_FONT;
      fake_media_[entry].dat = builtin_font;
    }
    int palette_entries[4] = {27, 33, 54, 58};
    for (int i = 0; i < 4; ++i) {
      for (int c = 0; c < PAL_SIZE; ++c) palettes_[i][c] = RGB{static_cast<unsigned char>(i), 0, 0, 0};
      fake_media_[palette_entries[i]].type = DAT_PALETTE;
      fake_media_[palette_entries[i]].dat = palettes_[i];
    }
    put_bitmap(66, flat_bitmap(640, 480, frame_colour));
    put_bitmap(68, flat_bitmap(640, 480, solo_frame_colour));
    BITMAP *overlay = flat_bitmap(640, 480, 0);
    rectfill(overlay, 100, 100, 199, 199, help_overlay_colour);
    put_bitmap(62, overlay);
    put_bitmap(65, flat_bitmap(640, 480, strip_colour));
    put_bitmap(55, flat_bitmap(640, 480, 55));
    put_bitmap(57, flat_bitmap(320, 240, 57));
    put_bitmap(11, flat_bitmap(576, 64, 111));
    put_bitmap(79, flat_bitmap(576, 64, 179));
  }

  DATAFILE fake_media_[media_entry_count + 1];
  std::vector<BITMAP *> media_bitmaps_;
  BITMAP *kept_back_ = nullptr, *kept_panel_ = nullptr, *kept_clean_ = nullptr, *kept_sheet_ = nullptr;
  DATAFILE *kept_media_ = nullptr;
  FONT *kept_font_ = nullptr;
  HelpTopics kept_help_;
};

}  // namespace toolkit_test
