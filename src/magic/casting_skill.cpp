// The skill a character casts a spell with: Magic or Prayer by its school.
#include "magic/casting_skill.h"

#include <algorithm>

#include "base/game.h"
#include "characters/character.h"
#include "characters/skills.h"
#include "spells/spell_table.h"

int spell_casting_skill(Character &character, int position) {
  if (position < 0 || position >= std::min<int>(game.spell_count, spell_table_size)) return 0;
  switch (spell_table[position].school) {
    case SCHOOL_MAGIC: return character.get_skill(SKILL_MAGIC);
    case SCHOOL_PRAYER: return character.get_skill(SKILL_PRAYER);
    default: return 0;
  }
}
