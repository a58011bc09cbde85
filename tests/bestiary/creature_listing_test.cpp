// enemies.lst: written through the library's configuration calls with the
// names and cells as defined, replacing any old listing.
#include <gtest/gtest.h>

#include <allegro.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "bestiary_fixture.h"
#include "support/headless.h"

static std::vector<std::string> lines_of(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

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
  EXPECT_EQ(get_config_int("Main", "EnemyCount", -1), -1);
  EXPECT_EQ(test::read_file("tamv.cfg"), options);
}
