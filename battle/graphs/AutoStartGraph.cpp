/*
 * Binds to the graph owner on its own object in Awake, starts it from Start or OnEnable through
 * the shared EnsureRunning, which leaves a running graph alone, and queues events that LateUpdate
 * hands over one per call.
 */
#include "battle/graphs/AutoStartGraph.h"

#include <any>

#include "common/CharacterEventID.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "platform/graph/GraphOwner.h"

namespace Corvane {

void AutoStartGraph::Awake() { _graphOwner = gameObject().GetComponent<platform::graph::GraphOwner>(); }

void AutoStartGraph::Start() {
  if (_onStart) EnsureRunning();
}

void AutoStartGraph::OnEnable() {
  if (_onStart) EnsureRunning();
}

void AutoStartGraph::EnsureRunning() {
  if (_graphOwner && !_graphOwner->isRunning()) _graphOwner->StartBehaviour();
}

void AutoStartGraph::OnGameEvent(const engine::Ref<CharacterEventID>& eventId, bool /*friendly*/) {
  if (_graphOwner && eventId && _sendMessage) _events.push_back(eventId);
}

void AutoStartGraph::LateUpdate() {
  if (_events.empty()) return;
  // The reference is copied out first because pop_front destroys the queue's element.
  engine::Ref<CharacterEventID> next = _events.front();
  _events.pop_front();
  if (_graphOwner) _graphOwner->SendEvent("CharacterEvent", std::any(next));
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::AutoStartGraph, engine::Behaviour);
