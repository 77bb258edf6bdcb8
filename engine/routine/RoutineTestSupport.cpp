#include "engine/routine/RoutineTestSupport.h"

#include <cctype>
#include <mutex>

#include "engine/Debug.h"
#include "engine/Time.h"

namespace engine::test {

struct LogCapture::Recorder final : ILogHandler {
  void LogFormat(LogType type, const LogContext&, std::string_view text) override {
    std::string name(LogTypeName(type));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Add(name + ": " + std::string(text));
  }
  void LogException(const std::exception_ptr& e, const LogContext& context) override {
    Add("exception: " + context.name + ": " + Debug::ExceptionText(e));
  }
  void Add(std::string line) {
    std::lock_guard lock(mutex);
    lines.push_back(std::move(line));
  }
  mutable std::mutex mutex;
  std::vector<std::string> lines;
};

LogCapture::LogCapture() : recorder_(std::make_shared<Recorder>()) {
  Debug::SetLogHandler(recorder_);
}

LogCapture::~LogCapture() { Debug::SetLogHandler(nullptr); }

std::vector<std::string> LogCapture::lines() const {
  std::lock_guard lock(recorder_->mutex);
  return recorder_->lines;
}

std::size_t LogCapture::count(const std::string& prefix) const {
  std::size_t n = 0;
  for (const auto& l : lines())
    if (l.rfind(prefix, 0) == 0) ++n;
  return n;
}

FrameDriver::FrameDriver(Scheduler& s) : scheduler(s) {
  Time::time = 0;
  Time::deltaTime = 0;
  Time::unscaledTime = 0;
  Time::unscaledDeltaTime = 0;
  Time::timeScale = 1;
  Time::fixedTime = 0;
  Time::frameCount = 1;
  scheduler.SetRealtimeClock([this] { return real; });
}

FrameDriver::~FrameDriver() {
  scheduler.Reset();
  scheduler.SetRealtimeClock(nullptr);
  Time::timeScale = 1;
}

void FrameDriver::BeginFrame(float dt) {
  Time::frameCount += 1;
  Time::deltaTime = dt * Time::timeScale;
  Time::time += Time::deltaTime;
  Time::unscaledDeltaTime = dt;
  Time::unscaledTime += dt;
  real += dt;
}

void FrameDriver::Frame(float dt, int fixedSteps) {
  BeginFrame(dt);
  for (int i = 0; i < fixedSteps; ++i) {
    Time::fixedTime += Time::fixedDeltaTime;
    scheduler.FixedStepPass();
  }
  scheduler.RoutinePass();
  scheduler.EndOfFramePass();
}

void FrameDriver::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) Frame(dt);
}

void FrameDriver::AdvanceReal(double seconds) { real += seconds; }

RoutineHostPtr MakeHost(std::string name, bool activeAndEnabled) {
  auto h = std::make_shared<RoutineHost>();
  h->name = std::move(name);
  h->activeAndEnabled = activeAndEnabled;
  return h;
}

}  // namespace engine::test
