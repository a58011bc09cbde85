// enemies.lst: the names and cells as defined, byte for byte as the
// library's configuration writer makes them, replacing any old listing.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "base/utilities.h"
#include "bestiary_fixture.h"
#include "support/headless.h"

// Checks the text of enemies.lst, that writing it leaves the options file in force, and that its
// bytes equal what Allegro's own configuration routines produce. Each test enters a scratch
// directory before building the table, because the build writes the listing into the working
// directory. The small helpers cut the listing into lines and sections for the first test.
static std::vector<std::string> lines_of(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The section runs from its header up to the next line that starts with a bracket, so the blank
// line between sections is part of the result. The last section runs to the end of the text, and
// an unknown name gives an empty string.
static std::string section_of(const std::string &listing, const std::string &name) {
  size_t at = listing.find("[" + name + "]\n");
  if (at == std::string::npos) return "";
  size_t end = listing.find("\n[", at + 1);
  return listing.substr(at, end == std::string::npos ? std::string::npos : end + 1 - at);
}

TEST(CreatureListing, SectionsZeroTo508WithNamesAndCellsAsDefined) {
  test::headless();
  test::TempDir dir;
  {
    // A listing left from an earlier run is replaced, not added to.
    FILE *old = std::fopen("enemies.lst", "w");
    std::fputs("[Main]\nStale = 1\n\n[999]\nName = Old\n", old);
    std::fclose(old);
  }
  game.init_creature_templates();
  std::string listing = test::read_file("enemies.lst");
  std::vector<std::string> lines = lines_of(listing);
  // Main takes 3 lines with its blank one. The 509 kinds take 3 lines each, 1527, plus 508 blank
  // lines between them, which makes 2038; the other 501 are the Name lines of the kinds that have
  // a name.
  ASSERT_EQ(lines.size(), 2539u);
  const std::string head = "[Main]\nEnemyCount = 508\n\n[0]\nName = Woman\nImageX = 112\nImageY = 112\n\n[1]\n";
  EXPECT_EQ(listing.substr(0, head.size()), head);
  EXPECT_EQ(listing.find("Stale"), std::string::npos);
  EXPECT_EQ(listing.find("[999]"), std::string::npos);
  EXPECT_EQ(listing.find("[509]"), std::string::npos);

  struct Pinned {
    const char *section, *text;
  } pinned[] = {
      {"0", "[0]\nName = Woman\nImageX = 112\nImageY = 112\n\n"},
      {"17", "[17]\nName = Skeleton\nImageX = 464\nImageY = 352\n\n"},
      {"77", "[77]\nName = Elephant\nImageX = 961\nImageY = 320\n\n"},
      // An undefined slot: the empty name writes no line at all.
      {"264", "[264]\nImageX = 0\nImageY = 0\n\n"},
      {"354", "[354]\nName = ARENA-SPECIAL\nImageX = 496\nImageY = 160\n\n"},
      {"449", "[449]\nImageX = 0\nImageY = 0\n\n"},
      {"508", "[508]\nName = Wardel the priest\nImageX = 656\nImageY = 256\n"},
  };
  for (const Pinned &p : pinned) EXPECT_EQ(section_of(listing, p.section), p.text) << p.section;
  int sections = 0;
  for (const std::string &line : lines) sections += !line.empty() && line[0] == '[';
  EXPECT_EQ(sections, 510);  // Main and 0 to 508
}

TEST(CreatureListing, OptionsFileIsCurrentAgainAndUntouched) {
  test::headless();
  test::TempDir dir;
  const char *options = "[Battles]\nMessageSpeed = 321\n";
  FILE *f = std::fopen("tamv.cfg", "w");
  std::fputs(options, f);
  std::fclose(f);
  set_config_file("tamv.cfg");
  game.init_creature_templates();
  EXPECT_EQ(get_config_int("Battles", "MessageSpeed", 0), 321);
  // The default of -1 comes back only if the listing's Main section is not in the current
  // configuration.
  EXPECT_EQ(get_config_int("Main", "EnemyCount", -1), -1);
  EXPECT_EQ(test::read_file("tamv.cfg"), options);
}

// The library's configuration writer, one set call per line, is the
// pattern: also for a name with a letter beyond ASCII, one with an equals
// sign and spaces, and an empty one.
TEST(CreatureListing, BytesAreTheLibraryWritersOwn) {
  test::headless();
  test::TempDir dir;
  game.init_creature_templates();
  // The table is global, so the three rows changed below are kept and put back before the checks,
  // leaving later tests the original values.
  const CreatureTemplate kept[3] = {creature_templates[3], creature_templates[264], creature_templates[508]};
  copy_text(creature_templates[3].Name, " Fr\xf6st = giant ");
  copy_text(creature_templates[264].Name, "Nameless");
  creature_templates[508].Name[0] = 0;
  creature_templates[508].ImageX = -16;
  write_creature_listing();
  const std::string ours = test::read_file("enemies.lst");

  set_config_file("library.lst");
  const int n = creature_template_cursor;
  set_config_int("Main", "EnemyCount", n);
  // The count is also the last kind number, so the loop includes n; the second condition keeps it
  // inside the table.
  for (int k = 0; k <= n && k < creature_template_count; k++) {
    char section[16];
    std::snprintf(section, sizeof section, "%d", k);
    set_config_string(section, "Name", creature_templates[k].Name);
    set_config_int(section, "ImageX", creature_templates[k].ImageX);
    set_config_int(section, "ImageY", creature_templates[k].ImageY);
  }
  // Choosing another configuration file makes Allegro write the changed one to disk, so this must
  // come before library.lst is read.
  set_config_file("tamv.cfg");
  creature_templates[3] = kept[0];
  creature_templates[264] = kept[1];
  creature_templates[508] = kept[2];

  EXPECT_EQ(ours, test::read_file("library.lst"));
  // The single byte f6 in the name becomes the UTF-8 pair c3 b6 in the file, and the name's outer
  // spaces are kept, hence two blanks after the equals sign.
  EXPECT_NE(ours.find("[3]\nName =  Fr\xc3\xb6st = giant \n"), std::string::npos);
  EXPECT_NE(ours.find("[508]\nImageX = -16\n"), std::string::npos);
}
