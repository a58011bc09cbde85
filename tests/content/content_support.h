// Helpers of the content tests: running the builder and the name generators
// on fixture sources.
#pragma once

#include <string>

namespace content_test {

struct BuildResult {
  int status = -1;      // the exit status
  std::string output;   // what it wrote to stdout and stderr
};

// Runs tamv_build on a content directory into an output directory;
// `only` limits it to some steps ("" runs all).
BuildResult run_builder(const std::string &content_dir, const std::string &out_dir, const std::string &only);

// Runs one of the build's name generators (tools/names/SCRIPT) on a source
// (a palette file or a levels directory, passed as SOURCE_VARIABLE) into a header.
BuildResult run_name_generator(const std::string &script, const std::string &source_variable,
                               const std::string &source, const std::string &header);

// Writes a text file, creating its directories.
void write_text(const std::string &path, const std::string &text);

// A fixture content directory holding the real master palette.
std::string fixture_with_palette(const std::string &root);

}  // namespace content_test
