/*
 * Drives the deck editor's model, and the screens and widgets built on it, against a simulated
 * gateway, and checks both what the model reports and what the gateway ends up storing. A test
 * starts the editor with a scene intent or feeds it a deck through Init, waits until the model and
 * the validation manager are ready, then runs requests to their end one after another. An event
 * log shows when a change dropped the verdict or the grouped list and when a fresh verdict
 * arrived. Later tests put the filter controls, the inspect view, the splash chooser, the name
 * field and the import and export codes on top of the same world.
 */
#include "decks/DeckEditViewModel.h"

#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <set>

#include <boost/describe/enum_to_string.hpp>

#include "app/DynamicRefTarget.h"
#include "app/PlayerPreferences.h"
#include "client/GameServices.h"
#include "collection/CollectionFilterController.h"
#include "collection/CollectionFilterPanel.h"
#include "collection/CollectionFilterToggle.h"
#include "collection/CraftingViewModel.h"
#include "collection/ICardListViewModel.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/LocalizationSource.h"
#include "common/MirelleInputFieldHandler.h"
#include "decks/DeckEdit.h"
#include "decks/DeckEditInspectActions.h"
#include "decks/DeckImportExportManager.h"
#include "decks/DeckNameEdit.h"
#include "decks/DeckService.h"
#include "decks/DeckTestSupport.h"
#include "decks/DeckValidationManager.h"
#include "decks/DeckViewModel.h"
#include "decks/DuskwardDeckRuleWidget.h"
#include "decks/WayriderRuleViewModels.h"
#include "engine/ui/Button.h"
#include "platform/clipboard/Clipboard.h"
#include "rewards/InfluenceViewModel.h"
#include "ui/SpriteSwap.h"

namespace Corvane {
namespace {

using Test::CardId;
using Extras = std::vector<std::pair<std::string, std::any>>;
using Test::Red;
using Test::White;

// Fixture that owns one editor per test, with helpers that turn the model's requests into plain
// values. Tests call StartEditor first, because model and validation are unset until then. Get
// finishes a request and unwraps it, List and Entry write deck entries as comparable text, and
// Stored looks at the gateway's side, so a test can compare what the editor believes with what was
// kept.
class DeckEditViewModelTest : public Test::DeckWorld {
 public:
  using DeckWorld::RedHero;
  // A stored red deck of the starter's 15 pairs and the basic land.
  static DeckResponse RedDeck(const std::string& id) {
    // Numbers 16 to 30 are 15 cards with two copies each, so the deck holds 30 cards. The land is
    // kept apart from them, which is why tests expect 16 entries in the editor's list but 15 in
    // the stored deck's cards.
    DeckResponse deck;
    deck.Id = id;
    deck.WayriderId = RedHero;
    deck.Name = "Red";
    deck.Land = DeckCard(CardId(Red, 0), "", 1);
    // Cards starts without a value, so the list has to be created before the loop can append to
    // it.
    deck.Cards.emplace();
    for (int32_t n = 16; n < 31; ++n) deck.Cards->emplace_back(CardId(Red, n), "", 2);
    return deck;
  }

 protected:
  void SetUp() override {
    DeckWorld::SetUp();
    StockCollection();
  }
  // The editor scene's models; extras become the current intent (none: no
  // intent), manual feeds the deck through Init.
  void StartEditor(const std::optional<Extras>& extras, bool manual = false) {
    // The intent has to be in place before the editor is activated, since its start sequence reads
    // the hero, deck and id from there. Passing empty extras still makes a "DeckEdit" intent,
    // while passing nothing leaves a blank one.
    if (extras) {
      Tolvar::Intent intent("DeckEdit");
      for (const auto& [key, value] : *extras) intent.Add(key, value);
      app->Intent = intent;
    } else {
      app->Intent = Tolvar::Intent();
    }
    // The models the editor works with are added before it, so they are there when its start
    // sequence looks for them.
    validation = AddModel<DeckValidationManager>("DeckValidation");
    AddModel<CraftingViewModel>("Crafting");
    AddModel<InfluenceViewModel>("Influence");
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("DeckEdit");
    // The object stays inactive while it is put together. Activating it is what lets the editor
    // start, and by then it needs its services, the manual flag and the validation manager; set
    // later, they would miss the start sequence.
    object->SetActive(false);
    model = object->AddComponent<DeckEditViewModel>();
    GiveServices(*model);
    model->_manualDeckInitialization = manual;
    model->_deckValidationManager = validation;
    // Registers the editor as a target for dynamic references, which is how other components and
    // the interface lookup in the filter test find it.
    object->AddComponent<DynamicRefTarget>()->Ref = model;
    object->SetActive(true);
    // Both kinds of event go into one log, so their order and number can be compared. Starting up
    // and loading lists write to it too, so a test clears it right before the step it wants to
    // observe.
    model->OnPartialDeckUpdated.Add(this, [this] { events.push_back("partial"); });
    model->OnCardListUpdated.Add(this, [this] { events.push_back("list"); });
    Frame();
    // Waits for the validation manager as well as the editor, because a test may ask it for hero
    // colours straight away. ASSERT_TRUE can only be used in a function returning void, which is
    // why this helper returns nothing.
    ASSERT_TRUE(Until([&] { return model->Ready() && validation->IsInitialized; }));
  }
  template <class T>
  T Get(const std::shared_ptr<EnumeratingAsyncRequest<T>>& request) {
    // Runs the request to its end and then reads it. MoveNext must report that nothing is left and
    // the request must not be faulted before Result is taken. This function returns a value, so it
    // cannot use ASSERT; a failure is recorded and a default value handed back. Requests expected
    // to fault go through Finish instead.
    EXPECT_TRUE(Finish<T>(request));
    if (request->MoveNext() || request->IsFaulted()) {
      ADD_FAILURE() << "the request did not succeed";
      return T{};
    }
    return request->Result();
  }
  // The same for the deck model's requests.
  template <class T>
  T Get(const std::shared_ptr<AsyncRequest<T>>& request) {
    // A separate overload is needed because template deduction does not convert a shared_ptr of
    // one request type into a shared_ptr of another.
    EXPECT_TRUE(Finish<T>(request));
    if (request->MoveNext() || request->IsFaulted()) {
      ADD_FAILURE() << "the request did not succeed";
      return T{};
    }
    return request->Result();
  }
  // The deck list as "id:variant:count" texts, entries of count 0 left out.
  std::vector<std::string> List() {
    // Keeps the order of the deck list, so comparisons also check where an entry was appended. Two
    // entries of the same card stay two texts, which is how a test can tell an unfolded list from
    // one rebuilt by a verdict.
    std::vector<std::string> out;
    for (const DeckCard& card : *Get(model->GetDeckList()))
      if (card.CardCount > 0)
        out.push_back(card.CardId + ":" + card.VariationId + ":" + std::to_string(card.CardCount));
    return out;
  }
  // Has to build exactly the same text as List, separators included, or the comparisons fail on
  // form rather than content.
  static std::string Entry(int32_t colour, int32_t n, int32_t count, const std::string& variant = "") {
    return CardId(colour, n) + ":" + variant + ":" + std::to_string(count);
  }
  // Returns a copy, so a deck looked up here stays usable after the store changes; the round trip
  // test compares against its copy after deleting the deck.
  std::optional<gateway::DeckStore::Deck> Stored(const std::string& id) const {
    for (const auto& deck : decks->Decks())
      if (deck.id == id) return deck;
    return std::nullopt;
  }
  engine::Ref<DeckValidationManager> validation;
  engine::Ref<DeckEditViewModel> model;
  std::vector<std::string> events;
};

// One start of the editor and what it should lead to. The two flags are independent: one sets the
// expected list, the other decides whether saving should edit or create.
struct IntentCase {
  const char* name;
  Extras extras;
  bool organicLand;  // the list is the hero's basic land alone
  bool withDeckId;   // "DeckId" names a stored deck
};

// Adds the parameter to the editor fixture, so each case gets a world and an editor of its own.
class DeckEditIntentTest : public DeckEditViewModelTest, public testing::WithParamInterface<IntentCase> {};

// Runs the same sequence for each intent: start, check list, id and hero, save, then look at the
// store. With a "DeckId" the number of decks must stay the same and the id must be kept; without
// one the first save adds one deck and the second save adds none.
TEST_P(DeckEditIntentTest, TheIntentDecidesTheDeckItsLandAndWhetherSavingCreatesOrEdits) {
  const IntentCase& c = GetParam();
  Extras extras = c.extras;
  std::optional<std::string> storedId;
  if (c.withDeckId) {
    // The stored deck has a land and no cards. Finding 15 cards in it after the save therefore
    // proves that the edit wrote the editor's list and did not just leave the old deck alone.
    storedId = decks->AddDeck({"", RedHero, "Mine", false, {CardId(Red, 0), "", 1}, {}, "Organic"});
    extras.emplace_back("DeckId", *storedId);
  }
  StartEditor(extras);
  if (c.organicLand)
    EXPECT_EQ(List(), std::vector<std::string>{Entry(Red, 0, 1)});
  else
    EXPECT_EQ(List().size(), 16u) << "the default deck's land and 15 pairs, nothing added";
  // Checked before saving: without a "DeckId" the model must report no id at all, even when the
  // default deck carries an id of its own.
  EXPECT_EQ(Get(model->GetDeckId()), storedId);
  EXPECT_EQ(Get(model->GetWayriderId()), RedHero);

  const std::size_t before = decks->Decks().size();
  // Waits for the verdict to end without asking whether the deck is valid, because a deck of one
  // land is saved here just like a full one.
  ASSERT_TRUE(Finish<DeckValidationResponse>(model->GetPartialDeckInfo(false)));
  ASSERT_TRUE(Get(model->SaveDeck()));
  const std::optional<std::string> saved = Get(model->GetDeckId());
  ASSERT_TRUE(saved && !saved->empty());
  ASSERT_TRUE(Stored(*saved));
  if (storedId) {
    EXPECT_EQ(*saved, *storedId);
    EXPECT_EQ(decks->Decks().size(), before) << "an edit adds no deck";
    EXPECT_EQ(Stored(*saved)->cards.size(), 15u) << "the edited deck holds the editor's cards";
  } else {
    EXPECT_EQ(decks->Decks().size(), before + 1) << "a create";
    // A second save edits what the first created.
    ASSERT_TRUE(Get(model->SaveDeck()));
    EXPECT_EQ(decks->Decks().size(), before + 1);
    EXPECT_EQ(Get(model->GetDeckId()), saved);
  }
}

// The texts are wrapped in std::string because std::any keeps the exact type it is given, and a
// bare literal would be held as a character pointer. The ids "template" and "ignored" inside the
// default decks must not turn up as the deck's id: the first case using one expects a create, the
// second an edit of the deck named by "DeckId". That last case also gives no "WayriderId", so the
// hero comes from the deck.
INSTANTIATE_TEST_SUITE_P(
    Intents, DeckEditIntentTest,
    testing::Values(IntentCase{"OrganicNewDeck",
                               {{"WayriderId", std::string(DeckEditViewModelTest::RedHero)},
                                {"NewDeck", std::string("NewDeck")},
                                {"Source", std::string("Organic")}},
                               true,
                               false},
                    IntentCase{"SuggestedDeckWithoutId",
                               {{"WayriderId", std::string(DeckEditViewModelTest::RedHero)},
                                {"NewDeck", std::string("NewDeck")},
                                {"Source", std::string("SuggestADeck")},
                                {"DefaultDeck", DeckEditViewModelTest::RedDeck("template")}},
                               false,
                               false},
                    IntentCase{"DefaultDeckWithId",
                               {{"DefaultDeck", DeckEditViewModelTest::RedDeck("ignored")}},
                               false,
                               true}),
    [](const testing::TestParamInfo<IntentCase>& info) { return std::string(info.param.name); });

// Starts on a blank intent, so neither hero, deck nor id is given and the model has to fall back
// on its own defaults without faulting.
TEST_F(DeckEditViewModelTest, WithoutIntentOrHeroTheDefaultsHoldAndNothingIsStored) {
  StartEditor(std::nullopt);
  EXPECT_EQ(Get(model->GetWayriderId()), DeckEditViewModel::DefaultWayriderId);
  EXPECT_EQ(Get(model->GetDeckName()), "");
  EXPECT_EQ(Get(model->GetDeckId()), std::nullopt);
  EXPECT_TRUE(Get(model->GetFilter()).Colors().empty());
  // Compares the request pointers, not the filters inside them. Two different pointers mean that
  // the model made a new request for the second call instead of keeping the first, so a filter can
  // still be settled later.
  EXPECT_NE(model->GetFilter(), model->GetFilter()) << "an empty filter is not stored";
}

TEST_F(DeckEditViewModelTest, TheDefaultFilterFollowsTheHerosColoursExceptForUnlimitedHeroes) {
  using Scripts::Collections::DeckEditDefaultFilterExceptions;
  // For these heroes the lookup returns a filter whose colour list is empty, meaning no limit.
  // That differs from returning no filter at all, which is the result for the red hero below and
  // leaves the hero's own colours in force.
  for (const char* hero : {"03c547c9-4ff7-458d-b8b1-9ae626f0c760", "4bef0d68-bb9b-4ca6-86ef-1c4f4ac80484"}) {
    SCOPED_TRACE(hero);
    ASSERT_TRUE(DeckEditDefaultFilterExceptions::GetDefaultFilterFor(hero));
    EXPECT_TRUE(DeckEditDefaultFilterExceptions::GetDefaultFilterFor(hero)->Colors().empty());
  }
  EXPECT_FALSE(DeckEditDefaultFilterExceptions::GetDefaultFilterFor(RedHero));

  StartEditor(Extras{{"WayriderId", std::string(RedHero)}});
  std::vector<std::string> expected;
  // The expected filter is derived from the validation manager's colours for the hero, in the same
  // order. The "?" is returned for a value without an enumerator name and would make the
  // comparison fail. The check that the list is not empty keeps two empty lists from passing as a
  // match.
  for (auto colour : validation->GetWayriderColors(RedHero))
    expected.emplace_back(boost::describe::enum_to_string(colour, "?"));
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(Get(model->GetFilter()).Colors(), expected);
}

// Checks the predicates on their own, with no editor running. Owned means at least one copy,
// unowned means fewer copies than allowed, so the two overlap: one copy out of two allowed passes
// both. Two out of two is only owned, none out of two only unowned.
TEST_F(DeckEditViewModelTest, OwnershipAndFinishPredicatesKeepTheRightCards) {
  auto card = [](int32_t count, int32_t allowed, std::optional<std::string> variant) {
    PlayerCardResponse c;
    c.Count = count;
    c.AllowedCount = allowed;
    c.VariationId = std::move(variant);
    return c;
  };
  struct Case {
    const char* name;
    PlayerCardResponse card;
    bool all, owned, unowned, plain, foil;
  };
  // The finishes are not two halves of a whole. A card without a variant is plain and "Foil" is
  // foil, but "Gilded" passes neither filter and shows up only under All.
  const std::vector<Case> cases = {
      {"owned once of two", card(1, 2, std::nullopt), true, true, true, true, false},
      {"owned fully", card(2, 2, ""), true, true, false, true, false},
      {"not owned, foil", card(0, 2, "Foil"), true, false, true, false, true},
      {"another finish", card(1, 1, "Gilded"), true, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DeckEditViewModel::GetOwnershipPredicate(CollectionOwnershipFilter::All)(c.card), c.all);
    EXPECT_EQ(DeckEditViewModel::GetOwnershipPredicate(CollectionOwnershipFilter::Owned)(c.card), c.owned);
    EXPECT_EQ(DeckEditViewModel::GetOwnershipPredicate(CollectionOwnershipFilter::Unowned)(c.card),
              c.unowned);
    EXPECT_TRUE(DeckEditViewModel::GetFoilPredicate(CollectionFoilFilter::All)(c.card));
    EXPECT_EQ(DeckEditViewModel::GetFoilPredicate(CollectionFoilFilter::NonFoil)(c.card), c.plain);
    EXPECT_EQ(DeckEditViewModel::GetFoilPredicate(CollectionFoilFilter::Foil)(c.card), c.foil);
  }
  // Values outside the enum must throw rather than fall back to some predicate; one lies above the
  // range and one below it.
  EXPECT_THROW(DeckEditViewModel::GetFoilPredicate(static_cast<CollectionFoilFilter>(9)), std::out_of_range);
  EXPECT_THROW(DeckEditViewModel::GetOwnershipPredicate(static_cast<CollectionOwnershipFilter>(-1)),
               std::out_of_range);
}

// Goes through ICardListViewModel throughout, as the collection's filter controls do, to show that
// they work on the editor without knowing its type. The hero's deck holds only its land, so nearly
// every card that comes back is an offer.
TEST_F(DeckEditViewModelTest, TheCollectionsFilterControlsNarrowTheEditorsCardsThroughTheCardListInterface) {
  StartEditor(Extras{{"WayriderId", std::string(RedHero)},
                     {"NewDeck", std::string("NewDeck")},
                     {"Source", std::string("Organic")}});
  engine::Ref<ICardListViewModel> list = DynamicRef<>::FindByType<ICardListViewModel>();
  ASSERT_TRUE(list) << "the scene's card list is found by its interface";
  ASSERT_TRUE(list == engine::Ref<ICardListViewModel>(model));
  // The cards offered, not in the deck, as their numbers (card n costs n % 6).
  auto offered = [&] {
    std::set<std::string> out;
    for (const auto& group : *Get(list->GetCardList()))
      for (const auto& card : group.Cards)
        if (auto info = std::dynamic_pointer_cast<DeckEditCardInfo>(card); info && info->InDeckCount == 0)
          out.insert(card->CardId);
    return out;
  };
  ASSERT_TRUE(offered().count(CardId(Red, 16)));
  // Loading the grouped list has just raised events, so the log is emptied before checking that
  // reading the button state raises none.
  events.clear();
  EXPECT_EQ(list->GetFilterButtonStateStr(), "New+Owned+All");
  EXPECT_TRUE(events.empty()) << "reading the editor's settings drops no verdict";

  CollectionFilterView embedded;
  // Opening the dialog copies the editor's current query into the view. That has to happen before
  // a cost is toggled, as the toggle changes the query the view holds.
  CollectionFilterController controller(list, nullptr, &embedded);
  controller.OpenFilterDialog(true);
  EXPECT_EQ(embedded.Colors, (std::vector<std::string>{"Red", "Colorless"}))
      << "the panel shows the editor's query";
  embedded.ToggleCost("3");
  EXPECT_EQ(events, std::vector<std::string>{"list"}) << "one query, one invalidation";
  // Card n costs n % 6, and 21, 27 and 33 each leave 3. Card 16 costs 4, so it was offered before
  // the toggle and is gone after it, which shows that the list was really fetched again.
  EXPECT_EQ(offered(), (std::set<std::string>{CardId(Red, 21), CardId(Red, 27), CardId(Red, 33)}))
      << "the gateway's cards of the new query";

  int ownershipEvents = 0;
  list->OnOwnershipUpdated.Add(this, [&] { ++ownershipEvents; });
  EXPECT_TRUE(controller.SetOwnershipFilter("unowned"));
  EXPECT_EQ(ownershipEvents, 1);
  EXPECT_TRUE(offered().empty()) << "every red card of cost 3 is owned as often as a deck may hold it";
  // The handler writes to a local counter by reference, so it is removed before that counter goes
  // out of scope.
  list->OnOwnershipUpdated.RemoveAll(this);
}

// Builds a real panel with three colour toggles and lets the screen connect it to the editor. It
// checks both directions: the editor's query appears in the panel, and a toggle in the panel
// reaches the editor's filter.
TEST_F(DeckEditViewModelTest, TheEditorScreensFilterPanelOffersOnlyTheColoursTheDeckMayHold) {
  StartEditor(Extras{{"WayriderId", std::string(RedHero)},
                     {"NewDeck", std::string("NewDeck")},
                     {"Source", std::string("Organic")}});
  engine::Ref<engine::GameObject> filters = engine::GameObject::Create("Filters");
  // Kept inactive until the buttons are its children and each toggle has its set and value, so the
  // panel comes alive with its toggles complete.
  filters->SetActive(false);
  engine::Ref<CollectionFilterPanel> panel = filters->AddComponent<CollectionFilterPanel>();
  std::map<std::string, engine::Ref<engine::Button>> buttons;
  for (const char* colour : {"Red", "White", "Colorless"}) {
    engine::Ref<engine::GameObject> o = engine::GameObject::Create(colour);
    o->transform().SetParent(&filters->transform(), false);
    buttons[colour] = o->AddComponent<engine::Button>();
    engine::Ref<CollectionFilterToggle> toggle = o->AddComponent<CollectionFilterToggle>();
    toggle->FilterSet = CollectionFilterSet::Color;
    toggle->Value = colour;
  }
  filters->SetActive(true);
  Frame();
  engine::Ref<DeckEdit> screen = engine::GameObject::Create("Screen")->AddComponent<DeckEdit>();
  screen->_embeddedFilterView = panel;
  // The screen creates its controller some frames after it is added, so the panel is checked only
  // once the controller exists. The extra frame gives the buttons time to take their state.
  ASSERT_TRUE(Until([&] { return screen->FilterController() != nullptr; }));
  Frame();
  EXPECT_EQ(panel->View().Colors, (std::vector<std::string>{"Red", "Colorless"})) << "the editor's query";
  EXPECT_TRUE(buttons["Red"]->interactable());
  EXPECT_TRUE(buttons["Colorless"]->interactable());
  EXPECT_FALSE(buttons["White"]->interactable()) << "a red deck holds no white card";

  events.clear();
  panel->View().ToggleColor("Colorless");
  EXPECT_EQ(Get(model->GetFilter()).Colors(), std::vector<std::string>{"Red"})
      << "the editor takes the query";
  EXPECT_EQ(events, std::vector<std::string>{"list"});
  engine::Destroy(filters);
  Frame();
  engine::Destroy(engine::Ref<engine::GameObject>(&screen->gameObject()));
  Frame();
}

// One deck is carried through the whole sequence, and each step starts from the list the step
// before left. It covers adding, removing one of two entries, refusal at the limit, an unknown
// card, and lands replacing each other.
TEST_F(DeckEditViewModelTest, AddReplaceAndRemoveFollowTheRulesAndNeverLeaveTheDeckWithoutALand) {
  StartEditor(Extras{{"WayriderId", std::string(RedHero)},
                     {"NewDeck", std::string("NewDeck")},
                     {"Source", std::string("Organic")}});
  ASSERT_TRUE(Get(model->GetCardList()));

  // An add appends an entry; the next verdict folds it into one.
  ASSERT_TRUE(Get(model->AddToDeckList(CardId(Red, 16), "")));
  ASSERT_TRUE(Get(model->AddToDeckList(CardId(Red, 16), "")));
  EXPECT_EQ(List(), (std::vector<std::string>{Entry(Red, 0, 1), Entry(Red, 16, 1), Entry(Red, 16, 1)}));
  // Two entries of one card: a removal takes one copy, not two.
  ASSERT_TRUE(Get(model->RemoveFromDeckList(std::vector<DeckCard>{DeckCard(CardId(Red, 16), "", 1)})));
  EXPECT_EQ(List(), (std::vector<std::string>{Entry(Red, 0, 1), Entry(Red, 16, 1)}));
  ASSERT_TRUE(Get(model->AddToDeckList(CardId(Red, 16), "")));
  events.clear();
  // Asking without force is enough, because the last add already dropped the old verdict. The
  // single "partial" event shows it was computed once. The deck size is 2 while the list holds
  // three copies, because the land does not count towards it.
  const DeckValidationResponse judged = Get(model->GetPartialDeckInfo(false));
  EXPECT_EQ(events, std::vector<std::string>{"partial"});
  EXPECT_EQ(judged.DeckDetails.CurrentDeckSize, 2);
  EXPECT_EQ(List(), (std::vector<std::string>{Entry(Red, 0, 1), Entry(Red, 16, 2)}))
      << "rebuilt from the verdict, one entry per card and finish";

  // A third copy is refused: nothing changes, no invalidation.
  ASSERT_FALSE(Get(model->GetEditInfo(CardId(Red, 16), "")).CanAdd);
  // A refused add completes with the value false and does not fault. The empty log shows that the
  // cached verdict and card list were kept, since a change would have raised an event.
  events.clear();
  EXPECT_FALSE(Get(model->AddToDeckList(CardId(Red, 16), "")));
  EXPECT_TRUE(events.empty());
  // A card the verdict does not know: the edit info faults, the add changes nothing.
  auto unknown = model->GetEditInfo(CardId(White, 20), "");
  // Uses Finish because a fault is the expected result here and Get would record it as a failure.
  // The add for the same card turns that fault into a plain refusal.
  ASSERT_TRUE(Finish<DeckValidationResponse::DeckEntry>(unknown));
  EXPECT_TRUE(unknown->IsFaulted());
  EXPECT_FALSE(Get(model->AddToDeckList(CardId(White, 20), "")));

  // The non-basic land replaces the basic one, whatever its count.
  const DeckValidationResponse::CardInfo nonBasic = Get(model->GetEditInfo(CardId(Red, 1), ""));
  ASSERT_TRUE(nonBasic.CanAdd);
  // The entry names the card it would push out. The add uses that: the basic land leaves the list
  // and the new land is appended at the end, so the deck has one land before and after.
  ASSERT_EQ(nonBasic.CanReplace, CardId(Red, 0));
  ASSERT_TRUE(Get(model->AddToDeckList(CardId(Red, 1), "")));
  EXPECT_EQ(List(), (std::vector<std::string>{Entry(Red, 16, 2), Entry(Red, 1, 1)})) << "the basic land left";

  // Removing the land brings the basic land back.
  DeckEditCardInfo land;
  land.CardId = CardId(Red, 1);
  ASSERT_TRUE(Get(model->RemoveFromDeckList(land)));
  EXPECT_EQ(List(), (std::vector<std::string>{Entry(Red, 16, 2), Entry(Red, 0, 1)}));
  // Removing a card with no copies left changes nothing.
  land.CardId = CardId(Red, 20);
  // Removing a card that is not there still succeeds, unlike an add the rules refuse, which
  // returns false.
  ASSERT_TRUE(Get(model->RemoveFromDeckList(land)));
  EXPECT_EQ(List(), (std::vector<std::string>{Entry(Red, 16, 2), Entry(Red, 0, 1)}));
}

TEST_F(DeckEditViewModelTest, TheGroupedListMarksWhatCannotBeTouchedAndClearsNewMarks) {
  StartEditor(Extras{{"WayriderId", std::string(RedHero)},
                     {"NewDeck", std::string("NewDeck")},
                     {"Source", std::string("Organic")}});
  // The shared pointer is held for the whole test because the raw pointers collected below point
  // into its cards.
  const DeckEditViewModel::Groups groups = Get(model->GetCardList());
  ASSERT_TRUE(groups);
  ASSERT_FALSE(groups->empty());
  EXPECT_EQ((*groups)[0].Name, "bannerGroupName_Lands");
  const DeckEditCardInfo* basic = nullptr;
  const DeckEditCardInfo* creature = nullptr;
  for (const auto& group : *groups)
    for (const auto& card : group.Cards) {
      auto* info = dynamic_cast<const DeckEditCardInfo*>(card.get());
      ASSERT_NE(info, nullptr) << "the list holds editor entries";
      if (info->CardId == CardId(Red, 0)) basic = info;
      if (info->CardId == CardId(Red, 17)) creature = info;
    }
  ASSERT_TRUE(basic && creature);
  EXPECT_EQ(basic->InDeckCount, 1);
  EXPECT_EQ(basic->EffectType, GameConstants::MaterialEffectType::Normal)
      << "the deck's land is never dimmed";
  EXPECT_TRUE(creature->CanAdd);
  EXPECT_EQ(creature->MaxInDeckCount, 2);
  EXPECT_EQ(creature->Count(), 2);
  EXPECT_TRUE(creature->ShowDetails);
  // Pointer equality shows that both calls got the same cached request; nothing between them
  // changed the deck or the filter.
  EXPECT_EQ(model->GetCardList(), model->GetCardList()) << "cached until a change";

  // An entry that can be neither added nor swapped in is dimmed. Naming a card it may replace is
  // enough to bring back the normal look, because the player can then still put it in. The
  // crafting information may be null.
  DeckValidationResponse::DeckEntry locked;
  locked.Id = CardId(Red, 33);
  DeckValidationResponse verdict;
  EXPECT_EQ(DeckEditViewModel::MapToDeckEditCardInfo(locked, verdict, nullptr).EffectType,
            GameConstants::MaterialEffectType::DimmedAndDarkened);
  locked.CanReplace = CardId(Red, 0);
  EXPECT_EQ(DeckEditViewModel::MapToDeckEditCardInfo(locked, verdict, nullptr).EffectType,
            GameConstants::MaterialEffectType::Normal);
}

// Adds a card the rules do not know to the 15 pairs and the land, which makes 17 entries. The
// verdict has to fault, and the list has to stay as it was fed in, since it is only rebuilt from a
// verdict that succeeded.
TEST_F(DeckEditViewModelTest, AValidationThatCannotJudgeFaultsWithOneMessageAndNoUpdate) {
  DeckResponse deck = RedDeck("");
  deck.Cards->emplace_back("00000000-0000-4000-8000-00000000beef", "", 1);
  StartEditor(Extras{}, true);
  model->Init(deck);
  ASSERT_TRUE(Until([&] { return model->Ready(); }));
  events.clear();
  auto partial = model->GetPartialDeckInfo(false);
  ASSERT_TRUE(Finish<DeckValidationResponse>(partial));
  EXPECT_TRUE(partial->IsFaulted());
  EXPECT_TRUE(events.empty()) << "no update after a failed validation";
  EXPECT_EQ(List().size(), 17u) << "the list is kept as it was";
  EXPECT_NE(model->GetPartialDeckInfo(false), partial) << "a faulted verdict is asked again";
}

// An incomplete deck can be stored but not chosen for play. After the save the selected deck is
// the first stored deck of the same hero, so the world has to hold a red deck already, and the
// saved one must not be it.
TEST_F(DeckEditViewModelTest, SavingAnInvalidDeckSelectsTheHerosFirstStoredDeck) {
  StartEditor(Extras{{"WayriderId", std::string(RedHero)},
                     {"NewDeck", std::string("NewDeck")},
                     {"Source", std::string("Organic")}});
  ASSERT_TRUE(Get(model->SetDeckName("Half built")));
  ASSERT_TRUE(Get(model->GetCardList()));
  ASSERT_TRUE(Get(model->AddToDeckList(CardId(Red, 18), "")));
  // One copy of a card is far from a full deck, so the verdict is invalid. Checking it here makes
  // sure the save below really takes the invalid path.
  ASSERT_FALSE(Get(model->GetPartialDeckInfo(false)).IsValid);
  ASSERT_TRUE(Get(model->SaveDeck()));
  const std::string saved = *Get(model->GetDeckId());
  // Takes the first match in the order of the store, which is the deck expected as the selection.
  std::string first;
  for (const auto& d : decks->Decks())
    if (d.wayriderId == RedHero) {
      first = d.id;
      break;
    }
  EXPECT_NE(first, saved);
  EXPECT_EQ(PlayerPreferences::GetString(DeckService::SelectedDeckKey, ""), first);
  ASSERT_TRUE(Stored(saved));
  EXPECT_EQ(Stored(saved)->name, "Half built");
  EXPECT_EQ(Stored(saved)->source, "Organic");

  // A refused create faults the save and stores no deck.
  decks->FailCreates(1);
  // Init replaces the edited deck, so the next save is a create again and meets the refusal set up
  // above. Without it the model would still hold the id from the save before and would edit that
  // deck.
  model->Init(RedDeck(""));
  ASSERT_TRUE(Until([&] { return model->Ready(); }));
  const std::size_t before = decks->Decks().size();
  auto refused = model->SaveDeck();
  ASSERT_TRUE(Finish<bool>(refused));
  EXPECT_TRUE(refused->IsFaulted());
  EXPECT_EQ(decks->Decks().size(), before);
}

// The deck is deleted through the service while the editor still holds its id. The save must stay
// an edit and fail; falling back to a create would bring back a deck the player deleted.
TEST_F(DeckEditViewModelTest, ASaveAfterTheDeckWasDeletedFaultsAndStoresNoCopy) {
  const std::string id =
      decks->AddDeck({"", RedHero, "Doomed", false, {CardId(Red, 0), "", 1}, {}, "Organic"});
  StartEditor(Extras{{"DefaultDeck", RedDeck("")}, {"DeckId", id}});
  ASSERT_TRUE(Finish<DeckValidationResponse>(model->GetPartialDeckInfo(false)));
  auto removal = services->DeckService->DeleteDeck(id);
  RunCall(removal);
  ASSERT_FALSE(removal->IsError);
  const std::size_t before = decks->Decks().size();

  auto save = model->SaveDeck();
  ASSERT_TRUE(Finish<bool>(save));
  EXPECT_TRUE(save->IsFaulted()) << "the edit of a deleted deck is refused, not reported as saved";
  EXPECT_EQ(decks->Decks().size(), before) << "no deck is made in its place";
  // The failed save leaves the id alone, so the editor does not silently turn into the editor of a
  // new deck.
  EXPECT_EQ(Get(model->GetDeckId()), id);
}

// The gateway stores the new deck but its answer is lost on the way (the
// connection closes): the retried create is answered a second time.
TEST_F(DeckEditViewModelTest, ACreateAnsweredTwiceStoresOneDeckAndTheEditorKeepsIt) {
  StartEditor(Extras{{"WayriderId", std::string(RedHero)},
                     {"NewDeck", std::string("NewDeck")},
                     {"Source", std::string("Organic")}});
  ASSERT_TRUE(Get(model->SetDeckName("Twice")));
  ASSERT_TRUE(Finish<DeckValidationResponse>(model->GetPartialDeckInfo(false)));
  int creates = 0;
  // The server handles the request first, so the deck is already stored when the answer is cut.
  // Only posts to the create path reach the counter, and only the first of them, where the counter
  // is still 0, loses its answer; later requests pass through normally.
  memory->SetResponder([&](const Tolvar::WebManager::WebRequest& request) {
    Tolvar::WebManager::ScriptedAnswer answer = ::Corvane::Test::AnswerFrom(server, request);
    if (request.method == "POST" &&
        Tolvar::WebManager::ScriptedTransport::PathOf(request.url) == "/api/deck" && creates++ == 0)
      answer.fault = Tolvar::WebManager::ScriptedAnswer::Fault::Cut;
    return std::optional(answer);
  });
  const std::size_t before = decks->Decks().size();
  auto save = model->SaveDeck();
  ASSERT_TRUE(Finish<bool>(save));
  // Searches by name because the id is exactly what was lost on the way, and no other deck in the
  // store is expected to carry this name.
  std::vector<std::string> named;
  for (const auto& deck : decks->Decks())
    if (deck.name == "Twice") named.push_back(deck.id);
  ASSERT_EQ(named.size(), 1u) << "one deck, not doubled nor lost (" << creates << " creates sent)";
  EXPECT_EQ(decks->Decks().size(), before + 1);
  EXPECT_FALSE(save->IsFaulted()) << "the stored deck is the editor's";
  EXPECT_EQ(Get(model->GetDeckId()), std::optional<std::string>(named.front())) << "a later save edits it";
  ASSERT_TRUE(Get(model->SaveDeck()));
  EXPECT_EQ(decks->Decks().size(), before + 1) << "the second save made no copy";
}

// Adds numbers 16 to 30 twice each and loads the card list after every add, so the deck is judged
// 30 times while it grows. This also shows that the entries appended one by one are folded into
// pairs and do not pile up.
TEST_F(DeckEditViewModelTest, ADeckOfThirtyCardsIsBuiltWithLiveValidationAndSaved) {
  StartEditor(Extras{{"WayriderId", std::string(WhiteHero)},
                     {"NewDeck", std::string("NewDeck")},
                     {"Source", std::string("Organic")}});
  ASSERT_TRUE(Get(model->GetCardList()));
  for (int32_t n = 16; n < 31; ++n)
    for (int copy = 0; copy < 2; ++copy) {
      ASSERT_TRUE(Get(model->AddToDeckList(CardId(White, n), ""))) << n;
      ASSERT_TRUE(Get(model->GetCardList()));
    }
  const DeckValidationResponse verdict = Get(model->GetPartialDeckInfo(false));
  EXPECT_TRUE(verdict.IsValid);
  EXPECT_EQ(verdict.DeckDetails.CurrentDeckSize, 30);
  ASSERT_TRUE(Get(model->SetDeckName("Thirty")));
  ASSERT_TRUE(Get(model->SaveDeck()));
  const std::string saved = *Get(model->GetDeckId());
  const std::optional<gateway::DeckStore::Deck> stored = Stored(saved);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->land.cardId, CardId(White, 0));
  // Sums the copies instead of counting entries, so the result does not depend on how the gateway
  // groups them. The land is checked separately and is not part of the 30.
  int32_t copies = 0;
  for (const auto& card : stored->cards) copies += card.count;
  EXPECT_EQ(copies, 30);
  // A valid deck becomes the selected one itself, in contrast to the incomplete deck in the
  // earlier test.
  EXPECT_EQ(PlayerPreferences::GetString(DeckService::SelectedDeckKey, ""), saved);
}

// The screen's save-and-leave over the editor's model, with the save
// pressed twice. Returns the number of decks the save stored.
class DeckEditScreenTest : public DeckEditViewModelTest, public ::testing::WithParamInterface<bool> {};

// The model would also store an invalid deck, so it is the screen that holds back here. For the
// parameter true the deck has 30 cards, is stored once and the screen leaves; for false it has 8,
// numbers 16 to 19 twice, and nothing is stored or left while the question goes unanswered.
TEST_P(DeckEditScreenTest, AValidDeckIsSavedOnceAndLeftAnUnansweredInvalidOneNeither) {
  const bool valid = GetParam();
  StartEditor(Extras{{"WayriderId", std::string(WhiteHero)},
                     {"NewDeck", std::string("NewDeck")},
                     {"Source", std::string("Organic")},
                     {"MainMenuSnap", std::string("Collection")}});
  const int32_t last = valid ? 31 : 20;  // 15 pairs, or 4
  ASSERT_TRUE(Get(model->GetCardList()));
  for (int32_t n = 16; n < last; ++n)
    for (int copy = 0; copy < 2; ++copy) {
      ASSERT_TRUE(Get(model->AddToDeckList(CardId(White, n), ""))) << n;
      ASSERT_TRUE(Get(model->GetCardList()));
    }
  const std::size_t storedBefore = decks->Decks().size();
  engine::Ref<DeckEdit> screen = engine::GameObject::Create("Screen")->AddComponent<DeckEdit>();
  Frame();
  // Both calls come without a frame between them, so the second arrives while the first is still
  // at work. It must be ignored; otherwise the valid case would store two decks.
  screen->SaveDeck();
  screen->SaveDeck();
  ASSERT_TRUE(Until([&] { return !screen->Saving(); }));
  EXPECT_EQ(decks->Decks().size(), storedBefore + (valid ? 1 : 0));
  // Leaving replaces the current intent with one for "HUD". The snap value is carried over from
  // the intent the editor was started with, and the tab is added on the way. In the other case the
  // editor's own intent is still the current one.
  if (valid) {
    EXPECT_EQ(app->Intent.SceneName(), "HUD");
    EXPECT_EQ(app->Intent.TryGetExtra<std::string>("MainMenuSnap").second, "Collection");
    EXPECT_EQ(app->Intent.TryGetExtra<std::string>("CollectionTab").second, "WayriderSelect");
  } else {
    EXPECT_EQ(app->Intent.SceneName(), "DeckEdit");
  }
}

// Runs the test once for an invalid deck and once for a valid one.
INSTANTIATE_TEST_SUITE_P(ValidOrNot, DeckEditScreenTest, ::testing::Bool());

// The splash model over a white deck holding two red pairs: opening it
// makes the verdict's splash (none for this hero's rules) the choice,
// narrows the filter to Colorless and White and removes every red copy
// without asking. The chooser then offers the four other colours and marks
// the one chosen.
TEST_F(DeckEditViewModelTest, TheSplashModelNarrowsTheFilterRemovesOffColourCardsAndTheChooserFollowsIt) {
  DeckResponse deck;
  deck.WayriderId = WhiteHero;
  deck.Name = "Mixed";
  deck.Land = DeckCard(CardId(White, 0), "", 1);
  deck.Cards.emplace();
  // Four white pairs, the land and two red pairs make seven entries; once the red ones are gone,
  // five are left.
  for (int32_t n = 16; n < 20; ++n) deck.Cards->emplace_back(CardId(White, n), "", 2);
  deck.Cards->emplace_back(CardId(Red, 16), "", 2);
  deck.Cards->emplace_back(CardId(Red, 17), "", 2);
  StartEditor(Extras{}, true);
  model->Init(deck);
  ASSERT_TRUE(Until([&] { return model->Ready(); }));

  engine::Ref<engine::GameObject> object = engine::GameObject::Create("DuskwardViewModel");
  object->SetActive(false);
  engine::Ref<DuskwardViewModel> splash = object->AddComponent<DuskwardViewModel>();
  GiveServices(*splash);
  // The splash model needs to know the hero's own colour before it starts, because that colour
  // decides the filter and which cards count as off colour.
  splash->_wayriderColorDict = {{WhiteHero, SharedConstants::QueryColor::White}};
  object->AddComponent<DynamicRefTarget>()->Ref = splash;
  object->SetActive(true);
  ASSERT_TRUE(Until([&] { return splash->Ready(); }));

  // Calling rfind with position 0 matches only at the start of the text, so the condition says
  // that no entry begins with the id of one of the red cards.
  for (const std::string& entry : List())
    EXPECT_TRUE(entry.rfind(CardId(Red, 16), 0) != 0 && entry.rfind(CardId(Red, 17), 0) != 0) << entry;
  EXPECT_EQ(List().size(), 5u) << "the land and the four white pairs stay";
  EXPECT_FALSE(Get(splash->GetSplashChoice()));
  const std::vector<std::string> filterColours = Get(model->GetFilter()).Colors();
  EXPECT_EQ(filterColours, (std::vector<std::string>{"Colorless", "White"}));
  using C = SharedConstants::QueryColor;
  // The choices are the five colours in their usual order without the hero's white.
  EXPECT_EQ(Get(splash->GetSplashChoices()), (std::vector<C>{C::Blue, C::Black, C::Red, C::Green}));
  EXPECT_THROW(splash->GetFilterColorListForSplashChoice("unknown-hero", C::Red), std::out_of_range);
  EXPECT_EQ(splash->GetFilterColorListForSplashChoice(WhiteHero, C::Red),
            (std::vector<C>{C::Colorless, C::White, C::Red}));

  engine::Ref<engine::GameObject> widgetObject = engine::GameObject::Create("DuskwardRuleWidget");
  widgetObject->SetActive(false);
  engine::Ref<RuleWidget> base = widgetObject->AddComponent<RuleWidget>();
  engine::Ref<DuskwardDeckRuleWidget> chooser = widgetObject->AddComponent<DuskwardDeckRuleWidget>();
  chooser->_baseRuleWidget = base;
  // The buttons are added in the order white, blue, black, red, green, and the text made below has
  // one character per button in that order. The list is complete before the widget is activated.
  for (C colour : SharedConstants::QueryColorWUBRG)
    chooser->_colorButtons.push_back(
        {colour, engine::GameObject::Create("Button")->AddComponent<SpriteSwap>()});
  int changes = 0;
  splash->OnSplashChoiceChanged.Add(this, [&] { ++changes; });
  widgetObject->SetActive(true);
  ASSERT_TRUE(Until([&] { return base->IsReady; }));
  // Writes the chooser's state as text: a dash for a hidden button, a star for the chosen colour
  // and an o for one on offer. "-oo*o" therefore means that white is hidden and red, the fourth,
  // is chosen.
  auto shown = [&] {
    std::string out;
    for (const auto& [colour, button] : chooser->_colorButtons)
      out += !button->gameObject().activeSelf() ? '-' : button->IsSwapped() ? '*' : 'o';
    return out;
  };
  EXPECT_EQ(shown(), "-oooo") << "the hero's own colour is not offered";
  chooser->SetColor(static_cast<int32_t>(C::Red));
  ASSERT_TRUE(Until([&] { return !chooser->Changing() && shown() == "-oo*o"; }));
  EXPECT_EQ(changes, 1);
  chooser->SetColor(static_cast<int32_t>(C::Red));
  Frame();
  EXPECT_EQ(changes, 1) << "choosing the chosen colour again changes nothing";
  // 99 is no colour, and the call must do nothing. The count of 2 further down proves it: one
  // change came from choosing red and one from the reset, which leaves none for this call.
  chooser->SetColor(99);
  chooser->ResetColorClicked();
  ASSERT_TRUE(Until([&] { return !chooser->Changing() && shown() == "-oooo"; }));
  EXPECT_EQ(changes, 2);
  // The handler counts into a local variable by reference, so it must not outlive this test.
  splash->OnSplashChoiceChanged.RemoveAll(this);
}

// The inspect view's deck-edit part over a red deck of 15 pairs: the
// count, the tint and which buttons show or work, per card; then add and
// remove redraw with the state after the change.
TEST_F(DeckEditViewModelTest, TheInspectActionsShowTheCopiesInTheDeckAndFollowEachChange) {
  StartEditor(Extras{}, true);
  model->Init(RedDeck(""));
  ASSERT_TRUE(Until([&] { return model->Ready(); }));
  ASSERT_TRUE(Get(model->GetCardList()));

  engine::Ref<engine::GameObject> object = engine::GameObject::Create("DeckEditSection");
  engine::Ref<DeckEditInspectActions> section = object->AddComponent<DeckEditInspectActions>();
  auto button = [&](const char* name) {
    return engine::GameObject::Create(name)->AddComponent<engine::Button>();
  };
  section->_addButton = button("Add");
  section->_removeButton = button("Remove");
  section->_craftButton = button("Craft");
  section->_spacer1 = engine::GameObject::Create("Spacer1");
  section->_spacer2 = engine::GameObject::Create("Spacer2");
  section->_deckCountText = engine::GameObject::Create("Count")->AddComponent<engine::Text>();
  section->_inDeckIcon = engine::GameObject::Create("Icon")->AddComponent<engine::Image>();
  const engine::Color on{1, 1, 1, 1}, off{0.5f, 0.5f, 0.5f, 1};

  struct Case {
    const char* name;
    std::string cardId;
    std::string count;
    bool enabledTint, add, removeShown, remove, spacers;
  };
  // The order of the rows matters. The last card is unknown to the deck information, so its hidden
  // remove button and spacers are what the land row before it left behind. Red 31 cannot be added
  // because the deck already holds 30 cards, while the land can be added because it takes the
  // basic one's place.
  const std::vector<Case> cases = {
      {"two copies, full", CardId(Red, 16), "2", true, false, true, true, true},
      {"shown but not in the deck (which is full)", CardId(Red, 31), "0", false, false, true, false, true},
      {"a land that would replace the basic one", CardId(Red, 1), "0", false, true, false, false, false},
      // Add and remove go off; the rest keeps the look of the card before.
      {"a card the deck information does not list", CardId(White, 20), "0", false, false, false, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts a text into the field that no case expects, so a count left over from the row before
    // cannot pass for a new one.
    section->_deckCountText->SetText("stale");
    bool done = false;
    // Everything the coroutine needs is passed as a parameter, because parameters are copied into
    // its frame. Captures would live in the lambda object, which is gone after this statement
    // while the coroutine is still waiting.
    section->StartCoroutine(
        [](engine::Ref<DeckEditInspectActions> s, std::string id, bool* d) -> engine::Routine {
          engine::Routine set = s->SetCard(id, "");
          co_await set;
          *d = true;
        }(section, c.cardId, &done));
    ASSERT_TRUE(Until([&] { return done; }));
    EXPECT_EQ(section->_deckCountText->text(), c.count);
    EXPECT_EQ(section->_inDeckIcon->color(), c.enabledTint ? on : off);
    EXPECT_EQ(section->_addButton->interactable(), c.add);
    EXPECT_EQ(section->_removeButton->gameObject().activeSelf(), c.removeShown);
    EXPECT_EQ(section->_removeButton->interactable(), c.remove);
    EXPECT_EQ(section->_spacer1->activeSelf(), c.spacers);
    EXPECT_EQ(section->_craftButton->gameObject().activeSelf(), section->HasRecipe());
  }

  // Remove one copy of a pair, then add it back: each redraw shows the result.
  section->StartCoroutine(section->SetCard(CardId(Red, 16), ""));
  ASSERT_TRUE(Until([&] { return section->_deckCountText->text() == "2"; }));
  // Removing one copy takes the deck from 30 to 29 cards and the card from 2 to 1, so adding
  // becomes possible. Adding it back fills both limits and switches the button off again. Each
  // step waits for the text, since the redraw comes only after the change is done.
  section->OnRemoveClicked();
  ASSERT_TRUE(Until([&] { return section->_deckCountText->text() == "1"; }));
  EXPECT_TRUE(section->_addButton->interactable());
  section->OnAddClicked();
  ASSERT_TRUE(Until([&] { return section->_deckCountText->text() == "2"; }));
  EXPECT_FALSE(section->_addButton->interactable());
}

// Tests the list strip alone, without an editor: the record is made by hand, so the buttons and
// the tint depend on nothing but its fields.
TEST_F(DeckEditViewModelTest, TheListStripShowsTheEditorsRecordAndHidesForAnyOther) {
  engine::Ref<engine::GameObject> object = engine::GameObject::Create("Strip");
  engine::Ref<CardLoadingLayoutItemDeckEdit> strip = object->AddComponent<CardLoadingLayoutItemDeckEdit>();
  strip->_extraUiRoot = engine::GameObject::Create("Extra");
  strip->_add = engine::GameObject::Create("Add")->AddComponent<engine::Button>();
  strip->_remove = engine::GameObject::Create("Remove")->AddComponent<engine::Button>();
  strip->_inDeckCount = engine::GameObject::Create("Count")->AddComponent<engine::Text>();
  strip->_inDeckIcon = engine::GameObject::Create("Icon")->AddComponent<engine::Image>();
  std::vector<std::string> added;
  strip->OnAddClick.Add(&added, [&](const CardCollectionInfo& card) { added.push_back(card.CardId); });

  DeckEditCardInfo info;
  info.CardId = "c";
  info.CanAdd = true;
  info.InDeckCount = 0;
  strip->RefreshUi(&info);
  EXPECT_TRUE(strip->_extraUiRoot->activeSelf());
  EXPECT_TRUE(strip->_add->interactable());
  EXPECT_FALSE(strip->_remove->interactable());
  EXPECT_EQ(strip->_inDeckCount->text(), "0");
  EXPECT_EQ(strip->_inDeckIcon->color(), strip->_inDeckIconDisabledTint);
  strip->OnAddClicked();
  EXPECT_EQ(added, std::vector<std::string>{"c"});

  // A null record stands for a card that carries no editor information. The controls must go dead
  // as well as hidden, because a click with no record behind it would have no card to report.
  strip->RefreshUi(nullptr);
  EXPECT_FALSE(strip->_extraUiRoot->activeSelf());
  EXPECT_FALSE(strip->_add->interactable());
  EXPECT_FALSE(strip->_remove->interactable());
  strip->OnAddClicked();
  EXPECT_EQ(added.size(), 1u) << "no record, no event";
}

// A deck built in the editor and saved, exported as a code, deleted, and
// brought back from that code as another player would paste it: the
// gateway holds the same hero, land and cards again, once.
TEST_F(DeckEditViewModelTest, ADeckExportedDeletedAndImportedFromItsCodeComesBackTheSame) {
  StartEditor(Extras{{"WayriderId", std::string(WhiteHero)},
                     {"NewDeck", std::string("NewDeck")},
                     {"Source", std::string("Organic")}});
  // A second model, for the stored decks, joins the editor's scene and shares its validation
  // manager, so the imported deck is judged by the same rules as the one built in the editor.
  engine::Ref<DeckViewModel> deckModel = AddModel<DeckViewModel>("Decks");
  deckModel->_deckValidationManager = validation;
  ASSERT_TRUE(Get(model->GetCardList()));
  std::vector<ExportDeckEntry> entries;
  for (int32_t n = 16; n < 31; ++n) {
    for (int copy = 0; copy < 2; ++copy) {
      ASSERT_TRUE(Get(model->AddToDeckList(CardId(White, n), ""))) << n;
      ASSERT_TRUE(Get(model->GetCardList()));
    }
    // The export list is written alongside the deck, with the card's name, its cost by the rule n
    // % 6 and two copies. It has to match what was added to the editor, because the final
    // comparison relies on both describing the same cards.
    entries.emplace_back("card_" + std::to_string(White) + "_" + std::to_string(n), n % 6, 2);
  }
  ASSERT_TRUE(Get(model->SetDeckName("Round trip")));
  ASSERT_TRUE(Get(model->SaveDeck()));
  const std::string savedId = *Get(model->GetDeckId());
  const std::optional<gateway::DeckStore::Deck> saved = Stored(savedId);
  ASSERT_TRUE(saved);
  // Adds up the copies per card id, so two decks compare equal whatever the order of their entries
  // or the way copies are split among them.
  auto cardsOf = [](const gateway::DeckStore::Deck& deck) {
    std::map<std::string, int32_t> out;
    for (const auto& card : deck.cards) out[card.cardId] += card.count;
    return out;
  };

  std::string lastExport;
  DeckImportExportManager codes{DeckEncoder([](std::string_view key) { return std::string(key); }),
                                lastExport};
  // The routine works on the local object through a pointer, so the test waits until the catalogue
  // is there before going on. Exporting and resolving cards both come after that wait.
  app->StartCoroutine(DeckImportExportManager::LoadCatalogue(&codes, services->CollectionService.get()));
  ASSERT_TRUE(Until([&] { return codes.HasCatalogue(); }));
  const std::string code =
      codes.ExportDeck("Ana", std::string(WhiteHero), "card_" + std::to_string(White) + "_0", entries);
  // Exporting also puts the code on the clipboard, which is why the text is set again before the
  // import is tested.
  EXPECT_EQ(platform::Clipboard::GetText(), code);

  ASSERT_TRUE(Get(deckModel->DeleteDeck(savedId)));
  EXPECT_FALSE(Stored(savedId));

  // Cuts away what stands before the code itself and puts a different line in front, so the reader
  // has to find the code inside other text.
  platform::Clipboard::SetText("## from a friend\n" + code.substr(code.find("DV1")));
  const std::optional<ImportedDeck> read = codes.CheckClipboardForDeck();
  ASSERT_TRUE(read);
  const std::optional<CreateDeckResponse> received = codes.ResolveDeck(*read);
  ASSERT_TRUE(received);
  // The import goes in steps that build on each other: the text is read, its cards are looked up
  // in the catalogue, the result is judged, and the deck is created from that verdict rather than
  // from the pasted data.
  const DeckValidationResponse judged = Get(deckModel->ValidateImportDeck(*received));
  EXPECT_TRUE(judged.IsValid);
  const std::size_t before = decks->Decks().size();
  ASSERT_TRUE(Get(deckModel->CreateImportedDeck(judged, DeckShareType::ExternalLink)));
  ASSERT_EQ(decks->Decks().size(), before + 1);
  // The deck was added last, so it is at the end of the store. It has a new id, so hero, land and
  // cards are compared instead.
  const gateway::DeckStore::Deck back = decks->Decks().back();
  EXPECT_EQ(back.wayriderId, WhiteHero);
  EXPECT_EQ(back.land.cardId, saved->land.cardId);
  EXPECT_EQ(cardsOf(back), cardsOf(*saved));
}

// A pasted code of 200 copies of one card is more than any deck holds: it
// is refused when read, and nothing is offered or stored.
TEST_F(DeckEditViewModelTest, ACodeOfTwoHundredCopiesIsRefusedWhenRead) {
  StartEditor(Extras{}, true);
  std::string lastExport;
  DeckImportExportManager codes{DeckEncoder([](std::string_view key) { return std::string(key); }),
                                lastExport};
  app->StartCoroutine(DeckImportExportManager::LoadCatalogue(&codes, services->CollectionService.get()));
  ASSERT_TRUE(Until([&] { return codes.HasCatalogue(); }));
  // The exporter sets no limit of its own and writes the 200 copies as asked. The code is
  // therefore well formed, and the refusal comes from the reader alone. The cost 4 is right for
  // card 16, so it gives no other reason to refuse.
  const std::string code =
      codes.ExportDeck("Ana", std::string(WhiteHero), "card_" + std::to_string(White) + "_0",
                       {ExportDeckEntry("card_" + std::to_string(White) + "_16", 4, 200)});
  const std::size_t before = decks->Decks().size();
  platform::Clipboard::SetText("## from a friend\n" + code.substr(code.find("DV1")));
  EXPECT_FALSE(codes.CheckClipboardForDeck());
  EXPECT_EQ(decks->Decks().size(), before);
}

// True for an empty text too, since the search then finds no other character either.
bool Blank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

TEST(DeckNameTest, SubmittedNamesLoseControlCharactersAndAreCut) {
  struct Case {
    const char* name;
    std::string typed, saved;
  };
  // The literals are split after a hex escape because the escape takes in every hex digit that
  // follows: the letter B after \x01 would become part of the number. A tab turns into a space,
  // other control characters vanish, and bytes that do not form a complete UTF-8 character are
  // dropped.
  const std::vector<Case> cases = {
      {"plain", "Red rush", "Red rush"},
      {"controls and a tab",
       "A\x01"
       "B\tC\n",
       "AB C"},
      {"C1 control",
       "A\xC2\x85"
       "B",
       "AB"},
      {"accents stay whole", "\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
      {"invalid bytes", "A\xFF\xC3", "A"},
      {"huge", std::string(10000, 'x'), std::string(DeckNameEdit::MaxNameLength, 'x')},
      {"cut by characters, not bytes", std::string(30, 'a') + std::string(20, '\xC3'), std::string(30, 'a')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DeckNameEdit::CleanName(c.typed), c.saved);
  }
  // Fifty characters of two bytes each are 100 bytes. The result has twice as many bytes as the
  // maximum length, which shows that the limit counts characters and never cuts one in half.
  std::string accents;
  for (int i = 0; i < 50; ++i) accents += "\xC3\xA9";
  EXPECT_EQ(DeckNameEdit::CleanName(accents).size(), 2 * DeckNameEdit::MaxNameLength);
}

// Submits three spaces through the real input field. The default name has to reach both the model
// and the field, so the player sees the name that will be saved.
TEST_F(DeckEditViewModelTest, ABlankNameIsNeverSavedTheDefaultNameIs) {
  StartEditor(Extras{{"WayriderId", std::string(RedHero)}});
  engine::Ref<engine::GameObject> field = engine::GameObject::Create("Name");
  engine::Ref<DeckNameEdit> edit = field->AddComponent<DeckNameEdit>();
  edit->_input = field->AddComponent<engine::InputField>();
  field->AddComponent<MirelleInputFieldHandler>();
  // The field and its handler get two frames to start before any text is entered.
  Frame();
  Frame();
  edit->_input->SetText("   ");
  edit->OnInputSubmitted();
  ASSERT_TRUE(Until([&] { return edit->IsValidDeckName; }));
  Frame();
  const std::string expected =
      Harrowfen::Localization::LocalizationSource::GetText(DeckNameEdit::DefaultDeckNameKey);
  // Guards the test itself: if the default text were blank, the comparisons below could pass
  // although a blank name had been kept.
  ASSERT_FALSE(Blank(expected));
  EXPECT_EQ(Get(model->GetDeckName()), expected);
  EXPECT_EQ(edit->_input->text(), expected);
}

}  // namespace
}  // namespace Corvane
