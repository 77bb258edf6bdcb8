/*
 * Holds one shared set of queues and works through it in PerformUpdate: canvases are placed, then
 * layouts rebuilt, then graphics, since each step can change the sizes the next one uses.
 * Registering only queues an item, and queuing it twice has no further effect. Each item runs
 * inside World::Guard on its own.
 */
#include "engine/ui/CanvasUpdateRegistry.h"

#include <algorithm>

#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// An update empties layouts and graphics, while canvases stay listed until RemoveCanvas, which
// also drops entries whose canvas is gone.
struct State {
  std::vector<Ref<RectTransform>> layouts;
  std::vector<Ref<Graphic>> graphics;
  std::vector<Ref<Canvas>> canvases;
  int32_t layoutPasses = 0;
};
State& S() {
  static State s;
  return s;
}

int32_t Depth(const Transform& t) {
  int32_t d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

// The address alone is not enough: a dead entry may hold the address a new object now has, so only
// a live match counts as a duplicate.
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
  for (const Ref<T>& r : list)
    if (r.raw() == &item && r) return;
  list.emplace_back(&item);
}
}  // namespace

CanvasUpdateRegistry::LayoutPass::LayoutPass() { ++S().layoutPasses; }
CanvasUpdateRegistry::LayoutPass::~LayoutPass() { --S().layoutPasses; }
bool CanvasUpdateRegistry::IsRebuildingLayout() { return S().layoutPasses > 0; }

void CanvasUpdateRegistry::RegisterLayoutRebuild(RectTransform& layoutRoot) { AddOnce(S().layouts, layoutRoot); }
void CanvasUpdateRegistry::RegisterGraphicRebuild(Graphic& graphic) { AddOnce(S().graphics, graphic); }
void CanvasUpdateRegistry::AddCanvas(Canvas& canvas) { AddOnce(S().canvases, canvas); }
void CanvasUpdateRegistry::RemoveCanvas(Canvas& canvas) {
  std::erase_if(S().canvases, [&](const Ref<Canvas>& c) { return !c || c.raw() == &canvas; });
}

void CanvasUpdateRegistry::PerformUpdate() {
  State& s = S();
  // Canvases first: a changed screen or scale resizes the trees below.
  const std::vector<Ref<Canvas>> canvases = s.canvases;
  // Walks the copy, so a canvas added or removed during an update cannot upset the loop.
  for (const Ref<Canvas>& c : canvases)
    if (Canvas* canvas = c.get()) World::Guard(canvas, [canvas] { canvas->UpdateRootRect(); });

  // Layouts, parents first; a pass may queue more (a fitter inside a group
  // that was not queued), so drain until empty, within a bound.
  for (int round = 0; round < 8 && !s.layouts.empty(); ++round) {
    std::vector<Ref<RectTransform>> layouts;
    // Requests made during this round land in the emptied queue and wait for the next round.
    layouts.swap(s.layouts);
    // Dead entries must go before the sort, whose comparison dereferences both sides.
    std::erase_if(layouts, [](const Ref<RectTransform>& r) { return !r; });
    std::stable_sort(layouts.begin(), layouts.end(), [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
      return Depth(a->transform()) < Depth(b->transform());
    });
    LayoutPass pass;
    for (const Ref<RectTransform>& r : layouts) {
      if (RectTransform* rt = r.get()) World::Guard(rt, [rt] { LayoutRebuilder::ForceRebuildLayoutImmediate(*rt); });
    }
  }
  // Whatever is still queued after eight rounds is dropped, not carried into the next frame.
  s.layouts.clear();

  std::vector<Ref<Graphic>> graphics;
  graphics.swap(s.graphics);
  for (const Ref<Graphic>& g : graphics) {
    Graphic* graphic = g.get();
    if (graphic && graphic->verticesDirty()) World::Guard(graphic, [graphic] { graphic->Rebuild(); });
  }
}

// Also sets the pass count to zero, so no LayoutPass may be alive at this point.
void CanvasUpdateRegistry::Reset() { S() = State(); }

}  // namespace engine
