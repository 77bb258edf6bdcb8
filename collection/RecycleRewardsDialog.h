#pragma once

#include <array>
#include <vector>

#include <boost/describe/class.hpp>

#include "collection/CraftingInfo.h"
#include "collection/CraftingItem.h"
#include "engine/Behaviour.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "ui/CanvasDialog.h"

namespace Corvane {

class CardLoader;

// The recycle animation: the recycled cards in its card slots and the
// granted materials drawn as particles of their meshes, a burst and a
// trickle per group of up to four (at most eight materials). It plays for
// its set length on game time. A stop begins at most once.
class RecycleRewardsTimeline : public engine::Behaviour {
 public:
  static constexpr size_t MaterialsShown = 8;
  static constexpr size_t GroupSize = 4;

  float _duration = 2.0f;
  std::vector<engine::Ref<CardLoader>> _cardLoaders;
  std::vector<engine::Ref<engine::ParticleSystem>> _burstParticleSystems, _trickleParticleSystems;

  static engine::Routine Play(engine::Ref<RecycleRewardsTimeline> timeline, RecycleInfo recycleInfo);
  static engine::Routine Stop(engine::Ref<RecycleRewardsTimeline> timeline);
  bool IsPlaying() const;
  bool IsStopping() const { return _isStopping; }
  int Stops() const { return _stops; }

  BOOST_DESCRIBE_CLASS(RecycleRewardsTimeline, (engine::Behaviour),
                       (_duration, _cardLoaders, _burstParticleSystems, _trickleParticleSystems), (), ())

 private:
  void HideParticles();
  bool CardsLoading() const;

  bool _isStopping = false;
  bool _playing = false;
  float _startedAt = 0;
  int _stops = 0;
};

// Shows what a recycle granted: the animation, then the granted materials
// in rows with their names. A tap skips the animation; the next closes the
// dialog. Main thread only.
class RecycleRewardsDialog : public CanvasDialog {
 public:
  engine::Ref<CraftingItemRow> _rowTemplate;
  engine::Ref<RecycleRewardsTimeline> _rewardsTimelineTemplate;
  engine::Ref<engine::GameObject> _rewardsListParent;
  engine::Ref<engine::Transform> _layoutGroup;
  // The button wired to OnTap (the whole dialog, as a rule); optional.
  engine::Ref<engine::Button> _tapControl;

  engine::Ref<RecycleRewardsDialog> Show(const RecycleInfo& recycleInfo) const;
  void Init(const RecycleInfo& recycleInfo);
  void SetItems(const std::vector<CraftingAmount>& items);
  void OnTap();
  const std::vector<engine::Ref<CraftingItemRow>>& Rows() const { return _rowInstances; }
  engine::Ref<RecycleRewardsTimeline> TimelineInstance() const { return _timelineInstance; }

  BOOST_DESCRIBE_CLASS(RecycleRewardsDialog, (CanvasDialog),
                       (_rowTemplate, _rewardsTimelineTemplate, _rewardsListParent, _layoutGroup,
                        _tapControl),
                       (), ())

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine ShowRewards(RecycleInfo recycleInfo);
  void StopOnApp();

  std::vector<engine::Ref<CraftingItemRow>> _rowInstances;
  engine::Ref<RecycleRewardsTimeline> _timelineInstance;
  std::optional<engine::Routine> _rewardsFlow;
};

}  // namespace Corvane
