/*
 * Simulates particles on the CPU and turns each one into a camera-facing quad. Play resets the
 * clock, the random state and the particle list; Update then runs Simulate while the system is
 * alive. A step first ages and moves the live particles and then emits, so a new particle first
 * moves in the next step. Along the way it tracks the box that bounds() pads. Positions are local
 * or world as main.simulationSpace says, and emission, bounds and drawing must agree on that.
 */
#include "engine/render/particle_system.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace eng {

// Keys must be in ascending time, since the first key at or after t ends the search. With keys at
// 0, 0.5 and 1, t = 0.75 mixes the last two half and half; outside the keys the nearest end colour
// holds.
Color ColorGradient::Evaluate(float t) const {
  if (keyCount <= 0) return Color::White();
  if (t <= keys[0].time || keyCount == 1) return keys[0].color;
  for (int i = 1; i < keyCount; ++i) {
    const Key& a = keys[static_cast<size_t>(i - 1)];
    const Key& b = keys[static_cast<size_t>(i)];
    if (t <= b.time) {
      float span = b.time - a.time;
      return LerpColor(a.color, b.color, span > 0.0f ? (t - a.time) / span : 1.0f);
    }
  }
  return keys[static_cast<size_t>(keyCount - 1)].color;
}

// The copy is a new system: it starts again on its own (playOnAwake) rather than continuing.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Renderer(o),
      main(o.main),
      emission(o.emission),
      shape(o.shape),
      sizeOverLifetime(o.sizeOverLifetime),
      colorOverLifetime(o.colorOverLifetime),
      randomSeed(o.randomSeed) {}

void ParticleSystem::Awake() {
  if (main.playOnAwake) Play();
}

void ParticleSystem::Update() {
  if (IsAlive()) Simulate(Time::deltaTime);
}

float ParticleSystem::Random01() {
  // xorshift32: cheap, and each system repeats exactly from its seed.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // Dropping 8 bits leaves 24, which a float holds exactly, so the result stays below 1: at most
  // 16777215 / 16777216.
  return static_cast<float>(rng_ >> 8) * (1.0f / 16777216.0f);
}

void ParticleSystem::Play() {
  particles_.clear();
  particles_.reserve(static_cast<size_t>(std::max(main.maxParticles, 0)));
  uint64_t seed = randomSeed ? randomSeed : GetInstanceID() * 2654435761ull;
  // Folds the high half into the low one and sets the lowest bit, because xorshift started at zero
  // would return zero for ever.
  rng_ = static_cast<uint32_t>(seed ^ (seed >> 32)) | 1u;
  time_ = 0.0f;
  emitCarry_ = 0.0f;
  playing_ = true;
  emitting_ = true;
  boundsMin_ = boundsMax_ = Vec3(0.0f);
}

void ParticleSystem::Stop() {
  playing_ = false;
  emitting_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  // Emit may come before any Play, while the generator is still at zero and could not produce
  // anything else.
  if (rng_ == 0) rng_ = static_cast<uint32_t>(GetInstanceID() * 2654435761ull) | 1u;
  const Mat4 toWorld = transform()->localToWorldMatrix();
  for (int i = 0; i < count; ++i) EmitOne(toWorld);
}

void ParticleSystem::EmitOne(const Mat4& toWorld) {
  // A full system drops the new particle; live ones are not replaced.
  if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
  Vec3 pos(0.0f), dir(0.0f, 0.0f, 1.0f);
  const float r = shape.radius;
  auto unitVector = [this] {
    // An even z and an even angle around it spread directions evenly over the sphere. The max
    // keeps rounding from putting a negative number under the root.
    float z = Random01() * 2.0f - 1.0f, a = Random01() * 2.0f * kPi, s = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return Vec3(s * std::cos(a), s * std::sin(a), z);
  };
  switch (shape.shape) {
    case ParticleShape::Cone: {
      // The square root evens out the density, since a disc's area grows with the square of its
      // radius. The same u sets the tilt: with a 25 degree angle, u = 0.5 starts halfway out and
      // leans 12.5 degrees.
      float a = Random01() * 2.0f * kPi, u = std::sqrt(Random01());
      float tilt = shape.angle * kDeg2Rad * u;
      pos = Vec3(std::cos(a), std::sin(a), 0.0f) * (r * u);
      dir = Vec3(std::cos(a) * std::sin(tilt), std::sin(a) * std::sin(tilt), std::cos(tilt));
      break;
    }
    case ParticleShape::Sphere:
    case ParticleShape::Hemisphere:
      dir = unitVector();
      if (shape.shape == ParticleShape::Hemisphere) dir.z = std::fabs(dir.z);
      // The cube root does the same for a volume: half the particles start beyond 0.79 of the
      // radius.
      pos = dir * (r * std::cbrt(Random01()));
      break;
    case ParticleShape::Circle: {
      float a = Random01() * 2.0f * kPi;
      dir = Vec3(std::cos(a), std::sin(a), 0.0f);
      pos = dir * (r * std::sqrt(Random01()));
      break;
    }
    case ParticleShape::Box:
      pos = (Vec3(Random01(), Random01(), Random01()) - 0.5f) * shape.boxSize;
      break;
  }
  Particle p;
  // The floor keeps the lifetime above zero, because AppendGeometry divides by it.
  p.lifetime = std::max(main.startLifetime.Evaluate(Random01()), 1e-4f);
  float speed = main.startSpeed.Evaluate(Random01());
  p.size = main.startSize.Evaluate(Random01());
  p.rotation = main.startRotation.Evaluate(Random01()) * kDeg2Rad;
  p.spin = main.startSpin.Evaluate(Random01()) * kDeg2Rad;
  p.color = main.startColor;
  if (main.simulationSpace == ParticleSimulationSpace::World) {
    p.position = Vec3(toWorld * Vec4(pos, 1.0f));
    // w = 0 leaves out the translation, and normalizing removes the object's scale, so speed is in
    // world units.
    p.velocity = Normalize(Vec3(toWorld * Vec4(dir, 0.0f))) * speed;
  } else {
    p.position = pos;
    p.velocity = dir * speed;
  }
  // With no other particle alive the box restarts here, so corners left by dead ones do not
  // stretch it.
  if (particles_.empty()) boundsMin_ = boundsMax_ = p.position;
  boundsMin_ = glm::min(boundsMin_, p.position);
  boundsMax_ = glm::max(boundsMax_, p.position);
  particles_.push_back(p);
}

void ParticleSystem::EmitBurstsBetween(float from, float to, const Mat4& toWorld) {
  for (const ParticleBurst& b : emission.bursts)
    if (b.time >= from && b.time < to)
      for (int i = 0; i < b.count; ++i) EmitOne(toWorld);
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0.0f) return;
  // Age and move the live particles; the dead leave by swap-and-pop (order does not matter).
  Vec3 gravity(0.0f, -9.81f * main.gravityModifier, 0.0f);
  // Local velocities live in the object's frame, so gravity is turned into it to keep pointing
  // down in the world.
  if (main.simulationSpace == ParticleSimulationSpace::Local && gravity.y != 0.0f)
    gravity = glm::inverse(transform()->rotation()) * gravity;
  // The clamp stops a long step from reversing the motion: drag 2 with dt 0.6 gives 0 instead of
  // -0.2.
  const float damping = main.drag > 0.0f ? std::max(0.0f, 1.0f - main.drag * dt) : 1.0f;
  bool first = true;
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // The last particle takes this slot and i stays put, so it is still aged and moved in this
      // step.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity = (p.velocity + gravity * dt) * damping;
    p.position += p.velocity * dt;
    p.rotation += p.spin * dt;
    // The first survivor restarts the box, which lets it shrink again as particles die.
    if (first) boundsMin_ = boundsMax_ = p.position, first = false;
    boundsMin_ = glm::min(boundsMin_, p.position);
    boundsMax_ = glm::max(boundsMax_, p.position);
    ++i;
  }

  if (emitting_) {
    const Mat4 toWorld = transform()->localToWorldMatrix();
    float from = time_, to = time_ + dt;
    float duration = std::max(main.duration, 1e-3f);
    // The part of this step inside the current cycle, then the wrap of a loop.
    float inCycle = std::min(to, duration) - from;
    // Steps cover [from, to): a burst at 0 fires in the first step after Play, and once a cycle.
    EmitBurstsBetween(from, std::min(to, duration), toWorld);
    // Carries the fraction of a particle between steps. At rate 10 and dt 0.016 each step adds
    // 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
    auto emitRate = [&](float seconds) {
      if (!emission.enabled || emission.rateOverTime <= 0.0f || seconds <= 0.0f) return;
      emitCarry_ += emission.rateOverTime * seconds;
      int n = static_cast<int>(emitCarry_);
      emitCarry_ -= static_cast<float>(n);
      for (int k = 0; k < n; ++k) EmitOne(toWorld);
    };
    emitRate(inCycle);
    time_ = to;
    if (to >= duration) {
      if (main.loop) {
        // The time left over starts the next cycle. With duration 5, a step of 0.3 from 4.9 emits
        // for 0.1 in the old cycle and 0.2 in the new one. If the step spans further whole cycles,
        // only the remainder counts.
        time_ = std::fmod(to - duration, duration);
        EmitBurstsBetween(0.0f, time_, toWorld);
        emitRate(time_);
      } else {
        time_ = duration;
        emitting_ = false;
      }
    }
  } else if (playing_) {
    time_ += dt;
  }
  if (playing_ && !emitting_ && !main.loop && particles_.empty()) playing_ = false;
}

Bounds ParticleSystem::bounds() const {
  // The tracked box covers particle centres only, hence the padding. A start size of 2 that grows
  // to 1.5 times adds 2 * 0.5 * 1.5 = 1.5 on each side.
  float pad = main.startSize.Max() * 0.5f * (sizeOverLifetime.enabled ? std::max(sizeOverLifetime.start, sizeOverLifetime.end) : 1.0f);
  Bounds b = Bounds::FromMinMax(boundsMin_ - Vec3(pad), boundsMax_ + Vec3(pad));
  if (main.simulationSpace == ParticleSimulationSpace::Local) b = b.Transformed(transform()->localToWorldMatrix());
  return b;
}

const std::shared_ptr<Texture>& ParticleSystem::DefaultTexture() {
  static const std::shared_ptr<Texture> texture = [] {
    const int size = 32;
    Image img(size, size);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // Sampling at pixel centres keeps the dot symmetric: x = 0 gives -0.96875 and x = 31 gives
        // 0.96875.
        float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
        float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
        float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
        // Alpha falls linearly towards the rim, but the factor 1.6 keeps it full out to 0.375 of
        // the radius.
        img.SetPixel(x, y, Color(1.0f, 1.0f, 1.0f, std::min(1.0f, a * 1.6f)));
      }
    return std::make_shared<Texture>(std::move(img), "ParticleDot");
  }();
  return texture;
}

void ParticleSystem::AppendGeometry(DrawList& list, const DrawItem& item) const {
  if (particles_.empty()) return;
  const bool local = main.simulationSpace == ParticleSimulationSpace::Local;
  const Mat4 toWorld = local ? transform()->localToWorldMatrix() : Mat4(1.0f);
  const DrawParams& params = item.params;
  // The overlay's alpha carries the mix amount, in place of the colour's own alpha.
  const Color overlay = params.overlay.WithAlpha(params.overlayAmount);
  const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const Particle& p : particles_) {
    float t = p.age / p.lifetime;
    float size = p.size * (sizeOverLifetime.enabled ? sizeOverLifetime.start + (sizeOverLifetime.end - sizeOverLifetime.start) * t : 1.0f);
    if (size <= 0.0f) continue;
    Color c = p.color * params.color;
    if (colorOverLifetime.enabled) c = c * colorOverLifetime.color.Evaluate(t);
    Vec3 at = local ? Vec3(toWorld * Vec4(p.position, 1.0f)) : p.position;
    // Half the size is folded in here, so right and up are half edges turned about the view axis,
    // and each corner is a sum or difference of the two.
    float cs = std::cos(p.rotation) * 0.5f * size, sn = std::sin(p.rotation) * 0.5f * size;
    Vec3 right = list.cameraRight * cs + list.cameraUp * sn;
    Vec3 up = list.cameraUp * cs - list.cameraRight * sn;
    const Vec3 corners[4] = {at - right - up, at + right - up, at + right + up, at - right + up};
    list.AddQuad(corners, uvs, c, overlay);
  }
}

}  // namespace eng
