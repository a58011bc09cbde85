#include "battle/support/battle_fixture.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/battle_switches.h"
#include "base/context_modes.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_bodies.h"
#include "battle/battle_grid.h"
#include "battle/battle_run_state.h"
#include "battle/battle_view.h"
#include "battle/sight_light.h"
#include "support/battle_views.h"
#include "bestiary/creature_template.h"
#include "characters/character.h"
#include "characters/classes.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "inventory/trade_state.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "levels/battle_groups.h"
#include "levels/level_state.h"
#include "levels/visibility.h"
#include "magic/magic_state.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_npcs.h"
#include "map_turn/mercenaries.h"
#include "spells/spell_state.h"
#include "support/headless.h"
#include "ui/message_window.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace battle_test {

namespace {

// One stretch of memory a battle may change.
struct Region {
  // Raw bytes are copied from and to this address, which suits plain data that owns no memory.
  void *at;
  size_t size;
};

// sizeof is taken of the named object itself, so an entry has to be an array or a value; for a
// pointer just the pointer would be kept, not what it points to.
#define TAMV_REGION(value) \
  Region { &(value), sizeof(value) }

// Every value the snapshot keeps, walked the same way to take and to put back.
const Region snapshot_regions[] = {
    TAMV_REGION(characters),
    TAMV_REGION(character_backups),
    TAMV_REGION(spellcaster_flags),
    TAMV_REGION(current_character),
    TAMV_REGION(game_over_flag),
    TAMV_REGION(creature_templates),
    TAMV_REGION(hired_mercenaries),
    TAMV_REGION(level_npcs),
    TAMV_REGION(battle_scratch_group),
    TAMV_REGION(work_item_list),
    TAMV_REGION(ground_items),
    TAMV_REGION(ground_item_icons),
    TAMV_REGION(battle_ground_items),
    TAMV_REGION(battle_ground_item_icons),
    TAMV_REGION(quest_vars),
    TAMV_REGION(level_alarm),
    TAMV_REGION(party_x),
    TAMV_REGION(party_y),
    TAMV_REGION(current_level),
    TAMV_REGION(level_map),
    TAMV_REGION(explored_cells),
    TAMV_REGION(visible_cells),
    TAMV_REGION(game_clock),
    TAMV_REGION(resting_flag),
    TAMV_REGION(party_spell_states),
    TAMV_REGION(spell_block_flags),
    TAMV_REGION(character_mana_usage),
    TAMV_REGION(last_spell_choice),
    TAMV_REGION(spell_shortcuts),
    TAMV_REGION(mana_usage),
    TAMV_REGION(spell_auto_target),
    TAMV_REGION(game.MessageSpeed),
    TAMV_REGION(game.EnemyTurnSpeed),
    TAMV_REGION(game.TransparentItems),
    TAMV_REGION(game.AlwaysShowEnemyFacing),
    TAMV_REGION(game.SpellView),
    TAMV_REGION(game.Volume),
    TAMV_REGION(game.SoundsOn),
    TAMV_REGION(context_mode),
    TAMV_REGION(cheat_mode),
    TAMV_REGION(transfer_target),
    TAMV_REGION(inventory_ground_x),
    TAMV_REGION(inventory_ground_y),
    TAMV_REGION(blocks),
    TAMV_REGION(block_stops_sight),
};

#undef TAMV_REGION

// Summed from the list that take and restore walk, so a region added there makes the buffer grow
// with it.
size_t snapshot_size() {
  size_t total = 0;
  for (const Region &r : snapshot_regions) total += r.size;
  return total;
}

}  // namespace

// The list is constant, so the buffer gets its final size here and is never resized.
struct WorldSnapshot::Saved {
  std::vector<unsigned char> bytes = std::vector<unsigned char>(snapshot_size());
};

WorldSnapshot::WorldSnapshot() : saved_(new Saved) {}
// Defined here because Saved is complete only in this file, and unique_ptr needs the whole type to
// delete it.
WorldSnapshot::~WorldSnapshot() = default;

// Packs the regions one after another in list order, with no headers between them; a second call
// overwrites the first copy.
void WorldSnapshot::take() {
  unsigned char *to = saved_->bytes.data();
  for (const Region &r : snapshot_regions) {
    std::memcpy(to, r.at, r.size);
    to += r.size;
  }
}

// Finds each region by its place in the list alone. take must have run before: the buffer starts
// as zeros, and those would be written over all the regions.
void WorldSnapshot::restore() const {
  const unsigned char *from = saved_->bytes.data();
  for (const Region &r : snapshot_regions) {
    std::memcpy(r.at, from, r.size);
    from += r.size;
  }
}

// Reads the file once per process but applies the records on every call, because the snapshot is
// taken before this load and its restore puts `blocks` back to the earlier contents.
void load_battle_tile_table() {
  static BlockFileRecord records[block_count];
  static bool read = false;
  if (!read) {
    std::string path = test::game_dir() + "/blocks.dos";
    FILE *f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr) << path;
    // The whole table is read as one item, so a file that is too short gives 0 and fails the
    // check. `read` then stays false and the next call tries again.
    size_t got = std::fread(records, sizeof records, 1, f);
    std::fclose(f);
    ASSERT_EQ(got, 1u) << path;
    read = true;
  }
  for (int n = 0; n < block_count; ++n) apply_block_record(n, records[n]);
}

// Has to come before the first take(): creature_templates is among the kept regions, and a copy
// made earlier would put the unloaded templates back while `loaded` stays true.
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
  // Set last, so a load that is left early does not count as done.
  loaded = true;
}

// Rewrites all eight slots, so nothing of an earlier party remains; with 2 living, slots 0 and 1
// are alive and 2 to 7 are dead.
void make_party(int living) {
  for (int m = 0; m < 8; ++m) {
    Character &c = characters[m];
    std::memset(&c, 0, sizeof c);
    // Must follow the memset, which would zero whatever clear_item writes.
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

// The reset comes first, since all that follows is written over its result. Call this before
// putting bodies or creatures.
void start_plain_battle(int tile) {
  reset_battle_state();
  // The grid is wider than the built field; squares past battle_built_side get 0 whatever `tile`
  // is.
  for (int x = 0; x < battle_grid_stride; ++x)
    for (int y = 0; y < battle_grid_stride; ++y)
      battle_grid[battle_square_index(x, y)] =
          static_cast<uint16_t>(x < battle_built_side && y < battle_built_side ? tile : 0);
  for (uint32_t &seen : battle_visible_cells) seen = 1;
  for (uint32_t &passes : sight_grid) passes = 1;
  // Lit and with bright light maps, so that sight alone decides who is seen.
  battle_light_level = battle_lit;
  std::memset(battle_light_map, light_bright, sizeof battle_light_map);
  std::memset(enemy_light_map, light_bright, sizeof enemy_light_map);
  for (Item &item : battle_ground_items) clear_item(item);
  battle_flag = 1;
  // The first indices belong to the party, with the member number as the record index, so they are
  // counted even when no body stands on the field.
  battle_creature_count = party_body_count;
  for (int i = 0; i < battle_creature_count; ++i) initiative_list[i] = {0, i};
}

namespace {

// A record of nobody on (x, y): no target, no waypoint, no scroll.
BattleCreature &blank_record(int index, int x, int y) {
  // Zero is a real creature index and a real coordinate, so after the memset the fields that mean
  // "none" need an explicit -1.
  BattleCreature &c = battle_creatures[index];
  std::memset(&c, 0, sizeof c);
  for (Item &item : c.carried_items) clear_item(item);
  c.x = x;
  c.y = y;
  c.ai_target = c.missile_target = -1;
  c.ai_destination_x = c.ai_destination_y = -1;
  c.scroll_spell = -1;
  c.own_index = index;
  return c;
}

}  // namespace

// Returns the record's index, or -1 when no slot is left. Negative hit points take the kind's own,
// while 0 is kept as 0; null codes take the kind's, while an empty string gives none.
int put_creature(int x, int y, int side, int kind, int hit_points, const char *codes) {
  int index = alloc_creature_slot();
  if (index < 0) return -1;
  BattleCreature &c = blank_record(index, x, y);
  const CreatureTemplate &t = creature_template(kind);
  copy_text(c.name, t.Name);
  copy_text(c.indefinite_name, t.AName);
  copy_text(c.definite_name, t.TheName);
  copy_text(c.flag_codes, codes ? codes : t.Codes);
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
  c.mirrored = 1;
  c.facing = 2;
  return index;
}

// Copies the member as it is now, so later changes to the Character do not reach the body, and a
// slot past the living gives a dead one. No slot is allocated: the index is the member number.
int put_party_body(int member, int x, int y) {
  BattleCreature &c = blank_record(member, x, y);
  const Character &m = characters[member];
  copy_text(c.name, m.name);
  copy_text(c.indefinite_name, m.name);
  copy_text(c.definite_name, m.name);
  copy_text(c.flag_codes, ",KOM");
  c.side = c.initial_side = side_party;
  c.character_index = member;
  c.hit_points = m.hit_points;
  c.max_hit_points = m.max_hit_points;
  c.dead = m.dead;
  c.magic_points = m.magic_points;
  c.max_magic_points = m.max_magic_points;
  c.facing = 8;
  return member;
}

// With 2 members at (10, 10) the bodies stand on (10, 10) and (11, 10).
void party_on_plain_field(int members, int x, int y) {
  make_party(members);
  start_plain_battle();
  install_recording_view(silent_battle_view());
  for (int m = 0; m < members; ++m) put_party_body(m, x + m, y);
}

namespace {
// Kept at namespace scope because the page lambdas capture nothing; SetUp sets both back to 0.
int defeat_pages = 0, victory_endings = 0;
}  // namespace

int defeat_pages_shown() { return defeat_pages; }
int victory_endings_shown() { return victory_endings; }

// The order matters: tables before the snapshot so that they survive it, and the tile table and
// options after it so that the restore removes them.
void BattleTest::SetUp() {
  FreshGame::SetUp();
  load_game_tables();
  snapshot.take();
  load_battle_tile_table();
  battle_view = silent_battle_view();
  kept_pages_ = game_over_page;
  defeat_pages = victory_endings = 0;
  // Counts the showing and sets the flag that tells the battle code the game has ended, without
  // opening a page.
  game_over_page.show_party_defeated = [] {
    ++defeat_pages;
    game_over_flag = game_is_over;
  };
  game_over_page.show_victory_ending = [] {
    ++victory_endings;
    game_over_flag = game_is_over;
  };
  game.SoundsOn = 0;  // the sound table draws from random while sounds are on
  game.MessageSpeed = 1000;
  game.EnemyTurnSpeed = 100;
}

// Undoes SetUp. The ending pages are not among the snapshot's regions, so they are put back
// separately, and the base fixture closes last.
void BattleTest::TearDown() {
  install_battle_view();
  game_over_page = kept_pages_;
  snapshot.restore();
  FreshGame::TearDown();
}

}  // namespace battle_test
