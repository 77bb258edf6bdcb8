// Readers and writers of the battle message classes EndDefense to RequestEmote.

#include "battle/protocol/MessageCodecGroup.h"

#include "battle/protocol/messages/ActivateArtifact.h"
#include "battle/protocol/messages/ActivationConfirmed.h"
#include "battle/protocol/messages/ActivationRejected.h"
#include "battle/protocol/messages/CopyGraphToObject.h"
#include "battle/protocol/messages/CreateDeadObject.h"
#include "battle/protocol/messages/DestroyArtifact.h"
#include "battle/protocol/messages/EndDefense.h"
#include "battle/protocol/messages/PlayClientGraph.h"
#include "battle/protocol/messages/PlayWayriderAuraGraph.h"
#include "battle/protocol/messages/RemoveGraphFromObject.h"
#include "battle/protocol/messages/RequestEmote.h"
#include "battle/protocol/messages/SendArtifactBlackboard.h"
#include "battle/protocol/messages/SendNodeMessage.h"
#include "battle/protocol/messages/SendPlayerBlackboard.h"
#include "battle/protocol/messages/SendTaskMessage.h"
#include "battle/protocol/messages/SpawnArtifact.h"
#include "battle/protocol/messages/UpdateArtifact.h"
#include "battle/protocol/messages/UpdateMana.h"
#include "battle/protocol/messages/UpdateTargetableObjects.h"

namespace Corvane::detail {

// Adds nineteen message classes to the caller's table, beginning with EndDefense, which continues
// the defense messages of AddMessageCodecs3. Classes about artifacts, graphs and activation are
// mixed together, so related lines are not always neighbours.
void AddMessageCodecs4(MessageCodecTable& table) {
  CORVANE_ADD_MESSAGE_CODEC(table, EndDefense);
  CORVANE_ADD_MESSAGE_CODEC(table, PlayClientGraph);
  CORVANE_ADD_MESSAGE_CODEC(table, PlayWayriderAuraGraph);
  // The artifact classes SpawnArtifact, UpdateArtifact and DestroyArtifact have namesakes for
  // pawns in AddMessageCodecs5.
  CORVANE_ADD_MESSAGE_CODEC(table, SpawnArtifact);
  CORVANE_ADD_MESSAGE_CODEC(table, CreateDeadObject);
  CORVANE_ADD_MESSAGE_CODEC(table, UpdateArtifact);
  CORVANE_ADD_MESSAGE_CODEC(table, DestroyArtifact);
  CORVANE_ADD_MESSAGE_CODEC(table, UpdateMana);
  CORVANE_ADD_MESSAGE_CODEC(table, ActivateArtifact);
  // Confirmed and Rejected are two classes, not one class with a flag, so each needs its own line.
  CORVANE_ADD_MESSAGE_CODEC(table, ActivationConfirmed);
  CORVANE_ADD_MESSAGE_CODEC(table, ActivationRejected);
  // Four classes have names that end in Blackboard: the artifact and player ones are entered here,
  // SendPawnBlackboard and the plain SendBlackboard in AddMessageCodecs5.
  CORVANE_ADD_MESSAGE_CODEC(table, SendArtifactBlackboard);
  CORVANE_ADD_MESSAGE_CODEC(table, UpdateTargetableObjects);
  CORVANE_ADD_MESSAGE_CODEC(table, CopyGraphToObject);
  CORVANE_ADD_MESSAGE_CODEC(table, RemoveGraphFromObject);
  CORVANE_ADD_MESSAGE_CODEC(table, SendPlayerBlackboard);
  CORVANE_ADD_MESSAGE_CODEC(table, SendTaskMessage);
  CORVANE_ADD_MESSAGE_CODEC(table, SendNodeMessage);
  // Not the same class as EmoteRequested, which opens AddMessageCodecs5 with the same two words
  // turned round.
  CORVANE_ADD_MESSAGE_CODEC(table, RequestEmote);
}

}  // namespace Corvane::detail
