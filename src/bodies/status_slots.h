// The status slots a member's status words and a battle body's effect
// counters share: slot i of either is the same state. The spells' own
// identifiers are slots too (spells/spell_table.h); these are the fixed ones.
#pragma once

constexpr int status_count = 400;

// Fixed status ids (the others are spell ids).
enum StatusId {
  STATUS_HOLY_SHIELD = 0,
  STATUS_MAGIC_ARMOUR = 1,
  STATUS_GIANT_STRENGTH = 2,
  STATUS_REGENERATION = 3,
  STATUS_POISONED = 4,
  STATUS_RAGE = 6,             // the frenzy stage: 1 frenzied, 2 tired
  STATUS_STUNNED = 7,          // rounds left
  STATUS_CONFUSED = 8,         // rounds left
  STATUS_PARALYSED = 9,
  STATUS_STUN_MONSTER = 10,    // rounds left of the spell's stun
  STATUS_FIRE_SHIELD = 11,
  STATUS_COLD_SHIELD = 12,
  STATUS_SHOCK_SHIELD = 13,
  STATUS_ANESTHESIA = 14,
  STATUS_INVISIBLE = 16,
  STATUS_PANICKING = 17,       // rounds left
  STATUS_UNDEAD_SIDE = 362,    // side an undead rises on from this body
  STATUS_MAGIC_15 = 371,
  STATUS_MAGIC_35 = 372,
  STATUS_MAGIC_75 = 373,
  STATUS_PRAYER_15 = 374,
  STATUS_PRAYER_35 = 375,
  STATUS_PRAYER_75 = 376,
  STATUS_DISEASED = 377,
  STATUS_BEHAVIOUR_TOGGLE = 378,  // the giant's and sporemonger's one ranged act
  STATUS_PETRIFIED = 379,
  STATUS_WEAKENED = 384,
  STATUS_RETURN_X = 385,       // square to come back to after Reality Ripple
  STATUS_RETURN_Y = 386,
  STATUS_BALL_POWER = 387,     // action-point multiplier of the steered ball lightning
  STATUS_HALLUCINATION = 388,
  STATUS_HALLUCINATION_KIND = 389,
  STATUS_SONG_STRENGTH = 390,  // strength songs the melee damage range counts
  STATUS_FROZEN_SOLID = 391,
};
