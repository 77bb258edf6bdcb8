/*
 * Tells the client which object's power graphs to run and with which variables. Being a
 * GraphMessage, it describes that class as its base, and Subject() hands out the same id that is
 * described as LivingID.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/GraphMessage.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"

namespace Corvane {

// Runs a hero's power graphs.
class PlayWayriderAuraGraph : public GraphMessage, public IClientMessage, public ISubjectMessage {
 public:
  PlayWayriderAuraGraph() : GraphMessage(IDs::PlayWayriderAuraGraph) {}

  int32_t LivingID = 0;
  // Null until filled. The leading :: is needed because the member has the same name as its type
  // and hides it inside the class.
  std::shared_ptr<::Corvane::BBVariables> BBVariables;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(PlayWayriderAuraGraph, (GraphMessage), (LivingID, BBVariables), (), ())
};

}  // namespace Corvane
