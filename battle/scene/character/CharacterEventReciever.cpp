/*
 * Passes character events to the brain on the same object, or plays them as timelines when there
 * is none. Awake groups the timelines by hashed event and opponent name; an incoming event picks a
 * variant from its group, sets the animators and hands the timeline to PlayNext, which cuts the
 * running one and starts PlayTimeline. The coroutine handle marks that something is playing, so
 * both the natural end and the forced finish clear it. PlayTimeline calls the finished callback
 * once its wait loop ends, while a forced finish stops the coroutine before it gets there.
 */
#include "battle/scene/character/CharacterEventReciever.h"

#include <string>

#include "battle/scene/character/CharacterBehaviour.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Waits.h"

namespace Corvane {

void CharacterEventReciever::Awake() {
  _timeLines.clear();
  for (const TimelineEventPair& pair : TimeLines) {
    // Empty entries take no index, so a group's variants are numbered 0, 1, 2 in list order
    // without gaps.
    if (!pair.TimeLine) continue;
    _timeLines[GetCacheID(pair.EventId, pair.Opponent)].push_back(pair.TimeLine);
  }
  _animator = gameObject().GetComponent<engine::Animator>();
  _behaviour = gameObject().GetComponent<CharacterBehaviour>();
  _blinking = RigRef<IBlinkRig>::Find(gameObject());
  _replicateAnimationForProps = RigRef<IPropAnimators>::Find(gameObject());
}

void CharacterEventReciever::Start() {
  if (!_behaviour && _blinking) _blinking->ActivateBlinking();
}

void CharacterEventReciever::OnDisable() {
  engine::AudioMiddleware::StopAll(engine::Ref<engine::GameObject>(&gameObject()));
}

int32_t CharacterEventReciever::GetCacheID(const EventRef& eventId,
                                           const engine::Ref<CharacterID>& opponent) const {
  // For EV_WIN against Rival the hashed text is EV_WINRival; with no opponent it is EV_WIN, which
  // is the general entry.
  std::string key = eventId ? eventId->name() : std::string();
  if (opponent) key += opponent->name();
  return engine::Animator::StringToHash(key);
}

void CharacterEventReciever::ExecuteCharacterEvent(const EventRef& eventId, FinishedCallback callback) {
  if (!eventId) {
    // The callback is dropped here without being called.
    Tolvar::Log::Error("CharacterEventReciever", name() + " was given a missing character event");
    return;
  }
  if (_behaviour) {
    _behaviour->CharacterEventReceived(eventId, std::move(callback));
    return;
  }
  if (_blinking) _blinking->DeactivateBlinking();
  if (callback) OnFinished = std::move(callback);
  PerformCharacterEventAction(eventId);
}

void CharacterEventReciever::ExecuteCharacterEventIfIdle(const EventRef& eventId) {
  // Layer 0 is read just below, so an animator without layers has to be turned away first.
  if (_playCoroutine || !_animator || _animator->layerCount() == 0) return;
  if (_animator->currentStateName(0) == "Idle") ExecuteCharacterEvent(eventId, {});
}

void CharacterEventReciever::PerformCharacterEventAction(const EventRef& eventId) {
  int32_t key = GetCacheID(eventId, _opponent);
  if (!_timeLines.contains(key)) key = GetCacheID(eventId, {});
  // Fired before the lookup, so an event without a timeline still triggers its animation.
  SetAnimatorState(key, false, _timeLineIndex);
  auto found = _timeLines.find(key);
  if (found != _timeLines.end()) {
    const std::vector<TimelineRef>& list = found->second;
    const auto n = static_cast<int32_t>(list.size());
    if (!_overrideIndex) {
      // PlayNext sets _lastPlayed, so an event without a timeline does not break a run of repeats.
      if (_lastPlayed && CharacterEventID::Same(_lastPlayed, eventId))
        ++_timeLineIndex;
      else
        _timeLineIndex = 0;
    }
    // A negative index set from outside counts from the end, never past it.
    _timeLineIndex = n < 2 ? 0 : ((_timeLineIndex % n) + n) % n;
    SetAnimatorState(key, true, _timeLineIndex);
    StartCoroutine(PlayNext(list[static_cast<std::size_t>(_timeLineIndex)], eventId));
  }
  // An override serves one event, even if that event had no timeline.
  _overrideIndex = false;
}

void CharacterEventReciever::SetAnimatorState(int32_t ID, bool settingEventIndex, int32_t /*timelineIndex*/) {
  auto apply = [&](engine::Animator& a) {
    if (settingEventIndex)
      a.SetInteger("EventIndex", _timeLineIndex);
    else
      a.SetTrigger(ID);
  };
  if (_animator) apply(*_animator);
  if (!_replicateAnimationForProps) return;
  for (const auto& prop : _replicateAnimationForProps->ReplicatedAnimators())
    if (prop && prop->isActiveAndEnabled() && prop->isInitialized()) apply(*prop);
}

engine::Routine CharacterEventReciever::PlayNext(TimelineRef player, EventRef eventId) {
  // The cut clears _playCoroutine; if the timeline is already gone, nothing is cut and the loop
  // waits for the old coroutine to end by itself.
  if (_playCoroutine) ForceFinishTimeline();
  while (_playCoroutine) {
    engine::RoutineHandle current = _playCoroutine;
    co_await current;
  }
  _playingTimelineAsset = player;
  _lastPlayed = eventId;
  engine::RoutineHandle started = StartCoroutine(PlayTimeline(player, eventId));
  // StartCoroutine runs up to the first wait, so a missing or empty timeline has already finished
  // here; storing its handle would leave the receiver looking busy.
  if (started.running()) _playCoroutine = started;
}

engine::Routine CharacterEventReciever::PlayTimeline(TimelineRef player, EventRef eventId) {
  if (cameraBrainManager && player)
    cameraBrainManager->ToggleCameras(player.component()->gameObject().name());
  if (player) {
    player->SetTime(0.0);
    player->Play();
  }
  // A paused timeline may report that it is not playing, so _paused keeps the wait alive.
  while (player && player->time() < player->duration() && (player->IsPlaying() || _paused))
    co_await engine::NextFrame{};
  // Cleared before the callback, so an event started from it finds nothing playing to cut.
  _playingTimelineAsset = {};
  _playCoroutine = {};
  if (!_behaviour && _blinking) _blinking->ActivateBlinking();
  if (OnFinished) OnFinished(eventId);
}

void CharacterEventReciever::ForceFinishTimeline() {
  if (!_playingTimelineAsset) return;
  _playingTimelineAsset->SetTime(_playingTimelineAsset->duration());
  _playingTimelineAsset->Evaluate();
  _playingTimelineAsset->Stop();
  if (_playCoroutine) {
    StopCoroutine(_playCoroutine);
    _playCoroutine = {};
  }
}

bool CharacterEventReciever::IsHolding() const {
  return _playCoroutine && _playingTimelineAsset &&
         _playingTimelineAsset->time() >= _playingTimelineAsset->duration();
}

void CharacterEventReciever::SetPause(bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  if (_animator) _animator->speed = paused ? 0.0f : 1.0f;
  if (_playingTimelineAsset) {
    if (paused)
      _playingTimelineAsset->Pause();
    else
      _playingTimelineAsset->Resume();
  }
}

void CharacterEventReciever::SetCharacterVisible(bool visible) {
  for (const auto& r : Renderers)
    if (r) r->gameObject().SetActive(visible);
}

void CharacterEventReciever::SetAnimatorCtrl(engine::Ref<engine::RuntimeAnimatorController> controller) {
  if (_animator) _animator->SetRuntimeAnimatorController(std::move(controller));
}

void CharacterEventReciever::SetOpponentCharacter(engine::Ref<engine::DataAsset> characterId) {
  engine::Ref<CharacterID> id = characterId.as<CharacterID>();
  // An empty asset passes this check and clears the opponent.
  if (characterId && !id) {
    Tolvar::Log::Error("CharacterEventReciever",
                       name() + ": the opponent's identity '" + characterId->name() + "' is no CharacterID");
    return;
  }
  _opponent = std::move(id);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::CharacterEventReciever, engine::Behaviour);
