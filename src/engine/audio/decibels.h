// Decibels and linear gain, with the mixer's floor: -80 dB and below is silence (gain exactly 0).
#pragma once

#include <cmath>

#include "engine/core/math.h"

namespace eng {

inline constexpr float kSilenceDecibels = -80.0f;
inline constexpr float kMaxDecibels = 20.0f;

// 10^(dB/20); exactly 0 at or below -80 dB (and for NaN).
inline float DecibelsToGain(float db) {
  if (!(db > kSilenceDecibels)) return 0.0f;
  return std::pow(10.0f, db / 20.0f);
}

// 20 log10(gain), never below -80 dB; -80 dB for gains below the smallest positive float.
inline float GainToDecibels(float gain) {
  if (!(gain >= kEpsilon)) return kSilenceDecibels;
  float db = 20.0f * std::log10(gain);
  return db < kSilenceDecibels ? kSilenceDecibels : db;
}

}  // namespace eng
