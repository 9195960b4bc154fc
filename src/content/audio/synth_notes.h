// Shorthand for writing synthesiser recipes: a note with chained settings, and a recipe with the
// game's defaults (48 kHz, normalised to a peak).
//
//   r.Add(Tone(Wave::Sine, 880, 0.0f, 0.1f).Env(0.002f, 0.08f, 0.0f, 0.05f).Sweep(660));
#pragma once

#include <cmath>
#include <string>

#include "engine/audio/synth.h"

namespace content::sound {

using Wave = eng::Waveform;

struct Tone : eng::SynthNote {
  Tone(Wave w, float hz, float startSeconds, float seconds, float level = 1.0f) {
    wave = w;
    frequency = hz;
    start = startSeconds;
    duration = seconds;
    volume = level;
  }
  Tone& Env(float a, float d, float s, float r) {
    envelope = {a, d, s, r};
    return *this;
  }
  // A pluck: instant attack, then a fall to nothing over `seconds` (the note is held that long,
  // whatever duration it was given).
  Tone& Pluck(float seconds, float release = 0.01f) {
    envelope = {0.001f, seconds, 0.0f, release};
    duration = 0.001f + seconds;
    return *this;
  }
  Tone& Sweep(float toHz) {
    endFrequency = toHz;
    return *this;
  }
  Tone& LowPass(float fromHz, float toHz = 0.0f) {
    lowPass = fromHz;
    endLowPass = toHz;
    return *this;
  }
  Tone& Vibrato(float rate, float semitones) {
    vibratoRate = rate;
    vibratoDepth = semitones;
    return *this;
  }
  Tone& Duty(float d) {
    duty = d;
    return *this;
  }
};

// `hz` moved by `semitones`.
inline float Shift(float hz, float semitones) { return hz * std::exp2(semitones / 12.0f); }

inline eng::SynthRecipe Recipe(std::string name, float peak, uint32_t seed = 1) {
  eng::SynthRecipe r;
  r.name = std::move(name);
  r.sampleRate = 48000;
  r.normalizePeak = peak;
  r.seed = seed;
  return r;
}

}  // namespace content::sound
