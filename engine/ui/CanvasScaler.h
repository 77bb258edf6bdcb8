#pragma once

#include <cstdint>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

class Canvas;

// Sets the scale factor of the canvas on its object each frame (and when
// enabled); disabling it puts the canvas back to scale 1 and 100 reference
// pixels per unit. Handle() picks the mode's handler; each handler is
// virtual so a derived scaler can replace one.
// - ConstantPixelSize: scaleFactor and referencePixelsPerUnit as set.
// - ScaleWithScreenSize: the screen against referenceResolution, by
//   screenMatchMode: MatchWidthOrHeight (0) = 2^lerp(log2(w/rx), log2(h/ry),
//   matchWidthOrHeight); Expand (1) = min(w/rx, h/ry); Shrink (2) =
//   max(w/rx, h/ry).
// - ConstantPhysicalSize: screen dpi (fallbackScreenDPI when 0) over the
//   physical unit's dots per unit.
// - World-space canvases: dynamicPixelsPerUnit.
// Only a root canvas is scaled.
class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode : int32_t { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
  enum class ScreenMatchMode : int32_t { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
  enum class Unit : int32_t { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

  CanvasScaler() = default;

  // In the order a settings copy applies them.
  float scaleFactor = 1.0f;
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  Vector2 referenceResolution{800.0f, 600.0f};
  float matchWidthOrHeight = 0.0f;
  float defaultSpriteDPI = 96.0f;
  float fallbackScreenDPI = 96.0f;
  float dynamicPixelsPerUnit = 1.0f;
  Unit physicalUnit = Unit::Points;
  float referencePixelsPerUnit = 100.0f;
  ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;

  // Runs the handler of the current mode.
  void Handle();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  virtual void HandleWorldCanvas();
  virtual void HandleConstantPixelSize();
  virtual void HandleScaleWithScreenSize();
  virtual void HandleConstantPhysicalSize();
  void SetScaleFactor(float f);
  void SetReferencePixelsPerUnit(float ppu);
  Canvas* canvas() const;

 private:
  BOOST_DESCRIBE_CLASS(CanvasScaler, (Behaviour),
                       (scaleFactor, screenMatchMode, referenceResolution, matchWidthOrHeight, defaultSpriteDPI,
                        fallbackScreenDPI, dynamicPixelsPerUnit, physicalUnit, referencePixelsPerUnit, uiScaleMode),
                       (), ())
};

BOOST_DESCRIBE_ENUM(CanvasScaler::ScaleMode, ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize)
BOOST_DESCRIBE_ENUM(CanvasScaler::ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink)
BOOST_DESCRIBE_ENUM(CanvasScaler::Unit, Centimeters, Millimeters, Inches, Points, Picas)

}  // namespace engine
