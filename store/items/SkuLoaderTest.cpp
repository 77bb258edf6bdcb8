/*
 * Runs real display loads against the content bundle "skus" and checks what they create and what
 * they leave behind when they fail. The fixture opens the bundle and makes one host object; a test
 * builds a descriptor, asks a loader for its display under that host and polls the request frame
 * by frame until it ends. Outcomes are read from three sides: the created asset, the list of
 * raised errors and the captured log. The last test takes its descriptors from the gateway's
 * meta.json instead of from literals, so a change of that content can fail it without any change
 * of code.
 */
#include "store/items/SkuLoader.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "common/LogCaptureTestSupport.h"
#include "engine/Transform.h"
#include "engine/ui/TextGraphic.h"
#include "platform/json/Json.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/MetaTestSupport.h"
#include "store/items/CurrencySkuAsset.h"
#include "store/items/InfluenceSkuAsset.h"
#include "store/items/RevealedCardSkuAsset.h"
#include "store/items/SingleCardSkuAsset.h"
#include "store/items/SkuAggregateInfoFactory.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane::Test {
namespace {

using Context = SkuSpecification::SkuContext;
namespace pj = platform::json;

// Builds the few members a load needs. The meta text has to be valid JSON, because
// boost::json::parse throws on anything else. It stays an untyped value here and meets a typed
// record only when the created asset receives it.
SkuDescriptor Descriptor(const std::string& uiAsset, const std::string& meta) {
  SkuDescriptor sku;
  sku.Id = "sku-1";
  sku.UiAsset = uiAsset;
  sku.AssetBundle = "somewhere-else";  // never consulted
  sku.MetaData = boost::json::parse(meta);
  return sku;
}

// The item displays of the content's "skus" bundle, loaded under one parent.
class SkuLoaderTest : public MetaTest {
 protected:
  SkuLoaderTest() : MetaTest(GatewayLink::InMemory) {}
  void SetUp() override {
    MetaTest::SetUp();
    // The bundle has to be open before the first request, since SkuLoader throws
    // std::runtime_error without it.
    OpenContentBundle("skus");
    parent = engine::GameObject::Create("Host");
    // A value set on purpose, so that the layer test can look for this 5 on the created objects.
    parent->SetLayer(5);
  }
  // Runs the request to its end.
  engine::Ref<SkuAsset> Run(const std::shared_ptr<AssetLoader::Request<SkuAsset>>& request) {
    // EXPECT_TRUE and not ASSERT_TRUE, because the ASSERT macros return without a value and cannot
    // stand in a function that returns one. A load that does not end therefore still returns its
    // Result, and callers check the reference themselves.
    EXPECT_TRUE(RunUntil([&] { return !request->keepWaiting(); }));
    return request->Result();
  }

  // The place handed to the loads. The fixture is built anew for each test, so a child count of 0
  // at the end means that this test's load left nothing.
  engine::Ref<engine::GameObject> parent;
};

// The fallback can change the template but not the place the asset remembers. CurrencySkuAsset
// asked for Reward alone creates CurrencyItem; with Store as the fallback it creates
// CurrencyStoreItem, while the asset's Context still reads Reward.
TEST_F(SkuLoaderTest, ThePlaceChoosesTheTemplateAndTheAssetKeepsTheAskedPlace) {
  struct Case {
    const char* uiAsset;
    Context context;
    std::optional<Context> fallback;
    const char* created;
  } cases[] = {
      {"CurrencySkuAsset", Context::Store, std::nullopt, "CurrencyStoreItem(Clone)"},
      {"CurrencySkuAsset", Context::Reward, std::nullopt, "CurrencyItem(Clone)"},
      {"CurrencySkuAsset", Context::Reward, Context::Store, "CurrencyStoreItem(Clone)"},
      {"InfluenceSkuAsset", Context::ForgeInspect, Context::Forge, "InfluenceForgeItem(Clone)"},
      {"InfluenceSkuAsset", Context::ForgeInspect, Context::Reward, "InfluenceItem(Clone)"},
      {"InfluenceSkuAsset", Context::ForgeInspect, std::nullopt, "InfluenceItem(Clone)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.uiAsset) + " " + std::to_string(static_cast<int>(c.context)));
    // One meta object serves both kinds: the currency record uses both members, and the influence
    // record has to pass over the CurrencyType it does not know. Count is given as text, so the
    // load also covers its conversion to the number 40.
    const SkuDescriptor sku = Descriptor(c.uiAsset, R"({"Count":"40","CurrencyType":"Gems"})");
    auto request = c.fallback
                       ? SkuLoader::InstantiateSkuItem(sku, &parent->transform(), c.context, *c.fallback)
                       : SkuLoader::InstantiateSkuItem(sku, &parent->transform(), c.context);
    engine::Ref<SkuAsset> asset = Run(request);
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->gameObject().name(), c.created);
    EXPECT_EQ(&asset->transform().parent()->gameObject(), parent.get());
    // The cast tells the two kinds apart: it is empty for an influence item, and the assertion in
    // the other branch then fails for anything that is neither.
    if (auto currency = asset.as<CurrencySkuAsset>()) {
      EXPECT_EQ(currency->Context, c.context);
      EXPECT_EQ(currency->MetaData.Count, 40);
      EXPECT_EQ(currency->MetaData.CurrencyType, CurrencyType::Gems);
    } else {
      auto influence = asset.as<InfluenceSkuAsset>();
      ASSERT_TRUE(influence);
      EXPECT_EQ(influence->Context, c.context);
      // Read from the label and not from the record, which proves that the count went all the way
      // to what is shown.
      EXPECT_EQ(influence->_influenceCountText->text(), "40");
    }
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(SkuLoaderTest, CardItemsTakeTheStoreTileTheRevealOrThePlainCardByPlace) {
  struct Case {
    Context context;
    const char* created;
    // Compared for SingleCardSkuAsset displays only. The Reward and Forge rows leave the loop as
    // revealed cards before the comparison, so their false is not tested.
    bool countShown;
  } cases[] = {
      {Context::Store, "SingleCardStoreItem(Clone)", true},
      {Context::Reward, "RevealedCardItem(Clone)", false},
      {Context::Forge, "RevealedCardItem(Clone)", false},
      {Context::MetaNue, "SingleCardItem(Clone)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.created);
    engine::Ref<SkuAsset> asset = Run(SkuLoader::InstantiateSkuItem(
        Descriptor("SingleCardSkuAsset", R"({"Id":"card-7","VariationId":"Foil"})"), &parent->transform(),
        c.context));
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->gameObject().name(), c.created);
    if (auto revealed = asset.as<RevealedCardSkuAsset>()) {
      EXPECT_EQ(revealed->MetaData.Id, "card-7");
      // Makes sure the component references of the created item are set, which neither its name
      // nor its meta record would show.
      EXPECT_TRUE(revealed->_cardLoader && revealed->_raycastGraphic && revealed->_animEventReceiver);
      continue;
    }
    auto card = asset.as<SingleCardSkuAsset>();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->CardMetaData().Id, "card-7");
    EXPECT_EQ(card->CardMetaData().VariationId, "Foil");
    EXPECT_EQ(card->CountTextEnabled, c.countShown);
    EXPECT_TRUE(card->_cardLoader && card->_nameText && card->_countText);
  }
  EXPECT_TRUE(Errors().empty());
}

TEST_F(SkuLoaderTest, TheCreatedItemAndItsChildrenTakeTheParentsLayer) {
  // An empty meta object is enough here: the record keeps its default values and the load still
  // succeeds.
  auto request = SkuLoader::InstantiateSkuItem(Descriptor("CurrencySkuAsset", "{}"), &parent->transform(),
                                               Context::Reward);
  engine::Ref<SkuAsset> asset = Run(request);
  ASSERT_TRUE(asset);
  // The checks go down two levels, to the first child and to that child's own first child, so
  // setting the layer on the root or on its direct children alone would not pass.
  engine::Transform& amount = asset->transform().GetChild(0);
  EXPECT_EQ(asset->gameObject().layer(), 5);
  EXPECT_EQ(amount.gameObject().layer(), 5);
  EXPECT_EQ(amount.GetChild(0).gameObject().layer(), 5);
}

TEST_F(SkuLoaderTest, AMissingSpecificationRaisesOneErrorAndCreatesNothing) {
  auto request =
      SkuLoader::InstantiateSkuItem(Descriptor("NoSuchSkuAsset", "{}"), &parent->transform(), Context::Store);
  EXPECT_FALSE(Run(request));
  // Polls once more after the end and then lets a frame pass, so that a load finishing twice would
  // have raised its second error before the errors are counted.
  EXPECT_FALSE(request->keepWaiting()) << "a finished request stays finished";
  Frame();
  ASSERT_EQ(Errors().size(), 1u);
  // Compares the part before the first '|'. In an entry without that sign find gives npos, and
  // substr then yields the whole entry.
  EXPECT_EQ(Errors()[0].substr(0, Errors()[0].find('|')), "assetError");
  EXPECT_NE(Errors()[0].find("SkuLoader couldn't find a valid asset."), std::string::npos);
  EXPECT_EQ(parent->transform().childCount(), 0);
}

TEST_F(SkuLoaderTest, AMetaObjectOfTheWrongShapeIsLoggedAndLeavesNoItem) {
  // Has to exist before the load starts, or the loader's message would not be captured.
  LogCapture log(LogCapture::Logger::Keep);
  // Count holds an object where the record takes a number or its text. The template is found and
  // created first, and the failure comes only when the meta object is applied, so there is an
  // object to clean up.
  auto request = SkuLoader::InstantiateSkuItem(Descriptor("CurrencySkuAsset", R"({"Count":{"deep":1}})"),
                                               &parent->transform(), Context::Store);
  EXPECT_FALSE(Run(request));
  // One more frame passes before the children are counted, so an object whose removal is deferred
  // is gone as well.
  Frame();
  EXPECT_EQ(parent->transform().childCount(), 0);
  const auto lines = log.Console(engine::LogType::Error);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("SkuLoader: "), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("Count"), std::string::npos) << "names the member: " << lines[0];
}

TEST_F(SkuLoaderTest, AnAggregateLoadWithoutADescriptorEndsAtOnceWithoutAnError) {
  // A bare nullptr selects the overload for untyped meta data, since the template cannot deduce T
  // from it.
  auto request = Scripts::Rewards::SkuAggregateLoader::InstantiateSkuItem(nullptr, &parent->transform(),
                                                                          Context::Reward);
  // The very first poll already reports the end, with no frame run in between.
  EXPECT_FALSE(request->keepWaiting());
  EXPECT_FALSE(request->Result());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(SkuLoaderTest, TheDefaultClaimSendsBothItemsInOneCall) {
  Add<InventoryViewModel>();
  auto request = SkuLoader::InstantiateSkuItem(Descriptor("CurrencySkuAsset", R"({"CurrencyType":"Gold"})"),
                                               &parent->transform(), Context::Reward);
  engine::Ref<SkuAsset> asset = Run(request);
  ASSERT_TRUE(asset);
  // Only the ids are filled in, as they are all the expected request body contains.
  std::vector<LockerItem> items(2);
  items[0].LockerId = "l-1";
  items[1].LockerId = "l-2";
  engine::RoutineHandle claim = asset->StartCoroutine(asset->MarkAsRead(items));
  ASSERT_TRUE(RunUntil([&] { return claim.done(); }));
  const auto sent = server.RequestsTo(store.Path("locker_claim_lockers_by_id_v2.1"));
  // One request for two items is the point of the test; a call for each item would make this 2.
  ASSERT_EQ(sent.size(), 1u);
  // Comparing parsed values ignores spacing and the order of object members, but the ids still
  // have to come in the order of the items.
  EXPECT_EQ(boost::json::parse(sent[0].body), boost::json::parse(R"({"ids":["l-1","l-2"]})"));
}

// Every item the local gateway's starter meta-game offers, holds in a locker,
// gives for a quest, an event win, a league chest or the forge is shown by
// the display its "UiAsset" names, in the place the player meets it, with
// no error; several crafting lockers shown together merge into the one- or
// several-material display.
TEST_F(SkuLoaderTest, EveryItemOfTheStarterMetaGameShowsItsDisplayWhereThePlayerMeetsIt) {
  OpenContentBundle("crafting");
  // The stream is not tested for a missing file: the text would stay empty and the parse below
  // would throw, which fails the test.
  std::ifstream in(source_tree::Path("content/gateway/meta.json"));
  std::stringstream text;
  text << in.rdbuf();
  const boost::json::value doc = boost::json::parse(text.str());
  struct Area {
    const char* key;
    Context context;
  };
  // Pairs each top-level member of the file with the place its items are shown in. The lookup by
  // at throws for a missing key, so a renamed area fails the test instead of being skipped.
  const Area areas[] = {{"sections", Context::Store}, {"lockers", Context::Reward},
                        {"quests", Context::Reward},  {"events", Context::Reward},
                        {"chests", Context::Reward},  {"forge", Context::Forge}};
  std::vector<std::pair<std::string, Context>> seen;
  LogCapture log(LogCapture::Logger::Keep);
  // Walks the JSON depth first and loads each object that has a string "UiAsset". It goes on into
  // the members of such an object too, so items nested in another item's meta data are shown as
  // well, in the place of their area. It is a std::function because a lambda cannot call itself by
  // the name of an auto variable.
  std::function<void(const boost::json::value&, Context)> walk = [&](const boost::json::value& v, Context c) {
    if (const boost::json::object* o = v.if_object()) {
      if (const boost::json::value* ui = o->if_contains("UiAsset"); ui && ui->is_string()) {
        const std::string name(ui->as_string());
        SCOPED_TRACE(name + " " + std::to_string(static_cast<int>(c)));
        // The object is written back to text first because Read is given text.
        engine::Ref<SkuAsset> asset = Run(SkuLoader::InstantiateSkuItem(
            pj::Read<SkuDescriptor>(boost::json::serialize(v)), &parent->transform(), c));
        // Inside the lambda a failed assertion ends only this call: the item's own members are not
        // visited, but the walk continues with its siblings.
        ASSERT_TRUE(asset);
        // A card's reward and forge places reveal it.
        const bool revealed = name == "SingleCardSkuAsset" && c != Context::Store;
        EXPECT_EQ(asset->type().name, revealed ? "RevealedCardSkuAsset" : name);
        // Keeps the name from the data and not the class created. A SingleCardSkuAsset shown as a
        // reveal is still noted under its own name, so RevealedCardSkuAsset can reach the set
        // below only where the data names it directly.
        seen.emplace_back(name, c);
      }
      for (const auto& kv : *o) walk(kv.value(), c);
    } else if (const boost::json::array* a = v.if_array()) {
      for (const boost::json::value& x : *a) walk(x, c);
    }
  };
  for (const Area& area : areas) walk(doc.at(area.key), area.context);
  std::set<std::string> kinds;
  for (const auto& s : seen) kinds.insert(s.first);
  // The set has to match exactly, so a kind that vanishes from the file or a new one in it fails
  // here, and a walk that found nothing cannot pass.
  EXPECT_EQ(kinds,
            (std::set<std::string>{"BundleSkuAsset", "CraftingCurrencySkuAsset", "CurrencySkuAsset",
                                   "InfluenceSkuAsset", "LeagueChestSkuAsset", "MultiPacksItemSkuAsset",
                                   "RevealedCardSkuAsset", "SingleCardSkuAsset", "UnknownCardSkuAsset",
                                   "UnopenedPackSkuAsset", "WayriderSkuAsset"}));

  // The crafting offer's material, claimed twice or beside another material.
  const boost::json::value& crafting = doc.at("sections").at(2).at("skus").at(0).at(2).at("skuData");
  ASSERT_EQ(crafting.at("UiAsset").as_string(), "CraftingCurrencySkuAsset");
  // Makes a locker from a copy of the offer in which only the material differs, so the count stays
  // the offer's own.
  auto locker = [&](const char* id, int material) {
    boost::json::value sku = crafting;
    sku.at("MetaData").as_object()["CraftingCurrencyIntId"] = material;
    LockerItem item;
    item.LockerId = id;
    item.Sku = pj::Read<SkuDescriptor>(boost::json::serialize(sku));
    return item;
  };
  struct Merge {
    // Two lockers of material 2 merge into the single display, and 2 beside 4 into the multi one.
    // Both rows expect the amount of two copies of the same offer, so "40" has to follow when the
    // offer's count changes.
    std::vector<LockerItem> lockers;
    const char* display;
    const char* count;
  } merges[] = {{{locker("a", 2), locker("b", 2)}, "SingleCraftingCurrencySkuAggregateAsset", "40"},
                {{locker("a", 2), locker("b", 4)}, "MultiCraftingCurrencySkuAggregateAsset", "40"}};
  for (const Merge& m : merges) {
    SCOPED_TRACE(m.display);
    auto descriptor = SkuAggregateInfoFactory::Create(m.lockers);
    ASSERT_TRUE(descriptor);
    auto load = Scripts::Rewards::SkuAggregateLoader::InstantiateSkuItem(&*descriptor, &parent->transform(),
                                                                         Context::Reward);
    // Run takes requests for a SkuAsset, so the aggregate load is polled here directly.
    ASSERT_TRUE(RunUntil([&] { return !load->keepWaiting(); }));
    engine::Ref<SkuAggregateAsset> shown = load->Result();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->type().name, m.display);
    // Gives the display a frame to fill in its texts before they are read.
    Frame();
    const auto texts = shown->gameObject().GetComponentsInChildren<engine::TextGraphic>(false);
    // A label counts only if its whole text equals the amount.
    const bool counted =
        std::any_of(texts.begin(), texts.end(), [&](const auto& t) { return t->text() == m.count; });
    EXPECT_TRUE(counted) << "the merged amount is shown";
  }
  EXPECT_TRUE(Errors().empty());
  // The message after << is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(log.Console(engine::LogType::Error).empty()) << log.Console(engine::LogType::Error).front();
  EXPECT_TRUE(log.Console(engine::LogType::Warning).empty()) << log.Console(engine::LogType::Warning).front();
}

}  // namespace
}  // namespace Corvane::Test
