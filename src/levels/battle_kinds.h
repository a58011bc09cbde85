// The kinds of battle run_battle fights and the groups it is fought against:
// the kind picks the battlefield and the enemies. A level person carries the
// kind of the fight against it.
#pragma once

// The creatures of a group record, on a battlefield made from the level
// around the party; also the world map's meetings and the cheat battle.
constexpr int battle_kind_group = 41;
// 49..53: the arena's five fights on its walled field (Yosh, Theodore, Marco,
// Konda, Mikha), one creature each.
constexpr int battle_kind_arena_first = 49;
constexpr int battle_kind_arena_last = 53;
// The fight against Thai that follows one conversation of the story.
constexpr int battle_kind_thai = 54;
// The arena's generated gladiator of this game, and its champion.
constexpr int battle_kind_gladiator = 354;
constexpr int battle_kind_champion = 356;

// Group records of level_npcs that are not people of the level: a world
// map's random meeting and the cheat battle.
constexpr int group_world_encounter = 98;
constexpr int group_cheat_battle = 99;
// The enemy side of the arena fights (from the north).
constexpr int arena_enemy_side = 8;
