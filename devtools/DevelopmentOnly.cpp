/*
 * Gates a developer tool on the kind of build, logging before the destroy call while the object
 * whose name it reads is still certain to exist.
 */
#include "devtools/DevelopmentOnly.h"

#include "common/Log.h"
#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace Corvane {

bool KeepInDevelopmentBuild(engine::Component& tool) {
  if (engine::Application::isDevelopmentBuild()) return true;
  Tolvar::Log::Warn("DevTools",
                    "Developer tool " + tool.gameObject().name() + " removed: not a development build");
  engine::Object::Destroy(&tool.gameObject());
  return false;
}

}  // namespace Corvane
