#include "collection/CraftCardCost.h"

#include "app/App.h"
#include "collection/CraftingMaterialsSettings.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::CraftCardCost, engine::Behaviour);

namespace Corvane {

engine::Routine CraftCardCost::SetUI(CraftingCurrency currency, std::string requiredAmount) {
  const bool reload = _lastSetCurrencyType != currency || !_icon || !_icon->gameObject().activeSelf();
  if (_amount) _amount->SetText(requiredAmount);
  if (!reload) co_return;
  if (_icon) _icon->gameObject().SetActive(false);
  co_await Tolvar::App::IsReady();
  if (engine::Ref<engine::Sprite> sprite = LoadMaterialIcon(currency); sprite && _icon) {
    _icon->SetSprite(sprite);
    _icon->gameObject().SetActive(true);
  }
  _lastSetCurrencyType = currency;
}

void CraftCardCost::SetActive(bool value) {
  if (_icon) _icon->gameObject().SetActive(value);
  if (_amount) _amount->gameObject().SetActive(value);
}

}  // namespace Corvane
