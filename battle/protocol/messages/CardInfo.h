#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/ISubjectMessage.h"
#include "battle/protocol/NetMessage.h"
#include "common/BattleEnums.h"

namespace Corvane {

// A card's full face.
class CardInfo : public NetMessage, public IClientMessage, public ISubjectMessage {
 public:
  CardInfo() : NetMessage(IDs::CardInfo) {}

  // The card.
  int32_t LivingID = 0;
  // The player at whose side a card back is made.
  int32_t PlayerLivingID = 0;
  // The card's definition.
  std::string Definition;
  // Carried, not read by the client.
  int32_t ManaCost = 0;
  // Carried, not read by the client.
  int32_t Power = 0;
  // Carried, not read by the client.
  int32_t Health = 0;
  // The card's status.
  SharedConstants::CardStatus CardStatus = {};
  // The card's variable map; must not be null; the stats are read from it.
  std::shared_ptr<::Corvane::BBVariables> BBVariables;
  // The card's zone.
  SharedConstants::CardLocation Location = {};
  // Carried, not read by the client.
  bool FlipBackForRemotePlayer = false;
  // Build the face as a draft card (passed to ClientCard::PopulateCard).
  bool Draft = false;
  // The graph ids of the card's graph host, in the host's graph order.
  std::vector<std::string> graphIds;
  // The card's disabled flag.
  bool isDisabled = false;

  int32_t Subject() const override { return LivingID; }

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(CardInfo, (NetMessage),
                       (LivingID, PlayerLivingID, Definition, ManaCost, Power, Health, CardStatus,
                        BBVariables, Location, FlipBackForRemotePlayer, Draft, graphIds, isDisabled),
                       (), ())
};

CORVANE_JSON(CardInfo, AsIs, (CardStatus, AnyInteger), (Location, AnyInteger))

}  // namespace Corvane
