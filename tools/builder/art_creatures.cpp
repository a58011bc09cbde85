// The creature pictures of the main sheet: every cell the creature table
// names (normal picture and attack picture, in the size of the kind) gets a
// figure drawn from its kind's name: a shape (person, brute, skeleton,
// beast, serpent, bug, bird, dragon, blob, orb, ...) with colours and gear.
// Related kinds share a shape and differ in colour; kinds that share a cell
// share its pixels.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "art_creatures.h"
#include "art_tools.h"
#include "bestiary/creature_table.h"
#include "bestiary/creature_template.h"
#include "builder.h"
#include "levels/map_view.h"

namespace creature_art {

// Turns the creature table into pictures on the shared sheet. A lower-cased name is searched for
// whole words, look_of builds a Look from the matches, and draw_figure hands that Look to the
// painter of its shape. paint_cell draws each figure on a bitmap of its own, retries if the same
// pixels were drawn before, and copies the result to the sheet. Two records steer this: the cells
// already claimed, kept for one run of paint_creatures, and the pictures already drawn, kept for
// the whole program. The table must be defined before the first name is read.
bool has_word(const std::string &name, const char *word) {
  // With "=giant" only the name "giant" itself matches, so a longer name that merely contains the
  // word falls through to the later rules.
  if (word[0] == '=') return name == word + 1;
  const size_t n = std::strlen(word);
  // A hit inside a longer word must not end the search. In "pirate rat" the "rat" at 2 follows a
  // letter and is rejected, and the search goes on from 3 and accepts the one at 7.
  for (size_t at = name.find(word); at != std::string::npos; at = name.find(word, at + 1)) {
    // Anything but a letter bounds a word: a space, hyphen, apostrophe, digit or either end of the
    // name. The cast is needed because isalpha is undefined for negative char values.
    bool start = at == 0 || !std::isalpha(static_cast<unsigned char>(name[at - 1]));
    bool end = at + n == name.size() || !std::isalpha(static_cast<unsigned char>(name[at + n]));
    if (start && end) return true;
  }
  return false;
}

}  // namespace creature_art

namespace {

using namespace creature_art;

// First matching word of the lower-cased name decides the shape and body.
struct Rule {
  // Written in lower case, since look_of lowers the name before comparing. It may be a phrase with
  // spaces, or start with '=' for the whole name.
  const char *word;
  Shape shape;
  const char *ramp;
  // A step on the ramp, not a colour by itself. look_of may still move it or replace it together
  // with the ramp.
  int shade;
  Head head;
};
// Order matters, because look_of stops at the first match. Phrases must stand before the single
// words they contain: "zombie horse" before "zombie" and "horse", "polar bear" before "bear",
// "spectral spider" before "spider" and "spectral". Joined words such as "snowtroll" need their
// own entry, as "troll" is not found inside them. A name that matches nothing keeps the defaults
// of Look, a human person in skin colour.
const Rule rules[] = {
    {"haunted", thing, "grey", 5, no_head},     {"mimic", thing, "brown", 6, no_head},
    {"skeletal", beast, "grey", 1, skull},      {"skeleton", skeleton, "grey", 1, skull},
    {"spectral spider", bug, "ice", 4, no_head}, {"spider", bug, "night", 6, no_head},
    {"arachnohominid", person, "purple", 8, insect},   {"scorpion", bug, "red", 9, no_head},
    {"lobster", bug, "red", 6, no_head},        {"crab", bug, "red", 7, no_head},
    {"mite", bug, "brown", 9, no_head},         {"venomizer", bug, "green", 9, no_head},
    {"insectman", person, "brown", 8, insect},  {"insect", bug, "moss", 3, no_head},
    {"scarab", bug, "sea", 3, no_head},         {"beetle", bug, "night", 4, no_head},
    {"ant", bug, "red", 11, no_head},           {"bee", bug, "yellow", 9, no_head},
    {"mosquito", bug, "grey", 7, no_head},      {"grasshopper", bug, "green", 7, no_head},
    {"grid bug", bug, "purple", 5, no_head},    {"larva", serpent, "sand", 2, no_head},
    {"lukki", bug, "brown", 6, no_head},        {"mummy", zombie, "sand", 3, human},
    {"pharaoh", zombie, "gold", 4, human},      {"zombie horse", beast, "moss", 4, snout},
    {"zombie", zombie, "moss", 3, human},       {"corpse", zombie, "moss", 5, human},
    {"ghoul", zombie, "grey", 6, human},        {"undead", zombie, "grey", 5, skull},
    {"burning dead", zombie, "fire", 3, skull}, {"shambler", zombie, "moss", 6, human},
    {"dead", zombie, "grey", 6, human},         {"death knight", zombie, "grey", 10, skull},
    {"ghost", ghost, "ice", 1, human},          {"shade", ghost, "night", 8, human},
    {"shadow", ghost, "night", 11, human},      {"spectral", ghost, "ice", 3, human},
    {"soulless", ghost, "purple", 6, human},    {"wight", ghost, "grey", 4, skull},
    {"reaper", ghost, "night", 13, skull},      {"nightmare", ghost, "purple", 11, horns},
    {"forest spirit", plant, "green", 4, human}, {"fire spirit", orb, "fire", 2, no_head},
    {"magical dust", orb, "yellow", 12, no_head}, {"headless", body_part, "skin", 6, no_head},
    {"head", body_part, "moss", 4, human},      {"torso", body_part, "skin", 7, no_head},
    {"legs", body_part, "skin", 7, no_head},    {"mangled", body_part, "red", 6, no_head},
    {"mutilated", body_part, "red", 8, no_head}, {"flailer", body_part, "moss", 5, no_head},
    {"golem", golem, "grey", 6, no_head},       {"grinder", golem, "grey", 8, no_head},
    {"demon", demon, "red", 8, horns},          {"daemon", demon, "red", 5, horns},
    {"balrog", demon, "fire", 5, horns},        {"ba'dong", demon, "purple", 9, horns},
    {"ze'ziri", demon, "night", 4, horns},      {"efreet", demon, "fire", 3, horns},
    {"imp", demon, "red", 4, horns},            {"hell hound", beast, "red", 10, snout},
    {"lava hound", beast, "fire", 4, snout},    {"hellsnake", serpent, "red", 8, no_head},
    {"hellworm", serpent, "red", 9, no_head},   {"hellhydra", dragon, "red", 9, no_head},
    {"hydra", dragon, "green", 9, no_head},     {"dragon", dragon, "green", 7, no_head},
    {"wyrm", serpent, "brown", 7, no_head},  {"earthwyrm", serpent, "brown", 9, no_head},     {"basilisk", dragon, "moss", 3, no_head},
    {"manticore", beast, "sand", 6, human},     {"cockatrice", bird, "yellow", 10, beak},
    {"velociraptor", dragon, "green", 5, no_head}, {"sandworm", serpent, "sand", 8, no_head},
    {"worm man", person, "red", 2, no_head},    {"mucusworm", serpent, "yellow", 13, no_head},
    {"worm", serpent, "red", 3, no_head},       {"snakeman", person, "green", 8, snout},
    {"naga", serpent, "green", 6, human},       {"medusa", person, "green", 5, human},
    {"gorgon", person, "moss", 2, human},       {"snake", serpent, "green", 9, no_head},
    {"viper", serpent, "moss", 5, no_head},     {"cobra", serpent, "sand", 9, no_head},
    {"boa", serpent, "brown", 5, no_head},      {"eel", serpent, "sea", 4, no_head},
    {"newt", serpent, "warm", 8, no_head},      {"slugman", person, "yellow", 12, no_head},
    {"slug", serpent, "yellow", 12, no_head},   {"snail", serpent, "sand", 5, no_head},
    {"frogman", person, "green", 5, frog_head}, {"frog", frog, "green", 6, frog_head},
    {"birdman", person, "sand", 4, beak},       {"bat", bat, "night", 9, snout},         {"firebat", bat, "fire", 4, snout},
    {"chicken", bird, "grey", 1, beak},         {"ostrich", bird, "grey", 9, beak},
    {"phoenix", bird, "fire", 2, beak},         {"bird", bird, "brown", 6, beak},
    {"fairy", person, "skin", 1, human},        {"siren", person, "sea", 6, human},
    {"merman", person, "sea", 8, human},        {"ahti", person, "sea", 10, human},
    {"piranha", fish, "red", 8, no_head},       {"shark", fish, "grey", 6, no_head},
    {"manta", fish, "night", 7, no_head},       {"fish", fish, "sea", 8, no_head},
    {"jellyfish", tentacled, "purple", 3, no_head}, {"octopus", tentacled, "red", 7, no_head},
    {"kraken", tentacled, "sea", 3, no_head},   {"sea monster", tentacled, "sea", 2, no_head},
    {"turtle", beast, "sea", 2, snout},         {"oyster", blob, "grey", 5, no_head},
    {"crocodile", serpent, "moss", 4, snout},   {"blob", blob, "green", 6, no_head},
    {"jelly", blob, "sand", 4, no_head},        {"sludge", blob, "moss", 5, no_head},
    {"mud", blob, "brown", 8, no_head},         {"sporemonger", plant, "moss", 3, no_head},
    {"spore", blob, "green", 10, no_head}, {"fungus", plant, "sand", 3, no_head},
    {"mushroom", plant, "red", 5, human},       {"greenie", blob, "green", 3, no_head},
    {"behemoth", orb, "grey", 5, no_head},      {"elemental", orb, "grey", 5, no_head},
    {"vortex", orb, "grey", 4, no_head},        {"sphere", orb, "blue", 4, no_head},
    {"lightning", orb, "yellow", 13, no_head},  {"floating eye", eye, "sea", 4, no_head},
    {"eye lord", eye, "red", 8, no_head},       {"nether spawn", tentacled, "night", 6, no_head},
    {"plant", plant, "green", 8, no_head},      {"treeman", plant, "brown", 7, human},
    {"bush", plant, "moss", 4, no_head},        {"shrubnik", plant, "moss", 6, human},
    {"flower", plant, "green", 5, human},       {"dryad", person, "green", 3, human},
    {"scarecrow", person, "sand", 7, human},    {"goblin", smallfolk, "green", 8, big_ears},
    {"kobold", smallfolk, "warm", 11, big_ears}, {"gremlin", smallfolk, "moss", 4, big_ears},
    {"dreamling", smallfolk, "purple", 2, big_ears}, {"orc", brute, "moss", 4, big_ears},
    {"uruk", brute, "grey", 9, big_ears},       {"snowtroll", brute, "ice", 2, big_ears},
    {"troll", brute, "moss", 6, big_ears},      {"ogre", brute, "sand", 8, human},
    {"=giant", brute, "skin", 5, human},         {"caveman", brute, "skin", 8, human},
    {"cannibal", brute, "skin", 11, human},     {"minotauros", brute, "brown", 8, horns},
    {"yeti", brute, "ice", 1, snout},           {"ape", brute, "brown", 11, snout},
    {"ice beast", brute, "ice", 5, snout},      {"iceman", person, "ice", 4, human},
    {"ratman", person, "grey", 8, snout},       {"lava man", person, "fire", 2, human},
    {"morghalk", person, "purple", 5, big_ears}, {"centaur", beast, "brown", 5, human},
    {"horse", beast, "brown", 5, snout},        {"zebra", blob, "grey", 1, no_head},
    {"elk", beast, "brown", 8, snout},          {"mammoth", beast, "brown", 10, snout},
    {"elephant", beast, "grey", 8, snout},      {"rhino", beast, "grey", 9, snout},
    {"polar bear", beast, "grey", 1, snout},  {"bear", beast, "brown", 11, snout},
    {"wolf", beast, "grey", 8, snout},          {"dog", beast, "brown", 6, snout},
    {"jackal", beast, "sand", 8, snout},        {"lion", beast, "gold", 6, snout},
    {"tiger", beast, "warm", 6, snout},         {"panther", beast, "night", 3, snout},
    {"rat", beast, "grey", 10, snout},          {"rabbit", beast, "grey", 3, snout},
    {"pig", beast, "red", 1, snout},            {"moykky", beast, "brown", 12, snout},
    {"stalker", ghost, "night", 6, horns},      {"nalle", beast, "brown", 9, snout},
    {"mokkula", blob, "purple", 5, no_head},    {"mirgh", beast, "purple", 7, snout},
    {"nocym", demon, "blue", 9, horns},         {"time elemental", orb, "purple", 3, no_head},
    {"king nothing", ghost, "gold", 8, human},  {"skhwal", demon, "sea", 9, horns},
    {"thabbas", brute, "purple", 8, horns},     {"okustir", tentacled, "purple", 8, no_head},
    {"sekkusu", demon, "purple", 4, horns},     {"nitaimura", person, "night", 4, human},
    {"etchi", demon, "red", 2, horns},          {"varsta", brute, "grey", 11, horns},
    {"tikku", smallfolk, "gold", 8, big_ears},  {"silpoja", ghost, "blue", 4, human},
    {"kal-rah", demon, "sand", 10, horns},      {"sa'sori", bug, "gold", 9, no_head},
};

// Builds the look in layers, each able to overwrite the one before: shape and body from the rules,
// clothes from noise, gear and ornaments, element, colour words, size words, and last the golem
// materials. Moving a block changes which word wins. Of the template only Name is read, so a
// template with nothing but a name will do.
Look look_of(int kind, const CreatureTemplate &t) {
  std::string name = t.Name;
  for (char &c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  Look k;
  // Depends on the kind alone, so each build draws the same figure. Neighbouring kinds lie 7919
  // apart, which leaves room for the small steps paint_cell adds when it retries.
  k.seed = kind * 7919 + 13;
  for (const Rule &r : rules)
    if (has_word(name, r.word)) {
      k.shape = r.shape, k.ramp = r.ramp, k.shade = r.shade, k.head = r.head;
      break;
    }
  // Plain people: skin tones and clothes vary from kind to kind.
  if (k.shape == person && k.ramp == std::string("skin")) k.shade = 2 + hash_noise(kind, 1, 5) % 7;
  static const char *const cloths[] = {"brown", "blue", "red", "green", "purple", "sand", "grey", "sea", "gold", "moss"};
  // The 10 must equal the number of entries in cloths. The second argument of hash_noise differs
  // for skin, cloth and cloth shade, so the three choices vary separately.
  k.cloth = cloths[hash_noise(kind, 2, 7) % 10];
  k.cloth_shade = 4 + hash_noise(kind, 3, 9) % 7;

  // True if at least one of the words stands whole in the name. It reads the lowered name by
  // reference, so the lists below must be in lower case as well.
  auto any = [&](std::initializer_list<const char *> words) {
    for (const char *w : words)
      if (has_word(name, w)) return true;
    return false;
  };
  // Only people shrink; a shape set by a rule, such as a beast or a brute, stays. A "dwarf guard"
  // matches no rule, so it starts as a person, turns into smallfolk here, and then gains a beard,
  // a sword and armour.
  if (any({"halfling", "child", "dwarf", "dreamling"}) && k.shape == person) k.shape = smallfolk;
  if (any({"dwarf"})) k.beard = true;
  // The gear tests run from here to the spear, and a later match replaces an earlier one: sword,
  // then bow, then staff, then axe. Armour and robe are separate flags and stay set when the gear
  // changes.
  if (any({"guard", "soldier", "warrior", "fighter", "gladiator", "champion", "berserker", "knight",
           "barbarian", "bandit", "aggressor", "arena lord", "captain", "mercenary", "arena-special"}))
    k.gear = sword, k.armour = !any({"bandit", "berserker", "barbarian"});
  if (any({"archer", "blowpiper", "ranger", "hunter"})) k.gear = bow;
  if (any({"mage", "wizard", "shaman", "priest", "witch", "warlock", "healer", "elder", "alchemist", "magus",
           "hermit", "cult", "counsellor", "library"}))
    k.gear = staff, k.robe = true;
  if (any({"wizard", "witch", "magus", "warlock"})) k.hat = true;
  if (any({"blacksmith", "farm", "farmer", "caveman", "cannibal", "minotauros"})) k.gear = axe;
  // The spear is only a fallback for these folk. An "orc archer" keeps the bow and an "orc shaman"
  // the staff, while a plain "orc" gets the spear, so this must follow the other gear tests.
  if (any({"orc", "uruk", "troll", "ogre", "giant", "kobold", "goblin"}) && k.gear == no_gear) k.gear = spear;
  if (any({"king", "queen", "chief", "lord", "baron", "princess", "pharaoh", "ruler", "mayor", "champion"}))
    k.crown = true;
  if (any({"woman", "wife", "saleswoman", "housemaid", "prostitute", "princess", "queen", "witch",
           "castlemaid", "diana", "lula", "lucina", "layla", "charlene", "medusa", "siren", "dryad", "fairy",
           "hekla", "venla", "alisa", "calma", "rikka", "luciana", "mylai", "scotia", "geeni", "syopa", "raiska"}))
    k.skirt = true;
  // The word "infernal" in a name vetoes the wings, even beside a winged word such as "dragon".
  if (any({"fairy", "birdman", "bat", "imp", "daemon", "demon", "balrog", "dragon", "hatchling", "phoenix",
           "cockatrice", "manticore", "bee", "mosquito", "nocym", "ze'ziri"}) &&
      !any({"infernal"}))
    k.wings = true;
  if (any({"dragon", "hydra", "basilisk", "velociraptor", "ratman", "manticore", "demon", "imp", "lion", "tiger"}))
    k.tail = true;
  k.trunk = any({"elephant", "mammoth"});
  k.horn = any({"rhino"});
  // Compounds are listed on their own, as "snake" is not found in "hellsnake".
  k.coils = any({"snake", "viper", "cobra", "boa", "naga", "hellsnake", "wyrm"});
  k.six_legs = any({"ant", "bee", "beetle", "scarab", "mosquito", "grasshopper", "insect", "grid bug"});
  // Picks an element for these kinds, starting from grey 5. Without an element word that grey also
  // replaces the ramp and shade of the rule, so a plain "sphere" ends up grey.
  if (has_word(name, "elemental") || has_word(name, "behemoth") || has_word(name, "vortex") ||
      has_word(name, "magus") || has_word(name, "sphere")) {
    const char *element = "grey";
    int shade = 5;
    // The element tests are not exclusive, and the last match wins. A "time elemental" takes its
    // orb shape from the "elemental" rule and its purple from the "time" test below.
    if (any({"fire", "flaming"})) element = "fire", shade = 2;
    if (any({"water"})) element = "blue", shade = 4;
    if (any({"earth"})) element = "brown", shade = 8;
    if (any({"air"})) element = "ice", shade = 2;
    if (any({"ice", "freezing"})) element = "ice", shade = 5;
    if (any({"dust"})) element = "sand", shade = 6;
    if (any({"electro"})) element = "yellow", shade = 12;
    if (any({"time"})) element = "purple", shade = 3;
    // A magus is a person, so the element dyes the clothes and leaves the skin as it was. A "fire
    // magus" wears fire 2, while a "fire elemental" has a body of fire 2.
    if (has_word(name, "magus")) k.cloth = element, k.cloth_shade = shade;
    else k.ramp = element, k.shade = shade;
  }
  // Kin of one shape told apart by what their names say: a colour, the cold,
  // rot or the dark of a cave, and the bulk and rank of the greater kinds.
  if (k.shape != person && k.shape != smallfolk) {
    // Applied to shapes other than people and smallfolk, whose skin stays untouched by such words.
    // A "blue dragon" goes from the rule's green 7 to blue 5, and a "winter wolf" from grey 8 to
    // ice 3.
    static const struct {
      const char *word, *ramp;
      int shade;
    } colours[] = {{"purple", "purple", 5}, {"blue", "blue", 5},   {"red", "red", 7},    {"black", "night", 3},
                   {"white", "grey", 1},    {"yellow", "yellow", 11}, {"zebra", "grey", 2}, {"winter", "ice", 3},
                   {"rotting", "moss", 5},  {"spectral", "ice", 2}, {"poisonous", "yellow", 12}};
    // There is no break, so with two matching words the later entry of the list decides. This also
    // overrides the element chosen above.
    for (const auto &c : colours)
      if (has_word(name, c.word)) k.ramp = c.ramp, k.shade = c.shade;
  }
  // Shifts the final colour, so it must come after the colour words: an "ancient blue dragon" goes
  // from 5 to 7. The result is capped at 12, so 11 rises by one step only.
  if (any({"cave", "greater", "gigantic", "ancient", "ruler", "chief"})) k.shade = std::min(k.shade + 2, 12);
  // The opposite shift, stopped at 0 so that the shade cannot turn negative. A name with a word
  // from both lists, starting at 6, goes to 8 and back to 6.
  if (any({"small", "hatchling", "blink"})) k.shade = std::max(k.shade - 2, 0);
  if (any({"ruler", "chief", "ancient"})) k.crown = true;
  // The material comes last and sets fixed values, so size and colour words do not alter it. A
  // golem with none of these words keeps the grey of its rule, moved by any words that matched
  // before.
  if (has_word(name, "golem")) {
    if (any({"gold"})) k.ramp = "gold", k.shade = 3;
    if (any({"flesh"})) k.ramp = "skin", k.shade = 9;
    if (any({"mithril"})) k.ramp = "ice", k.shade = 3;
    if (any({"titanium"})) k.ramp = "blue", k.shade = 2;
  }
  return k;
}

// Draws one whole figure over the full bitmap, in the normal or the attack pose. The name is
// passed on only for body parts and things, whose painters take it as well as the look.
void draw_figure(BITMAP *b, const Look &k, bool attack, const std::string &name) {
  // Needed on each call: a new bitmap holds arbitrary pixels, and paint_cell draws its retries on
  // the same one. Colour 0 is the transparent one of 8-bit bitmaps.
  clear_to_color(b, 0);
  // Scales the 32-unit design grid to the bitmap: factors 1 and 1 for 32 x 32, 2 and 2 for 64 x
  // 64, and 1 and 2 for a picture 32 wide and 64 high.
  Pen p{b, b->w / 32.0, b->h / 32.0};
  switch (k.shape) {
    case ghost: draw_ghost(p, k, attack); break;
    case beast: draw_beast(p, k, attack); break;
    case serpent: draw_serpent(p, k, attack); break;
    case bug: draw_bug(p, k, attack); break;
    case bird: draw_bird(p, k, attack, false); break;
    case bat: draw_bird(p, k, attack, true); break;
    case dragon: draw_dragon(p, k, attack); break;
    case fish: draw_fish(p, k, attack); break;
    case tentacled: draw_tentacled(p, k, attack); break;
    case blob: draw_blob(p, k, attack); break;
    case orb: draw_orb(p, k, attack); break;
    case eye: draw_eye(p, k, attack); break;
    case plant: draw_plant(p, k, attack); break;
    case body_part: draw_body_part(p, k, attack, name); break;
    case frog: draw_frog(p, k, attack); break;
    case thing: draw_thing(p, k, attack, name); break;
    // People, smallfolk, brutes, skeletons, zombies, golems and demons all land here. A new Shape
    // without a case of its own would be drawn as a biped too.
    default: draw_biped(p, k, attack); break;
  }
  finish_figure(b, 0, 0, b->w, b->h);
}

// Width and height double independently: size 1 is 32 x 64, size 2 is 64 x 64, size 3 is 64 x 32,
// and 0 or any other value is 32 x 32.
void picture_size(int size, int &w, int &h) {
  w = (size == 2 || size == 3) ? 64 : 32;
  h = (size == 1 || size == 2) ? 64 : 32;
}

// The table as defined (its listing is not written).
void define_table() {
  set_creature_defaults();
  define_first_creature_templates();
  define_creature_templates_2();
  define_creature_templates_3();
  define_creature_templates_4();
}

// Copies the picture row by row into a value that can be compared and stored. The cast loses
// nothing, as paint_cell makes its bitmaps 8 bits deep.
std::vector<unsigned char> pixels_of(BITMAP *cell) {
  std::vector<unsigned char> pixels;
  for (int y = 0; y < cell->h; y++)
    for (int x = 0; x < cell->w; x++) pixels.push_back(static_cast<unsigned char>(getpixel(cell, x, y)));
  return pixels;
}

// Pictures already on the sheet, so that two kinds of their own cells never
// look the same: a figure that would repeat another is drawn a shade apart.
std::set<std::vector<unsigned char>> &drawn_pictures() {
  // Created on the first call and kept until the program ends. The reference lets paint_cell add
  // to the one shared set, which spans kinds, extras and map pictures.
  static std::set<std::vector<unsigned char>> drawn;
  return drawn;
}

// Paints one cell at most once. The order is fixed: claim the cell, check that it fits, draw until
// the picture is new, record it, copy it.
void paint_cell(BITMAP *sheet, std::set<std::tuple<int, int, int, int>> &done, int kind, const Look &look,
                const std::string &name, int px, int py, int w, int h, bool attack) {
  // insert reports false when the same corner and size were claimed before, so the first caller
  // wins. The size is part of the key: a 32 x 32 picture at the corner of a 64 x 64 one counts as
  // another cell and would be painted over it.
  if (!done.insert({px, py, w, h}).second) return;  // kinds on one cell share its pixels
  // A cell that sticks out on any side is skipped whole instead of being cut off at the edge.
  if (px < 0 || py < 0 || px + w > sheet->w || py + h > sheet->h) return;
  // Drawing apart from the sheet lets a repeated figure be thrown away before it shows, and
  // strokes that run over the edge are clipped instead of reaching a neighbouring cell.
  BITMAP *cell = create_bitmap_ex(8, w, h);
  Look shaded = look;
  // An upper bound, so the loop ends even if no variant is new. After twelve tries the last figure
  // drawn is used as it is.
  constexpr int tries = 12;
  for (int attempt = 0; attempt < tries; attempt++) {
    draw_figure(cell, shaded, attack, name);
    if (!drawn_pictures().count(pixels_of(cell))) break;
    // Alternately lighter and darker, then in the clothes' colour.
    shaded.shade = look.shade + ((attempt % 2) ? -(attempt / 2 + 1) : attempt / 2 + 1);
    // From shade 6 the retries use 7, 5, 8, 4, 9 and 3, then the cloth ramp at 6. A shade below
    // zero switches earlier: from 0 the second retry would be -1, so it takes the cloth ramp at 0.
    // The ramp is not set back afterwards, so later tries stay in the clothes' colour.
    if (shaded.shade < 0 || attempt >= tries / 2) shaded.ramp = shaded.cloth, shaded.shade = look.shade;
    // Once the ramp and shade stop changing, from the seventh retry on, the seed is all that still
    // tells the tries apart.
    shaded.seed = look.seed + attempt + 1;
  }
  drawn_pictures().insert(pixels_of(cell));
  // Copies the transparent pixels too, so whatever stood in the cell before is replaced
  // completely.
  blit(cell, sheet, 0, 0, px, py, w, h);
  destroy_bitmap(cell);
}

// Nib the dreamling's cell and the one below it hold the heads and newest
// trails of the three balls the battle flies; together they are Nib, a
// dreamling seen as the wisps of a dream (art_effects.cpp draws them).
constexpr int nib_cell_x = 1920, nib_cell_y = 768;

void paint_creatures(BITMAP *sheet) {
  // Must come first, as the loops below read names, sizes and cells from the table.
  define_table();
  std::set<std::tuple<int, int, int, int>> done;
  // Claiming both cells beforehand makes paint_cell return at once for them. Otherwise a figure
  // would stand behind the balls, whose painter fills only their shapes. The claim works for 32 x
  // 32 pictures, since the size belongs to the key.
  done.insert({nib_cell_x, nib_cell_y, 32, 32});
  done.insert({nib_cell_x, nib_cell_y + 32, 32, 32});
  for (int kind = 0; kind < creature_template_count; kind++) {
    const CreatureTemplate &t = creature_templates[kind];
    // An entry without a name is an empty slot and has no picture.
    if (!t.Name[0]) continue;
    std::string name = t.Name;
    for (char &c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    Look look = look_of(kind, t);
    int w, h;
    picture_size(t.Size, w, h);
    paint_cell(sheet, done, kind, look, name, 2 * t.ImageX, 2 * t.ImageY, w, h, false);
    // The attack picture lies directly below the normal one, so the offset is the height of the
    // kind. With ImageY 100 and size 1 the two start at 200 and 264.
    if (t.AttackFrame) paint_cell(sheet, done, kind, look, name, 2 * t.ImageX, 2 * t.ImageY + h, w, h, true);
  }
  // Cells the arena's gladiators and the hired mercenaries take their
  // pictures from, and the fixed map pictures of a few big kinds: fighters
  // and figures of the same style, where no kind of the table stands.
  struct Extra {
    int x, y;  // units of 2 pixels
    // The name look_of reads, just as it reads a name from the table. Both words used here give a
    // person with sword and armour.
    const char *as;
  };
  static const Extra extras[] = {
      {400, 288, "gladiator"}, {416, 288, "gladiator"}, {464, 288, "gladiator"}, {480, 288, "gladiator"},
      {496, 288, "gladiator"}, {544, 288, "gladiator"}, {560, 288, "gladiator"}, {608, 288, "gladiator"},
      {624, 288, "gladiator"}, {288, 288, "gladiator"}, {368, 288, "gladiator"}, {128, 192, "gladiator"},
      {144, 192, "gladiator"}, {160, 192, "gladiator"}, {176, 192, "gladiator"}, {320, 192, "gladiator"},
      {336, 192, "gladiator"}, {352, 192, "gladiator"}, {0, 224, "gladiator"},   {16, 224, "gladiator"},
      {32, 224, "gladiator"},  {48, 224, "gladiator"},  {64, 224, "gladiator"},  {80, 224, "gladiator"},
      {176, 224, "gladiator"}, {192, 224, "gladiator"}, {208, 224, "gladiator"}, {208, 256, "gladiator"},
      {224, 256, "gladiator"}, {240, 256, "gladiator"}, {80, 192, "mercenary"},  {224, 192, "mercenary"},
      {336, 192, "mercenary"}, {144, 224, "mercenary"}, {272, 528, "mercenary"}, {416, 528, "mercenary"},
      {400, 528, "mercenary"},
  };
  int n = 0;
  for (const Extra &e : extras) {
    // Zeroed, with only the name filled in below, which is all look_of needs.
    CreatureTemplate t{};
    std::snprintf(t.Name, sizeof t.Name, "%s", e.as);
    // Numbers from 600 upwards stand in for kinds, so fighters of the same name differ in skin,
    // clothes and seed. n advances for each entry, even when its cell was already claimed, so one
    // taken cell does not change the looks of the rest.
    Look look = look_of(600 + n++, t);
    paint_cell(sheet, done, 0, look, e.as, 2 * e.x, 2 * e.y, 32, 32, false);
    // The attack picture is always painted here, 32 pixels lower: the entry at 400, 288 fills the
    // cells at 800, 576 and 800, 608.
    paint_cell(sheet, done, 0, look, e.as, 2 * e.x, 2 * e.y + 32, 32, 32, true);
  }
  // The map view's fixed 32 x 32 pictures of kinds whose battle picture is
  // bigger (or lies elsewhere), drawn where the map view cuts them.
  for (int kind = 0; kind < creature_template_count; kind++) {
    const CreatureTemplate &t = creature_templates[kind];
    const PersonPictureCell cell = person_picture_cell(kind);
    // When both corners agree, the first loop has already painted the place. The test is needed
    // because the claimed cells would not stop a 32 x 32 picture from overwriting the upper left
    // quarter of a 64 x 64 one.
    if (!t.Name[0] || (cell.x == 2 * t.ImageX && cell.y == 2 * t.ImageY)) continue;
    std::string name = t.Name;
    for (char &c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    // Calling look_of with the same kind gives the same shape, colours and gear as the battle
    // picture, here in the small size and the normal pose only.
    paint_cell(sheet, done, kind, look_of(kind, t), name, cell.x, cell.y, 32, 32, false);
  }
}

}  // namespace

// Registers the painter under 40. The effects painter, registered under 850, fills the two cells
// left empty here.
SHEET_PAINTER(creatures, 40, paint_creatures);
