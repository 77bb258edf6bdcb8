// The board objects' part of the recording presentation: pawn, artifact,
// enchantment and land views, their templates and card objects.
#include <fmt/format.h>
#include <boost/describe/enum_to_string.hpp>

#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/EnchantmentProxy.h"
#include "battle/link/RecordingBattlePresentation.h"
#include "battle/link/RecordingText.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientPawn.h"
#include "common/Log.h"
#include "engine/ComponentOps.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Waits.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {

using RecordingText::Id;

// The returned word ends the PawnPortrait and ArtifactPortrait lines, so changing it changes the
// text of both.
const char* Foil(bool foil) { return foil ? "foil" : "plain"; }

}  // namespace

// Shared body of the recorded loads and animator waits. The text is taken by value because a
// coroutine keeps its parameters in its own frame; a view or reference to a caller's temporary
// string would dangle once the caller returned.
engine::Routine RecordingBattlePresentation::RecordAndWait(std::string line, int32_t frames) {
  Record(std::move(line));
  // Zero or a negative count finishes without suspending on frames, which is how callers passing 0
  // get a routine that only records.
  if (frames > 0) co_await engine::Frames{frames};
}

// Common path of the pawn, artifact, enchantment and land proxies. It builds a real game object
// named after the definition, gives it a Blackboard, then attaches the proxy component of type P
// and returns that component.
template <class P>
engine::Ref<P> RecordingBattlePresentation::MakeProxy(std::string_view kind, std::string_view definition,
                                                      engine::Transform* parent) {
  // Recorded before the template check, so a request for a missing definition still leaves its
  // line, for example "PawnProxy" followed by the definition.
  Record(std::string(kind) + "Proxy " + std::string(definition));
  // A definition listed in MissingTemplates plays the part of a failed lookup: the assertion is
  // raised with the definition in its text, and the result is an empty reference with no object
  // created.
  if (MissingTemplates.contains(definition)) {
    Tolvar::Log::Assert(false, "{0} ID doesn't exist in the database.", std::string(definition));
    return {};
  }
  engine::Ref<engine::GameObject> object = engine::GameObject::Create(std::string(definition));
  // The parent is optional; CreateEnchantmentProxy passes null and its object is left without one.
  if (parent) object->transform().SetParent(parent, false);
  // The Blackboard and its texts go on before the component P is added, so the variables are
  // already there when P is attached. A definition without an entry in TemplateTexts gets an empty
  // Blackboard.
  engine::Ref<platform::graph::Blackboard> bb = object->AddComponent<platform::graph::Blackboard>();
  if (auto texts = TemplateTexts.find(definition); texts != TemplateTexts.end())
    for (const auto& [name, text] : texts->second) bb->AddVariable(name, text);
  return object->AddComponent<P>();
}

// Fixed layout: fields lie 2 units apart on x, and player 1 sits at z -3 while any other id sits
// at z 3. Field 3 of player 1 is therefore (6, 0, -3). The last argument has no effect, and the
// query is not recorded.
engine::Vector3 RecordingBattlePresentation::BoardWorldPosition(int32_t playerId, int32_t fieldIndex, bool) {
  return {2.0f * static_cast<float>(fieldIndex), 0.0f, playerId == 1 ? -3.0f : 3.0f};
}
// Gives the same point as field 0 in BoardWorldPosition, so the row and its fields share one z per
// player. Change the two together.
engine::Vector3 RecordingBattlePresentation::PawnRowPosition(int32_t playerId) {
  return {0.0f, 0.0f, playerId == 1 ? -3.0f : 3.0f};
}
engine::Quaternion RecordingBattlePresentation::PawnRowRotation(int32_t) {
  return engine::Quaternion::identity();
}
// Looks up a position set beforehand in CardDetailPositions. An id without an entry yields
// nullopt, not a zero vector, so callers can tell "no position" from the origin.
std::optional<engine::Vector3> RecordingBattlePresentation::CardDetailPosition(int32_t cardId) {
  auto it = CardDetailPositions.find(cardId);
  if (it == CardDetailPositions.end()) return std::nullopt;
  return it->second;
}

// Not a coroutine itself: it builds the line and hands back the routine from RecordAndWait, which
// then lasts LoadFrames frames. The other load methods here work the same way.
engine::Routine RecordingBattlePresentation::LoadCardObject(std::string cardId) {
  return RecordAndWait("CardLoad " + cardId, LoadFrames);
}
engine::Ref<AgentProxy> RecordingBattlePresentation::CreatePawnProxy(std::string_view definition,
                                                                     engine::Transform& parent) {
  return MakeProxy<AgentProxy>("Pawn", definition, &parent);
}
engine::Ref<AgentProxy> RecordingBattlePresentation::CreateArtifactProxy(std::string_view definition,
                                                                         engine::Transform& parent) {
  return MakeProxy<AgentProxy>("Artifact", definition, &parent);
}
engine::Routine RecordingBattlePresentation::LoadEnchantmentTemplate(std::string definition) {
  return RecordAndWait("EnchantmentLoad " + definition, LoadFrames);
}
// The integer argument is ignored, so neither the line nor the object shows which one was passed.
engine::Ref<EnchantmentProxy> RecordingBattlePresentation::CreateEnchantmentProxy(std::string_view definition,
                                                                                  int32_t) {
  return MakeProxy<EnchantmentProxy>("Enchantment", definition, nullptr);
}
engine::Routine RecordingBattlePresentation::LoadLandPreview(std::string cardId, std::string variantId) {
  return RecordAndWait("LandPreview " + cardId + " " + variantId, LoadFrames);
}
engine::Ref<AgentProxy> RecordingBattlePresentation::CreateLandProxy(std::string_view definition,
                                                                     engine::Transform& parent) {
  return MakeProxy<AgentProxy>("Land", definition, &parent);
}

void RecordingBattlePresentation::PawnViewCreated(int32_t pawnId, engine::Vector3 p) {
  Record("PawnView " + Id(pawnId) + " " + std::to_string(p.x) + " " + std::to_string(p.y) + " " +
         std::to_string(p.z));
}
void RecordingBattlePresentation::InitializePawnView(ClientPawn& pawn) {
  Record("PawnInit " + Id(pawn.LivingID()));
}
// The speed also has six decimals here, unlike the "{:g}" numbers in the Shockwave and
// HeroPowerToPawn lines.
void RecordingBattlePresentation::PlayPawnSpawnScale(int32_t pawnId, float speed) {
  Record("PawnSpawnScale " + Id(pawnId) + " " + std::to_string(speed));
}
void RecordingBattlePresentation::SetPawnPortrait(int32_t pawnId, std::string_view variantId, bool foil) {
  Record("PawnPortrait " + Id(pawnId) + " " + std::string(variantId) + " " + Foil(foil));
}
void RecordingBattlePresentation::PawnSpawnLookAt(int32_t pawnId) { Record("PawnIK " + Id(pawnId)); }
void RecordingBattlePresentation::UpdatePawnStatText(int32_t pawnId) { Record("PawnStatText " + Id(pawnId)); }
void RecordingBattlePresentation::PawnAttackStance(int32_t pawnId) {
  Record("PawnAttackStance " + Id(pawnId));
}
// Records the state it is given and keeps none. ToggleAttack is the call that flips a pawn's
// membership in _selectedToAttack.
void RecordingBattlePresentation::PawnToggleAttack(int32_t pawnId, bool attacking) {
  Record("PawnToggleAttack " + Id(pawnId) + (attacking ? " On" : " Off"));
}
void RecordingBattlePresentation::PawnAnimatorBool(int32_t pawnId, std::string_view name, bool value) {
  Record("PawnBool " + Id(pawnId) + " " + std::string(name) + (value ? " true" : " false"));
}
void RecordingBattlePresentation::PawnAnimatorTrigger(int32_t pawnId, std::string_view name) {
  Record("PawnTrigger " + Id(pawnId) + " " + std::string(name));
}
void RecordingBattlePresentation::PawnAnimatorResetTrigger(int32_t pawnId, std::string_view name) {
  Record("PawnResetTrigger " + Id(pawnId) + " " + std::string(name));
}
// The wait is a fixed AnimatorStateFrames frames. The state name only goes into the line; no
// animator is consulted, so the routine ends the same way for any name.
engine::Routine RecordingBattlePresentation::WaitForPawnAnimatorState(int32_t pawnId, std::string state) {
  return RecordAndWait("PawnAwaitState " + Id(pawnId) + " " + state, AnimatorStateFrames);
}
// The "?" is what enum_to_string returns for a value that matches no described enumerator, so an
// odd value still gives a readable line.
void RecordingBattlePresentation::ShowPawnChevron(int32_t pawnId, GameConstants::ChevronType chevron) {
  Record("PawnChevron " + Id(pawnId) + " " + boost::describe::enum_to_string(chevron, "?"));
}
void RecordingBattlePresentation::PawnSnapBack(int32_t pawnId) { Record("PawnSnapBack " + Id(pawnId)); }
void RecordingBattlePresentation::UpdateAttackerCallback(int32_t playerId, int32_t attackers,
                                                         int32_t legendary) {
  Record("Attackers " + Id(playerId) + " " + std::to_string(attackers) + " " + std::to_string(legendary));
}
void RecordingBattlePresentation::PawnDying(int32_t pawnId) { Record("PawnDying " + Id(pawnId)); }
void RecordingBattlePresentation::DisablePawnStatusIcons(int32_t pawnId) {
  Record("PawnStatusIconsOff " + Id(pawnId));
}
void RecordingBattlePresentation::TogglePawnMesh(int32_t pawnId, bool active,
                                                 GameConstants::CustomMeshUIType type) {
  Record("PawnMesh " + Id(pawnId) + (active ? " on " : " off ") + boost::describe::enum_to_string(type, "?"));
}
// The parameters arrive as maximum then minimum, but the line prints them as minimum..maximum.
// "{:g}" drops trailing zeros, so limits of 1 and 4.5 read "within 1..4.5".
void RecordingBattlePresentation::PawnShockwave(int32_t pawnId, float distance, engine::Vector3 direction,
                                                float maxDistance, float minDistance, int32_t pawnCount) {
  Record(fmt::format("Shockwave {} at {:g} from ({:g}, {:g}, {:g}) within {:g}..{:g} of {}", Id(pawnId),
                     distance, direction.x, direction.y, direction.z, minDistance, maxDistance, pawnCount));
}
// The request is recorded whether or not a point exists. Points come from ScenePoints, keyed by
// component and player together, so one player's point is not found for the other.
std::optional<engine::Vector3> RecordingBattlePresentation::BattleScenePosition(
    SharedConstants::BattleSceneComponents component, int32_t playerId) {
  Record("ScenePoint " + std::string(boost::describe::enum_to_string(component, "?")) + " " + Id(playerId));
  auto it = ScenePoints.find({component, playerId});
  // The explicit optional gives both branches a common type; nullopt and a bare vector have none.
  return it == ScenePoints.end() ? std::nullopt : std::optional<engine::Vector3>(it->second);
}
// An empty effect is accepted and written as "(none)", because its game object's name can't be
// read.
void RecordingBattlePresentation::TintEffect(engine::Ref<engine::ParticleSystem> effect,
                                             SharedConstants::Color color) {
  Record("Tint " + (effect ? effect->gameObject().name() : std::string("(none)")) + " " +
         boost::describe::enum_to_string(color, "?"));
}
// A player without an entry in HeroPowerWidgets gets nullopt and leaves no line, so the caller has
// nothing to await. Otherwise the routine records and ends without waiting; the seconds appear
// only in the text.
std::optional<engine::Routine> RecordingBattlePresentation::MoveHeroPowerToPawn(int32_t playerId,
                                                                                int32_t pawnId,
                                                                                float seconds) {
  if (!HeroPowerWidgets.contains(playerId)) return std::nullopt;
  return RecordAndWait(fmt::format("HeroPowerToPawn {} {} {:g}", Id(playerId), Id(pawnId), seconds), 0);
}
// Follows the same widget rule as MoveHeroPowerToPawn. "{:+}" writes a sign on both buffs, so 2
// and 0 read "+2 +0", and an absent target is written as "-".
std::optional<engine::Routine> RecordingBattlePresentation::UpdateBenchPawn(
    int32_t playerId, std::string pawnDefinition, std::optional<int32_t> targetPawnId, int32_t healthBuff,
    int32_t powerBuff) {
  if (!HeroPowerWidgets.contains(playerId)) return std::nullopt;
  return RecordAndWait(
      fmt::format("BenchPawn {} {} {} {:+} {:+}", Id(playerId), pawnDefinition,
                  targetPawnId ? Id(*targetPawnId) : std::string("-"), healthBuff, powerBuff),
      0);
}
engine::Routine RecordingBattlePresentation::DetachPawnEffects(int32_t pawnId) {
  return RecordAndWait("PawnDetachVFX " + Id(pawnId), 0);
}
void RecordingBattlePresentation::PawnViewDestroyed(int32_t pawnId) { Record("PawnViewGone " + Id(pawnId)); }
// The pawn is read only while the line is built, so the returned routine holds no reference to it
// during its LoadFrames wait.
engine::Routine RecordingBattlePresentation::TransformPawnView(ClientPawn& pawn,
                                                               std::string targetDefinition) {
  return RecordAndWait("PawnTransform " + Id(pawn.LivingID()) + " " + targetDefinition, LoadFrames);
}
void RecordingBattlePresentation::AddPawnSoundBanks(int32_t pawnId, std::string_view cardId) {
  Record("PawnSoundBanks " + Id(pawnId) + " " + std::string(cardId));
}
void RecordingBattlePresentation::ArtifactViewCreated(ClientArtifact& artifact, bool visible) {
  Record("ArtifactView " + Id(artifact.LivingID()) + (visible ? " shown" : " hidden"));
}
// The change is written without a plus sign: 1 reads "1" and -1 reads "-1", unlike the buffs in
// UpdateBenchPawn.
void RecordingBattlePresentation::ArtifactDurability(int32_t artifactId, int32_t delta, bool first) {
  Record("ArtifactDurability " + Id(artifactId) + " " + std::to_string(delta) +
         (first ? " first" : " later"));
}
void RecordingBattlePresentation::SetArtifactPortrait(int32_t artifactId, std::string_view variantId,
                                                      bool foil) {
  Record("ArtifactPortrait " + Id(artifactId) + " " + std::string(variantId) + " " + Foil(foil));
}
void RecordingBattlePresentation::ArtifactViewDestroyed(int32_t artifactId) {
  Record("ArtifactViewGone " + Id(artifactId));
}
void RecordingBattlePresentation::EnchantmentProxyDestroyed(int32_t enchantmentId) {
  Record("EnchantmentProxyGone " + Id(enchantmentId));
}
void RecordingBattlePresentation::InitializeLandView(int32_t landId, std::string_view definition) {
  Record("LandView " + Id(landId) + " " + std::string(definition));
}
void RecordingBattlePresentation::PlayManaRefresh(int32_t landId, bool flipped) {
  Record("ManaRefresh " + Id(landId) + (flipped ? " flipped" : " upright"));
}
// The kind comes before the id, so a prefix search can pick out the fizzles of one kind.
void RecordingBattlePresentation::PlayFizzle(std::string_view kind, int32_t livingId) {
  Record("Fizzle " + std::string(kind) + " " + Id(livingId));
}
void RecordingBattlePresentation::ForgetModifiedPawnDescription(int32_t pawnId) {
  Record("ForgetPawnDescription " + Id(pawnId));
}
// Written as one word, so a search for "PassButton" finds this line too, while "PassButton " with
// its trailing space finds only the label and blocked lines.
void RecordingBattlePresentation::UpdatePassButton() { Record("PassButtonRefresh"); }
void RecordingBattlePresentation::CalmPawnView(int32_t pawnId) { Record("PawnCalm " + Id(pawnId)); }
// This one lasts LoadFrames frames, whereas UnbenchPawn records at once and returns.
engine::Routine RecordingBattlePresentation::BenchPawn(int32_t pawnId, int32_t playerId) {
  return RecordAndWait("PawnBench " + Id(pawnId) + " " + Id(playerId), LoadFrames);
}
void RecordingBattlePresentation::UnbenchPawn(int32_t pawnId, int32_t fieldIndex) {
  Record("PawnUnbench " + Id(pawnId) + " " + std::to_string(fieldIndex));
}
// Counterpart of LocalGlowsOff, which writes "GlowsOff Local"; neither keeps a glow state, so only
// the order of the lines tells which came last.
void RecordingBattlePresentation::LocalGlowsOn() { Record("GlowsOn Local"); }
void RecordingBattlePresentation::ReturnCardsToHand(int32_t playerId) {
  Record("ReturnCardsToHand " + Id(playerId));
}
// The new size comes first and the old one after "from": drawing one of 30 cards on the local side
// in the other player's turn ends in "29 from 30 local remoteTurn".
void RecordingBattlePresentation::UpdateDeckCount(int32_t playerId, int32_t deckSize, int32_t prevDeckSize,
                                                  bool isLocalPlayer, bool isLocalPlayersTurn) {
  Record("DeckCount " + Id(playerId) + " " + std::to_string(deckSize) + " from " +
         std::to_string(prevDeckSize) + (isLocalPlayer ? " local" : " remote") +
         (isLocalPlayersTurn ? " localTurn" : " remoteTurn"));
}

}  // namespace Corvane
