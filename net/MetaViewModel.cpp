/*
 * Backs the view models' error display, text lookup and request start; a request runs on the
 * component's own lazily made runner or on the application's routine host.
 */
#include "net/MetaViewModel.h"

#include <stdexcept>

#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/ErrorInfo.h"
#include "common/IErrorModal.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::MetaViewModel, engine::Behaviour);

namespace Corvane {

void MetaViewModel::ShowError(const ErrorInfo& info) {
  if (std::shared_ptr<IErrorModal> modal = DynamicRef<>::FindShared<IErrorModal>()) {
    modal->ShowError(info);
    return;
  }
  Tolvar::Log::Error(info.Tag(), "No error modal to show: " + info.DebugMessage());
}

std::string MetaViewModel::LocalizedOrEmpty(std::string_view key) {
  std::string text;
  if (!Harrowfen::Localization::LocalizationSource::Source().TryGetText(key, text)) return {};
  return text;
}

engine::RoutineHostPtr MetaViewModel::AppRoutineHost() {
  engine::Ref<Tolvar::App> app = DynamicRef<>::FindByType<Tolvar::App>();
  // Thrown to the caller before any request exists, since StartRequestOnApp asks for the host
  // first.
  if (!app) throw std::logic_error("no application object to run the request on");
  return app->routineHost();
}

Tolvar::WebManager::HostRoutineRunner& MetaViewModel::Runner() {
  // Made on first use and then kept, so the component's requests share one runner.
  if (!_runner) _runner = std::make_shared<Tolvar::WebManager::HostRoutineRunner>(routineHost());
  return *_runner;
}

}  // namespace Corvane
