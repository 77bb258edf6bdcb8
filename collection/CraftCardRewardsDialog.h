#pragma once

#include <boost/describe/class.hpp>

#include "collection/CraftingInfo.h"
#include "engine/Behaviour.h"
#include "engine/ui/Button.h"
#include "ui/CanvasDialog.h"

namespace Corvane {

// A played animation of a set length: it plays from Play until its length
// has passed on game time; a length of 0 or less never plays.
class CraftCardTimeline : public engine::Behaviour {
 public:
  float _duration = 1.0f;

  // Ends at the first check after the timeline is destroyed.
  static engine::Routine Play(engine::Ref<CraftCardTimeline> timeline, CraftingInfo::RecipeInfo recipe);
  bool IsPlaying() const;

  BOOST_DESCRIBE_CLASS(CraftCardTimeline, (engine::Behaviour), (_duration), (), ())

 private:
  float _startedAt = 0;
  bool _started = false;
};

// Plays the craft animation after a craft that granted items and closes
// when it ends; a tap skips it. Main thread only.
class CraftCardRewardsDialog : public CanvasDialog {
 public:
  engine::Ref<CraftCardTimeline> _timelineTemplate;
  // The button wired to OnTap (the whole dialog, as a rule); optional.
  engine::Ref<engine::Button> _tapControl;

  engine::Ref<CraftCardRewardsDialog> Show(const CraftingInfo::RecipeInfo& recipe) const;
  void Init(const CraftingInfo::RecipeInfo& recipe);
  void OnTap();
  engine::Ref<CraftCardTimeline> TimelineInstance() const { return _timelineInstance; }

  BOOST_DESCRIBE_CLASS(CraftCardRewardsDialog, (CanvasDialog), (_timelineTemplate, _tapControl), (), ())

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine ShowCraftingFlow(CraftingInfo::RecipeInfo recipe);
  engine::Routine Shutdown();

  engine::Ref<CraftCardTimeline> _timelineInstance;
  std::optional<engine::Routine> _craftingFlow;
};

}  // namespace Corvane
