#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/TypeCode.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

// A component that can veto a raycast at a screen point for its object and
// everything below it (masks, canvas groups).
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const = 0;
};

// Something a canvas would draw: a colour, a mesh built from its rectangle,
// and whether pointer raycasts can hit it. Nothing is drawn; the mesh of the
// last rebuild and the colour a player would see stay readable.
//
// Changing what the mesh depends on marks it dirty; the frame's canvas
// update (or Canvas::ForceUpdateCanvases) rebuilds it through
// OnPopulateMesh, which derived graphics override. Colour fades
// (CrossFadeColor / CrossFadeAlpha) set their target at once: with nothing
// drawn there is no in-between to show.
class Graphic : public Behaviour {
 public:
  Color color() const { return color_; }
  void SetColor(Color c);
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  // The material drawn with; absent means the canvas's default.
  Ref<Material> material() const { return material_; }
  void SetMaterial(Ref<Material> m);

  // The nearest active and enabled canvas above, or nullptr; kept between
  // changes that can alter it (the rule in Canvas.h).
  Canvas* canvas() const;
  RectTransform* rectTransform() const;

  // True when the screen point is inside the rectangle and no raycast filter
  // on this object or above (up to the canvas) refuses it.
  virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;

  void SetAllDirty();
  void SetVerticesDirty();
  void SetLayoutDirty();
  bool verticesDirty() const { return verticesDirty_; }
  // Builds the mesh now.
  void Rebuild();
  const VertexHelper& mesh() const { return mesh_; }

  void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  // The tint set by fades (white at first).
  Color canvasRendererColor() const { return tint_; }
  // What a player sees: colour x tint, alpha times the canvas groups' alpha.
  Color shownColor() const;

 protected:
  Graphic() = default;
  virtual void OnPopulateMesh(VertexHelper& vh);

  void OnEnable() override;
  void OnDisable() override;
  void OnRectTransformDimensionsChange() override;
  void OnTransformParentChanged() override;
  void OnCanvasHierarchyChanged() override;

 private:
  Color color_ = Color::white();
  bool raycastTarget_ = true;
  Ref<Material> material_;
  Color tint_ = Color::white();
  bool verticesDirty_ = false;
  VertexHelper mesh_;
  mutable detail::KeptCanvas canvas_;

  BOOST_DESCRIBE_CLASS(Graphic, (Behaviour), (), (), (color_, raycastTarget_, material_))
};

}  // namespace engine

ENGINE_TYPE_EXTERN(engine::Graphic);
