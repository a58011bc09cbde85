// The spell menu's tests: the magic fixture on a memory screen with
// pictures of flat, known colours (so a probe of a pixel tells what was
// drawn there), the library's 8 x 8 font for every text, tamv.cfg in a
// fresh directory, and the menu run on scripted keys.
#pragma once

#include <allegro.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "magic/support/magic_fixture.h"
#include "support/headless.h"
#include "ui/frame_state.h"

namespace magic_test {

// Colours of the stand-in pictures.
constexpr int frame_colour = 200;      // the cell frame
constexpr int track_colour = 201;      // the scroll bar's track
constexpr int knob_colour = 202;       // its knob
constexpr int icon_colour = 203;       // every spell icon
constexpr int backdrop_colour = 204;   // the menu screens' tile
constexpr int background_colour = 205; // media entry 65
constexpr int first_marker_colour = 210;  // F(k)'s marker: 210 + k - 1
constexpr int box_colour = 220;           // the message box: 220, 221, 222

// A key the menu reads, as the keyboard sends it.
struct MenuKey {
  int scancode;
  int character;
};
MenuKey typed(int character);  // a character key
extern const MenuKey up, down, left, right, pad_1, pad_3, pad_7, pad_9, tab, enter, esc;
MenuKey f_key(int k);  // F1..F8

// What the menu run returned: closed, or still waiting for a key.
enum class MenuEnd { closed, waiting };

class MenuTest : public MagicTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Opens the menu of member 0 on the keys; with snapshot_at the screen is
  // kept as it stood when the menu read that key (counted from 0).
  MenuEnd run(const std::vector<MenuKey> &keys, int snapshot_at = -1);
  MenuEnd run(std::initializer_list<MenuKey> keys, int snapshot_at = -1) {
    return run(std::vector<MenuKey>(keys), snapshot_at);
  }
  // 1 when the screen kept by run() shows the message box with that text.
  bool box_shows(const char *text);
  // The colour of a pixel of the kept screen.
  int kept_pixel(int x, int y) const;
  // Pixels of the colour in the rectangle (inclusive corners) of the kept screen.
  int kept_count(int x1, int y1, int x2, int y2, int colour) const;
  // Member 0 knows exactly the first n spells of the table.
  void know_first_spells(int n);
  std::string options_text() const;

  std::unique_ptr<test::TempDir> dir_;

 private:
  void build_media();
  DATAFILE fake_media_[media_entry_count + 1];
  std::vector<BITMAP *> bitmaps_;
  BITMAP *kept_back_ = nullptr, *kept_sheet_ = nullptr;
  DATAFILE *kept_media_ = nullptr;
  FONT *kept_font_ = nullptr;
};

}  // namespace magic_test
