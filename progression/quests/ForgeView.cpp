/*
 * Shows the forge selector and lets the player inspect and choose an option. ForgeView::Show opens
 * a copy of the dialog and Fill makes a widget for each context; a click on a widget opens the
 * inspect window with the action prepared by its context. A choice goes straight to the
 * ForgeViewModel, while the manager is used here only to close the quest dialog along with the
 * selector.
 */
#include "progression/quests/ForgeView.h"

#include <optional>
#include <utility>

#include "app/Localization.h"
#include "cards/view/InspectBuilder.h"
#include "cards/view/InspectViewDialog.h"
#include "common/SceneOverrides.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "progression/quests/ForgeQuestManager.h"
#include "progression/quests/ForgeViewModel.h"
#include "store/items/SkuLoader.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::ForgeOption, engine::Behaviour);
ENGINE_TYPE(Corvane::ForgeView, CanvasDialog);

namespace Corvane {

namespace {

void SetLayerRecursively(engine::Transform& t, int32_t layer) {
  t.gameObject().SetLayer(layer);
  for (int32_t i = 0; i < t.childCount(); ++i) SetLayerRecursively(t.GetChild(i), layer);
}

}  // namespace

// The manager argument is ignored; the view model is looked up by type. An active option gets an
// empty action, so its inspect window is given nothing to choose with. Read the member Data from
// here on, since the parameter has been moved from.
ForgeOptionContext::ForgeOptionContext(ForgeQuestManager* /*man*/, ForgeOptionResponse data)
    : Data(std::move(data)), _forgeViewModel(DynamicRef<>::SearchByType<ForgeViewModel>()) {
  std::function<void()> choose;
  if (!Data.Active) {
    // The action holds a weak reference and its own copy of the id, not this context. If the view
    // model reference is gone by the time it runs, it does nothing.
    std::weak_ptr<DynamicRef<ForgeViewModel>> forge = _forgeViewModel;
    std::string id = Data.ForgeId;
    choose = [forge, id] {
      auto ref = forge.lock();
      if (engine::Ref<ForgeViewModel> vm = ref ? ref->Value() : engine::Ref<ForgeViewModel>())
        vm->SetActiveForgeItem(id);
    };
  }
  InspectContext = InspectBuilder::ForgeItemInspect(Data.Sku, std::move(choose));
}

// Does not look at Active, unlike the inspect action, and does nothing while there is no view
// model.
void ForgeOptionContext::Choose() {
  if (engine::Ref<ForgeViewModel> forge = _forgeViewModel->Value()) forge->SetActiveForgeItem(Data.ForgeId);
}

void ForgeOption::Awake() {
  if (const engine::Ref<engine::Button> button = GetComponent<engine::Button>())
    button->onClick.AddListener(this, &ForgeOption::Click);
}

// May be called with null, which clears the context and leaves the texts as they were; Click then
// ignores taps.
void ForgeOption::Setup(std::shared_ptr<ForgeOptionContext> context) {
  _context = std::move(context);
  if (!_context) return;
  StartCoroutine(LoadItem());
  if (Label) Label->SetText(_context->Data.LocalizedName);
  // The zero is fixed and Progress is not used: a goal of 5 reads 0/5.
  if (CostLabel) CostLabel->SetText("0/" + std::to_string(_context->Data.Goal));
}

engine::Routine ForgeOption::LoadItem() {
  if (!Container) co_return;
  auto load =
      SkuLoader::InstantiateSkuItem(_context->Data.Sku, Container, SkuSpecification::SkuContext::Forge);
  co_await engine::EnumPtr(load);
  // The widget takes the click, not the item.
  if (engine::Ref<SkuAsset> asset = load->Result()) asset->SetClickHandling(false);
}

void ForgeOption::Click() {
  if (_isInspecting || !_context) return;
  // Set before the routine starts, so a second click while the window is still loading is dropped.
  _isInspecting = true;
  StartCoroutine(InspectRoutine());
}

engine::Routine ForgeOption::InspectRoutine() {
  engine::Ref<InspectViewDialog> opened;
  const float zoom = _inspectLandscapeZoom;
  // In landscape the window is enlarged, except for single card items, which keep their scale.
  const bool scale =
      Tolvar::SceneOverrides::IsLandscapeMode() && _context->Data.Sku.UiAsset != "SingleCardSkuAsset";
  // The callback writes to a local of this coroutine, so opened may be read only after the await
  // below. It stays empty if no window came up, and the rest is then skipped.
  auto open = InspectViewDialog::OpenRoutine(
      _context->InspectContext,
      [&opened, zoom, scale](engine::Ref<InspectViewDialog> dialog) {
        opened = dialog;
        if (dialog && scale) dialog->transform().SetLocalScale({zoom, zoom, 1.0f});
      },
      true);
  co_await open;
  // The selector is a dialog of the stack: the inspect window, whose canvas
  // sorts under the stack's, is drawn over it while it shows this item.
  const engine::Ref<engine::Canvas> canvas = opened ? opened->GetComponent<engine::Canvas>() : nullptr;
  // Both values are remembered before they are overwritten, so the window gets its own sorting
  // back once it closes.
  const std::optional<std::pair<bool, int32_t>> sorting =
      canvas ? std::optional(std::pair(canvas->overrideSorting(), canvas->sortingOrder())) : std::nullopt;
  if (canvas) {
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(OverTheDialogsSortingOrder);
  }
  while (opened && opened->gameObject().activeInHierarchy()) co_await engine::NextFrame{};
  if (canvas && sorting) {
    canvas->SetOverrideSorting(sorting->first);
    canvas->SetSortingOrder(sorting->second);
  }
  _isInspecting = false;
}

// Frees the widget for new clicks when it is disabled during an inspection, even if InspectRoutine
// does not reach its last line.
void ForgeOption::OnDisable() { _isInspecting = false; }

// Called on the prefab, which stays unchanged: parent and data go to the copy on the stack. Fill
// must come after the data is set. Returns an empty reference if the dialog could not be shown.
engine::Ref<ForgeView> ForgeView::Show(engine::Ref<ForgeQuestManager> parent,
                                       std::vector<std::shared_ptr<ForgeOptionContext>> data) const {
  engine::Ref<ForgeView> view = ShowOnAppStack(*this, true);
  if (!view) return {};
  view->_parent = std::move(parent);
  view->_data = std::move(data);
  view->Fill();
  return view;
}

void ForgeView::Fill() {
  if (!_selectorContainer || !_optionPrefab) return;
  // Goes from the last child down, so removing one does not shift the indexes still to be visited.
  for (int32_t i = _selectorContainer->childCount() - 1; i >= 0; --i)
    engine::Destroy(engine::Ref<engine::GameObject>(&_selectorContainer->GetChild(i).gameObject()));
  _options.clear();
  for (const auto& context : _data) {
    engine::Ref<ForgeOption> option = engine::Instantiate(*_optionPrefab, _selectorContainer.get());
    // A failed copy is skipped, so _options can be shorter than _data and their indexes need not
    // match.
    if (!option) continue;
    // Covers the widget as it was copied; an item that LoadItem adds later comes after this pass.
    SetLayerRecursively(option->transform(), _selectorContainer->gameObject().layer());
    option->Setup(context);
    _options.push_back(option);
  }
}

void ForgeView::Awake() {
  CanvasDialog::Awake();
  if (const engine::Ref<engine::Button> close =
          _closeButton ? _closeButton->GetComponent<engine::Button>() : nullptr)
    close->onClick.AddListener(this, &ForgeView::DismissForgeAndQuestDialogs);
}

void ForgeView::DisableCloseButton() {
  if (_closeButton) _closeButton->SetActive(false);
}

// Closes both, so the player does not land on a quest dialog left open beneath the selector.
// Without a parent only the selector closes.
void ForgeView::DismissForgeAndQuestDialogs() {
  Dismiss();
  if (_parent) _parent->DismissQuestDialog();
}

}  // namespace Corvane
