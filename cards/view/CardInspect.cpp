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

void CardInspect::SetModifiedDescription(int32_t livingId, std::string text) {
  Map().insert_or_assign(livingId, std::move(text));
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
  auto ctx = std::make_shared<BattleModeContext>(std::move(variables), ownerIsLocalPlayer);
  co_await ShowInspect(ctx);
}

engine::Routine CardInspect::ShowInspect(std::shared_ptr<BattleModeContext> ctx) {
  if (!_isActive || !BattleStarted || !ctx) co_return;
  CleanUpCardInspect();
  _inspectingLivingId = ctx->LivingId;
  engine::Ref<CardInspect> self(this);
  // Named first: g++ 12 destroys a capturing lambda made inside a co_await
  // expression twice (engine/routine/Routine.h).
  std::function<void(engine::Ref<InspectViewDialog>)> keep = [self](engine::Ref<InspectViewDialog> dialog) {
    if (self) self->_cardInspectView = dialog;
  };
  std::shared_ptr<IInspectContext> recipe = InspectBuilder::BattleModeCardInspect(ctx);
  co_await InspectViewDialog::OpenRoutine(recipe, keep, false);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::CardInspect, engine::Behaviour);
