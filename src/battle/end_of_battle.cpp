// When a battle is over, and what it carries back into the world: the
// party's state, the survivors of a flight, the story, and the items lying
// on the field.
#include "battle/end_of_battle.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "base/battle_switches.h"
#include "base/game.h"
#include "base/utilities.h"
#include "battle/battle_bodies.h"
#include "battle/battle_grid.h"
#include "battle/battle_pacing.h"
#include "battle/battle_queries.h"
#include "battle/battle_run_state.h"
#include "battle/battle_screen.h"
#include "battle/final_boss.h"
#include "battle/monster_targeting.h"
#include "battle/spawning.h"
#include "battle/target_cursor.h"
#include "bestiary/creature_codes.h"
#include "bestiary/creature_kinds.h"
#include "bestiary/creature_template.h"
#include "bodies/battle_creatures.h"
#include "characters/character.h"
#include "characters/game_over_page.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "characters/worn_effects.h"
#include "inventory/shops.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "levels/battle_entry.h"
#include "levels/battle_groups.h"
#include "levels/level_state.h"
#include "levels/map_view.h"
#include "levels/world_maps.h"
#include "map_turn/game_clock.h"
#include "spells/spell_table.h"
#include "ui/sound_ids.h"
#include "world_data/level_numbers.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace {

constexpr int talk_cult_won = 543, talk_mushroom_men = 544;
constexpr int seconds_per_round = 10;

bool on_world_map() { return is_world_map_level(current_level); }

// The story variable a won battle sets by the kind that fought in it.
struct VictoryEvent {
  int kind;
  int level;  // -1 on any level
  int quest_variable;
  int value;
};
constexpr VictoryEvent victory_events[] = {
    {kind_badong, -1, quest_badong, 2},
    {kind_werdeth, -1, quest_orcish_chief, 2},
    {kind_maxim, -1, quest_mayor_of_cadar, 3},
    {kind_cult_leader, level_bandit_camp, quest_bandit_camp, 2},
    {kind_scotia, level_mine_4, quest_scotia_the_witch, 2},
};

// Call it with battle_flag at 0, as win_battle does, so that the shop goods fall on the level and
// not on the battlefield. Without a group record only the two talk tests are skipped; the fallen
// kinds still count.
void story_results(const LevelNpc *group) {
  if (group && group->talk_variant == talk_cult_won) quest_vars[quest_catacombs] = 2;
  if (group && group->talk_variant == talk_mushroom_men) quest_vars[quest_mushroom_groups_defeated] += 1;
  for (int i = first_monster_record; i < battle_creature_count; ++i) {
    int kind = battle_creatures[i].kill_template;
    // A leader beaten while the variable is 3 gives 5; from any other value it becomes 4.
    if (kind == kind_goblin_leader) quest_vars[quest_goblin_leader] = quest_vars[quest_goblin_leader] == 3 ? 5 : 4;
    for (const VictoryEvent &e : victory_events)
      if (kind == e.kind && (e.level == -1 || current_level == e.level)) quest_vars[e.quest_variable] = e.value;
    int shop = kind_is_shopkeeper(kind) ? shop_of_shopkeeper(kind) : -1;
    if (shop < 0) continue;
    // The stock of all shops lies in one array, shop_slots entries to a shop, so a beaten
    // shopkeeper's goods start at shop * shop_slots.
    for (int k = 0; k < shop_slots; ++k) {
      const Item &stock = shop_stock[shop * shop_slots + k];
      if (!is_empty_item(stock)) drop_item_on_ground(stock, party_x, party_y);
    }
  }
}

// The final boss enters beside a party body; 0 while no party body is there
// to meet him (he then waits, and the defeat test settles a wipe).
int bring_in_final_boss() {
  int member = pick_random_creature_of_side(side_party);
  if (member < 0) return 0;
  const BattleCreature &m = battle_creatures[member];
  Square at = find_free_square_near(m.x, m.y, 0);
  if (at.x < 0) return 0;
  int slot = alloc_creature_slot();
  if (slot < 0) return 0;
  // The story moves on only once a party body, a free square and a record have all been found. If
  // one is lacking he stays armed, and the next check_victory tries again.
  quest_vars[quest_final_boss] = final_boss_appeared;
  battle_panel_mode = panel_empty;
  game.play_sound(sound_summoning);
  battle_creatures[slot].template_ = kind_lord_of_hell;
  // story_results goes by kill_template, so both fields are set before the creature is spawned.
  battle_creatures[slot].kill_template = kind_lord_of_hell;
  spawn_creature(slot, at.x, at.y, side_enemy, kind_lord_of_hell, spawn_joining);
  centre_battle_camera(at.x, at.y);
  draw_battle_screen();
  show_battle_message("Suddenly Ze'Ziri the lord of Hell appears!");
  pause_message();
  show_battle_message("Ze'Ziri the lord of Hell shouts: 'You went far, but this is your end.'");
  for (int k = 0; k < 3; ++k) pause_message();
  // He picks his target only now, when he stands on the field as an enemy.
  choose_ai_target(slot);
  battle_panel_mode = panel_creature_status;
  return 1;
}

int cell_takes_items(int x, int y) {
  int tile = cell_block(x, y);
  const Block &b = blocks[tile];
  return b.impassable == 0 && b.container == 0 && tile != tile_outside_level && tile != tile_never_chosen;
}

int clamp_cell(int v) { return std::clamp(v, 0, level_playable_side - 1); }

// The level cell an item lying on square (sx, sy) goes back to.
void return_cell(int sx, int sy, int &cx, int &cy) {
  // On the world map and in the arena the field does not match the cells around the party, so
  // everything goes to the party's own cell.
  if (on_world_map() || in_gladiator_arena()) {
    cx = party_x;
    cy = party_y;
  } else {
    // The party's block is number 4 counted from 0, so an item in block 6 returns two cells to the
    // right of the party. Clamping keeps cells at the level's edge valid.
    cx = clamp_cell(party_x + sx / battle_block_side - 4);
    cy = clamp_cell(party_y + sy / battle_block_side - 4);
  }
  // The world map's cell is taken without testing it; in the arena the test below still applies.
  if (on_world_map()) return;
  // A cell that takes no items: one of the 3 x 3 cells around it, later of
  // the 5 x 5; when none is found, the party's own cell.
  constexpr int near_draws = 199, draw_limit = 2000;
  for (int n = 0; !cell_takes_items(cx, cy); ++n) {
    // The limit ends the search when no cell nearby will do. The party's cell is then taken
    // without a test, so every item gets a place.
    if (n == draw_limit) {
      cx = party_x;
      cy = party_y;
      return;
    }
    int bx = sx / battle_block_side, by = sy / battle_block_side;
    if (n < near_draws) {
      // The draw of 0 to 2 less 5 shifts the item's own cell by -1 to 1; further down, 0 to 4 less
      // 6 shifts it by -2 to 2.
      cx = party_x + bx - 5 + random(3);
      cy = party_y + by - 5 + random(3);
    } else {
      cx = party_x + bx - 6 + random(5);
      cy = party_y + by - 6 + random(5);
    }
    cx = clamp_cell(cx);
    cy = clamp_cell(cy);
  }
}

}  // namespace

// Victory is assumed until a living opponent is found. The side a creature started on counts as
// well, so an enemy won over to the party still holds up the victory while it lives.
void check_victory() {
  victory_flag = 1;
  for (int i = 0; i < battle_creature_count; ++i) {
    const BattleCreature &c = battle_creatures[i];
    if (c.dead != 0) continue;
    if (c.side == side_enemy || c.side == side_enemy_ally || c.initial_side == side_enemy ||
        c.initial_side == side_enemy_ally) {
      victory_flag = 0;
      return;
    }
  }
  if (quest_vars[quest_final_boss] == final_boss_armed) {
    // The victory is taken back even if he cannot enter yet. Once he has appeared the variable is
    // no longer armed, so his death lets a later check succeed.
    victory_flag = 0;
    bring_in_final_boss();
  }
}

void check_defeat() {
  // Without this a second call would show the defeat messages and the page again.
  if (game_over_flag == game_is_over) return;
  // A living member who is on another side at the moment does not count as standing.
  for (int i = 0; i < party_body_count; ++i)
    if (battle_creatures[i].side == side_party && battle_creatures[i].dead == 0) return;
  bool escaped = false;
  for (int i = 0; i < party_body_count; ++i) escaped = escaped || battle_creatures[i].escaped == 1;
  // One escaped member is enough to turn the loss into a flight, and a loss in the arena is
  // treated the same way; neither ends the game.
  if (in_gladiator_arena() || escaped) {
    battle_fled = 1;
    return;
  }
  battle_panel_mode = panel_empty;
  draw_battle_screen();
  static const char *const defeats[] = {"Sorry, the enemy is victorious... better luck next time!", "You lost!",
                                        "Your party has been defeated."};
  if (random(1000) == 66)
    show_battle_message("Congratulations! You fucking lost, man!!!");
  else
    show_battle_message(defeats[random(3)]);
  pause_message();
  pause_message();
  game_over_page.show_party_defeated();
  game_over_flag = game_is_over;
}

void win_battle(int battle_kind) {
  empty_battle_key_queue();
  // The party and the field's items are carried back before the arena's early return, so this
  // happens after every win. The group, the clock and the story change only outside the arena.
  store_party_after_battle();
  export_battle_items();
  battle_flag = 0;
  game_over_flag = game_goes_on;
  if (in_gladiator_arena()) return;
  LevelNpc *group = battle_group_record(encounter_group);
  if (group) group->template_ = kind_no_person;
  if (quest_vars[quest_final_boss] == final_boss_appeared) {
    game_over_page.show_victory_ending();
  } else {
    battle_panel_mode = panel_empty;
    draw_battle_screen();
    show_battle_message("You are victorious!");
    pause_message();
  }
  // Twelve rounds of fighting move the clock on by 120 seconds.
  advance_time(round_counter * seconds_per_round);
  story_results(group);
  if (battle_kind == battle_kind_thai) {
    // battle_flag is already 0 here, so the ring lands on the level at the party's cell.
    Item ring = make_item("+1 Ring of protection", "Thai's ring", 0);
    drop_item_on_ground(ring, party_x, party_y);
  }
  redraw_screen(0);
}

void store_party_after_battle() {
  static const int battle_only_states[] = {
      SPELL_CONFUSE_MONSTER,  SPELL_SLOW_MONSTER,   SPELL_WEAKNESS,       SPELL_ROOTS,
      SPELL_FROZEN_LEGS,      SPELL_BLINDNESS,      SPELL_CHARM,          SPELL_SLEEP,
      SPELL_BERSERK,          SPELL_HALLUCINATION,  SPELL_REALITY_RIPPLE, SPELL_IMPRISON,
      SPELL_SLIME_BREATH,     SPELL_BLUR_VISION,    SPELL_REPEL_UNDEAD,   SPELL_AURAL_PERCEPTION,
      SPELL_DETECT_INVISIBLE, SPELL_DIVINE_LIGHT,   STATUS_RAGE,          STATUS_STUNNED,
      STATUS_CONFUSED,        STATUS_PARALYSED,     STATUS_STUN_MONSTER,  STATUS_INVISIBLE,
      STATUS_PANICKING,       STATUS_SONG_STRENGTH,
  };
  for (int i = 0; i < party_body_count; ++i) {
    BattleCreature &b = battle_creatures[i];
    Character &m = characters[i];
    if (b.hit_points < 0) b.hit_points = 0;
    m.hit_points = b.hit_points;
    m.max_hit_points = b.max_hit_points;
    // Whoever escaped counts as alive, whatever the battle record says.
    m.dead = b.escaped == 1 ? 0 : b.dead;
    // Only the low 16 bits are kept, so -1 is stored as 65535.
    for (int k = 0; k < status_count; ++k) m.status[k] = static_cast<uint16_t>(static_cast<int16_t>(b.effects[k]));
    // Only quick combat brings magic points back from the battle record; otherwise the character's
    // own value stands.
    if (quick_combat == 1) m.magic_points = b.magic_points;
    // This comes after the escape test and overrides it: a petrified member ends up dead, and the
    // stone state is cleared so that it does not last beyond the battle.
    if (b.effects[STATUS_PETRIFIED] == 1) {
      m.dead = 1;
      m.status[STATUS_PETRIFIED] = 0;
    }
    // The clearing must follow the full copy above, which would bring these states back. Worn
    // items are applied last, so that a state they set is not wiped here.
    for (int slot : battle_only_states) m.status[slot] = 0;
    apply_worn_item_effects(m);
  }
}

void store_surviving_enemies() {
  LevelNpc *group = battle_group_record(encounter_group);
  if (!group) return;
  // The old list is emptied first, so that a shorter list of survivors leaves no earlier kinds
  // behind it.
  for (int32_t &kind : group->group) kind = 0;
  int n = 0;
  for (int i = first_monster_record; i < battle_creature_count && n < npc_group_capacity; ++i) {
    const BattleCreature &c = battle_creatures[i];
    // Only those on the enemy's own side are kept, not its allies, and survivors beyond
    // npc_group_capacity are dropped.
    if (c.dead == 0 && c.side == side_enemy) group->group[n++] = c.template_;
  }
  group->group_size = n;
}

void import_level_items() {
  if (on_world_map()) return;
  int kept_flag = battle_flag;
  for (int slot = 0; slot < ground_item_capacity; ++slot) {
    Item &item = ground_items[slot];
    int x = item.x, y = item.y;
    // An x of -1 marks an empty slot. Only the 9 x 9 cells around the party have a block on the
    // field.
    if (x == -1 || x < party_x - 4 || x > party_x + 4 || y < party_y - 4 || y > party_y + 4) continue;
    // The bounds test must come first, because the others use the cell as an index. Items in
    // unexplored cells or in containers stay where they are.
    if (!cell_in_bounds(x, y) || explored_cells[cell_index(x, y)] != 1 || blocks[cell_block(x, y)].container != 0)
      continue;
    // This is the reverse of return_cell: an item two cells to the right of the party goes to
    // block 6, so it comes back to the same cell if it is not moved.
    int bx = (x - party_x + 4) * battle_block_side, by = (y - party_y + 4) * battle_block_side;
    // A square of the cell's block: drawn, then the block's first free square.
    constexpr int draw_limit = 200;
    Square at = no_square;
    for (int n = 0; n < draw_limit && at.x < 0; ++n) {
      int sx = bx + random(battle_block_side), sy = by + random(battle_block_side);
      if (is_square_free(sx, sy, 0)) at = {sx, sy};
    }
    for (int sx = bx; sx < bx + battle_block_side && at.x < 0; ++sx)
      for (int sy = by; sy < by + battle_block_side && at.x < 0; ++sy)
        if (is_square_free(sx, sy, 0)) at = {sx, sy};
    if (at.x < 0) continue;  // no room in its block: it stays on the level
    // Moved, not copied: on the battlefield, and off the level.
    battle_flag = 1;
    // battle_flag decides which ground the item calls work on, so it is 1 for the drop and 0 for
    // the removal. A drop that fails leaves the item on the level.
    int placed = drop_item_on_ground(item, at.x, at.y);
    battle_flag = 0;
    if (placed == 0) remove_ground_item(slot);
    battle_flag = kept_flag;
  }
  battle_flag = kept_flag;
}

void export_battle_items() {
  int kept_flag = battle_flag;
  // With the flag at 0 the drops go to the level's ground and not back into the array being
  // walked; the caller's value is restored at the end.
  battle_flag = 0;
  for (Item &item : battle_ground_items) {
    if (item.x == -1) continue;
    int cx, cy;
    return_cell(item.x, item.y, cx, cy);
    drop_item_on_ground(item, cx, cy);
    clear_item(item);  // it has gone back: a second return cannot double it
  }
  battle_flag = kept_flag;
}
