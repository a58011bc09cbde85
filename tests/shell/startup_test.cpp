// Start-up through the scripted device: the progress transcript, the fatal
// ends with their boxes, the temporary files, the dithered sheet and sounds.
#include "base/game.h"
#include "front/startup.h"
#include "platform/device.h"
#include "support/fresh_game.h"
#include "support/headless.h"
#include "ui/frame_state.h"
#include "ui/media_check.h"
#include "ui/media_entries.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string transcript_up_to(const char *last_line) {
  std::string all =
      "Checking version: 2.03 Final\n"
      "Reading tamv.cfg...\n"
      "Reading media.pak...\n"
      "Creating memory bitmaps...\n"
      "Reading tamgraph.dat.pak...\n"
      "Reading tamgraph.dat...\n"
      "Reading tamstone.dat...\n"
      "Reading tamice.dat...\n"
      "Installing keyboard handler...\n"
      "Reading tamv.cfg (again)...\n"
      "Setting some important variables...\n"
      "Installing sound system...\n"
      "FAILURE!\n"
      "Reading talk files...\n"
      "Readings blocks.dos...\n"
      "Initialising random number generator...\n"
      "Creating transparent bitmaps...\n"
      "Initialising races...\n"
      "Initialising enemies...\n"
      "Initialising spells...\n"
      "Initialising items...\n"
      "Entering graphics mode...\n";
  size_t at = all.find(last_line);
  return at == std::string::npos ? all : all.substr(0, at + std::string(last_line).size());
}

// Runs start-up in a fresh directory holding the game data less the files
// named; returns the exit code when start-up ended the process, else -1.
int start() {
  platform::script_key(KEY_SPACE, ' ');
  try {
    run_startup();
  } catch (const platform::ProcessExit &e) {
    return e.code;
  }
  return -1;
}

int start_without(test::TempDir &dir, std::initializer_list<const char *> missing) {
  dir.link_all_game_files();
  for (const char *m : missing) std::remove(m);
  return start();
}

// The same with one file of the game data replaced by the bytes given.
int start_with(test::TempDir &dir, const char *file, const std::string &bytes) {
  dir.link_all_game_files();
  std::remove(file);  // a link into the build: the copy replaces it
  FILE *f = std::fopen(file, "wb");
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return start();
}

int shut_down() {
  try {
    game.shutdown_game();
  } catch (const platform::ProcessExit &e) {
    return e.code;
  }
  return -1;
}

}  // namespace

// Start-up runs on the state a fresh process has.
class Startup : public test::FreshGame {};

TEST_F(Startup, TranscriptSplashAndShutdown) {
  test::TempDir dir;
  ASSERT_EQ(start_without(dir, {}), -1) << platform::script().transcript;
  EXPECT_EQ(platform::script().transcript, transcript_up_to("Entering graphics mode...\n"));
  EXPECT_TRUE(platform::script().boxes.empty());
  EXPECT_TRUE(platform::script().keys.empty()) << "the splash waits for one key";

  // The splash picture stands on the screen.
  BITMAP *splash = static_cast<BITMAP *>(media[70].dat);
  BITMAP *scr = platform::screen_bitmap();
  ASSERT_NE(scr, nullptr);
  int same = 0;
  for (int i = 0; i < 200; ++i) {
    int x = (i * 37) % 640, y = (i * 53) % 480;
    same += getpixel(scr, x, y) == getpixel(splash, x, y);
  }
  EXPECT_EQ(same, 200);

  EXPECT_TRUE(test::file_exists("blocks.tmp"));
  EXPECT_TRUE(test::file_exists("tamvdat.tmp"));
  EXPECT_EQ(test::file_size("creatures.pak"), 451000);
  EXPECT_EQ(shut_down(), 0);
  EXPECT_FALSE(test::file_exists("blocks.tmp"));
  EXPECT_FALSE(test::file_exists("tamvdat.tmp"));
  EXPECT_FALSE(test::file_exists("tamv.tmp"));
}

TEST_F(Startup, FatalEnds) {
  const char *sheet_trouble =
      "Tamvorisk encountered trouble while reading %s. Perhaps the file is missing or corrupted. "
      "Please reinstall Tamvorisk.";
  auto trouble = [&](const char *file) {
    char text[256];
    std::snprintf(text, sizeof text, sheet_trouble, file);
    return std::string(text);
  };
  struct Case {
    const char *missing;
    const char *last_line;  // the last progress line before the end
    std::string box;        // "" = no box
  } cases[] = {
      {"media.pak", "Reading media.pak...\n", trouble("media.pak")},
      {"tamgraph.dat", "Reading tamgraph.dat...\n", trouble("tamgraph.dat")},
      {"tamstone.dat", "Reading tamstone.dat...\n", trouble("tamstone.dat")},
      {"tamice.dat", "Reading tamice.dat...\n", trouble("tamice.dat")},
      {"blocks.pak", "Reading talk files...\n",
       "File blocks.pak is missing. Please reinstall Tamvorisk."},
      {"tamv.dat", "Reading talk files...\n", "File tamv.dat is missing. Please reinstall Tamvorisk."},
      {"blocks.dos", "Readings blocks.dos...\n", trouble("blocks.dos")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.missing);
    test::headless();
    test::TempDir dir;
    EXPECT_EQ(start_without(dir, {c.missing}), 0);
    EXPECT_EQ(platform::script().transcript, transcript_up_to(c.last_line));
    if (c.box.empty()) {
      EXPECT_TRUE(platform::script().boxes.empty());
    } else {
      ASSERT_EQ(platform::script().boxes.size(), 1u);
      EXPECT_EQ(platform::script().boxes[0].caption, "Tamvorisk");
      EXPECT_EQ(platform::script().boxes[0].text, c.box);
    }
    if (std::string(c.missing) == "blocks.pak") {
      EXPECT_TRUE(test::file_exists("blocks.tmp"));
      EXPECT_EQ(test::file_size("blocks.tmp"), 0);
    }
  }
}

// A plain copy of a scrambled file that cannot be written whole (a full
// disk: /dev/full takes no byte) ends start-up with the box naming the copy,
// not the whole file it was made from. blocks.pak is larger than one buffer
// of the stream, so a byte fails on its way; tamv.dat fits in one, so only
// the close finds out. The raw copy of the creature table ends it the same
// way, after its own progress line.
TEST_F(Startup, PlainCopiesThatCannotBeWrittenNameTheCopy) {
  if (!test::file_exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  struct Case {
    const char *copy;
    bool full_disk;  // else the copy cannot be created at all
    const char *reason;
    const char *last_line = "Reading talk files...\n";
  } cases[] = {
      {"blocks.tmp", true, "No space left on device"},
      {"tamvdat.tmp", true, "No space left on device"},
      {"tamvdat.tmp", false, "Is a directory"},
      {"creatures.pak", true, "No space left on device", "Initialising enemies...\n"},
      {"creatures.pak", false, "Is a directory", "Initialising enemies...\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.copy) + (c.full_disk ? " on a full disk" : " that cannot be created"));
    test::headless();
    test::TempDir dir;
    namespace fs = std::filesystem;
    if (c.full_disk) fs::create_symlink("/dev/full", c.copy);
    else fs::create_directory(c.copy);
    EXPECT_EQ(start_without(dir, {}), 0);
    EXPECT_EQ(platform::script().transcript, transcript_up_to(c.last_line));
    ASSERT_EQ(platform::script().boxes.size(), 1u);
    EXPECT_EQ(platform::script().boxes[0].caption, "Tamvorisk");
    EXPECT_EQ(platform::script().boxes[0].text,
              std::string("Tamvorisk could not write ") + c.copy + " (" + c.reason +
                  "). Perhaps the disk is full or write-protected. Please make room and start Tamvorisk again.");
    // What was made of a copy that failed is not left behind; what stood
    // there before (the directory) is not ours to remove.
    EXPECT_EQ(fs::is_symlink(c.copy), false);
    EXPECT_EQ(fs::is_directory(c.copy), !c.full_disk);
  }
}

TEST_F(Startup, ShortTileRecordsGetTheirBox) {
  test::TempDir dir;
  std::string whole = test::read_file(test::game_dir() + "/blocks.dos");
  EXPECT_EQ(start_with(dir, "blocks.dos", whole.substr(0, whole.size() - 48)), 0);
  ASSERT_EQ(platform::script().boxes.size(), 1u);
  EXPECT_NE(platform::script().boxes[0].text.find("blocks.dos"), std::string::npos);
}

// A mode the machine refuses ends start-up with a box that says which mode
// was asked for and what the library said about it, then exit code 0.
TEST_F(Startup, RefusedGraphicsModeIsNamedInTheBox) {
  const std::string failed = "Tamvorisk could not set the graphics mode 640 x 480 in 256 colours, ";
  struct Case {
    const char *graphics_mode;  // the value in tamv.cfg
    const char *library_text;
    std::string box;
  } cases[] = {
      {"0", "Unable to find a suitable graphics driver",
       failed + "full screen. The graphics library says: Unable to find a suitable graphics driver. "
                "Set GraphicsMode to 1 in tamv.cfg to play in a window."},
      {"1", "Resolution not supported.",
       failed + "in a window. The graphics library says: Resolution not supported."},
      {"7", "", failed + "in a window."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string("GraphicsMode ") + c.graphics_mode);
    test::headless();
    test::TempDir dir;
    std::string options = test::read_file(test::game_dir() + "/tamv.cfg");
    size_t at = options.find("GraphicsMode");
    ASSERT_NE(at, std::string::npos);
    size_t end = options.find('\n', at);
    options.replace(at, end - at, std::string("GraphicsMode = ") + c.graphics_mode);
    platform::script().graphics_fails = true;
    platform::script().graphics_error = c.library_text;
    EXPECT_EQ(start_with(dir, "tamv.cfg", options), 0);
    EXPECT_EQ(platform::script().transcript, transcript_up_to("Entering graphics mode...\n"));
    ASSERT_EQ(platform::script().boxes.size(), 1u);
    EXPECT_EQ(platform::script().boxes[0].caption, "Tamvorisk");
    EXPECT_EQ(platform::script().boxes[0].text, c.box);
  }
}

TEST_F(Startup, SoundThatStartsPrintsNoFailure) {
  test::TempDir dir;
  platform::script().sound_fails = false;
  ASSERT_EQ(start_without(dir, {}), -1);
  EXPECT_EQ(platform::script().transcript.find("FAILURE!"), std::string::npos);
  EXPECT_EQ(game.SoundsOn, 1);
  shut_down();
}

// The see-through sheet, made when first drawn from, is the sheet read at
// start-up with every other pixel transparent; asked again, the same one.
TEST_F(Startup, DitheredSheet) {
  test::TempDir dir;
  ASSERT_EQ(start_without(dir, {}), -1);
  BITMAP *dithered = see_through_pictures();
  ASSERT_NE(dithered, nullptr);
  ASSERT_NE(dithered, graphics_sheet);
  EXPECT_EQ(see_through_pictures(), dithered);
  ASSERT_GE(graphics_sheet->w, 2560);
  ASSERT_GE(graphics_sheet->h, 1200);
  EXPECT_EQ(getpixel(dithered, 0, 0), getpixel(graphics_sheet, 0, 0));
  EXPECT_EQ(getpixel(dithered, 1, 0), 0);
  EXPECT_EQ(getpixel(dithered, 0, 1), 0);
  long mismatches = 0;
  for (int y = 0; y < graphics_sheet->h; ++y)
    for (int x = 0; x < graphics_sheet->w; ++x) {
      int want = getpixel(graphics_sheet, x, y);
      if (x < 2540 && y < 1200 && ((x + y) & 1)) want = 0;
      mismatches += getpixel(dithered, x, y) != want;
    }
  EXPECT_EQ(mismatches, 0);
  shut_down();
}

// The picture sheets, checked whole at start-up, give the pictures of their
// files when first drawn from (the graphics sheet after the title menu, the
// stone and ice sheets in a battle); the sheets' palette entry holds the
// last sheet's colours, as when each was loaded at start-up.
TEST_F(Startup, PictureSheetsShowTheirFilesPictures) {
  test::TempDir dir;
  ASSERT_EQ(start_without(dir, {}), -1);
  const RGB *entry = static_cast<const RGB *>(media[media_sheet_palette].dat);
  struct Sheet {
    const char *file;
    BITMAP *(*pictures)();
  } sheets[] = {{"tamgraph.dat", [] { return static_cast<BITMAP *>(graphics_sheet); }},
                {"tamstone.dat", stone_pictures},
                {"tamice.dat", ice_pictures}};
  PALETTE colours;
  for (const Sheet &sheet : sheets) {
    SCOPED_TRACE(sheet.file);
    BITMAP *want = load_checked_pcx(sheet.file, colours);
    ASSERT_NE(want, nullptr);
    BITMAP *got = sheet.pictures();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(sheet.pictures(), got) << "decoded once";
    ASSERT_EQ(got->w, want->w);
    ASSERT_EQ(got->h, want->h);
    long differing = 0;
    for (int y = 0; y < want->h; ++y)
      for (int x = 0; x < want->w; ++x) differing += getpixel(got, x, y) != getpixel(want, x, y);
    EXPECT_EQ(differing, 0);
    destroy_bitmap(want);
  }
  int colours_differing = 0;
  for (int c = 0; c < PAL_SIZE; ++c)
    colours_differing += entry[c].r != colours[c].r || entry[c].g != colours[c].g || entry[c].b != colours[c].b;
  EXPECT_EQ(colours_differing, 0);
  shut_down();
}

// A picture sheet cut short anywhere (in its header, its pixels or its
// colours) is damaged: start-up ends with the box naming it, as for a
// missing one. The whole sheets start the game (TranscriptSplashAndShutdown).
TEST_F(Startup, SheetsCutShortEndWithTheBoxNamingThem) {
  struct Sheet {
    const char *file;
    const char *last_line;
  } sheets[] = {
      {"tamgraph.dat", "Reading tamgraph.dat...\n"},
      {"tamstone.dat", "Reading tamstone.dat...\n"},
      {"tamice.dat", "Reading tamice.dat...\n"},
  };
  constexpr size_t cuts = 16;
  for (const Sheet &sheet : sheets) {
    const std::string whole = test::read_file(test::game_dir() + "/" + sheet.file);
    ASSERT_GT(whole.size(), 128 * cuts) << sheet.file;
    // Fifteen cuts spread over the file, and the last byte of its colours.
    std::vector<size_t> lengths;
    for (size_t k = 1; k < cuts; ++k) lengths.push_back(whole.size() * k / cuts);
    lengths.push_back(whole.size() - 1);
    for (size_t length : lengths) {
      SCOPED_TRACE(std::string(sheet.file) + " cut to " + std::to_string(length) + " of " +
                   std::to_string(whole.size()) + " bytes");
      test::headless();
      test::TempDir dir;
      EXPECT_EQ(start_with(dir, sheet.file, whole.substr(0, length)), 0);
      EXPECT_EQ(platform::script().transcript, transcript_up_to(sheet.last_line));
      ASSERT_EQ(platform::script().boxes.size(), 1u);
      EXPECT_NE(platform::script().boxes[0].text.find(std::string("reading ") + sheet.file + "."), std::string::npos)
          << platform::script().boxes[0].text;
    }
  }
}

// Damaged files of the game end start-up with the box naming the file and
// exit code 0, never a hang or a crash inside the library.
TEST_F(Startup, DamagedFilesEndWithTheBoxNamingThem) {
  std::string media_pak = test::read_file(test::game_dir() + "/media.pak");
  std::string sheet = test::read_file(test::game_dir() + "/tamgraph.dat");
  std::string blocks = test::read_file(test::game_dir() + "/blocks.pak");
  std::string turned = sheet;
  turned[4] = 100;  // xmin 100 beyond xmax
  turned[5] = 0;
  turned[8] = 0;
  turned[9] = 0;
  struct Case {
    const char *file;
    std::string bytes;
    const char *last_line;
    const char *named;
  } cases[] = {
      {"tamv.cfg", "\xfd\x80\x80\x80\x80\x80", "Reading tamv.cfg...\n", "tamv.cfg"},
      {"media.pak", "s", "Reading media.pak...\n", "media.pak"},
      {"media.pak", media_pak.substr(0, 12), "Reading media.pak...\n", "media.pak"},
      {"media.pak", media_pak.substr(0, 1000), "Reading media.pak...\n", "media.pak"},
      {"media.pak", media_pak.substr(0, media_pak.size() / 3), "Reading media.pak...\n", "media.pak"},
      {"media.pak", media_pak.substr(0, media_pak.size() - 1), "Reading media.pak...\n", "media.pak"},
      {"tamgraph.dat", "\x0a", "Reading tamgraph.dat...\n", "tamgraph.dat"},
      {"tamgraph.dat", turned, "Reading tamgraph.dat...\n", "tamgraph.dat"},
      {"tamv.dat", "", "Reading talk files...\n", "tamv.dat"},
      {"tamv.dat", std::string(300, 'G'), "Reading talk files...\n", "tamv.dat"},
      {"blocks.pak", "", "Readings blocks.dos...\n", "blocks.pak"},
      {"blocks.pak", blocks.substr(0, blocks.size() / 2), "Readings blocks.dos...\n", "blocks.pak"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.file) + " of " + std::to_string(c.bytes.size()) + " bytes");
    test::headless();
    test::TempDir dir;
    EXPECT_EQ(start_with(dir, c.file, c.bytes), 0);
    EXPECT_EQ(platform::script().transcript, transcript_up_to(c.last_line));
    ASSERT_EQ(platform::script().boxes.size(), 1u);
    EXPECT_NE(platform::script().boxes[0].text.find(std::string("reading ") + c.named + "."), std::string::npos)
        << platform::script().boxes[0].text;
  }
}
