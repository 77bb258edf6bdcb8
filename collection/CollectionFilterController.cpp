/*
 * Routes filter queries between up to two panels and one card list model, and turns choice names
 * into enum values for that model. Each served panel's change event is bound to OnRequestChanged,
 * which sets the model's filter and copies the query to the panel that did not send it. Opening
 * picks the pop-up panel, from the scene or from a new dialog, then loads the model's query into
 * the panels and binds the pop-up; closing unbinds it. Panels are held by raw pointer, so their
 * owners matter at destruction.
 */
#include "collection/CollectionFilterController.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include "collection/CollectionFilterDialog.h"
#include "collection/CollectionFilterPanel.h"
#include "collection/ICardListViewModel.h"
#include "ui/SlideUI.h"

namespace Corvane {
namespace {

// The cast to unsigned char is needed because std::toupper is undefined for negative values other
// than EOF.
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
    // The first enumerator that matches wins; an unknown name leaves the result empty.
    if (!out && Upper(D.name) == wanted) out = D.value;
  });
  return out;
}

CollectionFilterController::CollectionFilterController(engine::Ref<ICardListViewModel> target,
                                                       CollectionFilterView* popup,
                                                       CollectionFilterView* embedded,
                                                       engine::Ref<CollectionFilterDialog> filterTemplate)
    : _target(std::move(target)),
      _popup(popup),
      _embedded(embedded),
      _filterTemplate(std::move(filterTemplate)) {
  for (CollectionFilterView* panel : {_popup, _embedded})
    if (panel) Subscribe(*panel);
}

std::unique_ptr<CollectionFilterController> CollectionFilterController::ForPanels(
    engine::Ref<ICardListViewModel> target, const engine::Ref<CollectionFilterPanel>& popup,
    const engine::Ref<CollectionFilterPanel>& embedded, engine::Ref<CollectionFilterDialog> filterTemplate,
    engine::Ref<SlideUI> container) {
  auto controller = std::make_unique<CollectionFilterController>(
      std::move(target), popup ? &popup->View() : nullptr, embedded ? &embedded->View() : nullptr,
      std::move(filterTemplate));
  controller->SetContainer(std::move(container));
  // An optional left empty means no owner was given; one holding a dead reference tells the
  // destructor that the panel is gone.
  if (popup) controller->_popupOwner = popup;
  if (embedded) controller->_embeddedOwner = embedded;
  return controller;
}

CollectionFilterController::~CollectionFilterController() {
  // Must come first: the unbinding below would otherwise go through pointers into destroyed
  // components.
  if (_popupOwner && !*_popupOwner) _popup = nullptr;
  if (_embeddedOwner && !*_embeddedOwner) _embedded = nullptr;
  if (_embedded) _embedded->OnRequestChanged.RemoveAll(this);
  CloseFilterDialog();
}

void CollectionFilterController::Subscribe(CollectionFilterView& panel) {
  // Removed first so that binding a panel again on a later opening leaves one handler, not two.
  panel.OnRequestChanged.RemoveAll(this);
  panel.OnRequestChanged.Add(this, [this](const CollectionRequest& request, CollectionFilterView* source) {
    OnRequestChanged(request, source);
  });
}

CollectionFilterView* CollectionFilterController::Popup() const {
  if (_popup) return _popup;
  // A closed dialog's panel is gone with it.
  return _dialog && _dialog->IsOpen() ? &_dialog->Filter() : nullptr;
}

void CollectionFilterController::OpenFilterDialog(bool initial) {
  if (!_target) return;
  const auto query = _target->GetFilter();
  if (!Popup() && !initial && _filterTemplate) {
    // Unbinds the previous, closed dialog before _dialog is replaced.
    CloseFilterDialog();
    _dialog = CollectionFilterDialog::Show(*_filterTemplate);
  }
  if (_filterContainer) _filterContainer->Show(initial, false);
  // Comes after the container's Show, because SetAllowed passes over the pop-up panel while the
  // container is not showing. The by-value parameter lets the member be moved out and stored back.
  if (_allowed) SetAllowed(std::move(_allowed));
  if (CollectionFilterView* popup = Popup()) {
    popup->InitializeFromRequest(query->Result());
    Subscribe(*popup);
  }
  if (_embedded) _embedded->InitializeFromRequest(query->Result());
  if (initial && _filterContainer) _filterContainer->Hide(true, false);
}

void CollectionFilterController::SetAllowed(std::optional<CollectionRequest> allowed) {
  _allowed = std::move(allowed);
  if (!_allowed) return;
  if (CollectionFilterView* popup = Popup(); popup && (!_filterContainer || _filterContainer->IsShowing()))
    popup->SetAllowed(*_allowed);
  if (_embedded) _embedded->SetAllowed(*_allowed);
}

void CollectionFilterController::CloseFilterDialog() {
  if (_popup) _popup->OnRequestChanged.RemoveAll(this);
  // Also a closed dialog kept for reuse: its panel must not call back.
  if (_dialog) _dialog->Filter().OnRequestChanged.RemoveAll(this);
  if (_filterContainer) _filterContainer->Hide(false, false);
}

void CollectionFilterController::OnRequestChanged(const CollectionRequest& request,
                                                  CollectionFilterView* source) {
  if (_target) _target->SetFilter(request);
  // For a query from the pop-up panel, source is that panel, so just the embedded one is loaded.
  for (CollectionFilterView* panel : {Popup(), _embedded})
    if (panel && panel != source) panel->InitializeFromRequest(request);
}

bool CollectionFilterController::SetSortMode(const std::string& name) {
  const auto mode = ParseMember<CollectionSortMode>(name);
  if (mode && _target) _target->SetCardSort(*mode);
  // Tells whether the name was known, even when there is no target to set.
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
