#pragma once

#include <vector>

#include "engine/Object.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

// What the frame's canvas update has to do: layout roots to rebuild and
// graphics whose mesh is out of date, and the canvases to place. The
// engine runs PerformUpdate in the render phase of every frame;
// Canvas::ForceUpdateCanvases runs it at once. Layouts are rebuilt
// parents first, then graphics; a layout or graphic destroyed meanwhile is
// skipped. Main thread only.
class CanvasUpdateRegistry {
 public:
  static void RegisterLayoutRebuild(RectTransform& layoutRoot);
  static void RegisterGraphicRebuild(Graphic& graphic);
  static void AddCanvas(Canvas& canvas);
  static void RemoveCanvas(Canvas& canvas);
  // True while a layout pass runs (queued or forced): sizes it sets do not
  // queue another pass.
  static bool IsRebuildingLayout();
  struct LayoutPass {
    LayoutPass();
    ~LayoutPass();
    LayoutPass(const LayoutPass&) = delete;
    LayoutPass& operator=(const LayoutPass&) = delete;
  };

  static void PerformUpdate();
  // Forgets everything queued (a new engine).
  static void Reset();
};

}  // namespace engine
