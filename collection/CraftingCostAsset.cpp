/*
 * Shows one material cost and passes a click on its request button to the CraftCardDialog above it
 * in the hierarchy. Show settles the visibility first, then fills in the count and the icon, and
 * _currency remembers the material for the later click.
 */
#include "collection/CraftingCostAsset.h"

#include <algorithm>

#include "collection/CraftCardDialog.h"
#include "collection/CraftingMaterialsSettings.h"
#include "common/App.h"
#include "common/Format.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::CraftingCostAsset, engine::Behaviour);

namespace Corvane {

engine::Routine CraftingCostAsset::Show(std::optional<CraftingCurrency> currency, int32_t ownedCount,
                                        int32_t neededCount, bool canCreateDonationRequest) {
  const bool shown = currency && neededCount > 0;
  gameObject().SetActive(shown);
  if (!shown) co_return;
  if (_count) _count->SetText(Format("{0}/{1}", std::max(0, ownedCount), neededCount));
  co_await SetIcon(*currency);
  // Set only after the icon wait, so a click before the first Show gets this far finds no currency
  // and does nothing.
  _currency = currency;
  if (_requestMatsButton) _requestMatsButton->gameObject().SetActive(canCreateDonationRequest);
}

engine::Routine CraftingCostAsset::SetIcon(CraftingCurrency currency) {
  // Hidden during the wait so that a previous material's icon does not stand beside the new count;
  // it stays hidden if no sprite is found.
  if (_icon) _icon->gameObject().SetActive(false);
  co_await Tolvar::App::IsReady();
  if (engine::Ref<engine::Sprite> sprite = LoadMaterialIcon(currency); sprite && _icon) {
    _icon->SetSprite(sprite);
    _icon->gameObject().SetActive(true);
  }
}

void CraftingCostAsset::Awake() {
  if (_requestMatsButton)
    _requestMatsButton->onClick.AddListener(this, &CraftingCostAsset::OnRequestMatsButton);
}

void CraftingCostAsset::OnRequestMatsButton() {
  if (!_currency) return;
  engine::Ref<CraftCardDialog> dialog = gameObject().GetComponentInParent<CraftCardDialog>();
  Tolvar::Log::Assert(static_cast<bool>(dialog),
                      "CraftingCostAssets should always live in the CraftCardDialog");
  if (dialog)
    dialog->OnRequestDonationsButton(*_currency, _icon ? _icon->sprite() : engine::Ref<engine::Sprite>());
}

}  // namespace Corvane
