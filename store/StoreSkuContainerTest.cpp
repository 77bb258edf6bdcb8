/*
 * Checks the tile's text and purchase rules first as static functions fed with hand-made offers,
 * then IsPurchasable on real tiles in the running application. The text tests install their own
 * localisation entries for their scope, so they do not depend on shipped texts. Each table case
 * adds its values to the trace, which tells a failing row from the others.
 */
#include "store/StoreSkuContainer.h"

#include <gtest/gtest.h>

#include "app/LocalizationTestSupport.h"
#include "engine/GameObject.h"
#include "engine/routine/Routine.h"
#include "rewards/MetaTestSupport.h"

namespace Corvane::Test {
namespace {

// Builds an offer with just the fields these rules read; the currency is Gems throughout, so the
// cases differ in asset, price and sold-out state.
StoreSku Offer(const char* uiAsset, int32_t price, bool soldOut = false) {
  StoreSku sku;
  sku.ID = "offer";
  sku.SkuData.UiAsset = uiAsset;
  sku.PriceCurrencyType = CurrencyType::Gems;
  sku.PriceCurrencyAmount = price;
  sku.SoldOut = soldOut;
  return sku;
}

TEST(StoreSkuContainerTest, SalesTextsTakeThePluralKeyAndFallBackToTheKey) {
  ScopedTextSource texts{{"pack_bundle", "{0} pack"},
                         {"pack_bundle_Plural", "{0} packs"},
                         {"two_args", "{0} of {1}"},
                         {"stray", "} {0}"},
                         {"no_count", "Packs"}};
  // An amount of 0 takes the singular key. "two_args" falls back because of its index 1 and
  // "stray" because of the single brace, while "no_count" is a valid format that merely ignores
  // the amount.
  struct Case {
    const char* key;
    int32_t amount;
    const char* expected;
  } cases[] = {
      {"pack_bundle", 1, "1 pack"},     {"pack_bundle", 3, "3 packs"}, {"pack_bundle", 0, "0 pack"},
      {"two_args", 1, "two_args"},      {"stray", 1, "stray"},         {"no_count", 1, "Packs"},
      {"missing", 2, "missing_Plural"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " x" + std::to_string(c.amount));
    EXPECT_EQ(StoreSkuContainer::FormatSalesText(c.key, c.amount), c.expected);
  }
}

TEST(StoreSkuContainerTest, PriceTextsShowSoldOutFreeOrTheCurrencySprite) {
  ScopedTextSource texts{{"store_sold_out", "Sold out"}, {"store_free_cost", "Free"}};
  // The price of 250 is there to show that the sold-out state wins over it.
  EXPECT_EQ(StoreSkuContainer::GetRichTextCurrencyString(Offer("CurrencySkuAsset", 250, true)), "Sold out");
  EXPECT_EQ(StoreSkuContainer::GetRichTextCurrencyString(Offer("CurrencySkuAsset", 0)), "Free");
  EXPECT_EQ(StoreSkuContainer::GetRichTextCurrencyString(Offer("CurrencySkuAsset", 250)),
            "<sprite=\"Custom\" name=\"Gems\"> 250");
}

TEST(StoreSkuContainerTest, OnlyFreeCardsAndCurrenciesAndCardOffersBuyWithoutAVisibleDialog) {
  // The pair of currency rows shows the effect of the price, 0 against 500; the card rows show
  // that price does not matter for cards. A bundle or a pack is not bought at once even when free.
  struct Case {
    const char* uiAsset;
    int32_t price;
    bool atOnce;
  } cases[] = {
      {"CurrencySkuAsset", 0, true},      {"CraftingCurrencySkuAsset", 0, true},
      {"SingleCardSkuAsset", 0, true},    {"SingleCardSkuAsset", 500, true},
      {"CurrencySkuAsset", 500, false},   {"BundleSkuAsset", 0, false},
      {"UnopenedPackSkuAsset", 0, false}, {"BundleSkuAsset", 500, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.uiAsset) + " " + std::to_string(c.price));
    EXPECT_EQ(StoreSkuContainer::ConfirmsAtOnce(Offer(c.uiAsset, c.price)), c.atOnce);
  }
}

TEST(StoreSkuContainerTest, ThePriceButtonSoundsInspectSoldOutOrPurchase) {
  // A card keeps the inspect sound even when sold out. For the currency, a price of 10 gives the
  // inspect sound and a price of 0 the purchase sound.
  struct Case {
    const char* uiAsset;
    int32_t price;
    bool soldOut;
    UIContext context;
  } cases[] = {
      {"SingleCardSkuAsset", 0, true, UIContext::InspectStore},
      {"CurrencySkuAsset", 10, true, UIContext::StoreSkuSoldOut},
      {"CurrencySkuAsset", 10, false, UIContext::InspectStore},
      {"CurrencySkuAsset", 0, false, UIContext::StoreSkuPurchaseSound},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.uiAsset) + " " + std::to_string(c.price) + (c.soldOut ? " sold out" : ""));
    EXPECT_EQ(PurchaseButton::SoundContext(Offer(c.uiAsset, c.price, c.soldOut)), c.context);
  }
}

// Tiles in the running application.
class StoreTileTest : public MetaTest {
 protected:
  StoreTileTest() : MetaTest(GatewayLink::InMemory) {}
};

TEST_F(StoreTileTest, SoldOutNegativelyPricedOrLoadingOffersIgnoreTaps) {
  struct Case {
    const char* name;
    StoreSku offer;
    bool loading;
    bool purchasable;
  } cases[] = {
      {"priced", Offer("CurrencySkuAsset", 10), false, true},
      {"free", Offer("CurrencySkuAsset", 0), false, true},
      {"sold out", Offer("CurrencySkuAsset", 10, true), false, false},
      {"negative price", Offer("CurrencySkuAsset", -1), false, false},
      {"still loading", Offer("CurrencySkuAsset", 10), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new tile per case keeps the offer, the flag and the listener of one row out of the next.
    engine::Ref<engine::GameObject> g = engine::GameObject::Create("Tile");
    auto tile = g->AddComponent<StoreSkuContainer>();
    tile->_purchaseButton = g->AddComponent<PurchaseButton>();
    std::string price;
    // Subscribed before the fill starts, or the price text could be sent with nobody listening.
    tile->_purchaseButton->OnCurrencyPriceTextSet.Add(this, [&](const std::string& t) { price = t; });
    engine::Routine fill = tile->_purchaseButton->SetStoreData(c.offer, true);
    tile->StartCoroutine(std::move(fill));
    // Gives the tile its offer and loading state directly, so the rule is tested without the
    // complete fill of SetStoreData.
    tile->SetLoading(c.offer, c.loading);
    EXPECT_EQ(tile->IsPurchasable(), c.purchasable);
    // Refused offers still show a price text. No frames are pumped before this check, so the text
    // has to be sent before the fill first suspends.
    EXPECT_FALSE(price.empty());
  }
}

}  // namespace
}  // namespace Corvane::Test
