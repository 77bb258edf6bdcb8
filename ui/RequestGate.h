#pragma once

#include <memory>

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
 public:
  using Pass = std::shared_ptr<const void>;

  // A pass, or none (false) while one is out.
  [[nodiscard]] Pass TryEnter() {
    if (Busy()) return {};
    Pass pass = std::make_shared<const char>('\0');
    _out = pass;
    return pass;
  }
  // Whether a pass is out.
  bool Busy() const { return !_out.expired(); }

 private:
  // The pass out, watched: the gate opens when its last copy goes.
  std::weak_ptr<const void> _out;
};

}  // namespace Corvane
