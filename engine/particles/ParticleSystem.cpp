/*
 * Runs a particle effect as a small state machine stepped once per Update. Play, Stop and Pause
 * only set flags and clocks; Update turns the frame time into a step and Simulate ages particles,
 * emits new ones and then advances the clock. Spawn is the shared path for timed and manual
 * emission, so both obey the same cap. The three flags are separate because a stopped system still
 * has to age the particles it left behind.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace engine {

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) {
  if (!withChildren) return {this};
  std::vector<ParticleSystem*> out{this};
  // The child search can return this system too; skipping it keeps it from being handled twice.
  for (const auto& r : gameObject().GetComponentsInChildren<ParticleSystem>())
    if (r.get() != this) out.push_back(r.get());
  return out;
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* s : Systems(withChildren)) {
    // Resuming keeps the clock, the carry and the emitting flag, so the effect goes on where it
    // was paused instead of restarting.
    if (s->paused_) {
      s->paused_ = false;
      s->playing_ = true;
      continue;
    }
    if (s->playing_) continue;
    s->playing_ = s->emitting_ = true;
    s->time_ = 0.0f;
    s->emitCarry_ = 0.0f;
    // Update skips the frame recorded here, so the first step falls in the next frame.
    s->playFrame_ = Time::frameCount;
  }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
  for (ParticleSystem* s : Systems(withChildren)) {
    s->playing_ = s->paused_ = s->emitting_ = false;
    if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) s->particles_.clear();
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* s : Systems(withChildren)) {
    if (!s->playing_ && s->particles_.empty()) continue;
    s->paused_ = true;
    s->playing_ = false;
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* s : Systems(withChildren)) s->particles_.clear();
}

void ParticleSystem::Emit(int32_t count) { Spawn(count); }

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (isEmitting() || !particles_.empty()) return true;
  if (!withChildren) return false;
  for (const auto& r : gameObject().GetComponentsInChildren<ParticleSystem>())
    if (r.get() != this && r->IsAlive(false)) return true;
  return false;
}

int32_t ParticleSystem::GetParticles(std::vector<Particle>& out) const {
  out = particles_;
  return particleCount();
}

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int32_t size) {
  const std::size_t n = size < 0 ? in.size() : std::min(in.size(), static_cast<std::size_t>(size));
  particles_.clear();
  for (std::size_t i = 0; i < n && particleCount() < std::max(main_.maxParticles, 0); ++i)
    if (in[i].remainingLifetime > 0.0f) particles_.push_back(in[i]);
}

void ParticleSystem::OnEnable() {
  // Starts only this system, because each child decides by its own playOnAwake when it is enabled.
  if (main_.playOnAwake) Play(false);
}

void ParticleSystem::Spawn(int32_t count) {
  const Transform& t = transform();
  // Goes negative when the cap was lowered below the live count (cap 3, 5 live: -2); the loop then
  // adds nothing.
  const int32_t room = std::max(main_.maxParticles, 0) - particleCount();
  for (int32_t i = 0; i < std::min(count, room); ++i) {
    Particle p;
    p.position = t.position();
    p.velocity = t.forward() * main_.startSpeed;
    p.startLifetime = p.remainingLifetime = main_.startLifetime;
    p.startSize = main_.startSize;
    p.startColor = main_.startColor;
    if (p.remainingLifetime > 0.0f) particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  // Age and move the live particles; the dead go.
  for (Particle& p : particles_) {
    p.remainingLifetime -= dt;
    p.position += p.velocity * dt;
  }
  // The small margin absorbs rounding, so a 0.5 s particle dies after five 0.1 s steps and not
  // after six.
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 1e-6f; });
  // Particles left by Stop have aged by now, but the clock and emission stand still.
  if (!playing_) return;

  // Emission over the part of this step that lies inside the duration.
  float emitTime = dt;
  float next = time_ + dt;
  const float duration = std::max(main_.duration, 1e-3f);
  if (!main_.loop && next >= duration - 1e-6f) {
    // Only the time left counts: with duration 1, time 0.95 and a step of 0.1, emission covers
    // 0.05 s.
    emitTime = std::max(0.0f, duration - time_);
    next = duration;
  }
  // An infinite rate would turn the carry into NaN on subtraction and spoil later steps.
  if (emitting_ && emission_.enabled && emission_.rateOverTime > 0.0f && std::isfinite(emission_.rateOverTime)) {
    emitCarry_ += emission_.rateOverTime * emitTime;
    // A carry of 0.99999 counts as one whole particle. The subtraction can then dip below zero,
    // hence the clamp on the next line.
    const float whole = std::floor(emitCarry_ + 1e-4f);
    emitCarry_ = std::max(0.0f, emitCarry_ - whole);
    // Newborns are added after the ageing loop, so they stay at the emitter until the next step.
    // The limit keeps the float within int32_t range before the cast.
    Spawn(static_cast<int32_t>(std::min(whole, 1e6f)));
  }
  if (main_.loop) {
    time_ = std::fmod(next, duration);
  } else {
    time_ = next;
    // Ends emission only after this step has spawned, so particles due exactly at the duration are
    // still born.
    if (time_ >= duration - 1e-6f) emitting_ = false;
    if (!emitting_ && particles_.empty()) playing_ = false;
  }
}

void ParticleSystem::Update() {
  if (paused_ || (!playing_ && particles_.empty())) return;
  if (playing_ && playFrame_ >= Time::frameCount) return;
  const float dt = Time::deltaTime * std::max(main_.simulationSpeed, 0.0f);
  if (dt > 0.0f) Simulate(dt);
}

}  // namespace engine
