// Race and class panel texts of party creation.
#include "ui/list_chooser_panels.h"

// Holds the constant texts and picture offsets that the list chooser draws beside the highlighted
// race or class. Races are reached by position: the highlighted entry's index selects the row, and
// each label here is drawn next to the modifier with the same index. Classes are searched by name
// instead, so their rows depend on spelling and not on order. The order of these labels must
// therefore match the order of modifiers in every race row: index 2 pairs "Dexterity:" with the
// Dwarf's "-1", both drawn at y 68 + 18 * 2 = 104.
const char *const race_panel_labels[8] = {
    "Strength:", "Constitution:", "Dexterity:", "Intelligence:",
    "Charisma:", "Wisdom:",       "Willpower:", "Learning:",
};

// Rows must stay in the order of race_list_text, because the chooser uses the highlighted position
// as the index without comparing names: position 3 is "Golem" in both. Adding, removing or moving
// a race means changing race_list_text, this table and race_panel_count together; a row too few
// would still compile and leave null text pointers. The modifiers are strings printed as they
// stand, so editing one changes the display alone. The last number is the left edge of the race's
// 64-pixel picture cell and does not follow the row order: Human, row 0, uses 320, which is cell
// 5.
const RacePanel race_panels[race_panel_count] = {
    {"Human", {"+4", "+3", "+2", "+3", "+1", "+1", "+3", "+1"},
     "Character class limitations: none",
     "Humans are the most numerous people of the isles. They have no great gift "
     "and no great flaw, and so they make good members of every class there is.",
     320},
    {"Dwarf", {"+6", "+5", "-1", "0", "-1", "-2", "+4", "0"},
     "Character class limitations: mage, monk, bard",
     "Dwarves are a short and stubborn folk from the halls under the mountains. "
     "They are tough beyond belief and can carry loads that would break a man, and "
     "few can stand against a dwarf with an axe or a crossbow in his hands. Their "
     "fingers are thick and slow, though, and magic does not come easily to them: "
     "a dwarf trusts steel and stone far more than words. Dwarves never forget an "
     "insult, and they never forget a friend either.",
     384},
    {"Elf", {"+2", "+2", "+5", "+4", "+5", "+4", "-4", "+6"},
     "Character class limitations: barbarian",
     "Elves are an ancient people of the forests who lived in the isles long "
     "before the others came. Their long lives give them time to master the arcane "
     "arts and every fine craft. Elves are quick, graceful and learn fast, but "
     "their will is easily bent, and the wild rage of a barbarian is foreign to "
     "their nature.",
     64},
    {"Golem", {"+10", "+10", "-4", "-5", "-5", "-5", "-3", "-4"},
     "Character class limitations: all except barbarian",
     "Golems are figures of clay and stone brought to life by forgotten magic. "
     "They are slow, mute and cannot read or write, and no trade but fighting will "
     "ever suit them. What they lack in wits they make up in sheer mass: a golem "
     "deals terrible blows and shrugs off wounds that would fell any other warrior. "
     "They do not eat like living folk and do not grow old. When the party needs a "
     "wall to stand between the enemy and its mages, a golem is that wall, and it "
     "asks for nothing in return.",
     0},
    {"Halfling", {"-4", "+5", "+7", "0", "-2", "-1", "+6", "0"},
     "Character class limitations: barbarian and monk",
     "Halflings are small, cheerful folk who like a good meal more than a good "
     "fight. They move without a sound and have sure hands, which makes them fine "
     "thieves and archers. Their strong will lets them shrug off many spells cast "
     "at them.",
     192},
    {"Fairy", {"-3", "+0", "+6", "+4", "+5", "+4", "+8", "+6"},
     "Character class limitations: barbarian and monk",
     "Fairies are tiny winged people of the meadows and the old woods. They are "
     "clever and nimble and learn magic with ease, and their wings carry them over "
     "water, pits and burning ground alike. In melee they are poor: their arms are "
     "too weak for heavy weapons, and a single blow that a dwarf would laugh off "
     "can bring a fairy down.",
     448},
    {"Lizardman", {"+4", "+4", "+1", "+3", "-2", "+1", "+4", "+2"},
     "Character class limitations: none",
     "Lizardmen come from the hot swamps of the south. Their scaly hides make them "
     "hardy against fire, frost and lightning, and against much magic too. A "
     "lizardman keeps a cold head in every fight: nothing can stun or confuse him. "
     "They are not pretty to human eyes and other folk often distrust them, but "
     "they are able in any class, as fighters as well as casters of spells, and "
     "they learn the ways of the land quickly wherever they go.",
     128},
    {"Orc", {"+5", "+3", "+1", "-4", "-5", "-1", "+1", "-2"},
     "Character class limitations: merchant and monk",
     "Orcs are a bloodthirsty people of the hills and the caves, bred for war. "
     "They are strong and tough, and their eyes see in the dark as well as in the "
     "light of day, so they fight as well in a dungeon as under the open sky. Orcs "
     "have little patience for books and even less for manners: no shopkeeper "
     "would trade with one, and the calm of a monk is beyond them. Those who travel "
     "with an orc learn to value him in battle and to keep an eye on their purses "
     "the rest of the time.",
     512},
    {"Troll", {"+8", "+8", "-2", "-3", "-5", "-2", "0", "-2"},
     "Character class limitations: mage, merchant, monk, bard, thief, ranger",
     "Trolls are huge, strong and durable creatures of the wild places. Their "
     "wounds close by themselves while they rest or even fight, and they see in "
     "the dark. Trolls are not clever and are shunned in every town, so they make "
     "poor casters and worse traders, but as fighters they have few equals.",
     256},
};

// The name is the search key: it must equal the entry in the class list letter for letter,
// including case, or that entry shows no panel. The first match ends the search, so a second row
// with the same name would never be shown. Here the picture offset comes second, ahead of the
// description, while in a race row it comes last. The offsets happen to rise by 64 per row, as
// with Thief in row 3 at 192, but the drawing code reads the stored number, so a row can be moved
// as long as its offset moves with it.
const ClassPanel class_panels[class_panel_count] = {
    {"Fighter", 0,
     "Fighters are trained warriors, often old soldiers who now sell their swords "
     "as guards of caravans, castles and merchants. They are at home with every "
     "kind of weapon and armour and learn new weapon skills faster than anyone "
     "else. A fighter knows how to keep his gear in order and is fair at mending "
     "weapons and armour. Every party needs someone who can stand in the front row "
     "and take the blows."},
    {"Mage", 64,
     "Mages are the masters of all magic. Fools think their art is only "
     "destruction, fire and lightning hurled at the enemy, but a skilled mage also "
     "knows spells that confuse and frighten foes, that protect the party and make "
     "its warriors stronger and faster. Mages can write the spells they know on "
     "scrolls and brew them into potions. In melee they are weak and must be kept "
     "behind the fighters, where their spells count most."},
    {"Priest", 128,
     "Priests are the scholars of the temples. They do not cast spells as mages "
     "do; they pray, and their gods grant them benefits. Healing is their first "
     "duty, and a party with a priest can mend wounds, cure poison and disease and "
     "even bring back the fallen. Priests are also feared by the undead, whom they "
     "can drive out with the power of their faith. Other prayers protect the "
     "party, strengthen its members or summon helpers from beyond. Like mages, "
     "priests can write what they know on scrolls and brew it into potions. They "
     "are fair fighters with maces and clubs, but their true strength is faith."},
    {"Thief", 192,
     "Thieves are the experts of covert work. They pick pockets and locks, find "
     "secret doors and hidden traps and disarm them before anyone is hurt. They "
     "know the shady side of every town. In open battle a thief is a weak fighter "
     "who would rather run or strike from behind than face a foe, but without one "
     "many treasures stay locked."},
    {"Bard", 256,
     "Bards are poets and singers who wander from town to town. They know the "
     "cities and the ports of the isles better than anyone, and people talk to "
     "them gladly. Bards learn some of the lesser magic of the mages, and they "
     "channel an older, inexact kind of magic through their songs: a song can "
     "heal, give courage or make the enemy drowsy, but no bard can tell exactly "
     "what his music will do this time. They fight fairly with light weapons and "
     "bows, and their charm often opens doors and purses that stay closed to "
     "others. A party with a bard rarely lacks good cheer."},
    {"Ranger", 320,
     "Rangers learn every weapon in time and are best in the wilds, where they "
     "hunt and find their way. They are modest warriors and know a few healing "
     "prayers and spells, which makes them useful on long journeys far from the "
     "nearest temple."},
    {"Barbarian", 384,
     "Barbarians are untrained but fierce fighters from the wild lands beyond the "
     "towns. They are strong and hardy and at their best with great two-handed "
     "swords and axes, which they swing with a force no soldier could match. They "
     "hate bows and crossbows as weapons of cowards. Barbarians can survive in the "
     "wilds where others starve, and they are hard to kill. Magic they do not "
     "trust, and they never learn it."},
    {"Monk", 448,
     "Monks serve a lesser holy power than the priests, but they have made body "
     "and mind one through years of meditation. Their will is so strong that "
     "magic can hardly sway them. A monk fights without weapons and without "
     "armour, yet his bare hands are deadly, and he moves so fast that he is "
     "hard to hit at all. Monks know a few prayers of their order. They seek "
     "the quiet of the monasteries, but the troubles of the isles have called "
     "many of them out onto the roads, and a seasoned monk is a match for any "
     "swordsman he meets there."},
    {"Merchant", 512,
     "Merchants live for buying and selling. Everyone in the isles wants to trade "
     "with them, and they get better prices than anyone else, which makes them "
     "very useful for selling the loot of a dungeon and for shopping in town. To "
     "guard their riches on the roads they have learned some fighting, and a "
     "merchant with a crossbow is no easy prey. They are no heroes, but a party "
     "without a merchant pays much more for everything it buys."},
};
