// Mending broken items.
#include "actions/repairing.h"

#include <cstdio>

#include "base/utilities.h"
#include "characters/character.h"
#include "characters/party_view.h"
#include "characters/skills.h"
#include "items/item_operations.h"
#include "map_turn/game_clock.h"
#include "ui/message_window.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"

namespace {

constexpr int repair_seconds = 3600;
constexpr int repair_experience = 100;
constexpr int turns_after_repair = 3;

}  // namespace

// Checked on every call because quest_vars comes from the save, so callers can index characters
// with the result unchecked.
int repairing_character() {
  const int member = static_cast<int>(quest_vars[quest_repairer]);
  // A value from an old or damaged save names nobody; the member shown repairs.
  if (member < 0 || member > 7) return current_character >= 0 && current_character <= 7 ? current_character : 0;
  return member;
}

// The outcome is rolled first, but the hour, the message and the turns follow success and failure
// alike. A failed attempt leaves FLAG_BROKEN set, so the item can be tried again.
void repair_item(Item &item, const UsePlace &place) {
  const int member = repairing_character();
  Character &repairer = characters[member];
  // Half the skill's distance from 100 shifts the roll: skill 140 adds 20, so 81 succeeds, while
  // skill 60 takes 20 away and needs 121.
  const bool mended = roll_open_d100() + (repairer.get_skill(SKILL_BLACKSMITH) - 100) / 2 > 100;
  char message[240];
  if (mended) {
    item_remove_flag(item, FLAG_BROKEN);
    std::snprintf(message, sizeof message, "%.59s is repaired.", item.shown_name);
  } else {
    std::snprintf(message, sizeof message, "%.16s failed to repair the item.", repairer.name);
  }
  advance_time(repair_seconds);
  // Set before the redraw, so the screen is drawn with the repairer as the current member.
  current_character = member;
  party_view.redraw_screen(0);
  add_message(message);
  if (mended) {
    // Widened to 64 bits before adding, so the sum cannot overflow before it is clamped.
    repairer.experience = clamp_to_int(static_cast<int64_t>(repairer.experience) + repair_experience);
    repairer.check_level_up();
  }
  for (int turn = 0; turn < turns_after_repair; turn++) place.pass_turn();
}
