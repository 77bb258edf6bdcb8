/*
 * Each method here is one forwarding statement: it picks one of the six page pointers, calls the
 * method of the same name with the arguments in the same order, and returns whatever comes back.
 * The class keeps no battle state and adds no waiting, ordering or checks, so a sequence of calls
 * reaches the pages exactly in the caller's order. The pointer in use must already be set, since
 * it is dereferenced without a test. Arguments taken by value that own memory or a reference are
 * moved onward, while views of text and references pass straight through and must stay valid for
 * the call.
 */
#include "battle/presentation/BoardPages.h"

#include <utility>

namespace Corvane {

void BoardPages::BindPlayer(int32_t playerId, bool local) { Sides->BindPlayer(playerId, local); }
void BoardPages::EnableBoard(int32_t playerId) { Sides->EnableBoard(playerId); }
void BoardPages::SetBoardInput(bool enabled) { Sides->SetBoardInput(enabled); }
// Turning the local glows off goes through Sides, but LocalGlowsOn goes through Objects. The two
// are not a matched pair on one page, so a change to how the glows are tracked has to consider
// both views.
void BoardPages::LocalGlowsOff() { Sides->LocalGlowsOff(); }
void BoardPages::DisableLocalAttackSliders() { Sides->DisableLocalAttackSliders(); }
void BoardPages::HighlightVignetteOff() { Sides->HighlightVignetteOff(); }
void BoardPages::SetHandInteraction(int32_t playerId, bool enabled) {
  Sides->SetHandInteraction(playerId, enabled);
}
// One call to Sides covers hands and pawns together, although single cards are added and removed
// through Hands and single pawns are reset through Pawns. Nothing here tells those other pages
// that the cleanup ran.
void BoardPages::CleanupHandsAndPawns(int32_t playerId) { Sides->CleanupHandsAndPawns(playerId); }
void BoardPages::RefreshPawnSlots() { Sides->RefreshPawnSlots(); }
void BoardPages::PawnsStartOfTurnCleanup(int32_t playerId) { Pawns->PawnsStartOfTurnCleanup(playerId); }
void BoardPages::ResetPawn(int32_t pawnId) { Pawns->ResetPawn(pawnId); }
void BoardPages::PreparePawnAttack(int32_t pawnId) { Pawns->PreparePawnAttack(pawnId); }
void BoardPages::ToggleAttack(int32_t pawnId) { Pawns->ToggleAttack(pawnId); }
void BoardPages::ResetAttackingPawns(int32_t playerId) { Pawns->ResetAttackingPawns(playerId); }
void BoardPages::ResumeAttackingPawns(int32_t playerId) { Pawns->ResumeAttackingPawns(playerId); }
void BoardPages::HardDefenseGlowOff(int32_t pawnId) { Pawns->HardDefenseGlowOff(pawnId); }
// The page's Routine is handed back as it is, with no wrapper around it, so waiting on it is up to
// the caller. The pawn travels by reference and this layer does nothing to keep it alive while the
// Routine is pending.
engine::Routine BoardPages::CheckPawnStatus(ClientPawn& pawn) { return Pawns->CheckPawnStatus(pawn); }
bool BoardPages::UsesMultiKeywordIcons() const { return Pawns->UsesMultiKeywordIcons(); }
void BoardPages::RunStatusIconActivateVFX(const ClientPawn& pawn, SharedConstants::KeyWords keyword) {
  Pawns->RunStatusIconActivateVFX(pawn, keyword);
}
void BoardPages::RunStatusIconTriggerVFX(const ClientPawn& pawn, SharedConstants::KeyWords keyword) {
  Pawns->RunStatusIconTriggerVFX(pawn, keyword);
}
void BoardPages::ShowDeckInspectCount(bool localDeck, int32_t count, std::string_view heroId) {
  Decks->ShowDeckInspectCount(localDeck, count, heroId);
}
// The count is asked of Decks on each call and is not cached here, so two calls in a row may
// differ if the page changed in between.
int32_t BoardPages::NightmareCountCreatedBy(int32_t playerId) const {
  return Decks->NightmareCountCreatedBy(playerId);
}
void BoardPages::StopMulliganTimer() { Decks->StopMulliganTimer(); }
void BoardPages::CleanUpMulliganSelection() { Decks->CleanUpMulliganSelection(); }
void BoardPages::MulliganFinished() { Decks->MulliganFinished(); }
void BoardPages::RemoveCardFromHand(int32_t playerId, int32_t cardId) {
  Hands->RemoveCardFromHand(playerId, cardId);
}
void BoardPages::AddCardToHand(int32_t playerId, int32_t cardId) { Hands->AddCardToHand(playerId, cardId); }
void BoardPages::EnableCardGlow(int32_t playerId) { Hands->EnableCardGlow(playerId); }
void BoardPages::EnableArtifactGlow(int32_t playerId) { Hands->EnableArtifactGlow(playerId); }
void BoardPages::UpdateHandGlow(int32_t playerId) { Hands->UpdateHandGlow(playerId); }
// An absent handCount is passed on as absent and is not turned into 0, so the page can tell "no
// count given" from a count of zero. Index and total are neighbouring int32_t values: a call
// ending in 2, 4, std::nullopt means index 2 and total 4, and swapping them would still compile.
void BoardPages::AddCardToMulligan(int32_t playerId, int32_t cardId, int32_t index, int32_t total,
                                   std::optional<int32_t> handCount) {
  Hands->AddCardToMulligan(playerId, cardId, index, total, handCount);
}
void BoardPages::RemoveCardFromDisplay(int32_t playerId, int32_t cardId) {
  Hands->RemoveCardFromDisplay(playerId, cardId);
}
void BoardPages::ClearDisplayLayout(int32_t playerId) { Hands->ClearDisplayLayout(playerId); }
void BoardPages::AddCardToDisplay(int32_t playerId, int32_t cardId, int32_t index, int32_t total,
                                  bool ownerLocal) {
  Hands->AddCardToDisplay(playerId, cardId, index, total, ownerLocal);
}
void BoardPages::PlaySideSound(int32_t playerId, std::string_view sound, std::string_view row) {
  Hands->PlaySideSound(playerId, sound, row);
}
void BoardPages::RemovePawnSlot(int32_t playerId) { Hands->RemovePawnSlot(playerId); }
// The world and isPerformingUndead flags sit side by side and go on in this order; exchanging them
// would compile and ask for a different position. BoardWorldPosition also takes a player, an index
// and isPerformingUndead, but it has no world flag and is answered by Objects, so the two are not
// interchangeable.
engine::Vector3 BoardPages::PawnSlotPosition(int32_t playerId, int32_t index, bool world,
                                             bool isPerformingUndead) const {
  return Hands->PawnSlotPosition(playerId, index, world, isPerformingUndead);
}
void BoardPages::OpenPawnSlot(int32_t playerId) { Hands->OpenPawnSlot(playerId); }
// The effect arrives as this method's own Ref and is moved into the page's call, so this layer
// holds no reference to the effect after the call has returned.
void BoardPages::AddPawnSlotEffect(int32_t playerId, int32_t index,
                                   engine::Ref<engine::ParticleSystem> effect) {
  Hands->AddPawnSlotEffect(playerId, index, std::move(effect));
}
// Attack preparation is spread over three pages: PreparePawnAttack goes to Pawns, this method and
// SetPawnToAttack go to Stances, and PawnAttackStance goes to Objects. None of them triggers
// another from here, so a caller that wants several of these steps makes each call itself.
void BoardPages::VisuallyPreparePawnAttack(int32_t pawnId) { Stances->VisuallyPreparePawnAttack(pawnId); }
bool BoardPages::PawnSelectedToAttack(int32_t pawnId) const { return Stances->PawnSelectedToAttack(pawnId); }
void BoardPages::CalmPawn(int32_t pawnId) { Stances->CalmPawn(pawnId); }
void BoardPages::DisableAttackingEffects(int32_t pawnId) { Stances->DisableAttackingEffects(pawnId); }
void BoardPages::SetPawnToAttack(int32_t pawnId) { Stances->SetPawnToAttack(pawnId); }
void BoardPages::DisableAttackSlide(int32_t pawnId) { Stances->DisableAttackSlide(pawnId); }
// Both lists have the same type, so only their position tells them apart: with {4} and {7, 9},
// pawn 4 goes on as undefendable and 7 and 9 as attackers. Each is moved, which spares a second
// copy of the ids. UndefendablePawnIDs and DefenceAttackers ask the same Stances page for lists.
void BoardPages::PrepareDefend(int32_t pawnId, std::vector<int32_t> undefendable,
                               std::vector<int32_t> attackers) {
  Stances->PrepareDefend(pawnId, std::move(undefendable), std::move(attackers));
}
void BoardPages::UpdateDefenseGlow(int32_t pawnId, bool hardDisable) {
  Stances->UpdateDefenseGlow(pawnId, hardDisable);
}
std::vector<int32_t> BoardPages::UndefendablePawnIDs(int32_t pawnId) const {
  return Stances->UndefendablePawnIDs(pawnId);
}
std::vector<int32_t> BoardPages::DefenceAttackers(int32_t pawnId) const {
  return Stances->DefenceAttackers(pawnId);
}
engine::Vector3 BoardPages::BoardWorldPosition(int32_t playerId, int32_t fieldIndex,
                                               bool isPerformingUndead) {
  return Objects->BoardWorldPosition(playerId, fieldIndex, isPerformingUndead);
}
engine::Vector3 BoardPages::PawnRowPosition(int32_t playerId) { return Objects->PawnRowPosition(playerId); }
engine::Quaternion BoardPages::PawnRowRotation(int32_t playerId) {
  return Objects->PawnRowRotation(playerId);
}
engine::Vector3 BoardPages::MainCameraPosition() { return Objects->MainCameraPosition(); }
// An empty optional is passed back untouched rather than replaced by a zero vector, so callers
// must test the result before they read a position from it.
std::optional<engine::Vector3> BoardPages::CardDetailPosition(int32_t cardId) {
  return Objects->CardDetailPosition(cardId);
}
float BoardPages::CardStiffness() { return Objects->CardStiffness(); }
// The text is a std::string by value, not a view, so the call owns its characters and does not
// depend on the caller's buffer. Moving it gives that ownership to the page's method. The other
// methods here that take text and return a Routine follow the same rule.
engine::Routine BoardPages::LoadCardObject(std::string cardId) {
  return Objects->LoadCardObject(std::move(cardId));
}
bool BoardPages::HasPawnTemplate(std::string_view definition) { return Objects->HasPawnTemplate(definition); }
engine::Ref<AgentProxy> BoardPages::CreatePawnProxy(std::string_view definition, engine::Transform& parent) {
  return Objects->CreatePawnProxy(definition, parent);
}
engine::Ref<AgentProxy> BoardPages::CreateArtifactProxy(std::string_view definition,
                                                        engine::Transform& parent) {
  return Objects->CreateArtifactProxy(definition, parent);
}
// Loading returns a Routine, while CreateEnchantmentProxy returns its Ref directly. The two are
// not chained here, so creation does not wait for a load that is still running; a caller that
// depends on the load must wait for it first.
engine::Routine BoardPages::LoadEnchantmentTemplate(std::string definition) {
  return Objects->LoadEnchantmentTemplate(std::move(definition));
}
engine::Ref<EnchantmentProxy> BoardPages::CreateEnchantmentProxy(std::string_view definition,
                                                                 int32_t ownerId) {
  return Objects->CreateEnchantmentProxy(definition, ownerId);
}
engine::Routine BoardPages::LoadLandPreview(std::string cardId, std::string variantId) {
  return Objects->LoadLandPreview(std::move(cardId), std::move(variantId));
}
engine::Ref<AgentProxy> BoardPages::CreateLandProxy(std::string_view definition, engine::Transform& parent) {
  return Objects->CreateLandProxy(definition, parent);
}
std::optional<engine::Vector3> BoardPages::BattleScenePosition(
    SharedConstants::BattleSceneComponents component, int32_t playerId) {
  return Objects->BattleScenePosition(component, playerId);
}
void BoardPages::TintEffect(engine::Ref<engine::ParticleSystem> effect, SharedConstants::Color color) {
  Objects->TintEffect(std::move(effect), color);
}
bool BoardPages::BattleSceneVisible() { return Objects->BattleSceneVisible(); }
// There are two levels to the result: the optional says whether there is a Routine at all, and the
// Routine is what can be waited on. Both come from the page unchanged, so the caller checks the
// optional before it waits.
std::optional<engine::Routine> BoardPages::MoveHeroPowerToPawn(int32_t playerId, int32_t pawnId,
                                                               float seconds) {
  return Objects->MoveHeroPowerToPawn(playerId, pawnId, seconds);
}
// Only the definition is moved; the remaining arguments are small values and are copied. An absent
// targetPawnId stays absent instead of becoming an id such as 0. Health comes before power: a call
// ending in 2, 0 passes a healthBuff of 2 and a powerBuff of 0.
std::optional<engine::Routine> BoardPages::UpdateBenchPawn(int32_t playerId, std::string pawnDefinition,
                                                           std::optional<int32_t> targetPawnId,
                                                           int32_t healthBuff, int32_t powerBuff) {
  return Objects->UpdateBenchPawn(playerId, std::move(pawnDefinition), targetPawnId, healthBuff, powerBuff);
}
engine::Ref<SpringFollow> BoardPages::ObjectFollower(int32_t livingId) {
  return Objects->ObjectFollower(livingId);
}
void BoardPages::PawnViewCreated(int32_t pawnId, engine::Vector3 spawnPoint) {
  Objects->PawnViewCreated(pawnId, spawnPoint);
}
void BoardPages::InitializePawnView(ClientPawn& pawn) { Objects->InitializePawnView(pawn); }
void BoardPages::PlayPawnSpawnScale(int32_t pawnId, float speed) {
  Objects->PlayPawnSpawnScale(pawnId, speed);
}
void BoardPages::SetPawnPortrait(int32_t pawnId, std::string_view variantId, bool foil) {
  Objects->SetPawnPortrait(pawnId, variantId, foil);
}
void BoardPages::PawnSpawnLookAt(int32_t pawnId) { Objects->PawnSpawnLookAt(pawnId); }
void BoardPages::UpdatePawnStatText(int32_t pawnId) { Objects->UpdatePawnStatText(pawnId); }
void BoardPages::PawnAttackStance(int32_t pawnId) { Objects->PawnAttackStance(pawnId); }
// The wanted state is given explicitly and goes to Objects. ToggleAttack, by contrast, takes only
// the pawn's id and goes to Pawns, so calling one does not reach the page behind the other.
void BoardPages::PawnToggleAttack(int32_t pawnId, bool attacking) {
  Objects->PawnToggleAttack(pawnId, attacking);
}
void BoardPages::PawnAnimatorBool(int32_t pawnId, std::string_view name, bool value) {
  Objects->PawnAnimatorBool(pawnId, name, value);
}
void BoardPages::PawnAnimatorTrigger(int32_t pawnId, std::string_view name) {
  Objects->PawnAnimatorTrigger(pawnId, name);
}
void BoardPages::PawnAnimatorResetTrigger(int32_t pawnId, std::string_view name) {
  Objects->PawnAnimatorResetTrigger(pawnId, name);
}
engine::Routine BoardPages::WaitForPawnAnimatorState(int32_t pawnId, std::string state) {
  return Objects->WaitForPawnAnimatorState(pawnId, std::move(state));
}
void BoardPages::ShowPawnChevron(int32_t pawnId, GameConstants::ChevronType chevron) {
  Objects->ShowPawnChevron(pawnId, chevron);
}
void BoardPages::PawnSnapBack(int32_t pawnId) { Objects->PawnSnapBack(pawnId); }
// CalmPawn goes to Stances and this one to Objects. They share no state in this class, so calming
// a pawn through one of them leaves the other page uninformed.
void BoardPages::CalmPawnView(int32_t pawnId) { Objects->CalmPawnView(pawnId); }
engine::Routine BoardPages::BenchPawn(int32_t pawnId, int32_t playerId) {
  return Objects->BenchPawn(pawnId, playerId);
}
void BoardPages::UnbenchPawn(int32_t pawnId, int32_t fieldIndex) { Objects->UnbenchPawn(pawnId, fieldIndex); }
void BoardPages::UpdateAttackerCallback(int32_t playerId, int32_t attackers, int32_t legendaryAttackers) {
  Objects->UpdateAttackerCallback(playerId, attackers, legendaryAttackers);
}
void BoardPages::PawnDying(int32_t pawnId) { Objects->PawnDying(pawnId); }
void BoardPages::DisablePawnStatusIcons(int32_t pawnId) { Objects->DisablePawnStatusIcons(pawnId); }
// The larger bound comes first, which is easy to get wrong among so many floats: in (7, 2.0f,
// direction, 5.0f, 1.0f, 3) the distance is 2, maxDistance is 5, minDistance is 1 and pawnCount is
// 3. The bounds are neither compared nor clamped before they are passed on.
void BoardPages::PawnShockwave(int32_t pawnId, float distance, engine::Vector3 direction, float maxDistance,
                               float minDistance, int32_t pawnCount) {
  Objects->PawnShockwave(pawnId, distance, direction, maxDistance, minDistance, pawnCount);
}
void BoardPages::TogglePawnMesh(int32_t pawnId, bool active, GameConstants::CustomMeshUIType type) {
  Objects->TogglePawnMesh(pawnId, active, type);
}
engine::Routine BoardPages::DetachPawnEffects(int32_t pawnId) { return Objects->DetachPawnEffects(pawnId); }
void BoardPages::PawnViewDestroyed(int32_t pawnId) { Objects->PawnViewDestroyed(pawnId); }
engine::Routine BoardPages::TransformPawnView(ClientPawn& pawn, std::string targetDefinition) {
  return Objects->TransformPawnView(pawn, std::move(targetDefinition));
}
void BoardPages::AddPawnSoundBanks(int32_t pawnId, std::string_view cardId) {
  Objects->AddPawnSoundBanks(pawnId, cardId);
}
void BoardPages::ArtifactViewCreated(ClientArtifact& artifact, bool visible) {
  Objects->ArtifactViewCreated(artifact, visible);
}
void BoardPages::ArtifactDurability(int32_t artifactId, int32_t delta, bool first) {
  Objects->ArtifactDurability(artifactId, delta, first);
}
void BoardPages::SetArtifactPortrait(int32_t artifactId, std::string_view variantId, bool foil) {
  Objects->SetArtifactPortrait(artifactId, variantId, foil);
}
void BoardPages::ArtifactViewDestroyed(int32_t artifactId) { Objects->ArtifactViewDestroyed(artifactId); }
void BoardPages::EnchantmentProxyDestroyed(int32_t enchantmentId) {
  Objects->EnchantmentProxyDestroyed(enchantmentId);
}
void BoardPages::InitializeLandView(int32_t landId, std::string_view definition) {
  Objects->InitializeLandView(landId, definition);
}
void BoardPages::PlayManaRefresh(int32_t landId, bool flipped) { Objects->PlayManaRefresh(landId, flipped); }
void BoardPages::PlayFizzle(std::string_view kind, int32_t livingId) { Objects->PlayFizzle(kind, livingId); }
void BoardPages::ForgetModifiedPawnDescription(int32_t pawnId) {
  Objects->ForgetModifiedPawnDescription(pawnId);
}
void BoardPages::UpdatePassButton() { Objects->UpdatePassButton(); }
void BoardPages::LocalGlowsOn() { Objects->LocalGlowsOn(); }
void BoardPages::ReturnCardsToHand(int32_t playerId) { Objects->ReturnCardsToHand(playerId); }
// The current size precedes the previous one: with 29, 30 the page receives a deckSize of 29 and a
// prevDeckSize of 30, a drop of one card. The two flags that follow answer different questions,
// whose deck it is and whose turn it is, and a swap of either pair would compile.
void BoardPages::UpdateDeckCount(int32_t playerId, int32_t deckSize, int32_t prevDeckSize, bool isLocalPlayer,
                                 bool isLocalPlayersTurn) {
  Objects->UpdateDeckCount(playerId, deckSize, prevDeckSize, isLocalPlayer, isLocalPlayersTurn);
}
bool BoardPages::AuraObjectAlwaysShown(int32_t playerId) { return Objects->AuraObjectAlwaysShown(playerId); }
// This takes the id of one artifact and goes to Objects, whereas EnableArtifactGlow takes a
// player's id and goes to Hands. Both ids are plain int32_t, so the compiler will not catch one
// used for the other.
void BoardPages::GlowArtifactUsable(int32_t artifactId) { Objects->GlowArtifactUsable(artifactId); }

}  // namespace Corvane
