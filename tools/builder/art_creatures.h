// What the creature painters share: a figure's look (its shape, colours and
// gear, read from the kind's name), a pen on a 32 x 32 design grid scaled to
// the picture, and the drawing of each shape. art_creatures.cpp reads the
// looks and paints the sheet; the shapes are drawn in art_creature_upright.cpp
// (people, undead, ghosts and body parts), art_creature_animals.cpp (beasts,
// serpents, bugs, birds, dragons and sea creatures) and
// art_creature_oddities.cpp (blobs, orbs, eyes, plants and haunted things).
#pragma once

#include <allegro.h>

#include <algorithm>
#include <string>

#include "art_tools.h"

namespace creature_art {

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

// A word or phrase of the name, whole ("rat" is not in "ratchyr" nor in
// "pirate"); "=x" asks for the whole name.
bool has_word(const std::string &name, const char *word);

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

inline int C(const char *ramp, int k) { return ramp_colour(ramp, k); }
constexpr int eye_white = 128;
constexpr int dark = outline_colour;

// The gear in the hand at (hand_x, hand_y), and a head centred on (cx, cy).
void draw_gear(const Pen &p, const Look &k, bool attack, double hand_x, double hand_y);
void draw_head(const Pen &p, const Look &k, double cx, double cy, double r, bool attack);

// One figure of each shape, normal or attacking; bats are leathery birds.
void draw_biped(const Pen &p, const Look &k, bool attack);
void draw_ghost(const Pen &p, const Look &k, bool attack);
void draw_body_part(const Pen &p, const Look &k, bool attack, const std::string &name);
void draw_beast(const Pen &p, const Look &k, bool attack);
void draw_serpent(const Pen &p, const Look &k, bool attack);
void draw_bug(const Pen &p, const Look &k, bool attack);
void draw_bird(const Pen &p, const Look &k, bool attack, bool leathery);
void draw_dragon(const Pen &p, const Look &k, bool attack);
void draw_fish(const Pen &p, const Look &k, bool attack);
void draw_tentacled(const Pen &p, const Look &k, bool attack);
void draw_frog(const Pen &p, const Look &k, bool attack);
void draw_blob(const Pen &p, const Look &k, bool attack);
void draw_orb(const Pen &p, const Look &k, bool attack);
void draw_eye(const Pen &p, const Look &k, bool attack);
void draw_plant(const Pen &p, const Look &k, bool attack);
void draw_thing(const Pen &p, const Look &k, bool attack, const std::string &name);

}  // namespace creature_art
