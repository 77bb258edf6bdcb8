#pragma once

#include <array>
#include <cstdint>
#include <map>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/ui/Image.h"

namespace Corvane {

// The deck editor's eight-bar mana curve: bar n shows the copies of cost n
// relative to the tallest bar; costs of 0 and below count on the first bar,
// costs of 8 and above on the last. A filled bar shows the ratio as its fill
// amount, a simple one as "_Cutoff" on a material of its own; other kinds
// stay as they are. Main thread only.
class ManaCurve : public engine::Behaviour {
 public:
  static constexpr int32_t Bars = 8;

  engine::Ref<engine::Image> Cost1, Cost2, Cost3, Cost4, Cost5, Cost6, Cost7, Cost8;

  std::array<engine::Ref<engine::Image>, Bars> CostBars() const {
    return {Cost1, Cost2, Cost3, Cost4, Cost5, Cost6, Cost7, Cost8};
  }
  static int32_t Cutoff();

  void SetCount(const std::map<int32_t, int32_t>& costToCount);
  void UpdateUi(const std::array<int32_t, Bars>& clampedCounts);

 protected:
  void Awake() override;

  BOOST_DESCRIBE_CLASS(ManaCurve, (engine::Behaviour),
                       (Cost1, Cost2, Cost3, Cost4, Cost5, Cost6, Cost7, Cost8), (), ())
};

}  // namespace Corvane
