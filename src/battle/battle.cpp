// A whole battle: set-up from the party and the enemies, the rounds of
// turns, and the ending of a flight.
#include "battle/battle.h"

#include <cstdlib>
#include <cstring>

#include "base/battle_switches.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_bodies.h"
#include "battle/battle_grid.h"
#include "battle/battle_queries.h"
#include "battle/battle_view.h"
#include "battle/battlefield_generation.h"
#include "battle/battlefield_objects.h"
#include "battle/creature_death.h"
#include "battle/end_of_battle.h"
#include "battle/final_boss.h"
#include "battle/monster_turn.h"
#include "battle/party_commands.h"
#include "battle/sight_light.h"
#include "battle/spawning.h"
#include "battle/turn_upkeep.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/combat_values.h"
#include "characters/party_state.h"
#include "characters/worn_effects.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "levels/battle_entry.h"
#include "levels/battle_groups.h"
#include "levels/map_view.h"
#include "levels/visibility.h"
#include "map_turn/game_clock.h"
#include "map_turn/mercenaries.h"
#include "spells/spell_state.h"
#include "spells/spell_table.h"
#include "world_data/story_state.h"

namespace {

// Runs a battle from set-up to its ending over tables shared with the other battle code:
// battle_creatures, initiative_list and encounter_list. run_battle sets the battle up, lets the
// party be placed, then calls play_next_turn until that returns 1. The party's bodies take the
// first party_body_count records, with enemies and hired mercenaries added after them. turn_index
// walks initiative_list, and passing its end closes a round. Victory and flight are noticed
// through flags that decided_after_turn turns into the matching ending.
constexpr int seconds_per_round = 10;
// set_up_battle numbers own_index for this many records from 0 up, whether or not they hold a
// creature yet.
constexpr int own_index_records = 200;
// The party's two rows across the middle of the field, by the side the
// enemies come from: records 0..3 (towards the enemy), then 4..7.
struct Formation {
  int side;
  Square squares[party_body_count];
};
// With side 8, enemies from the north, records 0..3 stand at y = 26 and records 4..7 behind them
// at y = 27. The diagonal sides use slanted rows. There is no row for 5, which is no direction.
constexpr Formation formations[] = {
    {1, {{25, 26}, {26, 27}, {27, 28}, {28, 29}, {25, 25}, {26, 26}, {27, 27}, {28, 28}}},
    {2, {{25, 27}, {26, 27}, {27, 27}, {28, 27}, {25, 26}, {26, 26}, {27, 26}, {28, 26}}},
    {3, {{25, 29}, {26, 28}, {27, 27}, {28, 26}, {25, 28}, {26, 27}, {27, 26}, {28, 25}}},
    {4, {{26, 25}, {26, 26}, {26, 27}, {26, 28}, {27, 25}, {27, 26}, {27, 27}, {27, 28}}},
    {6, {{27, 25}, {27, 26}, {27, 27}, {27, 28}, {26, 25}, {26, 26}, {26, 27}, {26, 28}}},
    {7, {{25, 28}, {26, 27}, {27, 26}, {28, 25}, {25, 29}, {26, 28}, {27, 27}, {28, 26}}},
    {8, {{25, 26}, {26, 26}, {27, 26}, {28, 26}, {25, 27}, {26, 27}, {27, 27}, {28, 27}}},
    {9, {{25, 25}, {26, 26}, {27, 27}, {28, 28}, {25, 26}, {26, 27}, {27, 28}, {28, 29}}},
};

// The one enemy of each arena fight.
struct ArenaFight {
  int battle_kind;
  int creature_kind;
};
constexpr ArenaFight arena_fights[] = {
    {49, 109}, {50, 110}, {51, 111}, {52, 118}, {53, 119}, {battle_kind_gladiator, 354}, {battle_kind_champion, 356}};

// A result of -1 means an ordinary battle: set_up_battle then builds the open map and takes the
// enemies from the level's group.
int arena_enemy_of(int battle_kind) {
  for (const ArenaFight &f : arena_fights)
    if (f.battle_kind == battle_kind) return f.creature_kind;
  return -1;
}

// Lasting spells cast outside the battle count minutes there and turns here.
constexpr int converted_slots[] = {SPELL_REPEL_UNDEAD, SPELL_AURAL_PERCEPTION, SPELL_DETECT_INVISIBLE,
                                   STATUS_INVISIBLE};

// Builds battle record i from party member i. The record is wiped first, so a field not set below
// starts at 0. enemy_side decides which way the body looks.
void copy_party_member(int i, int enemy_side) {
  BattleCreature &b = battle_creatures[i];
  Character &m = characters[i];
  // Nothing of an earlier battle stays in the record but its pictures,
  // which the view makes anew below.
  BITMAP *sprites[4];
  std::memcpy(sprites, b.sprites, sizeof sprites);
  std::memset(&b, 0, sizeof b);
  for (Item &item : b.carried_items) clear_item(item);
  std::memcpy(b.sprites, sprites, sizeof sprites);
  // The states first: the armour class and the resistances below read the
  // body's shields while the battle runs.
  for (int k = 0; k < status_count; ++k) b.effects[k] = static_cast<int16_t>(m.status[k]);
  for (int slot : converted_slots) {
    if (static_cast<int16_t>(m.status[slot]) <= 0) continue;
    int32_t &kept = party_spell_states[i][slot];
    if (kept == spell_state_from_item) {
      // A state given by an item is merely switched on in battle, and its marker in
      // party_spell_states stays for afterwards.
      b.effects[slot] = 1;
    } else {
      // The remaining count moves into the battle: 3 kept outside becomes 3 * 5 + 1 = 16 here. The
      // outside count is then zeroed so that the same spell does not run twice.
      b.effects[slot] = kept * 5 + 1;
      kept = 0;
    }
  }

  b.attack_mode = 0;
  b.side = b.initial_side = side_party;
  b.size = size_normal;
  character_mana_usage[i] = 1;
  b.character_index = i;
  b.armour_class = static_cast<int16_t>(armour_class_bonus(i));
  // The wipe left 0, which is a real creature index and a real coordinate, so "none" has to be
  // written as -1.
  b.missile_target = b.ai_destination_x = b.ai_destination_y = b.scroll_spell = -1;
  b.ai_target = -1;
  for (int t = 0; t < 5; ++t) b.resistances[t] = resistance_value(i, t);
  set_missile_shot_cost(b);
  // A shot may not cost more than the member's movement points: with 6 points, a crossbow's cost
  // of 8 becomes 6.
  if (b.shot_cost > movement_points(i)) b.shot_cost = static_cast<int16_t>(movement_points(i));
  copy_text(b.name, m.name);
  copy_text(b.indefinite_name, m.name);
  copy_text(b.definite_name, m.name);
  b.sprite_cell_x = m.portrait_x;
  b.sprite_cell_y = m.portrait_y;
  b.facing = enemy_side;
  // Facing any eastern direction (9, 6, 3) leaves the picture unmirrored; the western ones and
  // straight north or south mirror it.
  b.mirrored = enemy_side == 9 || enemy_side == 6 || enemy_side == 3 ? 0 : 1;
  b.hit_points = m.hit_points;
  b.max_hit_points = m.max_hit_points;
  b.magic_points = m.magic_points;
  b.max_magic_points = m.max_magic_points;
  b.dead = m.dead;
  b.own_index = i;
  battle_view.build_creature_sprites(i, 0);
  compose_creature_flags(i);
}

// Gives each party body its square in the formation. A side without a row in the table keeps the
// northern one, so f always points at a formation.
void place_formation(int enemy_side) {
  const Formation *f = &formations[6];  // from the north, as the arena
  for (const Formation &g : formations)
    if (g.side == enemy_side) f = &g;
  for (int i = 0; i < party_body_count; ++i) {
    battle_creatures[i].x = f->squares[i].x;
    battle_creatures[i].y = f->squares[i].y;
  }
}

// Brings each hired mercenary with a name into the battle as an ally, near the body in record 2.
// One who finds no free square or no free record is left out, and the loop goes on to the next.
void field_hired_mercenaries() {
  for (const CreatureTemplate &hired : hired_mercenaries) {
    if (hired.Name[0] == '\0') continue;
    int kind = field_mercenary_record(hired);
    const BattleCreature &beside = battle_creatures[2];
    Square at = find_free_square_near(beside.x, beside.y, 1);
    if (at.x < 0) continue;
    // The record is taken after the square is known, so a failed search uses none up.
    int slot = alloc_creature_slot();
    if (slot < 0) continue;
    spawn_creature(slot, at.x, at.y, side_party_ally, kind, spawn_joining);
  }
}

// Orders the creatures by dexterity; no dice are involved. It needs the final
// battle_creature_count, and it overwrites the entries alloc_creature_slot made while the field
// was being filled.
void roll_initiative() {
  for (int p = 0; p < battle_creature_capacity; ++p) {
    InitiativeEntry &entry = initiative_list[p];
    if (p >= battle_creature_count) {
      // Places past the count name creature -1, which is_creature_index refuses, so they can never
      // give a turn.
      entry = {0, -1};
    } else if (p < party_body_count) {
      Character &m = characters[p];
      int value = m.attributes[ATTR_DEXTERITY];
      // Overload halves before haste doubles, in whole numbers: a dexterity of 15 gives 7, then
      // 14.
      if (m.is_overloaded()) value /= 2;
      if (m.status[SPELL_HASTE] == 1) value *= 2;
      entry = {value, p};
    } else {
      entry = {creature_template(battle_creatures[p].template_).Dexterity, p};
    }
  }
  // The used part of the list is sorted, highest value first. qsort promises no order among equal
  // values, so ties may fall either way.
  std::qsort(initiative_list, battle_creature_count, sizeof(InitiativeEntry), [](const void *a, const void *b) {
    return compare_initiative(static_cast<const InitiativeEntry *>(a), static_cast<const InitiativeEntry *>(b));
  });
}

// Copies the group's creature kinds into encounter_list. The size is held between 0 and
// encounter_capacity to keep the copy inside the list, and a null group leaves the list empty.
void load_group_enemies(const LevelNpc *group) {
  encounter_list.count = 0;
  if (!group) return;
  int count = group->group_size;
  if (count < 0) count = 0;
  if (count > encounter_capacity) count = encounter_capacity;
  encounter_list.count = count;
  for (int k = 0; k < count; ++k) encounter_list.kinds[k] = group->group[k];
}

// The battle is decided (the ending has run): 1; else 0.
int decided_after_turn(int battle_kind) {
  // A game over stands, whatever else the same blow decided.
  if (game_over_flag == game_is_over) return 1;
  // Victory is tested before flight, so a turn that sets both flags ends as a win.
  if (victory_flag == 1) {
    win_battle(battle_kind);
    return 1;
  }
  if (battle_fled == 1) {
    run_flight_ending();
    return 1;
  }
  return 0;
}

}  // namespace

// Larger values compare as smaller, which makes qsort produce a descending order.
int compare_initiative(const InitiativeEntry *a, const InitiativeEntry *b) {
  if (a->value > b->value) return -1;
  if (a->value < b->value) return 1;
  return 0;
}

// Prepares all the state a battle needs, in dependent steps: the map before the bodies, the party
// before the enemies, and the turn order once everyone has been fielded.
void set_up_battle(int battle_kind, int enemy_side, int group) {
  encounter_group = group;
  missile_step_delay = missile_step_ms;
  resting_flag = 0;
  battle_fled = 0;
  quick_combat = 0;
  quiet_rounds = 0;
  fought_this_round = 0;
  effect_frame_delay = effect_frame_ms;
  action_pause_delay = action_pause_ms;

  clear_corpse_list();
  clear_battlefield_objects();
  round_counter = 0;
  // play_next_turn adds 1 before it reads the list, so the first turn is entry 0.
  turn_index = -1;

  battle_view.prepare_battle_pictures();
  // Raised before the party is copied, because the armour class and resistances read the battle
  // bodies while a battle runs.
  battle_flag = 1;
  action_pose_creature = -1;
  victory_flag = 0;

  for (int x = 0; x < battle_built_side; ++x)
    for (int y = 0; y < battle_built_side; ++y) battle_grid[battle_square_index(x, y)] = 0;
  for (Item &item : battle_ground_items) clear_item(item);
  refresh_ground_item_icons();

  const LevelNpc *record = battle_group_record(group);
  int arena_enemy = arena_enemy_of(battle_kind);
  if (arena_enemy >= 0) {
    generate_enclosed_battle_map();
    encounter_list.count = 1;
    encounter_list.kinds[0] = arena_enemy;
  } else {
    generate_battle_map();
    import_level_items();
    // Every fight of the level fields its group (a kind a conversation
    // changed, too); Thai's fight fields Thai.
    if (battle_kind == battle_kind_thai) {
      encounter_list.count = 1;
      encounter_list.kinds[0] = kind_thai;
    } else {
      load_group_enemies(record);
    }
  }
  rebuild_sight_grid();
  // The lord of Hell belongs to the battle against his guard. A party that
  // fled from it left him armed or come; kept so, the next battle anywhere
  // would bring him in, or its victory would end the game.
  if (record && record->talk_variant == talk_final_boss) quest_vars[quest_final_boss] = final_boss_armed;
  else if (quest_vars[quest_final_boss] == final_boss_armed || quest_vars[quest_final_boss] == final_boss_appeared)
    quest_vars[quest_final_boss] = 0;

  // Counting the party's records first makes them valid creature indices and has new creatures
  // added behind them.
  battle_creature_count = party_body_count;
  for (int i = 0; i < party_body_count; ++i) copy_party_member(i, enemy_side);
  place_formation(enemy_side);

  deploy_enemies(battle_kind, enemy_side);
  // Runs after the enemies are deployed, so that a member whose square is taken or impassable is
  // walked to a valid one.
  scatter_party_members();
  field_hired_mercenaries();
  roll_initiative();
  for (int i = 0; i < own_index_records; ++i) battle_creatures[i].own_index = i;
  update_visibility();
}

// Plays one entry of the turn order. An entry without a valid creature passes without a turn, but
// still counts towards the end of the round.
int play_next_turn(int battle_kind) {
  turn_index += 1;
  if (turn_index < 0 || turn_index >= battle_creature_count) turn_index = 0;
  int creature = initiative_list[turn_index].creature;

  if (is_creature_index(creature)) {
    active_creature = creature;
    battle_panel_mode = panel_empty;
    BattleCreature &c = battle_creatures[creature];
    c.experience_awarded = 0;

    UpkeepResult upkeep = run_turn_upkeep(battle_kind);
    if (upkeep == upkeep_battle_over) return 1;
    if (upkeep == upkeep_creature_acts) {
      // A battle the upkeep decided ends before anyone acts in it.
      if (decided_after_turn(battle_kind)) return 1;
      // A party member follows the monster rules when he has no action points, is dead, charmed or
      // berserk, or while quick combat is on. The dead then do nothing.
      bool monster_rules = c.character_index == no_character || c.action_points == 0 || c.dead != 0 ||
                           quick_combat == 1 || c.effects[SPELL_CHARM] != 0 || c.effects[SPELL_BERSERK] != 0;
      if (monster_rules) {
        if (c.dead == 0) {
          battle_panel_mode = panel_creature_status;
          monster_take_turn();
        }
      } else if (play_party_turn(battle_kind)) {
        return 1;
      }
      // Tested again because the turn just played may itself have decided the battle.
      if (decided_after_turn(battle_kind)) return 1;

      // Ball lightning that is still alive is killed after its own turn, and the order goes back
      // to the place named by ball_lightning_return_turn.
      if (c.template_ == kind_ball_lightning && c.dead == 0) {
        kill_creature(creature, death_ordinary);
        turn_index = ball_lightning_return_turn;
        c.action_points = 0;
      }
    }
  }

  // The count is read after the turn, so a creature appended during the last entry still acts this
  // round. With 12 creatures, entry 11 closes the round and the next call starts again at 0.
  if (turn_index >= battle_creature_count - 1) {
    turn_index = -1;
    round_counter += 1;
    age_battlefield_objects();
    end_quiet_quick_combat();
  }
  return 0;
}

void run_flight_ending() {
  battle_flag = 0;
  store_party_after_battle();
  export_battle_items();
  store_surviving_enemies();
  // A flight after 7 complete rounds moves the clock on by 70 seconds.
  advance_time(round_counter * seconds_per_round);
  if (!in_gladiator_arena()) redraw_screen(0);
}

void run_battle(int battle_kind, int enemy_side, int group) {
  set_up_battle(battle_kind, enemy_side, group);
  place_party_before_battle();
  // The body is empty because play_next_turn does all the work, endings included.
  while (play_next_turn(battle_kind) == 0) {
  }
}
