// Benchmark: one million weapon blows resolved headless with the silent
// battle view: monsters striking from the front and from behind, a party
// member's sword, and an archer's arrows, each through the whole chain (roll,
// damage, report, bleeding, knock-back, criticals, riders, death). Prints the
// time per blow, and per kind of blow.
#include <allegro.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/battle_view.h"
#include "battle/melee_resolution.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/classes.h"
#include "front/layer_links.h"
#include "items/item_operations.h"
#include "platform/device.h"
#include "platform/device_script.h"
#include "ui/frame_state.h"
#include "world_data/tile_table.h"

// The tools' silent view (a table of members that do nothing), so the
// figure is the rules' own.
#include "support/battle_views.h"

namespace {

constexpr int kind = 20;

int place(int index, int x, int y, int side, int hit_points, int skill, int damage, int mode) {
  BattleCreature &c = battle_creatures[index];
  std::memset(&c, 0, sizeof c);
  for (Item &item : c.carried_items) clear_item(item);
  std::snprintf(c.name, sizeof c.name, "Beast %d", index);
  std::snprintf(c.indefinite_name, sizeof c.indefinite_name, "a beast");
  std::snprintf(c.definite_name, sizeof c.definite_name, "the beast");
  c.x = x;
  c.y = y;
  c.side = c.initial_side = side;
  c.character_index = index < party_body_count ? index : no_character;
  c.hit_points = c.max_hit_points = hit_points;
  c.template_ = c.kill_template = kind;
  c.attack_skill = skill;
  c.damage = damage;
  c.attack_mode = static_cast<int16_t>(mode);
  c.defence_bonus = 10;
  c.armour_class = 6;
  c.facing = 2;
  c.ai_target = c.missile_target = -1;
  c.own_index = index;
  return index;
}

}  // namespace

int main() {
  install_layer_links();
  platform::use_scripted_device();
  if (platform::init_library() != 0) return 1;
  // A member's death redraws the party's portraits: the world's pictures must exist.
  platform::set_graphics_mode(1);
  graphics_sheet = create_bitmap_ex(8, 2560, 1216);
  clear_to_color(graphics_sheet, 3);
  create_working_bitmaps();
  // Start-up writes the creature listing where it runs: a scratch directory.
  std::error_code ec;
  auto scratch = std::filesystem::temp_directory_path(ec) / ("tamv_blows_bench_" + std::to_string(getpid()));
  std::filesystem::create_directories(scratch, ec);
  auto here = std::filesystem::current_path(ec);
  std::filesystem::copy_file(std::string(TAMV_GAME_DIR) + "/items.dos", scratch / "items.dos", ec);
  std::filesystem::current_path(scratch, ec);
  fill_class_names();
  game.init_races();
  game.init_spell_table();
  game.init_item_tables();
  game.init_creature_templates();
  std::filesystem::current_path(here, ec);
  std::filesystem::remove_all(scratch, ec);

  game.SoundsOn = 0;
  game.MessageSpeed = 200;
  battle_view = battle_test::silent_battle_view();
  seed_random(20261219);
  reset_battle_state();
  for (uint16_t &tile : battle_grid) tile = 0;
  for (int n = 0; n < block_count; ++n) blocks[n].impassable = 0;
  battle_flag = 1;

  Character &m = characters[0];
  std::strcpy(m.name, "Ann");
  m.level = 1;
  m.race = RACE_HUMAN;
  m.class_index = CLASS_FIGHTER;
  for (int &a : m.attributes) a = 14;
  m.hit_points = m.max_hit_points = 40;
  m.worn[WORN_RIGHT_HAND] = make_item("Long sword", "Long sword", 0);
  std::strcpy(characters[1].name, "Bo");
  characters[1].hit_points = characters[1].max_hit_points = 40;

  battle_creature_count = 12;
  const int blows = 1000000;
  long hits = 0, deaths = 0;
  double kind_seconds[4] = {};
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < blows; ++i) {
    // Fresh fighters every blow, so that nobody wanders off, dies for good or levels up.
    place(0, 20, 19, side_party, 40, 0, 0, 0);
    std::strcpy(battle_creatures[0].flag_codes, "KOM");
    m.experience = 0;
    m.dead = 0;
    m.hit_points = 40;
    place(8, 20, 21, side_enemy, 60, 60, 18, 0);
    place(9, 20, 20, side_party_ally, 80, 50, 14, 0);
    place(10, 26, 20, side_enemy, 40, 55, 12, 1);
    place(11, 30, 30, side_party_ally, 30, 40, 10, 0);
    // A member far off keeps the battle from being lost when Ann falls.
    place(1, 50, 50, side_party, 40, 0, 0, 0);
    // The beast in 8 stands south of the one in 9: facing south, 9 meets
    // the blow; facing north, it is struck from behind.
    battle_creatures[9].facing = (i % 4 == 1) ? 8 : 2;
    int attacker, defender;
    switch (i % 4) {
      case 0:
        attacker = 8, defender = 9;
        break;  // from the front
      case 1:
        attacker = 8, defender = 9;
        break;  // from behind
      case 2:
        attacker = 0, defender = 8;
        break;  // the member's sword
      default:
        attacker = 10, defender = 9;
        break;  // an arrow over six squares
    }
    const int before = battle_creatures[defender].hit_points;
    auto blow_start = std::chrono::steady_clock::now();
    resolve_melee_attack(attacker, defender, blow_ordinary);
    kind_seconds[i % 4] += std::chrono::duration<double>(std::chrono::steady_clock::now() - blow_start).count();
    hits += battle_creatures[defender].hit_points < before;
    deaths += battle_creatures[defender].dead;
    // The scripted device skips the waits but keeps a record of them, and
    // takes a long run of waits without keys for a hang.
    platform::script().idle_polls = 0;
    if ((i & 1023) == 0) platform::script().waits.clear();
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("battle_blows: %d blows resolved in %.3f s (%.3f us per blow; %ld hurt, %ld lethal)\n", blows, seconds,
              seconds * 1e6 / blows, hits, deaths);
  static const char *const kinds[4] = {"a monster from the front", "a monster from behind", "a member's sword",
                                       "an arrow"};
  for (int k = 0; k < 4; ++k)
    std::printf("battle_blows:   %s: %.3f us per blow\n", kinds[k], kind_seconds[k] * 1e6 / (blows / 4));
  platform::shutdown_library();
  return 0;
}
