/*
 * Fills slots with a material's amount, name and icon, and spreads a list of materials over rows
 * of such slots. CraftingRows::Lay makes or reuses the rows and carries one running index through
 * them; a row hands each slot the item at that index, and the slot fills itself in a routine. The
 * slot keeps that routine, so a fill asked for while it is inactive starts in OnEnable. A tap uses
 * the amount that the fill stored.
 */
#include "collection/CraftingItem.h"

#include "collection/CraftingMaterialsSettings.h"
#include "collection/CraftingViewModel.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "engine/Instantiate.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::CraftingItem, engine::Behaviour);
ENGINE_TYPE(Corvane::CraftingItemRow, engine::Behaviour);

namespace Corvane {

void CraftingItem::SetDetails(std::optional<CraftingAmount> amount, bool showName) {
  _init = SetDetailsRoutine(amount, showName);
  if (isActiveAndEnabled()) StartCoroutine(*_init);
}

void CraftingItem::OnEnable() {
  if (_init) StartCoroutine(*_init);
}

engine::Routine CraftingItem::SetDetailsRoutine(std::optional<CraftingAmount> amount, bool showName) {
  if (!amount) co_return;
  _craftingAmount = amount;
  if (_itemNameText) {
    _itemNameText->gameObject().SetActive(showName);
    _itemNameText->SetText(CraftingAssetUtil::GetLocalizedCurrencyName(*amount));
  }
  // An amount below zero is shown as none held.
  if (_countText) _countText->SetText(std::to_string(std::max(0, amount->Amount)));
  // The texts above need no asset, so they are set at once; the icon has to wait because its
  // loader is not there before the application is ready.
  co_await Tolvar::App::IsReady();
  if (engine::Ref<engine::Sprite> sprite = LoadMaterialIcon(amount->Currency)) {
    for (const auto& image : {_icon, _iconShadow}) {
      if (!image) continue;
      image->SetSprite(sprite);
      image->gameObject().SetActive(true);
    }
  }
  if (_uiRoot) _uiRoot->SetActive(true);
}

void CraftingItem::OnInspectButton() {
  if (!_craftingAmount) return;
  // Started on the App and given its own copy of the amount, so the static routine uses nothing of
  // the slot while it waits for the model and the dialog.
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance()) app->StartCoroutine(Inspect(*_craftingAmount));
}

engine::Routine CraftingItem::Inspect(CraftingAmount amount) {
  auto model = DynamicRef<>::SearchByType<CraftingViewModel>();
  co_await model->Wait();
  if (engine::Ref<CraftingViewModel> crafting = model->Value()) {
    auto shown = crafting->ViewMaterialInspectDialog(amount);
    co_await engine::EnumPtr(shown);
  }
}

void CraftingItemRow::SetDetails(const std::vector<CraftingAmount>& items, size_t& index, bool showName) {
  for (const auto& slot : Items) {
    if (!slot) {
      // A missing slot still uses up its index, so a row always advances it by Items.size(), which
      // is what ends the loop in Lay.
      ++index;
      continue;
    }
    slot->gameObject().SetActive(true);
    slot->SetDetails(index < items.size() ? std::optional<CraftingAmount>(items[index]) : std::nullopt,
                     showName);
    ++index;
  }
}

void CraftingItemRow::SetHeaderActive(bool value) {
  if (_header) _header->SetActive(value);
}

void CraftingItemRow::SetBackgroundActive(bool value) {
  if (_background) _background->SetActive(value);
}

void CraftingRows::Lay(const std::vector<CraftingAmount>& items,
                       const engine::Ref<CraftingItemRow>& rowTemplate,
                       const engine::Ref<engine::Transform>& layoutGroup,
                       std::vector<engine::Ref<CraftingItemRow>>& rows, bool showName,
                       bool hideHeaderAndBackground) {
  size_t index = 0, used = 0;
  // A row without slots would never advance the index.
  if (!rowTemplate || rowTemplate->Items.empty()) return;
  // With seven items and three slots per row the index goes 0, 3, 6, 9 and used ends at 3; the
  // last two slots get no amount. An empty list skips the loop, and the rows of the last layout
  // are all destroyed below.
  while (index < items.size()) {
    if (used >= rows.size()) rows.emplace_back();
    if (!rows[used])
      rows[used] = engine::Instantiate(*rowTemplate, layoutGroup ? layoutGroup.get() : nullptr);
    const engine::Ref<CraftingItemRow>& row = rows[used];
    if (hideHeaderAndBackground) {
      row->SetHeaderActive(false);
      row->SetBackgroundActive(false);
    }
    row->SetDetails(items, index, showName);
    row->gameObject().SetActive(true);
    ++used;
  }
  while (rows.size() > used) {
    if (rows.back()) engine::Destroy(engine::Ref<engine::Object>(&rows.back()->gameObject()));
    rows.pop_back();
  }
}

}  // namespace Corvane
