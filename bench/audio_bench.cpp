// Audio costs: mixing 32 voices into one 10 ms block on the audio thread (480 frames at 48 kHz),
// the mixer's main-thread update with 200 playing sources, and synthesising clips at start-up.
// Reports heap allocations per iteration (the mixing and the update must make none).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "common/alloc_counter.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_renderer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace {

constexpr int kBlock = 480;

std::shared_ptr<eng::AudioClip> Tone(float hz, int channels) {
  eng::SynthRecipe r;
  r.name = "tone";
  eng::SynthNote n;
  n.wave = eng::Waveform::Saw;
  n.frequency = hz;
  n.duration = 2.0f;
  r.Add(n);
  auto mono = eng::Synthesize(r);
  if (channels == 1) return mono;
  std::vector<float> lr;
  for (size_t i = 0; i < mono->samples(); ++i) {
    lr.push_back(mono->Sample(i));
    lr.push_back(-mono->Sample(i));
  }
  return eng::AudioClip::FromFloat("stereo", std::move(lr), 2, mono->frequency());
}

// range(0): 1 = every voice at pitch exactly 1 (no interpolation), 0 = pitches spread 0.9..1.1;
// range(1): channels of the clips.
void BM_Mix32VoicesPer10msBlock(benchmark::State& state) {
  const bool pitchOne = state.range(0) == 1;
  auto clip = Tone(220.0f, static_cast<int>(state.range(1)));
  eng::AudioRenderer renderer(48000);
  eng::VoiceTable table;
  for (int v = 0; v < 32; ++v) {
    eng::VoiceCommand& c = table.voices[static_cast<size_t>(v)];
    c.samples = clip->data();
    c.frames = static_cast<uint32_t>(clip->samples());
    c.channels = static_cast<uint8_t>(clip->channels());
    c.playing = true;
    c.loop = true;
    c.playId = static_cast<uint32_t>(v + 1);
    c.startFrame = v * 1000.0;
    c.step = pitchOne ? 1.0 : 0.9 + 0.2 * v / 31.0;
    c.gainLeft = 0.03f;
    c.gainRight = 0.02f;
  }
  table.sequence = 1;
  renderer.Publish(table);
  std::vector<float> out(2 * kBlock);
  renderer.Render(out.data(), kBlock);
  const uint64_t before = bench_support::AllocationCount();
  for (auto _ : state) {
    renderer.Render(out.data(), kBlock);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["allocs/iter"] = benchmark::Counter(
      static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Mix32VoicesPer10msBlock)->Args({1, 1})->Args({0, 1})->Args({0, 2})->Unit(benchmark::kMicrosecond);

// 200 sources playing (half of them 3D, priorities spread) with the default 32 voices: who is
// heard is chosen again every frame.
void BM_MixerFrameUpdate200Sources(benchmark::State& state) {
  eng::Runtime::Get().Reset();
  eng::AudioMixer& mixer = eng::AudioMixer::Get();
  mixer.UseNullOutput();
  auto clip = Tone(330.0f, 1);
  for (int i = 0; i < 200; ++i) {
    auto* go = eng::NewGameObject("Sound");
    go->transform()->SetPosition(eng::Vec3(static_cast<float>(i % 20), 0.0f, static_cast<float>(i / 20)));
    auto* s = go->AddComponent<eng::AudioSource>();
    s->clip = clip;
    s->loop = true;
    s->priority = (i * 37) % 257;
    s->spatialBlend = i % 2 ? 1.0f : 0.0f;
    s->Play();
  }
  mixer.Render();
  const uint64_t before = bench_support::AllocationCount();
  for (auto _ : state) mixer.Render();
  state.counters["allocs/iter"] = benchmark::Counter(
      static_cast<double>(bench_support::AllocationCount() - before) / static_cast<double>(state.iterations()));
  state.counters["heard"] = mixer.audibleVoiceCount();
  eng::Runtime::Get().Reset();
}
BENCHMARK(BM_MixerFrameUpdate200Sources)->Unit(benchmark::kMicrosecond);

// A typical effect (three swept notes, 0.4 s) and an 8 s music loop (bass, chords and a melody).
void BM_SynthesizeEffect(benchmark::State& state) {
  eng::SynthRecipe r;
  r.name = "spell";
  eng::SynthNote n;
  n.wave = eng::Waveform::Square;
  n.frequency = 660.0f;
  n.endFrequency = 1320.0f;
  n.duration = 0.3f;
  n.envelope = {0.005f, 0.05f, 0.6f, 0.1f};
  r.Chord(n, {4, 7});
  for (auto _ : state) benchmark::DoNotOptimize(eng::Synthesize(r));
}
BENCHMARK(BM_SynthesizeEffect)->Unit(benchmark::kMicrosecond);

void BM_SynthesizeMusicLoop(benchmark::State& state) {
  eng::SynthRecipe r;
  r.name = "theme";
  r.length = 8.0f;
  r.loop = true;
  eng::SynthNote bass;
  bass.wave = eng::Waveform::Triangle;
  r.Sequence(bass, "C2:2 A1:2 F1:2 G1:2 C2:2 A1:2 F1:2 G1:2", 120.0f, 0.0f);
  eng::SynthNote pad;
  pad.wave = eng::Waveform::Saw;
  pad.volume = 0.2f;
  pad.lowPass = 1200.0f;
  for (int bar = 0; bar < 4; ++bar) {
    pad.start = 2.0f * static_cast<float>(bar);
    pad.duration = 1.9f;
    pad.frequency = eng::MidiToFrequency(60.0f + static_cast<float>((bar * 5) % 12));
    r.Chord(pad, {4, 7});
  }
  eng::SynthNote lead;
  lead.wave = eng::Waveform::Square;
  lead.volume = 0.3f;
  lead.vibratoRate = 5.0f;
  lead.vibratoDepth = 0.2f;
  r.Sequence(lead, "E5 G5 C6 G5 A5:2 R:2 F5 A5 C6 A5 B5:2 R:2", 120.0f, 0.0f);
  for (auto _ : state) benchmark::DoNotOptimize(eng::Synthesize(r));
}
BENCHMARK(BM_SynthesizeMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace
