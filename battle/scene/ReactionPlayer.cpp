/*
 * Turns a game moment, given as an event number, into effects, sounds, hero animations and a
 * camera shake. One table ties event numbers to asset fields; Awake copies those fields into a
 * map, TriggerEvent looks the event up there, and RaiseReactEvents sends the asset's parts out on
 * three channels. A second table, indexed by event number, gives names for numbers and numbers for
 * names. OnEnable and OnDisable maintain the shared Current() reference while the application
 * exists. ReactionEventVFX answers the effect channel: it places a copy of the template before its
 * camera and starts the routine that removes it.
 */
#include "battle/scene/ReactionPlayer.h"

#include <optional>
#include <utility>

#include "app/PlayerPreferences.h"
#include "common/App.h"
#include "common/Log.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/routine/Waits.h"

ENGINE_TYPE(Corvane::ReactionPlayer, engine::Behaviour);
ENGINE_TYPE(Corvane::ReactionEventVFX, engine::Behaviour);
ENGINE_TYPE(Corvane::ReactionEvent, engine::DataAsset);

namespace Corvane {
namespace {

using Fields = std::vector<std::pair<ReactionPlayer::Events, engine::Ref<ReactionEvent> ReactionPlayer::*>>;

// Pairs an event with the member that holds its asset, so Awake and AssetField can walk one list
// instead of naming the fields. A new event needs a row here as well as its enum value, its name
// and its field; without the row its asset is never copied into the map and the event plays
// nothing. Draw has no row.
const Fields& EventFields() {
  using Events = ReactionPlayer::Events;
  // Built on the first call and shared by all players: the rows hold member pointers, not assets,
  // so they fit any instance. The fields live in the two base structs, whose member pointers
  // convert to ReactionPlayer's.
  static const Fields fields{
      {Events::ArenaIntro, &ReactionPlayer::_arenaIntro},
      {Events::MatchFound, &ReactionPlayer::_matchFound},
      {Events::FriendlyTurnStart, &ReactionPlayer::_friendlyTurnStart},
      {Events::FriendlyTurnEnd, &ReactionPlayer::_friendlyTurnEnd},
      {Events::EnemyTurnStart, &ReactionPlayer::_enemyTurnStart},
      {Events::EnemyTurnEnd, &ReactionPlayer::_enemyTurnEnd},
      {Events::ManaFill, &ReactionPlayer::_manaFill},
      {Events::ManaPlus, &ReactionPlayer::_manaPlus},
      {Events::ManaUsed, &ReactionPlayer::_manaUsed},
      {Events::ManaEmpty, &ReactionPlayer::_manaEmpty},
      {Events::OpponentManaPlus, &ReactionPlayer::_opponentManaPlus},
      {Events::OpponentManaUsed, &ReactionPlayer::_opponentManaUsed},
      {Events::OpponentManaEmpty, &ReactionPlayer::_opponentManaEmpty},
      {Events::WayriderPower, &ReactionPlayer::_wayriderPower},
      {Events::HandBrowse, &ReactionPlayer::_handBrowse},
      {Events::SummonBig, &ReactionPlayer::_summonBig},
      {Events::SigCreature, &ReactionPlayer::_sigCreature},
      {Events::SigSpell, &ReactionPlayer::_sigSpell},
      {Events::SigTrick, &ReactionPlayer::_sigTrick},
      {Events::AttackLaunched, &ReactionPlayer::_attackLaunched},
      {Events::WayriderSmallHit, &ReactionPlayer::_wayriderSmallHit},
      {Events::WayriderBigHit, &ReactionPlayer::_wayriderBigHit},
      {Events::OPPSmallHit, &ReactionPlayer::_oppSmallHit},
      {Events::OPPBigHit, &ReactionPlayer::_oppBigHit},
      {Events::SecondMain, &ReactionPlayer::_secondMain},
      {Events::Urgency, &ReactionPlayer::_urgency},
      {Events::OpponentUrgency, &ReactionPlayer::_opponentUrgency},
      {Events::WayriderKO, &ReactionPlayer::_wayriderKO},
      {Events::Defeat, &ReactionPlayer::_defeat},
      {Events::Victory, &ReactionPlayer::_victory},
      {Events::OPPSigCreature, &ReactionPlayer::_oppSigCreature},
      {Events::OPPSigSpell, &ReactionPlayer::_oppSigSpell},
      {Events::OPPSigTrick, &ReactionPlayer::_oppSigTrick},
      {Events::OPPSummonBig, &ReactionPlayer::_oppSummonBig},
      {Events::GameStart, &ReactionPlayer::_gameStart},
      {Events::DefenseStart, &ReactionPlayer::_defenseStart},
      {Events::CreatureKO, &ReactionPlayer::_creatureKO},
      {Events::OPPCreatureKO, &ReactionPlayer::_oppCreatureKO},
      {Events::SigArtifact, &ReactionPlayer::_sigArtifact},
      {Events::OPPSigArtifact, &ReactionPlayer::_oppSigArtifact},
      {Events::OpponentPower, &ReactionPlayer::_opponentPower},
      {Events::AssignedAttacker, &ReactionPlayer::_assignedAttacker},
      {Events::UnassignedAttacker, &ReactionPlayer::_unassignedAttacker},
      {Events::OpponentAssignedAttacker, &ReactionPlayer::_opponentAssignedAttacker},
      {Events::OpponentUnassignedAttacker, &ReactionPlayer::_opponentUnassignedAttacker},
      {Events::AssignedDefender, &ReactionPlayer::_assignedDefender},
      {Events::OpponentAssignedDefender, &ReactionPlayer::_opponentAssignedDefender},
      {Events::HealthReceived, &ReactionPlayer::_healthReceived},
      {Events::OpponentHealthReceived, &ReactionPlayer::_opponentHealthReceived},
      {Events::PawnAttack, &ReactionPlayer::_pawnAttack},
      {Events::OpponentPawnAttack, &ReactionPlayer::_opponentPawnAttack},
      {Events::FirstRoundStart, &ReactionPlayer::_firstRoundStart},
      {Events::LocalPlayerRejoined, &ReactionPlayer::_localPlayerRejoined},
      {Events::OutOfActions, &ReactionPlayer::_outOfActions},
      {Events::ArenaPreIntro, &ReactionPlayer::_arenaPreIntro},
      {Events::TrickEnabled, &ReactionPlayer::_trickEnabled},
      {Events::TrickDisabled, &ReactionPlayer::_trickDisabled},
      {Events::OpponentPlayCard, &ReactionPlayer::_opponentPlayCard},
      {Events::ConfirmEffect, &ReactionPlayer::_confirmEffect},
  };
  return fields;
}

// Destroys the copy once its particle system has died out.
engine::Routine KillOnceDone(engine::Ref<engine::ParticleSystem> ps) {
  while (ps && ps->IsAlive(true)) co_await engine::NextFrame{};
  // The loop also ends when the system is gone, for example destroyed along with the camera it
  // hangs under, so the reference is tested again. The whole game object goes, not just its
  // particle component.
  if (ps) engine::Destroy(engine::Ref<engine::Object>(&ps->gameObject()));
}

}  // namespace

// Draw (30) has no field; the others are named as their fields without the
// underscore, the first letter (or the opponent prefix) raised.
constexpr const char* kReactionEventNames[ReactionPlayer::EventCount] = {"ArenaIntro",
                                                                         "MatchFound",
                                                                         "FriendlyTurnStart",
                                                                         "FriendlyTurnEnd",
                                                                         "EnemyTurnStart",
                                                                         "EnemyTurnEnd",
                                                                         "ManaFill",
                                                                         "ManaPlus",
                                                                         "ManaUsed",
                                                                         "ManaEmpty",
                                                                         "OpponentManaPlus",
                                                                         "OpponentManaUsed",
                                                                         "OpponentManaEmpty",
                                                                         "WayriderPower",
                                                                         "HandBrowse",
                                                                         "SummonBig",
                                                                         "SigCreature",
                                                                         "SigSpell",
                                                                         "SigTrick",
                                                                         "AttackLaunched",
                                                                         "WayriderSmallHit",
                                                                         "WayriderBigHit",
                                                                         "OPPSmallHit",
                                                                         "OPPBigHit",
                                                                         "SecondMain",
                                                                         "Urgency",
                                                                         "OpponentUrgency",
                                                                         "WayriderKO",
                                                                         "Defeat",
                                                                         "Victory",
                                                                         "Draw",
                                                                         "OPPSigCreature",
                                                                         "OPPSigSpell",
                                                                         "OPPSigTrick",
                                                                         "OPPSummonBig",
                                                                         "GameStart",
                                                                         "DefenseStart",
                                                                         "CreatureKO",
                                                                         "OPPCreatureKO",
                                                                         "SigArtifact",
                                                                         "OPPSigArtifact",
                                                                         "OpponentPower",
                                                                         "AssignedAttacker",
                                                                         "UnassignedAttacker",
                                                                         "OpponentAssignedAttacker",
                                                                         "OpponentUnassignedAttacker",
                                                                         "AssignedDefender",
                                                                         "OpponentAssignedDefender",
                                                                         "HealthReceived",
                                                                         "OpponentHealthReceived",
                                                                         "PawnAttack",
                                                                         "OpponentPawnAttack",
                                                                         "FirstRoundStart",
                                                                         "LocalPlayerRejoined",
                                                                         "OutOfActions",
                                                                         "ArenaPreIntro",
                                                                         "TrickEnabled",
                                                                         "TrickDisabled",
                                                                         "OpponentPlayCard",
                                                                         "ConfirmEffect"};

// Uses the event's number as an index into the name table, so the table must keep the enum's
// order. The bounds test covers values cast from plain integers: -1 and 60 give an empty view, 30
// gives "Draw".
std::string_view ReactionPlayer::NameOf(Events e) {
  const auto i = static_cast<int32_t>(e);
  return i >= 0 && i < EventCount ? kReactionEventNames[i] : std::string_view();
}

// Matches the exact spelling, case included. "Draw" is found like the others, although it has no
// asset, so a result here does not mean that TriggerEvent will play something.
std::optional<ReactionPlayer::Events> ReactionPlayer::EventNamed(std::string_view name) {
  // Filled once, on the first call, from the same table NameOf reads, so the two directions cannot
  // drift apart. The keys are views of string literals, which live as long as the program.
  static const std::unordered_map<std::string_view, Events> names = [] {
    std::unordered_map<std::string_view, Events> out;
    for (int32_t i = 0; i < EventCount; ++i) out.emplace(kReactionEventNames[i], static_cast<Events>(i));
    return out;
  }();
  const auto it = names.find(name);
  if (it == names.end()) return std::nullopt;
  return it->second;
}

// Searches the rows one by one and returns a pointer into this player, valid only while the player
// lives. Writing through it changes the field alone; TriggerEvent reads the map, which Awake has
// filled by then.
engine::Ref<ReactionEvent>* ReactionPlayer::AssetField(Events e) {
  for (const auto& [event, field] : EventFields())
    if (event == e) return &(this->*field);
  return nullptr;
}

// Takes a snapshot of the fields. Empty fields are entered too, so the map has 59 entries however
// many assets the scene sets. A field assigned later is not seen, but a change inside an asset is,
// because the map refers to the same object.
void ReactionPlayer::Awake() {
  for (const auto& [e, field] : EventFields()) _reactionEvents[e] = this->*field;
}

// Makes this player the current one. The assertion only logs and execution goes on, which is why
// the missing application needs its own return; Current() is then left untouched.
void ReactionPlayer::OnEnable() {
  const bool app = static_cast<bool>(Tolvar::App::Instance());
  Tolvar::Log::Assert(app, "App must be instantiated before ReactionPlayer");
  if (!app) return;
  // Being current already is no conflict. If another player is, the message is logged and the next
  // line replaces it all the same.
  Tolvar::Log::Assert(!Current() || Current().raw() == this, "Reaction player already exists");
  Current() = engine::Ref<ReactionPlayer>(this);
}

// Gives up the current place. Without the application it does nothing, in step with OnEnable,
// which would not have claimed the place either.
void ReactionPlayer::OnDisable() {
  if (!Tolvar::App::Instance()) return;
  Tolvar::Log::Assert(Current().raw() == this,
                      "Reaction player was changed before this instance was disabled");
  // Clears the reference even if another player holds it. With A enabled, then B, then A disabled,
  // Current() is empty although B is still enabled; B has to be enabled again to be reachable.
  Current() = {};
}

// Two cases play nothing: an event without an entry, such as Draw or any event before Awake, and
// an entry whose asset the scene left empty.
void ReactionPlayer::TriggerEvent(Events e) {
  auto at = _reactionEvents.find(e);
  if (at != _reactionEvents.end() && at->second) RaiseReactEvents(*at->second);
}

// Passes the callback on to the hero channel unchanged. Without that channel nothing is raised and
// the callback is not called from here, so a caller must not count on it to continue.
void ReactionPlayer::TriggerCharacterEvent(const engine::Ref<CharacterEventID>& eventId, bool friendly,
                                           const GameEvent::FinishedCallback& finished) {
  if (WayriderTLTriggerEvent) WayriderTLTriggerEvent->Raise(eventId, friendly, finished);
}

// Works through the asset's parts in a fixed order: effects, audio, hero events, shake. A missing
// channel drops its own part and leaves the others running. It can be called directly with an
// asset that belongs to no event.
void ReactionPlayer::RaiseReactEvents(const ReactionEvent& e) {
  if (VfxGameEvent)
    for (const VFXTrigger& vfx : e.VfxTriggers) VfxGameEvent->Raise(vfx.Vfx, vfx.DistFromCam);
  if (AudioTriggerEvent)
    for (const MirelleAudioEvent& audio : e.AudioEvents) AudioTriggerEvent->Raise(audio);
  for (const WayriderTimeLineTrigger& t : e.CharacterEventTriggers) {
    // A bit test, not a comparison: a value of 3, which includes the Friendly bit, raises one
    // friendly event, not one per side. Enemy and None both lack the bit and are raised as enemy
    // events.
    const bool friendly = (static_cast<int32_t>(t.Character) &
                           static_cast<int32_t>(SharedConstants::PlayerType::Friendly)) != 0;
    TriggerCharacterEvent(t.EventID, friendly, nullptr);
  }
  // The shake comes last because these returns leave the method. The preset comes from the
  // application's preferences, so there is no shake without an application.
  if (!e.ShakeScreen || !Tolvar::App::Instance()) return;
  const std::optional<CameraShakePreset> preset = PlayerPreferences::ShakePreset(e.ShakeType);
  if (!preset) return;
  // An explicitly set tracker wins; otherwise the first one registered in the scene is used, and
  // with neither the shake is skipped.
  engine::Ref<CameraShakeTracker> tracker =
      ShakeTracker ? ShakeTracker : engine::SceneRegistry<CameraShakeTracker>::First();
  // The routine is started on this player, not on the tracker, so it is this behaviour that runs
  // it.
  if (tracker) StartCoroutine(tracker->ShakeCameras(preset->Intensity, preset->Duration));
}

// Returns the new copy, or an empty reference if the camera or the template is missing or the copy
// could not be made. The copy is destroyed once its particles are done, so a caller should not
// expect to keep it.
engine::Ref<engine::GameObject> ReactionEventVFX::TriggerVFX(
    const engine::Ref<engine::GameObject>& vfxTemplate, float distFromCam) {
  if (!Cam || !vfxTemplate) return {};
  engine::Transform& cam = Cam->transform();
  // A point on the camera's line of sight: with the camera at (0, 0, 0) looking along +z, a
  // distance of 5 gives (0, 0, 5).
  const engine::Vector3 position = cam.position() + cam.forward() * distFromCam;
  // The second factor turns straight down onto the viewing direction, so the down axis of an
  // unrotated template points away from the viewer. A template's own rotation is kept as the left
  // factor; swapping the two would change the result for rotated templates.
  const engine::Quaternion rotation = vfxTemplate->transform().rotation() *
                                      engine::Quaternion::FromToRotation({0.0f, -1.0f, 0.0f}, cam.forward());
  // The camera's transform becomes the parent, so the effect stays in front of the camera while it
  // moves or shakes.
  engine::Ref<engine::GameObject> copy = engine::Instantiate(*vfxTemplate, position, rotation, &cam);
  if (!copy) return {};
  auto ps = copy->GetComponent<engine::ParticleSystem>();
  // A template may have no particle system on its root object. One is added so that Play and the
  // clean-up routine have something to work on, with its renderer and emission off so that it
  // shows nothing itself.
  if (!ps) {
    ps = copy->AddComponent<engine::ParticleSystem>();
    if (auto renderer = copy->GetComponent<engine::ParticleSystemRenderer>()) renderer->SetEnabled(false);
    ps->emission().enabled = false;
  }
  ps->Play(true);
  // Started after Play because the routine destroys the copy as soon as IsAlive is false; a system
  // that is not yet playing could count as finished.
  StartCoroutine(KillOnceDone(ps));
  return copy;
}

}  // namespace Corvane
