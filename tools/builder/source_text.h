// Small helpers for reading the text sources and writing the built files.
#pragma once

#include <string>
#include <vector>

// Reads a whole text file into lines (line ends stripped, a CR before LF too).
// Returns false when it cannot be opened.
bool read_source_lines(const std::string &path, std::vector<std::string> &lines);

// Splits a line into blank-separated words.
std::vector<std::string> split_words(const std::string &line);

// Splits a line into words, keeping "quoted texts" whole (their \" and \\
// read); a '#' that starts a word outside a text ends the line. With
// `mark_texts` each text keeps a '"' before and after it, so a reader can
// tell a text from a bare word. False, with the reason in `why`, when a text
// has no closing quote.
bool split_quoted_words(const std::string &line, std::vector<std::string> &words, bool mark_texts,
                        std::string &why);

// The line with a '#' comment (when '#' starts a word) and outer blanks removed.
std::string strip_comment(const std::string &line);

// Parses a whole decimal integer (optional sign); false when it is not one.
bool parse_int(const std::string &word, int &value);

// A name the build turns into a constant of the code: lower_snake_case,
// starting with a letter.
bool is_code_name(const std::string &word);

// Every regular file under dir (recursively) whose name ends in suffix
// ("" for all), as paths relative to dir with '/' separators, sorted.
std::vector<std::string> list_files(const std::string &dir, const std::string &suffix);

// Writes bytes to path, creating the parent directories. False on failure.
bool write_file_bytes(const std::string &path, const std::vector<unsigned char> &bytes);
bool read_file_bytes(const std::string &path, std::vector<unsigned char> &bytes);
