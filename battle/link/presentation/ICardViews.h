#pragma once

#include <cstdint>

#include "engine/Object.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Corvane {

// The cards' views and the battle's card inspector. Cards are named by
// living id.
//
// Callers: the battle hub (play requests, phase changes, interactables, the
// rejoin replay) and the graph tasks that attach effects to cards. Main
// thread only.
class ICardViews {
 public:
  virtual ~ICardViews() = default;

  // The transform under which the card's view attaches effects; absent
  // while the card has no view (or its view is gone).
  virtual engine::Ref<engine::Transform> CardViewAttachment(int32_t cardId) const = 0;
  // The card's view keeps the effect (made under its attachment) and lets
  // it go with the view; an absent effect is ignored.
  virtual void AddVFXToCard(int32_t cardId, engine::Ref<engine::ParticleSystem> effect) = 0;
  // The card being played hides its face and stops taking taps, drags,
  // hover and glow until the server answers.
  virtual void HideCardForPlay(int32_t cardId) = 0;
  // The inspector may (true) or may not (false) open; forbidding closes it.
  virtual void SetInspectAllowed(bool allowed) = 0;
  // Every inspect tooltip closes (a phase change).
  virtual void HideInspectTooltips() = 0;
};

}  // namespace Corvane
