#include "engine/PhaseHook.h"

#include "engine/Engine.h"

namespace engine {

bool PhaseHook::Attach() {
  Engine* e = Engine::current();
  if (!e) return false;
  if (engine_ == e && !alive_.expired()) return true;
  Detach();  // from an engine still alive below a newer one
  auto life = std::make_shared<int>(0);
  alive_ = life;
  engine_ = e;
  token_ = (e->*phase_).Add([run = run_, life] { run(); });
  return true;
}

void PhaseHook::Detach() {
  // While the token lives, so does the engine that holds the handler.
  if (!alive_.expired()) (engine_->*phase_).Remove(token_);
  engine_ = nullptr;
  token_ = {};
  alive_.reset();
}

}  // namespace engine
