/*
 * Tests the item displays and the helpers that feed them: merging crafting items, sorting a
 * bundle's contents, and what a display shows, hides or raises once it gets a record. Display
 * tests build components in code through Asset and Child, hand them JSON or typed records, then
 * drive frames with RunUntil, Pass or Frame and read texts, sprites and active flags back. The
 * fixture runs on an in-memory gateway, and SingleCardItemTest adds a collection store to it.
 * Several tests first set the opposite state or a marker text, so that a display which does
 * nothing would fail.
 */
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/Localization.h"
#include "audio/MultiCardPresentationVOManager.h"
#include "battle/scene/hero/AnimationEventComponents.h"
#include "cards/view/CardLoader.h"
#include "cards/view/CardViewTestSupport.h"
#include "collection/CardCollectionViewModel.h"
#include "collection/CraftingViewModel.h"
#include "common/LocalizationSource.h"
#include "decks/DeckEditCardSlot.h"
#include "decks/DeckViewModel.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "platform/json/Json.h"
#include "rewards/InfluenceMeter.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/MetaTestSupport.h"
#include "rewards/RewardCurrencyDisplay.h"
#include "store/items/BundleSkuAsset.h"
#include "store/items/CraftingCurrencySkuAsset.h"
#include "store/items/CurrencySkuAsset.h"
#include "store/items/InfluenceSkuAsset.h"
#include "store/items/LeagueChestSkuAsset.h"
#include "store/items/MultiPacksForgeInspect.h"
#include "store/items/PackSkuAssets.h"
#include "store/items/RevealedCardSkuAsset.h"
#include "store/items/SingleCardSkuAsset.h"
#include "store/items/SingleCardSkuAssetPreview.h"
#include "store/items/SkuAggregateInfoFactory.h"
#include "store/items/SortedBundleSkuData.h"
#include "store/items/UnknownCardSkuAsset.h"
#include "store/items/WayriderSkuAsset.h"
#include "tools/gateway/CollectionStore.h"
#include "ui/RaycastTarget.h"

namespace Corvane::Test {
namespace {

using Context = SkuSpecification::SkuContext;
using Harrowfen::Localization::LocalizationSource;
namespace pj = platform::json;
namespace json = boost::json;

// A descriptor with the two fields the tests vary. Malformed meta text makes json::parse throw, so
// a typo fails the test at once.
SkuDescriptor Item(const std::string& uiAsset, const std::string& meta) {
  SkuDescriptor sku;
  sku.UiAsset = uiAsset;
  sku.MetaData = json::parse(meta);
  return sku;
}

// All items get the same name, so a merged name of "Vexil" must have come from the items and not
// from a constant of the factory.
LockerItem Locker(std::string id, const std::string& meta) {
  LockerItem item;
  item.LockerId = std::move(id);
  item.Sku = Item("CraftingCurrencySkuAsset", meta);
  item.Sku.Name = "Vexil";
  return item;
}

// Each call makes a new object, so comparing references tells which picture a display chose.
engine::Ref<engine::Sprite> NewSprite() { return engine::DataAsset::CreateInstance<engine::Sprite>(); }

// Display assets on objects of their own, with the view models' services.
class SkuItemsTest : public MetaTest {
 protected:
  SkuItemsTest() : MetaTest(GatewayLink::InMemory) {}
  template <class T>
  engine::Ref<T> Asset() {
    return engine::GameObject::Create(typeid(T).name())->AddComponent<T>();
  }
  template <class T>
  engine::Ref<T> Child(engine::Component& owner, const char* name) {
    engine::Ref<engine::GameObject> child = engine::GameObject::Create(name);
    // The parent is set before the component is added, so the component starts out inside its
    // owner.
    child->transform().SetParent(&owner.transform());
    return child->AddComponent<T>();
  }
};

TEST(SkuAggregateInfoFactoryTest, CraftingItemsMergeByMaterial) {
  using Factory = SkuAggregateInfoFactory;
  const auto one = Factory::Create({Locker("a", R"({"CraftingCurrencyIntId":3,"Count":10})")});
  EXPECT_FALSE(one) << "one item is shown on its own";

  // The second item writes its numbers as strings, which the integer lookup also reads: both are
  // material 3, and 10 + 5 = 15.
  const auto single = Factory::Create({Locker("a", R"({"CraftingCurrencyIntId":3,"Count":10})"),
                                       Locker("b", R"({"CraftingCurrencyIntId":"3","Count":"5"})")});
  ASSERT_TRUE(single);
  EXPECT_EQ(single->UiAsset, "SingleCraftingCurrencySkuAggregateAsset");
  EXPECT_EQ(single->Name, "Vexil");
  EXPECT_EQ(single->Ids, (std::vector<std::string>{"a", "b"}));
  const auto meta =
      pj::FromValue<Scripts::Rewards::CraftingCurrencySku::CraftingCurrencyMetaAggregate>(single->MetaData);
  EXPECT_EQ(meta.Count, 15);
  EXPECT_EQ(static_cast<int32_t>(meta.Currency), 3);

  // Materials 0, 2 and 2 are mixed but within 0 to 5: slot 0 gets 1, slot 2 gets 2 + 3 = 5, and
  // the total is 6.
  const auto multi = Factory::Create({Locker("a", R"({"CraftingCurrencyIntId":0,"Count":1})"),
                                      Locker("b", R"({"CraftingCurrencyIntId":2,"Count":2})"),
                                      Locker("c", R"({"CraftingCurrencyIntId":2,"Count":3})")});
  ASSERT_TRUE(multi);
  EXPECT_EQ(multi->UiAsset, "MultiCraftingCurrencySkuAggregateAsset");
  EXPECT_EQ(multi->Name, "MultiColorVexil");
  EXPECT_EQ(multi->Ids, (std::vector<std::string>{"a", "b", "c"}));
  const json::object& m = multi->MetaData.as_object();
  EXPECT_EQ(m.at("Count"), 6);
  EXPECT_EQ(m.at("Name"), "MultiColorVexil");
  EXPECT_EQ(m.at("CurrencyProgress"), json::parse("[1,0,5,0,0,0]"));
  EXPECT_EQ(m.at("CurrencyTypes").as_array().size(), 3u);
  for (const auto& type : m.at("CurrencyTypes").as_array())
    EXPECT_EQ(type, static_cast<int>(CurrencyType::Aether));

  EXPECT_FALSE(Factory::Create(
      {Locker("a", R"({"CraftingCurrencyIntId":2})"), Locker("b", R"({"CraftingCurrencyIntId":7})")}))
      << "material 7 cannot join a mixed item";
  // One item has a meta object without an id, the other none at all. Both read -1, and the
  // single-material test comes before the range test.
  const auto unnumbered = Factory::Create({Locker("a", R"({"Count":1})"), Locker("b", "null")});
  ASSERT_TRUE(unnumbered) << "items without a material merge as material -1";
  EXPECT_EQ(unnumbered->UiAsset, "SingleCraftingCurrencySkuAggregateAsset");

  // The sum, 4294967294, would be -2 if wrapped to 32 bits; it is capped to 2147483647 instead.
  const auto huge = Factory::Create({Locker("a", R"({"CraftingCurrencyIntId":1,"Count":2147483647})"),
                                     Locker("b", R"({"CraftingCurrencyIntId":1,"Count":2147483647})")});
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->MetaData.as_object().at("Count"), 2147483647) << "a total never wraps negative";
}

TEST(SortedBundleSkuDataTest, ItemsSortIntoTheirGroupsInBundleOrder) {
  BundleMetaData bundle;
  // The list mixes near misses with plain entries: a currency type given as a number, a second
  // hero with another Type, a card whose rarities list two values, and a pack count written as
  // text.
  bundle.Skus = {
      Item("CurrencySkuAsset", R"({"CurrencyType":"Gold","Count":100})"),
      Item("CurrencySkuAsset", R"({"CurrencyType":"Gold","Count":50})"),
      Item("CurrencySkuAsset", R"({"CurrencyType":1,"Count":7})"),
      Item("CurrencySkuAsset", R"({"CurrencyType":"Gems","Count":30})"),
      Item("SingleCardSkuAsset", R"({"Id":"c1"})"),
      Item("SingleCardSkuAsset", R"({"Id":"c2"})"),
      Item("UnknownCardSkuAsset", R"({"Rarities":["Rare"]})"),
      Item("UnknownCardSkuAsset", R"({"Rarities":["Rare"]})"),
      Item("UnknownCardSkuAsset", R"({"Rarities":["Epic","Common"]})"),
      Item("WayriderSkuAsset", R"({"Type":"WayriderMetaData","Id":"hero-1"})"),
      Item("WayriderSkuAsset", R"({"Type":"WayriderSkuMetaData","Id":"hero-2"})"),
      Item("MultiPacksItemSkuAsset", R"({"Count":"4"})"),
      Item("CraftingCurrencySkuAsset", R"({"CraftingCurrencyIntId":2,"Count":4})"),
  };
  const SortedBundleSkuData sorted(&bundle);
  ASSERT_EQ(sorted.Gold.size(), 2u);
  EXPECT_EQ(sorted.Gold[0].Count, 100);
  ASSERT_EQ(sorted.Gems.size(), 1u) << "a currency type written as a number is no gems";
  EXPECT_EQ(sorted.Gems[0].Count, 30);
  // Both hero items name the same display; the Type in their meta decides, and just
  // "WayriderMetaData" is taken.
  ASSERT_EQ(sorted.Wayriders.size(), 1u);
  EXPECT_EQ(sorted.Wayriders[0].Id, "hero-1");
  ASSERT_EQ(sorted.Packs.size(), 1u);
  EXPECT_EQ(sorted.Packs[0].Count, 4);
  EXPECT_EQ(sorted.FaceupCards.size(), 2u);
  EXPECT_EQ(sorted.Cards, 5);
  // The two single-rarity items count as rare; the third goes to epic, its first rarity.
  EXPECT_EQ(sorted.RareCount, 2);
  EXPECT_EQ(sorted.EpicCount, 1);
  EXPECT_EQ(sorted.CommonCount, 0) << "only the first rarity counts";
  EXPECT_EQ(sorted.MythicCount, 0);

  // A null bundle is accepted input and reads as an empty one.
  const SortedBundleSkuData none(nullptr);
  EXPECT_TRUE(none.Gold.empty());
  EXPECT_EQ(none.Cards, 0);
}

TEST_F(SkuItemsTest, BundlesShowTheirBannersTitlesAndPictures) {
  auto bundle = Asset<BundleSkuAsset>();
  bundle->_showDetailView = true;
  bundle->_backgroundImage = Child<engine::Image>(*bundle, "Background");
  bundle->_bundleTitle = engine::GameObject::Create("Title");
  // The title and the banners start hidden, so a visible one afterwards must have been switched on
  // by SetMetaData.
  bundle->_bundleTitle->SetActive(false);
  bundle->_bundleTitleText = bundle->_bundleTitle->AddComponent<engine::UiMeshText>();
  bundle->_goldBanner = engine::GameObject::Create("Gold");
  bundle->_goldBanner->SetActive(false);
  bundle->_goldBannerText = bundle->_goldBanner->AddComponent<engine::UiMeshText>();
  bundle->_cardsBanner = engine::GameObject::Create("Cards");
  bundle->_cardsBanner->SetActive(false);
  bundle->_cardsBannerText = bundle->_cardsBanner->AddComponent<engine::UiMeshText>();
  bundle->_gemsBanner = engine::GameObject::Create("Gems");
  bundle->_gemsBanner->SetActive(false);
  bundle->_itemImageMap = Child<BundleSkuImageMap>(*bundle, "Pictures");
  // The two names lead to different sprites, so the checks can tell a lookup by Name from one by
  // TextureName.
  const auto byName = NewSprite(), byTexture = NewSprite();
  bundle->_itemImageMap->_itemImageMap.Set("starter", byName);
  bundle->_itemImageMap->_itemImageMap.Set("starter_tex", byTexture);
  bundle->_itemImageMap->_defaultBackground = NewSprite();
  bundle->_itemImageMap->_defaultDetailBackground = NewSprite();

  BundleMetaData meta;
  meta.Name = "starter";
  meta.TextureName = "starter_tex";
  meta.DisplayNameLocKey = "starter_title";
  meta.Skus = {Item("CurrencySkuAsset", R"({"CurrencyType":"Gold","Count":100})"),
               Item("CurrencySkuAsset", R"({"CurrencyType":"Gold","Count":50})"),
               Item("SingleCardSkuAsset", R"({"Id":"c1"})"),
               Item("UnknownCardSkuAsset", R"({"Rarities":["Epic"]})")};

  bundle->SetMetaData(meta, Context::Reward);
  EXPECT_EQ(bundle->_backgroundImage->sprite(), byName) << "rewards show the picture of the name";
  EXPECT_FALSE(bundle->_bundleTitle->activeSelf()) << "and no title";
  EXPECT_TRUE(bundle->_goldBanner->activeSelf());
  EXPECT_EQ(bundle->_goldBannerText->text(), "100") << "the first gold item";
  EXPECT_TRUE(bundle->_cardsBanner->activeSelf());
  // One named card and one face-down card make 2.
  EXPECT_EQ(bundle->_cardsBannerText->text(), "2");
  EXPECT_FALSE(bundle->_gemsBanner->activeSelf()) << "an empty group shows no banner";

  // The same record and component are used again with another context, so the change of picture
  // and title comes from the context alone.
  bundle->SetMetaData(meta, Context::Store);
  EXPECT_EQ(bundle->_backgroundImage->sprite(), byTexture) << "the store shows the texture's picture";
  EXPECT_TRUE(bundle->_bundleTitle->activeSelf());
  EXPECT_EQ(bundle->_bundleTitleText->text(), LocalizationSource::GetText("starter_title"));

  // Without a title key the general offer text is shown, and a texture name that is not in the map
  // gives the detail view's default background.
  meta.DisplayNameLocKey.clear();
  meta.TextureName = "unknown";
  bundle->SetMetaData(meta, Context::Store);
  EXPECT_EQ(bundle->_bundleTitleText->text(), LocalizationSource::GetText("special_offer_desc"));
  EXPECT_EQ(bundle->_backgroundImage->sprite(), bundle->_itemImageMap->_defaultDetailBackground);

  // Outside the detail view the other default is used. Name is changed as well, so neither name
  // finds a picture.
  bundle->_showDetailView = false;
  meta.Name = "unknown";
  bundle->SetMetaData(meta, Context::Store);
  EXPECT_EQ(bundle->_backgroundImage->sprite(), bundle->_itemImageMap->_defaultBackground);
}

TEST_F(SkuItemsTest, AMaterialBundleShowsTheTotalOfItsCounts) {
  auto bundle = Asset<BundleSkuAsset>();
  bundle->_countText = Child<engine::UiMeshText>(*bundle, "Count");
  // The counts are 10, the text "5" and an absent one, which adds nothing: 15. The entries name no
  // display asset, so the sum cannot depend on one.
  bundle->SetMetaData(json::parse(R"({"Name":"MultiColorVexil","Skus":[{"MetaData":{"Count":10}},)"
                                  R"({"MetaData":{"Count":"5"}},{"MetaData":{}}]})"),
                      Context::Store);
  EXPECT_EQ(bundle->_countText->text(), "15");
}

TEST_F(SkuItemsTest, CurrencyIconsFollowTheAmountThresholds) {
  const auto small = NewSprite(), large = NewSprite(), texture = NewSprite(), fallback = NewSprite();
  // The gold map has thresholds 10 and 100, and an amount is expected to take the first one it
  // does not exceed: 10 still gives the small icon, 11 the large one, and 5000, above both, keeps
  // the largest. XP is given a texture and a filled gold map, yet it shows the texture only with
  // the base icon switched on.
  struct Case {
    const char* name;
    CurrencyType type;
    int32_t count;
    bool thresholds;
    bool textured;
    bool baseIcon;
    engine::Ref<engine::Sprite> expected;
  } cases[] = {
      {"0 takes the lowest", CurrencyType::Gold, 0, true, false, false, small},
      {"at a threshold", CurrencyType::Gold, 10, true, false, false, small},
      {"between", CurrencyType::Gold, 11, true, false, false, large},
      {"above all takes the largest", CurrencyType::Gold, 5000, true, false, false, large},
      {"empty map, textured", CurrencyType::Gems, 5, false, true, false, texture},
      {"empty map, no texture", CurrencyType::Gems, 5, false, false, false, fallback},
      {"XP has no threshold map", CurrencyType::XP, 5, true, true, false, fallback},
      {"XP base icon", CurrencyType::XP, 5, true, true, true, texture},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto asset = Asset<CurrencySkuAsset>();
    asset->_defaultIcon = fallback;
    asset->_displayBaseIcon = c.baseIcon;
    if (c.textured) asset->_textureMap.Set(c.type, texture);
    if (c.thresholds) {
      // The higher threshold is set first, so picking by insertion order would fail the low
      // amounts.
      asset->_goldIconSpriteMap.Set(100, large);
      asset->_goldIconSpriteMap.Set(10, small);
    }
    engine::Ref<engine::Sprite> shown;
    asset->OnSmallTextureSet.Add(this, [&](const engine::Ref<engine::Sprite>& s) { shown = s; });
    CurrencyMetaData meta;
    meta.CurrencyType = c.type;
    meta.Count = c.count;
    asset->SetMetaData(meta, Context::Store);
    EXPECT_EQ(shown, c.expected);
  }
}

TEST_F(SkuItemsTest, ACurrencyRewardRunsTheBalanceFromBeforeTheClaimToTheWallet) {
  Add<InventoryViewModel>();
  // The wallet already holds the gain, so the starting balance is the wallet less the gain: 1100 -
  // 100 = 1000, and 1100 - 1100 = 0. A gain of 2000 would start at -900, so the balance is left
  // unfilled.
  struct Case {
    const char* name;
    int32_t gained;
    int64_t wallet;
    std::string before, after;  // the balance text when filled and after the count
  } cases[] = {
      {"100 gold with 1100 after the claim", 100, 1100, "1000", "1100"},
      {"the whole wallet", 1100, 1100, "0", "1100"},
      {"more than the wallet: shown, never filled", 2000, 1100, "unfilled", "unfilled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The wallet is read, changed in one field and written back, so its other fields stay as the
    // store had them.
    json::object wallet = store.Get("wallet").as_object();
    wallet["currencyCoins"] = c.wallet;
    store.Set("wallet", wallet);
    auto asset = Asset<CurrencySkuAsset>();
    asset->_showCurrencyDisplay = true;
    auto display = Child<RewardCurrencyDisplay>(*asset, "Balance");
    // Hidden at first, so that its becoming active marks the moment the display has been prepared.
    display->gameObject().SetActive(false);
    display->_gainedText = Child<engine::Text>(*display, "Gained");
    display->_inventoryText = Child<engine::Text>(*display, "Total");
    // A marker text: still finding it later shows that the balance was not written.
    display->_inventoryText->SetText("unfilled");
    asset->_currencyDisplay = display;
    asset->_particleCoinSystem = Child<engine::ParticleSystem>(*asset, "Coins");
    asset->_particleCoinSystem->main().duration = 1.0f;
    CurrencyMetaData meta;
    meta.CurrencyType = CurrencyType::Gold;
    meta.Count = c.gained;
    asset->SetMetaData(meta, Context::Reward);
    engine::RoutineHandle run = asset->StartCoroutine(asset->OnAddToInventory({}, {}));
    ASSERT_TRUE(RunUntil([&] { return display->gameObject().activeSelf(); }));
    EXPECT_EQ(display->_inventoryText->text(), c.before);
    if (c.before != "unfilled") {
      EXPECT_EQ(display->_gainedText->text(), std::to_string(c.gained) + " rewardCurrency_Gold");
    }
    ASSERT_TRUE(RunUntil([&] { return !run.running(); }));
    EXPECT_EQ(display->_inventoryText->text(), c.after);
  }
}

TEST_F(SkuItemsTest, ACardPreviewCountsAtLeastOneAndOpensAnInspectOnlyInAnEventsInspect) {
  // The count 0 is the edge case: it shows as 1, while 2 and 3 are shown as they are. The forge
  // cases get no inspect action; the run-based event's inspect view does.
  struct Case {
    int32_t count;
    Context context;
    const char* shown;
    bool inspects;
  } cases[] = {
      {0, Context::Forge, "1", false},
      {3, Context::Forge, "3", false},
      {2, Context::RunBasedEventInspect, "2", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    auto preview = Asset<SingleCardSkuAssetPreview>();
    preview->_cardSlot = Child<DeckEditCardSlot>(*preview, "Slot");
    preview->_countText = Child<engine::Text>(*preview, "Count");
    SingleCardMetaData meta;
    meta.Id = "c1";
    meta.VariationId = "Foil";
    meta.Count = c.count;
    preview->SetMetaData(meta, c.context);
    EXPECT_EQ(preview->_countText->text(), c.shown);
    EXPECT_EQ(preview->_cardSlot->HasInspectAction(), c.inspects);
    EXPECT_TRUE(preview->MetaData.Id.empty()) << "the preview keeps no copy of the record";
  }
}

TEST_F(SkuItemsTest, HeroCurrencyShowsNoAmountAndALargeIcon) {
  auto asset = Asset<CurrencySkuAsset>();
  std::vector<std::string> counts;
  int small = 0, large = 0;
  // The handlers are added before the records are set, because the events are raised during
  // SetMetaData.
  asset->OnCurrencyCountSet.Add(this, [&](const std::string& text) { counts.push_back(text); });
  asset->OnSmallTextureSet.Add(this, [&](const engine::Ref<engine::Sprite>&) { ++small; });
  asset->OnLargeTextureSet.Add(this, [&](const engine::Ref<engine::Sprite>&) { ++large; });
  // The first record is expected to raise an empty amount and the large picture event, the second
  // "250", given as text, and the small one; the counters show that each picture event came once.
  asset->SetMetaData(json::parse(R"({"CurrencyType":"WRBucks","Count":3})"), Context::Store);
  asset->SetMetaData(json::parse(R"({"CurrencyType":"Gold","Count":"250"})"), Context::Store);
  EXPECT_EQ(counts, (std::vector<std::string>{"", "250"}));
  EXPECT_EQ(large, 1);
  EXPECT_EQ(small, 1);
}

TEST_F(SkuItemsTest, PackAndChestItemsFallBackToTheirOwnPictures) {
  auto packs = Asset<MultiPacksItemSkuAsset>();
  packs->_previewObject = NewSprite();
  packs->_countText = Child<engine::UiMeshText>(*packs, "Count");
  engine::Ref<engine::Sprite> raised;
  packs->OnPackImageSetEvent.Add(this, [&](const engine::Ref<engine::Sprite>& s) { raised = s; });
  // No picture is set up under "nowhere", so the event must carry the item's own preview sprite.
  packs->SetMetaData(json::parse(R"({"TextureName":"nowhere","Count":3})"), Context::Reward);
  EXPECT_EQ(raised, packs->_previewObject);
  EXPECT_EQ(packs->_countText->text(), "3");

  auto chest = Asset<LeagueChestSkuAsset>();
  chest->PreviewObject = Child<engine::Image>(*chest, "Preview");
  const auto onTemplate = NewSprite(), gold = NewSprite();
  chest->PreviewObject->SetSprite(onTemplate);
  chest->_itemImageMap.Set("gold", gold);
  // The unmapped type comes first, while the template's sprite is still in place; after gold it
  // could no longer be told whether the template was kept.
  chest->SetMetaData(json::parse(R"({"ChestType":"silver"})"), Context::Reward);
  EXPECT_EQ(chest->PreviewObject->sprite(), onTemplate);
  chest->SetMetaData(json::parse(R"({"ChestType":"gold"})"), Context::Reward);
  EXPECT_EQ(chest->PreviewObject->sprite(), gold);
}

TEST_F(SkuItemsTest, AnInfluenceItemAdoptsTheFirstMeterThatIsNotItsOwn) {
  auto item = Asset<InfluenceSkuAsset>();
  item->_influenceMeter = Child<InfluenceMeter>(*item, "OwnMeter");
  const engine::Ref<InfluenceMeter> own = item->_influenceMeter;
  item->SetAlternateInfluenceMeter({own});
  EXPECT_EQ(item->_influenceMeter, own) << "only its own meter: nothing changes";
  EXPECT_TRUE(own->gameObject().activeSelf());

  auto host = engine::GameObject::Create("HostMeter")->AddComponent<InfluenceMeter>();
  // Its own meter comes first in the list, so taking the first entry blindly would fail.
  item->SetAlternateInfluenceMeter({own, host});
  EXPECT_EQ(item->_influenceMeter, host);
  EXPECT_FALSE(own->gameObject().activeSelf()) << "its own meter is hidden";
  // done() is read without a frame in between: the routine has to end on its first step.
  auto init = item->StartCoroutine(item->InitInfluenceUi({}));
  EXPECT_TRUE(init.done()) << "an adopted meter is not prepared again";
}

TEST_F(SkuItemsTest, FaceDownCardsAreLabelledByRarityAndColours) {
  // The locale is global state; the earlier value is copied here and put back below so that later
  // tests are not affected.
  const std::string before = Localization::LocaleInfo();
  Localization::SetLocaleInfo("ru_RU");
  UnknownCardMetaData epic;
  epic.Rarities = {GameConstants::Rarity::Epic};
  epic.Colors = {SharedConstants::Color::Red, SharedConstants::Color::Green};
  // In this locale a line break separates the rarity from the colours; in en_US a space does. The
  // colours follow in record order.
  EXPECT_EQ(UnknownCardSkuAsset::Label(epic, false), LocalizationSource::GetText("cardGroupEpic") + " \n " +
                                                         LocalizationSource::GetText("forgeRedCard") + " " +
                                                         LocalizationSource::GetText("forgeGreenCard"));
  EXPECT_EQ(UnknownCardSkuAsset::TemplateName(epic), "red");
  Localization::SetLocaleInfo("en_US");
  EXPECT_EQ(UnknownCardSkuAsset::Label(epic, false), LocalizationSource::GetText("cardGroupEpic") + " " +
                                                         LocalizationSource::GetText("forgeRedCard") + " " +
                                                         LocalizationSource::GetText("forgeGreenCard"));
  Localization::SetLocaleInfo(before);

  // An empty record has neither rarity nor colour to name and comes out as a token.
  const UnknownCardMetaData none;
  EXPECT_EQ(UnknownCardSkuAsset::Label(none, true), LocalizationSource::GetText("Token"));
  EXPECT_EQ(UnknownCardSkuAsset::TemplateName(none), "token");
}

TEST_F(SkuItemsTest, AMaterialItemBuildsWhenShownWithItsIconNameAndAmount) {
  OpenContentBundle("crafting");
  engine::Ref<engine::GameObject> g = engine::GameObject::Create("Material");
  // Made inactive before the component is added, so that no build can start early.
  g->SetActive(false);
  auto item = g->AddComponent<CraftingCurrencySkuAsset>();
  item->_image = Child<engine::Image>(*item, "Icon");
  item->_nameText = Child<engine::UiMeshText>(*item, "Name");
  item->_countText = Child<engine::UiMeshText>(*item, "Count");
  item->SetMetaData(json::parse(R"({"CraftingCurrencyIntId":7,"Count":12})"), Context::Reward);
  // Nothing can be waited for when the expected result is that nothing happens, so half a second
  // is let pass instead.
  Pass(0.5f);
  EXPECT_FALSE(item->_image->sprite()) << "a hidden item is not built";

  g->SetActive(true);
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(item->_image->sprite()); }));
  Frame();
  EXPECT_EQ(item->_image->sprite()->name(), "currency_icon_7");
  EXPECT_TRUE(item->_image->gameObject().activeSelf());
  // The text key pads the id to two digits, while the icon name uses it plain.
  EXPECT_EQ(item->_nameText->text(), LocalizationSource::GetText("crafting_mat_07"));
  EXPECT_EQ(item->_countText->text(), "12");
  EXPECT_TRUE(item->_countText->gameObject().activeSelf());

  auto missing = Asset<CraftingCurrencySkuAsset>();
  missing->_image = Child<engine::Image>(*missing, "Icon");
  missing->_countText = Child<engine::UiMeshText>(*missing, "Count");
  // No icon is expected for id 99, so the item has to hide its picture and its amount.
  missing->SetMetaData(json::parse(R"({"CraftingCurrencyIntId":99,"Count":1})"), Context::Reward);
  Pass(0.5f);
  EXPECT_FALSE(missing->_image->gameObject().activeSelf()) << "no icon: everything stays hidden";
  EXPECT_FALSE(missing->_countText->gameObject().activeSelf());
}

TEST_F(SkuItemsTest, AHeroItemSelectsTheHeroOnlyOnceItsClaimHasFinished) {
  Add<InventoryViewModel>();
  auto decks = Add<DeckViewModel>();
  auto hero = Asset<WayriderSkuAsset>();
  hero->SetMetaData(json::parse(R"({"Id":"hero-7"})"), Context::Reward);
  // Filled inside the event handler, so it records how many claims had been sent at the moment of
  // the selection, not at the end of the test.
  std::size_t claimsWhenSelected = 0;
  int selected = 0;
  decks->OnWayriderAdded.Add(this, [&] {
    ++selected;
    claimsWhenSelected = server.RequestsTo(store.Path("locker_claim_lockers_by_id_v2.1")).size();
  });
  std::vector<LockerItem> items(1);
  items[0].LockerId = "w-1";
  auto claim = hero->StartCoroutine(hero->MarkAsRead(items));
  EXPECT_EQ(selected, 0) << "not before the claim";
  ASSERT_TRUE(RunUntil([&] { return claim.done(); }));
  ASSERT_TRUE(RunUntil([&] { return selected == 1; }));
  EXPECT_EQ(claimsWhenSelected, 1u) << "the claim went out first";
}

// A card item over the player's collection on the local gateway: four
// copies of c1 owned.
class SingleCardItemTest : public SkuItemsTest {
 protected:
  std::string ConfigPaths() const override {
    return SkuItemsTest::ConfigPaths() + collection.ConfigPaths() + ",";
  }
  void SetUp() override {
    // The base is set up first. The card is stored before the view model is added, so that the
    // collection is complete when it is first asked for.
    SkuItemsTest::SetUp();
    gateway::CollectionStore::Card card;
    card.id = "c1";
    card.tolvarId = "EmberBolt";
    card.rarity = "Common";
    card.count = 4;
    collection.AddCard(card);
    Add<CardCollectionViewModel>();
  }
  // server belongs to the base class, so it exists by the time this member is built from it.
  gateway::CollectionStore collection{server};
};

TEST_F(SingleCardItemTest, AMaterialAggregateFillsOneBalancePerMaterialFromTheOwnedAmounts) {
  collection.SetMaterial(1, 30);
  collection.SetMaterial(4, 5);
  collection.SetMaterial(2, 7);
  Add<CraftingViewModel>();
  auto asset = Asset<MultiCraftingCurrencySkuAggregateAsset>();
  std::array<engine::Ref<RewardCurrencyDisplay>, 6> displays;
  for (std::size_t m = 0; m < displays.size(); ++m) {
    displays[m] = Child<RewardCurrencyDisplay>(*asset, "Balance");
    displays[m]->_gainedText = Child<engine::Text>(*displays[m], "Gained");
    displays[m]->_inventoryText = Child<engine::Text>(*displays[m], "Total");
  }
  asset->_currencyDisplay_CC0 = displays[0];
  asset->_currencyDisplay_CC1 = displays[1];
  asset->_currencyDisplay_CC2 = displays[2];
  asset->_currencyDisplay_CC3 = displays[3];
  asset->_currencyDisplay_CC4 = displays[4];
  asset->_currencyDisplay_CC5 = displays[5];
  // The amounts have the merged form that SkuAggregateInfoFactory builds: one slot per material
  // id, here 10 for material 1 and 5 for material 4, 15 in all.
  MultiCraftingCurrencySkuAggregateAsset::Meta meta;
  meta.CurrencyProgress = {0, 10, 0, 0, 5, 0};
  meta.Count = 15;
  asset->SetMetaData(meta, Context::Reward);
  engine::RoutineHandle run = asset->StartCoroutine(asset->OnAddToInventory({}, {}));
  ASSERT_TRUE(RunUntil([&] { return !run.running(); }));
  Pass(0.5f);  // the counts run on their displays
  const std::array<int32_t, 6> gained{0, 10, 0, 0, 5, 0};
  // 30 - 10 = 20 for material 1 and 5 - 5 = 0 for material 4; material 2 gains nothing and keeps
  // its 7.
  const std::array<int32_t, 6> before{0, 20, 7, 0, 0, 0};  // owned less gained
  for (std::size_t m = 0; m < displays.size(); ++m) {
    SCOPED_TRACE(m);
    EXPECT_EQ(displays[m]->Gained(), gained[m]);
    // Inventory() still gives the starting amount after the count, while the text has run up to it
    // plus the gain: 20 becomes 30 for material 1.
    EXPECT_EQ(displays[m]->Inventory(), before[m]);
    EXPECT_EQ(displays[m]->_inventoryText->text(), std::to_string(before[m] + gained[m])) << "counted up";
    EXPECT_EQ(displays[m]->_gainedText->text(), std::to_string(gained[m]) + " MultiVexil");
  }
}

TEST_F(SingleCardItemTest, TheOwnedCountShowsOnlyWhenEnabled) {
  for (const bool enabled : {true, false}) {
    SCOPED_TRACE(enabled);
    auto item = Asset<SingleCardSkuAsset>();
    engine::Ref<engine::GameObject> holder = engine::GameObject::Create("CountHolder");
    // LoadOwnedCount activates the count text's parent, so the text gets a hidden holder whose
    // state tells whether that step ran.
    holder->SetActive(false);
    holder->transform().SetParent(&item->transform());
    item->_countText = Child<engine::Text>(*holder->GetComponent<engine::Transform>(), "Count");
    item->_countText->SetText("template");
    item->CountTextEnabled = enabled;
    item->SetMetaData(pj::Read<SingleCardMetaData>(R"({"Id":"c1"})"), Context::Store);
    // The number is stored whether or not the text is enabled, so both rounds can wait for it.
    ASSERT_TRUE(RunUntil([&] { return item->OwnedCount() == 4; }));
    Frame();
    EXPECT_EQ(item->_countText->text(), enabled ? "x4" : "template");
    EXPECT_EQ(holder->activeSelf(), enabled);
  }
  auto stranger = Asset<SingleCardSkuAsset>();
  stranger->SetMetaData(pj::Read<SingleCardMetaData>(R"({"Id":"nobody"})"), Context::Store);
  // Waiting on OwnedCount would end at once, since 0 is also its starting value; a second is let
  // pass so that the fetch can finish.
  Pass(1);
  EXPECT_EQ(stranger->OwnedCount(), 0) << "a card missing from the collection is owned 0 times";
}

TEST_F(SkuItemsTest, ACardDrawnOnARewardScreenIsOfferedToTheVoiceOverAndElsewhereNot) {
  FakeCardPools pools;
  CardSpec spec;
  spec.id = "c-epic";
  spec.rarity = GameConstants::Rarity::Epic;
  pools.templates[spec.id] = MakeCardTemplate(spec);
  engine::Ref<MultiCardPresentationVOManager> vo = Add<MultiCardPresentationVOManager>();
  struct Case {
    Context context;
    bool offered;
  } cases[] = {{Context::Store, false}, {Context::Reward, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.context));
    // Cleared for each round, so that a card offered earlier cannot pass for this one's.
    vo->Reset();
    auto item = Asset<SingleCardSkuAsset>();
    item->_cardLoader = Child<CardLoader>(*item, "Card");
    item->SetMetaData(pj::Read<SingleCardMetaData>(R"({"Id":"c-epic"})"), c.context);
    // OnCardLoaded makes the offer, so the card has to be drawn before the voice-over is asked.
    ASSERT_TRUE(RunUntil([&] { return item->_cardLoader->Art() && !item->_cardLoader->Loading(); }));
    // The offer runs in a routine of its own, so it gets a little time; in the store case the same
    // wait gives an unwanted offer the chance to appear.
    Pass(0.2f);
    ASSERT_EQ(vo->BestCard().has_value(), c.offered);
    if (c.offered) {
      EXPECT_EQ(vo->BestCard()->_cardRarity, GameConstants::Rarity::Epic);
    }
  }
}

TEST_F(SkuItemsTest, CardItemsSwitchOnlyTheirOriginalPointerTargetsAndTheHostsActionWins) {
  auto item = Asset<SingleCardSkuAsset>();
  // The children have to exist, with their flags set, before the first SetClickHandling, because
  // that call gathers the targets.
  auto target = Child<engine::Image>(*item, "Target");
  auto decoration = Child<engine::Image>(*item, "Decoration");
  decoration->SetRaycastTarget(false);
  item->SetClickHandling(false);
  EXPECT_FALSE(target->raycastTarget());
  item->SetClickHandling(true);
  EXPECT_TRUE(target->raycastTarget());
  EXPECT_FALSE(decoration->raycastTarget()) << "never a pointer target";

  int clicks = 0;
  // Clicks are off and the item has no record, either of which would stop the inspect view; the
  // override comes before both checks.
  item->SetClickHandling(false);
  item->OverrideClickHandler = [&] { ++clicks; };
  item->OnClicked();
  EXPECT_EQ(clicks, 1) << "the host's action runs even with clicks disallowed";
}

TEST_F(SkuItemsTest, ARevealedCardIgnoresTapsUntilRevealedAndLeavesOnceTheClaimIsThrough) {
  auto card = Asset<RevealedCardSkuAsset>();
  card->_raycastGraphic = Child<RaycastTarget>(*card, "Tap");
  card->_animEventReceiver = card->gameObject().AddComponent<AnimEventReceiver>();
  card->SetMetaData(pj::Read<SingleCardMetaData>(R"({"Id":"c1","Influence":3})"), Context::Reward);
  card->SetClickHandling(false);
  // The request passed to the routine ends when this flag turns true, so the test decides when the
  // claim is through.
  bool claimed = false;
  engine::RoutineHandle reveal =
      card->StartCoroutine(card->OnAddToInventory({}, engine::Until([&] { return claimed; })));
  engine::PointerEventData tap(nullptr);
  auto press = [&] { card->_raycastGraphic->PointerClicked(tap); };

  Pass(1);
  press();
  EXPECT_FALSE(card->Dismissed()) << "tapped during the reveal";
  // Two things have to come before the card can be dismissed: the end of the animation, reported
  // here, and the end of the claim.
  card->_animEventReceiver->AnimationDone();
  Pass(1);
  EXPECT_TRUE(card->Revealed());
  EXPECT_FALSE(card->_raycastGraphic->gameObject().activeSelf()) << "the claim is still running";
  claimed = true;
  Pass(0.5f);
  // With both through, the tap target is back and the routine waits for the tap, which ends it.
  EXPECT_TRUE(card->_raycastGraphic->gameObject().activeSelf());
  EXPECT_TRUE(reveal.running());
  press();
  EXPECT_TRUE(card->Dismissed());
  EXPECT_TRUE(RunUntil([&] { return !reveal.running(); }));
}

TEST_F(SkuItemsTest, ARevealedCardSitsDeeperAndWithoutItsFlatOverlayOnRewardScreens) {
  auto card = Asset<RevealedCardSkuAsset>();
  card->_2dCanvas = Child<engine::Canvas>(*card, "Flat");
  card->SetMetaData(pj::Read<SingleCardMetaData>(R"({"Id":"c1"})"), Context::Forge);
  EXPECT_EQ(card->Depth(), 70) << "forge depth by default";
  // Both values are set in turn on the same card, so the second round also shows that the reward
  // look is undone.
  for (const auto& [reward, depth] : {std::pair{true, 65.0f}, std::pair{false, 70.0f}}) {
    card->SetRewardValues(reward);
    EXPECT_EQ(card->Depth(), depth);
    EXPECT_EQ(card->_2dCanvas->gameObject().activeSelf(), !reward);
  }
}

TEST_F(SkuItemsTest, PackForgeInspectsShowThePackDropRatesAndTakeALinkOfTheirOwn) {
  auto inspect = Asset<MultiPacksForgeInspect>();
  inspect->_dropRateLayout = engine::GameObject::Create("Rates");
  inspect->_dropRateLayout->SetActive(false);
  inspect->_dropRate1 = Child<engine::Text>(*inspect, "Line1");
  inspect->_dropRate2 = Child<engine::Text>(*inspect, "Line2");
  inspect->_linkButton = engine::GameObject::Create("Link");
  inspect->_detailsLink = "https://help.example/packs";
  // One frame is all it gets: the defaults have to be filled without a call to InitDropRateBanner.
  Frame();
  EXPECT_TRUE(inspect->_dropRateLayout->activeSelf());
  EXPECT_EQ(inspect->_dropRate1->text(), "pack_drop_rate");
  EXPECT_EQ(inspect->_dropRate2->text(), "pack_rare_drop_rate");
  EXPECT_TRUE(inspect->_linkButton->activeSelf());
  EXPECT_EQ(inspect->_detailsLink, "https://help.example/packs") << "the default link stays";

  // Empty text keys with the default switched off leave the lines alone, while the link is
  // replaced.
  inspect->InitDropRateBanner(false, "", "", "https://help.example/bundle");
  EXPECT_EQ(inspect->_detailsLink, "https://help.example/bundle");
  EXPECT_EQ(inspect->_dropRate1->text(), "pack_drop_rate") << "no key, no default: unchanged";
  EXPECT_TRUE(inspect->_linkButton->activeSelf());
  // With an empty link there is nothing to open, so the button is hidden.
  inspect->InitDropRateBanner(false, "", "", "");
  EXPECT_FALSE(inspect->_linkButton->activeSelf());
}

}  // namespace
}  // namespace Corvane::Test
