/*
 * Names a source and a target object, each with its own trigger and graph id, plus a target index
 * and two flags.
 */
#pragma once

#include <cstdint>
#include <string>

#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// Copies a graph of one object to another.
class CopyGraphToObject : public NetMessage, public IClientMessage {
 public:
  CopyGraphToObject() : NetMessage(IDs::CopyGraphToObject) {}

  int32_t SourceLivingID = 0;
  int32_t TargetLivingID = 0;
  // Boost.Describe exposes member names exactly as spelled, so changing the lower-case first
  // letter here changes the name that reflecting code sees.
  std::string sourceTrigger;
  std::string targetTrigger;
  std::string sourceId;
  std::string targetId;
  int32_t targetIndex = 0;
  bool IsGiven = false;
  bool AppendDefaultGraph = false;

  BOOST_DESCRIBE_CLASS(CopyGraphToObject, (NetMessage), (SourceLivingID, TargetLivingID, sourceTrigger, targetTrigger, sourceId, targetId, targetIndex, IsGiven, AppendDefaultGraph), (), ())
};

}  // namespace Corvane
