/*
 * Plays out what follows a time-taking command: a story countdown, a look for hidden traps nearby,
 * the harm done by the ground under the party, town doors falling shut, the clock, and last the
 * people of the level. Effects on the ground are written straight into level_map, and some of them
 * rely on related Blocks having neighbouring numbers. A death may set game_over_flag, so the steps
 * that can kill are followed by a test of it. spring_trap stands outside this sequence but shares
 * its helpers for poison and death.
 */
#include "map_turn/exploration_turn.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/utilities.h"
#include "bestiary/creature_kinds.h"
#include "characters/character.h"
#include "characters/party_panel_view.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "characters/skills.h"
#include "characters/worn_effects.h"
#include "levels/level_state.h"
#include "levels/visibility.h"
#include "levels/world_maps.h"
#include "map_turn/clock_view.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_npcs.h"
#include "map_turn/level_people_turn.h"
#include "spells/spell_state.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "world_data/block_names.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace {

void say_about(const char *pattern, const char *name) {
  std::snprintf(format_buffer, sizeof format_buffer, pattern, name);
  add_message(format_buffer);
}

// Poison of strength 3, the mildest in poison_damage, gives way to strength 1; any other running
// poison stays as it is. The member escapes when a roll of 0 to 99 is not above the resistance, so
// 40 saves on 0 to 40. run_minute counts the timer of 15 to 44 down in minutes.
void poison_member(Character &ch, int member) {
  if (ch.status[STATUS_POISONED] != 0 && ch.status[STATUS_POISONED] != 3) return;
  if (random(100) <= resistance_value(member, 4)) return;
  ch.status[STATUS_POISONED] = 1;
  party_spell_states[member][STATUS_POISONED] = 15 + random(30);
  say_about("%s is poisoned.", ch.name);
}

// Callers that go through the party must test game_over_flag afterwards, since this death may have
// ended the game.
void die_of(Character &ch, int cause) {
  ch.hit_points = 0;
  ch.death_cause = cause;
  ch.kill_character();
  ch.drop_character_belongings();
}

void story_countdown() {
  // A count of 0 means idle, so the guards react only on the turn that takes it from 1 to 0.
  if (quest_vars[quest_krolh_countdown] <= 0) return;
  if (--quest_vars[quest_krolh_countdown] != 0) return;
  for (LevelNpc &n : level_npcs) {
    if (n.template_ != kind_guard || n.talk_variant != 700) continue;
    if (quest_vars[quest_krolh_guards] == 1) {
      n.state = NPC_COMING_TO_TALK;
      quest_vars[quest_krolh_guards] = 3;
    } else if (quest_vars[quest_krolh_guards] == 3) {
      n.state = NPC_HOSTILE;
    }
  }
}

// The first living member whose open roll and Detecting skill beat 290.
int trap_finder() {
  for (int m = 0; m < 8; ++m) {
    Character &ch = characters[m];
    if (ch.dead != 0) continue;
    // Members roll in party order until one succeeds. A skill of 250 needs a roll above 40.
    if (int64_t{roll_open_d100()} + ch.get_skill(SKILL_DETECTING) > 290) return m;  // wide: the skill may be at the top
  }
  return -1;
}

void detect_traps() {
  for (int y = party_y - 2; y <= party_y + 2; ++y)
    for (int x = party_x - 2; x <= party_x + 2; ++x) {
      // Near the edge of the map the square would reach negative coordinates, which must not get
      // to cell_index.
      if (x <= 0 || x >= 95 || y <= 0 || y >= 95) continue;
      if (visible_cells[cell_index(x, y)] == 0) continue;
      uint32_t &cell = level_map[cell_index(x, y)];
      if (is_hidden_trap(static_cast<int>(cell))) {
        int m = trap_finder();
        if (m >= 0) {
          // The found form of a trap must stay numbered directly after its hidden form.
          cell += 1;
          say_about("%s detected a trap!", characters[m].name);
        }
      }
      if (cell == block_hidden_random_trap) {
        int m = trap_finder();
        if (m >= 0) {
          cell = random(100) < 50 ? block_poison_trap : block_trap;
          say_about("%s detected a trap!", characters[m].name);
        }
      }
    }
}

void burn_party(int spread, int levitation_saves) {
  for (int m = 0; m < 8 && game_over_flag != 1; ++m) {
    Character &ch = characters[m];
    if (ch.dead != 0) continue;
    if (levitation_saves && ch.is_levitating()) continue;
    // The resistance is a percentage taken off the roll and the fraction is dropped: a 5 against
    // resistance 50 costs 2 points.
    int hurt = static_cast<int>(random(spread) * (100 - resistance_value(m, 0)) * 0.01);
    ch.take_damage(hurt);
    if (ch.hit_points < 1) die_of(ch, DEATH_HARMFUL_GROUND);
  }
  if (game_over_flag != 1) draw_party_panel(0);
}

void close_town_doors() {
  static const int towns[] = {1, 4, 30, 31, 34, 57, 64, 67};
  int town = 0;
  for (int t : towns)
    if (t == current_level) town = 1;
  if (!town) return;
  for (int i = 0; i < door_cell_count; ++i) {
    const DoorCell &d = door_cells[i];
    // A door stays open while the party is within five cells of it on both axes.
    if (std::abs(d.x - party_x) <= 5 && std::abs(d.y - party_y) <= 5) continue;
    int b = cell_block(d.x, d.y);
    if (blocks[b].kind != BLOCK_DOOR_OPEN) continue;
    // One chance in 100 per door and turn. The closed door must stay numbered directly before its
    // open form.
    if (random(100) == 0) level_map[cell_index(d.x, d.y)] = b - 1;
  }
}

}  // namespace

bool is_hidden_trap(int block_id) {
  return block_id == block_hidden_trap || block_id == block_hidden_trap_cave || block_id == block_hidden_poison_trap ||
         block_id == block_hidden_poison_trap_cave;
}

bool is_lava(int block_id) {
  static const int lava[] = {block_lava, block_lava_pool, block_lava_flow, block_lava_rocks, block_lava_field};
  for (int b : lava)
    if (b == block_id) return true;
  return false;
}

void exploration_turn() {
  story_countdown();
  detect_traps();
  // Read once, after detect_traps may have changed cells, so all the ground effects below judge
  // the same Block.
  int under = cell_block(party_x, party_y);
  if (under == block_burning_liquid) burn_party(6, 1);
  if (is_lava(under)) burn_party(25, 0);
  if (game_over_flag == 1) return;
  if (under == block_poisonous_ground || under == block_poisonous_mire) {
    for (int m = 0; m < 8; ++m)
      if (characters[m].dead == 0) poison_member(characters[m], m);
    draw_party_panel(0);
  }
  // This Block is not among those of is_lava, so it burns nobody this turn; the flow it becomes
  // burns from the next turn on if the party stays.
  if (under == block_lava_awakening) level_map[cell_index(party_x, party_y)] = block_lava_flow;
  close_town_doors();
  // A turn spent resting adds no time here. Otherwise it takes 9 to 11 seconds, and the poison or
  // hunger that falls due in them can end the game.
  if (resting_flag != 1) {
    advance_time(9 + random(3));
    if (game_over_flag == 1) return;
  }
  show_clock();
  if (!is_world_map_level(current_level)) level_npcs_turn();
}

// A trap death has no cause code of its own: the game-over page words it
// as a death by "a trap".
void spring_trap(int b) {
  // A Block of neither kind, such as the hidden trap of random kind, harms nobody.
  int damage_trap = b == block_hidden_trap || b == block_hidden_trap_cave || b == block_trap;
  int poison_trap = b == block_hidden_poison_trap || b == block_hidden_poison_trap_cave || b == block_poison_trap;
  for (int m = 0; m < 8 && game_over_flag != 1; ++m) {
    Character &ch = characters[m];
    if (ch.dead != 0) continue;
    if (!damage_trap && !poison_trap) continue;
    // A member with dexterity 30 dodges on a roll of 80 or more, and then escapes the poison as
    // well.
    if (roll_open_d100() + ch.attributes[ATTR_DEXTERITY] >= 110) continue;
    ch.take_damage(random(damage_trap ? 20 : 30));
    if (ch.hit_points < 1) {
      copy_text(ch.killer_name, "a trap");
      die_of(ch, DEATH_BY_CREATURE);
      continue;
    }
    if (poison_trap) poison_member(ch, m);
  }
  if (game_over_flag != 1) draw_party_panel(0);
}
