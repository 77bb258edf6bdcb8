#pragma once

#include <cstdint>
#include <optional>

#include <boost/describe/class.hpp>

#include "collection/CraftingInfo.h"
#include "engine/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

// One material cost of the recipe dialog: owned/needed with the material's
// icon and, while the team may be asked, a request button.
class CraftingCostAsset : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::TextGraphic> _count;
  engine::Ref<engine::Button> _requestMatsButton;

  // Hidden without a material or with nothing needed.
  engine::Routine Show(std::optional<CraftingCurrency> currency, int32_t ownedCount, int32_t neededCount,
                       bool canCreateDonationRequest);
  engine::Routine SetIcon(CraftingCurrency currency);
  void OnRequestMatsButton();
  const std::optional<CraftingCurrency>& Currency() const { return _currency; }

  BOOST_DESCRIBE_CLASS(CraftingCostAsset, (engine::Behaviour), (_icon, _count, _requestMatsButton), (), ())

 protected:
  // The request button asks the team.
  void Awake() override;

 private:
  std::optional<CraftingCurrency> _currency;
};

}  // namespace Corvane
