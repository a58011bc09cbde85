// The lasting states worn items give, and resistances.
#include "characters/worn_effects.h"

#include <cstring>

#include "base/mode_words.h"
#include "base/utilities.h"
#include "bodies/battle_creatures.h"
#include "bodies/body_values.h"
#include "characters/character.h"
#include "characters/races.h"
#include "items/type_scan.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"

// Rebuilds the lasting states that worn items and race give a party member, and works out
// resistances in percent. apply_worn_item_effects first clears the states marked as item-given and
// then grants those the present equipment earns, so it has to run again after a change of
// equipment. resistance_value sums race, status and worn items for a party member, with
// item_resistances reading each item's name, and takes another path for battle creatures, whose
// indexes start at 8. Party members use the same index 0..7 in characters, in party_spell_states
// and among the battle creatures.
static int party_index_of(const Character &c) {
  long i = &c - characters;
  // A record that does not lie in characters is identified by the index it carries itself.
  if (i >= 0 && i < 9) return (int)i;
  return c.own_index;
}

// Clearing comes before granting: the state of an item taken off disappears, while that of an item
// still worn is cleared and set again. Two calls in a row give the same result.
void apply_worn_item_effects(Character &c) {
  if (std::strcmp(c.name, "#NOTHING") == 0) return;
  int member = party_index_of(c);
  // Only the eight party members have lasting states.
  if (member < 0 || member > 7) return;
  int32_t *states = party_spell_states[member];
  // Cleared on each rebuild; the ring test further down sets it again while the ring is worn.
  c.values[VALUE_SATIATED] = 0.0;
  for (int s = 0; s < status_count; s++) {
    // States with another marker, such as those of a running spell, are left alone.
    if (states[s] != spell_state_from_item) continue;
    states[s] = 0;
    c.status[s] = 0;
    // During a battle the creature entry holds its own copy of the effect, which would otherwise
    // outlast the item.
    if (battle_flag == 1) set_battle_creature_effect(member, s, 0);
  }
  // Writes the marker and the status together. Without the marker the next rebuild would not find
  // the state and it would stay for good. A grant also replaces the marker of a spell already
  // running, so that state then ends with the item.
  auto grant = [&](int s) {
    states[s] = spell_state_from_item;
    c.status[s] = 1;
  };
  // A troll needs no item for this, but the state carries the item marker and so must be granted
  // anew on each rebuild.
  if (c.race == RACE_TROLL) grant(STATUS_REGENERATION);
  if (c.wears_item_with("of regeneration")) grant(STATUS_REGENERATION);
  if (c.wears_item_with("of invisibility") || c.wears_item_with("PoPo's")) {
    grant(STATUS_INVISIBLE);
    // The clearing loop may just have zeroed this effect on the battle creature, so it is set
    // again.
    if (battle_flag == 1) set_battle_creature_effect(member, STATUS_INVISIBLE, 1);
  }
  if (c.wears_item_with("of giant strength")) grant(STATUS_GIANT_STRENGTH);
  if (c.wears_item_with("of repel undead")) {
    grant(SPELL_REPEL_UNDEAD);
    if (battle_flag == 1) set_battle_creature_effect(member, SPELL_REPEL_UNDEAD, 1);
  }
  if (c.wears_item_with("of levitation")) grant(SPELL_LEVITATION);
  if (c.wears_item_with("The Ring of Satiation")) c.values[VALUE_SATIATED] = 1.0;
  const char *right = c.worn[WORN_RIGHT_HAND].name;
  if (is_exactly(right, "The Clubbo")) {
    grant(STATUS_MAGIC_ARMOUR);
    grant(STATUS_GIANT_STRENGTH);
  }
  if (is_exactly(right, "Felo")) grant(STATUS_GIANT_STRENGTH);
  if (is_exactly(c.worn[WORN_HELMET].name, "Felix's helm")) grant(SPELL_BLESS);
  if (is_exactly(c.worn[WORN_CLOAK].name, "The assassin's cloak")) grant(STATUS_INVISIBLE);
  if (is_exactly(c.worn[WORN_NECK].name, "Amulet of Choujin")) grant(SPELL_LEVITATION);
  // This test reads the shown name, the one above the true name, and the two spell the capitals
  // differently. Either match is enough.
  if (is_exactly(c.worn[WORN_CLOAK].shown_name, "The Assassin's Cloak")) grant(STATUS_INVISIBLE);
}

// Adds up what the words in the shown name give for one kind of harm. The sum is not capped here:
// an obsidian item "of fire resistance" gives 40 + 10 = 50 against fire, but only the 10 against
// cold.
int item_resistances(const Item &item, int kind) {
  const char *n = item.shown_name;
  int r = 0;
  switch (kind) {
    case HARM_FIRE:
      // This assigns instead of adding, so it has to stay the first test of its case; placed later
      // it would drop what was added before it. The other kinds follow the same pattern.
      if (has_word(n, "of fire resistance")) r = 40;
      if (has_word(n, "of fire tolerance")) r += 20;
      if (has_word(n, "of fire immunity")) r += 100;
      if (is_exactly(n, "Bonku's cap")) r += 50;
      if (is_exactly(n, "The Elemental Shield")) r += 50;
      if (is_exactly(n, "The Elemental Gauntlets")) r += 50;
      if (is_exactly(n, "Badori's helmet")) r += 10;
      break;
    case HARM_COLD:
      if (has_word(n, "of cold resistance")) r = 40;
      if (has_word(n, "of cold tolerance")) r += 20;
      if (has_word(n, "of cold immunity")) r += 100;
      if (is_exactly(n, "The Elemental Shield")) r += 50;
      if (is_exactly(n, "The Elemental Gauntlets")) r += 50;
      if (is_exactly(n, "Seldar's boots")) r += 25;
      break;
    case HARM_MAGIC:
      if (has_word(n, "of magic resistance")) r = 40;
      if (has_word(n, "of magic tolerance")) r += 20;
      if (has_word(n, "of magic immunity")) r += 100;
      if (is_exactly(n, "The Devotee's Amulet")) r += 100;
      if (is_exactly(n, "The Staff of Orion")) r += 30;
      if (is_exactly(n, "Alvar's coat")) r += 95;
      break;
    case HARM_SHOCK:
      if (has_word(n, "of shock resistance")) r = 40;
      if (has_word(n, "of shock tolerance")) r += 20;
      if (has_word(n, "of shock immunity")) r += 100;
      if (is_exactly(n, "Yakko's mace")) r += 40;
      break;
    case HARM_POISON:
      if (has_word(n, "of poison resistance")) r = 40;
      if (has_word(n, "of poison tolerance")) r += 20;
      if (has_word(n, "of poison immunity")) r += 100;
      if (has_word(n, "The Spidersword")) r += 40;
      if (is_exactly(n, "Felix's helm")) r += 50;
      if (is_exactly(n, "Perzel's sword")) r += 30;
      if (is_exactly(n, "The Ring of Rats")) r += 3;
      break;
    case HARM_FEAR:
      if (has_word(n, "of braveness")) r = 30;
      if (is_exactly(n, "The Sword of Hector")) r += 75;
      break;
    default: break;
  }
  // From here on the words count for every kind of harm, fear included, on top of the result of
  // the switch.
  if (has_word(n, "of resistance")) r += 20;
  if (has_word(n, "of tolerance")) r += 10;
  if (has_word(n, "obsidian")) r += 10;
  if (has_word(n, "of immunity")) r += 100;
  if (is_exactly(n, "The Adamantium Plate")) r += 20;
  if (is_exactly(n, "Destrilor's crown")) r += 25;
  if (is_exactly(n, "Amulet of Choujin")) r += 30;
  if (is_exactly(n, "The Cleric's Cloak")) r += 5;
  return r;
}

// Cuts the top only; a negative resistance passes through unchanged.
static int cut_at_100(int v) { return v > 100 ? 100 : v; }

// The battle creature's side of resistance_value. The sum may exceed 100, as 75 with a fire shield
// gives 115, and the caller cuts it.
static int creature_resistance(int index, int kind) {
  bool undead = test_creature_flag(index, "UND") != 0;
  switch (kind) {
    case HARM_FIRE:
      return battle_creature_resistance(index, 0) + (battle_creature_effect(index, STATUS_FIRE_SHIELD) > 0 ? 40 : 0);
    case HARM_COLD:
      return battle_creature_resistance(index, 1) + (battle_creature_effect(index, STATUS_COLD_SHIELD) > 0 ? 40 : 0);
    case HARM_MAGIC: return undead ? 100 : battle_creature_resistance(index, 2);
    case HARM_SHOCK:
      return battle_creature_resistance(index, 3) + (battle_creature_effect(index, STATUS_SHOCK_SHIELD) > 0 ? 40 : 0);
    case HARM_POISON: return undead ? 100 : battle_creature_resistance(index, 4);
    // Fear has no entry of its own for creatures and uses the same one as magic.
    case HARM_FEAR: return undead ? 100 : battle_creature_resistance(index, 2);
    default: return 0;
  }
}

// Indexes from 8 up go to the battle creatures and negative ones give 0, so characters is read for
// 0..7 only.
int resistance_value(int index, int kind) {
  if (index >= 8) return cut_at_100(creature_resistance(index, kind));
  if (index < 0) return 0;
  Character &c = characters[index];
  // Entries 380 to 383 are read as signed numbers, so they can lower a resistance as well as raise
  // it.
  int16_t *signed_status = reinterpret_cast<int16_t *>(c.status);
  int64_t value = 0;  // wide: willpower comes from the save
  switch (kind) {
    case HARM_FIRE:
      value = race_resistance(c.race, 0) + signed_status[382] + (c.status[STATUS_FIRE_SHIELD] > 0 ? 40 : 0);
      break;
    case HARM_COLD:
      value = race_resistance(c.race, 1) + signed_status[383] + (c.status[STATUS_COLD_SHIELD] > 0 ? 40 : 0);
      break;
    case HARM_MAGIC: {
      // Each point of willpower above 10 adds one percent: 17 gives 7, while 8 gives 0 and no
      // penalty.
      int64_t will = int64_t{c.effective_willpower()} - 10;
      value = (will > 0 ? will : 0) + race_resistance(c.race, 2) + signed_status[380];
      if (is_exactly(c.worn[WORN_LEFT_HAND].shown_name, "The Defender Of The Faith") && c.alignment == 2)
        value += 66;
      break;
    }
    case HARM_SHOCK:
      value = race_resistance(c.race, 3) + (c.status[STATUS_SHOCK_SHIELD] > 0 ? 40 : 0) + signed_status[381];
      break;
    case HARM_POISON: value = race_resistance(c.race, 4); break;
    case HARM_FEAR:
      // Three percent for each point of willpower above 5, so 15 gives 30. A golem's 100 replaces
      // this figure whatever its willpower is.
      value = 3 * (int64_t{c.effective_willpower()} - 5);
      if (value < 0) value = 0;
      if (c.race == RACE_GOLEM) value = 100;
      break;
    default: break;
  }
  // Items add up across all worn slots, two of 40 giving 80. Slots with an empty name are passed
  // over.
  for (const Item &item : c.worn)
    if (item.name[0]) value += item_resistances(item, kind);
  // The wide sum is brought into int range first and then cut at 100.
  return cut_at_100(clamp_to_int(value));
}

// An index outside 0..8 answers 0 before the array is touched.
static int worn_contains(int index, int slot, const char *text) {
  if (index < 0 || index > 8) return 0;
  return has_word(characters[index].worn[slot].name, text) ? 1 : 0;
}
int right_ring_contains(int index, const char *text) { return worn_contains(index, WORN_RIGHT_RING, text); }
int left_ring_contains(int index, const char *text) { return worn_contains(index, WORN_LEFT_RING, text); }
int neck_item_contains(int index, const char *text) { return worn_contains(index, WORN_NECK, text); }
