#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "store/StoreConfirmationDialog.h"
#include "store/items/SortedBundleSkuData.h"

namespace Corvane {

class WayriderSelectionInspectDialog;

// One line of a bundle's contents: the item's name and its count.
class BundleConfirmationItemText : public engine::Behaviour {
 public:
  engine::Ref<engine::TextGraphic> ItemNameText;
  engine::Ref<engine::TextGraphic> ItemCountText;

  BOOST_DESCRIBE_CLASS(BundleConfirmationItemText, (engine::Behaviour), (ItemNameText, ItemCountText), (), ())
};

// The portrait of the hero a bundle grants; a tap inspects the hero.
class BundleConfirmationWrPortrait : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> WrPortrait;
  engine::Ref<WayriderSelectionInspectDialog> _wrInspectDialog;
  std::string wrId;

  void Init(engine::Ref<engine::Sprite> portraitSprite, const std::string& wayriderId);
  void InspectWayrider();

  BOOST_DESCRIBE_CLASS(BundleConfirmationWrPortrait, (engine::Behaviour),
                       (WrPortrait, _wrInspectDialog, wrId), (), ())

 protected:
  // A button on the portrait's object is its tap.
  void Start() override;
};

// The confirmation of a bundle: its display art, one line per kind of
// content (gems, gold, packs and the random cards by rarity), the portrait
// of its first hero, one slot per face-up card with its count, its own
// description and help link, and the price. Main thread only.
class BundleConfirmationDialog : public StoreConfirmationDialogBase {
 public:
  static constexpr const char* StoreGem = "storeGem";
  static constexpr const char* Gold = "gold";
  static constexpr const char* PacksStoreSection = "Packs_StoreSection";
  static constexpr const char* RandomMythicCard = "randomMythicCard";
  static constexpr const char* RandomEpicCard = "randomEpicCard";
  static constexpr const char* RandomRareCard = "randomRareCard";
  static constexpr const char* RandomCommonCard = "randomCommonCard";

  // A face-up card of the bundle as its slot shows it.
  struct CardPreview {
    std::string Id;
    std::string Variant;
    int32_t Count = 0;
  };

  engine::Ref<engine::GameObject> _headerArtLocation;
  engine::Ref<engine::GameObject> _contentTransform;
  engine::Ref<BundleConfirmationItemText> _textObjectPrefab;
  engine::Ref<BundleConfirmationWrPortrait> _wrPortraitPrefab;
  // A card slot: its BundleConfirmationItemText, when it has one, shows the
  // card and its count.
  engine::Ref<engine::GameObject> _cardPreviewPrefab;
  engine::Ref<engine::GameObject> _gridTransform;

  // On the template: shows a copy for the offer; it fills itself when it
  // starts. None without a dialog stack.
  engine::Ref<BundleConfirmationDialog> Show(const StoreSku& sku) const;
  // The face-up cards grouped by id in order of first appearance.
  static std::vector<CardPreview> GroupFaceUpCards(const std::vector<SingleCardMetaData>& cards);
  bool Filled() const { return _filled; }

  BOOST_DESCRIBE_CLASS(BundleConfirmationDialog, (StoreConfirmationDialogBase),
                       (_headerArtLocation, _contentTransform, _textObjectPrefab, _wrPortraitPrefab,
                        _cardPreviewPrefab, _gridTransform),
                       (), ())

 protected:
  void Start() override;

 private:
  engine::Routine Fill();
  void AddTextRow(const char* titleKey, int32_t count);
  engine::Routine AddHeroPortrait(std::string wayriderId);

  std::optional<SortedBundleSkuData> _sortedData;
  bool _filled = false;
};

}  // namespace Corvane
