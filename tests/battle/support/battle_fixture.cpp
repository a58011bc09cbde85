#include "battle/support/battle_fixture.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/battle_switches.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/battle_view.h"
#include "battle/sight_light.h"
#include "battle/support/battle_views.h"
#include "bestiary/creature_template.h"
#include "characters/character.h"
#include "characters/classes.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "inventory/trade_state.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "magic/magic_state.h"
#include "spells/spell_state.h"
#include "support/headless.h"
#include "ui/message_window.h"
#include "world/battle_groups.h"
#include "world/game_clock.h"
#include "world/level_npcs.h"
#include "world/level_state.h"
#include "world/mercenaries.h"
#include "world/story_state.h"
#include "world/tile_table.h"
#include "world/visibility.h"

namespace battle_test {

struct WorldSnapshot::Saved {
  Character characters_[9];
  Character backups[8];
  uint32_t spellcasters[8];
  int current_character_;
  int32_t game_over;
  CreatureTemplate templates[creature_template_count];
  CreatureTemplate hired[hired_mercenary_capacity];
  LevelNpc npcs[level_npc_capacity];
  LevelNpc scratch_group;
  ItemList work_items;
  Item ground[ground_item_capacity];
  GroundItemIcon ground_icons[ground_item_capacity];
  Item battle_ground[battle_ground_item_capacity];
  GroundItemIcon battle_ground_icons[battle_ground_item_capacity];
  int32_t quests[1000];
  uint16_t alarms[500];
  int party_x_, party_y_;
  int32_t level;
  uint32_t map[level_grid_cells];
  uint16_t explored[level_grid_cells];
  uint16_t visible[97 * 97];
  GameClock clock;
  int32_t resting;
  int32_t spell_states[party_spell_members][spell_status_slots];
  uint16_t block_flags[party_spell_members][spell_status_slots];
  int32_t mana_usages[party_spell_members];
  int32_t last_choices[party_spell_members];
  int32_t shortcuts[spell_shortcut_count];
  int32_t usage, auto_target;
  int32_t message_speed, enemy_turn_speed, transparent_items, always_show_facing, spell_view, volume;
  uint8_t sounds_on;
  int context, cheat;
  int32_t transfer, ground_x, ground_y;
  Block tiles[block_count];
};

WorldSnapshot::WorldSnapshot() : saved_(new Saved) {}
WorldSnapshot::~WorldSnapshot() = default;

void WorldSnapshot::take() {
  Saved &s = *saved_;
  std::memcpy(s.characters_, characters, sizeof characters);
  std::memcpy(s.backups, character_backups, sizeof character_backups);
  std::memcpy(s.spellcasters, spellcaster_flags, sizeof spellcaster_flags);
  s.current_character_ = current_character;
  s.game_over = game_over_flag;
  std::memcpy(s.templates, creature_templates, sizeof creature_templates);
  std::memcpy(s.hired, hired_mercenaries, sizeof hired_mercenaries);
  std::memcpy(s.npcs, level_npcs, sizeof level_npcs);
  s.scratch_group = battle_scratch_group;
  s.work_items = work_item_list;
  std::memcpy(s.ground, ground_items, sizeof ground_items);
  std::memcpy(s.ground_icons, ground_item_icons, sizeof ground_item_icons);
  std::memcpy(s.battle_ground, battle_ground_items, sizeof battle_ground_items);
  std::memcpy(s.battle_ground_icons, battle_ground_item_icons, sizeof battle_ground_item_icons);
  std::memcpy(s.quests, quest_vars, sizeof quest_vars);
  std::memcpy(s.alarms, level_alarm, sizeof level_alarm);
  s.party_x_ = party_x;
  s.party_y_ = party_y;
  s.level = current_level;
  std::memcpy(s.map, level_map, sizeof level_map);
  std::memcpy(s.explored, explored_cells, sizeof explored_cells);
  std::memcpy(s.visible, visible_cells, sizeof visible_cells);
  s.clock = game_clock;
  s.resting = resting_flag;
  std::memcpy(s.spell_states, party_spell_states, sizeof party_spell_states);
  std::memcpy(s.block_flags, spell_block_flags, sizeof spell_block_flags);
  std::memcpy(s.mana_usages, character_mana_usage, sizeof character_mana_usage);
  std::memcpy(s.last_choices, last_spell_choice, sizeof last_spell_choice);
  std::memcpy(s.shortcuts, spell_shortcuts, sizeof spell_shortcuts);
  s.usage = mana_usage;
  s.auto_target = spell_auto_target;
  s.message_speed = game.MessageSpeed;
  s.enemy_turn_speed = game.EnemyTurnSpeed;
  s.transparent_items = game.TransparentItems;
  s.always_show_facing = game.AlwaysShowEnemyFacing;
  s.spell_view = game.SpellView;
  s.volume = game.Volume;
  s.sounds_on = game.SoundsOn;
  s.context = context_mode;
  s.cheat = cheat_mode;
  s.transfer = transfer_target;
  s.ground_x = inventory_ground_x;
  s.ground_y = inventory_ground_y;
  std::memcpy(s.tiles, blocks, sizeof blocks);
}

void WorldSnapshot::restore() const {
  const Saved &s = *saved_;
  std::memcpy(characters, s.characters_, sizeof characters);
  std::memcpy(character_backups, s.backups, sizeof character_backups);
  std::memcpy(spellcaster_flags, s.spellcasters, sizeof spellcaster_flags);
  current_character = s.current_character_;
  game_over_flag = s.game_over;
  std::memcpy(creature_templates, s.templates, sizeof creature_templates);
  std::memcpy(hired_mercenaries, s.hired, sizeof hired_mercenaries);
  std::memcpy(level_npcs, s.npcs, sizeof level_npcs);
  battle_scratch_group = s.scratch_group;
  work_item_list = s.work_items;
  std::memcpy(ground_items, s.ground, sizeof ground_items);
  std::memcpy(ground_item_icons, s.ground_icons, sizeof ground_item_icons);
  std::memcpy(battle_ground_items, s.battle_ground, sizeof battle_ground_items);
  std::memcpy(battle_ground_item_icons, s.battle_ground_icons, sizeof battle_ground_item_icons);
  std::memcpy(quest_vars, s.quests, sizeof quest_vars);
  std::memcpy(level_alarm, s.alarms, sizeof level_alarm);
  party_x = s.party_x_;
  party_y = s.party_y_;
  current_level = s.level;
  std::memcpy(level_map, s.map, sizeof level_map);
  std::memcpy(explored_cells, s.explored, sizeof explored_cells);
  std::memcpy(visible_cells, s.visible, sizeof visible_cells);
  game_clock = s.clock;
  resting_flag = s.resting;
  std::memcpy(party_spell_states, s.spell_states, sizeof party_spell_states);
  std::memcpy(spell_block_flags, s.block_flags, sizeof spell_block_flags);
  std::memcpy(character_mana_usage, s.mana_usages, sizeof character_mana_usage);
  std::memcpy(last_spell_choice, s.last_choices, sizeof last_spell_choice);
  std::memcpy(spell_shortcuts, s.shortcuts, sizeof spell_shortcuts);
  mana_usage = s.usage;
  spell_auto_target = s.auto_target;
  game.MessageSpeed = s.message_speed;
  game.EnemyTurnSpeed = s.enemy_turn_speed;
  game.TransparentItems = s.transparent_items;
  game.AlwaysShowEnemyFacing = s.always_show_facing;
  game.SpellView = s.spell_view;
  game.Volume = s.volume;
  game.SoundsOn = s.sounds_on;
  context_mode = s.context;
  cheat_mode = s.cheat;
  transfer_target = s.transfer;
  inventory_ground_x = s.ground_x;
  inventory_ground_y = s.ground_y;
  std::memcpy(blocks, s.tiles, sizeof blocks);
}

void load_battle_tile_table() {
  static BlockFileRecord records[block_count];
  static bool read = false;
  if (!read) {
    std::string path = test::game_dir() + "/blocks.dos";
    FILE *f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr) << path;
    size_t got = std::fread(records, sizeof records, 1, f);
    std::fclose(f);
    ASSERT_EQ(got, 1u) << path;
    read = true;
  }
  for (int n = 0; n < block_count; ++n) {
    const BlockFileRecord &r = records[n];
    Block &b = blocks[n];
    b.map_colour = r.map_colour;
    b.picture_y = r.picture_y_half * 2;
    b.picture_x = r.picture_x_half * 2;
    b.overlay_y = r.overlay_y_half * 2;
    b.overlay_x = r.overlay_x_half * 2;
    b.sight_passes = r.sight_passes;
    b.battle_tile = r.battle_tile;
    b.missiles_pass = r.missiles_pass;
    b.kind = r.kind;
    b.impassable = r.impassable;
    b.container = r.container;
    b.draw_on_top = r.draw_on_top;
  }
}

void load_game_tables() {
  static bool loaded = false;
  if (loaded) return;
  test::headless();
  // Start-up writes the creature listing where it runs.
  test::TempDir dir;
  dir.link_game_file("items.dos");
  fill_class_names();
  game.init_races();
  game.init_spell_table();
  game.init_item_tables();
  game.init_creature_templates();
  loaded = true;
}

void make_party(int living) {
  for (int m = 0; m < 8; ++m) {
    Character &c = characters[m];
    std::memset(&c, 0, sizeof c);
    for (Item &item : c.backpack) clear_item(item);
    for (Item &item : c.worn) clear_item(item);
    c.own_index = static_cast<int16_t>(m);
    c.race = RACE_HUMAN;
    c.class_index = CLASS_FIGHTER;
    c.level = 1;
    for (int &a : c.attributes) a = 10;
    c.hunger = c.hunger_limit = 150;
    if (m < living) {
      std::snprintf(c.name, sizeof c.name, "Member %d", m);
      c.hit_points = c.max_hit_points = 30;
    } else {
      std::strcpy(c.name, "#NOTHING");
      c.dead = 1;
    }
  }
  std::memset(party_spell_states, 0, sizeof party_spell_states);
}

void start_plain_battle(int tile) {
  reset_battle_state();
  for (int x = 0; x < battle_grid_stride; ++x)
    for (int y = 0; y < battle_grid_stride; ++y)
      battle_grid[battle_square_index(x, y)] =
          static_cast<uint16_t>(x < battle_built_side && y < battle_built_side ? tile : 0);
  for (uint32_t &seen : battle_visible_cells) seen = 1;
  for (uint32_t &passes : sight_grid) passes = 1;
  battle_flag = 1;
  battle_creature_count = party_body_count;
  for (int i = 0; i < battle_creature_count; ++i) initiative_list[i] = {0, i};
}

int put_creature(int x, int y, int side, int kind, int hit_points, const char *codes) {
  int index = alloc_creature_slot();
  if (index < 0) return -1;
  BattleCreature &c = battle_creatures[index];
  const CreatureTemplate &t = creature_template(kind);
  std::memset(&c, 0, sizeof c);
  for (Item &item : c.carried_items) clear_item(item);
  copy_text(c.name, t.Name);
  copy_text(c.indefinite_name, t.AName);
  copy_text(c.definite_name, t.TheName);
  copy_text(c.flag_codes, codes ? codes : t.Codes);
  c.x = x;
  c.y = y;
  c.side = c.initial_side = side;
  c.character_index = no_character;
  c.hit_points = c.max_hit_points = hit_points >= 0 ? hit_points : t.HitPoints;
  c.template_ = c.kill_template = kind;
  c.size = t.Size;
  c.attack_mode = t.AttackMode;
  c.damage = t.Damage;
  c.attack_skill = t.AttackSkill;
  c.defence_bonus = t.DefenceBonus;
  c.armour_class = t.ArmourClass;
  c.action_points = t.ActionPoints;
  c.ai_target = c.missile_target = -1;
  c.ai_destination_x = c.ai_destination_y = -1;
  c.scroll_spell = -1;
  c.mirrored = 1;
  c.facing = 2;
  c.own_index = index;
  return index;
}

int put_party_body(int member, int x, int y) {
  BattleCreature &c = battle_creatures[member];
  const Character &m = characters[member];
  std::memset(&c, 0, sizeof c);
  for (Item &item : c.carried_items) clear_item(item);
  copy_text(c.name, m.name);
  copy_text(c.indefinite_name, m.name);
  copy_text(c.definite_name, m.name);
  copy_text(c.flag_codes, ",KOM");
  c.x = x;
  c.y = y;
  c.side = c.initial_side = side_party;
  c.character_index = member;
  c.hit_points = m.hit_points;
  c.max_hit_points = m.max_hit_points;
  c.dead = m.dead;
  c.magic_points = m.magic_points;
  c.max_magic_points = m.max_magic_points;
  c.ai_target = c.missile_target = -1;
  c.ai_destination_x = c.ai_destination_y = -1;
  c.scroll_spell = -1;
  c.facing = 8;
  c.own_index = member;
  return member;
}

void BattleTest::SetUp() {
  FreshGame::SetUp();
  load_game_tables();
  snapshot.take();
  load_battle_tile_table();
  battle_view = silent_battle_view();
  game.SoundsOn = 0;  // the sound table draws from random while sounds are on
  game.MessageSpeed = 1000;
  game.EnemyTurnSpeed = 100;
}

void BattleTest::TearDown() {
  install_battle_view();
  snapshot.restore();
  FreshGame::TearDown();
}

}  // namespace battle_test
