#pragma once

#include <cstdint>
#include <string>

#include <boost/json/value.hpp>

#include "battle/link/NetMessage.h"

namespace Corvane {

// A quest-progress record of the server; the client cannot decode it.
class EventTracker : public NetMessage {
 public:
  EventTracker() : NetMessage(IDs::EventTracker) {}

  int32_t PlayerLivingID = 0;
  std::string QuestGoal;
  boost::json::object Parameters;

  BOOST_DESCRIBE_CLASS(EventTracker, (NetMessage), (PlayerLivingID, QuestGoal, Parameters), (), ())
};

}  // namespace Corvane
