#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/protocol/messages/ActivateArtifact.h"
#include "battle/protocol/messages/ActivationConfirmed.h"
#include "battle/protocol/messages/ActivationRejected.h"
#include "battle/protocol/messages/ArmOrDisarmTrick.h"
#include "battle/protocol/messages/CreateCard.h"
#include "battle/protocol/messages/CreateCards.h"
#include "battle/protocol/messages/CreatePlayer.h"
#include "battle/protocol/messages/PlayArtifactRequest.h"
#include "battle/protocol/messages/PlayCreatureRequest.h"
#include "battle/protocol/messages/PlaySpellRequest.h"
#include "battle/protocol/messages/PlayWayriderAuraRejected.h"
#include "battle/protocol/messages/PlayWayriderAuraRequest.h"
#include "battle/protocol/messages/RequestPlayTrick.h"
#include "battle/protocol/messages/SpawnArtifact.h"
#include "battle/protocol/messages/SpawnPawn.h"
#include "battle/protocol/messages/UpdateMana.h"
#include "battle/protocol/messages/UpdatePawn.h"
#include "common/BattleEnums.h"
#include "common/CardColors.h"

namespace engine {
struct Guid;
}

namespace Corvane {

class BBVariables;
class NetArtifact;
class NetCard;
class NetObject;
class NetPawn;
class NetPlayable;
class NetPlayer;

class AddGraphToObject;
class AssignLocalPlayer;
class BeginDefense;
class CombatAnimation;
class CopyGraphToObject;
class CounterPlayedCard;
class CreateDeadEnchantment;
class CreateDeadObject;
class CreateEnchantment;
class DiscardCards;
class DisplayMulligan;
class DraftRequest;
class DrawACard;
class EndDefense;
class FinalizeMulligan;
class LeftMatch;
class MoveCard;
class MoveMultipleCards;
class MoveToNextState;
class MulliganInput;
class PlayCard;
class PlayCardRejected;
class PlayerLeft;
class PresentACard;
class RunAttackConfirmed;
class SendArtifactBlackboard;
class StartNextTurn;
class StartSecondMainPhase;
class ToggleAttacker;
class TogglePlayerCardSelect;
class TransformCard;
class UserSelectEnd;
class UserSelectRequest;
class UserSelectTargetUpdate;

// Battle messages built from battle objects: each takes the living ids (and
// the owner's, where the message names one) from the objects given. The
// request forms are what the battle hub and the input send; the answer forms
// are the server side's and serve tests and the scripted battle server.
//
// The forms from AssignLocalPlayer on are named after the message they build
// (BattleMessages::MoveCard(card, ...) builds a MoveCard); inside this type
// the message class itself is Corvane::MoveCard. A card's owner is its Player(); an
// object without one gives the owner id 0. Forms that move cards change the
// server-side state they are given, as the server's own constructions do.
struct BattleMessages {
  using CardLocation = SharedConstants::CardLocation;

  // target: null for an untargeted spell.
  static PlaySpellRequest PlaySpell(const NetCard& card, const NetObject* target);
  // livingIdToReplace: -1 for none.
  static PlayCreatureRequest PlayCreature(const NetCard& card, int32_t fieldIndex, int32_t livingIdToReplace);
  static PlayArtifactRequest PlayArtifact(const NetCard& card, int32_t livingIdToReplace);
  // A targeted power (no target object: a null target id).
  static PlayWayriderAuraRequest PlayWayriderAura(const NetPlayer& player, const NetObject* target);
  // A creature-spawning power; the field index is not carried.
  static PlayWayriderAuraRequest PlayWayriderAura(const NetPlayer& player, int32_t fieldIndex,
                                                  std::optional<int32_t> livingIdToReplace);
  // Press and hold: both ids null.
  static PlayWayriderAuraRequest PlayWayriderAura(const NetPlayer& player);
  static ActivateArtifact Activate(std::optional<int32_t> targetLivingID, int32_t artifactLivingID);
  static RequestPlayTrick PlayTrick(const NetCard& card);

  static PlayWayriderAuraRejected WayriderAuraRejected(const NetPlayer& player);
  // The card's disabled flag and its owner's armed tricks, in order.
  static ArmOrDisarmTrick ArmOrDisarm(const NetCard& card, int32_t standardMana, int32_t temporaryMana,
                                      int32_t reservedMana);
  static ActivationConfirmed Confirmed(const NetArtifact& artifact);
  static ActivationRejected Rejected(const NetArtifact& artifact);

  // Health, standard and maximum mana, turn, hero, names and flags; the
  // temporary and reserved mana stay 0.
  static CreatePlayer Create(const NetPlayer& player);
  // The card in its current zone (std::runtime_error when it has none).
  static CreateCard Create(const NetCard& card, SharedConstants::PlayerType locationPlayerType,
                           std::optional<int32_t> pawnLivingID, bool isTurnBegin);
  // The cards of one player, each with its zone.
  static CreateCards Create(const NetPlayer& player, const std::vector<std::shared_ptr<NetCard>>& cards);
  // Canon stats as MaxHealth and Power, the map shared, the turn spawned
  // from the map.
  static SpawnPawn Spawn(const NetPawn& pawn, std::optional<int32_t> cardLivingID, bool isPerformingUndead,
                         std::vector<std::string> graphIds);
  static SpawnArtifact Spawn(const NetArtifact& artifact, bool hideOnClient, std::vector<std::string> graphIds);
  // The pool's numbers and the armed tricks by living id.
  static UpdateMana Update(const NetPlayer& player, int32_t syncIndex);
  // Canon stats, marks and copies of the stat buffs.
  static UpdatePawn Update(const NetPawn& pawn);

  // ---- match start, session and turns ----
  static Corvane::AssignLocalPlayer AssignLocalPlayer(const NetPlayer& player,
                                                      SharedConstants::MulliganType mulliganType,
                                                      SharedConstants::Color deckColor,
                                                      const engine::Guid& gameId);
  static Corvane::LeftMatch LeftMatch(const NetPlayer& player, bool disconnected);
  static Corvane::PlayerLeft PlayerLeft(const NetPlayer& player);
  // The pass: the player's own turn counter, and its attacking pawns (by
  // ascending living id) when the phase before the press was Main or none
  // was given; otherwise no attacker list.
  static Corvane::MoveToNextState MoveToNextState(const NetPlayer& player, int32_t phaseStep,
                                                  std::optional<SharedConstants::MainStatePhase> phaseBefore);
  static Corvane::StartNextTurn StartNextTurn(const NetPlayer& player, int32_t currentTurnCount);
  static Corvane::StartSecondMainPhase StartSecondMainPhase(const NetPlayer& player, int32_t phaseStep);

  // ---- combat ----
  static Corvane::ToggleAttacker ToggleAttacker(const NetPlayer& player, int32_t pawnLivingID,
                                                bool isAttacking);
  // defendPawnDict: each pawn that may block, with the attackers it may not.
  static Corvane::BeginDefense BeginDefense(
      const NetPlayer& attackingPlayer, const NetPlayer& defendingPlayer,
      const std::vector<std::shared_ptr<NetPawn>>& attackingPawns,
      const std::vector<std::pair<std::shared_ptr<NetPawn>, std::vector<std::shared_ptr<NetPawn>>>>&
          defendPawnDict,
      int32_t phaseStep);
  static Corvane::EndDefense EndDefense(int32_t playerLivingId,
                                        const std::vector<std::shared_ptr<NetPawn>>& defensivePawns);
  // The pawn's own map, shared: later changes to it show in the message.
  static Corvane::RunAttackConfirmed RunAttackConfirmed(int32_t playerLivingID, const NetPawn& dediPawn);
  // Deep copies of both maps (none for a pawn without one).
  static Corvane::CombatAnimation CombatAnimation(const NetPawn& attacker, const NetPawn& defender,
                                                  bool isTrample);

  // ---- mulligan and draft ----
  static Corvane::MulliganInput MulliganInput(const NetPlayer& player,
                                              const std::vector<std::shared_ptr<NetCard>>& selection);
  static Corvane::FinalizeMulligan FinalizeMulligan(const NetPlayer& player,
                                                    const std::vector<std::shared_ptr<NetCard>>& selection);
  static Corvane::DisplayMulligan DisplayMulligan(const NetPlayer& player, std::vector<int32_t> mulliganCards,
                                                  std::vector<int32_t> mulliganCardsSelected,
                                                  SharedConstants::MulliganType mulliganType,
                                                  int32_t numberOfTargets, float timerLength);
  static Corvane::DraftRequest DraftRequest(int32_t selfLivingID, const NetPlayer& whichPlayer,
                                            std::vector<int32_t> validTargets, int32_t numTargets,
                                            float timerLength, bool draft, bool handSelection);

  // ---- creation and transformation ----
  // Without graph ids: the client leaves the enchantment's ids unassigned.
  static Corvane::CreateEnchantment CreateEnchantment(const NetPlayable& enchantment);
  // "Artifact" tells an artifact from a pawn.
  static Corvane::CreateDeadObject CreateDeadObject(const NetPlayable& object,
                                                    std::shared_ptr<BBVariables> variables);
  static Corvane::CreateDeadEnchantment CreateDeadEnchantment(const NetPlayable& enchantment,
                                                              std::shared_ptr<BBVariables> variables);
  // A card or land; the map to keep is its current one, shared.
  static Corvane::TransformCard TransformCard(const NetObject& card, std::string transformGuid,
                                              std::vector<std::string> graphIds);

  // ---- card moves ----
  // To the card's zone when updateZone, else to Mulligan; slot 0 of 1.
  static Corvane::MoveCard MoveCard(const NetCard& card, std::optional<CardLocation> moveFrom,
                                    bool updateZone);
  // Moves the card into moveTo and, for a deckPosition inside that zone, to
  // that position in it; slot 0 of totalCards.
  static Corvane::MoveCard MoveCard(NetCard& card, std::optional<CardLocation> moveFrom, CardLocation moveTo,
                                    int32_t deckPosition, bool updateZone, int32_t totalCards,
                                    bool lastOfBulk);
  // To the card's zone when updateZone, else to Mulligan; slot index of
  // totalCards.
  static Corvane::MoveCard MoveCard(const NetCard& card, std::optional<CardLocation> moveFrom, int32_t index,
                                    int32_t totalCards, bool updateZone, bool keepWorldPosition);
  // A card of a container mulligan: its own zone, updated.
  static Corvane::MoveCard MoveCard(const NetCard& card, std::optional<CardLocation> moveFrom,
                                    int32_t mulliganIndex, int32_t handCount, int32_t totalCardsInEachHand);
  // Moves each card into moveTo, in order.
  static Corvane::MoveMultipleCards MoveMultipleCards(const std::vector<std::shared_ptr<NetCard>>& cards,
                                                      const NetPlayer& player,
                                                      std::optional<CardLocation> moveFrom,
                                                      CardLocation moveTo, std::optional<CardLocation> showAt,
                                                      std::optional<int32_t> totalCardsShowingOnBoard,
                                                      float waitDuration);
  // reveal, interval: seconds; -1 for the card tuning's own.
  static Corvane::DrawACard DrawACard(const NetCard& card, bool goingToHand, float reveal, float interval);
  // No cards (null): a message with no field set. No players (null): an
  // empty list.
  static Corvane::DiscardCards DiscardCards(const std::vector<std::shared_ptr<NetCard>>* cardsToBeDiscarded,
                                            const std::vector<std::shared_ptr<NetPlayer>>* playersToPresent,
                                            bool burnCard, bool isCountered, CardLocation finalLocation);

  // ---- graphs and blackboards ----
  static Corvane::AddGraphToObject AddGraphToObject(const NetObject& target, std::string guidToCopyFrom);
  static Corvane::AddGraphToObject AddGraphToObject(const NetObject& target, std::string guidToCopyFrom,
                                                    std::vector<std::string> graphIds,
                                                    std::vector<std::string> triggers);
  static Corvane::CopyGraphToObject CopyGraphToObject(const NetObject& target, const NetObject& source,
                                                      std::string sourceTrigger, std::string targetTrigger,
                                                      std::string sourceId, std::string targetId,
                                                      int32_t targetIndex, bool isGiven,
                                                      bool appendDefaultGraph);
  // The artifact's map, shared.
  static Corvane::SendArtifactBlackboard SendArtifactBlackboard(const NetArtifact& artifact);

  // ---- card play ----
  // "WasCountered" from the card's status.
  static Corvane::PlayCard PlayCard(const NetCard& card, std::shared_ptr<BBVariables> variables,
                                    bool forcePresentCard);
  // The card's own disabled flag.
  static Corvane::PlayCardRejected PlayCardRejected(const NetCard& card, int32_t standardMana,
                                                    int32_t temporaryMana);
  static Corvane::CounterPlayedCard CounterPlayedCard(const NetCard& card);
  // presentationTime: whole seconds; none for the card's own time.
  static Corvane::PresentACard PresentACard(const NetCard& card, bool moveToPresentArea, bool delayPresent,
                                            std::optional<int32_t> presentationTime);

  // ---- user choices ----
  static Corvane::TogglePlayerCardSelect TogglePlayerCardSelect(const NetPlayer& player, bool setActive);
  static Corvane::UserSelectRequest UserSelectRequest(
      const NetPlayer& player, std::vector<int32_t> validTargets, int32_t selfLivingID, int32_t numTargets,
      float userRequestTimeout, SharedConstants::SelectionDisplayType selectionDisplayType);
  static Corvane::UserSelectTargetUpdate UserSelectTargetUpdate(const NetPlayer& player, int32_t selfLivingID,
                                                                std::vector<int32_t> availableTargets);
  static Corvane::UserSelectEnd UserSelectEnd(const NetPlayer& player, int32_t selfLivingID,
                                              std::vector<int32_t> availableTargets,
                                              SharedConstants::SelectionDisplayType selectionDisplayType);
};

}  // namespace Corvane
