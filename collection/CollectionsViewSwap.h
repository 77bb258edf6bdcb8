/*
 * Declares the component behind the collection screen's tabs. Its public references are the parts
 * it shows, waits for or toggles, and they are described by name for the engine, while the current
 * tab stays private and changes through SetCurrentTab or the opening routine.
 */
#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

namespace engine {
class Toggle;
}

namespace Corvane {

class CardListRowLoader;
class CraftingViewModel;
class DeckCollection;
namespace UI {
class ToggleAnimator;
}

// The collection island's tabs: the card list, the deck list and the
// crafting materials. In landscape the deck list stays beside the card
// list. Tab changes made by the player raise OnActiveTabChanged; the
// opening choice does not. Main thread only.
class CollectionsViewSwap : public engine::Behaviour {
 public:
  // Initializing stands for no tab chosen yet; Open replaces it at the latest when it finishes.
  enum class TabStatus : int32_t { Initializing = 0, Collection = 1, Crafting = 2, Deck = 3 };
  // The longest Open waits for the deck list to initialise.
  static constexpr float DeckListWaitSeconds = 3.0f;

  engine::Ref<engine::GameObject> _collectionFilters, _deckFilters, _filterBottomLineBreak,
      _wayriderSelectTopCover, _deckCollection, _collectionView, _craftingItemList;
  // Open polls these two for their initialisation; a null one is simply not waited for.
  engine::Ref<DeckCollection> _deckCollectionComponent;
  engine::Ref<CardListRowLoader> _cardListRowLoader;
  engine::Ref<CraftingViewModel> _craftingViewModel;
  // Pairs of labels, one per tab: the Toggle...Text methods show one of a pair and hide the other.
  engine::Ref<engine::GameObject> _collectionViewHighlightedText, _collectionViewUnHighlightedText,
      _deckViewHighlightedText, _deckViewUnHighlightedText, _craftingViewHighlightedText,
      _craftingViewUnHighlightedText;
  engine::Ref<engine::Toggle> _deckToggle, _craftingToggle;
  // Used only where the matching plain toggle is null.
  engine::Ref<UI::ToggleAnimator> _deckToggleAnimator, _craftingToggleAnimator;
  // (fromTab, toTab)
  engine::Event<TabStatus, TabStatus> OnActiveTabChanged;

  TabStatus CurrentTab() const { return _currentTab; }
  // Does nothing when the tab is already current, so the event never reports a change from a tab
  // to itself.
  void SetCurrentTab(TabStatus tab);
  engine::Ref<DeckCollection> DeckCollectionController() const { return _deckCollectionComponent; }

  // For this and the next two, false hides the parts but leaves the current tab as it is.
  void SetCollection(bool active);
  void SetCrafting(bool active);
  void SetDeck(bool active);
  void ShowDeckTab();
  void ShowCraftingTab();
  void ToggleCollectionText(bool active);
  void ToggleDeckText(bool active);
  void ToggleCraftingText(bool active);
  // Portrait when the screen is taller than wide.
  static bool IsPortrait();

  // The list is kept by hand: a new reference has to be added here as well to be described.
  BOOST_DESCRIBE_CLASS(CollectionsViewSwap, (engine::Behaviour),
                       (_collectionFilters, _deckFilters, _filterBottomLineBreak, _wayriderSelectTopCover,
                        _deckCollection, _collectionView, _craftingItemList, _deckCollectionComponent,
                        _cardListRowLoader, _craftingViewModel, _collectionViewHighlightedText,
                        _collectionViewUnHighlightedText, _deckViewHighlightedText,
                        _deckViewUnHighlightedText, _craftingViewHighlightedText,
                        _craftingViewUnHighlightedText, _deckToggle, _craftingToggle, _deckToggleAnimator,
                        _craftingToggleAnimator),
                       (), ())

 protected:
  void Start() override;

 private:
  engine::Routine Open();

  TabStatus _currentTab = TabStatus::Initializing;
};

// A new tab value must be added here too, or the description will not include it.
BOOST_DESCRIBE_ENUM(CollectionsViewSwap::TabStatus, Initializing, Collection, Crafting, Deck)

}  // namespace Corvane
