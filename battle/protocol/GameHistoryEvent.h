#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include <boost/describe/class.hpp>
#include <boost/json/object.hpp>

namespace Corvane {

// One entry of the game-history panel, as the server sends it.
struct GameHistoryEvent {
  // Name of the panel's entry template; "PlayerTurnBegin" marks a turn start.
  std::string UIPrefab;
  // Per blackboard variable of the entry template: an object whose "_value"
  // member holds the value.
  std::unordered_map<std::string, boost::json::object> RawData;
  std::unordered_map<std::string, std::string> StringData;
  int32_t OriginPlayerLivingId = 0;
};
BOOST_DESCRIBE_STRUCT(GameHistoryEvent, (), (UIPrefab, RawData, StringData, OriginPlayerLivingId))

}  // namespace Corvane
