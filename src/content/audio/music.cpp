// The background music: two pieces of two eight-bar sections each. The background player runs
// an id's clips one after the other, so a piece alternates its sections for as long as the scene
// lives. Every section of a piece ends on the same chord, so the release tails that wrap round to
// a section's start (the sections loop) always follow the chord that was really heard before.
//
//   music_menu    calm, F major, 92 bpm: soft triangle pads, a music-box arpeggio, a sung tune
//   music_combat  driving, A minor, 128 bpm: four-on-the-floor drums, an eighth-note saw bass, a
//                 square-wave lead
//
// Synthesis is the game's largest start-up cost, so a section is mixed from bars: the drums and
// each chord's accompaniment are rendered once per piece and laid down wherever they recur; only
// the tune is rendered over the whole section.
#include <array>
#include <functional>
#include <cmath>
#include <map>
#include <string_view>
#include <vector>

#include "content/audio/sound_library.h"
#include "content/audio/synth_notes.h"

namespace content {

namespace {

using namespace sound;

// Background music is soft and low-passed, so a lower rate loses nothing audible and saves
// memory and start-up time on the long clips.
constexpr int kMusicRate = 32000;
constexpr int kBars = 8;

// Chords as note names, lowest first ("F3 A3 C4"); one chord a bar.
using Progression = std::array<std::string_view, kBars>;

std::vector<int> ChordNotes(std::string_view chord) {
  std::vector<int> notes;
  size_t pos = 0;
  while (pos < chord.size()) {
    size_t end = chord.find(' ', pos);
    if (end == std::string_view::npos) end = chord.size();
    if (end > pos) notes.push_back(eng::NoteNumber(chord.substr(pos, end - pos)));
    pos = end + 1;
  }
  return notes;
}

float Hz(int midi) { return eng::MidiToFrequency(static_cast<float>(midi)); }

eng::SynthRecipe BarRecipe(std::string name) {
  eng::SynthRecipe r = Recipe(std::move(name), 0.0f, 7);
  r.sampleRate = kMusicRate;
  return r;
}

struct Piece {
  float bpm = 120.0f;
  float peak = 0.5f;
  // One bar of accompaniment for a chord, starting at 0: its tail may run into the next bar, but
  // a closing bar (a section's last) has died away by its end.
  eng::SynthRecipe (*chordBar)(const std::vector<int>& chord, float beat, bool closing) = nullptr;
  // One bar of drums, the same in every bar; null for none.
  eng::SynthRecipe (*rhythmBar)(float beat) = nullptr;
  // The tune's instrument.
  eng::SynthNote voice;
  // Quieter copies of the tune, an octave down (0: none).
  float lowDoubling = 0.0f;
};

// Bars rendered once and shared by the sections of a piece.
struct BarCache {
  std::map<std::string, std::shared_ptr<eng::AudioClip>, std::less<>> bars;

  const eng::AudioClip* Get(const std::string& key, const std::function<eng::SynthRecipe()>& make) {
    auto it = bars.find(key);
    if (it == bars.end()) it = bars.emplace(key, eng::Synthesize(make())).first;
    return it->second.get();
  }
};

// Adds `clip` into the section at `offset`, wrapping past the end as the section loops.
void MixInto(std::vector<float>& mix, const eng::AudioClip* clip, size_t offset) {
  if (!clip || mix.empty()) return;
  const float* s = clip->data();
  size_t at = offset % mix.size();
  for (size_t i = 0; i < clip->samples(); ++i) {
    mix[at] += s[i];
    if (++at == mix.size()) at = 0;
  }
}

std::shared_ptr<eng::AudioClip> RenderSection(const std::string& name, const Piece& piece, const Progression& chords,
                                              std::string_view melody, BarCache& cache) {
  const float beat = 60.0f / piece.bpm;
  const double barFrames = 4.0 * beat * kMusicRate;
  std::vector<float> mix(static_cast<size_t>(std::llround(barFrames * kBars)), 0.0f);
  for (int b = 0; b < kBars; ++b) {
    const auto offset = static_cast<size_t>(std::llround(barFrames * b));
    // A section ends in silence, so the frame or so the player may wait before the next section
    // is a breath rather than a click, and no tail wraps round to the section's start.
    const bool closing = b == kBars - 1;
    const std::string chord(chords[static_cast<size_t>(b)]);
    MixInto(mix, cache.Get(chord + (closing ? " end" : ""), [&] { return piece.chordBar(ChordNotes(chord), beat, closing); }),
            offset);
    if (piece.rhythmBar) MixInto(mix, cache.Get("drums", [&] { return piece.rhythmBar(beat); }), offset);
  }
  eng::SynthRecipe tune = BarRecipe(name + " tune");
  tune.loop = true;
  tune.length = static_cast<float>(static_cast<double>(mix.size()) / kMusicRate);
  tune.Sequence(piece.voice, melody, piece.bpm, 0.0f, 0.9f);
  // Vibrato only on the held notes, where a singer would put it (it is also the costliest part
  // of the synthesis).
  for (eng::SynthNote& note : tune.notes)
    if (note.duration < beat * 1.2f) note.vibratoRate = 0.0f;
  if (piece.lowDoubling > 0.0f) {
    const size_t first = tune.notes.size();
    eng::SynthNote low = piece.voice;
    low.volume *= piece.lowDoubling;
    low.vibratoRate = 0.0f;
    tune.Sequence(low, melody, piece.bpm, 0.0f, 0.9f);
    for (size_t i = first; i < tune.notes.size(); ++i) tune.notes[i].frequency *= 0.5f;
  }
  if (auto clip = eng::Synthesize(tune)) MixInto(mix, clip.get(), 0);

  float loudest = 0.0f;
  for (float s : mix) loudest = std::max(loudest, std::fabs(s));
  if (loudest > 0.0f)
    for (float& s : mix) s *= piece.peak / loudest;
  return eng::AudioClip::FromFloat(name, std::move(mix), 1, kMusicRate);
}

// ---- music_menu ---------------------------------------------------------------------------

eng::SynthRecipe MenuChordBar(const std::vector<int>& notes, float beat, bool closing) {
  eng::SynthRecipe r = BarRecipe("music_menu bar");
  const float bar = 4.0f * beat;
  // Pad: the chord held through the bar, fading in and ringing into the next.
  for (int n : notes)
    r.Add(Tone(Wave::Triangle, Hz(n), 0, bar * (closing ? 0.55f : 0.92f), 0.11f)
              .Env(0.35f, 0.4f, 0.75f, closing ? 0.6f : 0.9f)
              .LowPass(1400));
  // Bass: root for two beats, fifth, then the root an octave up.
  const int root = notes[0] - 12;
  const int fifth = notes.size() > 2 ? notes[2] - 12 : root + 7;
  const float starts[3] = {0.0f, 2.0f, 3.0f};
  const float lengths[3] = {2.0f, 1.0f, 1.0f};
  const int bass[3] = {root, fifth, root + 12};
  for (int i = 0; i < (closing ? 2 : 3); ++i)
    r.Add(Tone(Wave::Triangle, Hz(bass[i]), starts[i] * beat, lengths[i] * beat * 0.85f, 0.34f)
              .Env(0.01f, 0.2f, 0.6f, 0.2f)
              .LowPass(700));
  // Music box: eighth notes up and down the chord, an octave up.
  static constexpr int kArp[8] = {0, 1, 2, 3, 2, 1, 2, 1};
  for (int i = 0; i < (closing ? 7 : 8); ++i) {
    const int k = kArp[i];
    const int midi = k < static_cast<int>(notes.size()) ? notes[static_cast<size_t>(k)] + 12 : notes[0] + 24;
    r.Add(Tone(Wave::Triangle, Hz(midi), static_cast<float>(i) * beat * 0.5f, 0.0f, 0.1f).Pluck(0.45f, 0.05f).LowPass(2600));
  }
  // A soft shaker on the off-beats.
  for (int i = 0; i < 4; ++i)
    r.Add(Tone(Wave::Noise, 0, (static_cast<float>(i) + 0.5f) * beat, 0.02f, 0.035f).Env(0.01f, 0.05f, 0.0f, 0.02f).LowPass(7000));
  return r;
}

Piece MenuPiece() {
  Piece p;
  p.bpm = 92.0f;
  p.peak = 0.5f;
  p.chordBar = &MenuChordBar;
  p.voice = Tone(Wave::Triangle, 440, 0, 0, 0.3f).Env(0.03f, 0.15f, 0.75f, 0.18f).LowPass(3200).Vibrato(5.0f, 0.1f);
  p.lowDoubling = 0.33f;
  return p;
}

// ---- music_island -------------------------------------------------------------------------

// A lazy afternoon on the beach: a strummed four-string pattern, a round bass and a shaker.
eng::SynthRecipe IslandChordBar(const std::vector<int>& notes, float beat, bool closing) {
  eng::SynthRecipe r = BarRecipe("music_island bar");
  // Strums on 1, the "and" of 2, 3 and 4: each string a moment after the last.
  const float strums[] = {0.0f, 1.5f, 2.0f, 3.0f};
  const float levels[] = {0.13f, 0.08f, 0.11f, 0.08f};
  for (int s = 0; s < (closing ? 3 : 4); ++s)
    for (size_t n = 0; n < notes.size(); ++n)
      r.Add(Tone(Wave::Saw, Hz(notes[n] + 12), (strums[s] + 0.018f * static_cast<float>(n)) * beat, 0.0f, levels[s])
                .Pluck(0.5f, 0.08f)
                .LowPass(1900, 900));
  const int root = notes[0] - 12;
  const int fifth = notes.size() > 2 ? notes[2] - 12 : root + 7;
  r.Add(Tone(Wave::Sine, Hz(root), 0.0f, beat * 1.4f, 0.42f).Env(0.01f, 0.3f, 0.5f, 0.15f));
  if (!closing) r.Add(Tone(Wave::Sine, Hz(fifth), 2.5f * beat, beat * 0.9f, 0.34f).Env(0.01f, 0.3f, 0.5f, 0.15f));
  for (int i = 0; i < 8; ++i)
    r.Add(Tone(Wave::Noise, 0, static_cast<float>(i) * beat * 0.5f, 0.015f, i % 2 ? 0.03f : 0.018f)
              .Env(0.005f, 0.04f, 0.0f, 0.02f)
              .LowPass(8000));
  return r;
}

Piece IslandPiece() {
  Piece p;
  p.bpm = 100.0f;
  p.peak = 0.45f;
  p.chordBar = &IslandChordBar;
  // A marimba-like voice: a sine that rings briefly, with a faint octave on top.
  p.voice = Tone(Wave::Sine, 440, 0, 0, 0.34f).Env(0.005f, 0.35f, 0.25f, 0.25f).LowPass(4000);
  p.lowDoubling = 0.2f;
  return p;
}

// ---- music_combat -------------------------------------------------------------------------

eng::SynthRecipe CombatDrumBar(float beat) {
  eng::SynthRecipe r = BarRecipe("music_combat drums");
  for (int i = 0; i < 4; ++i) {
    const float t = static_cast<float>(i) * beat;
    // Kick on every beat, snare on two and four, hats on the off-beats.
    r.Add(Tone(Wave::Sine, 130, t, 0.11f, 0.85f).Env(0.001f, 0.11f, 0.0f, 0.02f).Sweep(45));
    if (i % 2 == 1) {
      r.Add(Tone(Wave::Noise, 0, t, 0.12f, 0.4f).Env(0.001f, 0.12f, 0.0f, 0.03f).LowPass(5000, 1500));
      r.Add(Tone(Wave::Triangle, 190, t, 0.06f, 0.25f).Env(0.001f, 0.06f, 0.0f, 0.01f).Sweep(150));
    }
    r.Add(Tone(Wave::Noise, 0, t + beat * 0.5f, 0.025f, 0.13f).Env(0.001f, 0.025f, 0.0f, 0.01f).LowPass(10000));
  }
  return r;
}

eng::SynthRecipe CombatChordBar(const std::vector<int>& notes, float beat, bool closing) {
  eng::SynthRecipe r = BarRecipe("music_combat bar");
  const float bar = 4.0f * beat;
  // Bass: driving eighths on the root, jumping an octave on the fourth and eighth.
  const int root = notes[0] - 12;
  for (int i = 0; i < 8; ++i) {
    const int midi = (i == 3 || i == 7) ? root + 12 : root;
    r.Add(Tone(Wave::Saw, Hz(midi), static_cast<float>(i) * beat * 0.5f, beat * 0.42f, 0.32f)
              .Env(0.003f, 0.08f, 0.6f, 0.03f)
              .LowPass(900, 350));
  }
  // A quiet saw pad keeps the harmony.
  for (int n : notes)
    r.Add(Tone(Wave::Saw, Hz(n), 0, bar * (closing ? 0.7f : 0.95f), 0.045f)
              .Env(0.12f, 0.3f, 0.7f, closing ? 0.2f : 0.25f)
              .LowPass(1000));
  return r;
}

Piece CombatPiece() {
  Piece p;
  p.bpm = 128.0f;
  p.peak = 0.55f;
  p.chordBar = &CombatChordBar;
  p.rhythmBar = &CombatDrumBar;
  p.voice = Tone(Wave::Square, 440, 0, 0, 0.2f).Env(0.005f, 0.1f, 0.65f, 0.08f).LowPass(3400, 2200).Duty(0.25f);
  return p;
}

struct SectionScore {
  const char* name;
  Progression chords;
  const char* melody;
};

SoundSet PieceSet(std::string id, const Piece& piece, const std::vector<SectionScore>& sections) {
  SoundSet set{std::move(id), {}};
  auto cache = std::make_shared<BarCache>();
  for (const SectionScore& s : sections)
    set.variations.push_back(
        ClipRecipe{s.name, [piece, s, cache] { return RenderSection(s.name, piece, s.chords, s.melody, *cache); }});
  return set;
}

}  // namespace

std::vector<SoundSet> MusicRecipes() {
  std::vector<SoundSet> sets;
  sets.push_back(PieceSet(
      "music_menu", MenuPiece(),
      {{"music_menu_1",
        {"F3 A3 C4", "A3 C4 E4", "Bb3 D4 F4", "C4 E4 G4", "F3 A3 C4", "D3 F3 A3", "Bb3 D4 F4", "C4 E4 G4"},
        "A4:1 C5:1 F5:1.5 E5:0.5 E5:2 C5:1 A4:1 D5:1 F5:1 Bb5:1 A5:0.5 G5:0.5 G5:3 R:1 "
        "A5:1 G5:0.5 F5:0.5 C5:1 F5:1 A5:1.5 G5:0.5 F5:1 D5:1 D5:1 F5:1 G5:1 A5:1 G5:2 E5:1 C5:0.5 R:0.5"},
       {"music_menu_2",
        {"D3 F3 A3", "Bb3 D4 F4", "F3 A3 C4", "C4 E4 G4", "G3 Bb3 D4", "Bb3 D4 F4", "C4 E4 G4", "C4 E4 G4"},
        "F5:1 E5:0.5 D5:0.5 A4:2 Bb4:1 D5:1 F5:2 C5:1 F5:1 A5:1.5 G5:0.5 E5:2 G5:2 "
        "Bb5:1 A5:0.5 G5:0.5 D5:2 F5:1 D5:1 Bb4:2 C5:1 E5:1 G5:1 Bb5:1 A5:0.5 G5:0.5 E5:1 C5:1.5 R:0.5"}}));
  sets.push_back(PieceSet(
      "music_island", IslandPiece(),
      {{"music_island_1",
        {"C4 E4 G4", "A3 C4 E4", "F3 A3 C4", "G3 B3 D4", "C4 E4 G4", "E3 G3 B3", "F3 A3 C4", "G3 B3 D4"},
        "G5:1 E5:0.5 G5:0.5 A5:1 G5:1 E5:1.5 C5:0.5 E5:2 "
        "F5:1 A5:1 C6:1.5 A5:0.5 G5:2 R:1 D5:1 "
        "E5:0.5 G5:0.5 C6:1 B5:0.5 A5:0.5 G5:1 E5:1 B4:1 D5:2 "
        "C5:1 F5:1 A5:1 F5:1 G5:1.5 F5:0.5 D5:1 R:1"},
       {"music_island_2",
        {"F3 A3 C4", "G3 B3 D4", "E3 G3 B3", "A3 C4 E4", "D3 F3 A3", "G3 B3 D4", "C4 E4 G4", "C4 E4 G4"},
        "A5:1 C6:0.5 A5:0.5 F5:2 G5:1 B5:1 D6:1 B5:1 "
        "G5:1.5 E5:0.5 B4:2 C5:1 E5:1 A5:2 "
        "F5:1 A5:1 D5:2 B4:1 D5:1 G5:1 F5:1 "
        "E5:1 G5:1 C6:1 G5:1 E5:2 R:2"}}));
  sets.push_back(PieceSet(
      "music_combat", CombatPiece(),
      {{"music_combat_1",
        {"A3 C4 E4", "F3 A3 C4", "C4 E4 G4", "G3 B3 D4", "A3 C4 E4", "F3 A3 C4", "G3 B3 D4", "E3 G#3 B3"},
        "A4:0.5 C5:0.5 E5:1 D5:0.5 C5:0.5 B4:0.5 C5:0.5 A4:1.5 F4:0.5 A4:0.5 C5:0.5 F5:1 "
        "E5:1 G5:0.5 E5:0.5 C5:1 E5:1 D5:1.5 B4:0.5 G4:1 R:1 "
        "A4:0.5 C5:0.5 E5:1 A5:1 G5:0.5 E5:0.5 F5:1 E5:0.5 D5:0.5 C5:1 A4:1 "
        "B4:1 D5:1 G5:1 F5:1 E5:1.5 D5:0.5 B4:1 G#4:0.5 R:0.5"},
       {"music_combat_2",
        {"F3 A3 C4", "G3 B3 D4", "A3 C4 E4", "A3 C4 E4", "F3 A3 C4", "G3 B3 D4", "E3 G#3 B3", "E3 G#3 B3"},
        "C5:1 A4:0.5 C5:0.5 F5:1 E5:1 D5:1 B4:0.5 D5:0.5 G5:2 "
        "E5:0.5 D5:0.5 C5:0.5 B4:0.5 A4:1 E5:1 A5:2 G5:1 E5:1 "
        "F5:0.5 E5:0.5 D5:0.5 C5:0.5 A4:1 C5:1 B4:0.5 C5:0.5 D5:1 G5:1 F5:1 "
        "E5:1 G#5:1 B5:1 G#5:1 E5:2 R:2"}}));
  return sets;
}

}  // namespace content
