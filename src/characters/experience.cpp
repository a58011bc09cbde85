// Level thresholds, the level-up and the skill list of the upgrade screen.
#include "characters/experience.h"

#include <cmath>

#include "base/mode_words.h"
#include "base/utilities.h"
#include "bodies/body_values.h"
#include "characters/character.h"
#include "characters/combat_values.h"
#include "characters/party_panel_view.h"
#include "characters/party_view.h"
#include "characters/skills.h"
#include "ui/battle_message_line.h"
#include "ui/keys.h"
#include "ui/message_window.h"

#include <cstdio>

// From level 87 on the threshold leaves 32 bits; it stays at their end.
int level_threshold(int level) {
  // Level 1 gives 1.1205 * 1400 = 1568 and level 2 gives 1.2555 * 2800 = 3515, the fraction cut
  // off.
  double scale = std::pow(1.1205, (double)level);
  return truncate_to_int(scale * 1400.0 * level);
}

// Raises the level by at most one per call and takes no experience away. The result is the
// threshold tested, which after a rise is that of the level just left.
int Character::check_level_up() {
  int t = level_threshold(level);
  if (experience < t) return t;
  // The sum is made in 64 bits so that the largest level cannot overflow before the clamp.
  level = clamp_to_int(int64_t{level} + 1);
  std::snprintf(format_buffer, sizeof format_buffer,
                "Congratulations! %s has gained to level %d! (space)", name, level);
  if (battle_flag) {
    battle_message_line.show_battle_message(format_buffer);
    wait_key(1);
  } else {
    add_message(format_buffer);
    show_messages();
    wait_key(1);
    show_messages();  // the buffer is empty now: this clears the window
  }
  level_up_character();
  party_view.redraw_screen(0);
  return t;
}

// The skill list is built for current_character, so the member takes that place while the points
// are spent; the earlier choice and the browse mode are put back at the end.
void Character::level_up_character() {
  int kept = current_character;
  current_character = own_index;
  for (int &count : upgrade_counts) count = 0;
  upgrade_mode = UPGRADE_LEVEL_POINTS;
  upgrade_selection = 0;
  // Whole division: a learning of 30 gives 30 / 4 + 7 = 14 points.
  upgrade_points = effective_learning() / 4 + 7;
  skill_upgrade_screen(700);
  if (battle_flag) {
    // In a battle the body's hit points are the current ones: they are fetched before the
    // rescaling, and the result is written back with the new maximum.
    hit_points = battle_creature_hit_points(own_index);
    rescale_hp_mp();
    set_battle_creature_hit_points(own_index, hit_points, max_hit_points);
  } else {
    rescale_hit_points_and_mana();
  }
  draw_party_portraits();
  current_character = kept;
  upgrade_mode = UPGRADE_BROWSE;
  upgrade_points = 0;
}

namespace {

const int32_t combat_order[] = {SKILL_SWORD,   SKILL_TWO_HANDED_SWORD, SKILL_AXE,
                                SKILL_TWO_HANDED_AXE, SKILL_MACE,   SKILL_STAFF,
                                SKILL_POLEARM, SKILL_DAGGER,      SKILL_THROWING,
                                SKILL_BOW,     SKILL_CROSSBOW,    SKILL_MARTIAL_ARTS,
                                SKILL_SHIELD,  SKILL_TWO_WEAPON};
const int32_t misc_order[] = {SKILL_DODGE,    SKILL_KICKING,   SKILL_TOUGHNESS, SKILL_TRADING,
                              SKILL_STEALING, SKILL_HUNTING,   SKILL_DETECTING, SKILL_LOCKPICKS,
                              SKILL_SWIMMING, SKILL_BLACKSMITH, SKILL_MUSIC,    SKILL_STEALTH};
const int32_t spell_order[] = {SKILL_MAGIC, SKILL_PRAYER, SKILL_ALCHEMY, SKILL_SCRIBING};

void append_row(int32_t id, int category) {
  // The three order tables hold 14, 12 and 4 ids, exactly 30 together, so a new skill there needs
  // a higher limit.
  if (skill_list_count >= 30) return;
  SkillListEntry &row = skill_list[skill_list_count++];
  const SkillInfo *info = find_skill_info(id);
  row.id = id;
  copy_text(row.name, info ? info->name : "");
  row.category = category;
}

// A skill of exactly 100 is left out; it must be above 100 to be listed.
template <int N>
void append_group(const int32_t (&ids)[N], int category, Character &c) {
  for (int32_t id : ids)
    if (c.get_skill(id) > 100) append_row(id, category);
}

}  // namespace

void build_skill_list() {
  skill_list_count = 0;
  // The count is already zero here, so an index outside 0..8 gives an empty list.
  if (current_character < 0 || current_character > 8) return;
  Character &c = characters[current_character];
  switch (upgrade_mode) {
    case UPGRADE_COMBAT_TRAINER:
      append_group(combat_order, SKILL_COMBAT, c);
      break;
    case UPGRADE_SPELL_TRAINER:
      append_group(spell_order, SKILL_SPELL, c);
      break;
    case UPGRADE_TOUGHNESS_TRAINER:
      // Added without the test for 100, so this trainer's single row appears at any skill.
      append_row(SKILL_TOUGHNESS, SKILL_MISC);
      break;
    default:
      append_group(combat_order, SKILL_COMBAT, c);
      append_group(misc_order, SKILL_MISC, c);
      append_group(spell_order, SKILL_SPELL, c);
      break;
  }
  for (int i = 0; i < skill_list_count; i++) {
    SkillListEntry &row = skill_list[i];
    row.aptitude = class_skill_aptitude(row.id, c.class_index);
    // A skill far below 100 would give a negative price that pays the buyer.
    row.cost = truncate_to_int((c.get_skill(row.id) - 100.0) * 20.0 + 800.0);
    // Skill 130 costs 30 * 20 + 800 = 1400; skill 60 comes to 0, and lower ones are held there.
    if (row.cost < 0) row.cost = 0;
  }
}

// upgrade_counts runs parallel to skill_list, and a row is full at three raises. An empty list
// gives 0.
int any_row_can_take_raise() {
  for (int i = 0; i < skill_list_count; i++)
    if (upgrade_counts[i] <= 2) return 1;
  return 0;
}
