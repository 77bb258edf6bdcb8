/*
 * Writes both labels once, in Start, so an environment chosen later does not show; each label is
 * optional and is skipped on its own when unset.
 */
#include "ui/BuildInfo.h"

#include "app/EnvHelper.h"
#include "engine/Application.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/TextGraphic.h"
#include "net/Environment.h"
#include "net/ServerPreferences.h"

ENGINE_TYPE(BuildInfo, engine::Behaviour);

void BuildInfo::Start() {
  if (Tolvar::EnvHelper::IsProductionOrStaging()) return;
  if (_environment)
    _environment->SetText(Tolvar::EnvironmentName(Corvane::ServerPreferences::Current()->Env));
  if (_version) _version->SetText(engine::Application::version());
}
