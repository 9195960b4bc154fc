// A small synthesiser: clips built at start-up from recipes of notes, so the game ships no audio
// files. A recipe is a list of notes, each a waveform (sine, square, saw, triangle or noise) with
// an ADSR envelope, an optional pitch sweep, vibrato and low-pass sweep; chords and melodies are
// built from notes by the helpers below. Output is deterministic (noise uses the recipe's seed).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace eng {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// Times in seconds; sustain is a level in [0, 1].
struct Envelope {
  float attack = 0.005f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.05f;
};

struct SynthNote {
  Waveform wave = Waveform::Sine;
  float start = 0.0f;         // seconds from the clip's start
  float duration = 0.2f;      // note-on to release; the release tail follows
  float frequency = 440.0f;   // Hz at note-on
  float endFrequency = 0.0f;  // Hz reached at release (exponential sweep); 0: no sweep
  float volume = 1.0f;
  Envelope envelope;
  float duty = 0.5f;          // square: fraction of the period spent high
  float vibratoRate = 0.0f;   // Hz
  float vibratoDepth = 0.0f;  // semitones either way
  float lowPass = 0.0f;       // Hz, one-pole low-pass at note-on; 0: off
  float endLowPass = 0.0f;    // Hz at release (exponential sweep); 0: stays at lowPass
};

// One step of a melody: a MIDI note number (69 is A4 at 440 Hz) or kRest, lasting `beats`.
struct NoteStep {
  static constexpr int kRest = -1;
  int midi = kRest;
  float beats = 1.0f;
};

float MidiToFrequency(float midi);
// "A4", "C#5", "Eb3", "R" (a rest: NoteStep::kRest); -2 when the text is not a note.
int NoteNumber(std::string_view name);

struct SynthRecipe {
  std::string name;
  int sampleRate = 48000;
  float length = 0.0f;        // seconds; 0: until the last release has ended
  bool loop = false;          // tails past `length` wrap to the start, so the loop has no seam
  float gain = 1.0f;          // applied to the mix of all notes
  float normalizePeak = 0.0f; // above 0: scaled so the loudest sample reaches this
  uint32_t seed = 1;          // noise
  std::vector<SynthNote> notes;

  SynthRecipe& Add(const SynthNote& note);
  // `base` at its own frequency and at each interval (semitones above it), all at once.
  SynthRecipe& Chord(const SynthNote& base, std::initializer_list<int> semitones);
  // Notes one after another from `startSeconds`, each step `beats` long at `bpm` (the note is held
  // for `legato` of its step). Returns the time at which the melody ends.
  float Sequence(const SynthNote& base, const std::vector<NoteStep>& steps, float bpm, float startSeconds,
                 float legato = 0.9f);
  // The same from text, steps separated by spaces: "C4:1 E4:0.5 R:0.5 G4" (beats default to 1).
  // A malformed step is skipped with an error naming the recipe and the step.
  float Sequence(const SynthNote& base, std::string_view melody, float bpm, float startSeconds,
                 float legato = 0.9f);
};

// Renders the recipe into a mono clip named after it. Null, with an error, for a sample rate
// outside 8000..192000 Hz or a clip longer than 10 minutes.
std::shared_ptr<AudioClip> Synthesize(const SynthRecipe& recipe);

}  // namespace eng
