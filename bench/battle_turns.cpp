// The monster rules timed headless: one monster's whole turn and one round
// of turns with 58 creatures on the field (8 of the party, 50 monsters:
// melee kinds, then archers), and a quick-combat battle of 8 against 50 to
// its end. The waits the game mandates are skipped by the scripted device
// and the view draws nothing, so the figures are the rules' own compute.
// Goals: a turn under 1 ms, a round under 20 ms, the battle under 2 s.
#include <allegro.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "base/battle_switches.h"
#include "base/game.h"
#include "base/utilities.h"
#include "battle/battle.h"
#include "battle/battle_creatures.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/battle_view.h"
#include "battle/battlefield_objects.h"
#include "battle/monster_targeting.h"
#include "battle/monster_turn.h"
#include "battle/sight_light.h"
#include "bestiary/creature_template.h"
#include "characters/character.h"
#include "characters/classes.h"
#include "characters/combat_values.h"
#include "characters/game_over_page.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "characters/skills.h"
#include "front/layer_links.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "ui/frame_state.h"
#include "world/battle_entry.h"
#include "world/battle_groups.h"
#include "world/level_npcs.h"
#include "world/level_state.h"
#include "world/mercenaries.h"
#include "world/tile_table.h"

// The suite's view that draws nothing: the drawing has its own benchmark.
#include "battle/support/battle_views.cpp"

namespace {

// Slot of level_npcs that set_up overwrites with the enemy group and then names to set_up_battle.
constexpr int enemy_group = 10;
constexpr int enemies = 50;
// Creature template numbers. set_up deals them out in rotation until 50 monsters have one, so with
// these six the first two kinds get nine monsters each and the other four get eight.
constexpr int melee_kinds[] = {103, 104, 20, 32, 17, 228};
constexpr int archer_kinds[] = {15, 105, 37, 97, 231};
// Limit on the rounds of one whole battle, so that two sides who never finish each other cannot
// keep time_whole_battle looping.
constexpr int round_bound = 1000;

using Clock = std::chrono::steady_clock;
// Elapsed wall time in fractional milliseconds. The steady clock never jumps back, so a difference
// cannot come out negative.
double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Moves the process into a fresh directory under /tmp and leaves it there, so relative paths used
// from then on resolve in that directory. The link makes items.dos reachable under its plain name,
// and must exist before the item tables are built.
bool load_tables() {
  // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer to a
  // literal.
  char dir[] = "/tmp/tamv-bench-XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) return false;
  std::string items = std::string(TAMV_GAME_DIR) + "/items.dos";
  if (symlink(items.c_str(), "items.dos") != 0) return false;
  fill_class_names();
  game.init_races();
  game.init_spell_table();
  game.init_item_tables();
  game.init_creature_templates();
  return true;
}

// Makes one uniform open level: every block lets sight, missiles and walkers through, and every
// map cell is block 0. Terrain therefore adds nothing of its own to the timings.
void plain_world() {
  for (int n = 0; n < block_count; ++n) {
    blocks[n].sight_passes = 1;
    blocks[n].missiles_pass = 1;
    blocks[n].impassable = 0;
    blocks[n].battle_tile = 0;
  }
  current_level = 1;
  party_x = party_y = 40;
  for (uint32_t &cell : level_map) cell = 0;
  for (uint16_t &cell : explored_cells) cell = 1;
}

// Rebuilds each member from zeroed memory, so wounds, spent arrows or experience from an earlier
// battle cannot carry over into the next set-up.
void make_party() {
  for (int m = 0; m < party_body_count; ++m) {
    Character &c = characters[m];
    std::memset(&c, 0, sizeof c);
    for (Item &item : c.backpack) clear_item(item);
    for (Item &item : c.worn) clear_item(item);
    std::snprintf(c.name, sizeof c.name, "Member %d", m);
    c.own_index = static_cast<int16_t>(m);
    c.race = RACE_HUMAN;
    c.class_index = CLASS_FIGHTER;
    // Seasoned fighters in mail, so the sides meet and fight for a while.
    c.level = 20;
    for (int &a : c.attributes) a = 18;
    c.hunger = c.hunger_limit = 1000;
    // With eight members this picks numbers 2 and 5. Archers get no shield beside the bow.
    const bool archer = m % 3 == 2;
    const char *weapon = archer ? "Short bow" : "Long sword";
    c.worn[WORN_RIGHT_HAND] = make_item(weapon, weapon, 0);
    if (!archer) c.worn[WORN_LEFT_HAND] = make_item("Large shield", "Large shield", 0);
    c.worn[WORN_ARMOUR] = make_item("Chain mail", "Chain mail", 0);
    c.arrows = 20;
    for (int skill : {SKILL_SWORD, SKILL_BOW, SKILL_SHIELD}) c.values[skill_value_entry(skill)] = 130;
    c.values[skill_value_entry(SKILL_TOUGHNESS)] = 250;
    // The maximum is worked out only once level, attributes and skills are in place, and hit
    // points are copied after it. Copied earlier, they would take the zero left by the memset.
    recompute_max_hp_mp(m);
    c.hit_points = c.max_hit_points;
  }
}

// 8 against 50 of the kinds, set up as the world sets a battle up, with the
// whole party under the monster rules.
void set_up(const int *kinds, int kind_count, uint32_t seed) {
  make_party();
  // Leftovers of the previous battle on the ground or in the work list would otherwise be present
  // in the next one.
  for (Item &item : ground_items) clear_item(item);
  for (Item &item : work_item_list.items) clear_item(item);
  for (CreatureTemplate &hired : hired_mercenaries) hired.Name[0] = '\0';
  LevelNpc &g = level_npcs[enemy_group];
  g = LevelNpc{};
  g.group_size = enemies;
  for (int k = 0; k < enemies; ++k) g.group[k] = kinds[k % kind_count];
  g.template_ = kinds[0];
  // Seeded before the battle is set up, so that random draws made while setting it up repeat as
  // well as those of the fighting.
  seed_random(seed);
  game_over_flag = 0;
  reset_battle_state();
  set_up_battle(battle_kind_group, 2, enemy_group);
  // These come after reset_battle_state and set_up_battle, so neither call can overwrite them.
  battle_light_level = battle_lit;
  quick_combat = 1;
  effect_frame_delay = effect_frame_quick_ms;
  action_pause_delay = action_pause_quick_ms;
}

// The battle as it stands, to play the same turn or round again.
struct Kept {
  // Creatures and turn order are kept only up to the count at the time of take(); the party and
  // the object table are copied whole.
  std::vector<BattleCreature> creatures;
  int32_t count;
  std::vector<InitiativeEntry> order;
  Character party[party_body_count];
  BattlefieldObject objects[battlefield_object_capacity];
  int16_t object_count;
  int32_t turn, round;

  void take() {
    creatures.assign(battle_creatures, battle_creatures + battle_creature_count);
    count = battle_creature_count;
    order.assign(initiative_list, initiative_list + battle_creature_count);
    std::memcpy(party, characters, sizeof party);
    std::memcpy(objects, battlefield_objects, sizeof objects);
    object_count = battlefield_object_count;
    turn = turn_index;
    round = round_counter;
  }
  // Restores the state and marks the battle as running, whatever ended it since, so take() belongs
  // in a battle still being fought. The random generator is not part of the copy: callers seed it
  // themselves to get a repeatable turn.
  void put_back() const {
    std::memcpy(battle_creatures, creatures.data(), creatures.size() * sizeof(BattleCreature));
    battle_creature_count = count;
    std::memcpy(initiative_list, order.data(), order.size() * sizeof(InitiativeEntry));
    std::memcpy(characters, party, sizeof party);
    std::memcpy(battlefield_objects, objects, sizeof objects);
    battlefield_object_count = object_count;
    turn_index = turn;
    round_counter = round;
    victory_flag = battle_fled = 0;
    game_over_flag = 0;
    battle_flag = 1;
  }
};

void time_turns_and_rounds(const char *what, const int *kinds, int kind_count) {
  set_up(kinds, kind_count, 7);
  // A round first, so that the two sides have met.
  for (int t = 0; t < battle_creature_count; ++t)
    if (play_next_turn(battle_kind_group)) break;
  // Counted only to warn when the opening round left a field that does not match the 58 creatures
  // the figures are meant for.
  int standing = 0;
  for (int m = 0; m < party_body_count; ++m) standing += battle_creatures[m].dead == 0;
  Kept kept;
  kept.take();
  if (kept.count != party_body_count + enemies || standing == 0)
    std::printf("battle_turns: %s: %d creatures on the field, %d of the party standing\n", what, kept.count, standing);

  double decision_total = 0, turn_total = 0, turn_most = 0;
  int decisions = 0, turns = 0;
  for (int repeat = 0; repeat < 20; ++repeat)
    for (int m = first_monster_record; m < kept.count; ++m) {
      // Restored before the check for the dead, so that the check reads the kept battle and not
      // what the previous monster's turn left behind.
      kept.put_back();
      if (battle_creatures[m].dead) continue;
      // Gives each pair its own seed: repeat 3 with monster 12 gives 312. Records stay below 100
      // on a field of 58, so no two pairs share one.
      seed_random(repeat * 100 + m);
      active_creature = m;
      auto start = Clock::now();
      choose_ai_target(m);
      decision_total += ms_since(start);
      ++decisions;
      // The timed choice may have changed the battle, so the whole turn starts from the kept state
      // again. The generator is not reseeded, and the turn draws on from where the choice stopped.
      kept.put_back();
      // The turn is called directly and not through play_next_turn, so the monster is given its
      // template's full action points here, whatever the opening round left it.
      battle_creatures[m].action_points = creature_template(battle_creatures[m].template_).ActionPoints;
      active_creature = m;
      start = Clock::now();
      monster_take_turn();
      double ms = ms_since(start);
      turn_total += ms;
      turn_most = ms > turn_most ? ms : turn_most;
      ++turns;
    }

  double round_total = 0, round_most = 0;
  const int rounds = 30;
  for (int r = 0; r < rounds; ++r) {
    kept.put_back();
    seed_random(1000 + r);
    auto start = Clock::now();
    // Bounded by the kept count, which stays fixed even if the number of creatures changes during
    // the round. A non-zero result means the battle is over and cuts the round short.
    for (int t = 0; t < kept.count; ++t)
      if (play_next_turn(battle_kind_group)) break;
    double ms = ms_since(start);
    round_total += ms;
    round_most = ms > round_most ? ms : round_most;
  }
  std::printf(
      "battle_turns: %s: a monster's decision %.4f ms, its whole turn %.4f ms on average (%.4f ms at most); "
      "a round of %d creatures %.3f ms on average (%.3f ms at most)\n",
      what, decisions ? decision_total / decisions : 0.0, turns ? turn_total / turns : 0.0, turn_most, kept.count,
      round_total / rounds, round_most);
}

// Plays the same five battles on each run, with seeds 100 to 104. Set-up stays outside the
// measured span, and std::clock counts processor time, so time lost to other programs is left out.
void time_whole_battle() {
  static const int mixed[] = {103, 15, 20, 105, 17, 32, 104, 97};
  double total_cpu = 0;
  int total_rounds = 0, won = 0;
  const int battles = 5;
  for (int b = 0; b < battles; ++b) {
    set_up(mixed, 8, 100 + b);
    std::clock_t start = std::clock();
    // The bound is tested first, so no further turn is played once the round counter reaches it.
    while (round_counter < round_bound && play_next_turn(battle_kind_group) == 0) {
    }
    total_cpu += static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    total_rounds += round_counter;
    won += game_over_flag == 0 && battle_fled == 0 ? 1 : 0;
  }
  std::printf("battle_turns: a quick-combat battle of 8 against 50 to its end: %.3f s of compute on average "
              "(%.1f rounds; %d of %d won)\n",
              total_cpu / battles, static_cast<double>(total_rounds) / battles, won, battles);
}

}  // namespace

int main() {
  install_layer_links();
  platform::use_scripted_device();
  if (platform::init_library() != 0) return 1;
  platform::set_graphics_mode(1);
  // Must come before any battle is set up, because the party's equipment and the monsters' action
  // points are looked up in these tables.
  if (!load_tables()) {
    std::printf("battle_turns: the game's tables could not be read from %s\n", TAMV_GAME_DIR);
    return 1;
  }
  graphics_sheet = create_bitmap_ex(8, 2560, 1216);
  clear_to_color(graphics_sheet, 3);
  create_working_bitmaps();
  plain_world();
  game.SoundsOn = 0;
  game.MessageSpeed = 1000;
  game.EnemyTurnSpeed = 100;
  battle_view = battle_test::silent_battle_view();
  // The pages at the end of a lost battle wait for a key; here they only say so.
  game_over_page.show_party_defeated = [] { game_over_flag = 1; };
  game_over_page.show_victory_ending = [] { game_over_flag = 1; };

  time_turns_and_rounds("melee kinds", melee_kinds, sizeof melee_kinds / sizeof melee_kinds[0]);
  time_turns_and_rounds("archers", archer_kinds, sizeof archer_kinds / sizeof archer_kinds[0]);
  time_whole_battle();
  return 0;
}
