// Rest, hunt, eat and steal: resting until healed with the healers' spells,
// an hour's hunt on the world maps, the party's meal, picking a pocket and
// the town's answer to a thief.
#include "exploration/rest_hunt_eat.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "actions/eating_drinking.h"
#include "base/context_modes.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "bestiary/creature_template.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/party_panel_view.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "characters/skills.h"
#include "items/item_properties.h"
#include "levels/level_state.h"
#include "levels/world_keys.h"
#include "levels/world_maps.h"
#include "map_turn/exploration_turn.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_npcs.h"
#include "map_turn/level_people_turn.h"
#include "spells/spell_table.h"
#include "ui/keys.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "ui/text_drawing.h"
#include "world_data/block_names.h"
#include "inventory_screen/use_places.h"

namespace {

// Carries out the party's slower business on the map: resting, hunting, eating and picking
// pockets. Resting repeats ten-minute steps in which healers cast and the clock and the map move
// on, until the totals of the living members reach their maxima. resting_flag is shared with the
// clock and the turn, and finding it at 0 after a step means that the rest was broken off. Hunting
// and stealing compare an open-ended roll plus skill with fixed limits, and eating takes food from
// any pack in the party. Several functions change current_character or context_mode for a while
// and set them back.
constexpr int rest_step_seconds = 600;
constexpr int rest_pause_ms = 5;
constexpr int hunt_seconds = 3600;
constexpr int food_slots = 60;  // only the front of each pack is searched

// The towns, where pockets hold no gold.
const int town_levels[] = {level_odrewold,   level_buglurji,  level_dukhada,    level_anhsirk_town,
                           level_fort_glomwon, level_odreup,  level_halftown,   level_gitala,
                           level_galatako,   level_galatako_2, level_krolh};

Character &current() { return characters[current_character]; }

bool alive(int m) { return characters[m].dead == 0; }

void say_named(const char *pattern, const char *name) {
  std::snprintf(format_buffer, sizeof format_buffer, pattern, name);
  add_message(format_buffer);
}

void show_now(const char *text) { draw_text_wrapped(text, colour_text, 0, 14, 373, text_mode_message_window); }

// Totals of the living members, taken wide and kept in 32 bits.
int living_total(int32_t Character::*field) {
  // The field is passed as a pointer to member, so the same sum serves hit points, magic points
  // and their maxima.
  int64_t sum = 0;
  for (int m = 0; m < 8; ++m)
    if (alive(m)) sum += characters[m].*field;
  return clamp_to_int(sum);
}

// Caster i heals every living, hurt member while the spell's price is left.
void cast_rest_heal(int i, int cost, int base, int spread) {
  Character &caster = characters[i];
  for (int j = 0; j < 8; ++j) {
    Character &c = characters[j];
    // The price is tested again for each member because every heal lowers the caster's points.
    // With 17 points at a cost of 8, two members are healed and 1 point remains. The caster can be
    // among the healed, and nobody is healed twice in one call.
    if (!alive(j) || c.hit_points >= c.max_hit_points || caster.magic_points <= cost - 1) continue;
    // Added in 64 bits, then cut to the member's maximum, so a heal never lifts anyone above it.
    int healed = clamp_to_int(int64_t{c.hit_points} + base + random(spread));
    c.hit_points = healed > c.max_hit_points ? c.max_hit_points : healed;
    caster.magic_points -= cost;
    draw_member_bars(i, 0);
  }
}

void healers_cast() {
  for (int i = 0; i < 8; ++i) {
    if (!alive(i)) continue;
    // Each living member casts one kind of spell per step at most. The limits match the prices
    // handed on: more than 7 points for a cost of 8, more than 3 for a cost of 4.
    const int spell = rest_heal_spell(i);
    const int mp = characters[i].magic_points;
    if (spell == SPELL_HEAL_SERIOUS_WOUNDS && mp > 7) cast_rest_heal(i, 8, 50, 20);
    else if (spell == SPELL_HEAL_MINOR_WOUNDS && mp > 3) cast_rest_heal(i, 4, 15, 5);
  }
}

// One step of rest. The clock or the turn may end the rest or the game, so callers look at the
// flags afterwards.
void ten_minutes() {
  advance_time(rest_step_seconds);
  world_rest(rest_pause_ms);
  exploration_turn();
}

// ESC held down stops the rest. Returns true when it did.
bool stopped_by_escape(bool show_at_once) {
  // The key is polled between steps, so a rest stops after the step in progress and not in the
  // middle of it.
  if (!escape_held()) return false;
  if (show_at_once) show_now("Stopped resting.");
  else add_message("Stopped resting.");
  // Holding ESC may have queued further key presses, which the next prompt or command would
  // otherwise read.
  drop_typed_keys();
  resting_flag = 0;
  draw_party_panel(0);
  return true;
}

// The clock, a battle or an event ended the rest, or the game is over.
bool interrupted() { return resting_flag == 0 || game_over_flag == 1; }

void eat(int member, Item &food) {
  // eat_item is not told who eats, so the eater is made the current character first. The caller
  // has to restore the old one.
  current_character = member;
  // A copy is put into lower case for the message, so the item keeps its own spelling.
  std::string name = food.name;
  for (char &ch : name)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  const char *pattern = "%s eats a %s.";
  if (name == "apple") pattern = "%s eats an %s.";
  if (name == "pork" || name == "beef") pattern = "%s eats %s.";
  std::snprintf(format_buffer, sizeof format_buffer, pattern, characters[member].name, name.c_str());
  add_message(format_buffer);
  // The context is set around the one call that needs it and reset straight after.
  context_mode = context_eat_command;
  eat_item(food, 0, use_on_the_map);
  context_mode = context_none;
}

bool can_eat(int m) { return alive(m) && characters[m].race != RACE_GOLEM; }

// A gap is an empty slot with an item somewhere behind it. Empty slots at the end of the pack do
// not count.
bool has_gap(const Character &c) {
  bool gap = false;
  for (const Item &item : c.backpack) {
    if (!item.name[0]) gap = true;
    else if (gap) return true;
  }
  return false;
}

// Meals may leave several holes in one pack: all of them are closed.
void close_all_gaps(int m) {
  // has_gap is asked again before each pass, and the count bounds the loop at one pass per slot.
  for (int i = 0; i < backpack_size && has_gap(characters[m]); ++i) compact_backpack(m);
}

int town(int level) {
  for (int t : town_levels)
    if (t == level) return 1;
  return 0;
}

// The first food of the party goes to the member; false when there is none.
bool eat_first_food(int member) {
  // The search covers all packs, so a member may eat from another's backpack.
  Item *food = find_food_item();
  if (!food) {
    add_message("Out of food!");
    return false;
  }
  eat(member, *food);
  return true;
}

// Here hunger rises towards hunger_limit as the member fills up. The percentage is truncated: 45
// of 50 gives 90 and still wants food, 46 of 50 gives 92 and does not.
bool wants_more(const Character &c) {
  // A hunger limit of 0 or less can never be filled: nobody eats for it.
  return c.hunger_limit > 0.0 && truncate_to_int(c.hunger / c.hunger_limit * 100.0) <= 90;
}

}  // namespace

// Asks once if a living member is poisoned, then rests in two stages, first for hit points and
// then for magic points. Stopping in either stage ends the whole rest.
void rest_until_healed() {
  for (int m = 0; m < 8; ++m) {
    if (!alive(m) || characters[m].status[STATUS_POISONED] == 0) continue;
    add_message(
        "One or more of your characters are poisoned. Resting can be dangerous. Are you sure you want to rest? "
        "(y/N)");
    // The question has to be drawn here, because the main loop shows collected messages only after
    // the command has ended.
    show_messages();
    if (read_key() != 'y') {
      show_now("");
      return;
    }
    break;
  }
  resting_flag = 1;
  show_now("Resting... (press ESC to stop)");
  for (int m = 0; m < 8; ++m) {
    Character &c = characters[m];
    // The stages compare totals, so points above one member's maximum would hide another's wounds:
    // 30 of 20 and 10 of 20 add up to 40 of 40.
    if (c.hit_points > c.max_hit_points) c.hit_points = c.max_hit_points;
    if (c.magic_points > c.max_magic_points) c.magic_points = c.max_magic_points;
    if (c.dead != 0) c.hit_points = 0;
  }

  // Hit points: one more step passes after the one that made the party whole.
  if (living_total(&Character::hit_points) < living_total(&Character::max_hit_points)) {
    bool short_of = true;
    while (short_of) {
      short_of = living_total(&Character::hit_points) < living_total(&Character::max_hit_points);
      healers_cast();
      ten_minutes();
      if (stopped_by_escape(false)) return;
      if (interrupted()) return;
    }
  }

  // Magic points: steps while the step just held began short of the maxima.
  int before = living_total(&Character::magic_points);
  // This step passes even when nobody lacks magic points, since the comparison comes only after
  // it.
  ten_minutes();
  // Nothing further is done for a party that fell in that step.
  if (game_over_flag == 1) return;
  // Read anew after each step, because a member who dies drops out of both totals.
  int maxima = living_total(&Character::max_magic_points);
  while (before < maxima) {
    before = living_total(&Character::magic_points);
    ten_minutes();
    maxima = living_total(&Character::max_magic_points);
    if (stopped_by_escape(true)) return;
    if (interrupted()) return;
  }

  add_message("Rested.");
  resting_flag = 0;
  draw_party_panel(0);
}

// All refusals come before the clock moves, so a hunt that cannot take place costs no time. After
// that, one hour passes whether or not anything is found.
void hunt() {
  Character &c = current();
  if (backpack_full(c)) {
    say_named("There's no room in %s's backpack.", c.name);
    return;
  }
  if (!c.within_double_capacity()) {
    say_named("%s can't carry anymore.", c.name);
    return;
  }
  if (!is_world_map_level(current_level)) {
    show_now("You can not hunt here!");
    return;
  }
  if (c.dead != 0) {
    std::snprintf(format_buffer, sizeof format_buffer, "%s cannot hunt now! He appears to be dead.", c.name);
    show_now(format_buffer);
    return;
  }
  advance_time(hunt_seconds);
  // The hour may have ended the game, and then no prey is rolled for.
  if (game_over_flag == 1) return;
  draw_party_panel(0);

  // The hunt needs a total of 250. In a forest (+100) with a skill of 80 (+60) the dice must show
  // at least 90, and in winter at least 120.
  int64_t roll = roll_open_d100();
  if (current_level == level_ralos_map) roll -= 1000;
  const int b = cell_block(party_x, party_y);
  if (b == block_forest || b == block_oak || b == block_jungle) roll += 100;
  if (b == block_passable_forest) roll += 50;
  if (b == block_desert || b == block_dunes || b == block_desert_plain) roll -= 1000;
  // A skill of 20 is neutral; anything lower counts against the hunter.
  roll += int64_t{c.get_skill(SKILL_HUNTING)} - 20;
  // Days 70 and 310 themselves are still free of the winter penalty.
  if (game_clock.day < 70 || game_clock.day > 310) roll -= 30;  // winter

  const char *game_found = nullptr;
  const char *meat = nullptr;
  if (roll < 250) {
    say_named("%s doesn't find anything.", c.name);
    return;
  }
  // The total also picks the prey: 250 to 299, 300 to 339, and 340 upwards. On this map a second
  // roll chooses between two animals in the top band.
  if (current_level == level_anhsirk_map) {
    if (roll < 300) game_found = "snake", meat = "Snake meat";
    else if (roll < 340) game_found = "ape", meat = "Ape meat";
    else if (random(2) == 0) game_found = "tiger", meat = "Tiger meat";
    else game_found = "lion", meat = "Lion meat";
  } else {
    if (roll < 300) game_found = "rabbit", meat = "Rabbit meat";
    else if (roll < 340) game_found = "boar", meat = "Boar meat";
    else game_found = "bear", meat = "Bear meat";
  }
  add_item_to_current_character(meat, meat);
  char line[80];
  std::snprintf(line, sizeof line, "%s finds: %s", c.name, game_found);
  add_message(line);
}

// Food is what the items call food; herbs and mushrooms are left for the
// player to choose.
Item *find_food_item() {
  // Goes through members and slots in order and gives the first match. The pointer leads into that
  // backpack, so it must be used before the pack is compacted.
  for (int m = 0; m < 8; ++m)
    for (int s = 0; s < food_slots; ++s) {
      Item &item = characters[m].backpack[s];
      if (item.name[0] && is_food_item(item.name) == 1) return &item;
    }
  return nullptr;
}

// Two passes share out the food: the first feeds members who are hungry, the second those who
// still have room. Scarce food thus reaches the hungry first, and nobody eats more than twice per
// command.
void eat_command() {
  const int kept = current_character;
  bool ate = false, out_of_food = false;
  for (int pass = 0; pass < 2 && !out_of_food; ++pass)
    for (int m = 0; m < 8; ++m) {
      if (!can_eat(m) || !(pass == 0 ? characters[m].is_hungry() == 1 : wants_more(characters[m]))) continue;
      if (!eat_first_food(m)) {
        // The break leaves only the inner loop; this flag keeps the second pass from starting and
        // repeating the message.
        out_of_food = true;
        break;
      }
      ate = true;
    }
  for (int m = 0; m < 8; ++m) {
    // Every pack is tidied, not just the eaters' own, since the food may have come from anyone.
    close_all_gaps(m);
    update_encumbrance(characters[m]);
  }
  // Running out of food has already given its own message.
  if (!ate && !out_of_food) add_message("No one of your party feels like eating right now.");
  current_character = kept;
  draw_party_panel(0);
  exploration_turn();
}

void steal_gold(int x, int y) {
  int slot = -1;
  // A template of 0 marks a free entry, whose old coordinates must not match. If several NPCs
  // share the cell, the last one is taken.
  for (int i = 0; i < level_npc_capacity; ++i)
    if (level_npcs[i].template_ != 0 && level_npcs[i].x == x && level_npcs[i].y == y) slot = i;
  if (slot < 0) {
    add_message("Nobody's there!");
    return;
  }
  LevelNpc &n = level_npcs[slot];
  const CreatureTemplate &kind = creature_template(n.template_);
  if (!contains_nocase(kind.Codes, "CIV")) {
    add_message("It's obvious that you can't find any gold from there!");
    return;
  }
  // An NPC in any other state ends the attempt without a message and without a turn.
  if (n.state != NPC_PEACEFUL && n.state != NPC_FOLLOWING) return;
  Character &c = current();
  // Success needs a total above 100. At a skill of 100 the doubled skill just cancels the 200, so
  // the dice must show 101 or more; at 120 a 61 is enough.
  const int64_t roll = int64_t{roll_open_d100()} + 2 * int64_t{c.get_skill(SKILL_STEALING)} - 200;
  if (roll > 100) {
    // Gives 1 to 10 coins, or 10 to 100 in steps of ten for the kinds marked below.
    int amount = random(10) + 1;
    if (std::strstr(kind.Codes, "LSI")) amount *= 10;  // a rich purse
    if (is_town_level()) {
      add_message("It seems that there is no gold in the pocket.");
    } else {
      // The sum is formed in 64 bits and clamped, so a full purse cannot wrap to a negative
      // amount.
      party_gold = clamp_to_int(int64_t{party_gold} + amount);
      draw_party_panel(0);
      std::snprintf(format_buffer, sizeof format_buffer, "%s steals %d gold pieces.", c.name, amount);
      add_message(format_buffer);
    }
  } else if (is_town_level() && random(100) < 20) {
    static const char *const cries[] = {"A thief!", "Here's a thief! Somebody help me!",
                                        "Keep your hands out of my pocket!", "Hey! What are you doing?! Thief!!!"};
    // Detection happens only in towns, for 20 in 100 of the failed attempts, and turns the guards
    // hostile. Elsewhere a failure has no such consequence.
    say_named("%s fails and is detected.", c.name);
    npc_speak(slot, 0, cries[random(4)]);
    set_guard_hostility(1);
  } else {
    say_named("%s fails to steal any money.", c.name);
  }
  // An attempt takes a turn whether it succeeds or fails, unlike the early refusals above.
  exploration_turn();
}

int is_town_level() { return town(current_level); }
