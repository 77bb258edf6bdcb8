#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Event.h"
#include "engine/Transform.h"
#include "engine/TypeCode.h"
#include "engine/math/Rect.h"

namespace engine {

class Canvas;
class RectTransform;

namespace detail {
// A canvas found by a search, kept with the versions it was found at (the
// rule above Canvas).
struct KeptCanvas {
  Canvas* canvas = nullptr;
  uint64_t hierarchy = UINT64_MAX;
  uint64_t canvases = UINT64_MAX;
  // The kept canvas, or search() again (and keep it) when the versions grew.
  template <class Search>
  Canvas* Get(const Search& search);
};
}  // namespace detail

enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
BOOST_DESCRIBE_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace)

// The root of a UI tree. A root canvas in a screen-space mode drives its own
// rectangle: it covers the screen, and its units are pixels divided by the
// scale factor (anchors and pivot centred, local scale = scale factor).
// - ScreenSpaceOverlay: world units are screen pixels (origin bottom-left).
// - ScreenSpaceCamera: placed planeDistance in front of worldCamera, facing
//   the same way, scaled to fill the camera's view; without a camera it acts
//   as an overlay.
// - WorldSpace: an ordinary object; its rectangle is left as set.
// Nested canvases take their root's mode and scale. Layout and graphics
// marked dirty are rebuilt once a frame in the render phase, or at once by
// ForceUpdateCanvases. Main thread only.
//
// The engine's rule for the canvas a UI object belongs to. Graphics (their
// canvas), graphic raycasters (the canvas on their object) and canvases
// (their parent canvas, hence their root, mode, scale and order) are asked
// for it many times a frame; each keeps its last answer with the versions it
// was found at and searches again only when one of them has grown since:
// - Transform::hierarchyVersion(): an object's parent changed anywhere, or a
//   component (a canvas among them) was added or destroyed alone;
// - Canvas::stateVersion(): a canvas became active and enabled or stopped
//   being either (enabled or disabled, its object or an ancestor activated or
//   deactivated, destroyed).
// Nothing else changes the answer (the search meets only active and enabled
// canvases, up the parents), so a kept one is what a search would find, and
// a frame with no such change searches nothing.
class Canvas : public Behaviour {
 public:
  Canvas() = default;

  RenderMode renderMode() const;
  void SetRenderMode(RenderMode mode);
  Ref<Camera> worldCamera() const { return worldCamera_; }
  void SetWorldCamera(Ref<Camera> camera);
  float planeDistance() const { return planeDistance_; }
  void SetPlaneDistance(float d);
  // Root canvases only (nested ones read their root's); not above 0 is
  // refused with an error line.
  float scaleFactor() const;
  void SetScaleFactor(float f);
  float referencePixelsPerUnit() const;
  void SetReferencePixelsPerUnit(float ppu);

  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool on) { overrideSorting_ = on; }
  // The canvas's own order, or its parent canvas's without an override.
  int32_t sortingOrder() const;
  void SetSortingOrder(int32_t order) { sortingOrder_ = order; }
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name) { sortingLayerName_ = std::move(name); }

  bool isRootCanvas() const;
  // The topmost canvas above (or this one).
  Canvas& rootCanvas() const;
  // The camera that pointer events on this canvas use: none for overlays.
  Camera* eventCamera() const;
  // The screen pixels the canvas covers.
  Rect pixelRect() const;
  RectTransform* rectTransform() const;

  // Rebuilds every dirty layout and graphic now, then raises willRenderCanvases.
  static void ForceUpdateCanvases();
  static Event<>& willRenderCanvases();

  // The nearest active and enabled canvas at or above g, or nullptr: a
  // search up the parents (see the rule above for who keeps its answer).
  static Canvas* Of(const GameObject& g);
  // Grows whenever a canvas becomes active and enabled or stops being either.
  static uint64_t stateVersion() { return stateVersion_; }

  // Places a root screen-space canvas over the screen (the frame's canvas
  // update calls it for every canvas).
  void UpdateRootRect();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> worldCamera_;
  float planeDistance_ = 100.0f;
  float scaleFactor_ = 1.0f;
  float referencePixelsPerUnit_ = 100.0f;
  bool overrideSorting_ = false;
  int32_t sortingOrder_ = 0;
  std::string sortingLayerName_ = "Default";
  mutable detail::KeptCanvas parent_;  // the canvas above this one's object
  static inline uint64_t stateVersion_ = 0;

  Canvas* parentCanvas() const;

  BOOST_DESCRIBE_CLASS(Canvas, (Behaviour), (), (),
                       (renderMode_, worldCamera_, planeDistance_, scaleFactor_, referencePixelsPerUnit_,
                        overrideSorting_, sortingOrder_, sortingLayerName_))
};

template <class Search>
Canvas* detail::KeptCanvas::Get(const Search& search) {
  const uint64_t h = Transform::hierarchyVersion();
  const uint64_t c = Canvas::stateVersion();
  if (h != hierarchy || c != canvases) {
    canvas = search();
    hierarchy = h;
    canvases = c;
  }
  return canvas;
}

}  // namespace engine

ENGINE_TYPE_EXTERN(engine::Canvas);
