#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "battle/scene/character/CharacterID.h"
#include "battle/scene/character/CharacterRigs.h"
#include "battle/scene/hero/HeroEventReceiver.h"
#include "common/CharacterEventID.h"
#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class Animator;
class RuntimeAnimatorController;
class Renderer;
}  // namespace engine

namespace Corvane {

class CharacterBehaviour;

// The single door through which character events reach a hero character.
// With a brain on the same object it only forwards the event to it. Without
// one it plays the event itself as a timeline: timelines are cached by event
// and opponent (the key is the animator hash of the event's name followed by
// the opponent's, which is also the id of the trigger fired for the event);
// repeating an event cycles through its variants, a different event restarts
// at variant 0; one timeline plays at a time and a new event cuts the current
// one to its last frame without calling back. The finished callback is
// replaced only when a new event comes with one.
// Main thread only.
class CharacterEventReciever : public engine::Behaviour, public IHeroEventReceiver {
 public:
  using EventRef = engine::Ref<CharacterEventID>;
  using FinishedCallback = std::function<void(const EventRef&)>;
  using TimelineRef = RigRef<ITimelinePlayer>;

  struct TimelineEventPair {
    EventRef EventId;
    engine::Ref<CharacterID> Opponent;  // set: the variant against that hero
    TimelineRef TimeLine;               // its object's name selects cameras
    BOOST_DESCRIBE_CLASS(TimelineEventPair, (), (EventId, Opponent, TimeLine), (), ())
  };

  FinishedCallback OnFinished;
  RigRef<IBlinkRig> _blinking;
  std::vector<TimelineEventPair> TimeLines;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<CharacterBehaviour> _behaviour;
  std::unordered_map<int32_t, std::vector<TimelineRef>> _timeLines;  // built when created
  EventRef _lastPlayed;
  engine::Ref<CharacterID> _opponent;
  int32_t _timeLineIndex = 0;
  engine::RoutineHandle _playCoroutine;
  TimelineRef _playingTimelineAsset;
  RigRef<IPropAnimators> _replicateAnimationForProps;
  bool _overrideIndex = false;
  bool _paused = false;
  std::vector<engine::Ref<engine::Renderer>> Renderers;
  RigRef<ICameraSets> cameraBrainManager;

  // Setting them after the component was created does not change the cache.
  std::vector<TimelineEventPair>& TimelineEvents() { return TimeLines; }
  void SetTimelineEvents(std::vector<TimelineEventPair> pairs) { TimeLines = std::move(pairs); }
  const engine::Ref<CharacterID>& Opponent() const { return _opponent; }
  void SetOpponent(engine::Ref<CharacterID> opponent) { _opponent = std::move(opponent); }
  void SetTimeLineIndex(int32_t index) { _timeLineIndex = index; }
  void SetOverrideIndex(bool on) { _overrideIndex = on; }

  void ExecuteCharacterEvent(const EventRef& eventId, FinishedCallback callback);
  // Without a finished callback (the one given earlier stays).
  void ExecuteCharacterEvent(EventRef eventId) override { ExecuteCharacterEvent(eventId, nullptr); }
  // Not a CharacterID: one error line, the opponent stays.
  void SetOpponentCharacter(engine::Ref<engine::DataAsset> characterId) override;
  void ExecuteCharacterEventIfIdle(const EventRef& eventId);
  void PerformCharacterEventAction(const EventRef& eventId);
  void SetAnimatorState(int32_t ID, bool settingEventIndex, int32_t timelineIndex);
  engine::Routine PlayNext(TimelineRef player, EventRef eventId);
  engine::Routine PlayTimeline(TimelineRef player, EventRef eventId);
  void ForceFinishTimeline();
  bool IsPlaying() const { return static_cast<bool>(_playCoroutine); }
  bool IsHolding() const;
  bool Pause() const { return _paused; }
  void SetPause(bool paused);
  void SetCharacterVisible(bool visible);
  void SetAnimatorCtrl(engine::Ref<engine::RuntimeAnimatorController> controller) override;
  int32_t GetCacheID(const EventRef& eventId, const engine::Ref<CharacterID>& opponent) const;

  // The scene fields a character template sets: its visible parts, its
  // timelines and the camera sets its timelines switch (a manager that
  // starts later registers itself too).
  BOOST_DESCRIBE_CLASS(CharacterEventReciever, (engine::Behaviour),
                       (Renderers, TimeLines, cameraBrainManager), (), ())

 protected:
  void Awake() override;
  void Start() override;
  void OnDisable() override;
};

}  // namespace Corvane
