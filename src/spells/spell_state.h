// The per-game spell state: what the start-up frame resets, the clock counts
// down and the saved game writes. The spell table itself is in spell_table.h.
#pragma once

#include <cstdint>

constexpr int spell_shortcut_count = 8;   // F1..F8
constexpr int spell_status_slots = 400;   // status slots and known-spell flags per member
constexpr int party_spell_members = 8;
// A state given by a worn item: it never runs out and is never dispelled.
constexpr int32_t spell_state_from_item = 25501;

// spell_shortcuts, the table positions bound to F1..F8, -1 for none, are
// options kept in tamv.cfg (spells/spells_process.h).
// Game::spell_for_shortcut (defined with these tables) turns an F-key code
// into its table position: 0 for another key, -1 for none.

struct spells_state_record {
  // Minutes each lasting effect of a member has left outside battle, by status slot.
  int32_t party_spell_states[party_spell_members][spell_status_slots]{};
  // 1: the spell menu does not offer that spell identifier to that member.
  uint16_t spell_block_flags[party_spell_members][spell_status_slots]{};
  // The spell menu's memory per member: last magic-point multiplier and last choice.
  struct SpellMenuMemory {
    int32_t character_mana_usage[party_spell_members] = {1, 1, 1, 1, 1, 1, 1, 1};
    int32_t last_spell_choice[party_spell_members] = {-1, -1, -1, -1, -1, -1, -1, -1};
  } menu_memory;
  // Magic-point multiplier of the spell being cast, scribed or applied.
  int32_t mana_usage = 1;
  // The member a spell acts on without asking; -1 asks.
  int32_t spell_auto_target = -1;
};
extern spells_state_record spells_state;

inline constexpr auto &party_spell_states = spells_state.party_spell_states;
static_assert(sizeof(party_spell_states) == 12800);
inline constexpr auto &spell_block_flags = spells_state.spell_block_flags;
static_assert(sizeof(spell_block_flags) == 6400);
inline constexpr auto &character_mana_usage = spells_state.menu_memory.character_mana_usage;
inline constexpr auto &last_spell_choice = spells_state.menu_memory.last_spell_choice;
inline constexpr auto &mana_usage = spells_state.mana_usage;
inline constexpr auto &spell_auto_target = spells_state.spell_auto_target;

// The start-up and Load game values of the spell menu's memory.
void reset_spell_menu_memory();

// Every table above as a fresh process has it.
void reset_spell_state();

#include "spells/spells_process.h"
