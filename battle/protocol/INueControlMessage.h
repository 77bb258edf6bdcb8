#pragma once

namespace Corvane {

// A tutorial-control message (Note, ClearNotes, PlayVO, EnableAction).
class INueControlMessage {
 public:
  virtual ~INueControlMessage() = default;
};

}  // namespace Corvane
