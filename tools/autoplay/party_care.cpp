#include "autoplay/party_care.h"

#include <allegro.h>

#include <cstring>

#include "autoplay/play_helpers.h"
#include "base/game.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/exploration_view_state.h"
#include "characters/party_state.h"
#include "inventory/trade_state.h"
#include "inventory_screen/inventory_screen.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"

namespace autoplay {

namespace {


bool alive(const Character &c) { return c.name[0] && std::strcmp(c.name, "#NOTHING") != 0 && c.dead == 0; }

// The strengths of poison Weaken Poison turns into weaker ones; the others
// (already weakened) it leaves.
bool weakenable(int strength) { return strength == 1 || strength == 2 || strength == 30; }

// The most a minute of the poison's strength takes.
int poison_bite(int strength) {
  switch (strength) {
    case 1: return 8;
    case 2: return 39;
    case 3: return 3;
    case 4: return 19;
    case 30: return 199;
    case 31: return 99;
    default: return 0;
  }
}

int first_poisoned() {
  for (int m = 0; m < 8; ++m)
    if (alive(characters[m]) && characters[m].status[STATUS_POISONED] != 0) return m;
  return -1;
}

// The spell menu's castable spells of the member, in its order.
std::vector<int> castable(int member) {
  std::vector<int> list;
  Character &c = characters[member];
  const int count = game.spell_count < spell_table_size ? game.spell_count : spell_table_size;
  for (int p = 0; p < count; ++p)
    if (c.knows_spell(spell_table[p].spell_id) && spell_block_flags[member][spell_table[p].spell_id] != 1)
      list.push_back(p);
  return list;
}

// The member waiting to be chosen as the spell's target, and the cure in a
// pack: its carrier, its slot, and the member it is for.
int spell_target = -1;
int item_holder = -1, item_slot = -1, item_for = -1;

// The spell menu opened on its first entry (keypad 7), each initial's key
// stepping to the next spell of that initial: the presses to the spell.
bool spell_keys(std::vector<int> &keys, int caster, int target, int spell_id) {
  const std::vector<int> list = castable(caster);
  const int position = find_spell_index(spell_id);
  int wanted = -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == position) wanted = static_cast<int>(i);
  if (wanted < 0 || characters[caster].magic_points < spell_table[position].mp_cost) return false;
  const char initial = spell_table[position].name[0];
  int presses = 0;
  for (int i = 0; i != wanted;) {
    do i = (i + 1) % static_cast<int>(list.size());
    while (spell_table[list[i]].name[0] != initial);
    ++presses;
  }
  if (current_character != caster) send(keys, KEY_1 + caster, '1' + caster);
  send(keys, KEY_M, 'm');
  send(keys, KEY_1, '1');  // at the spell's own cost, once
  send(keys, KEY_7_PAD, 0);
  const char letter = static_cast<char>(initial - 'A' + 'a');
  for (int i = 0; i < presses; ++i) send(keys, KEY_A + (letter - 'a'), letter);
  send(keys, KEY_ENTER, 13);
  spell_target = target;
  return true;
}

// A cure a member carries for the poisoned one: a black orchid flower (the
// herbalist's, whose kind the party need not have learnt), or a potion of
// the spells known for what it is.
bool cures(const Item &item, int strength) {
  if (std::strcmp(item.name, "Black orchid flower") == 0) return true;
  if (!item.name[0] || std::strcmp(item.name, item.shown_name) != 0) return false;
  const int neutralise = find_spell_index(SPELL_NEUTRALISE_POISON), weaken = find_spell_index(SPELL_WEAKEN_POISON);
  auto potion = [&](int p) {
    return p >= 0 && std::strncmp(item.name, "Potion ", 7) == 0 && std::strcmp(item.name + 7, spell_table[p].item_suffix) == 0;
  };
  return potion(neutralise) || (weakenable(strength) && potion(weaken));
}

}  // namespace

bool cure_poison_keys(std::vector<int> &keys) {
  spell_target = -1;
  const int poisoned = first_poisoned();
  if (poisoned < 0) return false;
  const int strength = characters[poisoned].status[STATUS_POISONED];
  for (int c = 0; c < 8; ++c)
    if (alive(characters[c]) && spell_keys(keys, c, poisoned, SPELL_NEUTRALISE_POISON)) return true;
  if (weakenable(strength))
    for (int c = 0; c < 8; ++c)
      if (alive(characters[c]) && spell_keys(keys, c, poisoned, SPELL_WEAKEN_POISON)) return true;
  // His own cure first; another's passed to him, if he has room for it.
  for (int pass = 0; pass < 2; ++pass)
    for (int c = 0; c < 8; ++c) {
      if ((pass == 0) != (c == poisoned) || !alive(characters[c])) continue;
      if (pass == 1 && (backpack_full(characters[poisoned]) || !characters[poisoned].within_double_capacity())) continue;
      for (int s = 0; s < backpack_size; ++s)
        if (cures(characters[c].backpack[s], strength)) {
          item_holder = c;
          item_slot = s;
          item_for = poisoned;
          if (current_character != c) send(keys, KEY_1 + c, '1' + c);
          send(keys, KEY_I, 'i');
          return true;
        }
    }
  return false;
}

bool care_screen_keys(std::vector<int> &keys) {
  // "Choose target.": his number and Enter (a cast that failed asks nothing).
  if (spell_target >= 0 && choosing_member == 1) {
    send(keys, KEY_1 + spell_target, '1' + spell_target);
    send(keys, KEY_ENTER, 13);
    spell_target = -1;
    return true;
  }
  if (item_holder < 0) return false;
  const int row = list_row_of_slot(item_slot);
  if (current_character != item_holder || row < 0 || equipment_focus != 0) {
    send(keys, KEY_ESC, 27);
    item_holder = -1;
    return true;
  }
  if (item_holder != item_for && transfer_target != item_for) {
    send(keys, KEY_RIGHT, 0);
  } else if (cursor_on_row(keys, row)) {
    // Passed on (t), or eaten (e) or drunk (D) by him; the screen is left.
    if (item_holder != item_for) send(keys, KEY_T, 't');
    else if (std::strstr(characters[item_holder].backpack[item_slot].name, "Potion")) send(keys, KEY_D, 'D');
    else send(keys, KEY_E, 'e');
    send(keys, KEY_ESC, 27);
    item_holder = -1;
  }
  return true;
}

bool poison_outlived() {
  for (int m = 0; m < 8; ++m) {
    const Character &c = characters[m];
    if (!alive(c) || c.status[STATUS_POISONED] == 0) continue;
    const int minutes = party_spell_states[m][STATUS_POISONED];
    if (minutes <= 0 || c.hit_points <= minutes * poison_bite(c.status[STATUS_POISONED])) return false;
  }
  return true;
}

}  // namespace autoplay
