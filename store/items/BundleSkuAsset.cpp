/*
 * Fills a bundle's tile from its record. SetMetaData stores the record, writes the total for the
 * crafting-material bundle and then chooses a picture; in the detail view it first sorts the
 * contents into groups and turns on their banners. A reward gets banners and picture, while other
 * contexts also get a title. The hero's name arrives later through a coroutine, so its banner is
 * visible before its text is set.
 */
#include "store/items/BundleSkuAsset.h"

#include <limits>

#include "app/WayriderContainer.h"
#include "common/DynamicRef.h"
#include "common/LocalizationSource.h"
#include "common/Wayrider.h"
#include "engine/TypeRegistration.h"
#include "store/StoreWidgets.h"
#include "store/items/SkuInfoAggregate.h"

ENGINE_TYPE(Corvane::SkuAssetT<Corvane::BundleMetaData>, Corvane::SkuAsset);
ENGINE_TYPE(Corvane::BundleSkuAsset, Corvane::SkuAssetT<Corvane::BundleMetaData>);
ENGINE_TYPE(Corvane::BundleSkuImageMap, engine::Behaviour);

namespace Corvane {

namespace {

using Harrowfen::Localization::LocalizationSource;

}  // namespace

void BundleSkuAsset::SetMetaData(BundleMetaData meta, SkuSpecification::SkuContext context) {
  // Must come first: meta is moved into the base call, so everything below reads the MetaData
  // member instead.
  SkuAssetT<BundleMetaData>::SetMetaData(std::move(meta), context);
  if (MetaData.Name == MultiMaterialBundleName) {
    int64_t total = 0;
    // Summed in 64 bits: two entries of 2,000,000,000 make 4,000,000,000, which is then shown as
    // 2,147,483,647.
    for (const SkuDescriptor& item : MetaData.Skus)
      total += Scripts::Rewards::SkuInfoAggregate::GetIntPropertyFromMeta("Count", &item, 0);
    // Capped so that many large entries never wrap negative.
    if (total > std::numeric_limits<int32_t>::max()) total = std::numeric_limits<int32_t>::max();
    StoreWidgets::SetText(_countText, std::to_string(total));
  }
  if (!_showDetailView) {
    ShowPicture(MetaData.Name, false);
    return;
  }
  // Replaces the groups of an earlier record. This has to precede FillBanners, which reads
  // _sortedData without checking that it is set.
  _sortedData.emplace(&MetaData);
  FillBanners();
  // A reward finds its picture by the bundle's name and leaves the title untouched; the other
  // contexts go on to use TextureName.
  if (context == SkuSpecification::SkuContext::Reward) {
    ShowPicture(MetaData.Name, true);
    return;
  }
  StoreWidgets::Show(_bundleTitle, true);
  StoreWidgets::SetText(_bundleTitleText, LocalizationSource::GetText(MetaData.DisplayNameLocKey.empty()
                                                                          ? DefaultBundleTitleLoc
                                                                          : MetaData.DisplayNameLocKey));
  ShowPicture(MetaData.TextureName, true);
}

// The detail flag matters only when the map lacks the name: it then selects which view's default
// is used. Without an image or a map the template's picture stays.
void BundleSkuAsset::ShowPicture(const std::string& name, bool detail) {
  if (!_backgroundImage || !_itemImageMap) return;
  const BundleToItemImageMap& map = _itemImageMap->ImageMap();
  engine::Ref<engine::Sprite> picture = map.Contains(name) ? map.Find(name)
                                        : detail           ? _itemImageMap->DefaultDetailBackground()
                                                           : _itemImageMap->DefaultBackground();
  _backgroundImage->SetSprite(picture);
}

// A banner shows the first entry of its group, except for cards, where the group is already a
// plain number.
void BundleSkuAsset::FillBanners() {
  const SortedBundleSkuData& data = *_sortedData;
  if (!data.Wayriders.empty()) {
    StoreWidgets::Show(_wayriderBanner, true);
    StartCoroutine(LoadWayriderInfo(data.Wayriders.front().Id));
  }
  if (!data.Gold.empty()) {
    StoreWidgets::Show(_goldBanner, true);
    StoreWidgets::SetText(_goldBannerText, std::to_string(data.Gold.front().Count));
  }
  if (!data.Gems.empty()) {
    StoreWidgets::Show(_gemsBanner, true);
    StoreWidgets::SetText(_gemsBannerText, std::to_string(data.Gems.front().Count));
  }
  if (!data.Packs.empty()) {
    StoreWidgets::Show(_packsBanner, true);
    StoreWidgets::SetText(_packsBannerText, std::to_string(data.Packs.front().Count));
  }
  if (data.Cards >= 1) {
    StoreWidgets::Show(_cardsBanner, true);
    StoreWidgets::SetText(_cardsBannerText, std::to_string(data.Cards));
  }
}

// Takes the id by value because the coroutine can outlive the call that started it, and a new
// record may replace the groups the id came from in the meantime.
engine::Routine BundleSkuAsset::LoadWayriderInfo(std::string wayriderId) {
  if (wayriderId.empty()) co_return;
  engine::Ref<WayriderContainer> heroes = DynamicRef<>::FindByType<WayriderContainer>();
  if (!heroes) co_return;
  auto model = heroes->GetWayriderAsync(wayriderId);
  co_await engine::EnumPtr(model);
  // Keeps the template's text and picture when the hero has no model.
  if (!model->Result()) co_return;
  // Looked up again because the container may have gone away during the wait.
  heroes = DynamicRef<>::FindByType<WayriderContainer>();
  if (!heroes) co_return;
  if (engine::Ref<WayriderInfo> info = heroes->TryGetWayriderInfo(wayriderId))
    StoreWidgets::SetText(_wayriderBannerText, LocalizationSource::GetText(info->NameKey));
}

void BundleSkuAsset::ToggleListView(bool displayListView) {
  StoreWidgets::Show(_bundleContentListContainer, displayListView);
}

}  // namespace Corvane
