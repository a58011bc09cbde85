// The families of the people who serve in the towns; talk_to_service asks
// each in turn, and the one the person's creature kind belongs to runs the
// talk and its service to the end (1), or it leaves the kind to the next
// family (0).
#pragma once

#include "levels/level_state.h"
#include "talk/conversation.h"

int serve_at_trader(int slot, int kind);
int serve_at_healer(int slot, int kind);
int serve_at_bank(int slot, int kind);
int serve_at_trainer(int slot, int kind);

// The person's conversation from conversation_node, with the person's
// portrait; the speaker's name is already in text_line_buffer.
inline int run_service_talk(int slot, const char *talk_name) {
  return run_conversation(talk_name, level_npcs[slot].portrait_x, level_npcs[slot].portrait_y);
}

// The answers that ask for a person's first, second and third service.
constexpr int first_service = 666;
constexpr int second_service = 667;
constexpr int third_service = 668;
