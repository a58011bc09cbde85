#include "fightsim/road.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_run_state.h"
#include "characters/character.h"
#include "characters/combat_values.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "characters/worn_effects.h"
#include "fightsim/fights.h"
#include "fightsim/party_profiles.h"
#include "inventory/item_prices.h"
#include "inventory/trade_state.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "world/level_npcs.h"
#include "world/level_state.h"
#include "world/story_state.h"
#include "world/level_numbers.h"
#include "world/tile_table.h"

namespace fightsim {

namespace {

// Where a way over a level starts or ends.
enum SpotKind { at_cell, at_stairs_up, at_stairs_down, at_item, at_last_guard };
struct Spot {
  SpotKind kind;
  int x = -1, y = -1;
  const char *item = nullptr;
};
Spot cell(int x, int y) { return {at_cell, x, y}; }
const Spot stairs_up{at_stairs_up};
const Spot stairs_down{at_stairs_down};
const Spot last_guard{at_last_guard};
Spot item(const char *name) { return {at_item, -1, -1, name}; }

// A level of the road: where the party comes in and where it goes, in order.
struct RoadLevel {
  int level;
  Spot from;
  std::vector<Spot> goals;
};

struct RoadStep {
  const char *name;
  std::vector<RoadLevel> levels;
  int isle_map;       // where the party trains when a fight is lost again and again
  int gear_offered;   // the best gear step the road's shops and chests offer by now
  int reward;         // the quest giver's gold when the step is done
  const char *reward_from;
};

// The road as a player walks it. Each level is entered where the way from
// the one before arrives (the world map's entrance, or the stairs) and left
// where the way goes on; the cells are the level's own.
const std::vector<RoadStep> &road() {
  static const std::vector<RoadStep> steps = {
      {"Odrewold: the goblin caves and their leader",
       {{2, cell(0, 19), {stairs_down}}, {26, stairs_up, {stairs_down}}, {38, stairs_up, {stairs_down}},
        {20, cell(13, 12), {cell(27, 3)}}},
       level_tamvorisk_map, 1, 1500, "the mayor"},
      {"Gitala: Ratchyr's bandit camp",
       {{level_bandit_camp, cell(74, 64), {cell(36, 86)}}},
       level_tamvorisk_map, 1, 12000, "Ratchyr"},
      {"Buglurji: Ckarbol's dagger above the cultists' farm",
       {{level_cultapoc, cell(29, 0), {cell(23, 8)}}, {level_cultup, stairs_down, {cell(54, 35)}}},
       level_tamvorisk_map, 1, 4000, "Ckarbol"},
      {"Buglurji: Thoi in the kobolds' caves",
       {{27, cell(54, 0), {cell(31, 48)}}},
       level_tamvorisk_map, 1, 1450, "Thui"},
      {"Buglurji: Werdeth at the bottom of the orc caves",
       {{44, cell(0, 25), {stairs_down}}, {45, stairs_up, {stairs_down}}, {47, stairs_up, {cell(56, 40)}}},
       level_tamvorisk_map, 2, 0, nullptr},
      {"Anhsirk: the cannibals and their chief",
       {{80, cell(49, 95), {cell(55, 10)}}, {118, cell(55, 95), {cell(43, 54)}}},
       level_anhsirk_map, 2, 10000, "Anhsirk Town's mayor"},
      {"Anhsirk: the eastern pyramid (the Idol of Ra, the Key of the moon)",
       {{90, cell(34, 95), {stairs_up}}, {91, stairs_down, {stairs_up}},
        {92, stairs_down, {item("Idol of Ra"), item("Key of the moon")}}},
       level_anhsirk_map, 3, 0, nullptr},
      {"Anhsirk: the tombs to the Key of the sun",
       {{51, cell(0, 35), {stairs_down}}, {52, stairs_up, {stairs_down}}, {53, stairs_up, {stairs_down}},
        {96, stairs_up, {item("Key of the sun")}}},
       level_anhsirk_map, 3, 0, nullptr},
      {"Anhsirk: the spider caves to the Key of the stars",
       {{121, cell(0, 45), {stairs_down}}, {122, stairs_up, {stairs_down}}, {123, stairs_up, {stairs_down}},
        {124, stairs_up, {stairs_down}}, {125, stairs_up, {item("Key of the stars")}}},
       level_anhsirk_map, 3, 0, nullptr},
      {"the dark castle: its plate and the portal",
       {{94, cell(47, 95), {item("+4 Dragonscale full plate"), cell(47, 47)}}},
       level_anhsirk_map, 3, 0, nullptr},
      {"Hell, the first four levels",
       {{level_finale_1, cell(47, 47), {stairs_down}}, {99, stairs_up, {stairs_down}}, {100, stairs_up, {stairs_down}},
        {101, stairs_up, {stairs_down}}},
       level_anhsirk_map, 4, 0, nullptr},
      {"Hell's middle",
       {{102, stairs_up, {stairs_down}}, {103, stairs_up, {stairs_down}}, {104, stairs_up, {stairs_down}},
        {105, stairs_up, {stairs_down}}},
       level_anhsirk_map, 4, 0, nullptr},
      {"Hell's last level and the last fight",
       {{level_finale_9, stairs_up, {last_guard}}},
       level_anhsirk_map, 5, 0, nullptr},
  };
  return steps;
}

// The talk value of the lord of Hell's guard.
constexpr int last_guard_talk = 678;
// A coin lying this near the way is picked up: the fights stand within a
// few steps of it and spread over the nine cells around the party.
constexpr int coins_reach = 8;
// A lost fight is played again (a reload) this often before the party
// trains, and it trains at most this often for one fight.
constexpr int tries_before_training = 3;
constexpr int trainings_per_fight = 4;
constexpr int meetings_per_training = 6;

bool resolve(const Spot &s, int &x, int &y) {
  switch (s.kind) {
    case at_cell:
      x = s.x;
      y = s.y;
      return true;
    case at_stairs_up: return first_cell_of_kind(BLOCK_STAIRS_UP, x, y);
    case at_stairs_down: return first_cell_of_kind(BLOCK_STAIRS_DOWN, x, y);
    case at_item:
      for (const Item &i : ground_items)
        if (i.x >= 0 && std::strcmp(i.name, s.item) == 0) {
          x = i.x;
          y = i.y;
          return true;
        }
      return false;
    case at_last_guard:
      for (int i = 0; i < level_npc_capacity; ++i)
        if (level_npcs[i].template_ != 0 && level_npcs[i].talk_variant == last_guard_talk) {
          x = level_npcs[i].x;
          y = level_npcs[i].y;
          return true;
        }
      return false;
  }
  return false;
}

int hostile_group_at(int x, int y) {
  for (int i = 0; i < level_npc_capacity; ++i) {
    const LevelNpc &n = level_npcs[i];
    if (n.template_ != 0 && n.group_size > 0 && n.x == x && n.y == y &&
        (n.state == NPC_HOSTILE || n.state == NPC_HOSTILE_STATIONARY || n.talk_variant == last_guard_talk))
      return i;
  }
  return -1;
}

bool verbose_road = false;

bool in_party(int m) { return std::strcmp(characters[m].name, "#NOTHING") != 0; }

// Between fights the party rests to the full, its casters' magic comes back
// and its dead are raised; long rest wears off every passing state but those
// its worn items give.
int rest_and_raise() {
  int raised = 0;
  for (int m = 0; m < party_body_count; ++m) {
    if (!in_party(m)) continue;
    Character &c = characters[m];
    raised += c.dead != 0;
    c.dead = 0;
    std::memset(c.status, 0, sizeof c.status);
    apply_worn_item_effects(c);
    recompute_max_hp_mp(m);
    c.hit_points = c.max_hit_points;
    c.magic_points = c.max_magic_points;
  }
  return raised;
}

struct Kept {
  Character members[party_body_count];
  int gold;
};

void keep(Kept &k) {
  std::copy(characters, characters + party_body_count, k.members);
  k.gold = party_gold;
}

void reload(const Kept &k) {
  std::copy(k.members, k.members + party_body_count, characters);
  party_gold = k.gold;
}

// After a battle won the party gathers its arrows and what its dead let fall.
void gather(const Kept &before) {
  for (int m = 0; m < party_body_count; ++m) {
    Character &c = characters[m];
    c.arrows = before.members[m].arrows;
    c.bolts = before.members[m].bolts;
    if (c.dead == 0) continue;
    std::copy(before.members[m].worn, before.members[m].worn + worn_slot_count, c.worn);
    std::copy(before.members[m].backpack, before.members[m].backpack + backpack_size, c.backpack);
  }
}

struct Tally {
  int won = 0, lost = 0, retries = 0, trained = 0, raised = 0;
  bool gave_up = false;
  std::string given_up;  // the groups given up: level, cell, size and first kind
};

template <typename Start>
BattleEnd one_battle(Start start, Tally &t) {
  t.raised += rest_and_raise();
  Kept before;
  keep(before);
  begin_battle_keys();
  const BattleEnd end = start();
  if (end.won) {
    gather(before);
  } else {
    reload(before);
  }
  battle_flag = 0;
  game_over_flag = 0;
  return end;
}

// The meetings the party lost since it last gained a level: a player
// evades one it lost twice until it has grown.
struct Evaded {
  std::vector<const Fight *> lost;
  int at_level = 0;
};
Evaded evaded;

bool is_evaded(const Fight *f) { return std::count(evaded.lost.begin(), evaded.lost.end(), f) >= 2; }

// Common meetings of the isle's world map, as a player looks for them to
// gain levels; the party comes back to where it stood.
void train(int isle_map, Tally &t) {
  const int level = current_level, x = party_x, y = party_y;
  int least = 1 << 20;
  for (int m = 0; m < party_body_count; ++m)
    if (in_party(m)) least = std::min(least, characters[m].level);
  if (least != evaded.at_level) evaded = {{}, least};
  for (int i = 0; i < meetings_per_training; ++i) {
    std::vector<const Fight *> meetings;
    for (const Fight &f : fights())
      if (f.world_map && f.level == isle_map && !is_evaded(&f)) meetings.push_back(&f);
    if (meetings.empty()) break;
    const Fight &f = *meetings[static_cast<size_t>(random(static_cast<int>(meetings.size())))];
    if (!one_battle([&] { return fight_meeting(f); }, t).won) evaded.lost.push_back(&f);
    ++t.trained;
  }
  go_to_level(level);
  game.set_party_position(x, y);
}

// The group on the level fought until it falls, with reloads and training
// between; false when the party gave it up.
bool fight_group(int x, int y, int isle_map, Tally &t) {
  for (int training = 0;; ++training) {
    for (int attempt = 0; attempt < tries_before_training; ++attempt) {
      if (hostile_group_at(x, y) < 0) return true;  // gone with another fight
      const BattleEnd end = one_battle([&] { return attack_group_at(x, y); }, t);
      if (end.won) {
        ++t.won;
        return true;
      }
      ++t.retries;
    }
    if (training >= trainings_per_fight) break;
    train(isle_map, t);
  }
  ++t.lost;
  t.gave_up = true;
  const int slot = hostile_group_at(x, y);
  if (slot >= 0) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%slevel %d at %d,%d (%d, kind %d...)", t.given_up.empty() ? "" : "; ",
                  current_level, x, y, level_npcs[slot].group_size, level_npcs[slot].group[0]);
    t.given_up += buf;
  }
  return false;
}

int pick_up_coins(const std::vector<int> &way) {
  constexpr int side = 96;
  int found = 0;
  for (Item &i : ground_items) {
    if (i.x < 0 || !i.name[0] || !std::strstr(i.name, " coins")) continue;
    bool near = false;
    for (int c : way)
      if (std::max(std::abs(c % side - i.x), std::abs(c / side - i.y)) <= coins_reach) {
        near = true;
        break;
      }
    if (!near) continue;
    found += std::atoi(i.name);
    clear_item(i);
    i.x = -1;
  }
  party_gold += found;
  return found;
}

// One level of the road: every hostile group near the way, in the order the
// way meets them, and the coins the party passes.
void walk_level(const RoadLevel &rl, int isle_map, Tally &t) {
  go_to_level(rl.level);
  int fx = 0, fy = 0;
  if (!resolve(rl.from, fx, fy)) {
    std::printf("  level %d: no place to come in\n", rl.level);
    return;
  }
  std::vector<int> all_ways;
  for (const Spot &goal : rl.goals) {
    int gx = 0, gy = 0;
    if (!resolve(goal, gx, gy)) {
      std::printf("  level %d: a goal of the way is missing\n", rl.level);
      continue;
    }
    std::vector<int> way;
    std::vector<WayGroup> groups;
    if (!groups_on_way(fx, fy, gx, gy, way, groups)) {
      std::printf("  level %d: no way from %d,%d to %d,%d\n", rl.level, fx, fy, gx, gy);
      continue;
    }
    for (const WayGroup &g : groups) {
      const int slot = hostile_group_at(g.x, g.y);
      if (slot < 0) continue;
      const int size = level_npcs[slot].group_size, kind = level_npcs[slot].group[0];
      const bool won = fight_group(g.x, g.y, isle_map, t);
      if (verbose_road) {
        int sum = 0;
        for (int m = 0; m < party_body_count; ++m) sum += characters[m].experience;
        std::printf("    level %d, the group at %d,%d (%d, kind %d...): %s; the party's experience %d\n", rl.level, g.x,
                    g.y, size, kind, won ? "won" : "given up", sum);
      }
    }
    all_ways.insert(all_ways.end(), way.begin(), way.end());
    fx = gx;
    fy = gy;
  }
  pick_up_coins(all_ways);
}

// The gold the party pays for the gear of the step: the types it does not
// wear yet at their price in the shops; what the chests give (the castle's
// plate, Hell's holy arms) is free.
int price_of_step(int step, const std::vector<std::string> &kit) {
  Kept before;
  keep(before);
  for (int m = 0; m < party_body_count; ++m)
    if (in_party(m)) dress_member(m, step, kit[static_cast<size_t>(m)].c_str());
  const int32_t kept_trader = trading_character;
  trading_character = -1;
  int price = 0;
  for (int m = 0; m < party_body_count; ++m)
    for (int s = 0; s < worn_slot_count; ++s) {
      const Item &now = characters[m].worn[s], &was = before.members[m].worn[s];
      if (is_empty_item(now) || std::strcmp(now.name, was.name) == 0) continue;
      if (std::strstr(now.name, "Dragonscale") || std::strstr(now.name, "Holy ")) continue;
      price += item_price(now.name, now.charges);
    }
  trading_character = kept_trader;
  reload(before);
  return price;
}

// The best gear the road offers by now that the party's gold pays for.
int buy_gear(int offered, int now, const std::vector<std::string> &kit) {
  for (int step = offered; step > now; --step) {
    const int price = price_of_step(step, kit);
    if (price > party_gold) continue;
    for (int m = 0; m < party_body_count; ++m)
      if (in_party(m)) dress_member(m, step, kit[static_cast<size_t>(m)].c_str());
    party_gold -= price;
    return step;
  }
  return now;
}

void party_levels(int &least, double &mean, int &most) {
  least = 1 << 20;
  most = 0;
  int sum = 0, n = 0;
  for (int m = 0; m < party_body_count; ++m) {
    if (!in_party(m)) continue;
    least = std::min(least, characters[m].level);
    most = std::max(most, characters[m].level);
    sum += characters[m].level;
    ++n;
  }
  mean = n ? static_cast<double>(sum) / n : 0;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int road_step_of_profile(const char *profile) {
  const std::string p = profile;
  if (p == "castle") return 9;
  if (p == "hell") return 10;
  if (p == "deep") return 11;
  if (p == "end") return 12;
  return -1;
}

std::vector<RoadRun> walk_road(int seeds, unsigned first_seed, bool verbose, bool quiet, int last_step) {
  quiet_battles();
  verbose_road = verbose;
  const std::vector<RoadStep> &steps = road();
  const int step_count = last_step < 0 ? static_cast<int>(steps.size()) : std::min<int>(last_step + 1, steps.size());
  std::vector<RoadRun> runs;
  if (!quiet)
    std::printf("The road: a new party fights the groups near the way over each level in quick combat; between\n"
                "fights it rests to the full and its dead are raised (free); a lost fight is reloaded and played\n"
                "again, after %d losses the party trains on its isle's common meetings (%d a time, at most %d\n"
                "times a fight) and goes on without the fight when that fails too; it picks up the coins near\n"
                "its way, is paid the errand givers' gold (unhaggled) when no fight of the errand was given up,\n"
                "and buys the best gear the road offers that its gold pays for. Gold is before food, fares,\n"
                "raising and sales of loot. Party levels: least/mean/most; experience: a member's mean.\n",
                tries_before_training, meetings_per_training, trainings_per_fight);
  for (int s = 0; s < seeds; ++s) {
    const unsigned seed = first_seed + static_cast<unsigned>(s);
    make_party(*find_profile("new"), seed);
    evaded = {};
    std::vector<std::string> kit;
    for (int m = 0; m < party_body_count; ++m) kit.emplace_back(characters[m].worn[WORN_RIGHT_HAND].name);
    int gear = 0;
    RoadRun run;
    for (int i = 0; i < step_count; ++i) {
      const RoadStep &st = steps[static_cast<size_t>(i)];
      int least = 0, most = 0;
      double mean = 0;
      party_levels(least, mean, most);
      run.mean_level_before.push_back(mean);
      gear = buy_gear(st.gear_offered, gear, kit);
      Tally t;
      for (const RoadLevel &rl : st.levels) walk_level(rl, st.isle_map, t);
      // The quest giver pays for the errand done: not when a fight of it was given up.
      const bool paid = st.reward_from && !t.gave_up;
      if (paid) party_gold += st.reward;
      run.battles_lost += t.lost;
      party_levels(least, mean, most);
      if (!quiet) {
        std::string levels;
        for (const RoadLevel &rl : st.levels) levels += (levels.empty() ? "" : " ") + std::to_string(rl.level);
        double experience = 0;
        for (int m = 0; m < party_body_count; ++m) experience += characters[m].experience / 8.0;
        std::printf("seed %u | %-66s | levels %-17s | won %3d, given up %2d, reloads %3d | trained %3d | raised %2d | "
                    "party levels %2d/%5.2f/%2d, experience %6.0f | gear %d | gold %6d%s%s\n",
                    seed, st.name, levels.c_str(), t.won, t.lost, t.retries, t.trained, t.raised, least, mean, most,
                    experience, gear, party_gold,
                    !st.reward_from ? "" : paid ? (", +" + std::to_string(st.reward) + " from ").c_str()
                                                : (", not paid " + std::to_string(st.reward) + " by ").c_str(),
                    st.reward_from ? st.reward_from : "");
        if (!t.given_up.empty()) std::printf("    given up: %s\n", t.given_up.c_str());
        std::fflush(stdout);
      }
      if (verbose)
        for (int m = 0; m < party_body_count; ++m)
          std::printf("    %-10s level %2d, %6d experience, %4d hit points, in hand %s, armour %s\n",
                      characters[m].name, characters[m].level, characters[m].experience,
                      characters[m].max_hit_points, characters[m].worn[WORN_RIGHT_HAND].name,
                      characters[m].worn[WORN_ARMOUR].name);
    }
    // Where the walk stopped: the next step's start.
    int least = 0, most = 0;
    double mean = 0;
    party_levels(least, mean, most);
    run.mean_level_before.push_back(mean);
    run.reached_end = step_count == static_cast<int>(steps.size()) && run.battles_lost == 0;
    runs.push_back(run);
  }
  if (!quiet) {
    for (const PartyProfile &p : party_profiles()) {
      const int step = road_step_of_profile(p.name);
      if (step < 0 || step > step_count || step >= static_cast<int>(steps.size())) continue;
      std::vector<double> means;
      std::string list;
      for (const RoadRun &r : runs) {
        means.push_back(r.mean_level_before[static_cast<size_t>(step)]);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%s%.2f", list.empty() ? "" : ", ", r.mean_level_before[static_cast<size_t>(step)]);
        list += buf;
      }
      std::printf("profile %-6s (level %2d): the road's party enters \"%s\" at mean level %s; median %.2f\n",
                  p.name, p.level, steps[static_cast<size_t>(step)].name, list.c_str(), median(means));
    }
  }
  return runs;
}

}  // namespace fightsim
