/*
 * Prepares a card's face for the place it is shown in. Both contexts give it its parent's layer
 * and the normal material effect; the battle context also reads the card's ids from its variables
 * and remembers the face. The description check works on that remembered face, so it does nothing
 * before Apply.
 */
#include "cards/view/BattleModeContext.h"

#include "battle/protocol/BBVariables.h"
#include "cards/view/CardDetail.h"
#include "cards/view/SwapModelFrame.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {
void TakeParentLayer(CardDetail& detail) {
  if (engine::Transform* parent = detail.transform().parent())
    detail.gameObject().SetLayer(parent->gameObject().layer());
}
}  // namespace

engine::Routine OwnedCardContext::Apply(engine::Ref<CardDetail> detail) {
  if (!detail) co_return;
  TakeParentLayer(*detail);
  detail->ApplyEffectsOnCard(GameConstants::MaterialEffectType::Normal);
}

BattleModeContext::BattleModeContext(std::shared_ptr<BBVariables> variables, bool ownerIsLocalPlayer)
    : OwnerIsLocalPlayer(ownerIsLocalPlayer), _bbVariables(std::move(variables)) {
  // A null map becomes an empty one, so the lookups below need no null check.
  if (!_bbVariables) _bbVariables = std::make_shared<BBVariables>();
  std::string text;
  // CardID wins over ID: with "a1" and "b2" the card id is "a1", and ID is not read.
  if (_bbVariables->TryGetValue<std::string>("CardID", text) ||
      _bbVariables->TryGetValue<std::string>("ID", text)) {
    _cardId = text;
  }
  if (_bbVariables->TryGetValue<std::string>("VariantId", text)) _variant = text;
  int32_t id = 0;
  if (_bbVariables->TryGetValue<int32_t>("LivingID", id)) LivingId = id;
}

std::shared_ptr<BBVariables> BattleModeContext::CopyBlackboard(
    const platform::graph::Blackboard& blackboard) {
  auto map = std::make_shared<BBVariables>();
  for (const auto& v : blackboard.variables()) {
    if (v) map->SetValue(v->name(), v->value());
  }
  return map;
}

engine::Routine BattleModeContext::Apply(engine::Ref<CardDetail> detail) {
  // Stored before the null check, so applying to a null face also forgets the previous one.
  _detail = detail;
  if (!detail) co_return;
  TakeParentLayer(*detail);
  detail->ApplyEffectsOnCard(GameConstants::MaterialEffectType::Normal);
}

void BattleModeContext::CheckAndApplyBattleModeDescription() {
  if (!_detail) return;
  if (!_detail->OverwriteDescriptionIfModified(LivingId)) return;
  // Runs after the overwrite, because the frame is chosen by whether the new description is empty.
  if (_detail->CardFrame)
    _detail->CardFrame->SwitchCardFrame(_detail->Description().empty(), false, false, true);
}

}  // namespace Corvane
