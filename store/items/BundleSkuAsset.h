#pragma once

#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "store/items/SkuAsset.h"
#include "store/items/SkuSpriteMap.h"
#include "store/items/SortedBundleSkuData.h"

namespace Corvane {

// Picture name to picture; shared by the bundle, league-chest and pack items.
using BundleToItemImageMap = SkuSpriteMap<std::string>;

// The pictures of the bundle items, with the fallbacks of both views.
class BundleSkuImageMap : public engine::Behaviour {
 public:
  BundleToItemImageMap _itemImageMap;
  engine::Ref<engine::Sprite> _defaultBackground;
  engine::Ref<engine::Sprite> _defaultDetailBackground;

  const BundleToItemImageMap& ImageMap() const { return _itemImageMap; }
  engine::Ref<engine::Sprite> DefaultBackground() const { return _defaultBackground; }
  engine::Ref<engine::Sprite> DefaultDetailBackground() const { return _defaultDetailBackground; }

  BOOST_DESCRIBE_CLASS(BundleSkuImageMap, (engine::Behaviour), (_defaultBackground, _defaultDetailBackground),
                       (), ())
};

// A bundle of items: a plain picture, or a detail view with a title and one
// banner per content group (hero, gold, gems, packs, cards), each shown only
// when its group is not empty; a bundle of crafting materials shows their
// total. Main thread only.
class BundleSkuAsset : public SkuAssetT<BundleMetaData> {
 public:
  static constexpr const char* DefaultBundleTitleLoc = "special_offer_desc";
  static constexpr const char* MultiMaterialBundleName = "MultiColorVexil";

  bool _showDetailView = false;
  engine::Ref<engine::TextGraphic> _countText;  // may be absent
  engine::Ref<engine::Image> _backgroundImage;
  engine::Ref<engine::GameObject> _bundleTitle;
  engine::Ref<engine::TextGraphic> _bundleTitleText;
  engine::Ref<engine::GameObject> _wayriderBanner;
  engine::Ref<engine::TextGraphic> _wayriderBannerText;
  engine::Ref<engine::Image> _wayriderBannerImage;
  engine::Ref<engine::GameObject> _goldBanner;
  engine::Ref<engine::TextGraphic> _goldBannerText;
  engine::Ref<engine::GameObject> _gemsBanner;
  engine::Ref<engine::TextGraphic> _gemsBannerText;
  engine::Ref<engine::GameObject> _packsBanner;
  engine::Ref<engine::TextGraphic> _packsBannerText;
  engine::Ref<engine::GameObject> _cardsBanner;
  engine::Ref<engine::TextGraphic> _cardsBannerText;
  engine::Ref<BundleSkuImageMap> _itemImageMap;
  engine::Ref<engine::GameObject> _bundleContentListContainer;
  engine::Ref<engine::RectTransform> CornerBanner;
  engine::Ref<engine::TextGraphic> CornerBannerText;

  using SkuAssetT<BundleMetaData>::SetMetaData;
  void SetMetaData(BundleMetaData meta, SkuSpecification::SkuContext context) override;
  void ToggleListView(bool displayListView);
  // The groups of the detail view; none before a detail view was filled.
  const std::optional<SortedBundleSkuData>& SortedData() const { return _sortedData; }

  BOOST_DESCRIBE_CLASS(BundleSkuAsset, (SkuAsset),
                       (_showDetailView, _countText, _backgroundImage, _bundleTitle, _bundleTitleText,
                        _wayriderBanner, _wayriderBannerText, _wayriderBannerImage, _goldBanner,
                        _goldBannerText, _gemsBanner, _gemsBannerText, _packsBanner, _packsBannerText,
                        _cardsBanner, _cardsBannerText, _itemImageMap, _bundleContentListContainer,
                        CornerBanner, CornerBannerText),
                       (), ())

 private:
  void FillBanners();
  engine::Routine LoadWayriderInfo(std::string wayriderId);
  void ShowPicture(const std::string& name, bool detail);

  std::optional<SortedBundleSkuData> _sortedData;
};

}  // namespace Corvane
