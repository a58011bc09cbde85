// Counts the words of the game's writing: what the people say and answer in
// the conversations, the help pages and the introduction, and prints the
// figures with the build.
#include <cctype>
#include <cstdio>
#include <regex>
#include <string>

#include "builder.h"
#include "front/introduction.h"
#include "source_text.h"

namespace {

// A word is a run of letters and digits; an apostrophe inside it ("don't",
// "Krolh's") does not split it.
int words_in(const std::string &text) {
  int count = 0;
  bool in_word = false;
  for (char c : text) {
    const bool letter = std::isalnum(static_cast<unsigned char>(c)) != 0;
    if (letter && !in_word) ++count;
    in_word = letter || (in_word && c == '\'');
  }
  return count;
}

// The words of the keys of one file whose names match `keys`.
int words_of_keys(const std::string &path, const std::regex &keys, bool underscores_are_blanks) {
  std::vector<std::string> lines;
  if (!read_source_lines(path, lines)) return -1;
  int count = 0;
  for (const std::string &line : lines) {
    if (line.empty() || line[0] == '#') continue;
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string key = line.substr(0, equals);
    while (!key.empty() && key.back() == ' ') key.pop_back();
    if (!std::regex_match(key, keys)) continue;
    std::string value = line.substr(equals + 1);
    if (value.find("<IMG>") != std::string::npos) continue;
    if (underscores_are_blanks)
      for (char &c : value)
        if (c == '_') c = ' ';
    count += words_in(value);
  }
  return count;
}

bool count_words(const BuildContext &ctx) {
  const std::regex talk_keys("Line[0-9]+|[1-7]_ne[0-9]+|[A-F]Choice[0-9]+|Random[0-9]+Line[0-9]+|RandomChoice");
  const std::regex help_keys("Topic[0-9]+|Para[0-9]+(-2)?");
  int conversations = 0;
  const std::string talk_dir = ctx.content("scrambled/Talk");
  for (const std::string &rel : list_files(talk_dir, ".tlk")) {
    const int n = words_of_keys(talk_dir + "/" + rel, talk_keys, true);
    if (n < 0) return build_error(talk_dir + "/" + rel, 0, "cannot read");
    conversations += n;
  }
  const std::string help_path = ctx.content("plain/help.tam");
  int help = 0;
  if (!list_files(ctx.content("plain"), "help.tam").empty()) {
    help = words_of_keys(help_path, help_keys, false);
    if (help < 0) return build_error(help_path, 0, "cannot read");
  }
  int introduction = 0;
  for (const char *page : introduction_pages) {
    std::string text = page;
    const size_t wait = text.rfind(" (space)");
    if (wait != std::string::npos) text.erase(wait);
    introduction += words_in(text);
  }
  std::printf("tamv_build: words of the writing: %d (conversations %d, help %d, introduction %d)\n",
              conversations + help + introduction, conversations, help, introduction);
  return true;
}

}  // namespace

BUILD_STEP(words, 60, count_words);
