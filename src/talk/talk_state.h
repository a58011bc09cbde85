// The conversations' part of the game's state (see base/base_state.h).
#pragma once

#include <cstdint>

#include "talk/conversation.h"

// The node the next run starts from is the caller's to set.
constexpr int32_t first_conversation_node = 1;

struct talk_state_record {
  int32_t conversation_node = first_conversation_node;
  char conversation_answers[conversation_answer_slots][conversation_answer_size]{};
  int32_t conversation_answer_count = 0;
  int32_t conversation_selected_answer = 0;
  int32_t conversation_number = 0;
  int32_t random_talk_count = 0;
  int32_t random_talk_variant = 0;
  // The section of the running conversation and the speaker it shows.
  char current_section[128]{};
  char speaker[conversation_name_size]{};
};
extern talk_state_record talk_state;

inline constexpr auto &conversation_node = talk_state.conversation_node;
inline constexpr auto &conversation_answers = talk_state.conversation_answers;
inline constexpr auto &conversation_answer_count = talk_state.conversation_answer_count;
inline constexpr auto &conversation_selected_answer = talk_state.conversation_selected_answer;
inline constexpr auto &conversation_number = talk_state.conversation_number;
inline constexpr auto &random_talk_count = talk_state.random_talk_count;
inline constexpr auto &random_talk_variant = talk_state.random_talk_variant;

// The conversation as a fresh process has it.
void reset_talk_state();
