/*
 * Drives the store screen against the gateway's meta store and checks both ends: texts and active
 * objects on the client, wallet and request counts on the gateway. The first fixture sets up
 * texts, dialog stack and inventory and then calls BuildScreen, which makes a small screen by
 * hand; the second fixture overrides that step with the island's real template. A test scripts the
 * catalogue, waits with Loaded, finds a tile by its offer id and presses it. Dialogs are read from
 * the application's stack, and loops clear that stack between cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <boost/json.hpp>

#include "app/DynamicRefTarget.h"
#include "app/StageTestSupport.h"
#include "cards/view/InspectViewDialog.h"
#include "cards/view/InspectViewSections.h"
#include "common/LocalizationSource.h"
#include "common/TextTableTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "net/GatewayConfiguration.h"
#include "platform/json/Json.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/MetaTestSupport.h"
#include "store/BundleConfirmationDialog.h"
#include "store/InsufficientFundsDialog.h"
#include "store/StoreConfirmationDialog.h"
#include "store/StoreContainer.h"
#include "store/StoreHUDRefs.h"
#include "store/StoreScene.h"
#include "store/items/SingleCardSkuAsset.h"
#include "telemetry/IAnalytics.h"
#include "telemetry/MirelleAnalytics.h"
#include "tutorial/FeatureControl.h"
#include "ui/DialogRoot.h"
#include "ui/DialogStack.h"
#include "ui/DialogTestSupport.h"
#include "ui/HierarchyVisible.h"
#include "ui/StandardDialogs.h"

namespace Corvane::Test {
namespace {

namespace json = boost::json;
// CountTo and FailNext pick out requests by these names, so they have to match the calls the
// client sends.
constexpr const char* kPurchase = "store_purchase_store_offer_v2.0";
constexpr const char* kCatalogue = "store_get_player_store_v2.0";

// Derives the remaining texts from the id: "a" gives the sale text "sale_a" and the item id
// "sku-a". A count of 1 keeps the singular key. The price is 64 bits wide although the client
// reads 32, so that a test can send one that does not fit.
json::object OfferJson(const std::string& id, const char* currency, int64_t price,
                       const char* uiAsset = "CurrencySkuAsset") {
  return json::object{{"id", id},
                      {"textureName", ""},
                      {"saleText", "sale_" + id},
                      {"priceCurrencyType", currency},
                      {"priceCurrencyAmount", price},
                      {"saleCount", 1},
                      {"soldOut", false},
                      {"skuData", json::object{{"SkuId", "sku-" + id}, {"UiAsset", uiAsset}}}};
}

// An expiry of 0 means the section never expires. Each element of rows is itself an array of
// offers; callers wrap a row in json::value so that it stays one element of the list.
json::object SectionJson(const std::string& name, json::array rows, int64_t expires = 0) {
  return json::object{{"name", name}, {"expires", expires}, {"skus", std::move(rows)}};
}

// The store screen in the running application against the local gateway's
// meta store (its default catalogue: a timed "Daily" section and "Packs"
// with an affordable pack and an offer the wallet cannot pay), laid out in
// landscape (with section toggles), its confirmation dialog and the
// insufficient-funds dialog of the client's content.
class StoreScreenTest : public MetaTest {
 protected:
  StoreScreenTest() : MetaTest(GatewayLink::InMemory) {}

  void SetUp() override {
    MetaTest::SetUp();
    // A fatal failure in the base class's SetUp returns only from that function, so it has to be
    // noticed here before the application is used.
    if (HasFatalFailure()) return;
    // A key that is missing from this table is shown as it stands, and several tests count on
    // that, for example with "A_StoreSection" or "store_sold_out". The line break with a carriage
    // return in "bundle_desc" is there for the checks of the drop-rate lines.
    _texts.table = {{"Daily_StoreSection", "DAILY DEALS"},
                    {"Packs_StoreSection", "PACKS"},
                    {"Featured_StoreSection", "FEATURED"},
                    {"store_free_cost", "FREE"},
                    {"missingRequiredCurrency", "You need more {0}."},
                    {"Gems_StoreSection", "GEMS"},
                    {"insufficientFunds", "Not enough"},
                    {"unlock_description", "Unlock {0}!"},
                    {"sale_description", "Buy {0}?"},
                    {"pack_bundle_Plural", "{0} packs"},
                    {"bundle_desc", "Line one\r\nline two"}};
    // The source is a pointer to a member of the fixture, so TearDown has to reset it before the
    // fixture goes.
    Harrowfen::Localization::LocalizationSource::SetSource(&_texts);
    // Makes a dialog stack only if the application has none. The root template is kept in a
    // member, since the stack refers to it for as long as dialogs open, and TearDown destroys it.
    if (!h.App()->DialogStack) {
      _dialogRoot = DialogContentTemplate("DialogRoot");
      engine::Ref<engine::GameObject> stackObject =
          engine::Instantiate(*DialogContentTemplate("DialogStack"));
      h.App()->DialogStack = stackObject->GetComponent<Tolvar::DialogStack>();
      h.App()->DialogStack->_dialogRootTemplate = _dialogRoot->GetComponent<Tolvar::DialogRoot>();
    }
    // Here the configuration is marked ready by hand, not fetched.
    if (!h.App()->GatewayConfig) {
      h.App()->GatewayConfig = h.App()->gameObject().AddComponent<GatewayConfiguration>();
      h.App()->GatewayConfig->MarkReadyForTesting();
    }
    inventory = Add<InventoryViewModel>();

    // Called from SetUp and not from the constructor, where a virtual call would not reach the
    // override of a derived fixture.
    BuildScreen();
  }

  // The store screen and its templates, made here as a designer would.
  virtual void BuildScreen() {
    _templates = engine::GameObject::Create("Templates");
    // Everything below this object stays inactive in the hierarchy, so the templates never act as
    // live dialogs or tiles. A test that copies a tile itself has to switch the copy on.
    _templates->SetActive(false);
    _funds = DialogContentTemplate("InsufficientFundsDialog");
    auto confirm = Child(*_templates, "Confirm")->AddComponent<StoreConfirmationDialog>();
    confirm->_insufficientFundsDialogPrefab = _funds->GetComponent<InsufficientFundsDialog>();
    confirm->_description = Child(confirm->gameObject(), "Description")->AddComponent<engine::Text>();
    confirm->_buyButtonText = Child(confirm->gameObject(), "Buy")->AddComponent<engine::Text>();
    confirm->_noKeysExplanation = Child(confirm->gameObject(), "Explanation");
    // Hidden at first, so that a test that finds it shown knows the dialog switched it on for an
    // alternative description.
    confirm->_noKeysExplanation->SetActive(false);
    confirm->_dropRateLayout = Child(confirm->gameObject(), "DropRates");
    confirm->_dropRate1 = Child(*confirm->_dropRateLayout, "Line1")->AddComponent<engine::Text>();
    confirm->_dropRate2 = Child(*confirm->_dropRateLayout, "Line2")->AddComponent<engine::Text>();
    confirm->_dropRateLink = Child(*confirm->_dropRateLayout, "Link");

    auto tileObject = Child(*_templates, "Tile");
    auto tile = tileObject->AddComponent<StoreSkuContainer>();
    tile->_purchaseButton = tileObject->AddComponent<PurchaseButton>();
    tile->_purchaseButton->PriceText = Child(*tileObject, "Price")->AddComponent<engine::Text>();
    tile->_saleText = Child(*tileObject, "Sale")->AddComponent<engine::Text>();
    tile->_confirmationDialogPrefab = confirm;

    auto section = Child(*_templates, "Section")->AddComponent<StoreSection>();
    section->_sectionHeaderText = Child(section->gameObject(), "Header")->AddComponent<engine::Text>();
    section->SectionRow = Child(section->gameObject(), "Row");

    engine::Ref<engine::GameObject> root = engine::GameObject::Create("Store");
    screen = root->AddComponent<StoreContainer>();
    GiveServices(*screen);
    screen->_storeContent = Child(*root, "Content");
    screen->_refreshButton = Child(*root, "Refresh")->AddComponent<engine::Button>();
    // Starts hidden, as it stands for a store that failed to load or has expired; the tests read
    // its state as that signal.
    screen->_refreshButton->gameObject().SetActive(false);
    screen->_storeSectionPrefab = section;
    screen->_storeSkuPrefab = tile;
    screen->_sectionToggles = Child(*root, "Toggles");
    // A toggle belongs to the section of the same name, and the tests reach toggles by position: 2
    // is "Gems" and 3 is "Chests". No section of the default catalogue is called "Chests", which
    // is what the test of hidden toggles needs.
    for (const char* name : {"Daily", "Packs", "Gems", "Chests"})
      Child(*screen->_sectionToggles, name)->AddComponent<engine::Toggle>();
    // Does by hand what StoreScene::Wire does for the real island. The funds dialog's button needs
    // it to find the store and scroll it.
    root->AddComponent<DynamicRefTarget>()->Ref = screen;
  }

  void TearDown() override {
    // The null checks matter: the island fixture never makes the hand-built templates, and the
    // dialog root exists only if SetUp had to make a stack.
    for (auto* g : {&_templates, &_funds, &_dialogRoot})
      if (*g) engine::Object::DestroyImmediate(*g);
    Harrowfen::Localization::LocalizationSource::Reset(&_texts);
    MetaTest::TearDown();
  }

  static engine::Ref<engine::GameObject> Child(engine::GameObject& parent, const char* name) {
    engine::Ref<engine::GameObject> g = engine::GameObject::Create(name);
    g->transform().SetParent(&parent.transform(), false);
    return g;
  }

  // The section headers in their order on the screen.
  std::vector<std::string> Headers() const {
    std::vector<std::string> out;
    // Walks the children of the content object and not the screen's list of sections, because the
    // order of the children is what the player sees. Inactive sections are left out.
    engine::Transform& content = screen->_storeContent->transform();
    for (int32_t i = 0; i < content.childCount(); ++i) {
      engine::GameObject& g = content.GetChild(i).gameObject();
      if (auto s = g.GetComponent<StoreSection>(); s && g.activeSelf())
        out.push_back(s->_sectionHeaderText->text());
    }
    return out;
  }
  // The shown tiles of a section as "offer id: price text".
  std::vector<std::string> Tiles(const std::string& section) const {
    std::vector<std::string> out;
    for (const auto& [name, s] : screen->Sections()) {
      if (name != section || !s) continue;
      for (const auto& row : s->RowInstances()) {
        // Rows hidden by a reload are skipped here, and the search for tiles below finds active
        // ones only. A tile kept back for reuse therefore does not count as shown.
        if (!row || !row->activeSelf()) continue;
        for (const auto& tile : row->GetComponentsInChildren<StoreSkuContainer>())
          out.push_back(tile->Offer().ID + ": " + tile->_purchaseButton->PriceText->text());
      }
    }
    return out;
  }
  // Matches the offer a tile holds now. Tiles are filled anew on a reload, so a reference kept
  // from earlier may belong to another offer by then; look the tile up again after each reload.
  // The result is null if no tile has the offer.
  engine::Ref<StoreSkuContainer> Tile(const std::string& offerId) const {
    for (const auto& [name, s] : screen->Sections())
      for (const auto& row : s->RowInstances())
        if (row)
          for (const auto& tile : row->GetComponentsInChildren<StoreSkuContainer>())
            if (tile->Offer().ID == offerId) return tile;
    return {};
  }
  template <class D>
  std::vector<engine::Ref<D>> Shown() const {
    // Collects the open dialogs of one type in the order of the stack. Without a stack the list is
    // empty, so a test for "no dialog" passes then too.
    std::vector<engine::Ref<D>> out;
    if (engine::Ref<Tolvar::DialogStack> stack = AppDialogStack())
      for (const auto& d : stack->Dialogs())
        if (auto* shown = dynamic_cast<D*>(d.get())) out.emplace_back(shown);
    return out;
  }
  int32_t Gems() {
    // Drops the cached inventory first, so the balance comes from a new answer of the gateway and
    // not from before a purchase.
    inventory->InvalidatePlayerInventory();
    auto user = inventory->GetUserData();
    // A failed or late answer gives -1, which no test expects as a balance, so it shows as a
    // mismatch.
    if (!Await(user) || user->IsFaulted()) return -1;
    return user->Result().CurrencyGems;
  }
  bool Loaded() {
    // A finished update alone is not enough, because a failed first fetch also ends without
    // sections. For that reason a catalogue without any section cannot be awaited with this
    // method. On a timeout the message lists the state that tells the causes apart.
    const bool ok = RunUntil([&] { return !screen->ShouldUpdate() && !screen->Sections().empty(); });
    if (!ok)
      ADD_FAILURE() << "fetches " << CountTo(kCatalogue) << " update " << screen->ShouldUpdate()
                    << " sections " << screen->Sections().size() << " inventory "
                    << screen->Inventory().has_value() << " refresh "
                    << screen->_refreshButton->gameObject().activeSelf();
    return ok;
  }

  engine::Ref<InventoryViewModel> inventory;
  engine::Ref<StoreContainer> screen;

 protected:
  // The localization source points at this table between SetUp and TearDown.
  TextTable _texts;
  engine::Ref<engine::GameObject> _templates, _funds, _dialogRoot;
};

TEST_F(StoreScreenTest, ShowsTheGatewaysSectionsAndTilesAndJumpsToTheFirst) {
  ASSERT_TRUE(Loaded());
  // A header is the text under the section's name with "_StoreSection" added, so "Daily" reads
  // "DAILY DEALS".
  EXPECT_EQ(Headers(), (std::vector<std::string>{"DAILY DEALS", "PACKS", "FEATURED", "GEMS"}));
  EXPECT_EQ(Tiles("Daily"), (std::vector<std::string>{"offer-gems: <sprite=\"Custom\" name=\"Gold\"> 300"}));
  EXPECT_EQ(Tiles("Gems"),
            (std::vector<std::string>{"offer-gem-pile: <sprite=\"Custom\" name=\"Gold\"> 600"}));
  EXPECT_EQ(Tiles("Packs"), (std::vector<std::string>{"offer-pack: <sprite=\"Custom\" name=\"Gems\"> 80",
                                                      "offer-big: <sprite=\"Custom\" name=\"Gems\"> 5000"}));
  // A price of 0 shows the text of "store_free_cost"; other prices show the sprite tag of their
  // currency and the amount.
  EXPECT_EQ(Tiles("Featured"),
            (std::vector<std::string>{"offer-free: FREE", "offer-card: <sprite=\"Custom\" name=\"Gold\"> 200",
                                      "offer-vexil: <sprite=\"Custom\" name=\"Gold\"> 100",
                                      "offer-bundle: <sprite=\"Custom\" name=\"Gems\"> 60",
                                      "offer-chest: <sprite=\"Custom\" name=\"Gems\"> 40",
                                      "offer-hero: <sprite=\"Custom\" name=\"Gold\"> 500",
                                      "offer-influence: <sprite=\"Custom\" name=\"Gold\"> 50"}))
      << "every item kind, a free offer first";
  EXPECT_EQ(screen->CurrentSectionName(), "Daily") << "the first load scrolls to the first section";
  EXPECT_FALSE(screen->_refreshButton->gameObject().activeSelf());
  EXPECT_TRUE(screen->_sectionToggles->transform().GetChild(2).gameObject().activeSelf())
      << "the gems section's toggle";
  EXPECT_FALSE(screen->_sectionToggles->transform().GetChild(3).gameObject().activeSelf())
      << "a toggle without a catalogue section is hidden";
}

TEST_F(StoreScreenTest, APackBoughtThroughTheDialogChangesTheWalletByTheGatewaysAnswer) {
  ASSERT_TRUE(Loaded());
  // The pack costs 80 of these 100 gems, which is where the 20 at the end comes from. A different
  // starting balance would spoil the later checks, so the test stops here.
  ASSERT_EQ(Gems(), 100);
  const std::size_t fetches = CountTo(kCatalogue);
  // The pack's tile is filled once its display has loaded.
  ASSERT_TRUE(RunUntil([&] { return Tile("offer-pack") && Tile("offer-pack")->IsPurchasable(); }));
  Tile("offer-pack")->OnPurchaseClicked();
  auto dialogs = Shown<StoreConfirmationDialog>();
  ASSERT_EQ(dialogs.size(), 1u) << "a paid pack waits for the player to confirm";
  // Gives a purchase sent too early a frame to reach the gateway before the count is compared with
  // 0.
  Frame();
  EXPECT_EQ(CountTo(kPurchase), 0u);
  // All presses come without a frame between them, so no answer can arrive in between. The dialog
  // itself has to remember that a purchase is running.
  for (int i = 0; i < 20; ++i) dialogs[0]->OnBuyClicked();
  ASSERT_TRUE(RunUntil([&] { return Shown<StoreConfirmationDialog>().empty(); }));
  EXPECT_EQ(CountTo(kPurchase), 1u) << "twenty presses, one purchase";
  EXPECT_EQ(Gems(), 20);
  EXPECT_TRUE(Shown<InsufficientFundsDialog>().empty());
  // The fetch count is compared as well, because ShouldUpdate may still be false before the reload
  // has begun.
  EXPECT_TRUE(RunUntil([&] { return CountTo(kCatalogue) > fetches && !screen->ShouldUpdate(); }))
      << "a purchase reloads the store";
}

TEST_F(StoreScreenTest, FailedPurchasesRunNoSuccessAndOnlyAMessageOpensTheFundsDialog) {
  ASSERT_TRUE(Loaded());
  struct Case {
    const char* name;
    const char* offer;
    bool serverFault;
    // Both cases fail, but only the first is answered with a message, and the message is what
    // opens the funds dialog. A plain server error just closes the confirmation.
    bool fundsDialog;
  } cases[] = {
      {"the wallet cannot pay", "offer-big", false, true},
      {"the gateway fails without a message", "offer-pack", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Scripts only the next purchase request, so the failure does not carry over to other calls.
    if (c.serverFault) store.FailNext(kPurchase, gateway::ScriptedReply::Text("boom", 500));
    const std::size_t sent = CountTo(kPurchase);
    int successes = 0;
    auto template_ = Tile(c.offer)->_confirmationDialogPrefab;
    // Shows the confirmation straight from the tile's template, because this way the test can pass
    // its own success callback and count its calls.
    auto dialog = template_->Show(Tile(c.offer)->Offer(), "", [&] { ++successes; });
    ASSERT_TRUE(dialog);
    dialog->OnBuyClicked();
    ASSERT_TRUE(RunUntil([&] { return Shown<StoreConfirmationDialog>().empty(); }));
    EXPECT_EQ(CountTo(kPurchase), sent + 1);
    EXPECT_EQ(successes, 0);
    // Also the condition for the next case: the pack at 80 gems is affordable with an untouched
    // wallet, so only the scripted error can make it fail.
    EXPECT_EQ(Gems(), 100) << "nothing was paid";
    const auto funds = Shown<InsufficientFundsDialog>();
    ASSERT_EQ(funds.size(), c.fundsDialog ? 1u : 0u);
    if (c.fundsDialog) {
      EXPECT_EQ(funds[0]->Currency(), CurrencyType::Gems);
      EXPECT_EQ(funds[0]->_message->text(), "You need more gems.");
    }
    // Removes the funds dialog left open by the first case, which would otherwise be counted in
    // the second.
    AppDialogStack()->Clear();
    Frame();
  }
}

TEST_F(StoreScreenTest, TheFundsDialogsButtonScrollsToTheSectionOfItsCurrency) {
  // Both names have a toggle, and "Gems" comes second: the screen starts on "Daily", so arriving
  // at "Gems" has to be the work of the button.
  store.Set(
      "sections",
      json::array{SectionJson("Daily", json::array{json::value(json::array{OfferJson("a", "Gold", 1)})}),
                  SectionJson("Gems", json::array{json::value(json::array{OfferJson("g", "Gold", 5)})})});
  ASSERT_TRUE(Loaded());
  ASSERT_EQ(screen->CurrentSectionName(), "Daily");
  // Opened directly for a currency, without a failed purchase before it; the prices above play no
  // part.
  engine::Ref<InsufficientFundsDialog> funds =
      Tile("a")->_confirmationDialogPrefab->_insufficientFundsDialogPrefab->Show(CurrencyType::Gems);
  ASSERT_TRUE(funds);
  funds->_confirmControl->onClick.Invoke();
  Frame();
  EXPECT_EQ(screen->CurrentSectionName(), "Gems");
  // Child 2 is the "Gems" toggle of the list made in BuildScreen. It has to follow a jump that did
  // not start from a tap on it.
  EXPECT_TRUE(
      screen->_sectionToggles->transform().GetChild(2).gameObject().GetComponent<engine::Toggle>()->isOn());
  EXPECT_TRUE(Shown<InsufficientFundsDialog>().empty());
}

TEST_F(StoreScreenTest, ATimedSectionsExpiryShowsTheRefreshButtonAndSeeingItReloads) {
  ASSERT_TRUE(Loaded());
  // Taken from the catalogue the client has read, in milliseconds of the server clock, so it can
  // be compared with ServerNow below.
  const double expires = static_cast<double>(screen->Inventory()->Sections[0].Expires);
  ASSERT_GT(expires, 0);
  Pass(5);
  EXPECT_FALSE(screen->_refreshButton->gameObject().activeSelf()) << "not yet expired";
  ASSERT_TRUE(RunUntil([&] { return screen->_refreshButton->gameObject().activeSelf(); }, 1.0f));
  // The button must not come before the server's clock has reached the expiry.
  EXPECT_GE(ServerNow(), expires);
  EXPECT_FALSE(screen->_storeContent->activeSelf());
  json::array sections = store.Get("sections").as_array();
  // The reloaded catalogue would otherwise bring the same past expiry again, and the button would
  // come straight back. A value of 0 never expires.
  sections[0].as_object()["expires"] = 0;
  store.Set("sections", sections);
  const std::size_t fetches = CountTo(kCatalogue);
  // Looking at an expired store has two effects checked below: it fetches the catalogue again, and
  // it marks the contents as seen.
  screen->MarkStoreAsSeen();
  ASSERT_TRUE(RunUntil([&] { return CountTo(kCatalogue) > fetches && !screen->ShouldUpdate(); }));
  EXPECT_FALSE(screen->_refreshButton->gameObject().activeSelf());
  EXPECT_TRUE(screen->_storeContent->activeSelf());
  EXPECT_TRUE(inventory->StoreHasNewContents() == false) << "seen";
}

TEST_F(StoreScreenTest, AFailedFirstFetchShowsTheRefreshButtonAndALaterUpdateBuildsTheStore) {
  // Set before the screen has had a frame to fetch, so it is the very first catalogue request that
  // fails.
  store.FailNext(kCatalogue, gateway::ScriptedReply::Text("down", 500));
  ASSERT_TRUE(
      RunUntil([&] { return screen->_refreshButton->gameObject().activeSelf() && !screen->Inventory(); }));
  // Only one failure was scripted, so a retry made by the screen itself would succeed in this
  // time. The sections staying empty shows that it waits for UpdateStore.
  Pass(2);
  EXPECT_TRUE(screen->Sections().empty());
  EXPECT_FALSE(screen->_storeContent->activeSelf());
  screen->UpdateStore();
  ASSERT_TRUE(Loaded()) << "the failed load left no view load behind";
  EXPECT_FALSE(screen->_refreshButton->gameObject().activeSelf());
  EXPECT_EQ(Headers(), (std::vector<std::string>{"DAILY DEALS", "PACKS", "FEATURED", "GEMS"}));
}

TEST_F(StoreScreenTest, ReloadsKeepTheirSectionsInPlaceDestroyTheMissingAndReuseTiles) {
  // Each id becomes an offer for 1 gold; the tests below care about ids and tile objects, not
  // prices.
  auto row = [](std::vector<std::string> ids) {
    json::array r;
    for (const auto& id : ids) r.push_back(OfferJson(id, "Gold", 1));
    return r;
  };
  store.Set("sections",
            json::array{SectionJson("A", json::array{json::value(row({"a1", "a2", "a3", "a4", "a5"}))}),
                        SectionJson("B", json::array{json::value(row({"b1"}))}),
                        SectionJson("C", json::array{json::value(row({"c1"}))})});
  ASSERT_TRUE(Loaded());
  ASSERT_EQ(Headers(), (std::vector<std::string>{"A_StoreSection", "B_StoreSection", "C_StoreSection"}));
  // Kept across the reload to show that the same tile object is used again and not replaced by a
  // new one.
  engine::Ref<StoreSkuContainer> reused = Tile("a1");

  // C gone, B kept with no rows, D new, A now after D in the catalogue.
  store.Set("sections", json::array{SectionJson("D", json::array{json::value(row({"d1"}))}),
                                    SectionJson("B", json::array{}),
                                    SectionJson("A", json::array{json::value(row({"x1", "x2", "x3"}))})});
  screen->UpdateStore();
  ASSERT_TRUE(RunUntil([&] { return !screen->ShouldUpdate(); }));
  Frame();
  // The catalogue now says D, B, A, yet the kept sections A and B hold their places and D joins at
  // the end. C is no longer listed, so it is gone.
  EXPECT_EQ(Headers(), (std::vector<std::string>{"A_StoreSection", "B_StoreSection", "D_StoreSection"}));
  // Section A goes from five offers to three. The first tile, which held "a1", now holds "x1", the
  // first offer of the new row.
  EXPECT_EQ(Tiles("A").size(), 3u) << "two tiles of the five are hidden for reuse";
  EXPECT_EQ(reused->Offer().ID, "x1") << "the tile was filled anew";
  // An empty list of rows does not clear a section: B goes on showing the tile it had.
  EXPECT_EQ(Tiles("B"), (std::vector<std::string>{"b1: <sprite=\"Custom\" name=\"Gold\"> 1"}))
      << "a section without rows keeps its object";
}

TEST_F(StoreScreenTest, AReusedTileIsFilledAnewForEachOffer) {
  auto tile = engine::Instantiate(*screen->_storeSkuPrefab);
  tile->gameObject().SetActive(true);
  // The hand-made tile template leaves these parts out; they are added to this copy so that their
  // filling can be observed.
  tile->_cornerBanner = Child(tile->gameObject(), "Badge")->AddComponent<engine::RectTransform>();
  tile->_saleImage = Child(tile->gameObject(), "Picture")->AddComponent<engine::Image>();
  tile->_defaultBackground = engine::DataAsset::CreateInstance<engine::Sprite>();
  const auto epic = engine::DataAsset::CreateInstance<engine::Sprite>();
  // The two lists belong together by position: Epic at 0 uses the sprite at 0. A rarity that is
  // not listed gets the default background.
  tile->_backgroundRarities = {GameConstants::Rarity::Epic};
  tile->_backgroundImages = {epic};
  // Keys and values also pair by position, so the texture name "sale" gives the picture area that
  // starts at y = 0.5.
  tile->_typeTextureMap.Keys = {"sale"};
  tile->_typeTextureMap.Values = {{engine::Ref<engine::Texture>(), engine::Rect{0, 0.5f, 1, 0.5f}}};
  tile->_uiAssetSalesTextBlacklist = {"QuietSkuAsset"};
  engine::Ref<engine::Sprite> background;
  std::vector<std::string> badges;
  std::optional<engine::Rect> uv;
  tile->OnRarityBackgroundSet.Add(this, [&](engine::Ref<engine::Sprite> s) { background = s; });
  tile->OnCornerBannerTextSet.Add(this, [&](const std::string& t) { badges.push_back(t); });
  tile->OnStoreTypeImageRectSet.Add(this, [&](engine::Rect r) { uv = r; });

  // Writes the offer as text and reads it back, so the test goes through the same member names as
  // a gateway reply. The routine has to finish before the tile is inspected, because the filling
  // is spread over frames.
  auto fill = [&](const json::object& offer) {
    engine::RoutineHandle run =
        tile->StartCoroutine(tile->SetStoreData(platform::json::Read<StoreSku>(json::serialize(offer))));
    ASSERT_TRUE(RunUntil([&] { return !run.running(); }));
  };
  json::object first = OfferJson("first", "Gems", 5);
  first["badge"] = "hot";
  first["rarity"] = "Epic";
  first["textureName"] = "sale";
  // A count of 2 or more adds "_Plural" to the key. The table has no "sale_first_Plural", so the
  // key itself appears on the tile.
  first["saleCount"] = 3;
  fill(first);
  EXPECT_EQ(background, epic);
  EXPECT_TRUE(tile->_cornerBanner->gameObject().activeSelf());
  EXPECT_EQ(badges, (std::vector<std::string>{"hot"}));
  EXPECT_TRUE(tile->_saleImage->gameObject().activeSelf());
  EXPECT_EQ(uv->y, 0.5f);
  EXPECT_EQ(tile->_saleText->text(), "sale_first_Plural");
  EXPECT_TRUE(tile->IsPurchasable());

  // Each setting of the first offer is now missing or unusable, so whatever the tile still shows
  // of it was not reset.
  json::object second = OfferJson("second", "Gold", 0, "QuietSkuAsset");
  second["rarity"] = "Mythic";  // no picture of its own
  second["soldOut"] = true;
  fill(second);
  EXPECT_EQ(background, tile->_defaultBackground);
  EXPECT_FALSE(tile->_cornerBanner->gameObject().activeSelf()) << "an empty badge hides the last one";
  EXPECT_FALSE(tile->_saleImage->gameObject().activeSelf());
  EXPECT_FALSE(tile->_saleText->gameObject().activeSelf()) << "the asset shows no sale text";
  // Sold out wins over free: the price is 0, but the text is not the one for a free offer.
  EXPECT_EQ(tile->_purchaseButton->PriceText->text(), "store_sold_out");
  EXPECT_FALSE(tile->IsPurchasable());
  // Destroyed while the locals that its handlers write to still exist.
  engine::Object::DestroyImmediate(engine::Ref<engine::Object>(&tile->gameObject()));
}

TEST_F(StoreScreenTest, FreeCurrenciesAreBoughtUnseenAndOtherOffersWaitForTheirDialog) {
  struct Case {
    const char* uiAsset;
    int64_t price;
    bool boughtAtOnce;
  } cases[] = {
      {"CurrencySkuAsset", 0, true},      {"CraftingCurrencySkuAsset", 0, true},
      {"UnopenedPackSkuAsset", 0, false}, {"CurrencySkuAsset", 10, false},
      {"SingleCardSkuAsset", 10, false},  // confirmed where the card shows, never unseen
      {"SingleCardSkuAsset", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.uiAsset) + " " + std::to_string(c.price));
    auto tile = engine::Instantiate(*screen->_storeSkuPrefab);
    tile->gameObject().SetActive(true);
    engine::RoutineHandle run = tile->StartCoroutine(tile->SetStoreData(
        platform::json::Read<StoreSku>(json::serialize(OfferJson("offer", "Gold", c.price, c.uiAsset)))));
    ASSERT_TRUE(RunUntil([&] { return !run.running(); }));
    tile->OnPurchaseClicked();
    // Asked of the tile, since even an offer bought at once goes through a confirmation; only its
    // canvas is off, so the player does not see it.
    auto dialog = tile->LastConfirmation();
    ASSERT_TRUE(dialog);
    // Read right after the click with no frame in between, while a purchase that was started is
    // still running.
    EXPECT_EQ(dialog->MakingPurchase(), c.boughtAtOnce);
    ASSERT_TRUE(dialog->Canvas());
    EXPECT_EQ(dialog->Canvas()->enabled(), !c.boughtAtOnce);
    AppDialogStack()->Clear();
    Frame();
    engine::Object::DestroyImmediate(engine::Ref<engine::Object>(&tile->gameObject()));
  }
}

TEST_F(StoreScreenTest, ATileTheTutorialHoldsBackIgnoresTapsUntilItsOfferIsEnabled) {
  struct Case {
    const char* name;
    // Three states: no value means nothing is held back, while a list lets through only the item
    // ids it names. The offer "offer" carries the item id "sku-offer", so "sku-other" keeps it
    // shut.
    std::optional<std::vector<std::string>> enabled;
    bool opens;
  } cases[] = {
      {"no tutorial gate", std::nullopt, true},
      {"another offer enabled", std::vector<std::string>{"sku-other"}, false},
      {"this offer enabled", std::vector<std::string>{"sku-offer"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto tile = engine::Instantiate(*screen->_storeSkuPrefab);
    tile->_control = tile->gameObject().AddComponent<FeatureItemControl>();
    // The list is set before the tile has an offer, so the gate has to decide again once
    // SetStoreData gives it an id.
    tile->_control->UpdateWith(c.enabled);
    tile->gameObject().SetActive(true);
    engine::RoutineHandle run = tile->StartCoroutine(
        tile->SetStoreData(platform::json::Read<StoreSku>(json::serialize(OfferJson("offer", "Gold", 10)))));
    ASSERT_TRUE(RunUntil([&] { return !run.running(); }));
    EXPECT_EQ(tile->_control->Guid(), "sku-offer") << "the gate takes the offer's item id";
    EXPECT_EQ(tile->IsPurchasable(), c.opens);
    tile->OnPurchaseClicked();
    // The tile is new in each case, so a confirmation found here can only come from this click.
    EXPECT_EQ(static_cast<bool>(tile->LastConfirmation()), c.opens);
    AppDialogStack()->Clear();
    Frame();
    engine::Object::DestroyImmediate(engine::Ref<engine::Object>(&tile->gameObject()));
  }
}

TEST_F(StoreScreenTest, TheConfirmationDescribesTheOfferAndItsDropRates) {
  auto confirm = screen->_storeSkuPrefab->_confirmationDialogPrefab;
  struct Case {
    const char* name;
    const char* currency;
    const char* saleText;
    int32_t count;
    const char* alt;
    std::string description;
    bool explanation;
    bool dropRates;
  } cases[] = {
      {"hero unlock", "WRBucks", "hero", 1, "", "Unlock hero!", false, false},
      {"gems", "Gems", "pack_bundle", 3, "", "Buy 3 packs?", false, true},
      {"gold", "Gold", "gold_pile", 1, "", "Buy gold_pile?", false, false},
      {"alternative", "Gold", "hero", 1, "Trade for {0}", "Trade for hero", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json::object offer = OfferJson("o", c.currency, 5);
    offer["saleText"] = c.saleText;
    offer["saleCount"] = c.count;
    auto dialog = confirm->Show(platform::json::Read<StoreSku>(json::serialize(offer)), c.alt, nullptr);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->_description->text(), c.description);
    EXPECT_EQ(dialog->_noKeysExplanation->activeSelf(), c.explanation);
    EXPECT_EQ(dialog->_dropRateLayout->activeSelf(), c.dropRates);
    if (c.dropRates) {
      // Neither key is in the table, so the lines show the keys themselves.
      EXPECT_EQ(dialog->_dropRate1->text(), "pack_drop_rate");
      EXPECT_EQ(dialog->_dropRate2->text(), "pack_rare_drop_rate");
      EXPECT_TRUE(dialog->_dropRateLink->activeSelf());
    }
    EXPECT_EQ(dialog->_buyButtonText->text(),
              std::string("<sprite=\"Custom\" name=\"") + c.currency + "\"> 5");
    AppDialogStack()->Clear();
    Frame();
  }
  // A bundle's own description without a link: line 1 without carriage
  // returns, line 2 as it was, no help link.
  auto dialog =
      confirm->Show(platform::json::Read<StoreSku>(json::serialize(OfferJson("b", "Gems", 5))), "", nullptr);
  // A marker text: it still stands afterwards only if the second line was left alone.
  dialog->_dropRate2->SetText("kept");
  dialog->InitDropRateBanner(false, "bundle_desc", "", "");
  EXPECT_EQ(dialog->_dropRate1->text(), "Line one\nline two");
  EXPECT_EQ(dialog->_dropRate2->text(), "kept");
  EXPECT_FALSE(dialog->_dropRateLink->activeSelf());
}

TEST_F(StoreScreenTest, TheBundleDialogListsItsContentsTopDownAndGroupsItsCards) {
  // A root of its own, separate from the fixture's templates, which this test destroys itself at
  // the end.
  engine::Ref<engine::GameObject> templates = engine::GameObject::Create("BundleTemplates");
  templates->SetActive(false);
  auto bundle = Child(*templates, "Bundle")->AddComponent<BundleConfirmationDialog>();
  bundle->_contentTransform = Child(bundle->gameObject(), "Content");
  bundle->_gridTransform = Child(bundle->gameObject(), "Grid");
  // Starts hidden, so finding it active later shows that the dialog opened it for the cards.
  bundle->_gridTransform->SetActive(false);
  auto row = Child(*templates, "Row")->AddComponent<BundleConfirmationItemText>();
  row->ItemNameText = Child(row->gameObject(), "Name")->AddComponent<engine::Text>();
  row->ItemCountText = Child(row->gameObject(), "Count")->AddComponent<engine::Text>();
  bundle->_textObjectPrefab = row;
  // The same row template serves as the card preview, so the slots of the grid can be read as name
  // and count just like the text rows.
  bundle->_cardPreviewPrefab = engine::Ref<engine::GameObject>(&row->gameObject());
  bundle->_dropRateLayout = Child(bundle->gameObject(), "DropRates");
  bundle->_dropRate1 = Child(*bundle->_dropRateLayout, "Line1")->AddComponent<engine::Text>();
  bundle->_dropRate2 = Child(*bundle->_dropRateLayout, "Line2")->AddComponent<engine::Text>();
  // Stands in for a line from the template. The offer has a description but no second line, and
  // this text has to survive.
  bundle->_dropRate2->SetText("as the template has it");
  bundle->_dropRateLink = Child(*bundle->_dropRateLayout, "Link");

  auto item = [](const char* asset, const char* meta) {
    return json::object{{"UiAsset", asset}, {"MetaData", json::parse(meta)}};
  };
  json::object offer = OfferJson("bundle", "Gems", 50, "BundleSkuAsset");
  offer["descriptionLocKey"] = "bundle_desc";
  // The order matters for the result. Gems appear three times, and only the first entry, 30, may
  // show. Card "A" comes twice, once as a foil, with "B" between the two, which tests the grouping
  // by card id.
  offer["skuData"].as_object()["MetaData"] =
      json::object{{"Skus", json::array{item("CurrencySkuAsset", R"({"CurrencyType":"Gems","Count":30})"),
                                        item("CurrencySkuAsset", R"({"CurrencyType":"Gems","Count":99})"),
                                        item("CurrencySkuAsset", R"({"CurrencyType":"Gems","Count":98})"),
                                        item("CurrencySkuAsset", R"({"CurrencyType":"Gold","Count":500})"),
                                        item("UnknownCardSkuAsset", R"({"Rarities":["Rare"]})"),
                                        item("UnknownCardSkuAsset", R"({"Rarities":["Common"]})"),
                                        item("SingleCardSkuAsset", R"({"Id":"A","VariationId":"foil"})"),
                                        item("SingleCardSkuAsset", R"({"Id":"B"})"),
                                        item("SingleCardSkuAsset", R"({"Id":"A"})")}}};
  auto dialog = bundle->Show(platform::json::Read<StoreSku>(json::serialize(offer)));
  ASSERT_TRUE(dialog);
  ASSERT_TRUE(RunUntil([&] { return dialog->Filled(); }));

  std::vector<std::string> rows;
  engine::Transform& content = dialog->_contentTransform->transform();
  for (int32_t i = 0; i < content.childCount(); ++i) {
    auto r = content.GetChild(i).gameObject().GetComponent<BundleConfirmationItemText>();
    rows.push_back(r->ItemNameText->text() + " " + r->ItemCountText->text());
  }
  // Each new row goes to the top, so the list reads backwards: gems, gold, rare and common in the
  // bundle become common, rare, gold and gems on the screen.
  EXPECT_EQ(rows,
            (std::vector<std::string>{"randomCommonCard 1", "randomRareCard 1", "gold 500", "storeGem 30"}))
      << "the first gems entry only";
  std::vector<std::string> slots;
  engine::Transform& grid = dialog->_gridTransform->transform();
  for (int32_t i = 0; i < grid.childCount(); ++i) {
    auto r = grid.GetChild(i).gameObject().GetComponent<BundleConfirmationItemText>();
    slots.push_back(r->ItemNameText->text() + " " + r->ItemCountText->text());
  }
  // The grid keeps the order in which the cards first appear. Both entries of "A" share one slot
  // although their variations differ.
  EXPECT_EQ(slots, (std::vector<std::string>{"A 2", "B 1"}));
  EXPECT_TRUE(dialog->_gridTransform->activeSelf());
  EXPECT_EQ(dialog->_dropRate1->text(), "Line one\nline two");
  EXPECT_EQ(dialog->_dropRate2->text(), "as the template has it");
  EXPECT_FALSE(dialog->_dropRateLink->activeSelf()) << "no link of its own";
  AppDialogStack()->Clear();
  Frame();
  engine::Object::DestroyImmediate(templates);
}

TEST_F(StoreScreenTest, InPortraitTheIslandEnablesTheStoreAndOnlyALongLookMarksItSeen) {
  // Clearing the toggles is what makes the screen treat itself as portrait, so it has to happen
  // before the first load finishes.
  screen->_sectionToggles = {};  // portrait: no toggles, a countdown per section
  auto refs = engine::GameObject::Create("StoreHud")->AddComponent<StoreHUDRefs>();
  GiveServices(*refs);
  auto tracker = refs->gameObject().AddComponent<HierarchyVisible>();
  // One tracker serves both the island and the store's read mark, so entering and leaving the
  // scene decides whether looking time counts.
  refs->_sectionVisible = tracker;
  refs->_storeContainer = screen;
  screen->StoreHudRefs = refs;
  screen->_markReadWhenVisible = tracker;
  // Waits for the catalogue itself and not with Loaded, which also asks for built sections; in
  // portrait the screen switches itself off until the island is entered.
  ASSERT_TRUE(RunUntil([&] { return screen->Inventory() && !screen->ShouldUpdate(); }));
  Frame();
  EXPECT_FALSE(screen->enabled()) << "the first portrait load waits for the island";
  EXPECT_TRUE(screen->CurrentSectionName().empty()) << "and does not scroll";
  ASSERT_TRUE(inventory->StoreHasNewContents());

  refs->OnEnterScene();
  EXPECT_TRUE(screen->enabled());
  Pass(2);
  refs->OnExitScene();
  EXPECT_FALSE(screen->enabled());
  // Two seconds in view and four out of view make six, more than the five that are enough below.
  // The contents staying new shows that hidden time does not count.
  Pass(4);
  EXPECT_TRUE(inventory->StoreHasNewContents()) << "two seconds are no look";

  refs->OnEnterScene();
  refs->OnEnterScene();  // entered twice while the first visit report runs
  Pass(5);
  EXPECT_FALSE(inventory->StoreHasNewContents());
  // Three entries but two reports: the second entry of the pair comes while the report of the
  // first is still running and sends none of its own.
  EXPECT_EQ(CountTo("store_bi_send_store_visit_v2.0"), 2u);
}

TEST_F(StoreScreenTest, HostileCataloguesAreShownOrRefusedWithoutHarm) {
  json::array big;
  for (int i = 0; i < 10000; ++i) big.push_back(OfferJson("o" + std::to_string(i), "Gold", i));
  // An unknown item kind is still listed with its price, and a price of -1 is shown as it is. An
  // expiry of -5 counts as never, like 0, so the refresh button does not replace the store.
  store.Set("sections",
            json::array{SectionJson("Unknown kinds", json::array{json::value(json::array{
                                                         OfferJson("mystery", "Gems", 5, "NoSuchSkuAsset"),
                                                         OfferJson("broken", "Gems", -1)})}),
                        SectionJson("Big", json::array{json::value(big)}),
                        SectionJson("Never", json::array{}, -5)});
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(Tiles("Big").size(), 10000u);
  EXPECT_EQ(Tiles("Unknown kinds"),
            (std::vector<std::string>{"mystery: <sprite=\"Custom\" name=\"Gems\"> 5",
                                      "broken: <sprite=\"Custom\" name=\"Gems\"> -1"}));
  Tile("broken")->OnPurchaseClicked();
  EXPECT_TRUE(Shown<StoreConfirmationDialog>().empty()) << "a negative price is never bought";

  // A price past 32 bits makes the whole reply unreadable: the store keeps
  // showing the catalogue read before.
  store.Set("sections", json::array{SectionJson("Daily", json::array{json::value(json::array{OfferJson(
                                                             "huge", "Gems", int64_t{1} << 33)})})});
  const std::size_t fetches = CountTo(kCatalogue);
  screen->UpdateStore();
  // The count proves that the reply did arrive; without it, the old catalogue could still be
  // showing simply because nothing had been fetched.
  ASSERT_TRUE(RunUntil([&] { return CountTo(kCatalogue) > fetches && !screen->ShouldUpdate(); }));
  EXPECT_FALSE(Tile("huge"));
  // Still the three sections of the first catalogue, although the new reply holds only one.
  EXPECT_EQ(screen->Inventory()->Sections.size(), 3u);
  EXPECT_EQ(Tiles("Big").size(), 10000u);
  EXPECT_EQ(CountTo(kPurchase), 0u);
}

// What the store-entry analytics event was logged with.
class EntryRecorder final : public AnalyticsBase {
 public:
  // One persona id per call, in order, so repeated entries can be told from a single one.
  std::vector<std::string> entries;
  void LogMarketplaceEntry(const std::string& personaId) override { entries.push_back(personaId); }
};

// The store island as the client's hub builds it, from its built-in
// template, with the item displays of the content's "skus" bundle.
class StoreIslandTest : public StoreScreenTest {
 protected:
  void BuildScreen() override {
    // Opened before the island exists, so the item displays are there when its tiles are filled.
    OpenContentBundle("skus");
    _funds = DialogContentTemplate("InsufficientFundsDialog");
    _islandTemplate = Stage::ContentTemplate("startup", StoreScene::Name);
    // Returns from BuildScreen only, leaving screen and refs empty; the island's first test checks
    // both before it uses them.
    ASSERT_TRUE(_islandTemplate);
    _island = engine::Instantiate(*_islandTemplate);
    // The same call that builds the island in the client, so the tests cover that wiring too.
    StoreScene::Wire(*_island, _funds->GetComponent<InsufficientFundsDialog>());
    // The scene builder gives the island's components their services.
    GiveServicesBelow(*_island);
    // The island may hold its store on an inactive object, so the search includes those.
    screen = _island->GetComponentInChildren<StoreContainer>(true);
    refs = _island->GetComponent<StoreHUDRefs>();
  }
  void TearDown() override {
    // The island goes first, while the text source is still in place; the base method then resets
    // that source and destroys the funds dialog.
    for (auto* g : {&_island, &_islandTemplate})
      if (*g) engine::Object::DestroyImmediate(*g);
    StoreScreenTest::TearDown();
  }

  engine::Ref<StoreHUDRefs> refs;

 private:
  engine::Ref<engine::GameObject> _island, _islandTemplate;
};

TEST_F(StoreIslandTest, TheIslandShowsTheGatewaysStoreBuysWhatThePlayerCanPayAndReportsEachEntry) {
  auto analytics = h.App()->gameObject().AddComponent<MirelleAnalytics>();
  // Passed as a function, so the web manager is looked up when it is needed and not fixed here.
  analytics->GiveWebManager([this] { return h.App()->WebManager; });
  h.App()->MirelleAnalytics = analytics;
  // Shared with the analytics object, so the test can read the entries while the service stays
  // registered.
  auto recorder = std::make_shared<EntryRecorder>();
  analytics->AddService(recorder);
  ASSERT_TRUE(screen && refs);
  ASSERT_TRUE(Loaded());
  EXPECT_EQ(Headers(), (std::vector<std::string>{"DAILY DEALS", "PACKS", "FEATURED", "GEMS"}));
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Tile("offer-card")); }));
  engine::Ref<StoreSkuContainer> card = Tile("offer-card");
  ASSERT_TRUE(RunUntil([&] { return card->IsPurchasable(); }));
  EXPECT_TRUE(card->_previewLocation->GetComponentInChildren<SingleCardSkuAsset>())
      << "a card offer shows the card's own display";

  refs->OnEnterScene();
  refs->OnEnterScene();
  // Both entries are logged although no frame lies between them. This differs from the visit
  // reports sent to the gateway, where an entry during a running report adds none.
  EXPECT_EQ(recorder->entries, (std::vector<std::string>{"persona-1", "persona-1"})) << "one event per entry";

  // The pack's tile is filled once its display has loaded.
  ASSERT_TRUE(RunUntil([&] { return Tile("offer-pack") && Tile("offer-pack")->IsPurchasable(); }));
  Tile("offer-pack")->OnPurchaseClicked();
  auto dialogs = Shown<StoreConfirmationDialog>();
  ASSERT_EQ(dialogs.size(), 1u);
  dialogs[0]->OnBuyClicked();
  ASSERT_TRUE(RunUntil([&] { return Shown<StoreConfirmationDialog>().empty(); }));
  EXPECT_EQ(Gems(), 20);
  // The purchase reloads the store, and a reload may fill the tiles anew. The second offer is
  // looked up only after that, once its display has loaded.
  ASSERT_TRUE(RunUntil(
      [&] { return !screen->ShouldUpdate() && Tile("offer-big") && Tile("offer-big")->IsPurchasable(); }));

  Tile("offer-big")->OnPurchaseClicked();
  dialogs = Shown<StoreConfirmationDialog>();
  ASSERT_EQ(dialogs.size(), 1u);
  // The offer costs 5000 gems and the wallet holds 20, so the gateway refuses it and its message
  // opens the funds dialog.
  dialogs[0]->OnBuyClicked();
  ASSERT_TRUE(RunUntil([&] { return !Shown<InsufficientFundsDialog>().empty(); }));
  EXPECT_EQ(Shown<InsufficientFundsDialog>()[0]->_message->text(), "You need more gems.");
  EXPECT_EQ(Gems(), 20) << "nothing was paid";
}

TEST_F(StoreIslandTest, ACardOfferOpensItsInspectViewWhosePriceActionBuysItWithoutAConfirmation) {
  // An inspect window with only its action section: the card and its
  // details are not what this test reads.
  engine::Ref<engine::GameObject> window = engine::GameObject::Create("Inspect");
  auto inspect = window->AddComponent<InspectViewDialog>();
  inspect->_content = engine::Ref<engine::Transform>(&engine::GameObject::Create("Main")->transform());
  inspect->_content->SetParent(&window->transform(), false);
  engine::Ref<engine::GameObject> action = engine::GameObject::Create("Action");
  action->transform().SetParent(inspect->_content.get(), false);
  // Only this one section is given, so it is the only place where the offer's price can appear as
  // an action.
  inspect->_sectionContent[InspectView::SectionType::SimpleAction] = action;
  auto button = action->AddComponent<InspectViewSimpleActionSection>();
  int opened = 0;
  // Replaces the source of inspect windows for the whole program and counts how often one is asked
  // for.
  InspectViewDialog::DialogSource() = [&](bool) {
    ++opened;
    return inspect;
  };
  ASSERT_TRUE(Loaded());
  ASSERT_TRUE(RunUntil([&] { return Tile("offer-card") && Tile("offer-card")->IsPurchasable(); }));
  const int64_t gold = store.Get("wallet").at("currencyCoins").as_int64();

  Tile("offer-card")->OnPurchaseClicked();
  Frame();
  EXPECT_EQ(opened, 1) << "a tap opens the card's inspect view";
  EXPECT_TRUE(Shown<StoreConfirmationDialog>().empty()) << "no dialog before the player confirms";
  EXPECT_EQ(CountTo(kPurchase), 0u);
  EXPECT_EQ(button->Label, "<sprite=\"Custom\" name=\"Gold\"> 200") << "the price is the action";
  // The action buys at once; no confirmation has to be pressed for a card offer.
  button->Click();
  button->Click();  // a second press while the first purchase runs
  ASSERT_TRUE(RunUntil([&] { return CountTo(kPurchase) > 0 && Shown<StoreConfirmationDialog>().empty(); }));
  // A second of extra time in which a purchase from the second press would still reach the gateway
  // and be counted.
  Pass(1);
  EXPECT_EQ(CountTo(kPurchase), 1u) << "one purchase for the card";
  // One purchase takes 200 gold; two would have taken 400.
  EXPECT_EQ(store.Get("wallet").at("currencyCoins").as_int64(), gold - 200);
  // The source refers to locals of this test, so it is cleared before the window and those locals
  // are gone.
  InspectViewDialog::DialogSource() = nullptr;
  engine::Object::DestroyImmediate(window);
}

}  // namespace
}  // namespace Corvane::Test
