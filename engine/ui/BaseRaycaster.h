#pragma once

#include <climits>
#include <cstdint>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/LayerMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;

// Finds what a pointer is over, for the event system. Enabled raycasters
// take part; sorting between raycasters: camera depth (higher first), then
// sortOrderPriority and renderOrderPriority (higher first; overlay canvases
// rank above every camera), then per hit sorting layer and order, draw depth
// between hits of raycasters that share a root canvas (a nested canvas's
// graphics are drawn in their place among the root's), distance (nearer
// first) and report order.
class BaseRaycaster : public Behaviour {
 public:
  virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) = 0;
  virtual Camera* eventCamera() const = 0;
  virtual int32_t sortOrderPriority() const { return INT_MIN; }
  virtual int32_t renderOrderPriority() const { return INT_MIN; }
  // The root canvas whose draw order the hits' depths count in, if any.
  virtual const Canvas* drawRoot() const { return nullptr; }

  static std::vector<BaseRaycaster*> all();

 protected:
  BaseRaycaster() = default;
  void OnEnable() override;
  void OnDisable() override;

 private:
  BOOST_DESCRIBE_CLASS(BaseRaycaster, (Behaviour), (), (), ())
};

// Hits the graphics of the canvas on its object (not those of nested
// canvases, which need a raycaster of their own): graphics that are
// raycast targets, active and enabled, contain the point and pass the
// raycast filters above them (masks, canvas groups). The topmost drawn comes
// first; depths count the root canvas's whole tree in draw order. With ignoreReversedGraphics a graphic
// facing away is skipped.
// The graphics of its canvas, in draw order with their depths, are kept
// between raycasts and found again only when the canvas or the tree may have
// changed (the rules in Canvas.h and SceneSearch.h); whether each is a
// raycast target, active and enabled and under the point is asked every time.
class GraphicRaycaster : public BaseRaycaster {
 public:
  GraphicRaycaster() = default;
  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
  Camera* eventCamera() const override;
  int32_t sortOrderPriority() const override;
  int32_t renderOrderPriority() const override;
  const Canvas* drawRoot() const override;
  bool ignoreReversedGraphics = true;

 private:
  // The first active and enabled canvas on this object; kept between
  // changes that can alter it (the rule in Canvas.h).
  Canvas* canvas() const;
  mutable detail::KeptCanvas canvas_;
  // The graphics of `canvas` in the draw order of its root, with the
  // versions they were found at.
  struct KeptGraphics {
    struct Entry {
      Ref<Graphic> graphic;
      int32_t depth;
    };
    const Canvas* canvas = nullptr;
    uint64_t hierarchy = UINT64_MAX, canvases = UINT64_MAX, tree = UINT64_MAX;
    std::vector<Entry> graphics;
  };
  const std::vector<KeptGraphics::Entry>& graphicsOf(Canvas& c);
  KeptGraphics graphics_;
  BOOST_DESCRIBE_CLASS(GraphicRaycaster, (BaseRaycaster), (ignoreReversedGraphics), (), ())
};

// Hits 3D objects through the camera on its object: the ray through the
// pointer, from the near plane to the far plane, against the colliders on
// layers of eventMask and the camera's culling mask, nearest first (at most
// maxRayIntersections when above 0).
class PhysicsRaycaster : public BaseRaycaster {
 public:
  PhysicsRaycaster() = default;
  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) override;
  Camera* eventCamera() const override;
  LayerMask eventMask{-1};
  int32_t maxRayIntersections = 0;

 private:
  BOOST_DESCRIBE_CLASS(PhysicsRaycaster, (BaseRaycaster), (eventMask, maxRayIntersections), (), ())
};

}  // namespace engine
