#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// Switches an image between its original and an alternate sprite: the
// alternate shows while enabled and swapped differs from inverted. Swaps
// sharing a selection show their alternate exactly for the selected group
// value (SetGroupValue). Main thread only.
class SpriteSwap : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> Target;
  engine::Ref<engine::Sprite> Alternate;
  int32_t GroupId = 0;
  engine::Ref<engine::Sprite> _original;
  bool _inverted = false;
  bool _swapped = false;

  void UpdateState();
  bool IsSwapped() const { return _swapped; }
  void SetIsSwapped(bool value);
  bool Inverted() const { return _inverted; }
  // Only stores the value: the image changes at the next update.
  void SetInverted(bool value) { _inverted = value; }
  void SetGroupValue(int32_t id);

 protected:
  void Awake() override;

 private:
  BOOST_DESCRIBE_CLASS(SpriteSwap, (engine::Behaviour),
                       (Target, Alternate, GroupId, _original, _inverted, _swapped), (), ())
};
