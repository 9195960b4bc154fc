/*
 * Decides once a frame which playing sources are heard and hands the result to the audio output as
 * a table of voices. Sources enter through AddPlaying; Render computes their gains, ranks them,
 * gives the winners a slot and publishes the table. A slot, its entry in the table and a source's
 * voice_ share one index. The output may read samples on another thread, so a clip replaced in a
 * slot is kept until a later table has been consumed. Play time follows a clock that stands still
 * while the application is paused.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/decibels.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/application.h"
#include "engine/platform/sdl/sdl_audio_output.h"

namespace eng {

namespace {
// Positions in groups_, which the constructor must fill in this order.
constexpr int kMasterGroup = 0;
constexpr int kSfxGroup = 1;
constexpr int kBackgroundGroup = 2;
// Enough room that a busy scene never reallocates these lists in a frame.
constexpr size_t kReservedSources = 512;
}  // namespace

// Multiplies up the parent chain: a group at 0.5 under a master at 0.5 gives 0.25.
float AudioMixerGroup::gain() const {
  float g = linear_;
  for (const AudioMixerGroup* p = parent_; p; p = p->parent_) g *= p->linear_;
  return g;
}

AudioMixer& AudioMixer::Get() {
  // Never destroyed, like the runtime: sources may stop during the runtime's own teardown.
  static AudioMixer* mixer = [] {
    auto* m = new AudioMixer();
    Runtime::Get().AddSystem(m);
    return m;
  }();
  return *mixer;
}

// Starting with a null output means output_ can be used without a check before a device is opened.
AudioMixer::AudioMixer() : output_(std::make_unique<NullAudioOutput>()) {
  groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup("Master", nullptr)));
  groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup("SFX", groups_[kMasterGroup].get())));
  groups_.push_back(std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup("Background", groups_[kMasterGroup].get())));
  // Master is not exposed, so SetFloat cannot reach it.
  exposed_ = {{"SFX_Volume", kSfxGroup}, {"Background_Volume", kBackgroundGroup}};
  playing_.reserve(kReservedSources);
  frameSources_.reserve(kReservedSources);
  listeners_.reserve(8);
  retired_.reserve(4 * kMaxVoices);
  slots_.resize(kMaxVoices);
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) {
  for (auto& g : groups_)
    if (g->name_ == name) return g.get();
  return nullptr;
}

// ---- exposed parameters -----------------------------------------------------------------

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
  for (const Exposed& e : exposed_) {
    if (name != e.name) continue;
    // std::clamp would let NaN through into the gain. The old volume stays.
    if (std::isnan(decibels)) return false;
    AudioMixerGroup& g = *groups_[static_cast<size_t>(e.group)];
    g.volumeDb_ = std::clamp(decibels, kSilenceDecibels, kMaxDecibels);
    // The gain is converted once here, so the per-frame code needs no decibel math.
    g.linear_ = DecibelsToGain(g.volumeDb_);
    return true;
  }
  return false;
}

// An unknown name leaves `decibels` untouched.
bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
  for (const Exposed& e : exposed_) {
    if (name != e.name) continue;
    decibels = groups_[static_cast<size_t>(e.group)]->volumeDb_;
    return true;
  }
  return false;
}

bool AudioMixer::ClearFloat(std::string_view name) { return SetFloat(name, 0.0f); }

// The upper bound matters: AssignVoice has only kMaxVoices slots to give out.
void AudioMixer::SetVoiceLimit(int voices) { voiceLimit_ = std::clamp(voices, 1, kMaxVoices); }

// ---- outputs ----------------------------------------------------------------------------

bool AudioMixer::OpenDeviceOutput(const char* driver) {
  // The new device is opened before the old output is touched, so a failure leaves the current
  // sound running.
  std::unique_ptr<AudioOutput> device = OpenSdlAudioOutput(driver);
  if (!device) return false;
  std::unique_ptr<AudioOutput> old = std::move(output_);
  output_ = std::move(device);
  old.reset();  // its audio thread has stopped: every clip it could read may go now
  // Playing sources only lose their voices. The next Render gives them new ones and resumes at
  // their current time.
  FreeAllVoices();
  // The new output counts as running; if the application is paused, the next Render passes that
  // on.
  outputPaused_ = false;
  return true;
}

void AudioMixer::UseNullOutput() {
  std::unique_ptr<AudioOutput> old = std::move(output_);
  output_ = std::make_unique<NullAudioOutput>();
  old.reset();
  FreeAllVoices();
  outputPaused_ = false;
}

// ---- clock ------------------------------------------------------------------------------

double AudioMixer::Now() const {
  // clock_ moves only in Render, so between frames the real time since then is added.
  if (Application::paused) return clock_;
  return clock_ + std::max(0.0, Time::realtimeSinceStartup - clockRealtime_);
}

void AudioMixer::AdvanceClock() {
  double delta = std::max(0.0, Time::realtimeSinceStartup - clockRealtime_);
  // Moves on during a pause too, so the paused time is not added on resuming: paused at 10 s for 5
  // s, the clock continues from 10.
  clockRealtime_ = Time::realtimeSinceStartup;
  if (!Application::paused) clock_ += delta;
}

// ---- sources and listeners --------------------------------------------------------------

void AudioMixer::AddPlaying(AudioSource* s) {
  if (s->mixIndex_ >= 0) return;
  s->mixIndex_ = static_cast<int>(playing_.size());
  playing_.push_back(Ref<AudioSource>(s));
}

// Swaps the last entry into the gap, so removal takes constant time but changes the order:
// removing A from A, B, C leaves C, B, and C's mixIndex_ becomes 0.
void AudioMixer::RemovePlaying(AudioSource* s) {
  if (s->voice_ >= 0) FreeVoice(s->voice_);
  s->voice_ = -1;
  const int index = s->mixIndex_;
  s->mixIndex_ = -1;
  if (index < 0 || index >= static_cast<int>(playing_.size())) return;
  playing_[static_cast<size_t>(index)] = playing_.back();
  playing_.pop_back();
  // False when the removed source was itself the last entry.
  if (index < static_cast<int>(playing_.size()))
    if (AudioSource* moved = playing_[static_cast<size_t>(index)].Get()) moved->mixIndex_ = index;
}

void AudioMixer::AddListener(AudioListener* l) {
  // Removing first prevents a duplicate and moves the listener to the back, where ActiveListener
  // looks first.
  RemoveListener(l);
  listeners_.push_back(Ref<AudioListener>(l));
  l->registered_ = true;
}

void AudioMixer::RemoveListener(AudioListener* l) {
  // Also drops references to listeners that no longer exist.
  std::erase_if(listeners_, [l](const Ref<AudioListener>& r) { return r == l || !r; });
  l->registered_ = false;
}

// ---- the frame update -------------------------------------------------------------------

void AudioMixer::ComputeGains(AudioSource* s, const AudioListener* listener) {
  const AudioMixerGroup* group = s->outputAudioMixerGroup ? s->outputAudioMixerGroup : master();
  const float volume = s->volume > 0.0f ? std::min(s->volume, 1.0f) : 0.0f;  // NaN counts as 0
  const float level = volume * group->gain();
  const float blend = s->spatialBlend > 0.0f ? std::min(s->spatialBlend, 1.0f) : 0.0f;
  float left3d = 1.0f, right3d = 1.0f;
  if (blend > 0.0f && listener) {
    const Transform* ears = listener->transform();
    const Vec3 offset = s->transform()->position() - ears->position();
    const float distance = glm::length(offset);
    // The floor keeps the division below away from 0 / 0 when source and listener coincide.
    const float minD = std::max(s->minDistance, 0.01f);
    // std::clamp requires its lower bound not to exceed the upper one.
    const float maxD = std::max(s->maxDistance, minD);
    // Full level up to minD, then inverse distance: with minD 1 and maxD 50, distance 4 gives
    // 0.25. Beyond maxD the gain stays at 0.02 and does not fall to silence.
    const float attenuation = minD / std::clamp(distance, minD, maxD);
    // Balance law: centred sounds get full gain on both sides, like a 2D sound.
    const float pan = distance > 1e-5f ? std::clamp(glm::dot(offset / distance, ears->right()), -1.0f, 1.0f) : 0.0f;
    // Only the far side is lowered: pan 0.5 gives left 0.5 and right 1 before attenuation.
    left3d = attenuation * std::min(1.0f, 1.0f - pan);
    right3d = attenuation * std::min(1.0f, 1.0f + pan);
  }
  // Blends from 2D (factor 1) to 3D: with left3d 0 and blend 0.5 the left side gets half the
  // level.
  s->gainLeft_ = level * (1.0f + (left3d - 1.0f) * blend);
  s->gainRight_ = level * (1.0f + (right3d - 1.0f) * blend);
  s->audibility_ = std::max(s->gainLeft_, s->gainRight_);
}

// One frame of the mix, as phases: the clock, the listener, the playing sources (finished ones
// dropped, gains computed), the voices they get by priority and loudness, then the voice table
// published to the audio thread.
void AudioMixer::Render() {
  // First, because CollectPlayingSources measures all sources against the clock set here.
  AdvanceClock();
  FollowApplicationPause();
  CollectPlayingSources(ActiveListener());
  FreeOrphanedVoices();
  RankSources();
  audible_ = ChooseHeardSources();
  FillVoiceTable();
  // These are raw pointers, valid for this frame only.
  frameSources_.clear();
  PublishVoiceTable();
  ReleaseRetired();
}

void AudioMixer::FollowApplicationPause() {
  if (Application::paused == outputPaused_) return;
  outputPaused_ = Application::paused;
  output_->SetPaused(outputPaused_);
}

const AudioListener* AudioMixer::ActiveListener() const {
  for (size_t i = listeners_.size(); i-- > 0;) {
    const AudioListener* l = listeners_[i].Get();
    if (l && l->isActiveAndEnabled()) return l;
  }
  return nullptr;
}

// Drops what has finished; keeps loops' clocks small and their end (if looping is switched off)
// at the end of the cycle in progress. The live ones, with their gains, go to frameSources_.
void AudioMixer::CollectPlayingSources(const AudioListener* listener) {
  // Compacts playing_ in place: `kept` never passes `i`, so no unread entry is overwritten, and
  // each survivor's mixIndex_ is renewed to match.
  const double now = clock_;
  frameSources_.clear();
  size_t kept = 0;
  for (size_t i = 0; i < playing_.size(); ++i) {
    AudioSource* s = playing_[i].Get();
    if (!s) continue;
    // A pending start is pinned to this frame's clock, so play time counts from here.
    if (s->clockPending_) {
      s->startClock_ = now;
      s->clockPending_ = false;
    }
    if (!s->isPlaying()) {
      s->playing_ = false;
      s->playingClip_.reset();
      if (s->voice_ >= 0) FreeVoice(s->voice_);
      s->voice_ = -1;
      s->mixIndex_ = -1;
      continue;
    }
    if (s->loop) {
      const double length = s->playingClip_->length();
      const double elapsed = s->Elapsed(now);
      if (elapsed >= length) {
        // A 2 s clip at 5 s elapsed restarts its count at offset 1; with looping then switched off
        // it ends with that cycle.
        s->offset_ = std::fmod(elapsed, length);
        s->startClock_ = now;
      }
    }
    s->mixIndex_ = static_cast<int>(kept);
    playing_[kept++] = playing_[i];
    ComputeGains(s, listener);
    frameSources_.push_back(s);
  }
  playing_.resize(kept);
}

// Voices whose source was destroyed without stopping.
void AudioMixer::FreeOrphanedVoices() {
  for (int v = 0; v < kMaxVoices; ++v) {
    Slot& slot = slots_[static_cast<size_t>(v)];
    if (slot.inUse && !slot.source) FreeVoice(v);
  }
}

// Highest priority first, then the loudest, then the earliest started.
void AudioMixer::RankSources() {
  std::sort(frameSources_.begin(), frameSources_.end(), [](const AudioSource* a, const AudioSource* b) {
    // Clamping makes an out-of-range priority tie with the nearest limit.
    const int pa = std::clamp(a->priority, AudioSource::kHighestPriority, AudioSource::kLowestPriority);
    const int pb = std::clamp(b->priority, AudioSource::kHighestPriority, AudioSource::kLowestPriority);
    if (pa != pb) return pa < pb;
    if (a->audibility_ != b->audibility_) return a->audibility_ > b->audibility_;
    // std::sort does not keep equal elements in order. The tie-break stops equally loud sources
    // from trading voices between frames.
    return a->playOrder_ < b->playOrder_;
  });
}

// The first voiceLimit_ audible sources are heard; the rest lose their voices. Returns how many.
int AudioMixer::ChooseHeardSources() {
  int heard = 0;
  for (AudioSource* s : frameSources_) {
    // Silent sources take no voice, whatever their priority.
    s->heard_ = heard < voiceLimit_ && s->audibility_ > 0.0f;
    if (s->heard_) ++heard;
    else if (s->voice_ >= 0) {
      // Losers give up their slots in this pass, before FillVoiceTable hands out new ones, so the
      // heard sources find room.
      FreeVoice(s->voice_);
      s->voice_ = -1;
    }
  }
  return heard;
}

void AudioMixer::FillVoiceTable() {
  for (AudioSource* s : frameSources_) {
    if (!s->heard_) continue;
    const bool fresh = s->voice_ < 0;
    if (fresh) AssignVoice(s);
    // A serial that differs from the slot's means the source was started again while holding its
    // voice, so the command must restart too.
    FillCommand(s, fresh || slots_[static_cast<size_t>(s->voice_)].serial != s->serial_);
  }
}

void AudioMixer::PublishVoiceTable() {
  // With nothing heard and no voice freed, the published table still stands. Freeing a voice sets
  // tableDirty_, so the stop itself gets published.
  if (audible_ == 0 && !tableDirty_) return;
  table_.sequence++;
  output_->renderer().Publish(table_);
  tableDirty_ = false;
}

// Takes the first free slot.
void AudioMixer::AssignVoice(AudioSource* s) {
  for (int v = 0; v < kMaxVoices; ++v) {
    Slot& slot = slots_[static_cast<size_t>(v)];
    if (slot.inUse) continue;
    slot.inUse = true;
    slot.source = Ref<AudioSource>(s);
    s->voice_ = v;
    return;
  }
}

// A restart sets the samples, a new playId and the start position. Otherwise only loop, step and
// gains change, and playback carries on.
void AudioMixer::FillCommand(AudioSource* s, bool restart) {
  Slot& slot = slots_[static_cast<size_t>(s->voice_)];
  VoiceCommand& cmd = table_.voices[static_cast<size_t>(s->voice_)];
  const AudioClip& clip = *s->playingClip_;
  if (restart) {
    if (slot.clip != s->playingClip_) {
      // The old clip is retired before the slot drops its reference, since a table already
      // published may point at its samples.
      RetireClip(std::move(slot.clip));
      slot.clip = s->playingClip_;
    }
    slot.serial = s->serial_;
    cmd.samples = clip.data();
    cmd.frames = static_cast<uint32_t>(clip.samples());
    cmd.channels = static_cast<uint8_t>(clip.channels());
    cmd.playId = nextPlayId_++;
    if (nextPlayId_ == 0) nextPlayId_ = 1;  // 0 means "never played" on the audio side
    // Uses the source's current time, so one that regains a voice 1.5 s into a 48000 Hz clip
    // starts at frame 72000.
    cmd.startFrame = static_cast<double>(s->time()) * clip.frequency();
  }
  cmd.playing = true;
  cmd.loop = s->loop;
  // Clip frames per output frame: 44100 Hz at pitch 1 on a 48000 Hz output gives 0.91875.
  cmd.step = static_cast<double>(s->pitch_) * clip.frequency() / output_->renderer().outputRate();
  cmd.gainLeft = s->gainLeft_;
  cmd.gainRight = s->gainRight_;
}

// Leaves the source's voice_ alone; callers with a live source reset it themselves.
void AudioMixer::FreeVoice(int v) {
  Slot& slot = slots_[static_cast<size_t>(v)];
  slot.inUse = false;
  slot.source.Reset();
  // The clip stays with the slot so the audio thread can fade the voice out.
  table_.voices[static_cast<size_t>(v)].playing = false;
  tableDirty_ = true;
}

void AudioMixer::RetireClip(std::shared_ptr<const AudioClip> clip) {
  if (!clip) return;
  // Tables up to the current one may still point at it; the next one will not.
  if (output_->rendersConcurrently()) retired_.push_back(Retired{std::move(clip), table_.sequence + 1});
}

void AudioMixer::ReleaseRetired() {
  if (retired_.empty()) return;
  const uint64_t consumed = output_->renderer().consumedSequence();
  std::erase_if(retired_, [consumed](const Retired& r) { return consumed >= r.afterSequence; });
}

// Call only once the old output is destroyed: this drops the slots' clips and the retired ones at
// once.
void AudioMixer::FreeAllVoices() {
  for (Ref<AudioSource>& r : playing_)
    if (AudioSource* s = r.Get()) s->voice_ = -1;
  for (Slot& slot : slots_) slot = Slot{};
  table_ = VoiceTable{};
  retired_.clear();
  tableDirty_ = false;
}

// The output keeps running here, unlike in FreeAllVoices, so the slots hold on to their clips and
// a table with every voice stopped is published.
void AudioMixer::OnWorldReset() {
  for (Ref<AudioSource>& r : playing_)
    if (AudioSource* s = r.Get()) {
      s->mixIndex_ = -1;
      s->playing_ = false;
    }
  playing_.clear();
  for (Ref<AudioListener>& r : listeners_)
    if (AudioListener* l = r.Get()) l->registered_ = false;
  listeners_.clear();
  // Silence whatever the output still holds.
  for (Slot& slot : slots_) {
    slot.inUse = false;
    slot.source.Reset();
  }
  for (VoiceCommand& c : table_.voices) c.playing = false;
  table_.sequence++;
  output_->renderer().Publish(table_);
  // The groups themselves survive, so pointers to them stay valid; only their volumes return to 0
  // dB.
  for (auto& g : groups_) {
    g->volumeDb_ = 0.0f;
    g->linear_ = 1.0f;
  }
  voiceLimit_ = kDefaultVoiceLimit;
  audible_ = 0;
  clock_ = 0.0;
  clockRealtime_ = 0.0;
}

}  // namespace eng
