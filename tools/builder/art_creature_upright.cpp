// Upright figures (people, smallfolk, brutes, undead, golems and demons),
// with their heads and gear; ghosts; the severed parts of bodies.
#include <algorithm>
#include <string>

#include "art_creatures.h"

namespace creature_art {

// Draws the held item relative to the hand, so a caller only has to place the hand. A gear value
// without a case here draws nothing, which makes the call harmless for empty-handed figures.
void draw_gear(const Pen &p, const Look &k, bool attack, double hand_x, double hand_y) {
  const int metal = C("grey", 3), wood = C("brown", 7);
  switch (k.gear) {
    case sword:  // a broad bright blade over a gold guard
      if (attack) {
        p.line(hand_x, hand_y - 1, hand_x + 8, hand_y - 11, C("grey", 1));
        p.line(hand_x + 1, hand_y - 1, hand_x + 9, hand_y - 11, metal);
        // The guard runs down to the right, across a blade that runs up to the right, so it still
        // reads as a crosspiece once the sword is tilted.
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
      // In attack the base of the spearhead moves by 8, like the end of the shaft, but its point
      // by 9, so the head leans forward with the thrust.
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

// Builds a head around (cx, cy) with its measures as multiples of r, so one set of numbers serves
// figures of different sizes. Cases that end in break go on to the shared eyes, mouth, beard and
// headgear; those that return are complete as they stand and ignore beard, crown, hat and armour.
// A new head kind has to choose between the two.
void draw_head(const Pen &p, const Look &k, double cx, double cy, double r, bool attack) {
  const int skin = C(k.ramp, k.shade), light = C(k.ramp, std::max(0, k.shade - 2));
  switch (k.head) {
    case no_head:
      // The stump sits at 0.8 r below the centre, where a chin would be, so it meets the neck and
      // not the middle of the absent head.
      p.oval(cx, cy + r * 0.8, r * 0.8, r * 0.4, C("red", 9));  // the neck's stump
      return;
    case skull:
      p.oval(cx, cy, r, r, C("grey", 1));
      p.rect(cx - r * 0.5, cy - r * 0.2, cx - r * 0.2, cy + r * 0.1, dark);
      // Only the right-hand socket lights up in attack; the other stays dark.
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
      // The lock uses the same formula as the hair above, so the two match: seed 13 gives 3 + 13 %
      // 9 = 7 for both. Change them together.
      if (k.skirt) p.rect(cx - r * 1.1, cy - r * 0.5, cx - r * 0.7, cy + r * 1.2, C("gold", 3 + k.seed % 9));
      break;
  }
  const int eye = k.shape == demon || k.shape == ghost ? C("yellow", 14) : dark;
  // The eyes sit 0.35 r to the right but only 0.25 r to the left, which turns the face slightly
  // towards the weapon hand.
  p.dot(cx + r * 0.35, cy - r * 0.1, eye);
  p.dot(cx - r * 0.25, cy - r * 0.1, eye);
  if (attack) p.rect(cx - r * 0.1, cy + r * 0.4, cx + r * 0.5, cy + r * 0.6, C("red", 11));
  if (k.beard) p.oval(cx, cy + r * 0.9, r * 0.8, r * 0.7, C("brown", 4 + k.seed % 8));
  // One piece of headgear at most: a crown beats a hat, and a hat beats the helmet that armour
  // brings.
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
  // The feet stay at y 31 and only the top moves: a scale of 1 puts it at 3, smallfolk at 31 - 21
  // = 10, and brutes at -1.2, above the zero row, though their head centre still lands near y 3.
  const double base = 31, top = base - 28 * scale;
  // Maps 0 to the top of the figure and 1 to its feet. The hips at 0.62 come to about y 20.4 for a
  // person and 23 for smallfolk.
  auto Yy = [&](double f) { return top + (base - top) * f; };
  const double cx = 15, w = (k.shape == brute || k.shape == golem ? 7.5 : 6) * scale;
  int body = C(k.ramp, k.shade);
  int cloth = C(k.cloth, k.cloth_shade);
  // The order of these tests matters, as later ones overwrite earlier ones. Armour comes last, so
  // an armoured zombie, golem or demon gets a grey torso in place of its own colour.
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
    // The hem flares one pixel past the torso on both sides. The point at 0.35 lies under the
    // torso, which is painted later and reaches down to 0.64.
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
    // The modulo needs whole numbers, hence the cast. With w = 6 it is 13, so remainders of 0 to
    // 12 spread the wounds over x 9 to 21, the full width of the torso; the height steps down
    // evenly from 0.3 to 0.55.
    if (k.shape == zombie)
      for (int i = 0; i < 6; i++) p.dot(cx - w + hash_noise(i, k.seed, 3) % int(2 * w + 1), Yy(0.3 + 0.05 * i), C("red", 9));
  }
  // Arms: the weapon arm reaches forward in the attack pose.
  const double arm = k.shape == skeleton ? 1 : (k.shape == brute || k.shape == golem ? 2.5 : 1.6);
  // Only a robe or armour has sleeves; in other clothes the arms show the figure's own colour, as
  // the hands do.
  const int arm_colour = k.shape == skeleton ? body : (k.robe || k.armour ? cloth : C(k.ramp, k.shade));
  // For a person the hand moves from about (22, 19) at rest to (26, 11) in attack. The arm, the
  // hand and the gear share this point, so the weapon stays in the grip.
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
  // A shield on the other arm, for those with both armour and a sword. It reads k.cloth directly
  // because armour has replaced the local cloth with grey, so this is where the figure's own
  // colour shows.
  if (k.armour && k.gear == sword) p.oval(cx - w - 2, Yy(0.5), 2.5 * scale, 3.5 * scale, C(k.cloth, k.cloth_shade));
  // Returning here means a golem never reaches draw_head, so its head kind, beard, crown and hat
  // have no effect.
  if (k.shape == golem) {  // a block of a head with glowing eyes
    const double r = 4 * scale;
    p.rect(cx - r, Yy(0.13) - r, cx + r, Yy(0.13) + r * 0.8, C(k.ramp, std::max(0, k.shade - 1)));
    p.rect(cx - r * 0.6, Yy(0.13) - r * 0.2, cx - r * 0.2, Yy(0.13), C("fire", attack ? 0 : 3));
    p.rect(cx + r * 0.2, Yy(0.13) - r * 0.2, cx + r * 0.6, Yy(0.13), C("fire", attack ? 0 : 3));
    return;
  }
  // The 0.85 offsets a brute's larger scale: 4.3 * 1.15 * 0.85 is about 4.2, roughly a person's
  // 4.3, so the head looks small on the wider body.
  draw_head(p, k, cx, Yy(0.13), 4.3 * scale * (k.shape == brute ? 0.85 : 1.0), attack);
}

void draw_ghost(const Pen &p, const Look &k, bool attack) {
  const int body = C(k.ramp, k.shade), edge = C(k.ramp, std::min(k.shade + 3, ramp_length(k.ramp) - 1));
  const double lean = attack ? 3 : 0;
  p.oval(16 + lean, 12, 8, 9, body);
  p.tri(8 + lean, 12, 24 + lean, 12, 16 + lean, 31, body);
  // Neighbouring points share their corners, at x 8, 12, 16, 20 and 24, which gives an unbroken
  // ragged fringe.
  for (int i = 0; i < 4; i++) p.tri(8 + i * 4, 24, 12 + i * 4, 24, 10 + i * 4, 30, edge);
  p.oval(13 + lean, 10, 1.5, 2, dark);
  p.oval(19 + lean, 10, 1.5, 2, dark);
  p.oval(16 + lean, 16, attack ? 2.5 : 1.5, attack ? 2.5 : 1, dark);
  p.line(8 + lean, 14, 3 + lean * 2, attack ? 8 : 20, body);
  p.line(24 + lean, 14, 29 + lean, attack ? 8 : 20, body);
  // The hood's lower edge at y 8 just touches the top of the eyes, which are centred at 10 with a
  // half-height of 2, so it can be painted last without hiding the face.
  if (k.head == skull) p.tri(6 + lean, 8, 26 + lean, 8, 16 + lean, -2, C("night", 12));  // a hood
  if (k.head == horns) draw_head(p, k, 16 + lean, 9, 5, attack);
}

// Chooses the part by words in the name; the first match returns, and a name that matches nothing
// falls through to the lump at the end. The two tests for headless work as a pair: the first takes
// the upright figures, leaving panthers and centaurs to the second.
void draw_body_part(const Pen &p, const Look &k, bool attack, const std::string &name) {
  const int flesh = C(k.ramp, k.shade), blood = C("red", 9);
  if (has_word(name, "headless") && !has_word(name, "panther") && !has_word(name, "centaur")) {
    Look body = k;
    // Setting the shape and the head on a copy lets draw_biped do the work and end in draw_head's
    // neck stump. The shape is replaced outright, so the golem branch, which skips draw_head,
    // cannot be taken.
    body.shape = has_word(name, "fatman") ? brute : person;
    body.head = no_head;
    // Both name tests bind before the conditional, so either word gives a sword. Other names lose
    // whatever gear the Look carried.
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
    // Only the right leg kicks: its foot rises from y 31 to 27 in attack.
    p.rect(18, 17, 22, 31 - (attack ? 4 : 0), flesh);
    return;
  }
  // Torsos, the mangled and the like: a lump of body with arms.
  p.oval(16, 18, 8, 9, flesh);
  p.line(8, 16, 2, attack ? 8 : 24, flesh);
  p.line(24, 16, 30, attack ? 8 : 24, flesh);
  // Separate last arguments keep x and y from being the same number, and the seed varies the
  // pattern between creatures while both poses share it. The remainders reach at most x 21 and y
  // 25, inside the lump's extent of 24 and 27.
  for (int i = 0; i < 6; i++) p.dot(10 + hash_noise(i, k.seed, 4) % 12, 12 + hash_noise(i, k.seed, 5) % 14, blood);
}

}  // namespace creature_art
