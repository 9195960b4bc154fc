// The synthesiser: waveforms at the asked pitch, envelopes, sweeps, chords, melodies, loops.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/synth.h"
#include "engine/core/log.h"

namespace {

// Renders recipes with the synthesiser and measures the resulting clips without a device or engine
// fixture. Pitch is judged by counting rising zero crossings and loudness by the highest absolute
// sample, both over ranges of sample indices. Other tests inspect the notes that chords and
// melodies add to a recipe, or the errors logged for bad input. This rate must equal the recipe's
// default, since times are turned into indices with it.
constexpr int kRate = 48000;

// Counts steps from negative to non-negative in [from, to). A plain tone has one per cycle, so a
// full second gives its frequency in Hz.
int Crossings(const eng::AudioClip& clip, size_t from, size_t to) {
  int n = 0;
  // Starts at 1 at the earliest because the test reads i - 1, which would wrap round for index 0.
  for (size_t i = std::max<size_t>(from, 1); i < to; ++i)
    if (clip.Sample(i - 1) < 0.0f && clip.Sample(i) >= 0.0f) ++n;
  return n;
}

// Returns 0 for an empty range.
float Peak(const eng::AudioClip& clip, size_t from, size_t to) {
  float p = 0.0f;
  for (size_t i = from; i < to; ++i) p = std::max(p, std::fabs(clip.Sample(i)));
  return p;
}

eng::SynthNote Note(eng::Waveform wave, float hz, float seconds) {
  eng::SynthNote n;
  n.wave = wave;
  n.frequency = hz;
  n.duration = seconds;
  // No attack, decay or release and full sustain: the note lasts exactly its duration at its full
  // volume, which the length and peak checks rely on.
  n.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
  return n;
}

TEST(Synth, EveryWaveformSoundsAtItsFrequency) {
  for (eng::Waveform w : {eng::Waveform::Sine, eng::Waveform::Square, eng::Waveform::Saw, eng::Waveform::Triangle}) {
    SCOPED_TRACE(static_cast<int>(w));
    eng::SynthRecipe r;
    r.name = "tone";
    eng::SynthNote n = Note(w, 441.0f, 1.0f);
    n.volume = 0.5f;
    r.Add(n);
    auto clip = eng::Synthesize(r);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->frequency(), kRate);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_NEAR(clip->length(), 1.0f, 1e-4f);
    EXPECT_NEAR(Crossings(*clip, 0, clip->samples()), 441, 2);
    EXPECT_NEAR(Peak(*clip, 0, clip->samples()), 0.5f, 0.06f);
  }
}

TEST(Synth, EnvelopeShapesTheNote) {
  eng::SynthRecipe r;
  r.name = "adsr";
  // A square wave stays at full swing, so its peak follows the envelope closely.
  eng::SynthNote n = Note(eng::Waveform::Square, 1000.0f, 0.5f);
  // Attack, decay and release in seconds, with the third value being the sustain level.
  n.envelope = {0.1f, 0.1f, 0.5f, 0.2f};
  r.Add(n);
  auto clip = eng::Synthesize(r);
  ASSERT_NE(clip, nullptr);
  EXPECT_NEAR(clip->length(), 0.7f, 1e-4f);  // held 0.5 s, then 0.2 s of release
  // The 2 ms window holds two whole cycles at 1 kHz, so it meets the peak wherever it starts.
  auto at = [&](float t) { return Peak(*clip, static_cast<size_t>(t * kRate), static_cast<size_t>((t + 0.002f) * kRate)); };
  EXPECT_NEAR(at(0.05f), 0.5f, 0.05f);   // half way up the attack
  EXPECT_NEAR(at(0.1f), 1.0f, 0.05f);    // top of the attack
  EXPECT_NEAR(at(0.3f), 0.5f, 0.05f);    // sustaining
  EXPECT_NEAR(at(0.6f), 0.25f, 0.05f);   // half way through the release
  // With 3 ms of release left the level is 0.5 * 0.003 / 0.2 = 0.0075.
  EXPECT_LT(at(0.697f), 0.01f);          // released to nothing
}

TEST(Synth, PitchSweepsExponentially) {
  eng::SynthRecipe r;
  r.name = "sweep";
  eng::SynthNote n = Note(eng::Waveform::Sine, 400.0f, 1.0f);
  n.endFrequency = 1600.0f;
  r.Add(n);
  auto clip = eng::Synthesize(r);
  ASSERT_NE(clip, nullptr);
  const size_t tenth = kRate / 10;
  // The frequency is 400 * 4^t, so it already rises within this tenth; its average there is about
  // 1.07 times 400.
  EXPECT_NEAR(Crossings(*clip, 0, tenth), 400 * 0.1 * 1.07, 4);       // about 400 Hz at the start
  // A sweep linear in Hz would pass 1000 Hz here and give about 100 crossings instead of 80.
  EXPECT_NEAR(Crossings(*clip, tenth * 45 / 10, tenth * 55 / 10), 80, 3);  // 800 Hz half way: an even sweep in pitch
  EXPECT_NEAR(Crossings(*clip, clip->samples() - tenth, clip->samples()), 1600 * 0.1 * 0.935, 4);
}

TEST(Synth, ChordsStackIntervalsAndMelodiesFollowTheBeat) {
  eng::SynthRecipe chord;
  chord.name = "major";
  // Adds the base note and one more per interval, in semitones above it.
  chord.Chord(Note(eng::Waveform::Sine, 220.0f, 0.5f), {4, 7});
  ASSERT_EQ(chord.notes.size(), 3u);
  EXPECT_NEAR(chord.notes[1].frequency, 220.0f * std::pow(2.0f, 4.0f / 12.0f), 1e-3f);
  EXPECT_NEAR(chord.notes[2].frequency, 220.0f * std::pow(2.0f, 7.0f / 12.0f), 1e-3f);

  eng::SynthRecipe tune;
  tune.name = "tune";
  // A beat lasts 0.5 s: A4 starts at 1 s, the rest at 1.5, C5 at 1.75 and E5 at 2. E5 names no
  // length and takes one beat, so the tune ends at 2.5 s.
  const float end = tune.Sequence(Note(eng::Waveform::Triangle, 0.0f, 0.0f), "A4:1 R:0.5 C5:0.5 E5", 120.0f, 1.0f, 1.0f);
  EXPECT_FLOAT_EQ(end, 1.0f + 3.0f * 0.5f);  // three beats at 120 bpm after a 1 s start
  // The rest moves time on but adds no note.
  ASSERT_EQ(tune.notes.size(), 3u);
  EXPECT_FLOAT_EQ(tune.notes[0].frequency, 440.0f);
  EXPECT_FLOAT_EQ(tune.notes[1].start, 1.75f);
  EXPECT_FLOAT_EQ(tune.notes[1].duration, 0.25f);
  EXPECT_NEAR(tune.notes[2].frequency, 659.255f, 1e-2f);
}

TEST(Synth, NoteNames) {
  struct Case {
    const char* name;
    int midi;
  };
  // The number is 12 * (octave + 1) plus the semitone: C#5 is 72 + 1 = 73. G9 is the top at 127,
  // so G#9 is refused, as are a missing octave and one too large for an int.
  const Case cases[] = {{"A4", 69}, {"C4", 60}, {"c4", 60}, {"C#5", 73}, {"Eb3", 51}, {"C-1", 0},
                        {"G9", 127}, {"R", eng::NoteStep::kRest}, {"H2", -2}, {"C", -2}, {"Cx4", -2},
                        {"A", -2}, {"", -2}, {"G#9", -2}, {"C99999999999", -2}};
  for (const Case& c : cases) EXPECT_EQ(eng::NoteNumber(c.name), c.midi) << c.name;
}

TEST(Synth, MalformedMelodyStepsAreReportedAndSkipped) {
  eng::SynthRecipe r;
  r.name = "theme";
  eng::LogCapture log;
  // The unknown note, the unreadable length and the zero length each log one error; C4 and A4
  // remain. Steps are numbered from 1 in the messages.
  r.Sequence(Note(eng::Waveform::Sine, 0.0f, 0.0f), "C4 X9 E4:abc G4:0 A4:2", 60.0f, 0.0f);
  EXPECT_EQ(r.notes.size(), 2u);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 3);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Synth recipe 'theme': step 2 \"X9\""));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "step 3 \"E4:abc\""));
}

TEST(Synth, LoopTailsWrapToTheStart) {
  eng::SynthRecipe r;
  r.name = "loop";
  r.length = 1.0f;
  r.loop = true;
  eng::SynthNote n = Note(eng::Waveform::Square, 500.0f, 0.3f);
  n.start = 0.9f;  // rings 0.2 s past the end
  r.Add(n);
  auto clip = eng::Synthesize(r);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->samples(), static_cast<size_t>(kRate));
  EXPECT_GT(Peak(*clip, 0, kRate / 10), 0.9f);
  // The wrapped tail ends at 0.2 s; ten samples of margin keep its edge out of the silent range.
  EXPECT_EQ(Peak(*clip, kRate / 5 + 10, kRate * 8 / 10), 0.0f);

  // Without looping, the same tail is cut at the recipe's length instead of being folded onto the
  // start.
  r.loop = false;
  auto cut = eng::Synthesize(r);
  EXPECT_EQ(Peak(*cut, 0, kRate / 10), 0.0f);
}

TEST(Synth, NoiseIsRepeatableAndFilterable) {
  eng::SynthRecipe r;
  r.name = "hiss";
  r.Add(Note(eng::Waveform::Noise, 0.0f, 0.2f));
  auto a = eng::Synthesize(r);
  // The same recipe and seed must give identical samples; only a new seed changes them.
  auto b = eng::Synthesize(r);
  r.seed = 7;
  auto c = eng::Synthesize(r);
  ASSERT_TRUE(a && b && c);
  EXPECT_TRUE(std::equal(a->data(), a->data() + a->samples(), b->data()));
  EXPECT_FALSE(std::equal(a->data(), a->data() + a->samples(), c->data()));

  r.notes[0].lowPass = 300.0f;
  auto dull = eng::Synthesize(r);
  // Filtering removes fast swings, so crossings drop. The seed is still 7 here, so this compares
  // how dense the crossings are, not matching samples.
  EXPECT_LT(Crossings(*dull, 0, dull->samples()), Crossings(*a, 0, a->samples()) / 5);
}

TEST(Synth, GainAndNormalisation) {
  eng::SynthRecipe r;
  r.name = "loud";
  r.Chord(Note(eng::Waveform::Sine, 300.0f, 0.2f), {0, 0});  // three in phase: peak 3
  r.normalizePeak = 0.8f;
  EXPECT_NEAR(Peak(*eng::Synthesize(r), 0, 9600), 0.8f, 1e-4f);
  // Zero turns normalisation off, leaving the plain gain: 3 * 0.1 = 0.3.
  r.normalizePeak = 0.0f;
  r.gain = 0.1f;
  EXPECT_NEAR(Peak(*eng::Synthesize(r), 0, 9600), 0.3f, 1e-3f);
}

TEST(Synth, RefusesImpossibleRecipes) {
  eng::LogCapture log;
  eng::SynthRecipe r;
  r.name = "odd";
  r.sampleRate = 100;
  EXPECT_EQ(eng::Synthesize(r), nullptr);
  // Restored so that only the one-hour length can cause the second refusal.
  r.sampleRate = 48000;
  r.length = 3600.0f;
  EXPECT_EQ(eng::Synthesize(r), nullptr);
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Synth recipe 'odd'"));
}

}  // namespace
