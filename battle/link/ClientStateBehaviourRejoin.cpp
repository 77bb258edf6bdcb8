// The battle hub's rejoin replay: the server's snapshot is collected apart
// from the live stream, sorted so that objects exist before anything names
// them, and replayed before the live pump starts.
#include <algorithm>

#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/MessageComparator.h"
#include "battle/link/ProcessMessageTool.h"
#include "battle/protocol/messages/DisplayMulligan.h"
#include "battle/protocol/messages/EndRejoinMessages.h"
#include "battle/protocol/messages/GameOver.h"
#include "engine/routine/Waits.h"

namespace Corvane {
namespace {

// Hands the load screen's lock back the first time only. (A function, not a
// lambda: the frame of the coroutine that calls it would hold the lambda.)
void ReturnLockOnce(const std::function<void()>& loadScreenLock, bool& returned) {
  if (returned) return;
  returned = true;
  if (loadScreenLock) loadScreenLock();
}

}  // namespace

engine::Routine ClientStateBehaviour::ProcessRejoinMessages(std::function<void()> loadScreenLock) {
  // Until the live pump takes over.
  std::optional<Handling> handling(std::in_place, _handling);
  _inMulligan = false;
  _link->Rejoining.store(true);
  _rejoinMessages.clear();
  std::shared_ptr<NetMessage> end;
  while (!_desireShutdown && !end) {
    std::shared_ptr<NetMessage> next;
    {
      DediShared::MessageQueue& queue = _link->RejoinQueue();
      std::lock_guard<std::mutex> guard(queue.Lock());
      if (queue.HasContent()) next = queue.Dequeue();
    }
    if (!next) {
      co_await engine::NextFrame{};
      continue;
    }
    if (dynamic_cast<IClientMessage*>(next.get()) == nullptr)
      Tolvar::Log::Assert(false, "Received a non IClientMessage over socket: {0}", next->Serialize());
    if (dynamic_cast<EndRejoinMessages*>(next.get())) {
      end = next;
    } else if (next->MessageIndex() < 1) {
      _rejoinMessages.push_back(std::move(next));
    }
  }
  // Stable: messages of one priority keep the order the server sent them in,
  // so two moves of one card end where the server left it.
  std::stable_sort(_rejoinMessages.begin(), _rejoinMessages.end(), MessageComparator());
  _inMulligan = std::any_of(_rejoinMessages.begin(), _rejoinMessages.end(),
                            [](const auto& m) { return dynamic_cast<DisplayMulligan*>(m.get()) != nullptr; });
  if (!_inMulligan) {
    _presentation.Cards().SetInspectAllowed(true);
    _presentation.Board().MulliganFinished();
  }
  if (end) _rejoinMessages.push_back(end);

  bool lockReturned = false;
  // A copy: a replayed handler may not change the list, but the hub may be
  // asked for it meanwhile.
  const std::vector<std::shared_ptr<NetMessage>> replay = _rejoinMessages;
  for (const std::shared_ptr<NetMessage>& message : replay) {
    const int32_t index = message->MessageIndex();
    if (index >= 0 && index <= _link->LastMessageReceived) continue;
    if (dynamic_cast<GameOver*>(message.get())) ReturnLockOnce(loadScreenLock, lockReturned);
    engine::Routine run = ProcessMessageTool::Process(message, this, "MessageStartEnd");
    co_await run;
  }
  if (!_inMulligan) _presentation.Heroes().AllowLocalHeroClicks();
  _link->Rejoining.store(false);
  {
    DediShared::MessageQueue& queue = _link->Queue();
    std::lock_guard<std::mutex> guard(queue.Lock());
    // A hub that handled live messages before (a rejoin after a stalled
    // gap) never handles them again; the live stream may not have reached
    // the queue yet when a short snapshot has been replayed.
    queue.StartPlaybackAtNextIndexed(_link->LastMessageReceived + 1);
  }
  ReturnLockOnce(loadScreenLock, lockReturned);
  _presentation.Heroes().TriggerReaction("LocalPlayerRejoined");
  handling.reset();
  EnableProcessNetMessages();
}

}  // namespace Corvane
