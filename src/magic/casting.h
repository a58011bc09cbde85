// Casting a spell of spell_table for current_character: the cost, the
// action in battle, the roll, the failure, the experience.
#pragma once

// On the map, and as the action of a battle's member.
void cast_spell(int position);
void cast_spell_in_battle(int position);
// The casting chance in percent (at most 100, no lower bound) of the member
// for the spell at that position at a mana usage.
int casting_chance(int member, int position, int usage);
// 30 for the summoning spells while a "Summoner's Orb" lies in the first 60 backpack slots.
int summoner_orb_bonus(int position);
// "... failed to cast the spell!" among the messages of the map, where the
// failed cast takes a turn, and on the battle line.
void report_spell_failure();
void report_battle_spell_failure();
// The acting creature shown in its action picture for a moment.
void flash_active_creature();
