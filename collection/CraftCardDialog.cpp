/*
 * Fills a recipe dialog from the fetched crafting info and starts the two actions it offers,
 * crafting and asking the team for a material. The static helpers turn a recipe and the player's
 * stock into plain values without touching any widget, and ShowRecipe writes those values to the
 * widgets that are wired. The base class calls ShowRecipe from its refresh, when _recipeInfo
 * already holds the fresh recipe. Both actions go through the CraftingViewModel as coroutines; a
 * donation request passes a confirmation first and reports back to HandleDonationResult.
 */
#include "collection/CraftCardDialog.h"

#include <algorithm>
#include <chrono>

#include "app/Localization.h"
#include "cards/view/CardLoader.h"
#include "cards/view/ICardContext.h"
#include "collection/CraftingCostAsset.h"
#include "collection/CraftingViewModel.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/Utils.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Canvas.h"
#include "social/TeamsViewModel.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::CraftCardDialog, Corvane::CraftRecipeDialog);

namespace Corvane {

std::string CraftCardDialog::CraftButtonLabel(const CraftingInfo::RecipeInfo& recipe,
                                              const CraftingInfo& info) {
  std::string label;
  if (recipe.ReplacementCost) {
    for (const CraftingAmount& cost : *recipe.ReplacementCost) {
      // The stock is clamped at 0 but not capped at the price: 45 owned of 60 gives "45/60 ", and
      // -3 owned of 2 gives "0/2 ". The trailing space separates the entries from each other and
      // from the craft text.
      label +=
          Format("<sprite=\"Custom\" name=\"{0}\"> {1}/{2} ", CraftingAssetUtil::GetSpriteName(cost.Currency),
                 std::max(0, info.GetOwnedCount(cost.Currency)), cost.Amount);
    }
  }
  label += Localization::GetLocalizedString("craft_button");
  return label;
}

std::array<CraftingCostSlot, CraftCardDialog::CostSlotCount> CraftCardDialog::CostSlots(
    const CraftingInfo::RecipeInfo& recipe, const CraftingInfo& info, bool canCreateDonationRequest) {
  std::array<CraftingCostSlot, CostSlotCount> slots;
  const size_t costs = recipe.Costs ? recipe.Costs->size() : 0;
  // Stops at the smaller of the two counts: of five costs the fifth is dropped, while a single
  // cost leaves three slots at their defaults, which are hidden.
  for (size_t i = 0; i < CostSlotCount && i < costs; ++i) {
    const CraftingAmount& cost = (*recipe.Costs)[i];
    CraftingCostSlot& slot = slots[i];
    slot.Currency = cost.Currency;
    slot.Needed = cost.Amount;
    slot.Owned = std::max(0, info.GetOwnedCount(cost.Currency));
    slot.Visible = cost.Amount > 0;
    // A cost of 0 or less still records its currency and counts, but keeps an empty text and no
    // request button.
    if (!slot.Visible) continue;
    slot.CountText = Format("{0}/{1}", slot.Owned, slot.Needed);
    slot.ShowRequestButton = canCreateDonationRequest;
  }
  return slots;
}

const char* CraftCardDialog::DescriptionKey(const CraftingInfo::RecipeInfo& recipe) {
  return recipe.CanBeCrafted ? "craftCardDescription" : "craftCardDescriptionCannotCraft";
}

bool CraftCardDialog::ShowsRequestCountdown(bool hasTeamsModel, bool isOnTeam, bool canCreateDonationRequest,
                                            DateTime nextRequestAvailableAt, DateTime now) {
  // DateTime::max() means that no next time is known and is ruled out before the subtraction. The
  // last comparison is strict: 1000 ms ahead gives false, 1001 ms gives true, and a time already
  // past gives a negative difference and so false.
  return hasTeamsModel && isOnTeam && nextRequestAvailableAt != DateTime::max() &&
         !canCreateDonationRequest && nextRequestAvailableAt - now > std::chrono::seconds(1);
}

CraftCardDialog::CraftCardDialog()
    : _teamsViewModel(DynamicRef<>::SearchByType<UI::Teams::TeamsViewModel>()) {}

CraftCardDialog::~CraftCardDialog() = default;

engine::Ref<CraftCardDialog> CraftCardDialog::Show(const CraftingInfo::RecipeInfo& recipeInfo) const {
  return ShowRecipeDialog(*this, recipeInfo);
}

engine::Routine CraftCardDialog::ShowRecipe(const CraftingInfo& info,
                                            engine::Ref<CraftingViewModel> /*model*/, bool& shown) {
  engine::Ref<UI::Teams::TeamsViewModel> teams = _teamsViewModel->Value();
  // Unlike the crafting model, the teams model is not waited for here. If it is null, canRequest
  // is false, so the request buttons stay hidden and the countdown is off as well.
  const bool canRequest = teams && teams->CanCreateDonationRequest();
  if (_nextRequestTimerText) {
    const bool countdown =
        teams && ShowsRequestCountdown(true, teams->IsOnTeam(), canRequest, teams->NextRequestAvailableAt(),
                                       UI::Teams::TeamsViewModel::UtcNow());
    // The parent is toggled rather than the text, so anything placed beside the text under it
    // appears and vanishes with it.
    engine::Transform* parent = _nextRequestTimerText->transform().parent();
    if (parent) parent->gameObject().SetActive(countdown);
    if (countdown) {
      // The timer gets the target time, as milliseconds since the epoch of DateTime's clock, not
      // the time remaining.
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                          teams->NextRequestAvailableAt().time_since_epoch())
                          .count();
      // The text callback keeps its own Ref and tests it before each write. The other callback
      // calls OnInvalidate, which runs the whole refresh again and so decides anew about the
      // countdown and the request buttons.
      engine::Ref<engine::TextGraphic> text = _nextRequestTimerText;
      StartCoroutine(Utils::UpdateTimer(
          Localization::GetLocalizedString("craftCardNextRequestTime"), static_cast<double>(ms),
          [text](const std::string& t) {
            if (text) text->SetText(t);
          },
          [this] { OnInvalidate(); }, false));
    }
  }
  const auto slots = CostSlots(*_recipeInfo, info, canRequest);
  if (_descriptionText)
    _descriptionText->SetText(Localization::GetLocalizedString(DescriptionKey(*_recipeInfo)));
  if (_craftButtonText) _craftButtonText->SetText(CraftButtonLabel(*_recipeInfo, info));
  // Only the highlight follows CanBeCrafted; the button itself is not disabled here.
  if (_craftButtonHighlight) _craftButtonHighlight->SetActive(_recipeInfo->CanBeCrafted);
  const auto costs = Costs();
  for (size_t i = 0; i < CostSlotCount; ++i) {
    if (!costs[i]) continue;
    const CraftingCostSlot& slot = slots[i];
    // Hidden slots are passed on too, because Show is what switches their widget off. With three
    // costs the fourth slot has no currency, so a widget left visible by an earlier refresh
    // disappears.
    co_await costs[i]->Show(slot.Currency, slot.Owned, slot.Needed, slot.ShowRequestButton);
  }
  // Set last, since RefreshUi reveals the card and the canvas only if this is true when the
  // routine ends.
  shown = true;
}

void CraftCardDialog::Awake() {
  CraftRecipeDialog::Awake();
  if (_craftButton) _craftButton->onClick.AddListener(this, &CraftCardDialog::Craft);
}

void CraftCardDialog::OnRectTransformDimensionsChange() {
  if (_cardLoader) _cardLoader->RefreshSize();
}

void CraftCardDialog::Craft() { StartCoroutine(CraftRoutine()); }

engine::Routine CraftCardDialog::CraftRoutine() {
  // A click made before the model exists is held by this wait rather than lost.
  co_await _craftingViewModel->Wait();
  engine::Ref<CraftingViewModel> model = _craftingViewModel->Value();
  if (!model || !_recipeInfo) co_return;
  auto craft = model->Craft(*_recipeInfo);
  co_await engine::EnumPtr(craft);
}

void CraftCardDialog::OnRequestDonationsButton(CraftingCurrency currency,
                                               engine::Ref<engine::Sprite> currencySprite) {
  if (!_cancelConfirmDialog) return;
  engine::Ref<CraftCardDialog> self(this);
  const std::string body = Format(Localization::GetLocalizedString("craftingRequestConfirmation"),
                                  CraftingAssetUtil::GetLocalizedCurrencyName(currency));
  _cancelConfirmDialog->Show(
      [self, currency] {
        engine::Ref<CraftingViewModel> model = DynamicRef<>::FindByType<CraftingViewModel>();
        // Started on the model and not on this dialog, because dismissing a dialog ends its own
        // routines and would cut the request off.
        if (model) model->StartCoroutine(AskForDonations(self, currency));
      },
      nullptr, Localization::GetLocalizedString("confirmation"), body, "", "", currencySprite);
}

engine::Routine CraftCardDialog::AskForDonations(engine::Ref<CraftCardDialog> dialog,
                                                 CraftingCurrency currency) {
  engine::Ref<CraftingViewModel> model = DynamicRef<>::FindByType<CraftingViewModel>();
  if (!model) co_return;
  // Bound to a name first: g++ 12 destroys a capturing lambda written inside
  // a co_await expression twice.
  engine::Routine request = model->RequestMaterials(currency, [dialog](bool success) {
    // The request can outlast the dialog, so the Ref is tested when the answer arrives.
    if (dialog) dialog->HandleDonationResult(success);
  });
  co_await request;
}

void CraftCardDialog::HandleDonationResult(bool success) {
  // A failed request leaves the dialog open and unchanged.
  if (!success) return;
  Dismiss();
  if (engine::Ref<Tolvar::DialogStack> stack = AppDialogStack()) stack->Pop();
}

}  // namespace Corvane
