// Conversations: the talk files under Talk and the modal screen that runs
// them node by node and hands a result code back to the caller.
#pragma once

#include <cstdint>

constexpr int conversation_answer_slots = 6;
constexpr int conversation_answer_size = 80;   // 79 characters and the end
constexpr int conversation_text_size = 356;    // a text line: 355 characters
constexpr int conversation_name_size = 48;     // the speaker: 47 characters
constexpr int conversation_random_node = 6000;

// The conversation state shared with the callers (conversation_node and the
// answers; callers set the node before a run) is talk_state's, included at
// the end.

// Runs Talk/<name>.tlk from conversation_node with the speaker's name taken
// from text_line_buffer. Returns -2 when an answer ends it (also when the
// file is missing), 0 when the random talk closes, else the result code.
int run_conversation(const char *talk_name, int portrait_x, int portrait_y);
// Draws node `node` into back_buffer, fills the answers and runs its tag.
void show_conversation_node(int node, const char *talk_name);
// The raw value of "<key>=" in the prepared file into out (cut to fit);
// the empty text when no line begins so. Returns out.
char *read_talk_value(const char *key, char *out, int out_size);
// Empties both names of the first 60 backpack slots of the trading record.
void clear_item_list();
// Turns Talk/<name>.tlk back into the prepared file tamv.tmp. Returns 0;
// -1 when the talk file cannot be read; -2 when tamv.tmp could not be
// written whole (what was made of it is removed, and *write_error, when
// given, holds the error number).
int prepare_talk_file(const char *talk_name, int *write_error = nullptr);

#include "talk/talk_state.h"  // conversation_node and the answers
