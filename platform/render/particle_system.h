// A small burst effect: when enabled (or on Play) it throws a burst of coloured sparks from the object that
// fly, fall and fade over their lifetime. When the effect is over it can switch its object off (stopAction
// Disable) so activating the object again replays it, or destroy it.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/engine/component.h"
#include "platform/math/color.h"
#include "platform/math/vector3.h"
#include "platform/render/renderer.h"

namespace Engine {

enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2 };

class ParticleSystem : public MonoBehaviour {
public:
  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
    Color color;
  };

  // Seconds the effect emits for; a loop emits a new burst every duration.
  float duration = 1.0f;
  bool loop = false;
  bool playOnAwake = true;
  int burstCount = 12;
  float startLifetime = 0.6f;
  float startSpeed = 3.0f;
  float startSize = 0.15f;
  Color startColor = Color::white();
  // A second colour: each spark takes a random mix of the two.
  Color startColor2 = Color::white();
  float gravityModifier = 1.0f;
  ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;

  // Restarts the effect (a new burst now).
  void Play();
  // Stops emitting; live sparks finish. With clear, they vanish at once.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  // True from Play until the last spark of the last burst is gone.
  bool isPlaying() const noexcept { return playing_; }
  bool isStopped() const noexcept { return !playing_; }
  bool isEmitting() const noexcept { return emitting_; }
  // Seconds since the current cycle began.
  float time() const noexcept { return time_; }
  int particleCount() const noexcept { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const noexcept { return particles_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Advances the effect by dt seconds (Update uses the scaled frame time).
  void Simulate(float dt);

private:
  void EmitBurst();
  void Finish();

  std::vector<Particle> particles_;
  std::minstd_rand random_{12345u};
  float time_ = 0.0f;
  bool playing_ = false;
  bool emitting_ = false;
};

// Draws the sparks of the ParticleSystem on the same object (added by the system when missing).
class ParticleSystemRenderer : public Renderer {
public:
  Bounds bounds() const override;
  void Draw(DrawContext& context) override;
};

}  // namespace Engine
