/*
 * Fills the texts and sprites of a currency reward, then animates its total frame by frame. Show
 * stores the two amounts that AnimateCount reads, so it has to run before the count starts.
 * Template references are tested before use, so a line with some parts unset still works.
 */
#include "rewards/RewardCurrencyDisplay.h"

#include <algorithm>
#include <cmath>

#include "common/Format.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

ENGINE_TYPE(Corvane::RewardCurrencyDisplay, engine::Behaviour);

namespace Corvane {

namespace {

constexpr const char* kClickTrigger = "OnClick";

// The running total at percent of the gain, rounded half to even, in 64 bits
// so that no amount from the server overflows.
int64_t TotalAt(float percent, int32_t gained, int32_t inventory) {
  // Half of a gain of 5 is 2.5, which rounds to 2; on an old total of 50 that shows 52.
  return static_cast<int64_t>(std::nearbyint(static_cast<double>(percent) * gained)) + inventory;
}

}  // namespace

void RewardCurrencyDisplay::Show(const std::string& rewardTypeStr, int32_t gained, int32_t inventory,
                                 engine::Ref<engine::Sprite> banner, engine::Ref<engine::Sprite> icon) {
  _amtIncrease = gained;
  _amtInventory = inventory;
  if (_gainedText) _gainedText->SetText(std::to_string(gained) + " " + rewardTypeStr);
  if (_inventoryText) _inventoryText->SetText(std::to_string(inventory));
  if (banner && _bannerImage) _bannerImage->SetSprite(banner);
  if (icon && _iconImage) _iconImage->SetSprite(icon);
  gameObject().SetActive(true);
}

bool RewardCurrencyDisplay::AnimatorIsPlaying() const {
  return _clickAnimaiton && _clickAnimaiton->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f;
}

engine::Routine RewardCurrencyDisplay::AnimateCount(float totalTime) {
  float percent = 0.0f;
  const float start = engine::Time::time;
  while (percent < 1.0f) {
    if (_inventoryText) _inventoryText->SetText(Format("{0}", TotalAt(percent, _amtIncrease, _amtInventory)));
    // Computed after the text is written, so the first pass shows the old total and later ones the
    // share of the frame before.
    percent = totalTime > 0.0f ? std::clamp((engine::Time::time - start) / totalTime, 0.0f, 1.0f) : 1.0f;
    // AnimatorIsPlaying is also false for a null animator, hence the separate test.
    if (_clickAnimaiton && !AnimatorIsPlaying()) {
      _clickAnimaiton->ResetTrigger(kClickTrigger);
      _clickAnimaiton->SetTrigger(kClickTrigger);
    }
    co_await engine::NextFrame{};
  }
  // The loop exits once percent is 1 without having shown it, so the full sum is written here.
  if (_inventoryText) _inventoryText->SetText(Format("{0}", TotalAt(1.0f, _amtIncrease, _amtInventory)));
}

}  // namespace Corvane
