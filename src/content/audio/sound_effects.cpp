// The sound effects. Each maker builds variation `v` (0-based) of one id; variations move the
// pitch a little, change the noise seed and stretch the timing, so repeats do not sound stamped.
//
// Loudness plan (peaks after normalising): big moments 0.7, gameplay hits and rewards 0.55-0.65,
// world ambience 0.4-0.5, UI ticks and typing 0.25-0.45. The mixer's effects volume scales all.
#include <functional>

#include "content/audio/sound_library.h"
#include "content/audio/synth_notes.h"

namespace content {

namespace {

using namespace sound;

using Maker = std::function<eng::SynthRecipe(int v, const std::string& clipName)>;

SoundSet Make(std::string id, int count, const Maker& make) {
  SoundSet set{std::move(id), {}};
  for (int v = 0; v < count; ++v)
    set.variations.push_back(ClipRecipe::FromSynth(make(v, set.id + "_" + std::to_string(v + 1))));
  return set;
}

float Pick(int v, std::initializer_list<float> values) {
  const auto n = static_cast<int>(values.size());
  return values.begin()[((v % n) + n) % n];
}

// ---- user interface ----------------------------------------------------------------------

eng::SynthRecipe ButtonClick(int v, const std::string& name) {
  auto r = Recipe(name, 0.42f, 11 + v);
  const float k = Pick(v, {1.0f, 1.09f});
  r.Add(Tone(Wave::Square, 1300 * k, 0, 0.012f, 0.6f).Env(0.0005f, 0.01f, 0.3f, 0.02f).Sweep(820 * k).LowPass(4500));
  r.Add(Tone(Wave::Sine, 2400 * k, 0, 0.006f, 0.35f).Env(0.0005f, 0.0f, 1.0f, 0.015f));
  r.Add(Tone(Wave::Noise, 0, 0, 0.004f, 0.25f).Env(0.0005f, 0.0f, 1.0f, 0.01f).LowPass(6000));
  return r;
}

eng::SynthRecipe ButtonHover(int v, const std::string& name) {
  auto r = Recipe(name, 0.22f);
  const float f = Pick(v, {1500.0f, 1680.0f});
  r.Add(Tone(Wave::Sine, f, 0, 0.02f).Env(0.004f, 0.0f, 1.0f, 0.04f).Sweep(f * 1.12f));
  return r;
}

// A letter being typed: a short voiced blip at one of a few vowel-like pitches.
eng::SynthRecipe DialogType(int v, const std::string& name) {
  auto r = Recipe(name, 0.26f);
  const float f = Pick(v, {523.0f, 587.0f, 659.0f, 698.0f, 784.0f});
  r.Add(Tone(Wave::Square, f, 0, 0.028f).Env(0.002f, 0.02f, 0.4f, 0.02f).LowPass(2200).Duty(0.4f));
  r.Add(Tone(Wave::Sine, f * 2, 0, 0.015f, 0.3f).Env(0.001f, 0.0f, 1.0f, 0.015f));
  return r;
}

eng::SynthRecipe DialogSkip(int, const std::string& name) {
  auto r = Recipe(name, 0.3f);
  r.Add(Tone(Wave::Triangle, 980, 0, 0.018f).Env(0.001f, 0.0f, 1.0f, 0.03f).Sweep(720));
  r.Add(Tone(Wave::Sine, 1960, 0, 0.01f, 0.3f).Env(0.001f, 0.0f, 1.0f, 0.02f));
  return r;
}

// A stroke that did not count: a soft, dull puff falling in pitch, quieter than any UI tick, so
// it tells without scolding.
eng::SynthRecipe StrokeMiss(int v, const std::string& name) {
  auto r = Recipe(name, 0.28f, 171 + v);
  const float f = Pick(v, {330.0f, 294.0f});
  r.Add(Tone(Wave::Noise, 0, 0, 0.09f, 0.5f).Env(0.01f, 0.04f, 0.2f, 0.04f).LowPass(700, 1400));
  r.Add(Tone(Wave::Sine, f, 0, 0.11f).Env(0.004f, 0.03f, 0.4f, 0.05f).Sweep(f * 0.66f));
  return r;
}

// A page of dialog turning: a breath of air and a small two-note chime.
eng::SynthRecipe DialogPage(int v, const std::string& name) {
  auto r = Recipe(name, 0.42f, 21 + v);
  const float k = Pick(v, {1.0f, 1.122f});
  r.Add(Tone(Wave::Noise, 0, 0, 0.1f, 0.5f).Env(0.08f, 0.0f, 1.0f, 0.12f).LowPass(500, 2000));
  r.Add(Tone(Wave::Sine, 1319 * k, 0.06f, 0.02f, 0.5f).Pluck(0.35f, 0.05f));
  r.Add(Tone(Wave::Sine, 1760 * k, 0.13f, 0.02f, 0.45f).Pluck(0.4f, 0.05f));
  return r;
}

// The intro's next slide: a long swoosh that carries a soft open fifth.
eng::SynthRecipe SlideNext(int v, const std::string& name) {
  auto r = Recipe(name, 0.55f, 31 + v);
  const float root = Pick(v, {392.0f, 349.2f, 440.0f});
  r.Add(Tone(Wave::Noise, 0, 0, 0.28f, 0.55f).Env(0.25f, 0.0f, 1.0f, 0.0f).LowPass(250, 2400));
  r.Add(Tone(Wave::Noise, 0, 0.28f, 0.3f, 0.55f).Env(0.0f, 0.3f, 0.0f, 0.01f).LowPass(2400, 300));
  for (float interval : {0.0f, 7.0f, 12.0f}) {
    r.Add(Tone(Wave::Triangle, Shift(root, interval), 0.2f, 0.25f, interval == 12.0f ? 0.18f : 0.28f)
              .Env(0.12f, 0.1f, 0.6f, 0.6f)
              .LowPass(2200));
  }
  return r;
}

// ---- combat ------------------------------------------------------------------------------

// Air moving past: filtered noise whose brightness rises and falls.
eng::SynthRecipe Woosh(int v, const std::string& name) {
  auto r = Recipe(name, 0.55f, 41 + v);
  const float top = Pick(v, {2400.0f, 3000.0f, 2000.0f, 2700.0f});
  const float rise = Pick(v, {0.18f, 0.22f, 0.16f, 0.2f});
  const float fall = Pick(v, {0.24f, 0.2f, 0.28f, 0.22f});
  r.Add(Tone(Wave::Noise, 0, 0, rise, 0.8f).Env(rise, 0.0f, 1.0f, 0.0f).LowPass(280, top));
  r.Add(Tone(Wave::Noise, 0, rise, fall, 0.8f).Env(0.0f, fall, 0.0f, 0.01f).LowPass(top, 320));
  // A faint low body so the woosh is felt as movement, not only hiss.
  r.Add(Tone(Wave::Sine, 110, 0, rise + fall, 0.18f).Env(rise, fall, 0.0f, 0.01f).Sweep(70));
  return r;
}

// A glyph striking a shield: a quick rising arpeggio with shimmer and a little zap.
eng::SynthRecipe Spell(int v, const std::string& name) {
  auto r = Recipe(name, 0.62f, 51 + v);
  const float root = Pick(v, {659.3f, 740.0f, 587.3f});
  const float steps[] = {0, 4, 7, 12};
  for (int i = 0; i < 4; ++i) {
    Tone note(Wave::Triangle, Shift(root, steps[i]), 0.045f * static_cast<float>(i), 0.08f, 0.7f);
    note.Env(0.004f, 0.06f, 0.35f, 0.22f);
    if (i == 3) note.Vibrato(7.0f, 0.12f);  // the top note shimmers as it rings out
    r.Add(note);
  }
  r.Add(Tone(Wave::Sine, Shift(root, 24), 0.14f, 0.05f, 0.25f).Pluck(0.3f, 0.05f));
  r.Add(Tone(Wave::Sine, Shift(root, 31), 0.18f, 0.05f, 0.18f).Pluck(0.25f, 0.05f));
  r.Add(Tone(Wave::Sine, 300, 0, 0.12f, 0.35f).Env(0.002f, 0.1f, 0.0f, 0.02f).Sweep(1400));
  r.Add(Tone(Wave::Noise, 0, 0, 0.05f, 0.12f).Env(0.002f, 0.25f, 0.0f, 0.02f).LowPass(9000, 5000));
  return r;
}

// A body being struck: a low thud with a noisy smack on top.
eng::SynthRecipe Hit(int v, const std::string& name) {
  auto r = Recipe(name, 0.66f, 61 + v);
  const float k = Pick(v, {1.0f, 0.9f, 1.12f});
  r.Add(Tone(Wave::Sine, 210 * k, 0, 0.12f).Env(0.001f, 0.12f, 0.0f, 0.02f).Sweep(55 * k));
  r.Add(Tone(Wave::Noise, 0, 0, 0.06f, 0.6f).Env(0.001f, 0.06f, 0.0f, 0.02f).LowPass(2800 * k, 500));
  r.Add(Tone(Wave::Square, 900 * k, 0, 0.008f, 0.25f).Env(0.0005f, 0.0f, 1.0f, 0.01f).LowPass(3000));
  return r;
}

// A character falling: a soft descending whistle that ends in a puff.
eng::SynthRecipe Death(int v, const std::string& name) {
  auto r = Recipe(name, 0.6f, 71 + v);
  const float from = Pick(v, {440.0f, 392.0f});
  r.Add(Tone(Wave::Square, from, 0, 0.34f, 0.55f).Env(0.005f, 0.3f, 0.2f, 0.06f).Sweep(90).LowPass(2200, 450).Duty(0.35f));
  r.Add(Tone(Wave::Noise, 0, 0.18f, 0.3f, 0.6f).Env(0.02f, 0.3f, 0.0f, 0.02f).LowPass(1400, 200));
  r.Add(Tone(Wave::Sine, 140, 0.2f, 0.2f, 0.35f).Env(0.005f, 0.2f, 0.0f, 0.02f).Sweep(50));
  return r;
}

// A boss's stride: a deep thud that drops in pitch, with gravel rumbling under it.
eng::SynthRecipe BossStomp(int v, const std::string& name) {
  auto r = Recipe(name, 0.7f, 261 + v);
  const float k = Pick(v, {1.0f, 0.9f, 1.08f});
  r.Add(Tone(Wave::Sine, 72 * k, 0, 0.38f, 1.0f).Env(0.002f, 0.36f, 0.0f, 0.04f).Sweep(34 * k));
  r.Add(Tone(Wave::Triangle, 130 * k, 0, 0.12f, 0.5f).Env(0.001f, 0.12f, 0.0f, 0.02f).Sweep(60 * k));
  r.Add(Tone(Wave::Noise, 0, 0, 0.3f, 0.55f).Env(0.002f, 0.28f, 0.0f, 0.04f).LowPass(900 * k, 180));
  return r;
}

// The boss's roar once it stands: a long, throaty growl that swells and sinks, two voices a
// fifth apart over a rough breath.
eng::SynthRecipe BossRoar(int, const std::string& name) {
  auto r = Recipe(name, 0.72f, 271);
  r.Add(Tone(Wave::Saw, 92, 0, 0.95f, 1.0f).Env(0.12f, 0.3f, 0.8f, 0.4f).Sweep(64).LowPass(1300, 450).Vibrato(13.0f, 0.9f));
  r.Add(Tone(Wave::Saw, 138, 0.05f, 0.85f, 0.6f).Env(0.15f, 0.3f, 0.7f, 0.35f).Sweep(96).LowPass(1700, 550).Vibrato(9.0f, 0.6f));
  r.Add(Tone(Wave::Noise, 0, 0, 0.95f, 0.45f).Env(0.1f, 0.4f, 0.6f, 0.4f).LowPass(1500, 350));
  return r;
}

// A skill card turned face up: paper flicked twice.
eng::SynthRecipe PageFlip(int v, const std::string& name) {
  auto r = Recipe(name, 0.5f, 81 + v);
  const float k = Pick(v, {1.0f, 1.15f, 0.88f});
  r.Add(Tone(Wave::Noise, 0, 0, 0.05f, 0.7f).Env(0.025f, 0.0f, 1.0f, 0.02f).LowPass(1600 * k, 4800 * k));
  r.Add(Tone(Wave::Noise, 0, 0.07f, 0.09f, 0.9f).Env(0.004f, 0.09f, 0.0f, 0.02f).LowPass(3600 * k, 800));
  r.Add(Tone(Wave::Triangle, 170 * k, 0.07f, 0.05f, 0.3f).Env(0.002f, 0.05f, 0.0f, 0.01f).Sweep(110 * k));
  return r;
}

// A wave won or a glyph upgraded: an upward fanfare landing on a bright chord.
eng::SynthRecipe WaveWin(int v, const std::string& name) {
  auto r = Recipe(name, 0.7f, 91 + v);
  const float root = Pick(v, {523.3f, 587.3f});
  const float steps[] = {0, 4, 7};
  for (int i = 0; i < 3; ++i) {
    const float t = 0.085f * static_cast<float>(i);
    r.Add(Tone(Wave::Triangle, Shift(root, steps[i]), t, 0.075f, 0.7f).Env(0.003f, 0.03f, 0.7f, 0.06f));
    r.Add(Tone(Wave::Square, Shift(root, steps[i]), t, 0.075f, 0.18f).Env(0.003f, 0.03f, 0.6f, 0.05f).Duty(0.3f).LowPass(3500));
  }
  const float land = 0.27f;
  r.Add(Tone(Wave::Triangle, Shift(root, 12), land, 0.35f, 0.8f).Env(0.004f, 0.1f, 0.7f, 0.4f).Vibrato(6.0f, 0.15f));
  r.Add(Tone(Wave::Square, Shift(root, 12), land, 0.3f, 0.2f).Env(0.004f, 0.1f, 0.5f, 0.3f).Duty(0.3f).LowPass(3000, 1500));
  for (float s : {0.0f, 4.0f, 7.0f})
    r.Add(Tone(Wave::Sine, Shift(root, s), land, 0.35f, 0.3f).Env(0.02f, 0.1f, 0.7f, 0.5f));
  return r;
}

// ---- rewards -----------------------------------------------------------------------------

// Coins: the classic two-step chime, short and bright.
eng::SynthRecipe CoinEarn(int v, const std::string& name) {
  auto r = Recipe(name, 0.55f, 101 + v);
  const float k = std::exp2(Pick(v, {0.0f, 2.0f, -1.0f}) / 12.0f);
  r.Add(Tone(Wave::Square, 987.8f * k, 0, 0.065f, 0.7f).Env(0.002f, 0.02f, 0.8f, 0.01f).Duty(0.25f).LowPass(6000));
  r.Add(Tone(Wave::Square, 1318.5f * k, 0.065f, 0.12f, 0.7f).Env(0.002f, 0.06f, 0.5f, 0.22f).Duty(0.25f).LowPass(6500, 3000));
  r.Add(Tone(Wave::Sine, 2637.0f * k, 0.065f, 0.05f, 0.2f).Pluck(0.2f, 0.03f));
  return r;
}

// A bubble bursting: a quick upward sine chirp.
eng::SynthRecipe Pop(int v, const std::string& name) {
  auto r = Recipe(name, 0.52f, 111 + v);
  const float f = Pick(v, {300.0f, 350.0f, 410.0f, 470.0f});
  r.Add(Tone(Wave::Sine, f, 0, 0.03f).Env(0.001f, 0.03f, 0.3f, 0.03f).Sweep(f * 2.8f));
  r.Add(Tone(Wave::Noise, 0, 0, 0.006f, 0.2f).Env(0.0005f, 0.0f, 1.0f, 0.008f).LowPass(3500));
  return r;
}

// Something good happened: a rising chime arpeggio with bell overtones.
eng::SynthRecipe Success(int v, const std::string& name) {
  auto r = Recipe(name, 0.62f, 121 + v);
  const float root = Pick(v, {784.0f, 698.5f});
  const float steps[] = {0, 4, 7, 12};
  for (int i = 0; i < 4; ++i) {
    const float t = 0.075f * static_cast<float>(i);
    const float f = Shift(root, steps[i]);
    r.Add(Tone(Wave::Sine, f, t, 0.03f, 0.7f).Pluck(0.55f, 0.05f));
    r.Add(Tone(Wave::Triangle, f, t, 0.03f, 0.25f).Pluck(0.3f, 0.03f));
    r.Add(Tone(Wave::Sine, f * 2.76f, t, 0.02f, 0.12f).Pluck(0.18f, 0.02f));
  }
  return r;
}

// A level-up fanfare: brassy saws opening their filter, "ta-ta-taaa".
eng::SynthRecipe Trumpet(int v, const std::string& name) {
  auto r = Recipe(name, 0.7f, 131 + v);
  const float root = Pick(v, {392.0f, 440.0f});  // G4 or A4: the fanfare's first note
  struct Step {
    float semis, start, length;
  };
  const Step steps[] = {{0, 0.0f, 0.1f}, {0, 0.13f, 0.1f}, {5, 0.26f, 0.12f}, {9, 0.42f, 0.55f}};
  for (const Step& s : steps) {
    const bool last = s.length > 0.3f;
    Tone brass(Wave::Saw, Shift(root, s.semis), s.start, s.length, 0.6f);
    brass.Env(0.02f, 0.06f, 0.8f, last ? 0.25f : 0.05f).LowPass(700, last ? 3200.0f : 2400.0f);
    if (last) brass.Vibrato(5.5f, 0.12f);
    r.Add(brass);
    // The octave below, plain (no vibrato or filter sweep), gives the brass its body.
    Tone body(Wave::Saw, Shift(root, s.semis - 12), s.start, s.length, 0.25f);
    body.Env(0.02f, 0.06f, 0.8f, last ? 0.25f : 0.05f).LowPass(1400);
    r.Add(body);
  }
  // The last note lands on a major chord.
  for (float s : {-3.0f, 0.0f, 4.0f})
    r.Add(Tone(Wave::Saw, Shift(root, s), 0.42f, 0.55f, 0.2f).Env(0.04f, 0.1f, 0.7f, 0.25f).LowPass(1200));
  return r;
}

// A delivery accepted: a small bell, its overtones dying faster than its body.
eng::SynthRecipe BellRingShort(int v, const std::string& name) {
  auto r = Recipe(name, 0.55f, 141 + v);
  const float f = Pick(v, {880.0f, 1046.5f, 784.0f});
  struct Partial {
    float ratio, level, decay;
  };
  const Partial partials[] = {{1.0f, 1.0f, 0.55f}, {2.0f, 0.35f, 0.4f}, {2.76f, 0.45f, 0.3f}, {5.4f, 0.2f, 0.15f},
                              {8.93f, 0.1f, 0.08f}};
  for (const Partial& p : partials) r.Add(Tone(Wave::Sine, f * p.ratio, 0, 0.0f, p.level).Pluck(p.decay, 0.0f));
  r.Add(Tone(Wave::Noise, 0, 0, 0.004f, 0.15f).Env(0.0005f, 0.0f, 1.0f, 0.006f).LowPass(7000));
  return r;
}

// ---- base world --------------------------------------------------------------------------

// The camera presenting something: a glittering ding.
eng::SynthRecipe Highlight(int v, const std::string& name) {
  auto r = Recipe(name, 0.5f, 151 + v);
  const float f = Pick(v, {1568.0f, 1760.0f});
  r.Add(Tone(Wave::Sine, f, 0, 0.02f, 0.8f).Pluck(0.5f, 0.05f));
  r.Add(Tone(Wave::Sine, Shift(f, 4), 0.06f, 0.02f, 0.6f).Pluck(0.45f, 0.05f));
  r.Add(Tone(Wave::Triangle, Shift(f, -5), 0.0f, 0.02f, 0.3f).Pluck(0.3f, 0.03f));
  r.Add(Tone(Wave::Noise, 0, 0, 0.03f, 0.1f).Env(0.01f, 0.3f, 0.0f, 0.02f).LowPass(9000, 6000));
  return r;
}

// A worker saying hello: a voiced "hey!" gliding up and down.
eng::SynthRecipe Hello(int v, const std::string& name) {
  auto r = Recipe(name, 0.5f, 161 + v);
  const float f = Pick(v, {200.0f, 250.0f, 310.0f});
  r.Add(Tone(Wave::Saw, f, 0, 0.12f, 0.8f).Env(0.015f, 0.02f, 0.9f, 0.01f).Sweep(f * 1.45f).LowPass(1300).Vibrato(6.0f, 0.2f));
  r.Add(Tone(Wave::Saw, f * 1.45f, 0.12f, 0.12f, 0.8f).Env(0.0f, 0.04f, 0.8f, 0.06f).Sweep(f * 1.15f).LowPass(1300, 800).Vibrato(6.0f, 0.2f));
  // A second formant gives the vowel.
  r.Add(Tone(Wave::Sine, f * 4, 0, 0.2f, 0.15f).Env(0.02f, 0.05f, 0.6f, 0.06f).Sweep(f * 4.6f));
  return r;
}

// Building work: three hammer knocks.
eng::SynthRecipe Construction(int v, const std::string& name) {
  auto r = Recipe(name, 0.68f, 171 + v);
  const float k = Pick(v, {1.0f, 0.92f});
  for (int i = 0; i < 3; ++i) {
    const float t = 0.16f * static_cast<float>(i);
    const float level = i == 2 ? 1.0f : 0.75f;
    r.Add(Tone(Wave::Triangle, 540 * k, t, 0.04f, level).Env(0.001f, 0.04f, 0.0f, 0.01f).Sweep(300 * k));
    r.Add(Tone(Wave::Noise, 0, t, 0.05f, 0.6f * level).Env(0.001f, 0.05f, 0.0f, 0.01f).LowPass(3600, 700));
    r.Add(Tone(Wave::Sine, 2100 * k, t, 0.01f, 0.12f * level).Pluck(0.12f, 0.01f));
  }
  return r;
}

// An axe in wood: a hollow "tok" with splinters.
eng::SynthRecipe Chop(int v, const std::string& name) {
  auto r = Recipe(name, 0.6f, 181 + v);
  const float k = Pick(v, {1.0f, 1.1f, 0.9f});
  r.Add(Tone(Wave::Triangle, 260 * k, 0, 0.07f).Env(0.001f, 0.07f, 0.0f, 0.02f).Sweep(150 * k));
  r.Add(Tone(Wave::Noise, 0, 0, 0.06f, 0.7f).Env(0.001f, 0.06f, 0.0f, 0.02f).LowPass(2400 * k, 600));
  r.Add(Tone(Wave::Sine, 720 * k, 0, 0.02f, 0.2f).Pluck(0.06f, 0.01f));
  return r;
}

// A pick on stone or ore: a hard click with a short metallic ring.
eng::SynthRecipe Mine(int v, const std::string& name) {
  auto r = Recipe(name, 0.55f, 191 + v);
  const float k = Pick(v, {1.0f, 1.06f, 0.94f});
  r.Add(Tone(Wave::Square, 1900 * k, 0, 0.015f, 0.5f).Env(0.0005f, 0.015f, 0.0f, 0.01f).Sweep(1500 * k).LowPass(5000));
  r.Add(Tone(Wave::Sine, 2700 * k, 0, 0.01f, 0.45f).Pluck(0.12f, 0.02f));
  r.Add(Tone(Wave::Sine, 3900 * k, 0, 0.01f, 0.2f).Pluck(0.08f, 0.01f));
  r.Add(Tone(Wave::Noise, 0, 0, 0.03f, 0.5f).Env(0.0005f, 0.03f, 0.0f, 0.01f).LowPass(6000, 1500));
  return r;
}

// Crops gathered: a soft rustle.
eng::SynthRecipe Gather(int v, const std::string& name) {
  auto r = Recipe(name, 0.45f, 201 + v);
  const float k = Pick(v, {1.0f, 1.2f, 0.85f});
  r.Add(Tone(Wave::Noise, 0, 0, 0.05f, 0.6f).Env(0.03f, 0.0f, 1.0f, 0.02f).LowPass(1800 * k, 3200 * k));
  r.Add(Tone(Wave::Noise, 0, 0.07f, 0.1f, 0.7f).Env(0.02f, 0.1f, 0.0f, 0.02f).LowPass(3000 * k, 1000));
  return r;
}

// A pile used up: a crumbling tumble ending in a thump.
eng::SynthRecipe Deplete(int v, const std::string& name) {
  auto r = Recipe(name, 0.6f, 211 + v);
  const float k = Pick(v, {1.0f, 0.85f});
  const float starts[] = {0.0f, 0.06f, 0.13f, 0.19f, 0.27f};
  for (int i = 0; i < 5; ++i) {
    const float cutoff = (2600.0f - 380.0f * static_cast<float>(i)) * k;
    r.Add(Tone(Wave::Noise, 0, starts[i], 0.05f, 0.7f).Env(0.002f, 0.05f, 0.0f, 0.02f).LowPass(cutoff, cutoff * 0.4f));
  }
  r.Add(Tone(Wave::Sine, 130 * k, 0.27f, 0.15f, 0.8f).Env(0.002f, 0.15f, 0.0f, 0.02f).Sweep(48));
  return r;
}

// The avatar's blow: a short, sharp swish.
eng::SynthRecipe Swing(int v, const std::string& name) {
  auto r = Recipe(name, 0.55f, 221 + v);
  const float top = Pick(v, {3400.0f, 4000.0f, 3000.0f});
  r.Add(Tone(Wave::Noise, 0, 0, 0.08f, 0.8f).Env(0.07f, 0.0f, 1.0f, 0.0f).LowPass(500, top));
  r.Add(Tone(Wave::Noise, 0, 0.08f, 0.08f, 0.8f).Env(0.0f, 0.08f, 0.0f, 0.01f).LowPass(top, 700));
  return r;
}

// An enemy creature: a short throaty growl.
eng::SynthRecipe CreatureGrunt(int v, const std::string& name) {
  auto r = Recipe(name, 0.5f, 231 + v);
  const float f = Pick(v, {130.0f, 150.0f, 115.0f});
  r.Add(Tone(Wave::Saw, f, 0, 0.2f).Env(0.02f, 0.05f, 0.8f, 0.08f).Sweep(f * 0.78f).LowPass(950, 600).Vibrato(17.0f, 0.7f));
  r.Add(Tone(Wave::Noise, 0, 0, 0.18f, 0.2f).Env(0.02f, 0.1f, 0.4f, 0.06f).LowPass(700));
  return r;
}

// Footsteps while the avatar walks: one second, four soft steps, looping without a seam.
eng::SynthRecipe RunLoop(int, const std::string& name) {
  auto r = Recipe(name, 0.4f, 241);
  r.length = 1.0f;
  r.loop = true;
  for (int i = 0; i < 4; ++i) {
    const float t = 0.25f * static_cast<float>(i);
    const float k = i % 2 ? 1.08f : 1.0f;
    r.Add(Tone(Wave::Noise, 0, t, 0.05f, 0.6f).Env(0.003f, 0.05f, 0.0f, 0.02f).LowPass(1000 * k, 300));
    r.Add(Tone(Wave::Sine, 120 * k, t, 0.04f, 0.5f).Env(0.002f, 0.04f, 0.0f, 0.01f).Sweep(70 * k));
  }
  return r;
}

// The island's sea: surf that swells and draws back twice in eight seconds, a hiss of foam on
// the sand after each wave, and a gull now and then; loops without a seam.
eng::SynthRecipe SeaAmbience(int, const std::string& name) {
  auto r = Recipe(name, 0.32f, 261);
  r.length = 8.0f;
  r.loop = true;
  for (int i = 0; i < 2; ++i) {
    const float t = 4.0f * static_cast<float>(i);
    r.Add(Tone(Wave::Noise, 0, t, 1.6f, 0.7f).Env(1.4f, 0.0f, 1.0f, 1.9f).LowPass(260, 900));
    r.Add(Tone(Wave::Noise, 0, t + 1.5f, 0.6f, 0.35f).Env(0.2f, 0.6f, 0.3f, 1.2f).LowPass(3200, 1600));
  }
  // Two gull calls, a falling pair of cries each.
  for (float t : {2.6f, 6.9f})
    for (int k = 0; k < 2; ++k)
      r.Add(Tone(Wave::Triangle, 1650, t + 0.22f * static_cast<float>(k), 0.14f, 0.12f)
                .Env(0.02f, 0.08f, 0.5f, 0.06f)
                .Sweep(1150)
                .LowPass(3000)
                .Vibrato(18.0f, 0.4f));
  return r;
}

// Picking up or dropping a dragged object.
eng::SynthRecipe Drag(int v, const std::string& name) {
  auto r = Recipe(name, 0.35f, 251 + v);
  const float k = Pick(v, {1.0f, 1.12f});
  r.Add(Tone(Wave::Noise, 0, 0, 0.05f, 0.6f).Env(0.02f, 0.03f, 0.0f, 0.02f).LowPass(900 * k, 2200 * k));
  r.Add(Tone(Wave::Triangle, 660 * k, 0, 0.012f, 0.35f).Env(0.001f, 0.0f, 1.0f, 0.02f));
  return r;
}

}  // namespace

std::vector<SoundSet> SoundEffectRecipes() {
  std::vector<SoundSet> sets;
  // Played by fixed ids in code.
  sets.push_back(Make("woosh", 4, Woosh));
  sets.push_back(Make("spell", 3, Spell));
  sets.push_back(Make("coin_earn", 3, CoinEarn));
  sets.push_back(Make("page_flip", 3, PageFlip));
  sets.push_back(Make("wave_win", 2, WaveWin));
  sets.push_back(Make("pop", 4, Pop));
  sets.push_back(Make("success", 2, Success));
  sets.push_back(Make("trumpet", 2, Trumpet));
  sets.push_back(Make("bell_ring_short", 3, BellRingShort));
  sets.push_back(Make("button_click", 2, ButtonClick));
  sets.push_back(Make("button_hover", 2, ButtonHover));
  sets.push_back(Make("stroke_miss", 2, StrokeMiss));
  // Named by designer fields: the configuration, dialogs, the intro and the object templates.
  sets.push_back(Make("highlight", 2, Highlight));
  sets.push_back(Make("hello", 3, Hello));
  sets.push_back(Make("construction", 2, Construction));
  sets.push_back(Make("dialog_type", 5, DialogType));
  sets.push_back(Make("dialog_page", 2, DialogPage));
  sets.push_back(Make("dialog_skip", 1, DialogSkip));
  sets.push_back(Make("slide_next", 2, SlideNext));
  sets.push_back(Make("hit", 3, Hit));
  sets.push_back(Make("death", 2, Death));
  sets.push_back(Make("boss_stomp", 3, BossStomp));
  sets.push_back(Make("boss_roar", 1, BossRoar));
  sets.push_back(Make("chop", 3, Chop));
  sets.push_back(Make("mine", 3, Mine));
  sets.push_back(Make("gather", 3, Gather));
  sets.push_back(Make("deplete", 2, Deplete));
  sets.push_back(Make("swing", 3, Swing));
  sets.push_back(Make("creature_grunt", 3, CreatureGrunt));
  sets.push_back(Make("run_loop", 1, RunLoop));
  sets.push_back(Make("drag", 2, Drag));
  sets.push_back(Make("ambience_sea", 1, SeaAmbience));
  return sets;
}

}  // namespace content
