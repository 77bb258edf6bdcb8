/*
 * Collects attributes, breadcrumbs and a hook in memory under one mutex and turns them into
 * reports on demand. Report snapshots that state, adds the environment, lets the hook rewrite the
 * result and appends it to the list that Sent copies out.
 */
#include "platform/crash/CrashReporterClient.h"

#include <unistd.h>

extern char** environ;

namespace platform::crash {

namespace {
std::string HostName() {
  char name[256] = {};
  // The last byte is kept out of the call and stays zero, so a name cut to fit is still
  // terminated.
  if (gethostname(name, sizeof name - 1) != 0) return "localhost";
  return name;
}

std::string Environment() {
  std::string all;
  for (char** e = environ; e && *e; ++e) {
    all += *e;
    all += '\n';
  }
  return all;
}
}  // namespace

CrashReporterClient& CrashReporterClient::Instance() {
  static CrashReporterClient client;
  return client;
}

CrashReporterClient::CrashReporterClient() { Reset(); }

// Takes mu_ itself, so it must not be called with the lock held. The hook and the recorded reports
// go too.
void CrashReporterClient::Reset() {
  std::lock_guard lock(mu_);
  attributes_ = {{"device.name", HostName()}, {"hostname", HostName()}};
  breadcrumbs_.clear();
  beforeSend_ = nullptr;
  sent_.clear();
}

void CrashReporterClient::SetAttribute(const std::string& name, const std::optional<std::string>& value) {
  std::lock_guard lock(mu_);
  if (value)
    attributes_[name] = *value;
  else
    attributes_.erase(name);
}

std::map<std::string, std::string> CrashReporterClient::Attributes() const {
  std::lock_guard lock(mu_);
  return attributes_;
}

void CrashReporterClient::AddBreadcrumb(std::string text) {
  std::lock_guard lock(mu_);
  breadcrumbs_.push_back(std::move(text));
}

void CrashReporterClient::SetBeforeSend(BeforeSend hook) {
  std::lock_guard lock(mu_);
  beforeSend_ = std::move(hook);
}

void CrashReporterClient::Report(const std::string& message) {
  CrashReport report;
  BeforeSend hook;
  {
    std::lock_guard lock(mu_);
    report.Message = message;
    report.Attributes = attributes_;
    report.Breadcrumbs = breadcrumbs_;
    hook = beforeSend_;
  }
  report.Annotations["environment_variables"] = Environment();
  // Runs outside the lock, so the hook may call back into this client without deadlock; what it
  // changes there shows up only in later reports. It sees the environment annotation and can strip
  // it. If it throws, nothing is recorded.
  if (hook) report = hook(std::move(report));
  std::lock_guard lock(mu_);
  sent_.push_back(std::move(report));
}

std::vector<CrashReport> CrashReporterClient::Sent() const {
  std::lock_guard lock(mu_);
  return sent_;
}

}  // namespace platform::crash
