#pragma once

#include <boost/describe/class.hpp>

#include "engine/Event.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TextGraphic.h"
#include "store/items/BundleSkuAsset.h"

namespace Corvane {

// Card packs, shown by their templates alone.
class UnopenedPackSkuAsset : public SkuAssetT<UnopenedPackMetaData> {
  BOOST_DESCRIBE_CLASS(UnopenedPackSkuAsset, (SkuAsset), (), (), ())
};

class OpenedPackSkuAsset : public SkuAssetT<OpenedPackMetaData> {
  BOOST_DESCRIBE_CLASS(OpenedPackSkuAsset, (SkuAsset), (), (), ())
};

// Several packs: a picture by texture name (the preview picture when the map
// has none) and the count.
class MultiPacksItemSkuAsset : public SkuAssetT<MultiPacksItemMetaData> {
 public:
  engine::Event<const engine::Ref<engine::Sprite>&> OnPackImageSetEvent;
  BundleToItemImageMap _itemImageMap;
  engine::Ref<engine::Sprite> _previewObject;
  engine::Ref<engine::TextGraphic> _nameText;
  engine::Ref<engine::TextGraphic> _countText;  // may be absent

  using SkuAssetT<MultiPacksItemMetaData>::SetMetaData;
  void SetMetaData(MultiPacksItemMetaData meta, SkuSpecification::SkuContext context) override;

  BOOST_DESCRIBE_CLASS(MultiPacksItemSkuAsset, (SkuAsset), (_previewObject, _nameText, _countText), (), ())
};

}  // namespace Corvane
