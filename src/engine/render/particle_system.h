// ParticleSystem: emits, simulates and draws camera-facing particles. The simulation runs in
// Update on the scaled frame time, so it works the same headless.
//
// Play() restarts from the beginning (live particles are cleared). Stop() ends the emission at
// once and lets the live particles finish their lives; isPlaying() is false from then on and
// IsAlive() stays true until the last particle dies. A system that does not loop stops emitting
// after `duration` and stops playing when its last particle dies.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/renderer.h"

namespace eng {

class Texture;

// A value picked per particle: a constant, a random value between two constants, or a curve
// (curves are not supported by this engine: they read as their constant and have no usable
// maximum for callers that need one).
struct MinMaxCurve {
  enum class Mode : uint8_t { Constant, TwoConstants, Curve };
  Mode mode = Mode::Constant;
  float constant = 0.0f;
  float constantMin = 0.0f;
  float constantMax = 0.0f;

  MinMaxCurve() = default;
  MinMaxCurve(float c) : mode(Mode::Constant), constant(c) {}  // NOLINT: reads like a number
  MinMaxCurve(float lo, float hi) : mode(Mode::TwoConstants), constantMin(lo), constantMax(hi) {}

  float Evaluate(float random01) const {
    return mode == Mode::TwoConstants ? constantMin + (constantMax - constantMin) * random01 : constant;
  }
  float Max() const { return mode == Mode::TwoConstants ? std::max(constantMin, constantMax) : constant; }
};

// Up to four colour keys at times 0..1 (colour and alpha interpolate together).
struct ColorGradient {
  struct Key {
    float time;
    Color color;
  };
  std::array<Key, 4> keys{};
  int keyCount = 0;

  ColorGradient() = default;
  ColorGradient(Color a, Color b) : keys{{{0.0f, a}, {1.0f, b}, {}, {}}}, keyCount(2) {}
  ColorGradient(Color a, Color b, Color c, float middle = 0.5f)
      : keys{{{0.0f, a}, {middle, b}, {1.0f, c}, {}}}, keyCount(3) {}
  Color Evaluate(float t) const;
};

struct ParticleBurst {
  float time = 0.0f;
  int count = 10;
};

enum class ParticleShape : uint8_t { Cone, Sphere, Hemisphere, Circle, Box };
enum class ParticleSimulationSpace : uint8_t { Local, World };

struct Particle {
  Vec3 position{0.0f};  // in the simulation space
  Vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;
  float rotation = 0.0f;  // radians about the view axis
  float spin = 0.0f;      // radians per second
  Color color = Color::White();
};

class ParticleSystem : public Renderer {
 public:
  ParticleSystem() : Renderer(RendererKind::Particles) { shadowCastingMode = ShadowCastingMode::Off; }
  ParticleSystem(const ParticleSystem& other);

  struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    bool playOnAwake = true;
    MinMaxCurve startLifetime{5.0f};
    MinMaxCurve startSpeed{5.0f};
    MinMaxCurve startSize{1.0f};
    MinMaxCurve startRotation{0.0f};  // degrees
    MinMaxCurve startSpin{0.0f};      // degrees per second
    Color startColor = Color::White();
    float gravityModifier = 0.0f;     // times 9.81 downwards
    float drag = 0.0f;                // velocity lost per second, as a fraction
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    int maxParticles = 1000;
  } main;

  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;
  } emission;

  struct ShapeModule {
    ParticleShape shape = ParticleShape::Cone;
    float radius = 1.0f;
    float angle = 25.0f;         // cone half angle, degrees
    Vec3 boxSize{1.0f};
  } shape;  // emits along the object's +z

  struct SizeOverLifetimeModule {
    bool enabled = false;
    float start = 1.0f;
    float end = 0.0f;
  } sizeOverLifetime;

  struct ColorOverLifetimeModule {
    bool enabled = false;
    ColorGradient color{Color::White(), Color::White().WithAlpha(0.0f)};
  } colorOverLifetime;

  uint32_t randomSeed = 0;  // 0: derived from the instance, so runs repeat exactly

  void Play();
  void Stop();
  void Clear();
  // Emits `count` particles now (also while stopped).
  void Emit(int count);
  // Advances the system by dt seconds (Update calls it with the frame time).
  void Simulate(float dt);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }

  Bounds bounds() const override;
  // The soft round dot drawn when the material has no texture.
  static const std::shared_ptr<Texture>& DefaultTexture();

  void Awake() override;
  void Update() override;

 protected:
  void AppendGeometry(DrawList& list, const DrawItem& item) const override;

 private:
  float Random01();
  void EmitOne(const Mat4& toWorld);
  void EmitBurstsBetween(float from, float to, const Mat4& toWorld);

  std::vector<Particle> particles_;
  float time_ = 0.0f;
  float emitCarry_ = 0.0f;
  uint32_t rng_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  Vec3 boundsMin_{0.0f}, boundsMax_{0.0f};
};

}  // namespace eng
