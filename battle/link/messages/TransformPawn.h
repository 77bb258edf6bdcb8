/*
 * Replaces a pawn's definition, stats, variables and graph ids while naming it by living id. The
 * pawn is the subject.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/graphs/BBVariables.h"
#include "battle/link/IClientMessage.h"
#include "battle/link/ISubjectMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// A pawn transforms into another definition.
class TransformPawn : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  TransformPawn() : NetMessage(IDs::TransformPawn) {}

  int32_t LivingID = 0;
  int32_t PlayerLivingID = 0;
  std::shared_ptr<::Corvane::BBVariables> BBVariables;
  std::string Definition;
  // One health figure is sent here; SpawnPawn sends Health and MaxHealth separately.
  int32_t Health = 0;
  int32_t Power = 0;
  std::vector<std::string> graphIds;

  int32_t Subject() const override { return LivingID; }

  BOOST_DESCRIBE_CLASS(TransformPawn, (NetMessage), (LivingID, PlayerLivingID, BBVariables, Definition, Health, Power, graphIds), (), ())
};

}  // namespace Corvane
