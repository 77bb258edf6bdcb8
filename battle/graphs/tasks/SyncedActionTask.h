#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/graphs/ISyncedTask.h"
#include "engine/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "platform/graph/Task.h"

namespace engine {
class ParticleSystem;
}

namespace Corvane {

class ClientStateBehaviour;
class NetMessage;

// The server's messages for one synchronised action, filed by run and
// replayed one run per execution; the agent-independent half of
// SyncedActionTask.
//
// Rules of the run list: run numbers form one contiguous ascending range,
// oldest first; a message for a run past the newest adds empty entries for
// the runs skipped in between; a message for a run older than every held
// entry, whose own entry is gone, is refused (AddLinkedMessage returns
// false) and never filed under another run, and so is a run more than
// MaxRunGap past the newest held one. Main thread only.
class SyncedActionTaskBase : public ISyncedTask {
 public:
  struct Entry {
    int32_t RunCount = 0;
    // The battle messages of the run, in arrival order; may be empty.
    std::vector<std::shared_ptr<NetMessage>> Messages;
  };
  // Runs before each replayed message (the hub, the message).
  using PreProcessMessageProc =
      std::function<engine::Routine(ClientStateBehaviour& state, std::shared_ptr<NetMessage> message)>;

  // Runs skipped at most by one message: a run number from the wire must
  // not make the task hold millions of empty entries.
  static constexpr int64_t MaxRunGap = 4096;

  // The 36-character text of a random GUID; a task read from graph data
  // keeps its stored id.
  std::string TaskId;
  // None until the first message arrives.
  std::optional<std::vector<Entry>> TaskMessages;

  std::string SyncedTaskId() const override { return TaskId; }
  // Files the message under the run; false when the run is older than the
  // held range and no longer held, or too far past it (the message is not
  // filed).
  [[nodiscard]] bool AddLinkedMessage(std::shared_ptr<NetMessage> message, int32_t RunCount);
  // Removes and returns the oldest run's messages; none when nothing is held.
  std::optional<std::vector<std::shared_ptr<NetMessage>>> TakeOldestRun();

  // The default pre-processing: nothing.
  static engine::Routine StandardPreProcessMessage(ClientStateBehaviour& state,
                                                   std::shared_ptr<NetMessage> message);
  // Replays the messages in order through the hub's full handling, each
  // after `proc`; stops when the hub is gone.
  static engine::Routine ReplayMessages(engine::Ref<ClientStateBehaviour> state,
                                        std::vector<std::shared_ptr<NetMessage>> messages,
                                        PreProcessMessageProc proc);

  // A particle trail on a moving card: a copy of ps put under the card
  // view's attachment transform, kept with the card's view and played with
  // its children. Absent (nothing done) without ps, for an id that is no
  // card, or for a card without a view.
  static engine::Ref<engine::ParticleSystem> CreateVFXTrail(int32_t livingID,
                                                            const engine::Ref<engine::ParticleSystem>& ps,
                                                            ClientStateBehaviour& csb);
  // The trails of one message: for a MoveCard its card's, for a
  // MoveMultipleCards each of its cards' in order; none for other messages.
  // The copies made, in that order.
  static std::vector<engine::Ref<engine::ParticleSystem>> CreateCardTrails(
      const NetMessage& message, const engine::Ref<engine::ParticleSystem>& ps, ClientStateBehaviour& csb);
  // The pre-processing that puts trails on the cards a replayed move
  // message moves, on the hub the replay runs on.
  static PreProcessMessageProc CardTrailProc(engine::Ref<ClientStateBehaviour> state,
                                             engine::Ref<engine::ParticleSystem> ps);

 protected:
  SyncedActionTaskBase();
  // A new id and no filed messages: the task made anew in a graph, or the
  // source of a duplication, whose copy keeps the id it had. So a source and
  // its copy never share an id.
  void TakeNewIdentity();
  // A copy keeps the id (the client's graphs are copies of the assets the
  // server runs) and starts without filed messages.
  SyncedActionTaskBase(const SyncedActionTaskBase& other) : ISyncedTask(other), TaskId(other.TaskId) {}
  SyncedActionTaskBase& operator=(const SyncedActionTaskBase&) = delete;
};

// A graph action that does no rule work on the client: it replays the
// messages the server's run of it produced, one held run per execution,
// oldest first, and always ends with success. With nothing held it ends in
// the step that reached it. T is the agent type (the graph proxy).
template <class T>
class SyncedActionTask : public platform::graph::ActionTaskOf<T>, public SyncedActionTaskBase {
 public:
  // The replay of the oldest run with the default pre-processing.
  engine::Routine ProcessMessageinOrder(engine::Ref<ClientStateBehaviour> state) {
    return ProcessMessageinOrder(std::move(state), &SyncedActionTaskBase::StandardPreProcessMessage);
  }
  // The replay of the oldest run with `proc` before each message. Taking
  // the run happens at once; the messages are replayed by the routine.
  engine::Routine ProcessMessageinOrder(engine::Ref<ClientStateBehaviour> state, PreProcessMessageProc proc) {
    auto run = TakeOldestRun();
    if (!run || run->empty() || !state) return {};
    return ReplayMessages(std::move(state), std::move(*run), std::move(proc));
  }
  // The replay of the oldest run with a trail on every card that a replayed
  // move message moves; without ps the plain replay.
  engine::Routine ProcessMessageinOrderAndCreateCardTrail(engine::Ref<ClientStateBehaviour> state,
                                                          engine::Ref<engine::ParticleSystem> ps) {
    if (!ps) return ProcessMessageinOrder(std::move(state));
    PreProcessMessageProc proc = CardTrailProc(state, std::move(ps));
    return ProcessMessageinOrder(std::move(state), std::move(proc));
  }

 protected:
  SyncedActionTask() = default;
  SyncedActionTask(const SyncedActionTask& other)
      : platform::graph::ActionTaskOf<T>(other), SyncedActionTaskBase(other) {}

  // Concrete tasks that need hooks set them up first, then call this.
  void OnExecute() override {
    engine::Ref<T> proxy = this->agent();
    engine::Ref<ClientStateBehaviour> state =
        proxy ? proxy->ClientState() : engine::Ref<ClientStateBehaviour>();
    engine::Routine replay = ProcessMessageinOrder(state);
    if (replay) _replay = this->StartCoroutine(std::move(replay));
    if (!_replay || !_replay.running()) this->EndAction(true);
  }
  // The task ends with success once its replay has ended.
  void OnUpdate() override {
    if (!_replay || !_replay.running()) this->EndAction(true);
  }
  void OnStop() override { _replay = {}; }

 public:
  std::unique_ptr<platform::graph::Task> DuplicateInto(platform::graph::GraphOwner* owner) override {
    auto copy = platform::graph::ActionTaskOf<T>::DuplicateInto(owner);
    TakeNewIdentity();
    return copy;
  }
  void OnCreate(platform::graph::GraphOwner* owner) override {
    platform::graph::ActionTaskOf<T>::OnCreate(owner);
    TakeNewIdentity();
  }

 private:
  engine::RoutineHandle _replay;
};

}  // namespace Corvane
