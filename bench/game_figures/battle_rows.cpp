#include "game_figures/battle_rows.h"

#include <allegro.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/battle_switches.h"
#include "base/game.h"
#include "base/utilities.h"
#include "battle/battle.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/battlefield_objects.h"
#include "battle/effect_random.h"
#include "battle/monster_targeting.h"
#include "battle/monster_turn.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/classes.h"
#include "characters/combat_values.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "characters/skills.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "items/item_types.h"
#include "levels/battle_entry.h"
#include "levels/battle_groups.h"
#include "levels/level_state.h"
#include "map_turn/mercenaries.h"
#include "platform/device.h"
#include "world_data/level_numbers.h"

#include "game_figures/clocks.h"
#include "game_figures/scratch_game.h"

// The tools' view that draws nothing.
#include "support/battle_views.h"

namespace figures {

const BattleKinds melee_battle = {melee_kinds, static_cast<int>(std::size(melee_kinds))};
const BattleKinds archer_battle = {archer_kinds, static_cast<int>(std::size(archer_kinds))};
const BattleKinds mixed_battle = {mixed_kinds, static_cast<int>(std::size(mixed_kinds))};

QuietBattle::QuietBattle(bool drawn) {
  if (!drawn) battle_view = battle_test::silent_battle_view();
  game_over_page.show_party_defeated = [] { game_over_flag = 1; };
  game_over_page.show_victory_ending = [] { game_over_flag = 1; };
  game.SoundsOn = 0;
}

QuietBattle::~QuietBattle() {
  battle_view = view;
  game_over_page = pages;
  reset_battle_state();
  battle_flag = 0;
  game_over_flag = 0;
}

namespace {

// Seasoned fighters in mail, a third of them archers, so the sides meet and fight a while.
void make_fighting_party() {
  for (int m = 0; m < party_body_count; ++m) {
    Character &c = characters[m];
    std::memset(&c, 0, sizeof c);
    for (Item &item : c.backpack) clear_item(item);
    for (Item &item : c.worn) clear_item(item);
    std::snprintf(c.name, sizeof c.name, "Member %d", m);
    c.own_index = static_cast<int16_t>(m);
    c.race = RACE_HUMAN;
    c.class_index = CLASS_FIGHTER;
    c.level = 20;
    for (int &a : c.attributes) a = 18;
    c.hunger = c.hunger_limit = 1000;
    const bool archer = m % 3 == 2;
    const char *weapon = archer ? "Short bow" : "Long sword";
    c.worn[WORN_RIGHT_HAND] = make_item(weapon, weapon, 0);
    if (!archer) c.worn[WORN_LEFT_HAND] = make_item("Large shield", "Large shield", 0);
    c.worn[WORN_ARMOUR] = make_item("Chain mail", "Chain mail", 0);
    c.arrows = 20;
    for (int skill : {SKILL_SWORD, SKILL_BOW, SKILL_SHIELD}) c.values[skill_value_entry(skill)] = 130;
    c.values[skill_value_entry(SKILL_TOUGHNESS)] = 250;
    recompute_max_hp_mp(m);
    c.hit_points = c.max_hit_points;
  }
}

}  // namespace

// 8 against 50 of the kinds on the current level where the party stands, set
// up as the world sets a battle up, the whole party under the monster rules.
void set_up_group_battle(BattleKinds k, uint32_t seed) {
  make_fighting_party();
  for (Item &item : work_item_list.items) clear_item(item);
  for (CreatureTemplate &hired : hired_mercenaries) hired.Name[0] = '\0';
  LevelNpc &g = level_npcs[enemy_group];
  g = LevelNpc{};
  g.group_size = enemies;
  for (int i = 0; i < enemies; ++i) g.group[i] = k.kinds[i % k.count];
  g.template_ = k.kinds[0];
  seed_random(seed);
  game_over_flag = 0;
  reset_battle_state();
  set_up_battle(battle_kind_group, 2, enemy_group);
  battle_light_level = battle_lit;
  quick_combat = 1;
  effect_frame_delay = effect_frame_quick_ms;
  action_pause_delay = action_pause_quick_ms;
}

// Plays turns until the battle ends; the rounds it took.
int fight_to_the_end() {
  while (round_counter < round_bound && play_next_turn(battle_kind_group) == 0) keep_the_script_quiet();
  return round_counter;
}

// The town around its middle, the ground cleared of things.
bool prepare_battle_ground() {
  if (!load_level(level_odrewold)) return false;
  const auto cells = standing_cells();
  party_x = cells[cells.size() / 2].first;
  party_y = cells[cells.size() / 2].second;
  for (Item &item : ground_items) clear_item(item);
  return true;
}

namespace {

// The battle as it stands, to play the same turn or round again.
struct KeptBattle {
  std::vector<BattleCreature> creatures;
  int32_t count = 0;
  std::vector<InitiativeEntry> order;
  Character party[party_body_count];
  BattlefieldObject objects[battlefield_object_capacity];
  int16_t object_count = 0;
  int32_t turn = 0, round = 0;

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

// A battle one round in, so that the two sides have met; false when it
// ended or the field is not full.
bool battle_one_round_in(BattleKinds k, KeptBattle &kept) {
  if (!prepare_battle_ground()) return false;
  set_up_group_battle(k, 7);
  for (int t = 0; t < battle_creature_count; ++t)
    if (play_next_turn(battle_kind_group)) return false;
  keep_the_script_quiet();
  kept.take();
  return kept.count == party_body_count + enemies;
}

// A battle one round in and the monsters still standing in it, to take
// their turns in order; false, the row skipped, when there is none.
bool monsters_one_round_in(benchmark::State &state, BattleKinds k, KeptBattle &kept, std::vector<int> &monsters) {
  if (!battle_one_round_in(k, kept)) {
    state.SkipWithError("no battle of 58");
    return false;
  }
  monsters.clear();
  for (int m = first_monster_record; m < battle_creature_count; ++m)
    if (!battle_creatures[m].dead) monsters.push_back(m);
  if (monsters.empty()) state.SkipWithError("no monster standing");
  return !monsters.empty();
}

}  // namespace

void monster_target_choice(benchmark::State &state, BattleKinds k) {
  QuietBattle quiet(true);
  KeptBattle kept;
  std::vector<int> monsters;
  if (!monsters_one_round_in(state, k, kept, monsters)) return;
  size_t i = 0;
  for (auto _ : state) {
    const int m = monsters[i];
    if (++i == monsters.size()) i = 0;
    active_creature = m;
    choose_ai_target(m);
  }
}

// One monster's whole turn: its choice, its moves and its blows, from the
// same battle each time.
void monster_turn(benchmark::State &state, BattleKinds k) {
  QuietBattle quiet(true);
  KeptBattle kept;
  std::vector<int> monsters;
  if (!monsters_one_round_in(state, k, kept, monsters)) return;
  size_t i = 0;
  uint32_t seed = 0;
  double slowest = 0;  // the goal is for every turn, not only the average
  for (auto _ : state) {
    state.PauseTiming();
    const int m = monsters[i];
    if (++i == monsters.size()) i = 0;
    kept.put_back();
    seed_random(++seed);
    battle_creatures[m].action_points = creature_template(battle_creatures[m].template_).ActionPoints;
    active_creature = m;
    keep_the_script_quiet();
    state.ResumeTiming();
    const double start = processor_seconds();
    monster_take_turn();
    slowest = std::max(slowest, processor_seconds() - start);
  }
  state.counters["monsters"] = static_cast<double>(monsters.size());
  state.counters["slowest"] = slowest;
}

// Frames of the battle screen as the game draws it, 58 on the field one
// round in, from the eyes of each living creature in turn, timed in
// interleaved rounds, each right after an untimed draw of the same frame;
// beside each frame, what the frames are measured against: one whole
// 640x480 copy.
FrameRounds time_battle_frames(int rounds) {
  QuietBattle quiet(true);
  KeptBattle kept;
  if (!battle_one_round_in(melee_battle, kept)) return {};
  quick_combat = 0;  // every frame composed, as a battle the player steers draws it
  std::vector<int> eyes;
  for (int i = 0; i < battle_creature_count; ++i)
    if (!battle_creatures[i].dead) eyes.push_back(i);
  BITMAP *from = create_bitmap_ex(8, 640, 480), *to = create_bitmap_ex(8, 640, 480);
  clear_to_color(from, 3);
  auto look_through = [&eyes](int frame) {
    active_creature = eyes[static_cast<size_t>(frame)];
    centre_camera_on_active();
  };
  auto copy = [from, to] {
    blit(from, to, 0, 0, 0, 0, 640, 480);
    benchmark::ClobberMemory();
  };
  FrameRounds timed =
      time_frame_rounds(static_cast<int>(eyes.size()), rounds, look_through, {{draw_battle_screen}, {copy}});
  destroy_bitmap(from);
  destroy_bitmap(to);
  active_creature = 0;
  return timed;
}

// One round: every one of the 58 creatures takes its turn.
void battle_round(benchmark::State &state, BattleKinds k) {
  QuietBattle quiet(true);
  KeptBattle kept;
  if (!battle_one_round_in(k, kept)) return state.SkipWithError("no battle of 58");
  uint32_t seed = 1000;
  double slowest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    kept.put_back();
    seed_random(++seed);
    keep_the_script_quiet();
    state.ResumeTiming();
    const double start = processor_seconds();
    for (int t = 0; t < kept.count; ++t)
      if (play_next_turn(battle_kind_group)) break;
    slowest = std::max(slowest, processor_seconds() - start);
  }
  state.counters["creatures"] = kept.count;
  state.counters["slowest"] = slowest;
}

// A quick-combat battle of 8 against 50 from its set-up to its end, over the
// same five battles in turn, drawn or with the view that draws nothing.
constexpr int battle_seeds = 5;
constexpr uint32_t first_battle_seed = 100;

void whole_battle(benchmark::State &state, bool drawn) {
  QuietBattle quiet(drawn);
  if (!prepare_battle_ground()) return state.SkipWithError("no town");
  double rounds = 0, won = 0, battles = 0;
  uint32_t b = 0;
  for (auto _ : state) {
    state.PauseTiming();
    set_up_group_battle(mixed_battle, first_battle_seed + b++ % battle_seeds);
    keep_the_script_quiet();
    state.ResumeTiming();
    rounds += fight_to_the_end();
    won += game_over_flag == 0 && battle_fled == 0;
    ++battles;
  }
  state.counters["rounds"] = battles ? rounds / battles : 0;
  state.counters["won"] = battles ? won / battles : 0;
}

// What each of the five battles came to: its rounds, whether the party won
// and how many random draws it made. The drawing must change none of it.
// Drawn, the screen after every turn goes into a checksum, in daylight and
// again in the dark, so that a change to the drawing shows whether it left
// the frames as they were.
std::string battle_outcomes(bool drawn, uint32_t &frames_checksum) {
  QuietBattle quiet(drawn);
  if (!prepare_battle_ground()) return "no town";
  std::string text;
  uint32_t sum = 2166136261u;
  auto add_screen = [&] {
    BITMAP *shown = platform::screen_bitmap();
    if (!drawn || !shown) return;
    for (int y = 0; y < shown->h; ++y)
      for (int x = 0; x < shown->w; ++x) sum = (sum ^ shown->line[y][x]) * 16777619u;
  };
  for (int light : {battle_lit, battle_dark})
    for (int b = 0; b < battle_seeds; ++b) {
      set_up_group_battle(mixed_battle, first_battle_seed + static_cast<uint32_t>(b));
      battle_light_level = light;
      seed_effect_random(first_battle_seed + static_cast<uint32_t>(b));  // the view's own dice, the same each run
      keep_the_script_quiet();
      const long draws_before = random_draw_count();
      while (round_counter < round_bound && play_next_turn(battle_kind_group) == 0) {
        keep_the_script_quiet();
        add_screen();
      }
      const bool won = game_over_flag == 0 && battle_fled == 0;
      text += (text.empty() ? "" : ", ") + std::to_string(round_counter) + (won ? " won " : " lost ") +
              std::to_string(random_draw_count() - draws_before);
    }
  frames_checksum = sum;
  return text;
}

}  // namespace figures
