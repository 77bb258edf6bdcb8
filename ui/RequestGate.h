#pragma once

#include <memory>
#include <utility>

namespace Corvane {

// Lets the buttons of a screen start one gateway request at a time: a press
// while the request an earlier press started still runs (a second finger in
// the same frame, a tap on the next frame, the key that stands for the
// button) starts nothing.
//
//   void TeamView::Create() {
//     if (RequestGate::Pass pass = _requests.TryEnter()) StartCoroutine(CreateRoutine(std::move(pass)));
//   }
//
// Rules:
// - The pass a press takes keeps the gate shut while any copy of it lives.
//   Hand it to the routine (a parameter by value lives in its frame) or to
//   the dialog answer that ends the request: the gate opens when the last
//   copy goes, however the request ends (its answer, a failure, the routine
//   stopped with its host).
// - A gate that goes before its passes leaves them harmless.
// Main thread only.
class RequestGate {
  struct Held;

 public:
  using Pass = std::shared_ptr<const Held>;

  // A pass, or none (false) while one is out.
  [[nodiscard]] Pass TryEnter();
  // Whether a pass is out.
  bool Busy() const { return *_busy; }

 private:
  struct Held {
    explicit Held(std::shared_ptr<bool> flag) : busy(std::move(flag)) {}
    Held(const Held&) = delete;  // one holder: its end opens the gate
    Held& operator=(const Held&) = delete;
    ~Held() { *busy = false; }
    std::shared_ptr<bool> busy;
  };
  std::shared_ptr<bool> _busy = std::make_shared<bool>(false);
};

inline RequestGate::Pass RequestGate::TryEnter() {
  if (*_busy) return {};
  *_busy = true;
  return std::make_shared<const Held>(_busy);
}

}  // namespace Corvane
