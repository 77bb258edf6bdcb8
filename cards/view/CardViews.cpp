#include "cards/view/CardViews.h"

#include "cards/view/CardBehaviour.h"
#include "cards/view/CardDetail.h"
#include "cards/view/CardInspect.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"

namespace Corvane {

engine::Ref<CardBehaviour> CardViews::View(int32_t cardId) const {
  auto it = _views.find(cardId);
  return it == _views.end() ? engine::Ref<CardBehaviour>() : it->second;
}

engine::Ref<engine::Transform> CardViews::CardViewAttachment(int32_t cardId) const {
  engine::Ref<CardBehaviour> view = View(cardId);
  if (!view) return {};
  return view->_attachmentTransform ? view->_attachmentTransform
                                    : engine::Ref<engine::Transform>(&view->transform());
}

void CardViews::AddVFXToCard(int32_t cardId, engine::Ref<engine::ParticleSystem> effect) {
  if (engine::Ref<CardBehaviour> view = View(cardId); view && effect) view->AddVFXToCard(std::move(effect));
}

void CardViews::HideCardForPlay(int32_t cardId) {
  engine::Ref<CardBehaviour> view = View(cardId);
  if (!view) return;
  if (auto* detail = dynamic_cast<CardDetail*>(view.get())) detail->DisableCardGlow();
  view->SetVisible(false);
  view->DisableInteraction();
}

void CardViews::SetInspectAllowed(bool allowed) {
  if (_inspector) _inspector->SetCanShowInspect(allowed);
}

void CardViews::HideInspectTooltips() {
  if (_inspector) _inspector->HideAllTooltips();
}

}  // namespace Corvane
