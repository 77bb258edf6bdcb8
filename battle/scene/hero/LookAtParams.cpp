#include "battle/scene/hero/LookAtParams.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::LookAtParams, engine::DataAsset);

namespace Corvane {

namespace {
float LastKeyTime(const engine::AnimationCurve& c) { return c.keys().empty() ? 0.0f : c.keys().back().time; }
}  // namespace

void LookAtParams::CurveDef::Initialize() {
  _headCurveTime = LastKeyTime(HeadMovement);
  _eyeCurveTime = LastKeyTime(EyeMovement);
}

void LookAtParams::InitializeCurves() {
  for (CurveDef& c : StartCurves) c.Initialize();
  for (CurveDef& c : StopCurves) c.Initialize();
}

}  // namespace Corvane
