#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
class TextGraphic;
}  // namespace engine

namespace Corvane {

class VsScreenTips;

// Rotating gameplay tips on the versus screen, drawn at random by weight
// from the engine's shared random source (seeded: reproducible). The tips of
// a run (all but the PC-only ones, heaviest first, the table's order among
// equal weights) are made once; the cycle of tips not yet shown is shared by
// every tip manager of the run, so a tip shows once per cycle and a second
// versus screen goes on where the first stopped. Main thread only.
class VsScreenTipManager : public engine::Behaviour {
 public:
  static constexpr const char* AnimatorShowTipSelector = "ShowTip";

  struct TipData {
    std::string Key;
    float Weight = 0;
    float AccumulatedWeight = 0;  // the sum of the weights up to this entry, its own included
  };

  engine::Ref<VsScreenTips> _tipsMappingScriptable;
  engine::Ref<engine::Animator> _tipsAnimator;
  engine::Ref<engine::TextGraphic> _tipsText;

  static const std::vector<TipData>& FilteredTips() { return _filteredTips; }
  static const std::vector<TipData>& SessionRotationTips() { return _sessionRotationTips; }
  // Tests: forgets the run's tips and cycle.
  static void ResetForTesting();
  // The first entry whose accumulated weight is not below the drawn number.
  static size_t Pick(const std::vector<TipData>& tips, float drawn);
  static void Accumulate(std::vector<TipData>& tips);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine Rotate();

  static inline std::vector<TipData> _filteredTips;
  static inline std::vector<TipData> _sessionRotationTips;

  BOOST_DESCRIBE_CLASS(VsScreenTipManager, (engine::Behaviour), (), (),
                       (_tipsMappingScriptable, _tipsAnimator, _tipsText))
};

}  // namespace Corvane
