/*
 * Files battle messages by run number and plays them back one run at a time. AddLinkedMessage
 * extends the list at its end, TakeOldestRun removes from its front, and ReplayMessages sends a
 * taken run through the hub with a hook before each message. CardTrailProc builds such a hook,
 * which reaches CreateVFXTrail through CreateCardTrails. A replay owns the messages it was given,
 * so new ones can be filed while it waits.
 */
#include "battle/graphs/tasks/SyncedActionTask.h"

#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/NetMessage.h"
#include "battle/protocol/messages/MoveCard.h"
#include "battle/protocol/messages/MoveMultipleCards.h"
#include "battle/state/ClientCard.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/math/Guid.h"
#include "engine/particles/ParticleSystem.h"

namespace Corvane {

SyncedActionTaskBase::SyncedActionTaskBase() : TaskId(engine::Guid::NewGuid().ToString()) {}

void SyncedActionTaskBase::TakeNewIdentity() {
  TaskId = engine::Guid::NewGuid().ToString();
  // Messages filed under the old id go with it, so the new identity never replays them.
  TaskMessages.reset();
}

bool SyncedActionTaskBase::AddLinkedMessage(std::shared_ptr<NetMessage> message, int32_t RunCount) {
  if (!TaskMessages) TaskMessages.emplace();
  std::vector<Entry>& runs = *TaskMessages;
  if (!runs.empty() && RunCount >= runs.front().RunCount && RunCount <= runs.back().RunCount) {
    // The range is contiguous, so the run's entry sits at its offset.
    runs[static_cast<std::size_t>(RunCount - runs.front().RunCount)].Messages.push_back(std::move(message));
    return true;
  }
  if (!runs.empty() && RunCount < runs.front().RunCount) return false;
  // Past the newest held run (or the first run): entries for every run up
  // to this one. Computed in 64 bits: run numbers come from the wire, and a
  // gap beyond any real graph's runs is refused rather than allocated.
  const int64_t first = runs.empty() ? RunCount : int64_t{runs.back().RunCount} + 1;
  // With runs 3 to 5 held, first is 6: run 8 adds entries 6, 7 and 8, run 4101 is the last
  // accepted, and 4102 is refused. With nothing held the difference is 0, so the list can start at
  // any run number.
  if (int64_t{RunCount} - first >= MaxRunGap) return false;
  for (int64_t r = first; r <= RunCount; ++r) runs.push_back(Entry{static_cast<int32_t>(r), {}});
  runs.back().Messages.push_back(std::move(message));
  return true;
}

std::optional<std::vector<std::shared_ptr<NetMessage>>> SyncedActionTaskBase::TakeOldestRun() {
  // None means nothing is held; a skipped run comes back as an empty vector instead and is used up
  // like any other.
  if (!TaskMessages || TaskMessages->empty()) return std::nullopt;
  std::vector<std::shared_ptr<NetMessage>> messages = std::move(TaskMessages->front().Messages);
  TaskMessages->erase(TaskMessages->begin());
  return messages;
}

engine::Routine SyncedActionTaskBase::StandardPreProcessMessage(ClientStateBehaviour&,
                                                                std::shared_ptr<NetMessage>) {
  // An empty routine, not a coroutine: there is no work to wait for.
  return {};
}

// The parameters are taken by value because the coroutine outlives the call; its frame keeps the
// messages and the hook alive across each wait.
engine::Routine SyncedActionTaskBase::ReplayMessages(engine::Ref<ClientStateBehaviour> state,
                                                     std::vector<std::shared_ptr<NetMessage>> messages,
                                                     PreProcessMessageProc proc) {
  for (std::shared_ptr<NetMessage>& message : messages) {
    if (!message) continue;
    if (!state) co_return;
    if (proc) {
      engine::Routine pre = proc(*state, message);
      co_await pre;
    }
    // Tested again because the hub may have gone while the hook's routine was waiting.
    if (!state) co_return;
    engine::Routine handling = state->FullyProcessSingleClientMessage(message);
    co_await handling;
  }
}

engine::Ref<engine::ParticleSystem> SyncedActionTaskBase::CreateVFXTrail(
    int32_t livingID, const engine::Ref<engine::ParticleSystem>& ps, ClientStateBehaviour& csb) {
  if (!ps) return {};
  if (!csb.NetState().FindNetObject<ClientCard>(livingID)) return {};
  engine::Ref<engine::Transform> attachment = csb.Presentation().Cards().CardViewAttachment(livingID);
  // Tested before the copy is made, so no particle system is created without a parent.
  if (!attachment) return {};
  engine::Ref<engine::ParticleSystem> trail = engine::Instantiate(*ps, attachment.get());
  if (!trail) return {};
  csb.Presentation().Cards().AddVFXToCard(livingID, trail);
  trail->Play(true);
  return trail;
}

std::vector<engine::Ref<engine::ParticleSystem>> SyncedActionTaskBase::CreateCardTrails(
    const NetMessage& message, const engine::Ref<engine::ParticleSystem>& ps, ClientStateBehaviour& csb) {
  std::vector<int32_t> cards;
  if (const auto* one = dynamic_cast<const MoveCard*>(&message))
    cards.push_back(one->LivingID);
  else if (const auto* many = dynamic_cast<const MoveMultipleCards*>(&message); many && many->CardLivingIDs)
    cards = *many->CardLivingIDs;
  std::vector<engine::Ref<engine::ParticleSystem>> trails;
  // Cards that get no trail are left out, so the result can be shorter than cards and its
  // positions need not match.
  for (int32_t id : cards)
    if (engine::Ref<engine::ParticleSystem> trail = CreateVFXTrail(id, ps, csb)) trails.push_back(trail);
  return trails;
}

SyncedActionTaskBase::PreProcessMessageProc SyncedActionTaskBase::CardTrailProc(
    engine::Ref<ClientStateBehaviour> state, engine::Ref<engine::ParticleSystem> ps) {
  // The references are captured by value, as the hook runs later, during the replay. The trails
  // are made in the call itself, before its routine is awaited, so they are in place when the hub
  // handles the move.
  return [state, ps](ClientStateBehaviour& csb, std::shared_ptr<NetMessage> message) {
    Tolvar::Log::Assert(state.get() == &csb, "How did we manage a separate state for same call?");
    if (message) CreateCardTrails(*message, ps, csb);
    return StandardPreProcessMessage(csb, std::move(message));
  };
}

}  // namespace Corvane
