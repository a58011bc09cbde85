// Runs the conversation runner over damaged talk files in one long process:
// every talk file of the game, cut, bit-flipped and spliced, with random keys.
// The library is not built with the sanitizers, so the screen it draws on
// is framed by guard pixels that must stay untouched. Run it from a build
// with TAMV_SANITIZE=ON, or under valgrind for writes inside the library:
//   talk_fuzz <game dir> [iterations] [seed]
#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/mode_words.h"
#include "base/scramble.h"
#include "base/utilities.h"
#include "front/layer_links.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "talk/conversation.h"
#include "ui/frame_state.h"

namespace fs = std::filesystem;

namespace {

// The xorshift state must never be zero, since shifting and xoring zero gives zero for ever. It
// carries on from talk to talk, so a damaged file depends on all the draws before it.
uint64_t state = 88172645463325252ull;
uint32_t next() {
  state ^= state << 13;
  state ^= state >> 7;
  state ^= state << 17;
  return static_cast<uint32_t>(state);
}
// Gives 0 to n-1, and 0 for an empty range, so n = 0 never divides by zero.
uint32_t below(uint32_t n) { return n ? next() % n : 0; }

std::string plain_of(const fs::path &p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string s = ss.str();
  for (char &c : s) c = static_cast<char>(unscramble_byte(static_cast<unsigned char>(c)));
  return s;
}

// Pieces a tester would type into a talk file by hand.
const char *const pieces[] = {
    "\xfd\x80\x80\x80\x80\x80", "\xff\xa9\xa9\xa9\xa9\xa9\xa9\xa9", "\xfe\x80", "\xc0", "\xe0\x80",
    "\n", "=", "[", "]", "_", "|", "Goto1=", "Line1=", "AChoice1=", "UseOtherConv1=", "Tag1=4\n",
    "2147483647", "-2147483648", "99999999999", "6000", "-1", "\r", "\0",
};

// Works on unscrambled text, so the damage lands on the section names, keys and numbers
// themselves. One to eight rounds pile up on the same copy, and the seed stays whole for later
// talks.
std::string mutate(const std::string &seed) {
  std::string s = seed;
  int rounds = 1 + below(8);
  for (int r = 0; r < rounds; ++r) {
    switch (below(6)) {
      case 0:
        // Always cuts at least one byte: a text of 100 keeps 0 to 99.
        if (!s.empty()) s.resize(below(s.size()));
        break;
      case 1:
        if (!s.empty()) s[below(s.size())] ^= static_cast<char>(1u << below(8));
        break;
      case 2: {
        const char *p = pieces[below(sizeof pieces / sizeof *pieces)];
        // The piece holding a lone NUL has strlen 0, so its length is set to 1 to get the byte in.
        size_t len = *p ? std::strlen(p) : 1;
        s.insert(below(s.size() + 1), p, len);
        break;
      }
      case 3: {
        std::string run(1 + below(3000), static_cast<char>(next()));
        s.insert(below(s.size() + 1), run);
        break;
      }
      case 4:
        if (!s.empty()) s[below(s.size())] = static_cast<char>(0x80 + below(128));
        break;
      default: {
        if (s.size() < 2) break;
        // The piece stays inside the text: with 10 bytes and from = 7, len is 0 to 2. A length of
        // 0 leaves this round without effect.
        size_t from = below(s.size()), len = below(s.size() - from);
        s.insert(below(s.size() + 1), s.substr(from, len));
        break;
      }
    }
  }
  return s;
}

}  // namespace

int main(int argc, char **argv) {
  install_layer_links();
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <game dir> [iterations] [seed]\n", argv[0]);
    return 2;
  }
  long iterations = argc > 2 ? std::atol(argv[2]) : 100000;
  // Setting the lowest bit keeps the state from zero, so seeds 6 and 7 give the same stream.
  if (argc > 3) state = std::strtoull(argv[3], nullptr, 10) | 1;
  // Made absolute before the working directory changes, as the data files are loaded after that.
  fs::path game_dir = fs::absolute(argv[1]);
  std::vector<std::string> seeds;
  for (auto &e : fs::directory_iterator(game_dir / "Talk"))
    if (e.path().extension() == ".tlk") seeds.push_back(plain_of(e.path()));
  if (seeds.empty()) return 2;

  platform::use_scripted_device();
  if (platform::init_library() != 0) return 1;
  // The process id keeps runs side by side out of each other's files.
  fs::path work = fs::temp_directory_path() / ("tamv-talk-fuzz-" + std::to_string(getpid()));
  fs::create_directories(work / "Talk");
  fs::current_path(work);
  media = load_datafile((game_dir / "media.pak").string().c_str());
  constexpr int guard = 64;
  BITMAP *big = create_bitmap_ex(8, 640 + 2 * guard, 480 + 2 * guard);
  clear_to_color(big, 0xEE);
  // The sub-bitmap shares big's pixels, so a stray write up to 64 pixels past an edge lands in the
  // 0xEE frame.
  back_buffer = create_sub_bitmap(big, guard, guard, 640, 480);
  PALETTE pal;
  graphics_sheet = load_pcx((game_dir / "tamgraph.dat").string().c_str(), pal);

  for (long i = 0; i < iterations; ++i) {
    const std::string &seed = seeds[below(seeds.size())];
    std::string text = mutate(seed);
    // The section is named after the talk, so the file is run under its own name.
    size_t open = seed.find('['), close = seed.find(']', open);
    // Taken from the undamaged seed, as the damage may have hit the header: "[Abc]" gives "Abc".
    std::string name = open != std::string::npos && close != std::string::npos
                           ? seed.substr(open + 1, close - open - 1)
                           : "Fuzz";
    {
      // The block closes the stream, so the whole file is written out before the talk runs.
      std::ofstream out("Talk/" + name + ".tlk", std::ios::binary);
      for (char c : text) out.put(static_cast<char>(scramble_byte(static_cast<unsigned char>(c))));
    }
    platform::reset_script();
    int keys = 1 + below(40);
    for (int k = 0; k < keys; ++k) {
      switch (below(4)) {
        case 0: platform::script_key(KEY_UP, 0); break;
        case 1: platform::script_key(KEY_DOWN, 0); break;
        default: platform::script_key(KEY_ENTER, 13); break;
      }
    }
    conversation_node = below(4) == 0 ? 6000 : 1;
    random_talk_variant = below(8);
    copy_text(text_line_buffer, "Fuzz");
    // Running out of the 1 to 40 scripted keys is a normal end for a talk.
    try {
      run_conversation(name.c_str(), 0, 0);
    } catch (const platform::ScriptExhausted &) {
    }
    bool touched = false;
    for (int y = 0; y < big->h && !touched; ++y)
      for (int x = 0; x < big->w && !touched; ++x) {
        // The screen covers 64 to 703 across and 64 to 543 down in big; a hit at x = 60 is
        // reported as -4.
        bool inside = x >= guard && x < guard + 640 && y >= guard && y < guard + 480;
        if (!inside && big->line[y][x] != 0xEE) {
          std::printf("talk %ld drew outside the screen at %d,%d; kept as Talk/%s.tlk in %s\n", i,
                      x - guard, y - guard, name.c_str(), work.c_str());
          touched = true;
        }
      }
    // Returning here skips both removals, so the file that caused it stays.
    if (touched) return 3;
    fs::remove("Talk/" + name + ".tlk");
    if ((i + 1) % 1000 == 0) std::printf("%ld talks\n", i + 1), std::fflush(stdout);
  }
  // Steps out of the scratch directory before deleting it.
  fs::current_path(game_dir);
  fs::remove_all(work);
  std::printf("%ld damaged talks run\n", iterations);
  return 0;
}
