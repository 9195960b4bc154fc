// Animation: a simple clip player for procedural clips. Each clip is a named sampling function
// that poses the object `time` seconds into the clip; Play(name) plays that clip from its start
// and stops the others. Looping clips wrap; others hold their last pose and stop at their end.
// Stepped with the animators, by scaled time; disabled or inactive players do not advance.
// Samplers may Play or Stop clips, but must not add clips.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"

namespace eng {

class Animation : public Component {
 public:
  using Sampler = std::function<void(Animation&, float time)>;

  Animation() = default;
  Animation(const Animation& other);  // same clips, not playing
  ~Animation() override;

  void AddClip(std::string name, float length, bool loop, Sampler sample);
  bool HasClip(std::string_view name) const { return Find(name) >= 0; }

  // False, with one warning per name, when there is no such clip.
  bool Play(std::string_view name);
  void Stop();
  bool isPlaying() const { return playing_ >= 0; }
  bool IsPlaying(std::string_view name) const;
  // Seconds into the playing clip (wrapped for loops).
  float time() const { return time_; }

  void Tick(float dt);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;
  struct Clip {
    std::string name;
    float length;
    bool loop;
    Sampler sample;
  };
  int Find(std::string_view name) const;

  std::vector<Clip> clips_;
  std::vector<std::string> reportedMissing_;
  int playing_ = -1;
  uint32_t serial_ = 0;  // bumped by Play and Stop
  float time_ = 0.0f;
  int systemIndex_ = -1;
};

}  // namespace eng
