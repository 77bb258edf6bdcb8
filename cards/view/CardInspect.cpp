#include "cards/view/CardInspect.h"

#include "battle/graphs/BBVariables.h"
#include "cards/view/BattleModeContext.h"
#include "cards/view/InspectBuilder.h"
#include "cards/view/InspectViewDialog.h"
#include "engine/TypeRegistration.h"

namespace Corvane {

std::map<int32_t, std::string>& CardInspect::Map() {
  static std::map<int32_t, std::string> map;
  return map;
}

const std::string* CardInspect::ModifiedDescription(int32_t livingId) {
  auto it = Map().find(livingId);
  return it == Map().end() ? nullptr : &it->second;
}

void CardInspect::AddModifiedDescription(int32_t livingId, std::string text) {
  Map().emplace(livingId, std::move(text));
}

void CardInspect::ClearModifiedDescriptions() { Map().clear(); }

void CardInspect::Awake() { Map().clear(); }

void CardInspect::OnDestroy() {
  Map().clear();
  HideAllTooltips();
  _destroyed = true;
}

void CardInspect::SetCanShowInspect(bool allowed) {
  _isActive = allowed;
  if (!allowed) HideAllTooltips();
}

void CardInspect::DisableInspect() {
  _isActive = false;
  HideAllTooltips();
}

void CardInspect::HideAllTooltips() {
  if (_destroyed) return;
  CleanUpCardInspect();
}

void CardInspect::CleanUpCardInspect() {
  if (_cardInspectView) _cardInspectView->Dismiss();
  _cardInspectView = {};
  _inspectingLivingId = -1;
}

engine::Routine CardInspect::ShowInspect(std::shared_ptr<BBVariables> variables, bool ownerIsLocalPlayer) {
  if (!variables) co_return;
  co_await ShowInspect(std::make_shared<BattleModeContext>(std::move(variables), ownerIsLocalPlayer));
}

engine::Routine CardInspect::ShowInspect(std::shared_ptr<BattleModeContext> ctx) {
  if (!_isActive || !BattleStarted || !ctx) co_return;
  CleanUpCardInspect();
  _inspectingLivingId = ctx->LivingId;
  engine::Ref<CardInspect> self(this);
  co_await InspectViewDialog::OpenRoutine(
      InspectBuilder::BattleModeCardInspect(ctx),
      [self](engine::Ref<InspectViewDialog> dialog) {
        if (self) self->_cardInspectView = dialog;
      },
      false);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::CardInspect, engine::Behaviour);
