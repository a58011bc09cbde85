/*
 * Draws the player's quest log as one page, built from a fixed table of entries. Nothing about the
 * log is stored: each table row has a condition that is evaluated afresh when the log opens,
 * mostly from the quest variables, but for some rows also from the party's items or a creature on
 * the current level. The drawing loop walks the table in order, skips rows whose condition fails
 * and passes a running vertical position from one drawn entry to the next. A quest therefore moves
 * from its "go and do it" text to its "return for reward" text, and later off the page, as soon as
 * the values behind it change.
 */
#include "quests/quest_log.h"

#include <cstdio>
#include <cstring>

#include "base/utilities.h"
#include "bestiary/creature_kinds.h"
#include "characters/backpack.h"
#include "characters/character.h"
#include "levels/level_state.h"
#include "map_turn/level_npcs.h"
#include "quests/quest_log_view.h"
#include "ui/keys.h"
#include "world_data/level_numbers.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"

namespace {

// Read-only short name for the live quest variables, so the conditions below can't change a quest
// by mistake. Being at namespace scope, it is usable in the lambdas without a capture, and only
// captureless lambdas convert to the plain function pointers the table holds.
const int32_t *const q = quest_vars;

struct QuestEntry {
  // Nonzero puts the entry on the page. The lambdas wrap their tests in int() because one
  // returning bool would not convert to this pointer type.
  int (*shown)();
  const char *title;
  // May be null for entries that have only a title. A text containing %d is used as a printf
  // format with a single int argument, so it must hold no other conversion, and a literal percent
  // sign in it has to be doubled.
  const char *text;
  QuestLayout layout;
};

// No quest variable records the escort; it is read from the creature itself. The entry thus shows
// only while the party is on that level and the man is following, and vanishes once either stops
// being true.
int escorting() {
  if (current_level != level_frog_1) return 0;
  int slot = find_creature_of_type(kind_man);
  // A negative slot means no such creature was found, so it has to be ruled out before indexing
  // level_npcs.
  return slot >= 0 && level_npcs[slot].state == NPC_FOLLOWING;
}
// Asks about an item through the removal function, with 0 as its second argument. The dagger and
// idol rows each ask twice per page, once for either text, so they depend on this call leaving the
// item where it is.
int carries(const char *name) { return remove_item_from_party(name, 0); }

// Row order is page order. A quest with several stages has one row per stage, with conditions that
// exclude each other, so at most one shows. For example, quest_goblin_leader at 2 or 3 shows the
// task and at 4 or 5 the reward text; Grakhal then pays and sets 6, which matches neither. With
// five mushroom groups beaten, the reward row shows even if Elgar was never asked, since he pays
// in that case too.
const QuestEntry quest_entries[] = {
    {escorting, "Escort Blostok out of the swamp.", nullptr, ESCORT},
    {[] { return int(q[quest_mushroom_men] == 1 && q[quest_mushroom_groups_defeated] < 5); },
     "Destroy the mushroom men", "Elgar the hermit asked you to destroy the mushroom men.", WITH_TEXT},
    {[] { return int(q[quest_mushroom_men] != 2 && q[quest_mushroom_groups_defeated] >= 5); },
     "Destroy the mushroom men", "Done! Return to Elgar the hermit for reward.", WITH_TEXT},
    {[] { return int(q[quest_ancient_tomb] == 1); }, "Search the ancient tomb near Cadar.",
     "Old Yannick believes that somebody is trying to steal the treasures buried there.", WITH_TEXT},
    {[] { return int(q[quest_ancient_tomb] == 2); }, "Search the ancient tomb near Cadar.",
     "Return to Old Yannick for reward.", WITH_TEXT},
    {[] { return int(q[quest_goblin_leader] == 2 || q[quest_goblin_leader] == 3); }, "Kill the goblin leader",
     "The mayor of Odrewold will reward you if you kill the goblin leader.", WITH_TEXT},
    {[] { return int(q[quest_goblin_leader] == 4 || q[quest_goblin_leader] == 5); }, "Kill the goblin leader",
     "Done! Return to Odrewold for reward.", WITH_TEXT},
    {[] { return int(q[quest_catacombs] == 1); }, "Examine the underground catacombs of Castle Galatako.",
     "Vosker the high priests that something weird is happening in the catacombs. Check the place and Vosker "
     "will reward you.",
     WITH_TEXT},
    {[] { return int(q[quest_catacombs] == 2); }, "Examine the underground catacombs of Castle Galatako.",
     "Return to Vosker the high priest for reward.", WITH_TEXT},
    {[] { return int(q[quest_badong] == 1); }, "Kill Ba'Dong",
     "Vanril the guard captain believes that a demon called Ba'Dong is causing the villagers' nightmares. Slay "
     "the demon.",
     WITH_TEXT},
    {[] { return int(q[quest_badong] == 2); }, "Kill Ba'Dong", "Done! Return to Vanril for reward.", WITH_TEXT},
    {[] { return int(q[quest_mayor_of_cadar] == 2); }, "Kill the mayor of Cadar.",
     "Frederik asked you to kill the mayor of Cadar.", WITH_TEXT},
    {[] { return int(q[quest_mayor_of_cadar] == 3); }, "Kill the mayor of Cadar.",
     "Done! Frederik is waiting for you in Buglurji. Go to him for reward.", WITH_TEXT},
    {[] { return int(q[quest_yellow_dagger] == 1 && carries("Yellow Dagger")); }, "Find the Yellow Dagger.",
     "Done! Return the dagger to Ckarbol and he will reward you.", FIXED_HEIGHT},
    {[] { return int(q[quest_yellow_dagger] == 1 && !carries("Yellow Dagger")); }, "Find the Yellow Dagger.",
     "Ckarbol the ranger has lost his precious dagger. It was robbed by weird cultists. Find the dagger for "
     "Ckarbol!",
     WITH_TEXT},
    {[] { return int(q[quest_lost_brother] == 1 || q[quest_lost_brother] == 2); },
     "Find Thoi and take his to his brothers",
     "Thui, Thai and Thei have lost their brother, Thoi. Find him, and they will reward you.", WITH_TEXT},
    {[] { return int(q[quest_lotus_flowers] == 1 && count_lotus_flowers() >= 5); }, "Find 5 lotus flowers for Loran.",
     "You've got them! Go to Loran for reward.", WITH_TEXT},
    {[] { return int(q[quest_lotus_flowers] == 1 && count_lotus_flowers() < 5); }, "Find 5 lotus flowers for Loran.",
     "Loran the alchemist needs 5 lotus flowers for her potions. She will reward you if you help her and find "
     "the lotus flowers for her.",
     WITH_TEXT},
    {[] { return int(q[quest_scotia_the_witch] == 1); }, "Kill Scotia the witch.",
     "Scotia the witch has occupied the deepest parts of the dwarven mine. King Ganesha wishes that could kill "
     "the witch and make mining possible once again.",
     WITH_TEXT},
    {[] { return int(q[quest_scotia_the_witch] == 2); }, "Kill Scotia the witch.",
     "Done! Return to King Ganesha for reward.", WITH_TEXT},
    {[] { return int(q[quest_dwarves_gold] == 1); },
     "Find out why the dwarves haven't delivered their monthly gold load to Castle Galatako.",
     "The mayor of Caste Galatako is worried because the city hasn't got its gold and no one has heard about "
     "the dwarves lately. It's up to you to find out what's wrong.",
     WITH_TEXT},
    {[] { return int(q[quest_dwarves_gold] == 2); },
     "Find out why the dwarves haven't delivered their monthly gold load to Castle Galatako.",
     "Done! Return to Castle Galatako's mayor for reward.", WITH_TEXT},
    {[] { return int(q[quest_phantom] == 1); }, "Find out if there really is a phantom in the royal wine cellar.",
     "The royal counsellor asked you to spend 24 hours in the royal wine cellar to make sure that the phantom "
     "doesn't exist. (Hours left: %d)",
     WITH_TEXT},
    {[] { return int(q[quest_phantom] == 2); }, "Find out if there really is a phantom in the royal wine cellar.",
     "Done! Return to the royal counsellor for reward.", WITH_TEXT},
    {[] { return int(q[quest_bandit_camp] == 1); }, "Ratchyr asked you to eliminate the bandit camp near Gitala.",
     "A bandit gang has been continuously stealing corn from Ratchyr the farm owner. He will reward you if you "
     "destroy this gang.",
     WITH_TEXT},
    {[] { return int(q[quest_bandit_camp] == 2); }, "Ratchyr asked you to eliminate the bandit camp near Gitala.",
     "Done! Return to Ratchyr for reward.", WITH_TEXT},
    {[] { return int(q[quest_orcish_chief] == 1); }, "Kill the orcish chief.",
     "The village of Buglurji is having trouble with a tribe of orcs. Find  the orcish chief and slay him so "
     "that the people of Buglurji can get back their peace of mind.",
     PLAIN_TITLE},
    {[] { return int(q[quest_orcish_chief] == 2); }, "Kill the orcish chief.", "Done! Return to Buglurji for reward.",
     PLAIN_TITLE},
    {[] { return int(q[quest_lost_ring] == 1); }, "Find Alisa's lost ring.", nullptr, TITLE_ONLY},
    {[] { return int(q[quest_elven_orb] == 1); }, "Find the orb of elven gods for Venla.", nullptr, TITLE_ONLY},
    {[] { return int(q[quest_remu_gift] == 1); }, "Take Remu's gift to the mayor of Dukhada.", nullptr, TITLE_ONLY},
    {[] { return int(q[quest_icemen] == 1); }, "Destroy the icemen.", nullptr, TITLE_ONLY},
    {[] { return int(q[quest_cannibals] == 1); }, "Destroy the cannibals",
     "The mayor of Anhsirk town wants to build a new town to the western part of the island. Unfortunately, "
     "bloodthirsty cannibals also live there. Before the building of the new tow can begin, you must go the "
     "cannibal village and kill all of them.",
     FIXED_HEIGHT},
    {[] { return int(q[quest_idol_of_ra] == 1 && carries("Idol of Ra")); }, "Find The Idol of Ra",
     "Return to Calma the elder for reward.", LAST_ENTRY},
    {[] { return int(q[quest_idol_of_ra] == 1 && !carries("Idol of Ra")); }, "Find The Idol of Ra",
     "Calma the elder asked you to bring him The Idol of Ra. The idol is hidden into a pyramid located "
     "somewhere in the north. There are two pyramids and you will have to visit both of them in order to get "
     "the idol. At first, you must enter the western pyramid and find a key that you can use to get into the "
     "eastern pyramid.",
     LAST_ENTRY},
};

}  // namespace

// Counts backpack slots across the characters, not per person: three flowers with one and two with
// another make the 5 that switches Loran's entry to its reward text. The name must match exactly,
// including case.
int count_lotus_flowers() {
  int count = 0;
  for (int m = 0; m < 8; ++m)
    for (int s = 0; s < 60; ++s)
      if (std::strcmp(characters[m].backpack[s].name, "Lotus flower") == 0) ++count;
  return count;
}

// Returning early draws nothing and waits for no key.
void show_quest_log() {
  if (!quest_log_can_show()) return;
  begin_quest_log_page();
  // Top of the first entry; from here on the position comes only from draw_quest_entry.
  int y = 42;
  for (const QuestEntry &e : quest_entries) {
    // A skipped entry leaves y untouched, so hidden quests make no gaps on the page.
    if (!e.shown()) continue;
    const char *text = e.text;
    // The null test must come first, as strstr can't take a null pointer.
    if (text && std::strstr(text, "%d")) {
      // Fills in the phantom's remaining hours, the one number any entry shows; right after
      // Hidebor's quest is accepted it reads 24. snprintf cuts the text off rather than overrun
      // the buffer.
      std::snprintf(format_buffer, sizeof format_buffer, text, quest_vars[quest_phantom_hours]);
      // The text now lives in a shared buffer, so it has to be drawn before anything else is
      // formatted there.
      text = format_buffer;
    }
    y = draw_quest_entry(e.layout, e.title, text, y);
  }
  end_quest_log_page();
  wait_new_key_press();
}
