#pragma once

#include <optional>
#include <string>

#include <boost/describe/class.hpp>

#include "collection/CraftingInfo.h"
#include "engine/Behaviour.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

// An amount shown with its material's icon. The icon is loaded again only
// for another material or when it is hidden. An amount text that carries a
// smooth counter counts down to a lower amount of the same material instead
// of jumping to it.
class CraftCardCost : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::TextGraphic> _amount;

  engine::Routine SetUI(CraftingCurrency currency, std::string requiredAmount);
  void SetActive(bool value);
  std::optional<CraftingCurrency> LastSetCurrencyType() const { return _lastSetCurrencyType; }

  BOOST_DESCRIBE_CLASS(CraftCardCost, (engine::Behaviour), (_icon, _amount), (), ())

 private:
  void ShowAmount(CraftingCurrency currency, const std::string& amount);

  std::optional<CraftingCurrency> _lastSetCurrencyType;
  engine::RoutineHandle _countDown;
};

}  // namespace Corvane
