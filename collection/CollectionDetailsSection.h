#pragma once

#include <memory>
#include <optional>

#include <boost/describe/class.hpp>

#include "cards/view/InspectViewSections.h"
#include "collection/CardCollectionInfo.h"
#include "collection/CraftingInfo.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

class ICardListViewModel;
class CraftCardCost;
class CraftingViewModel;
template <class T>
class DynamicRef;

// The collection details of a card inspect: the copies owned and, when the
// card can be crafted, its price, the player's stock of that material, a
// discount notice and a craft or a request button. It refills whenever the
// crafting info is dropped while it is enabled. Main thread only.
class CollectionDetailsSection : public InspectViewCollectionDetailsSection {
 public:
  engine::Ref<CraftCardCost> _craftCardCost, _playerOwnedTotal;
  engine::Ref<engine::GameObject> _craftCardCurrencySection;
  engine::Ref<engine::TextGraphic> _deckCountText, _teaserText;
  engine::Ref<engine::GameObject> _craftButton, _requestButton;

  CollectionDetailsSection();
  ~CollectionDetailsSection() override;

  engine::Routine SetCard(std::shared_ptr<ICardContext> cardContext) override;
  void DeactivateContent() override { gameObject().SetActive(false); }
  void OnCraftButtonClicked();
  // Asks the player's team for the recipe's material.
  void OnRequestButtonClicked();
  void DeactivateCraftingUI();
  void OnInvalidate();
  const std::optional<CraftingInfo::RecipeInfo>& CraftingRecipe() const { return _craftingRecipe; }

  BOOST_DESCRIBE_CLASS(CollectionDetailsSection, (),
                       (_craftCardCost, _playerOwnedTotal, _craftCardCurrencySection, _deckCountText,
                        _teaserText, _craftButton, _requestButton),
                       (), ())

 protected:
  // The craft and request objects' buttons call their handlers.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Fill(std::shared_ptr<ICardContext> cardContext);
  engine::Routine Buttons();

  std::shared_ptr<DynamicRef<ICardListViewModel>> _cardViewModel;
  std::shared_ptr<DynamicRef<CraftingViewModel>> _craftingViewModel;
  engine::Ref<CraftingViewModel> _subscribed;
  std::optional<CraftingInfo> _craftingInfo;
  std::optional<CraftingInfo::RecipeInfo> _craftingRecipe;
};

// The strip under a card view in the card lists: copies owned and whether
// the card can be crafted.
class CardLoadingLayoutItemCollectionDetail : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _collectionDetailsUiRoot;
  engine::Ref<engine::TextGraphic> _ownedCont;
  engine::Ref<engine::Image> _craftingIcon;
  engine::Ref<engine::Sprite> _craftEnabledSprite, _craftDisabledSprite;

  void RefreshUi(const CardCollectionInfo* cardInfo);

  BOOST_DESCRIBE_CLASS(CardLoadingLayoutItemCollectionDetail, (engine::Behaviour),
                       (_collectionDetailsUiRoot, _ownedCont, _craftingIcon, _craftEnabledSprite,
                        _craftDisabledSprite),
                       (), ())
};

}  // namespace Corvane
