// The story moments of particular level people: lines in sight, Pako and
// the farmer, conversations on arrival, hostile arrivals and goal walks.
#include "map_turn/npc_events.h"

#include "base/utilities.h"
#include "bestiary/creature_kinds.h"
#include "characters/party_position.h"
#include "characters/party_state.h"
#include "items/ground_items.h"
#include "items/item_operations.h"
#include "levels/level_state.h"
#include "levels/level_table.h"
#include "levels/map_view.h"
#include "map_turn/level_npcs.h"
#include "map_turn/npc_turn.h"
#include "talk/conversation.h"
#include "ui/keys.h"
#include "ui/message_window.h"
#include "ui/text_drawing.h"
#include "world_data/block_names.h"
#include "world_data/level_numbers.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"
#include "world_data/tile_table.h"

namespace {

// Shows the collected messages, waits for SPACE, ENTER or ESC and clears
// the window.
void show_and_wait() {
  show_messages();
  wait_key(1);
  draw_text_wrapped("", 0, 0, 0, 0, text_mode_message_window);
}

// Frees the slot by its kind alone; position and state keep their old values, so other code must
// test the kind before it trusts them. Mode 0 ends a goal walk that was under way.
void remove_npc(int slot) {
  level_npcs[slot].template_ = kind_no_person;
  npc_goals[slot].mode = 0;
}

// Mode 1 makes the person's turn a goal walk, which comes before talking, fighting or wandering. A
// goal may lie just off the grid; npc_goal_leaving handles those.
void set_goal(int slot, int x, int y) {
  npc_goals[slot].mode = 1;
  npc_goals[slot].x = static_cast<int16_t>(x);
  npc_goals[slot].y = static_cast<int16_t>(y);
}

// A level outside the table reads as alarm 0, and set_alarm_of_level drops the write, so neither
// indexes out of range.
int alarm_of_level() {
  return (current_level >= 0 && current_level < level_table_size) ? level_alarm[current_level] : 0;
}
void set_alarm_of_level(int value) {
  if (current_level >= 0 && current_level < level_table_size) level_alarm[current_level] = static_cast<uint16_t>(value);
}

// The guards' arrest: 666 is the party paying.
void arrest(int slot, int result) {
  if (result == 666) {
    if (party_gold >= 3000) {
      party_gold -= 3000;
      calm_town_guards();
      redraw_screen(0);
      return;
    }
    redraw_screen(0);
    add_message("You don't have enough money. (space)");
    show_and_wait();
  }
  // Reached by a refusal and also by a party that agreed but cannot pay: 3000 gold settles the
  // matter above, 2999 ends here. Alarm 1 instead of 2 keeps the next guard from opening the same
  // talk again.
  set_alarm_of_level(1);
  level_npcs[slot].state = NPC_HOSTILE;
  set_guard_hostility(0);
}

const char *const alex_taunts[] = {
    "You losers! Open the goddamn door so that I can mutilate you! (space)",
    "I'm gonna cut your necks open! (space)",
    "I'll carve you up and serve you to the rats in the cellar! (space)",
    "You bastards... wanna die? Just open the door... (space)",
};

}  // namespace

// The speaker's name and the starting node travel to the runner in globals, so both must be set
// before the call. What the result means (666, 667, 668) is decided by each caller.
int npc_conversation(int slot, const char *talk_name, int node) {
  const LevelNpc &n = level_npcs[slot];
  copy_text(text_line_buffer, n.name);
  conversation_node = node;
  return run_conversation(talk_name, n.portrait_x, n.portrait_y);
}

// Runs every turn the person stands on a visible cell, so a line meant to be heard once needs a
// quest variable that is set after it. Alex has none and may repeat himself.
void npc_sight_events(int slot) {
  LevelNpc &n = level_npcs[slot];
  switch (n.template_) {
    case kind_alex:
      if (cell_block(47, 69) == block_alex_kitchen_floor) {
        // Rolls 0 to 3 pick a taunt and the rest stay silent, about four turns in ten. The limit
        // must match the four entries of alex_taunts.
        int r = random(10);
        if (r <= 3) {
          npc_speak(slot, 0, alex_taunts[r]);
          show_and_wait();
        }
      }
      break;
    case kind_baron_upstairs:
      if (quest_vars[quest_baron_shouted] == 0) {
        npc_speak(slot, 0, "What the hell are you doing here? (space)");
        show_and_wait();
        quest_vars[quest_baron_shouted] = 666;
      }
      break;
    case kind_scotia:
      if (quest_vars[quest_scotia_greeted] == 0) {
        npc_speak(slot, 1, "Hello, friends. Come here. (space)");
        show_and_wait();
        quest_vars[quest_scotia_greeted] = 666;
      }
      break;
    case kind_soulless_warlock:
      // The level is part of the test, so meeting the same kind elsewhere does not use up the
      // remark.
      if (quest_vars[quest_vosker_noises] == 0 && current_level == level_sewers) {
        add_message("Those creatures must be causing the awful noises Vosker talked about. (space)");
        show_and_wait();
        quest_vars[quest_vosker_noises] = 1;
      }
      break;
    case kind_worm_man_chief:
      if (quest_vars[quest_worm_chief_shouted] == 0) {
        npc_speak(slot, 0, "You are not the first desperate adventurers I have to burn! (space)");
        show_and_wait();
        quest_vars[quest_worm_chief_shouted] = 666;
      }
      break;
    case kind_bandit:
      if (quest_vars[quest_bandit_alarm] == 0 && current_level == level_bandit_camp) {
        add_message("The bandits shout: We are under attack! (space)");
        show_and_wait();
        quest_vars[quest_bandit_alarm] = 1;
        // The variable is already set, so just the first bandit to see the party runs off. From
        // (38, 39) npc_goal_arrival sends him on to (24, 23).
        set_goal(slot, 38, 39);
      }
      break;
    default: break;
  }
}

void npc_person_events(int slot) {
  LevelNpc &n = level_npcs[slot];
  // Once moved beside the party he is no longer more than 4 away, so the scene does not repeat
  // until the party gets away from him again.
  if (n.template_ == kind_pako && n.state == NPC_HOSTILE && distance_to_creature(slot) > 4) {
    move_creature_to_free_neighbour(slot, party_x, party_y);
    draw_map_view(0);
    add_message("Suddenly Pako the elder appears!");
    npc_speak(slot, 1, "This is unbelievable! In order to protect this village, I am forced to kill my friends.");
    add_message("(space)");
    show_messages();
    // He may have come from out of sight, and the turn passes over people who are not aware of the
    // party.
    n.aware = 1;
    wait_key(1);
  } else if (n.template_ == kind_man && n.state == NPC_FOLLOWING && n.y > 77 && n.x < 29) {
    // Leaving the following state makes the condition false, so the reward is dropped once.
    n.state = NPC_PEACEFUL;
    npc_speak(slot, 1, "Thank you! I leave now! Here's your reward!");
    add_message("Blostok the farmer drops 1200 coins.");
    add_message("(space)");
    show_and_wait();
    drop_item_on_ground(make_item("1200 coins", "1200 coins", 0), n.x, n.y);
    // First leg of the way out: at (10, 95) npc_goal_arrival sets (10, 96), one row off the grid,
    // and on his next turn npc_goal_leaving removes him.
    set_goal(slot, 10, 95);
  }
}

// The first rule that fits wins, and a person without one keeps the state. level_npcs_turn reads
// the state again afterwards: one made hostile here fights in the same turn, one made peaceful
// wanders.
void npc_arrival_conversations(int slot) {
  LevelNpc &n = level_npcs[slot];
  const int kind = n.template_;
  if ((kind == kind_guard || kind == kind_halfling_guard) && alarm_of_level() == 2) {
    int r = npc_conversation(slot, "Thievery", 1);
    // Paying redraws inside the arrest; a refusal goes straight on.
    arrest(slot, r);
    return;
  }
  if (kind == kind_man && current_level == level_frog_1) {
    int r = npc_conversation(slot, "Blostok", 1);
    // Following is the state that npc_person_events waits for before it pays the farmer's reward.
    n.state = r == 666 ? NPC_FOLLOWING : NPC_PEACEFUL;
    redraw_screen(0);
    return;
  }
  if (kind == kind_kal_rah) {
    npc_conversation(slot, "Kal-Rah", 1);
    n.state = NPC_HOSTILE;
    return;
  }
  if (current_level == level_krolh) {
    // On this level the talk does not depend on the kind. Result 667 starts a fight, 668 lets the
    // party in with a countdown of 15, and 666 records 2 without starting one.
    if (quest_vars[quest_krolh_guards] == 0) {
      int r = npc_conversation(slot, "KrolhGuard", 1);
      if (r == 667) {
        n.state = NPC_HOSTILE;
      } else if (r == 668) {
        n.state = NPC_PEACEFUL;
        quest_vars[quest_krolh_guards] = 1;
        quest_vars[quest_krolh_countdown] = 15;
      } else if (r == 666) {
        n.state = NPC_PEACEFUL;
        quest_vars[quest_krolh_guards] = 2;
      } else {
        // The state stays as it was, so the same guard opens the talk again next turn if the party
        // is still beside him.
        return;
      }
    } else {
      // After an agreement every further guard who arrives sets the countdown back to 15 and
      // starts at node 60 instead of 1.
      quest_vars[quest_krolh_countdown] = 15;
      npc_conversation(slot, "KrolhGuard", 60);
      n.state = NPC_PEACEFUL;
    }
    redraw_screen(0);
    return;
  }
  if (kind == kind_thoi) {
    if (quest_vars[quest_lost_brother] == 0 || quest_vars[quest_lost_brother] == 1) {
      npc_conversation(slot, "Thoi", 1);
      quest_vars[quest_lost_brother] = 2;
      n.state = NPC_FOLLOWING;
      redraw_screen(0);
    }
    return;
  }
  if (kind == kind_tikku) {
    npc_conversation(slot, "Tikku", 1);
    n.state = NPC_HOSTILE;
    redraw_screen(0);
    return;
  }
  if (kind == kind_dwarf && quest_vars[quest_dwarf_greeting] == 0) {
    // Set before the talk, so one dwarf greets the party; later ones match no rule here and keep
    // their state.
    quest_vars[quest_dwarf_greeting] = 1;
    npc_conversation(slot, "DwarfGreeter", 1);
    n.state = NPC_PEACEFUL;
    redraw_screen(0);
    return;
  }
  if (kind == kind_child && quest_vars[quest_scotia_the_witch] == 5) {
    npc_conversation(slot, "BuskaTheChild", 1);
    n.state = NPC_PEACEFUL;
    redraw_screen(0);
    return;
  }
  if (kind == kind_caveman_warrior && quest_vars[quest_cavemen_greeting] == 0) {
    quest_vars[quest_cavemen_greeting] = 1;
    int r = npc_conversation(slot, "Cavemen", 1);
    if (r == 666) n.state = NPC_PEACEFUL;
    if (r == 667) n.state = NPC_HOSTILE;
    redraw_screen(0);
  }
}

// Some people speak first, but the talk's result is ignored and the battle follows. The exception
// is Scotia on level_corn, who vanishes; 0 then tells the turn that the party was not defeated.
int npc_hostile_arrival(int slot) {
  LevelNpc &n = level_npcs[slot];
  const int kind = n.template_;
  if (kind == kind_cult_leader && current_level == level_cultup) {
    npc_conversation(slot, "CultApoc", 1);
  } else if (kind == kind_werdeth) {
    npc_conversation(slot, "Werdeth", 1);
  } else if (kind == kind_halfling_guard && quest_vars[quest_halfling_guards] == 1) {
    npc_conversation(slot, "HobbitGuard", 20);
    quest_vars[quest_halfling_guards] = 2;
  } else if (kind == kind_scotia && quest_vars[quest_scotia_trap] == 1 && current_level == level_corn) {
    npc_conversation(slot, "Scotia", 70);
    remove_npc(slot);
    redraw_screen(0);
    add_message("Scotia the witch suddenly disappears.");
    return 0;
  } else if (kind == kind_scotia && quest_vars[quest_scotia_farewell] == 1 && current_level == level_mine_4) {
    npc_conversation(slot, "Scotia", 80);
  } else if (kind == kind_bandit && current_level == level_cultapoc && n.talk_variant == 1) {
    npc_conversation(slot, "Bandits2", 1);
  }
  return npc_battle(slot);
}

// Tests the goal, not the position, because creature_can_enter refuses cells outside 0 to 95 and
// such a goal could never be reached by walking.
int npc_goal_leaving(int slot) {
  const LevelNpc &n = level_npcs[slot];
  const NpcGoal &g = npc_goals[slot];
  if ((g.x == 22 && g.y == -1 && n.template_ == kind_captive) || (g.x == 10 && g.y == 96 && n.template_ == kind_man)) {
    remove_npc(slot);
    return 1;
  }
  return 0;
}

// The caller has checked that the person stands on the goal, so the goal identifies the rule. A
// return of 1 tells it to leave the goal alone, since a rule has replaced it or removed the
// person.
int npc_goal_arrival(int slot) {
  const int kind = level_npcs[slot].template_;
  const int gx = npc_goals[slot].x, gy = npc_goals[slot].y;
  struct GoalRule {
    int x, y, kind, next_x, next_y;  // next_x -1000: removed
  };
  // Rules chain: the captive goes (22, 5), (22, 0), then (22, -1), where npc_goal_leaving removes
  // him. The baron goes (10, 39), (12, 37) and is removed here.
  static const GoalRule rules[] = {
      {10, 39, kind_baron_tanthalas, 12, 37}, {12, 37, kind_baron_tanthalas, -1000, 0},
      {10, 95, kind_man, 10, 96},             {22, 5, kind_captive, 22, 0},
      {22, 0, kind_captive, 22, -1},          {38, 39, kind_bandit, 24, 23},
  };
  for (const GoalRule &r : rules) {
    if (r.x != gx || r.y != gy || r.kind != kind) continue;
    if (r.next_x == -1000) {
      remove_npc(slot);
      // The baron's rule is the one that removes, so the variable is written without a test of the
      // kind. Another removing rule would set it too.
      quest_vars[quest_baron_tanthalas] = 2;
    } else {
      set_goal(slot, r.next_x, r.next_y);
    }
    return 1;
  }
  return 0;
}
