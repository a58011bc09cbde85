// Helpful spells on the creature standing on a square, with no resistance
// roll: heals and cures, protections and enhancements, weapon enchantments,
// and the touch and wound spells that hand their damage on.
#include <algorithm>
#include <cstdio>

#include "base/battle_switches.h"
#include "base/game.h"
#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/battle_screen.h"
#include "battle/battle_view.h"
#include "battle/spell_damage.h"
#include "battle/target_cursor.h"
#include "bodies/battle_creatures.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/member_body.h"
#include "items/item_operations.h"
#include "items/item_properties.h"
#include "magic/spell_condition_steps.h"
#include "magic/spell_conditions.h"
#include "magic/spell_durations.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "ui/keys.h"
#include "ui/message_window.h"
#include "ui/sound_ids.h"

namespace {

// Marks a row as silent; play tests for it, so the value does not reach play_sound.
constexpr int no_sound = -1;
constexpr int no_glow = -1;

// A protection or enhancement: the state is on while its slot is 1, and a
// party member keeps it for (base + extra) x factor minutes after the battle.
struct LastingRow {
  int32_t spell;
  // The index into the creature's effects and the member's states. It is often not the spell's own
  // number, as with Holy Shield, so the two must not be swapped.
  int32_t slot;
  int32_t extra_minutes;
  bool camera;     // the camera goes to the target first
  // A row without text gets a redraw of the screen in place of its message.
  const char *text;  // null: nothing said
  int sound;
  int glow;        // the spell whose glow is shown, or none
};

// A spell belongs in one table only: apply_beneficial_spell tries lasting, growing, heal and
// damage rows in that order and stops at the first match.
const LastingRow lasting_rows[] = {
    {SPELL_HOLY_SHIELD, STATUS_HOLY_SHIELD, 10, false, "%s feels shielded.", sound_beneficial_spell, SPELL_HOLY_SHIELD},
    {SPELL_LIGHT, SPELL_LIGHT, 60, false, nullptr, sound_beneficial_spell, no_glow},
    {SPELL_HASTE, SPELL_HASTE, 10, false, "%s feels very quick.", sound_beneficial_spell, no_glow},
    {SPELL_LEVITATION, SPELL_LEVITATION, 10, false, "%s starts to levitate.", sound_beneficial_spell, no_glow},
    {SPELL_BLESS, SPELL_BLESS, 10, false, "%s is being blessed.", sound_beneficial_spell, SPELL_HOLY_SHIELD},
    {SPELL_MAGIC_ARMOUR, STATUS_MAGIC_ARMOUR, 10, false, "%s feels armoured.", sound_beneficial_spell,
     SPELL_MAGIC_ARMOUR},
    {SPELL_GIANT_STRENGTH, STATUS_GIANT_STRENGTH, 10, false, "%s feels stronger.", no_sound, no_glow},
    {SPELL_PRECISION, SPELL_PRECISION, 10, false, "%s feels precise.", no_sound, no_glow},
    {SPELL_MANA_SHIELD, SPELL_MANA_SHIELD, 10, false, "%s is mana shielded.", no_sound, no_glow},
    {SPELL_REGENERATION, STATUS_REGENERATION, 10, false, nullptr, no_sound, no_glow},
    {SPELL_FIRE_SHIELD, STATUS_FIRE_SHIELD, 10, false, "%s feels more resistant against fire.", no_sound, no_glow},
    {SPELL_COLD_SHIELD, STATUS_COLD_SHIELD, 10, true, "%s feels more resistant against cold.", no_sound, no_glow},
    {SPELL_SHOCK_SHIELD, STATUS_SHOCK_SHIELD, 10, true, "%s feels more resistant against shock.", no_sound, no_glow},
};

// A state that grows with each casting: + (base + random(spread)) x usage
// rounds (the usage only where scaled); a party member keeps it for the
// duration factor alone in minutes (after_battle), or not at all.
struct GrowingRow {
  int32_t spell;
  int32_t slot;
  // A draw of 1 on the row of Invisibility at a usage of 3 adds (5 + 1) x 3 = 18 rounds.
  int base, spread;
  // Here after_battle only decides whether set_member_state is called; the rounds in battle are
  // added either way.
  bool scaled, camera, after_battle;
  const char *text;
  int sound;
};

const GrowingRow growing_rows[] = {
    {SPELL_DIVINE_LIGHT, SPELL_DIVINE_LIGHT, 5, 2, true, false, true, nullptr, sound_beneficial_spell},
    {SPELL_AURAL_PERCEPTION, SPELL_AURAL_PERCEPTION, 5, 2, true, false, false, nullptr, no_sound},
    {SPELL_DETECT_INVISIBLE, SPELL_DETECT_INVISIBLE, 5, 2, true, false, false, nullptr, no_sound},
    {SPELL_INVISIBILITY, STATUS_INVISIBLE, 5, 2, true, false, true, "%s becomes invisible.", no_sound},
    {SPELL_REPEL_UNDEAD, SPELL_REPEL_UNDEAD, 5, 5, false, true, true, "%s is surrounded by a holy aura.", no_sound},
};

// A heal: usage x (base + random(spread)) hit points, never above the maximum.
struct HealRow {
  int32_t spell;
  int base, spread;
  const char *text;
};

const HealRow heal_rows[] = {
    {SPELL_HEAL_MINOR_WOUNDS, 15, 5, "%s is being healed."},
    {SPELL_HEAL_SERIOUS_WOUNDS, 50, 20, "%s is greatly healed."},
    {SPELL_HEAL_CRITICAL_WOUNDS, 100, 100, "%s is greatly healed."},
};

// A touch or wound: the damage kind and how the target is brought into view.
enum class Approach { none, square, creature, creature_first };
struct DamageRow {
  int32_t spell;
  // The number handed to inflict_spell_damage. It equals the spell except for the minor and
  // serious wounds, which have damage kinds of their own.
  int32_t kind;
  Approach camera;
  // Hides the panel while the damage is shown; the creature status panel is set again afterwards.
  bool empty_panel;
  int sound;
};

// The hand rows are silent here; for Injurious Touch the caller has already played the hit.
const DamageRow damage_rows[] = {
    {SPELL_BURNING_HANDS, SPELL_BURNING_HANDS, Approach::none, true, no_sound},
    {SPELL_SHOCKY_HANDS, SPELL_SHOCKY_HANDS, Approach::none, true, no_sound},
    {SPELL_ICY_HANDS, SPELL_ICY_HANDS, Approach::none, true, no_sound},
    {SPELL_INJURIOUS_TOUCH, SPELL_INJURIOUS_TOUCH, Approach::none, true, no_sound},
    {SPELL_CAUSE_MINOR_WOUND, damage_cause_minor_wound, Approach::square, true, sound_hit},
    {SPELL_CAUSE_SERIOUS_WOUND, damage_cause_serious_wound, Approach::square, true, sound_hit},
    {SPELL_CAUSE_CRITICAL_WOUND, SPELL_CAUSE_CRITICAL_WOUND, Approach::square, true, sound_hit},
    {SPELL_TURN_UNDEAD, SPELL_TURN_UNDEAD, Approach::creature, false, sound_hit},
    {SPELL_BLOOD_BOIL, SPELL_BLOOD_BOIL, Approach::square, true, sound_hit},
    {SPELL_BLOODBATH, SPELL_BLOODBATH, Approach::creature, true, sound_hit},
};

// The array's length is deduced, so one search serves all four tables. The result points into a
// table that lives as long as the program, so callers may keep it.
template <typename Row, size_t N>
const Row *row_of(const Row (&rows)[N], int spell) {
  for (const Row &row : rows)
    if (row.spell == spell) return &row;
  return nullptr;
}

void play(int sound) {
  if (sound != no_sound) game.play_sound(sound);
}

// With a base of 5, an extra of 10 and a factor of 2 this gives (5 + 10) x 2 = 30 minutes.
int after_battle_minutes(const SpellDuration &d, int extra) { return (d.base + extra) * d.factor; }

void apply_lasting(int target, const LastingRow &row, const SpellDuration &d) {
  BattleCreature &t = battle_creatures[target];
  if (row.camera) camera_on_creature(target);
  // Set and not added to, so a second casting does not stack, in contrast to apply_growing.
  t.effects[row.slot] = 1;
  set_member_state(target, row.slot, 1, after_battle_minutes(d, row.extra_minutes));
  if (row.text) say_about(target, row.text);
  play(row.sound);
  if (row.glow != no_glow) battle_view.animate_protection_glow(screen_point_x(t.x), screen_point_y(t.y), row.glow);
  // Of the present rows this concerns Light and Regeneration.
  if (!row.text) draw_battle_screen();
}

void apply_growing(int target, const GrowingRow &row, const SpellDuration &d) {
  BattleCreature &t = battle_creatures[target];
  int rounds = row.base + random(row.spread);
  if (row.scaled) rounds *= mana_usage;
  // Added to what is left, so casting again lengthens the state.
  t.effects[row.slot] += rounds;
  if (row.camera) camera_on_creature(target);
  // The member's record gets a plain 1 and its own time in minutes; the count of rounds stays with
  // the body in battle.
  if (row.after_battle) set_member_state(target, row.slot, 1, d.factor);
  play(row.sound);
  if (row.text) say_about(target, row.text);
  else show_battle_message("");
}

void apply_heal(int target, const HealRow &row) {
  BattleCreature &t = battle_creatures[target];
  camera_on_creature(target);
  int amount = mana_usage * (row.base + random(row.spread));
  // Hit points may stand above the maximum; the floor of 0 keeps a heal from lowering them then.
  int missing = std::max(0, t.max_hit_points - t.hit_points);
  // Minor healing at a usage of 2 with a draw of 4 offers 2 x 19 = 38. A creature missing 20 gains
  // 20, and 20 is also the number passed to the animation.
  int shown = std::min(amount, missing);
  t.hit_points += shown;
  say_about(target, row.text);
  game.play_sound(sound_healing);
  battle_view.animate_healing(screen_point_x(t.x), screen_point_y(t.y), target, shown);
}

void apply_damage(int target, const DamageRow &row, int x, int y) {
  if (row.empty_panel) battle_panel_mode = panel_empty;
  // The target must be in view before the sound and the damage. The square approach centres on the
  // coordinates given, the creature approach on the target's index, and the hands leave the camera
  // where it is and just redraw.
  switch (row.camera) {
    case Approach::square: centre_battle_camera(x, y); draw_battle_screen(); break;
    case Approach::creature: camera_on_creature(target); break;
    default: draw_battle_screen(); break;
  }
  play(row.sound);
  inflict_spell_damage(row.kind, target);
  if (row.empty_panel) battle_panel_mode = panel_creature_status;
}

// A party member's record takes the body's hit points and recomputes its
// maxima (which count Heroism and the two anesthesias); the body takes both back.
void rescale_member(int target) {
  // Other creatures have no character record, so the index must not be used on `characters` for
  // them. The member's states have to be set before this call, because the new maxima are worked
  // out from them.
  if (!is_party_body(target)) return;
  BattleCreature &t = battle_creatures[target];
  Character &member = characters[target];
  // Damage taken in battle is on the body, so it goes into the record before the rescaling;
  // copying back first would lose it.
  member.hit_points = t.hit_points;
  member.rescale_hp_mp();
  t.hit_points = member.hit_points;
  t.max_hit_points = member.max_hit_points;
}

// Anesthesia (great 0) or Great Anesthesia (great 1): the one state replaces the other.
void apply_anesthesia(int target, int great, const SpellDuration &d) {
  BattleCreature &t = battle_creatures[target];
  const int anesthesia = STATUS_ANESTHESIA, great_anesthesia = SPELL_GREAT_ANESTHESIA;
  const int on = great ? great_anesthesia : anesthesia;
  const int off = great ? anesthesia : great_anesthesia;
  t.effects[on] = 1;
  t.effects[off] = 0;
  if (is_party_body(target)) {
    set_member_state(target, on, 1, after_battle_minutes(d, 10));
    // The replaced state must leave the record too, before rescale_member, or both would count
    // towards the maxima.
    set_member_state(target, off, 0, 0);
    rescale_member(target);
  } else {
    // Without a record to recompute from, the body is scaled directly, current and maximum alike,
    // with fractions dropped: 41 hit points become 51 with Anesthesia and 61 with the great one.
    const double factor = great ? 1.5 : 1.25;
    t.hit_points = static_cast<int32_t>(t.hit_points * factor);
    t.max_hit_points = static_cast<int32_t>(t.max_hit_points * factor);
  }
  say_about(target, great ? "%s feels a lot tougher!" : "%s feels tougher!");
}

// Fire, Ice and Shock Weapon: the flag of the spell's element on the
// member's weapon, the other two elements taken off.
void enchant_weapon(int target, int spell) {
  // The target must be a party member, as its index is used on `characters`;
  // apply_beneficial_spell checks this before the call.
  Character &member = characters[target];
  Item &right = member.worn[WORN_RIGHT_HAND];
  Item &left = member.worn[WORN_LEFT_HAND];
  // Only an item of the weapon kind counts, so something else held in the other hand does not
  // bring up the question.
  const bool right_weapon = shown_name_slot_kind(right) == SLOT_WEAPON;
  const bool left_weapon = shown_name_slot_kind(left) == SLOT_WEAPON;
  Item *weapon = nullptr;
  if (right_weapon && left_weapon) {
    std::snprintf(format_buffer, sizeof format_buffer,
                  "%s has two weapons. Do you want to cast the spell on the weapon in the (r)ight hand or on the "
                  "weapon in the (l)eft hand?",
                  member.name);
    show_battle_message(format_buffer);
    int key;
    // Waits until one of the two letters comes; other keys, ESC among them, are ignored.
    do key = read_key();
    while (key != 'r' && key != 'l');
    show_battle_message("");
    weapon = key == 'r' ? &right : &left;
  } else if (right_weapon) {
    weapon = &right;
  } else if (left_weapon) {
    weapon = &left;
  } else {
    std::snprintf(format_buffer, sizeof format_buffer, "%s does not have a weapon.", member.name);
    add_message(format_buffer);
    return;
  }
  struct Element {
    int32_t spell;
    const char *word;
    int flag;
  };
  static const Element elements[] = {
      {SPELL_FIRE_WEAPON, "Flaming", FLAG_FLAMING},
      {SPELL_ICE_WEAPON, "Icy", FLAG_ICY},
      {SPELL_SHOCK_WEAPON, "Shocking", FLAG_SHOCKING},
  };
  const Element *chosen = nullptr;
  for (const Element &e : elements)
    if (e.spell == spell) chosen = &e;
  // The name decides whether the element is already there. If so the weapon is left as it is, and
  // the loop that takes off the other elements does not run.
  if (!chosen || contains_nocase(weapon->name, chosen->word)) return;
  item_add_flag(*weapon, chosen->flag);
  // Comparing addresses works because `chosen` points into this same array.
  for (const Element &e : elements)
    if (&e != chosen) item_remove_flag(*weapon, e.flag);
}

bool is_hand_spell(int spell) {
  // Injurious Touch is not among them, so it shows nothing on an empty square.
  return spell == SPELL_BURNING_HANDS || spell == SPELL_SHOCKY_HANDS || spell == SPELL_ICY_HANDS;
}

// The spells with a rule of their own. 1 when the spell was one of them.
int apply_special(int target, int spell, const SpellDuration &d) {
  BattleCreature &t = battle_creatures[target];
  switch (spell) {
    case SPELL_WEAKEN_POISON: {
      camera_on_creature(target);
      int &poison = t.effects[STATUS_POISONED];
      // Only the values 1, 2 and 30 change, to 3, 4 and 31. Anything else, including 0 for no
      // poison and a value already weakened, stays and gets the second message.
      int weakened = poison == 1 ? 3 : poison == 2 ? 4 : poison == 30 ? 31 : poison;
      // Must be worked out before the next line, since `poison` is a reference into the effects
      // and is about to be overwritten.
      bool changed = weakened != poison;
      poison = weakened;
      say_about(target, changed ? "%s's poisoning is weakened." : "You can't weaken %s's poisoning.");
      return 1;
    }
    case SPELL_NEUTRALISE_POISON: {
      // Remembered before the slot is cleared, because the message depends on it.
      bool poisoned = t.effects[STATUS_POISONED] != 0;
      t.effects[STATUS_POISONED] = 0;
      set_member_state(target, STATUS_POISONED, 0, -1);
      camera_on_creature(target);
      say_about(target, poisoned ? "%s's poisoning is neutralised." : "%s is not poisoned.");
      return 1;
    }
    case SPELL_CLEAR_MIND:
      camera_on_creature(target);
      // Confusion is held in two slots, and both must go along with panic, in the body and in the
      // member's record. The casts give the braced list a single type.
      for (int slot : {static_cast<int>(STATUS_CONFUSED), static_cast<int>(SPELL_CONFUSE_MONSTER),
                       static_cast<int>(STATUS_PANICKING)}) {
        t.effects[slot] = 0;
        set_member_state(target, slot, 0, -1);
      }
      say_about(target, "%s's mind is cleared!");
      return 1;
    case SPELL_CURE_BLEEDING:
      // Bleeding is a field of the creature and not one of its effects.
      t.bleeding = 0;
      say_about(target, "%s is not bleeding anymore.");
      return 1;
    case SPELL_AWAKEN: {
      const int slots[] = {STATUS_STUNNED, STATUS_STUN_MONSTER, SPELL_SLEEP};
      bool asleep = false;
      // One of the three states is enough to count as unconscious, and then all three are cleared
      // together.
      for (int slot : slots) asleep |= t.effects[slot] != 0;
      if (asleep)
        for (int slot : slots) {
          t.effects[slot] = 0;
          set_member_state(target, slot, 0, -1);
        }
      say_about(target, asleep ? "%s regains consciousness." : "%s is already conscious.");
      return 1;
    }
    // Not a lasting row because it changes the maxima: the state must be in the record first, then
    // rescale_member can count it.
    case SPELL_HEROISM:
      t.effects[SPELL_HEROISM] = 1;
      set_member_state(target, SPELL_HEROISM, 1, after_battle_minutes(d, 10));
      rescale_member(target);
      say_about(target, "%s feels heroic.");
      game.play_sound(sound_beneficial_spell);
      return 1;
    case SPELL_CURE_DISEASE:
      t.effects[STATUS_DISEASED] = 0;
      if (is_party_body(target)) {
        set_member_state(target, STATUS_DISEASED, 0, 0);
        // The order matters: the disease leaves the record, the encumbrance is worked out anew,
        // and only then does the body take its hit points from the record.
        update_encumbrance(characters[target]);
        sync_hit_points_with_character(t);
      }
      say_about(target, "%s is cured.");
      return 1;
    case SPELL_ANESTHESIA: apply_anesthesia(target, 0, d); return 1;
    case SPELL_GREAT_ANESTHESIA: apply_anesthesia(target, 1, d); return 1;
    // The caller ignores this result, so a spell with neither a row nor a case here quietly does
    // nothing.
    default: return 0;
  }
}

}  // namespace

void apply_beneficial_spell(int x, int y, int spell) {
  const SpellDuration duration = beneficial_spell_duration(spell);
  // The target is whoever stands on the square, friend or foe; no side is compared anywhere on
  // this path.
  const int target = battle_creature_at(x, y, -1);
  if (target < 0) {
    // The hands burn, freeze or crackle even where nobody stands.
    if (is_hand_spell(spell)) {
      battle_view.animate_hand_burst(screen_point_x(x), screen_point_y(y), spell);
      draw_battle_screen();
    }
    return;
  }
  // Handled before the tables and always finished here: on a creature outside the party the weapon
  // spells have no effect and give no message.
  if (spell == SPELL_FIRE_WEAPON || spell == SPELL_ICE_WEAPON || spell == SPELL_SHOCK_WEAPON) {
    if (is_party_body(target)) enchant_weapon(target, spell);
    return;
  }
  if (const LastingRow *row = row_of(lasting_rows, spell)) return apply_lasting(target, *row, duration);
  if (const GrowingRow *row = row_of(growing_rows, spell)) return apply_growing(target, *row, duration);
  if (const HealRow *row = row_of(heal_rows, spell)) return apply_heal(target, *row);
  // The square is passed along as well, because some damage rows centre the camera on it and not
  // on the creature.
  if (const DamageRow *row = row_of(damage_rows, spell)) return apply_damage(target, *row, x, y);
  apply_special(target, spell, duration);
}
