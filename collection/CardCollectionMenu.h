#pragma once

#include <cstdint>
#include <memory>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "ui/SlideUI.h"

namespace Corvane {

class CardCollectionViewModel;
class CollectionFilterController;
class CollectionFilterDialog;
class CollectionFilterPanel;
template <class T>
class DynamicRef;

// Bridges the collection screen's filter controls to its view model and
// reports the filter choice to the scene: 2 when only craftable cards are
// shown, otherwise the ownership filter's number. Main thread only.
class CardCollectionMenu : public engine::Behaviour {
 public:
  // The scene's listeners of the reported value.
  engine::Event<int32_t> _onOwnershipFilterChanged;
  // The card list's filter panels (each may be absent; without a pop-up
  // panel the filter dialog's template is shown).
  engine::Ref<CollectionFilterPanel> _filterView, _embeddedFilterView;
  engine::Ref<CollectionFilterDialog> _filterTemplate;
  // The slide panel holding _filterView; may be absent.
  engine::Ref<SlideUI> _filterContainer;
  // Serves the collection's card list once its model is found; none before.
  CollectionFilterController* FilterController() const { return _filterController.get(); }

  CardCollectionMenu();
  ~CardCollectionMenu() override;

  void SetOwnershipFilter(int32_t value);
  void SetCraftingFilter(int32_t value);
  void SetFoilFilter(int32_t value);
  // Reports the model's filter to the menu's listeners; while the menu is
  // hidden (the deck tab shows) the report waits until it shows again.
  void UpdateFilter();

  BOOST_DESCRIBE_CLASS(CardCollectionMenu, (engine::Behaviour),
                       (_filterView, _embeddedFilterView, _filterTemplate, _filterContainer), (), ())

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  engine::Routine Report();

  std::shared_ptr<DynamicRef<CardCollectionViewModel>> _cardViewModel;
  engine::Ref<CardCollectionViewModel> _subscribed;
  std::unique_ptr<CollectionFilterController> _filterController;
  bool _reportDue = false;
};

}  // namespace Corvane
