#include "support/headless.h"

#include "base/utilities.h"
#include "front/layer_links.h"
#include "platform/device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The layers' links are filled once, before any test runs, as the game fills
// them first thing (test support is linked as objects, so this always runs).
const bool layer_links_installed = (install_layer_links(), true);

}  // namespace

namespace test {

void headless() {
  static bool up = false;
  if (!up) {
    platform::use_scripted_device();
    if (platform::init_library() != 0) {
      ADD_FAILURE() << "Allegro did not start with SYSTEM_NONE";
      return;
    }
    up = true;
  }
  platform::reset_script();
  // Draws a test fed and left unused point into its own frame: they go first.
  feed_random(nullptr, 0);
  seed_random(12345);
}

std::string game_dir() {
  const char *env = std::getenv("TAMV_GAME_DIR");
  if (env && *env) return env;
  return TAMV_GAME_DIR;
}

TempDir::TempDir() {
  char tmpl[] = "/tmp/tamv-test-XXXXXX";
  char *made = mkdtemp(tmpl);
  path_ = made ? made : "/tmp";
  old_cwd_ = fs::current_path().string();
  fs::current_path(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::current_path(old_cwd_, ec);
  fs::remove_all(path_, ec);
}

void TempDir::link_game_file(const char *relative) {
  fs::path from = fs::path(game_dir()) / relative;
  fs::path to = fs::path(path_) / relative;
  std::error_code ec;
  fs::create_directories(to.parent_path(), ec);
  // Files the game writes back are copied, so a test never changes the build.
  std::string name = to.filename().string();
  bool written = name.size() > 4 && name.compare(name.size() - 4, 4, ".cfg") == 0;
  if (written) {
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    return;
  }
  fs::create_symlink(from, to, ec);
  if (ec) fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
}

void TempDir::link_all_game_files() {
  std::error_code ec;
  for (auto &entry : fs::recursive_directory_iterator(game_dir(), ec)) {
    if (!entry.is_regular_file()) continue;
    std::string rel = fs::relative(entry.path(), game_dir()).string();
    link_game_file(rel.c_str());
  }
}

std::string read_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool file_exists(const std::string &path) { return fs::exists(path); }

long file_size(const std::string &path) {
  std::error_code ec;
  auto n = fs::file_size(path, ec);
  return ec ? -1 : static_cast<long>(n);
}

}  // namespace test
