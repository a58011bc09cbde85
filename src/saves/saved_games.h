// sgames.cfg, the registry of the twelve saved-game slots, and the load
// menu that lists them (Game::choose_saved_game, Game::draw_saved_game_list).
#pragma once

#include <cstdint>

constexpr int saved_game_slot_count = 12;
constexpr const char *saved_games_file_name = "sgames.cfg";
constexpr int saved_game_name_size = 45;  // 44 characters and the end

// The load menu's view of the registry.
struct SavedGameInfo {
  int32_t level;
  int32_t day;
  int32_t year;
};
// The names, the summaries and the chosen slot are saves_state's (included
// at the end).

// 1 when the slot holds a saved game (its name is no "[None]").
int slot_is_used(int slot);
// Makes sgames.cfg the current configuration file.
void use_saved_games_file();
// The first free slot 0..11, or -1 when all are in use; leaves sgames.cfg
// current.
int find_free_game_slot();
// Party creation's steps (characters/party_registry.h): sgames.cfg current
// and no slot yet; then the first free slot taken under the party's name.
void begin_party_registration();
void register_new_party(const char *party_name);
// Reads the twelve names and summaries into the tables above (names cut to
// 44 characters, "[None]" for a free slot, 666 for a missing number).
void read_saved_game_registry();
// The year the registry keeps for the slot (666 when missing).
int registry_year(int slot);
// Writes the three keys a save keeps for the slot: level, year, day. 0, or
// -1 when the registry on disk does not hold them afterwards.
int write_registry_summary(int slot, int level, int year, int day);

#include "saves/saves_state.h"  // saved_game_names, saved_game_info
