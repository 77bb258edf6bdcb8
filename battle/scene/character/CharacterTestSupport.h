#pragma once

#include <string>
#include <vector>

#include "battle/scene/character/BattleSituation.h"
#include "battle/scene/character/CharacterRigs.h"
#include "common/BattleEnums.h"
#include "common/CharacterEventID.h"
#include "engine/Behaviour.h"

namespace engine {
class RuntimeAnimatorController;
}

namespace Corvane::Test {

// A character event asset of the given name.
engine::Ref<CharacterEventID> EventNamed(const std::string& name);

// The hero animator of the character tests: a "Body" layer with the mood
// states Neutral, Impatient and Battle (no Worried) switched by "Mood", and a
// one-off "BodyOneOff" on "BodyEvent"; a "FacialAnimation" layer with a
// one-off gesture on "IdleFaceGesture" (cut by "AbortGesture"); a "Talk"
// layer with a one-off line on "Talk". Each one-off lasts 0.3 s and blends
// 0.1 s in and out; every parameter the characters write exists, plus the
// triggers "EV_TAUNT" and "EV_WIN".
engine::Ref<engine::RuntimeAnimatorController> HeroController();

// Blinking as the brain sees it; counts what it was asked.
class FakeBlink : public engine::Behaviour, public IBlinkRig {
 public:
  bool active = false;
  bool blinking = false;
  int activations = 0;
  int deactivations = 0;
  int blinks = 0;
  bool IsBlinkingActive() const override { return active; }
  bool IsBlinking() const override { return blinking; }
  void ActivateBlinking() override {
    ++activations;
    active = true;
  }
  void DeactivateBlinking() override {
    ++deactivations;
    active = false;
  }
  void PerformBlinking() override { ++blinks; }
};

// A point of interest with a settable level and type.
class FakePoint : public engine::Behaviour, public IPointOfInterest {
 public:
  float level = 0.5f;
  LookAtType type = LookAtType::Direct;
  bool gameSpace = false;
  int subscribers = 0;
  float Level() const override { return level; }
  void SetLevel(float l) override { level = l; }
  LookAtType Type() const override { return type; }
  bool GameSpace() const override { return gameSpace; }
  void AddValueChanged(const void*, std::function<void()>) override { ++subscribers; }
  void RemoveValueChanged(const void*) override { --subscribers; }
};

// A timeline that advances with game time while it plays.
class FakeTimeline : public engine::Behaviour, public ITimelinePlayer {
 public:
  double t = 0.0;
  double length = 1.0;
  bool playing = false;
  bool paused = false;
  int plays = 0;
  double time() const override { return t; }
  void SetTime(double v) override { t = v; }
  double duration() const override { return length; }
  void Evaluate() override {}
  void Play() override {
    ++plays;
    playing = true;
    paused = false;
  }
  void Pause() override { paused = true; }
  void Resume() override { paused = false; }
  void Stop() override { playing = false; }
  bool IsPlaying() const override { return playing && !paused; }

 protected:
  void Update() override;
};

// The battle as a table row.
struct FakeSituation : IBattleSituation {
  bool localActive = false;
  SharedConstants::MainStatePhase phase = SharedConstants::MainStatePhase::Main;
  int32_t attackers = 0;
  bool LocalPlayerIsActive() const override { return localActive; }
  SharedConstants::MainStatePhase Phase() const override { return phase; }
  int32_t CurrentTurnAttackers() const override { return attackers; }
};

}  // namespace Corvane::Test
