// A talk file as the disk gives it (scrambled), run by the conversation
// runner under the name of its own section, answered with keys from the
// bytes.
#include "support/fuzz_game.h"

#include "base/mode_words.h"
#include "base/scramble.h"
#include "base/utilities.h"
#include "platform/device.h"
#include "talk/conversation.h"
#include "ui/frame_state.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  fuzz::start_new_game();
  return 0;
}

namespace {

// The section the talk is written under: the file is run under that name
// (plain letters and digits only; another name runs as "Fuzz").
std::string talk_name(const uint8_t *data, size_t size) {
  std::string name;
  size_t i = 0;
  while (i < size && unscramble_byte(data[i]) != '[') ++i;
  for (++i; i < size && name.size() < 32; ++i) {
    char c = static_cast<char>(unscramble_byte(data[i]));
    if (c == ']') return name.empty() ? "Fuzz" : name;
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!plain) break;
    name += c;
  }
  return "Fuzz";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string name = talk_name(data, size);
  std::string path = "Talk/" + name + ".tlk";
  fuzz::write_file(path.c_str(), data, size);
  fuzz::script_keys_from(data, size, 24);
  conversation_node = size % 5 == 0 ? conversation_random_node : 1;
  random_talk_variant = static_cast<int>(size % 8);
  copy_text(text_line_buffer, "Fuzz");
  fuzz::run([&] { run_conversation(name.c_str(), 0, 0); });
  fuzz::restore_game_file(path.c_str());
  return 0;
}
