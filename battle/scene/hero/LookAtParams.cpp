/*
 * Initialises both curve lists in place for the asset itself, and gives readers a new set whose
 * copied curves are initialised again, so CurveSet does not depend on InitializeCurves having run
 * first.
 */
#include "battle/scene/hero/LookAtParams.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::LookAtParams, engine::DataAsset);

namespace Corvane {

void LookAtParams::InitializeCurves() {
  for (CurveDef& c : StartCurves) c.Initialize();
  for (CurveDef& c : StopCurves) c.Initialize();
}

std::shared_ptr<const LookAtCurveSet> LookAtParams::CurveSet() const {
  auto set = std::make_shared<LookAtCurveSet>(LookAtCurveSet{StartCurves, StopCurves});
  for (CurveDef& c : set->StartCurves) c.Initialize();
  for (CurveDef& c : set->StopCurves) c.Initialize();
  return set;
}

}  // namespace Corvane
