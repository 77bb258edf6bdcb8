/*
 * Keeps a recipe dialog in step with the crafting info through one coroutine, RefreshUi. Start
 * subscribes to the model's invalidation event, and both OnInvalidate and OnEnable lead to
 * RefreshUi. _invalidated starts out true, so the first enable refreshes; it is cleared only at
 * the very end, so a refresh that stops early leaves it set for the next enable.
 */
#include "collection/CraftRecipeDialog.h"

#include "cards/view/CardLoader.h"
#include "cards/view/ICardContext.h"
#include "collection/CraftingViewModel.h"
#include "common/DynamicRef.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Canvas.h"

ENGINE_TYPE(Corvane::CraftRecipeDialog, CanvasDialog);

namespace Corvane {

CraftRecipeDialog::CraftRecipeDialog()
    : _craftingViewModel(DynamicRef<>::SearchByType<CraftingViewModel>()) {}

CraftRecipeDialog::~CraftRecipeDialog() = default;

void CraftRecipeDialog::Awake() {
  CanvasDialog::Awake();
  if (_cardLoader) _cardLoader->SetMaster(engine::Ref<engine::Behaviour>(this));
}

void CraftRecipeDialog::Start() { StartCoroutine(Subscribe()); }

engine::Routine CraftRecipeDialog::Subscribe() {
  co_await _craftingViewModel->Wait();
  _subscribed = _craftingViewModel->Value();
  if (_subscribed) _subscribed->CraftingInfoInvalidated.Add(this, &CraftRecipeDialog::OnInvalidate);
}

void CraftRecipeDialog::OnEnable() {
  if (_invalidated) StartCoroutine(RefreshUi());
}

void CraftRecipeDialog::OnDestroy() {
  // _subscribed is still null if the dialog goes before the wait in Subscribe has ended; then
  // there is no handler to remove.
  if (_subscribed) _subscribed->CraftingInfoInvalidated.RemoveAll(this);
}

void CraftRecipeDialog::OnInvalidate() {
  _invalidated = true;
  if (isActiveAndEnabled()) StartCoroutine(RefreshUi());
}

void CraftRecipeDialog::SetCanvasShown(bool on) {
  // Switches the canvas and not the game object, so the refresh routine goes on while nothing is
  // drawn.
  if (engine::Ref<engine::Canvas> canvas = Canvas()) canvas->SetEnabled(on);
}

void CraftRecipeDialog::FailRefresh() {
  // A hidden dialog would stay on the stack and take the input. The message
  // goes first: dismissing ends this dialog's routines.
  CraftingViewModel::ShowMessage("errorTitle", "genericError");
  Dismiss();
}

engine::Routine CraftRecipeDialog::RefreshUi() {
  SetCanvasShown(false);
  if (_cardLoader) _cardLoader->gameObject().SetActive(false);
  // Enabled while being shown: the recipe follows at once.
  while (!_recipeInfo) co_await engine::NextFrame();
  // Loads from the recipe passed in, before the crafting info is fetched. A recipe without a
  // variant passes an empty variant id.
  if (_cardLoader)
    _cardLoader->Load(
        std::make_shared<OwnedCardContext>(_recipeInfo->CardId, _recipeInfo->VariantId.value_or("")),
        nullptr);
  co_await _craftingViewModel->Wait();
  engine::Ref<CraftingViewModel> model = _craftingViewModel->Value();
  if (!model) co_return;
  auto request = model->GetCraftingInfo();
  co_await engine::EnumPtr(request);
  if (request->IsFaulted() || !request->Result()) {
    FailRefresh();
    co_return;
  }
  // Result() hands out a copy: keep it alive while it is read.
  const std::optional<CraftingInfo> fetched = request->Result();
  const CraftingInfo& info = *fetched;
  const auto* fresh = info.TryGetRecipe(_recipeInfo->CardId, _recipeInfo->VariantId);
  if (!fresh) {
    Dismiss();
    co_return;
  }
  // Copied before ShowRecipe, which reads _recipeInfo. The copy is needed because fresh points
  // into info, which lives only as long as this routine.
  _recipeInfo = *fresh;
  bool shown = false;
  engine::Routine show = ShowRecipe(info, model, shown);
  co_await show;
  if (!shown) co_return;
  if (_cardLoader) _cardLoader->gameObject().SetActive(true);
  SetCanvasShown(true);
  _invalidated = false;
}

}  // namespace Corvane
