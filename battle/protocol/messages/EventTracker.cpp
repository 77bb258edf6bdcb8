/*
 * Builds the quest-progress record from a typed goal.
 */
#include "battle/protocol/messages/EventTracker.h"

#include <utility>

#include <boost/describe/enum_to_string.hpp>

namespace Corvane {

// The enum becomes its member name, so QuestGoal::Heal is stored as "Heal"; an undescribed value
// yields the fallback argument.
EventTracker::EventTracker(int32_t playerLivingID, SharedConstants::QuestGoal questGoal,
                           boost::json::object parameters)
    : NetMessage(IDs::EventTracker),
      PlayerLivingID(playerLivingID),
      QuestGoal(boost::describe::enum_to_string(questGoal, "")),
      Parameters(std::move(parameters)) {}

}  // namespace Corvane
