/*
 * Registers the pack item types and fills in the one that shows several packs; the opened and
 * unopened packs add no behaviour of their own.
 */
#include "store/items/PackSkuAssets.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::SkuAssetT<Corvane::UnopenedPackMetaData>, Corvane::SkuAsset);
ENGINE_TYPE(Corvane::UnopenedPackSkuAsset, Corvane::SkuAssetT<Corvane::UnopenedPackMetaData>);
ENGINE_TYPE(Corvane::SkuAssetT<Corvane::OpenedPackMetaData>, Corvane::SkuAsset);
ENGINE_TYPE(Corvane::OpenedPackSkuAsset, Corvane::SkuAssetT<Corvane::OpenedPackMetaData>);
ENGINE_TYPE(Corvane::SkuAssetT<Corvane::MultiPacksItemMetaData>, Corvane::SkuAsset);
ENGINE_TYPE(Corvane::MultiPacksItemSkuAsset, Corvane::SkuAssetT<Corvane::MultiPacksItemMetaData>);

namespace Corvane {

void MultiPacksItemSkuAsset::SetMetaData(MultiPacksItemMetaData meta, SkuSpecification::SkuContext context) {
  // Stores the metadata first, since the picture and the count are both read from MetaData.
  SkuAssetT<MultiPacksItemMetaData>::SetMetaData(std::move(meta), context);
  // The event is raised in either case, so listeners also receive the fallback picture, which may
  // be null if none was set.
  OnPackImageSetEvent(_itemImageMap.Contains(MetaData.TextureName) ? _itemImageMap.Find(MetaData.TextureName)
                                                                   : _previewObject);
  if (_countText) _countText->SetText(std::to_string(MetaData.Count));
}

}  // namespace Corvane
