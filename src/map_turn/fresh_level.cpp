/*
 * Finishes a level on its first entry: it varies the floor, names the people, turns placeholder
 * items into real ones and hands the items lying under a person to that person. The steps work on
 * the shared tables of the current level, so current_level and those tables must be filled
 * beforehand. Placeholders have to be resolved before the items are handed over, because only
 * ground_items is searched for them and an item already in a person's list would keep its
 * placeholder word. Personal names pass through text_line_buffer, which each new name overwrites.
 */
#include "map_turn/fresh_level.h"

#include <strings.h>

#include <cstdio>
#include <cstring>

#include "base/utilities.h"
#include "bestiary/creature_kinds.h"
#include "bestiary/creature_template.h"
#include "items/ground_items.h"
#include "items/item_generation.h"
#include "items/item_types.h"
#include "levels/level_state.h"
#include "world_data/block_names.h"
#include "world_data/level_numbers.h"

namespace {

const char *const women_names[8] = {"Ariel", "Alisa", "Lasol", "Misao", "Halla", "Silya", "Naieth", "Gambina"};

// random_person_name draws its index with the bare number 95, so a change in the length of this
// list must be made there too, as with the 8 of the women's names.
const char *const person_names[95] = {
    "Waldemar", "Fran",     "Beck",     "Jaskh",    "Warvel",  "Erebor",     "Daroh",     "Jarkho",  "Cuvatu",
    "Nidros",   "Atbaro",   "Lubbock",  "Angkor",   "Tahna",   "Himeji",     "Gary",      "Gwad",    "Levrak",
    "Ravon",    "Norsuh",   "Siam",     "Kweck",    "Raffo",   "Epiclethos", "Rumu",      "Hitro",   "Baluk",
    "Misao",    "Halla",    "Tranko",   "Ronst",    "Trandres", "Jougo",     "Khil",      "Namros",  "Bringa",
    "Ariel",    "Bregil",   "Braegil",  "Naieth",   "Sceolan", "Wythwethyl", "Orion",     "Gwandor", "Typh",
    "Laen",     "Thalandor", "Sre's",   "Damanian", "Grun",    "Arghet",     "Wulfgar",   "Dral",    "Dimmu",
    "Inga",     "Wilhelm",  "Brom",     "Brum",     "Brem",    "Wolfgar",    "Gimli",     "Raygan",  "Stoan",
    "Bali",     "Buli",     "Buri",     "Creb",     "Yosh",    "Indo",       "Saigon",    "Crap",    "Domph",
    "Dhago",    "Ydiar",    "Quakwo",   "Damon",    "Pete",    "Sami",       "Kami",      "Pami",    "Ransu",
    "Ronja",    "Hakito",   "Maluk",    "Kalbuk",   "Dham",    "Jesber",     "Masao",     "Idag",    "Iwan",
    "Brank",    "Blaksab",  "Juno",     "Beg",      "Bhak",
};

// The floor Blocks drawn in a second way on half of their cells.
struct FloorVariant {
  uint32_t from;
  uint32_t to;
};
const FloorVariant floor_variants[] = {{block_bush, block_bush_variant},
                                       {block_hills, block_hills_variant},
                                       {block_bare_ground, block_bare_ground_variant},
                                       {block_dungeon_floor, block_dungeon_floor_variant}};

// Only kinds in this list reach name_townsperson. The three shorter lists below merely choose a
// title and are subsets of it; a kind added to one of them must be added here as well, or it keeps
// its template name. Kinds without a special title become townsmen.
const int townsfolk_kinds[] = {1,   2,   3,   4,   5,   6,   21,  43,  44,  45,  46,  47,  55,  62,  63,  64,
                               69,  70,  71,  72,  73,  74,  75,  78,  79,  100, 108, 227, 299, 300, 301, 302,
                               303, 304, 347, 352, 353, 391, 392, 393, 394, 395, 396, 397, 398, 399, 489};
const int housewife_kinds[] = {64, 73, 74, 75, 78, 393, 394};
const int child_kinds[] = {6, 69, 395, 489};
const int townswoman_kinds[] = {5, 44, 45, 46, 299, 300, 302, 303, 391, 392};

// How many random-talk variants the townsfolk of a level can be given.
struct TalkVariants {
  // The variant is drawn from 0 to count - 1, so level 1 hands out 0 to 34. On a level without an
  // entry the talk variant stays as it was.
  int level;
  int count;
};
const TalkVariants talk_variants[] = {{1, 35},  {35, 35}, {4, 23},  {6, 23},  {31, 18}, {57, 18},
                                      {64, 17}, {34, 14}, {30, 12}, {67, 34}, {68, 34}, {107, 34}};

template <int N>
int listed(const int (&list)[N], int value) {
  for (int v : list)
    if (v == value) return 1;
  return 0;
}

void name_with_title(LevelNpc &npc, int kind, const char *title) {
  random_person_name(kind);
  std::snprintf(npc.name, sizeof npc.name, "%s%s", text_line_buffer, title);
}

void name_townsperson(LevelNpc &npc, int k, int level) {
  random_person_name(0);
  copy_text(npc.name, text_line_buffer);
  // On these levels the captives get neither a personal name nor a talk variant.
  if (level == level_slug_3 || level == level_frog_2 || level == level_frog_3) {
    copy_text(npc.name, "Prisoner");
    return;
  }
  // The name is rebuilt from this copy, since snprintf must not read from the buffer it writes to.
  char first[40];
  copy_text(first, npc.name);
  if (level == level_mine_3) {
    std::snprintf(npc.name, sizeof npc.name, "%s the villager", first);
    npc.talk_variant = random(12);
    return;
  }
  const char *title = " the townsman";
  if (k == kind_prostitute)
    title = " the prostitute";
  else if (listed(housewife_kinds, k))
    title = " the housewife";
  else if (listed(child_kinds, k))
    title = " the child";
  else if (listed(townswoman_kinds, k))
    title = " the townswoman";
  else if (k == kind_captive)
    title = level == level_gitala ? " the slave" : nullptr;
  if (title)
    std::snprintf(npc.name, sizeof npc.name, "%s%s", first, title);
  else
    copy_text(npc.name, "Prisoner");
  for (const TalkVariants &t : talk_variants)
    if (t.level == level) {
      npc.talk_variant = random(t.count);
      break;
    }
}

// The order of the tests matters: exceptions for a single kind or level come before the general
// townsfolk list, which would otherwise claim them. Whoever matches nothing gets the plain name of
// the creature template, replacing any name the level gave.
void name_npc(LevelNpc &npc, int level) {
  int k = npc.template_;
  if (k == kind_guard || k == kind_guard_archer || k == kind_dwarven_guard) {
    name_with_title(npc, 0, " the guard");
  } else if (k == kind_lucina && level == level_slug_3) {
    // The designer's name gets the word, cut at the end of the field.
    char given[40];
    copy_text(given, npc.name);
    std::snprintf(npc.name, sizeof npc.name, "%sPrisoner", given);
  } else if (k == kind_castlemaid) {
    name_with_title(npc, 1, " the castlemaid");
  } else if (k == kind_man && level == level_frog_1) {
    copy_text(npc.name, "Blostok the farmer");
  } else if (k != kind_lucina && listed(townsfolk_kinds, k)) {
    name_townsperson(npc, k, level);
  } else {
    copy_text(npc.name, creature_template(k).Name);
  }
}

struct BookLevels {
  int lowest;
  int highest;
};
// Indexed by the size of the placeholder, held within 0 to 10: size 5 asks for a book of level 3
// to 5, and sizes 8 to 10 all give 4 to 9.
const BookLevels book_levels[11] = {{0, 1}, {1, 2}, {1, 3}, {2, 3}, {2, 4}, {3, 5},
                                    {3, 6}, {4, 7}, {4, 9}, {4, 9}, {4, 9}};

struct RandomWord {
  const char *word;
  int slot_kind;
};
const RandomWord random_words[] = {
    {"RANDOM", -1},     {"RANDOMWEAPON", 4}, {"RANDOMARMOUR", 3}, {"RANDOMARMOR", 3},
    {"RANDOMRING", 6},  {"RANDOMAMULET", 1}, {"RANDOMSHIELD", 5}, {"RANDOMHELM", 9},
};

// The whole name must match, in either case of letters, so RANDOM does not also catch RANDOMRING
// and the order of the tests is free.
int is_word(const Item &item, const char *word) { return strcasecmp(item.name, word) == 0; }

// Everything else in the placeholder stays, its cell on the map and its charges included.
void take_names(Item &item, const Item &made) {
  copy_text(item.name, made.name);
  copy_text(item.shown_name, made.shown_name);
}

void take_names_and_charges(Item &item, const Item &made) {
  take_names(item, made);
  item.charges = made.charges;
}

// Size 0 gives 2 to 31 coins and size 3 gives 250 to 349. From size 15 on the 50 is no longer
// taken off, so 15 gives 1500 to 1599.
int money_amount(int c) {
  if (c < 0) return 1;
  if (c == 0) return 2 + random(30);
  if (c <= 14) return 100 * c - 50 + random(100);
  return 100 * c + random(100);
}

// The charges of a placeholder hold its size, which is read before the made item can overwrite it.
// An item whose name is no known word is left untouched.
void resolve_placeholder(Item &item) {
  int c = item.charges;
  if (is_word(item, "MONEY")) {
    char coins[60];
    std::snprintf(coins, sizeof coins, "%d coins", money_amount(c));
    copy_text(item.name, coins);
    copy_text(item.shown_name, coins);
    item.charges = 0;
    return;
  }
  if (is_word(item, "RANDOMFOOD")) return take_names_and_charges(item, random_food());
  if (is_word(item, "mush")) return take_names_and_charges(item, random_herb(2));
  if (is_word(item, "herb")) return take_names_and_charges(item, random_herb(1));
  if (is_word(item, "herbmush")) return take_names_and_charges(item, random_herb(0));
  for (const RandomWord &w : random_words) {
    if (!is_word(item, w.word)) continue;
    // A negative size counts as 0, which is junk.
    int code = c <= 0 ? GEN_JUNK : (c <= 8 ? 8000 + c : 8008);
    return take_names_and_charges(item, generate_random_item(code, w.slot_kind));
  }
  if (is_word(item, "randomunique")) return take_names(item, random_artefact(2));
  if (is_word(item, "RANDOMBOOK") || is_word(item, "RANDOMSPELLBOOK")) {
    const BookLevels &b = book_levels[c < 0 ? 0 : (c > 10 ? 10 : c)];
    return take_names(item, random_book(b.lowest, b.highest));
  }
  // The size is the middle of the range asked for: size 3 asks for a wand of 2 to 4.
  if (is_word(item, "RANDOMWAND")) return take_names_and_charges(item, random_wand(c - 1, c + 1));
  if (is_word(item, "RANDOMGEM")) return take_names_and_charges(item, random_gem(c + 1));
  if (is_word(item, "RANDOMSCROLL")) return take_names(item, random_scroll(0, c + 1));
  if (is_word(item, "RANDOMPOTION")) return take_names(item, random_potion(0, c + 1));
  if (is_word(item, "RANDOMELIXIR")) return take_names(item, random_elixir());
}

}  // namespace

void random_person_name(int kind) {
  if (kind == 1)
    copy_text(text_line_buffer, women_names[random(8)]);
  else
    copy_text(text_line_buffer, person_names[random(95)]);
}

void vary_floor_tiles() {
  for (int i = 0; i < level_grid_cells; ++i) {
    explored_cells[i] = 0;
    for (const FloorVariant &v : floor_variants) {
      if (level_map[i] != v.from) continue;
      if (random(100) < 50) level_map[i] = v.to;
      // A cell is looked up once; its new Block must not be matched again by a later pair.
      break;
    }
  }
}

void name_level_npcs() {
  // Slots of kind_no_person are empty and stay unnamed.
  for (LevelNpc &npc : level_npcs)
    if (npc.template_ != kind_no_person) name_npc(npc, current_level);
}

void resolve_level_item_placeholders() {
  for (Item &item : ground_items)
    if (item.name[0] != 0) resolve_placeholder(item);
}

// The list of a person has the same index as the person's slot. If two people share a cell, the
// one in the lower slot takes the items first.
void give_floor_items_to_npcs() {
  for (int i = 0; i < level_npc_capacity; ++i) {
    const LevelNpc &npc = level_npcs[i];
    if (npc.template_ == kind_no_person) continue;
    for (int g = 0; g < ground_item_capacity; ++g) {
      Item &item = ground_items[g];
      if (item.name[0] == 0 || item.x != npc.x || item.y != npc.y) continue;
      ItemList &list = item_lists[i];
      int free_slot = -1;
      for (int s = 0; s < item_list_capacity; ++s)
        if (list.items[s].x == -1) {
          free_slot = s;
          break;
        }
      // With a full list the remaining items stay on the floor.
      if (free_slot < 0) break;
      // The item is copied before the ground slot is cleared, because item refers to that very
      // slot. In a list x no longer holds a map column: -1 marks a free place, and the 1 marks
      // this one as taken.
      list.items[free_slot] = item;
      list.items[free_slot].x = 1;
      remove_ground_item(g);
    }
  }
}
