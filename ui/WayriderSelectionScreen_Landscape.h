#pragma once

#include <boost/describe/class.hpp>

#include "ui/WayriderSelectionScreen_Portrait.h"

namespace Corvane {

class WayriderTooltip;

// The hero selection screen in its landscape layout: every refresh snaps the
// hero column to the chosen hero, the deck area shows only for an owned
// hero, and the hero's tooltip follows the refresh. The column scrolls along
// y, so the overshoot of its first scroll is along y.
class WayriderSelectionScreen_Landscape : public WayriderSelectionScreen_Portrait {
 public:
  engine::Routine UpdateUiRoutine(bool snapToSelect) override;

  engine::Ref<WayriderTooltip> _wayriderTooltip;
  engine::Ref<engine::GameObject> _deckContainer;

  engine::Vector2 GetBounceEndPosition(const engine::RectTransform& target, engine::Vector2 start,
                                       engine::Vector2 end) const override;

  BOOST_DESCRIBE_CLASS(WayriderSelectionScreen_Landscape, (WayriderSelectionScreen_Portrait),
                       (_wayriderTooltip, _deckContainer), (), ())
};

}  // namespace Corvane
