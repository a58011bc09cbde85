// The kinds of battle run_battle fights: the kind picks the battlefield and
// the enemies. A level person carries the kind of the fight against it.
#pragma once

enum BattleKind : int {
  // The group of a level person, on a battlefield made from the level around
  // the party; also the world map's meetings and the cheat battle.
  battle_kind_level_group = 41,
  // The arena's fights on its walled field, one creature each.
  battle_kind_arena_yosh = 49,
  battle_kind_arena_theodore = 50,
  battle_kind_arena_marco = 51,
  battle_kind_arena_konda = 52,
  battle_kind_arena_mikha = 53,
  // The fight against Thai that follows one conversation of the story.
  battle_kind_thai = 54,
  // The arena's generated gladiator of this game, and its champion.
  battle_kind_arena_gladiator = 354,
  battle_kind_arena_champion = 356,
};

// Level-person slots the battle fights as scratch groups: a world map's
// random meeting and the cheat battle.
constexpr int world_meeting_group = 98;
constexpr int cheat_battle_group = 99;
