// Filling a battle record from a creature kind, the enemies' deployment at
// the start of a battle, items given to creatures, and the small changes of
// an existing creature.
#include "battle/spawning.h"

#include <cctype>
#include <cstring>

#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/battle_view.h"
#include "battle/monster_targeting.h"
#include "bestiary/creature_codes.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/skills.h"
#include "items/ground_items.h"
#include "items/item_generation.h"
#include "items/item_names.h"
#include "items/item_operations.h"
#include "items/item_properties.h"
#include "levels/level_state.h"
#include "spells/spell_table.h"

namespace {

struct KindValue {
  int kind;
  int value;
};

// The magic points a kind is made with; every other kind has none.
constexpr KindValue kind_magic_points[] = {
    {425, 500},  {426, 500}, {427, 500},   {428, 500},  {36, 15000}, {434, 500},  {388, 2000},  {320, 500},
    {252, 295},  {266, 500}, {192, 32000}, {457, 400},  {475, 400},  {257, 2950}, {466, 2950},  {471, 2950},
    {461, 500},  {183, 170}, {438, 600},   {439, 600},  {359, 320},  {360, 420},  {430, 30000}, {364, 500},
    {216, 400},  {365, 460}, {366, 460},   {493, 300},  {309, 250},  {254, 420},  {297, 80},    {42, 100},
    {16, 550},   {209, 290}, {414, 300},   {150, 400},  {370, 400},  {263, 400},  {138, 400},   {198, 90},
    {190, 160},  {204, 140}, {166, 100},   {60, 35},    {96, 60},    {146, 95},   {98, 50},     {132, 20000},
    {102, 3000}, {106, 55},  {214, 1000},  {136, 1000}, {477, 220},  {11, 200},   {470, 1900},  {248, 90},
    {260, 150},  {270, 160}, {217, 160},   {290, 180},
};

// The missiles an archer kind carries: base + random(spread).
struct KindAmmunition {
  // An entry replaces the count its attack mode would give. Kind 249 starts with 15 + random(10),
  // so 15 to 24 missiles; kind 13 has spread 0 and starts with exactly 60.
  int kind;
  int base;
  int spread;
};
constexpr KindAmmunition kind_ammunition[] = {
    {249, 15, 10}, {197, 15, 10}, {15, 15, 10}, {37, 14, 11}, {13, 60, 0}, {84, 40, 0},  {97, 30, 0},
    {105, 30, 0},  {480, 50, 0},  {293, 20, 0}, {262, 20, 0}, {48, 20, 0}, {305, 20, 0},
};

// Its length must stay equal to the 6 that spawn_creature passes to random for UI1; the result is
// used as an index without a check. scroll_of_five is tied to its random(5) in the same way.
constexpr int scroll_of_six[] = {SPELL_HEAL_SERIOUS_WOUNDS,
                                 SPELL_CAUSE_SERIOUS_WOUND,
                                 SPELL_BERSERK,
                                 SPELL_HALLUCINATION,
                                 SPELL_CHARM,
                                 SPELL_MASS_HEAL};
constexpr int scroll_of_five[] = {SPELL_MASS_CONFUSION, SPELL_MASS_HAEMOPHILIA, SPELL_MASS_HEAL, SPELL_MASS_WOUND,
                                  SPELL_FIRE_STORM};

constexpr int level_of_the_rabbit = 109;

int magic_points_of_kind(int kind) {
  for (const KindValue &k : kind_magic_points)
    if (k.kind == kind) return k.value;
  return 0;
}

int starting_ammunition(int kind, int attack_mode) {
  int ammunition = attack_mode == mode_missile ? 20 : 0;
  // The table is searched whatever the attack mode, so a listed kind gets its missiles even when
  // its template does not shoot. A spread of 0 never reaches random.
  for (const KindAmmunition &k : kind_ammunition)
    if (k.kind == kind) ammunition = k.base + (k.spread > 0 ? random(k.spread) : 0);
  return ammunition;
}

// Null for a record with no party character behind it, so each caller has to test the result
// before using it.
Character *member_of(const BattleCreature &c) {
  if (c.character_index < 0 || c.character_index >= party_body_count) return nullptr;
  return &characters[c.character_index];
}

// Where enemies coming from a direction are drawn; a few zones move after
// the first draw.
Square draw_zone_square(int direction, bool first) {
  // Directions are laid out like a numeric keypad with y growing downwards: 7 draws x and y from
  // 12 to 23, 3 draws both from 30 to 41. Direction 8 has no case of its own and takes the
  // default.
  switch (direction) {
    case 2: return {18 + random(18), 30 + random(10)};
    case 7: return {12 + random(12), 12 + random(12)};
    case 9: return {30 + random(12), 12 + random(12)};
    case 3: return {30 + random(12), 30 + random(12)};
    // The first draw takes y from 30 to 41, later ones from 24 to 35, so a crowded corner spills
    // towards the middle rows.
    case 1: {
      int x = 12 + random(12);
      return {x, first ? 30 + random(12) : 24 + random(12)};
    }
    // Here the zone moves outwards instead: x is 14 to 23 on the first draw and 8 to 17
    // afterwards.
    case 4: {
      int x = first ? 23 - random(10) : 17 - random(10);
      return {x, 18 + random(18)};
    }
    case 6: {
      int x = 30 + random(10);
      return {x, 18 + random(18)};
    }
    default: {
      int x = 18 + random(18);
      return {x, 23 - random(10)};
    }
  }
}

// The middle of a direction's first-draw zone.
Square zone_centre(int direction) {
  // These are written out, not computed, so a change to a first-draw range in draw_zone_square
  // needs a matching change here. For direction 2, x runs 18 to 35 and y 30 to 39, which gives 27,
  // 35.
  switch (direction) {
    case 2: return {27, 35};
    case 7: return {18, 18};
    case 9: return {36, 18};
    case 3: return {36, 36};
    case 1: return {18, 36};
    case 4: return {19, 27};
    case 6: return {35, 27};
    default: return {27, 19};
  }
}

// The facing is the opposite key of the keypad, 10 minus the direction: enemies from 7 face 3,
// enemies from 4 face 6. The default serves direction 8.
int facing_towards_party(int direction) {
  switch (direction) {
    case 2: return 8;
    case 7: return 3;
    case 9: return 1;
    case 3: return 7;
    case 1: return 9;
    case 4: return 6;
    case 6: return 4;
    default: return 2;
  }
}

// 5 is the middle of the keypad and has no deployment zone.
bool valid_direction(int direction) { return direction >= 1 && direction <= 9 && direction != 5; }

// Loot of the encounter marked for the enemies: each to a random enemy
// that takes random items, then to any enemy, then to the first one.
void hand_out_loot(int direction) {
  auto enemy = [](int i, bool any) {
    return battle_creatures[i].side == side_enemy && (any || !test_creature_flag(i, "NLI"));
  };
  int first_enemy = -1;
  for (int i = 0; i < battle_creature_count && first_enemy == -1; ++i)
    if (enemy(i, true)) first_enemy = i;
  // The counter stands outside the item loop, so draws add up over the whole loot, successful ones
  // included. The thousandth lifts the NLI restriction for the item in hand only, since any starts
  // false again with the next item.
  int draws = 0;
  for (Item &loot : work_item_list.items) {
    if (loot.x != 1) continue;
    // The mark is taken off before the copy is made, so neither the list entry nor the item handed
    // on still counts as loot of this encounter.
    loot.x = -1;
    Item item = loot;
    // With nobody to carry it, the loot lies at the middle of the zone the enemies would have come
    // from. Leaving here also keeps first_enemy valid for the fallback below.
    if (first_enemy == -1) {
      Square centre = zone_centre(direction);
      drop_item_on_ground(item, centre.x, centre.y);
      continue;
    }
    int taker = -1;
    bool any = false;
    // Bounds the search when few records qualify; after 5000 failed draws the item goes to
    // first_enemy, even if that one has NLI.
    constexpr int any_enemy_draw_limit = 5000;
    for (int n = 0; taker == -1 && n < any_enemy_draw_limit; ++n) {
      int drawn = random(battle_creature_count);
      if (enemy(drawn, any)) taker = drawn;
      if (!any && ++draws >= 1000) {
        any = true;
        draws = 0;
      }
    }
    if (any && taker != -1) draws = 0;
    give_item_to_creature(taker == -1 ? first_enemy : taker, item);
  }
}

}  // namespace

// Rebuilds the record in a fixed order: template values, codes, the status slots the codes switch
// on, then equipment. With spawn_deployment the x and y arguments are ignored and the square and
// template_ stay as deploy_enemies set them.
void spawn_creature(int slot, int x, int y, int side, int template_kind, int mode) {
  if (slot < 0 || slot >= battle_creature_capacity) return;
  BattleCreature &c = battle_creatures[slot];
  int kind = creature_kind_or_zero(template_kind);
  const CreatureTemplate &t = creature_template(kind);

  c.side = c.initial_side = side;
  c.mirrored = 1;
  c.ai_destination_x = c.ai_destination_y = -1;
  c.scroll_read = 0;
  c.scroll_spell = -1;

  c.defence_bonus = t.DefenceBonus;
  c.attack_skill = t.AttackSkill;
  c.attack_mode = t.AttackMode;
  if (c.attack_mode == mode_stationary) c.guarding = 1;
  c.hit_points = c.max_hit_points = t.HitPoints;
  c.armour_class = t.ArmourClass;
  c.sprite_cell_x = t.ImageX;
  c.sprite_cell_y = t.ImageY;
  c.damage = t.Damage;
  c.size = t.Size;
  c.resistances[0] = t.ResistFire;
  c.resistances[1] = t.ResistCold;
  c.resistances[2] = t.ResistMagic;
  c.resistances[3] = t.ResistShock;
  c.resistances[4] = t.ResistPoison;

  battle_view.build_creature_sprites(slot, 0);

  c.escaped = 0;
  c.shot_cost = 0;
  c.ammunition = 0;
  c.own_index = slot;
  c.kill_template = kind;

  c.magic_points = c.max_magic_points = magic_points_of_kind(kind);
  c.ammunition = starting_ammunition(kind, t.AttackMode);

  copy_text(c.name, t.Name);
  copy_text(c.indefinite_name, t.AName);
  copy_text(c.definite_name, t.TheName);
  // The codes must be in the record before apply_template_codes and the DIA, UI1 and UI2 tests
  // below, which read them from there and not from the template.
  copy_text(c.flag_codes, t.Codes);

  // Clearing has to come before any slot is switched on; done later it would wipe the effects that
  // the kind and its codes have just given.
  std::memset(c.effects, 0, sizeof c.effects);
  if (kind == kind_giant || kind == kind_sporemonger) c.effects[STATUS_BEHAVIOUR_TOGGLE] = 1;

  apply_template_codes(slot);
  // The second slot holds the side, not a switch, so the creature's side at its making is kept
  // along with the effect.
  if (has_code_nocase(c.flag_codes, "DIA")) {
    c.effects[SPELL_DIABOLIC_AFTERLIFE] = 1;
    c.effects[STATUS_UNDEAD_SIDE] = side;
  }
  // Without either code scroll_spell stays at the -1 set above. A creature with both keeps the UI2
  // choice, because that line runs last.
  if (has_code_nocase(c.flag_codes, "UI1")) c.scroll_spell = scroll_of_six[random(6)];
  if (has_code_nocase(c.flag_codes, "UI2")) c.scroll_spell = scroll_of_five[random(5)];

  c.character_index = kind == kind_ball_lightning ? steered_ball_lightning : no_character;

  choose_ai_target(slot);

  c.dead = 0;
  c.action_points = 4;
  c.bleeding = 0;
  // The count must be back at 0 before the equipment is handed over, or the new items would be
  // added behind those of the slot's former user.
  c.carried_item_count = 0;

  // Empty names are unused equipment places. The rest go through give_item_to_creature, so a
  // template entry named MAGICITEM turns into a random item here too.
  for (const Item &equipment : t.Equipment) {
    if (equipment.name[0] == '\0') continue;
    Item item = make_item(equipment.name, equipment.shown_name, equipment.charges);
    refresh_shown_name(item);
    give_item_to_creature(slot, item);
  }

  if (mode != spawn_deployment) {
    c.x = x;
    c.y = y;
    c.template_ = kind;
  }

  // This comes last because it overwrites template values copied above. The codes added for the
  // rabbit arrive after apply_template_codes has run, so they switch on no status slot here.
  if (current_level == level_of_the_rabbit) {
    if (kind == kind_rabbit) {
      c.hit_points = c.max_hit_points = 2000;
      c.damage = 130;
      c.attack_skill = 450;
      c.resistances[2] = 100;
      append_codes(c.flag_codes, "TAT,DNB,DNC,DNF");
    }
    if (kind == kind_killer_chicken) {
      c.hit_points = c.max_hit_points = 400;
      c.damage = 100;
      c.attack_skill = 390;
      c.resistances[2] = 90;
    }
  }
}

void apply_template_codes(int creature) {
  if (creature < 0 || creature >= battle_creature_capacity) return;
  BattleCreature &c = battle_creatures[creature];
  // A table row with a negative effect_slot stands for the mana shield slot. Slots are only
  // switched on: one whose code is absent keeps the value it had.
  for (const CreationEffect &e : creation_effects)
    if (has_code_nocase(c.flag_codes, e.code)) c.effects[e.effect_slot >= 0 ? e.effect_slot : SPELL_MANA_SHIELD] = 1;
}

void compose_creature_flags(int creature) {
  if (creature < 0 || creature >= battle_creature_capacity) return;
  BattleCreature &c = battle_creatures[creature];
  // A party body gets its codes from race, helmet, right hand and armour, so they need composing
  // again when one of these changes. Any other record depends on template_ being set already.
  if (Character *m = member_of(c))
    party_member_codes(c.flag_codes, m->race, m->worn[WORN_HELMET].name, m->worn[WORN_RIGHT_HAND].name,
                       m->worn[WORN_ARMOUR].name);
  else
    monster_codes(c.flag_codes, c.template_);
}

void give_item_to_creature(int creature, Item item) {
  if (creature < 0 || creature >= battle_creature_capacity) return;
  BattleCreature &c = battle_creatures[creature];
  if (std::strcmp(item.name, "MAGICITEM") == 0) {
    // The charges of the placeholder carry the level: 0 charges ask for level 1. Of ten rolls, 0
    // and 1 give a wand, 2 to 4 a potion, 5 to 7 a scroll, 8 and 9 a book.
    int level = item.charges + 1;
    int roll = random(10);
    if (roll <= 1)
      item = random_wand(0, level);
    else if (roll <= 4)
      item = random_potion(0, level);
    else if (roll <= 7)
      item = random_scroll(0, level);
    else
      item = random_book(0, level);
  }
  if (c.carried_item_count < carried_item_capacity) {
    c.carried_items[c.carried_item_count++] = item;
    return;
  }
  // A sixteenth item has no place on the creature: it lies at its feet.
  drop_item_on_ground(item, c.x, c.y);
}

void deploy_enemies(int, int direction) {
  if (!valid_direction(direction)) direction = 8;
  // Records of an earlier battle must not block squares or be targets while
  // the new enemies are placed.
  for (int i = first_monster_record; i < battle_creature_capacity; ++i) battle_creatures[i].dead = 1;
  int count = encounter_list.count;
  if (count < 0) count = 0;
  if (count > encounter_capacity) count = encounter_capacity;
  battle_creature_count = first_monster_record + count;

  for (int i = 0; i < count; ++i) {
    int index = first_monster_record + i;
    int kind = creature_kind_or_zero(encounter_list.kinds[i]);
    BattleCreature &c = battle_creatures[index];
    const CreatureTemplate &t = creature_template(kind);
    // Kind, size and codes go in before a square is sought, because the entry test is given this
    // record's index and not a kind.
    c.template_ = kind;
    c.size = t.Size;
    copy_text(c.flag_codes, t.Codes);
    c.dead = 0;

    constexpr int untested_draw = 2000;
    Square s = draw_zone_square(direction, true);
    c.x = s.x;
    c.y = s.y;
    // The first square comes from the first-draw zone and each retry from the later one. After
    // 2000 redraws the nearby free square is taken as it is, with a negative x meaning that none
    // was found.
    for (int draw = 1; can_enter_square(c.x, c.y, index) != enter_allowed; ++draw) {
      s = draw_zone_square(direction, false);
      c.x = s.x;
      c.y = s.y;
      if (draw == untested_draw) {
        Square near = find_free_square_near(s.x, s.y, 0);
        c.x = near.x;
        c.y = near.y;
        break;
      }
    }
    if (c.x < 0) {  // the field has no room for it: it is not fielded
      c.dead = 1;
      continue;
    }
    c.facing = facing_towards_party(direction);

    spawn_creature(index, 0, 0, side_enemy, kind, spawn_deployment);

    if (!test_creature_flag(index, "NLI")) {
      // 8 in 30 get one random item. LRI adds 3 to 5 more whether or not that roll succeeded, and
      // NLI shuts out both.
      if (random(30) < 8) give_item_to_creature(index, generate_random_item(current_level, -1));
      if (test_creature_flag(index, "LRI")) {
        int more = random(3) + 3;
        for (int k = 0; k < more; ++k) give_item_to_creature(index, generate_random_item(current_level, -1));
      }
    }
    choose_ai_target(index);
    c.kill_template = kind;
    // Replaces the 1 that spawn_creature wrote: only enemies from the three directions with the
    // larger x keep it.
    c.mirrored = direction == 9 || direction == 6 || direction == 3 ? 1 : 0;
  }
  // Loot waits until the last enemy is placed, because spawn_creature empties the carried items
  // and because the draw runs over the finished set of records.
  hand_out_loot(direction);
}

void toughen_party_member(int creature) {
  if (creature < 0 || creature >= party_body_count) return;
  Character &m = characters[creature];
  int entry = skill_value_entry(SKILL_TOUGHNESS);
  if (entry >= 0) m.values[entry] += 0.1;
  // The rescale has to come between raising the skill and copying the maximum, or the battle
  // record would get the old value. Its current hit points are not written here.
  m.rescale_hp_mp();
  battle_creatures[creature].max_hit_points = m.max_hit_points;
}

void change_creature_side(int creature, int mode) {
  if (!is_creature_index(creature)) return;
  BattleCreature &c = battle_creatures[creature];
  if (mode == 0) c.side = side_party_ally;
  if (mode != 1) return;
  c.side = side_enemy_ally;
  // Hand-to-hand is the starting assumption; only a party character with a bow in the right hand
  // goes back to shooting, with the character's own arrows as ammunition.
  c.attack_mode = mode_melee;
  if (Character *m = member_of(c))
    if (weapon_class(m->worn[WORN_RIGHT_HAND].shown_name) == WEAPON_BOW) {
      c.attack_mode = mode_missile;
      c.ammunition = m->arrows;
    }
}
