#include "common/GameEvent.h"

#include <algorithm>
#include <exception>

#include "common/GameEventListener.h"
#include "engine/Event.h"

namespace Corvane {

template <class F>
void GameEvent::Walk(const F& call) {
  // The walk goes over the listeners as they were when the raise began;
  // each is called only while it is still registered. As for engine events,
  // a listener that throws does not keep the event from the others: the
  // first exception reaches the raiser after the walk, later ones the console.
  const std::vector<engine::Ref<GameEventListener>> snapshot = _listeners;
  std::exception_ptr first;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    if (!IsRegistered(it->raw())) continue;
    try {
      call(**it);
    } catch (...) {
      if (!first)
        first = std::current_exception();
      else
        engine::detail::ReportHandlerFault(std::current_exception());
    }
  }
  if (first) std::rethrow_exception(first);
}

void GameEvent::Raise() {
  Walk([](GameEventListener& l) { l.OnEventRaised(); });
}
void GameEvent::Raise(const engine::Ref<engine::GameObject>& obj) {
  Walk([&](GameEventListener& l) { l.OnEventRaised(obj); });
}
void GameEvent::Raise(EnumValue e) {
  Walk([&](GameEventListener& l) { l.OnEventRaised(e); });
}
void GameEvent::Raise(const std::string& str) {
  Walk([&](GameEventListener& l) { l.OnEventRaised(str); });
}
void GameEvent::Raise(const engine::Ref<engine::GameObject>& obj, float f) {
  Walk([&](GameEventListener& l) { l.OnEventRaised(obj, f); });
}
void GameEvent::Raise(const MirelleAudioEvent& trigger) {
  Walk([&](GameEventListener& l) { l.OnEventRaised(trigger); });
}
void GameEvent::Raise(const engine::Ref<CharacterEventID>& eventId, bool friendly,
                      const FinishedCallback& finishedCallback) {
  Walk([&](GameEventListener& l) { l.OnEventRaised(eventId, friendly, finishedCallback); });
}

void GameEvent::RegisterListener(GameEventListener* listener) { _listeners.emplace_back(listener); }

// Listeners are matched by identity, so that one being destroyed (whose
// handles already read absent) still finds its own entry.
void GameEvent::UnregisterListener(GameEventListener* listener) {
  auto it = std::find_if(_listeners.begin(), _listeners.end(),
                         [listener](const engine::Ref<GameEventListener>& l) { return l.raw() == listener; });
  if (it != _listeners.end()) _listeners.erase(it);
}

bool GameEvent::IsRegistered(const GameEventListener* listener) const {
  return std::any_of(_listeners.begin(), _listeners.end(),
                     [listener](const engine::Ref<GameEventListener>& l) { return l.raw() == listener; });
}

}  // namespace Corvane
