// Readers and writers of the battle message classes EnableAction to AddUnboundGraph.

#include "battle/protocol/MessageCodecGroup.h"

#include "battle/protocol/messages/AddGraphToObject.h"
#include "battle/protocol/messages/AddUnboundGraph.h"
#include "battle/protocol/messages/DediError.h"
#include "battle/protocol/messages/EnableAction.h"
#include "battle/protocol/messages/EventTracker.h"
#include "battle/protocol/messages/FinishedProcessing.h"
#include "battle/protocol/messages/HardCrashDedi.h"
#include "battle/protocol/messages/ProceedRequested.h"
#include "battle/protocol/messages/ReceiveInspect.h"
#include "battle/protocol/messages/ReceiveInspectDismiss.h"
#include "battle/protocol/messages/RemoveArtifact.h"
#include "battle/protocol/messages/RequestProceed.h"
#include "battle/protocol/messages/RequestSkip.h"
#include "battle/protocol/messages/SendGameHistory.h"
#include "battle/protocol/messages/SendInspect.h"
#include "battle/protocol/messages/SendInspectDismiss.h"
#include "battle/protocol/messages/SkipRequested.h"
#include "battle/protocol/messages/SwitchPawnOwnership.h"
#include "battle/protocol/messages/TimerUpdate.h"

namespace Corvane::detail {

// Enters a codec for each class below into the caller's table, which is taken by reference and
// changed in place; nothing is returned. AddMessageCodecs8 and AddMessageCodecs9 do the same for
// other message classes, so a table has the full set of these three groups only after each
// function has run on it. A class added here also needs its header included above, because the
// macro is given the class name itself.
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
  // The codec carries two lists that belong together by index, graphIDs and graphTriggers: entry 0
  // of one goes with entry 0 of the other, so both must keep their element order.
  CORVANE_ADD_MESSAGE_CODEC(table, AddGraphToObject);
  CORVANE_ADD_MESSAGE_CODEC(table, AddUnboundGraph);
}

}  // namespace Corvane::detail
