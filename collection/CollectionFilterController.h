#pragma once

#include <optional>
#include <string>

#include "collection/CollectionFilterView.h"
#include "collection/CollectionListFilters.h"
#include "engine/Object.h"

namespace Corvane {

class CardCollectionViewModel;

// Keeps a card list's filter panels (a pop-up one and an embedded one, each
// optional) on one query: a query published by either panel goes to the
// list's view model once and is shown, unpublished, in the other panel.
// The choice buttons set the sort mode and the ownership and finish filters
// by member name (any case); another name changes nothing. Main thread only.
class CollectionFilterController {
 public:
  CollectionFilterController(engine::Ref<CardCollectionViewModel> target, CollectionFilterView* popup,
                             CollectionFilterView* embedded);
  ~CollectionFilterController();
  CollectionFilterController(const CollectionFilterController&) = delete;
  CollectionFilterController& operator=(const CollectionFilterController&) = delete;

  // Brings both panels to the view model's query without publishing.
  void OpenFilterDialog();
  void OnRequestChanged(const CollectionRequest& request, CollectionFilterView* source);

  bool SetSortMode(const std::string& name);
  bool SetOwnershipFilter(const std::string& name);
  bool SetFoilFilter(const std::string& name);

  template <class E>
  static std::optional<E> ParseMember(const std::string& name);

 private:
  engine::Ref<CardCollectionViewModel> _target;
  CollectionFilterView* _popup;
  CollectionFilterView* _embedded;
};

}  // namespace Corvane
