// Readers and writers of the battle message classes EnableAction to AddUnboundGraph.

#include "battle/link/MessageCodecGroup.h"

#include "battle/link/messages/AddGraphToObject.h"
#include "battle/link/messages/AddUnboundGraph.h"
#include "battle/link/messages/DediError.h"
#include "battle/link/messages/EnableAction.h"
#include "battle/link/messages/EventTracker.h"
#include "battle/link/messages/FinishedProcessing.h"
#include "battle/link/messages/HardCrashDedi.h"
#include "battle/link/messages/ProceedRequested.h"
#include "battle/link/messages/ReceiveInspect.h"
#include "battle/link/messages/ReceiveInspectDismiss.h"
#include "battle/link/messages/RemoveArtifact.h"
#include "battle/link/messages/RequestProceed.h"
#include "battle/link/messages/RequestSkip.h"
#include "battle/link/messages/SendGameHistory.h"
#include "battle/link/messages/SendInspect.h"
#include "battle/link/messages/SendInspectDismiss.h"
#include "battle/link/messages/SkipRequested.h"
#include "battle/link/messages/SwitchPawnOwnership.h"
#include "battle/link/messages/TimerUpdate.h"

namespace Corvane::detail {

void AddMessageCodecs7(MessageCodecTable& table) {
  CORVANE_ADD_MESSAGE_CODEC(table, EnableAction);
  CORVANE_ADD_MESSAGE_CODEC(table, SendInspect);
  CORVANE_ADD_MESSAGE_CODEC(table, ReceiveInspect);
  CORVANE_ADD_MESSAGE_CODEC(table, SendInspectDismiss);
  CORVANE_ADD_MESSAGE_CODEC(table, ReceiveInspectDismiss);
  CORVANE_ADD_MESSAGE_CODEC(table, RequestProceed);
  CORVANE_ADD_MESSAGE_CODEC(table, ProceedRequested);
  CORVANE_ADD_MESSAGE_CODEC(table, RequestSkip);
  CORVANE_ADD_MESSAGE_CODEC(table, SkipRequested);
  CORVANE_ADD_MESSAGE_CODEC(table, TimerUpdate);
  CORVANE_ADD_MESSAGE_CODEC(table, FinishedProcessing);
  CORVANE_ADD_MESSAGE_CODEC(table, DediError);
  CORVANE_ADD_MESSAGE_CODEC(table, EventTracker);
  CORVANE_ADD_MESSAGE_CODEC(table, RemoveArtifact);
  CORVANE_ADD_MESSAGE_CODEC(table, SwitchPawnOwnership);
  CORVANE_ADD_MESSAGE_CODEC(table, HardCrashDedi);
  CORVANE_ADD_MESSAGE_CODEC(table, SendGameHistory);
  CORVANE_ADD_MESSAGE_CODEC(table, AddGraphToObject);
  CORVANE_ADD_MESSAGE_CODEC(table, AddUnboundGraph);
}

}  // namespace Corvane::detail
