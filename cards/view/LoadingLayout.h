#pragma once

#include <boost/describe/class.hpp>

#include "engine/ui/RectTransform.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/routine/Routine.h"

namespace engine {
class RectTransform;
}

namespace Corvane {

// One lazily loaded entry of a long list.
class ILoadingLayoutItem {
 public:
  virtual ~ILoadingLayoutItem() = default;
  // Raised when the item changed so much that it must be loaded again.
  engine::Event<> OnReloadRequired;
  // A cheap placeholder, shown at once.
  virtual void Preload() = 0;
  // The slot left the load rectangle before its load started.
  virtual void LoadCanceled() = 0;
  virtual engine::Routine Load() = 0;
  virtual engine::Routine Unload() = 0;
};

// Sits on the content object of a scrolling list: every child carrying an
// ILoadingLayoutItem is a slot, loaded while it touches or lies inside the
// load rectangle and unloaded when it leaves.
//
// Rules:
// - At most MaxWorkers worker routines run; each takes the first slot (in
//   child order) that needs work and is not being worked on, one at a time.
//   Work that finds no new worker waits for a running one.
// - A slot that leaves before a worker takes it is cancelled, never loaded.
// - A change of children re-registers every slot at the end of the frame:
//   all running work stops, known items keep their state, and a slot that
//   was being worked on is loaded again from scratch.
// - An item routine that throws is logged (tag "UI") and counts as done;
//   an item destroyed during its routine leaves its slot InvalidLoad.
// - Whatever moves the list calls RefreshItem(): slots are tested only then.
// Main thread only.
class LoadingLayout : public engine::Behaviour {
 public:
  static constexpr int32_t MaxWorkers = 9;

  class Slot {
   public:
    enum class State : int32_t { Unloaded = 0, Preloaded = 1, Loaded = 2, InvalidLoad = 3, Working = 4 };
    int32_t Index = 0;
    State LoadState = State::Unloaded;
    bool ShouldLoad = false;
    bool Invalidated = false;
    engine::Ref<engine::RectTransform> RectTransform;
    ILoadingLayoutItem* LoadingLayoutItem = nullptr;
    // The item's own component, to tell a destroyed item.
    engine::Ref<engine::Component> ItemComponent;
    bool NeedsWork() const;
  };

  // The load rectangle (set on the screen).
  engine::Ref<engine::RectTransform> _loadRect;

  void RefreshItem();
  const std::vector<std::shared_ptr<Slot>>& Slots() const { return _slots; }
  int32_t WorkerCount() const { return _workerCount; }
  bool RegisterPending() const { return _registerPending; }
  // True when a slot with these corners (in the load rectangle's space) lies
  // outside the rectangle; touching an edge is inside.
  static bool IsOutside(engine::Vector3 topLeft, engine::Vector3 bottomRight, const engine::Rect& rect);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformChildrenChanged() override;

 private:
  void RefreshItem(Slot& slot);
  void ReloadItem(Slot& slot);
  void AddWork(Slot& slot, bool load);
  void RegisterChildren();
  engine::Routine RegisterChildrenDelayed();
  engine::Routine MultiLoadSlot();
  engine::Routine RunItem(std::shared_ptr<Slot> slot, bool load);

  std::optional<engine::Rect> _loadRectLocalRect;
  std::optional<engine::Matrix4x4> _loadRectMatrix;
  std::vector<std::shared_ptr<Slot>> _slots;
  bool _registerPending = false;
  int32_t _workerCount = 0;
  std::vector<int32_t> _runningWork;

 public:
  BOOST_DESCRIBE_CLASS(LoadingLayout, (engine::Behaviour), (_loadRect), (), ())
};

}  // namespace Corvane
