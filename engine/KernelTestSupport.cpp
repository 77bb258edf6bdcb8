#include "engine/KernelTestSupport.h"

#include "engine/Application.h"
#include "engine/Scene.h"

namespace engine::test {

std::vector<std::string> Trace::Only(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const auto& c : calls)
    if (c.rfind(prefix, 0) == 0) out.push_back(c);
  return out;
}

Trace& trace() {
  static Trace t;
  return t;
}

void Probe::OnDestroy() {
  Rec("OnDestroy");
  sawSceneLoadedOnDestroy = gameObject().scene().isLoaded();
  sawQuittingOnDestroy = Application::isQuitting();
  if (!sawSceneLoadedOnDestroy) trace().Add(name() + ".sceneUnloadedAtDestroy");
  if (sawQuittingOnDestroy) trace().Add(name() + ".quittingAtDestroy");
}

void LogSink::LogFormat(LogType type, const LogContext&, std::string_view text) {
  std::lock_guard lock(mutex_);
  lines_.emplace_back(type, std::string(LogTypeName(type)) + ": " + std::string(text));
}

void LogSink::LogException(const std::exception_ptr& e, const LogContext& context) {
  std::lock_guard lock(mutex_);
  lines_.emplace_back(LogType::Exception, "Exception [" + context.name + "]: " + Debug::ExceptionText(e));
}

std::vector<std::string> LogSink::Lines() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& l : lines_) out.push_back(l.second);
  return out;
}

std::size_t LogSink::Count(LogType type) const {
  std::lock_guard lock(mutex_);
  std::size_t n = 0;
  for (const auto& l : lines_) n += l.first == type ? 1 : 0;
  return n;
}

KernelTest::KernelTest() : log_(std::make_shared<LogSink>()) {
  Debug::SetLogHandler(log_);
  Application::Reset();
  trace().Clear();
  Restart({});
}

KernelTest::~KernelTest() {
  engine_.reset();
  Application::Reset();
  Debug::SetLogHandler(nullptr);
  trace().Clear();
}

void KernelTest::Restart(EngineConfig config) {
  engine_.reset();
  clock_ = std::make_shared<VirtualClock>();
  config.clock = clock_;
  engine_ = std::make_unique<Engine>(std::move(config));
  Application::SetQuitting(false);
}

}  // namespace engine::test
