#pragma once

#include "engine/Event.h"

namespace engine {

// The listener list of a UI control (a button's onClick, a toggle's
// onValueChanged): an Event with the control-facing names. Listeners run in
// the order they were added; Invoke calls the list as it was when it began.
template <class... A>
class UIEvent : public Event<A...> {
 public:
  template <class... Args>
  auto AddListener(Args&&... args) {
    return this->Add(std::forward<Args>(args)...);
  }
  template <class... Args>
  void RemoveListener(Args&&... args) {
    this->Remove(std::forward<Args>(args)...);
  }
  void RemoveAllListeners() { this->Clear(); }
  std::size_t listenerCount() const { return this->size(); }
  void Invoke(A... a) const { (*this)(a...); }
};

}  // namespace engine
