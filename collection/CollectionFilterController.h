#pragma once

#include <memory>
#include <optional>
#include <string>

#include "collection/CollectionFilterView.h"
#include "collection/CollectionListFilters.h"
#include "engine/Object.h"

namespace Corvane {

class ICardListViewModel;
class SlideUI;
class CollectionFilterDialog;
class CollectionFilterPanel;

// Keeps a card list's filter panels (a pop-up one and an embedded one, each
// optional) on one query: a query published by either panel goes to the
// list's view model once and is shown, unpublished, in the other panel.
// The choice buttons set the sort mode and the ownership and finish filters
// by member name (any case); another name changes nothing. Without a pop-up
// panel of its own, opening shows the filter dialog's template and serves
// the dialog's panel until the dialog closes; the next opening shows a new
// one. A slide container holding a scene-placed pop-up panel slides in on
// an opening (it snaps in and out again on the initial one, which only
// brings the panels to the query) and out on closing; while it is out the
// pop-up panel gets no allowed choices: they wait for the next opening.
// Main thread only.
class CollectionFilterController {
 public:
  CollectionFilterController(engine::Ref<ICardListViewModel> target, CollectionFilterView* popup,
                             CollectionFilterView* embedded,
                             engine::Ref<CollectionFilterDialog> filterTemplate = {});
  // Over the panels of a screen's filter panel components (each may be
  // absent); a component destroyed before the controller is not touched.
  static std::unique_ptr<CollectionFilterController> ForPanels(
      engine::Ref<ICardListViewModel> target, const engine::Ref<CollectionFilterPanel>& popup,
      const engine::Ref<CollectionFilterPanel>& embedded, engine::Ref<CollectionFilterDialog> filterTemplate,
      engine::Ref<SlideUI> container = {});
  ~CollectionFilterController();
  CollectionFilterController(const CollectionFilterController&) = delete;
  CollectionFilterController& operator=(const CollectionFilterController&) = delete;

  // Brings both panels to the view model's query without publishing; a
  // non-initial opening without a pop-up panel shows the filter dialog.
  void OpenFilterDialog(bool initial = false);
  void CloseFilterDialog();
  // The pop-up panel served now: the scene's, or the open dialog's.
  CollectionFilterView* Popup() const;
  void OnRequestChanged(const CollectionRequest& request, CollectionFilterView* source);

  // Hands allowed choices to the panels that exist; kept, and handed again
  // to the pop-up panel of a later opening. None changes nothing.
  void SetAllowed(std::optional<CollectionRequest> allowed);
  // The slide container of the pop-up panel; none: the panel stays where it is.
  void SetContainer(engine::Ref<SlideUI> container) { _filterContainer = std::move(container); }

  bool SetSortMode(const std::string& name);
  bool SetOwnershipFilter(const std::string& name);
  bool SetFoilFilter(const std::string& name);

  template <class E>
  static std::optional<E> ParseMember(const std::string& name);

 private:
  void Subscribe(CollectionFilterView& panel);

  engine::Ref<ICardListViewModel> _target;
  CollectionFilterView* _popup;
  CollectionFilterView* _embedded;
  engine::Ref<CollectionFilterDialog> _filterTemplate, _dialog;
  engine::Ref<SlideUI> _filterContainer;
  std::optional<CollectionRequest> _allowed;
  // The components owning the panels, when given.
  std::optional<engine::Ref<CollectionFilterPanel>> _popupOwner, _embeddedOwner;
};

}  // namespace Corvane
