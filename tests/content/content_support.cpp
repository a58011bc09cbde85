/*
 * Runs the builder and the CMake name scripts as shell commands and writes the source files they
 * read. Both runners end in run_command, which joins stderr to stdout, so error messages reach the
 * test in BuildResult. Fixtures have to be on disk before a run.
 */
#include "content_support.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

namespace content_test {

namespace {

BuildResult run_command(std::string cmd) {
  cmd += " 2>&1";
  BuildResult r;
  FILE *p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[512];
  while (std::fgets(buf, sizeof buf, p)) r.output += buf;
  const int raw = pclose(p);
  // A command ended by a signal has no exit status; -1 stays apart from the real ones, 0 to 255.
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

}  // namespace

BuildResult run_builder(const std::string &content_dir, const std::string &out_dir, const std::string &only) {
  std::string cmd = std::string("'") + TAMV_BINARY_DIR + "/tamv_build' '" + content_dir + "' '" + out_dir + "'";
  if (!only.empty()) cmd += " --only " + only;
  return run_command(cmd);
}

BuildResult run_name_generator(const std::string &script, const std::string &source_variable,
                               const std::string &source, const std::string &header) {
  // CMake wants the -D definitions before -P, or the script would not see them.
  return run_command(std::string("'") + TAMV_CMAKE_COMMAND + "' '-D" + source_variable + "=" + source +
                     "' '-DHEADER=" + header + "' -P '" + TAMV_SOURCE_DIR + "/tools/names/" + script + "'");
}

void write_text(const std::string &path, const std::string &text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The unnamed stream closes with this statement, so a command run next reads the whole text.
  std::ofstream(path, std::ios::binary) << text;
}

std::string fixture_with_palette(const std::string &root) {
  const std::string content = root + "/content";
  std::filesystem::create_directories(content + "/palette");
  std::filesystem::copy_file(std::string(TAMV_SOURCE_DIR) + "/content/palette/game.pal", content + "/palette/game.pal",
                             std::filesystem::copy_options::overwrite_existing);
  return content;
}

}  // namespace content_test
