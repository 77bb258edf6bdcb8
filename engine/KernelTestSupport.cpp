/*
 * Sets up and tears down the engine around a kernel test and keeps the shared trace in which Probe
 * records its calls.
 */
#include "engine/KernelTestSupport.h"

#include "engine/Application.h"
#include "engine/Scene.h"

namespace engine::test {

std::vector<std::string> Trace::Only(const std::string& prefix) const {
  std::vector<std::string> out;
  // Searching backwards from position 0 can match only at the start, so "A." does not pick
  // "BA.Awake".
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

KernelTest::KernelTest() {
  Application::Reset();
  trace().Clear();
  Restart({});
}

KernelTest::~KernelTest() {
  engine_.reset();
  Application::Reset();
  trace().Clear();
}

void KernelTest::Restart(EngineConfig config) {
  // The old engine is destroyed before the new one is built, so the two do not overlap.
  engine_.reset();
  clock_ = std::make_shared<VirtualClock>();
  config.clock = clock_;
  engine_ = std::make_unique<Engine>(std::move(config));
  Application::SetQuitting(false);
}

}  // namespace engine::test
