/*
 * Holds the target's id, the template's GUID and two string lists, all described to Boost.Describe
 * for code that walks the fields.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// Adds a template's graphs to an object.
class AddGraphToObject : public NetMessage, public IClientMessage {
 public:
  AddGraphToObject() : NetMessage(IDs::AddGraphToObject) {}

  int32_t TargetLivingID = 0;
  // A plain string, so it has no null state, unlike the optional field of the same name in
  // CopyGraphFromBundle.
  std::string GUIDToCopyFrom;
  std::vector<std::string> graphIDs;
  std::vector<std::string> graphTriggers;

  BOOST_DESCRIBE_CLASS(AddGraphToObject, (NetMessage), (TargetLivingID, GUIDToCopyFrom, graphIDs, graphTriggers), (), ())
};

}  // namespace Corvane
