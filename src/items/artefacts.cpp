// The unique artefacts: built-in templates, handed out at most once per game.
// The templates are a rule table built once at start-up, which the reset of
// the game's state leaves; which ones were found is game state (item_state.cpp).
#include <cstring>

#include "base/game.h"
#include "base/utilities.h"
#include "items/item_operations.h"
#include "items/item_types.h"

// Gives table elements a defined state before init_artefact_templates fills them. The description
// here is a string literal and the one in a filled template is a heap copy, so no code may free
// the pointer without telling the two apart.
ArtefactTemplate::ArtefactTemplate()
    : weight(-1), slot_kind(-1), price(-1), description(""), min_level(0), shown_name{}, name{} {}

// The last three parameters run price, slot, weight, while the initialiser list runs weight, slot,
// price. All three are plain ints, so swapping two at a call still compiles. ArtefactRow lists
// them in the same order as these parameters.
ArtefactTemplate::ArtefactTemplate(const char *true_name, const char *shown, int minimum,
                                   const char *text, int price_, int slot, int weight_)
    : weight(weight_), slot_kind(slot), price(price_), description(nullptr), min_level(minimum),
      shown_name{}, name{} {
  // Both names are copied into arrays inside the object, so they travel with it on assignment. The
  // description is held only by pointer.
  copy_text(name, true_name);
  copy_text(shown_name, shown);
  // The template keeps a copy of its own; it lives until the program ends.
  size_t n = std::strlen(text) + 1;
  // The size counts the closing zero, so the memcpy below brings it along: "Very light." has 11
  // characters and takes 12 bytes, and an empty text takes 1.
  char *copy = new char[n];
  std::memcpy(copy, text, n);
  description = copy;
}

// Copies the description's pointer, not its text. init_artefact_templates depends on this: it
// assigns from a temporary, and the table element goes on using the text that the temporary
// allocated.
ArtefactTemplate &ArtefactTemplate::operator=(const ArtefactTemplate &other) {
  weight = other.weight;
  slot_kind = other.slot_kind;
  price = other.price;
  min_level = other.min_level;
  // sizeof gives the full length here because name and shown_name are arrays in the object. Were
  // they turned into pointers, these two lines would copy just a pointer's worth of bytes.
  std::memcpy(name, other.name, sizeof name);
  std::memcpy(shown_name, other.shown_name, sizeof shown_name);
  description = other.description;
  return *this;
}

// Frees nothing on purpose. The temporary in init_artefact_templates is destroyed right after its
// assignment, and a delete here would leave the table element pointing at released text.
ArtefactTemplate::~ArtefactTemplate() {}

namespace {
// Holds only pointers to literals and plain numbers, so the table below can be written as constant
// data and is turned into ArtefactTemplate objects later.
struct ArtefactRow {
  const char *name;
  const char *shown_name;
  int min_level;
  const char *description;
  int price, slot_kind, weight;
};

// A row's position is the artefact's identity: artefact_found is indexed by it, so inserting or
// reordering rows changes which artefact a flag stands for. The row count must equal
// artefact_total, since a missing row would leave null pointers for the constructor to read. Shown
// names repeat ("Strange battleaxe" stands for two artefacts), so only the true name tells
// artefacts apart. In the descriptions a | separates one statement from the next.
const ArtefactRow artefact_rows[artefact_total] = {
    {"The Rataxe", "Strange battleaxe", 1, "When used, a rat is summoned.", -1, -1, -1},
    {"The Demonaxe", "Strange battleaxe", 2, "When used, a demon is summoned.", -1, -1, -1},
    {"Ex's spear", "Strange long spear", 1,
     "Fireball explosion when thrown.|Ex was a legendary warrior of ancient times and this spear was one of his favourite weapons.",
     -1, -1, -1},
    {"Elixir of priests", "Green elixir", 1, "Prayer skill: +15|Wisdom: +1", -1, -1, -1},
    {"Elixir of wizards", "White elixir", 1, "Magic skill: +15|Intelligence: +1", -1, -1, -1},
    {"Elixir of demonblood", "Blood elixir", 1, "Drinker's alignment changes to evil.", -1, -1, -1},
    {"Potion of starvation", "Red potion", 1, "Drinker starts to starve.", -1, -1, -1},
    {"Perzel's sword", "Strange sword", 1, "Very light.", -1, -1, -1},
    {"The Orcslicer", "Strange long sword", 99, "3x damage against orcs.", -1, -1, -1},
    {"The Spidersword", "Strange 2-h sword", 1, "When used, creates a web.", -1, -1, -1},
    {"The Steel Claw", "Strange flail", 1, "Very heavy.", -1, -1, -1},
    {"The Adamantium Plate", "Strange full plate", 2, "", -1, -1, -1},
    {"Sepi's helmet", "Strange skull cap", 1, "Intelligence: +4", -1, -1, -1},
    {"Bonku's cap", "Strange skull cap", 1, "Wisdom: +1", -1, -1, -1},
    {"Destrilor's crown", "Strange crown", 1, "+1 to all attributes|Magic skill: +20|Mana: +15", -1, -1, -1},
    {"The Elemental Shield", "Strange large shield", 1, "", -1, -1, -1},
    {"The Elemental Gauntlets", "Strange gauntlets", 1, "", -1, -1, -1},
    {"La'firg's crown", "Strange crown", 1, "Intelligence: +1|Mana: +10", -1, -1, -1},
    {"The Thieves' Spike", "Strange dagger", 1, "Dagger & knife skill: +50|Throwing skill: +50", -1, -1, -1},
    {"Badori's helmet", "Strange helm", 1, "", -1, -1, -1},
    {"The Ring of Satiation", "Oval ring", 1, "Carrier doesn't need food.", -1, -1, -1},
    {"The Monstersword", "Strange 2-h sword", 1, "Very heavy.|DB: -15", -1, -1, -1},
    {"The Fool's Arm", "Strange broadsword", 1, "Hit points: -50%|DB: -10|Extra fire damage 10-20.", -1, -1, -1},
    {"Cap of merchants", "Strange skull cap", 1, "Trading skill: +35", -1, -1, -1},
    {"The Defender Of The Faith", "Strange tower shield", 1,
     "For lawful characters:| Hit points: +66| Resist magic: +66%", -1, -1, -1},
    {"Penador's club", "Strange club", 1, "Charisma: +3", -1, -1, -1},
    {"Jorma's clothes", "Strange clothes", 1, "Very gorgeous.|Charisma: +2", -1, -1, -1},
    {"Seldar's boots", "Strange boots", 1,
     "Seldar was a well-known ranger who lived in the cold island of Ralos.", -1, -1, -1},
    {"The Sword of the Aggressor", "Strange greatsword", 1,
     "Strength: +5|Carrier of this sword may act uncontrollably.", -1, -1, -1},
    {"The Pendant of Life", "Ankh necklace", 1,
     "Hit points: +100|This powerful pendant was crafted centuries ago by the leader of the Divine Cleric Order.",
     -1, -1, -1},
    {"Amulet of Choujin", "Pentagram amulet", 2,
     "+2 to all attributes|Mana: +25|Hit points: +25|Levitation; carrier can safely walk on water, lava, etc.",
     20000, -1, -1},
    {"The Inky Dagger", "Strange dagger", 1, "Scribing skill: +50", -1, -1, -1},
    {"The Mixer", "Strange dagger", 1, "Alchemy skill: +50", -1, -1, -1},
    {"The Heartseeker", "Strange spear", 1, "Always hits target.|Returns back to thrower's hand.", -1, -1, -1},
    {"The Assassin's Cloak", "Strange cloak", 1, "Carrier becomes invisible.", -1, -1, -1},
    {"The Sword of Hector", "Strange scimitar", 1,
     "10% chance to cause 4x damage.|This sword belonged to a legendary bard of ancient times, Hector. It is rumoured that this sword has slayed over 200 orcs.",
     -1, -1, -1},
    {"The Kalmasword", "Strange short sword", 1,
     "Weakness on target.|Poisonous.|Fear on target.|Drains life from target.", -1, -1, -1},
    {"The Crimson Gauntlets", "Strange gauntlets", 1, "Charisma: +4|Gorgeous.", -1, -1, -1},
    {"Nastur's champons", "Strange champons", 1, "Movement points: +1", -1, -1, -1},
    {"Starntor's small shield", "Strange small shield", 1, "Mana: +10|Very light.", -1, -1, -1},
    {"Jakhob's maul", "Strange maul", 1, "Hit points: +33", -1, -1, -1},
    {"The Divine Lockpicks", "Strange lockpicks", 1,
     "Thyan, the legendary chief of The Thieves' Guild, used these lockpicks to pick many, many locks for his evil purposes.",
     -1, -1, -1},
    {"The Azure Cloak", "Strange cloak", 1, "Mana: +25", -1, -1, -1},
    {"Sthumphi's club", "Strange club", 1, "", -1, -1, -1},
    {"The Restless Sword", "Strange broadsword", 1, "Strength: +3", -1, -1, -1},
    {"The Crown of Dsudas", "Strange crown", 1, "Carrier is immune to confusion.|Very gorgeous.", -1, -1, -1},
    {"The Magicmace", "Strange mace", 1, "Mana: +25|Magic skill: +5", -1, -1, -1},
    {"The Deadly Dagger", "Strange dagger", 1, "Poisonous.|40% chance to paralyse target.", -1, -1, -1},
    {"The Glorious Mail", "Strange scale mail", 1, "Carrier is immune to confusion/stunning.|Hit points: +25",
     -1, -1, -1},
    {"The Demonic Club", "Strange club", 1, "Drains life from target.", -1, -1, -1},
    {"The Green Cloak", "Strange cloak", 1, "Movement points: +1", -1, -1, -1},
    {"The Eternal Pendant", "Strange amulet", 666, "Mana: +500|Magic skill: +300", -1, -1, -1},
    {"The Champion's Fist", "Strange morning star", 1, "Charisma: +1", -1, -1, -1},
    {"The Leader's Club", "Strange club", 1, "Charisma: +4", -1, -1, -1},
    {"The Staff of Orion", "Strange staff", 1, "Intelligence: +4|Mana: +30", -1, -1, -1},
    {"The Bonecrusher", "Strange morning star", 1, "Throws target back.|Hit points: +15", -1, -1, -1},
    {"The Ring of Rats", "Ugly ring", 1, "", -1, -1, -1},
    {"Yakko's mace", "Strange mace", 1, "Extremely light.", -1, -1, -1},
    {"The Cleric's Cloak", "Strange cloak", 1, "Prayer skill: +15", -1, -1, -1},
    {"Strongarm", "Strange mace", 1, "Drains life from target.", -1, -1, -1},
    {"The Hellraiser", "Strange spear", 1, "Fire storm when thrown.", -1, -1, -1},
    {"The Plate of the Stars", "Strange light plate", 1, "Very light.", -1, -1, -1},
    {"The Freezer", "Strange broadsword", 1, "Extra ice damage: 50-75|Very light.", -1, -1, -1},
    {"The Rakaring", "Oval ring", 1, "Damage: +20|Active weapon skill: +25", -1, -1, -1},
    {"The Elemental Axe", "Strange hand axe", 1,
     "Extra fire damage 10-20.|Extra ice damage 10-20.|Extra shock damage 10-20.", -1, -1, -1},
    {"Alvar's coat", "Strange coat", 1, "", -1, -1, -1},
    {"Apprentice's boots", "Strange boots", 1, "Carrier gains experience 25% faster.", -1, -1, -1},
    {"The Bloody Mace", "Strange mace", 1, "DB: +7", -1, -1, -1},
    {"The Exhauster", "Strange long sword", 1, "Weakness on target.|Drains life from target.", -1, -1, -1},
    {"The Deathbringer", "Strange dagger", 2,
     "Target dies unless it resists the deadly spell of this unholy weapon.", -1, -1, -1},
    {"Book of summon behemoth", "Book of summon behemoth", 1, "", -1, -1, -1},
    {"Ghaner's crossbow", "Strange crossbow", 1, "Firing this crossbow requires only 2 movement points.",
     -1, -1, -1},
    {"Amulet of the evil gods", "Evil-looking amulet", 2, "Damage: +30|Charisma: -15", 66666, -1, -1},
    {"The Heavenly Plate", "Shining plate", 1,
     "Charisma: +10|Very light.|This beautifully decorated plate shines in bright light.", 10000, 3, 20},
    {"The Mystery Bow", "Strange long bow", 1, "When shot, causes random spell effects on target.", 9000, 4, 1},
    {"The Vicious Sword", "Strange short sword", 2, "", 95000, 4, 2},
};
}  // namespace

// May be called repeatedly. The first call builds the templates, and later calls only renew the
// two fields in game. It has to run before random_artefact, because a default template has
// min_level 0 and an empty name and would pass the level test there.
void init_artefact_templates() {
  // A reference, so setting it below changes the flag in items_process itself.
  bool &built = items_process.artefact_templates_built;
  // These two assignments stand before the early return so that a later call still restores them
  // after game has been reset.
  game.artefact_count = artefact_total;
  game.artefact_templates = artefact_templates;
  if (built) return;  // made once: the descriptions live to the end
  built = true;
  for (int i = 0; i < artefact_total; i++) {
    const ArtefactRow &r = artefact_rows[i];
    // Goes through the allocating constructor and then the pointer-sharing assignment. Running
    // this loop a second time would allocate every description again, which the flag prevents.
    artefact_templates[i] =
        ArtefactTemplate(r.name, r.shown_name, r.min_level, r.description, r.price, r.slot_kind, r.weight);
  }
}

// Zero means "not handed out yet" to random_artefact, so this makes every artefact available
// again. The templates are not touched.
void clear_artefact_found() { std::memset(artefact_found, 0, sizeof artefact_found); }

// Draws rows at random and rejects unsuitable ones until one fits. With level 1, The Rataxe
// (minimum 1) can come out, while The Demonaxe (minimum 2) is rejected.
Item random_artefact(int level) {
  // The bound ends the search when nothing can fit, for example at level 0, where each row's
  // minimum is higher, or once all suitable artefacts are found. With very few left, the draws can
  // also run out before hitting one.
  for (int attempt = 0; attempt < 4999; attempt++) {
    int i = random(artefact_total);
    const ArtefactTemplate &t = artefact_templates[i];
    // Both conditions are needed: the flag keeps an artefact unique within a game, and the minimum
    // keeps it off lower levels.
    bool acceptable = artefact_found[i] == 0 && t.min_level <= level;
    // A row with minimum 666 must pass a second gate besides the level: a roll that succeeds once
    // in 1000. The roll is made whenever such a row is drawn, even if it has already been
    // rejected.
    if (t.min_level == 666 && random(1000) != 666) acceptable = false;
    if (!acceptable) continue;
    // The flag is set when the item is generated, not when somebody picks it up, so an artefact
    // that is left behind does not appear again until the flags are cleared.
    artefact_found[i] = 1;
    return make_item(t.name, t.shown_name, 0);
  }
  // An ordinary item stands in when no artefact was found, so the caller gets an item in either
  // case and no flag is set.
  return make_item("Skull", "Skull", 0);
}
