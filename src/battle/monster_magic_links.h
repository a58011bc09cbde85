// How the monster turn hands a spellcaster to the magic, which sits above
// the battle and installs these at start-up (install_magic_links).
#pragma once

struct MonsterMagicLinks {
  // Casts for the creature until its action points are spent.
  void (*choose_monster_spell)(int creature);
  // One spell, or one scripted act, of a creature the monster rules play.
  void (*cast_monster_spell)(int creature, int spell, int skill);
};
extern MonsterMagicLinks monster_magic_links;
