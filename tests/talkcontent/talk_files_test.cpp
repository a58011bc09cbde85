// Every conversation the game can open exists under Talk in the built game
// data, reads through the game's own preparation, has the start nodes and
// result codes its callers act on, and never jumps to a node that is not
// there. Lines stay short enough for the raw reader, and the joined names of
// the people are spelled as the creature table spells them.
#include <allegro.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "base/game.h"
#include "bestiary/creature_template.h"
#include "support/headless.h"
#include "talk/conversation.h"

namespace {

struct TalkNeeds {
  const char *name;
  std::vector<int> nodes;    // start nodes callers set
  std::vector<int> results;  // codes callers act on
  int random_variants;       // variants the random talk needs (0: none)
};

// What the callers rely on: talking, the level people's events, the town
// services, the arena, the quest givers and the world-map encounters. The
// bank and the arena mark their files with ConvNumb 1000 and 1001.
const TalkNeeds needs[] = {
    // townsfolk and chatting people
    {"Citizen", {1}, {}, 35},
    {"Citizen2", {1}, {}, 23},
    {"Citizen3", {1}, {}, 18},
    {"GitalaVillager", {1}, {}, 17},
    {"GalatakoCitizen", {1}, {}, 34},
    {"GlomwonCitizen", {1}, {}, 14},
    {"DukhadaCitizen", {1}, {}, 12},
    {"AnhsirkTownCitizen", {1}, {}, 18},
    {"Dwarf", {6000}, {}, 12},
    {"DownGuards", {1}, {}, 0},
    {"Guard", {1, 40}, {}, 0},
    {"HobbitGuard", {1, 20}, {}, 0},
    {"Maxim", {1}, {}, 0},
    {"Diana", {1}, {}, 0},
    {"Lula", {1}, {}, 0},
    {"Lucina", {1}, {}, 0},
    {"Layla", {1}, {}, 0},
    {"Prisoner", {1}, {}, 0},
    {"GitalaSlave", {1}, {}, 0},
    {"Werdeth", {1}, {}, 0},
    {"Wanhar", {1}, {}, 0},
    {"DwarfGuards", {1}, {}, 0},
    {"Queen", {1}, {}, 0},
    {"Galfir", {1}, {}, 0},
    {"Luciana", {1}, {}, 0},
    {"Castlemaid", {1}, {}, 0},
    {"Blostok", {1, 40, 50}, {666}, 0},
    {"Cavemen", {1, 20}, {666, 667}, 0},
    // the level people's events
    {"Thievery", {1}, {666}, 0},
    {"Kal-Rah", {1}, {}, 0},
    {"KrolhGuard", {1, 60}, {666, 667, 668}, 0},
    {"Thoi", {1}, {}, 0},
    {"Tikku", {1}, {}, 0},
    {"DwarfGreeter", {1}, {}, 0},
    {"BuskaTheChild", {1}, {}, 0},
    {"CultApoc", {1}, {}, 0},
    {"Scotia", {1, 70, 80}, {666}, 0},
    {"Bandits2", {1}, {}, 0},
    // the town services (666 the service, 667 and 668 the second and third)
    {"Rolf", {1, 30}, {666}, 0}, {"Abal", {1, 30}, {666, 667}, 0}, {"Shiraki", {1, 30}, {666}, 0},
    {"Hekla", {1, 30}, {666}, 0}, {"Shukari", {1, 30}, {666, 668}, 0}, {"Pako", {1, 30}, {666, 668}, 0},
    {"Harzig", {1, 30}, {666}, 0}, {"Molok", {1, 30}, {666}, 0}, {"Trulieth", {1, 30}, {666}, 0},
    {"Raiska", {1, 30}, {666}, 0}, {"Ibrahim", {1, 30}, {666}, 0}, {"Limako", {1, 30}, {666, 668}, 0},
    {"Malporo", {1, 30}, {666, 668}, 0}, {"Nibon", {1, 30}, {666}, 0}, {"Tukki", {1, 30}, {666}, 0},
    {"Bombay", {1, 30}, {666, 667}, 0}, {"Zaska", {1, 30}, {666}, 0}, {"Bugil", {1, 30}, {666, 668}, 0},
    {"Mylai", {1, 30}, {666}, 0}, {"Dnalnib", {1, 30}, {666, 668}, 0}, {"Urbo", {1, 30}, {666, 668}, 0},
    {"Gulle", {1, 30}, {666}, 0}, {"Gafga", {1, 30}, {666}, 0}, {"Wiljam", {1, 30}, {666}, 0},
    {"Theb", {1, 30}, {666}, 0}, {"Ebuh", {1, 30}, {666}, 0}, {"Henri", {1, 30}, {666}, 0},
    {"Hakke", {1, 30}, {666}, 0}, {"Doug", {1, 30}, {666, 667}, 0}, {"Turako", {1, 30}, {666, 667}, 0},
    {"Balikor", {1, 30}, {666, 667}, 0}, {"Serbh", {1, 30}, {666, 667}, 0}, {"Anvar", {1, 30}, {666, 667}, 0},
    {"Avil", {1, 30}, {666, 667}, 0}, {"Bolok", {1, 30}, {666}, 0}, {"Graham", {1, 30}, {666}, 0},
    {"MarketPlaceSalesMan", {1, 30}, {666}, 0}, {"AhrKua", {1}, {666, 667}, 0},
    {"Tyfko", {1}, {666, 667}, 0}, {"Legarth", {1}, {666, 667}, 0}, {"Jacob", {1}, {666, 667, 668}, 0},
    {"Marghot", {1}, {666}, 0}, {"Bello", {1, 30}, {666, 667}, 0}, {"Lanco", {1}, {666}, 0},
    {"Spanky", {1}, {666}, 0}, {"Henric", {1}, {666}, 0}, {"Ramen", {1}, {666}, 0},
    {"Ghumak", {1}, {666}, 0}, {"Caver", {1}, {666}, 0}, {"Razva", {1}, {666}, 0},
    {"Tornes", {1}, {666}, 0}, {"Greg", {1}, {666}, 0},
    // the arena
    {"Levror", {1, 20}, {5010}, 0}, {"Levror2", {1}, {5010}, 0}, {"Levror3", {1}, {5010}, 0},
    {"Levror4", {1}, {5010}, 0}, {"Levror5", {1}, {5010}, 0}, {"Levror6", {1}, {}, 0},
    {"Levror8", {1, 20, 30}, {}, 0}, {"Xatato", {1, 20, 30, 40, 50, 70, 80}, {5010}, 0},
    // world-map encounters
    {"Bandits", {1}, {5006, 5007}, 0}, {"Merchant", {1, 30}, {666, 667}, 0},
    {"Farmer", {1}, {666, 667}, 0}, {"Frederik", {1, 50, 60, 70}, {666, 667}, 0},
    // quest givers
    {"MayorOdrewold", {1}, {5002, 5003}, 0}, {"MayorOdrewold2", {1}, {5002, 5003}, 0},
    {"MayorOdrewold3", {1}, {}, 0}, {"MayorOdrewold4", {1}, {}, 0}, {"Vanril", {1}, {}, 0},
    {"Vanril2", {1}, {666}, 0}, {"Vanril3", {1}, {}, 0}, {"Vanril4", {1}, {}, 0},
    {"Vanril5", {1}, {666}, 0}, {"Loran", {1}, {666}, 0}, {"Loran2", {1, 40, 50}, {666, 667}, 0},
    {"Ckarbol", {1, 50, 60, 70, 80}, {5010}, 0}, {"Pico", {1, 40, 50}, {}, 0}, {"Pico2", {1}, {666}, 0},
    {"Pico4", {1}, {}, 0}, {"Genthar", {1, 20, 40, 50}, {666, 667, 668}, 0}, {"Thui1", {1}, {666}, 0},
    {"Thui2", {1}, {}, 0}, {"Thui3", {1}, {666}, 0}, {"Thui4", {1}, {}, 0}, {"Thui5", {1}, {}, 0},
    {"Thoi2", {1}, {666, 667}, 0}, {"Ratchyr", {1, 50, 60, 70, 80}, {666}, 0},
    {"Charlene", {1, 60, 70}, {666, 667}, 0}, {"Tanthalas", {1, 20, 60, 130}, {666, 667}, 0},
    {"Vosker", {1, 40, 60, 70}, {666, 667, 668, 669}, 0}, {"Yannick", {1, 30, 40, 50}, {666, 667}, 0},
    {"Alisa", {1, 60, 70, 80}, {666}, 0}, {"Venla", {1, 20, 60, 70, 80}, {666, 667, 668}, 0},
    {"Guanno", {1, 40, 50, 60, 70}, {666}, 0}, {"Ganesha", {1, 70, 80, 90, 100}, {666}, 0},
    {"Remu", {1, 60, 70, 80}, {666}, 0}, {"Galori", {1, 20, 60, 70, 90, 100, 110, 120}, {666}, 0},
    {"Calma", {1, 30, 80, 90, 110, 130}, {666, 667, 668}, 0}, {"Rikka", {1, 50, 60, 70}, {666, 667}, 0},
    {"Elgar", {1, 60, 70, 80}, {666}, 0}, {"Hidebor", {1, 70, 80, 90}, {666}, 0}, {"Wardel", {1}, {}, 0},
};


// The node exists when any of its own keys is there.
int node_exists(const char *section, int node) {
  char key[40];
  const char *formats[] = {"Line%d", "AChoice%d", "UseOtherConv%d", "1_ne%d"};
  for (const char *f : formats) {
    std::snprintf(key, sizeof key, f, node);
    char raw[400];
    if (get_config_string(section, key, nullptr) || read_talk_value(key, raw, sizeof raw)[0]) return 1;
  }
  return 0;
}

int is_result_code(int g) {
  static const int codes[] = {-2, 5001, 5002, 5003, 5006, 5007, 5010, 6001, 6002, 666, 667, 668, 669};
  for (int c : codes)
    if (c == g) return 1;
  return 0;
}

// Walks the nodes reachable from a start: every answer's jump is a code or
// a node that exists; collects the codes reached.
void walk(const char *section, int start, std::set<int> &seen, std::set<int> &codes) {
  std::vector<int> todo{start};
  while (!todo.empty()) {
    int n = todo.back();
    todo.pop_back();
    if (n == conversation_random_node || !seen.insert(n).second) continue;
    EXPECT_TRUE(node_exists(section, n)) << section << " node " << n;
    static const char letters[] = "ABCDEF";
    int answers = 0;
    for (int a = 0; a < 6; ++a) {
      char key[40];
      std::snprintf(key, sizeof key, "%cChoice%d", letters[a], n + a);
      const char *text = get_config_string(section, key, "");
      if (!text[0]) continue;
      ++answers;
      EXPECT_LE(std::strlen(text), 79u) << section << " " << key;
      std::snprintf(key, sizeof key, "Goto%d", n + a);
      int g = get_config_int(section, key, -1);
      EXPECT_NE(g, -1) << section << " " << key << " has no jump";
      if (is_result_code(g))
        codes.insert(g);
      else
        todo.push_back(g);
    }
    EXPECT_GT(answers, 0) << section << " node " << n << " has no answer";
  }
}

class TalkContentTest : public ::testing::Test {
 protected:
  void SetUp() override { test::headless(); }
  test::TempDir dir_;
};

TEST_F(TalkContentTest, EveryNeededConversationIsWholeAndConsistent) {
  std::filesystem::create_directories("Talk");
  for (const TalkNeeds &t : needs) {
    SCOPED_TRACE(t.name);
    dir_.link_game_file((std::string("Talk/") + t.name + ".tlk").c_str());
    ASSERT_EQ(prepare_talk_file(t.name), 0) << "missing Talk/" << t.name << ".tlk";
    set_config_file("tamv.tmp");
    std::set<int> seen, codes;
    for (int node : t.nodes) walk(t.name, node, seen, codes);
    for (int r : t.results) EXPECT_TRUE(codes.count(r)) << "no answer gives " << r;
    if (t.random_variants) {
      EXPECT_EQ(get_config_int(t.name, "RandomCount", 0), 0);
      char raw[400];
      EXPECT_STRNE(read_talk_value("RandomChoice", raw, sizeof raw), "");
      for (int v = 0; v < t.random_variants; ++v) {
        char key[40];
        std::snprintf(key, sizeof key, "Random%dLine1", v);
        EXPECT_STRNE(read_talk_value(key, raw, sizeof raw), "") << "variant " << v;
      }
      // The townsfolk reach the random talk from node 1.
      if (t.nodes[0] == 1) EXPECT_TRUE(seen.count(1));
    }
    if (std::strcmp(t.name, "Bello") == 0) EXPECT_EQ(get_config_int(t.name, "ConvNumb", 0), 1000);
    if (std::strcmp(t.name, "Xatato") == 0) EXPECT_EQ(get_config_int(t.name, "ConvNumb", 0), 1001);
  }
}

TEST_F(TalkContentTest, SourcesKeepShortLinesAndEndWithALineEnd) {
  std::filesystem::path sources = std::filesystem::path(TAMV_SOURCE_DIR) / "content/scrambled/Talk";
  int files = 0;
  for (const auto &entry : std::filesystem::directory_iterator(sources)) {
    if (entry.path().extension() != ".tlk") continue;
    ++files;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(all.empty()) << entry.path();
    EXPECT_EQ(all.back(), '\n') << entry.path();
    EXPECT_EQ(all.find('\r'), std::string::npos) << entry.path();
    size_t start = 0;
    int line = 1;
    while (start < all.size()) {
      size_t end = all.find('\n', start);
      if (end == std::string::npos) end = all.size();
      EXPECT_LE(end - start, 78u) << entry.path().filename() << " line " << line;
      start = end + 1;
      ++line;
    }
    std::string section = "[" + entry.path().stem().string() + "]";
    EXPECT_NE(all.find(section), std::string::npos) << entry.path();
  }
  EXPECT_GE(files, static_cast<int>(sizeof needs / sizeof needs[0]));
}

// The texts of a talk source by key (a variant's lines joined into one text
// under RandomV), as the raw reader reads them.
std::map<std::string, std::string> talk_texts(const std::string &name) {
  std::ifstream in(std::filesystem::path(TAMV_SOURCE_DIR) / "content/scrambled/Talk" / (name + ".tlk"));
  std::map<std::string, std::string> texts;
  const std::regex line_key("(Line[0-9]+|Random[0-9]+)(Line[0-9]+)?");
  std::string line;
  while (std::getline(in, line)) {
    const size_t equals = line.find('=');
    std::smatch m;
    const std::string key = line.substr(0, equals == std::string::npos ? 0 : equals);
    if (equals == std::string::npos || !std::regex_match(key, m, line_key)) continue;
    std::string &text = texts[m[1].str().rfind("Random", 0) == 0 ? m[1].str() : std::string("Line")];
    text += (text.empty() ? "" : " ") + line.substr(equals + 1);
  }
  return texts;
}

// Each town's people speak of their own town: the greeting names it, and no
// gossip or answer of one town is told word for word in another.
TEST_F(TalkContentTest, TownsfolkSpeakOfTheirOwnTownsInWordsOfTheirOwn) {
  const struct {
    const char *file, *town;
  } towns[] = {{"Citizen", "Odrewold"},       {"Citizen2", "Buglurji"},         {"Citizen3", "Cadar"},
               {"GitalaVillager", "Gitala"},  {"GalatakoCitizen", "Galatako"},  {"GlomwonCitizen", "Glomwon"},
               {"DukhadaCitizen", "Dukhada"}, {"AnhsirkTownCitizen", "Anhsirk"}};
  std::map<std::string, std::string> told_in;  // a gossip -> the file that tells it
  for (const auto &t : towns) {
    const auto texts = talk_texts(t.file);
    ASSERT_TRUE(texts.count("Line")) << t.file;
    EXPECT_NE(texts.at("Line").find(t.town), std::string::npos) << t.file << " never names " << t.town;
    for (const auto &[key, text] : texts) {
      if (key == "Line") continue;
      auto [at, fresh] = told_in.insert({text, t.file});
      EXPECT_TRUE(fresh) << t.file << " " << key << " repeats " << at->second << ": " << text;
    }
  }
  EXPECT_GT(told_in.size(), 150u);
}

// A stranger finds his way by asking: in every town one answer of the
// townsfolk's first words leads to a node that tells where the tavern, the
// shops, the temple and the harbour are (or that the town has none).
TEST_F(TalkContentTest, TheTownsfolkOfEveryTownTellWhereItsTavernShopsTempleAndHarbourAre) {
  std::filesystem::create_directories("Talk");
  const char *places[] = {"tavern", "shop", "temple", "harbour"};
  for (const char *file : {"Citizen", "Citizen2", "Citizen3", "GitalaVillager", "GalatakoCitizen", "GlomwonCitizen",
                           "DukhadaCitizen", "AnhsirkTownCitizen"}) {
    SCOPED_TRACE(file);
    dir_.link_game_file((std::string("Talk/") + file + ".tlk").c_str());
    ASSERT_EQ(prepare_talk_file(file), 0);
    set_config_file("tamv.tmp");
    int found = 0;
    static const char letters[] = "ABCDEF";
    for (int a = 0; a < 6 && !found; ++a) {
      char key[40];
      std::snprintf(key, sizeof key, "%cChoice%d", letters[a], 1 + a);
      if (!get_config_string(file, key, "")[0]) continue;
      std::snprintf(key, sizeof key, "Goto%d", 1 + a);
      const int node = get_config_int(file, key, -1);
      if (node <= 1 || is_result_code(node) || node == conversation_random_node) continue;
      std::string text;
      char raw[400];
      for (int k = 0; k < 10; ++k) {
        std::snprintf(key, sizeof key, "Line%d", node + k);
        text += std::string(" ") + read_talk_value(key, raw, sizeof raw);
      }
      for (int k = 1; k <= 7; ++k) {
        std::snprintf(key, sizeof key, "%d_ne%d", k, node);
        text += std::string(" ") + read_talk_value(key, raw, sizeof raw);
      }
      for (char &c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      found = 1;
      for (const char *place : places) found &= text.find(place) != std::string::npos;
    }
    EXPECT_TRUE(found) << "no answer of node 1 leads to where the tavern, shops, temple and harbour are";
  }
}

// The people are named in the talk as the creature table names them: a name
// of two joined parts (Ahr'Kua, Kal-Rah) is never written with another joiner,
// a blank or none, not even across a line end.
TEST_F(TalkContentTest, JoinedNamesAreSpelledAsTheCreatureTableSpellsThem) {
  game.init_creature_templates();
  const std::regex joined("([A-Z][a-z]+)(['-])([A-Z][a-z]+)");
  std::set<std::string> names;
  for (int k = 0; k < creature_template_count; ++k) {
    const std::string name = creature_templates[k].Name;
    const std::string first = name.substr(0, name.find(' '));
    if (std::regex_match(first, joined)) names.insert(first);
  }
  ASSERT_TRUE(names.count("Ahr'Kua"));
  std::filesystem::path sources = std::filesystem::path(TAMV_SOURCE_DIR) / "content/scrambled/Talk";
  for (const auto &entry : std::filesystem::directory_iterator(sources)) {
    if (entry.path().extension() != ".tlk") continue;
    std::ifstream in(entry.path());
    std::string text, line;
    while (std::getline(in, line)) {
      const size_t equals = line.find('=');
      if (line.empty() || line[0] == '#' || line[0] == '[' || equals == std::string::npos) continue;
      text += " " + line.substr(equals + 1);
    }
    for (const std::string &name : names) {
      std::smatch parts;
      std::regex_match(name, parts, joined);
      for (const char *joiner : {"'", "-", " ", ""}) {
        const std::string other = parts[1].str() + joiner + parts[3].str();
        if (other == name) continue;
        EXPECT_EQ(text.find(other), std::string::npos)
            << entry.path().filename() << " writes " << other << " for " << name;
      }
    }
  }
}

}  // namespace

namespace {

// Those who send the party after the portal's keys send it where the keys
// lie: the Key of the moon waits under the peak of the eastern pyramid (its
// top floor, pyra2-3), so nobody sends the party down into a pyramid's depths
// for it.
TEST_F(TalkContentTest, TheKeyOfTheMoonIsSoughtUnderThePeakOfTheEasternPyramid) {
  std::ifstream level(std::filesystem::path(TAMV_SOURCE_DIR) / "content/levels/pyra2-3.lvl");
  std::string source((std::istreambuf_iterator<char>(level)), std::istreambuf_iterator<char>());
  ASSERT_NE(source.find("\"Key of the moon\""), std::string::npos);
  const std::regex depths("lowest|deepest|depths|bottom|below|under the earth");
  for (const char *file : {"Calma", "Wardel"}) {
    int told = 0;
    for (const auto &[key, text] : talk_texts(file)) {
      size_t start = 0;
      while (start < text.size()) {
        size_t end = text.find(". ", start);
        if (end == std::string::npos) end = text.size();
        const std::string sentence = text.substr(start, end - start);
        start = end + 2;
        const size_t moon = sentence.find("moon");
        if (moon == std::string::npos || sentence.find("pyramid", moon) == std::string::npos) continue;
        ++told;
        const std::string where = sentence.substr(moon);
        EXPECT_NE(where.find("eastern pyramid"), std::string::npos) << file << ": " << sentence;
        EXPECT_FALSE(std::regex_search(where.substr(0, where.find("pyramid") + 7), depths)) << file << ": " << sentence;
      }
    }
    EXPECT_GT(told, 0) << file;
  }
}

}  // namespace
