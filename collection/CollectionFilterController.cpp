#include "collection/CollectionFilterController.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include "collection/CardCollectionViewModel.h"

namespace Corvane {
namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

template <class E>
std::optional<E> CollectionFilterController::ParseMember(const std::string& name) {
  std::optional<E> out;
  const std::string wanted = Upper(name);
  boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto D) {
    if (!out && Upper(D.name) == wanted) out = D.value;
  });
  return out;
}

CollectionFilterController::CollectionFilterController(engine::Ref<CardCollectionViewModel> target,
                                                       CollectionFilterView* popup,
                                                       CollectionFilterView* embedded)
    : _target(std::move(target)), _popup(popup), _embedded(embedded) {
  for (CollectionFilterView* panel : {_popup, _embedded})
    if (panel)
      panel->OnRequestChanged.Add(this,
                                  [this](const CollectionRequest& request, CollectionFilterView* source) {
                                    OnRequestChanged(request, source);
                                  });
}

CollectionFilterController::~CollectionFilterController() {
  for (CollectionFilterView* panel : {_popup, _embedded})
    if (panel) panel->OnRequestChanged.RemoveAll(this);
}

void CollectionFilterController::OpenFilterDialog() {
  if (!_target) return;
  const auto query = _target->GetFilter();
  for (CollectionFilterView* panel : {_popup, _embedded})
    if (panel) panel->InitializeFromRequest(*query);
}

void CollectionFilterController::OnRequestChanged(const CollectionRequest& request,
                                                  CollectionFilterView* source) {
  if (_target) _target->SetFilter(request);
  for (CollectionFilterView* panel : {_popup, _embedded})
    if (panel && panel != source) panel->InitializeFromRequest(request);
}

bool CollectionFilterController::SetSortMode(const std::string& name) {
  const auto mode = ParseMember<CollectionSortMode>(name);
  if (mode && _target) _target->SetCardSort(*mode);
  return mode.has_value();
}

bool CollectionFilterController::SetOwnershipFilter(const std::string& name) {
  const auto filter = ParseMember<CollectionOwnershipFilter>(name);
  if (filter && _target) _target->SetOwnershipFilter(*filter);
  return filter.has_value();
}

bool CollectionFilterController::SetFoilFilter(const std::string& name) {
  const auto filter = ParseMember<CollectionFoilFilter>(name);
  if (filter && _target) _target->SetFoilFilter(*filter);
  return filter.has_value();
}

}  // namespace Corvane
