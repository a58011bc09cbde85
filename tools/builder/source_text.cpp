/*
 * Reads text and binary files, cuts lines into words and numbers, lists folders and writes results
 * for the build steps. The functions share no state, and those that open files or parse return
 * false on failure, leaving the message to the caller. Lines can be cut in two ways: strip_comment
 * and split_words know nothing of quotes, while split_quoted_words handles comments and quotes in
 * a single pass.
 */
#include "source_text.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

bool read_source_lines(const std::string &path, std::vector<std::string> &lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  lines.clear();
  std::string line;
  while (std::getline(in, line)) {
    // The stream is binary, so a CR is still there on every platform and has to go here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return true;
}

std::vector<std::string> split_words(const std::string &line) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::string strip_comment(const std::string &line) {
  std::size_t end = line.size();
  for (std::size_t i = 0; i < line.size(); ++i) {
    // A # inside a word stays: "a#b # c" becomes "a#b".
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
      end = i;
      break;
    }
  }
  std::size_t a = 0;
  while (a < end && (line[a] == ' ' || line[a] == '\t')) ++a;
  std::size_t b = end;
  while (b > a && (line[b - 1] == ' ' || line[b - 1] == '\t')) --b;
  return line.substr(a, b - a);
}

bool parse_int(const std::string &word, int &value) {
  if (word.empty()) return false;
  char *end = nullptr;
  errno = 0;
  long v = std::strtol(word.c_str(), &end, 10);
  // strtol stops at the first character it cannot use, so "12x" fails on *end; errno catches
  // overflow of long, and the limits catch what fits long but not int. On failure value is left
  // untouched.
  if (*end != '\0' || errno != 0 || v < INT_MIN || v > INT_MAX) return false;
  value = static_cast<int>(v);
  return true;
}

std::vector<std::string> list_files(const std::string &dir, const std::string &suffix) {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  std::error_code ec;
  // A folder that does not exist gives an empty list, not an error.
  if (!fs::is_directory(dir, ec)) return out;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    std::string rel = fs::relative(it->path(), dir).generic_string();
    if (suffix.empty() || (rel.size() >= suffix.size() &&
                           rel.compare(rel.size() - suffix.size(), suffix.size(), suffix) == 0))
      out.push_back(rel);
  }
  // The walk yields entries in no specified order; sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

bool is_code_name(const std::string &word) {
  if (word.empty() || word[0] < 'a' || word[0] > 'z') return false;
  for (char c : word)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

bool write_file_bytes(const std::string &path, const std::vector<unsigned char> &bytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path parent = fs::path(path).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  std::FILE *f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first so that the file is closed even after a short write, and its result counts
  // because buffered bytes may fail only then.
  return std::fclose(f) == 0 && ok;
}

bool read_file_bytes(const std::string &path, std::vector<unsigned char> &bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Quotes may open in mid-word: say"a b"c gives the one word saya bc, or say"a b"c with mark_texts.
// On failure words holds those finished before the unclosed text.
bool split_quoted_words(const std::string &text, std::vector<std::string> &words, bool mark_texts,
                        std::string &why) {
  words.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    if (i >= text.size() || text[i] == '#') break;
    std::string w;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') {
      if (text[i] == '"') {
        if (mark_texts) w += '"';
        for (++i;; ++i) {
          if (i >= text.size()) {
            why = "a text has no closing quote";
            return false;
          }
          // Only a quote or a second backslash is escaped; before anything else the backslash is
          // kept, so \n remains two characters.
          if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
            w += text[++i];
            continue;
          }
          if (text[i] == '"') break;
          w += text[i];
        }
        ++i;
        if (mark_texts) w += '"';
        continue;
      }
      w += text[i++];
    }
    // Pushed even when empty, so "" counts as a word.
    words.push_back(w);
  }
  return true;
}
