#pragma once

#include <string>

#include "progression/events/EventRecords.h"

namespace Corvane {

// The run-based event a match belongs to, carried from the matchmaking
// dialog through the battle scene back to the hub as the "ExtraEventData"
// extra of the scene intent.
struct ExtraEventData {
  std::string EventId;
  Net::EventType EventType = Net::EventType::None;
};

}  // namespace Corvane
