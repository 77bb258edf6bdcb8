#include "battle/scene/GameHistoryThumbnails.h"

#include <string>

#include "battle/link/ClientStateBehaviour.h"
#include "battle/state/ClientPlayer.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "platform/graph/Blackboard.h"

ENGINE_TYPE(Corvane::GameHistoryThumbnailBase, engine::Behaviour);
ENGINE_TYPE(Corvane::GameHistoryCombatThumbnail, Corvane::GameHistoryThumbnailBase);
ENGINE_TYPE(Corvane::GameHistoryPlayerTurnBeginThumbnail, Corvane::GameHistoryThumbnailBase);

namespace Corvane {

void GameHistoryThumbnailBase::CreateThumbnail(const engine::Ref<platform::graph::Blackboard>& blackboard) {
  if (!GameHistoryUiItem) GameHistoryUiItem = gameObject().GetComponent<GameHistoryUIItem>();
  _blackboard = blackboard;
  Draw();
}

engine::Color GameHistoryThumbnailBase::SideColor() const {
  const ClientStateBehaviour* hub = GameHistoryUiItem ? GameHistoryUiItem->ClientStateBehaviour : nullptr;
  const bool local =
      hub && hub->LocalPlayer() && GameHistoryUiItem->OriginPlayerLivingID == hub->LocalPlayer()->LivingID();
  return local ? _localBackgroundColor : _remoteBackgroundColor;
}

void GameHistoryThumbnailBase::TintFrame() {
  if (_foregroundImage) _foregroundImage->SetColor(SideColor());
}

void GameHistoryPlayerTurnBeginThumbnail::Draw() {
  const int32_t* turn = _blackboard ? _blackboard->GetValue<int32_t>("TurnNumber") : nullptr;
  if (_turnText) _turnText->SetText(turn ? std::to_string(*turn) : "");
  TintFrame();
}

}  // namespace Corvane
