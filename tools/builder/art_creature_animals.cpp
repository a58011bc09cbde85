// Animals: four-legged beasts, serpents and worms, bugs, birds and bats,
// dragons, frogs, fish and the tentacled creatures of the sea.
#include <algorithm>
#include <cmath>
#include <string>

#include "art_creatures.h"

namespace creature_art {

// Paints a beast in profile, facing right, from back to front: the legs and tail go down first so
// that the body oval covers their roots, then the belly, then the head. A skull or a human head
// returns early, so such a beast gets none of the ear, trunk, horn or tusk code further down.
void draw_beast(const Pen &p, const Look &k, bool attack) {
  const int body = C(k.ramp, k.shade), belly = C(k.ramp, std::max(0, k.shade - 3));
  const double lunge = attack ? 2 : 0;
  // Wrapping the literal in std::string makes this a comparison of text even where the ramp is a C
  // string. A bulky beast gets a half-height of 8 instead of 6, so its back reaches y 10 rather
  // than y 12.
  const bool bulky = k.ramp == std::string("brown") && k.shade >= 9;
  const double h = bulky ? 8 : 6;
  // Legs.
  for (int i = 0; i < 4; i++) {
    // Only the front pair takes the lunge: it stands at x 18 and 23.5 at rest and at 20 and 25.5
    // in attack, while the hind pair stays at 7 and 12.5.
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
    // draw_head takes the skin colour from ramp and shade, so a copy is recoloured and the
    // caller's Look stays as it was.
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
  // Trunk, horn and small tusk exclude each other in this order, so a beast with both trunk and
  // horn set shows only the trunk.
  if (k.trunk) {  // a fan of an ear, a trunk hanging down and a tusk
    p.oval(22 + lunge, 12, 3.5, 5, C(k.ramp, std::min(k.shade + 2, ramp_length(k.ramp) - 1)));
    p.rect(27 + lunge, 13, 28.5 + lunge, 16, body);
    // y grows downwards, so ending at 8 throws the trunk up from its root at 16, where at rest it
    // hangs to 27. Two lines side by side give it thickness.
    p.line(27.5 + lunge, 16, 28 + lunge + (attack ? 2 : 0), attack ? 8 : 27, body);
    p.line(28.5 + lunge, 16, 29 + lunge + (attack ? 2 : 0), attack ? 8 : 27, body);
    p.line(26 + lunge, 17, 29 + lunge, 21, C("grey", 1));
  } else if (k.horn) {
    p.tri(28 + lunge, 12, 30 + lunge, 12, 30 + lunge, 6, C("grey", 2));
  } else if (k.shade >= 8 && std::string(k.ramp) == "grey") {
    p.line(28 + lunge, 16, 31, 22, C("grey", 2));  // a tusk
  }
}

// Chooses between three builds: the snout comes first, then coils, then a wavy body, so a snouted
// creature ignores coils. The curved bodies are strings of overlapping ovals with the head painted
// over the front end; move the end of the curve and the head together, or a gap opens.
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
    // Body colour, paler belly and body colour again, in ever smaller ovals, leave a pale ring
    // that reads as a loop.
    p.oval(13, 26, 11, 4.5, body);
    p.oval(13, 25, 6, 2, belly);
    p.oval(13, 24.5, 3, 1, body);
    p.tri(2, 26, 5, 24, 5, 28, body);
    const double reach = attack ? 5 : 0;
    for (int i = 0; i < 12; i++) {
      const double s = i / 11.0;
      // The sine is zero at both ends, so the neck bows to the right by up to 4 and still ends at
      // x 20 + reach. Dividing by 11.0 puts the twelfth oval at s = 1: (20, 12) at rest and (25,
      // 9) in attack, where the head overlaps it.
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
    // Squaring t lifts the front far more than the tail: halfway along, only a quarter of the 10
    // or 16 is taken off. At rest the last oval lies at about 24 - 10 = 14, close enough to meet
    // the head at y 12. Low serpents skip the lift, and their head stays at 24.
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
    // Each pass draws a left and a right leg, so 3 passes give six legs and 4 give eight. The
    // tighter spacing keeps the eight-legged roots between x 9 and 22, and odd passes end at y 26
    // instead of 28 to stagger the feet.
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

// The leathery form is a front view mirrored about x 16; the feathered one is a profile facing
// right. Only the wing tips use the negative offset, so they rise by 6 in attack while the wings
// stay joined to the body.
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
  // Here no_head does not mean headless: with a red or green ramp at shade 9 exactly it selects
  // three heads, and other dragons get one. Shifting that shade in the Look would quietly drop two
  // heads.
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
    // Both membrane triangles share the edge from (16, 15) to (2, 9), so no gap shows between
    // them, and a dark finger runs along it.
    p.tri(16, 15, 7, tip_y, 2, 9, wing);
    p.tri(16, 15, 2, 9, 5, 16, wing);
    p.line(16, 15, 7, tip_y, dark);
    p.line(16, 15, 2, 9, dark);
  }
  int heads = many_heads ? 3 : 1;
  for (int i = 0; i < heads; i++) {
    // Three heads step down and back: (25, 6), (22, 10) and (19, 14) at rest. A lone head sits at
    // (25, 9).
    double hx = 25 + (attack ? 2 : 0) - i * 3, hy = 9 + i * 4 - (heads > 1 ? 3 : 0);
    p.line(20, 17, hx - 2, hy + 2, body);
    p.line(21, 17, hx - 1, hy + 2, body);
    p.tri(hx - 2, hy - 1, hx, hy - 2, hx - 4, hy - 5, C("grey", 2));  // a horn
    p.oval(hx, hy, 3.5, 2.5, body);
    p.dot(hx + 1, hy - 1, C("yellow", 13));
    // Only the foremost head breathes fire. The second flame has the same slope as the first, 2
    // over 4 against 3 over 6, so it fills the near part and leaves the far end in the first
    // colour.
    if (attack && i == 0) {
      p.tri(hx + 3, hy, hx + 9, hy - 3, hx + 9, hy + 3, C("fire", 1));
      p.tri(hx + 3, hy, hx + 7, hy - 2, hx + 7, hy + 2, C("fire", 4));
    }
  }
}

void draw_fish(const Pen &p, const Look &k, bool attack) {
  const int body = C(k.ramp, k.shade), fin = C(k.ramp, std::min(k.shade + 3, 15));
  // The ramp alone marks a ray, which returns early and looks the same in both poses.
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
    // A step of 1.7 radians per arm keeps neighbours out of phase without random numbers. The
    // first arm hangs straight at rest and swings by 3 * sin(1), about 2.5, in attack. The body,
    // painted afterwards, hides the roots at y 16.
    double sway = std::sin(i * 1.7 + (attack ? 1 : 0)) * 3;
    p.line(x, 16, x + sway, 30, arm);
    p.line(x + sway, 30, x + sway + (attack ? 3 : 1), 31, arm);
  }
  p.oval(16, 12, 9, 8, body);
  p.oval(13, 9, 3, 2, C(k.ramp, std::max(0, k.shade - 2)));
  p.oval(12, 13, 1.5, 1.5, C("yellow", 12));
  p.oval(20, 13, 1.5, 1.5, C("yellow", 12));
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
  // The spots belong to one exact shade; a green frog one step off has none.
  if (has_word(k.ramp, "green") && k.shade == 6)
    for (int i = 0; i < 5; i++) p.dot(9 + i * 3, 19 + (i % 2) * 3, C("yellow", 13));
}

}  // namespace creature_art
