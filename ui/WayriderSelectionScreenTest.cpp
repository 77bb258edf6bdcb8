/*
 * Runs the portrait and landscape hero selection screens over a local gateway and checks what a
 * refresh leaves behind: deck slots, hero buttons, fades and the remembered deck. Each test stocks
 * the collection, then calls StartScreen, which brings up the models before the screen. Refreshes
 * may take several frames, so tests note RefreshesCompleted, trigger UpdateUi or a deck press, and
 * wait for the count to rise. A deck added to the gateway after the start is followed by
 * InvalidateDeckInfo before the next refresh.
 */
#include "ui/WayriderSelectionScreen_Portrait.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "decks/DeckTestSupport.h"
#include "decks/DeckValidationManager.h"
#include "decks/DeckViewModel.h"
#include "engine/DataAsset.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "progression/events/RunBasedEventsLoader.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "ui/ToggleBase.h"
#include "ui/WayriderSelectionDeckSlot.h"
#include "ui/WayriderSelectionScreen_Landscape.h"
#include "ui/WayriderSelectionSlot.h"
#include "ui/WayriderSelectionWrInfo.h"

namespace Corvane {
namespace {

using Test::CardId;
constexpr int32_t White = 1;

// The screen over the deck view model of a local gateway, with an events
// view model that knows no event.
class WayriderSelectionScreenTest : public Test::DeckWorld {
 protected:
  // Returns void because ASSERT_TRUE needs it: a failed assertion leaves only the function it
  // stands in. The models are linked to each other before the first frame runs.
  void StartScreen() {
    validation = AddModel<DeckValidationManager>("DeckValidation");
    model = AddModel<DeckViewModel>("Decks");
    model->_deckValidationManager = validation;
    auto loader = AddModel<RunBasedEvents::RunBasedEventsLoader>("EventsLoader");
    loader->_listOfEvents = engine::DataAsset::CreateInstance<RunBasedEvents::ListOfEvents>();
    auto events = AddModel<RunBasedEvents::RunBasedEventsViewModel>("Events");
    events->_runBasedEventsLoader = loader;
    Frame();
    // The screen is created only after the deck model has released its load lock and validation is
    // initialized, so its first refresh does not meet half-loaded models.
    ASSERT_TRUE(Until([&] { return !model->HoldsLoadScreenLock() && validation->IsInitialized; }));
    screen =
        engine::GameObject::Create("WayriderSelection")->AddComponent<WayriderSelectionScreen_Portrait>();
    // Records every event in order, so a test can check how often it was raised as well as its
    // value.
    screen->OnDeckChanged.Add(this, [this](bool valid) { deckChanges.push_back(valid); });
    Frame();
  }
  // Adds an unlocked deck for WhiteHero straight to the gateway's store and returns its id. The
  // fifteen card numbers run on from first: 16 to 30 by default, 20 to 34 when first is 20.
  std::string OwnDeck(const std::string& name, int32_t first = 16) {
    gateway::DeckStore::Deck deck{"", WhiteHero, name, false, {CardId(White, 0), "", 1}, {}, "Organic"};
    for (int32_t n = first; n < first + 15; ++n) deck.cards.push_back({CardId(White, n), "", 2});
    return decks->AddDeck(deck);
  }
  // The starter is recognised as the hero's locked deck. The result is empty when the hero has
  // none.
  std::string StarterOf(const char* hero) const {
    for (const auto& deck : decks->Decks())
      if (deck.wayriderId == hero && deck.locked) return deck.id;
    return "";
  }
  template <class T>
  T Get(const DeckViewModel::Request<T>& request) {
    // EXPECT is used because this function returns a value, which ASSERT does not allow. A faulted
    // request yields T{}, so for a bool request the caller's own ASSERT_TRUE then stops the test.
    EXPECT_TRUE(Finish(request));
    return request->IsFaulted() ? T{} : request->Result();
  }
  // Views the hero and runs one refresh to its end.
  void Refresh() {
    // Read before UpdateUi, so that a refresh ending within that call is still noticed.
    const int before = screen->RefreshesCompleted();
    screen->UpdateUi();
    ASSERT_TRUE(Until([&] { return screen->RefreshesCompleted() > before; }));
  }
  // The deck buttons as "id:state:valid".
  std::vector<std::string> Slots() const {
    // The state is written as its number. In the expected strings below, 2 marks the chosen deck
    // and 1 the others.
    std::vector<std::string> out;
    for (const auto& slot : screen->DeckSlots())
      out.push_back(slot.Deck->Id + ":" + std::to_string(static_cast<int>(slot.State)) + ":" +
                    (slot.Valid ? "valid" : "invalid"));
    return out;
  }

  // These references are empty until StartScreen fills them, so a test must not use them earlier.
  engine::Ref<DeckValidationManager> validation;
  engine::Ref<DeckViewModel> model;
  engine::Ref<WayriderSelectionScreen_Portrait> screen;
  std::vector<bool> deckChanges;
};

TEST_F(WayriderSelectionScreenTest, AnOwnedHeroShowsItsStarterThenItsDecksWithTheirValidity) {
  StockCollection();
  const std::string good = OwnDeck("Good");
  // A single card entry makes this deck invalid, in contrast to the full one above.
  const std::string shortDeck =
      decks->AddDeck({"", WhiteHero, "Short", false, {}, {{CardId(White, 20), "", 2}}, ""});
  StartScreen();
  ASSERT_TRUE(Get(model->SetViewedWayrider(WhiteHero)));
  const std::string starter = StarterOf(WhiteHero);

  // No stored choice: the starter is chosen and stored again.
  Refresh();
  EXPECT_EQ(screen->ShownWayriderIds().size(), 2u);
  EXPECT_TRUE(screen->ShowsDeckSelection());
  // The invalid deck still gets its slot; only its validity flag differs.
  EXPECT_EQ(Slots(),
            (std::vector<std::string>{starter + ":2:valid", good + ":1:valid", shortDeck + ":1:invalid"}));
  EXPECT_TRUE(screen->ShowsCreateDeckButton());
  // The fallback must reach the model too, not just the display.
  EXPECT_EQ(model->GetPreviouslySelectedDeck(WhiteHero), starter);

  // A stored choice that was never validated falls back to the starter.
  model->SetPreviouslySelectedDeck(WhiteHero, "deck-gone");
  Refresh();
  EXPECT_EQ(Slots().front(), starter + ":2:valid");
  EXPECT_EQ(model->GetPreviouslySelectedDeck(WhiteHero), starter);

  // A fourth deck hides the create button.
  OwnDeck("Third", 20);
  // OwnDeck writes to the gateway and bypasses the model, so the model is told that its deck
  // information is out of date.
  model->InvalidateDeckInfo();
  Refresh();
  // The starter, Good, Short and Third make four, which is the limit for a hero.
  EXPECT_EQ(screen->DeckSlots().size(), 4u);
  EXPECT_FALSE(screen->ShowsCreateDeckButton());
}

TEST_F(WayriderSelectionScreenTest, ADeckPressIsRememberedAndLeavingMakesItTheSelectedDeck) {
  StockCollection();
  const std::string good = OwnDeck("Good");
  const std::string other = OwnDeck("Other", 20);
  StartScreen();
  screen->_fadeSeconds = 0.1f;  // a refresh takes frames, as on a device
  ASSERT_TRUE(Get(model->SetViewedWayrider(WhiteHero)));
  Refresh();

  // The second press comes while the first is handled: only the first counts.
  const int before = screen->RefreshesCompleted();
  // No frame runs between the two calls, so the second arrives while the refresh of the first is
  // still under way.
  screen->SelectDeck(good);
  screen->SelectDeck(other);
  ASSERT_TRUE(Until([&] { return screen->RefreshesCompleted() > before; }));
  EXPECT_EQ(model->GetPreviouslySelectedDeck(WhiteHero), good);
  // Index 0 is the starter, so the first own deck is at index 1.
  EXPECT_EQ(Slots()[1], good + ":2:valid");
  // The deck toggles must be usable again once the press has been handled.
  EXPECT_TRUE(screen->DeckTogglesInteractable());

  // Saving is a routine that may span frames, so it is started as a coroutine and polled until it
  // stops running.
  auto save = screen->StartCoroutine(screen->SaveUserChoices());
  ASSERT_TRUE(Until([&] { return !save.running(); }));
  EXPECT_EQ(Get(model->GetSelectedDeck()), good);
  // Comparing the whole list proves that the event was raised exactly once, and with true because
  // Good is valid.
  EXPECT_EQ(deckChanges, std::vector<bool>{true});
}

TEST_F(WayriderSelectionScreenTest, ARefreshFadesTheGroupsOutAndInUnlessFadingIsOff) {
  StockCollection();
  StartScreen();
  ASSERT_TRUE(Get(model->SetViewedWayrider(WhiteHero)));
  auto group = engine::GameObject::Create("Faded")->AddComponent<engine::CanvasGroup>();
  // Replaces the list of faded groups, so this one group shows the whole effect.
  screen->_fadeOnWRSelect = {group};

  // Off: alpha and interactability stay as they are, in the middle too.
  group->SetAlpha(0.5f);
  int before = screen->RefreshesCompleted();
  screen->UpdateUi();
  // Read without running a frame after UpdateUi, to catch a change made as the refresh begins.
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f);
  EXPECT_TRUE(group->interactable());
  ASSERT_TRUE(Until([&] { return screen->RefreshesCompleted() > before; }));
  EXPECT_FLOAT_EQ(group->alpha(), 0.5f);

  // A duration above zero turns fading on.
  screen->_fadeSeconds = 0.1f;
  group->SetAlpha(1);
  before = screen->RefreshesCompleted();
  screen->UpdateUi();
  // Interaction is already off when UpdateUi returns, before any frame has passed.
  EXPECT_FALSE(group->interactable());
  float lowest = 1;
  ASSERT_TRUE(Until([&] {
    // Alpha is sampled each time the condition is polled. The samples may miss the exact bottom of
    // the fade, so the check below asks for less than 0.5 and not for 0.
    lowest = std::min(lowest, group->alpha());
    // Waiting for the group to be interactable again as well puts the final alpha check after the
    // fade in.
    return screen->RefreshesCompleted() > before && group->interactable();
  }));
  EXPECT_LT(lowest, 0.5f);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
}

}  // namespace
}  // namespace Corvane

namespace Corvane {
namespace {

TEST_F(WayriderSelectionScreenTest, HeroButtonsAreMadeOncePerIndexAndTheViewedHerosIsOn) {
  StockCollection();
  // Adds a hero who is not owned, which makes three with the two that the first test finds. The
  // whole roster is shown because there is no event.
  decks->AddHero("5a5a5a5a-0000-4000-8000-000000000001", false, {8});
  StartScreen();
  engine::Ref<engine::GameObject> avatar = engine::Template::NewRoot("WrAvatar");
  avatar->AddComponent<engine::RectTransform>();
  // Three different coordinates make it visible which of them the created button takes over.
  avatar->transform().SetLocalPosition({12, 34, 56});
  auto slotTemplate = avatar->AddComponent<WayriderSelectionSlot>();
  slotTemplate->wrButtonToggle = avatar->AddComponent<UI::ToggleGameObject>();
  screen->_wrAvatarPrefab = slotTemplate;
  auto content = engine::GameObject::Create("Content");
  content->AddComponent<engine::RectTransform>();
  screen->_wrSelectionContent = engine::Ref<engine::Transform>(&content->transform());
  ASSERT_TRUE(Get(model->SetViewedWayrider(WhiteHero)));

  // Describes each button as its hero id with on or off, plus a mark when its object is inactive.
  // One comparison then covers order, toggle and visibility.
  auto buttons = [&] {
    std::vector<std::string> out;
    for (const auto& slot : screen->WrButtons())
      out.push_back(slot->WayriderId() + (slot->wrButtonToggle->isOn() ? ":on" : ":off") +
                    (slot->gameObject().activeSelf() ? "" : ":hidden"));
    return out;
  };
  Refresh();
  ASSERT_EQ(screen->ShownWayriderIds().size(), 3u);
  // Built from the ids the screen reports, so the test does not depend on the order of the roster.
  std::vector<std::string> expected;
  for (const auto& id : screen->ShownWayriderIds())
    expected.push_back(id + (id == WhiteHero ? ":on" : ":off"));
  EXPECT_EQ(buttons(), expected);
  // Kept to check after the next refresh that index 0 still holds the same object and not a new
  // one in its place.
  const engine::Ref<WayriderSelectionSlot> first = screen->WrButtons().at(0);
  EXPECT_EQ(&first->transform().parent()->gameObject(), content.get());
  EXPECT_EQ(first->transform().localPosition().x, 12.0f);
  EXPECT_EQ(first->transform().localPosition().z, 0.0f) << "placed at the template's x and y only";
  EXPECT_EQ(Get(model->GetViewedWayrider()), WhiteHero)
      << "turning a button on while filling selects nothing";

  // Viewing another hero must move the on state to that hero's button without making new buttons.
  ASSERT_TRUE(Get(model->SetViewedWayrider(RedHero)));
  Refresh();
  EXPECT_EQ(screen->WrButtons().size(), 3u) << "a refresh reuses the buttons made";
  EXPECT_EQ(screen->WrButtons().at(0).get(), first.get());
  expected.clear();
  for (const auto& id : screen->ShownWayriderIds()) expected.push_back(id + (id == RedHero ? ":on" : ":off"));
  EXPECT_EQ(buttons(), expected);
}

}  // namespace
}  // namespace Corvane

namespace Corvane {
namespace {

// The deck buttons made from their template: one per deck, reused for every
// hero, the create button kept last and shown below four decks; the deck
// info panels show the chosen deck.
TEST_F(WayriderSelectionScreenTest, DeckButtonsComeFromTheTemplateAndTheCreateButtonStaysLast) {
  StockCollection();
  const std::string good = OwnDeck("Good");
  const std::string other = OwnDeck("Other", 20);
  StartScreen();
  engine::Ref<engine::GameObject> slotRoot = engine::Template::NewRoot("DeckSlot");
  slotRoot->AddComponent<engine::RectTransform>();
  slotRoot->transform().SetLocalPosition({5, 6, 7});
  auto slotTemplate = slotRoot->AddComponent<WayriderSelectionDeckSlot>();
  slotTemplate->deckSlotButton = slotRoot->AddComponent<engine::Button>();
  // The panel is part of the template, so each button made from it carries its own DeckName text
  // for names() to read.
  engine::Ref<engine::GameObject> panelObject = engine::Template::NewChild(*slotRoot, "Info");
  panelObject->AddComponent<WayriderSelectionDeckInfo>()->DeckName =
      engine::Template::NewChild(*panelObject, "Name")->AddComponent<engine::Text>();
  screen->_deckSlotPrefab = slotTemplate;
  auto content = engine::GameObject::Create("Decks");
  content->AddComponent<engine::RectTransform>();
  screen->_deckSelectionContent = engine::Ref<engine::Transform>(&content->transform());
  auto plus = engine::GameObject::Create("CreateDeck");
  // The create button is the first child at this point because no deck button exists yet. It can
  // end up last only if the screen moves it or inserts the deck buttons before it.
  plus->transform().SetParent(&content->transform(), false);
  screen->_extraCreateDeckButton = plus;
  auto info = engine::GameObject::Create("DeckInfo")->AddComponent<WayriderSelectionDeckInfo>();
  info->DeckName = engine::GameObject::Create("Name")->AddComponent<engine::Text>();
  info->ColorlessIcon = engine::GameObject::Create("Colorless");
  info->WhiteIcon = engine::GameObject::Create("White");
  screen->_deckInfo = info;
  ASSERT_TRUE(Get(model->SetViewedWayrider(WhiteHero)));
  // Stored before the first refresh so that Good is the chosen deck; otherwise the starter would
  // be.
  model->SetPreviouslySelectedDeck(WhiteHero, good);

  // Passing true includes inactive objects in the search. Without it the panel of a hidden button
  // would not be found and the dereference would fail.
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& button : screen->DeckButtons())
      out.push_back(
          button->gameObject().GetComponentInChildren<WayriderSelectionDeckInfo>(true)->DeckName->text() +
          (button->gameObject().activeSelf() ? "" : ":hidden"));
    return out;
  };
  Refresh();
  Frame();
  ASSERT_EQ(screen->DeckButtons().size(), 3u) << "the starter and two own decks";
  EXPECT_EQ(names()[1], "Good");
  EXPECT_EQ(names()[2], "Other");
  EXPECT_EQ(screen->DeckButtons()[0]->transform().localPosition().z, 0.0f);
  EXPECT_EQ(screen->DeckButtons()[0]->transform().localPosition().x, 5.0f);
  EXPECT_EQ(&content->transform().GetChild(content->transform().childCount() - 1), &plus->transform())
      << "the create button stays the last child";
  EXPECT_TRUE(plus->activeSelf()) << "three decks: one more may be made";
  // Index 1 is Good, the stored choice, since the starter holds index 0.
  EXPECT_EQ(screen->DeckButtons()[1]->State(), DeckSlotState::Selected);
  EXPECT_EQ(info->DeckName->text(), "Good");
  // The gateway's decks carry no colours: only the colourless icon shows.
  EXPECT_FALSE(info->WhiteIcon->activeSelf());
  EXPECT_TRUE(info->ColorlessIcon->activeSelf());

  // The third own deck brings the count to four with the starter, so the create button has to go.
  OwnDeck("Third", 24);
  model->InvalidateDeckInfo();
  Refresh();
  Frame();
  EXPECT_EQ(screen->DeckButtons().size(), 4u);
  EXPECT_FALSE(plus->activeSelf()) << "four decks, starter included";

  // Another hero reuses the buttons; surplus ones are hidden.
  ASSERT_TRUE(Get(model->SetViewedWayrider(RedHero)));
  Refresh();
  Frame();
  // The count covers hidden buttons too, so it stays at four although this hero has fewer decks.
  EXPECT_EQ(screen->DeckButtons().size(), 4u);
  // A surplus button keeps the text of its last deck; only its object is switched off.
  EXPECT_EQ(names()[1], "Good:hidden");
  EXPECT_TRUE(plus->activeSelf());
}

// The landscape layout snaps on every refresh, hides its deck area for a
// hero not owned and overshoots along y.
TEST_F(WayriderSelectionScreenTest, TheLandscapeLayoutHidesItsDeckAreaForAHeroNotOwnedAndBouncesAlongY) {
  StockCollection();
  // The hero is added as not owned, the case in which the deck area must disappear.
  decks->AddHero("5a5a5a5a-0000-4000-8000-000000000001", false, {8});
  StartScreen();
  // A second screen next to the portrait one from StartScreen, working over the same models.
  auto landscape = engine::GameObject::Create("Landscape")->AddComponent<WayriderSelectionScreen_Landscape>();
  landscape->_deckContainer = engine::GameObject::Create("DeckArea");
  Frame();
  // The fixture's Refresh drives the portrait screen, so the landscape one needs its own. The
  // extra frame lets the layout settle before the checks.
  auto refresh = [&] {
    const int before = landscape->RefreshesCompleted();
    landscape->UpdateUi();
    ASSERT_TRUE(Until([&] { return landscape->RefreshesCompleted() > before; }));
    Frame();
  };
  ASSERT_TRUE(Get(model->SetViewedWayrider(WhiteHero)));
  refresh();
  // Checked for an owned hero first, so that the later inactive state is known to come from the
  // change of hero.
  EXPECT_TRUE(landscape->_deckContainer->activeSelf());
  ASSERT_TRUE(Get(model->SetViewedWayrider("5a5a5a5a-0000-4000-8000-000000000001")));
  refresh();
  EXPECT_FALSE(landscape->_deckContainer->activeSelf());

  auto target = engine::GameObject::Create("Target")->AddComponent<engine::RectTransform>();
  target->SetSizeDelta({100, 40});  // centred pivot: the rectangle starts at (-50, -20)
  landscape->_bounceDistancePercent = 0.5f;
  struct Case {
    engine::Vector2 start, end, bounce;
  };
  // The y offset of -20 times 0.5 gives -10. Moving from 100 down to 0 adds it and ends at -10;
  // moving from -100 up to 0 subtracts it and ends at 10. The x value stays 0 in both cases.
  for (const Case& c : std::vector<Case>{{{0, 100}, {0, 0}, {0, -10}}, {{0, -100}, {0, 0}, {0, 10}}}) {
    const engine::Vector2 b = landscape->GetBounceEndPosition(*target, c.start, c.end);
    EXPECT_FLOAT_EQ(b.x, c.bounce.x);
    EXPECT_FLOAT_EQ(b.y, c.bounce.y) << "from y " << c.start.y;
  }
}

}  // namespace
}  // namespace Corvane
