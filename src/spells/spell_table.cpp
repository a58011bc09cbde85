// The spell table: one row per spell in identifier order, copied into
// spell_table at start-up and sorted by level. It is a rule table, built once
// from data: no game changes it, and the reset of the game's state leaves it.
#include "spells/spell_table.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "base/game.h"
#include "base/utilities.h"


namespace {

// Short aliases keep each row on one line. The enum is unscoped, so it converts to int32_t without
// a cast, and an M row stores 0.
constexpr int32_t M = SCHOOL_MAGIC;
// A P row stores 1. The school column holds one of these two values in every row.
constexpr int32_t P = SCHOOL_PRAYER;

// The rows below fill this struct by position, so its member order must match the column order
// exactly. Most members are plain integers, so two swapped columns would still compile and quietly
// give a spell wrong values. It is kept apart from SpellRecord, whose members stand in another
// order and whose texts are arrays inside the record; fill_spell_record carries the values across
// by name.
struct SpellRow {
  // Identifiers run from 0 to 134 without gaps or repeats, each equal to the row's position here.
  // That equality ends with the sort, after which only the copied identifier tells which spell a
  // record is.
  int32_t id;
  // Serves two texts of the record: the name as written, and the lower-case item suffix made from
  // it. It must not be null, because it is formatted with %s.
  const char *name;
  // Signed, since easy spells go below zero: Cure Bleeding has -23 and Death has 261. Changing a
  // level moves the spell in the sorted table and may shift the positions of others, which affects
  // anything that stores positions, such as the shortcuts.
  int32_t level;
  int32_t school;
  // Ranges from 3 for the simplest spells to 125 for Summon Behemoth.
  int32_t mp;
  // The two tiers are usually equal but are separate values: Identify has item level 5 and scroll
  // level 2, Uncurse has 4 and 1. Both are unsigned, so a negative tier cannot be written in a
  // row.
  uint16_t item_level, scroll_level;
  // The two flags are independent. Cure Bleeding and Clear Mind set both, Fire Dart sets only the
  // second, and Create Food sets neither.
  uint16_t potion, battle_only;
  // Flags of 0 or 1, wider than the pair above because the matching record members are int32_t.
  // The second is set in six rows, among them Recharge Wand, Enchant Item and Summon Nocym.
  int32_t party, no_book;
  // Half of the pixel position on the graphics sheet: Fire Dart's 1008, 48 stands for 2016, 96.
  // Icons need not be unique, as Recharge Wand, Enchant Weapon and Duplicate Item share 976, 48.
  int32_t icon_x, icon_y;
  // Points to a string literal, which lives as long as the process; the record gets its own copy
  // of the text.
  const char *description;
};

// Columns: id, name, level, school, MP, item level, scroll level, potion,
// battle only, party, no book, icon cell, description.
const SpellRow spell_rows[spell_table_size] = {
    {0, "Fire Dart", -15, M, 4, 2, 2, 0, 1, 0, 0, 1008, 48,
     "Small, hot dart hits target. Base damage: 9-15."},
    {1, "Fire Shield", 5, M, 3, 2, 2, 1, 0, 1, 0, 1024, 160,
     "Target becomes more resistant against fire."},
    {2, "Create Fire", 30, M, 4, 2, 2, 0, 1, 0, 0, 1072, 112,
     "Fire starts to burn on the chosen square, burning anyone who enters it. Base damage: 6-15."},
    {3, "Firebolt", 70, M, 6, 3, 3, 0, 1, 0, 0, 992, 48,
     "Bolt of fire hits target. Base damage: 35-59."},
    {4, "Fireball", 115, M, 10, 4, 4, 0, 1, 0, 0, 1024, 144,
     "Large, hot ball explodes causing damage to all enemies in 3x3 area. Base damage: 30-60."},
    {5, "Fire Wall", 85, M, 10, 4, 4, 0, 1, 0, 0, 1088, 112,
     "A wall of fire three squares long rises where the caster chooses."},
    {6, "Cold Dart", -15, M, 4, 2, 2, 0, 1, 0, 0, 1056, 48,
     "Small, icy dart hits target. Base damage: 9-14."},
    {7, "Cold Shield", 5, M, 3, 2, 2, 0, 0, 1, 0, 1040, 160,
     "Target becomes more resistant against cold."},
    {8, "Create Ice", 30, M, 4, 2, 2, 0, 1, 0, 0, 1024, 128,
     "The ground around the chosen square turns to slippery ice."},
    {9, "Cold Bolt", 70, M, 6, 3, 3, 0, 1, 0, 0, 1040, 48,
     "Bolt of cold hits target and may freeze it solid. Base damage: 35-59."},
    {10, "Cold Ball", 115, M, 10, 4, 4, 0, 1, 0, 0, 1040, 144,
     "Large, icy ball explodes causing damage to all creatures in 3x3 area. Base damage: 50-64."},
    {11, "Shock Dart", -15, M, 4, 2, 2, 0, 1, 0, 0, 992, 64,
     "Small, crackling dart hits target. Base damage: 9-14."},
    {12, "Shock Shield", 5, M, 3, 2, 2, 1, 0, 1, 0, 1056, 160,
     "Target becomes more resistant against shock."},
    {13, "Shock Bolt", 70, M, 6, 3, 3, 0, 1, 0, 0, 992, 80,
     "Bolt of lightning hits target. Base damage: 35-59."},
    {14, "Shock Ball", 115, M, 10, 4, 4, 0, 1, 0, 0, 1056, 144,
     "Large, crackling ball explodes causing damage to all creatures in 3x3 area. Base damage: 50-64."},
    {15, "Confuse Monster", -5, M, 4, 2, 2, 0, 1, 0, 0, 1072, 144,
     "Target becomes confused and wanders about for a few turns."},
    {16, "Stun Monster", 55, M, 5, 3, 3, 0, 1, 0, 0, 1024, 96,
     "Target is stunned and cannot act for a few turns."},
    {17, "Blink", 86, P, 5, 3, 3, 1, 0, 0, 0, 1088, 144,
     "Target is teleported to a random place on the battlefield."},
    {18, "Summon Minor Animal", 29, P, 6, 2, 2, 0, 1, 0, 0, 1072, 64,
     "A small animal appears and fights on the side of the party."},
    {19, "Create Web", 15, P, 5, 2, 2, 0, 1, 0, 0, 1088, 80,
     "Sticky webs cover the chosen square and hold those who walk into them."},
    {20, "Poison Cloud", -5, P, 4, 2, 2, 0, 1, 0, 0, 1072, 160,
     "A cloud of poisonous gas covers the chosen area."},
    {21, "Fire Storm", 185, M, 24, 5, 5, 0, 1, 0, 0, 1136, 144,
     "Flames rain down on a wide area, burning everyone in it. Base damage: 45-89."},
    {22, "Ice Storm", 185, M, 24, 5, 5, 0, 1, 0, 0, 1136, 128,
     "Hail and ice rain down on a wide area, freezing everyone in it. Base damage: 45-89."},
    {23, "Summon Undead", 70, P, 12, 3, 3, 0, 1, 0, 0, 1088, 96,
     "Undead servants rise from the ground to fight for the party."},
    {24, "Summon Demon", 183, P, 32, 5, 5, 0, 1, 0, 0, 1024, 64,
     "A demon from Hell is called to fight for the party."},
    {25, "Create Food", 145, P, 12, 5, 5, 0, 0, 0, 0, 1088, 160,
     "Food appears in the caster's backpack."},
    {26, "Summon Elemental", 204, M, 65, 5, 5, 0, 1, 0, 0, 1104, 48,
     "A mighty elemental is called to fight for the party."},
    {27, "Heal Minor Wounds", -20, P, 3, 2, 2, 1, 0, 0, 0, 1072, 80,
     "Target's minor wounds are healed."},
    {28, "Cure Bleeding", -23, P, 3, 2, 2, 1, 1, 0, 0, 1008, 96,
     "Target's wounds stop bleeding."},
    {29, "Awaken", 29, P, 4, 2, 2, 0, 1, 0, 0, 1056, 224,
     "A sleeping or stunned target regains consciousness."},
    {30, "Weaken Poison", 35, P, 5, 2, 2, 1, 0, 0, 0, 1104, 96,
     "The poison in target's blood becomes weaker."},
    {31, "Regeneration", 100, P, 7, 3, 3, 1, 0, 0, 0, 1120, 128,
     "Target's wounds slowly heal by themselves for a while."},
    {32, "Heal Serious Wounds", 99, P, 8, 4, 4, 1, 0, 0, 0, 1040, 80,
     "Target's serious wounds are healed."},
    {33, "Neutralise Poison", 194, P, 12, 5, 5, 1, 0, 0, 0, 1104, 80,
     "All poison in target's blood is neutralised."},
    {34, "Heal Critical Wounds", 164, P, 14, 5, 5, 1, 0, 0, 0, 1056, 80,
     "Even the most critical wounds of the target are healed."},
    {35, "Resurrect", 211, P, 25, 5, 5, 0, 0, 0, 0, 1120, 160,
     "A dead member of the party is brought back to life."},
    {36, "Cause Minor Wound", 3, P, 5, 2, 2, 0, 1, 0, 0, 1072, 96,
     "Target suffers a minor wound. Base damage: 8-17."},
    {37, "Turn Undead", 35, P, 4, 3, 3, 0, 1, 0, 0, 1104, 64,
     "Holy power burns an undead target. Base damage: 35-49."},
    {38, "Haemophilia", 58, P, 5, 3, 3, 0, 1, 0, 0, 1088, 128,
     "Target starts to bleed heavily."},
    {39, "Cause Serious Wound", 107, P, 8, 3, 3, 0, 1, 0, 0, 1040, 96,
     "Target suffers a serious wound. Base damage: 30-54."},
    {40, "Paralysis", 105, P, 9, 3, 3, 0, 1, 0, 0, 1040, 128,
     "Target is paralysed and cannot move for several turns."},
    {41, "Blood Boil", 240, M, 32, 6, 6, 0, 1, 0, 0, 1120, 144,
     "Target's blood starts to boil. Base damage: 200-349."},
    {42, "Apocalypse", 260, P, 66, 6, 6, 0, 1, 0, 0, 1024, 80,
     "Earth shakes and most enemies on the battlefield are struck. Base damage: 40-389."},
    {43, "Holy Shield", -5, P, 3, 2, 2, 1, 0, 1, 0, 1104, 112,
     "A holy shield protects the target, lessening all damage it takes."},
    {44, "Giant Strength", 30, M, 6, 2, 2, 1, 0, 1, 0, 1056, 128,
     "Target becomes as strong as a giant."},
    {45, "Anesthesia", 55, P, 7, 3, 3, 1, 0, 1, 0, 1120, 96,
     "Target feels less pain and can take more damage before falling."},
    {46, "Great Anesthesia", 135, P, 12, 4, 4, 1, 0, 1, 0, 1120, 112,
     "Target feels hardly any pain and can take a lot more damage before falling."},
    {47, "Invisibility", 134, P, 10, 4, 4, 1, 0, 0, 0, 1120, 80,
     "Target becomes invisible to the eyes of its enemies."},
    {48, "Lightning", 140, M, 10, 4, 4, 0, 1, 0, 0, 1008, 80,
     "Lightning strikes the target from the caster's hands. Base damage: 75-174."},
    {49, "Inferno", 245, M, 40, 6, 6, 0, 1, 0, 0, 1104, 160,
     "Huge flames engulf a wide area around the chosen square. Base damage: 130-229."},
    {50, "Create Wall", 35, P, 6, 2, 2, 0, 1, 0, 0, 1152, 64,
     "A stone wall rises on the chosen square."},
    {51, "Fear", 35, M, 4, 3, 3, 0, 1, 0, 0, 1104, 144,
     "Target panics and tries to flee."},
    {52, "Magic Armour", 0, M, 3, 2, 2, 1, 0, 1, 0, 1120, 48,
     "Magical armour protects the target, lessening all damage it takes."},
    {53, "Identify", 161, P, 10, 5, 2, 0, 0, 0, 0, 1120, 64,
     "Reveals the true nature of one item."},
    {54, "Cause Critical Wound", 170, P, 14, 5, 5, 0, 1, 0, 0, 1056, 96,
     "Target suffers a critical, bleeding wound. Base damage: 100-149."},
    {55, "Bless", 40, P, 6, 2, 2, 1, 0, 1, 0, 1088, 48,
     "Target is blessed and fights better."},
    {56, "Burning Hands", -17, M, 4, 2, 2, 0, 1, 0, 0, 1136, 96,
     "Flames burst from the caster's hands at an adjacent target. Base damage: 30-39."},
    {57, "Weakness", 15, P, 4, 2, 2, 0, 1, 0, 0, 1136, 48,
     "Target becomes weaker for a few turns."},
    {58, "Slow Monster", 10, M, 4, 2, 2, 0, 1, 0, 0, 1136, 64,
     "Target slows down for a few turns."},
    {59, "Haste", 129, M, 13, 3, 3, 1, 0, 1, 0, 1152, 48,
     "Target's movement points are doubled in combat."},
    {60, "Dispel", -3, P, 4, 2, 2, 1, 0, 0, 0, 1168, 80,
     "Removes the magical effects that lie on the target."},
    {61, "Nallemorph", 55, M, 25, 30, 30, 1, 0, 0, 0, 1152, 160,
     "Target is turned into a nalle for a while."},
    {62, "Icy Hands", -17, M, 4, 2, 2, 0, 1, 0, 0, 1136, 80,
     "Freezing cold bursts from the caster's hands at an adjacent target. Base damage: 30-39."},
    {63, "Shocky Hands", -17, M, 4, 2, 2, 0, 1, 0, 0, 1136, 112,
     "Sparks burst from the caster's hands at an adjacent target. Base damage: 30-39."},
    {64, "Fire Weapon", 90, M, 8, 3, 3, 0, 0, 0, 0, 1152, 80,
     "Target's weapon bursts into flames and burns whoever it hits. Base damage: 10-19."},
    {65, "Ice Weapon", 90, M, 8, 3, 3, 0, 0, 0, 0, 1152, 112,
     "Target's weapon turns icy and freezes whoever it hits. Base damage: 10-19."},
    {66, "Shock Weapon", 90, M, 8, 3, 3, 0, 0, 0, 0, 1152, 96,
     "Target's weapon crackles with lightning and shocks whoever it hits. Base damage: 10-19."},
    {67, "Mana Shield", 82, P, 9, 3, 3, 1, 0, 0, 0, 1104, 176,
     "Causes damage inflicted to target to be reduced from his magic points."},
    {68, "Precision", 95, P, 7, 3, 3, 1, 0, 0, 0, 1024, 176,
     "Target's blows and missiles become more precise."},
    {69, "Transfer", 35, P, 5, 2, 2, 0, 1, 0, 0, 1184, 96,
     "Two creatures on the battlefield swap their places."},
    {70, "Roots", 95, M, 5, 3, 3, 0, 1, 0, 0, 1024, 192,
     "Roots rise from the ground and hold the target in place."},
    {71, "Chain Lightning", 185, M, 17, 4, 4, 0, 1, 0, 0, 1088, 176,
     "Lightning strikes the target and jumps on to others nearby. Base damage: 75-174."},
    {72, "Create Great Wall", 83, P, 8, 3, 3, 0, 1, 0, 0, 1184, 80,
     "A stone wall three squares long rises where the caster chooses."},
    {73, "Drain Life", 134, M, 9, 4, 4, 0, 1, 0, 0, 1168, 144,
     "Life is drained from the target to heal the caster. Base damage: 20-39."},
    {74, "Create Water", 41, P, 5, 2, 2, 0, 1, 0, 0, 1136, 176,
     "Water floods the ground around the chosen square."},
    {75, "Land To Mud", 54, M, 6, 3, 3, 0, 1, 0, 0, 1184, 64,
     "The ground in the chosen area turns to deep mud."},
    {76, "Uncurse", 161, P, 18, 4, 1, 0, 0, 0, 0, 1136, 160,
     "Lifts the curse from one item."},
    {77, "Anti-magic", 84, P, 6, 3, 3, 0, 1, 0, 0, 1152, 192,
     "Target loses a part of its magic points."},
    {78, "Levitation", 99, P, 7, 3, 3, 0, 0, 1, 0, 1184, 112,
     "Target floats above the ground, over water and traps."},
    {79, "Blindness", 49, P, 7, 2, 2, 0, 1, 0, 0, 1168, 192,
     "Target is struck blind for a few turns."},
    {80, "Lightning Bolt", 116, M, 8, 4, 4, 0, 1, 0, 0, 1184, 160,
     "A bolt of lightning hits the target. Base damage: 50-89."},
    {81, "Flame Wave", 141, M, 12, 4, 4, 0, 1, 0, 0, 1184, 144,
     "A wave of flames rolls from the caster in one direction. Base damage: 150-199."},
    {82, "Frozen Legs", 59, M, 5, 2, 2, 0, 1, 0, 0, 1008, 112,
     "Target's legs freeze to the ground. Base damage: 5-19."},
    {83, "Heatburst", 121, M, 11, 4, 4, 0, 1, 0, 0, 1056, 176,
     "Searing heat bursts from the caster at everyone around. Base damage: 170-219."},
    {84, "Heroism", 215, P, 40, 5, 5, 1, 0, 1, 0, 1184, 192,
     "Target becomes a hero, gaining more hit points."},
    {85, "Self-Teleportation", 88, M, 7, 3, 3, 0, 1, 0, 0, 1008, 128,
     "Caster is teleported to the chosen square."},
    {86, "Recharge Wand", 88, M, 7, 4, 2, 0, 0, 0, 1, 976, 48,
     "Restores charges to one wand."},
    {87, "Detect Invisible", 56, P, 6, 3, 3, 1, 0, 0, 0, 1184, 48,
     "Target can see invisible creatures."},
    {88, "Injurious Touch", 1, P, 4, 2, 2, 0, 1, 0, 0, 1040, 208,
     "Caster's touch wounds an adjacent target. Base damage: 10-29."},
    {89, "Mass Heal", 168, P, 18, 5, 5, 0, 0, 0, 0, 1024, 208,
     "The wounds of the caster and all his allies are healed."},
    {90, "Clear Mind", 3, P, 3, 2, 2, 1, 1, 0, 0, 992, 96,
     "Target's mind is cleared of confusion and panic."},
    {91, "Cure Disease", 23, P, 3, 2, 2, 1, 0, 0, 0, 1024, 224,
     "Target is cured of disease."},
    {92, "Charm", 135, P, 10, 5, 5, 0, 1, 0, 0, 1072, 208,
     "Target is charmed and fights on the side of the caster."},
    {93, "Teleportation", 150, M, 10, 5, 5, 0, 1, 0, 0, 1072, 224,
     "Target is teleported to a square the caster chooses."},
    {94, "Mass Cure", 165, P, 12, 5, 5, 0, 1, 0, 0, 1008, 160,
     "Caster's allies wake up, stop bleeding and are freed of confusion, panic and disease."},
    {95, "Mass Dispel", 171, P, 14, 5, 5, 0, 0, 0, 0, 992, 112,
     "Removes the magical effects that lie on the caster and all his allies."},
    {96, "Sleep", 40, M, 5, 2, 2, 0, 1, 0, 0, 1072, 128,
     "Target falls asleep."},
    {97, "Necromancy", 141, P, 13, 5, 5, 0, 1, 0, 0, 1200, 64,
     "Skeletons rise from the corpses on the battlefield to fight for the party."},
    {98, "Berserk", 130, M, 10, 5, 5, 0, 1, 0, 0, 960, 64,
     "Target goes berserk and attacks anyone near it."},
    {99, "Mass Confusion", 164, M, 17, 5, 5, 0, 1, 0, 0, 960, 48,
     "Most enemies on the battlefield become confused."},
    {100, "Summon Major Animal", 100, P, 16, 4, 4, 0, 1, 0, 0, 1008, 64,
     "A large animal appears and fights on the side of the party."},
    {101, "Gate Travel", 234, P, 50, 6, 6, 0, 0, 0, 0, 1152, 144,
     "Your whole party is teleported to any location."},
    {102, "Enchant Weapon", 88, M, 7, 4, 3, 0, 0, 0, 1, 976, 48,
     "Makes one weapon more powerful."},
    {103, "Blizzard", 245, M, 40, 6, 6, 0, 1, 0, 0, 1120, 176,
     "A freezing storm sweeps a wide area around the chosen square. Base damage: 150-349."},
    {104, "Diabolic Afterlife", 64, P, 6, 3, 3, 1, 0, 0, 0, 944, 48,
     "Target is cursed to rise again as undead when it dies."},
    {105, "Mass Wound", 176, P, 16, 5, 5, 0, 1, 0, 0, 1008, 224,
     "All enemies on the battlefield suffer bleeding wounds. Base damage: 10-39."},
    {106, "Hallucination", 79, M, 5, 3, 3, 0, 1, 0, 0, 960, 80,
     "Target begins to see strange things."},
    {107, "Death", 261, P, 34, 6, 6, 0, 1, 0, 0, 1008, 192,
     "Target's soul is destroyed. Undead, demons and magical beings are immune."},
    {108, "Mass Haemophilia", 159, P, 14, 5, 5, 0, 1, 0, 0, 1200, 80,
     "Most enemies on the battlefield start to bleed heavily."},
    {109, "Ball Lightning", 187, M, 24, 5, 5, 0, 1, 0, 0, 1008, 144,
     "A ball of lightning appears and strikes the enemies. Base damage: 25-79."},
    {110, "Mass Blink", 116, P, 12, 4, 4, 0, 1, 0, 0, 1136, 192,
     "Every creature on the battlefield is teleported to a random place."},
    {111, "Create Great Fire", 95, M, 10, 3, 3, 0, 1, 0, 0, 944, 256,
     "Fire starts to burn on all squares around the chosen one. Base damage: 6-15."},
    {112, "Create Great Web", 127, P, 11, 4, 4, 0, 1, 0, 0, 1088, 64,
     "Sticky webs cover a wide area around the chosen square."},
    {113, "Reality Ripple", 127, M, 11, 4, 4, 0, 1, 0, 0, 928, 240,
     "Target disappears for 2-3 turns, then comes back."},
    {114, "Duplicate Item", 88, M, 7, 99, 99, 0, 0, 0, 1, 976, 48,
     "Makes a copy of one item."},
    {115, "Enchant Item", 88, M, 7, 4, 4, 0, 0, 0, 1, 976, 48,
     "Puts a magical power into one item."},
    {116, "Imprison", 164, M, 10, 4, 4, 0, 1, 0, 0, 944, 64,
     "Target is locked into a magical prison."},
    {117, "Mass Imprison", 164, M, 10, 99, 99, 0, 1, 0, 0, 944, 64,
     "Every enemy on the battlefield is locked into a magical prison."},
    {118, "Bloodbath", 240, M, 32, 6, 6, 0, 1, 0, 0, 1088, 192,
     "Every enemy on the battlefield starts to bleed from wounds. Base damage: 30-99."},
    {119, "Finger Of Death", 208, P, 19, 6, 6, 0, 1, 0, 0, 1200, 48,
     "Caster's touch destroys the soul of an adjacent target."},
    {120, "Repel Undead", 36, P, 4, 3, 3, 0, 0, 0, 0, 976, 80,
     "A holy aura around the target keeps the undead away."},
    {121, "Boulder", 115, M, 10, 4, 4, 0, 1, 0, 0, 944, 240,
     "A huge boulder flies at the target. Base damage: 30-59."},
    {122, "Angled Cold Ball", 157, M, 11, 5, 5, 0, 1, 0, 0, 928, 256,
     "Icy bolt turns at a chosen point and explodes as a cold ball at the target. Base damage: 9-14."},
    {123, "Slime Breath", 88, M, 7, 99, 99, 0, 0, 0, 1, 976, 48, ""},
    {124, "Summon Nocym", 227, M, 78, 5, 5, 0, 1, 0, 1, 1024, 112,
     "A nocym is called to fight for the party."},
    {125, "Light", -13, P, 3, 2, 2, 1, 0, 0, 0, 1056, 112,
     "Caster's body starts to shine very bright light making it easier to operate in darkness."},
    {126, "Flare", 29, M, 5, 2, 2, 0, 1, 0, 0, 1040, 112,
     "A bright light lights up the chosen square for a while."},
    {127, "Greater Flare", 113, M, 10, 4, 4, 0, 1, 0, 0, 1056, 208,
     "A very bright light lights up a wide area around the chosen square."},
    {128, "Summon Golem", 234, P, 90, 5, 5, 0, 1, 0, 0, 1072, 48,
     "A golem of stone is called to fight for the party."},
    {129, "Blur Vision", 9, P, 4, 2, 2, 0, 1, 0, 0, 1152, 160,
     "Target's vision becomes blurry and its aim worse."},
    {130, "Summon Behemoth", 236, P, 125, 99, 99, 0, 1, 0, 0, 1040, 64,
     "A mighty behemoth is called to fight for the party."},
    {131, "Prismatic Spray", 154, M, 18, 4, 4, 0, 1, 0, 0, 1168, 160,
     "Rays of many colours put random curses on the target."},
    {132, "Aural Perception", 103, P, 8, 3, 3, 1, 0, 0, 0, 1072, 176,
     "Target senses the creatures around it even without seeing them."},
    {133, "Divine Light", 168, P, 12, 3, 3, 0, 1, 0, 0, 1104, 128,
     "Caster shines with a holy light that lights up the darkness around."},
    {134, "Sea Of Flames", 148, M, 16, 4, 4, 0, 1, 0, 0, 1040, 176,
     "Fire starts to burn on a wide area around the chosen square. Base damage: 6-15."},
};

// Builds one complete record from one row and overwrites whatever the record held, so filling it
// again gives the same result. It does not look at the other records and does not care about
// position; ordering is left to init_spell_table. A member added to SpellRecord needs a line here
// as well, or it stays zero for every spell.
void fill_spell_record(SpellRecord &record, const SpellRow &row) {
  // Clears all 308 bytes before anything is set, so no remains of an earlier fill survive behind
  // the shorter texts. Plain memset is allowed because the record holds only integers and
  // character arrays.
  std::memset(&record, 0, sizeof record);
  // Taken from the row and not from the loop index, because the sort moves the record away from
  // its index. find_spell_index later searches for this value.
  record.spell_id = row.id;
  // The array has room for 31 characters and the terminator. The longest names here, such as Heal
  // Critical Wounds, have 20.
  copy_text(record.name, row.name);
  // Must be set before the sort, which compares nothing else.
  record.level = row.level;
  record.school = row.school;
  record.mp_cost = row.mp;
  record.item_level = row.item_level;
  record.scroll_level = row.scroll_level;
  // From here to no_random_book the members have longer names than the columns. Each pair has
  // matching integer types, so no value is narrowed on the way.
  record.potion_flag = row.potion;
  record.battle_only = row.battle_only;
  record.party_castable = row.party;
  record.no_random_book = row.no_book;
  record.icon_x = row.icon_x;
  record.icon_y = row.icon_y;
  // The array holds 202 bytes, so a description has at most 201 characters and its terminator.
  // Keep new texts within that length.
  copy_text(record.description, row.description);

  // Item names carry the spell as "of <name>" in lower case.
  char suffix[sizeof record.item_suffix];
  // The buffer has the size of the record's member, 30 bytes. "of " takes three and the terminator
  // one, which leaves 26 characters for the name; snprintf would cut a longer one and still
  // terminate it. The longest names, at 20 characters, give 23 here.
  std::snprintf(suffix, sizeof suffix, "of %s", row.name);
  // Lowers the text in place up to its terminator: "of Fire Dart" becomes "of fire dart", and the
  // hyphen in "of Anti-magic" stays as it is. The cast to unsigned char is needed because tolower
  // is undefined for negative values other than EOF, and plain char may be signed.
  for (char *c = suffix; *c; c++) *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  // Source and target have the same size, so the finished suffix fits whole.
  copy_text(record.item_suffix, suffix);
}

}  // namespace

// Fills, sorts and then sets the count, in that order. It must run before find_spell_index or any
// use of table positions. Afterwards position and identifier differ: Cure Bleeding, identifier 28
// and level -23, stands at position 0, while Fire Dart, identifier 0 and level -15, stands at
// position 5. Running it again rebuilds the same table, since the rows are constant.
void Game::init_spell_table() {
  // Places the records in identifier order, which the stable sort then keeps among equal levels:
  // Fire Dart, Cold Dart and Shock Dart all have -15 and end up at positions 5, 6 and 7. The loop
  // relies on the array having a row for each of its 135 places; with fewer, the code would still
  // compile, but the last rows would have null names.
  for (int i = 0; i < spell_table_size; i++) fill_spell_record(spell_table[i], spell_rows[i]);
  // Stable over identifier order, so the positions the F-key shortcuts keep
  // in tamv.cfg come out the same on every run and every build.
  std::stable_sort(spell_table, spell_table + spell_table_size,
                   [](const SpellRecord &a, const SpellRecord &b) { return compare_spells_by_level(&a, &b) < 0; });
  // Set only once the table is complete, because find_spell_index takes it as the number of
  // records it may search.
  spell_count = spell_table_size;
}

// Orders by level alone, so 0 means equal difficulty and not the same spell. The sort calls it
// through a test for a result below zero, which makes equal levels count as "not before", as
// std::stable_sort requires. Both pointers are read without a check and must point to records.
int compare_spells_by_level(const SpellRecord *a, const SpellRecord *b) {
  // Signed comparison, so negative levels come first: -15 against 5 gives -1.
  if (a->level < b->level) return -1;
  if (a->level > b->level) return 1;
  // Reached by ties such as Fire Dart and Cold Dart. Breaking ties here by another member would
  // change table positions, and with them what stored shortcuts point to.
  return 0;
}

// Turns a fixed identifier into a place in the sorted table by looking at the records one by one.
// The order is by level, so a binary search on identifiers would not work. After init_spell_table,
// identifier 28 gives 0 and identifier 107, the highest level, gives 134. Callers must check for
// -1 before using the result as an index.
int find_spell_index(int spell_id) {
  // The smaller of the two limits keeps the scan inside the array even if the count is larger than
  // the table. A count of zero or less means no passes, and the answer is -1. The explicit int
  // converts both values to one type for the comparison.
  int count = std::min<int>(game.spell_count, spell_table_size);
  // Stays -1 unless a record matches, for example for spell_id_none, which no row uses.
  int found = -1;
  for (int i = 0; i < count; i++)
    if (spell_table[i].spell_id == spell_id) found = i;
  // The loop does not stop at a match, so with a repeated identifier the last position would win.
  // The rows hold each identifier once, so there is at most one match.
  return found;
}

// Takes a status slot number, not a table position. Some slots are given as fixed ranges, and the
// others carry the identifier of their spell. It never reads spell_table, so it works whether or
// not the table has been built. Both range ends are included: 3, 9 and 16 give 1, while 4 and 8
// give 0.
int is_dispellable_status(int slot) {
  // Fixed effect slots first: the shields, armour, strength, regeneration,
  // paralysis and the other lasting conditions of their own slots.
  if ((slot >= 0 && slot <= 3) || (slot >= 9 && slot <= 16)) return 1;
  // Identifiers serve directly as slot numbers here, so Bless is slot 55 and Haste slot 59. A new
  // lasting spell that Dispel should remove needs its identifier in this list, unless its slot
  // lies in the ranges above. The order of entries has no effect on the answer.
  static const int32_t dispellable_spells[] = {
      SPELL_BLESS,      SPELL_SLEEP,       SPELL_HASTE,       SPELL_SLOW_MONSTER,
      SPELL_WEAKNESS,   SPELL_CONFUSE_MONSTER, SPELL_REPEL_UNDEAD, SPELL_DIABOLIC_AFTERLIFE,
      SPELL_PRECISION,  SPELL_MANA_SHIELD, SPELL_ANTI_MAGIC,  SPELL_BLINDNESS,
      SPELL_LEVITATION, SPELL_CHARM,       SPELL_GREAT_ANESTHESIA, SPELL_HEROISM,
      SPELL_BERSERK,    SPELL_HALLUCINATION,
  };
  // The loop takes its length from the array, so adding an entry needs no other change. Slot 55
  // matches at the first entry, slot 106 at the last.
  for (int32_t id : dispellable_spells)
    if (slot == id) return 1;
  // The answer for every other number, negative ones included, so an unknown slot counts as one
  // that Dispel leaves alone.
  return 0;
}
