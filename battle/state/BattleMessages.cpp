#include "battle/state/BattleMessages.h"

#include "battle/state/NetPlayer.h"
#include "battle/state/StatBuffExtensions.h"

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

CreatePlayer BattleMessages::Create(const NetPlayer& player) {
  CreatePlayer m;
  m.PlayerLivingID = player.LivingID();
  m.Health = player.Health();
  m.StandardMana = player.Mana().Standard();
  m.MaxMana = player.Mana().Max();
  m.CurrentTurn = player.CurrentTurn();
  m.WayriderID = player.Definition();
  m.DisplayName = player.DisplayName();
  m.TeamBadgeID = player.TeamBadgeID();
  m.IsDeveloper = player.IsDeveloper();
  m.IsBetaUser = player.IsBetaUser();
  return m;
}

CreateCard BattleMessages::Create(const NetCard& card, SharedConstants::PlayerType locationPlayerType,
                                  std::optional<int32_t> pawnLivingID, bool isTurnBegin) {
  CreateCard m;
  m.LivingID = card.LivingID();
  m.PlayerLivingID = OwnerId(card);
  m.Location = card.Location();
  m.LocationPlayerType = locationPlayerType;
  m.PawnLivingID = pawnLivingID;
  m.IsTurnBegin = isTurnBegin;
  return m;
}

CreateCards BattleMessages::Create(const NetPlayer& player, const std::vector<std::shared_ptr<NetCard>>& cards) {
  CreateCards m;
  m.PlayerLivingID = player.LivingID();
  for (const auto& c : cards) {
    m.CardLivingIDs.push_back(c->LivingID());
    m.CardLocations.push_back(c->Location());
  }
  return m;
}

SpawnPawn BattleMessages::Spawn(const NetPawn& pawn, std::optional<int32_t> cardLivingID, bool isPerformingUndead,
                                std::vector<std::string> graphIds) {
  SpawnPawn m;
  m.Definition = pawn.Definition();
  m.Health = pawn.Health();
  m.MaxHealth = pawn.CanonHealth();
  m.Power = pawn.CanonPower();
  m.LivingID = pawn.LivingID();
  m.PlayerLivingID = OwnerId(pawn);
  m.FieldIndex = pawn.FieldIndex;
  m.BBVariables = pawn.BBVariables;
  m.CardLivingID = cardLivingID;
  m.IsPerformingUndead = isPerformingUndead;
  m.graphIds = std::move(graphIds);
  if (pawn.BBVariables) pawn.BBVariables->TryGetValue(SharedConstants::TurnSpawned, m.TurnSpawned);
  return m;
}

SpawnArtifact BattleMessages::Spawn(const NetArtifact& artifact, bool hideOnClient, std::vector<std::string> graphIds) {
  SpawnArtifact m;
  m.Definition = artifact.Definition();
  m.Health = artifact.Health();
  m.MaxHealth = artifact.CanonHealth();
  m.LivingID = artifact.LivingID();
  m.PlayerLivingID = OwnerId(artifact);
  m.LastTurnActivated = artifact.LastTurnActivated;
  m.BBVariables = artifact.BBVariables;
  m.HideOnClient = hideOnClient;
  m.graphIds = std::move(graphIds);
  return m;
}

UpdateMana BattleMessages::Update(const NetPlayer& player, int32_t syncIndex) {
  UpdateMana m;
  m.LivingID = player.LivingID();
  m.TemporaryMana = player.Mana().Temporary();
  m.ReservedMana = player.Mana().Reserved();
  m.Mana = player.Mana().Standard();
  m.MaxMana = player.Mana().Max();
  m.ReservedTricks = NetObject::GetLivingIDList(player.ReservedTricks);
  m.SyncIndex = syncIndex;
  return m;
}

UpdatePawn BattleMessages::Update(const NetPawn& pawn) {
  UpdatePawn m;
  m.LivingID = pawn.LivingID();
  m.PlayerLivingID = OwnerId(pawn);
  m.Health = pawn.Health();
  m.MaxHealth = pawn.CanonHealth();
  m.Power = pawn.CanonPower();
  m.Marks = pawn.Marks();
  if (pawn.BBVariables) {
    const auto buffs = StatBuffExtensions::GetStatBuffs(static_cast<const ImmutableBBVariables&>(*pawn.BBVariables));
    for (const auto& b : *buffs) m.StatBuffs.push_back(*b);
  }
  return m;
}

}  // namespace Corvane
