#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/scene/character/BattleSituation.h"
#include "battle/scene/character/CharacterMood.h"
#include "battle/scene/character/CharacterRigs.h"
#include "common/CharacterEventID.h"
#include "engine/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class Animator;
class Camera;
class Transform;
}  // namespace engine
namespace platform::graph {
class GraphOwner;
}

namespace Corvane {

class CharacterAnimationParams;

// The brain of one hero character in its portrait: it turns the battle into
// body language. It keeps a mood (shown by the "Body" layer state of the same
// name), the side's game state, a battle flag raised while attackers and
// defenders are being assigned, idle timers, the attention of head and eyes
// toward points of interest, and one-off events, spoken lines and idle
// gestures.
//
// What to do and when is decided by a behaviour graph (`_behaviourTree`,
// ticked every frame); the brain hands it one incoming character event per
// late frame as the graph event "CharacterEvent" and offers it the operations
// below. A few events are signals the brain handles itself (turn change,
// attacker and defender assignment, pawn attacks); their finished callback
// is called at once.
//
// Rules:
// - The current mood changes only at the end of a transition routine or by
//   ResetCharacterMood; a request is refused while an event is performed,
//   while an idle gesture runs (unless forced), for the requested mood again
//   and for a mood without a body state.
// - Idle gestures and events never overlap: starting an event aborts the
//   gesture, and a gesture starts only when no event, gesture or mood
//   transition runs. A signature move (gesture or event) is taken at most
//   once per `_signatureTime` seconds of game time.
// - A new event cuts the one under way short; the cut one calls nothing.
// Main thread only; all waiting is done by routines of this component.
class CharacterBehaviour : public engine::Behaviour {
 public:
  using EventRef = engine::Ref<CharacterEventID>;
  using FinishedCallback = std::function<void(const EventRef&)>;
  using stateCondition = std::function<bool()>;
  using PoiRef = RigRef<IPointOfInterest>;

  static constexpr const char* kGraphEventName = "CharacterEvent";
  static constexpr float kForcedLevel = 1.0f;  // a point at or above it holds attention
  static constexpr float kBoardEngagedLevel = 1.1f;
  static constexpr float kBoardRestLevel = 0.1f;
  static constexpr float kNothingWeight = 0.2f;      // weight of looking at nothing
  static constexpr float kBattleEndDelay = 4.0f;     // seconds until the battle flag falls
  static constexpr float kCounterResetDelay = 0.9f;  // seconds after a turn change
  static constexpr float kLookAtPause = 2.5f;        // seconds of a look-at deactivation

  CharacterBehaviour() = default;

  // ---- set-up ----
  void Init(std::shared_ptr<IBattleSituation> stateBehaviour, engine::Ref<engine::Camera> gameCamera,
            engine::Ref<engine::Camera> characterCamera, bool isLocal);
  void SetOpponent(engine::Ref<CharacterBehaviour> opponent) { _opponent = std::move(opponent); }
  const engine::Ref<CharacterBehaviour>& Opponent() const { return _opponent; }

  // ---- read-only properties the graph reads ----
  const engine::Ref<CharacterAnimationParams>& AnimationParams() const { return _animationParams; }
  bool Initialized() const { return _initialized; }
  bool IsLocal() const { return _isLocal; }
  int32_t MagicLevel() const { return _magicLevel; }
  int32_t GetMagicLevel() const { return 0; }
  float TimeSinceActive() const { return _timeSinceActive; }
  float TimeSinceEvent() const { return _timeSinceEvent; }
  float BTDeltaTime() const { return _behaviourTreeDeltaTime; }
  bool IsBattleState() const { return _isBattleState; }
  bool IsOpponetBattleState() const { return _opponent && _opponent->_isBattleState; }
  CharacterMood CurrentMood() const { return _currentMood; }
  CharacterMood NextMood() const { return _requestedMood; }
  bool IsChangingMood() const { return static_cast<bool>(_moodStateCR); }
  bool IsRunningEvent() const { return static_cast<bool>(_eventStateCR); }
  bool IsBlinking() const { return _blinking && _blinking->IsBlinking(); }

  // ---- game state ----
  bool IsLocalActive() const;
  CharacterGameState GetGameState() const;

  // ---- moods ----
  void SetCharacterMood(CharacterMood mood, bool transition, bool force);
  void SetMood(int32_t mood);
  void ResetCharacterMood();
  void AbortMoodTransition();
  void UpdateAnimator();

  // ---- battle flag ----
  void OnInititiateBattle(bool on);
  void AddToBattleCounter(bool add);
  void UpdateBattleState();
  void ResetBattleCounter();
  void OnNewTurn();

  // ---- events and timers ----
  void CharacterEventReceived(const EventRef& eventId, FinishedCallback callback);
  void SendBTEvent(const EventRef& eventId);
  void ResetTimeSinceActive() { _timeSinceActive = 0.0f; }
  void SetMagicActive(int32_t activationLevel, bool ignoreBlackboard);

  // ---- blinking ----
  bool IsBlinkValid() const;
  void ActivateBlinking();
  void DeactivateBlinking();

  // ---- attention: registry ----
  void AddPointOfInterest(const engine::Ref<engine::Component>& poi);
  void RemovePointOfInterest(const engine::Ref<engine::Component>& poi);
  bool POIsChanged() const { return _pOIsChanged; }
  void CleanTargets();
  bool IsValidPointOfInterest(const engine::Ref<engine::Component>& poi) const;
  PoiRef GetForcedPointOfInterest() const;
  PoiRef GetPointOfInterest() const;
  void SetBoardTarget(bool set);

  // ---- attention: target ----
  void SetLookTarget(const PoiRef& target);
  void SetLookTargetInternal(const PoiRef& target);
  bool LookAtDeactivated() const { return _lookAtDeactivated != 0; }
  void SetLookAtDeactivated(bool on);
  engine::Routine DeactivateLookAtForSeconds();
  const PoiRef& LookTarget() const { return _lookAtTarget; }
  bool HasLookTarget() const { return static_cast<bool>(_lookAtTarget); }
  bool LookingAtTarget() const { return static_cast<bool>(_lookAtTarget); }

  // ---- attention: geometry (world space unless named "CharSpace") ----
  engine::Vector3 GetEyePosition() const;
  engine::Vector3 GetEyeForward() const;
  engine::Vector3 GetEyePositionInCharSpace() const;
  engine::Vector3 GetEyeForwardInCharSpace() const;
  engine::Vector3 GetLookAtPosCharInSpace() const;
  engine::Vector3 GameSpaceToCharSpace(engine::Vector3 gamePos) const;
  engine::Vector3 GetRestrictedPos(engine::Vector3 pos) const;
  engine::Vector3 GetNormalizedLookAtPos(engine::Vector3 pos) const;
  engine::Vector3 GetLookAtPos() const;
  void UpdateLookAt();
  void UpdateAnimatorParams();

  // ---- events, gestures, signature moves ----
  bool TriggerCharacterEvent(const EventRef& eventId);
  bool TriggerCharacterEvent(const EventRef& eventId, int32_t stateIndex, bool deactivateLookAt);
  engine::Routine PerformCharacterEvent(EventRef eventId, bool isBodyAnim, int32_t talkLineIndex,
                                        int32_t index);
  engine::Routine WaitForOneOffAnimation(int32_t layerIndex);
  bool IsStateRunning(int32_t layer, int32_t stateId) const;
  void SetRandomIdleGesture();
  bool UpdateAvailableGestureIndices();
  engine::Routine SetIdleGesture(int32_t index);
  void AbortCurrentGesture();
  bool IsRunningIdleGesture() const { return static_cast<bool>(_idleGestureProcess); }
  bool IsSignatureAvailable() const;
  void ResetSignatureAnimCounter();

  // ---- fields (scene values are set on the character's template) ----
  engine::Vector2 _maxViewAngle{30.0f, 30.0f};  // degrees: x limits the vertical offset, y the sideways
  float _signatureTime = 60.0f;                 // seconds of game time between signature moves
  float _signatureRndChance = 0.2f;             // chance an eligible signature move is taken
  float _behaviourTreeDeltaTime = 0.0f;
  std::deque<EventRef> _pendingEvents;  // waiting to be handed to the graph
  engine::Ref<CharacterAnimationParams> _animationParams;
  engine::RoutineHandle _battleDelay;
  engine::RoutineHandle _resetBattleDelayLocal;
  engine::RoutineHandle _eventStateCR;
  engine::RoutineHandle _moodStateCR;
  bool _isBattleState = false;
  int32_t _battleItemCounter = 0;  // open attacker or defender assignments, >= 0
  std::vector<std::string> _availableParameters;
  int32_t _lastGestureIndex = -1;
  float _lastSignatureTime = 0.0f;  // game time of the last signature move
  int32_t _magicLevel = 0;
  std::vector<engine::Ref<engine::Component>> _localLookAtDirections, _remoteLookAtDirections;
  engine::Ref<engine::Component> _localBoardPOI, _remoteBoardPOI;
  CharacterMood _currentMood = CharacterMood::Neutral;
  CharacterMood _requestedMood = CharacterMood::Neutral;
  std::map<CharacterMood, std::string> _supportedMoods;  // moods with a body state, by state name
  bool _initialized = false;
  bool _ikInit = false;  // view positions set up by the start routine
  bool _isLocal = false;
  float _eyeLookAmount = 1.0f;  // 0..1, how much the eyes follow their own target
  engine::Ref<CharacterBehaviour> _opponent;
  engine::Ref<engine::Camera> _characterCamera, _gameCamera;
  std::shared_ptr<IBattleSituation> _stateBehaviour;
  engine::Ref<platform::graph::GraphOwner> _behaviourTree;
  engine::Ref<platform::graph::GraphOwner> _localBehaviourTree;  // gets the events when present
  float BlendSpeed = 2.0f;  // per second: how fast the view follows the head target
  std::shared_ptr<const LookAtCurveSet> _lookAtParams;
  // The template's look-at curve asset; its curves become _lookAtParams when
  // the component is created.
  engine::Ref<engine::DataAsset> _lookAtParamsAsset;
  const LookAtCurveDef* _currentLookAtCurve = nullptr;  // into _lookAtParams
  int32_t _lookAtDeactivated = 0;                       // open deactivations
  float _timeSinceActive = 0.0f;
  float _timeSinceEvent = 0.0f;
  std::vector<std::pair<CharacterGameState, stateCondition>> _stateConditions;  // tested in order
  engine::Ref<engine::Transform> Head, LEye, REye;
  engine::Ref<engine::Animator> _animator;
  std::vector<engine::Ref<engine::Animator>> _extraAnimators;
  engine::Vector3 _currentViewPosition{}, _currentHeadLookAtPosition{}, _startViewPosition{};
  float _currentBlendTime = 0.0f;
  float _distanceFactor = 0.0f;
  engine::Vector3 _currentEyeLookAtPosition{};
  int32_t _bodyLayer = -1, _faceLayer = -1, _faceEVLayer = -1;
  std::vector<int32_t> _availableIndices;
  engine::RoutineHandle _idleGestureProcess;
  std::array<float, 2> ClampX{-0.5f, 0.5f};
  std::array<float, 2> ClampY{-0.2f, 0.4f};
  std::vector<PoiRef> _pointsOfInterest;
  bool _pOIsChanged = false;
  PoiRef _lookAtTarget, _storedlookAtTarget;
  std::unordered_map<std::string, std::vector<std::function<void(const EventRef&)>>> _signalEvents;
  RigRef<IBlinkRig> _blinking;
  FinishedCallback OnEventFinished;
  bool _lookAtActive = false;

  // The scene fields a character template sets.
  BOOST_DESCRIBE_CLASS(CharacterBehaviour, (engine::Behaviour),
                       (_maxViewAngle, _signatureTime, _signatureRndChance, _behaviourTreeDeltaTime,
                        _animationParams, _localLookAtDirections, _remoteLookAtDirections, _localBoardPOI,
                        _remoteBoardPOI, _behaviourTree, _localBehaviourTree, BlendSpeed, _lookAtParamsAsset,
                        Head, LEye, REye, _extraAnimators),
                       (), ())

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // A handle worth holding: a routine that already ended in its first step is
  // not "under way".
  static engine::RoutineHandle Held(engine::RoutineHandle h) {
    return h.running() ? h : engine::RoutineHandle{};
  }

  engine::Routine StartRoutine();
  engine::Routine PerformSetCharacterMood(bool transition, bool abortGesture);
  engine::Routine BattleEnd();
  engine::Routine ResetBattleCounterLater();
  engine::Vector3 ToCharSpace(engine::Vector3 world) const;
  engine::Vector3 ToWorld(engine::Vector3 charSpace) const;
};

}  // namespace Corvane
