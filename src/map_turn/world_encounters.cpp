// Meetings on the world maps: the group met on the terrain under the party,
// the question chat, fight or evade, the travelling traders and their
// trade, the bandits' toll and the strange man.
#include "map_turn/world_encounters.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "base/utilities.h"
#include "bestiary/creature_template.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/inventory_entry.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "characters/skills.h"
#include "inventory/trade_state.h"
#include "items/item_generation.h"
#include "items/item_operations.h"
#include "levels/battle_entry.h"
#include "levels/level_state.h"
#include "levels/map_view.h"
#include "levels/world_maps.h"
#include "map_turn/fresh_level.h"
#include "talk/conversation.h"
#include "ui/keys.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "ui/text_drawing.h"
#include "world_data/block_names.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace {

constexpr int bandits_who_talk = 1;  // talk_variant of a bandit group with a word to say
constexpr int undefined_attack_skill = 150;

constexpr int result_trade = 666;
constexpr int result_attack = 667;
constexpr int result_left = -2;
constexpr int result_bandits_fight = 5006;
constexpr int result_bandits_paid = 5007;
constexpr int result_frederik_helps = 666;
constexpr int result_frederik_fight = 667;
constexpr int merchant_again_node = 30;
constexpr int travelling_trader_code = 6000;  // the service code of a trader met on the road
constexpr int trader_outside_shops = 666;     // no shop row sets his prices

// A rare group's kind is drawn again when unfit; after this many draws the
// table's own group stays.
constexpr int rare_kind_draws = 1000;

enum Who { GROUP, LEVEL_PERSON, MERCHANT, FARMER, STRANGE_MAN };

struct Meeting {
  Who who = GROUP;
  int kind = 0;
  int size = 0;
  bool chat = false;
  int slot = group_world_encounter;  // the group record fought
};


bool one_of(int b, std::initializer_list<int> ids) {
  for (int id : ids)
    if (b == id) return true;
  return false;
}

bool wet_ground(int b) { return one_of(b, {61, 96, 98}); }
bool desert(int b) { return one_of(b, {993, 994, 997}); }
bool wild_land(int b) { return one_of(b, {0, 2, 33, 62, 130, 609, 688, 995}); }

// The group of the Block and level; none when the Block has no table there.
void table_group(int b, Meeting &m) {
  struct Row {
    int kind, base, spread;
  };
  auto take = [&m](const Row &r) {
    m.kind = r.kind;
    m.size = r.base + random(r.spread);
  };
  if (wet_ground(b)) {
    static const Row tamvorisk[] = {{52, 4, 3}, {169, 3, 2}, {187, 3, 2}};
    static const Row anhsirk[] = {{52, 4, 20}, {169, 3, 20}, {76, 4, 20}};
    if (current_level == level_tamvorisk_map) take(tamvorisk[random(3)]);
    else if (current_level == level_anhsirk_map) take(anhsirk[random(3)]);
    return;
  }
  if (desert(b)) {
    static const Row sands[] = {{152, 5, 20}, {174, 5, 20}, {185, 5, 20}, {53, 5, 20}};
    take(sands[random(4)]);
    return;
  }
  if (wild_land(b)) {
    static const Row tamvorisk[] = {{20, 1, 2}, {58, 3, 2}, {94, 5, 5}, {18, 6, 6}, {32, 3, 3}};
    static const Row ralos[] = {{250, 4, 20}, {451, 4, 10}, {289, 4, 2}, {411, 4, 3}, {501, 2, 2}};
    static const Row anhsirk[] = {{218, 2, 6}, {219, 2, 6}, {220, 2, 6}, {221, 4, 6}, {77, 2, 4}, {454, 2, 10}};
    if (current_level == level_tamvorisk_map) {
      take(tamvorisk[random(5)]);
    } else if (current_level == level_ralos_map) {
      int r = random(5);
      // Once the iceman king is dead the icemen are gone; polar bears roam there.
      if (r == 2 && quest_vars[quest_icemen] >= 2) take({451, 4, 10});
      else take(ralos[r]);
    } else if (current_level == level_anhsirk_map) {
      take(anhsirk[random(6)]);
    }
  }
}

bool rare_kind_fits(int kind) {
  const CreatureTemplate &t = creature_template(kind);
  return kind != kind_no_person && t.NotRandom != 1 && t.AttackSkill != undefined_attack_skill;
}

// One time in seventy any creature of the table roams there instead.
void maybe_rare_group(Meeting &m) {
  if (random(70) != 15) return;
  int kind = random(400);
  for (int draw = 0; !rare_kind_fits(kind); ++draw) {
    if (draw == rare_kind_draws) return;
    kind = random(500);
  }
  m.kind = kind;
  m.size = 1 + random(3);
  if (creature_template(kind).HitPoints < 150) m.size *= 2;
}

// The main world map grows wilder toward the south.
void south_rule(Meeting &m) {
  if (current_level != level_tamvorisk_map) return;
  if (party_y > 15) m.size += random(5);
  if (party_y > 60) m.size *= 3;
  else if (party_y > 40) m.size *= 2;
}

std::string lowered(const char *text) {
  std::string s = text;
  for (char &c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

bool ends_with(const std::string &s, const char *tail) {
  size_t n = std::strlen(tail);
  return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

std::string plural_of(const std::string &one) {
  if (ends_with(one, "man")) return one.substr(0, one.size() - 3) + "men";
  if (ends_with(one, "ex") || ends_with(one, "s")) return one + "es";
  if (one == "wolf" || one == "winter wolf" || one == "skeletal wolf") return one.substr(0, one.size() - 1) + "ves";
  return one + "s";
}

// The traveller's goods go to the trade record and, as enemy loot, to the
// work list at the same places.
void set_up_goods(const Item *goods, int count) {
  clear_all_backpack_slots(characters[8]);
  for (Item &item : work_item_list.items) clear_item(item);
  for (int i = 0; i < count && i < item_list_capacity && i < backpack_size; ++i) {
    characters[8].backpack[i] = goods[i];
    work_item_list.items[i] = goods[i];
    work_item_list.items[i].x = 1;
  }
}

void meet_merchant(char *trader) {
  random_person_name(0);
  std::snprintf(trader, 60, "%s the merchant", text_line_buffer);
  Item goods[4];
  int count = 1 + random(4);
  for (int i = 0; i < count; ++i) {
    goods[i] = generate_random_item(GEN_WORLD_ENCOUNTER, -1);
    copy_text(goods[i].shown_name, goods[i].name);  // a merchant's goods are known
  }
  set_up_goods(goods, count);
}

void meet_farmer(char *trader) {
  random_person_name(0);
  std::snprintf(trader, 60, "%s the farmer", text_line_buffer);
  static const char *const produce[] = {"Food ration", "Beef", "Pork", "Fish"};
  Item goods[14];
  int count = 5 + random(10);
  for (int i = 0; i < count; ++i) {
    const char *name = produce[random(4)];
    goods[i] = make_item(name, name, 0);
  }
  set_up_goods(goods, count);
}

void empty_work_list() {
  for (Item &item : work_item_list.items) {
    clear_item(item);
    item.x = -1;
  }
}

void fill_group(int kind, int size) {
  LevelNpc &g = level_npcs[group_world_encounter];
  if (size > npc_group_capacity) size = npc_group_capacity;
  for (int i = 0; i < size; ++i) g.group[i] = kind;
  g.group_size = size;
}

void fight(const Meeting &m) {
  static const int sides[] = {4, 6, 8, 2};
  int side = sides[random(4)];
  if (cell_block(party_x, party_y) == block_narrow_pass) side = random(2) == 0 ? 4 : 6;
  LevelNpc &g = level_npcs[group_world_encounter];
  switch (m.who) {
    case MERCHANT: {
      // The escort is drawn once, here, and the group is him and them.
      int escort = 8 + random(3);
      g.group[0] = kind_merchant;
      for (int i = 1; i <= escort; ++i) g.group[i] = random(2) == 0 ? kind_guard : kind_guard_archer;
      g.group_size = 1 + escort;
      break;
    }
    case FARMER: fill_group(kind_farmer, 1); break;
    case LEVEL_PERSON: work_item_list = item_lists[m.slot]; break;
    default:
      empty_work_list();
      fill_group(m.kind, m.size);
      break;
  }
  battle_entry.run_battle(battle_kind_group, side, m.slot);
}

void open_trade(const char *trader, int portrait_x, int portrait_y) {
  service_code = travelling_trader_code;
  current_shop = trader_outside_shops;
  trading_character = best_party_member_at_skill(SKILL_TRADING);
  trade_mode = 1;
  copy_text(trader_name, trader);
  trader_portrait[0] = portrait_x;
  trader_portrait[1] = portrait_y;
  // The screen shows the trader's side; the member acting comes back after.
  const int member = current_character;
  return_character = member;
  current_character = 8;
  inventory_entry.inventory_screen(inventory_plain, 1);  // trading, as trade_mode is 1
  if (current_character == 8) current_character = member;
  current_shop = -1;
  trade_mode = 0;
}

// The merchant's and the farmer's talk: trade, a fight, or leaving them.
// Returns true when it comes to a fight.
bool trader_talk(Who who, const char *trader) {
  const bool merchant = who == MERCHANT;
  const char *file = merchant ? "Merchant" : "Farmer";
  const int talk_x = merchant ? 560 : 656, talk_y = merchant ? 112 : 176;
  conversation_node = 1;
  for (;;) {
    // Drawing the talk overwrites the line buffer: the name goes in afresh.
    copy_text(text_line_buffer, trader);
    int result = run_conversation(file, talk_x, talk_y);
    if (result == result_trade) {
      if (merchant) {
        open_trade(trader, 608, 112);
        conversation_node = merchant_again_node;
        continue;
      }
      open_trade(trader, 656, 176);
      if (conversation_node != merchant_again_node) redraw_screen(0);
      return false;
    }
    if (result == result_attack) {
      conversation_node = 1;
      return true;
    }
    if (result == result_left) {
      conversation_node = 1;
      redraw_screen(0);
      return false;
    }
  }
}

// The bandits' toll. Returns true when it comes to a fight.
bool bandit_talk(int slot) {
  LevelNpc &n = level_npcs[slot];
  conversation_node = 1;
  copy_text(text_line_buffer, n.name);
  int result = run_conversation("Bandits", n.portrait_x, n.portrait_y);
  if (result == result_bandits_fight) return true;
  if (result == result_bandits_paid) {
    party_gold = 0;
    n.template_ = 0;  // they go their way
  }
  redraw_screen(0);
  return false;
}

void strange_man_talk() {
  copy_text(text_line_buffer, "Frederik");
  conversation_node = 1;
  quest_vars[quest_mayor_of_cadar] = 1;
  int result = run_conversation("Frederik", 560, 176);
  if (result == result_frederik_helps) quest_vars[quest_mayor_of_cadar] = 2;
  if (result == result_frederik_fight) {
    empty_work_list();
    fill_group(kind_frederik, 1);
    battle_entry.run_battle(battle_kind_group, 2, group_world_encounter);
  }
  redraw_screen(0);
}

void say_evaded(const std::string &who) {
  std::snprintf(format_buffer, sizeof format_buffer, "You succesfully evade the %s.", who.c_str());
  add_message(format_buffer);
}

}  // namespace

int encounter_chance(int b) {
  if (blocks[b].kind == BLOCK_WORLD_TERRAIN) return 2;  // whatever its id
  switch (b) {
    case block_bare_ground: case block_swamp: case block_rocky_hills: case block_marsh: case block_bog:
    case block_jungle_ground: return 3;
    case block_forest: case block_jungle: return 5;
    case block_snowfield: return 4;
    case block_snowy_forest: return 6;
    case block_desert: case block_dunes: case block_desert_plain: return 2;
    default: return 1;
  }
}

void world_encounter(int code) {
  const int b = cell_block(party_x, party_y);
  if (random(150) >= encounter_chance(b) && code != encounter_strange_man && code != encounter_level_person)
    return;

  Meeting m;
  char trader[60] = "";
  const char *shown = nullptr;  // the traveller's word in the question
  if (code == encounter_strange_man) {
    m.who = STRANGE_MAN;
    m.kind = kind_frederik;
    m.size = 1;
    shown = "strange man";
  } else if (code == encounter_level_person) {
    const int n = world_encounter_slot;
    if (n < 0 || n >= level_npc_capacity) return;
    m.who = LEVEL_PERSON;
    m.slot = n;
    m.kind = level_npcs[n].template_;
    m.size = level_npcs[n].group_size;
    m.chat = m.kind == kind_bandit && level_npcs[n].talk_variant == bandits_who_talk;
  } else if (blocks[b].kind == BLOCK_WORLD_TERRAIN) {
    int r = random(4);
    if (r == 0) {
      m.who = MERCHANT;
      m.kind = kind_merchant;
      m.size = 1;
      shown = "merchant";
      meet_merchant(trader);
    } else if (r == 3) {
      m.who = FARMER;
      m.kind = kind_farmer;
      m.size = 1;
      shown = "farmer";
      meet_farmer(trader);
    } else {
      m.kind = kind_bandit;
      m.size = 5 + random(5);
      south_rule(m);
    }
  } else {
    table_group(b, m);
    if (wet_ground(b) || wild_land(b)) maybe_rare_group(m);
    // A Block without a table on this level brings nobody, unless a rare
    // group came.
    if (m.kind == kind_no_person || m.size <= 0) return;
    south_rule(m);
  }
  if (m.size > npc_group_capacity) m.size = npc_group_capacity;

  // The question.
  const std::string one = lowered(creature_template(m.kind).Name);
  const std::string many = plural_of(one);
  if (shown) {
    std::snprintf(format_buffer, sizeof format_buffer,
                  "You encounter a %s. Do you wish to (c)hat, (f)ight or (e)vade?", shown);
    m.chat = true;
  } else if (m.chat) {
    std::snprintf(format_buffer, sizeof format_buffer,
                  "You encounter a group of %s. Do you wish to (c)hat, (f)ight or (e)vade?", many.c_str());
  } else if (m.who == LEVEL_PERSON && m.size == 1) {
    std::snprintf(format_buffer, sizeof format_buffer, "You encounter a %s. Do you wish to (f)ight or (e)vade?",
                  one.c_str());
  } else {
    std::snprintf(format_buffer, sizeof format_buffer,
                  "You encounter a group of %s. Do you wish to (f)ight or (e)vade?", many.c_str());
  }
  add_message(format_buffer);
  draw_text_wrapped(message_buffer, shown ? colour_heading : colour_text, 0, 14, 373, text_mode_message_window);
  message_buffer[0] = 0;

  int key;
  do key = read_key();
  while (!(key == 'f' || key == 'e' || (key == 'c' && m.chat)));

  if (key == 'c') {
    bool to_fight = false;
    switch (m.who) {
      case STRANGE_MAN: strange_man_talk(); return;
      case MERCHANT:
      case FARMER: to_fight = trader_talk(m.who, trader); break;
      default: to_fight = bandit_talk(m.slot); break;
    }
    if (to_fight) fight(m);
    return;
  }
  if (key == 'e') {
    if (shown) {
      if (m.who == STRANGE_MAN) quest_vars[quest_mayor_of_cadar] = 1;
      say_evaded(shown);
      return;
    }
    if (random(9) != 0) {
      say_evaded(many);
      return;
    }
    add_message("You fail to get away! (space)");
    show_messages();
    wait_key(1);
  }
  fight(m);
}
