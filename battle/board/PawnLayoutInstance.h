#pragma once

#include "battle/board/PawnLayoutTweaker.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace Corvane {

// The battle scene's holder of the pawn tuning. Instance is the most
// recently created holder; destroying it clears Instance only when it is the
// current one. Main thread only.
class PawnLayoutInstance : public engine::Behaviour {
 public:
  engine::Ref<PawnLayoutTweaker> Prefs;
  static engine::Ref<PawnLayoutInstance> Instance() { return _instance; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<PawnLayoutInstance> _instance;
};

}  // namespace Corvane
