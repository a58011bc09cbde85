// The creature pictures of the main sheet: every cell the creature table
// names (normal picture and attack picture, in the size of the kind) gets a
// figure drawn from its kind's name: a shape (person, brute, skeleton,
// beast, serpent, bug, bird, dragon, blob, orb, ...) with colours and gear.
// Related kinds share a shape and differ in colour; kinds that share a cell
// share its pixels.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "art_tools.h"
#include "bestiary/creature_table.h"
#include "bestiary/creature_template.h"
#include "builder.h"

namespace {

enum Shape {
  person, smallfolk, brute, skeleton, zombie, ghost, beast, serpent, bug, bird, bat, dragon, fish,
  tentacled, blob, orb, golem, demon, plant, body_part, frog, thing, eye,
};
enum Head { human, snout, beak, frog_head, insect, no_head, big_ears, horns, skull };
enum Gear { no_gear, sword, bow, staff, spear, axe };

struct Look {
  Shape shape = person;
  const char *ramp = "skin";  // body
  int shade = 4;
  Head head = human;
  Gear gear = no_gear;
  const char *cloth = "brown";  // clothes, armour or markings
  int cloth_shade = 6;
  bool crown = false, hat = false, armour = false, robe = false, skirt = false, beard = false;
  bool wings = false, tail = false;
  bool trunk = false, horn = false;  // elephants and mammoths; rhinos
  bool coils = false;                // snakes rear up from a coil; worms and slugs crawl
  bool six_legs = false;             // insects: six legs and feelers; spiders and scorpions have eight
  int seed = 0;
};

// First matching word of the lower-cased name decides the shape and body.
struct Rule {
  const char *word;
  Shape shape;
  const char *ramp;
  int shade;
  Head head;
};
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

// A word or phrase of the name, whole ("rat" is not in "ratchyr" nor in
// "pirate"); "=x" asks for the whole name.
bool has_word(const std::string &name, const char *word) {
  if (word[0] == '=') return name == word + 1;
  const size_t n = std::strlen(word);
  for (size_t at = name.find(word); at != std::string::npos; at = name.find(word, at + 1)) {
    bool start = at == 0 || !std::isalpha(static_cast<unsigned char>(name[at - 1]));
    bool end = at + n == name.size() || !std::isalpha(static_cast<unsigned char>(name[at + n]));
    if (start && end) return true;
  }
  return false;
}

Look look_of(int kind, const CreatureTemplate &t) {
  std::string name = t.Name;
  for (char &c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  Look k;
  k.seed = kind * 7919 + 13;
  for (const Rule &r : rules)
    if (has_word(name, r.word)) {
      k.shape = r.shape, k.ramp = r.ramp, k.shade = r.shade, k.head = r.head;
      break;
    }
  // Plain people: skin tones and clothes vary from kind to kind.
  if (k.shape == person && k.ramp == std::string("skin")) k.shade = 2 + hash_noise(kind, 1, 5) % 7;
  static const char *const cloths[] = {"brown", "blue", "red", "green", "purple", "sand", "grey", "sea", "gold", "moss"};
  k.cloth = cloths[hash_noise(kind, 2, 7) % 10];
  k.cloth_shade = 4 + hash_noise(kind, 3, 9) % 7;

  auto any = [&](std::initializer_list<const char *> words) {
    for (const char *w : words)
      if (has_word(name, w)) return true;
    return false;
  };
  if (any({"halfling", "child", "dwarf", "dreamling"}) && k.shape == person) k.shape = smallfolk;
  if (any({"dwarf"})) k.beard = true;
  if (any({"guard", "soldier", "warrior", "fighter", "gladiator", "champion", "berserker", "knight",
           "barbarian", "bandit", "aggressor", "arena lord", "captain", "mercenary", "arena-special"}))
    k.gear = sword, k.armour = !any({"bandit", "berserker", "barbarian"});
  if (any({"archer", "blowpiper", "ranger", "hunter"})) k.gear = bow;
  if (any({"mage", "wizard", "shaman", "priest", "witch", "warlock", "healer", "elder", "alchemist", "magus",
           "hermit", "cult", "counsellor", "library"}))
    k.gear = staff, k.robe = true;
  if (any({"wizard", "witch", "magus", "warlock"})) k.hat = true;
  if (any({"blacksmith", "farm", "farmer", "caveman", "cannibal", "minotauros"})) k.gear = axe;
  if (any({"orc", "uruk", "troll", "ogre", "giant", "kobold", "goblin"}) && k.gear == no_gear) k.gear = spear;
  if (any({"king", "queen", "chief", "lord", "baron", "princess", "pharaoh", "ruler", "mayor", "champion"}))
    k.crown = true;
  if (any({"woman", "wife", "saleswoman", "housemaid", "prostitute", "princess", "queen", "witch",
           "castlemaid", "diana", "lula", "lucina", "layla", "charlene", "medusa", "siren", "dryad", "fairy",
           "hekla", "venla", "alisa", "calma", "rikka", "luciana", "mylai", "scotia", "geeni", "syopa", "raiska"}))
    k.skirt = true;
  if (any({"fairy", "birdman", "bat", "imp", "daemon", "demon", "balrog", "dragon", "hatchling", "phoenix",
           "cockatrice", "manticore", "bee", "mosquito", "nocym", "ze'ziri"}) &&
      !any({"infernal"}))
    k.wings = true;
  if (any({"dragon", "hydra", "basilisk", "velociraptor", "ratman", "manticore", "demon", "imp", "lion", "tiger"}))
    k.tail = true;
  k.trunk = any({"elephant", "mammoth"});
  k.horn = any({"rhino"});
  k.coils = any({"snake", "viper", "cobra", "boa", "naga", "hellsnake", "wyrm"});
  k.six_legs = any({"ant", "bee", "beetle", "scarab", "mosquito", "grasshopper", "insect", "grid bug"});
  if (has_word(name, "elemental") || has_word(name, "behemoth") || has_word(name, "vortex") ||
      has_word(name, "magus") || has_word(name, "sphere")) {
    const char *element = "grey";
    int shade = 5;
    if (any({"fire", "flaming"})) element = "fire", shade = 2;
    if (any({"water"})) element = "blue", shade = 4;
    if (any({"earth"})) element = "brown", shade = 8;
    if (any({"air"})) element = "ice", shade = 2;
    if (any({"ice", "freezing"})) element = "ice", shade = 5;
    if (any({"dust"})) element = "sand", shade = 6;
    if (any({"electro"})) element = "yellow", shade = 12;
    if (any({"time"})) element = "purple", shade = 3;
    if (has_word(name, "magus")) k.cloth = element, k.cloth_shade = shade;
    else k.ramp = element, k.shade = shade;
  }
  // Kin of one shape told apart by what their names say: a colour, the cold,
  // rot or the dark of a cave, and the bulk and rank of the greater kinds.
  if (k.shape != person && k.shape != smallfolk) {
    static const struct {
      const char *word, *ramp;
      int shade;
    } colours[] = {{"purple", "purple", 5}, {"blue", "blue", 5},   {"red", "red", 7},    {"black", "night", 3},
                   {"white", "grey", 1},    {"yellow", "yellow", 11}, {"zebra", "grey", 2}, {"winter", "ice", 3},
                   {"rotting", "moss", 5},  {"spectral", "ice", 2}, {"poisonous", "yellow", 12}};
    for (const auto &c : colours)
      if (has_word(name, c.word)) k.ramp = c.ramp, k.shade = c.shade;
  }
  if (any({"cave", "greater", "gigantic", "ancient", "ruler", "chief"})) k.shade = std::min(k.shade + 2, 12);
  if (any({"small", "hatchling", "blink"})) k.shade = std::max(k.shade - 2, 0);
  if (any({"ruler", "chief", "ancient"})) k.crown = true;
  if (has_word(name, "golem")) {
    if (any({"gold"})) k.ramp = "gold", k.shade = 3;
    if (any({"flesh"})) k.ramp = "skin", k.shade = 9;
    if (any({"mithril"})) k.ramp = "ice", k.shade = 3;
    if (any({"titanium"})) k.ramp = "blue", k.shade = 2;
  }
  return k;
}

// Drawing on a design grid of 32 x 32 units scaled to the picture's size.
struct Pen {
  BITMAP *b;
  double sx, sy;
  int ox = 0;  // horizontal shift of the attack pose
  int X(double x) const { return int((x + ox) * sx); }
  int Y(double y) const { return int(y * sy); }
  void rect(double x0, double y0, double x1, double y1, int c) const {
    rectfill(b, X(x0), Y(y0), int((x1 + ox + 1) * sx) - 1, int((y1 + 1) * sy) - 1, c);
  }
  void oval(double cx, double cy, double rx, double ry, int c) const {
    ellipsefill(b, X(cx), Y(cy), std::max(1, int(rx * sx)), std::max(1, int(ry * sy)), c);
  }
  void line(double x0, double y0, double x1, double y1, int c) const {
    // Thick lines on big pictures.
    for (int d = 0; d < int(sx); d++) ::line(b, X(x0) + d, Y(y0), X(x1) + d, Y(y1), c);
    if (sy > sx)
      for (int d = 1; d < int(sy); d++) ::line(b, X(x0), Y(y0) + d, X(x1), Y(y1) + d, c);
  }
  void tri(double x0, double y0, double x1, double y1, double x2, double y2, int c) const {
    triangle(b, X(x0), Y(y0), X(x1), Y(y1), X(x2), Y(y2), c);
  }
  void dot(double x, double y, int c) const { rect(x, y, x, y, c); }
};

int C(const char *ramp, int k) { return ramp_colour(ramp, k); }
const int eye_white = 128;
const int dark = outline_colour;

void draw_gear(const Pen &p, const Look &k, bool attack, double hand_x, double hand_y) {
  const int metal = C("grey", 3), wood = C("brown", 7);
  switch (k.gear) {
    case sword:  // a broad bright blade over a gold guard
      if (attack) {
        p.line(hand_x, hand_y - 1, hand_x + 8, hand_y - 11, C("grey", 1));
        p.line(hand_x + 1, hand_y - 1, hand_x + 9, hand_y - 11, metal);
        p.line(hand_x - 1, hand_y - 3, hand_x + 3, hand_y + 1, C("gold", 4));
      } else {
        p.rect(hand_x, hand_y - 12, hand_x + 1, hand_y - 1, metal);
        p.dot(hand_x, hand_y - 13, C("grey", 1));
        p.rect(hand_x - 2, hand_y - 1, hand_x + 3, hand_y - 1, C("gold", 4));
      }
      break;
    case bow:
      p.line(hand_x + 1, hand_y - 7, hand_x + 3, hand_y, wood);
      p.line(hand_x + 3, hand_y, hand_x + 1, hand_y + 7, wood);
      p.line(hand_x + 1, hand_y - 7, hand_x + 1, hand_y + 7, C("grey", 2));
      if (attack) p.line(hand_x - 5, hand_y, hand_x + 7, hand_y, C("sand", 3));
      break;
    case staff:
      p.line(hand_x, hand_y - 11, hand_x, hand_y + 9, wood);
      p.oval(hand_x, hand_y - 12, 1.5, 1.5, attack ? C("yellow", 14) : C("sea", 10));
      break;
    case spear:
      p.line(hand_x, hand_y + 7, hand_x + (attack ? 8 : 0), hand_y - 12, wood);
      p.tri(hand_x - 1 + (attack ? 8 : 0), hand_y - 12, hand_x + 1 + (attack ? 8 : 0), hand_y - 12,
            hand_x + (attack ? 9 : 0), hand_y - 15, metal);
      break;
    case axe:
      p.line(hand_x, hand_y + 4, hand_x + (attack ? 5 : 0), hand_y - 8, wood);
      p.oval(hand_x + 2 + (attack ? 5 : 0), hand_y - 8, 2, 2.5, metal);
      break;
    default:
      break;
  }
}

void draw_head(const Pen &p, const Look &k, double cx, double cy, double r, bool attack) {
  const int skin = C(k.ramp, k.shade), light = C(k.ramp, std::max(0, k.shade - 2));
  switch (k.head) {
    case no_head:
      p.oval(cx, cy + r * 0.8, r * 0.8, r * 0.4, C("red", 9));  // the neck's stump
      return;
    case skull:
      p.oval(cx, cy, r, r, C("grey", 1));
      p.rect(cx - r * 0.5, cy - r * 0.2, cx - r * 0.2, cy + r * 0.1, dark);
      p.rect(cx + r * 0.2, cy - r * 0.2, cx + r * 0.5, cy + r * 0.1, attack ? C("red", 6) : dark);
      p.rect(cx - r * 0.4, cy + r * 0.6, cx + r * 0.4, cy + r * 0.7, C("grey", 6));
      return;
    case beak:
      p.oval(cx, cy, r, r, skin);
      p.tri(cx + r * 0.6, cy - r * 0.2, cx + r * 0.6, cy + r * 0.4, cx + r * 1.9, cy + r * 0.3, C("yellow", 11));
      break;
    case snout:
      p.oval(cx, cy, r, r, skin);
      p.oval(cx + r * 0.9, cy + r * 0.3, r * 0.7, r * 0.45, light);
      p.dot(cx + r * 1.5, cy + r * 0.1, dark);
      p.tri(cx - r * 0.6, cy - r * 0.5, cx - r * 0.1, cy - r * 0.7, cx - r * 0.5, cy - r * 1.5, skin);
      break;
    case frog_head:
      p.oval(cx, cy + r * 0.2, r * 1.2, r * 0.8, skin);
      p.oval(cx - r * 0.5, cy - r * 0.5, r * 0.4, r * 0.4, C("yellow", 12));
      p.oval(cx + r * 0.5, cy - r * 0.5, r * 0.4, r * 0.4, C("yellow", 12));
      p.line(cx - r * 0.6, cy + r * 0.5, cx + r, cy + r * 0.5, dark);
      return;
    case insect:
      p.oval(cx, cy, r, r * 0.9, skin);
      p.line(cx - r * 0.3, cy - r, cx - r, cy - r * 2.2, dark);
      p.line(cx + r * 0.3, cy - r, cx + r, cy - r * 2.2, dark);
      p.oval(cx + r * 0.4, cy, r * 0.35, r * 0.45, C("red", 8));
      return;
    case big_ears:
      p.oval(cx, cy, r, r, skin);
      p.tri(cx - r * 0.7, cy - r * 0.2, cx - r * 0.5, cy + r * 0.3, cx - r * 2, cy - r * 0.8, skin);
      p.tri(cx + r * 0.7, cy - r * 0.2, cx + r * 0.5, cy + r * 0.3, cx + r * 2, cy - r * 0.8, skin);
      break;
    case horns:
      p.oval(cx, cy, r, r, skin);
      p.tri(cx - r * 0.8, cy - r * 0.4, cx - r * 0.2, cy - r * 0.8, cx - r * 1.3, cy - r * 2, C("grey", 2));
      p.tri(cx + r * 0.8, cy - r * 0.4, cx + r * 0.2, cy - r * 0.8, cx + r * 1.3, cy - r * 2, C("grey", 2));
      break;
    default:
      p.oval(cx, cy, r, r, skin);
      p.oval(cx - r * 0.3, cy - r * 0.4, r * 0.45, r * 0.3, light);
      // Hair.
      p.oval(cx, cy - r * 0.6, r * 1.05, r * 0.5, C(k.skirt ? "gold" : "brown", 3 + k.seed % 9));
      if (k.skirt) p.rect(cx - r * 1.1, cy - r * 0.5, cx - r * 0.7, cy + r * 1.2, C("gold", 3 + k.seed % 9));
      break;
  }
  const int eye = k.shape == demon || k.shape == ghost ? C("yellow", 14) : dark;
  p.dot(cx + r * 0.35, cy - r * 0.1, eye);
  p.dot(cx - r * 0.25, cy - r * 0.1, eye);
  if (attack) p.rect(cx - r * 0.1, cy + r * 0.4, cx + r * 0.5, cy + r * 0.6, C("red", 11));
  if (k.beard) p.oval(cx, cy + r * 0.9, r * 0.8, r * 0.7, C("brown", 4 + k.seed % 8));
  if (k.crown) {
    const int gold = C("gold", 4);
    p.rect(cx - r * 0.8, cy - r * 1.4, cx + r * 0.8, cy - r * 0.9, gold);
    p.dot(cx - r * 0.8, cy - r * 1.7, gold), p.dot(cx, cy - r * 1.8, gold), p.dot(cx + r * 0.8, cy - r * 1.7, gold);
  } else if (k.hat) {
    p.tri(cx - r * 1.3, cy - r * 0.7, cx + r * 1.3, cy - r * 0.7, cx + r * 0.3, cy - r * 3, C(k.cloth, k.cloth_shade));
  } else if (k.armour) {
    p.rect(cx - r, cy - r * 1.1, cx + r, cy - r * 0.5, C("grey", 5));
  }
}

// Upright figures: people, smallfolk, brutes, undead, golems and demons.
void draw_biped(const Pen &p, const Look &k, bool attack) {
  double scale = k.shape == smallfolk ? 0.75 : k.shape == brute || k.shape == golem ? 1.15 : 1.0;
  const double base = 31, top = base - 28 * scale;
  auto Yy = [&](double f) { return top + (base - top) * f; };
  const double cx = 15, w = (k.shape == brute || k.shape == golem ? 7.5 : 6) * scale;
  int body = C(k.ramp, k.shade);
  int cloth = C(k.cloth, k.cloth_shade);
  if (k.shape == skeleton) body = C("grey", 1), cloth = body;
  if (k.shape == zombie) cloth = C(k.ramp, k.shade + 3);
  if (k.shape == golem || k.shape == demon) cloth = body;
  if (k.armour) cloth = C("grey", 4);
  if (k.wings) {
    const int wc = k.shape == person || k.shape == smallfolk ? C("ice", 1) : C(k.ramp, k.shade + 2);
    const double lift = attack ? -4 : 0;
    p.tri(cx - 1, Yy(0.3), cx - 13, Yy(0.05) + lift, cx - 9, Yy(0.6), wc);
    p.tri(cx + 1, Yy(0.3), cx + 13, Yy(0.05) + lift, cx + 9, Yy(0.6), wc);
  }
  if (k.tail) p.line(cx - 2, Yy(0.65), cx - 10, Yy(0.95), body);
  // Legs.
  if (k.shape == skeleton) {
    p.line(cx - 2, Yy(0.62), cx - 3, base, body);
    p.line(cx + 2, Yy(0.62), cx + 3, base, body);
  } else if (k.robe || k.skirt) {
    p.tri(cx - w - 1, base, cx + w + 1, base, cx, Yy(0.35), cloth);
  } else {
    // Two legs a pixel apart; people stand in dark boots.
    const bool dressed = k.shape == person || k.shape == smallfolk;
    const int leg = dressed ? C("brown", 9) : body;
    p.rect(cx - w * 0.8, Yy(0.62), cx - 1.2, base, leg);
    p.rect(cx + 0.6, Yy(0.62), cx + w * 0.8, base, leg);
    if (dressed) {
      p.rect(cx - w * 0.8 - 0.5, base - 1.5, cx - 1.2, base, C("brown", 13));
      p.rect(cx + 0.6, base - 1.5, cx + w * 0.8 + 0.5, base, C("brown", 13));
    }
  }
  // Torso.
  if (k.shape == skeleton) {
    p.line(cx, Yy(0.25), cx, Yy(0.62), body);
    for (int i = 0; i < 4; i++) p.line(cx - 3, Yy(0.3 + i * 0.07), cx + 3, Yy(0.3 + i * 0.07), body);
  } else {
    p.rect(cx - w, Yy(0.25), cx + w, Yy(0.64), cloth);
    if (k.shape == golem) {
      p.rect(cx - w + 1, Yy(0.3), cx + w - 1, Yy(0.35), C(k.ramp, k.shade - 3));
      p.rect(cx - 1, Yy(0.4), cx + 1, Yy(0.5), C("fire", 2));
    }
    if (k.armour) p.line(cx - w, Yy(0.45), cx + w, Yy(0.45), C("grey", 8));
    if ((k.shape == person || k.shape == smallfolk) && !k.robe && !k.skirt) {  // a belt with a buckle
      p.rect(cx - w, Yy(0.6), cx + w, Yy(0.6), C("brown", 12));
      p.dot(cx, Yy(0.6), C("gold", 3));
    }
    if (k.shape == zombie)
      for (int i = 0; i < 6; i++) p.dot(cx - w + hash_noise(i, k.seed, 3) % int(2 * w + 1), Yy(0.3 + 0.05 * i), C("red", 9));
  }
  // Arms: the weapon arm reaches forward in the attack pose.
  const double arm = k.shape == skeleton ? 1 : (k.shape == brute || k.shape == golem ? 2.5 : 1.6);
  const int arm_colour = k.shape == skeleton ? body : (k.robe || k.armour ? cloth : C(k.ramp, k.shade));
  const double hand_y = attack ? Yy(0.3) : Yy(0.58);
  const double hand_x = attack ? cx + w + 5 : cx + w + 1;
  p.line(cx - w, Yy(0.28), cx - w - 2, Yy(0.58), arm_colour);
  p.oval(cx - w - 2, Yy(0.6), arm * 0.6, arm * 0.6, C(k.ramp, k.shade));
  p.line(cx + w, Yy(0.28), hand_x, hand_y, arm_colour);
  if (arm > 1) {
    p.line(cx - w + 1, Yy(0.28), cx - w - 1, Yy(0.58), arm_colour);
    p.line(cx + w - 1, Yy(0.28), hand_x - 1, hand_y, arm_colour);
  }
  p.oval(hand_x, hand_y, arm * 0.6, arm * 0.6, C(k.ramp, k.shade));
  draw_gear(p, k, attack, hand_x, hand_y);
  if (k.armour && k.gear == sword) p.oval(cx - w - 2, Yy(0.5), 2.5 * scale, 3.5 * scale, C(k.cloth, k.cloth_shade));
  if (k.shape == golem) {  // a block of a head with glowing eyes
    const double r = 4 * scale;
    p.rect(cx - r, Yy(0.13) - r, cx + r, Yy(0.13) + r * 0.8, C(k.ramp, std::max(0, k.shade - 1)));
    p.rect(cx - r * 0.6, Yy(0.13) - r * 0.2, cx - r * 0.2, Yy(0.13), C("fire", attack ? 0 : 3));
    p.rect(cx + r * 0.2, Yy(0.13) - r * 0.2, cx + r * 0.6, Yy(0.13), C("fire", attack ? 0 : 3));
    return;
  }
  draw_head(p, k, cx, Yy(0.13), 4.3 * scale * (k.shape == brute ? 0.85 : 1.0), attack);
}

void draw_ghost(const Pen &p, const Look &k, bool attack) {
  const int body = C(k.ramp, k.shade), edge = C(k.ramp, std::min(k.shade + 3, ramp_length(k.ramp) - 1));
  const double lean = attack ? 3 : 0;
  p.oval(16 + lean, 12, 8, 9, body);
  p.tri(8 + lean, 12, 24 + lean, 12, 16 + lean, 31, body);
  for (int i = 0; i < 4; i++) p.tri(8 + i * 4, 24, 12 + i * 4, 24, 10 + i * 4, 30, edge);
  p.oval(13 + lean, 10, 1.5, 2, dark);
  p.oval(19 + lean, 10, 1.5, 2, dark);
  p.oval(16 + lean, 16, attack ? 2.5 : 1.5, attack ? 2.5 : 1, dark);
  p.line(8 + lean, 14, 3 + lean * 2, attack ? 8 : 20, body);
  p.line(24 + lean, 14, 29 + lean, attack ? 8 : 20, body);
  if (k.head == skull) p.tri(6 + lean, 8, 26 + lean, 8, 16 + lean, -2, C("night", 12));  // a hood
  if (k.head == horns) draw_head(p, k, 16 + lean, 9, 5, attack);
}

void draw_beast(const Pen &p, const Look &k, bool attack) {
  const int body = C(k.ramp, k.shade), belly = C(k.ramp, std::max(0, k.shade - 3));
  const double lunge = attack ? 2 : 0;
  const bool bulky = k.ramp == std::string("brown") && k.shade >= 9;
  const double h = bulky ? 8 : 6;
  // Legs.
  for (int i = 0; i < 4; i++) {
    double lx = 7 + i * 5.5 + (i >= 2 ? lunge : 0);
    p.rect(lx, 20, lx + 2, 30, body);
  }
  if (k.tail) p.line(4, 17, 0, 24, body);
  else p.line(4, 16, 2, 12, body);
  p.oval(15, 18, 11, h, body);
  p.oval(15, 21, 8, h / 2, belly);
  if (k.head == skull) {
    for (int i = 0; i < 4; i++) p.line(9 + i * 4, 14, 9 + i * 4, 22, C("grey", 8));
    draw_head(p, k, 26 + lunge, 12, 4, attack);
    return;
  }
  if (k.head == human) {  // a centaur or a manticore: a person's upper body
    p.rect(21, 6, 26, 16, C("skin", 5));
    Look face = k;
    face.ramp = "skin", face.shade = 5;
    draw_head(p, face, 24 + lunge, 4, 3.2, attack);
    draw_gear(p, face.gear == no_gear ? Look{} : face, attack, 28, 12);
    return;
  }
  p.oval(25 + lunge, 12, 4.5, 4, body);
  p.oval(29 + lunge, 14, 2.5, 2, belly);
  if (!k.trunk) p.tri(22 + lunge, 9, 25 + lunge, 8, 22 + lunge, 4, body);
  p.dot(26 + lunge, 11, attack ? C("red", 6) : dark);
  if (attack) p.tri(27 + lunge, 15, 31, 15, 29, 18, C("red", 10));
  if (k.trunk) {  // a fan of an ear, a trunk hanging down and a tusk
    p.oval(22 + lunge, 12, 3.5, 5, C(k.ramp, std::min(k.shade + 2, ramp_length(k.ramp) - 1)));
    p.rect(27 + lunge, 13, 28.5 + lunge, 16, body);
    p.line(27.5 + lunge, 16, 28 + lunge + (attack ? 2 : 0), attack ? 8 : 27, body);
    p.line(28.5 + lunge, 16, 29 + lunge + (attack ? 2 : 0), attack ? 8 : 27, body);
    p.line(26 + lunge, 17, 29 + lunge, 21, C("grey", 1));
  } else if (k.horn) {
    p.tri(28 + lunge, 12, 30 + lunge, 12, 30 + lunge, 6, C("grey", 2));
  } else if (k.shade >= 8 && std::string(k.ramp) == "grey") {
    p.line(28 + lunge, 16, 31, 22, C("grey", 2));  // a tusk
  }
}

void draw_serpent(const Pen &p, const Look &k, bool attack) {
  const int body = C(k.ramp, k.shade), belly = C(k.ramp, std::max(0, k.shade - 3));
  if (k.head == snout) {  // a crocodile
    p.oval(14, 22, 13, 4, body);
    p.rect(22, 18, 31, 22, body);
    for (int i = 0; i < 6; i++) p.dot(6 + i * 3, 18, belly);
    if (attack) p.tri(24, 22, 31, 22, 31, 27, body);
    p.dot(25, 18, C("yellow", 12));
    return;
  }
  if (k.coils) {  // a coil on the ground, a neck rising in an S, a flickering tongue
    p.oval(13, 26, 11, 4.5, body);
    p.oval(13, 25, 6, 2, belly);
    p.oval(13, 24.5, 3, 1, body);
    p.tri(2, 26, 5, 24, 5, 28, body);
    const double reach = attack ? 5 : 0;
    for (int i = 0; i < 12; i++) {
      const double s = i / 11.0;
      p.oval(20 + reach * s + 4 * std::sin(s * 3.14159), 24 - s * (attack ? 15 : 12), 2.5, 2.5, body);
    }
    const double hx = 22 + reach, hy = attack ? 8 : 11;
    p.oval(hx + 2, hy, 4, 2.8, body);
    p.dot(hx + 3, hy - 1, C("yellow", 12));
    p.line(hx + 6, hy + 1, hx + (attack ? 10 : 8), hy + 1, C("red", 8));
    p.dot(hx + (attack ? 10 : 8), hy, C("red", 8));
    p.dot(hx + (attack ? 10 : 8), hy + 2, C("red", 8));
    if (k.head == human) draw_head(p, k, hx + 2, hy - 3, 3, attack);  // a naga
    return;
  }
  const bool low = has_word(k.ramp, "yellow") || has_word(k.ramp, "sand");
  for (int i = 0; i < 16; i++) {
    double t = i / 15.0;
    double x = 4 + t * 20;
    double y = 24 + 4 * std::sin(t * 6.28 + (attack ? 1.5 : 0)) - (low ? 0 : t * t * (attack ? 16 : 10));
    p.oval(x, y, 3, 3, body);
    p.dot(x, y + 2, belly);
  }
  double hx = 26, hy = low ? 24 : (attack ? 6 : 12);
  p.oval(hx, hy, 4, 3, body);
  p.dot(hx + 1, hy - 1, C("yellow", 12));
  if (attack) p.line(hx + 4, hy + 1, hx + 7, hy + 2, C("red", 8));
  if (k.head == human) {  // a naga
    Look face = k;
    draw_head(p, face, hx, hy - 4, 3, attack);
  }
}

void draw_bug(const Pen &p, const Look &k, bool attack) {
  const int body = C(k.ramp, k.shade), leg = C(k.ramp, std::min(k.shade + 3, ramp_length(k.ramp) - 1));
  const int pairs = k.six_legs ? 3 : 4;
  for (int i = 0; i < pairs; i++) {
    double lx = 9 + i * (k.six_legs ? 5 : 4);
    p.line(lx, 18, lx - 4, 28 - (i % 2) * 2, leg);
    p.line(lx + 1, 18, lx + 5, 28 - (i % 2) * 2, leg);
  }
  if (k.six_legs) {  // feelers
    const double hx = 21 + (attack ? 2 : 0);
    p.line(hx + 1, 15, hx + 5, 9, leg);
    p.line(hx + 2, 15, hx + 8, 11, leg);
  }
  p.oval(11, 18, 7, 5, body);
  p.oval(21 + (attack ? 2 : 0), 18, 4, 3.5, body);
  p.dot(23 + (attack ? 2 : 0), 17, C("red", 5));
  p.dot(22 + (attack ? 2 : 0), 16, C("red", 5));
  if (k.wings) {
    p.oval(10, 10, 6, 3, C("ice", 1));
    p.oval(16, 9, 5, 3, C("ice", 2));
  }
  if (k.ramp == std::string("red") || k.ramp == std::string("gold")) {  // claws and a sting
    p.line(24, 16, 30, attack ? 10 : 14, leg);
    p.line(4, 16, 2, 8, leg);
    p.line(2, 8, 8, attack ? 2 : 5, leg);
  }
  for (int i = 0; i < 3; i++) p.line(7 + i * 3, 15, 7 + i * 3, 21, leg);  // body segments
}

void draw_bird(const Pen &p, const Look &k, bool attack, bool leathery) {
  const int body = C(k.ramp, k.shade), wing = C(k.ramp, std::min(k.shade + 2, ramp_length(k.ramp) - 1));
  const double up = attack ? -6 : 0;
  if (leathery) {
    p.tri(15, 14, 1, 6 + up, 5, 22, wing);
    p.tri(17, 14, 31, 6 + up, 27, 22, wing);
    p.oval(16, 15, 4, 5, body);
    p.tri(13, 11, 15, 11, 13, 7, body);
    p.tri(17, 11, 19, 11, 19, 7, body);
    p.dot(14, 13, C("red", 5));
    p.dot(18, 13, C("red", 5));
    if (attack) p.rect(15, 17, 17, 18, eye_white);
    return;
  }
  p.line(13, 24, 12, 30, C("yellow", 11));
  p.line(17, 24, 18, 30, C("yellow", 11));
  p.oval(15, 19, 8, 6, body);
  p.tri(9, 17, 2, 10 + up, 18, 16, wing);
  p.oval(22, 11 + (attack ? 2 : 0), 4, 4, body);
  p.tri(25, 10 + (attack ? 2 : 0), 25, 13 + (attack ? 2 : 0), 30, 12 + (attack ? 3 : 0), C("yellow", 11));
  p.dot(23, 10 + (attack ? 2 : 0), dark);
  if (k.ramp == std::string("grey") && k.shade < 3) p.tri(21, 7, 23, 7, 22, 4, C("red", 7));  // a comb
}

void draw_dragon(const Pen &p, const Look &k, bool attack) {
  const int body = C(k.ramp, k.shade), belly = C("yellow", 9), wing = C(k.ramp, std::min(k.shade + 3, 15));
  const bool many_heads = k.head == no_head && (k.ramp == std::string("red") || k.ramp == std::string("green")) && k.shade == 9;
  p.line(8, 22, 0, 28, body);
  p.line(8, 23, 1, 29, body);
  p.oval(14, 20, 9, 6, body);
  p.oval(14, 23, 6, 2.5, belly);
  p.rect(8, 24, 10, 30, body);
  p.rect(17, 24, 19, 30, body);
  for (int i = 0; i < 3; i++) p.tri(9 + i * 3, 15, 12 + i * 3, 15, 10.5 + i * 3, 12, wing);  // spines
  if (k.wings) {  // a bat's wing: membrane between two bony fingers
    const double tip_y = attack ? 0 : 3;
    p.tri(16, 15, 7, tip_y, 2, 9, wing);
    p.tri(16, 15, 2, 9, 5, 16, wing);
    p.line(16, 15, 7, tip_y, dark);
    p.line(16, 15, 2, 9, dark);
  }
  int heads = many_heads ? 3 : 1;
  for (int i = 0; i < heads; i++) {
    double hx = 25 + (attack ? 2 : 0) - i * 3, hy = 9 + i * 4 - (heads > 1 ? 3 : 0);
    p.line(20, 17, hx - 2, hy + 2, body);
    p.line(21, 17, hx - 1, hy + 2, body);
    p.tri(hx - 2, hy - 1, hx, hy - 2, hx - 4, hy - 5, C("grey", 2));  // a horn
    p.oval(hx, hy, 3.5, 2.5, body);
    p.dot(hx + 1, hy - 1, C("yellow", 13));
    if (attack && i == 0) {
      p.tri(hx + 3, hy, hx + 9, hy - 3, hx + 9, hy + 3, C("fire", 1));
      p.tri(hx + 3, hy, hx + 7, hy - 2, hx + 7, hy + 2, C("fire", 4));
    }
  }
}

void draw_fish(const Pen &p, const Look &k, bool attack) {
  const int body = C(k.ramp, k.shade), fin = C(k.ramp, std::min(k.shade + 3, 15));
  const bool flat = k.ramp == std::string("night");  // a manta ray
  if (flat) {
    p.tri(16, 10, 1, 20, 31, 20, body);
    p.line(16, 20, 16, 30, fin);
    p.dot(13, 15, C("yellow", 12)), p.dot(19, 15, C("yellow", 12));
    return;
  }
  p.oval(15, 16, 10, 6, body);
  p.tri(5, 16, 0, 10, 0, 22, fin);
  p.tri(13, 10, 19, 10, 14, 4, fin);
  p.dot(21, 14, dark);
  if (attack) {
    p.tri(22, 17, 27, 15, 27, 20, eye_white);
    p.tri(23, 17, 26, 16, 26, 19, C("red", 10));
  }
}

void draw_tentacled(const Pen &p, const Look &k, bool attack) {
  const int body = C(k.ramp, k.shade), arm = C(k.ramp, std::min(k.shade + 2, 15));
  for (int i = 0; i < 6; i++) {
    double x = 6 + i * 4;
    double sway = std::sin(i * 1.7 + (attack ? 1 : 0)) * 3;
    p.line(x, 16, x + sway, 30, arm);
    p.line(x + sway, 30, x + sway + (attack ? 3 : 1), 31, arm);
  }
  p.oval(16, 12, 9, 8, body);
  p.oval(13, 9, 3, 2, C(k.ramp, std::max(0, k.shade - 2)));
  p.oval(12, 13, 1.5, 1.5, C("yellow", 12));
  p.oval(20, 13, 1.5, 1.5, C("yellow", 12));
}

void draw_blob(const Pen &p, const Look &k, bool attack) {
  const int body = C(k.ramp, k.shade), light = C(k.ramp, std::max(0, k.shade - 3));
  const double h = attack ? 11 : 9;
  if (k.ramp == std::string("grey") && k.shade == 5) {  // an oyster
    p.oval(16, 22, 12, 5, C("grey", 6));
    p.oval(16, 18 - (attack ? 3 : 0), 12, 5, C("grey", 4));
    p.oval(16, 21, 3, 3, eye_white);
    return;
  }
  p.oval(16, 31 - h, 13, h, body);
  p.rect(3, 28, 29, 31, body);
  p.oval(11, 31 - h * 1.4, 4, 2.5, light);
  if (k.ramp == std::string("grey") && k.shade == 1)  // stripes
    for (int i = 0; i < 5; i++) p.rect(5 + i * 5, 31 - h * 1.6, 6 + i * 5, 31, dark);
  p.oval(12, 31 - h, 1.5, 2, dark);
  p.oval(20, 31 - h, 1.5, 2, dark);
  if (attack) p.oval(16, 31 - h * 0.5, 4, 2, C(k.ramp, std::min(k.shade + 4, 15)));
}

void draw_orb(const Pen &p, const Look &k, bool attack) {
  const int n = ramp_length(k.ramp);
  const int r = attack ? 12 : 10;
  for (int i = 0; i < 5; i++) p.oval(16, 16, r - i * 2, r - i * 2, C(k.ramp, std::min(n - 1, k.shade + 2 - i)));
  // Swirl arms.
  for (int a = 0; a < 3; a++)
    for (int s = 0; s < 10; s++) {
      double ang = a * 2.094 + s * 0.3 + (attack ? 0.8 : 0);
      double rr = 4 + s * 1.2;
      p.dot(16 + std::cos(ang) * rr, 16 + std::sin(ang) * rr, C(k.ramp, std::max(0, k.shade - 3)));
    }
  p.oval(13, 14, 1.5, 1.5, C("yellow", 14));
  p.oval(19, 14, 1.5, 1.5, C("yellow", 14));
}

void draw_eye(const Pen &p, const Look &k, bool attack) {
  p.oval(16, 15, 11, 11, C(k.ramp, k.shade));
  p.oval(16, 15, 7, 6, eye_white);
  p.oval(16 + (attack ? 2 : 0), 15, 3.5, 3.5, C("red", 9));
  p.oval(16 + (attack ? 2 : 0), 15, 1.5, 1.5, dark);
  for (int i = 0; i < 5; i++) p.line(8 + i * 4, 24, 6 + i * 5, 31, C(k.ramp, k.shade + 2));
}

void draw_plant(const Pen &p, const Look &k, bool attack) {
  const int stem = C("brown", 8), leaf = C(k.ramp, k.shade), light = C(k.ramp, std::max(0, k.shade - 3));
  if (k.ramp == std::string("red") || k.ramp == std::string("sand")) {  // fungi and mushroom men
    p.rect(13, 16, 19, 31, C("sand", 2));
    p.oval(16, 14, 11, 6, C(k.ramp, k.shade));
    for (int i = 0; i < 5; i++) p.oval(9 + i * 3.5, 12 + (i % 2) * 2, 1, 1, C("grey", 0));
    p.dot(14, 22, dark), p.dot(18, 22, dark);
    if (attack) p.rect(15, 25, 17, 26, C("red", 11));
    return;
  }
  p.rect(14, 14, 18, 31, stem);
  p.line(14, 20, 4, attack ? 8 : 14, stem);
  p.line(18, 20, 28, attack ? 8 : 14, stem);
  p.oval(16, 10, 9, 8, leaf);
  p.oval(6, 12, 4, 3, leaf);
  p.oval(26, 12, 4, 3, leaf);
  p.oval(13, 7, 3, 2, light);
  if (k.head == human) {
    p.dot(14, 18, C("yellow", 13)), p.dot(18, 18, C("yellow", 13));
    p.rect(15, 22, 17, attack ? 24 : 22, dark);
  } else if (attack) {
    p.tri(10, 10, 22, 10, 16, 16, C("red", 8));  // jaws open
  }
}

void draw_body_part(const Pen &p, const Look &k, bool attack, const std::string &name) {
  const int flesh = C(k.ramp, k.shade), blood = C("red", 9);
  if (has_word(name, "headless") && !has_word(name, "panther") && !has_word(name, "centaur")) {
    Look body = k;
    body.shape = has_word(name, "fatman") ? brute : person;
    body.head = no_head;
    body.gear = has_word(name, "fighter") || has_word(name, "barbarian") ? sword : no_gear;
    draw_biped(p, body, attack);
    return;
  }
  if (has_word(name, "headless")) {
    Look beastly = k;
    beastly.head = no_head;
    beastly.ramp = has_word(name, "panther") ? "night" : "brown";
    draw_beast(p, beastly, attack);
    p.oval(26, 12, 3, 2, blood);
    return;
  }
  if (has_word(name, "head")) {
    p.oval(16, 18 - (attack ? 3 : 0), 9, 9, flesh);
    p.rect(11, 14, 14, 16, dark), p.rect(18, 14, 21, 16, dark);
    p.rect(12, 21, 20, attack ? 25 : 22, C("red", 11));
    for (int i = 0; i < 4; i++) p.dot(9 + i * 5, 27, blood);
    return;
  }
  if (has_word(name, "legs")) {
    p.rect(10, 14, 22, 17, blood);
    p.rect(10, 17, 14, 31, flesh);
    p.rect(18, 17, 22, 31 - (attack ? 4 : 0), flesh);
    return;
  }
  // Torsos, the mangled and the like: a lump of body with arms.
  p.oval(16, 18, 8, 9, flesh);
  p.line(8, 16, 2, attack ? 8 : 24, flesh);
  p.line(24, 16, 30, attack ? 8 : 24, flesh);
  for (int i = 0; i < 6; i++) p.dot(10 + hash_noise(i, k.seed, 4) % 12, 12 + hash_noise(i, k.seed, 5) % 14, blood);
}

void draw_frog(const Pen &p, const Look &k, bool attack) {
  const int body = C(k.ramp, k.shade);
  p.oval(15, 21, 11, 7, body);
  p.oval(7, 27, 5, 3, body);
  p.oval(24, 27, 5, 3, body);
  p.oval(11, 14, 3, 3, C("yellow", 12));
  p.oval(19, 14, 3, 3, C("yellow", 12));
  p.dot(11, 14, dark), p.dot(19, 14, dark);
  if (attack) p.line(15, 22, 30, 18, C("red", 8));
  else p.line(9, 22, 21, 22, dark);
  if (has_word(k.ramp, "green") && k.shade == 6)
    for (int i = 0; i < 5; i++) p.dot(9 + i * 3, 19 + (i % 2) * 3, C("yellow", 13));
}

void draw_thing(const Pen &p, const Look &k, bool attack, const std::string &name) {
  const int metal = C("grey", 3), wood = C("brown", 7), glow = C("sea", 11);
  double lift = attack ? -3 : 0;
  if (has_word(name, "mimic")) {
    p.rect(4, 12, 28, 30, wood);
    p.rect(4, 8 + (attack ? -4 : 0), 28, 13 + (attack ? -4 : 0), C("brown", 5));
    p.rect(14, 14, 18, 18, C("gold", 4));
    if (attack)
      for (int i = 0; i < 6; i++) p.tri(5 + i * 4, 12, 9 + i * 4, 12, 7 + i * 4, 16, eye_white);
    return;
  }
  if (has_word(name, "axe")) {
    p.line(8, 28 + lift, 22, 6 + lift, wood);
    p.oval(21, 8 + lift, 5, 4, metal);
  } else if (has_word(name, "sword")) {
    p.line(10, 28 + lift, 24, 4 + lift, metal);
    p.line(9, 20 + lift, 15, 24 + lift, C("gold", 5));
  } else if (has_word(name, "shield")) {
    p.rect(8, 4 + lift, 24, 24 + lift, metal);
    p.tri(8, 24 + lift, 24, 24 + lift, 16, 31 + lift, metal);
    p.rect(14, 8 + lift, 18, 24 + lift, C("red", 8));
  } else {  // a book
    p.rect(6, 10 + lift, 26, 26 + lift, C("purple", 9));
    p.rect(8, 12 + lift, 24, 24 + lift, C("sand", 1));
    p.line(16, 12 + lift, 16, 24 + lift, C("purple", 12));
  }
  p.oval(16, 16 + lift, 1.5, 1.5, glow);
  for (int i = 0; i < 5; i++) p.dot(4 + hash_noise(i, k.seed, 8) % 24, 4 + hash_noise(i, k.seed, 9) % 24, glow);
}

void draw_figure(BITMAP *b, const Look &k, bool attack, const std::string &name) {
  clear_to_color(b, 0);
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
    default: draw_biped(p, k, attack); break;
  }
  finish_figure(b, 0, 0, b->w, b->h);
}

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

std::vector<unsigned char> pixels_of(BITMAP *cell) {
  std::vector<unsigned char> pixels;
  for (int y = 0; y < cell->h; y++)
    for (int x = 0; x < cell->w; x++) pixels.push_back(static_cast<unsigned char>(getpixel(cell, x, y)));
  return pixels;
}

// Pictures already on the sheet, so that two kinds of their own cells never
// look the same: a figure that would repeat another is drawn a shade apart.
std::set<std::vector<unsigned char>> &drawn_pictures() {
  static std::set<std::vector<unsigned char>> drawn;
  return drawn;
}

void paint_cell(BITMAP *sheet, std::set<std::tuple<int, int, int, int>> &done, int kind, const Look &look,
                const std::string &name, int px, int py, int w, int h, bool attack) {
  if (!done.insert({px, py, w, h}).second) return;  // kinds on one cell share its pixels
  if (px < 0 || py < 0 || px + w > sheet->w || py + h > sheet->h) return;
  BITMAP *cell = create_bitmap_ex(8, w, h);
  Look shaded = look;
  constexpr int tries = 12;
  for (int attempt = 0; attempt < tries; attempt++) {
    draw_figure(cell, shaded, attack, name);
    if (!drawn_pictures().count(pixels_of(cell))) break;
    // Alternately lighter and darker, then in the clothes' colour.
    shaded.shade = look.shade + ((attempt % 2) ? -(attempt / 2 + 1) : attempt / 2 + 1);
    if (shaded.shade < 0 || attempt >= tries / 2) shaded.ramp = shaded.cloth, shaded.shade = look.shade;
    shaded.seed = look.seed + attempt + 1;
  }
  drawn_pictures().insert(pixels_of(cell));
  blit(cell, sheet, 0, 0, px, py, w, h);
  destroy_bitmap(cell);
}

// Nib the dreamling's cell and the one below it hold the heads and newest
// trails of the three balls the battle flies; together they are Nib, a
// dreamling seen as the wisps of a dream (art_effects.cpp draws them).
constexpr int nib_cell_x = 1920, nib_cell_y = 768;

void paint_creatures(BITMAP *sheet) {
  define_table();
  std::set<std::tuple<int, int, int, int>> done;
  done.insert({nib_cell_x, nib_cell_y, 32, 32});
  done.insert({nib_cell_x, nib_cell_y + 32, 32, 32});
  for (int kind = 0; kind < creature_template_count; kind++) {
    const CreatureTemplate &t = creature_templates[kind];
    if (!t.Name[0]) continue;
    std::string name = t.Name;
    for (char &c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    Look look = look_of(kind, t);
    int w, h;
    picture_size(t.Size, w, h);
    paint_cell(sheet, done, kind, look, name, 2 * t.ImageX, 2 * t.ImageY, w, h, false);
    if (t.AttackFrame) paint_cell(sheet, done, kind, look, name, 2 * t.ImageX, 2 * t.ImageY + h, w, h, true);
  }
  // Cells the arena's gladiators and the hired mercenaries take their
  // pictures from, and the fixed map pictures of a few big kinds: fighters
  // and figures of the same style, where no kind of the table stands.
  struct Extra {
    int x, y;  // units of 2 pixels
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
    CreatureTemplate t{};
    std::snprintf(t.Name, sizeof t.Name, "%s", e.as);
    Look look = look_of(600 + n++, t);
    paint_cell(sheet, done, 0, look, e.as, 2 * e.x, 2 * e.y, 32, 32, false);
    paint_cell(sheet, done, 0, look, e.as, 2 * e.x, 2 * e.y + 32, 32, 32, true);
  }
  // Fixed 32 x 32 map pictures (pixels) of kinds whose battle picture is bigger.
  static const struct {
    int px, py, kind;
  } map_pictures[] = {{2368, 912, 211}, {896, 400, 258}, {1792, 768, 285}, {1984, 928, 314},
                      {2080, 992, 465}, {2080, 960, 466}, {2112, 960, 467}, {1600, 1024, 481}, {1856, 800, 503}};
  for (const auto &m : map_pictures) {
    const CreatureTemplate &t = creature_templates[m.kind];
    std::string name = t.Name;
    for (char &c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    paint_cell(sheet, done, m.kind, look_of(m.kind, t), name, m.px, m.py, 32, 32, false);
  }
}

}  // namespace

SHEET_PAINTER(creatures, 40, paint_creatures);
