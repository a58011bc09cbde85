// Small helpers for reading the text sources and writing the built files.
#pragma once

#include <string>
#include <vector>

// Reads a whole text file into lines (line ends stripped, a CR before LF too).
// Returns false when it cannot be opened.
bool read_source_lines(const std::string &path, std::vector<std::string> &lines);

// Splits a line into blank-separated words.
std::vector<std::string> split_words(const std::string &line);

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
