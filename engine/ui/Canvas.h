#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Event.h"
#include "engine/TypeCode.h"
#include "engine/math/Rect.h"

namespace engine {

class RectTransform;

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

  // The nearest active and enabled canvas at or above g, or nullptr.
  static Canvas* Of(const GameObject& g);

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

  BOOST_DESCRIBE_CLASS(Canvas, (Behaviour), (), (),
                       (renderMode_, worldCamera_, planeDistance_, scaleFactor_, referencePixelsPerUnit_,
                        overrideSorting_, sortingOrder_, sortingLayerName_))
};

}  // namespace engine

ENGINE_TYPE_EXTERN(engine::Canvas);
