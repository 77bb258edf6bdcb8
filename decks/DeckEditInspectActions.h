#pragma once

#include <memory>
#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "cards/view/InspectViewSections.h"
#include "collection/CardCollectionInfo.h"
#include "collection/CraftingInfo.h"
#include "decks/DeckEditViewModel.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/math/Color.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

class CardLoadingLayoutItem;
class CraftingViewModel;
class DeckEdit;
template <class T>
class DynamicRef;

// The deck-edit part of the card inspect view while the editor is open: the
// copies in the deck, remove, craft and add. Every action ends with a
// redraw, so the count and buttons show the state after the change; add and
// remove stay off while a redraw runs. Main thread only.
class DeckEditInspectActions : public InspectViewDeckEditActionSection {
 public:
  engine::Ref<engine::Button> _removeButton;
  engine::Ref<engine::GameObject> _spacer1;
  engine::Ref<engine::Button> _craftButton;
  engine::Ref<engine::GameObject> _spacer2;
  engine::Ref<engine::Button> _addButton;
  engine::Ref<engine::TextGraphic> _deckCountText;
  engine::Ref<engine::Image> _inDeckIcon;
  engine::Color _inDeckIconEnabledTint{1, 1, 1, 1};
  engine::Color _inDeckIconDisabledTint{0.5f, 0.5f, 0.5f, 1};

  DeckEditInspectActions();
  ~DeckEditInspectActions() override;

  engine::Routine SetCard(std::string cardId, std::string variant) override;
  void OnAddClicked();
  void OnRemoveClicked();
  void OnCraftClicked();
  void RefreshUi();
  engine::Routine SetupButtons();
  bool CanDeactivate() const override { return true; }
  void DeactivateContent() override { gameObject().SetActive(false); }
  bool HasRecipe() const { return _craftingRecipe.has_value(); }

 protected:
  void OnDestroy() override;

 private:
  template <class Ptr>
  void RunAction(Ptr request);
  template <class Ptr>
  engine::Routine RunThenRedraw(Ptr request);
  void SetCount(std::optional<int32_t> count);

  std::shared_ptr<DynamicRef<DeckEditViewModel>> _deckEditViewModel;
  std::shared_ptr<DynamicRef<CraftingViewModel>> _craftingViewModel;
  engine::Ref<CraftingViewModel> _subscribed;
  std::optional<CraftingInfo::RecipeInfo> _craftingRecipe;

  BOOST_DESCRIBE_CLASS(DeckEditInspectActions, (engine::Behaviour),
                       (_removeButton, _spacer1, _craftButton, _spacer2, _addButton, _deckCountText,
                        _inDeckIcon, _inDeckIconEnabledTint, _inDeckIconDisabledTint),
                       (), ())
};

// The deck-edit strip of a card of the editor's card list: copies in the
// deck with add and remove, which raise their events with the card shown.
// On a list item it redraws from the item's record whenever the list sets
// one, its buttons press add and remove, and the events reach the deck
// editor's screen once one is found.
class CardLoadingLayoutItemDeckEdit : public engine::Behaviour {
 public:
  CardLoadingLayoutItemDeckEdit();
  ~CardLoadingLayoutItemDeckEdit() override;

  engine::Ref<engine::Image> _inDeckIcon;
  engine::Color _inDeckIconEnabledTint{1, 1, 1, 1};
  engine::Color _inDeckIconDisabledTint{0.5f, 0.5f, 0.5f, 1};
  engine::Ref<engine::TextGraphic> _inDeckCount;  // may be absent
  engine::Ref<engine::GameObject> _extraUiRoot;
  engine::Ref<engine::Button> _add, _remove;
  engine::Event<const CardCollectionInfo&> OnAddClick, OnRemoveClick;

  // None (a card record that is not the editor's) hides the strip.
  void RefreshUi(const DeckEditCardInfo* info);
  void OnAddClicked();
  void OnRemoveClicked();
  const std::optional<DeckEditCardInfo>& CardInfo() const { return _cardInfo; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FollowItem();
  engine::Routine BindToScreen();

  std::optional<DeckEditCardInfo> _cardInfo;
  engine::Ref<CardLoadingLayoutItem> _item;
  std::shared_ptr<DynamicRef<DeckEdit>> _screen;

  BOOST_DESCRIBE_CLASS(CardLoadingLayoutItemDeckEdit, (engine::Behaviour),
                       (_inDeckIcon, _inDeckIconEnabledTint, _inDeckIconDisabledTint, _inDeckCount,
                        _extraUiRoot, _add, _remove),
                       (), ())
};

}  // namespace Corvane
