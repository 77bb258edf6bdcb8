/*
 * Runs a character's life cycle, moods, battle flag and event intake. `Init` supplies the battle
 * situation and cameras, and until it has run the start routine waits and `Update` does nothing.
 * Incoming events either match a signal and act at once, or queue until `LateUpdate` passes them
 * to a graph one at a time. Moods and the battle flag change through routines whose handles are
 * kept in fields; a non-empty handle means the work is still pending, so each routine clears its
 * own handle when it finishes.
 */
#include "battle/scene/character/CharacterBehaviour.h"

#include <any>
#include <cmath>
#include <string>

#include <boost/describe/enum.hpp>
#include <boost/mp11/algorithm.hpp>

#include "battle/scene/character/CharacterAnimationParams.h"
#include "common/Log.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/routine/Waits.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/Graph.h"
#include "platform/graph/GraphOwner.h"

namespace Corvane {
namespace {

using Phase = SharedConstants::MainStatePhase;

// Gives the enumerator's own name, which doubles as the name of the mood's state on the body
// layer. A value matching no enumerator yields "None".
const char* MoodName(CharacterMood m) {
  const char* name = "None";
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<CharacterMood>>([&](auto d) {
    if (d.value == m) name = d.name;
  });
  return name;
}

}  // namespace

// ---- life cycle ----

void CharacterBehaviour::Awake() {
  // Builds the table `CharacterEventReceived` searches by event name. Actions under one name run
  // in list order, so an assigned defender first raises the counter and then turns attention to
  // the board.
  auto counter = [this](bool add) { return [this, add](const EventRef&) { AddToBattleCounter(add); }; };
  auto board = [this](const EventRef&) { SetBoardTarget(true); };
  _signalEvents.clear();
  _signalEvents["EV_TURN_CHANGED"] = {[this](const EventRef&) { OnNewTurn(); }};
  _signalEvents["EV_ASSIGNED_ATTACKER"] = {counter(true)};
  _signalEvents["EV_UNASSIGNED_ATTACKER"] = {counter(false)};
  _signalEvents["EV_ASSIGNED_DEFENDER"] = {counter(true), board};
  _signalEvents["EV_UNASSIGNED_DEFENDER"] = {counter(false)};
  _signalEvents["EV_PAWN_ATTACK"] = {board};
  _signalEvents["EV_OPP_PAWN_ATTACK"] = {board};
  _blinking = RigRef<IBlinkRig>::Find(gameObject());
  // The cast gives null when the asset is absent or offers no curves; `_lookAtParams` then stays
  // as it was and `StartRoutine` copes with it being null.
  if (auto* curves = dynamic_cast<const ILookAtCurveSource*>(_lookAtParamsAsset.get()))
    _lookAtParams = curves->CurveSet();
  _animator = gameObject().GetComponent<engine::Animator>();
  if (_animator) {
    _bodyLayer = _animator->GetLayerIndex("Body");
    _faceLayer = _animator->GetLayerIndex("FacialAnimation");
    _faceEVLayer = _animator->GetLayerIndex("Talk");
  }
  _currentMood = CharacterMood::Neutral;
  // Comes after the layer lookup because the search for supported moods needs `_bodyLayer`.
  UpdateAnimator();
}

void CharacterBehaviour::Start() { StartCoroutine(StartRoutine()); }

// Waits for `Init`, so it doesn't matter whether `Init` or `Start` comes first.
engine::Routine CharacterBehaviour::StartRoutine() {
  while (!_initialized) co_await engine::NextFrame{};
  _currentLookAtCurve = nullptr;
  if (_lookAtParams) {
    std::vector<const LookAtCurveDef*> idle;
    for (const LookAtCurveDef& c : _lookAtParams->StartCurves)
      if (c.Type == LookAtType::Idle) idle.push_back(&c);
    if (!idle.empty())
      _currentLookAtCurve =
          idle[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int32_t>(idle.size())))];
  }
  if (!_currentLookAtCurve)
    Tolvar::Log::Error("CharacterBehaviour",
                       name() + " has no Idle look-at start curve; looks start without blending");
  // The view begins one unit straight ahead of the eyes, and the eyes' own target begins at the
  // same point.
  _currentViewPosition = GetEyePositionInCharSpace() + engine::Vector3::forward();
  _currentEyeLookAtPosition = _currentViewPosition;
  _ikInit = true;
  if (_behaviourTree) {
    // Set before the graph starts, so its nodes can find this character from the first tick. The
    // value is held as a `Ref<CharacterBehaviour>`, the exact type a reader must cast to.
    if (platform::graph::Blackboard* bb = _behaviourTree->blackboard())
      bb->SetValue("TargetCharacter", std::any(engine::Ref<CharacterBehaviour>(this, cell())));
    _behaviourTree->StartBehaviour();
  }
  if (_localBehaviourTree) _localBehaviourTree->StartBehaviour();
  if (_animator) _animator->SetBool("IsLocal", _isLocal);
}

void CharacterBehaviour::OnDisable() {
  if (_behaviourTree) _behaviourTree->StopBehaviour();
  if (_localBehaviourTree) _localBehaviourTree->StopBehaviour();
}

// The points are told to drop this object as a listener, since they may outlive it and would
// otherwise keep a dangling pointer.
void CharacterBehaviour::OnDestroy() {
  for (const PoiRef& p : _pointsOfInterest)
    if (p) p->RemoveValueChanged(this);
}

void CharacterBehaviour::Update() {
  if (!_initialized) return;
  // `_timeSinceActive` counts only while nothing demands attention: a forced point of interest or
  // the battle flag holds it at zero. `_timeSinceEvent` runs on regardless.
  if (GetForcedPointOfInterest())
    _timeSinceActive = 0.0f;
  else
    _timeSinceActive += engine::Time::deltaTime;
  _timeSinceEvent += engine::Time::deltaTime;
  if (_isBattleState) _timeSinceActive = 0.0f;
  UpdateLookAt();
  CleanTargets();
  UpdateAnimatorParams();
}

void CharacterBehaviour::LateUpdate() {
  // Without `_behaviourTree` the queue is kept, not dropped.
  if (!_behaviourTree || _pendingEvents.empty()) return;
  EventRef next = _pendingEvents.front();
  // Removed before sending, because the graph reacts inside the call and may queue further events.
  _pendingEvents.pop_front();
  SendBTEvent(next);
}

// ---- set-up ----

void CharacterBehaviour::Init(std::shared_ptr<IBattleSituation> stateBehaviour,
                              engine::Ref<engine::Camera> gameCamera,
                              engine::Ref<engine::Camera> characterCamera, bool isLocal) {
  _stateBehaviour = std::move(stateBehaviour);
  _gameCamera = std::move(gameCamera);
  _characterCamera = std::move(characterCamera);
  _isLocal = isLocal;
  // Cleared so that a repeated `Init` doesn't stack a second set of conditions on the first.
  _stateConditions.clear();
  if (_stateBehaviour) {
    // Active and Attacking share the Main phase and are told apart by the attacker count: 0 gives
    // Active, 1 or more gives Attacking. SecondMain is Active whatever the count.
    _stateConditions.emplace_back(CharacterGameState::Active, [this] {
      const Phase p = _stateBehaviour->Phase();
      return IsLocalActive() &&
             ((p == Phase::Main && _stateBehaviour->CurrentTurnAttackers() == 0) || p == Phase::SecondMain);
    });
    _stateConditions.emplace_back(CharacterGameState::Awaiting, [this] { return !IsLocalActive(); });
    _stateConditions.emplace_back(CharacterGameState::Defending, [this] {
      return IsLocalActive() && _stateBehaviour->Phase() == Phase::Defense;
    });
    _stateConditions.emplace_back(CharacterGameState::Attacking, [this] {
      return IsLocalActive() && _stateBehaviour->Phase() == Phase::Main &&
             _stateBehaviour->CurrentTurnAttackers() > 0;
    });
  }
  for (const auto& d : _isLocal ? _localLookAtDirections : _remoteLookAtDirections)
    if (d) AddPointOfInterest(d);
  const engine::Ref<engine::Component>& board = _isLocal ? _localBoardPOI : _remoteBoardPOI;
  if (board) AddPointOfInterest(board);
  // Set last, because `Update` and `StartRoutine` take it as the sign that the set-up above is
  // complete.
  _initialized = true;
}

// ---- game state ----

bool CharacterBehaviour::IsLocalActive() const {
  // Despite the name this asks whether this character's own side is active: for a remote character
  // it is true when the local player is not active. Without a battle situation it is false.
  return _stateBehaviour && _isLocal == _stateBehaviour->LocalPlayerIsActive();
}

// The conditions exclude one another. None results before `Init`, without a situation, or when
// this side is active in a phase that no condition names.
CharacterGameState CharacterBehaviour::GetGameState() const {
  for (const auto& [state, condition] : _stateConditions)
    if (condition()) return state;
  return CharacterGameState::None;
}

// ---- moods ----

void CharacterBehaviour::UpdateAnimator() {
  // Fetched afresh, so the moods and parameters below describe the animator now on the object.
  _animator = gameObject().GetComponent<engine::Animator>();
  _supportedMoods.clear();
  _availableParameters.clear();
  if (!_animator) return;
  if (_bodyLayer >= 0) {
    // A mood counts as supported only if the body layer has a state of its name;
    // `SetCharacterMood` refuses the others.
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<CharacterMood>>([&](auto d) {
      if (_animator->HasState(_bodyLayer, engine::Animator::StringToHash(d.name)))
        _supportedMoods[d.value] = d.name;
    });
  }
  for (const auto& p : _animator->parameters()) _availableParameters.push_back(p.name);
  // "Mood" is written only if the animator declares it. A current mood of None is sent as 1, the
  // value of Neutral.
  for (const std::string& p : _availableParameters) {
    if (p == "Mood") {
      _animator->SetInteger("Mood",
                            _currentMood == CharacterMood::None ? 1 : static_cast<int32_t>(_currentMood));
      break;
    }
  }
}

void CharacterBehaviour::SetCharacterMood(CharacterMood mood, bool transition, bool force) {
  // `force` overrides only a running idle gesture; the other three refusals hold regardless.
  if (IsRunningEvent() || (IsRunningIdleGesture() && !force) || mood == _requestedMood ||
      !_supportedMoods.contains(mood))
    return;
  _requestedMood = mood;
  if (mood != _currentMood) {
    _moodStateCR = {};
    _moodStateCR = Held(StartCoroutine(PerformSetCharacterMood(transition, force)));
  }
}

void CharacterBehaviour::SetMood(int32_t mood) {
  _requestedMood = static_cast<CharacterMood>(mood);
  _moodStateCR = {};
  _moodStateCR = Held(StartCoroutine(PerformSetCharacterMood(true, true)));
}

engine::Routine CharacterBehaviour::PerformSetCharacterMood(bool transition, bool abortGesture) {
  // Copied at the start, so a later request can't change which state this run waits for.
  const CharacterMood target = _requestedMood;
  if (!IsBlinkValid())
    DeactivateBlinking();
  else if (_blinking && !_blinking->IsBlinkingActive())
    ActivateBlinking();
  if (_animator) {
    _animator->SetInteger("Mood", static_cast<int32_t>(target));
    // `_currentMood` is still the old mood here, which makes it the source of the transition being
    // looked up.
    _animator->SetBool("MoodTransition", transition && _animationParams &&
                                             _animationParams->CanTransition(_currentMood, target));
  }
  if (abortGesture) {
    // The gesture may need some frames to wind down, and the mood state is awaited only after it
    // has ended.
    AbortCurrentGesture();
    while (IsRunningIdleGesture()) co_await engine::NextFrame{};
  }
  const int32_t hash = engine::Animator::StringToHash(MoodName(target));
  while (true) {
    // The current mood follows the animator: it changes only once the body layer is really in the
    // target state.
    if (IsStateRunning(_bodyLayer, hash)) {
      if (_animator) _animator->SetBool("MoodTransition", false);
      _moodStateCR = {};
      _currentMood = target;
      // Gesture counts differ per mood, so an index from the old mood means nothing in the new
      // one.
      _lastGestureIndex = -1;
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void CharacterBehaviour::ResetCharacterMood() {
  // Stops a running transition first; otherwise it could later overwrite the Neutral set here with
  // its own target.
  AbortMoodTransition();
  _currentMood = _requestedMood = CharacterMood::Neutral;
  if (_animator) {
    _animator->SetInteger("Mood", 1);
    _animator->SetBool("MoodTransition", false);
  }
}

void CharacterBehaviour::AbortMoodTransition() {
  if (_moodStateCR) {
    StopCoroutine(_moodStateCR);
    _moodStateCR = {};
  }
  if (_animator) _animator->SetBool("MoodTransition", false);
  _lastGestureIndex = -1;
}

// ---- battle flag ----

void CharacterBehaviour::OnInititiateBattle(bool on) {
  // Each call cancels a pending fall of the flag. With the 4 second delay, `false` at 0 s and
  // again at 3 s drops the flag at 7 s, while `true` at 3 s keeps it raised.
  if (_battleDelay) {
    StopCoroutine(_battleDelay);
    _battleDelay = {};
  }
  if (on)
    _isBattleState = true;
  else
    _battleDelay = Held(StartCoroutine(BattleEnd()));
}

engine::Routine CharacterBehaviour::BattleEnd() {
  co_await engine::Seconds{kBattleEndDelay};
  _isBattleState = false;
  _battleDelay = {};
}

void CharacterBehaviour::AddToBattleCounter(bool add) {
  // A change arriving while the turn reset is pending performs that reset now, so the reset can't
  // wipe the new assignment later. With a counter of 3, an assignment 0.4 s after the turn change
  // gives 0, then 1, and raises the flag.
  if (_resetBattleDelayLocal) {
    _battleItemCounter = 0;
    OnInititiateBattle(false);
    StopCoroutine(_resetBattleDelayLocal);
    _resetBattleDelayLocal = {};
  }
  const int32_t value = _battleItemCounter + (add ? 1 : -1);
  // An unmatched removal at 0 gives -1, which is stored as 0 and lets the flag fall.
  _battleItemCounter = std::max(value, 0);
  OnInititiateBattle(value > 0);
}

void CharacterBehaviour::UpdateBattleState() {
  _battleItemCounter = std::max(_battleItemCounter, 0);
  OnInititiateBattle(_battleItemCounter != 0);
}

void CharacterBehaviour::ResetBattleCounter() {
  _battleItemCounter = 0;
  OnInititiateBattle(false);
}

engine::Routine CharacterBehaviour::ResetBattleCounterLater() {
  co_await engine::Seconds{kCounterResetDelay};
  ResetBattleCounter();
  // Left set, the handle would make the next `AddToBattleCounter` discard the count once more.
  _resetBattleDelayLocal = {};
}

void CharacterBehaviour::OnNewTurn() {
  // A second turn change within 0.9 s restarts the wait, so only the last one resets the counter.
  if (_resetBattleDelayLocal) StopCoroutine(_resetBattleDelayLocal);
  _resetBattleDelayLocal = Held(StartCoroutine(ResetBattleCounterLater()));
  SetBoardTarget(false);
  _timeSinceActive = 0.0f;
}

// ---- events ----

void CharacterBehaviour::CharacterEventReceived(const EventRef& eventId, FinishedCallback callback) {
  if (!eventId) {
    Tolvar::Log::Error("CharacterBehaviour", name() + " was given a missing character event");
    return;
  }
  if (callback) OnEventFinished = std::move(callback);
  auto signal = _signalEvents.find(eventId->name());
  // Signals never enter the queue, so the graph doesn't see them.
  if (signal != _signalEvents.end()) {
    // A copy: an action may rebuild nothing today, but the table must not be
    // walked while a handler could change it.
    const auto actions = signal->second;
    for (const auto& action : actions) action(eventId);
    if (OnEventFinished) OnEventFinished(eventId);
    return;
  }
  _pendingEvents.push_back(eventId);
}

void CharacterBehaviour::SendBTEvent(const EventRef& eventId) {
  // The local graph takes precedence; the event goes to one graph, not both.
  const engine::Ref<platform::graph::GraphOwner>& graph =
      _localBehaviourTree ? _localBehaviourTree : _behaviourTree;
  if (!graph) return;
  // The payload is an `EventRef` inside `std::any`, so a receiver must cast to exactly that type.
  graph->SendEvent(kGraphEventName, std::any(eventId));
  // The graph reacts in this frame rather than at its next tick.
  if (platform::graph::Graph* g = graph->graph(); g && g->isRunning()) g->UpdateGraph();
}

void CharacterBehaviour::SetMagicActive(int32_t activationLevel, bool /*ignoreBlackboard*/) {
  if (_animator) _animator->SetInteger("MagicLevel", activationLevel);
  for (const auto& a : _extraAnimators)
    if (a) a->SetInteger("MagicLevel", activationLevel);
  _magicLevel = activationLevel;
}

// ---- blinking ----

bool CharacterBehaviour::IsBlinkValid() const {
  // Judged by the requested mood, so blinking already stops when a change to Battle begins, unless
  // the profile allows blinking there.
  return (_animationParams && _animationParams->BlinkInBattleState()) ||
         _requestedMood != CharacterMood::Battle;
}

void CharacterBehaviour::ActivateBlinking() {
  if (_blinking && IsBlinkValid()) _blinking->ActivateBlinking();
}

// Needs no validity check, unlike activation: blinking may be stopped in any mood.
void CharacterBehaviour::DeactivateBlinking() {
  if (_blinking) _blinking->DeactivateBlinking();
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::CharacterBehaviour, engine::Behaviour);
