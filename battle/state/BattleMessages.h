#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/link/messages/ActivateArtifact.h"
#include "battle/link/messages/ActivationConfirmed.h"
#include "battle/link/messages/ActivationRejected.h"
#include "battle/link/messages/ArmOrDisarmTrick.h"
#include "battle/link/messages/CreateCard.h"
#include "battle/link/messages/CreateCards.h"
#include "battle/link/messages/CreatePlayer.h"
#include "battle/link/messages/PlayArtifactRequest.h"
#include "battle/link/messages/PlayCreatureRequest.h"
#include "battle/link/messages/PlaySpellRequest.h"
#include "battle/link/messages/PlayWayriderAuraRejected.h"
#include "battle/link/messages/PlayWayriderAuraRequest.h"
#include "battle/link/messages/RequestPlayTrick.h"
#include "battle/link/messages/SpawnArtifact.h"
#include "battle/link/messages/SpawnPawn.h"
#include "battle/link/messages/UpdateMana.h"
#include "battle/link/messages/UpdatePawn.h"

namespace Corvane {

class NetArtifact;
class NetCard;
class NetObject;
class NetPawn;
class NetPlayer;

// Battle messages built from battle objects: each takes the living ids (and
// the owner's, where the message names one) from the objects given. The
// request forms are what the battle hub and the input send; the answer forms
// are the server side's and serve tests and the scripted battle server.
struct BattleMessages {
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
};

}  // namespace Corvane
