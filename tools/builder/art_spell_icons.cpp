// The spell icons: one 32 x 32 picture at twice every spell's icon cell,
// on a plate of its school. Each spell names its picture (a motif, the tone
// of its element and a variant) in the table below; spells that share a cell
// share one row's picture. The motifs are drawn in art_spell_elements.cpp,
// art_spell_body.cpp, art_spell_mind.cpp and art_spell_arcane.cpp.
#include <cstdint>

#include "art_spell_motifs.h"
#include "art_spell_shapes.h"
#include "base/game.h"
#include "builder.h"
#include "spells/spell_table.h"

namespace {

using namespace spell_art;

struct IconRow {
  int32_t spell;
  Motif motif;
  const Tone *tone;
  int variant;
};

// Every spell's picture. A spell missing here would leave its cell empty
// (the content tests find it).
const IconRow icon_rows[] = {
    {SPELL_FIRE_DART, dart, &fire, 0},
    {SPELL_FIRE_SHIELD, shield, &fire, 0},
    {SPELL_CREATE_FIRE, fire_row, &fire, 2},
    {SPELL_FIREBOLT, bolt, &fire, 0},
    {SPELL_FIREBALL, ball, &fire, 0},
    {SPELL_FIRE_WALL, fire_row, &fire, 0},
    {SPELL_COLD_DART, dart, &cold, 0},
    {SPELL_COLD_SHIELD, shield, &cold, 1},
    {SPELL_CREATE_ICE, ground, &cold, 0},
    {SPELL_COLD_BOLT, bolt, &cold, 0},
    {SPELL_COLD_BALL, ball, &cold, 0},
    {SPELL_SHOCK_DART, dart, &shock, 0},
    {SPELL_SHOCK_SHIELD, shield, &shock, 2},
    {SPELL_SHOCK_BOLT, bolt, &shock, 0},
    {SPELL_SHOCK_BALL, ball, &shock, 0},
    {SPELL_CONFUSE_MONSTER, head, &mind, 0},
    {SPELL_STUN_MONSTER, head, &mind, 1},
    {SPELL_BLINK, portal, &mana, 0},
    {SPELL_SUMMON_MINOR_ANIMAL, summon, &leaf, 0},
    {SPELL_CREATE_WEB, web, &bone, 0},
    {SPELL_POISON_CLOUD, cloud, &poison, 0},
    {SPELL_FIRE_STORM, storm, &fire, 0},
    {SPELL_ICE_STORM, storm, &cold, 1},
    {SPELL_SUMMON_UNDEAD, summon, &shadow, 1},
    {SPELL_SUMMON_DEMON, summon, &blood, 2},
    {SPELL_CREATE_FOOD, food, &holy, 0},
    {SPELL_SUMMON_ELEMENTAL, summon, &mana, 3},
    {SPELL_HEAL_MINOR_WOUNDS, heal, &leaf, 1},
    {SPELL_CURE_BLEEDING, drops, &blood, 0},
    {SPELL_AWAKEN, eye, &holy, 2},
    {SPELL_WEAKEN_POISON, drops, &poison, 1},
    {SPELL_REGENERATION, heart, &leaf, 3},
    {SPELL_HEAL_SERIOUS_WOUNDS, heal, &leaf, 2},
    {SPELL_NEUTRALISE_POISON, drops, &poison, 2},
    {SPELL_HEAL_CRITICAL_WOUNDS, heal, &leaf, 3},
    {SPELL_RESURRECT, ankh, &holy, 0},
    {SPELL_CAUSE_MINOR_WOUND, slashes, &shadow, 1},
    {SPELL_TURN_UNDEAD, death, &holy, 1},
    {SPELL_HAEMOPHILIA, drops, &blood, 3},
    {SPELL_CAUSE_SERIOUS_WOUND, slashes, &shadow, 2},
    {SPELL_PARALYSIS, cage, &steel, 0},
    {SPELL_BLOOD_BOIL, blood_magic, &blood, 0},
    {SPELL_APOCALYPSE, death, &fire, 6},
    {SPELL_HOLY_SHIELD, shield, &holy, 3},
    {SPELL_GIANT_STRENGTH, arm, &holy, 0},
    {SPELL_ANESTHESIA, heart, &cold, 0},
    {SPELL_GREAT_ANESTHESIA, heart, &cold, 1},
    {SPELL_INVISIBILITY, invisible_figure, &cold, 0},
    {SPELL_LIGHTNING, lightning, &shock, 0},
    {SPELL_INFERNO, fire_great, &fire, 0},
    {SPELL_CREATE_WALL, stone_wall, &stone, 0},
    {SPELL_FEAR, head, &bone, 2},
    {SPELL_MAGIC_ARMOUR, armour, &mana, 0},
    {SPELL_IDENTIFY, magnifier, &holy, 0},
    {SPELL_CAUSE_CRITICAL_WOUND, slashes, &shadow, 3},
    {SPELL_BLESS, light, &holy, 0},
    {SPELL_BURNING_HANDS, hands, &fire, 0},
    {SPELL_WEAKNESS, arm, &shadow, 1},
    {SPELL_SLOW_MONSTER, hourglass, &cold, 0},
    {SPELL_HASTE, boot, &shock, 0},
    {SPELL_DISPEL, unmake, &mana, 0},
    {SPELL_NALLEMORPH, eye, &mind, 3},
    {SPELL_ICY_HANDS, hands, &cold, 1},
    {SPELL_SHOCKY_HANDS, hands, &shock, 2},
    {SPELL_FIRE_WEAPON, weapon, &fire, 0},
    {SPELL_ICE_WEAPON, weapon, &cold, 0},
    {SPELL_SHOCK_WEAPON, weapon, &shock, 0},
    {SPELL_MANA_SHIELD, shield, &mana, 4},
    {SPELL_PRECISION, target, &holy, 0},
    {SPELL_TRANSFER, transfer, &mana, 0},
    {SPELL_ROOTS, roots, &earth, 0},
    {SPELL_CHAIN_LIGHTNING, lightning, &shock, 1},
    {SPELL_CREATE_GREAT_WALL, stone_wall, &stone, 1},
    {SPELL_DRAIN_LIFE, death, &blood, 5},
    {SPELL_CREATE_WATER, ground, &water, 1},
    {SPELL_LAND_TO_MUD, ground, &earth, 2},
    {SPELL_UNCURSE, unmake, &holy, 3},
    {SPELL_ANTI_MAGIC, unmake, &mana, 2},
    {SPELL_LEVITATION, feather, &cold, 0},
    {SPELL_BLINDNESS, eye, &mana, 1},
    {SPELL_LIGHTNING_BOLT, lightning, &shock, 2},
    {SPELL_FLAME_WAVE, fire_great, &fire, 1},
    {SPELL_FROZEN_LEGS, boot, &cold, 1},
    {SPELL_HEATBURST, fire_great, &fire, 2},
    {SPELL_HEROISM, heroism, &holy, 0},
    {SPELL_SELF_TELEPORTATION, portal, &mana, 1},
    {SPELL_RECHARGE_WAND, wand, &mind, 0},
    {SPELL_DETECT_INVISIBLE, eye, &cold, 0},
    {SPELL_INJURIOUS_TOUCH, hands, &shadow, 3},
    {SPELL_MASS_HEAL, heal, &leaf, 4},
    {SPELL_CLEAR_MIND, head, &mind, 3},
    {SPELL_CURE_DISEASE, drops, &poison, 6},
    {SPELL_CHARM, heart, &rose, 2},
    {SPELL_TELEPORTATION, portal, &mana, 2},
    {SPELL_MASS_CURE, drops, &poison, 5},
    {SPELL_MASS_DISPEL, unmake, &mana, 1},
    {SPELL_SLEEP, moon, &mana, 0},
    {SPELL_NECROMANCY, death, &shadow, 4},
    {SPELL_BERSERK, head, &blood, 4},
    {SPELL_MASS_CONFUSION, head, &mind, 5},
    {SPELL_SUMMON_MAJOR_ANIMAL, summon, &leaf, 4},
    {SPELL_GATE_TRAVEL, gate, &mana, 0},
    {SPELL_ENCHANT_WEAPON, wand, &mind, 0},
    {SPELL_BLIZZARD, storm, &cold, 2},
    {SPELL_DIABOLIC_AFTERLIFE, death, &blood, 2},
    {SPELL_MASS_WOUND, slashes, &shadow, 4},
    {SPELL_HALLUCINATION, mushroom, &mind, 0},
    {SPELL_DEATH, death, &shadow, 0},
    {SPELL_MASS_HAEMOPHILIA, drops, &blood, 4},
    {SPELL_BALL_LIGHTNING, ball, &shock, 1},
    {SPELL_MASS_BLINK, portal, &mana, 3},
    {SPELL_CREATE_GREAT_FIRE, fire_row, &fire, 1},
    {SPELL_CREATE_GREAT_WEB, web, &bone, 1},
    {SPELL_REALITY_RIPPLE, portal, &mind, 4},
    {SPELL_DUPLICATE_ITEM, wand, &mind, 0},
    {SPELL_ENCHANT_ITEM, wand, &mind, 0},
    {SPELL_IMPRISON, cage, &steel, 0},
    {SPELL_MASS_IMPRISON, cage, &steel, 0},
    {SPELL_BLOODBATH, blood_magic, &blood, 1},
    {SPELL_FINGER_OF_DEATH, death, &shadow, 3},
    {SPELL_REPEL_UNDEAD, shield, &holy, 5},
    {SPELL_BOULDER, rock, &stone, 0},
    {SPELL_ANGLED_COLD_BALL, ball, &cold, 2},
    {SPELL_SLIME_BREATH, wand, &mind, 0},
    {SPELL_SUMMON_NOCYM, summon, &mind, 5},
    {SPELL_LIGHT, light, &holy, 1},
    {SPELL_FLARE, light, &shock, 2},
    {SPELL_GREATER_FLARE, light, &shock, 3},
    {SPELL_SUMMON_GOLEM, summon, &stone, 6},
    {SPELL_BLUR_VISION, eye, &mind, 3},
    {SPELL_SUMMON_BEHEMOTH, summon, &earth, 7},
    {SPELL_PRISMATIC_SPRAY, rainbow, &holy, 0},
    {SPELL_AURAL_PERCEPTION, ear, &holy, 0},
    {SPELL_DIVINE_LIGHT, light, &holy, 4},
    {SPELL_SEA_OF_FLAMES, ground, &fire, 3},
};

const IconRow *row_of(int spell) {
  for (const IconRow &row : icon_rows)
    if (row.spell == spell) return &row;
  return nullptr;
}

void paint_spell_icons(BITMAP *sheet) {
  game.init_spell_table();
  for (int p = 0; p < game.spell_count; ++p) {
    const SpellRecord &spell = spell_table[p];
    const IconRow *row = row_of(spell.spell_id);
    if (!row) continue;
    const Icon icon{sheet, 2 * spell.icon_x, 2 * spell.icon_y};
    plate(icon, spell.school == SCHOOL_PRAYER);
    row->motif(icon, *row->tone, row->variant);
  }
}

// The frame of a spell's cell in the menu (and of a portrait in party
// creation): a dark rim, where the highlight of the chosen cell is drawn,
// round a gold bevel and a dark well.
void paint_cell_frame(BITMAP *sheet) {
  constexpr int x0 = 1934, y0 = 366, size = 36;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) putpixel(sheet, x0 + x, y0 + y, colour_of("night", 1));
  rect(sheet, x0, y0, x0 + size - 1, y0 + size - 1, colour_of("night", 0));
  for (int k = 1; k < size - 1; ++k) {
    putpixel(sheet, x0 + k, y0 + 1, colour_of("gold", 3));
    putpixel(sheet, x0 + 1, y0 + k, colour_of("gold", 3));
    putpixel(sheet, x0 + k, y0 + size - 2, colour_of("gold", 11));
    putpixel(sheet, x0 + size - 2, y0 + k, colour_of("gold", 11));
  }
  for (int cx : {x0 + 1, x0 + size - 2})
    for (int cy : {y0 + 1, y0 + size - 2}) putpixel(sheet, cx, cy, colour_of("gold", 0));
}

void paint_spell_pictures(BITMAP *sheet) {
  paint_cell_frame(sheet);
  paint_spell_icons(sheet);
}

}  // namespace

SHEET_PAINTER(spell_pictures, 500, paint_spell_pictures);
