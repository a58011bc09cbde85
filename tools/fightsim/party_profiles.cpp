#include "fightsim/party_profiles.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <string>

#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_run_state.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/classes.h"
#include "characters/combat_values.h"
#include "characters/experience.h"
#include "characters/party_creation.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "characters/skills.h"
#include "front/game_state.h"
#include "front/title_menu.h"
#include "fightsim/sim_run.h"
#include "items/item_operations.h"
#include "items/item_properties.h"
#include "levels/level_state.h"
#include "magic/magic_state.h"
#include "platform/device_script.h"
#include "support/road_party.h"
#include "world_data/level_numbers.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"

namespace fightsim {

namespace {


const std::vector<PartyProfile> profiles = {
    {"new", "level 1, the kit of party creation, quivers filled", 1, 0},
    {"level3", "level 3, the kit, quivers filled", 3, 0},
    {"level5", "level 5, Odrewold's plain weapons and armour", 5, 1},
    {"level10", "level 10, the plain weapons and armour of the east road's shops", 10, 2},
    // The final road: the party the road before each step raises (tamv_fightsim
    // --road, the median over five seeds of the party's mean level to the
    // nearest whole level, and the gear its gold buys by then). A player
    // clears the home isle's and Anhsirk's dungeons on the way and comes to
    // the dark castle at level 14 in the late shops' best +2; Hell's first
    // levels buy them +3 and give the castle's plate, its last level the holy arms.
    {"castle", "level 14 at the dark castle, the best shop types +2, as the road brings it there", 14, 3},
    {"hell", "level 15 entering Hell, the best shop types +3 and the castle's plate", 15, 4},
    {"deep", "level 15 in the middle of Hell, the best shop types +3 and the castle's plate", 15, 4},
    {"end", "level 16 before the lord of Hell, as deep, the front line with Hell's holy weapons", 16, 5},
    // Anhsirk's road between the cannibals and the dark castle, at the levels
    // the road brings the party there: the eastern pyramid, then the tomb and
    // the spider caves, still in the east road's plain arms (what the isle's
    // chests and shops add is left out: the bars hold without it).
    {"pyramid", "level 12 in Anhsirk's eastern pyramid, the plain weapons and armour of the east road's shops", 12, 2},
    {"keys", "level 12 in Anhsirk's tomb and spider caves, the east road's plain weapons and armour", 12, 2},
    // The party the road brings to Gitala after the mayor's errand: level 2,
    // in what Odrewold's shops sell for the mayor's gold.
    {"level2", "level 2 at Gitala after the first errand, Odrewold's plain weapons and armour", 2, 1},
};

constexpr int quiver_capacity = 20;  // as the inventory fills a quiver
constexpr int keys_per_battle_bound = 5000;

// The upgrade points of a level: the skill of the weapon in hand first, then
// what keeps the member standing; casters raise their art before all else.
std::vector<int> skill_plan(int member) {
  Character &c = characters[member];
  const int weapon = tool_support::skill_of_weapon_class(weapon_class(c.worn[WORN_RIGHT_HAND].shown_name));
  switch (c.class_index) {
    case CLASS_MAGE: return {SKILL_MAGIC, SKILL_TOUGHNESS, weapon, SKILL_DODGE};
    case CLASS_PRIEST: return {SKILL_PRAYER, SKILL_TOUGHNESS, weapon, SKILL_DODGE};
    default: return {weapon, SKILL_TOUGHNESS, SKILL_DODGE, SKILL_SHIELD};
  }
}

void script_key(int scancode, int character) { platform::script_key(scancode, character); }

// The row the plan wants next on the level-up screen; -1 when none takes a point.
int planned_row() {
  for (int id : skill_plan(current_character))
    for (int i = 0; i < skill_list_count; ++i)
      if (skill_list[i].id == id && upgrade_counts[i] <= 2) return i;
  for (int i = 0; i < skill_list_count; ++i)
    if (upgrade_counts[i] <= 2) return i;
  return -1;
}


// Moves the plan's arrows into the quiver, as a player fills it by hand.
void fill_quivers(Character &c) {
  for (Item &item : c.backpack) {
    const bool arrows = std::strstr(item.name, " arrows") != nullptr;
    const bool bolts = std::strstr(item.name, " bolts") != nullptr;
    if (!arrows && !bolts) continue;
    int32_t &quiver = arrows ? c.arrows : c.bolts;
    const int n = std::atoi(item.name);
    const int moved = std::min(n, quiver_capacity - quiver);
    if (moved <= 0) continue;
    quiver += moved;
    if (n == moved) {
      clear_item(item);
    } else {
      std::snprintf(item.name, sizeof item.name, arrows ? "%d arrows" : "%d bolts", n - moved);
      copy_text(item.shown_name, item.name);
    }
  }
}

// The weapon of the same way of fighting a shop of that step sells; the
// kit's own when the shops have nothing better.
const char *better_weapon(const char *kit_weapon, int step) {
  struct Row {
    const char *kit, *first, *second, *late;
  };
  static const Row rows[] = {
      {"Short sword", "Long sword", "Broadsword", "Broadsword"}, {"Hand axe", "Hand axe", "Hand axe", "Hand axe"},
      {"2-h sword", "2-h sword", "Greatsword", "Greatsword"},    {"Battleaxe", "Battleaxe", "Greataxe", "Greataxe"},
      {"Flail", "Morning star", "Warhammer", "Maul"},            {"Short bow", "Long bow", "Long bow", "Short bow"},
      {"Crossbow", "Crossbow", "Crossbow", "Crossbow"},          {"Staff", "Quarterstaff", "Quarterstaff", "Quarterstaff"},
      {"Spear", "Long spear", "Halberd", "Halberd"},             {"Cudgel", "Mace", "Morning star", "Maul"},
  };
  for (const Row &r : rows)
    if (std::strcmp(kit_weapon, r.kit) == 0) return step == 1 ? r.first : step == 2 ? r.second : r.late;
  return kit_weapon;
}

std::string lower_first(const char *name) {
  std::string s = name;
  if (!s.empty()) s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
  return s;
}

std::string enchanted(int plus, const char *type) {
  return plus > 0 ? "+" + std::to_string(plus) + " " + type : type;
}

// The late road: the best type of every slot the shops sell, enchanted as
// the tiers of the late chests and the enchanters make them; the dark
// castle's dragonscale plate on the front fighter once it is taken.
void dress_late(int member, int step, const char *kit_weapon) {
  Character &c = characters[member];
  const int plus = step == 3 ? 2 : 3;
  auto put = [&](int slot, const std::string &name) {
    c.worn[slot] = make_item(name.c_str(), name.c_str(), 0);
  };
  const bool front = c.class_index == CLASS_FIGHTER || c.class_index == CLASS_BARBARIAN;
  const char *weapon = better_weapon(kit_weapon, step);
  // Hell's chests hold a holy weapon for every way of fighting.
  const bool holy = step >= 5;
  const std::string hand = enchanted(plus, holy ? (std::string("Holy ") + lower_first(weapon)).c_str() : weapon);
  if (c.class_index != CLASS_MAGE) put(WORN_RIGHT_HAND, hand);
  if (c.class_index == CLASS_MAGE) put(WORN_ARMOUR, enchanted(plus, "Robe"));
  else put(WORN_ARMOUR, enchanted(plus, front ? "Full plate" : "Chain mail"));
  if (step >= 4 && member == 0) put(WORN_ARMOUR, "+4 Dragonscale full plate");
  if (holy && front && member != 0) put(WORN_ARMOUR, enchanted(plus, "Holy full plate"));
  put(WORN_HELMET, enchanted(plus, "Full helm"));
  put(WORN_BOOTS, enchanted(plus - 1, "Champons"));
  put(WORN_GAUNTLETS, enchanted(plus - 1, "Gauntlets"));
  put(WORN_CLOAK, enchanted(plus - 1, "Cloak"));
  if (!is_empty_item(c.worn[WORN_LEFT_HAND]) && std::strstr(c.worn[WORN_LEFT_HAND].name, "shield"))
    put(WORN_LEFT_HAND, enchanted(plus, "Tower shield"));
  if (std::strstr(weapon, "Crossbow")) add_item_by_names(member, "40 bolts", "40 bolts");
  else if (std::strstr(weapon, " bow")) add_item_by_names(member, "40 arrows", "40 arrows");
}

void wear(Character &c, int slot, const char *name) { c.worn[slot] = make_item(name, name, 0); }

// What a player buys for each member with the road's gold by that step:
// the front line in mail, the others in leather, the mage in his robe.
void dress(int member, int step, const char *kit_weapon) {
  Character &c = characters[member];
  if (step <= 0) return;
  if (step >= 3) {
    dress_late(member, step, kit_weapon);
    return;
  }
  const char *weapon = better_weapon(kit_weapon, step);
  if (c.class_index != CLASS_MAGE) wear(c, WORN_RIGHT_HAND, weapon);
  const bool front = c.class_index == CLASS_FIGHTER || c.class_index == CLASS_BARBARIAN;
  if (c.class_index != CLASS_MAGE) {
    wear(c, WORN_ARMOUR, front ? (step == 1 ? "Ring mail" : "Chain mail")
                               : (step == 1 ? "Hard leather armour" : "Ring mail"));
    wear(c, WORN_HELMET, front && step == 2 ? "Full helm" : "Helm");
    wear(c, WORN_BOOTS, "Boots");
  }
  if (step == 2 && std::strcmp(c.worn[WORN_LEFT_HAND].name, "Small shield") == 0)
    wear(c, WORN_LEFT_HAND, "Large shield");
  // A second quiver's worth for the archers.
  const bool crossbow = std::strstr(weapon, "Crossbow") != nullptr;
  if (crossbow) add_item_by_names(member, "40 bolts", "40 bolts");
  else if (std::strstr(weapon, " bow")) add_item_by_names(member, "40 arrows", "40 arrows");
}

}  // namespace

const std::vector<PartyProfile> &party_profiles() { return profiles; }

const PartyProfile *find_profile(const std::string &name) {
  for (const PartyProfile &p : profiles)
    if (name == p.name) return &p;
  return nullptr;
}

void dress_member(int member, int step, const char *kit_weapon) {
  dress(member, step, kit_weapon);
  fill_quivers(characters[member]);
}

void begin_battle_keys() { sim_run.battle_keys = 0; }

void give_key(bool blocking) {
  platform::ScriptedDevice &s = platform::script();
  // A poll gets no key unless the game polls on and on for one.
  if (!blocking && s.idle_polls < 1000) return;
  if (battle_flag && ++sim_run.battle_keys > keys_per_battle_bound) throw platform::ScriptExhausted{};
  if (upgrade_mode == UPGRADE_LEVEL_POINTS) {
    const int row = upgrade_points > 0 ? planned_row() : -1;
    if (row < 0 || row == upgrade_selection) script_key(KEY_ENTER, 13);
    else if (row > upgrade_selection) script_key(KEY_DOWN, 0);
    else script_key(KEY_UP, 0);
    return;
  }
  if (battle_flag && placement_phase) {
    script_key(KEY_ENTER, 13);
    sim_run.quick_combat_step = 0;
    return;
  }
  if (battle_flag && quick_combat == 0) {
    // The first member's turn: quick combat, yes, offensive.
    static const int keys[3][2] = {{KEY_Q, 'q'}, {KEY_Y, 'y'}, {KEY_O, 'o'}};
    const int *k = keys[sim_run.quick_combat_step++ % 3];
    script_key(k[0], k[1]);
    return;
  }
  script_key(KEY_SPACE, ' ');
}

void make_party(const PartyProfile &profile, unsigned seed) {
  reset_game_state();
  reset_battle_state();
  reset_magic_state();
  game_over_flag = 0;
  sim_run.battle_keys = 0;
  seed_random(seed);
  party_x = 36;
  party_y = 27;
  current_level = level_odrewold;
  init_new_world();

  // Party creation as a player goes through it: the race and the class
  // picked in their lists, the first roll of the attributes, a name, the
  // first portrait, and the member accepted.
  platform::script_text("Simulated\r");
  for (const tool_support::MemberPlan &m : tool_support::road_party) {
    for (int i = 0; i < m.race; ++i) script_key(KEY_DOWN, 0);
    script_key(KEY_ENTER, 13);
    const int position = tool_support::class_row(m.race, m.class_index);
    for (int i = 0; i < position; ++i) script_key(KEY_DOWN, 0);
    script_key(KEY_ENTER, 13);
    script_key(KEY_ENTER, 13);  // the attributes
    platform::script_text((std::string(m.name) + "\r").c_str());
    script_key(KEY_ENTER, 13);  // the portrait
    script_key(KEY_ENTER, 13);  // the member as made
  }
  if (create_party() != 1) {
    std::fprintf(stderr, "fightsim: party creation did not finish\n");
    std::exit(2);
  }
  platform::script().keys.clear();
  update_spellcaster_flags();
  current_character = 0;
  quest_vars[quest_isle_map_level] = level_tamvorisk_map;

  for (int m = 0; m < 8; ++m) {
    Character &c = characters[m];
    if (c.class_index != tool_support::road_party[m].class_index) {
      std::fprintf(stderr, "fightsim: member %d is not of the planned class\n", m);
      std::exit(2);
    }
    dress(m, profile.gear_step, c.worn[WORN_RIGHT_HAND].name);
    while (c.level < profile.level) {
      c.experience = level_threshold(c.level);
      c.check_level_up();
    }
    fill_quivers(c);
    recompute_max_hp_mp(m);
    c.hit_points = c.max_hit_points;
    c.magic_points = c.max_magic_points;
  }
}

}  // namespace fightsim
