#include "samples.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int rate = 22050;
constexpr double pi = 3.14159265358979;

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

double envelope(double t, double dur, double attack, double decay_power) {
  if (t < attack) return t / attack;
  const double u = (t - attack) / (dur - attack);
  return u >= 1 ? 0 : std::pow(1 - u, decay_power);
}

}  // namespace

bool synthesise_sample(const std::string &recipe, double pitch, double length, int seed, Sample8 &out) {
  struct Recipe {
    const char *name;
    double dur;
  };
  static const Recipe recipes[] = {
      {"click", 0.05}, {"thud", 0.22}, {"swish", 0.25}, {"chime", 0.45}, {"step", 0.12}, {"growl", 0.42},
      {"cry", 0.38},   {"zap", 0.35},  {"boom", 0.48},  {"squish", 0.25}, {"creak", 0.40}, {"crash", 0.40},
      {"buzz", 0.30},  {"hiss", 0.40}, {"magic", 0.45}, {"roar", 0.48},  {"twang", 0.30}, {"pain", 0.32},
  };
  double dur = 0;
  for (const Recipe &r : recipes)
    if (recipe == r.name) dur = r.dur;
  if (dur == 0) return false;
  dur *= length;
  if (dur > 0.49) dur = 0.49;
  const int n = static_cast<int>(dur * rate);
  Noise noise{static_cast<std::uint32_t>(seed) * 2654435761u + 12345u};
  LowPass lp, lp2;
  std::vector<double> v(n);
  double phase = 0, phase2 = 0;
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double u = t / dur;
    double x = 0;
    if (recipe == "click") {
      x = noise.next() * envelope(t, dur, 0.001, 6) * 0.8 + std::sin(2 * pi * 1800 * pitch * t) * envelope(t, dur, 0.001, 8) * 0.4;
    } else if (recipe == "thud") {
      const double f = 140 * pitch * (1 - 0.6 * u);
      phase += 2 * pi * f / rate;
      x = (std::sin(phase) * 0.9 + lp.run(noise.next(), 0.08) * 1.5) * envelope(t, dur, 0.002, 3);
    } else if (recipe == "swish" || recipe == "hiss") {
      const double sweep = recipe == "swish" ? 0.05 + 0.4 * std::sin(pi * u) * pitch : 0.3 * pitch;
      const double a = sweep > 0.9 ? 0.9 : sweep;
      x = (noise.next() - lp.run(noise.next(), a)) * (recipe == "swish" ? std::sin(pi * u) : envelope(t, dur, 0.03, 1.5));
    } else if (recipe == "chime" || recipe == "magic") {
      const double f = 880 * pitch;
      x = (std::sin(2 * pi * f * t) * 0.5 + std::sin(2 * pi * f * 2.01 * t) * 0.25 + std::sin(2 * pi * f * 3.02 * t) * 0.12);
      if (recipe == "magic") x *= 0.6 + 0.4 * std::sin(2 * pi * 9 * t), x += std::sin(2 * pi * f * (1.5 + u) * t) * 0.2;
      x *= envelope(t, dur, 0.005, 2);
    } else if (recipe == "step") {
      x = lp.run(noise.next(), 0.25 * pitch) * 1.8 * envelope(t, dur, 0.003, 4);
    } else if (recipe == "growl" || recipe == "roar") {
      const double f = (recipe == "growl" ? 90 : 70) * pitch * (1 + 0.15 * std::sin(2 * pi * 5 * t));
      phase += 2 * pi * f / rate;
      const double saw = std::fmod(phase / (2 * pi), 1.0) * 2 - 1;
      const double rough = lp.run(noise.next(), 0.2);
      x = lp2.run(saw * (0.7 + 0.6 * rough), recipe == "growl" ? 0.25 : 0.4) * 1.6 * envelope(t, dur, 0.04, 1.2);
      if (recipe == "roar") x += lp.run(noise.next(), 0.3) * 0.5 * envelope(t, dur, 0.04, 1);
    } else if (recipe == "cry" || recipe == "pain") {
      // A voice-like vowel: a pulse through two formant-ish resonances.
      const double f0 = (recipe == "cry" ? 220 : 260) * pitch * (1 + (recipe == "pain" ? 0.3 : 0.1) * std::sin(pi * u)) *
                        (recipe == "pain" ? 1.2 - 0.4 * u : 1.0);
      phase += 2 * pi * f0 / rate;
      const double pulse = std::sin(phase) + 0.5 * std::sin(2 * phase) + 0.33 * std::sin(3 * phase) + 0.25 * std::sin(4 * phase);
      x = (pulse * 0.35 + std::sin(phase * 3.5) * 0.15) * envelope(t, dur, 0.02, 1.5);
    } else if (recipe == "zap") {
      const double f = 1200 * pitch * (1 - 0.8 * u);
      phase += 2 * pi * f / rate;
      x = ((std::sin(phase) > 0 ? 0.5 : -0.5) + noise.next() * 0.5 * (noise.next() > 0.3)) * envelope(t, dur, 0.002, 2);
    } else if (recipe == "boom") {
      const double f = 60 * pitch * (1 - 0.5 * u);
      phase += 2 * pi * f / rate;
      x = (std::sin(phase) * 0.6 + lp.run(noise.next(), 0.05 + 0.2 * (1 - u)) * 2.2) * envelope(t, dur, 0.003, 2);
    } else if (recipe == "squish") {
      const double f = 300 * pitch * (1 - 0.7 * u);
      phase += 2 * pi * f / rate;
      x = (std::sin(phase + 2 * std::sin(phase * 0.5)) * 0.5 + lp.run(noise.next(), 0.15) * 0.8) * envelope(t, dur, 0.005, 2);
    } else if (recipe == "creak") {
      const double f = 180 * pitch * (1 + 0.5 * u);
      phase += 2 * pi * f / rate;
      // A rasping train of short pulses.
      phase2 += 2 * pi * 35 / rate;
      x = (std::sin(phase) * 0.4 + std::sin(phase * 2.7) * 0.2) * (0.5 + 0.5 * std::sin(phase2)) * envelope(t, dur, 0.02, 1);
    } else if (recipe == "crash") {
      x = (noise.next() * 0.7 + lp.run(noise.next(), 0.1) * 1.5) * envelope(t, dur, 0.001, 2.5);
      phase += 2 * pi * 110 * pitch / rate;
      x += std::sin(phase) * 0.4 * envelope(t, dur, 0.001, 4);
    } else if (recipe == "buzz") {
      const double f = 160 * pitch * (1 - 0.4 * u);
      phase += 2 * pi * f / rate;
      x = (std::fmod(phase / (2 * pi), 1.0) * 2 - 1) * 0.5 * envelope(t, dur, 0.01, 1);
    } else if (recipe == "twang") {
      const double f = 330 * pitch;
      phase += 2 * pi * f * (1 + 0.02 * std::exp(-t * 30)) / rate;
      x = (std::sin(phase) * 0.6 + std::sin(2 * phase) * 0.3) * envelope(t, dur, 0.001, 3) + noise.next() * 0.3 * envelope(t, 0.03, 0.001, 2);
    }
    v[i] = x;
  }
  // Normalise to a common loudness and fade the last milliseconds out.
  double peak = 0.0001;
  for (double x : v) peak = std::fmax(peak, std::fabs(x));
  const double gain = 0.85 / peak;
  out.frequency = rate;
  out.data.resize(n);
  for (int i = 0; i < n; ++i) {
    double x = v[i] * gain;
    const int tail = n - i;
    if (tail < 64) x *= tail / 64.0;
    int s = static_cast<int>(std::lround(128 + 127 * x));
    out.data[i] = static_cast<unsigned char>(s < 0 ? 0 : s > 255 ? 255 : s);
  }
  return true;
}
