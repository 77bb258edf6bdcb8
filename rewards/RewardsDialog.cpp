#include "rewards/RewardsDialog.h"

#include "engine/TypeRegistration.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::RewardsDialog, CanvasDialog);

namespace Corvane {

engine::Ref<RewardsDialog> RewardsDialog::Show(std::vector<LockerItem> lockerItems,
                                               GameConstants::RewardSource source,
                                               std::function<void()> cardCraftedCallback) const {
  engine::Ref<RewardsDialog> dialog = ShowOnAppStack(*this, true);
  if (!dialog) return {};
  dialog->_lockerItems = std::move(lockerItems);
  dialog->_source = source;
  dialog->_cardCraftedCallback = std::move(cardCraftedCallback);
  return dialog;
}

}  // namespace Corvane
