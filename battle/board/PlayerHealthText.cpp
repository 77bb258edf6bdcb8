/*
 * Shows a hero's health as a number and keeps it current through the bound player's health event.
 * Binding writes the value at once; later changes go through ChangeText, which hands them to the
 * popup component when there is one and otherwise sets the text itself.
 */
#include "battle/board/PlayerHealthText.h"

#include <string>

#include "battle/board/Popup.h"
#include "battle/state/ClientPlayer.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

void PlayerHealthText::Awake() {
  _text = gameObject().GetComponent<engine::Text>();
  _healthVfx = gameObject().GetComponent<HealthPopup>();
  // Built on the UI text with no mesh renderer and not as power, so changes use the health
  // effects.
  _healthValueChangeVfx = std::make_shared<DeltaVFXChange>(_text, engine::Ref<engine::MeshRenderer>(), false);
  if (_healthVfx) _healthVfx->TypePopup = Popup::PopupType::ClientPlayer;
}

void PlayerHealthText::BindToPlayer(const std::shared_ptr<ClientPlayer>& player) {
  _player = player;
  if (!_player) return;
  if (_text) _text->SetText(std::to_string(_player->Health()));
  _player->OnHealthChanged.Add(this, &PlayerHealthText::ChangeText);
}

void PlayerHealthText::UnbindFromPlayer(const std::shared_ptr<ClientPlayer>& player) {
  if (player) player->OnHealthChanged.Remove(this, &PlayerHealthText::ChangeText);
}

void PlayerHealthText::OnDestroy() {
  if (_player) UnbindFromPlayer(_player);
}

void PlayerHealthText::ChangeText(int32_t val) {
  // The event carries the change, not the new total, which is read from the player.
  if (!_player || val == 0) return;
  if (_healthVfx) {
    _healthVfx->ChangeValue(val, _player->Health(), _healthValueChangeVfx, true);
  } else if (_text) {
    _text->SetText(std::to_string(_player->Health()));
  }
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::PlayerHealthText, Corvane::PlayerDataBinder);
ENGINE_TYPE(Corvane::OpponentHealthText, Corvane::PlayerHealthText);
