#include "samples.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int rate = 22050;
constexpr double pi = 3.14159265358979;
constexpr double longest = 0.49;  // seconds; every sample stays under half a second

struct Noise {
  std::uint32_t s;
  double next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<double>(s >> 8) / 8388608.0 - 1.0;
  }
};

// A one-pole low-pass over a signal.
struct LowPass {
  double y = 0;
  double run(double x, double a) { return y += a * (x - y); }
};

// A two-pole resonance at a frequency: the formants of voices and the body
// of wood and metal.
struct Resonator {
  double y1 = 0, y2 = 0;
  double run(double x, double f, double bandwidth) {
    const double r = std::exp(-pi * bandwidth / rate);
    const double y = (1 - r) * x + 2 * r * std::cos(2 * pi * f / rate) * y1 - r * r * y2;
    y2 = y1, y1 = y;
    return y;
  }
};

// A phase in cycles, advanced by a frequency that may change every sample.
struct Phase {
  double p = 0;
  double step(double f) { return p += f / rate; }
  double sine() const { return std::sin(2 * pi * p); }
  double saw() const { return (p - std::floor(p)) * 2 - 1; }
  double square() const { return p - std::floor(p) < 0.5 ? 1 : -1; }
};

double envelope(double t, double dur, double attack, double decay_power) {
  if (t < attack) return t / attack;
  const double u = (t - attack) / (dur - attack);
  return u >= 1 ? 0 : std::pow(1 - u, decay_power);
}

// Everything one recipe keeps from sample to sample.
struct Voice {
  double pitch = 1, dur = 0;
  Noise noise{1};
  LowPass lp, lp2;
  Resonator r1, r2, r3;
  Phase ph, ph2, ph3;
  double held = 0;  // a value a recipe holds for a while (a crackle's level)
  // A voiced sound: a buzzing pulse at f0 through three formants.
  double vowel(double f0, double f1, double f2, double f3, double breath) {
    ph.step(f0);
    const double source = ph.saw() * 0.7 + noise.next() * breath;
    return r1.run(source, f1, 90) * 1.0 + r2.run(source, f2, 120) * 0.6 + r3.run(source, f3, 200) * 0.3;
  }
};

using Recipe = double (*)(Voice &v, double t, double u);

double click(Voice &v, double t, double) {
  return v.noise.next() * envelope(t, v.dur, 0.001, 6) * 0.8 +
         std::sin(2 * pi * 1800 * v.pitch * t) * envelope(t, v.dur, 0.001, 8) * 0.4;
}

// A blunt blow: a falling low tone in a burst of dull noise.
double thud(Voice &v, double t, double u) {
  v.ph.step(140 * v.pitch * (1 - 0.6 * u));
  return (v.ph.sine() * 0.9 + v.lp.run(v.noise.next(), 0.08) * 1.5) * envelope(t, v.dur, 0.002, 3);
}

// Steel on steel: a bright strike and inharmonic partials ringing out, the
// higher ones dying first.
double clang(Voice &v, double t, double) {
  static const double ratios[] = {1.0, 2.76, 5.40, 8.93};
  double x = 0;
  for (int k = 0; k < 4; ++k)
    x += std::sin(2 * pi * 520 * v.pitch * ratios[k] * t + k) * std::exp(-t * (9 + k * 7)) / (1 + k * 0.6);
  return x * 0.8 + v.noise.next() * std::exp(-t * 90) * 0.9;
}

// A wooden knock: a door falling shut against its frame.
double knock(Voice &v, double t, double) {
  const double hit = v.noise.next() * (t < 0.004 ? 1 : std::exp(-(t - 0.004) * 400));
  return (v.r1.run(hit, 170 * v.pitch, 30) * 6 + v.r2.run(hit, 410 * v.pitch, 60) * 3) * envelope(t, v.dur, 0.001, 2);
}

double swish(Voice &v, double t, double u) {
  const double a = std::fmin(0.9, 0.05 + 0.4 * std::sin(pi * u) * v.pitch);
  (void)t;
  return (v.noise.next() - v.lp.run(v.noise.next(), a)) * std::sin(pi * u);
}

// A bell: a tone with two soft overtones, struck and fading.
double chime(Voice &v, double t, double) {
  const double f = 880 * v.pitch;
  return (std::sin(2 * pi * f * t) * 0.5 + std::sin(2 * pi * f * 2.01 * t) * 0.25 + std::sin(2 * pi * f * 3.02 * t) * 0.12) *
         envelope(t, v.dur, 0.005, 2);
}

// A blessing: bells climbing a bright chord, each ringing on under the next.
double sparkle(Voice &v, double t, double) {
  static const double steps[] = {1.0, 1.26, 1.5, 2.0, 2.52};
  double x = 0;
  for (int k = 0; k < 5; ++k) {
    const double start = k * 0.06;
    if (t < start) break;
    const double s = t - start;
    x += std::sin(2 * pi * 1046 * v.pitch * steps[k] * s) * std::exp(-s * 7) * 0.3;
  }
  return x + v.noise.next() * 0.04 * std::sin(pi * t / v.dur);
}

double magic(Voice &v, double t, double u) {
  const double f = 880 * v.pitch;
  double x = std::sin(2 * pi * f * t) * 0.5 + std::sin(2 * pi * f * 2.01 * t) * 0.25 + std::sin(2 * pi * f * 3.02 * t) * 0.12;
  x = x * (0.6 + 0.4 * std::sin(2 * pi * 9 * t)) + std::sin(2 * pi * f * (1.5 + u) * t) * 0.2;
  return x * envelope(t, v.dur, 0.005, 2);
}

// A summoning: a deep chord swelling up from nothing under a rising shimmer.
double summon(Voice &v, double t, double u) {
  const double f = 110 * v.pitch;
  double x = 0;
  for (double r : {1.0, 1.5, 2.0, 3.0}) x += std::sin(2 * pi * f * r * t + r) * 0.25;
  x += std::sin(2 * pi * f * (8 + 8 * u) * t) * 0.12 * (0.5 + 0.5 * std::sin(2 * pi * 13 * t));
  return x * std::sin(pi * u) * (u < 0.7 ? u / 0.7 : 1);
}

// A spell going wrong: a tone sagging away in sputters.
double fizzle(Voice &v, double t, double u) {
  v.ph.step(600 * v.pitch * (1 - 0.75 * u));
  if (v.noise.next() > 0.9) v.held = 1 - v.held;
  const double sputter = 0.3 + 0.7 * v.held;
  return (v.ph.square() * 0.35 + v.noise.next() * 0.25) * sputter * envelope(t, v.dur, 0.01, 1.2);
}

// A footfall: a soft low thump and the crunch of grit under it.
double step(Voice &v, double t, double) {
  v.ph.step(90 * v.pitch);
  return v.ph.sine() * std::exp(-t * 60) * 0.8 + v.lp.run(v.noise.next(), 0.25 * v.pitch) * 1.8 * envelope(t, v.dur, 0.003, 4);
}

double growl(Voice &v, double t, double) {
  v.ph.step(90 * v.pitch * (1 + 0.15 * std::sin(2 * pi * 5 * t)));
  const double rough = v.lp.run(v.noise.next(), 0.2);
  return v.lp2.run(v.ph.saw() * (0.7 + 0.6 * rough), 0.25) * 1.6 * envelope(t, v.dur, 0.04, 1.2);
}

double roar(Voice &v, double t, double) {
  v.ph.step(70 * v.pitch * (1 + 0.15 * std::sin(2 * pi * 5 * t)));
  const double rough = v.lp.run(v.noise.next(), 0.2);
  return v.lp2.run(v.ph.saw() * (0.7 + 0.6 * rough), 0.4) * 1.6 * envelope(t, v.dur, 0.04, 1.2) +
         v.lp.run(v.noise.next(), 0.3) * 0.5 * envelope(t, v.dur, 0.04, 1);
}

// A hound's snarl: a rasping voice shaken fast, rising and falling.
double snarl(Voice &v, double t, double u) {
  const double f0 = 130 * v.pitch * (1 + 0.4 * std::sin(pi * u)) * (1 + 0.08 * std::sin(2 * pi * 31 * t));
  return v.vowel(f0, 600 * v.pitch, 1100 * v.pitch, 2400, 0.6) * 3 * envelope(t, v.dur, 0.02, 1.5);
}

// A frog's croak: two bursts of slow clicks through a hollow throat.
double croak(Voice &v, double t, double u) {
  const double gate = u < 0.42 || (u > 0.55 && u < 0.95) ? 1 : 0;
  v.ph.step(38 * v.pitch);
  const double pulse = v.ph.p - std::floor(v.ph.p) < 0.15 ? 1 : 0;
  return (v.r1.run(pulse, 380 * v.pitch, 80) * 3 + v.r2.run(pulse, 1150 * v.pitch, 150) * 1.5) * gate *
         envelope(t, v.dur, 0.01, 0.8);
}

// A slime's gurgle: bubbles rising one after another.
double gurgle(Voice &v, double t, double) {
  const double period = 0.055;
  const double s = std::fmod(t, period) / period;
  const int bubble = static_cast<int>(t / period);
  const double f = (180 + (bubble * 97 % 160)) * v.pitch * (1 + 1.2 * s);
  v.ph.step(f);
  return v.ph.sine() * std::exp(-s * 4) * 0.8 * envelope(t, v.dur, 0.01, 1) + v.lp.run(v.noise.next(), 0.05) * 0.6;
}

// A gremlin's chitter: quick squeaks tumbling over each other.
double chitter(Voice &v, double t, double) {
  const double period = 0.045;
  const double s = std::fmod(t, period) / period;
  const int squeak = static_cast<int>(t / period);
  v.ph.step((1500 + (squeak * 331 % 700)) * v.pitch * (1.2 - 0.4 * s));
  return v.ph.sine() * (s < 0.6 ? std::sin(pi * s / 0.6) : 0) * 0.8 * envelope(t, v.dur, 0.005, 0.7);
}

// The undead's moan: a slow hollow "ooh" wavering under a breath.
double moan(Voice &v, double t, double u) {
  const double f0 = 105 * v.pitch * (1 + 0.06 * std::sin(2 * pi * 4 * t) - 0.15 * u);
  return v.vowel(f0, 320, 800, 2300, 0.5) * 3 * (u < 0.3 ? u / 0.3 : std::pow(1 - (u - 0.3) / 0.7, 0.8));
}

// A goblin's cackle: a high "heh-heh-heh".
double cackle(Voice &v, double t, double u) {
  const double gate = std::sin(2 * pi * 9 * t) > -0.1 ? 1 : 0;
  const double f0 = 330 * v.pitch * (1.1 - 0.2 * u);
  return v.vowel(f0, 650 * v.pitch, 1700 * v.pitch, 2700, 0.4) * gate * 3 * envelope(t, v.dur, 0.01, 1);
}

// A kobold's yap: two short yelps dropping in pitch.
double yap(Voice &v, double t, double u) {
  const double part = u < 0.45 ? u / 0.45 : (u - 0.55) / 0.45;
  if (u >= 0.45 && u < 0.55) return 0;
  const double f0 = 520 * v.pitch * (1.3 - 0.5 * part);
  (void)t;
  return v.vowel(f0, 900 * v.pitch, 1600 * v.pitch, 2900, 0.3) * 3 * std::sin(pi * part);
}

// A fighter's shout: a hard "hah!" falling away.
double cry(Voice &v, double t, double u) {
  const double f0 = 190 * v.pitch * (1.15 - 0.3 * u);
  return v.vowel(f0, 750, 1250, 2600, 0.2) * 3 * envelope(t, v.dur, 0.015, 1.6);
}

// A scream of pain: a voice leaping up into a strained "aah" and breaking.
double scream(Voice &v, double t, double u) {
  const double rise = u < 0.15 ? u / 0.15 : 1 - 0.35 * (u - 0.15);
  const double f0 = 420 * v.pitch * (0.6 + 0.4 * rise) * (1 + 0.03 * std::sin(2 * pi * 7 * t));
  return v.vowel(f0, 900 * v.pitch, 1400 * v.pitch, 2900, 0.3) * 3 * envelope(t, v.dur, 0.02, 1.3);
}

// Lightning: a falling buzz torn by crackles.
double zap(Voice &v, double t, double u) {
  v.ph.step(1200 * v.pitch * (1 - 0.8 * u));
  if (v.noise.next() > 0.97) v.held = v.noise.next() > 0 ? 1 : 0.2;
  return (v.ph.square() * 0.4 + v.noise.next() * 0.7 * v.held) * envelope(t, v.dur, 0.002, 2);
}

double boom(Voice &v, double t, double u) {
  v.ph.step(60 * v.pitch * (1 - 0.5 * u));
  return (v.ph.sine() * 0.6 + v.lp.run(v.noise.next(), 0.05 + 0.2 * (1 - u)) * 2.2) * envelope(t, v.dur, 0.003, 2);
}

// Breath of fire: a rushing roar swelling and fading, with a rumble under it.
double breath(Voice &v, double t, double u) {
  const double centre = (500 + 900 * std::sin(pi * u)) * v.pitch;
  const double rush = v.r1.run(v.noise.next(), centre, 600) * 4;
  v.ph.step(55 * v.pitch);
  return (rush + v.ph.sine() * 0.3 + v.lp.run(v.noise.next(), 0.04) * 1.2) * std::sin(pi * u) *
         envelope(t, v.dur, 0.05, 0.6);
}

double squish(Voice &v, double t, double u) {
  v.ph.step(300 * v.pitch * (1 - 0.7 * u));
  const double p = 2 * pi * v.ph.p;
  return (std::sin(p + 2 * std::sin(p * 0.5)) * 0.5 + v.lp.run(v.noise.next(), 0.15) * 0.8) * envelope(t, v.dur, 0.005, 2);
}

// A hinge: a rasping train of short pulses, rising.
double creak(Voice &v, double t, double u) {
  v.ph.step(180 * v.pitch * (1 + 0.5 * u));
  v.ph2.step(35);
  const double p = 2 * pi * v.ph.p;
  return (std::sin(p) * 0.4 + std::sin(p * 2.7) * 0.2) * (0.5 + 0.5 * v.ph2.sine()) * envelope(t, v.dur, 0.02, 1);
}

// Wood giving way: a burst of noise, a low crack and splinters after it.
double crash(Voice &v, double t, double) {
  double x = (v.noise.next() * 0.7 + v.lp.run(v.noise.next(), 0.1) * 1.5) * envelope(t, v.dur, 0.001, 2.5);
  v.ph.step(110 * v.pitch);
  x += v.ph.sine() * 0.4 * envelope(t, v.dur, 0.001, 4);
  if (t > 0.05 && v.noise.next() > 0.995) v.held = 1;
  v.held *= 0.993;
  return x + v.r1.run(v.noise.next() * v.held, 2400 * v.pitch, 400) * 2;
}

double buzz(Voice &v, double t, double u) {
  v.ph.step(160 * v.pitch * (1 - 0.4 * u));
  return v.ph.saw() * 0.5 * envelope(t, v.dur, 0.01, 1);
}

double twang(Voice &v, double t, double) {
  v.ph.step(330 * v.pitch * (1 + 0.02 * std::exp(-t * 30)));
  const double p = 2 * pi * v.ph.p;
  return (std::sin(p) * 0.6 + std::sin(2 * p) * 0.3) * envelope(t, v.dur, 0.001, 3) +
         v.noise.next() * 0.3 * envelope(t, 0.03, 0.001, 2);
}

struct Named {
  const char *name;
  double dur;
  Recipe make;
};
const Named recipes[] = {
    {"click", 0.05, click},     {"thud", 0.22, thud},       {"clang", 0.40, clang},   {"knock", 0.25, knock},
    {"swish", 0.25, swish},     {"step", 0.12, step},       {"squish", 0.25, squish}, {"creak", 0.40, creak},
    {"crash", 0.40, crash},     {"twang", 0.30, twang},     {"chime", 0.45, chime},   {"sparkle", 0.48, sparkle},
    {"magic", 0.45, magic},     {"summon", 0.48, summon},   {"fizzle", 0.40, fizzle}, {"buzz", 0.30, buzz},
    {"zap", 0.35, zap},         {"boom", 0.48, boom},       {"breath", 0.48, breath}, {"growl", 0.42, growl},
    {"roar", 0.48, roar},       {"snarl", 0.42, snarl},     {"croak", 0.36, croak},   {"gurgle", 0.40, gurgle},
    {"chitter", 0.36, chitter}, {"moan", 0.48, moan},       {"cackle", 0.45, cackle}, {"yap", 0.26, yap},
    {"cry", 0.38, cry},         {"scream", 0.45, scream},
};

}  // namespace

bool synthesise_sample(const std::string &recipe, double pitch, double length, int seed, Sample8 &out) {
  const Named *found = nullptr;
  for (const Named &r : recipes)
    if (recipe == r.name) found = &r;
  if (!found) return false;
  Voice v;
  v.pitch = pitch;
  v.dur = std::fmin(found->dur * length, longest);
  v.noise = Noise{static_cast<std::uint32_t>(seed) * 2654435761u + 12345u};
  const int n = static_cast<int>(v.dur * rate);
  std::vector<double> wave(n);
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    wave[i] = found->make(v, t, t / v.dur);
  }
  // Block any steady offset (a click when the sample starts and stops).
  double last_in = 0, last_out = 0;
  for (double &x : wave) {
    const double y = x - last_in + 0.995 * last_out;
    last_in = x, last_out = y, x = y;
  }
  // Normalise to a common loudness and fade the first and last moments.
  double peak = 0.0001;
  for (double x : wave) peak = std::fmax(peak, std::fabs(x));
  const double gain = 0.85 / peak;
  out.frequency = rate;
  out.data.resize(n);
  for (int i = 0; i < n; ++i) {
    double x = wave[i] * gain;
    const int tail = n - i;
    if (tail < 64) x *= tail / 64.0;
    if (i < 16) x *= i / 16.0;
    const int s = static_cast<int>(std::lround(128 + 127 * x));
    out.data[i] = static_cast<unsigned char>(s < 0 ? 0 : s > 255 ? 255 : s);
  }
  return true;
}
