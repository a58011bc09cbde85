#include "fightsim/fights.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <algorithm>

#include "base/context_modes.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_creatures.h"
#include "bestiary/creature_kinds.h"
#include "battle/battle_run_state.h"
#include "battle/battle_view.h"
#include "battle/support/battle_views.h"
#include "characters/character.h"
#include "characters/game_over_page.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "items/item_operations.h"
#include "magic/casting.h"
#include "spells/spell_table.h"
#include "platform/device_script.h"
#include "world/arena_gladiator.h"
#include "world/battle_entry.h"
#include "world/battle_groups.h"
#include "world/battle_kinds.h"
#include "world/game_clock.h"
#include "world/level_change.h"
#include "world/level_npcs.h"
#include "world/level_numbers.h"
#include "world/quest_variables.h"
#include "world/story_state.h"
#include "world/level_state.h"
#include "world/tile_table.h"

namespace fightsim {

namespace {

constexpr int noon = 12;
constexpr int midnight = 23;
constexpr int round_bound = 300;
constexpr double seconds_bound = 60;

// Odrewold's gate on the world map: the meetings of a new party are met
// around it, north of the rows where the groups grow.
constexpr int odrewold_gate_x = 2, odrewold_gate_y = 1;
constexpr int plains = 0, spruce_wood = 2, marsh = 96, road = 1060;
// Where the ports' gates open on the other isles' world maps, roughly, and
// Blocks of their meeting tables there.
constexpr int ralos_port_x = 21, ralos_port_y = 32, ralos_land = 609;
constexpr int anhsirk_port_x = 40, anhsirk_port_y = 25, anhsirk_marsh = 61;

// The common meetings of the isle a new party starts on, each group at the
// middle of the sizes the meeting table gives it by Odrewold (a bear or
// two, three or four elks... at the largest), by day and by night.
std::vector<Fight> make_fights() {
  std::vector<Fight> list;
  struct Meeting {
    const char *name;
    int block;
    GroupPart group;
  };
  static const Meeting meetings[] = {
      {"4 elks", plains, {58, 4}},         {"4 wolves", plains, {32, 4}},
      {"4 wolves in the woods", spruce_wood, {32, 4}}, {"2 bears", spruce_wood, {20, 2}},
      {"8 wild dogs", plains, {18, 8}},    {"7 rabbits", plains, {94, 7}},
      {"5 poisonous snakes", marsh, {52, 5}}, {"4 giant frogs", marsh, {169, 4}},
      {"4 newts", marsh, {187, 4}},        {"7 bandits", road, {23, 7}},
  };
  static std::deque<std::string> names;  // keeps every name where it is
  for (const Meeting &m : meetings)
    for (bool night : {false, true}) {
      names.push_back(std::string(m.name) + ", world map, " + (night ? "night" : "day"));
      list.push_back({names.back().c_str(), true, level_tamvorisk_map, odrewold_gate_x, odrewold_gate_y, m.block,
                      night, {m.group}, "new", 80, false});
    }
  // The isles Ghumak's boat sails to from Buglurji: Ralos (by Dukhada) and
  // Anhsirk (by Anhsirk Town), each group at the middle of its sizes.
  struct IsleMeeting {
    const char *name;
    int level, x, y, block;
    GroupPart group;
  };
  static const IsleMeeting isle_meetings[] = {
      {"Ralos, 13 snowtrolls", level_ralos_map, ralos_port_x, ralos_port_y, ralos_land, {250, 13}},
      {"Ralos, 8 polar bears", level_ralos_map, ralos_port_x, ralos_port_y, ralos_land, {451, 8}},
      {"Ralos, 4 icemen", level_ralos_map, ralos_port_x, ralos_port_y, ralos_land, {289, 4}},
      {"Ralos, 5 winter wolves", level_ralos_map, ralos_port_x, ralos_port_y, ralos_land, {411, 5}},
      {"Ralos, 3 yetis", level_ralos_map, ralos_port_x, ralos_port_y, ralos_land, {501, 3}},
      {"Anhsirk, 4 rhinos", level_anhsirk_map, anhsirk_port_x, anhsirk_port_y, plains, {218, 4}},
      {"Anhsirk, 4 lions", level_anhsirk_map, anhsirk_port_x, anhsirk_port_y, plains, {219, 4}},
      {"Anhsirk, 4 lions of the other kind", level_anhsirk_map, anhsirk_port_x, anhsirk_port_y, plains, {220, 4}},
      {"Anhsirk, 6 tigers", level_anhsirk_map, anhsirk_port_x, anhsirk_port_y, plains, {221, 6}},
      {"Anhsirk, 3 elephants", level_anhsirk_map, anhsirk_port_x, anhsirk_port_y, plains, {77, 3}},
      {"Anhsirk, 6 carnivorous apes", level_anhsirk_map, anhsirk_port_x, anhsirk_port_y, plains, {454, 6}},
      {"Anhsirk, 13 poisonous snakes", level_anhsirk_map, anhsirk_port_x, anhsirk_port_y, anhsirk_marsh, {52, 13}},
      {"Anhsirk, 12 giant frogs", level_anhsirk_map, anhsirk_port_x, anhsirk_port_y, anhsirk_marsh, {169, 12}},
      {"Anhsirk, 13 crocodiles", level_anhsirk_map, anhsirk_port_x, anhsirk_port_y, anhsirk_marsh, {76, 13}},
  };
  for (const IsleMeeting &m : isle_meetings)
    for (bool night : {false, true}) {
      names.push_back(std::string(m.name) + ", " + (night ? "night" : "day"));
      list.push_back({names.back().c_str(), true, m.level, m.x, m.y, m.block, night, {m.group}, "new", 80, false});
    }
  // The mayor's errand: the watch post at the mouth of the goblin caves,
  // then the goblin leader in the deepest cave; Gitala's first errand:
  // Ratchyr's bandit camp and its four bandit mages.
  list.push_back({"goblin caves, the watch post", false, 2, 5, 32, 0, false, {}, "new", 70, true});
  list.push_back({"the goblin leader's group", false, 20, 27, 3, 0, false, {}, "level5", 70, true});
  list.push_back({"Ratchyr's bandit camp, 4 bandit mages", false, level_bandit_camp, 55, 54, 0, false, {},
                  "level5", 70, true});
  // Buglurji's errands. Ckarbol's dagger lies in the cult leader's house
  // above the cultists' farm, where the leader stands with his four bandits;
  // Thoi hides in the kobolds' caves by Odrewold; two groups stand near him.
  // Both are the first errands of a party that finished Odrewold's, so it
  // comes in Odrewold's kit. Pico sends it to Werdeth only after the dagger,
  // down three floors of orcs: by then it wears the east road's kit.
  list.push_back({"the cult leader above the farm (Ckarbol's dagger)", false, 37, 54, 35, 0, false, {}, "level5",
                  70, false});
  // On the way to the leader the cult's groups stand on the farm and on
  // the hill; these three ask the most of the party.
  list.push_back({"the cultists' farm, the group at 35,45", false, 36, 35, 45, 0, false, {}, "level5", 70, false});
  list.push_back({"the cultists' farm, the group at 66,22", false, 36, 66, 22, 0, false, {}, "level5", 70, false});
  list.push_back({"above the farm, the group at 48,58", false, 37, 48, 58, 0, false, {}, "level5", 70, false});
  list.push_back({"the kobolds by Thoi's hollow", false, 27, 34, 49, 0, false, {}, "level5", 70, false});
  list.push_back({"the kobolds at 31,48 (Thoi's errand)", false, 27, 31, 48, 0, false, {}, "level5", 70, false});
  list.push_back({"Werdeth in his hall (Pico's orcish chief)", false, 47, 56, 40, 0, false, {}, "level10", 70, false});
  list.push_back({"Werdeth's chosen warriors by his hall", false, 47, 52, 38, 0, false, {}, "level10", 70, false});
  // Thai's fight, when the party brings Thoi home and sides with Thui.
  list.push_back({"Thai, by Thui in Buglurji (the lost brother)", false, 4, 66, 87, 0, false, {}, "level5", 70, false});
  list.back().battle_kind = battle_kind_thai;
  // The arena: Levror's ladder in Odrewold, in the order he offers it, and
  // rungs of Xatato's line in Galatako up to his champion. No bar: a player
  // picks the bout.
  static const struct {
    const char *name;
    int kind;
  } ladder[] = {{"Levror's arena, 1 Yosh", 49}, {"Levror's arena, 2 Theodore", 50},
                {"Levror's arena, 3 Konda", 52}, {"Levror's arena, 4 Mikha", 53}, {"Levror's arena, 5 Marco", 51}};
  for (const auto &r : ladder) {
    list.push_back({r.name, false, 1, 17, 79, 0, false, {}, "level5", 0, false});
    list.back().battle_kind = r.kind;
  }
  static std::deque<std::string> rung_names;
  for (int wins : {0, 5, 10, 15, 19, 20}) {
    rung_names.push_back(wins == 20 ? std::string("Xatato's arena, his champion")
                                    : "Xatato's arena, gladiator after " + std::to_string(wins) + " wins");
    list.push_back({rung_names.back().c_str(), false, 67, 84, 57, 0, false, {}, "level10", 0, false});
    list.back().battle_kind = wins == 20 ? battle_kind_champion : battle_kind_gladiator;
    list.back().gladiator_wins = wins;
  }
  // The dark castle's groups on the way from its gate to the portal, and
  // Hell's on the way from each level's arrival to its stairs down
  // (tamv_fightsim --way LEVEL finds them), fought by the party a player
  // has at that depth.
  struct OnWay {
    int level, x, y;
  };
  static const OnWay on_way[] = {
      {94, 47, 80},  {94, 47, 63},  {94, 47, 54},
      {98, 59, 25},  {99, 28, 24},  {100, 16, 52}, {101, 60, 14}, {101, 40, 16}, {101, 84, 30},
      {102, 30, 34}, {103, 14, 40}, {103, 50, 44}, {104, 52, 63}, {104, 74, 54}, {105, 42, 26},
      {105, 48, 44}, {106, 29, 20},
  };
  for (const OnWay &w : on_way) {
    static std::deque<std::string> names;  // the names stay where they are as it grows
    names.push_back((w.level < level_finale_1 ? "dark castle, the group at " : "Hell " + std::to_string(w.level) +
                                                                           ", the group at ") +
                    std::to_string(w.x) + "," + std::to_string(w.y));
    const char *profile = w.level < level_finale_1 ? "castle" : w.level <= 101 ? "hell" : w.level <= 105 ? "deep" : "end";
    list.push_back({names.back().c_str(), false, w.level, w.x, w.y, 0, false, {}, profile, 70, false});
    // The quick check plays the two closest of them.
    list.back().road_check = (w.level == 100 && w.x == 16) || (w.level == 103 && w.x == 14);
  }
  list.push_back({"the lord of Hell's guard, then Ze'Ziri", false, level_finale_9, 12, 28, 0, false, {}, "end", 50,
                  false, true});
  // The quick check also plays the meetings of the road by Odrewold that
  // ask the most of a new party.
  static const char *const checked[] = {"4 elks", "4 wolves in the woods", "4 giant frogs", "7 bandits"};
  for (Fight &f : list)
    for (const char *prefix : checked)
      if (f.world_map && f.level == level_tamvorisk_map && std::strncmp(f.name, prefix, std::strlen(prefix)) == 0)
        f.first_errand = true;
  return list;
}

struct Stalemate {};

// The member fighting an arena bout alone; -1 when the whole party fights.
int lone_fighter = -1;

bool print_messages = false;

std::chrono::steady_clock::time_point battle_start;
// The last fight is won into the victory ending, which ends the game as a
// defeat does: the simulator tells the two apart by this.
bool victory_ending = false;

void check_bound() {
  if (!battle_flag) return;
  if (round_counter > round_bound) throw Stalemate{};
  if (std::chrono::duration<double>(std::chrono::steady_clock::now() - battle_start).count() > seconds_bound)
    throw Stalemate{};
}

void quiet_views() {
  static bool done = false;
  if (done) return;
  done = true;
  BattleView view = battle_test::silent_battle_view();
  view.draw_screen = [] { check_bound(); };
  view.draw_creature_status = [](int) { check_bound(); };
  view.show_battle_message = [](const char *text) {
    check_bound();
    if (print_messages && text && text[0]) std::printf("    [%d] %s\n", round_counter, text);
  };
  battle_view = view;
  game_over_page.show_party_defeated = [] { game_over_flag = 1; };
  game_over_page.show_victory_ending = [] {
    victory_ending = true;
    game_over_flag = 1;
  };
  platform::script().on_wait = [](int) { check_bound(); };
  game.SoundsOn = 0;
}

// The cell nearest to (x, y) holding the Block; false when the map has none.
bool nearest_cell(int block, int x, int y, int &cx, int &cy) {
  int best = -1;
  for (int i = 0; i < 96; ++i)
    for (int j = 0; j < 96; ++j) {
      if (static_cast<int>(cell_block(i, j)) != block) continue;
      const int d = (i - x) * (i - x) + (j - y) * (j - y);
      if (best < 0 || d < best) {
        best = d;
        cx = i;
        cy = j;
      }
    }
  return best >= 0;
}

// The meeting as the world sets it up once the party chose to fight.
void meet_on_world_map(const Fight &f) {
  // Meetings one after another on the same map (training) need no reload.
  if (current_level != f.level) go_to_level(f.level);
  int x = 0, y = 0;
  if (!nearest_cell(f.block, f.x, f.y, x, y)) {
    std::fprintf(stderr, "fightsim: no Block %d on level %d\n", f.block, f.level);
    std::exit(2);
  }
  game.set_party_position(x, y);
  game_clock.hour = f.night ? midnight : noon;
  LevelNpc &g = level_npcs[group_world_encounter];
  g.group_size = 0;
  for (const GroupPart &part : f.group)
    for (int i = 0; i < part.count && g.group_size < 50; ++i) g.group[g.group_size++] = part.kind;
  for (Item &item : work_item_list.items) {
    clear_item(item);
    item.x = -1;
  }
  static const int sides[] = {4, 6, 8, 2};
  battle_entry.run_battle(battle_kind_group, sides[random(4)], group_world_encounter);
}

// The slot of the person the fight is against, on the fight's cell; a
// fight whose person is missing ends the run.
int person_of(const Fight &f) {
  int slot = -1;
  for (int i = 0; i < level_npc_capacity; ++i)
    if (level_npcs[i].template_ != 0 && level_npcs[i].x == f.x && level_npcs[i].y == f.y) slot = i;
  if (slot < 0) {
    std::fprintf(stderr, "fightsim: nobody stands at %d,%d on level %d\n", f.x, f.y, f.level);
    std::exit(2);
  }
  return slot;
}

// The party walks up to the person at (x, y) of the current level and
// attacks, as the attack command does.
void attack_from_beside(int x, int y) {
  game_clock.hour = noon;
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy) {
      const int nx = x + dx, ny = y + dy;
      if ((dx || dy) && nx >= 0 && ny >= 0 && nx < 96 && ny < 96 && !blocks[cell_block(nx, ny)].impassable) {
        game.set_party_position(nx, ny);
        attack_at(x, y);
        return;
      }
    }
  std::fprintf(stderr, "fightsim: no free cell by %d,%d on level %d\n", x, y, current_level);
  std::exit(2);
}

void attack_person(const Fight &f) {
  go_to_level(f.level);
  person_of(f);
  attack_from_beside(f.x, f.y);
}

int toughest_member() {
  int best = 0;
  for (int m = 1; m < party_body_count; ++m)
    if (characters[m].max_hit_points > characters[best].max_hit_points) best = m;
  return best;
}

// A fight a conversation starts, set up as the conversation does.
void talked_fight(const Fight &f) {
  go_to_level(f.level);
  game_clock.hour = noon;
  if (f.battle_kind == battle_kind_thai) {
    const int slot = person_of(f);
    game.set_party_position(f.x, f.y + 1);
    battle_scratch_group = level_npcs[slot];
    battle_scratch_group.group_size = 1;
    battle_scratch_group.group[0] = kind_thai;
    battle_entry.run_battle(battle_kind_thai, enemy_side_of(f.x, f.y), group_scratch);
    return;
  }
  game.set_party_position(f.x, f.y + 1);
  for (int m = 0; m < party_body_count; ++m) characters[m].dead = m != lone_fighter;
  quest_vars[quest_gladiator_wins] = f.gladiator_wins;
  create_gladiator();
  battle_entry.run_battle(f.battle_kind, arena_enemy_side, group_scratch);
}

// Plays the battle the start sets off and judges its end; the battle's
// bounds throw out of it when it runs on without end.
template <typename Start>
BattleEnd play_battle(Start start) {
  bool finished = true;
  victory_ending = false;
  battle_start = std::chrono::steady_clock::now();
  try {
    start();
  } catch (const Stalemate &) {
    finished = false;
  } catch (const platform::ScriptExhausted &) {
    finished = false;
  }
  platform::script().keys.clear();
  BattleEnd end;
  end.finished = finished;
  for (int m = 0; m < party_body_count; ++m)
    end.members_lost += characters[m].dead != 0 && (lone_fighter < 0 || m == lone_fighter);
  int enemy_left = 0;
  for (int i = first_monster_record; i < battle_creature_count; ++i) {
    const BattleCreature &c = battle_creatures[i];
    if (c.initial_side == side_enemy && c.dead == 0 && c.hit_points > 0) enemy_left += c.hit_points;
  }
  end.won = finished && (game_over_flag == 0 || victory_ending) && battle_fled == 0 && enemy_left == 0;
  end.lost = finished && ((game_over_flag != 0 && !victory_ending) || (lone_fighter >= 0 && end.members_lost > 0));
  return end;
}

int known_spell_count(const Character &c) {
  int n = 0;
  for (uint16_t known : c.known_spells) n += known != 0;
  return n;
}

// The best chance, at mana usage 1, among the spells the member knows.
std::string casting_chances(int member) {
  std::string out;
  for (int p = 0; p < spell_table_size; ++p)
    if (characters[member].knows_spell(spell_table[p].spell_id)) {
      out += out.empty() ? " (" : ", ";
      out += std::string(spell_table[p].name) + " " + std::to_string(casting_chance(member, p, 1)) + "%";
    }
  return out.empty() ? out : out + ")";
}

int party_hit_points(bool whole) {
  int sum = 0;
  for (int m = 0; m < party_body_count; ++m)
    if (lone_fighter >= 0 && m != lone_fighter) continue;
    else if (characters[m].dead == 0 || whole) sum += whole ? characters[m].max_hit_points : characters[m].hit_points;
  return sum;
}

constexpr int side = 96;
constexpr int near_way = 4;  // a group this near the way sees the party pass

bool walkable(int x, int y) {
  if (x < 0 || y < 0 || x >= side || y >= side) return false;
  const Block &b = blocks[cell_block(x, y)];
  const bool door = b.kind >= BLOCK_DOOR_CLOSED && b.kind <= BLOCK_DOOR_SECRET;
  return door || !b.impassable;
}

// The slot of the level's person standing at (x, y); -1 when none does.
int person_at(int x, int y) {
  for (int i = 0; i < level_npc_capacity; ++i)
    if (level_npcs[i].template_ != 0 && level_npcs[i].x == x && level_npcs[i].y == y) return i;
  return -1;
}

bool find_cell_of_kind(int kind, int &x, int &y) {
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i)
      if (blocks[cell_block(i, j)].kind == kind) {
        x = i;
        y = j;
        return true;
      }
  return false;
}

}  // namespace

void go_to_level(int level) {
  context_mode = context_quiet_level_change;
  const int failed = change_level(level);
  context_mode = context_none;
  if (failed != 0) {
    std::fprintf(stderr, "fightsim: level %d does not load\n", level);
    std::exit(2);
  }
}

bool groups_on_way(int sx, int sy, int gx, int gy, std::vector<int> &way, std::vector<WayGroup> &groups) {
  way.clear();
  groups.clear();
  if (sx < 0 || sy < 0 || gx < 0 || gy < 0 || sx >= side || sy >= side || gx >= side || gy >= side) return false;
  // Breadth first over the cells the party can step on, eight ways.
  std::vector<int> from(side * side, -1);
  std::vector<int> queue = {sy * side + sx};
  from[queue[0]] = queue[0];
  for (size_t q = 0; q < queue.size(); ++q) {
    const int c = queue[q], x = c % side, y = c / side;
    if (x == gx && y == gy) break;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        const bool goal = nx == gx && ny == gy;
        if ((dx || dy) && (goal || walkable(nx, ny)) && from[ny * side + nx] < 0) {
          from[ny * side + nx] = c;
          queue.push_back(ny * side + nx);
        }
      }
  }
  if (from[gy * side + gx] < 0) return false;
  for (int c = gy * side + gx; c != from[c]; c = from[c]) way.push_back(c);
  way.push_back(sy * side + sx);
  std::reverse(way.begin(), way.end());
  for (int i = 0; i < level_npc_capacity; ++i) {
    const LevelNpc &n = level_npcs[i];
    if (n.template_ == 0 || n.group_size <= 0) continue;
    int nearest = 1 << 20, at = 0;
    for (size_t k = 0; k < way.size(); ++k) {
      const int d = std::max(std::abs(way[k] % side - n.x), std::abs(way[k] / side - n.y));
      if (d < nearest) {
        nearest = d;
        at = static_cast<int>(k);
      }
    }
    if (nearest <= near_way) groups.push_back({n.x, n.y, nearest, at});
  }
  std::stable_sort(groups.begin(), groups.end(), [](const WayGroup &a, const WayGroup &b) { return a.step < b.step; });
  return true;
}

std::vector<int> steps_from(int sx, int sy) {
  std::vector<int> steps(side * side, -1);
  if (sx < 0 || sy < 0 || sx >= side || sy >= side) return steps;
  std::vector<int> queue = {sy * side + sx};
  steps[queue[0]] = 0;
  for (size_t q = 0; q < queue.size(); ++q) {
    const int c = queue[q], x = c % side, y = c / side;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if ((dx || dy) && walkable(nx, ny) && steps[ny * side + nx] < 0) {
          steps[ny * side + nx] = steps[c] + 1;
          queue.push_back(ny * side + nx);
        }
      }
  }
  return steps;
}

void print_groups_on_way(int level, int from_x, int from_y, int to_x, int to_y) {
  quiet_views();
  make_party(party_profiles().front(), 1);
  go_to_level(level);
  int sx = from_x, sy = from_y, gx = to_x, gy = to_y;
  if (sx < 0 && !find_cell_of_kind(BLOCK_STAIRS_UP, sx, sy)) {
    std::printf("level %d: no stairs up\n", level);
    return;
  }
  if (gx < 0 && !find_cell_of_kind(BLOCK_STAIRS_DOWN, gx, gy))
    for (int i = 0; i < level_npc_capacity; ++i)
      if (level_npcs[i].template_ != 0 && level_npcs[i].talk_variant == 678) {
        gx = level_npcs[i].x;
        gy = level_npcs[i].y;
      }
  std::vector<int> way;
  std::vector<WayGroup> groups;
  if (!groups_on_way(sx, sy, gx, gy, way, groups)) {
    std::printf("level %d: no way from %d,%d to %d,%d\n", level, sx, sy, gx, gy);
    return;
  }
  std::printf("level %d: %zu steps from %d,%d to %d,%d\n", level, way.size() - 1, sx, sy, gx, gy);
  for (const WayGroup &g : groups) {
    const LevelNpc &n = level_npcs[person_at(g.x, g.y)];
    std::printf("  %d,%d %d steps off the way, %d of kind", n.x, n.y, g.off, n.group_size);
    for (int k = 0; k < n.group_size; ++k) std::printf(" %d", n.group[k]);
    std::printf("\n");
  }
}

void quiet_battles() { quiet_views(); }

bool first_cell_of_kind(int block_kind, int &x, int &y) { return find_cell_of_kind(block_kind, x, y); }

BattleEnd attack_group_at(int x, int y) {
  lone_fighter = -1;
  return play_battle([&] { attack_from_beside(x, y); });
}

BattleEnd fight_meeting(const Fight &meeting) {
  lone_fighter = -1;
  return play_battle([&] { meet_on_world_map(meeting); });
}

const std::vector<Fight> &fights() {
  static const std::vector<Fight> list = make_fights();
  return list;
}

const Fight *find_fight(const std::string &name) {
  for (const Fight &f : fights())
    if (name == f.name) return &f;
  return nullptr;
}

Figures run_fight(const Fight &fight, const PartyProfile &profile, int seeds, unsigned first_seed, bool verbose,
                  bool messages) {
  quiet_views();
  print_messages = messages;
  Figures out;
  for (int s = 0; s < seeds; ++s) {
    const unsigned seed = first_seed + static_cast<unsigned>(s);
    make_party(profile, seed);
    lone_fighter = fight.battle_kind != 0 && fight.battle_kind != battle_kind_thai ? toughest_member() : -1;
    const int whole = party_hit_points(true);
    if (verbose && s == 0)
      for (int m = 0; m < party_body_count; ++m) {
        Character &c = characters[m];
        std::printf("  %-10s level %d, %d hit points, %d magic, in hand %s (skill %d), quiver %d/%d, armour %s, %d spells%s\n",
                    c.name, c.level, c.max_hit_points, c.max_magic_points, c.worn[WORN_RIGHT_HAND].name,
                    c.active_weapon_skill(), c.arrows, c.bolts,
                    c.worn[WORN_ARMOUR].name, known_spell_count(c), casting_chances(m).c_str());
      }
    const BattleEnd end = play_battle([&] {
      if (fight.battle_kind != 0) talked_fight(fight);
      else if (fight.world_map) meet_on_world_map(fight);
      else attack_person(fight);
    });
    const bool finished = end.finished, won = end.won, lost = end.lost;
    const int lost_members = end.members_lost;
    int enemy_left = 0, enemy_whole = 0;
    for (int i = first_monster_record; i < battle_creature_count; ++i) {
      const BattleCreature &c = battle_creatures[i];
      if (c.initial_side != side_enemy) continue;
      enemy_whole += c.max_hit_points;
      if (c.dead == 0 && c.hit_points > 0) enemy_left += c.hit_points;
    }
    ++out.battles;
    out.won += won;
    out.lost += lost;
    out.unfinished += !finished;
    out.rounds += round_counter;
    out.members_lost += lost_members;
    out.party_hp_left += whole > 0 ? 100.0 * party_hit_points(false) / whole : 0;
    out.enemy_hp_left += enemy_whole > 0 ? 100.0 * enemy_left / enemy_whole : 0;
    if (verbose)
      std::printf("  seed %u: %s in %d rounds, %d members lost, party %d of %d hit points, enemies %d of %d\n", seed,
                  won ? "won" : lost ? "lost" : finished ? "not won" : "unfinished", round_counter, lost_members,
                  party_hit_points(false), whole, enemy_left, enemy_whole);
    if (verbose) {
      std::printf("    kills:");
      for (int m = 0; m < party_body_count; ++m) std::printf(" %s %d%s", characters[m].name, characters[m].kills,
                                                             characters[m].dead ? " (dead)" : "");
      std::printf("\n");
    }
    std::fflush(stdout);
    battle_flag = 0;
    game_over_flag = 0;
  }
  if (out.battles > 0) {
    out.rounds /= out.battles;
    out.members_lost /= out.battles;
    out.party_hp_left /= out.battles;
    out.enemy_hp_left /= out.battles;
  }
  return out;
}

}  // namespace fightsim
