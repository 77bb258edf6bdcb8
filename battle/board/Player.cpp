#include "battle/board/Player.h"

#include <string>
#include <vector>

#include "app/Log.h"
#include "battle/board/ArtifactLayout.h"
#include "battle/board/DeckInspect.h"
#include "battle/board/Hand.h"
#include "battle/board/PawnLayout.h"
#include "battle/graphs/BBVariables.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/scene/AuraUIHandler.h"
#include "battle/scene/AuraWidgets.h"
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

engine::Ref<engine::Transform> Player::HeroPowerAnchor() const {
  const IAuraUI* widget = AuraUIHandler ? AuraUIHandler->CurrAuraUI : nullptr;
  if (!widget) return PlayerVfxTarget;
  if (engine::Ref<engine::Behaviour> drag = widget->AuraDrag())
    return engine::Ref<engine::Transform>(&drag->transform());
  return widget->ResetPosition();
}

void Player::BindToPlayer(const std::shared_ptr<ClientPlayer>& player) {
  DetachMana();
  _clientPlayer = player;
  if (!_clientPlayer) return;
  _clientPlayer->Mana().OnManaChanged.Add(this, &Player::OnManaChanged);
  _clientPlayer->Mana().OnStandardManaChanged.Add(this, &Player::OnStandardManaChanged);
}

void Player::UnbindFromPlayer(const std::shared_ptr<ClientPlayer>& player) {
  Tolvar::Log::Assert(player == _clientPlayer, "Unbinding from player with a different PlayerBehaviour");
  if (player != _clientPlayer) return;
  DetachMana();
  _clientPlayer.reset();
}

void Player::DetachMana() {
  if (!_clientPlayer) return;
  _clientPlayer->Mana().OnManaChanged.Remove(this, &Player::OnManaChanged);
  _clientPlayer->Mana().OnStandardManaChanged.Remove(this, &Player::OnStandardManaChanged);
}

void Player::OnDestroy() {
  DetachMana();
  _clientPlayer.reset();
}

Player::GlowCase Player::CardGlowCase() const {
  if (!_clientPlayer || !IsLocal()) return GlowCase::None;
  const engine::Ref<ClientStateBehaviour> hub = _clientPlayer->ClientState();
  if (!hub) return GlowCase::None;
  const bool boardEnabled = hub->ActivePlayersBoardEnabled;
  if (_clientPlayer->IsActivePlayer && boardEnabled &&
      hub->MainPhase() != SharedConstants::MainStatePhase::Defense)
    return GlowCase::OwnTurn;
  if (!_clientPlayer->IsActivePlayer && !boardEnabled) return GlowCase::Waiting;
  return GlowCase::None;
}

void Player::EnableCardGlow() {
  if (CardGlowCase() == GlowCase::None || _clientPlayer->IsChoosing) return;
  if (Hand* hand = PlayerHand.get()) hand->UpdateCardGlow();
}

void Player::DisableCardGlow() {
  if (!IsLocal()) return;
  if (Hand* hand = PlayerHand.get()) hand->DisableCardGlow();
}

void Player::EnableArtifactGlow() {
  if (CardGlowCase() != GlowCase::OwnTurn) return;
  if (ArtifactLayout* row = Artifacts.get()) row->EnableArtifactGlow();
}

void Player::DisableArtifactGlow() {
  if (!IsLocal()) return;
  if (ArtifactLayout* row = Artifacts.get()) row->DisableArtifactGlow();
}

void Player::ToggleArtifactInteraction(bool activate) {
  if (!_clientPlayer || !IsLocal()) return;
  if (const engine::Ref<ClientStateBehaviour> hub = _clientPlayer->ClientState())
    hub->SetCanActivateArtifacts(activate);
}

void Player::OnManaChanged() {
  if (CardGlowCase() != GlowCase::OwnTurn || _clientPlayer->IsChoosing) return;
  if (Hand* hand = PlayerHand.get()) hand->UpdateCardGlow();
}

ReactionPlayer::Events Player::ManaReaction(int32_t amountChanged, int32_t unreserved, bool local) {
  using E = ReactionPlayer::Events;
  if (amountChanged >= 1) return local ? E::ManaPlus : E::OpponentManaPlus;
  if (unreserved < 1) return local ? E::ManaEmpty : E::OpponentManaEmpty;
  return local ? E::ManaUsed : E::OpponentManaUsed;
}

void Player::OnStandardManaChanged(int32_t amountChanged) {
  ReactionPlayer* reactions = ReactionPlayer::Current().get();
  if (!reactions || !_clientPlayer) return;
  reactions->TriggerEvent(ManaReaction(amountChanged, _clientPlayer->Mana().Unreserved(), IsLocal()));
}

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
