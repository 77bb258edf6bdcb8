/*
 * Turns a tap on the covering area into a call that closes one kind of battle tooltip, then takes
 * the area itself out of play.
 */
#include "cards/view/WRTooltipCollider.h"

#include "battle/input/BattleUIController.h"
#include "battle/input/WayriderHover.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/physics/BoxCollider.h"

namespace Corvane {

void WRTooltipCollider::Awake() { _collider = gameObject().GetComponent<engine::BoxCollider>(); }

void WRTooltipCollider::OnPointerClick(engine::PointerEventData&) {
  if (Controller) {
    // The filter goes by dynamic type, so a pawn's tooltip open at the same time stays.
    Controller->CloseTooltipsOfType(
        [](const Battle::IBattleTooltip& t) { return dynamic_cast<const WayriderHover*>(&t) != nullptr; });
  }
  if (_collider) _collider->SetEnabled(false);
  gameObject().SetActive(false);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::WRTooltipCollider, engine::Behaviour);
