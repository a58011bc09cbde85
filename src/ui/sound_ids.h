// The sound ids the game plays (game.play_sound); the sound table of the
// toolkit turns each into its sample.
#pragma once

constexpr int sound_hit = 0;               // one of two hit samples; also landings, collisions and a menu's choice
constexpr int sound_beneficial_spell = 2;
constexpr int sound_miss = 3;              // also a menu's move and a search or a kick that finds nothing
constexpr int sound_dragon_breath = 8;
constexpr int sound_missile_shot = 9;
constexpr int sound_lightning = 13;
constexpr int sound_apocalypse = 14;       // also Inferno
constexpr int sound_spell_launch = 15;
constexpr int sound_human_cry = 40;        // 40 or 41
constexpr int sound_orc_cry = 44;
constexpr int sound_splatch = 45;
constexpr int sound_troll_cry = 48;
constexpr int sound_pain_first = 74;       // 74 .. 78
constexpr int sound_pain_variants = 5;
constexpr int sound_cast_failed = 85;
constexpr int sound_casting_roll = 86;     // also an item's spell
constexpr int sound_storm = 88;            // Fire and Ice Storm, Heatburst
constexpr int sound_summoning = 89;
constexpr int sound_closed = 95;
constexpr int sound_kicked_open = 96;
constexpr int sound_opened = 97;           // also a lock picked and a locked chest tried
constexpr int sound_healing = 98;          // one of four heal samples
constexpr int sound_resists = 102;         // also the kick that finds a mimic
constexpr int sound_division = 103;
constexpr int sound_explosion = 576;       // balls, Blizzard
