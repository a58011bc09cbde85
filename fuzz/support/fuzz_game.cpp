/*
 * Runs the game without a display in a private scratch directory and feeds it files and keys made
 * from a fuzzer's bytes. start_game comes first: it sets the two directories that the file writers
 * rely on and moves the process into the scratch one, where the game's relative paths find the
 * written files. A target then writes its file, queues keys and makes its call through run, which
 * empties the script afterwards. Keys and patches are computed from the input bytes alone, so the
 * same input gives the same ones again.
 */
#include "support/fuzz_game.h"
#include "support/new_game_keys.h"

#include "base/game.h"
#include "base/scramble.h"
#include "base/utilities.h"
#include "front/layer_links.h"
#include "front/startup.h"
#include "front/title_menu.h"
#include "levels/map_view.h"
#include "levels/visibility.h"
#include "platform/device.h"

#include <allegro.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace fuzz {

namespace {

// Empty until start_game has made the directory; remove_scratch tests for that before deleting
// anything.
std::string scratch;
std::string game_dir;

// Runs at process exit, where a thrown exception would terminate the program, so errors go into ec
// and are dropped.
void remove_scratch() {
  std::error_code ec;
  if (!scratch.empty()) fs::remove_all(scratch, ec);
}

void link_game_files() {
  for (auto &entry : fs::recursive_directory_iterator(game_dir)) {
    if (!entry.is_regular_file()) continue;
    fs::path relative = fs::relative(entry.path(), game_dir);
    fs::path to = fs::path(scratch) / relative;
    // The walk skips directory entries, so each file's parent is made here; one that already
    // exists is no error.
    fs::create_directories(to.parent_path());
    // Files the game writes are copies, so no run changes the build.
    std::string ext = to.extension().string();
    if (ext == ".cfg")
      fs::copy_file(entry.path(), to, fs::copy_options::overwrite_existing);
    else
      fs::create_symlink(entry.path(), to);
  }
}

}  // namespace

void start_game() {
  const char *env = std::getenv("TAMV_GAME_DIR");
  // A set, non-empty environment variable wins over the built-in path. The result must be absolute
  // because the working directory changes below and the links in the scratch directory point to
  // it.
  game_dir = fs::absolute(env && *env ? env : TAMV_GAME_DIR).string();
  char tmpl[] = "/tmp/tamv-fuzz-XXXXXX";
  const char *made = mkdtemp(tmpl);
  if (!made) std::abort();
  scratch = made;
  std::atexit(remove_scratch);
  link_game_files();
  fs::create_directories(fs::path(scratch) / "Saved");
  fs::current_path(scratch);

  install_layer_links();
  platform::use_scripted_device();
  if (platform::init_library() != 0) std::abort();
  platform::reset_script();
  platform::script_key(KEY_SPACE, ' ');  // the splash picture
  // Called outside run, so an exit thrown during start-up is not swallowed and no target goes on
  // with a half-started game.
  run_startup();
  platform::reset_script();
  seed_random(1);
}

void write_file(const char *path, const uint8_t *data, size_t size) {
  fs::path p = fs::path(scratch) / path;
  std::error_code ec;
  fs::remove(p, ec);  // a link to the game's own file is replaced, never written through
  FILE *f = std::fopen(p.c_str(), "wb");
  if (!f) std::abort();
  // An empty input may come with a null pointer, so nothing is written and the file stays empty.
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
}

void write_scrambled(const char *path, const uint8_t *data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  for (uint8_t &b : bytes) b = scramble_byte(b);
  write_file(path, bytes.data(), bytes.size());
}

// When the built game has no such file, the path is simply left absent, as it was before the run.
void restore_game_file(const char *path) {
  fs::path to = fs::path(scratch) / path;
  std::error_code ec;
  fs::remove(to, ec);
  fs::path from = fs::path(game_dir) / path;
  if (!fs::exists(from)) return;
  if (to.extension() == ".cfg")
    fs::copy_file(from, to, ec);
  else
    fs::create_symlink(from, to, ec);
}

void script_keys_from(const uint8_t *data, size_t size, int count) {
  static const int keys[][2] = {
      {KEY_UP, 0},    {KEY_DOWN, 0},   {KEY_LEFT, 0},  {KEY_RIGHT, 0}, {KEY_ENTER, 13}, {KEY_SPACE, ' '},
      {KEY_ESC, 27},  {KEY_Y, 'y'},    {KEY_N, 'n'},   {KEY_ENTER, 13}, {KEY_PGDN, 0},  {KEY_PGUP, 0},
      {KEY_A, 'a'},   {KEY_B, 'b'},    {KEY_1, '1'},   {KEY_SPACE, ' '},
  };
  constexpr size_t kinds = sizeof keys / sizeof keys[0];
  // Every input byte enters the hash, so changing one can change the whole script. Empty input
  // still yields keys from the starting value.
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  for (int k = 0; k < count; ++k) {
    h = h * 1103515245u + 12345u;
    // The low bits of this generator repeat quickly (the lowest just alternates), so the choice
    // uses the bits from 16 up. ENTER and SPACE are listed twice and come up twice as often.
    const int *key = keys[(h >> 16) % kinds];
    platform::script_key(key[0], key[1]);
  }
}

// Unused keys would otherwise be read by the next run. Since this also drops keys queued for
// later, a target must script them after the previous run and before the call that reads them.
void forget_script_ends() {
  platform::reset_script();
  // A fatal end closed the library's screen: the next run needs one again.
  if (!platform::screen_bitmap()) platform::set_graphics_mode(1);
}

void start_new_game() {
  start_game();
  test::script_new_game_keys("Fuzz");
  platform::script().keys.pop_front();  // start_game has passed the splash picture
  // The menu leads into the exploration loop, which ends by asking for a key the script lacks; run
  // catches that and the new game stays loaded.
  run([] { run_title_menu(); });
  seed_random(1);
}

void play_a_little(const uint8_t *data, size_t size) {
  static const int moves[][2] = {{KEY_UP, 0}, {KEY_DOWN, 0}, {KEY_LEFT, 0}, {KEY_RIGHT, 0},
                                 {KEY_SPACE, ' '}, {KEY_ESC, 27}, {KEY_N, 'n'}, {KEY_ENTER, 13}};
  uint32_t h = static_cast<uint32_t>(size);
  // Samples every 97th byte to keep large files cheap: a size of 200 reads bytes 0, 97 and 194.
  // The size itself is the starting value.
  for (size_t i = 0; i < size; i += 97) h = h * 31 + data[i];
  for (int k = 0; k < 12; ++k) {
    h = h * 1103515245u + 12345u;
    const int *key = moves[(h >> 16) % 8];
    platform::script_key(key[0], key[1]);
  }
  run([] {
    update_visibility();
    redraw_screen(0);
    game.exploration_loop();
  });
}

std::string unpacked_seed(const char *path, long size) {
  std::string plain(static_cast<size_t>(size), '\0');
  std::string full = std::string(TAMV_SOURCE_DIR) + "/fuzz/seeds/" + path;
  PACKFILE *pf = pack_fopen(full.c_str(), F_READ_PACKED);
  if (!pf) std::abort();
  long got = pack_fread(plain.data(), size, pf);
  pack_fclose(pf);
  // A short read aborts, since the missing tail would stay zero and pass for seed data.
  if (got != size) std::abort();
  return plain;
}

// Example: with parts of 100 and 20 bytes, a choice byte of 1 picks the second. Length byte 3
// gives n = 4, and offset 25 becomes 25 % 17 = 8, so four bytes land at image positions 108 to
// 111.
std::string patched(std::string image, std::span<const PersistentTable> parts, const uint8_t *data, size_t size) {
  std::vector<std::pair<size_t, size_t>> where;  // start and size of each part
  size_t start = 0;
  for (const PersistentTable &part : parts) {
    where.emplace_back(start, static_cast<size_t>(part.size));
    start += static_cast<size_t>(part.size);
  }
  // The parts must cover the image exactly, or changes would fall in the wrong fields.
  if (start != image.size()) std::abort();
  size_t at = 0;
  while (at + 6 <= size) {
    const auto [first, room] = where[data[at] % where.size()];
    uint32_t offset;
    std::memcpy(&offset, data + at + 1, 4);
    size_t n = 1 + data[at + 5] % 8;
    at += 6;
    // n is cut to the input left and to the part's size. That keeps the modulus below at 1 or more
    // and the write inside its part; n = 0 ends the loop.
    if (n > size - at) n = size - at;
    if (n > room) n = room;
    if (n == 0) break;
    std::memcpy(image.data() + first + offset % (room - n + 1), data + at, n);
    at += n;
  }
  return image;
}

void write_packed(const char *path, const std::string &plain) {
  fs::path p = fs::path(scratch) / path;
  std::error_code ec;
  // The path may be a link to the built game's file; removing it first keeps the packed write from
  // going through it.
  fs::remove(p, ec);
  PACKFILE *pf = pack_fopen(p.c_str(), F_WRITE_PACKED);
  if (!pf) std::abort();
  pack_fwrite(plain.data(), static_cast<long>(plain.size()), pf);
  pack_fclose(pf);
}

}  // namespace fuzz
