/*
 * Writes the gained amount into its text and shows the object, with a count routine that ends at
 * once.
 */
#include "rewards/RewardCraftingDisplay.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

ENGINE_TYPE(Corvane::RewardCraftingDisplay, engine::Behaviour);

namespace Corvane {

void RewardCraftingDisplay::Show(const std::string& rewardTypeStr, int32_t gained, int32_t inventory,
                                 engine::Ref<engine::Sprite> /*banner*/,
                                 engine::Ref<engine::Sprite> /*icon*/) {
  _amtIncrease = gained;
  _amtInventory = inventory;
  // A gain of 25 with the type "Shards" reads "25 Shards"; without a text object the amounts are
  // still stored.
  if (_gainedText) _gainedText->SetText(std::to_string(gained) + " " + rewardTypeStr);
  gameObject().SetActive(true);
}

// A caller that awaits this goes on without waiting for totalTime.
engine::Routine RewardCraftingDisplay::AnimateCount(float /*totalTime*/) { co_return; }

}  // namespace Corvane
