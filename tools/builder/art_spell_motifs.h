// What the spell icons' painters share: the tones of the elements, the
// plain colours of a tone, and the motifs a spell's picture is drawn with
// (each draws an icon in a tone, in one of its variants). The table of which
// spell takes which motif is in art_spell_icons.cpp.
#pragma once

#include "art_spell_shapes.h"

namespace spell_art {

inline constexpr double pi = 3.14159265358979;

// The elements' tones, light end first.
inline constexpr Tone fire{"fire", 0, 7};
inline constexpr Tone ember{"warm", 3, 13};
inline constexpr Tone cold{"ice", 0, 12};
inline constexpr Tone shock{"yellow", 15, 9};
inline constexpr Tone holy{"gold", 0, 10};
inline constexpr Tone blood{"red", 2, 15};
inline constexpr Tone poison{"green", 2, 14};
inline constexpr Tone mana{"blue", 0, 11};
inline constexpr Tone mind{"purple", 0, 12};
inline constexpr Tone bone{"grey", 1, 9};
inline constexpr Tone stone{"grey", 4, 13};
inline constexpr Tone earth{"brown", 2, 14};
inline constexpr Tone water{"blue", 1, 10};
inline constexpr Tone leaf{"green", 0, 13};
inline constexpr Tone steel{"grey", 0, 9};
inline constexpr Tone skin{"skin", 0, 12};
inline constexpr Tone shadow{"purple", 8, 15};
inline constexpr Tone storm_cloud{"grey", 7, 14};
inline constexpr Tone rose{"red", 0, 8};

inline int o() { return dark_outline(); }
inline int bright(const Tone &t) { return colour_of(t.ramp, t.light); }
inline int mid(const Tone &t) { return colour_of(t.ramp, (t.light + t.dark) / 2); }

using Motif = void (*)(const Icon &, const Tone &, int);

// The elements (art_spell_elements.cpp).
void dart(const Icon &ic, const Tone &t, int variant);
void bolt(const Icon &ic, const Tone &t, int variant);
void ball(const Icon &ic, const Tone &t, int variant);
void storm(const Icon &ic, const Tone &t, int variant);
void shield(const Icon &ic, const Tone &t, int variant);
void armour(const Icon &ic, const Tone &t, int variant);
void fire_row(const Icon &ic, const Tone &t, int variant);
void stone_wall(const Icon &ic, const Tone &t, int variant);
void ground(const Icon &ic, const Tone &t, int variant);
void web(const Icon &ic, const Tone &t, int variant);
void food(const Icon &ic, const Tone &t, int variant);
void cloud(const Icon &ic, const Tone &t, int variant);
void roots(const Icon &ic, const Tone &t, int variant);
void rock(const Icon &ic, const Tone &t, int variant);
void lightning(const Icon &ic, const Tone &t, int variant);
void fire_great(const Icon &ic, const Tone &t, int variant);

// The body and death (art_spell_body.cpp).
void heal(const Icon &ic, const Tone &t, int variant);
void drops(const Icon &ic, const Tone &t, int variant);
void slashes(const Icon &ic, const Tone &t, int variant);
void blood_magic(const Icon &ic, const Tone &t, int variant);
void hands(const Icon &ic, const Tone &t, int variant);
void weapon(const Icon &ic, const Tone &t, int variant);
void arm(const Icon &ic, const Tone &t, int variant);
void heart(const Icon &ic, const Tone &t, int variant);
void ankh(const Icon &ic, const Tone &t, int variant);
void heroism(const Icon &ic, const Tone &t, int variant);
void death(const Icon &ic, const Tone &t, int variant);

// The mind, the senses and light (art_spell_mind.cpp).
void head(const Icon &ic, const Tone &t, int variant);
void moon(const Icon &ic, const Tone &t, int variant);
void hourglass(const Icon &ic, const Tone &t, int variant);
void boot(const Icon &ic, const Tone &t, int variant);
void feather(const Icon &ic, const Tone &t, int variant);
void invisible_figure(const Icon &ic, const Tone &t, int variant);
void eye(const Icon &ic, const Tone &t, int variant);
void ear(const Icon &ic, const Tone &t, int variant);
void magnifier(const Icon &ic, const Tone &t, int variant);
void target(const Icon &ic, const Tone &t, int variant);
void light(const Icon &ic, const Tone &t, int variant);
void rainbow(const Icon &ic, const Tone &t, int variant);
void mushroom(const Icon &ic, const Tone &t, int variant);

// Travel, summoning and unmaking (art_spell_arcane.cpp).
void portal(const Icon &ic, const Tone &t, int variant);
void transfer(const Icon &ic, const Tone &t, int variant);
void gate(const Icon &ic, const Tone &t, int variant);
void cage(const Icon &ic, const Tone &t, int variant);
void summon(const Icon &ic, const Tone &t, int variant);
void unmake(const Icon &ic, const Tone &t, int variant);
void wand(const Icon &ic, const Tone &t, int variant);

}  // namespace spell_art
