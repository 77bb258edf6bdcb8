#include "battle/board/Player.h"

#include <string>
#include <vector>

#include "app/Log.h"
#include "battle/board/DeckInspect.h"
#include "battle/board/Hand.h"
#include "battle/board/PawnLayout.h"
#include "battle/graphs/BBVariables.h"
#include "battle/scene/character/CharacterBehaviour.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPlayer.h"
#include "cards/view/CardBehaviour.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"

namespace Corvane {

bool Player::IsLocal() const { return !_clientPlayer || IsHubLocalPlayer(*_clientPlayer); }

engine::Vector3 Player::WorldPosition() const {
  return PortraitTrans ? PortraitTrans->position() : transform().position();
}

void Player::BindToPlayer(const std::shared_ptr<ClientPlayer>& player) { _clientPlayer = player; }

void Player::UnbindFromPlayer(const std::shared_ptr<ClientPlayer>& player) {
  Tolvar::Log::Assert(player == _clientPlayer, "Unbinding from player with a different PlayerBehaviour");
  if (player == _clientPlayer) _clientPlayer.reset();
}

void Player::OnDestroy() { _clientPlayer.reset(); }

void Player::MoveCardToHand(const std::shared_ptr<ClientCard>& drawnCard, engine::Ref<CardBehaviour> view) {
  if (Hand* hand = PlayerHand.get()) hand->AddCardToHand(drawnCard, std::move(view));
}

void Player::UpdateAttackerCallback(int32_t numberOfAttackingPawns, int32_t numberOfAttackingLegendaryPawns) {
  std::optional<std::string> legendary;
  if (numberOfAttackingLegendaryPawns >= 1) legendary = std::to_string(numberOfAttackingLegendaryPawns);
  OnAttackerUpdated(numberOfAttackingPawns, legendary);
}

void Player::ShowDeckTooltip() {
  if (_clientPlayer && !_clientPlayer->IsChoosing && DeckTooltip) DeckTooltip->ShowDeckInspect(true);
}

void Player::HideDeckTooltip() {
  if (DeckTooltip) DeckTooltip->ShowDeckInspect(false);
}

void Player::ToggleDeckTooltip() {
  if (DeckTooltip && DeckTooltip->IsActive()) {
    HideDeckTooltip();
  } else {
    ShowDeckTooltip();
  }
}

int32_t Player::GetNightmareCountCreatedByPlayer() const {
  if (!_clientPlayer) return 0;
  const std::shared_ptr<BBVariables> vars = _clientPlayer->GetBBVariables();
  if (!vars) return 0;
  std::shared_ptr<std::vector<int32_t>> list;
  if (!vars->TryGetValue("TargetNightmareCards", list) || !list) return 0;
  return static_cast<int32_t>(list->size());
}

void Player::CleanupHandsAndPawns() {
  if (PawnLayout* ground = PawnGround.get()) ground->UpdateAllPawnSlots(true);
  if (_clientPlayer) _clientPlayer->ResetAttackingPawns();
}

void Player::AddPointOfInterest(const engine::Ref<engine::Component>& target) {
  if (_characterBehaviour && target) _characterBehaviour->AddPointOfInterest(target);
}

void Player::RemovePointOfInterest(const engine::Ref<engine::Component>& target) {
  if (_characterBehaviour && target) _characterBehaviour->RemovePointOfInterest(target);
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::Player, Corvane::PlayerDataBinder);
