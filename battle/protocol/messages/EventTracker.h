#pragma once

#include <cstdint>
#include <string>

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include "battle/protocol/NetMessage.h"
#include "common/MetaGameEnums.h"

namespace Corvane {

// A quest-progress record of the server; the client cannot decode it.
class EventTracker : public NetMessage {
 public:
  EventTracker() : NetMessage(IDs::EventTracker) {}
  // The goal is stored as its member name.
  EventTracker(int32_t playerLivingID, SharedConstants::QuestGoal questGoal, boost::json::object parameters);

  // The player whose quest progresses.
  int32_t PlayerLivingID = 0;
  // The name of a member of SharedConstants::QuestGoal: Attack, Buff, Complete, Counter, Donate, Damage,
  // Draw, WRGainLife, WRGainMana, Heal, KO, Play, Stun, Win, JoinTeam.
  std::string QuestGoal;
  // The event's parameters.
  boost::json::object Parameters;

  BOOST_DESCRIBE_CLASS(EventTracker, (NetMessage), (PlayerLivingID, QuestGoal, Parameters), (), ())
};

}  // namespace Corvane
