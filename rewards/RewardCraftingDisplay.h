/*
 * Declares a reward line for crafting materials, filled by one call to Show and followed, if the
 * caller wishes, by AnimateCount. The references come from the template through the described
 * members.
 */
#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"

namespace engine {
// Named here only as arguments of engine::Ref, so the header does without their definitions.
class Animator;
class Image;
class Sprite;
class TextGraphic;
}  // namespace engine

namespace Corvane {

// The crafting-currency twin of the currency line, with six material slots:
// it shows only the gained amount, and its count animation changes nothing
// on screen. Main thread only.
class RewardCraftingDisplay : public engine::Behaviour {
 public:
  // ---- template data ----
  engine::Ref<engine::TextGraphic> _gainedText;
  engine::Ref<engine::TextGraphic> _inventoryText1, _inventoryText2, _inventoryText3, _inventoryText4,
      _inventoryText5, _inventoryText6;
  engine::Ref<engine::Image> _bannerImage1, _bannerImage2, _bannerImage3, _bannerImage4, _bannerImage5,
      _bannerImage6;
  engine::Ref<engine::Image> _iconImage1, _iconImage2, _iconImage3, _iconImage4, _iconImage5, _iconImage6;
  engine::Ref<engine::Animator> _clickAnimaiton1, _clickAnimaiton2, _clickAnimaiton3, _clickAnimaiton4,
      _clickAnimaiton5, _clickAnimaiton6;

  // Both sprites may be left out, and passing them changes nothing on screen.
  void Show(const std::string& rewardTypeStr, int32_t gained, int32_t inventory,
            engine::Ref<engine::Sprite> banner = {}, engine::Ref<engine::Sprite> icon = {});
  engine::Routine AnimateCount(float totalTime);

 private:
  // Both amounts are 0 before the first Show and are overwritten by each later one.
  int32_t _amtIncrease = 0;
  int32_t _amtInventory = 0;

  // The names must match the declarations letter for letter, "Animaiton" included; renaming a
  // field means changing it in both places.
  BOOST_DESCRIBE_CLASS(RewardCraftingDisplay, (engine::Behaviour), (), (),
                       (_gainedText, _inventoryText1, _inventoryText2, _inventoryText3, _inventoryText4,
                        _inventoryText5, _inventoryText6, _bannerImage1, _bannerImage2, _bannerImage3,
                        _bannerImage4, _bannerImage5, _bannerImage6, _iconImage1, _iconImage2, _iconImage3,
                        _iconImage4, _iconImage5, _iconImage6, _clickAnimaiton1, _clickAnimaiton2,
                        _clickAnimaiton3, _clickAnimaiton4, _clickAnimaiton5, _clickAnimaiton6))
};

}  // namespace Corvane
