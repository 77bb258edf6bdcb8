#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <boost/describe/class.hpp>

#include <functional>
#include <memory>
#include <vector>

#include "common/GameConstants.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "store/PurchaseButton.h"
#include "store/StoreInventory.h"
#include "tutorial/FeatureControl.h"

namespace Corvane {

class StoreConfirmationDialog;
class BundleConfirmationDialog;
class ICardVariantData;
class InspectViewDialog;

// Sale-type pictures by texture name, as templates store them: parallel
// lists; the first entry of a name wins.
struct SaleTypeToTextureMap {
  struct TextureInfo {
    engine::Ref<engine::Texture> Texture;
    engine::Rect UvRect{0, 0, 1, 1};
  };
  std::vector<std::string> Keys;
  std::vector<TextureInfo> Values;
  const TextureInfo* Find(const std::string& key) const;
};

// One offer of the store on a tile: its texts and price, and the rules of a
// tap. Main thread only.
class StoreSkuContainer : public engine::Behaviour {
 public:
  enum class SkuContainerType : int32_t { Default = 0, Bundle = 1 };
  BOOST_DESCRIBE_NESTED_ENUM(SkuContainerType, Default, Bundle)

  static constexpr const char* BundleSkuAsset = "BundleSkuAsset";
  static constexpr const char* SingleCardSkuAsset = "SingleCardSkuAsset";
  static constexpr const char* CurrencySkuAsset = "CurrencySkuAsset";
  static constexpr const char* CraftingCurrencySkuAsset = "CraftingCurrencySkuAsset";
  static constexpr const char* PluralSuffix = "_Plural";

  engine::Event<engine::Ref<engine::Sprite>> OnRarityBackgroundSet;
  engine::Event<engine::Ref<engine::Texture>> OnStoreTypeImageSet;
  engine::Event<engine::Rect> OnStoreTypeImageRectSet;
  engine::Event<const std::string&> OnStoreTypeTextSet;
  engine::Event<const std::string&> OnCornerBannerTextSet;

  std::vector<GameConstants::Rarity>
      _backgroundRarities;  // with _backgroundImages: the background per rarity
  std::vector<engine::Ref<engine::Sprite>> _backgroundImages;
  SaleTypeToTextureMap _typeTextureMap;
  engine::Ref<engine::Sprite> _defaultBackground;
  engine::Ref<engine::RectTransform> _cornerBanner;
  engine::Ref<engine::RectTransform> _previewLocation;
  engine::Ref<engine::Image> _saleImage;
  engine::Ref<engine::TextGraphic> _saleText;
  engine::Ref<PurchaseButton> _purchaseButton;
  engine::Ref<FeatureItemControl> _control;  // optional: the tutorial's gate of the tile
  engine::Ref<StoreConfirmationDialog> _confirmationDialogPrefab;
  engine::Ref<BundleConfirmationDialog> _bundleConfirmationDialog;
  std::vector<std::string> _uiAssetSalesTextBlacklist;
  std::vector<std::string> _uiAssetUseCustomSkuPrefab;
  SkuContainerType SkuType = SkuContainerType::Default;

  // Fills the tile for the offer; every fill sets the tap action, the
  // background, the texts, the pictures, the badge and the price anew.
  engine::Routine SetStoreData(StoreSku storeSku);
  // The tile's tap: its replacement action when set, else OnPurchaseItem.
  void OnPurchaseClicked();
  // Opens the confirmation for the offer (bought at once where
  // ConfirmsAtOnce says so); nothing when the tile refuses purchases.
  void OnPurchaseItem();
  void OnBundlePurchaseClicked();
  // The replacement tap action (a single card's inspect view).
  void SetClickHandler(std::function<void()> handler) { _storeItemClickHandler = std::move(handler); }
  // The confirmation dialog the last purchase opened; none before one.
  const engine::Ref<StoreConfirmationDialog>& LastConfirmation() const { return _lastConfirmation; }

  // The localised text of the key (with "_Plural" for 2 or more) filled with
  // the amount; the key itself when the text is no format of one argument.
  static std::string FormatSalesText(const std::string& text, int32_t amount);
  // The sold-out text, the free text for a price of 0, else the currency as
  // an inline sprite followed by the amount. A negative price from the
  // server is shown as it is and can never be bought.
  static std::string GetRichTextCurrencyString(const StoreSku& storeSku);
  static std::string GetSoldOutString();
  // Whether a tap on an offer buys at once, without the player seeing the
  // confirmation: free offers of cards and currencies, and card offers (they
  // are confirmed in their inspect view).
  static bool ConfirmsAtOnce(const StoreSku& storeSku);

  // The inspect view of a single-card offer: the card, its collection
  // details, the price as the buy action (which confirms at once) and the
  // card's tooltips; then the card's frame swap answers taps.
  static engine::Routine BuildStoreInspect(engine::Ref<InspectViewDialog> view,
                                           engine::Ref<StoreSkuContainer> container,
                                           std::shared_ptr<ICardVariantData> card);

  // Not sold out, the tutorial does not hold it back, the price button
  // allows it and the tile is filled.
  bool IsPurchasable() const;
  const StoreSku& Offer() const { return _storeSku; }
  void SetLoading(StoreSku storeSku, bool loading);

  BOOST_DESCRIBE_CLASS(StoreSkuContainer, (engine::Behaviour),
                       (_backgroundRarities, _backgroundImages, _defaultBackground, _cornerBanner,
                        _previewLocation, _saleImage, _saleText, _purchaseButton, _control,
                        _confirmationDialogPrefab, _bundleConfirmationDialog, _uiAssetSalesTextBlacklist,
                        _uiAssetUseCustomSkuPrefab),
                       (), ())

 protected:
  // A button on the tile's object is the tile's tap.
  void Start() override;

 private:
  void SetBadge(const std::string& badge);
  // Shows the confirmation; with allowAtOnce the offers that buy without
  // a visible dialog are bought at once.
  void OpenConfirmation(bool allowAtOnce);
  // Opens the inspect view of the offered card with a blurred background.
  void OpenCardInspect(std::string cardId, std::string variationId);

  StoreSku _storeSku;
  bool _isLoading = false;
  std::function<void()> _storeItemClickHandler;
  engine::Ref<engine::TextGraphic> _cornerBannerText;
  engine::Ref<StoreConfirmationDialog> _lastConfirmation;
};

}  // namespace Corvane
