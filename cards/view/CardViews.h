#pragma once

#include <cstdint>
#include <unordered_map>

#include "battle/link/presentation/ICardViews.h"
#include "engine/Object.h"

namespace Corvane {

class CardBehaviour;
class CardInspect;

// The card views of a battle by living id, as the battle hub and the graph
// tasks reach them. Views are registered by whoever binds them (the card
// pools' owner) and read as absent once destroyed. Main thread only.
class CardViews final : public ICardViews {
 public:
  void Register(int32_t cardId, engine::Ref<CardBehaviour> view) { _views[cardId] = std::move(view); }
  void Unregister(int32_t cardId) { _views.erase(cardId); }
  engine::Ref<CardBehaviour> View(int32_t cardId) const;
  void SetInspector(engine::Ref<CardInspect> inspector) { _inspector = std::move(inspector); }

  engine::Ref<engine::Transform> CardViewAttachment(int32_t cardId) const override;
  void AddVFXToCard(int32_t cardId, engine::Ref<engine::ParticleSystem> effect) override;
  void HideCardForPlay(int32_t cardId) override;
  void SetInspectAllowed(bool allowed) override;
  void HideInspectTooltips() override;

 private:
  std::unordered_map<int32_t, engine::Ref<CardBehaviour>> _views;
  engine::Ref<CardInspect> _inspector;
};

}  // namespace Corvane
