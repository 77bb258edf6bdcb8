#include "engine/routine/RoutineTestSupport.h"

#include <cctype>
#include <mutex>

#include "engine/Debug.h"
#include "engine/Time.h"

namespace engine::test {

LogCapture::LogCapture() : recorder_(std::make_shared<ConsoleRecorder>()) {
  Debug::SetLogHandler(recorder_);
}

LogCapture::~LogCapture() { Debug::SetLogHandler(nullptr); }

// Lines read "<type>: text", exceptions "exception: <host>: text".
std::vector<std::string> LogCapture::lines() const {
  std::vector<std::string> out;
  for (const auto& l : recorder_->lines()) {
    if (l.exception) {
      out.push_back("exception: " + l.context + ": " + l.text);
      continue;
    }
    std::string name(LogTypeName(l.type));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    out.push_back(name + ": " + l.text);
  }
  return out;
}

std::size_t LogCapture::count(const std::string& prefix) const {
  std::size_t n = 0;
  for (const auto& l : lines())
    if (l.rfind(prefix, 0) == 0) ++n;
  return n;
}

FrameDriver::FrameDriver(Scheduler& s) : scheduler(s) {
  Time::Reset();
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
