/*
 * Answers pointer clicks by running one inspect coroutine at a time, with its handle serving as
 * the busy flag, and separately shows a panel on pointer release. The panel half samples
 * visibility at press and acts on that sample at release.
 */
#include "cards/view/TapToInspect.h"

#include "cards/view/BattleModeContext.h"
#include "cards/view/CardInspect.h"
#include "common/CardEnums.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"

namespace Corvane {

void TapToInspect::Initialize(engine::Ref<platform::graph::Blackboard> blackboard,
                              engine::Ref<CardInspect> inspector) {
  Blackboard = std::move(blackboard);
  if (!Inspector) Inspector = std::move(inspector);
}

void TapToInspect::OnPointerClick(bool hitObjectExists) {
  if (hitObjectExists) OnInspect();
}

void TapToInspect::OnInspect() {
  if (_showTooltipCoroutine) return;
  _showTooltipCoroutine = StartCoroutine(Tap());
  // A Tap that finishes inside StartCoroutine clears the handle before the assignment above stores
  // it again. Without this line the finished handle would block later taps.
  if (_showTooltipCoroutine && _showTooltipCoroutine.done()) _showTooltipCoroutine = {};
}

engine::Routine TapToInspect::Tap() {
  if (Blackboard && Inspector) {
    platform::graph::Variable* v = Blackboard->FindVariable("CardType");
    bool land = false;
    if (v) {
      if (const auto* t = v->As<SharedConstants::CardType>()) land = *t == SharedConstants::CardType::Land;
      // The variable may hold the enum or a plain int32_t, so both are tried; a missing one counts
      // as no land.
      if (const auto* i = v->As<int32_t>())
        land = *i == static_cast<int32_t>(SharedConstants::CardType::Land);
    }
    if (land) {
      auto ctx = std::make_shared<BattleModeContext>(*Blackboard, true);
      co_await Inspector->ShowInspect(ctx);
    }
  }
  _showTooltipCoroutine = {};
}

void UITooltip::OnPointerDown(engine::PointerEventData&) {
  _wasActive = _uiTooltip && _uiTooltip->activeInHierarchy();
}

void UITooltip::OnPointerUp(engine::PointerEventData&) {
  if (isActiveAndEnabled() && _uiTooltip && !_wasActive) _uiTooltip->SetActive(true);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::TapToInspect, engine::Behaviour);
ENGINE_TYPE(Corvane::UITooltip, engine::Behaviour, engine::IPointerDownHandler, engine::IPointerUpHandler);
