#pragma once

#include <cstdint>

#include <boost/describe/enum.hpp>

#include "engine/ui/CanvasGroup.h"
#include "progression/events/EventInfo.h"

namespace RunBasedEvents {

// What the main menu's play button starts.
enum class ModeType : int32_t { Standard = 0, Training = 1, Event = 2 };
BOOST_DESCRIBE_ENUM(ModeType, Standard, Training, Event)

class Mode {
 public:
  virtual ~Mode() = default;
  virtual ModeType Type() const = 0;
};

class Standard : public Mode {
 public:
  ModeType Type() const override { return ModeType::Standard; }
};

class Training : public Mode {
 public:
  ModeType Type() const override { return ModeType::Training; }
};

// Event play, with the active event at the moment the record was made.
class RunBasedEvents : public Mode {
 public:
  explicit RunBasedEvents(EventInfoPtr activeEvent) : ActiveEvent(std::move(activeEvent)) {}
  ModeType Type() const override { return ModeType::Event; }
  EventInfoPtr ActiveEvent;
};

// The fade of an event screen handed to its rules panel: the canvas group
// to fade in and its speed in alpha per second.
struct CanvasGroupInitInfo {
  engine::Ref<engine::CanvasGroup> CanvasGroup;
  float FadeInSpeed = 0.0f;
};

}  // namespace RunBasedEvents
