/*
 * Runs the collection and crafting models, their panels and their dialogs against an in-process
 * gateway and checks what the player would see. A test edits the gateway's collection or scripts a
 * reply, starts a request on a model, pumps frames until it ends, then compares the client's view
 * with the store and with the number of calls the server received. The models cache what they
 * fetched, so a change made directly in the store shows only after something invalidates that
 * cache. The second fixture builds on the first and adds a dialog stack, which the crafting
 * dialogs open on. Some card collection state is static and is reset around every test.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "cards/view/ICardContext.h"
#include "client/ViewModelServices.h"
#include "collection/CardCollectionMenu.h"
#include "collection/CardCollectionViewModel.h"
#include "collection/CardListRow.h"
#include "collection/CardListRowLoader.h"
#include "collection/CollectionBadge.h"
#include "collection/CollectionDetailsSection.h"
#include "collection/CollectionFilterController.h"
#include "collection/CollectionFilterDialog.h"
#include "collection/CollectionFilterPanel.h"
#include "collection/CollectionFilterToggle.h"
#include "collection/CollectionsViewSwap.h"
#include "collection/CraftCardConfirmDialog.h"
#include "collection/CraftCardRewardsDialog.h"
#include "collection/CraftingItemList.h"
#include "collection/CraftingViewModel.h"
#include "collection/RecycleCardsDialog.h"
#include "collection/RecycleRewardsDialog.h"
#include "common/AudioPreferences.h"
#include "decks/DeckTestSupport.h"
#include "engine/Template.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "rewards/InventoryViewModel.h"
#include "social/screens/TeamMaterialRequestDialog.h"
#include "tools/gateway/CollectionStore.h"
#include "tutorial/MetaNue.h"
#include "ui/DialogRoot.h"
#include "ui/DialogStack.h"
#include "ui/DialogTestSupport.h"
#include "ui/SlideUI.h"
#include "ui/StandardDialogs.h"

namespace Corvane {
namespace {

// Used both as the colour of a stored card and as the first argument of Test::CardId, so it has to
// agree with the numbering of the deck fixture.
constexpr int32_t Red = 8;
constexpr int32_t Gold = 7;

// The collection screen's models over the local gateway's collection: the
// deck fixture's red and white cards, plus a red cost-3 card the player may
// craft for 30 of material 7 (holding 40).
class CollectionFlowTest : public Test::DeckWorld {
 protected:
  static constexpr const char* Craftable = "craftable-red-3";

  // The gateway is stocked before the models are added and the first frame runs, so their first
  // requests already find the craftable card, its recipe and the wallet.
  void SetUp() override {
    DeckWorld::SetUp();
    // Marks for seen cards are kept through static functions and so outlive a single model.
    // Without the reset, ids marked by one test could be flushed in the next.
    CardCollectionViewModel::ResetSharedState();
    StockCollection();
    gateway::CollectionStore::Card card;
    card.id = Craftable;
    card.tolvarId = "card_craftable";
    card.color = Red;
    card.cost = 3;
    card.count = 0;
    // None owned and one allowed: a single craft fills the set. The refused second craft and the
    // recycling step both depend on this.
    card.allowedCount = 1;
    collection->AddCard(card);
    collection->AddRecipe({Craftable, "", {{Gold, 30}}});
    // Enough for one craft at 30, with 10 left over; a second craft at that price could not be
    // paid.
    collection->SetMaterial(Gold, 40);
    inventory = AddModel<InventoryViewModel>("Inventory");
    crafting = AddModel<CraftingViewModel>("Crafting");
    cards = AddModel<CardCollectionViewModel>("Collection");
    // Subscribed before the first frame, so updates raised while the models start are counted too.
    cards->OnCardListUpdated.Add(this, [this] { ++listUpdates; });
    Frame();
  }
  void TearDown() override {
    CardCollectionViewModel::ResetSharedState();
    DeckWorld::TearDown();
  }
  // Pumps the request to its end and returns its result. A fault or a request that is still
  // running is recorded as a test failure and yields T{}, which is null for pointer-like results.
  // The test goes on after that, so callers that dereference the result check it first.
  template <class T>
  T Get(const std::shared_ptr<EnumeratingAsyncRequest<T>>& request) {
    EXPECT_TRUE(Finish<T>(request));
    if (request->MoveNext() || request->IsFaulted()) {
      const auto fault = MetaViewModel::FaultOf(request);
      ADD_FAILURE() << "the request did not succeed: " << (fault ? fault->what() : "still running");
      return T{};
    }
    return request->Result();
  }
  // "group: id×count ..." of the current list.
  std::string Shown() {
    // One group of two cards and one of a single card give "3: ax1 bx0 | 4: cx2". The id and its
    // count are joined by a plain x, so a test can look for the id followed by "x0" or "x1".
    std::string out;
    const auto groups = Get(cards->GetCardList());
    // Keeps a failed fetch apart from a list without groups, which gives an empty string.
    if (!groups) return "<no list>";
    for (const auto& group : *groups) {
      if (!out.empty()) out += " | ";
      out += group.Name + ":";
      for (const auto& c : group.Cards) out += " " + c->CardId + "x" + std::to_string(c->OwnedCount);
    }
    return out;
  }
  // Drops the cached crafting info first, so the amount comes from the gateway and not from before
  // a craft or recycle. The result is -1 when the info cannot be read, so a failed read never
  // looks like an empty wallet.
  int32_t Stock(int32_t material) {
    crafting->InvalidateCraftingInfo();
    const auto info = Get(crafting->GetCraftingInfo());
    return info ? info->GetOwnedCount(CraftingCurrency{material}) : -1;
  }
  // Unlike Stock, this does not invalidate, so it may answer from the info already held. The
  // recipe is returned by value because TryGetRecipe points into that info; if no recipe is found,
  // the result is a default one whose card id does not match.
  CraftingInfo::RecipeInfo Recipe() {
    const auto info = Get(crafting->GetCraftingInfo());
    const auto* recipe = info ? info->TryGetRecipe(Craftable, "") : nullptr;
    return recipe ? *recipe : CraftingInfo::RecipeInfo{};
  }
  // Counts the craft calls that reached the server, whether or not it granted them. A press the
  // client holds back therefore leaves the number unchanged.
  std::size_t Crafts() const { return server.CountTo("/api/craft"); }

  engine::Ref<InventoryViewModel> inventory;
  engine::Ref<CraftingViewModel> crafting;
  engine::Ref<CardCollectionViewModel> cards;
  int listUpdates = 0;
};

// The steps form one session and depend on their order: the recycling at the end needs the copy
// crafted in the middle, and the fetch counts build on one baseline.
TEST_F(CollectionFlowTest, FilterCraftAndRecycleFollowTheGateway) {
  EXPECT_EQ(cards->GetFilterButtonStateStr(), "New+Owned+All") << "defaults, set on first read";
  EXPECT_GE(listUpdates, 3) << "each default read invalidates the list";
  // Sorting by cost makes the cost the group name, which is why the list below is expected to
  // start with "3:".
  cards->SetCardSort(CollectionSortMode::Cost);
  // The craftable card has a count of 0 and would be missing under the default Owned filter.
  cards->SetOwnershipFilter(CollectionOwnershipFilter::All);
  CollectionRequest redThree;
  redThree.WithContainsColors({SharedConstants::QueryColor::Red}).WithCosts({3});
  // The returned request holds the stored query. Comparing the pointers shows that reading the
  // filter again does not build a new request.
  const auto firstFilter = cards->SetFilter(redThree);
  EXPECT_NE(cards->GetFilter(), nullptr);
  EXPECT_EQ(cards->GetFilter(), firstFilter) << "a stored query is the same object";

  // Red cards of cost 3: n % 6 == 3 among 16..35, and the craftable one.
  const std::string before = Shown();
  EXPECT_NE(before.find(std::string(Craftable) + "x0"), std::string::npos) << before;
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(before.rfind("3:", 0), 0u) << before;
  // 21 % 6 is 3, so red card 21 passes the cost filter; the fixture owns two copies of it.
  EXPECT_NE(before.find(::Corvane::Test::CardId(Red, 21) + "x2"), std::string::npos) << before;
  EXPECT_EQ(before.find(::Corvane::Test::CardId(1, 21)), std::string::npos) << "white cards are filtered out";
  const auto groups = Get(cards->GetCardList());
  // The cost filter leaves one cost and so one group, which makes at(0) below valid.
  ASSERT_EQ(groups->size(), 1u);
  const auto& craftable = *std::find_if(groups->at(0).Cards.begin(), groups->at(0).Cards.end(),
                                        [](const auto& c) { return c->CardId == Craftable; });
  EXPECT_TRUE(craftable->CanBeCrafted);
  // A card the player does not own but may craft stays in the list and is drawn with this effect.
  EXPECT_EQ(craftable->EffectType, GameConstants::MaterialEffectType::DimmedAndDarkened);

  // Crafting: the wallet and the collection follow the gateway's answer.
  const size_t fetches = server.CountTo("/api/cardsFiltered");
  auto craft = crafting->Craft(Recipe());
  const auto granted = Get(craft);
  EXPECT_EQ(granted.size(), 1u);
  // 40 - 30 = 10. The store is read directly here, and the next line reads the same amount through
  // the client's model.
  EXPECT_EQ(collection->Material(Gold), 10);
  EXPECT_EQ(Stock(Gold), 10);
  // The rewards dialog's claim tells the inventory; the lists refetch.
  inventory->InvalidateCollectionInventory();
  EXPECT_NE(Shown().find(std::string(Craftable) + "x1"), std::string::npos);
  // The invalidation costs exactly one new fetch, even though several things have changed since
  // the last one.
  EXPECT_EQ(server.CountTo("/api/cardsFiltered"), fetches + 1);

  // Changing the sort only regroups the cached cards.
  cards->SetCardSort(CollectionSortMode::Set);
  EXPECT_EQ(Shown().rfind("bannerGroupName_Kelmar:", 0), 0u);
  EXPECT_EQ(server.CountTo("/api/cardsFiltered"), fetches + 1);

  // Recycling: the gateway now counts the crafted copy as extra.
  auto stored = collection->Cards();
  auto copy = *std::find_if(stored.begin(), stored.end(), [](const auto& c) { return c.id == Craftable; });
  // One copy owned and none allowed leaves 1 - 0 = 1 extra copy, the only one RecycleAll should
  // find. Cards() returned a copy of the store's list, so the change counts only once AddCard puts
  // the card back.
  copy.allowedCount = 0;
  collection->AddCard(copy);
  const RecycleInfo recycled = Get(crafting->RecycleAll());
  ASSERT_TRUE(recycled.RecycledCards);
  ASSERT_EQ(recycled.RecycledCards->size(), 1u);
  EXPECT_EQ(recycled.RecycledCards->at(0).CardId, Craftable);
  // The wallet held none of this material before, so one recycled copy brings it to exactly one
  // recycle amount.
  EXPECT_EQ(Stock(gateway::CollectionStore::RecycleMaterial), gateway::CollectionStore::RecycleAmount);
  EXPECT_NE(Shown().find(std::string(Craftable) + "x0"), std::string::npos) << "refetched after the recycle";
  // Recycling pays in its own material and gives back nothing of the 30 spent on the craft.
  EXPECT_EQ(Stock(Gold), 10);
}

TEST_F(CollectionFlowTest, OnePressOneCraftAndTheServersPriceStands) {
  // Held by value, so it still carries the price of 30 after the server's recipe changes below.
  const auto recipe = Recipe();
  ASSERT_TRUE(recipe.CanBeCrafted);
  // The price changes on the server after the client showed 30.
  collection->AddRecipe({Craftable, "", {{Gold, 35}}});
  std::vector<MetaViewModel::RequestPtr<std::vector<LockerItem>>> presses;
  // No frame runs between the presses, so all twenty fall while the first request is under way,
  // and each must get that same request back.
  for (int i = 0; i < 20; ++i) presses.push_back(crafting->Craft(recipe));
  EXPECT_TRUE(crafting->IsCrafting());
  for (const auto& press : presses) EXPECT_EQ(press, presses.front()) << "one craft for the presses";
  Get(presses.front());
  EXPECT_EQ(Crafts(), 1u);
  // 40 - 35 = 5. Had the client subtracted the price it showed, the wallet would read 10.
  EXPECT_EQ(Stock(Gold), 5) << "the wallet shows what the server charged";

  // Once it ended, a new press crafts again (the set is full now: refused).
  auto again = crafting->Craft(Recipe());
  // Finish only waits for the request to end. Get would fail the test on a fault, and how a
  // refused craft ends does not matter here.
  ASSERT_TRUE(Finish<std::vector<LockerItem>>(again));
  EXPECT_EQ(Crafts(), 1u) << "a recipe that cannot be crafted is not sent";
}

TEST_F(CollectionFlowTest, HostileCountsAndRecyclesNeverShowBelowZero) {
  auto stored = collection->Cards();
  auto negative = stored.front();
  // The store hands this count out as it stands, so it is the client that has to raise it to at
  // least 0.
  negative.count = -7;
  collection->AddCard(negative);
  // With Owned, a card without copies could drop out of the list and its count would go unchecked.
  cards->SetOwnershipFilter(CollectionOwnershipFilter::All);
  const auto groups = Get(cards->GetCardList());
  ASSERT_TRUE(groups);
  for (const auto& group : *groups)
    for (const auto& c : group.Cards) EXPECT_GE(c->OwnedCount, 0) << c->CardId;

  // A recycle answer naming a card the player does not own.
  server.Script("/api/recycle", gateway::ScriptedReply::Json(
                                    R"({"success":true,"payload":{"recycledCards":[{"cardId":"ghost",)"
                                    R"("variationId":""}],"rewards":[{"currencyByInt":1,"amount":-5}]}})"));
  const RecycleInfo answer = Get(crafting->RecycleAll());
  ASSERT_TRUE(answer.RecycledCards);
  // The answer itself is passed on as received; only the card list is kept independent of it.
  EXPECT_EQ(answer.RecycledCards->at(0).CardId, "ghost");
  const std::string shown = Shown();
  EXPECT_EQ(shown.find("ghost"), std::string::npos) << "the list is the server's, not the answer's";
  // A count of -7 would be printed as "x-7" after its id, so finding "x-" anywhere means a
  // negative number got through.
  EXPECT_EQ(shown.find("x-"), std::string::npos) << shown;
}

TEST_F(CollectionFlowTest, MarkedCardsAreFlushedOncePerVisitKeepingLateMarks) {
  auto stored = collection->Cards();
  auto fresh = stored.front();
  fresh.isNew = true;
  collection->AddCard(fresh);
  // Both lists are loaded first because marked ids are matched against the cached cards, and an id
  // without a match is not sent.
  Get(cards->GetPlayerCardList());
  Get(cards->GetCardList());

  // Portrait: entering on the Deck tab, switching to Collection and back.
  cards->CollectionVisitedByPlayer(true, false);
  // Tab 3 is the Deck tab; the arguments are portrait, the tab left and the tab entered. Showing
  // Collection once is what makes the later flush happen.
  cards->OnTabsChanged(true, 3, CardCollectionViewModel::CollectionTab);
  CardCollectionViewModel::MarkToClearNewTag(fresh.id);
  // The same id is marked twice on purpose: it must still lead to one request and leave nothing
  // behind.
  CardCollectionViewModel::MarkToClearNewTag(fresh.id);
  // Leaving the Collection tab starts the flush of the ids marked so far.
  cards->OnTabsChanged(true, CardCollectionViewModel::CollectionTab, 3);
  CardCollectionViewModel::MarkToClearNewTag("late");  // revealed while the request runs
  ASSERT_TRUE(Until([&] { return server.CountTo("/api/cardsSeen") == 1; }));
  // When the reply arrives, only the ids that were sent may be removed. Emptying the whole list at
  // that point would lose "late", which was marked after the request started.
  ASSERT_TRUE(Until([&] { return CardCollectionViewModel::MarkedToClearNew().size() == 1; }));
  EXPECT_EQ(CardCollectionViewModel::MarkedToClearNew(), std::vector<std::string>{"late"});
  EXPECT_FALSE(collection->Cards().front().isNew);

  // Entering on the Deck tab and leaving without showing Collection: nothing.
  cards->CollectionVisitedByPlayer(true, false);
  cards->ClearCardsMarkedNew();
  // A call that must not happen cannot be waited for, so twenty frames give a wrongly started
  // request time to reach the server before the count is checked.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_EQ(server.CountTo("/api/cardsSeen"), 1u);

  // Ids that match no cached card send nothing.
  auto none = cards->ClearNewCardTag({"nobody"});
  // The request still ends normally, so a caller waiting on it is not left hanging when there is
  // nothing to send.
  ASSERT_TRUE(Finish<bool>(none));
  EXPECT_EQ(server.CountTo("/api/cardsSeen"), 1u);
}

TEST_F(CollectionFlowTest, TabsMenuAndBadgeFollowTheModels) {
  using Tab = CollectionsViewSwap::TabStatus;
  engine::Ref<engine::GameObject> screen = engine::GameObject::Create("Collection");
  auto swap = screen->AddComponent<CollectionsViewSwap>();
  swap->_craftingViewModel = crafting;
  swap->_craftingItemList = engine::GameObject::Create("Materials");
  std::vector<std::string> seen;
  crafting->OnShowCraftingUpdated.Add(this, [&] { seen.push_back("show"); });
  swap->OnActiveTabChanged.Add(this, [&](Tab from, Tab to) {
    seen.push_back(std::to_string(static_cast<int>(from)) + ">" + std::to_string(static_cast<int>(to)));
  });
  // The tab is chosen during the frames after the component is added, not at the moment it is
  // added.
  ASSERT_TRUE(Until([&] { return swap->CurrentTab() == Tab::Collection; }));
  EXPECT_TRUE(seen.empty()) << "opening picks a tab without the event";
  swap->SetCrafting(true);
  swap->SetCrafting(true);
  // The first call raises the crafting event and then the change from tab 1 to tab 2. The second
  // call raises the crafting event again but no tab change, since tab 2 is already active.
  EXPECT_EQ(seen, (std::vector<std::string>{"show", "1>2", "show"}));
  EXPECT_TRUE(swap->_craftingItemList->activeSelf());
  // The handler writes to a local vector while the model belongs to the fixture and lives longer,
  // so it is detached before the test ends.
  crafting->OnShowCraftingUpdated.RemoveAll(this);

  auto menu = screen->AddComponent<CardCollectionMenu>();
  std::vector<int32_t> reported;
  menu->_onOwnershipFilterChanged.Add(this, [&](int32_t v) { reported.push_back(v); });
  Frame();
  menu->SetCraftingFilter(1);
  menu->SetOwnershipFilter(99);  // not a member: ignored
  // The menu reports its filter while frames run, so the reported values are checked only after a
  // few of them.
  for (int i = 0; i < 3; ++i) Frame();
  ASSERT_FALSE(reported.empty());
  EXPECT_EQ(reported.back(), 2) << "only craftable cards: reported as 2 with ownership Owned";
  EXPECT_EQ(cards->GetOwnershipFilter(), CollectionOwnershipFilter::Owned);

  auto badge = screen->AddComponent<CollectionBadge>();
  badge->_badgeIcon = engine::GameObject::Create("Icon");
  ASSERT_TRUE(Until([&] { return !badge->_badgeIcon->activeSelf(); })) << "no new card owned";
  auto stored = collection->Cards();
  stored.front().isNew = true;
  collection->AddCard(stored.front());
  // The change was made directly in the store, and the badge learns of it only once the inventory
  // is invalidated and read again.
  inventory->InvalidateCollectionInventory();
  EXPECT_TRUE(Until([&] { return badge->_badgeIcon->activeSelf(); }));
}

TEST_F(CollectionFlowTest, TheLoaderShowsTheErrorContentWhenTheListFails) {
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("List");
  // The object stays inactive until both content objects are assigned, so the loader cannot start
  // with null references.
  object->SetActive(false);
  auto loader = object->AddComponent<CardListRowLoader>();
  loader->_content = engine::GameObject::Create("Content");
  loader->_errorContent = engine::GameObject::Create("Error");
  object->SetActive(true);
  // The loader first completes with a normal list. This shows that the switch to the error content
  // below comes from the refused reply and not from the starting state.
  ASSERT_TRUE(Until([&] { return loader->IsInitialized(); }));
  EXPECT_TRUE(loader->_content->activeSelf());
  EXPECT_FALSE(loader->_errorContent->activeSelf());

  // A reply far beyond any real collection is refused as a whole.
  std::string huge = R"({"success":true,"payload":[)";
  for (int i = 0; i < 100000; ++i)
    huge +=
        std::string(i ? "," : "") + R"({"cardId":"c)" + std::to_string(i) + R"(","count":1,"isOwned":true})";
  huge += "]}";
  server.Script("/api/cardsFiltered", gateway::ScriptedReply::Json(huge));
  // Setting a filter makes the list be requested again, and that request meets the scripted reply.
  cards->SetFilter(CollectionRequest());
  ASSERT_TRUE(Until([&] { return loader->_errorContent->activeSelf(); }));
  EXPECT_FALSE(loader->_content->activeSelf());
  // Passes when the request has failed or is running again, because reading the list after a
  // failure may start a new attempt. Only a finished success would mean the oversized reply was
  // accepted.
  EXPECT_FALSE(MetaViewModel::Succeeded(cards->GetCardList()) && !cards->GetCardList()->IsExecuting);
}

// A panel on screen: set toggles Base, Kelmar, Drumel and Signature, type
// toggles Creature and Artifact, two colour toggles, a keyword field, the
// count and the sort button's text.
TEST_F(CollectionFlowTest, TheFilterPanelShowsUsedTogglesCountsChoosesAndPublishesTheKeywordOnce) {
  engine::Ref<engine::GameObject> root = engine::GameObject::Create("Filters");
  // Kept inactive until every child and text is wired and the allowed choices are set, so the
  // panel starts up with a complete hierarchy.
  root->SetActive(false);
  engine::Ref<CollectionFilterPanel> panel = root->AddComponent<CollectionFilterPanel>();
  auto child = [&](const std::string& name, const engine::Ref<engine::GameObject>& parent) {
    engine::Ref<engine::GameObject> o = engine::GameObject::Create(name);
    o->transform().SetParent(&parent->transform(), false);
    return o;
  };
  // Keyed by value alone, so the values have to differ across the set, type and colour toggles.
  std::map<std::string, engine::Ref<CollectionFilterToggle>> toggles;
  auto toggle = [&](CollectionFilterSet set, const std::string& value,
                    const engine::Ref<engine::GameObject>& parent) {
    engine::Ref<engine::GameObject> o = child(value, parent);
    // The button sits on the same object as the toggle; the checks below reach it from there to
    // see whether a colour can be pressed.
    o->AddComponent<engine::Button>();
    engine::Ref<CollectionFilterToggle> t = o->AddComponent<CollectionFilterToggle>();
    t->FilterSet = set;
    t->Value = value;
    toggles[value] = t;
  };
  panel->_cardSetButtonParent = child("Sets", root);
  panel->_cardTypeButtonParent = child("Types", root);
  for (const char* set : {"Base", "Kelmar", "Drumel", "Signature"})
    toggle(CollectionFilterSet::Set, set, panel->_cardSetButtonParent);
  for (const char* type : {"Creature", "Artifact"})
    toggle(CollectionFilterSet::Type, type, panel->_cardTypeButtonParent);
  toggle(CollectionFilterSet::Color, "Red", root);
  toggle(CollectionFilterSet::Color, "White", root);
  engine::Ref<engine::GameObject> field = child("Keyword", root);
  panel->KeywordInput = field->AddComponent<engine::InputField>();
  panel->CountText = child("Count", root)->AddComponent<engine::Text>();
  panel->_sortModeText = child("Sort", root)->AddComponent<engine::Text>();
  int published = 0;
  // Stays empty until the first publication, so a missing event is caught before the request is
  // read.
  std::optional<CollectionRequest> last;
  panel->View().OnRequestChanged.Add(this, [&](const CollectionRequest& r, CollectionFilterView*) {
    ++published;
    last = r;
  });
  CollectionRequest allowed;
  // Only White is allowed, so the Red toggle must stay visible but not react to presses.
  allowed.Colors({"White"});
  panel->SetAllowedChoices(allowed);
  root->SetActive(true);
  Frame();
  EXPECT_EQ(panel->CountText->text(), CollectionFilterView::CountPending) << "until the list is in";
  // Which toggles are in use is known only once the list has arrived, so the cleaning is waited
  // for and one more frame lets the texts follow.
  ASSERT_TRUE(Until([&] { return panel->ButtonsCleaned(); }));
  Frame();

  struct Shown {
    const char* value;
    bool shown;
  };
  for (const Shown& c : std::vector<Shown>{{"Base", true},
                                           {"Kelmar", true},
                                           {"Drumel", false},
                                           {"Signature", true},
                                           {"Creature", true},
                                           {"Artifact", false}}) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(toggles[c.value]->gameObject().activeSelf(), c.shown) << "only what the game's cards use";
  }
  std::size_t entries = 0;
  // Each card adds one, however many copies are owned: two cards owned 2 and 3 times add 2 to the
  // count, not 5.
  for (const auto& group : *Get(cards->GetCardList())) entries += group.Cards.size();
  EXPECT_GT(entries, 0u);
  EXPECT_EQ(panel->CountText->text(), std::to_string(entries)) << "entries, not copies";
  EXPECT_FALSE(toggles["Red"]->gameObject().GetComponent<engine::Button>()->interactable())
      << "a colour outside the allowed ones";
  EXPECT_TRUE(toggles["White"]->gameObject().GetComponent<engine::Button>()->interactable());

  // Kelmar was kept by the cleaning. Pressing it must publish exactly once, which also shows that
  // it was wired a single time.
  toggles["Kelmar"]->Toggle();
  EXPECT_EQ(published, 1) << "a shown toggle wired late edits the query";
  ASSERT_TRUE(last);
  EXPECT_EQ(last->CardSets(), std::vector<std::string>{"Kelmar"});

  // Choices by member name in any case; the button redraws its text.
  int sortChanges = 0;
  cards->OnSortModeUpdated.Add(this, [&] { ++sortChanges; });
  panel->SetSortMode("rarity");
  // Both names differ from the mode in force at that moment, so two change events are expected
  // even though only the last mode remains.
  panel->SetSortMode("COST");
  Frame();
  EXPECT_EQ(sortChanges, 2);
  EXPECT_EQ(cards->GetCardSort(), CollectionSortMode::Cost);
  EXPECT_EQ(panel->_sortModeText->text(), "sortByCost");
  panel->SetSortMode("nonsense");
  // The frame gives a wrong redraw or a late change the chance to show before the mode is
  // compared.
  Frame();
  EXPECT_EQ(cards->GetCardSort(), CollectionSortMode::Cost) << "not a member: nothing changes";

  // The keyword: cleaned every frame while typed, published once when its
  // edit ends, as typed.
  panel->KeywordInput->ActivateInputField();
  // The text ends in a tab and a character of four UTF-8 bytes. Cleaning turns the tab into a
  // space and drops the other, leaving "dragon " with its trailing space.
  panel->KeywordInput->SetText("dragon\t\xF0\x9F\x90\x89");
  Frame();
  EXPECT_EQ(panel->KeywordInput->text(), "dragon ");
  EXPECT_EQ(published, 1) << "not per keystroke";
  // Ending the edit is what publishes the keyword, taking the count from 1 to 2. The trailing
  // space is not trimmed from the published query.
  panel->KeywordInput->DeactivateInputField();
  ASSERT_TRUE(Until([&] { return published == 2; }));
  EXPECT_EQ(last->TextSearch, std::optional<std::string>("dragon "));

  panel->InitializeFromRequest(CollectionRequest());
  EXPECT_EQ(panel->KeywordInput->text(), "") << "a query shown brings its keyword";

  // The collection menu makes the collection's list the panel's target.
  CollectionRequest red;
  red.WithContainsColors({SharedConstants::QueryColor::Red});
  // The query is set before the menu exists, so the panel can show Red only if the menu's new
  // controller brings the current query to it.
  cards->SetFilter(red);
  auto menu = engine::GameObject::Create("Menu")->AddComponent<CardCollectionMenu>();
  menu->_embeddedFilterView = panel;
  ASSERT_TRUE(Until([&] { return menu->FilterController() != nullptr; }));
  EXPECT_EQ(panel->View().Colors, std::vector<std::string>{"Red"}) << "the panel shows the list's query";
  // The press travels from the panel through the controller into the model, and White is added to
  // the Red already there instead of replacing it.
  toggles["White"]->Toggle();
  EXPECT_EQ(Get(cards->GetFilter()).Colors(), (std::vector<std::string>{"Red", "White"}));
  // Both handlers capture local counters, so they are removed before those locals go out of scope.
  cards->OnSortModeUpdated.RemoveAll(this);
  panel->View().OnRequestChanged.RemoveAll(this);
}

TEST_F(CollectionFlowTest, PanelsShareOneQueryAndChoicesGoByName) {
  // Declared before the controller, which keeps pointers to both views, so they are destroyed
  // after it.
  CollectionFilterView popup, embedded;
  int published = 0;
  popup.OnRequestChanged.Add(this, [&](const CollectionRequest&, CollectionFilterView*) { ++published; });
  CollectionFilterController controller(cards, &popup, &embedded);
  controller.OpenFilterDialog();
  EXPECT_EQ(published, 0) << "opening shows the query without publishing";

  const auto before = cards->GetFilter();
  embedded.ToggleCost("7");
  const auto after = cards->GetFilter();
  // An edit stores a new query object, so comparing pointers is enough to tell that the query
  // changed.
  EXPECT_NE(after, before);
  // The top cost button stands for a range: 20 - 7 + 1 = 14 values go into the query. The panels
  // hold only the 7, so the range is folded back when the query is shown in the other one.
  EXPECT_EQ(after->Result().Costs().size(), 14u) << "7 to 20";
  EXPECT_EQ(popup.Costs, std::vector<int32_t>{7}) << "shown in the other panel, folded back";
  // Showing a query must stay silent. If the popup published what it was given, one edit would
  // come back as a second one.
  EXPECT_EQ(published, 0) << "and not published again";
  popup.OnRequestChanged.RemoveAll(this);

  struct Case {
    std::string name;
    bool known;
  };
  for (const Case& c : std::vector<Case>{{"cost", true}, {"RARITY", true}, {"Price", false}, {"", false}})
    EXPECT_EQ(controller.SetSortMode(c.name), c.known) << c.name;
  // RARITY is the last known name in the table, so its mode remains after the two refused names
  // that follow it.
  EXPECT_EQ(cards->GetCardSort(), CollectionSortMode::Rarity) << "unknown names change nothing";
  EXPECT_TRUE(controller.SetOwnershipFilter("unowned"));
  EXPECT_TRUE(controller.SetFoilFilter("Foil"));
  // The parts come in the order sort, ownership, foil and use the members' own spelling, even
  // though "unowned" was given in lower case.
  EXPECT_EQ(cards->GetFilterButtonStateStr(), "Rarity+Unowned+Foil");
}

TEST_F(CollectionFlowTest, ASlideContainerComesInForAnOpeningAndHoldsBackAllowedChoicesWhileOut) {
  engine::Ref<engine::GameObject> canvas = engine::GameObject::Create("FilterCanvas");
  canvas->AddComponent<engine::RectTransform>();
  // Builds an empty rectangle at a given position; the slide takes one as its hidden and one as
  // its shown place, 500 units apart.
  const auto marker = [&](const char* name, engine::Vector2 at) {
    engine::Ref<engine::GameObject> g = engine::GameObject::Create(name);
    g->transform().SetParent(&canvas->transform(), false);
    engine::Ref<engine::RectTransform> r = g->AddComponent<engine::RectTransform>();
    r->SetAnchoredPosition(at);
    return r;
  };
  engine::Ref<engine::GameObject> panel = engine::GameObject::Create("FilterSlide");
  panel->transform().SetParent(&canvas->transform(), false);
  panel->AddComponent<engine::RectTransform>();
  engine::Ref<SlideUI> slide = panel->AddComponent<SlideUI>();
  slide->_hidePosition = marker("Out", {0, -500});
  slide->_showPosition = marker("In", {0, 0});
  slide->Curve = engine::AnimationCurve::Linear(0, 0, 1, 1);

  CollectionFilterView popup;
  CollectionFilterController controller(cards, &popup, nullptr);
  controller.SetContainer(slide);
  // The argument marks the initial opening, which synchronizes the panel with the query but leaves
  // the container where it is.
  controller.OpenFilterDialog(true);
  EXPECT_FALSE(slide->IsShowing()) << "the initial opening only brings the panel to the query";
  EXPECT_FALSE(panel->activeSelf());

  const auto red = CollectionRequest().WithContainsColors({SharedConstants::QueryColor::Red});
  // The controller keeps the choices while the container is out and hands them to the popup at the
  // next real opening.
  controller.SetAllowed(red);
  EXPECT_TRUE(popup.Allowed.Colors().empty()) << "a panel that is out gets no choices";
  controller.OpenFilterDialog();
  EXPECT_TRUE(slide->IsShowing());
  EXPECT_EQ(popup.Allowed.Colors(), std::vector<std::string>{"Red"}) << "handed over when it comes in";
  controller.CloseFilterDialog();
  EXPECT_FALSE(slide->IsShowing());
  // IsShowing turns false as soon as closing starts, while the object stays active until the slide
  // has ended. That is why this is waited for.
  ASSERT_TRUE(Until([&] { return !panel->activeSelf(); })) << "slid out and switched off";
}

// The crafting dialogs on the application's dialog stack.
class CraftingDialogsFlowTest : public CollectionFlowTest {
 protected:
  // The base runs first because it creates the application and the models. The stack is then
  // cloned from a template, given its root template and attached to the application, which has to
  // be done before any dialog is shown.
  void SetUp() override {
    CollectionFlowTest::SetUp();
    engine::Ref<engine::GameObject> rootTemplate = ::Corvane::Test::DialogContentTemplate("DialogRoot");
    stack = engine::Instantiate(*::Corvane::Test::DialogContentTemplate("DialogStack"))
                ->GetComponent<Tolvar::DialogStack>();
    ASSERT_TRUE(stack);
    stack->_dialogRootTemplate = rootTemplate->GetComponent<Tolvar::DialogRoot>();
    app->DialogStack = stack;
  }
  // Builds a dialog on a template root. What Show or a model opens is a separate instance, so
  // tests wire fields here and inspect the instance they get from Top or Show.
  template <class T>
  static engine::Ref<T> DialogTemplate(const std::string& name) {
    engine::Ref<engine::GameObject> root = engine::Template::NewRoot(name);
    root->AddComponent<engine::RectTransform>();
    return root->AddComponent<T>();
  }
  static engine::Ref<engine::GameObject> Child(engine::GameObject& parent, const std::string& name) {
    engine::Ref<engine::GameObject> child = engine::GameObject::Create(name);
    child->transform().SetParent(&parent.transform(), false);
    return child;
  }
  // Null both for an empty stack and for a top dialog of another type, so it can be polled until
  // the expected dialog comes up.
  template <class T>
  engine::Ref<T> Top() const {
    engine::Ref<Tolvar::DialogStack::Dialog> top = stack->TopDialog();
    return top ? engine::Ref<T>(dynamic_cast<T*>(top.get())) : engine::Ref<T>();
  }
  engine::Ref<Tolvar::DialogStack> stack;
};

TEST_F(CraftingDialogsFlowTest, RecycleConfirmsOnlyAfterTheListingAndClosesUnderItsRewards) {
  auto recycleTemplate = DialogTemplate<RecycleCardsDialog>("RecycleCardsDialog");
  // The button is a child of the template, so the opened instance gets its own and the test reads
  // it from there.
  recycleTemplate->_confirmButton =
      Child(recycleTemplate->gameObject(), "Confirm")->AddComponent<engine::Button>();
  recycleTemplate->_loadingIcon = Child(recycleTemplate->gameObject(), "Loading");
  crafting->_recycleCardsDialogTemplate = recycleTemplate;
  auto rewardsTemplate = DialogTemplate<RecycleRewardsDialog>("RecycleRewardsDialog");
  crafting->_recycleRewardsDialogTemplate = rewardsTemplate;
  auto stored = collection->Cards();
  auto extra = stored.front();
  // Two copies above the allowed number make this the one card listed, with a count of 2.
  extra.count = extra.allowedCount + 2;
  collection->AddCard(extra);

  auto preview = crafting->PreviewRecycleAll();
  // The dialog is already on the stack before any frame has run; only its contents arrive later.
  auto dialog = Top<RecycleCardsDialog>();
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(dialog->_confirmButton->interactable()) << "nothing listed yet";
  dialog->ConfirmPressed();  // ignored while the listing runs
  ASSERT_TRUE(Until([&] { return !dialog->Listing(); }));
  EXPECT_EQ(server.CountTo("/api/recycle"), 0u);
  ASSERT_EQ(dialog->Listed().size(), 1u);
  EXPECT_EQ(dialog->Listed()[0].Id, extra.id);
  EXPECT_EQ(dialog->Listed()[0].Count, 2);
  EXPECT_TRUE(dialog->_confirmButton->interactable());
  EXPECT_FALSE(dialog->_loadingIcon->activeSelf());

  // The second press comes before a frame has run, while the first recycle is still under way, and
  // must not send another.
  dialog->ConfirmPressed();
  dialog->ConfirmPressed();
  ASSERT_TRUE(Until([&] { return static_cast<bool>(Top<RecycleRewardsDialog>()); }));
  EXPECT_EQ(server.CountTo("/api/recycle"), 1u) << "one recycle for two presses";
  EXPECT_TRUE(dialog->IsOpen()) << "waits under the rewards";
  Top<RecycleRewardsDialog>()->OnTap();  // no animation: closes
  // Closing may also destroy the dialog, which turns the reference null, so that is tested before
  // IsOpen is called.
  ASSERT_TRUE(Until([&] { return !dialog || !dialog->IsOpen(); }));
  EXPECT_EQ(stack->Count(), 0);
}

TEST_F(CraftingDialogsFlowTest, AFailedListingClosesTheDialog) {
  crafting->_recycleCardsDialogTemplate = DialogTemplate<RecycleCardsDialog>("RecycleCardsDialog");
  // Scripted before the preview starts, so the listing's own request fails. The dialog still opens
  // first and then has to close by itself.
  server.Script("/api/craftingInfo", gateway::ScriptedReply::Text("down", 500));
  auto preview = crafting->PreviewRecycleAll();
  ASSERT_TRUE(Top<RecycleCardsDialog>());
  EXPECT_TRUE(Until([&] { return stack->Count() == 0; }));
}

TEST_F(CraftingDialogsFlowTest, CraftAnimationCloseOnTapAndWithoutAnAnimation) {
  auto animation = DialogTemplate<CraftCardRewardsDialog>("CraftCardRewardsDialog");
  engine::Ref<engine::GameObject> timeline = engine::Template::NewRoot("Timeline");
  animation->_timelineTemplate = timeline->AddComponent<CraftCardTimeline>();
  // Longer than the five frames below take, so it is the tap and not the end of the animation that
  // closes the dialog.
  animation->_timelineTemplate->_duration = 5;
  auto shown = animation->Show({});
  ASSERT_TRUE(shown);
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_TRUE(shown->IsOpen()) << "still playing";
  shown->OnTap();
  EXPECT_TRUE(Until([&] { return !shown || !shown->IsOpen(); }));

  // Set on the template, so it affects only the instance created by the next Show.
  animation->_timelineTemplate->_duration = 0;  // a director that does not play
  auto quick = animation->Show({});
  Frame();
  Frame();
  EXPECT_TRUE(!quick || !quick->IsOpen());
}

TEST_F(CraftingDialogsFlowTest, MaterialsListLaysOutRowsAndReusesThem) {
  engine::Ref<engine::GameObject> rowRoot = engine::Template::NewRoot("Row");
  auto row = rowRoot->AddComponent<CraftingItemRow>();
  // Four slots per row, which sets the number of rows expected below.
  for (int i = 0; i < 4; ++i)
    row->Items.push_back(Child(*rowRoot, "Slot" + std::to_string(i))->AddComponent<CraftingItem>());
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Materials");
  // Inactive until the row template and layout are assigned, because the list fills itself from
  // the gateway once it becomes active.
  object->SetActive(false);
  auto list = object->AddComponent<CraftingItemList>();
  list->_rowTemplate = row;
  list->_layoutGroup = &Child(*object, "Layout")->transform();
  object->SetActive(true);
  ASSERT_TRUE(Until([&] { return list->Rows().size() == 1; })) << "the gateway's one material";
  std::vector<CraftingAmount> ten;
  for (int32_t n = 0; n < 10; ++n) ten.push_back({CraftingCurrency{n}, n});
  list->SetItems(ten);
  for (int i = 0; i < 3; ++i) Frame();
  // Ten materials at four to a row need three rows: 4 + 4 + 2.
  ASSERT_EQ(list->Rows().size(), 3u);
  ASSERT_TRUE(list->Rows()[1]->Items[2]->Amount() && list->Rows()[2]->Items[1]->Amount());
  // Counting four slots to a row, this is position 6 and the slot checked next is position 9. They
  // hold materials 7 and 6, so the list arranges the materials itself and does not keep the order
  // they were passed in.
  EXPECT_EQ(static_cast<int32_t>(list->Rows()[1]->Items[2]->Amount()->Currency), 7);
  EXPECT_EQ(static_cast<int32_t>(list->Rows()[2]->Items[1]->Amount()->Currency), 6);
  EXPECT_FALSE(list->Rows()[2]->Items[2]->Amount()) << "the last two slots get no amount";
  EXPECT_FALSE(list->Rows()[2]->Items[3]->Amount());
  const auto first = list->Rows()[0];
  list->SetItems({{CraftingCurrency{1}, 3}});
  // A single material needs one row. The two surplus rows are gone from the list, and the first
  // row object stays in use.
  ASSERT_EQ(list->Rows().size(), 1u);
  EXPECT_EQ(list->Rows()[0], first) << "rows are reused";
}

TEST_F(CraftingDialogsFlowTest, TheConfirmationClosesWithAnErrorWhenItCannotShowAPrice) {
  crafting->_errorDialog = DialogTemplate<MessageDialog>("MessageDialog");
  auto confirm = DialogTemplate<CraftCardConfirmDialog>("CraftCardConfirmDialog");
  crafting->_craftCardConfirmDialog = confirm;
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  const std::vector<Case> cases = {
      {"no price",
       [&] {
         // The recipe says it can be crafted but has no costs, so the request succeeds and it is
         // the missing price that must close the dialog.
         server.Script(
             "/api/craftingInfo",
             gateway::ScriptedReply::Json(
                 R"({"success":true,"payload":{"craftingRecipes":[{"cardId":")" + std::string(Craftable) +
                 R"(","variationId":"","canBeCrafted":true,"availableToBeCrafted":true,)"
                 R"("costs":[],"originalReplacementCost":[]}],"playerInfo":{}}})"));
       }},
      {"crafting info fails",
       [&] { server.Script("/api/craftingInfo", gateway::ScriptedReply::Text("down", 500)); }},
  };
  // Read before any reply is scripted, so both cases start from a valid recipe and fail only when
  // the dialog asks for fresh info.
  const CraftingInfo::RecipeInfo recipe = Recipe();
  ASSERT_EQ(recipe.CardId, Craftable);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.arrange();
    // Without this the dialog could use the info cached by Recipe or by the previous case and
    // never meet the scripted reply.
    crafting->InvalidateCraftingInfo();
    auto shown = Get(crafting->ViewCraftCardConfirmationDialog(recipe));
    ASSERT_TRUE(shown);
    ASSERT_TRUE(Until([&] { return static_cast<bool>(Top<MessageDialog>()); }));
    // The confirmation may already be destroyed, in which case the reference is null and counts as
    // closed.
    EXPECT_FALSE(shown && shown->IsOpen()) << "no hidden dialog left on the stack";
    // Dismissed so that the next case starts from an empty stack and cannot mistake this message
    // for its own.
    Top<MessageDialog>()->Dismiss();
    Frame();
    EXPECT_EQ(stack->Count(), 0);
  }
}

TEST_F(CraftingDialogsFlowTest, RecycleRewardsDrawEightMaterialsAndListThemAll) {
  engine::Ref<engine::GameObject> rowRoot = engine::Template::NewRoot("Row");
  auto row = rowRoot->AddComponent<CraftingItemRow>();
  for (int i = 0; i < 4; ++i)
    row->Items.push_back(Child(*rowRoot, "Slot" + std::to_string(i))->AddComponent<CraftingItem>());
  auto rewards = DialogTemplate<RecycleRewardsDialog>("RecycleRewardsDialog");
  rewards->_rowTemplate = row;
  rewards->_rewardsListParent = Child(rewards->gameObject(), "List");
  rewards->_layoutGroup = &rewards->_rewardsListParent->transform();
  engine::Ref<engine::GameObject> timelineRoot = engine::Template::NewRoot("Timeline");
  auto timeline = timelineRoot->AddComponent<RecycleRewardsTimeline>();
  timeline->_duration = 5;
  // Each of the two particle groups has a burst and a trickle system at the same index; the checks
  // below sample one of each.
  for (int i = 0; i < 2; ++i) {
    timeline->_burstParticleSystems.push_back(
        Child(*timelineRoot, "Burst" + std::to_string(i))->AddComponent<engine::ParticleSystem>());
    timeline->_trickleParticleSystems.push_back(
        Child(*timelineRoot, "Trickle" + std::to_string(i))->AddComponent<engine::ParticleSystem>());
  }
  rewards->_rewardsTimelineTemplate = timeline;

  struct Case {
    int materials;
    bool group0, group1;
    size_t rows;
  };
  // Three materials fill one row and use the first group. Eleven use both groups and take three
  // rows, 4 + 4 + 3, so the list goes on past what the animation draws. With none, both groups
  // stay off and there are no rows.
  for (const Case& c : std::vector<Case>{{3, true, false, 1}, {11, true, true, 3}, {0, false, false, 0}}) {
    SCOPED_TRACE(c.materials);
    RecycleInfo info;
    // The rewards are optional. Creating them up front makes the last case an answer with an empty
    // list and not one without a list.
    info.Rewards.emplace();
    for (int i = 0; i < c.materials; ++i) info.Rewards->push_back({CraftingCurrency{i}, 5});
    auto shown = rewards->Show(info);
    ASSERT_TRUE(shown);
    Frame();
    auto playing = shown->TimelineInstance();
    ASSERT_TRUE(playing);
    EXPECT_EQ(playing->_burstParticleSystems[0]->gameObject().activeSelf(), c.group0);
    EXPECT_EQ(playing->_trickleParticleSystems[1]->gameObject().activeSelf(), c.group1);
    EXPECT_FALSE(shown->_rewardsListParent->activeSelf()) << "the list waits for the animation";
    EXPECT_EQ(shown->Rows().size(), c.rows) << "every granted material is listed";
    // The first tap ends only the animation and reveals the list; the dialog stays open for the
    // second tap.
    shown->OnTap();  // skips the animation
    ASSERT_TRUE(Until([&] { return shown->_rewardsListParent->activeSelf(); }));
    EXPECT_FALSE(shown->TimelineInstance());
    // The timeline may already be destroyed, and then there is nothing to ask, so the fallback
    // value passes.
    EXPECT_EQ(playing ? playing->Stops() : 1, 1) << "stopped once";
    shown->OnTap();  // closes
    Frame();
    EXPECT_FALSE(shown && shown->IsOpen());
  }
}

TEST_F(CraftingDialogsFlowTest, ALoadedRowFlipsItsCardsAudiblyOnlyOnTheCollectionWithNoDialogOpen) {
  // A post is recorded only by a running sound engine.
  const bool ownAudio = !engine::AudioMiddleware::IsInitialized();
  if (ownAudio) {
    ASSERT_EQ(engine::AudioMiddleware::Init({}), engine::AudioResult::Success);
  }
  engine::Ref<MetaNue> nue = engine::GameObject::Create("Nue")->AddComponent<MetaNue>();
  // The menu context is read through the application's services, so each case can change it on
  // this object.
  app->MetaNue = nue;
  GiveServices(*nue, app);
  engine::Ref<CardListRow> row = engine::GameObject::Create("Row")->AddComponent<CardListRow>();
  auto messageTemplate = DialogTemplate<MessageDialog>("Message");
  struct Case {
    const char* name;
    SharedConstants::MenuContext context;
    bool dialogOpen;
    bool flips;
  };
  // The flip needs both conditions: the second case breaks only the context and the third only the
  // absence of a dialog.
  const std::vector<Case> cases = {
      {"collection", SharedConstants::MenuContext::Collection, false, true},
      {"main menu", SharedConstants::MenuContext::Main, false, false},
      {"a dialog over the collection", SharedConstants::MenuContext::Collection, true, false},
  };
  const std::string flip = AudioPreferences().CardFlipEvent;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nue->SetContext(c.context);
    engine::Ref<MessageDialog> open;
    if (c.dialogOpen) open = messageTemplate->ShowMessageDialog("t", "m", nullptr);
    // Cleared after the context is set and the dialog is open, so only sounds posted by the row's
    // loading are examined.
    engine::AudioMiddleware::ClearHistory();
    engine::RoutineHandle load = row->StartCoroutine(row->Load());
    ASSERT_TRUE(Until([&] { return load.done(); }));
    const auto& posts = engine::AudioMiddleware::history();
    const bool flipped = std::any_of(posts.begin(), posts.end(), [&](const auto& p) {
      // The emitter name is the name of the row's game object, which keeps the same event from
      // another object from counting.
      return p.eventName == flip && p.emitterName == "Row";
    });
    EXPECT_EQ(flipped, c.flips);
    // Closed again so that no dialog is left over for whatever runs next.
    if (open) open->Dismiss();
    Frame();
  }
  if (ownAudio) engine::AudioMiddleware::Term();
}

TEST_F(CraftingDialogsFlowTest, TheDetailsSectionOpensTheCraftConfirmationOrTheTeamRequestForItsRecipe) {
  crafting->_craftCardConfirmDialog = DialogTemplate<CraftCardConfirmDialog>("Confirm");
  crafting->_teamMaterialRequestDialog = DialogTemplate<TeamMaterialRequestDialog>("TeamRequest");
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Details");
  engine::Ref<CollectionDetailsSection> section = object->AddComponent<CollectionDetailsSection>();
  section->_craftButton = Child(*object, "Craft");
  section->_requestButton = Child(*object, "Request");
  section->OnRequestButtonClicked();
  section->OnCraftButtonClicked();
  EXPECT_EQ(stack->Count(), 0) << "no recipe held: the buttons do nothing";

  // SetCard is a coroutine that fetches the recipe over several frames, so the buttons are tried
  // only after it has finished.
  engine::RoutineHandle set =
      section->StartCoroutine(section->SetCard(std::make_shared<OwnedCardContext>(Craftable, "")));
  ASSERT_TRUE(Until([&] { return set.done(); }));
  ASSERT_TRUE(section->CraftingRecipe());
  section->OnRequestButtonClicked();
  ASSERT_TRUE(Top<TeamMaterialRequestDialog>()) << "the team request for the recipe's material";
  EXPECT_EQ(stack->Count(), 1);
  // Removes the request dialog, so the dialog found on top afterwards can only come from the craft
  // button.
  stack->Clear();
  Frame();
  section->OnCraftButtonClicked();
  EXPECT_TRUE(Top<CraftCardConfirmDialog>());
}

TEST_F(CraftingDialogsFlowTest, WithoutAPopUpPanelTheFilterDialogServesUntilItCloses) {
  CollectionFilterView embedded;
  auto filterTemplate = DialogTemplate<CollectionFilterDialog>("Filters");
  CollectionRequest red;
  red.WithContainsColors({SharedConstants::QueryColor::Red});
  cards->SetFilter(red);
  // With no popup panel given, the controller falls back to the dialog template and serves the
  // panel inside the opened dialog.
  CollectionFilterController controller(cards, nullptr, &embedded, filterTemplate);
  controller.OpenFilterDialog(true);
  EXPECT_EQ(stack->Count(), 0) << "the initial opening shows no dialog";
  EXPECT_EQ(embedded.Colors, std::vector<std::string>{"Red"});

  controller.OpenFilterDialog();
  engine::Ref<CollectionFilterDialog> shown = Top<CollectionFilterDialog>();
  ASSERT_TRUE(shown);
  // The address is compared because the controller must edit the panel of the dialog on screen,
  // not that of the template.
  ASSERT_EQ(controller.Popup(), &shown->Filter());
  EXPECT_EQ(shown->Filter().Colors, std::vector<std::string>{"Red"}) << "the dialog shows the list's query";
  shown->Filter().ToggleCost("3");
  // Cost 3 stands for itself, unlike the 7 button, so the query holds a single value.
  EXPECT_EQ(cards->GetFilter()->Result().Costs(), std::vector<int32_t>{3});
  EXPECT_EQ(embedded.Costs, std::vector<int32_t>{3}) << "the other panel follows";

  shown->Dismiss();
  // The frame lets the dismissal take effect before the controller is asked for its panel.
  Frame();
  EXPECT_EQ(controller.Popup(), nullptr) << "a closed dialog's panel is not served";
  embedded.ToggleCost("4");
  controller.OpenFilterDialog();
  ASSERT_TRUE(Top<CollectionFilterDialog>());
  // The 4 was added while no dialog was open. The new dialog shows 3 and 4 because it is filled
  // from the model's query and not from the previous dialog.
  EXPECT_EQ(Top<CollectionFilterDialog>()->Filter().Costs, (std::vector<int32_t>{3, 4}));
}

}  // namespace
}  // namespace Corvane
