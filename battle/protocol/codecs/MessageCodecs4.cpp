// Readers and writers of the battle message classes EndDefense to RequestEmote.

#include "battle/link/MessageCodecGroup.h"

#include "battle/link/messages/ActivateArtifact.h"
#include "battle/link/messages/ActivationConfirmed.h"
#include "battle/link/messages/ActivationRejected.h"
#include "battle/link/messages/CopyGraphToObject.h"
#include "battle/link/messages/CreateDeadObject.h"
#include "battle/link/messages/DestroyArtifact.h"
#include "battle/link/messages/EndDefense.h"
#include "battle/link/messages/PlayClientGraph.h"
#include "battle/link/messages/PlayWayriderAuraGraph.h"
#include "battle/link/messages/RemoveGraphFromObject.h"
#include "battle/link/messages/RequestEmote.h"
#include "battle/link/messages/SendArtifactBlackboard.h"
#include "battle/link/messages/SendNodeMessage.h"
#include "battle/link/messages/SendPlayerBlackboard.h"
#include "battle/link/messages/SendTaskMessage.h"
#include "battle/link/messages/SpawnArtifact.h"
#include "battle/link/messages/UpdateArtifact.h"
#include "battle/link/messages/UpdateMana.h"
#include "battle/link/messages/UpdateTargetableObjects.h"

namespace Corvane::detail {

void AddMessageCodecs4(MessageCodecTable& table) {
  CORVANE_ADD_MESSAGE_CODEC(table, EndDefense);
  CORVANE_ADD_MESSAGE_CODEC(table, PlayClientGraph);
  CORVANE_ADD_MESSAGE_CODEC(table, PlayWayriderAuraGraph);
  CORVANE_ADD_MESSAGE_CODEC(table, SpawnArtifact);
  CORVANE_ADD_MESSAGE_CODEC(table, CreateDeadObject);
  CORVANE_ADD_MESSAGE_CODEC(table, UpdateArtifact);
  CORVANE_ADD_MESSAGE_CODEC(table, DestroyArtifact);
  CORVANE_ADD_MESSAGE_CODEC(table, UpdateMana);
  CORVANE_ADD_MESSAGE_CODEC(table, ActivateArtifact);
  CORVANE_ADD_MESSAGE_CODEC(table, ActivationConfirmed);
  CORVANE_ADD_MESSAGE_CODEC(table, ActivationRejected);
  CORVANE_ADD_MESSAGE_CODEC(table, SendArtifactBlackboard);
  CORVANE_ADD_MESSAGE_CODEC(table, UpdateTargetableObjects);
  CORVANE_ADD_MESSAGE_CODEC(table, CopyGraphToObject);
  CORVANE_ADD_MESSAGE_CODEC(table, RemoveGraphFromObject);
  CORVANE_ADD_MESSAGE_CODEC(table, SendPlayerBlackboard);
  CORVANE_ADD_MESSAGE_CODEC(table, SendTaskMessage);
  CORVANE_ADD_MESSAGE_CODEC(table, SendNodeMessage);
  CORVANE_ADD_MESSAGE_CODEC(table, RequestEmote);
}

}  // namespace Corvane::detail
