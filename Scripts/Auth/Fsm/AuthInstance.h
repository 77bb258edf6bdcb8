#pragma once

#include <string>
#include <string_view>

#include "common/Format.h"
#include "common/Log.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace Corvane::Auth::Fsm {

// A component of which one lives at a time: the first made becomes Instance,
// moves to the scene root and survives scene loads; a later one logs the
// engine warning "Found extra instance of {0}, removing." and destroys its
// own scene object. T names itself for the warning with kInstanceName.
template <class T>
class AuthInstance : public engine::Behaviour {
 public:
  static engine::Ref<T> Instance() { return _instance; }

 protected:
  void Awake() override {
    if (!_instance) {
      _instance = engine::Ref<T>(static_cast<T*>(this));
      transform().SetParent(nullptr);
      engine::DontDestroyOnLoad(engine::Ref<engine::GameObject>(&gameObject()));
      return;
    }
    if (_instance.get() == this) return;
    Tolvar::Log::Warn(
        "Auth", Corvane::Format("Found extra instance of {0}, removing.", std::string(T::kInstanceName)));
    engine::Destroy(engine::Ref<engine::GameObject>(&gameObject()));
  }

 private:
  static inline engine::Ref<T> _instance;
};

}  // namespace Corvane::Auth::Fsm
