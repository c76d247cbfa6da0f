// The burst effect: sparks thrown in random directions that fall with gravity and fade out; the system ends
// when its duration has passed and the last spark is gone, then runs its stop action.
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/render/render_pipeline.h"

namespace Engine {

// Simulates bursts of particles and draws them as fading circles. Awake adds the renderer when the
// object has none, OnEnable starts the effect if playOnAwake is set, and Update advances it
// through Simulate. playing_ keeps the simulation running, while emitting_ says the burst cycle is
// still on; once that is off and the list is empty, Finish ends the effect. The renderer only
// reads the particles.
void ParticleSystem::Awake() {
  if (GetComponent<ParticleSystemRenderer>() == nullptr) gameObject()->AddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  // Switching the object off ends the effect; switching it on again replays it from the start.
  particles_.clear();
  playing_ = false;
  emitting_ = false;
}

void ParticleSystem::Play() {
  // Particles already in flight are kept, so a second Play adds a burst to them.
  time_ = 0.0f;
  playing_ = true;
  emitting_ = true;
  EmitBurst();
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
  // With sparks left, playing_ stays true so that Simulate can age them out and reach Finish. With
  // none left the effect ends here, without the stop action.
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::EmitBurst() {
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const Vector3 origin = transform()->position();
  for (int i = 0; i < burstCount; ++i) {
    const float angle = unit(random_) * 6.28318531f;
    // Between half and full startSpeed: a value of 4 gives 2 to 4.
    const float speed = startSpeed * (0.5f + 0.5f * unit(random_));
    Particle p;
    p.position = origin;
    p.velocity = Vector3{std::cos(angle) * speed, std::sin(angle) * speed, 0.0f};
    p.lifetime = startLifetime * (0.7f + 0.3f * unit(random_));
    p.size = startSize * (0.6f + 0.4f * unit(random_));
    p.color = Color::Lerp(startColor, startColor2, unit(random_));
    particles_.push_back(p);
  }
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float dt) {
  // The negated comparison refuses NaN as well as negative steps.
  if (!playing_ || !(dt >= 0.0f)) return;
  time_ += dt;
  const Vector3 gravity{0.0f, -9.81f * gravityModifier, 0.0f};
  for (Particle& p : particles_) {
    p.age += dt;
    // Velocity changes before position, so this step already uses the new speed: from rest, with
    // dt 0.1 and gravityModifier 1, it becomes -0.981 and the spark drops 0.0981.
    p.velocity = p.velocity + gravity * dt;
    p.position = p.position + p.velocity * dt;
  }
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                   particles_.end());
  if (emitting_ && time_ >= duration) {
    if (loop) {
      // The surplus carries over to keep the rhythm: time 2.3 with duration 2 restarts at 0.3. The
      // lower limit keeps the divisor above zero, where fmod would give NaN.
      time_ = std::fmod(time_, std::max(duration, 1e-3f));
      EmitBurst();
    } else {
      emitting_ = false;
    }
  }
  if (!emitting_ && particles_.empty()) Finish();
}

void ParticleSystem::Finish() {
  // Simulate returns early from now on, so the stop action runs once per play.
  playing_ = false;
  switch (stopAction) {
    case ParticleSystemStopAction::Disable:
      gameObject()->SetActive(false);
      break;
    case ParticleSystemStopAction::Destroy:
      Object::Destroy(gameObject());
      break;
    case ParticleSystemStopAction::None:
      break;
  }
}

Bounds ParticleSystemRenderer::bounds() const {
  const auto* system = GetComponent<ParticleSystem>();
  const Vector3 origin = transform()->position();
  if (system == nullptr || system->particles().empty()) return Bounds(origin, Vector3{0.0f, 0.0f, 0.0f});
  Vector3 min = system->particles().front().position, max = min;
  float widest = 0.0f;
  for (const auto& p : system->particles()) {
    min = Vector3::Min(min, p.position);
    max = Vector3::Max(max, p.position);
    widest = std::max(widest, p.size);
  }
  // Positions are centers, so half the largest size is added on every side.
  const Vector3 grow{widest * 0.5f, widest * 0.5f, widest * 0.5f};
  Bounds b;
  b.SetMinMax(min - grow, max + grow);
  return b;
}

void ParticleSystemRenderer::Draw(DrawContext& context) {
  const auto* system = GetComponent<ParticleSystem>();
  if (system == nullptr) return;
  const float ppu = context.PixelsPerUnit();
  const Color tint = drawMaterial().color();
  for (const auto& p : system->particles()) {
    // Age 0.25 of lifetime 1 leaves 0.75 of the alpha; a zero lifetime avoids the division and
    // draws fully transparent.
    const float fade = p.lifetime > 0.0f ? std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f) : 0.0f;
    const Color c{p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a * fade};
    // The floor of 0.75 pixels keeps tiny or distant sparks from shrinking to nothing.
    const float radius = std::max(0.75f, p.size * ppu * 0.5f);
    context.target().FillCircle(context.WorldToPixel(p.position), radius, c, radius > 6.0f ? 16 : 8);
  }
}

}  // namespace Engine
