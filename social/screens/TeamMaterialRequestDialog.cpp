/*
 * Fills and runs the dialog that asks a team for a crafting material. Show copies the template
 * onto the app's dialog stack and hands the copy its recipe; Start launches Fill, which keeps the
 * canvas off while it waits for the view models, the icons and the player's team, then reveals the
 * finished dialog. On a team, PendingCheck decides whether the button is offered. A press starts a
 * routine on the app object, and its result comes back through HandleDonationResult.
 */
#include "social/screens/TeamMaterialRequestDialog.h"

#include "collection/CraftingMaterialsSettings.h"
#include "collection/CraftingViewModel.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/LocalizationSource.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "social/TeamsViewModel.h"
#include "social/screens/MaterialIcon.h"
#include "ui/DialogStack.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(TeamMaterialRequestDialog, CanvasDialog);

namespace {

using Corvane::CraftingAssetUtil;
using Corvane::CraftingViewModel;
using Corvane::DynamicRef;
using Corvane::UI::Teams::TeamsViewModel;
using Harrowfen::Localization::LocalizationSource;

// Labels are optional: one that is not wired up in the template is skipped.
void Set(const engine::Ref<engine::TextGraphic>& text, const std::string& value) {
  if (text) text->SetText(value);
}

// Sets the material's icon on image once it has loaded; an icon that does not
// load leaves the image as it was.
engine::Routine SetIcon(engine::Ref<engine::Image> image, Corvane::CraftingCurrency currency) {
  auto icon = Corvane::UI::Teams::LoadMaterialIcon(currency);
  if (!icon) co_return;
  co_await icon;
  // Tested after the wait because the image can be destroyed while its icon loads.
  if (image && icon->Result()) image->SetSprite(icon->Result());
}

engine::Ref<engine::Button> ButtonOf(const engine::Ref<engine::GameObject>& object) {
  return object ? object->GetComponent<engine::Button>() : engine::Ref<engine::Button>();
}

// A routine of the application object, so the request outlives the dialog.
engine::Routine RequestFor(engine::Ref<CraftingViewModel> crafting, Corvane::CraftingCurrency currency,
                           engine::Ref<TeamMaterialRequestDialog> dialog) {
  // The dialog may be gone by the time the answer arrives; the reference then tests false and the
  // result is dropped.
  std::function<void(bool)> onResult = [dialog](bool made) {
    if (dialog) dialog->HandleDonationResult(made);
  };
  auto request = crafting->RequestMaterials(currency, std::move(onResult));
  co_await request;
}

}  // namespace

// The recipe is stored on the shown copy and not on the template, so one template can serve any
// number of recipes. Fill reads it from there.
engine::Ref<TeamMaterialRequestDialog> TeamMaterialRequestDialog::Show(
    const Corvane::CraftingInfo::RecipeInfo& recipeInfo) const {
  engine::Ref<TeamMaterialRequestDialog> shown = ShowOnAppStack(*this, true);
  if (shown) shown->_recipeInfo = recipeInfo;
  return shown;
}

void TeamMaterialRequestDialog::Start() {
  CanvasDialog::Start();
  StartCoroutine(Fill());
}

void TeamMaterialRequestDialog::OnDestroy() {
  // Fill may have ended or been cut short before it subscribed, and the view model may be gone
  // before the dialog, so both are checked before the handler is removed.
  if (_subscribed)
    if (auto crafting = DynamicRef<>::FindByType<CraftingViewModel>())
      crafting->CraftingInfoInvalidated.Remove(this, &TeamMaterialRequestDialog::OnInvalidate);
  CanvasDialog::OnDestroy();
}

// Each early exit leaves _filled false and the canvas off, so a half-filled dialog is not
// revealed.
engine::Routine TeamMaterialRequestDialog::Fill() {
  if (auto canvas = Canvas()) canvas->SetEnabled(false);
  auto craftingReady = engine::While([] { return !DynamicRef<>::FindByType<CraftingViewModel>(); });
  co_await craftingReady;
  engine::Ref<CraftingViewModel> crafting = DynamicRef<>::FindByType<CraftingViewModel>();
  if (!crafting) co_return;
  // Subscribed before the recipe is checked, so information dropped during any later wait closes
  // the dialog. The flag lets OnDestroy undo it on every path, the early dismissal included.
  crafting->CraftingInfoInvalidated.Add(this, &TeamMaterialRequestDialog::OnInvalidate);
  _subscribed = true;
  const auto& needed = _recipeInfo.OriginalReplacementCost;
  const auto& costs = _recipeInfo.Costs;
  // Both lists are optional and may also be present but empty; the front() calls below rely on
  // this check.
  if (!needed || needed->empty() || !costs || costs->empty()) {
    Dismiss();
    co_return;
  }
  const std::string neededName = CraftingAssetUtil::GetLocalizedCurrencyName(needed->front().Currency);
  co_await Tolvar::App::IsReady();
  auto neededIcon = SetIcon(_itemNeededImage, needed->front().Currency);
  co_await neededIcon;
  if (_glow && crafting->CraftingMaterialsSettings)
    if (auto glow = crafting->CraftingMaterialsSettings->GlowColorOf(needed->front().Currency))
      _glow->SetColor(*glow);
  // The first replacement cost is the material needed and the first cost is the one asked for.
  // With a replacement cost of 40 of currency 2 and a cost of 3 of currency 4, the dialog shows 2
  // as needed and requests 4.
  _trinketCurrency = costs->front().Currency;
  const std::string requestedName = CraftingAssetUtil::GetLocalizedCurrencyName(_trinketCurrency);
  Set(_descriptionText,
      Corvane::Format(LocalizationSource::GetText("materialsRequestDescription"), neededName, requestedName));

  auto teams = DynamicRef<>::FindByType<TeamsViewModel>();
  bool onTeam = false;
  if (teams) {
    auto team = teams->GetMyTeam();
    co_await engine::EnumPtr(team);
    // A failed fetch counts as having no team, so the dialog then says to join one.
    onTeam = !team->IsFaulted() && team->Result().has_value();
  }
  if (_requestButton) _requestButton->SetActive(onTeam);
  if (onTeam) {
    Set(_requestText,
        Corvane::Format(LocalizationSource::GetText("materialsRequestConfirmation"), requestedName));
    // Runs after the confirmation text is set, because an open request replaces that text.
    co_await PendingCheck();
  } else {
    Set(_requestText, Corvane::Format(LocalizationSource::GetText("joinTeamToRequestMats"), requestedName));
  }
  auto requestIcon = SetIcon(_requestIcon, _trinketCurrency);
  co_await requestIcon;
  if (_container) _container->SetActive(true);
  if (auto canvas = Canvas()) canvas->SetEnabled(true);
  // Set last, so Filled means that the text, the icons and the button are all final.
  _filled = true;
}

// The button stays unpressable until the donations have been fetched. If the team model is missing
// before or after the wait, it remains so.
engine::Routine TeamMaterialRequestDialog::PendingCheck() {
  auto button = ButtonOf(_requestButton);
  if (button) button->SetInteractable(false);
  auto teams = DynamicRef<>::FindByType<TeamsViewModel>();
  if (!teams) co_return;
  auto donations = teams->GetDonations();
  co_await engine::EnumPtr(donations);
  // Looked up again because the model can go away during the wait.
  teams = DynamicRef<>::FindByType<TeamsViewModel>();
  if (!teams) co_return;
  // The comparison is strict: a request that becomes available exactly now is already offered.
  if (teams->NextRequestAvailableAt() > TeamsViewModel::UtcNow()) {
    Set(_requestText, LocalizationSource::GetText("playerHasActiveCraftingRequest"));
    if (_requestButton) _requestButton->SetActive(false);
  } else if (button) {
    button->SetInteractable(true);
  }
}

// Passes the currency by value and the dialog as a checked reference, so the routine needs nothing
// else from a dialog that may close meanwhile.
void TeamMaterialRequestDialog::OnRequestButton() {
  auto crafting = DynamicRef<>::FindByType<CraftingViewModel>();
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (!crafting || !app) return;
  app->StartCoroutine(RequestFor(crafting, _trinketCurrency, engine::Ref<TeamMaterialRequestDialog>(this)));
}

void TeamMaterialRequestDialog::HandleDonationResult(bool made) {
  if (!made) return;
  // This dialog goes first, so that Pop then meets the one beneath it.
  Dismiss();
  if (auto stack = AppDialogStackFor("TeamMaterialRequestDialog")) stack->Pop();
}
