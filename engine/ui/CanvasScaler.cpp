/*
 * Works out a scale factor and a reference pixels-per-unit value from the settings and the screen,
 * and writes both to the canvas on the same object. OnEnable and Update both go through Handle,
 * which picks one handler, and each handler ends in the two setters. No result is kept here, so a
 * changed setting or screen size takes effect at the next Update.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/Screen.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Canvas.h"

ENGINE_TYPE(engine::CanvasScaler, engine::Behaviour);

namespace engine {

Canvas* CanvasScaler::canvas() const { return gameObject().GetComponent<Canvas>().get(); }

void CanvasScaler::OnEnable() { Handle(); }

void CanvasScaler::OnDisable() {
  SetScaleFactor(1.0f);
  SetReferencePixelsPerUnit(100.0f);
}

void CanvasScaler::Update() { Handle(); }

void CanvasScaler::Handle() {
  Canvas* c = canvas();
  if (!c || !c->isRootCanvas()) return;
  if (c->renderMode() == RenderMode::WorldSpace) {
    HandleWorldCanvas();
    return;
  }
  switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
      HandleConstantPixelSize();
      break;
    case ScaleMode::ScaleWithScreenSize:
      HandleScaleWithScreenSize();
      break;
    case ScaleMode::ConstantPhysicalSize:
      HandleConstantPhysicalSize();
      break;
  }
}

void CanvasScaler::HandleWorldCanvas() {
  SetScaleFactor(dynamicPixelsPerUnit);
  SetReferencePixelsPerUnit(referencePixelsPerUnit);
}

void CanvasScaler::HandleConstantPixelSize() {
  SetScaleFactor(scaleFactor);
  SetReferencePixelsPerUnit(referencePixelsPerUnit);
}

void CanvasScaler::HandleScaleWithScreenSize() {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  const float rx = referenceResolution.x;
  const float ry = referenceResolution.y;
  float s = 1.0f;
  switch (screenMatchMode) {
    case ScreenMatchMode::MatchWidthOrHeight: {
      const float logW = std::log2(w / rx);
      const float logH = std::log2(h / ry);
      const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
      // The blend is done on logarithms so that opposite ratios cancel: ratios 2 and 0.5 at t =
      // 0.5 give logs 1 and -1, hence 2^0 = 1, where a plain average would give 1.25.
      s = std::pow(2.0f, logW + (logH - logW) * t);
      break;
    }
    case ScreenMatchMode::Expand:
      s = std::min(w / rx, h / ry);
      break;
    case ScreenMatchMode::Shrink:
      s = std::max(w / rx, h / ry);
      break;
  }
  SetScaleFactor(s);
  SetReferencePixelsPerUnit(referencePixelsPerUnit);
}

void CanvasScaler::HandleConstantPhysicalSize() {
  const float dpi = Screen::dpi() == 0.0f ? fallbackScreenDPI : Screen::dpi();
  float target = 1.0f;
  switch (physicalUnit) {
    case Unit::Centimeters: target = 2.54f; break;
    case Unit::Millimeters: target = 25.4f; break;
    case Unit::Inches: target = 1.0f; break;
    case Unit::Points: target = 72.0f; break;
    case Unit::Picas: target = 6.0f; break;
  }
  // With Points at 144 dpi this is 144 / 72 = 2 pixels per unit; the line below then gives 100 *
  // 72 / 96 = 75 with the default settings.
  SetScaleFactor(dpi / target);
  SetReferencePixelsPerUnit(referencePixelsPerUnit * target / defaultSpriteDPI);
}

void CanvasScaler::SetScaleFactor(float f) {
  Canvas* c = canvas();
  // The comparison keeps the per-frame Update from setting an unchanged factor again. A nested
  // canvas is left alone here even when OnDisable calls.
  if (c && c->isRootCanvas() && c->scaleFactor() != f) c->SetScaleFactor(f);
}

void CanvasScaler::SetReferencePixelsPerUnit(float ppu) {
  if (Canvas* c = canvas()) c->SetReferencePixelsPerUnit(ppu);
}

}  // namespace engine
