#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/CardEnums.h"
#include "engine/Object.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace platform::graph {
class Blackboard;
}

namespace Corvane {

class CardBehaviour;
class CardDetail;
struct CardMaterialSets;

// The answer to a card template request: the template object (its proxy and
// blackboard) and its material sets; Done once the request completed
// (a missing card completes with no template).
struct CardLoadResult {
  engine::Ref<engine::GameObject> Template;
  std::shared_ptr<const CardMaterialSets> Materials;
  bool Done = false;
};

// What the card views take from the card pools: templates by card GUID,
// plain views by card type and legendary flag, and the way back.
// Current() is the one in force: the pools a battle installed while it
// runs, else the application's own, which serve the menus for the whole
// run (none before the application starts them). Main thread only.
class ICardPools {
 public:
  virtual ~ICardPools() = default;
  // Fills result and marks it Done, at once or after some frames.
  virtual engine::Routine TryGetCard(std::string id, std::shared_ptr<CardLoadResult> result) = 0;
  virtual engine::Ref<CardDetail> CreateVanillaCard(SharedConstants::CardType type, bool legendary,
                                                    engine::Transform* parent) = 0;
  virtual void Recycle(engine::Ref<CardBehaviour> view) = 0;
  // The blackboard of a card's definition; null when unknown.
  virtual const platform::graph::Blackboard* GetCardBBFromGUID(std::string_view id) = 0;

  static ICardPools* Current();
  // The battle's pools; null gives the application's back.
  static void SetCurrent(ICardPools* pools);
  // The application's pools, in force whenever no battle's are.
  static void SetDefault(ICardPools* pools);
  // Pools on their way out are neither the battle's nor the application's.
  static void Forget(const ICardPools* pools);
};

}  // namespace Corvane
