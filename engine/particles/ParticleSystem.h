#pragma once

#include <cstdint>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
BOOST_DESCRIBE_ENUM(ParticleSystemStopBehavior, StopEmittingAndClear, StopEmitting)

// One live particle. Lifetimes are seconds; a particle dies when its
// remaining lifetime reaches 0.
struct Particle {
  Vector3 position;  // world space
  Vector3 velocity;  // world units per second
  float startLifetime = 0.0f;
  float remainingLifetime = 0.0f;
  float startSize = 1.0f;
  Color startColor = Color::white();
};

// A particle effect as deterministic state: no randomness, so the same
// frames give the same particles.
//
// - Playing: the system's time runs with the frame's scaled delta times
//   simulationSpeed, from the frame after Play. While emitting it emits
//   rateOverTime particles a second (fractions carry over), each with
//   startLifetime, moving along the object's forward axis at startSpeed,
//   up to maxParticles live at once. Emit(n) adds n at once.
// - A looping system emits while it plays. A non-looping one stops emitting
//   when its time reaches duration and stops playing when its last particle
//   has died; it is alive (IsAlive) until then.
// - Stop keeps the live particles (they die out; the system is alive until
//   then) unless asked to clear them. Pause freezes everything. Clear removes
//   the particles. Children: the systems on active descendants, in pre-order.
// - playOnAwake starts the system whenever it becomes active and enabled.
// Main thread only.
class ParticleSystem : public Behaviour {
 public:
  struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white();
    int32_t maxParticles = 1000;
    float simulationSpeed = 1.0f;
    bool playOnAwake = true;
    // Nested: described as a class (a struct description only works at
    // namespace scope), so a template sets the module whole.
    BOOST_DESCRIBE_CLASS(MainModule, (),
                         (duration, loop, startLifetime, startSpeed, startSize, startColor, maxParticles,
                          simulationSpeed, playOnAwake),
                         (), ())
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.0f;  // particles per second
    BOOST_DESCRIBE_CLASS(EmissionModule, (), (enabled, rateOverTime), (), ())
  };

  MainModule& main() { return main_; }
  const MainModule& main() const { return main_; }
  EmissionModule& emission() { return emission_; }
  const EmissionModule& emission() const { return emission_; }

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Adds count particles now (up to maxParticles), playing or not.
  void Emit(int32_t count);

  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
  bool isEmitting() const { return playing_ && emitting_; }
  // Emitting or holding live particles (this system, and its children).
  bool IsAlive(bool withChildren = true) const;
  int32_t particleCount() const { return static_cast<int32_t>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return time_; }

  // Copies the live particles into `out` (its size becomes the count).
  int32_t GetParticles(std::vector<Particle>& out) const;
  // Replaces the live particles with the first `size` of `in` (all when -1);
  // particles without remaining lifetime are dropped.
  void SetParticles(const std::vector<Particle>& in, int32_t size = -1);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  std::vector<ParticleSystem*> Systems(bool withChildren);
  void Spawn(int32_t count);
  void Simulate(float dt);

  MainModule main_;
  EmissionModule emission_;
  std::vector<Particle> particles_;
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  float time_ = 0.0f;
  float emitCarry_ = 0.0f;
  int32_t playFrame_ = 0;

  BOOST_DESCRIBE_CLASS(ParticleSystem, (Behaviour), (), (), (main_, emission_))
};

}  // namespace engine
