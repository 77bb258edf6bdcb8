#include "telemetry/CrashReportManager.h"

#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::CrashReportManager, engine::Behaviour);

namespace Corvane {

void CrashReportManager::AddBreadcrumb(std::string message,
                                       std::vector<std::pair<std::string, std::string>> attributes,
                                       BreadcrumbLevel level) {
  _breadcrumbs.push_back(Breadcrumb{std::move(message), std::move(attributes), level});
}

}  // namespace Corvane
