/*
 * Describes several cards of one player in one message, with a separate vector for each property
 * instead of a list of card records.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/SharedConstants.h"
#include "battle/graphs/BBVariables.h"
#include "battle/link/IClientMessage.h"
#include "battle/link/NetMessage.h"

namespace Corvane {

// Turns known cards into full cards.
class CreateCardFaces : public NetMessage, public IClientMessage {
 public:
  CreateCardFaces() : NetMessage(IDs::CreateCardFaces) {}

  int32_t PlayerLivingID = 0;
  std::vector<int32_t> CardLivingIDs;
  // The vectors are independent fields and the type keeps no rule about their lengths, so code
  // that pairs them by position depends on the sender filling them alike.
  std::vector<std::string> Definitions;
  std::vector<int32_t> CardsManaCost;
  std::vector<int32_t> CardsPower;
  std::vector<int32_t> CardsHealth;
  std::vector<std::shared_ptr<::Corvane::BBVariables>> BBVariables;
  std::vector<SharedConstants::CardLocation> Locations;
  std::vector<std::vector<std::string>> CardsGraphIDs;
  // Holds a BattleSceneComponents value, not a CardLocation as in Locations; absent means none was
  // given.
  std::optional<SharedConstants::BattleSceneComponents> CustomCardLocation;

  BOOST_DESCRIBE_CLASS(CreateCardFaces, (NetMessage), (PlayerLivingID, CardLivingIDs, Definitions, CardsManaCost, CardsPower, CardsHealth, BBVariables, Locations, CardsGraphIDs, CustomCardLocation), (), ())
};

CORVANE_JSON(CreateCardFaces, AsIs, (Locations, AnyInteger), (CustomCardLocation, AnyInteger))

}  // namespace Corvane
