#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LogCaptureTestSupport.h"
#include "engine/Transform.h"

namespace engine::test {

// Ordered record of calls made by test behaviours ("A.Awake", "B.Update").
struct Trace {
  std::vector<std::string> calls;
  void Add(std::string s) { calls.push_back(std::move(s)); }
  void Clear() { calls.clear(); }
  // The entries that start with prefix.
  std::vector<std::string> Only(const std::string& prefix) const;
};
Trace& trace();

// A behaviour recording each life-cycle call under its object's name.
class Probe : public Behaviour {
 public:
  void Awake() override { Rec("Awake"); }
  void OnEnable() override { Rec("OnEnable"); }
  void Start() override { Rec("Start"); }
  void Update() override { Rec("Update"); }
  void LateUpdate() override { Rec("LateUpdate"); }
  void FixedUpdate() override { Rec("FixedUpdate"); }
  void OnDisable() override { Rec("OnDisable"); }
  void OnDestroy() override;
  void OnApplicationFocus(bool f) override { Rec(f ? "Focus(true)" : "Focus(false)"); }
  void OnApplicationPause(bool p) override { Rec(p ? "Pause(true)" : "Pause(false)"); }
  void OnApplicationQuit() override { Rec("Quit"); }
  void OnTransformChildrenChanged() override { Rec("ChildrenChanged"); }

  bool sawSceneLoadedOnDestroy = true;
  bool sawQuittingOnDestroy = false;

 protected:
  void Rec(const char* what) { trace().Add(name() + "." + what); }
};

// A new object named `name`, made a child of `parent` when one is given.
inline Ref<GameObject> MakeObject(const std::string& name, Transform* parent = nullptr) {
  auto g = GameObject::Create(name);
  if (parent) g->transform().SetParent(parent, false);
  return g;
}
inline Ref<GameObject> MakeObject(const std::string& name, const Ref<GameObject>& parent) {
  return MakeObject(name, parent ? &parent->transform() : nullptr);
}

// An engine on a virtual clock, a log sink and a clean trace.
class KernelTest {
 public:
  KernelTest();
  ~KernelTest();
  Engine& engine() { return *engine_; }
  VirtualClock& clock() { return *clock_; }
  LogCapture& log() { return log_; }
  void Frame(float dt = 0.02f) { engine_->StepFrame(dt); }
  void Frames(int n, float dt = 0.02f) { engine_->StepFrames(n, dt); }

 protected:
  void Restart(EngineConfig config);

 private:
  std::shared_ptr<VirtualClock> clock_;
  LogCapture log_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace engine::test
