// The two arena lords: one member of the party fights alone against a
// gladiator for gold. Levror keeps a ladder of five opponents; Xatato an
// endless line of generated gladiators and, after the twentieth, his
// champion.
#include "arena/arena_gladiator.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "bestiary/creature_kinds.h"
#include "bestiary/creature_template.h"
#include "bodies/body_values.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/exploration_view_state.h"
#include "characters/party_panel_view.h"
#include "characters/party_queries.h"
#include "characters/party_state.h"
#include "inventory_screen/inventory_screen.h"
#include "levels/battle_entry.h"
#include "levels/battle_groups.h"
#include "levels/battle_kinds.h"
#include "levels/level_state.h"
#include "levels/map_view.h"
#include "map_turn/small_commands.h"
#include "quests/talking.h"
#include "talk/conversation.h"
#include "ui/palette_colours.h"
#include "ui/screen_copies.h"
#include "ui/text_drawing.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"

namespace {

// The conversation result that asks for a fight; other results lead to no fight.
constexpr int start_fight = 5010;
constexpr int talk_ended = -2;
constexpr int golem_node = 20;
constexpr int choose_living = 1;
constexpr int no_member_marked = pseudo_record;  // current_character the panel marks nobody for

// Levror's ladder, by the wins so far (quest variable 15).
constexpr int ladder_length = 5;
// One step of the ladder: the conversation that offers the fight and the battle it starts.
struct Rung {
  const char *talk;
  int16_t battle_kind;
};
// Indexed by the wins so far, not by the number in the talk's name: after two wins the talk is
// Levror4 and the battle 52.
const Rung ladder[ladder_length] = {
    {"Levror", 49},   // Yosh the gladiator
    {"Levror2", 50},  // Theodore
    {"Levror4", 52},  // Konda the gladiator
    {"Levror5", 53},  // Mikha the gladiator
    {"Levror3", 51},  // Marco the gladiator
};
constexpr int ladder_prize = 250;
constexpr int ladder_top_prize = 3000;

constexpr int champion_next = 20;     // Xatato's wins when his champion is next
constexpr int champion_beaten = 21;
constexpr int gladiator_prize = 500;
constexpr int champion_prize = 4500;
// An ImageY outside 0 to this value makes talk_to_xatato generate a gladiator before the fight.
constexpr int highest_picture_row = 6000;

// The lord's conversation from a node, with his name as the speaker.
int lord_talk(int slot, const char *talk, int node) {
  // The speaker's name travels in the shared scratch buffer, so it is copied again before every
  // conversation.
  copy_text(text_line_buffer, level_npcs[slot].name);
  conversation_node = node;
  return run_conversation(talk, level_npcs[slot].portrait_x, level_npcs[slot].portrait_y);
}

// On arena_game_over the callers return at once, with no prize, talk or redraw.
enum ArenaOutcome { arena_won, arena_lost, arena_game_over };

// Returns the chosen member's index, or -1 when the choice is cancelled or the lord ends the talk.
// current_character is borrowed for the choice, so every return puts the kept value back first.
int choose_arena_fighter(int slot, const char *lord_talk_name) {
  const int kept = current_character;
  current_character = chosen_member;
  for (;;) {
    draw_frame_to_screen();
    draw_text_wrapped("Who will fight?", colour_text, 0, 14, 373, text_mode_message_window);
    const int m = choose_party_member(choose_living);
    if (m < 0) {
      current_character = kept;
      return -1;
    }
    // A golem is not accepted: the lord speaks his golem node, and unless that ends the talk the
    // question is asked again.
    if (characters[m].race != RACE_GOLEM) {
      current_character = kept;
      return m;
    }
    const int result = lord_talk(slot, lord_talk_name, golem_node);
    if (result == talk_ended) {
      current_character = kept;
      return -1;
    }
    if (result == start_fight) {
      // Here start_fight only means choosing again. The screen is redrawn with nobody marked, then
      // the choice's own current_character returns for the next round.
      const int shown = current_character;
      current_character = no_member_marked;
      redraw_screen(0);
      current_character = shown;
    }
  }
}

// Makes the fight a single combat by marking everyone but the fighter dead for its duration. The
// real marks are kept aside and put back afterwards, so members who were dead before stay dead.
int fight_in_arena(int slot, int fighter, int battle_kind) {
  int kept_dead[8];
  for (int m = 0; m < 8; ++m) {
    kept_dead[m] = characters[m].dead;
    characters[m].dead = 1;
  }
  characters[fighter].dead = 0;
  // Not a person of the level: the battle may rewrite or free its group.
  battle_entry.run_battle(battle_kind, arena_enemy_side, group_scratch);
  // Leaves before the marks are restored; the game is over.
  if (game_over_flag == 1) return arena_game_over;
  copy_text(text_line_buffer, level_npcs[slot].name);
  battle_flag = 0;
  for (int m = 0; m < 8; ++m)
    if (m != fighter) characters[m].dead = kept_dead[m];
  // The fighter's mark comes from the battle, not from the kept copy. It must be set, and the
  // others restored, before party_all_dead: a fallen fighter with a living companion is only a
  // loss, but with none left the game ends.
  characters[fighter].dead = battle_creature_dead(fighter) ? 1 : 0;
  if (party_all_dead()) {
    game_over_flag = 1;
    return arena_game_over;
  }
  return characters[fighter].dead == 0 ? arena_won : arena_lost;
}

// The win count picks the talk, the opponent and the prize. It is read once at the start, and only
// a won fight raises it, so after a loss the same opponent waits.
void talk_to_levror(int slot) {
  const int wins = quest_vars[quest_arena_ladder];
  int result;
  if (wins >= 0 && wins < ladder_length)
    result = lord_talk(slot, ladder[wins].talk, 1);
  else if (wins == ladder_length)
    result = lord_talk(slot, "Levror8", 30);
  else
    result = talk_ended;
  // Past the ladder's top there is nobody left to fight.
  if (result == start_fight && wins >= 0 && wins < ladder_length) {
    const int fighter = choose_arena_fighter(slot, "Levror");
    if (fighter >= 0) {
      const int outcome = fight_in_arena(slot, fighter, ladder[wins].battle_kind);
      if (outcome == arena_game_over) return;
      if (outcome == arena_won) {
        quest_vars[quest_arena_ladder] = wins + 1;
        // The fifth win pays the top prize instead of the ordinary one, so the whole ladder brings
        // 4 * 250 + 3000 = 4000 gold.
        if (wins + 1 == ladder_length) {
          party_gold = clamp_to_int(int64_t{party_gold} + ladder_top_prize);
          lord_talk(slot, "Levror8", 20);
        } else {
          party_gold = clamp_to_int(int64_t{party_gold} + ladder_prize);
          lord_talk(slot, "Levror6", 1);
        }
      } else {
        lord_talk(slot, "Levror8", 1);
      }
    }
  }
  draw_party_portraits();
  redraw_screen(0);
}

// Below 20 wins the fight is against the generated gladiator, at 20 against the champion; 21
// records that the champion is beaten.
void talk_to_xatato(int slot) {
  const int wins = quest_vars[quest_gladiator_wins];
  // Node 1 serves wins 0 to 19, node 30 the champion's turn at 20, and node 80 the time after his
  // defeat.
  const int node = wins < champion_next ? 1 : wins == champion_beaten ? 80 : 30;
  if (lord_talk(slot, "Xatato", node) == start_fight) {
    const int row = creature_templates[kind_arena_special].ImageY;
    if (row < 0 || row > highest_picture_row) create_gladiator();
    const int fighter = choose_arena_fighter(slot, "Xatato");
    if (fighter >= 0) {
      // Decided from the count read before the fight, so the prize matches the opponent actually
      // fought.
      const bool champion = wins == champion_next;
      const int outcome =
          fight_in_arena(slot, fighter, champion ? battle_kind_champion : battle_kind_gladiator);
      if (outcome == arena_game_over) return;
      if (outcome == arena_won && champion) {
        party_gold = clamp_to_int(int64_t{party_gold} + champion_prize);
        characters[fighter].receive_named_item("Strange broadsword", "+3 Elven iron broadsword", 0);
        quest_vars[quest_gladiator_wins] = champion_beaten;
        lord_talk(slot, "Xatato", 70);
      } else if (outcome == arena_won) {
        // The count goes up before create_gladiator, which reads it to set the next opponent's
        // strength. Going from 19 to 20 makes the champion next.
        quest_vars[quest_gladiator_wins] = clamp_to_int(int64_t{wins} + 1);
        create_gladiator();
        party_gold = clamp_to_int(int64_t{party_gold} + gladiator_prize);
        lord_talk(slot, "Xatato", 40);
      } else {
        // A loss changes neither the count nor the gladiator's template here.
        lord_talk(slot, "Xatato", 50);
      }
    }
  }
  draw_party_portraits();
  redraw_screen(0);
}

}  // namespace

// The creature kind selects the lord; for any other kind the screen is just redrawn.
void talk_to_arena_lord(int slot, int kind) {
  if (kind == kind_levror)
    talk_to_levror(slot);
  else if (kind == kind_xatato)
    talk_to_xatato(slot);
  else
    redraw_screen(0);
}
