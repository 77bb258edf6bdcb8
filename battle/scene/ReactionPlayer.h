#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <boost/describe/class.hpp>

#include "battle/scene/CameraShakeTracker.h"
#include "common/BattleEnums.h"
#include "common/CharacterEventID.h"
#include "common/GameConstants.h"
#include "common/GameEvent.h"
#include "common/MirelleAudioEvent.h"
#include "engine/Behaviour.h"
#include "engine/DataAsset.h"

namespace engine {
class Camera;
}

namespace Corvane {

// One screen effect of a reaction: a template shown DistFromCam world units
// in front of the reaction camera.
struct VFXTrigger {
  engine::Ref<engine::GameObject> Vfx;
  float DistFromCam = 0.0f;
};
BOOST_DESCRIBE_STRUCT(VFXTrigger, (), (Vfx, DistFromCam))

// A hero timeline event of a reaction; only the Friendly bit of Character is
// read (set: the local side's hero).
struct WayriderTimeLineTrigger {
  SharedConstants::PlayerType Character = SharedConstants::PlayerType::None;
  engine::Ref<CharacterEventID> EventID;
};
BOOST_DESCRIBE_STRUCT(WayriderTimeLineTrigger, (), (Character, EventID))

// The designer-made presentation of one game moment.
class ReactionEvent : public engine::DataAsset {
 public:
  std::string EventName;  // a label for designers; never read
  std::vector<VFXTrigger> VfxTriggers;
  bool ShakeScreen = false;
  GameConstants::ShakeType ShakeType = GameConstants::ShakeType::Small;
  std::vector<MirelleAudioEvent> AudioEvents;
  std::vector<WayriderTimeLineTrigger> CharacterEventTriggers;

  BOOST_DESCRIBE_CLASS(ReactionEvent, (engine::DataAsset),
                       (EventName, VfxTriggers, ShakeScreen, ShakeType, AudioEvents, CharacterEventTriggers),
                       (), ())
};

// The reaction assets of the scene, one per event but Draw, each named after
// its event; in two parts, as a described list holds at most 52 members.
struct ReactionAssetsFirst {
  engine::Ref<ReactionEvent> _arenaIntro;
  engine::Ref<ReactionEvent> _matchFound;
  engine::Ref<ReactionEvent> _friendlyTurnStart;
  engine::Ref<ReactionEvent> _friendlyTurnEnd;
  engine::Ref<ReactionEvent> _enemyTurnStart;
  engine::Ref<ReactionEvent> _enemyTurnEnd;
  engine::Ref<ReactionEvent> _manaFill;
  engine::Ref<ReactionEvent> _manaPlus;
  engine::Ref<ReactionEvent> _manaUsed;
  engine::Ref<ReactionEvent> _manaEmpty;
  engine::Ref<ReactionEvent> _opponentManaPlus;
  engine::Ref<ReactionEvent> _opponentManaUsed;
  engine::Ref<ReactionEvent> _opponentManaEmpty;
  engine::Ref<ReactionEvent> _wayriderPower;
  engine::Ref<ReactionEvent> _handBrowse;
  engine::Ref<ReactionEvent> _summonBig;
  engine::Ref<ReactionEvent> _sigCreature;
  engine::Ref<ReactionEvent> _sigSpell;
  engine::Ref<ReactionEvent> _sigTrick;
  engine::Ref<ReactionEvent> _attackLaunched;
  engine::Ref<ReactionEvent> _wayriderSmallHit;
  engine::Ref<ReactionEvent> _wayriderBigHit;
  engine::Ref<ReactionEvent> _oppSmallHit;
  engine::Ref<ReactionEvent> _oppBigHit;
  engine::Ref<ReactionEvent> _secondMain;
  engine::Ref<ReactionEvent> _urgency;
  engine::Ref<ReactionEvent> _opponentUrgency;
  engine::Ref<ReactionEvent> _wayriderKO;
  engine::Ref<ReactionEvent> _defeat;
};
BOOST_DESCRIBE_STRUCT(ReactionAssetsFirst, (),
                      (_arenaIntro, _matchFound, _friendlyTurnStart, _friendlyTurnEnd, _enemyTurnStart,
                       _enemyTurnEnd, _manaFill, _manaPlus, _manaUsed, _manaEmpty, _opponentManaPlus,
                       _opponentManaUsed, _opponentManaEmpty, _wayriderPower, _handBrowse, _summonBig,
                       _sigCreature, _sigSpell, _sigTrick, _attackLaunched, _wayriderSmallHit,
                       _wayriderBigHit, _oppSmallHit, _oppBigHit, _secondMain, _urgency, _opponentUrgency,
                       _wayriderKO, _defeat))

struct ReactionAssetsSecond {
  engine::Ref<ReactionEvent> _victory;
  engine::Ref<ReactionEvent> _oppSigCreature;
  engine::Ref<ReactionEvent> _oppSigSpell;
  engine::Ref<ReactionEvent> _oppSigTrick;
  engine::Ref<ReactionEvent> _oppSummonBig;
  engine::Ref<ReactionEvent> _gameStart;
  engine::Ref<ReactionEvent> _defenseStart;
  engine::Ref<ReactionEvent> _creatureKO;
  engine::Ref<ReactionEvent> _oppCreatureKO;
  engine::Ref<ReactionEvent> _sigArtifact;
  engine::Ref<ReactionEvent> _oppSigArtifact;
  engine::Ref<ReactionEvent> _opponentPower;
  engine::Ref<ReactionEvent> _assignedAttacker;
  engine::Ref<ReactionEvent> _unassignedAttacker;
  engine::Ref<ReactionEvent> _opponentAssignedAttacker;
  engine::Ref<ReactionEvent> _opponentUnassignedAttacker;
  engine::Ref<ReactionEvent> _assignedDefender;
  engine::Ref<ReactionEvent> _opponentAssignedDefender;
  engine::Ref<ReactionEvent> _healthReceived;
  engine::Ref<ReactionEvent> _opponentHealthReceived;
  engine::Ref<ReactionEvent> _pawnAttack;
  engine::Ref<ReactionEvent> _opponentPawnAttack;
  engine::Ref<ReactionEvent> _firstRoundStart;
  engine::Ref<ReactionEvent> _localPlayerRejoined;
  engine::Ref<ReactionEvent> _outOfActions;
  engine::Ref<ReactionEvent> _arenaPreIntro;
  engine::Ref<ReactionEvent> _trickEnabled;
  engine::Ref<ReactionEvent> _trickDisabled;
  engine::Ref<ReactionEvent> _opponentPlayCard;
  engine::Ref<ReactionEvent> _confirmEffect;
};
BOOST_DESCRIBE_STRUCT(ReactionAssetsSecond, (),
                      (_victory, _oppSigCreature, _oppSigSpell, _oppSigTrick, _oppSummonBig, _gameStart,
                       _defenseStart, _creatureKO, _oppCreatureKO, _sigArtifact, _oppSigArtifact,
                       _opponentPower, _assignedAttacker, _unassignedAttacker, _opponentAssignedAttacker,
                       _opponentUnassignedAttacker, _assignedDefender, _opponentAssignedDefender,
                       _healthReceived, _opponentHealthReceived, _pawnAttack, _opponentPawnAttack,
                       _firstRoundStart, _localPlayerRejoined, _outOfActions, _arenaPreIntro, _trickEnabled,
                       _trickDisabled, _opponentPlayCard, _confirmEffect))

// Plays the reaction asset of a named game moment: raises its effects on the
// effect channel, its audio events on the audio channel, its hero timeline
// events on the hero channel (friendly = the Friendly bit, no finished
// callback), in list order and synchronously, then starts the preset shake on
// itself (the application's player preferences' first shake preset of the
// asset's type; none: no shake). The numbering of Events is part of the interface (callers and graph
// tasks hold the values). Draw has no asset: it plays nothing.
//
// One live player at a time, reached through Current(); enabling a second one
// logs and takes over, disabling one that is not current logs and clears.
// Main thread only.
class ReactionPlayer : public engine::Behaviour, public ReactionAssetsFirst, public ReactionAssetsSecond {
 public:
  enum class Events : int32_t {
    ArenaIntro = 0,
    MatchFound = 1,
    FriendlyTurnStart = 2,
    FriendlyTurnEnd = 3,
    EnemyTurnStart = 4,
    EnemyTurnEnd = 5,
    ManaFill = 6,
    ManaPlus = 7,
    ManaUsed = 8,
    ManaEmpty = 9,
    OpponentManaPlus = 10,
    OpponentManaUsed = 11,
    OpponentManaEmpty = 12,
    WayriderPower = 13,
    HandBrowse = 14,
    SummonBig = 15,
    SigCreature = 16,
    SigSpell = 17,
    SigTrick = 18,
    AttackLaunched = 19,
    WayriderSmallHit = 20,
    WayriderBigHit = 21,
    OPPSmallHit = 22,
    OPPBigHit = 23,
    SecondMain = 24,
    Urgency = 25,
    OpponentUrgency = 26,
    WayriderKO = 27,
    Defeat = 28,
    Victory = 29,
    Draw = 30,
    OPPSigCreature = 31,
    OPPSigSpell = 32,
    OPPSigTrick = 33,
    OPPSummonBig = 34,
    GameStart = 35,
    DefenseStart = 36,
    CreatureKO = 37,
    OPPCreatureKO = 38,
    SigArtifact = 39,
    OPPSigArtifact = 40,
    OpponentPower = 41,
    AssignedAttacker = 42,
    UnassignedAttacker = 43,
    OpponentAssignedAttacker = 44,
    OpponentUnassignedAttacker = 45,
    AssignedDefender = 46,
    OpponentAssignedDefender = 47,
    HealthReceived = 48,
    OpponentHealthReceived = 49,
    PawnAttack = 50,
    OpponentPawnAttack = 51,
    FirstRoundStart = 52,
    LocalPlayerRejoined = 53,
    OutOfActions = 54,
    ArenaPreIntro = 55,
    TrickEnabled = 56,
    TrickDisabled = 57,
    OpponentPlayCard = 58,
    ConfirmEffect = 59
  };
  static constexpr int32_t EventCount = 60;

  // The event of a reaction's name ("FriendlyTurnStart", "OPPBigHit"); none
  // for a name that is no event.
  static std::optional<Events> EventNamed(std::string_view name);
  // The name of an event (EventNamed's inverse); empty for a value that is no
  // event.
  static std::string_view NameOf(Events e);
  // The scene's asset field of the event; null for Draw, which has none.
  // Set before the player wakes (its map is built then).
  engine::Ref<ReactionEvent>* AssetField(Events e);

  static engine::Ref<ReactionPlayer>& Current() {
    static engine::Ref<ReactionPlayer> current;
    return current;
  }

  engine::Ref<GameEvent> VfxGameEvent;
  engine::Ref<GameEvent> AudioTriggerEvent;
  engine::Ref<GameEvent> WayriderTLTriggerEvent;
  // The application's shaker (empty: the one in the world).
  engine::Ref<CameraShakeTracker> ShakeTracker;

  void TriggerEvent(Events e);
  void TriggerCharacterEvent(const engine::Ref<CharacterEventID>& eventId, bool friendly,
                             const GameEvent::FinishedCallback& finished);
  void RaiseReactEvents(const ReactionEvent& e);

  std::size_t MapSize() const { return _reactionEvents.size(); }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::unordered_map<Events, engine::Ref<ReactionEvent>> _reactionEvents;

  BOOST_DESCRIBE_CLASS(ReactionPlayer, (engine::Behaviour, ReactionAssetsFirst, ReactionAssetsSecond),
                       (VfxGameEvent, AudioTriggerEvent, WayriderTLTriggerEvent, ShakeTracker), (), ())
};

// The effect channel's listener response: shows a copy of the template in
// front of Cam, under its transform, and destroys it once its particles died.
class ReactionEventVFX : public engine::Behaviour {
 public:
  engine::Ref<engine::Camera> Cam;

  engine::Ref<engine::GameObject> TriggerVFX(const engine::Ref<engine::GameObject>& vfxTemplate,
                                             float distFromCam);
};

}  // namespace Corvane
