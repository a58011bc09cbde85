// The autoplayer's saves, each checked once written, and its keys on the
// map: the loop of the road's steps.

#include <allegro.h>

#include <cstdio>
#include <string>
#include <vector>

#include "autoplay/autoplay_run.h"
#include "autoplay/fallen_gear.h"
#include "autoplay/gear_shopping.h"
#include "autoplay/party_care.h"
#include "autoplay/play_helpers.h"
#include "autoplay/quest_steps.h"
#include "autoplay/replay_follow.h"
#include "autoplay/road.h"
#include "autoplay/road_checks.h"
#include "autoplay/save_check.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "battle/battle_run_state.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/classes.h"
#include "characters/experience.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "characters/skills.h"
#include "inventory/item_prices.h"
#include "inventory/trade_list.h"
#include "inventory_screen/inventory_screen.h"
#include "items/ground_items.h"
#include "items/item_properties.h"
#include "levels/battle_groups.h"
#include "levels/level_files.h"
#include "levels/level_state.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_npcs.h"
#include "platform/device_script.h"
#include "saves/saved_games.h"
#include "support/road_party.h"
#include "travel/travel.h"
#include "ui/key_codes.h"
#include "world_data/block_names.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace autoplay {

// Keys off the level of the road's step past which the last save is loaded.
constexpr int off_level_bound = 200;
// Cures tried since no member was poisoned: no more than these many.
constexpr int cure_try_bound = 12;

static void save_keys(std::vector<int> &b, bool kept = false) {
  send(b, KEY_S, key_ctrl_s);
  autoplay_run.sent_save.waiting = true;
  autoplay_run.sent_save.kept = kept;
  autoplay_run.sent_save.step = autoplay_run.step_index;
  autoplay_run.sent_save.keys = autoplay_run.keys_sent;
  autoplay_run.sent_save.place = autoplay::game_place();
  autoplay_run.sent_save.before = autoplay::slot_mark();
}

// The save last sent, once the game has had its key: written, it is the
// road's last save; not written, the one before stays so and a save is
// wanted again.
void settle_sent_save() {
  if (!autoplay_run.sent_save.waiting) return;
  autoplay_run.sent_save.waiting = false;
  if (!autoplay::slot_rewritten(autoplay_run.sent_save.before)) {
    // What took the key waits still: it is answered as any is, and the road
    // saves again at its next step or fight won.
    return;
  }
  if (autoplay_run.sent_save.kept) {
    autoplay_run.defeats_since_save = 0;
    autoplay_run.saved_step = autoplay_run.sent_save.step;
    autoplay_run.dead_at_save = autoplay_run.sent_save.dead;
    if (autoplay_run.sent_save.renews_bound) autoplay_run.defeats_before_furthest = autoplay_run.defeats;
    autoplay_run.battles_won_at_save = autoplay_run.sent_save.battles_won;
  }
  autoplay_run.save_written_known = true;
  autoplay_run.last_written = autoplay_run.sent_save.place;
  if (autoplay_run.saves_log) {
    std::fprintf(autoplay_run.saves_log, "step %zu day %d keys %ld\n", autoplay_run.sent_save.step,
                 autoplay_run.sent_save.place.day, autoplay_run.sent_save.keys);
    std::fflush(autoplay_run.saves_log);
  }
}

// The game quit for a load of the last save. A meeting's question takes
// only its own two answers: it is evaded first (a party that fails to get
// away quits the battle as well).
static void quit_keys(std::vector<int> &b) {
  autoplay_run.reload_wanted = true;
  if (meeting_question_text()) {
    // ("You fail to get away! (space)" waits for its own key.)
    send(b, KEY_E, 'e');
    send(b, KEY_SPACE, ' ');
  }
  send(b, KEY_Q, key_ctrl_q);
  send(b, KEY_Y, 'y');
}

void map_keys(std::vector<int> &b) {
  const std::vector<autoplay::Step> &road = the_road();
  bool step_ended = false;
  while (!autoplay_run.detour.empty() && step_done(autoplay_run.detour.front())) {
    autoplay_run.detour.erase(autoplay_run.detour.begin());
    autoplay_run.step_keys = 0;
    autoplay_run.no_way_tries = 0;
    autoplay_run.purse_short = false;
    if (autoplay_run.detour.empty()) autoplay_run.save_pending = true;  // back from town: kept
  }
  while (autoplay_run.detour.empty() && autoplay_run.step_index < road.size() &&
         (step_done(road[autoplay_run.step_index]) ||
          (road[autoplay_run.step_index].how == autoplay::how_quest_log && autoplay_run.quest_log_shown))) {
    report_step(road[autoplay_run.step_index]);
    autoplay_run.failure = autoplay::check_step(road[autoplay_run.step_index], autoplay_run.won_by_cheat);
    if ((autoplay_run.failed = autoplay_run.run_over = !autoplay_run.failure.empty())) return;
    ++autoplay_run.step_index;
    autoplay_run.quest_log_shown = false;  // each quest log step opens it anew
    autoplay_run.no_way_tries = 0;
    if (autoplay_run.step_index > autoplay_run.furthest_step) {
      autoplay_run.furthest_step = autoplay_run.step_index;
      autoplay_run.defeats_before_furthest = autoplay_run.defeats;
      autoplay_run.keys_at_furthest = autoplay_run.keys_sent;
    }
    autoplay_run.quest_log_shown = false;  // for the road's next look at the log
    autoplay_run.answers_given = 0;        // for a talk the next step starts by other keys than t
    autoplay_run.step_keys = 0;
    autoplay_run.purse_short = false;
    step_ended = true;
  }
  if (autoplay_run.step_index < road.size()) autoplay::note_before_step(road[autoplay_run.step_index]);
  // A level left ends the levels below it, not the road's later clearings.
  if (autoplay_run.level_left && autoplay_run.step_index < road.size() && !road[autoplay_run.step_index].way_may_fail)
    autoplay_run.level_left = false;
  // A member lost since the last save is a defeat too, and the last save is
  // loaded, but on the steps that carry the dead to the temple, while a few
  // are left living to carry them, and past the first errand while the
  // party fights on with its few dead or its gold raises them. From a floor
  // of Anhsirk's dungeons it carries them home while its gold raises them
  // all (one left dead would be loaded for on the way back), at once when
  // it doesn't raise the few it would fight on with; elsewhere with more
  // than those few while it raises one. (Not in training: a raising there
  // costs the food of many meetings, a load only the one lost.)
  const int dead = dead_count();
  const bool on_anhsirk_floor = !autoplay::anhsirk_temple_trip(current_level).empty();
  const bool carried_home =
      carries_dead_on() && (on_anhsirk_floor ? dead > 0 && raises(dead) &&
                                                   (dead > fight_on_dead_bound || !raises(fight_on_dead_bound + 1))
                                             : dead > fight_on_dead_bound && raises(1));
  if (autoplay_run.detour.empty() && carried_home && dead <= carried_dead_bound && !someone_follows()) {
    autoplay_run.detour = autoplay::temple_trip(current_level);
    autoplay_run.step_keys = 0;
    autoplay_run.no_way_tries = 0;
    if (!autoplay_run.detour.empty()) {
      std::printf("autoplay: %d dead carried from level %d to the temple, keys %ld\n", dead, current_level,
                  autoplay_run.keys_sent);
      std::fflush(stdout);
    }
  }
  // Training far from town: back for food before the rations run out (the
  // temple's trip buys it too).
  if (autoplay_run.detour.empty() && autoplay_run.step_index < road.size() &&
      road[autoplay_run.step_index].how == autoplay::how_train &&
      current_level == road[autoplay_run.step_index].level && food_count() < food_low &&
      party_gold >= item_price(ration, 0)) {
    autoplay_run.detour = autoplay::food_trip(current_level);
    autoplay_run.step_keys = 0;
  }
  const autoplay::Step *now = current_step();
  const bool carried = autoplay_run.step_index >= road.size() || autoplay_run.step_index >= autoplay_run.steps_wanted ||
                       (now->dead_carried && dead <= carried_dead_bound) ||
                       (carries_dead_on() && dead <= fight_on_dead_bound && raises(fight_on_dead_bound + 1));
  if (dead > autoplay_run.dead_at_save && !carried) {
    quit_keys(b);
    return;
  }
  // Each step reached and each battle won is kept: the game is saved, once
  // the hurt have rested (a save of a party on its last legs would be lost
  // again at each load).
  if (step_ended || autoplay_run.battles_won != autoplay_run.battles_won_saved) autoplay_run.save_pending = true;
  // A fight won is the step's progress: a clearing of many groups, fought
  // on with its dead, has its bound on keys anew.
  if (autoplay_run.battles_won != autoplay_run.battles_won_saved && carries_dead_on()) autoplay_run.step_keys = 0;
  autoplay_run.battles_won_saved = autoplay_run.battles_won;
  if (autoplay_run.save_pending && autoplay_run.detour.empty() && !party_hurt() && safe_to_save(dead) &&
      autoplay_run.step_index < road.size() && autoplay_run.step_index < autoplay_run.steps_wanted) {
    autoplay_run.save_pending = false;
    // A group of the dungeons beaten and kept, or a meeting won in
    // training, is the road's progress as a step is: the bound on loads
    // counts from it.
    const autoplay::How how = road[autoplay_run.step_index].how;
    const bool renews = (how == autoplay::how_clear_most ||
                         ((how == autoplay::how_clear || how == autoplay::how_train) && !short_road())) &&
                        autoplay_run.battles_won > autoplay_run.battles_won_at_save;
    save_keys(b, true);
    autoplay_run.sent_save.dead = dead;
    autoplay_run.sent_save.battles_won = autoplay_run.battles_won;
    autoplay_run.sent_save.renews_bound = renews;
    return;
  }
  if (autoplay_run.step_index >= road.size() || autoplay_run.step_index >= autoplay_run.steps_wanted) {
    // The road's end: the game is saved, and the run is over.
    save_keys(b);
    autoplay_run.run_over = true;
    return;
  }
  const autoplay::Step &s = *current_step();
  // A long round of training tells how far it is, a level at a time.
  if (s.how == autoplay::how_train && average_level() != autoplay_run.trained_level) {
    autoplay_run.trained_level = average_level();
    std::printf("autoplay: training, average level %d, battles %ld won %ld, defeats reloaded %ld, keys %ld\n",
                autoplay_run.trained_level, autoplay_run.battles, autoplay_run.battles_won, autoplay_run.defeats,
                autoplay_run.keys_sent);
    std::fflush(stdout);
  }
  if (++autoplay_run.step_keys > (s.how == autoplay::how_train ? train_key_bound : step_key_bound)) {
    autoplay_run.failed = true;
    autoplay_run.failure = std::string("the step \"") + s.name + "\" was not reached";
    save_keys(b);
    autoplay_run.run_over = true;
    return;
  }
  if (the_road()[autoplay_run.step_index].how != autoplay::how_train &&
      autoplay_run.keys_sent - autoplay_run.keys_at_furthest > furthest_key_bound) {
    autoplay_run.failed = true;
    autoplay_run.failure =
        std::string("the step \"") + s.name + "\" was not passed in " + std::to_string(furthest_key_bound) + " keys";
    save_keys(b);
    autoplay_run.run_over = true;
    return;
  }
  // Nothing changed since the last key: a message or question waits.
  if (party_x == autoplay_run.last_x && party_y == autoplay_run.last_y && current_level == autoplay_run.last_level)
    ++autoplay_run.unchanged;
  else autoplay_run.unchanged = 0;
  autoplay_run.last_x = party_x;
  autoplay_run.last_y = party_y;
  autoplay_run.last_level = current_level;
  if (autoplay_run.unchanged >= 2) {
    // Something asks first: a meeting on the way is fought ("(f)ight or
    // (e)vade?"), a message waits for a key, a question is answered no;
    // now and then a step in another direction gets round whoever stands
    // in the way.
    static const int answers[][2] = {{KEY_F, 'f'}, {KEY_SPACE, ' '}, {KEY_N, 'n'}, {0, 0}};
    const int *a = answers[(autoplay_run.unchanged - 2) % 4];
    if (meeting_question()) {
      static const int fight_key[2] = {KEY_F, 'f'}, evade_key[2] = {KEY_E, 'e'};
      a = evading(dead) ? evade_key : fight_key;
      autoplay_run.last_meeting = a == fight_key ? format_buffer : "";
      autoplay_run.stepped_since_answer = false;
    } else if (!a[0]) {
      autoplay_run.stepped_since_answer = true;
    }
    if (a[0]) {
      send(b, a[0], a[1]);
    } else {
      // (Not over the map's edge or onto a way out: the road would be
      // left on another level.)
      const int dx = static_cast<int>(next_walk_random() % 3) - 1, dy = static_cast<int>(next_walk_random() % 3) - 1;
      const int nx = party_x + dx, ny = party_y + dy;
      if ((dx || dy) && cell_in_bounds(nx, ny) && cell_block(nx, ny) != block_level_exit) send(b, autoplay::step_scancode(dx, dy), 0);
      else send(b, KEY_SPACE, ' ');
    }
    return;
  }
  // A dead member can't talk or act for the party: a living one is chosen.
  if (current_character >= 0 && current_character < 8 && !member_alive(characters[current_character])) {
    for (int m = 0; m < 8; ++m)
      if (member_alive(characters[m])) {
        send(b, KEY_1 + m, '1' + m);
        return;
      }
  }
  // The hungry eat, when they have not just tried.
  if (autoplay_run.unchanged == 0) {
    for (Character &c : characters)
      if (member_alive(c) && c.is_hungry() == 1) {
        send(b, KEY_E, 'e');
        return;
      }
  }
  // The poisoned are cured, by a member's spell or a cure carried, a few
  // tries for each poisoning (a cast may fail).
  if (!party_poisoned()) autoplay_run.cure_tries = 0;
  else if ((autoplay_run.unchanged == 0 || autoplay_run.unchanged % 5 == 1) &&
           autoplay_run.cure_tries < cure_try_bound && autoplay::cure_poison_keys(b)) {
    ++autoplay_run.cure_tries;
    return;
  }
  // The hurt rest till they are healed, where no enemy is in sight; with
  // poison in the blood, which the hours of rest let kill, only when each
  // poisoned member outlives it (yes to the game's warning); not on burning
  // ground.
  if ((autoplay_run.unchanged == 0 || autoplay_run.unchanged % 5 == 1) && party_hurt() &&
      (!party_poisoned() || autoplay::poison_outlived()) && !autoplay::harmful_ground(party_x, party_y)) {
    send(b, KEY_R, 'r');
    send(b, KEY_Y, 'y');
    if (party_poisoned()) send(b, KEY_Y, 'y');
    return;
  }
  autoplay_run.stepped_since_answer = true;
  // (The waits after a defeat are not made on burning ground.)
  if (autoplay_run.pause_turns > 0 && !autoplay::harmful_ground(party_x, party_y)) {
    --autoplay_run.pause_turns;
    send(b, KEY_SPACE, ' ');
    return;
  }
  // No way on to a deeper level, or this one lost: the road goes on from
  // its next step on this level (back up and out).
  const bool on_level = current_level == s.level;
  // Off the step's level a while (a way out taken by mistake): the party
  // can't go on from here, and the last save is loaded.
  autoplay_run.off_level_keys = on_level ? 0 : autoplay_run.off_level_keys + 1;
  if (autoplay_run.off_level_keys > off_level_bound) {
    autoplay_run.off_level_keys = 0;
    quit_keys(b);
    return;
  }
  // What the fallen left is taken up before the party goes on, and the
  // raised wear their gear again.
  if (dead < autoplay_run.dead_seen) autoplay::request_dressing();
  autoplay_run.dead_seen = dead;
  if (autoplay::fallen_belongings_keys(b) || autoplay::dressing_keys(b)) return;
  if (autoplay::fallen_road_item_keys(b, road, autoplay_run.step_index, road_keys)) return;
  if (!autoplay_run.level_left && on_level && road_keys(b, s)) return;
  // A trip to the temple that finds no way on: the party can't go on from
  // here, and the last save is loaded.
  if (!autoplay_run.detour.empty() && ++autoplay_run.no_way_tries > no_way_bound) {
    quit_keys(b);
    return;
  }
  if (s.way_may_fail && autoplay_run.detour.empty() && on_level &&
      (autoplay_run.level_left || ++autoplay_run.no_way_tries > no_way_bound)) {
    std::printf("autoplay: step %zu %-28s %s: left\n", autoplay_run.step_index + 1, s.name,
                autoplay_run.level_left ? "the level lost" : "no way there");
    autoplay_run.level_left = false;
    do ++autoplay_run.step_index;
    while (autoplay_run.step_index < road.size() && road[autoplay_run.step_index].level != current_level);
    autoplay_run.no_way_tries = 0;
    autoplay_run.step_keys = 0;
  }
  send(b, KEY_SPACE, ' ');  // wait a turn
}

}  // namespace autoplay
