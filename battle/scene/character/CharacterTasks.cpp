/*
 * Lets a designer graph react to its character and drive it. The conditions answer from the
 * agent's state or from an event that OnGraphEvent latched earlier, and the next OnCheck consumes
 * that latch. The actions do their work inside a single OnExecute and end at once with success or
 * failure.
 */
#include "battle/scene/character/CharacterTasks.h"

#include "battle/scene/character/CharacterRigs.h"
#include "common/CharacterEventID.h"
#include "engine/DataAsset.h"
#include "platform/graph/TaskRegistration.h"

namespace Corvane {

void CharacterEventIs::OnGraphEvent(std::string_view name, const std::any& value) {
  if (name != CharacterBehaviour::kGraphEventName) return;
  // The pointer form of any_cast gives null for a payload of another type, where the value form
  // would throw.
  const auto* id = std::any_cast<CharacterBehaviour::EventRef>(&value);
  _received = id && *id && (*id)->name() == Event;
}

bool CharacterEventIs::OnCheck() {
  // The latch is cleared even without an agent, so one event satisfies at most one check.
  const bool received = _received && agent();
  _received = false;
  return received;
}

bool CharacterIsAwaiting::OnCheck() {
  return agent() && agent()->GetGameState() == CharacterGameState::Awaiting;
}

void CharacterWatchOpponent::OnExecute() {
  engine::Ref<CharacterBehaviour> brain = agent();
  if (!brain) {
    EndAction(false);
    return;
  }
  // The levels go in before the forced point is asked for, because that choice depends on them.
  for (const auto& look : brain->IsLocal() ? brain->_localLookAtDirections : brain->_remoteLookAtDirections)
    if (auto point = RigRef<IPointOfInterest>(look)) point->SetLevel(Level);
  brain->SetLookTarget(brain->GetForcedPointOfInterest());
  EndAction(true);
}

void CharacterSetMood::OnExecute() {
  engine::Ref<CharacterBehaviour> brain = agent();
  if (brain) brain->SetCharacterMood(Mood, true, Force);
  EndAction(static_cast<bool>(brain));
}

void CharacterPlayEvent::OnExecute() {
  engine::Ref<CharacterBehaviour> brain = agent();
  if (!brain || Event.empty()) {
    EndAction(false);
    return;
  }
  // Event identities match by name.
  if (!_id || _id->name() != Event) {
    // A changed Event gets a fresh asset, so the one already handed to the character keeps its
    // name.
    _id = engine::DataAsset::CreateInstance<CharacterEventID>();
    _id->SetName(Event);
  }
  EndAction(brain->TriggerCharacterEvent(_id));
}

}  // namespace Corvane

GRAPH_TASK(Corvane::CharacterEventIs);
GRAPH_TASK(Corvane::CharacterIsAwaiting);
GRAPH_TASK(Corvane::CharacterWatchOpponent);
GRAPH_TASK(Corvane::CharacterSetMood);
GRAPH_TASK(Corvane::CharacterPlayEvent);
