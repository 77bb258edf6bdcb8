/*
 * Gathers the values shown on one card with its status, location and graph ids. The subject is the
 * card, while PlayerLivingID is a separate field.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/SharedConstants.h"
#include "battle/graphs/BBVariables.h"
#include "battle/link/IClientMessage.h"
#include "battle/link/ISubjectMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// A card's full face.
class CardInfo : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  CardInfo() : NetMessage(IDs::CardInfo) {}

  int32_t LivingID = 0;
  int32_t PlayerLivingID = 0;
  std::string Definition;
  int32_t ManaCost = 0;
  int32_t Power = 0;
  int32_t Health = 0;
  SharedConstants::CardStatus CardStatus = {};
  // The leading :: names the type, because BBVariables alone means this member inside the class.
  // The pointer is null until filled.
  std::shared_ptr<::Corvane::BBVariables> BBVariables;
  SharedConstants::CardLocation Location = {};
  bool FlipBackForRemotePlayer = false;
  bool Draft = false;
  std::vector<std::string> graphIds;
  bool isDisabled = false;

  int32_t Subject() const override { return LivingID; }

  BOOST_DESCRIBE_CLASS(CardInfo, (NetMessage), (LivingID, PlayerLivingID, Definition, ManaCost, Power, Health, CardStatus, BBVariables, Location, FlipBackForRemotePlayer, Draft, graphIds, isDisabled), (), ())
};

// CardStatus and Location, the two enum fields, are listed with AnyInteger; the remaining fields
// have no entry here.
CORVANE_JSON(CardInfo, AsIs, (CardStatus, AnyInteger), (Location, AnyInteger))

}  // namespace Corvane
