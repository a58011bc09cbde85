// The quest givers. Most of them follow their quest variables: each row of
// the table below says, for a range of values, which conversation runs from
// which node, what happens before it and what each answer brings. The
// givers with more to do have their own handlers (quest_giver_stories.cpp).
#include <climits>
#include <cstdint>

#include "base/utilities.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/party_state.h"
#include "items/item_generation.h"
#include "items/item_operations.h"
#include "levels/level_state.h"
#include "levels/map_view.h"
#include "map_turn/level_npcs.h"
#include "quests/quest_giver_steps.h"
#include "quests/talking.h"
#include "talk/conversation.h"
#include "towns/town_services.h"
#include "world_data/block_names.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"

namespace {

enum Op : uint8_t {
  op_none,
  op_set,           // quest variable a := b
  op_gold,          // a gold
  op_gift,          // a times the item (name, shown) with charges b
  op_random_items,  // a times generate_random_item (b, c)
  op_reveal,        // reveal_place_on_map (a, (b, c), tile d, home e)
  op_shop,          // the giver's shop of row a
  op_talk_from,     // the same conversation again from node a, result ignored
  op_state,         // the giver's state := a
  op_transform,     // people of kind a become kind b with state c
  op_redraw,
  op_stop,          // the talk ends here, without the common ending
};

struct Effect {
  Op op = op_none;
  int32_t a = 0, b = 0, c = 0, d = 0, e = 0;
  const char *name = nullptr, *shown = nullptr;
};

constexpr Effect set_var(int n, int value) { return {op_set, n, value}; }
constexpr Effect gold(int amount) { return {op_gold, amount}; }
constexpr Effect gift(const char *name, const char *shown = nullptr, int charges = 0, int count = 1) {
  return {op_gift, count, charges, 0, 0, 0, name, shown ? shown : name};
}
constexpr Effect reveal(int level, int x, int y, int tile, int home) { return {op_reveal, level, x, y, tile, home}; }
constexpr Effect shop(int row) { return {op_shop, row}; }
constexpr Effect talk_from(int node) { return {op_talk_from, node}; }
constexpr Effect state(int value) { return {op_state, value}; }
constexpr Effect redraw{op_redraw};
constexpr Effect stop{op_stop};

constexpr int32_t any_answer = INT32_MIN;
constexpr int32_t lowest = INT32_MIN, highest = INT32_MAX;
constexpr int no_variable = -1;

struct Answer {
  int32_t result = 0;  // any_answer: whatever the conversation handed back
  Effect effects[4];
};

struct Row {
  int16_t kind;
  int16_t var;
  int32_t lo, hi;  // quest_vars[var] in lo..hi
  int16_t var2;    // no_variable, or a second test
  int32_t lo2, hi2;
  const char *talk;  // null: no conversation
  int16_t node;
  Effect before[3];
  Answer answers[3];  // the first that fits applies
};

constexpr Answer grakhal_answers[3] = {{5002, {set_var(quest_goblin_leader, 2)}},
                                       {5003, {set_var(quest_goblin_leader, 3)}}};

// Rikka answers the same from every node.
constexpr Answer rikka_accepts = {666, {set_var(quest_cannibals, 1)}};
constexpr Answer rikka_rewards = {667,
                                  {set_var(quest_cannibals, 3), gold(10000), {op_random_items, 8, 8007, -1},
                                   gift("Wand of ice storm", "Bone wand", 35)}};

#define ONE(v) v, v
#define ALWAYS no_variable, 0, 0

// Rows of one kind are tried in order; the first whose values fit runs.
// A kind whose values fit no row gets only the common ending.
const Row rows[] = {
    // Grakhal the mayor: the goblin leader; the gold comes before the talk.
    {8, quest_goblin_leader, ONE(0), ALWAYS, "MayorOdrewold", 1, {}, {grakhal_answers[0], grakhal_answers[1]}},
    {8, quest_goblin_leader, 2, 3, ALWAYS, "MayorOdrewold2", 1, {}, {grakhal_answers[0], grakhal_answers[1]}},
    {8, quest_goblin_leader, ONE(4), ALWAYS, "MayorOdrewold3", 1, {gold(1500), set_var(quest_goblin_leader, 6)},
     {grakhal_answers[0], grakhal_answers[1]}},
    {8, quest_goblin_leader, ONE(5), ALWAYS, "MayorOdrewold3", 1, {gold(3000), set_var(quest_goblin_leader, 6)},
     {grakhal_answers[0], grakhal_answers[1]}},
    {8, quest_goblin_leader, ONE(6), ALWAYS, "MayorOdrewold4", 1, {}, {grakhal_answers[0], grakhal_answers[1]}},

    // Vanril the guard captain: Ba'Dong, once the goblin leader is paid for.
    {114, quest_goblin_leader, lowest, 5, ALWAYS, "Vanril", 1},
    {114, quest_goblin_leader, 7, highest, ALWAYS, "Vanril", 1},
    {114, quest_badong, ONE(0), ALWAYS, "Vanril2", 1, {}, {{666, {set_var(quest_badong, 1)}}}},
    {114, quest_badong, ONE(1), ALWAYS, "Vanril3", 1},
    {114, quest_badong, ONE(2), ALWAYS, "Vanril4", 1, {}, {{any_answer, {gold(2500), set_var(quest_badong, 3)}}}},
    {114, quest_badong, ONE(3), ALWAYS, "Vanril5", 1, {}, {{666, {reveal(0, 27, 13, -1, 1)}}}},
    {114, quest_badong, lowest, highest, ALWAYS, nullptr, 0, {stop}},

    // Ckarbol the ranger, when no dagger came back.
    {35, quest_yellow_dagger, ONE(0), ALWAYS, "Ckarbol", 1, {},
     {{5010, {set_var(quest_yellow_dagger, 1), reveal(0, 14, 26, -1, 6), talk_from(70)}}}},
    {35, quest_yellow_dagger, ONE(1), ALWAYS, "Ckarbol", 50},
    {35, quest_yellow_dagger, ONE(2), ALWAYS, "Ckarbol", 60},

    // Pico the mayor: the orcish chief, after Ckarbol's dagger came back.
    {34, quest_orcish_chief, ONE(1), ALWAYS, "Pico4", 1},
    {34, quest_orcish_chief, ONE(2), ALWAYS, "Pico", 40, {},
     {{any_answer,
       {redraw, gift("Letter to Genthar from Pico", nullptr, 1), set_var(quest_orcish_chief, 3), stop}}}},
    {34, quest_orcish_chief, ONE(3), ALWAYS, "Pico", 50},
    {34, quest_orcish_chief, lowest, highest, quest_yellow_dagger, ONE(2), "Pico2", 1, {},
     {{666,
       {gift("Scroll of heal critical wounds", nullptr, 0, 4), gift("Scroll of fireball", nullptr, 0, 3),
        set_var(quest_orcish_chief, 1)}}}},
    {34, quest_orcish_chief, lowest, highest, ALWAYS, "Pico", 1},

    // Thoi, the lost brother.
    {85, quest_lost_brother, ONE(2), ALWAYS, "Thoi2", 1, {},
     {{666, {state(NPC_PEACEFUL)}}, {667, {state(NPC_FOLLOWING)}}}},
    {85, quest_lost_brother, lowest, highest, ALWAYS, "Thoi", 1, {set_var(quest_lost_brother, 2)}},

    // Frederik, who wants the mayor of Cadar dead.
    {296, quest_mayor_of_cadar, ONE(2), ALWAYS, "Frederik", 50},
    {296, quest_mayor_of_cadar, ONE(3), ALWAYS, "Frederik", 60, {set_var(quest_mayor_of_cadar, 4)}},
    {296, quest_mayor_of_cadar, lowest, highest, ALWAYS, "Frederik", 70},

    // Ratchyr the farm owner: the bandit camp.
    {317, quest_bandit_camp, ONE(0), ALWAYS, "Ratchyr", 1, {},
     {{666, {set_var(quest_bandit_camp, 1), reveal(0, 88, 29, block_magic_forest, 64), talk_from(50)}}}},
    {317, quest_bandit_camp, ONE(1), ALWAYS, "Ratchyr", 60},
    {317, quest_bandit_camp, ONE(2), ALWAYS, "Ratchyr", 70, {gold(12000), set_var(quest_bandit_camp, 3)}},
    {317, quest_bandit_camp, ONE(3), ALWAYS, "Ratchyr", 80},

    // Charlene, once she follows the party; her first talk is the one below.
    {120, no_variable, 0, 0, ALWAYS, "Charlene", 1, {},
     {{666, {{op_transform, 120, 194, NPC_FOLLOWING}, redraw, stop}}, {667, {stop}}}},
    {194, quest_baron_tanthalas, ONE(0), ALWAYS, "Charlene", 60, {},
     {{666, {state(NPC_PEACEFUL)}}, {667, {state(NPC_FOLLOWING)}}}},
    {194, quest_baron_tanthalas, lowest, highest, ALWAYS, "Charlene", 70},

    // Baron Tanthalas upstairs in Buglurji, found with his four women.
    {123, quest_baron_upstairs, ONE(0), ALWAYS, "Tanthalas", 60, {},
     {{666, {gold(500), set_var(quest_baron_upstairs, 1)}},
      {667, {gold(1000), set_var(quest_baron_upstairs, 1)}},
      {any_answer, {set_var(quest_baron_upstairs, 1)}}}},
    {123, quest_baron_upstairs, ONE(1), ALWAYS, "Tanthalas", 130},
    {123, quest_baron_upstairs, lowest, highest, ALWAYS, nullptr, 0, {stop}},

    // Old Yannick: the ancient tomb; he keeps a shop.
    {51, quest_ancient_tomb, ONE(0), ALWAYS, "Yannick", 1, {},
     {{666, {shop(6)}}, {667, {reveal(0, 70, 7, block_hidden_entrance, 57), set_var(quest_ancient_tomb, 1), talk_from(30)}}}},
    {51, quest_ancient_tomb, ONE(1), ALWAYS, "Yannick", 40, {}, {{666, {shop(6)}}}},
    {51, quest_ancient_tomb, ONE(3), ALWAYS, "Yannick", 40, {}, {{666, {shop(6)}}}},
    {51, quest_ancient_tomb, ONE(2), ALWAYS, "Yannick", 50,
     {set_var(quest_ancient_tomb, 3), gift("Yannick's mushroom")}, {{666, {shop(6)}}}},
    {51, quest_ancient_tomb, lowest, highest, ALWAYS, nullptr, 0, {stop}},

    // Alisa the housemaid, when her ring did not come back.
    {322, quest_lost_ring, ONE(0), ALWAYS, "Alisa", 1, {}, {{666, {set_var(quest_lost_ring, 1)}}}},
    {322, quest_lost_ring, ONE(1), ALWAYS, "Alisa", 60},
    {322, quest_lost_ring, ONE(2), ALWAYS, "Alisa", 70},
    {322, quest_lost_ring, lowest, highest, ALWAYS, nullptr, 0, {stop}},

    // Guanno the mayor: the dwarves' gold; King Ganesha's talk re-arms the reward.
    {326, quest_guanno_reward, ONE(1), ALWAYS, "Guanno", 60, {set_var(quest_guanno_reward, 2)},
     {{any_answer, {gold(3000)}}}},
    {326, quest_guanno_reward, ONE(2), ALWAYS, "Guanno", 70},
    {326, quest_dwarves_gold, ONE(0), ALWAYS, "Guanno", 1, {},
     {{666, {reveal(0, 57, 50, block_cave, 67), set_var(quest_dwarves_gold, 1), talk_from(40)}}}},
    {326, quest_dwarves_gold, ONE(1), ALWAYS, "Guanno", 50},

    // Remu the mayor: the gift to Dukhada.
    {374, quest_remu_gift, ONE(0), ALWAYS, "Remu", 1, {},
     {{666, {set_var(quest_remu_gift, 1), gift("Remu's painting")}}}},
    {374, quest_remu_gift, ONE(1), ALWAYS, "Remu", 60},
    {374, quest_remu_gift, ONE(2), ALWAYS, "Remu", 70, {}, {{any_answer, {gold(4000), set_var(quest_remu_gift, 3)}}}},
    {374, quest_remu_gift, ONE(3), ALWAYS, "Remu", 80},

    // Rikka the mayor: the cannibals.
    {389, quest_cannibals, ONE(0), ALWAYS, "Rikka", 1, {}, {rikka_accepts, rikka_rewards}},
    {389, quest_cannibals, ONE(1), ALWAYS, "Rikka", 50, {}, {rikka_accepts, rikka_rewards}},
    {389, quest_cannibals, ONE(2), ALWAYS, "Rikka", 60, {}, {rikka_accepts, rikka_rewards}},
    {389, quest_cannibals, ONE(3), ALWAYS, "Rikka", 70, {}, {rikka_accepts, rikka_rewards}},

    // Elgar the hermit: five groups of mushroom men.
    {371, quest_mushroom_groups_defeated, 5, highest, quest_mushroom_men, ONE(2), "Elgar", 80},
    {371, quest_mushroom_groups_defeated, 5, highest, ALWAYS, "Elgar", 70, {},
     {{any_answer,
       {set_var(quest_mushroom_men, 2), gift("Glowing fungus", nullptr, 0, 2), gift("Black mushroom", nullptr, 0, 4)}}}},
    {371, quest_mushroom_groups_defeated, lowest, 4, quest_mushroom_men, ONE(0), "Elgar", 1, {},
     {{666, {set_var(quest_mushroom_men, 1), gift("Black mushroom")}}}},
    {371, quest_mushroom_groups_defeated, lowest, 4, quest_mushroom_men, ONE(1), "Elgar", 60},

    // Hidebor the royal counsellor: the phantom of the wine cellar.
    {485, quest_phantom, ONE(0), ALWAYS, "Hidebor", 1, {},
     {{666,
       {set_var(quest_phantom, 1), set_var(quest_phantom_hours, 24), gift("Royal wine cellar's key", nullptr, 432)}}}},
    {485, quest_phantom, ONE(1), ALWAYS, "Hidebor", 70},
    {485, quest_phantom, ONE(2), ALWAYS, "Hidebor", 80, {set_var(quest_phantom, 3)},
     {{any_answer, {redraw, gift("+2 Eternium dagger of mana", "Strange dagger", 432), gold(5000), stop}}}},
    {485, quest_phantom, ONE(3), ALWAYS, "Hidebor", 90},
    {485, quest_phantom, lowest, highest, ALWAYS, nullptr, 0, {stop}},

    // Wardel the priest, until he falls silent.
    {508, quest_wardel_silenced, ONE(0), ALWAYS, "Wardel", 1},
    {508, quest_wardel_silenced, lowest, highest, ALWAYS, nullptr, 0, {stop}},
};

#undef ONE
#undef ALWAYS

int fits(int var, int32_t lo, int32_t hi) {
  if (var == no_variable) return 1;
  return quest_vars[var] >= lo && quest_vars[var] <= hi;
}

// Returns 0 when the talk ends here.
int apply(const Effect &e, int slot, const char *talk) {
  switch (e.op) {
    case op_none: break;
    case op_set: quest_vars[e.a] = e.b; break;
    case op_gold: party_gold += e.a; break;
    case op_gift:
      for (int k = 0; k < e.a; ++k) give_gift(e.name, e.shown, e.b);
      break;
    case op_random_items:
      for (int k = 0; k < e.a; ++k) add_item(current_character, generate_random_item(e.b, e.c));
      break;
    case op_reveal: reveal_place_on_map(e.a, e.b, e.c, e.d, e.e); break;
    case op_shop: open_shop_of(slot, e.a); break;
    case op_talk_from: giver_talk(slot, talk, e.a); break;
    case op_state: level_npcs[slot].state = e.a; break;
    case op_transform: transform_creatures(e.a, e.b, e.c); break;
    case op_redraw: redraw_screen(0); break;
    case op_stop: return 0;
  }
  return 1;
}

// Returns 0 when the talk ended without the common ending.
int run_row(const Row &row, int slot) {
  for (const Effect &e : row.before)
    if (!apply(e, slot, row.talk)) return 0;
  if (!row.talk) return 1;
  const int result = giver_talk(slot, row.talk, row.node);
  for (const Answer &a : row.answers) {
    if (a.result == 0) break;
    if (a.result != any_answer && a.result != result) continue;
    for (const Effect &e : a.effects)
      if (!apply(e, slot, row.talk)) return 0;
    break;
  }
  return 1;
}

// The first fitting row of the kind, then the common ending.
void follow_quest_rows(int slot, int kind) {
  for (const Row &row : rows) {
    if (row.kind != kind || !fits(row.var, row.lo, row.hi) || !fits(row.var2, row.lo2, row.hi2)) continue;
    if (run_row(row, slot)) redraw_screen(0);
    return;
  }
  redraw_screen(0);
}

}  // namespace

int giver_talk(int slot, const char *talk_name, int node) {
  return giver_talk_as(slot, level_npcs[slot].name, talk_name, node);
}

// The speaker is set for every talk: the runner leaves its last drawn line,
// not the name, in the shared line buffer, and a map shown between two talks
// writes over it too.
int giver_talk_as(int slot, const char *speaker, const char *talk_name, int node) {
  copy_text(text_line_buffer, speaker);
  conversation_node = node;
  return run_conversation(talk_name, level_npcs[slot].portrait_x, level_npcs[slot].portrait_y);
}

void give_gift(const char *true_name, const char *shown_name, int charges) {
  add_item(current_character, make_item(true_name, shown_name, static_cast<int16_t>(charges)));
}

void talk_to_quest_giver(int slot, int kind) {
  switch (kind) {
    case 30: talk_to_loran(slot); return;
    case 40: talk_to_genthar(slot); return;
    case 82: talk_to_thui(slot); return;
    case 122: talk_to_baron(slot); return;
    case 214: talk_to_scotia(slot); return;
    case 336: talk_to_vosker(slot); return;
    case 325: talk_to_venla(slot); return;
    case 349: talk_to_ganesha(slot); return;
    case 380: talk_to_galori(slot); return;
    case 388: talk_to_calma(slot); return;
    case 35:
      if (ckarbol_takes_dagger(slot)) return;
      break;
    case 322:
      if (alisa_takes_ring(slot)) return;
      break;
    default: break;
  }
  follow_quest_rows(slot, kind);
}
