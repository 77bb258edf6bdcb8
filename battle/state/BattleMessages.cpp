#include "battle/state/BattleMessages.h"

#include "battle/state/NetPlayer.h"

namespace Corvane {

namespace {
int32_t OwnerId(const NetPlayable& o) {
  const NetPlayer* owner = o.Player();
  return owner ? owner->LivingID() : 0;
}
}  // namespace

PlaySpellRequest BattleMessages::PlaySpell(const NetCard& card, const NetObject* target) {
  PlaySpellRequest m;
  m.LivingID = card.LivingID();
  if (target) m.TargetLivingID = target->LivingID();
  return m;
}

PlayCreatureRequest BattleMessages::PlayCreature(const NetCard& card, int32_t fieldIndex, int32_t livingIdToReplace) {
  PlayCreatureRequest m;
  m.LivingID = card.LivingID();
  m.FieldIndex = fieldIndex;
  m.LivingIdToReplace = livingIdToReplace;
  return m;
}

PlayArtifactRequest BattleMessages::PlayArtifact(const NetCard& card, int32_t livingIdToReplace) {
  PlayArtifactRequest m;
  m.LivingID = card.LivingID();
  m.LivingIDToReplace = livingIdToReplace;
  return m;
}

PlayWayriderAuraRequest BattleMessages::PlayWayriderAura(const NetPlayer& player, const NetObject* target) {
  PlayWayriderAuraRequest m;
  m.LivingID = player.LivingID();
  m.ActiveType = SharedConstants::WayriderAuraType::TargetedSpell;
  if (target) m.TargetLivingID = target->LivingID();
  return m;
}

PlayWayriderAuraRequest BattleMessages::PlayWayriderAura(const NetPlayer& player, int32_t,
                                                         std::optional<int32_t> livingIdToReplace) {
  PlayWayriderAuraRequest m;
  m.LivingID = player.LivingID();
  m.ActiveType = SharedConstants::WayriderAuraType::SpawnCreature;
  m.LivingIdToReplace = livingIdToReplace;
  return m;
}

PlayWayriderAuraRequest BattleMessages::PlayWayriderAura(const NetPlayer& player) {
  PlayWayriderAuraRequest m;
  m.LivingID = player.LivingID();
  m.ActiveType = SharedConstants::WayriderAuraType::PressAndHold;
  return m;
}

ActivateArtifact BattleMessages::Activate(std::optional<int32_t> targetLivingID, int32_t artifactLivingID) {
  ActivateArtifact m;
  m.TargetLivingID = targetLivingID;
  m.ArtifactLivingID = artifactLivingID;
  return m;
}

RequestPlayTrick BattleMessages::PlayTrick(const NetCard& card) {
  RequestPlayTrick m;
  m.CardLivingID = card.LivingID();
  return m;
}

PlayWayriderAuraRejected BattleMessages::WayriderAuraRejected(const NetPlayer& player) {
  PlayWayriderAuraRejected m;
  m.LivingID = player.LivingID();
  return m;
}

ArmOrDisarmTrick BattleMessages::ArmOrDisarm(const NetCard& card, int32_t standardMana, int32_t temporaryMana,
                                             int32_t reservedMana) {
  ArmOrDisarmTrick m;
  m.LivingID = card.LivingID();
  m.IsDisabled = card.IsDisabled;
  m.StandardMana = standardMana;
  m.TemporaryMana = temporaryMana;
  m.ReservedMana = reservedMana;
  if (const NetPlayer* owner = card.Player()) m.ReservedTricks = NetObject::GetLivingIDList(owner->ReservedTricks);
  return m;
}

ActivationConfirmed BattleMessages::Confirmed(const NetArtifact& artifact) {
  ActivationConfirmed m;
  m.LivingID = artifact.LivingID();
  m.PlayerLivingID = OwnerId(artifact);
  m.LastTurnActivated = artifact.LastTurnActivated;
  m.BBVariables = artifact.BBVariables;
  return m;
}

ActivationRejected BattleMessages::Rejected(const NetArtifact& artifact) {
  ActivationRejected m;
  m.LivingID = artifact.LivingID();
  m.PlayerLivingID = OwnerId(artifact);
  m.BBVariables = artifact.BBVariables;
  return m;
}

}  // namespace Corvane
