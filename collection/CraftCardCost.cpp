/*
 * Shows a material amount and its icon, doing only the work that a change requires. SetUI updates
 * the text at once and then, if needed, waits for the app and loads the icon; the last material
 * set decides both whether to reload and whether the number may count down.
 */
#include "collection/CraftCardCost.h"

#include <charconv>

#include "collection/CraftingMaterialsSettings.h"
#include "common/App.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "ui/SmoothCounter.h"

ENGINE_TYPE(Corvane::CraftCardCost, engine::Behaviour);

namespace Corvane {
namespace {

// A plain decimal amount; none for anything else.
std::optional<int32_t> CostAmount(const std::string& text) {
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be a number: "-40" gives -40, while "x4", "12a" and an empty text give
  // none.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

engine::Routine CraftCardCost::SetUI(CraftingCurrency currency, std::string requiredAmount) {
  const bool reload = _lastSetCurrencyType != currency || !_icon || !_icon->gameObject().activeSelf();
  // Must run before the last material is updated below, because ShowAmount compares against the
  // previous one.
  if (_amount) ShowAmount(currency, requiredAmount);
  if (!reload) co_return;
  if (_icon) _icon->gameObject().SetActive(false);
  co_await Tolvar::App::IsReady();
  if (engine::Ref<engine::Sprite> sprite = LoadMaterialIcon(currency); sprite && _icon) {
    _icon->SetSprite(sprite);
    _icon->gameObject().SetActive(true);
  }
  _lastSetCurrencyType = currency;
}

void CraftCardCost::ShowAmount(CraftingCurrency currency, const std::string& amount) {
  const engine::Ref<SmoothCounter> counter = _amount->gameObject().GetComponent<SmoothCounter>();
  // A count-down still running gives way to the newer amount, counting on
  // from the number it showed.
  if (counter && _countDown.running()) counter->StopCoroutine(_countDown);
  _countDown = {};
  const std::optional<int32_t> shown = CostAmount(_amount->text()), wanted = CostAmount(amount);
  // Going from 40 to 10 of the same material counts down by 30. A rise, an equal amount, another
  // material or a text such as "x4" is set directly.
  if (counter && counter->isActiveAndEnabled() && _lastSetCurrencyType == currency && shown && wanted &&
      *wanted >= 0 && *wanted < *shown) {
    _countDown = counter->StartCoroutine(counter->CountDownBy(*shown - *wanted));
    return;
  }
  _amount->SetText(amount);
}

void CraftCardCost::SetActive(bool value) {
  if (_icon) _icon->gameObject().SetActive(value);
  if (_amount) _amount->gameObject().SetActive(value);
}

}  // namespace Corvane
