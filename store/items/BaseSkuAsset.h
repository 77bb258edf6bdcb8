#pragma once

#include <memory>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/json/value.hpp>

#include "engine/Behaviour.h"
#include "engine/TypeCode.h"
#include "engine/routine/Enumerator.h"
#include "engine/routine/Routine.h"
#include "store/items/SkuMeta.h"
#include "store/items/SkuSpecification.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

namespace Corvane {

struct LockerItem;

// The display component of an item on its template: it reads the item's
// meta object and fills the template's texts, images and effects. Hosts
// (reward dialogs, store tiles, quest screens) drive it: click handling off
// while animating, MarkAsRead or a claim of their own, then OnAddToInventory.
// Main thread only.
class BaseSkuAsset : public engine::Behaviour {
 public:
  // A claim in progress, awaited as a routine waits on any request.
  using ClaimRequest = engine::EnumPtr;

  // The reward dialogs show their hexagon background behind the item exactly
  // when this is set.
  bool _rewardContextShowHex = false;

  // The item entering the inventory; claimRequest is the host's claim in
  // progress, or none.
  virtual engine::Routine OnAddToInventory(engine::Ref<engine::Camera> assetCamera,
                                           ClaimRequest claimRequest) = 0;
  // A new empty record of the asset's meta type.
  virtual std::unique_ptr<SkuMeta> GetSkuDataInstance() const = 0;
  // The JSON object read into the asset's meta type; throws a JsonError on a
  // member of the wrong type.
  virtual std::unique_ptr<SkuMeta> GetSkuDataInstance(const boost::json::value& meta) const = 0;
  virtual void SetMetaData(const boost::json::value& meta, SkuSpecification::SkuContext context) = 0;
  virtual void SetClickHandling(bool enable) = 0;
  // Claims the locker items.
  virtual engine::Routine MarkAsRead(std::vector<LockerItem> lockerItems) = 0;

  BOOST_DESCRIBE_CLASS(BaseSkuAsset, (engine::Behaviour), (_rewardContextShowHex), (), ())
};

// Prepares the item's influence meter at a position of the host's UI.
class IInfluenceUI {
 public:
  virtual ~IInfluenceUI() = default;
  virtual engine::Routine InitInfluenceUi(engine::Ref<engine::RectTransform> uiPosition) = 0;
};

// Flies the item into its influence meter and fills the meter.
class IInfluenceMovable {
 public:
  virtual ~IInfluenceMovable() = default;
  virtual engine::Routine StartInfluenceMove() = 0;
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::BaseSkuAsset);
