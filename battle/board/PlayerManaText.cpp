/*
 * Writes a player's mana as two numbers and rewrites both on each mana event. Binding fills them
 * once before it subscribes, so they are right before the first change.
 */
#include "battle/board/PlayerManaText.h"

#include <string>

#include "battle/state/ClientPlayer.h"
#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

void PlayerManaText::BindToPlayer(const std::shared_ptr<ClientPlayer>& player) {
  _player = player;
  if (!_player) return;
  ChangeText();
  _player->Mana().OnManaChanged.Add(this, &PlayerManaText::ChangeText);
}

void PlayerManaText::UnbindFromPlayer(const std::shared_ptr<ClientPlayer>& player) {
  if (player) player->Mana().OnManaChanged.Remove(this, &PlayerManaText::ChangeText);
}

void PlayerManaText::OnDestroy() {
  if (_player) UnbindFromPlayer(_player);
}

void PlayerManaText::ChangeText() {
  if (!_player) return;
  // Looked up on first use, so a text assigned beforehand is kept.
  if (!_text) _text = gameObject().GetComponent<engine::Text>();
  const ClientMana& mana = _player->Mana();
  // The hub decides which side is local, and it is asked again on each change.
  const int32_t shown = IsHubLocalPlayer(*_player) ? mana.Available() : mana.Unreserved();
  if (_text) _text->SetText(std::to_string(shown));
  if (_textDenominator) _textDenominator->SetText(std::to_string(mana.Gems()));
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::PlayerManaText, Corvane::PlayerDataBinder);
