/*
 * Switches the collection screen between its tabs by showing and hiding groups of objects, and
 * remembers which tab is current. Turning a tab on shows its parts and makes it current; turning
 * one off only hides them. Open runs once from Start, holds the load screen lock while the lists
 * initialise, and settles the opening tab at the end.
 */
#include "collection/CollectionsViewSwap.h"

#include <string>

#include "collection/CardListRowLoader.h"
#include "collection/CraftingViewModel.h"
#include "common/App.h"
#include "decks/DeckCollection.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Toggle.h"
#include "ui/ScreenParts.h"
#include "ui/ToggleAnimator.h"

ENGINE_TYPE(Corvane::CollectionsViewSwap, engine::Behaviour);

namespace Corvane {
namespace {

using ScreenParts::Show;

}  // namespace

// A square screen, such as 1000 by 1000, counts as landscape.
bool CollectionsViewSwap::IsPortrait() { return engine::Screen::height() > engine::Screen::width(); }

void CollectionsViewSwap::SetCurrentTab(TabStatus tab) {
  if (tab == _currentTab) return;
  const TabStatus old = _currentTab;
  // Stored before the event is raised, so a listener that reads CurrentTab already sees the new
  // tab.
  _currentTab = tab;
  OnActiveTabChanged(old, tab);
}

void CollectionsViewSwap::SetCollection(bool active) {
  Show(_collectionView, active);
  Show(_collectionFilters, active);
  Show(_filterBottomLineBreak, active);
  Show(_wayriderSelectTopCover, !active);
  if (active) SetCurrentTab(TabStatus::Collection);
}

void CollectionsViewSwap::SetCrafting(bool active) {
  Show(_craftingItemList, active);
  if (!active) return;
  if (_craftingViewModel) _craftingViewModel->ShowCraftingPanel();
  SetCurrentTab(TabStatus::Crafting);
}

void CollectionsViewSwap::SetDeck(bool active) {
  Show(_deckFilters, active);
  Show(_deckCollection, active);
  if (active) SetCurrentTab(TabStatus::Deck);
}

void CollectionsViewSwap::ShowDeckTab() {
  // The plain toggle takes precedence; the animator is used only when there is none.
  if (_deckToggle)
    _deckToggle->SetIsOn(true);
  else if (_deckToggleAnimator)
    _deckToggleAnimator->SetIsOn(true);
}

void CollectionsViewSwap::ShowCraftingTab() {
  if (_craftingToggle)
    _craftingToggle->SetIsOn(true);
  else if (_craftingToggleAnimator)
    _craftingToggleAnimator->SetIsOn(true);
}

void CollectionsViewSwap::ToggleCollectionText(bool active) {
  Show(_collectionViewHighlightedText, active);
  Show(_collectionViewUnHighlightedText, !active);
}
void CollectionsViewSwap::ToggleDeckText(bool active) {
  Show(_deckViewHighlightedText, active);
  Show(_deckViewUnHighlightedText, !active);
}
void CollectionsViewSwap::ToggleCraftingText(bool active) {
  Show(_craftingViewHighlightedText, active);
  Show(_craftingViewUnHighlightedText, !active);
}

void CollectionsViewSwap::Start() { StartCoroutine(Open()); }

engine::Routine CollectionsViewSwap::Open() {
  co_await Tolvar::App::IsReady();
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  Tolvar::App::LockPtr lock = app ? app->GetLoadScreenLock() : nullptr;
  // Shown during the wait in either orientation; portrait hides it again below.
  Show(_deckCollection, true);
  while (_cardListRowLoader && !_cardListRowLoader->IsInitialized()) co_await engine::NextFrame();
  // Only the deck list's wait is limited. The card list is waited for without a limit, and these 3
  // seconds start after it.
  const float until = engine::Time::time + DeckListWaitSeconds;
  while (_deckCollectionComponent && !_deckCollectionComponent->IsInitialized() && engine::Time::time < until)
    co_await engine::NextFrame();
  Show(_deckCollection, !IsPortrait());
  app = Tolvar::App::Instance();
  if (app && _deckToggle) {
    const auto [found, tab] = app->Intent.TryGetExtra<std::string>("CollectionTab");
    if (found && tab == "WayriderSelect") {
      _deckToggle->SetIsOn(true);
      // Turning the toggle on may already have moved the tab. If not, it is written directly,
      // which raises no event.
      if (_currentTab == TabStatus::Initializing) _currentTab = TabStatus::Deck;
      co_await engine::NextFrame();
    }
  }
  // A tab chosen during the waits is kept; only an undecided one becomes Collection.
  if (_currentTab == TabStatus::Initializing) _currentTab = TabStatus::Collection;
  app = Tolvar::App::Instance();
  if (app && lock) co_await app->ReturnLoadScreenLockRoutine(lock);
}

}  // namespace Corvane
