/*
 * Renders recipes of notes into mono clips and turns note names and melodies into those notes.
 * Chord and Sequence append to a recipe's note list; the text form of Sequence parses its steps
 * and passes them to the other one. Synthesize then sizes one buffer, lets RenderNote add each
 * note to it in turn, and scales the sum at the end. The notes share one random state, so the same
 * recipe gives the same noise, and reordering noise notes changes it.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"

namespace eng {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Bounds the buffer: 600 s at the highest accepted rate, 192000 Hz, is 115.2 million samples.
constexpr float kMaxSeconds = 600.0f;

// Removes the step discontinuity of saw and square waves over one sample (PolyBLEP), which keeps
// high notes from aliasing into harsh noise.
double PolyBlep(double t, double dt) {
  // t is the phase in [0, 1) and dt its step per sample. The result climbs from 0 to 1 in the last
  // step before the wrap and from -1 to 0 in the first step after it, so adding it to an upward
  // jump from -1 to 1 passes through 0. Callers subtract it for a downward jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// The state must not be 0, which these shifts would keep at 0 forever; Synthesize replaces a zero
// seed with 1.
uint32_t NextRandom(uint32_t& state) {
  // xorshift32: cheap, deterministic noise.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}

double Oscillator(Waveform wave, double phase, double dt, float duty, uint32_t& rng) {
  switch (wave) {
    case Waveform::Sine: return std::sin(kTwoPi * phase);
    case Waveform::Square: {
      double d = std::clamp(static_cast<double>(duty), 0.01, 0.99);
      double v = phase < d ? 1.0 : -1.0;
      v += PolyBlep(phase, dt);
      // Moves the falling edge to the wrap point PolyBlep expects. With d = 0.25, phase 0.25
      // becomes 1.0 and then 0, where the correction lifts the sample from -1 to the midpoint 0.
      double shifted = phase + 1.0 - d;  // in [0.01, 1.99)
      v -= PolyBlep(shifted >= 1.0 ? shifted - 1.0 : shifted, dt);
      return v;
    }
    case Waveform::Saw: return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
    case Waveform::Triangle: return 1.0 - 4.0 * std::fabs(phase - 0.5);
    case Waveform::Noise: return static_cast<double>(NextRandom(rng)) / 2147483648.0 - 1.0;
  }
  return 0.0;
}

// An ADSR envelope with its times clamped once per note, so the per-sample level is cheap.
struct EnvelopeShape {
  // The order of these members matters: releaseLevel is initialised last, by calling Held, which
  // reads attack, decay and sustain. With attack 0.1 and a note held for 0.05 s it is 0.5, so a
  // short note fades from half level instead of jumping to sustain.
  double attack, decay, sustain, release, held, releaseLevel;

  EnvelopeShape(const Envelope& e, double heldSeconds)
      : attack(std::max(0.0f, e.attack)),
        decay(std::max(0.0f, e.decay)),
        sustain(std::clamp(e.sustain, 0.0f, 1.0f)),
        release(std::max(0.0f, e.release)),
        held(heldSeconds),
        releaseLevel(Held(heldSeconds)) {}

  double Held(double t) const {
    // A zero attack or decay makes its test false, so neither division can be by zero.
    if (t < attack) return t / attack;
    if (t < attack + decay) return 1.0 - (1.0 - sustain) * (t - attack) / decay;
    return sustain;
  }
  // `t` seconds after note-on; the release starts from wherever the note was when let go.
  double Level(double t) const {
    if (t < held) return Held(t);
    if (release <= 0.0) return 0.0;
    const double fall = 1.0 - (t - held) / release;
    return fall > 0.0 ? releaseLevel * fall : 0.0;
  }
};

float NoteEnd(const SynthNote& n) {
  return std::max(0.0f, n.start) + std::max(0.0f, n.duration) + std::max(0.0f, n.envelope.release);
}

void RenderNote(const SynthNote& n, int rate, std::vector<float>& out, bool wrap, uint32_t& rng) {
  const double sr = rate;
  const double held = std::max(0.0f, n.duration);
  const size_t first = static_cast<size_t>(std::llround(std::max(0.0f, n.start) * sr));
  const size_t count = static_cast<size_t>(std::ceil((held + std::max(0.0f, n.envelope.release)) * sr));
  const size_t frames = out.size();
  // An empty buffer has to leave here, before the wrap below takes a remainder by frames.
  if (frames == 0) return;
  // Just under half the sample rate, which is what keeps dt below 0.5 in the loop.
  const double nyquist = sr * 0.49;

  // Sweeps are exponential (even steps in pitch), done as a per-sample factor up to the release.
  const size_t heldSamples = static_cast<size_t>(held * sr);
  double freq = std::max(0.0f, n.frequency);
  double freqStep = 1.0;
  // A sweep from 440 to 880 Hz over 100 held samples multiplies by 2^(1/100) each time and reaches
  // 880 at the release, which then stays on that pitch.
  if (n.endFrequency > 0.0f && freq > 0.0 && heldSamples > 0)
    freqStep = std::pow(n.endFrequency / freq, 1.0 / static_cast<double>(heldSamples));
  double cutoff = n.lowPass;
  double cutoffStep = 1.0;
  if (n.lowPass > 0.0f && n.endLowPass > 0.0f && heldSamples > 0)
    cutoffStep = std::pow(static_cast<double>(n.endLowPass) / n.lowPass, 1.0 / static_cast<double>(heldSamples));
  const bool filtered = n.lowPass > 0.0f;
  // One-pole low-pass: each sample moves the state this fraction of the way to the input. A 1000
  // Hz cutoff at 48000 Hz gives about 0.123.
  double filterCoeff = filtered ? 1.0 - std::exp(-kTwoPi * std::min(cutoff, nyquist) / sr) : 1.0;
  double filterState = 0.0;
  const bool vibrato = n.vibratoRate > 0.0f && n.vibratoDepth != 0.0f;

  const EnvelopeShape envelope(n.envelope, held);
  double phase = 0.0;
  for (size_t i = 0; i < count; ++i) {
    size_t index = first + i;
    if (index >= frames) {
      if (!wrap) break;
      // In a looping clip a tail past the end is added to the beginning: with 48000 frames, index
      // 48100 lands on 100, so the release carries on across the seam.
      index %= frames;
    }
    const double t = static_cast<double>(i) / sr;
    double f = freq;
    // Depth is in semitones: 1 swings the pitch by a factor of up to 2^(1/12), about 1.059. It
    // changes f and not freq, so the vibrato never builds up in the sweep.
    if (vibrato) f *= std::exp2(n.vibratoDepth / 12.0 * std::sin(kTwoPi * n.vibratoRate * t));
    const double dt = std::min(f, nyquist) / sr;
    double v = Oscillator(n.wave, phase, dt, n.duty, rng);
    // dt stays below 0.5, so one subtraction wraps the phase (std::floor is a library call
    // on baseline x86-64 and was the costliest line of the loop).
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
    if (filtered) {
      filterState += filterCoeff * (v - filterState);
      v = filterState;
    }
    out[index] += static_cast<float>(v * envelope.Level(t) * n.volume);
    if (i < heldSamples) {
      freq *= freqStep;
      if (cutoffStep != 1.0) {
        cutoff *= cutoffStep;
        filterCoeff = 1.0 - std::exp(-kTwoPi * std::min(cutoff, nyquist) / sr);
      }
    }
  }
}

}  // namespace

float MidiToFrequency(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

// Returns a MIDI number, kRest for a rest, or -2 for a name it cannot read. C#4 gives 12 * (4 + 1)
// + 1 = 61. Only the first letter may be either case; a 'b' after it means flat.
int NoteNumber(std::string_view name) {
  if (name == "R" || name == "r") return NoteStep::kRest;
  if (name.size() < 2) return -2;
  static constexpr int kOffsets[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  const char letter = static_cast<char>(name[0] >= 'a' && name[0] <= 'g' ? name[0] - 'a' + 'A' : name[0]);
  if (letter < 'A' || letter > 'G') return -2;
  int semitone = kOffsets[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    --semitone;
    ++i;
  }
  bool negative = i < name.size() && name[i] == '-';
  if (negative) ++i;
  if (i >= name.size()) return -2;
  int octave = 0;
  for (; i < name.size(); ++i) {
    // Refusing a further digit once octave exceeds 9 keeps the multiplication from overflowing on
    // long input.
    if (name[i] < '0' || name[i] > '9' || octave > 9) return -2;
    octave = octave * 10 + (name[i] - '0');
  }
  if (negative) octave = -octave;
  int midi = 12 * (octave + 1) + semitone;
  return midi >= 0 && midi <= 127 ? midi : -2;
}

SynthRecipe& SynthRecipe::Add(const SynthNote& note) {
  notes.push_back(note);
  return *this;
}

SynthRecipe& SynthRecipe::Chord(const SynthNote& base, std::initializer_list<int> semitones) {
  notes.push_back(base);
  for (int s : semitones) {
    SynthNote n = base;
    const float ratio = std::exp2(static_cast<float>(s) / 12.0f);
    n.frequency *= ratio;
    // Scaled by the same ratio, so every chord note sweeps over the same interval.
    if (n.endFrequency > 0.0f) n.endFrequency *= ratio;
    notes.push_back(n);
  }
  return *this;
}

float SynthRecipe::Sequence(const SynthNote& base, const std::vector<NoteStep>& steps, float bpm, float startSeconds,
                            float legato) {
  const float beat = bpm > 0.0f ? 60.0f / bpm : 0.5f;
  float t = startSeconds;
  for (const NoteStep& step : steps) {
    const float stepSeconds = std::max(0.0f, step.beats) * beat;
    if (step.midi >= 0) {
      SynthNote n = base;
      n.start = t;
      // legato shortens the sounding part only; t still advances by the whole step, so the rhythm
      // holds.
      n.duration = stepSeconds * std::clamp(legato, 0.05f, 1.0f);
      // Keeps the base note's sweep as an interval: a base of 440 to 220 Hz has ratio 0.5, so a
      // 300 Hz step would end at 150.
      const float ratio = n.endFrequency > 0.0f && n.frequency > 0.0f ? n.endFrequency / n.frequency : 0.0f;
      n.frequency = MidiToFrequency(static_cast<float>(step.midi));
      n.endFrequency = ratio > 0.0f ? n.frequency * ratio : 0.0f;
      notes.push_back(n);
    }
    t += stepSeconds;
  }
  return t;
}

float SynthRecipe::Sequence(const SynthNote& base, std::string_view melody, float bpm, float startSeconds,
                            float legato) {
  std::vector<NoteStep> steps;
  size_t pos = 0;
  int index = 0;
  while (pos < melody.size()) {
    while (pos < melody.size() && melody[pos] == ' ') ++pos;
    if (pos >= melody.size()) break;
    size_t end = melody.find(' ', pos);
    if (end == std::string_view::npos) end = melody.size();
    std::string_view token = melody.substr(pos, end - pos);
    pos = end;
    ++index;
    std::string_view note = token;
    float beats = 1.0f;
    bool ok = true;
    if (size_t colon = token.find(':'); colon != std::string_view::npos) {
      note = token.substr(0, colon);
      // Copied because strtof needs a terminated string, which a view into the melody is not.
      std::string number(token.substr(colon + 1));
      char* parsedEnd = nullptr;
      beats = std::strtof(number.c_str(), &parsedEnd);
      ok = !number.empty() && parsedEnd && *parsedEnd == '\0' && beats > 0.0f && beats < 1000.0f;
    }
    const int midi = NoteNumber(note);
    if (!ok || midi == -2) {
      Log::Error("Synth recipe '" + name + "': step " + std::to_string(index) + " \"" + std::string(token) +
                 "\" is not a note such as C#4 or R, with optional :beats");
      // A bad step is dropped without taking up time, so the notes after it start earlier.
      continue;
    }
    steps.push_back(NoteStep{midi, beats});
  }
  return Sequence(base, steps, bpm, startSeconds, legato);
}

std::shared_ptr<AudioClip> Synthesize(const SynthRecipe& recipe) {
  const std::string where = "Synth recipe '" + recipe.name + "': ";
  if (recipe.sampleRate < 8000 || recipe.sampleRate > 192000) {
    Log::Error(where + "sample rate " + std::to_string(recipe.sampleRate) + " Hz is outside 8000..192000");
    return nullptr;
  }
  float length = recipe.length;
  // Written as a negation so that NaN, like zero or less, falls back to the end of the latest
  // note.
  if (!(length > 0.0f)) {
    length = 0.0f;
    for (const SynthNote& n : recipe.notes) length = std::max(length, NoteEnd(n));
  }
  if (!(length <= kMaxSeconds)) {
    Log::Error(where + "a clip of " + std::to_string(length) + " s is longer than 10 minutes");
    return nullptr;
  }
  std::vector<float> samples(static_cast<size_t>(std::ceil(static_cast<double>(length) * recipe.sampleRate)), 0.0f);
  uint32_t rng = recipe.seed ? recipe.seed : 1;
  for (const SynthNote& n : recipe.notes) RenderNote(n, recipe.sampleRate, samples, recipe.loop, rng);

  float scale = recipe.gain;
  if (recipe.normalizePeak > 0.0f) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // Normalizing replaces gain: a peak of 1.6 with a target of 0.8 scales by 0.5. A silent clip
    // keeps gain, avoiding a division by zero.
    if (peak > 0.0f) scale = recipe.normalizePeak / peak;
  }
  if (scale != 1.0f)
    for (float& s : samples) s *= scale;
  return AudioClip::FromFloat(recipe.name, std::move(samples), 1, recipe.sampleRate);
}

}  // namespace eng
