/*
 * Reads the build's version text from a resource and shows it on a label, with the application's
 * own version as the substitute.
 */
#include "app/FullBuildVersion.h"

#include "common/Log.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::FullBuildVersion, engine::DataAsset);
ENGINE_TYPE(Corvane::BuildNumber, engine::Behaviour);

namespace Corvane {

engine::Ref<FullBuildVersion> FullBuildVersion::Load() {
  if (!engine::Application::isPlaying()) return {};
  engine::Ref<FullBuildVersion> version = engine::Resources::Load<FullBuildVersion>(ResourceName);
  // The assertion only reports: an absent reference is still returned, so callers check it, as
  // BuildNumber::Start does.
  Tolvar::Log::AssertNotNull(version, "There should be exactly one FullBuildVersion asset");
  return version;
}

void FullBuildVersion::SetVersion(const std::string&) {
  Tolvar::Log::Assert(!engine::Application::isPlaying(),
                      "FullBuildVersion.SetVersion() must be called in Edit mode");
}

void BuildNumber::Start() {
  // A label wired in the scene wins; otherwise the one on this object is used, and without either
  // nothing is shown.
  if (!_text) _text = gameObject().GetComponent<engine::TextGraphic>();
  if (!_text) return;
  engine::Ref<FullBuildVersion> version = FullBuildVersion::Load();
  // A missing resource and one with an empty Version both lead to the application's version.
  _text->SetText(version && !version->Version.empty() ? version->Version : engine::Application::version());
}

}  // namespace Corvane
