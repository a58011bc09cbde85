// The quest givers whose talks do more than follow their quest variables:
// they count or take items, change the level, send the party away, fight,
// or serve the party besides.
#include <cstring>
#include <initializer_list>

#include "base/game.h"
#include "base/utilities.h"
#include "bestiary/creature_kinds.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/party_queries.h"
#include "characters/party_state.h"
#include "inventory_screen/inventory_screen.h"
#include "items/item_generation.h"
#include "items/item_operations.h"
#include "levels/battle_entry.h"
#include "levels/battle_groups.h"
#include "levels/battle_kinds.h"
#include "levels/level_state.h"
#include "levels/map_view.h"
#include "map_turn/game_clock.h"
#include "map_turn/level_change.h"
#include "map_turn/level_npcs.h"
#include "map_turn/level_people_turn.h"
#include "quests/quest_giver_steps.h"
#include "quests/quest_log.h"
#include "quests/talking.h"
#include "talk/conversation.h"
#include "towns/town_services.h"
#include "ui/keys.h"
#include "ui/message_window.h"
#include "ui/palette_colours.h"
#include "ui/text_drawing.h"
#include "world_data/block_names.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"

namespace {

// The flower search visits this many slots in each backpack, so it must not exceed the size of the
// backpack array.
constexpr int lotus_slots = 60;
constexpr const char *lotus_flower = "Lotus flower";

// Holds the game until a fresh key press, so each "(more)" line can be read before the next one is
// added.
void show_and_wait_key() {
  show_messages();
  wait_new_key_press();
}

void say_now(const char *text) { draw_text_wrapped(text, colour_text, 0, 14, 373, text_mode_message_window); }

// The high priest's temple asks the temples' prices.
constexpr int temple_healing_price = 20, temple_raising_price = 500;

}  // namespace

// The loop has no early exit: each match overwrites the answer. With people of the kind in slots 3
// and 9 and only the one in slot 3 beside the party, the result is 0.
int kind_next_to_party(int kind) {
  int next = 0;
  for (int i = 0; i < level_npc_capacity; ++i)
    if (level_npcs[i].template_ == kind) next = npc_next_to_party(i);
  return next;
}

// Only the template is changed; the other fields of a freed slot keep their old values.
void remove_people_of_kind(int kind) {
  for (int i = 0; i < level_npc_capacity; ++i)
    if (level_npcs[i].template_ == kind) level_npcs[i].template_ = kind_no_person;
}

// The quest variable picks the talk: at 0 the flowers are asked for from total_days 5 on, at 1
// Loran waits for five of them, and at 2 the ordinary talk is back. The talk's result then decides
// what is done, so nothing changes when the player turns him down.
void talk_to_loran(int slot) {
  constexpr int shop_row = 5, asks = 667, opens_shop = 666;
  int result = 0;
  if (game_clock.total_days > 4 && quest_vars[quest_lotus_flowers] == 0) {
    result = giver_talk(slot, "Loran2", 1);
    if (result == asks) {
      quest_vars[quest_lotus_flowers] = 1;
      result = 0;
    }
  } else if (quest_vars[quest_lotus_flowers] == 1 && count_lotus_flowers() >= 5) {
    result = giver_talk(slot, "Loran2", 40);
    if (result == asks) {
      int taken = 0;
      // Both loops test the running count, so exactly five flowers go at most, earlier characters
      // first. With 3 in the first backpack and 4 in the second, 3 and 2 are taken and 2 stay.
      for (int m = 0; m < 8 && taken < 5; ++m) {
        for (int s = 0; s < lotus_slots && taken < 5; ++s) {
          Item &item = characters[m].backpack[s];
          if (std::strcmp(item.name, lotus_flower) != 0) continue;
          item.name[0] = '\0';
          item.shown_name[0] = '\0';
          ++taken;
        }
        // The backpack is compacted only after its slots have been searched, so the index never
        // walks over a list that is being rearranged.
        compact_backpack(m);
      }
      for (const char *reward : {"Potion of rage", "Potion of heal critical wounds", "Potion of heal critical wounds",
                                 "Potion of heal critical wounds", "Elixir of strength", "Potion of rage"})
        give_gift(reward, reward, 0);
      quest_vars[quest_lotus_flowers] = 2;
      result = 0;
    }
  } else if (quest_vars[quest_lotus_flowers] == 1) {
    result = giver_talk(slot, "Loran2", 50);
  } else {
    result = giver_talk(slot, "Loran", 1);
  }
  if (result == opens_shop) open_shop_of(slot, shop_row);
  redraw_screen(0);
}

void talk_to_genthar(int slot) {
  constexpr int shop_row = 9;
  // Later tests override earlier ones. A plate variable of 1 sets node 40, then 50 as the plate is
  // handed over, and goes back to 0; a variable of 9 stays at node 40.
  int node = 1;
  if (remove_item_from_party("Letter to Genthar from Pico", 1)) node = 20;
  if (quest_vars[quest_genthar_plate] != 0) node = 40;
  if (quest_vars[quest_genthar_plate] == 1) {
    give_gift("Iron light plate", "Genthar's light plate", 0);
    node = 50;
    quest_vars[quest_genthar_plate] = 0;
  }
  const int result = giver_talk(slot, "Genthar", node);
  if (result == 667) quest_vars[quest_genthar_plate] = 9;
  if (result == 666) open_shop_of(slot, shop_row);
  if (result == 668) open_item_service(inventory_repair_for_gold);
  redraw_screen(0);
}

// Returns 0 before anything is changed when nobody has the dagger, so the caller can go on with
// the ordinary talk.
int ckarbol_takes_dagger(int slot) {
  if (!take_item_from_members("Yellow Dagger")) return 0;
  giver_talk(slot, "Ckarbol", 80);
  party_gold += 4000;
  quest_vars[quest_yellow_dagger] = 2;
  // A negative result means the current character did not get the mail; the party is then tried,
  // where give_gift would lose the item.
  if (add_item_by_names(current_character, "Mithril ring mail", "Ckarbol's ring mail") < 0)
    give_item_to_party("Mithril ring mail", "Ckarbol's ring mail");
  redraw_screen(0);
  return 1;
}

int alisa_takes_ring(int slot) {
  if (!take_item_from_members("Alisa's ring")) return 0;
  giver_talk(slot, "Alisa", 80);
  quest_vars[quest_lost_ring] = 2;
  give_gift("+2 Mithril helm of water breathing", "Strange helm", 0);
  redraw_screen(0);
  return 1;
}

// Thoi standing next to the party comes before the quest variable, whatever its value. That
// meeting ends in 3 after a fight or 4 without one, and later visits choose their talk by it.
void talk_to_thui(int slot) {
  LevelNpc &thui = level_npcs[slot];
  int &brother = quest_vars[quest_lost_brother];
  if (kind_next_to_party(kind_thoi) == 1) {
    if (giver_talk(slot, "Thui3", 1) == 666) {
      brother = 3;
      // Thai's fight is fought on the scratch record, never on a person.
      battle_scratch_group = thui;
      // The copy keeps Thui's position and other fields but is cut down to Thai alone. Thui's own
      // group stays as it was until the fight is won.
      battle_scratch_group.group_size = 1;
      battle_scratch_group.group[0] = kind_thai;
      battle_entry.run_battle(battle_kind_thai, enemy_side_of(thui.x, thui.y), group_scratch);
      // A lost fight leaves at once: Thoi is not removed and Thui's group is not rewritten, though
      // the quest variable is already 3.
      if (party_all_dead()) {
        game_over_flag = 1;
        return;
      }
      giver_talk_as(slot, "Thui, Thei and Thoi", "Thui5", 1);
      thui.group[0] = 82;
      thui.group[1] = 84;
      thui.group[2] = kind_thoi;
    } else {
      brother = 4;
      party_gold += 1450;
      thui.battle_kind = 44;
    }
    // Both endings take Thoi off the level, so the next visit reaches the switch below instead of
    // repeating this meeting.
    remove_people_of_kind(kind_thoi);
    redraw_screen(0);
    return;
  }
  switch (brother) {
    case 1:
    case 2: giver_talk_as(slot, "Thui, Thai and Thei", "Thui2", 1); break;
    case 0:
      if (giver_talk_as(slot, "Thui, Thai and Thei", "Thui1", 1) == 666) brother = 1;
      break;
    case 4: giver_talk_as(slot, "Thui, Thai, Thoi and Thei", "Thui4", 1); break;
    case 3: giver_talk_as(slot, "Thui, Thei and Thoi", "Thui5", 1); break;
    default: return;
  }
  redraw_screen(0);
}

void talk_to_baron(int slot) {
  if (quest_vars[quest_baron_tanthalas] != 0) return;
  if (kind_next_to_party(kind_charlene) != 1) {
    talk_only("Tanthalas", slot);
    return;
  }
  // The gold depends on the answer, but the quest is closed either way, so this talk happens once.
  if (giver_talk(slot, "Tanthalas", 20) == 666) party_gold += 1000;
  quest_vars[quest_baron_tanthalas] = 1;
  npc_goals[slot] = {1, 10, 39};
  // A negative index means Charlene was not found, and it must not be used on level_npcs.
  const int charlene = find_creature_of_type(kind_charlene);
  if (charlene >= 0) level_npcs[charlene].state = NPC_PEACEFUL;
  redraw_screen(0);
}

// Any answer but 666 leaves the quest variable at 0, so the talk can be had again.
void talk_to_scotia(int slot) {
  if (quest_vars[quest_scotia_trap] != 0) return;
  if (giver_talk(slot, "Scotia", 1) != 666) {
    redraw_screen(0);
    return;
  }
  // The variable and the hostile state are set while the slot still refers to this level's people,
  // before change_level replaces the level.
  quest_vars[quest_scotia_trap] = 1;
  level_npcs[slot].state = NPC_HOSTILE;
  redraw_screen(0);
  npc_speak(slot, 1, "Here we go! (more)");
  show_and_wait_key();
  add_message("Scotia the witch starts to laugh evilly! (more)");
  show_and_wait_key();
  npc_speak(slot, 0, "Have a nice trip, you bastards! Die painfully! (more)");
  show_and_wait_key();
  say_now("");
  // The position comes first, so the party already stands at 50, 50 when level 42 is entered.
  game.set_party_position(50, 50);
  change_level(42);
  add_message("You find yourselves standing in a very, very hot place! Damn, this seems to be a trap!");
  show_messages();
}

void talk_to_vosker(int slot) {
  constexpr int marked_x = 92, marked_y = 46;
  int &catacombs = quest_vars[quest_catacombs];
  // The reward is paid on the visit that finds 2; moving to 3 first keeps it from being paid
  // twice.
  if (catacombs == 2) {
    catacombs = 3;
    giver_talk(slot, "Vosker", 70);
    give_gift("+2 Gnomish boots of tolerance", "Strange boots", 0);
    party_gold += 8000;
    redraw_screen(0);
    return;
  }
  int result = giver_talk(slot, "Vosker", catacombs == 1 || catacombs == 3 ? 40 : 1);
  if (result == 669) {
    catacombs = 1;
    mark_place_on_map(marked_x, marked_y);
    // This second talk replaces the result, so a service chosen in it is handled by the switch
    // below.
    result = giver_talk(slot, "Vosker", 60);
  }
  switch (result) {
    case 666: open_item_service(inventory_identify_for_gold); break;
    // Healing and raising return without the redraw at the end; identifying goes on to it.
    case 667: heal_party_for_gold(temple_healing_price); return;
    case 668: resurrect_for_gold(temple_raising_price); return;
    default: break;
  }
  redraw_screen(0);
}

void talk_to_venla(int slot) {
  constexpr int shop_row = 13;
  int &orb = quest_vars[quest_elven_orb];
  int result = 0;
  if (orb == 2) {
    result = giver_talk(slot, "Venla", 1);
  } else if (orb == 0) {
    // Node 20 is open only while the witch's quest stands at 5; otherwise Venla gives her ordinary
    // talk.
    result = giver_talk(slot, "Venla", quest_vars[quest_scotia_the_witch] == 5 ? 20 : 1);
    if (result == 668) {
      reveal_place_on_map(0, 40, 43, block_hidden_entrance, 67);
      orb = 1;
      result = giver_talk(slot, "Venla", 60);
    }
  } else if (orb == 1) {
    int node = 70;
    // Taking the orb moves the quest to 2 before the talk, so the three books and the elixir are
    // given once.
    if (take_item_from_members("The orb of elven gods")) {
      node = 80;
      orb = 2;
      for (int k = 0; k < 3; ++k) add_item(current_character, random_book(4, 4));
      add_item(current_character, random_elixir());
    }
    result = giver_talk(slot, "Venla", node);
  }
  if (result == 667) open_recharge_service();
  if (result == 666) open_shop_of(slot, shop_row);
  redraw_screen(0);
}

void talk_to_ganesha(int slot) {
  // These two are set on every visit, even when a negative witch variable ends it without a talk.
  quest_vars[quest_guanno_reward] = 1;
  quest_vars[quest_dwarves_gold] = 0;
  int &witch = quest_vars[quest_scotia_the_witch];
  if (witch < 0) return;
  if (witch == 0) {
    int node = 100;
    // The 2500 gold is guarded by its own variable, since the witch quest can stay at 0 over
    // several visits. The first visit uses node 1, later ones node 100.
    if (quest_vars[quest_vosker_noises] == 0) {
      party_gold += 2500;
      quest_vars[quest_vosker_noises] = 1;
      node = 1;
    }
    const int result = giver_talk(slot, "Ganesha", node);
    redraw_screen(0);
    if (result != 666) return;
    // The word opens the way down to the witch: the next Block of the cell.
    level_map[cell_index(81, 30)] += 1;
    npc_speak(slot, 0, "Mo-molg-kaba!");
    // Leaving 0 also keeps the map cell from being raised again: a second visit here would move it
    // on by one more Block.
    witch = 1;
    add_message("You hear some rumbling from a distance.");
    return;
  }
  if (witch == 2) {
    party_gold += 5000;
    witch = 3;
    giver_talk(slot, "Ganesha", 80);
    give_gift("+2 Dwarven huge hand axe", "+2 Dwarven huge hand axe", 0);
  } else {
    giver_talk(slot, "Ganesha", witch == 1 ? 70 : 90);
  }
  redraw_screen(0);
}

void talk_to_galori(int slot) {
  struct Nodes {
    int without, with;
  };
  // One row for each quest value from 0 to 3, which is why other values return before the table is
  // read.
  constexpr Nodes nodes[] = {{1, 20}, {60, 70}, {90, 100}, {110, 120}};
  int &icemen = quest_vars[quest_icemen];
  if (icemen < 0 || icemen > 3) {
    redraw_screen(0);
    return;
  }
  const int painting = remove_item_from_party("Remu's painting", 0);
  // The value is kept from before the change to 3, so the visit that pays the 18000 still uses its
  // own row: at 2 with the painting the talk starts at node 100, and the next visit without it at
  // 110.
  const int value = icemen;
  if (value == 2) {
    icemen = 3;
    party_gold += 18000;
  }
  const int result = giver_talk(slot, "Galori", painting ? nodes[value].with : nodes[value].without);
  if (value == 0 && result == 666) icemen = 1;
  redraw_screen(0);
}

void talk_to_calma(int slot) {
  // The last test that holds wins: cannibals at 2 gives node 30, but an idol variable of 1 turns
  // that into 80, and handing over the idol turns any of them into 90.
  int node = 1;
  const int cannibals = quest_vars[quest_cannibals];
  if (cannibals == 2 || cannibals == 3) node = 30;
  int &idol = quest_vars[quest_idol_of_ra];
  if (idol == 1) node = 80;
  if (idol == 2) node = 110;
  if (remove_item_from_party("Idol of Ra", 1)) {
    give_gift("The Devotee's Amulet", "The Devotee's Amulet", 0);
    node = 90;
    idol = 2;
  }
  switch (giver_talk(slot, "Calma", node)) {
    case 666: open_item_service(inventory_identify_for_gold); break;
    case 667: idol = 1; break;
    case 668:
      reveal_place_on_map(32, 56, 75, block_town, 31);
      // The result of this closing talk is not used; both gifts follow whatever is answered.
      giver_talk(slot, "Calma", 130);
      give_gift("Wand of create food", "Wand of create food", 100);
      give_gift("Book of create food", "Book of create food", 0);
      break;
    default: break;
  }
  redraw_screen(0);
}
