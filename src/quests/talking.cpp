// Talking to a person: who stands on the cell, which family of speakers the
// creature kind belongs to, and what the townsfolk and chatting people say.
#include "quests/talking.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "base/context_modes.h"
#include "base/game.h"
#include "base/mode_words.h"
#include "base/utilities.h"
#include "bestiary/creature_kinds.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "characters/party_position.h"
#include "levels/level_state.h"
#include "levels/map_view.h"
#include "map_turn/exploration_turn.h"
#include "map_turn/level_change.h"
#include "map_turn/level_npcs.h"
#include "map_turn/small_commands.h"
#include "talk/conversation.h"
#include "ui/keys.h"
#include "ui/message_window.h"
#include "world_data/level_numbers.h"

namespace {

constexpr const char *shocked = "He seems to be too shocked to speak anything.";

// Each value picks one handler in talk_to_npc; NOBODY gets the default answer instead.
enum Family { NOBODY, TOWNSFOLK, DWARVES, CHATTERS, STATE_CHANGERS, SERVICES, ARENA, QUESTS };

// Both ends are included, so a single kind is written as {55, 55}.
struct KindRange {
  int16_t from, to;
};

int in_ranges(int kind, std::initializer_list<KindRange> ranges) {
  for (const KindRange &r : ranges)
    if (kind >= r.from && kind <= r.to) return 1;
  return 0;
}

// The first match wins. kind_man on level_frog_1 is therefore taken out before the number ranges
// are tried, while on other levels it falls through to them like any other kind. By the ranges,
// kind 45 lies in {43, 47} and gives TOWNSFOLK, and kind 51 misses the {50, 50} of SERVICES and
// gives QUESTS. A new kind must be added to a range here or its creature gets only the default
// answer.
Family family_of(int kind) {
  if (kind == kind_man && current_level == level_frog_1) return STATE_CHANGERS;
  if (kind == kind_caveman_warrior) return STATE_CHANGERS;
  if (in_ranges(kind, {{0, 6}, {43, 47}, {55, 55}, {62, 64}, {69, 75}, {78, 79}, {108, 108},
                       {299, 304}, {391, 399}, {489, 489}}))
    return TOWNSFOLK;
  if (in_ranges(kind, {{21, 21}, {347, 347}, {352, 353}})) return DWARVES;
  if (in_ranges(kind, {{9, 9}, {48, 49}, {100, 100}, {124, 127}, {227, 227}, {275, 275}, {318, 318},
                       {348, 348}, {483, 484}, {487, 488}}))
    return CHATTERS;
  if (in_ranges(kind, {{10, 13}, {16, 16}, {24, 24}, {33, 33}, {36, 36}, {39, 39}, {41, 41}, {50, 50},
                       {68, 68}, {89, 89}, {313, 313}, {319, 321}, {323, 324}, {327, 335}, {338, 341},
                       {345, 346}, {350, 351}, {355, 355}, {375, 379}, {381, 387}, {390, 390},
                       {431, 433}, {450, 450}, {452, 452}, {491, 491}, {500, 500}, {506, 506}}))
    return SERVICES;
  if (kind == kind_levror || kind == kind_xatato) return ARENA;
  if (in_ranges(kind, {{8, 8}, {30, 30}, {34, 35}, {40, 40}, {82, 82}, {85, 85}, {114, 114}, {120, 120},
                       {122, 123}, {194, 194}, {214, 214}, {296, 296}, {317, 317}, {51, 51}, {322, 322},
                       {325, 326}, {336, 336}, {349, 349}, {371, 371}, {374, 374}, {380, 380},
                       {388, 389}, {485, 485}, {508, 508}}))
    return QUESTS;
  return NOBODY;
}

// The result is the conversation's own outcome code; talk_to_state_changer acts on 666 and 667,
// the other callers here drop it.
int run_for(int slot, const char *talk_name) {
  return run_conversation(talk_name, level_npcs[slot].portrait_x, level_npcs[slot].portrait_y);
}

// A group_size other than 1, even 0, gets the plural wording.
void default_answer(int slot) {
  add_message(level_npcs[slot].group_size == 1 ? "That creature is not able to speak."
                                               : "Those creatures are not able to speak.");
  show_messages();
}

void say_shocked() {
  add_message(shocked);
  show_messages();
}

// Returns 1 when the command ends without the common ending.
int talk_to_townsfolk(int slot) {
  // The variant travels in a global because run_for passes only the name and portrait, so it must
  // be set before the conversation starts.
  random_talk_variant = level_npcs[slot].talk_variant;
  const char *name = nullptr;
  switch (current_level) {
    case level_odrewold: case level_odreup: name = "Citizen"; break;
    case level_buglurji: case level_buglurup: name = "Citizen2"; break;
    case level_halftown: name = "Citizen3"; break;
    case level_gitala: name = "GitalaVillager"; break;
    case level_galatako: case level_galatako_2: case level_krolh: name = "GalatakoCitizen"; break;
    case level_fort_glomwon: name = "GlomwonCitizen"; break;
    case level_dukhada: name = "DukhadaCitizen"; break;
    case level_anhsirk_town: name = "AnhsirkTownCitizen"; break;
    // The message has already been shown, so 1 keeps talk_to_npc from redrawing the screen after
    // it.
    case level_trolls_1: case level_slug_3: case level_frog_3: say_shocked(); return 1;
    // On a level without an entry nothing is said; 0 leaves just the closing redraw.
    default: return 0;
  }
  run_for(slot, name);
  return 0;
}

int talk_to_dwarf(int slot) {
  // Off the mines the dwarves have no talk of their own, but they answer.
  if (current_level != level_mine_3) {
    greet_party(slot);
    return 1;
  }
  random_talk_variant = level_npcs[slot].talk_variant;
  // Replaces the starting node 1 that talk_to_npc set, so it has to come after that and before
  // run_for.
  conversation_node = conversation_random_node;
  run_for(slot, "Dwarf");
  return 1;
}

struct ChatRow {
  int16_t kind;
  const char *talk_name;
};
// Kinds that use one conversation on every level. They are searched only after the switch in
// talk_to_chatter, so a kind with its own case there would never reach its row.
constexpr ChatRow chat_rows[] = {
    {48, "HobbitGuard"}, {49, "Maxim"},      {124, "Diana"},       {125, "Lula"},
    {127, "Layla"},      {318, "Wanhar"},    {348, "DwarfGuards"}, {483, "Queen"},
    {484, "Galfir"},     {487, "Luciana"},   {488, "Castlemaid"},
};

// Kinds needing more than a fixed name are handled in the switch, the rest through chat_rows.
// talk_only redraws by itself, which is why its callers return 1; a kind found in neither place
// returns 0 and gets only the closing redraw.
int talk_to_chatter(int slot, int kind) {
  switch (kind) {
    case kind_guard:
      if (current_level == level_odredown) {
        talk_only("DownGuards", slot);
      } else {
        // Guards on level_odrewold keep node 1 from talk_to_npc; on the remaining levels the same
        // conversation opens at node 40.
        if (current_level != level_odrewold) conversation_node = 40;
        talk_only("Guard", slot);
      }
      return 1;
    case kind_fairy:
      if (current_level == level_slug_3) {
        say_shocked();
      } else {
        default_answer(slot);
      }
      return 1;
    case kind_lucina:
      if (current_level == level_slug_3) {
        say_shocked();
        return 1;
      }
      talk_only("Lucina", slot);
      return 1;
    case kind_captive:
      if (current_level == level_odrewold) {
        talk_only("Prisoner", slot);
      } else if (current_level == level_gitala) {
        talk_only("GitalaSlave", slot);
      } else {
        say_shocked();
      }
      return 1;
    case kind_werdeth:
      run_for(slot, "Werdeth");
      return 1;
    default: break;
  }
  for (const ChatRow &r : chat_rows)
    if (r.kind == kind) {
      talk_only(r.talk_name, slot);
      return 1;
    }
  return 0;
}

// Returns 1 when the command ends without the common ending.
int talk_to_state_changer(int slot, int kind) {
  // A reference, so the state changes below are made to the level's own record and outlast the
  // talk.
  LevelNpc &n = level_npcs[slot];
  if (kind == kind_man) {
    // Tested before the state, so goal mode 1 decides the talk even for someone already following.
    if (npc_goals[slot].mode == 1) {
      conversation_node = 50;
      run_for(slot, "Blostok");
    } else if (n.state == NPC_PEACEFUL || n.state == NPC_COMING_TO_TALK) {
      int r = run_for(slot, "Blostok");
      // Only 666 makes him follow. Any other result leaves him peaceful, which also ends
      // NPC_COMING_TO_TALK once he has had his say.
      n.state = r == 666 ? NPC_FOLLOWING : NPC_PEACEFUL;
    } else if (n.state == NPC_FOLLOWING) {
      // Already following: the talk opens at node 40 and its result changes nothing.
      conversation_node = 40;
      run_for(slot, "Blostok");
    }
    return 0;
  }
  // Only kind_caveman_warrior gets this far, since family_of sends just two kinds here and
  // kind_man has returned. Of these, only talk variant 20 can speak.
  if (n.talk_variant != 20) {
    default_answer(slot);
    return 1;
  }
  conversation_node = 20;
  int r = run_for(slot, "Cavemen");
  if (r == 666) n.state = NPC_PEACEFUL;
  // The insulted speaker turns hostile and a turn runs at once, without the closing redraw.
  // Results other than 666 and 667 leave the state alone.
  if (r == 667) {
    n.state = NPC_HOSTILE;
    exploration_turn();
    return 1;
  }
  return 0;
}

}  // namespace

// Only queues the message, without calling show_messages. A name too long for format_buffer is cut
// by snprintf, and an empty one becomes "Somebody".
void greet_party(int slot) {
  const char *name = level_npcs[slot].name;
  std::snprintf(format_buffer, sizeof format_buffer, "%s greets you.", name[0] ? name : "Somebody");
  add_message(format_buffer);
}

void talk_only(const char *talk_name, int slot) {
  run_for(slot, talk_name);
  redraw_screen(0);
}

int npc_next_to_party(int slot) { return creatures_adjacent(party_as_npc, slot); }

void mark_place_on_map(int cx, int cy) {
  const int dx[] = {0, -1, 1, 0, 0}, dy[] = {0, 0, 0, -1, 1};
  // Each cell is checked by itself, so a place on the map's edge marks just the neighbours that
  // exist.
  for (int i = 0; i < 5; ++i)
    if (cell_in_bounds(cx + dx[i], cy + dy[i])) explored_cells[cell_index(cx + dx[i], cy + dy[i])] = 1;
  // The party is moved to the cell only while the map is shown. The real position must be kept
  // first and put back afterwards, or the party would stay at the marked place.
  const int kept_x = party_x, kept_y = party_y;
  game.set_party_position(cx, cy);
  show_world_map(cx, cy);
  game.set_party_position(kept_x, kept_y);
}

void reveal_place_on_map(int world_level, int cx, int cy, int tile, int home_level) {
  // Set before the first change_level and cleared after the second, so both trips run in the quiet
  // mode. It ends as context_none, not as whatever mode was set before the call.
  context_mode = context_quiet_level_change;
  change_level(world_level);
  // Must follow change_level, as level_map then holds the world level. Tile 0 is written too; only
  // negative values mean no change.
  if (tile >= 0 && cell_in_bounds(cx, cy)) level_map[cell_index(cx, cy)] = static_cast<uint32_t>(tile);
  mark_place_on_map(cx, cy);
  change_level(home_level);
  context_mode = context_none;
}

// Each member loses at most one match: if three members carry two each, three items go and three
// stay. Both names are blanked before that member's backpack is compacted, and members without a
// match are skipped.
int take_item_from_members(const char *text) {
  int taken = 0;
  for (int m = 0; m < 8; ++m) {
    int slot = find_backpack_item(m, text);
    if (slot < 0) continue;
    characters[m].backpack[slot].name[0] = '\0';
    characters[m].backpack[slot].shown_name[0] = '\0';
    compact_backpack(m);
    taken = 1;
  }
  return taken;
}

void talk_to_npc(int x, int y) {
  int slot = -1;
  // The loop doesn't stop at a match, so the highest slot wins if two share the cell. Slots
  // holding kind_no_person are passed over even when their coordinates fit.
  for (int i = 0; i < level_npc_capacity; ++i)
    if (level_npcs[i].x == x && level_npcs[i].y == y && level_npcs[i].template_ != kind_no_person) slot = i;
  if (slot < 0) {
    add_message("There is nobody to talk with.");
    return;
  }
  LevelNpc &n = level_npcs[slot];
  // Hostile creatures never reach a handler: after the key press, trying to talk costs the party a
  // turn.
  if (n.state == NPC_HOSTILE) {
    add_message("You can only hear some roaring! (space)");
    show_messages();
    wait_new_key_press();
    exploration_turn();
    return;
  }
  // The default start, set before the dispatch so that handlers can replace it with a node of
  // their own.
  conversation_node = 1;
  copy_text(text_line_buffer, n.name);
  const int kind = n.template_;
  int at_once = 0;
  switch (family_of(kind)) {
    case TOWNSFOLK: at_once = talk_to_townsfolk(slot); break;
    case DWARVES: at_once = talk_to_dwarf(slot); break;
    case CHATTERS: at_once = talk_to_chatter(slot, kind); break;
    case STATE_CHANGERS: at_once = talk_to_state_changer(slot, kind); break;
    case SERVICES: talk_to_service(slot, kind); at_once = 1; break;
    case ARENA: talk_to_arena_lord(slot, kind); at_once = 1; break;
    case QUESTS: talk_to_quest_giver(slot, kind); at_once = 1; break;
    // Returns directly, so the default answer is not followed by a redraw.
    case NOBODY: default_answer(slot); return;
  }
  if (!at_once) redraw_screen(0);
}
