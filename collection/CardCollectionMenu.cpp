/*
 * Passes numbers from the filter controls to the card view model and reports the resulting filter
 * back to the scene. The model is searched for asynchronously from construction, so Start waits
 * for it before subscribing and building the filter controller. Model events lead to UpdateFilter,
 * which starts Report at once or leaves it for OnEnable.
 */
#include "collection/CardCollectionMenu.h"

#include <boost/describe/enum_to_string.hpp>

#include "collection/CardCollectionViewModel.h"
#include "collection/CollectionFilterController.h"
#include "collection/CollectionFilterDialog.h"
#include "collection/CollectionFilterPanel.h"
#include "common/DynamicRef.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::CardCollectionMenu, engine::Behaviour);

namespace Corvane {
namespace {

// A control's number read as a member; nothing for any other number.
template <class E>
std::optional<E> Member(int32_t value) {
  // enum_to_string gives back the null default for a value that matches no described enumerator,
  // which is how unknown numbers are rejected.
  const E e = static_cast<E>(value);
  if (!boost::describe::enum_to_string(e, nullptr)) return std::nullopt;
  return e;
}

}  // namespace

CardCollectionMenu::CardCollectionMenu()
    : _cardViewModel(DynamicRef<>::SearchByType<CardCollectionViewModel>()) {}

// Defined here, where CollectionFilterController is a complete type, because the header only
// forward-declares it and the unique_ptr must be able to delete it.
CardCollectionMenu::~CardCollectionMenu() = default;

void CardCollectionMenu::Start() { StartCoroutine(StartRoutine()); }

engine::Routine CardCollectionMenu::StartRoutine() {
  co_await _cardViewModel->Wait();
  _subscribed = _cardViewModel->Value();
  if (!_subscribed) co_return;
  _subscribed->OnOwnershipUpdated.Add(this, &CardCollectionMenu::UpdateFilter);
  _subscribed->OnCraftingFilterUpdated.Add(this, &CardCollectionMenu::UpdateFilter);
  _subscribed->OnFoilUpdated.Add(this, &CardCollectionMenu::UpdateFilter);
  _filterController = CollectionFilterController::ForPanels(_subscribed, _filterView, _embeddedFilterView,
                                                            _filterTemplate, _filterContainer);
  _filterController->OpenFilterDialog(true);
}

// An unknown number, or a call before the model is found, is dropped and not kept for later.
void CardCollectionMenu::SetOwnershipFilter(int32_t value) {
  const auto filter = Member<CollectionOwnershipFilter>(value);
  if (engine::Ref<CardCollectionViewModel> model = _cardViewModel->Value(); model && filter)
    model->SetOwnershipFilter(*filter);
}

void CardCollectionMenu::SetCraftingFilter(int32_t value) {
  const auto filter = Member<CollectionCraftingFilter>(value);
  if (engine::Ref<CardCollectionViewModel> model = _cardViewModel->Value(); model && filter)
    model->SetCraftingFilter(*filter);
}

void CardCollectionMenu::SetFoilFilter(int32_t value) {
  const auto filter = Member<CollectionFoilFilter>(value);
  if (engine::Ref<CardCollectionViewModel> model = _cardViewModel->Value(); model && filter)
    model->SetFoilFilter(*filter);
}

void CardCollectionMenu::UpdateFilter() {
  if (!isActiveAndEnabled()) {
    // One flag covers any number of changes made while hidden, so showing the menu again sends a
    // single report with the values current by then.
    _reportDue = true;
    return;
  }
  StartCoroutine(Report());
}

void CardCollectionMenu::OnEnable() {
  if (!_reportDue) return;
  _reportDue = false;
  StartCoroutine(Report());
}

engine::Routine CardCollectionMenu::Report() {
  co_await _cardViewModel->Wait();
  engine::Ref<CardCollectionViewModel> model = _cardViewModel->Value();
  if (!model) co_return;
  const auto ownership = model->GetOwnershipFilter();
  const auto crafting = model->GetCraftingFilter();
  // Crafting takes precedence: with AvailableRecipe set, 2 is sent whatever the ownership filter
  // holds. Foil is not part of the number, so a foil change repeats the last one.
  _onOwnershipFilterChanged(
      crafting == CollectionCraftingFilter::AvailableRecipe ? 2 : static_cast<int32_t>(ownership));
}

void CardCollectionMenu::OnDestroy() {
  _filterController.reset();
  // Without a model Start added no handlers, so there is nothing to remove.
  if (!_subscribed) return;
  _subscribed->OnOwnershipUpdated.RemoveAll(this);
  _subscribed->OnCraftingFilterUpdated.RemoveAll(this);
  _subscribed->OnFoilUpdated.RemoveAll(this);
}

}  // namespace Corvane
