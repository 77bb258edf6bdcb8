#pragma once

#include <cstdint>
#include <optional>

#include "battle/link/messages/ActivateArtifact.h"
#include "battle/link/messages/ActivationConfirmed.h"
#include "battle/link/messages/ActivationRejected.h"
#include "battle/link/messages/ArmOrDisarmTrick.h"
#include "battle/link/messages/PlayArtifactRequest.h"
#include "battle/link/messages/PlayCreatureRequest.h"
#include "battle/link/messages/PlaySpellRequest.h"
#include "battle/link/messages/PlayWayriderAuraRejected.h"
#include "battle/link/messages/PlayWayriderAuraRequest.h"
#include "battle/link/messages/RequestPlayTrick.h"

namespace Corvane {

class NetArtifact;
class NetCard;
class NetObject;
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
};

}  // namespace Corvane
