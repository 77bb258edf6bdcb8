#pragma once

#include <memory>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "store/items/SkuAsset.h"

namespace Corvane {

class DeckViewModel;

// A hero: claiming it selects the new hero, once the claim has finished.
class WayriderSkuAsset : public SkuAssetT<WayriderSkuMetaData> {
 public:
  WayriderSkuAsset();
  engine::Routine MarkAsRead(std::vector<LockerItem> lockerItems) override;

  BOOST_DESCRIBE_CLASS(WayriderSkuAsset, (SkuAsset), (), (), ())

 private:
  std::shared_ptr<DynamicRef<DeckViewModel>> _deckViewModel;
};

}  // namespace Corvane
