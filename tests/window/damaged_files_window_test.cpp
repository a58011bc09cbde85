// The real game on damaged files: a configuration file with bytes the
// library's UTF-8 reader looped on and a cut media.pak that crashed inside
// load_datafile are refused with the box naming them, and the game ends with
// exit code 0 when it is closed; with the library's null sound driver the
// start-up says FAILURE!.
#include "support/headless.h"
#include "window/window_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

void write_bytes(const char *name, const std::string &bytes) {
  std::remove(name);  // a link into the build: the damaged copy replaces it
  FILE *f = std::fopen(name, "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

bool near(const window_test::Rgb &c, int r, int g, int b) {
  return std::abs(c.r - r) <= 12 && std::abs(c.g - g) <= 12 && std::abs(c.b - b) <= 12;
}

}  // namespace

TEST(RealWindow, DamagedFilesAreRefusedWithTheirBox) {
  if (!window_test::tools_present()) GTEST_SKIP() << "Xvfb, xdotool, xwd or convert missing";
  std::string media_pak = test::read_file(test::game_dir() + "/media.pak");
  struct Case {
    const char *file;
    std::string bytes;
    const char *last_line;
  } cases[] = {
      {"tamv.cfg", "\xfd\x80\x80\x80\x80\x80", "Reading tamv.cfg...\n"},
      {"media.pak", media_pak.substr(0, media_pak.size() / 2), "Reading media.pak...\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    test::headless();
    test::TempDir dir;
    dir.link_all_game_files();
    window_test::write_window_options();
    write_bytes(c.file, c.bytes);

    window_test::GameWindow win(dir.path());
    ASSERT_TRUE(win.started()) << win.error();
    std::string box = std::string("Tamvorisk: Tamvorisk encountered trouble while reading ") + c.file + ".";
    ASSERT_TRUE(win.wait_for_output(box, 20)) << win.output();
    window_test::Screenshot shot;
    win.wait_until_shown(shot, 10, [](const window_test::Screenshot &s) {
      return s.width > 84 && s.height > 320 && near(s.at(84, 160), 32, 48, 145) &&
             near(s.at(84, 320), 194, 194, 194);
    });
    std::string png = std::string(TAMV_BINARY_DIR) + "/damaged_" + c.file + ".png";
    ASSERT_TRUE(win.screenshot(shot, png)) << win.error();
    // The box: its blue caption bar over a grey face.
    EXPECT_TRUE(near(shot.at(84, 160), 32, 48, 145)) << "see " << png;
    EXPECT_TRUE(near(shot.at(84, 320), 194, 194, 194)) << "see " << png;
    EXPECT_EQ(win.wait_exit(1), -1) << "the box waits to be closed";
    win.key("Return");
    EXPECT_EQ(win.wait_exit(10), 0) << win.output();
    std::string out = win.output();
    EXPECT_NE(out.find(c.last_line), std::string::npos) << out;
    EXPECT_EQ(out.find("Creating memory bitmaps"), std::string::npos) << out;
  }
}

TEST(RealWindow, TheNullSoundDriverCountsAsNoSoundDevice) {
  if (!window_test::tools_present()) GTEST_SKIP() << "Xvfb, xdotool, xwd or convert missing";
  test::headless();
  test::TempDir dir;
  dir.link_all_game_files();
  // The library reads its own settings from the current configuration file:
  // digi_card 0 picks its null driver, as on a machine without a sound card.
  write_bytes("tamv.cfg", "[Main]\nGraphicsMode = 1\n[Sounds]\nSoundsOn = 1\n[sound]\ndigi_card = 0\n");
  window_test::GameWindow win(dir.path());
  ASSERT_TRUE(win.started()) << win.error();
  ASSERT_TRUE(win.wait_for_output("Entering graphics mode...\n", 30)) << win.output();
  EXPECT_NE(win.output().find("Installing sound system...\nFAILURE!\nReading talk files...\n"), std::string::npos)
      << win.output();
}
