#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class Image;
class Sprite;
class TextGraphic;
}  // namespace engine

namespace Corvane {

// The line of a currency reward: the amount gained with its label, and the
// player's total counting up from the old to the new value while the click
// animation pulses. A count over no time (0 or less) shows the final total
// on the next frame. Main thread only.
class RewardCurrencyDisplay : public engine::Behaviour {
 public:
  // ---- template data ----
  engine::Ref<engine::TextGraphic> _gainedText;
  engine::Ref<engine::TextGraphic> _inventoryText;
  engine::Ref<engine::Image> _bannerImage;
  engine::Ref<engine::Image> _iconImage;
  engine::Ref<engine::Animator> _clickAnimaiton;  // trigger "OnClick"

  // Writes "<gained> <rewardTypeStr>" and the old total; banner and icon
  // take the sprites given (none keeps the display's own); activates it.
  void Show(const std::string& rewardTypeStr, int32_t gained, int32_t inventory,
            engine::Ref<engine::Sprite> banner = {}, engine::Ref<engine::Sprite> icon = {});
  // Counts the total up over totalTime seconds of game time.
  engine::Routine AnimateCount(float totalTime);
  // The click animation's current state has not reached its end.
  bool AnimatorIsPlaying() const;

  int32_t Gained() const { return _amtIncrease; }
  int32_t Inventory() const { return _amtInventory; }

 private:
  int32_t _amtIncrease = 0;
  int32_t _amtInventory = 0;

  BOOST_DESCRIBE_CLASS(RewardCurrencyDisplay, (engine::Behaviour), (), (),
                       (_gainedText, _inventoryText, _bannerImage, _iconImage, _clickAnimaiton))
};

}  // namespace Corvane
