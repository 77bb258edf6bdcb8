#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "store/PurchaseButton.h"
#include "store/StoreInventory.h"

namespace Corvane {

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

  engine::Ref<PurchaseButton> _purchaseButton;
  SkuContainerType SkuType = SkuContainerType::Default;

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

  // Not sold out, the price button allows it and the tile is filled.
  bool IsPurchasable() const;
  const StoreSku& Offer() const { return _storeSku; }
  void SetLoading(StoreSku storeSku, bool loading);

  BOOST_DESCRIBE_CLASS(StoreSkuContainer, (engine::Behaviour), (_purchaseButton), (), ())

 private:
  StoreSku _storeSku;
  bool _isLoading = false;
};

}  // namespace Corvane
