/*
 * Works out what crafting a card costs, shows it in the confirmation dialog and carries out the
 * craft once the player agrees. Breakdown is pure arithmetic on the recipe and the player's stock;
 * ShowRecipe puts its result on screen piece by piece. After a click the dialog hides at once, and
 * the craft continues in a routine on the app, which dismisses the dialog at the end.
 */
#include "collection/CraftCardConfirmDialog.h"

#include <algorithm>

#include "app/Localization.h"
#include "cards/view/CardLoader.h"
#include "cards/view/ICardContext.h"
#include "collection/CraftCardCost.h"
#include "collection/CraftingMaterialsSettings.h"
#include "collection/CraftingViewModel.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Format.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Canvas.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::CraftCardConfirmDialog, Corvane::CraftRecipeDialog);

namespace Corvane {

std::optional<CraftPriceBreakdown> CraftCardConfirmDialog::Breakdown(const CraftingInfo::RecipeInfo& recipe,
                                                                     const CraftingInfo& info) {
  if (!recipe.OriginalReplacementCost || recipe.OriginalReplacementCost->empty()) return std::nullopt;
  const CraftingAmount& price = recipe.OriginalReplacementCost->front();
  CraftPriceBreakdown out;
  out.PriceCurrency = price.Currency;
  out.Price = price.Amount;
  out.OwnedOfPrice = std::max(0, info.GetOwnedCount(price.Currency));
  if (recipe.Costs && !recipe.Costs->empty()) {
    const CraftingAmount& own = recipe.Costs->front();
    out.DiscountCurrency = own.Currency;
    // One unit takes 10 off, so a price of 95 allows 9 units. Holding 4 gives "x4" and "-40";
    // holding 12 is cut to "x9" and "-90". The lower bound of 0 keeps the clamp's range valid, as
    // std::clamp needs its upper limit not below its lower one.
    const int32_t cap = std::max(0, price.Amount / DiscountPerUnit);
    out.DiscountUnits = std::clamp(info.GetOwnedCount(own.Currency), 0, cap);
    out.ShowDiscount = out.DiscountUnits > 0;
    if (out.ShowDiscount) {
      out.DiscountMultiplier = "x" + std::to_string(out.DiscountUnits);
      out.DiscountAmount = "-" + std::to_string(out.DiscountUnits * DiscountPerUnit);
    }
  }
  // Taken from the replacement cost as it stands, not from the price less the discount; 0 when the
  // recipe has none.
  out.Total =
      recipe.ReplacementCost && !recipe.ReplacementCost->empty() ? recipe.ReplacementCost->front().Amount : 0;
  return out;
}

CraftCardConfirmDialog::CraftCardConfirmDialog() = default;

// Defined here, where CraftCardCost is a complete type; the header only declares its name.
CraftCardConfirmDialog::~CraftCardConfirmDialog() = default;

void CraftCardConfirmDialog::Awake() {
  CraftRecipeDialog::Awake();
  if (_craftControl) _craftControl->onClick.AddListener(this, &CraftCardConfirmDialog::OnCraftClicked);
  if (_closeControl) _closeControl->onClick.AddListener(this, &CraftCardConfirmDialog::OnCloseClicked);
}

engine::Ref<CraftCardConfirmDialog> CraftCardConfirmDialog::Show(
    const CraftingInfo::RecipeInfo& recipeInfo) const {
  return ShowRecipeDialog(*this, recipeInfo);
}

engine::Routine CraftCardConfirmDialog::ShowRecipe(const CraftingInfo& info,
                                                   engine::Ref<CraftingViewModel> model, bool& shown) {
  // The recipe must be set by now, as it is dereferenced unchecked.
  const auto breakdown = Breakdown(*_recipeInfo, info);
  if (!breakdown) {
    FailRefresh();
    co_return;
  }
  const auto glow = model->CraftingMaterialsSettings
                        ? model->CraftingMaterialsSettings->GlowColorOf(breakdown->PriceCurrency)
                        : std::nullopt;
  // A material without a glow colour hides the glow, so none is left over from an earlier
  // material.
  if (_glow) {
    _glow->gameObject().SetActive(glow.has_value());
    if (glow) _glow->SetColor(*glow);
  }
  if (_playerOwnedTotal)
    co_await _playerOwnedTotal->SetUI(breakdown->PriceCurrency, std::to_string(breakdown->OwnedOfPrice));
  if (breakdown->DiscountCurrency) {
    // With no units to deduct, the undiscounted price is hidden along with the discount, and the
    // total stands alone.
    if (_price) _price->SetActive(breakdown->ShowDiscount);
    for (const auto& container : _discountContainers)
      if (container) container->SetActive(breakdown->ShowDiscount);
    if (breakdown->ShowDiscount) {
      if (_discountMultiplierText) _discountMultiplierText->SetText(breakdown->DiscountMultiplier);
      if (_discount) co_await _discount->SetUI(*breakdown->DiscountCurrency, breakdown->DiscountAmount);
      if (_price) co_await _price->SetUI(breakdown->PriceCurrency, std::to_string(breakdown->Price));
    }
  }
  if (_total) co_await _total->SetUI(breakdown->PriceCurrency, std::to_string(breakdown->Total));
  // The question names the card: its view has to have loaded for its name.
  while (_cardLoader && _cardLoader->Loading()) co_await engine::NextFrame();
  if (_descriptionText)
    _descriptionText->SetText(Format(Localization::GetLocalizedString("craftCardConfirmation"),
                                     _cardLoader ? _cardLoader->GetCardName() : ""));
  // Set only after every wait is over; the early exit above leaves the flag untouched.
  shown = true;
}

void CraftCardConfirmDialog::OnCraftClicked() {
  if (!_recipeInfo) return;
  SetCanvasShown(false);
  if (_cardLoader) _cardLoader->Unload();
  // Runs on the app, not on this dialog, so the craft is not tied to the dialog's own routines.
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    app->StartCoroutine(Craft(engine::Ref<CraftCardConfirmDialog>(this), *_recipeInfo));
}

// Both parameters are taken by value: the routine outlives the click that started it, and a
// reference to the recipe could dangle after the first wait.
engine::Routine CraftCardConfirmDialog::Craft(engine::Ref<CraftCardConfirmDialog> dialog,
                                              CraftingInfo::RecipeInfo recipe) {
  auto model = DynamicRef<>::SearchByType<CraftingViewModel>();
  co_await model->Wait();
  if (engine::Ref<CraftingViewModel> crafting = model->Value()) {
    auto craft = crafting->Craft(recipe);
    co_await engine::EnumPtr(craft);
    // The model may have gone during the wait, so it is tested again. The crafting info is
    // invalidated without looking at the outcome, since a craft changes stock and counts.
    if (crafting) crafting->InvalidateCraftingInfo();
  }
  // The dialog may have been destroyed or closed in the meantime.
  if (dialog && dialog->IsOpen()) dialog->Dismiss();
}

}  // namespace Corvane
