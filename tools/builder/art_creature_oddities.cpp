// Figures of no animal's build: blobs and shells, glowing orbs, floating
// eyes, plants and fungi, and the haunted things (mimics, flying weapons and
// books).
#include <algorithm>
#include <cmath>
#include <string>

#include "art_creatures.h"

namespace creature_art {

void draw_blob(const Pen &p, const Look &k, bool attack) {
  const int body = C(k.ramp, k.shade), light = C(k.ramp, std::max(0, k.shade - 3));
  const double h = attack ? 11 : 9;
  // One exact ramp and shade selects this shape, which returns before the blob code. In attack the
  // upper shell rises from y 18 to 15, and the white oval, painted last, stays in front of both
  // shells.
  if (k.ramp == std::string("grey") && k.shade == 5) {  // an oyster
    p.oval(16, 22, 12, 5, C("grey", 6));
    p.oval(16, 18 - (attack ? 3 : 0), 12, 5, C("grey", 4));
    p.oval(16, 21, 3, 3, eye_white);
    return;
  }
  // Centring at 31 - h keeps the bottom at y 31 whatever h is, so the attack pose swells only
  // upwards: the top moves from 13 to 9.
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
  // The largest disc must come first, or it would hide the others. Each next one is 2 smaller and
  // one index paler: shade 6 gives 8, 7, 6, 5, 4 from rim to centre if the ramp is long enough.
  for (int i = 0; i < 5; i++) p.oval(16, 16, r - i * 2, r - i * 2, C(k.ramp, std::min(n - 1, k.shade + 2 - i)));
  // Swirl arms.
  for (int a = 0; a < 3; a++)
    for (int s = 0; s < 10; s++) {
      // 2.094 is a third of a turn in radians, which spaces the three arms evenly. Their radius
      // runs from 4 to 14.8, so from s = 6 on the dots leave the resting disc of 10 as loose
      // wisps.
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
  // Iris and pupil must shift by the same 2, so that the gaze moves while the white stays put.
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
  // The face is tested before the attack pose, so a plant with a human head stretches its mouth
  // down to y 24 and never shows the jaws.
  if (k.head == human) {
    p.dot(14, 18, C("yellow", 13)), p.dot(18, 18, C("yellow", 13));
    p.rect(15, 22, 17, attack ? 24 : 22, dark);
  } else if (attack) {
    p.tri(10, 10, 22, 10, 16, 16, C("red", 8));  // jaws open
  }
}

// The name, not the Look, picks the object, and the first matching word wins; a name with none of
// these words becomes a book.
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
  // The last argument differs so that x and y are not the same number. The pose is not passed in,
  // so the sparks hold still while the object lifts.
  for (int i = 0; i < 5; i++) p.dot(4 + hash_noise(i, k.seed, 8) % 24, 4 + hash_noise(i, k.seed, 9) % 24, glow);
}

}  // namespace creature_art
