// Making the arena's next generated gladiator. Its values are final: the
// creature table's start-up adjustments are not applied to them.
#include "arena/arena_gladiator.h"

#include <cstdio>

#include "base/utilities.h"
#include "bestiary/creature_kinds.h"
#include "bestiary/creature_template.h"
#include "map_turn/fresh_level.h"
#include "world_data/quest_variables.h"
#include "world_data/story_state.h"

// Overwrites the shared template in place. The win count is read here, so a caller that has just
// counted a win must store it before calling.
void create_gladiator() {
  CreatureTemplate &g = creature_templates[kind_arena_special];
  const int v = quest_vars[quest_gladiator_wins];
  random_person_name(0);
  char name[40];
  // The name is taken from text_line_buffer, which random_person_name is called to fill; the
  // result is cut to 39 characters.
  std::snprintf(name, sizeof name, "%s the gladiator", text_line_buffer);
  copy_text(g.Name, name);
  copy_text(g.TheName, name);
  copy_text(g.AName, name);
  int x = 0, y = 288;
  // Picks one picture at random; x and y are pixel offsets in steps of 16, and y stays 288 unless
  // a case changes it.
  switch (random(11)) {
    case 0: x = 16 * (34 + random(2)); break;
    case 1: x = 16 * (38 + random(2)); break;
    case 2: x = 16 * (29 + random(3)); break;
    case 3: x = 16 * (25 + random(2)); break;
    case 4: x = 288; break;
    case 5: x = 368; break;
    case 6: x = 16 * (8 + random(4)); y = 192; break;
    case 7: x = 16 * (20 + random(3)); y = 192; break;
    case 8: x = 16 * random(6); y = 224; break;
    case 9: x = 16 * (11 + random(3)); y = 224; break;
    default: x = 16 * (13 + random(3)); y = 256; break;
  }
  g.ImageX = x;
  g.ImageY = y;
  g.ResistFire = g.ResistCold = g.ResistMagic = g.ResistShock = g.ResistPoison = 60;
  g.AttackSound = 40;
  g.Material = -2;
  g.ActionPoints = 4;
  g.Weight = 250;
  // Strength rises linearly with the wins: at 0 wins damage is 40 and hit points 100, at 19 wins
  // 97 and 670.
  g.Damage = 3 * v + 40;
  g.HitPoints = 30 * v + 100;
  g.AttackSkill = 25 * v + 250;
  g.ArmourClass = static_cast<int16_t>(v + 10);
  g.DefenceBonus = static_cast<int16_t>(2 * v + 10);
}
