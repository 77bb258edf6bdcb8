#include "ui/HUDCanvasOffsetter.h"

#include "app/App.h"
#include "app/CorvaneApp.h"
#include "battle/scene/ResolutionMonitor.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

ENGINE_TYPE(Corvane::HUDCanvasOffsetter, engine::Behaviour);

namespace Corvane {

void HUDCanvasOffsetter::Start() { StartCoroutine(StartRoutine()); }

engine::Routine HUDCanvasOffsetter::StartRoutine() {
  co_await Tolvar::App::IsDoneStartingChildren();
  _hudContainer = GetComponent<engine::RectTransform>();
  engine::Ref<CorvaneApp> app = CorvaneApp::Instance();
  if (app && app->ResolutionMonitor) {
    _resolutionMonitor = app->ResolutionMonitor;
    _resolutionMonitor->OnDimensionsChanged.Add(this, &HUDCanvasOffsetter::AdjustScreenOffset);
  }
  AdjustScreenOffset();
}

void HUDCanvasOffsetter::OnDestroy() {
  if (_resolutionMonitor)
    _resolutionMonitor->OnDimensionsChanged.Remove(this, &HUDCanvasOffsetter::AdjustScreenOffset);
  _resolutionMonitor = {};
}

void HUDCanvasOffsetter::AdjustScreenOffset() {
  if (!_hudContainer) return;
  if (_overrideUIPrefs) {
    _hudContainer->SetOffsetMin(_minOffsetOverride);
    _hudContainer->SetOffsetMax({-_maxOffsetOverride.x, -_maxOffsetOverride.y});
    return;
  }
  const float s = _canvas ? _canvas->scaleFactor() : 1.0f;
  const engine::Rect safe = engine::Screen::safeArea();
  const auto width = static_cast<float>(engine::Screen::width());
  const auto height = static_cast<float>(engine::Screen::height());
  _hudContainer->SetOffsetMin({safe.xMin() / s, safe.yMin() / s});
  _hudContainer->SetOffsetMax({-(width - safe.xMax()) / s, -(height - safe.yMax()) / s});
}

}  // namespace Corvane
