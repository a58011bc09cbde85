// How the world starts a battle and draws one while it runs; the battle,
// which sits above the world, installs these at start-up
// (install_battle_links).
#pragma once

struct BattleEntry {
  // A whole battle of that kind against enemies coming from the keypad
  // direction enemy_side; kind 41 fights the group of level person `group`.
  void (*run_battle)(int battle_kind, int enemy_side, int group);
  // The battle view and the panel chosen by battle_panel_mode.
  void (*draw_battle_screen)();
  // The empty battle message panel to the screen (0) or back_buffer.
  void (*draw_battle_message_panel)(int to_back_buffer);
};
extern BattleEntry battle_entry;

// Battle kinds: what the world asks run_battle to fight.
constexpr int battle_kind_group = 41;          // the creatures of a group record
constexpr int battle_kind_arena_first = 49;    // 49..53: the five arena fights
constexpr int battle_kind_arena_last = 53;
constexpr int battle_kind_thai = 54;
constexpr int battle_kind_gladiator = 354;     // the generated gladiator of the game
constexpr int battle_kind_champion = 356;
// Group records of level_npcs that are not people of the level.
constexpr int group_world_encounter = 98;
constexpr int group_cheat_battle = 99;
// The enemy side of the arena fights (from the north).
constexpr int arena_enemy_side = 8;
