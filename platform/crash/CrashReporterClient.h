#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::crash {

// One crash or error report as the service would receive it.
struct CrashReport {
  std::string Message;
  std::map<std::string, std::string> Attributes;   // the client's set when the report was built
  std::map<std::string, std::string> Annotations;  // "environment_variables" and the like
  std::vector<std::string> Breadcrumbs;
};

// Stand-in for the hosted crash-reporting service's client: it keeps the set
// of named text attributes attached to every report, a breadcrumb trail and a
// before-send hook, and records the reports it "sends" so tests read them.
// Like the real client it attaches identifying data unless told otherwise:
// "device.name" and "hostname" attributes from the machine, and the process's
// environment variables as an annotation of each report.
//
// One per process (Instance). Safe from any thread; the game writes it from
// the main thread only.
class CrashReporterClient {
 public:
  using BeforeSend = std::function<CrashReport(CrashReport)>;

  static CrashReporterClient& Instance();
  CrashReporterClient();

  // An absent value clears the attribute.
  void SetAttribute(const std::string& name, const std::optional<std::string>& value);
  std::map<std::string, std::string> Attributes() const;
  void AddBreadcrumb(std::string text);
  void SetBeforeSend(BeforeSend hook);

  // Builds a report from the current set and sends it through the hook.
  void Report(const std::string& message);
  std::vector<CrashReport> Sent() const;

  // Tests: the state of a fresh process.
  void Reset();

 private:
  mutable std::mutex mu_;
  std::map<std::string, std::string> attributes_;
  std::vector<std::string> breadcrumbs_;
  BeforeSend beforeSend_;
  std::vector<CrashReport> sent_;
};

}  // namespace platform::crash
