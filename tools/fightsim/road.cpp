#include "fightsim/road.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_run_state.h"
#include "bestiary/creature_template.h"
#include "characters/character.h"
#include "characters/combat_values.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "characters/worn_effects.h"
#include "fightsim/fights.h"
#include "fightsim/sim_run.h"
#include "fightsim/party_profiles.h"
#include "fightsim/road_table.h"
#include "inventory/item_prices.h"
#include "inventory/trade_state.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "levels/level_state.h"
#include "map_turn/level_npcs.h"
#include "map_turn/world_encounters.h"
#include "support/map_walker.h"
#include "world_data/level_numbers.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace fightsim {

namespace {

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
constexpr int trainings_off_the_way = 1;
// A level whose groups off the way the party gives up this many in a row,
// winning none between, is left with the rest of them (it cannot touch them yet).
constexpr int give_ups_to_leave_level = 3;
// The encounter roll of the world maps is out of this.
constexpr int encounter_roll = 150;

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
  int fought = 0, fought_won = 0;  // every battle, the reloaded and the training ones too
  int lost_on_way = 0;             // groups of the road's own way given up
  int won = 0, lost = 0, retries = 0, trained = 0, raised = 0;
  int meetings = 0, meetings_won = 0;  // the world map's on the walks between places
  int untouched = 0;               // groups left on levels whose groups the party could not touch
  bool gave_up = false;            // a group of the road's own way was given up
  std::string given_up;  // the groups given up: level, cell, size and first kind
};

template <typename Start>
BattleEnd one_battle(Start start, Tally &t) {
  t.raised += rest_and_raise();
  Kept before;
  keep(before);
  begin_battle_keys();
  ++t.fought;
  const BattleEnd end = start();
  if (end.won) {
    ++t.fought_won;
    gather(before);
  } else {
    reload(before);
  }
  battle_flag = 0;
  game_over_flag = 0;
  return end;
}


bool is_evaded(const Fight *f) { return std::count(sim_run.evaded.lost.begin(), sim_run.evaded.lost.end(), f) >= 2; }

// Common meetings of the isle's world map, as a player looks for them to
// gain levels; the party comes back to where it stood.
void train(int isle_map, Tally &t) {
  const int level = current_level, x = party_x, y = party_y;
  int least = 1 << 20;
  for (int m = 0; m < party_body_count; ++m)
    if (in_party(m)) least = std::min(least, characters[m].level);
  if (least != sim_run.evaded.at_level) sim_run.evaded = {{}, least};
  for (int i = 0; i < meetings_per_training; ++i) {
    std::vector<const Fight *> meetings;
    for (const Fight &f : fights())
      if (f.world_map && f.level == isle_map && !is_evaded(&f)) meetings.push_back(&f);
    if (meetings.empty()) break;
    const Fight &f = *meetings[static_cast<size_t>(random(static_cast<int>(meetings.size())))];
    if (!one_battle([&] { return fight_meeting(f); }, t).won) sim_run.evaded.lost.push_back(&f);
    ++t.trained;
  }
  go_to_level(level);
  game.set_party_position(x, y);
}

// The group on the level fought until it falls, with reloads and training
// between; false when the party gave it up. A group off the road's way is
// left after one training (three losses in a row, training, three more).
bool fight_group(int x, int y, int isle_map, Tally &t, bool on_way = true) {
  const int trainings = on_way ? trainings_per_fight : trainings_off_the_way;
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
    if (training >= trainings) break;
    train(isle_map, t);
  }
  ++t.lost;
  if (on_way) {
    t.gave_up = true;
    ++t.lost_on_way;
  }
  const int slot = hostile_group_at(x, y);
  if (slot >= 0) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%slevel %d at %d,%d (%d, kind %d...)", t.given_up.empty() ? "" : "; ",
                  current_level, x, y, level_npcs[slot].group_size, level_npcs[slot].group[0]);
    t.given_up += buf;
  }
  return false;
}

using tool_support::walk_cell;
using tool_support::walk_x;
using tool_support::walk_y;

// The coins lying within reach of the cells given (the way, or every cell
// the party reached) go into the party's purse.
int pick_up_coins(const std::vector<int> &cells, int reach) {
  std::vector<char> near(tool_support::walk_cells, 0);
  for (int c : cells)
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx) {
        const int x = walk_x(c) + dx, y = walk_y(c) + dy;
        if (cell_in_bounds(x, y)) near[walk_cell(x, y)] = 1;
      }
  int found = 0;
  for (Item &i : ground_items) {
    if (!cell_in_bounds(i.x, i.y) || !i.name[0] || !std::strstr(i.name, " coins")) continue;
    if (!near[walk_cell(i.x, i.y)]) continue;
    found += std::atoi(i.name);
    clear_item(i);
    i.x = -1;
  }
  party_gold += found;
  return found;
}


int group_hit_points(const LevelNpc &n) {
  int sum = 0;
  for (int k = 0; k < n.group_size; ++k) sum += creature_templates[n.group[k]].HitPoints;
  return sum;
}

bool is_hostile(const LevelNpc &n) {
  return n.template_ != 0 && n.group_size > 0 && (n.state == NPC_HOSTILE || n.state == NPC_HOSTILE_STATIONARY);
}

// The steps to the group: to the nearest free cell beside it the party
// reaches; -1 when none is.
int steps_to_group(const std::vector<int> &steps, int x, int y) {
  int best = -1;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx, ny = y + dy;
      if ((!dx && !dy) || !cell_in_bounds(nx, ny)) continue;
      const int d = steps[static_cast<size_t>(walk_cell(nx, ny))];
      if (d >= 0 && tool_support::may_stand(nx, ny) && (best < 0 || d < best)) best = d;
    }
  return best;
}

void report_group(int x, int y, int size, int kind, bool won) {
  if (!sim_run.verbose_road) return;
  int sum = 0;
  for (int m = 0; m < party_body_count; ++m) sum += characters[m].experience;
  std::printf("    level %d, the group at %d,%d (%d, kind %d...): %s; the party's experience %d\n", current_level, x, y,
              size, kind, won ? "won" : "given up", sum);
}

// Every hostile group the party reaches from (fx, fy), the nearest first
// (the party stands where the last one stood); those on the road's way
// (on_way) by the road's rules. The lord of Hell's guard waits for the way.
// Returns the cells reached; left holds the groups given up.
std::vector<int> sweep_level(int fx, int fy, const std::vector<int> &on_way, int isle_map, Tally &t,
                             std::vector<int> &left) {
  game.set_party_position(fx, fy);
  std::vector<int> reached;
  int give_ups = 0;
  for (;;) {
    const std::vector<int> steps = steps_from(party_x, party_y);
    if (reached.empty())
      for (int c = 0; c < tool_support::walk_cells; ++c)
        if (steps[static_cast<size_t>(c)] >= 0) reached.push_back(c);
    int best = -1, best_steps = 0;
    for (int i = 0; i < level_npc_capacity; ++i) {
      const LevelNpc &n = level_npcs[i];
      if (!is_hostile(n) || n.talk_variant == last_guard_talk) continue;
      if (std::count(left.begin(), left.end(), walk_cell(n.x, n.y))) continue;
      const int d = steps_to_group(steps, n.x, n.y);
      if (d >= 0 && (best < 0 || d < best_steps)) {
        best = i;
        best_steps = d;
      }
    }
    if (best < 0) break;
    const LevelNpc &n = level_npcs[best];
    const int x = n.x, y = n.y, size = n.group_size, kind = n.group[0];
    const bool way = std::count(on_way.begin(), on_way.end(), walk_cell(x, y)) > 0;
    if (!way && give_ups >= give_ups_to_leave_level) {
      // The party cannot touch this level's groups yet: it leaves the rest.
      ++t.untouched;
      left.push_back(walk_cell(x, y));
      continue;
    }
    const bool won = fight_group(x, y, isle_map, t, way);
    report_group(x, y, size, kind, won);
    if (won) {
      give_ups = 0;
      game.set_party_position(x, y);
    } else {
      if (!way) ++give_ups;
      left.push_back(walk_cell(x, y));
    }
  }
  return reached;
}

// One level of the road: every hostile group near the way in the order the
// way meets them (the shortest road), or every group the party reaches and
// then the way's; the coins the party passes or finds. Returns false when
// the level's stairs down are out of reach or it was left untouched.
bool walk_level(const RoadLevel &rl, int isle_map, Tally &t) {
  go_to_level(rl.level);
  int fx = 0, fy = 0;
  if (!resolve(rl.from, fx, fy)) {
    std::printf("  level %d: no place to come in\n", rl.level);
    return false;
  }
  // The way first: its groups are the road's own.
  struct Leg {
    int gx, gy;
    std::vector<int> way;
    std::vector<WayGroup> groups;
  };
  std::vector<Leg> legs;
  std::vector<int> on_way;
  int lx = fx, ly = fy;
  for (const Spot &goal : rl.goals) {
    Leg leg;
    if (!resolve(goal, leg.gx, leg.gy)) {
      std::printf("  level %d: a goal of the way is missing\n", rl.level);
      continue;
    }
    if (!groups_on_way(lx, ly, leg.gx, leg.gy, leg.way, leg.groups)) {
      std::printf("  level %d: no way from %d,%d to %d,%d\n", rl.level, lx, ly, leg.gx, leg.gy);
      continue;
    }
    for (const WayGroup &g : leg.groups) on_way.push_back(walk_cell(g.x, g.y));
    lx = leg.gx;
    ly = leg.gy;
    legs.push_back(leg);
  }
  std::vector<int> left, reached;
  const int untouched_before = t.untouched;
  if (!sim_run.shortest_road) reached = sweep_level(fx, fy, on_way, isle_map, t, left);
  std::vector<int> all_ways;
  for (const Leg &leg : legs) {
    for (const WayGroup &g : leg.groups) {
      const int slot = hostile_group_at(g.x, g.y);
      if (slot < 0 || std::count(left.begin(), left.end(), walk_cell(g.x, g.y))) continue;
      const int size = level_npcs[slot].group_size, kind = level_npcs[slot].group[0];
      const bool won = fight_group(g.x, g.y, isle_map, t);
      report_group(g.x, g.y, size, kind, won);
    }
    all_ways.insert(all_ways.end(), leg.way.begin(), leg.way.end());
  }
  if (sim_run.shortest_road) pick_up_coins(all_ways, coins_reach);
  else pick_up_coins(reached, 1);  // a chest stands beside the cells the party reaches
  if (t.untouched > untouched_before) return false;
  int dx = 0, dy = 0;
  if (!first_cell_of_kind(BLOCK_STAIRS_DOWN, dx, dy)) return true;
  return sim_run.shortest_road || std::count(reached.begin(), reached.end(), walk_cell(dx, dy)) > 0;
}

// The chance of a world map's meeting on the cell: only the Blocks with a
// group table bring one.
int meeting_chance(int x, int y) {
  const int b = static_cast<int>(cell_block(x, y));
  switch (b) {
    case 0: case 2: case 33: case 61: case 62: case 96: case 98: case 130: case 609: case 688:
    case 993: case 994: case 995: case 997:
      return encounter_chance(b);
    default:
      return blocks[b].kind == BLOCK_WORLD_TERRAIN ? encounter_chance(b) : 0;
  }
}


// The party walks the world map to (x, y) by the shortest way and fights the
// meetings the way's cells bring (their chance summed, the fraction rolled),
// each one of the isle's common meetings; a lost one is reloaded and evaded.
void walk_world(int map, int x, int y, Tally &t) {
  if (sim_run.shortest_road || x < 0) return;
  if (sim_run.world_spot.map != map) {
    sim_run.world_spot = {map, map == level_anhsirk_map ? anhsirk_port_x : odrewold_x,
                  map == level_anhsirk_map ? anhsirk_port_y : odrewold_y};
  }
  go_to_level(map);
  std::vector<int> way;
  std::vector<WayGroup> groups;
  int chance = 0;
  if (groups_on_way(sim_run.world_spot.x, sim_run.world_spot.y, x, y, way, groups)) {
    for (size_t k = 1; k < way.size(); ++k) chance += meeting_chance(walk_x(way[k]), walk_y(way[k]));
  } else {
    // No way over the cells the party steps on (a port or a gate on the
    // water's edge): as far as the crow flies over plains.
    chance = 3 * std::max(std::abs(x - sim_run.world_spot.x), std::abs(y - sim_run.world_spot.y));
  }
  sim_run.world_spot.x = x;
  sim_run.world_spot.y = y;
  int meetings = chance / encounter_roll;
  if (random(encounter_roll) < chance % encounter_roll) ++meetings;
  std::vector<const Fight *> common;
  for (const Fight &f : fights())
    if (f.world_map && f.level == map) common.push_back(&f);
  for (int i = 0; i < meetings && !common.empty(); ++i) {
    const Fight &f = *common[static_cast<size_t>(random(static_cast<int>(common.size())))];
    ++t.meetings;
    if (one_battle([&] { return fight_meeting(f); }, t).won) ++t.meetings_won;
  }
}

// The mean hit points of a group of the dungeon (its levels as they start),
// the measure of its difficulty; 0 when it has none.
double dungeon_difficulty(const Dungeon &d) {
  int groups = 0;
  double sum = 0;
  for (const auto &l : d.levels) {
    go_to_level(l.first);
    for (int i = 0; i < level_npc_capacity; ++i)
      if (is_hostile(level_npcs[i])) {
        ++groups;
        sum += group_hit_points(level_npcs[i]);
      }
  }
  return groups ? sum / groups : 0;
}

// The isle's other dungeons in the order of rising difficulty, each walked
// to over the world map and cleared down as far as the party reaches.
void visit_dungeons(const std::vector<Dungeon> &list, int isle_map, Tally &t) {
  std::vector<std::pair<double, const Dungeon *>> order;
  for (const Dungeon &d : list) {
    const double difficulty = dungeon_difficulty(d);
    if (difficulty > 0) order.push_back({difficulty, &d});
  }
  std::stable_sort(order.begin(), order.end(),
                   [](const auto &a, const auto &b) { return a.first < b.first; });
  for (const auto &[difficulty, d] : order) {
    walk_world(isle_map, d->world_x, d->world_y, t);
    const int won_before = t.won, lost_before = t.lost;
    int deepest = -1;
    for (const auto &[level, from] : d->levels) {
      deepest = level;
      if (!walk_level({level, from, {}}, isle_map, t)) break;
    }
    if (sim_run.verbose_road)
      std::printf("    %s (a group's mean hit points %.0f): won %d, given up %d, down to level %d\n", d->name,
                  difficulty, t.won - won_before, t.lost - lost_before, deepest);
  }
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

// The steps walked: the shortest road leaves out the player's own.
std::vector<const RoadStep *> steps_walked() {
  std::vector<const RoadStep *> list;
  for (const RoadStep &st : road())
    if (!sim_run.shortest_road || !st.off_the_road) list.push_back(&st);
  return list;
}

int step_named(const char *start) {
  const std::vector<const RoadStep *> list = steps_walked();
  for (size_t i = 0; i < list.size(); ++i)
    if (std::strncmp(list[i]->name, start, std::strlen(start)) == 0) return static_cast<int>(i);
  return -1;
}

// The points of the road whose levels the walk reports at its end, by the
// start of the step's name.
struct Milestone {
  const char *what;
  const char *step;
};
const Milestone milestones[] = {
    {"the cannibals", "Anhsirk: the cannibals"}, {"the pyramid", "Anhsirk: the eastern pyramid"},
    {"the keys", "Anhsirk: the tombs"},          {"the castle's gate", "the dark castle"},
    {"Hell's middle", "Hell's middle"},          {"the last fight", "Hell's last level"},
};

}  // namespace

int road_step_named(const char *start) {
  sim_run.shortest_road = false;
  return step_named(start);
}

int road_step_count() {
  sim_run.shortest_road = false;
  return static_cast<int>(steps_walked().size());
}

int road_step_of_profile(const char *profile, bool shortest) {
  sim_run.shortest_road = shortest;
  const std::string p = profile;
  if (p == "castle") return step_named("the dark castle");
  if (p == "hell") return step_named("Hell, the first");
  if (p == "deep") return step_named("Hell's middle");
  if (p == "end") return step_named("Hell's last level");
  // The profiles of Anhsirk's road: the pyramids, then the tomb and the spider caves.
  if (p == "pyramid") return step_named("Anhsirk: the eastern pyramid");
  if (p == "keys") return step_named("Anhsirk: the tombs");
  return -1;
}

std::vector<RoadRun> walk_road(int seeds, unsigned first_seed, bool verbose, bool quiet, bool shortest,
                               int last_step, const AtStep &at_step) {
  quiet_battles();
  sim_run.verbose_road = verbose;
  sim_run.shortest_road = shortest;
  const std::vector<const RoadStep *> steps = steps_walked();
  const int step_count = last_step < 0 ? static_cast<int>(steps.size()) : std::min<int>(last_step + 1, steps.size());
  std::vector<RoadRun> runs;
  if (!quiet) {
    if (shortest)
      std::printf("The shortest road: a new party fights only the groups near the way over each level.\n");
    else
      std::printf("The road as a player walks it: on each level of the road the party fights every hostile group\n"
                  "it reaches, the nearest first, and gathers the coins of the cells it reaches; before it sails\n"
                  "from the home isle, and before the dark castle, it clears the isle's other dungeons in the order\n"
                  "of rising difficulty (a group's mean hit points); a group off the way lost %d times in a row,\n"
                  "after one training, is left, and after %d such on a level the rest of it (untouched); the\n"
                  "walks over the world maps bring the meetings their cells' chance gives.\n",
                  tries_before_training, give_ups_to_leave_level);
    std::printf("Between fights the party rests to the full and its dead are raised (free); a lost fight is\n"
                "reloaded and played again, after %d losses the party trains on its isle's common meetings (%d a\n"
                "time, at most %d times for a fight of the road's way) and goes on without the fight when that\n"
                "fails too; it is paid the errand givers' gold (unhaggled) when no fight of the errand's way was\n"
                "given up, and buys the best gear the road offers that its gold pays for. Gold is before food,\n"
                "fares, raising and sales of loot. Party levels: least/mean/most; experience: a member's mean;\n"
                "battles: all fought (reloads and training too) / won / given up.\n",
                tries_before_training, meetings_per_training, trainings_per_fight);
  }
  for (int s = 0; s < seeds; ++s) {
    const unsigned seed = first_seed + static_cast<unsigned>(s);
    make_party(*find_profile("new"), seed);
    sim_run.evaded = {};
    sim_run.world_spot = {};
    std::vector<std::string> kit;
    for (int m = 0; m < party_body_count; ++m) kit.emplace_back(characters[m].worn[WORN_RIGHT_HAND].name);
    int gear = 0;
    RoadRun run;
    for (int i = 0; i < step_count; ++i) {
      const RoadStep &st = *steps[static_cast<size_t>(i)];
      int least = 0, most = 0;
      double mean = 0;
      party_levels(least, mean, most);
      run.mean_level_before.push_back(mean);
      gear = buy_gear(st.gear_offered, gear, kit);
      Tally t;
      if (at_step) {
        t.raised += rest_and_raise();
        at_step(i, seed);
      }
      for (const RoadLevel &rl : st.levels) {
        walk_world(st.isle_map, rl.world_x, rl.world_y, t);
        walk_level(rl, st.isle_map, t);
      }
      if (st.dungeons) visit_dungeons(*st.dungeons, st.isle_map, t);
      walk_world(st.isle_map, st.giver_x, st.giver_y, t);
      // The quest giver pays for the errand done: not when a fight of its way was given up.
      const bool paid = st.reward_from && !t.gave_up;
      if (paid) party_gold += st.reward;
      run.battles_lost += t.lost_on_way;
      party_levels(least, mean, most);
      if (!quiet) {
        std::string levels;
        for (const RoadLevel &rl : st.levels) levels += (levels.empty() ? "" : " ") + std::to_string(rl.level);
        if (st.dungeons) levels = "(" + std::to_string(st.dungeons->size()) + " places)";
        double experience = 0;
        for (int m = 0; m < party_body_count; ++m) experience += characters[m].experience / 8.0;
        std::printf("seed %u | %-66s | levels %-17s | battles %4d/%4d/%3d, reloads %3d, trained %3d, meetings "
                    "%2d/%2d%s | raised %3d | party levels %2d/%5.2f/%2d, experience %7.0f | gear %d | gold %6d%s%s\n",
                    seed, st.name, levels.c_str(), t.fought, t.fought_won, t.lost,
                    t.retries, t.trained, t.meetings_won, t.meetings,
                    t.untouched ? (", untouched " + std::to_string(t.untouched)).c_str() : "", t.raised, least, mean,
                    most, experience, gear, party_gold,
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
    auto levels_at = [&](int step, std::string &list) {
      std::vector<double> means;
      for (const RoadRun &r : runs) {
        const double level = r.mean_level_before[static_cast<size_t>(step)];
        means.push_back(level);
        char buf[16];
        std::snprintf(buf, sizeof buf, "%s%.2f", list.empty() ? "" : ", ", level);
        list += buf;
      }
      return median(means);
    };
    for (const Milestone &m : milestones) {
      const int step = step_named(m.step);
      if (step < 0 || step > step_count || step >= static_cast<int>(steps.size())) continue;
      std::string list;
      const double level = levels_at(step, list);
      std::printf("at %-17s the party's mean level %s; median %.2f\n", m.what, list.c_str(), level);
    }
    for (const PartyProfile &p : party_profiles()) {
      const int step = road_step_of_profile(p.name, shortest);
      if (step < 0 || step > step_count || step >= static_cast<int>(steps.size())) continue;
      std::string list;
      const double level = levels_at(step, list);
      std::printf("profile %-7s (level %2d): the road's party enters \"%s\" at mean level %s; median %.2f\n",
                  p.name, p.level, steps[static_cast<size_t>(step)]->name, list.c_str(), level);
    }
  }
  return runs;
}

}  // namespace fightsim
