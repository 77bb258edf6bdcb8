#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/protocol/BBVariables.h"
#include "battle/protocol/IClientMessage.h"
#include "battle/protocol/NetMessage.h"
#include "common/BattleEnums.h"

namespace Corvane {

// Turns known cards into full cards.
class CreateCardFaces : public NetMessage, public IClientMessage {
 public:
  CreateCardFaces() : NetMessage(IDs::CreateCardFaces) {}

  // Owning player.
  int32_t PlayerLivingID = 0;
  // Cards that already exist on the client.
  std::vector<int32_t> CardLivingIDs;
  // Each card's definition.
  std::vector<std::string> Definitions;
  // Each card's mana cost.
  std::vector<int32_t> CardsManaCost;
  // Each card's canon power.
  std::vector<int32_t> CardsPower;
  // Each card's canon health.
  std::vector<int32_t> CardsHealth;
  // Each card's variable map.
  std::vector<std::shared_ptr<::Corvane::BBVariables>> BBVariables;
  // Each card's zone.
  std::vector<SharedConstants::CardLocation> Locations;
  // Each card's graph ids.
  std::vector<std::vector<std::string>> CardsGraphIDs;
  // When present, the battle-scene component at which card backs are created instead of the zone's slot.
  std::optional<SharedConstants::BattleSceneComponents> CustomCardLocation;

  engine::Routine ProcessMessageClient(ClientStateBehaviour& state) override;

  BOOST_DESCRIBE_CLASS(CreateCardFaces, (NetMessage), (PlayerLivingID, CardLivingIDs, Definitions, CardsManaCost, CardsPower, CardsHealth, BBVariables, Locations, CardsGraphIDs, CustomCardLocation), (), ())
};

CORVANE_JSON(CreateCardFaces, AsIs, (Locations, AnyInteger), (CustomCardLocation, AnyInteger))

}  // namespace Corvane
