#pragma once

#include <deque>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace platform::graph {
class GraphOwner;
}

namespace Corvane {

class CharacterEventID;

// Keeps the graph of its scene object's graph owner running outside the
// battle objects, and forwards hero character events to it. The graph
// starts when the component starts and each time it is enabled (with
// _onStart); queued events reach the graph as the event "CharacterEvent",
// at most one a frame after the frame's updates, oldest first. Main thread
// only.
class AutoStartGraph : public engine::Behaviour {
 public:
  // Starts the graph with the facility's defaults when there is an owner
  // and its graph does not run.
  void EnsureRunning();
  // Queues the event for the graph when there is an owner and an event and
  // _sendMessage is set; `friendly` is not used.
  void OnGameEvent(const engine::Ref<CharacterEventID>& eventId, bool friendly);
  std::size_t PendingEvents() const { return _events.size(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  engine::Ref<platform::graph::GraphOwner> _graphOwner;
  bool _onStart = true;
  bool _sendMessage = false;
  std::deque<engine::Ref<CharacterEventID>> _events;

  BOOST_DESCRIBE_CLASS(AutoStartGraph, (), (), (), (_onStart, _sendMessage))
};

}  // namespace Corvane
