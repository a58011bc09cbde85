// The conversation runner: the talk file is turned back into tamv.tmp, read
// through the library's configuration reader and the raw line reader, and
// shown node by node until an answer ends it or hands back a result code.
#include "talk/conversation.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/config.h"
#include "base/config_device.h"
#include "base/scramble.h"
#include "base/utilities.h"
#include "bestiary/creature_kinds.h"
#include "bestiary/creature_template.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "levels/map_view.h"
#include "talk/conversation_view.h"
#include "ui/keys.h"
#include "ui/message_window.h"
#include "ui/screen_copies.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"

namespace {

constexpr const char *prepared_file = "tamv.tmp";

constexpr auto &current_section = talk_state.current_section;
constexpr auto &speaker = talk_state.speaker;

void draw_whole_node(int portrait_x, int portrait_y) {
  draw_backdrop(3);
  show_conversation_node(conversation_node, current_section);
  draw_portrait_and_name(portrait_x, portrait_y, speaker);
  conversation_selected_answer = 0;
  draw_answer(0, 1, 0);
  blit_buffer_rect(0, 0, 640, 480);
}

// What the runner returns for an answer's jump: the code itself, or 1 << 30
// when the jump names a node to go on with.
constexpr int go_on = 1 << 30;
int result_of_jump(int g) {
  switch (g) {
    case -2: return -2;
    case 5001: return 5;
    case 5002: case 5003: case 5006: case 5007: case 5010:
    case 6001: case 6002:
    case 666: case 667: case 668: case 669:
      return g;
    default: return go_on;
  }
}

void run_tag(int tag) {
  if (tag == 1) {
    quest_vars[quest_bank_account] = 1;
  } else if (tag == 4) {
    quest_vars[quest_remu_gift] = 2;
    remove_item_from_party("Remu's painting", 1);
  }
}

int config_int(const char *key, int fallback) { return library_config_int(current_section, key, fallback); }

}  // namespace

int prepare_talk_file(const char *talk_name, int *write_error) {
  if (write_error) *write_error = 0;
  char path[300];
  std::snprintf(path, sizeof path, "Talk//%s.tlk", talk_name ? talk_name : "");
  FILE *in = std::fopen(path, "rb");
  if (!in) return -1;
  FILE *out = std::fopen(prepared_file, "wb");
  if (!out) {
    if (write_error) *write_error = errno;
    std::fclose(in);
    return -2;
  }
  int c;
  int error = 0;
  while (error == 0 && (c = std::fgetc(in)) != EOF)
    if (std::fputc(unscramble_byte(static_cast<unsigned char>(c)), out) == EOF) error = errno ? errno : EIO;
  std::fclose(in);
  // The last bytes reach the disk only as the copy is closed.
  if (std::fclose(out) != 0 && error == 0) error = errno ? errno : EIO;
  if (error == 0) return 0;
  // A copy cut short could still read as the first half of the talk.
  std::remove(prepared_file);
  if (write_error) *write_error = error;
  return -2;
}

char *read_talk_value(const char *key, char *out, int out_size) {
  if (!out || out_size <= 0) return out;
  out[0] = '\0';
  char wanted[300];
  std::snprintf(wanted, sizeof wanted, "%s=", key ? key : "");
  size_t wanted_len = std::strlen(wanted);
  FILE *f = std::fopen(prepared_file, "r");
  if (!f) return out;
  char line[2048];
  while (std::fgets(line, sizeof line, f)) {
    if (std::strncmp(line, wanted, wanted_len) != 0) continue;
    const char *value = line + wanted_len;
    size_t len = std::strlen(value);
    if (len > 0) --len;  // the line's last character: its line end
    if (len > static_cast<size_t>(out_size - 1)) len = static_cast<size_t>(out_size - 1);
    std::memcpy(out, value, len);
    out[len] = '\0';
    break;
  }
  std::fclose(f);
  return out;
}

void clear_item_list() {
  for (int i = 0; i < 60; ++i) {
    characters[8].backpack[i].name[0] = '\0';
    characters[8].backpack[i].shown_name[0] = '\0';
  }
}

void show_conversation_node(int node, const char *talk_name) {
  if (talk_name != current_section) copy_text(current_section, talk_name ? talk_name : "");
  char key[64];
  std::snprintf(key, sizeof key, "UseOtherConv%d", node);
  int t = config_int(key, node);
  std::snprintf(key, sizeof key, "Tag%d", t);
  run_tag(config_int(key, 0));

  use_conversation_font();
  int y = 45;
  char text[conversation_text_size];

  if (t == conversation_random_node) {
    int v = random_talk_count > 0 ? random(random_talk_count) : random_talk_variant;
    for (int line = 1; line <= 12; ++line) {
      std::snprintf(key, sizeof key, "Random%dLine%d", v, line);
      y = draw_conversation_text(read_talk_value(key, text, sizeof text), y, 0);
    }
    read_talk_value("RandomChoice", conversation_answers[0], conversation_answer_size);
    for (int a = 1; a < conversation_answer_slots; ++a) conversation_answers[a][0] = '\0';
    conversation_answer_count = 1;
    restore_font_after_conversation_text();
    return;
  }

  // Key numbers are formed wide: a talk file may name any node, up to the
  // last 32-bit number, and the keys after it are simply absent.
  for (int i = 0; i < 10; ++i) {
    std::snprintf(key, sizeof key, "Line%lld", static_cast<long long>(t) + i);
    y = draw_conversation_text(read_talk_value(key, text, sizeof text), y, 1);
  }
  for (int k = 1; k <= 7; ++k) {
    std::snprintf(key, sizeof key, "%d_ne%d", k, t);
    y = draw_conversation_text(read_talk_value(key, text, sizeof text), y, 1);
  }

  if (conversation_node == 30 && conversation_number == 1000) {
    char line[80];
    std::snprintf(line, sizeof line, "Your account contains %d coins.",
                  truncate_to_int(characters[0].values[VALUE_BANK_BALANCE]));
    draw_centred_conversation_line(line, 81);
  } else if (conversation_node == 1 && conversation_number == 1001) {
    char line[80];
    std::snprintf(line, sizeof line, "%s.", creature_templates[kind_arena_special].Name);
    draw_centred_conversation_line(line, 99);
  }
  restore_font_after_conversation_text();

  static const char letters[] = "ABCDEF";
  conversation_answer_count = 0;
  for (int a = 0; a < conversation_answer_slots; ++a) {
    std::snprintf(key, sizeof key, "%cChoice%lld", letters[a], static_cast<long long>(node) + a);
    copy_text(conversation_answers[a], library_config_string(current_section, key, ""));
    if (conversation_answers[a][0] != '\0') conversation_answer_count = a + 1;
  }
  for (int a = 0; a < conversation_answer_slots; ++a) draw_answer(a, 0, 0);
}

int run_conversation(const char *talk_name, int portrait_x, int portrait_y) {
  copy_text(speaker, text_line_buffer);
  copy_text(current_section, talk_name ? talk_name : "");
  // A missing talk file ends the talk as if the player had ended it; a
  // working copy that could not be written is told first.
  int write_error = 0;
  const int prepared = prepare_talk_file(talk_name, &write_error);
  if (prepared == -2) tell_write_trouble(prepared_file, write_error);
  if (prepared != 0) return -2;
  // A damaged file is never handed to the library's reader: the talk ends.
  if (check_config_text(prepared_file) == ConfigText::damaged) {
    char path[300];
    std::snprintf(path, sizeof path, "Talk/%s.tlk", talk_name ? talk_name : "");
    tell_file_trouble(path);
    return -2;
  }
  library_use_config_file(prepared_file);
  conversation_number = config_int("ConvNumb", 0);
  random_talk_count = config_int("RandomCount", 0);

  begin_conversation_screen();
  draw_whole_node(portrait_x, portrait_y);

  int result = go_on;
  while (result == go_on) {
    int key = read_key();
    draw_answer(conversation_selected_answer, 0, 1);
    show_answer_area();
    // A node without answers has nothing to choose: the talk ends there.
    if (conversation_answer_count == 0 &&
        (key == key_code_enter || key == key_code_space || key == key_code_esc) &&
        conversation_node != conversation_random_node) {
      result = -2;
      break;
    }
    if (key == key_code_enter || key == key_code_space) {
      if (conversation_node == conversation_random_node) {
        redraw_screen(0);
        result = 0;
        break;
      }
      char goto_key[32];
      std::snprintf(goto_key, sizeof goto_key, "Goto%lld",
                    static_cast<long long>(conversation_node) + conversation_selected_answer);
      int g = config_int(goto_key, -1);
      conversation_selected_answer = 0;
      result = result_of_jump(g);
      if (result != go_on) break;
      conversation_node = g;
      draw_whole_node(portrait_x, portrait_y);
      continue;
    }
    if (key == key_code_north) --conversation_selected_answer;
    if (key == key_code_south) ++conversation_selected_answer;
    if (conversation_selected_answer < 0) conversation_selected_answer = conversation_answer_count - 1;
    if (conversation_selected_answer >= conversation_answer_count) conversation_selected_answer = 0;
    if (conversation_selected_answer < 0) conversation_selected_answer = 0;
    draw_answer(conversation_selected_answer, 1, 1);
    show_answer_area();
  }
  end_conversation_screen();
  return result;
}
