#include "magic/support/menu_screen.h"

#include <cstring>

#include "base/game.h"
#include "characters/character.h"
#include "magic/magic_state.h"
#include "magic/spell_menu.h"
#include "platform/device.h"
#include "spells/spell_table.h"
#include "support/message_box_check.h"

namespace magic_test {

namespace {

// The library's own font, taken before start-up code can make another current.
FONT *const builtin_font = font;

// Eight bits per pixel make a colour a plain palette index, which getpixel returns unchanged. The
// caller owns the bitmap.
BITMAP *flat(int w, int h, int colour) {
  BITMAP *b = create_bitmap_ex(8, w, h);
  clear_to_color(b, colour);
  return b;
}

}  // namespace

MenuKey typed(int character) { return {0, character}; }
const MenuKey up{KEY_UP, 0}, down{KEY_DOWN, 0}, left{KEY_LEFT, 0}, right{KEY_RIGHT, 0}, pad_1{KEY_1_PAD, '1'},
    pad_3{KEY_3_PAD, '3'}, pad_7{KEY_7_PAD, '7'}, pad_9{KEY_9_PAD, '9'}, tab{KEY_TAB, 9}, enter{KEY_ENTER, 13},
    esc{KEY_ESC, 27};
// Counts from 1 and relies on consecutive scan codes: k = 3 gives KEY_F1 + 2, which is F3.
MenuKey f_key(int k) { return {KEY_F1 + k - 1, 0}; }

void MenuTest::SetUp() {
  MagicTest::SetUp();
  dir_ = std::make_unique<test::TempDir>();
  platform::set_graphics_mode(1);
  clear_bitmap(platform::screen_bitmap());
  kept_back_ = back_buffer;
  kept_sheet_ = graphics_sheet;
  kept_media_ = media;
  kept_font_ = font;
  font = builtin_font;
  back_buffer = flat(640, 480, 0);
  graphics_sheet = flat(2560, 1216, 0);
  // Bitmaps listed here are destroyed in TearDown; build_media adds its own two.
  bitmaps_ = {back_buffer, graphics_sheet};
  rectfill(graphics_sheet, 1934, 366, 1934 + 35, 366 + 35, frame_colour);
  rectfill(graphics_sheet, 2548, 914, 2548 + 11, 914 + 263, track_colour);
  rectfill(graphics_sheet, 2548, 1186, 2548 + 11, 1186 + 13, knob_colour);
  rectfill(graphics_sheet, 2192, 432, 2192 + 95, 432 + 95, backdrop_colour);
  // The message box's three pieces, opaque, so a box hides what lies under it.
  rectfill(graphics_sheet, 2192, 568, 2192 + 239, 568 + 3, box_colour);
  rectfill(graphics_sheet, 2192, 576, 2192 + 239, 576 + 17, box_colour + 1);
  rectfill(graphics_sheet, 2192, 592, 2192 + 239, 592 + 5, box_colour + 2);
  for (int p = 0; p < game.spell_count; ++p) {
    const SpellRecord &s = spell_table[p];
    // The table stores icon positions halved, and rectfill includes both corners. Fire Dart's
    // 1008, 48 fills 2016, 96 to 2047, 127, a square of 32 pixels.
    rectfill(graphics_sheet, 2 * s.icon_x, 2 * s.icon_y, 2 * s.icon_x + 31, 2 * s.icon_y + 31, icon_colour);
  }
  build_media();
  media = fake_media_;

  battle_test::make_party(1);
  std::strcpy(characters[0].name, "Ann");
  characters[0].magic_points = characters[0].max_magic_points = 200;
  current_character = 0;
  spell_menu_mode = spell_menu_casting;
  game.SpellView = 0;
}

void MenuTest::TearDown() {
  back_buffer = kept_back_;
  graphics_sheet = kept_sheet_;
  media = kept_media_;
  font = kept_font_;
  // The globals already point at the kept objects again, so none is left on a destroyed bitmap.
  for (BITMAP *b : bitmaps_) destroy_bitmap(b);
  bitmaps_.clear();
  platform::reset_script();
  dir_.reset();
  MagicTest::TearDown();
}

void MenuTest::build_media() {
  std::memset(fake_media_, 0, sizeof fake_media_);
  for (int i = 0; i < media_entry_count; ++i) fake_media_[i].type = DAT_DATA;
  // The end marker takes the extra element of the array.
  fake_media_[media_entry_count].type = DAT_END;
  for (int entry : {32, 34, 83, 92}) {
    fake_media_[entry].type = DAT_FONT;
    fake_media_[entry].dat = builtin_font;
  }
  BITMAP *background = flat(640, 480, background_colour);
  BITMAP *markers = flat(10, 48, 0);
  for (int k = 0; k < 8; ++k) rectfill(markers, 0, 6 * k, 9, 6 * k + 4, first_marker_colour + k);
  for (auto [entry, b] : {std::pair{65, background}, std::pair{14, markers}}) {
    fake_media_[entry].type = DAT_BITMAP;
    fake_media_[entry].dat = b;
    bitmaps_.push_back(b);
  }
}

MenuEnd MenuTest::run(const std::vector<MenuKey> &keys, int snapshot_at) {
  platform::reset_script();
  for (const MenuKey &k : keys) platform::script_key(k.scancode, k.character);
  // The screen is kept when a key is read: one more that neither the menu
  // nor a message box takes.
  if (snapshot_at >= 0) platform::script_key(KEY_Q, 'Q');
  platform::script().snapshot_at_read = snapshot_at;
  try {
    spell_menu();
    return MenuEnd::closed;
  } catch (const platform::ScriptExhausted &) {
    // The menu asked for another key after the script had run out, so it was still open.
    return MenuEnd::waiting;
  }
}

int MenuTest::kept_pixel(int x, int y) const {
  BITMAP *kept = platform::script().snapshot;
  // Without a picture the result is -1, which matches no colour, and kept_count then gives 0.
  // Expecting zero pixels only means something once a picture was kept.
  return kept ? getpixel(kept, x, y) : -1;
}

int MenuTest::kept_count(int x1, int y1, int x2, int y2, int colour) const {
  int n = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) n += kept_pixel(x, y) == colour;
  return n;
}

bool MenuTest::box_shows(const char *text) { return test::shows_message_box(platform::script().snapshot, text); }

void MenuTest::know_first_spells(int n) {
  // Clears earlier spells first, so calls do not add up. The first n are table positions, thus the
  // lowest levels, and n must not exceed the spell count.
  std::memset(characters[0].known_spells, 0, sizeof characters[0].known_spells);
  for (int p = 0; p < n; ++p) characters[0].learn_spell(spell_table[p].spell_id);
}

std::string MenuTest::options_text() const { return test::read_file("tamv.cfg"); }

}  // namespace magic_test
