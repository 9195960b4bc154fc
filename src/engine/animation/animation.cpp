/*
 * Plays one named clip at a time by handing the elapsed time to its sampler. Enabling the
 * component registers it with the AnimationSystem, which then drives Tick; disabling or destroying
 * it unregisters it. Play and Stop change a serial number, which lets Tick notice that a sampler
 * has switched playback.
 */
#include "engine/animation/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animation_system.h"
#include "engine/core/log.h"

namespace eng {

// The system index is not copied, so the copy counts as unregistered until it is enabled itself.
Animation::Animation(const Animation& o) : Component(o), clips_(o.clips_) {}

Animation::~Animation() {
  if (systemIndex_ >= 0) AnimationSystem::Get().Remove(this);
}

void Animation::AddClip(std::string name, float length, bool loop, Sampler sample) {
  Clip clip{std::move(name), length > 0.0f ? length : 0.0f, loop, std::move(sample)};
  // Replacing in place keeps clip indices stable, so `playing_` still points at the right entry.
  if (int existing = Find(clip.name); existing >= 0) clips_[static_cast<size_t>(existing)] = std::move(clip);
  else clips_.push_back(std::move(clip));
}

int Animation::Find(std::string_view name) const {
  for (size_t i = 0; i < clips_.size(); ++i)
    if (clips_[i].name == name) return static_cast<int>(i);
  return -1;
}

bool Animation::Play(std::string_view name) {
  const int clip = Find(name);
  if (clip < 0) {
    if (std::find(reportedMissing_.begin(), reportedMissing_.end(), name) == reportedMissing_.end()) {
      reportedMissing_.emplace_back(name);
      Log::Warning("Animation: no clip '" + std::string(name) + "'", this);
    }
    return false;
  }
  playing_ = clip;
  time_ = 0.0f;
  ++serial_;
  if (const Sampler& sample = clips_[static_cast<size_t>(clip)].sample) sample(*this, 0.0f);
  return true;
}

void Animation::Stop() {
  ++serial_;
  playing_ = -1;
  time_ = 0.0f;
}

bool Animation::IsPlaying(std::string_view name) const {
  return playing_ >= 0 && clips_[static_cast<size_t>(playing_)].name == name;
}

void Animation::Tick(float dt) {
  if (playing_ < 0) return;
  const Clip& clip = clips_[static_cast<size_t>(playing_)];
  time_ += dt;
  bool finished = false;
  if (time_ >= clip.length) {
    if (clip.loop && clip.length > 0.0f) {
      // Keeps the overshoot: with length 1, a time of 1.25 becomes 0.25.
      time_ = std::fmod(time_, clip.length);
    } else {
      time_ = clip.length;
      // A looping clip of zero length lands here too; it stays at time 0 and is sampled on every
      // tick.
      finished = !clip.loop;
    }
  }
  const uint32_t serial = serial_;
  if (clip.sample) clip.sample(*this, time_);
  if (finished && serial_ == serial) Stop();  // unless the sampler started another clip
}

void Animation::OnEnable() { AnimationSystem::Get().Add(this); }

void Animation::OnDisable() { AnimationSystem::Get().Remove(this); }

}  // namespace eng
