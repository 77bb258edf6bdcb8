/*
 * Builds the messages of a battle from the live game objects. Each builder fills one message from
 * the state at the time of the call plus the caller's arguments and returns it by value; sending
 * is up to the caller. Objects are named by their living ids, with OwnerId and Ids doing the
 * common conversions. Most builders just read, but the MoveCard overload with a non-const card and
 * MoveMultipleCards also move the cards in the game state, so building one of those has an effect
 * even if the message is dropped.
 */
#include "battle/state/BattleMessages.h"

#include <utility>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/messages/AddGraphToObject.h"
#include "battle/protocol/messages/AssignLocalPlayer.h"
#include "battle/protocol/messages/BeginDefense.h"
#include "battle/protocol/messages/CombatAnimation.h"
#include "battle/protocol/messages/CopyGraphToObject.h"
#include "battle/protocol/messages/CounterPlayedCard.h"
#include "battle/protocol/messages/CreateDeadEnchantment.h"
#include "battle/protocol/messages/CreateDeadObject.h"
#include "battle/protocol/messages/CreateEnchantment.h"
#include "battle/protocol/messages/DiscardCards.h"
#include "battle/protocol/messages/DisplayMulligan.h"
#include "battle/protocol/messages/DraftRequest.h"
#include "battle/protocol/messages/DrawACard.h"
#include "battle/protocol/messages/EndDefense.h"
#include "battle/protocol/messages/FinalizeMulligan.h"
#include "battle/protocol/messages/LeftMatch.h"
#include "battle/protocol/messages/MoveCard.h"
#include "battle/protocol/messages/MoveMultipleCards.h"
#include "battle/protocol/messages/MoveToNextState.h"
#include "battle/protocol/messages/MulliganInput.h"
#include "battle/protocol/messages/PlayCard.h"
#include "battle/protocol/messages/PlayCardRejected.h"
#include "battle/protocol/messages/PlayerLeft.h"
#include "battle/protocol/messages/PresentACard.h"
#include "battle/protocol/messages/RunAttackConfirmed.h"
#include "battle/protocol/messages/SendArtifactBlackboard.h"
#include "battle/protocol/messages/StartNextTurn.h"
#include "battle/protocol/messages/StartSecondMainPhase.h"
#include "battle/protocol/messages/ToggleAttacker.h"
#include "battle/protocol/messages/TogglePlayerCardSelect.h"
#include "battle/protocol/messages/TransformCard.h"
#include "battle/protocol/messages/UserSelectEnd.h"
#include "battle/protocol/messages/UserSelectRequest.h"
#include "battle/protocol/messages/UserSelectTargetUpdate.h"
#include "battle/state/NetPlayer.h"
#include "battle/state/StatBuffExtensions.h"
#include "common/GraphNames.h"
#include "engine/math/Guid.h"

namespace Corvane {

namespace {
// Gives 0 for an object without an owner, so such objects can still be put in a message.
int32_t OwnerId(const NetPlayable& o) {
  const NetPlayer* owner = o.Player();
  return owner ? owner->LivingID() : 0;
}

// A template because the callers pass lists of cards, pawns and players alike.
template <class Objects>
std::vector<int32_t> Ids(const Objects& objects) {
  return NetObject::GetLivingIDList(objects);
}

// A zone to show the card in: its own, or the choice row while it is chosen.
SharedConstants::CardLocation ShownZone(const NetCard& card, bool updateZone) {
  // With updateZone false the real location is ignored: a card still in another zone is reported
  // as being in Mulligan.
  return updateZone ? card.Location() : SharedConstants::CardLocation::Mulligan;
}

// The card must already be held by a shared_ptr; for one on the stack shared_from_this throws. The
// static cast is sound because the argument is a NetCard to begin with.
std::shared_ptr<NetCard> Shared(NetCard& card) {
  return std::static_pointer_cast<NetCard>(card.shared_from_this());
}
}  // namespace

// A null target means a spell without one: TargetLivingID is left as the message starts out.
PlaySpellRequest BattleMessages::PlaySpell(const NetCard& card, const NetObject* target) {
  PlaySpellRequest m;
  m.LivingID = card.LivingID();
  if (target) m.TargetLivingID = target->LivingID();
  return m;
}

// The index and the id to replace are both plain ints, so swapping them compiles; the field index
// comes first.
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

// Three overloads build the same message, and ActiveType tells the receiver which form it is. This
// one is the targeted form, and it keeps that type even when the target is null.
PlayWayriderAuraRequest BattleMessages::PlayWayriderAura(const NetPlayer& player, const NetObject* target) {
  PlayWayriderAuraRequest m;
  m.LivingID = player.LivingID();
  m.ActiveType = SharedConstants::WayriderAuraType::TargetedSpell;
  if (target) m.TargetLivingID = target->LivingID();
  return m;
}

// The creature form. The unnamed int takes part in choosing the overload, but its value does not
// travel in the message.
PlayWayriderAuraRequest BattleMessages::PlayWayriderAura(const NetPlayer& player, int32_t,
                                                         std::optional<int32_t> livingIdToReplace) {
  PlayWayriderAuraRequest m;
  m.LivingID = player.LivingID();
  m.ActiveType = SharedConstants::WayriderAuraType::SpawnCreature;
  m.LivingIdToReplace = livingIdToReplace;
  return m;
}

// The form with neither a target nor a creature to replace; both fields stay as the message starts
// out.
PlayWayriderAuraRequest BattleMessages::PlayWayriderAura(const NetPlayer& player) {
  PlayWayriderAuraRequest m;
  m.LivingID = player.LivingID();
  m.ActiveType = SharedConstants::WayriderAuraType::PressAndHold;
  return m;
}

// The optional target comes before the artifact. Two plain ints in the wrong order would compile
// too, since an int converts to the optional.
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

// The mana figures come from the caller, not from the owner's current mana, so they must be worked
// out before the call. IsDisabled is read from the card, so the card's state has to be changed
// first.
ArmOrDisarmTrick BattleMessages::ArmOrDisarm(const NetCard& card, int32_t standardMana, int32_t temporaryMana,
                                             int32_t reservedMana) {
  ArmOrDisarmTrick m;
  m.LivingID = card.LivingID();
  m.IsDisabled = card.IsDisabled;
  m.StandardMana = standardMana;
  m.TemporaryMana = temporaryMana;
  m.ReservedMana = reservedMana;
  // A card without an owner has no reserved tricks to report, and the list is left as it starts
  // out.
  if (const NetPlayer* owner = card.Player()) m.ReservedTricks = NetObject::GetLivingIDList(owner->ReservedTricks);
  return m;
}

// Carries LastTurnActivated, which the rejection below leaves out; update the artifact before
// building this, or the old turn is sent.
ActivationConfirmed BattleMessages::Confirmed(const NetArtifact& artifact) {
  ActivationConfirmed m;
  m.LivingID = artifact.LivingID();
  m.PlayerLivingID = OwnerId(artifact);
  m.LastTurnActivated = artifact.LastTurnActivated;
  m.BBVariables = artifact.BBVariables;
  return m;
}

// Still sends the artifact's variables, though the activation did not go through.
ActivationRejected BattleMessages::Rejected(const NetArtifact& artifact) {
  ActivationRejected m;
  m.LivingID = artifact.LivingID();
  m.PlayerLivingID = OwnerId(artifact);
  m.BBVariables = artifact.BBVariables;
  return m;
}

// Opening state of a player. Temporary and reserved mana are not part of it; UpdateMana carries
// those.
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

// The card's location is read here, so a card has to be in its zone before the call. The pawn id
// is optional, and an empty one is passed on as empty.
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
  // The two lists run in parallel: entry i of CardLocations belongs to entry i of CardLivingIDs.
  // Both are appended in the same pass, which keeps them equally long. Entries must not be null.
  for (const auto& c : cards) {
    m.CardLivingIDs.push_back(c->LivingID());
    m.CardLocations.push_back(c->Location());
  }
  return m;
}

// Health is the current value, while MaxHealth and Power come from the canon figures. For a pawn
// with health 2 and canon health 5 the message says 2 of 5.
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
  // The spawn turn lives among the pawn's variables; a pawn without variables leaves the field at
  // its starting value.
  if (pawn.BBVariables) pawn.BBVariables->TryGetValue(SharedConstants::TurnSpawned, m.TurnSpawned);
  return m;
}

// The artifact form has no power or field index, but adds the last activation turn and the flag
// that hides it on the client.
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

// All four mana figures are sent together with the tricks that hold the reserve, as absolute
// values and not as differences. The sync index is the caller's and is passed on unchanged.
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

// Unlike SpawnPawn this sends neither the definition nor the variables themselves; of the
// variables, just the stat buffs worked out from them are sent.
UpdatePawn BattleMessages::Update(const NetPawn& pawn) {
  UpdatePawn m;
  m.LivingID = pawn.LivingID();
  m.PlayerLivingID = OwnerId(pawn);
  m.Health = pawn.Health();
  m.MaxHealth = pawn.CanonHealth();
  m.Power = pawn.CanonPower();
  m.Marks = pawn.Marks();
  if (pawn.BBVariables) {
    // The cast makes the call see the variables through their const ImmutableBBVariables type.
    const auto buffs = StatBuffExtensions::GetStatBuffs(static_cast<const ImmutableBBVariables&>(*pawn.BBVariables));
    // Copies the buffs by value, so the message does not depend on the list returned above.
    for (const auto& b : *buffs) m.StatBuffs.push_back(*b);
  }
  return m;
}

// ---- match start, session and turns ----

Corvane::AssignLocalPlayer BattleMessages::AssignLocalPlayer(const NetPlayer& player,
                                                             SharedConstants::MulliganType mulliganType,
                                                             SharedConstants::Color deckColor,
                                                             const engine::Guid& gameId) {
  // The qualification is needed: inside the class the bare name finds the method, not the message
  // type. The same holds for the other builders below that share a name with their message.
  Corvane::AssignLocalPlayer m;
  m.PlayerLivingID = player.LivingID();
  m.MulliganType = mulliganType;
  m.DeckColor = deckColor;
  // The game id travels as text.
  m.GameId = gameId.ToString();
  return m;
}

// Tells a disconnect from a deliberate exit by its flag; PlayerLeft below carries nothing but the
// player.
Corvane::LeftMatch BattleMessages::LeftMatch(const NetPlayer& player, bool disconnected) {
  Corvane::LeftMatch m;
  m.PlayerLivingID = player.LivingID();
  m.Disconnected = disconnected;
  return m;
}

Corvane::PlayerLeft BattleMessages::PlayerLeft(const NetPlayer& player) {
  Corvane::PlayerLeft m;
  m.PlayerLivingID = player.LivingID();
  return m;
}

// The turn is taken from the player, while the step is the caller's, so the player's turn has to
// be up to date at the call.
Corvane::MoveToNextState BattleMessages::MoveToNextState(
    const NetPlayer& player, int32_t phaseStep, std::optional<SharedConstants::MainStatePhase> phaseBefore) {
  Corvane::MoveToNextState m;
  m.PhaseStep = phaseStep;
  m.PlayerLivingID = player.LivingID();
  m.WhichTurn = player.CurrentTurn();
  // Attackers are listed when the phase before is unknown or was Main. From another phase the list
  // is left alone, even if the player still has attacking pawns.
  if (!phaseBefore || *phaseBefore == SharedConstants::MainStatePhase::Main)
    m.AttackingPawns = Ids(player.AttackingPawns);
  return m;
}

// Here the turn count is the caller's argument, unlike MoveToNextState, which reads it from the
// player.
Corvane::StartNextTurn BattleMessages::StartNextTurn(const NetPlayer& player, int32_t currentTurnCount) {
  Corvane::StartNextTurn m;
  m.PlayerLivingID = player.LivingID();
  m.CurrentTurnCount = currentTurnCount;
  return m;
}

Corvane::StartSecondMainPhase BattleMessages::StartSecondMainPhase(const NetPlayer& player,
                                                                   int32_t phaseStep) {
  Corvane::StartSecondMainPhase m;
  m.PlayerLivingID = player.LivingID();
  m.PhaseStep = phaseStep;
  return m;
}

// ---- combat ----

Corvane::ToggleAttacker BattleMessages::ToggleAttacker(const NetPlayer& player, int32_t pawnLivingID,
                                                       bool isAttacking) {
  // Reports the new state and not a flip, so the same message applied twice means the same. The
  // player's own AttackingPawns list is not touched here.
  Corvane::ToggleAttacker m;
  m.PlayerLivingID = player.LivingID();
  m.PawnLivingID = pawnLivingID;
  m.IsAttacking = isAttacking;
  return m;
}

// Takes both players explicitly: the attacker and the defender are both NetPlayer, so the order of
// the arguments decides who is who.
Corvane::BeginDefense BattleMessages::BeginDefense(
    const NetPlayer& attackingPlayer, const NetPlayer& defendingPlayer,
    const std::vector<std::shared_ptr<NetPawn>>& attackingPawns,
    const std::vector<std::pair<std::shared_ptr<NetPawn>, std::vector<std::shared_ptr<NetPawn>>>>&
        defendPawnDict,
    int32_t phaseStep) {
  Corvane::BeginDefense m;
  m.PhaseStep = phaseStep;
  m.AttackingPlayerID = attackingPlayer.LivingID();
  m.DefendingPlayerID = defendingPlayer.LivingID();
  m.AttackingPawns = Ids(attackingPawns);
  // Turns each pair into an entry keyed by the defender's id: defender 12 paired with pawns 3 and
  // 4 gives key 12 with the ids 3 and 4. An empty list still makes an entry. If a defender occurs
  // twice, the later pair replaces the earlier.
  for (const auto& [defender, unblockable] : defendPawnDict)
    m.DefendPawnDict[defender->LivingID()] = Ids(unblockable);
  return m;
}

// Takes the player's id and not the player, and does not check that the pawns belong to that
// player.
Corvane::EndDefense BattleMessages::EndDefense(int32_t playerLivingId,
                                               const std::vector<std::shared_ptr<NetPawn>>& defensivePawns) {
  Corvane::EndDefense m;
  m.PlayerLivingId = playerLivingId;
  m.DefensivePawns = Ids(defensivePawns);
  return m;
}

// The player's id is the caller's, not looked up through the pawn's owner as in the spawn
// messages.
Corvane::RunAttackConfirmed BattleMessages::RunAttackConfirmed(int32_t playerLivingID,
                                                               const NetPawn& dediPawn) {
  Corvane::RunAttackConfirmed m;
  m.LivingID = dediPawn.LivingID();
  m.PlayerLivingID = playerLivingID;
  m.BBVariables = dediPawn.BBVariables;
  return m;
}

Corvane::CombatAnimation BattleMessages::CombatAnimation(const NetPawn& attacker, const NetPawn& defender,
                                                         bool isTrample) {
  // Combat goes on to change both pawns' variables, so the message takes deep copies that keep the
  // values of this moment. A pawn without variables gives null.
  auto copy = [](const NetPawn& p) {
    return p.BBVariables ? BBVariables::CreateDeepCopy(*p.BBVariables) : nullptr;
  };
  Corvane::CombatAnimation m;
  m.AttackerLivingID = attacker.LivingID();
  m.AttackerVariables = copy(attacker);
  m.DefenderVariables = copy(defender);
  m.DefenderLivingID = defender.LivingID();
  m.IsTrample = isTrample;
  return m;
}

// ---- mulligan and draft ----

Corvane::MulliganInput BattleMessages::MulliganInput(const NetPlayer& player,
                                                     const std::vector<std::shared_ptr<NetCard>>& selection) {
  // The selection comes from the caller and may be empty, meaning that no card was picked.
  Corvane::MulliganInput m;
  m.PlayerLivingID = player.LivingID();
  m.SelectedCardsLivingID = Ids(selection);
  return m;
}

// Same content as MulliganInput under a different message type, so the receiver can tell the two
// apart.
Corvane::FinalizeMulligan BattleMessages::FinalizeMulligan(
    const NetPlayer& player, const std::vector<std::shared_ptr<NetCard>>& selection) {
  Corvane::FinalizeMulligan m;
  m.PlayerLivingID = player.LivingID();
  m.SelectedCardsLivingID = Ids(selection);
  return m;
}

// Both lists already hold living ids and are moved into the message. Both have the same type, so
// their order matters: first the cards to show, then those selected.
Corvane::DisplayMulligan BattleMessages::DisplayMulligan(const NetPlayer& player,
                                                         std::vector<int32_t> mulliganCards,
                                                         std::vector<int32_t> mulliganCardsSelected,
                                                         SharedConstants::MulliganType mulliganType,
                                                         int32_t numberOfTargets, float timerLength) {
  Corvane::DisplayMulligan m;
  m.PlayerLivingID = player.LivingID();
  m.CardsToBeShown = std::move(mulliganCards);
  m.CardsSelected = std::move(mulliganCardsSelected);
  m.MulliganType = mulliganType;
  m.NumberOfTargets = numberOfTargets;
  m.TimerLength = timerLength;
  return m;
}

// The living id of the asking object comes first, then the player who chooses. The number of
// targets is not compared with the length of the list, so the caller must keep the two in step.
Corvane::DraftRequest BattleMessages::DraftRequest(int32_t selfLivingID, const NetPlayer& whichPlayer,
                                                   std::vector<int32_t> validTargets, int32_t numTargets,
                                                   float timerLength, bool draft, bool handSelection) {
  Corvane::DraftRequest m;
  m.PlayerLivingID = whichPlayer.LivingID();
  m.ValidTargets = std::move(validTargets);
  m.SelfLivingID = selfLivingID;
  m.NumTargets = numTargets;
  m.TimerLength = timerLength;
  m.Draft = draft;
  m.HandSelection = handSelection;
  return m;
}

// ---- creation and transformation ----

Corvane::CreateEnchantment BattleMessages::CreateEnchantment(const NetPlayable& enchantment) {
  // Uses the enchantment's own variables, whereas the dead counterpart below gets its variables
  // from the caller.
  Corvane::CreateEnchantment m;
  m.LivingID = enchantment.LivingID();
  m.BBVariables = enchantment.BBVariables;
  m.Definition = enchantment.Definition();
  m.PlayerLivingID = OwnerId(enchantment);
  return m;
}

// The variables are an argument, so the caller can hand over a state other than the one the object
// holds now.
Corvane::CreateDeadObject BattleMessages::CreateDeadObject(const NetPlayable& object,
                                                           std::shared_ptr<Corvane::BBVariables> variables) {
  Corvane::CreateDeadObject m;
  m.Definition = object.Definition();
  m.LivingID = object.LivingID();
  m.PlayerLivingID = OwnerId(object);
  m.BBVariables = std::move(variables);
  // The pointer form of dynamic_cast gives null for other kinds of object, where the reference
  // form would throw.
  m.Artifact = dynamic_cast<const NetArtifact*>(&object) != nullptr;
  return m;
}

// Like CreateDeadObject but without the artifact flag, since the type of the message already says
// what died.
Corvane::CreateDeadEnchantment BattleMessages::CreateDeadEnchantment(
    const NetPlayable& enchantment, std::shared_ptr<Corvane::BBVariables> variables) {
  Corvane::CreateDeadEnchantment m;
  m.Definition = enchantment.Definition();
  m.LivingID = enchantment.LivingID();
  m.PlayerLivingID = OwnerId(enchantment);
  m.BBVariables = std::move(variables);
  return m;
}

// Accepts any NetObject and names no owner. VariablesToCopy is taken from the object as it is now,
// so build this before its variables are replaced.
Corvane::TransformCard BattleMessages::TransformCard(const NetObject& card, std::string transformGuid,
                                                     std::vector<std::string> graphIds) {
  Corvane::TransformCard m;
  m.CardLivingID = card.LivingID();
  m.TransformGuid = std::move(transformGuid);
  m.VariablesToCopy = card.BBVariables;
  m.graphIds = std::move(graphIds);
  return m;
}

// ---- card moves ----

Corvane::MoveCard BattleMessages::MoveCard(const NetCard& card, std::optional<CardLocation> moveFrom,
                                           bool updateZone) {
  // Reports a move already made: the card holds its new location by now, so the caller has to
  // remember the old one and pass it as moveFrom. Counts as a single card, index 0 of 1.
  Corvane::MoveCard m;
  m.LivingID = card.LivingID();
  m.PlayerLivingID = OwnerId(card);
  m.MoveFrom = moveFrom;
  m.MoveTo = ShownZone(card, updateZone);
  m.CardIndex = 0;
  m.TotalCards = 1;
  m.UpdateZone = updateZone;
  return m;
}

// Makes the move as well as reporting it, which is why the card is not const. moveFrom is not read
// from the card, so the caller takes it down before the call.
Corvane::MoveCard BattleMessages::MoveCard(NetCard& card, std::optional<CardLocation> moveFrom,
                                           CardLocation moveTo, int32_t deckPosition, bool updateZone,
                                           int32_t totalCards, bool lastOfBulk) {
  // Has to come first: the position check below looks at the size of the zone the card has just
  // entered.
  card.MoveCardToZone(moveTo);
  NetPlayer* owner = card.Player();
  // Reorders only for a position inside the zone. With 5 cards there, 0 to 4 are accepted, while
  // -1 and 5 leave the card where the move put it. cmp_less compares the signed position with the
  // unsigned size without a conversion.
  if (owner && deckPosition >= 0 && std::cmp_less(deckPosition, owner->CardZones[moveTo].size()))
    owner->MoveCardPositionInZone(Shared(card), deckPosition);
  Corvane::MoveCard m;
  m.LivingID = card.LivingID();
  m.PlayerLivingID = OwnerId(card);
  m.MoveFrom = moveFrom;
  m.MoveTo = moveTo;
  m.CardIndex = 0;
  m.TotalCards = totalCards;
  m.UpdateZone = updateZone;
  m.LastOfBulkCards = lastOfBulk;
  return m;
}

// For one card out of a group: index is its place and totalCards the size of the group. Leaves the
// card where it is in the game state.
Corvane::MoveCard BattleMessages::MoveCard(const NetCard& card, std::optional<CardLocation> moveFrom,
                                           int32_t index, int32_t totalCards, bool updateZone,
                                           bool keepWorldPosition) {
  Corvane::MoveCard m;
  m.LivingID = card.LivingID();
  m.PlayerLivingID = OwnerId(card);
  m.MoveFrom = moveFrom;
  m.MoveTo = ShownZone(card, updateZone);
  m.CardIndex = index;
  m.TotalCards = totalCards;
  m.UpdateZone = updateZone;
  m.KeepWorldPosition = keepWorldPosition;
  return m;
}

// The fifth parameter is an int here and a bool in the overload above. The two convert to each
// other silently, so pass the exact type to reach the intended one.
Corvane::MoveCard BattleMessages::MoveCard(const NetCard& card, std::optional<CardLocation> moveFrom,
                                           int32_t mulliganIndex, int32_t handCount,
                                           int32_t totalCardsInEachHand) {
  Corvane::MoveCard m;
  m.LivingID = card.LivingID();
  m.PlayerLivingID = OwnerId(card);
  m.MoveFrom = moveFrom;
  m.MoveTo = card.Location();
  m.CardIndex = mulliganIndex;
  m.HandCount = handCount;
  m.TotalCards = totalCardsInEachHand;
  // Fixed to true, in keeping with MoveTo, which is the card's real location here.
  m.UpdateZone = true;
  return m;
}

// Moves the whole group and reports it in one message. The origin is the caller's single moveFrom
// for all cards, whatever zone each really came from.
Corvane::MoveMultipleCards BattleMessages::MoveMultipleCards(
    const std::vector<std::shared_ptr<NetCard>>& cards, const NetPlayer& player,
    std::optional<CardLocation> moveFrom, CardLocation moveTo, std::optional<CardLocation> showAt,
    std::optional<int32_t> totalCardsShowingOnBoard, float waitDuration) {
  Corvane::MoveMultipleCards m;
  m.PlayerLivingID = player.LivingID();
  m.CardLivingIDs = Ids(cards);
  m.MoveFrom = moveFrom;
  m.MoveTo = moveTo;
  m.ShowAt = showAt;
  // The number of cards showing on the board, not the length of the list; it may be empty.
  m.TotalCards = totalCardsShowingOnBoard;
  m.WaitDuration = waitDuration;
  // Changes the game state, so callers must not move the cards again. An empty list moves nothing
  // but still gives a message.
  for (const auto& c : cards) c->MoveCardToZone(moveTo);
  return m;
}

// Describes the draw without performing it: the card's zone is not changed, and goingToHand is
// taken on the caller's word. The player is the card's owner.
Corvane::DrawACard BattleMessages::DrawACard(const NetCard& card, bool goingToHand, float reveal,
                                             float interval) {
  Corvane::DrawACard m;
  m.PlayerLivingID = OwnerId(card);
  m.LivingCardID = card.LivingID();
  m.GoingToHand = goingToHand;
  m.RevealTime = reveal;
  m.DrawInterval = interval;
  return m;
}

// Names the final location but does not move the cards there; that is left to the caller.
Corvane::DiscardCards BattleMessages::DiscardCards(
    const std::vector<std::shared_ptr<NetCard>>* cardsToBeDiscarded,
    const std::vector<std::shared_ptr<NetPlayer>>* playersToPresent, bool burnCard, bool isCountered,
    CardLocation finalLocation) {
  Corvane::DiscardCards m;
  // Without a list of cards the other arguments are dropped too, and the message goes back as it
  // starts out. An empty list is different: it still carries the flags and the final location.
  if (!cardsToBeDiscarded) return m;
  m.DiscardCardIDs = Ids(*cardsToBeDiscarded);
  if (playersToPresent) m.PlayersToPresent = Ids(*playersToPresent);
  m.BurnCard = burnCard;
  m.IsCountered = isCountered;
  m.FinalLocation = finalLocation;
  return m;
}

// ---- graphs and blackboards ----

Corvane::AddGraphToObject BattleMessages::AddGraphToObject(const NetObject& target,
                                                           std::string guidToCopyFrom) {
  // The short form leaves graphIDs and graphTriggers as the message starts out.
  Corvane::AddGraphToObject m;
  m.TargetLivingID = target.LivingID();
  m.GUIDToCopyFrom = std::move(guidToCopyFrom);
  return m;
}

Corvane::AddGraphToObject BattleMessages::AddGraphToObject(const NetObject& target,
                                                           std::string guidToCopyFrom,
                                                           std::vector<std::string> graphIds,
                                                           std::vector<std::string> triggers) {
  // The bare name calls the two-argument builder above, while the qualified one is the message
  // type. guidToCopyFrom is moved away here and must not be used afterwards.
  Corvane::AddGraphToObject m = AddGraphToObject(target, std::move(guidToCopyFrom));
  m.graphIDs = std::move(graphIds);
  m.graphTriggers = std::move(triggers);
  return m;
}

// The target comes before the source, and both are NetObject, so swapped arguments would compile
// and copy the wrong way. The four strings run the other way round: source before target in each
// pair.
Corvane::CopyGraphToObject BattleMessages::CopyGraphToObject(const NetObject& target, const NetObject& source,
                                                             std::string sourceTrigger,
                                                             std::string targetTrigger, std::string sourceId,
                                                             std::string targetId, int32_t targetIndex,
                                                             bool isGiven, bool appendDefaultGraph) {
  Corvane::CopyGraphToObject m;
  m.SourceLivingID = source.LivingID();
  m.TargetLivingID = target.LivingID();
  m.sourceTrigger = std::move(sourceTrigger);
  m.targetTrigger = std::move(targetTrigger);
  m.sourceId = std::move(sourceId);
  m.targetId = std::move(targetId);
  m.targetIndex = targetIndex;
  m.IsGiven = isGiven;
  m.AppendDefaultGraph = appendDefaultGraph;
  return m;
}

Corvane::SendArtifactBlackboard BattleMessages::SendArtifactBlackboard(const NetArtifact& artifact) {
  Corvane::SendArtifactBlackboard m;
  // Sends the artifact's variables without an activation, so there is no turn or result in it.
  m.LivingID = artifact.LivingID();
  m.PlayerLivingID = OwnerId(artifact);
  m.BBVariables = artifact.BBVariables;
  return m;
}

// ---- card play ----

Corvane::PlayCard BattleMessages::PlayCard(const NetCard& card,
                                           std::shared_ptr<Corvane::BBVariables> variables,
                                           bool forcePresentCard) {
  Corvane::PlayCard m;
  m.LivingID = card.LivingID();
  m.PlayerLivingID = OwnerId(card);
  // Read from the card at this moment, so a counter has to be marked on the card before this is
  // built.
  m.WasCountered = card.CardStatus == SharedConstants::CardStatus::Countered;
  // The caller's variables, not the card's own; null is passed on as null.
  m.BBVariables = std::move(variables);
  m.ForcePresentCard = forcePresentCard;
  return m;
}

// The mana figures are the caller's and tell the client what the player really has after the
// refusal.
Corvane::PlayCardRejected BattleMessages::PlayCardRejected(const NetCard& card, int32_t standardMana,
                                                           int32_t temporaryMana) {
  Corvane::PlayCardRejected m(card.LivingID(), standardMana, temporaryMana);
  m.IsDisabled = card.IsDisabled;
  return m;
}

Corvane::CounterPlayedCard BattleMessages::CounterPlayedCard(const NetCard& card) {
  Corvane::CounterPlayedCard m;
  m.LivingID = card.LivingID();
  // Passes the card's status on as it stands and does not set it to countered.
  m.CounteredCardStatus = card.CardStatus;
  return m;
}

// Two bools in a row, moving first and the delay second. An empty presentation time is passed on
// as empty.
Corvane::PresentACard BattleMessages::PresentACard(const NetCard& card, bool moveToPresentArea,
                                                   bool delayPresent,
                                                   std::optional<int32_t> presentationTime) {
  Corvane::PresentACard m;
  m.LivingCardID = card.LivingID();
  m.MoveToPresentArea = moveToPresentArea;
  m.DelayAfterPresent = delayPresent;
  m.PresentationTime = presentationTime;
  return m;
}

// ---- user choices ----

Corvane::TogglePlayerCardSelect BattleMessages::TogglePlayerCardSelect(const NetPlayer& player,
                                                                       bool setActive) {
  // An explicit on or off, so a repeated message does no harm.
  Corvane::TogglePlayerCardSelect m;
  m.PlayerLivingID = player.LivingID();
  m.SetActive = setActive;
  return m;
}

// Opens a choice for one player. SelfLivingID names the object that asks, and the update and end
// messages below carry the same pair of ids, which ties them to this request.
Corvane::UserSelectRequest BattleMessages::UserSelectRequest(
    const NetPlayer& player, std::vector<int32_t> validTargets, int32_t selfLivingID, int32_t numTargets,
    float userRequestTimeout, SharedConstants::SelectionDisplayType selectionDisplayType) {
  Corvane::UserSelectRequest m;
  m.PlayerLivingID = player.LivingID();
  m.ValidTargets = std::move(validTargets);
  m.SelfLivingID = selfLivingID;
  m.NumTargets = numTargets;
  m.UserRequestTimeout = userRequestTimeout;
  m.SelectionDisplayType = selectionDisplayType;
  return m;
}

// Sends a whole new list of targets, not the changes to the earlier one.
Corvane::UserSelectTargetUpdate BattleMessages::UserSelectTargetUpdate(
    const NetPlayer& player, int32_t selfLivingID, std::vector<int32_t> availableTargets) {
  Corvane::UserSelectTargetUpdate m;
  m.PlayerLivingID = player.LivingID();
  m.SelfLivingID = selfLivingID;
  m.AvailableTargets = std::move(availableTargets);
  return m;
}

// Closes the choice. It repeats the display type, which the update leaves out, so the receiver can
// tell which display to end without remembering the request.
Corvane::UserSelectEnd BattleMessages::UserSelectEnd(
    const NetPlayer& player, int32_t selfLivingID, std::vector<int32_t> availableTargets,
    SharedConstants::SelectionDisplayType selectionDisplayType) {
  Corvane::UserSelectEnd m;
  m.PlayerLivingID = player.LivingID();
  m.SelfLivingID = selfLivingID;
  m.AvailableTargets = std::move(availableTargets);
  m.SelectionDisplayType = selectionDisplayType;
  return m;
}

}  // namespace Corvane
