/*
 * Shows one crafting material in a dialog and lets the player ask the team for it. Show stores the
 * amount on the instance, and the routine begun by Start waits, fills the parts from that amount
 * and then reveals them. A press on the request button passes through the crafting view model, and
 * its answer comes back to the dialog, which closes on success.
 */
#include "collection/MaterialInspectDialog.h"

#include "app/Localization.h"
#include "collection/CraftingItem.h"
#include "collection/CraftingMaterialsSettings.h"
#include "collection/CraftingViewModel.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Canvas.h"
#include "social/TeamsViewModel.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::MaterialInspectDialog, CanvasDialog);

namespace Corvane {

MaterialInspectDialog::MaterialInspectDialog()
    : _craftingViewModel(DynamicRef<>::SearchByType<CraftingViewModel>()) {}

MaterialInspectDialog::~MaterialInspectDialog() = default;

engine::Ref<MaterialInspectDialog> MaterialInspectDialog::Show(const CraftingAmount& craftingAmount) const {
  engine::Ref<MaterialInspectDialog> dialog = ShowOnAppStack(*this, true);
  // The amount belongs to the shown instance, not to this template. RefreshUi gives up without
  // filling anything if it finds none.
  if (dialog) dialog->_craftingAmount = craftingAmount;
  return dialog;
}

void MaterialInspectDialog::Start() { StartCoroutine(RefreshUi()); }

engine::Routine MaterialInspectDialog::RefreshUi() {
  co_await _craftingViewModel->Wait();
  // The canvas stays off while the parts are filled, so a half-filled dialog is not seen; the last
  // steps turn it on again.
  if (engine::Ref<engine::Canvas> canvas = Canvas()) canvas->SetEnabled(false);
  co_await Tolvar::App::IsReady();
  if (!_craftingAmount) co_return;
  // A copy, so the steps after the item's wait work on the same value as those before it.
  const CraftingAmount amount = *_craftingAmount;
  if (_item) co_await _item->SetDetailsRoutine(amount, true);
  if (_description) _description->SetText(CraftingAssetUtil::GetLocalizedMaterialDescription(amount));
  engine::Ref<CraftingViewModel> model = _craftingViewModel->Value();
  // Empty when the model is gone, has no settings, or the settings give no colour for this
  // currency.
  const auto glow = model && model->CraftingMaterialsSettings
                        ? model->CraftingMaterialsSettings->GlowColorOf(amount.Currency)
                        : std::nullopt;
  // A material without settings shows no glow.
  if (_glow) {
    _glow->gameObject().SetActive(glow.has_value());
    if (glow) _glow->SetColor(*glow);
  }
  engine::Ref<UI::Teams::TeamsViewModel> teams = DynamicRef<>::FindByType<UI::Teams::TeamsViewModel>();
  const bool hasTeam = teams && teams->IsOnTeam();
  // Number 5 hides the notice, the line break and the request button. Number 6 shows the notice
  // and the line break, and the button as well if the player is on a team.
  const bool teamMaterial = static_cast<int32_t>(amount.Currency) >= FirstTeamMaterial;
  if (_messageText) {
    _messageText->gameObject().SetActive(teamMaterial);
    if (teamMaterial)
      _messageText->SetText(Localization::GetLocalizedString(hasTeam ? "material_inspect_has_team"
                                                                     : "material_inspect_no_team"));
  }
  if (_lineBreak) _lineBreak->SetActive(teamMaterial);
  if (_requestButton) _requestButton->SetActive(teamMaterial && hasTeam);
  if (_uiRoot) _uiRoot->SetActive(true);
  if (engine::Ref<engine::Canvas> canvas = Canvas()) canvas->SetEnabled(true);
  _filled = true;
}

void MaterialInspectDialog::OnRequestButton() {
  if (!_craftingAmount) return;
  // Runs on the application object, so closing the dialog does not cut the request short.
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    app->StartCoroutine(AskForDonations(engine::Ref<MaterialInspectDialog>(this), _craftingAmount->Currency));
}

engine::Routine MaterialInspectDialog::AskForDonations(engine::Ref<MaterialInspectDialog> dialog,
                                                       CraftingCurrency currency) {
  engine::Ref<CraftingViewModel> model = DynamicRef<>::FindByType<CraftingViewModel>();
  if (!model) co_return;
  // Bound to a name first: g++ 12 destroys a capturing lambda written inside
  // a co_await expression twice.
  engine::Routine request = model->RequestMaterials(currency, [dialog](bool success) {
    // The answer can come after the dialog is gone; the captured reference then tests false and
    // the answer is dropped.
    if (dialog) dialog->HandleDonationResult(success);
  });
  co_await request;
}

void MaterialInspectDialog::HandleDonationResult(bool success) {
  // A request that was not made leaves the dialog open, so the player can press again.
  if (!success) return;
  Dismiss();
  if (engine::Ref<Tolvar::DialogStack> stack = AppDialogStack()) stack->Pop();
}

}  // namespace Corvane
