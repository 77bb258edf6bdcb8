#pragma once

#include <map>
#include <utility>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace Corvane {

// Crash-report attributes and breadcrumbs. Stand-in until device integration
// and telemetry land: it keeps what it was given in memory.
class CrashReportManager : public engine::Behaviour {
 public:
  enum class BreadcrumbLevel { Debug, Info, Warning, Error };
  struct Breadcrumb {
    std::string Message;
    std::vector<std::pair<std::string, std::string>> Attributes;  // in the order given
    BreadcrumbLevel Level = BreadcrumbLevel::Info;
  };

  void AddBreadcrumb(std::string message, std::vector<std::pair<std::string, std::string>> attributes,
                     BreadcrumbLevel level = BreadcrumbLevel::Info);
  void SetAttribute(const std::string& key, std::string value) { _attributes[key] = std::move(value); }

  const std::vector<Breadcrumb>& Breadcrumbs() const { return _breadcrumbs; }
  const std::map<std::string, std::string>& Attributes() const { return _attributes; }

 private:
  std::vector<Breadcrumb> _breadcrumbs;
  std::map<std::string, std::string> _attributes;
};

BOOST_DESCRIBE_STRUCT(CrashReportManager, (engine::Behaviour), ())

}  // namespace Corvane
