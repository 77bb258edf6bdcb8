/*
 * Moves a single health-change subscription from player to player, using the weakly held player to
 * find the event to leave.
 */
#include "battle/board/PlayerHealthAudio.h"

#include "battle/state/ClientPlayer.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::PlayerHealthAudio, Corvane::PlayerDataBinder);

namespace Corvane {

void PlayerHealthAudio::BindToPlayer(const std::shared_ptr<ClientPlayer>& player) {
  // Must run before _player is overwritten, or the old player's event could no longer be reached.
  Unsubscribe();
  _player = player;
  if (player) player->OnHealthChanged.Add(this, &PlayerHealthAudio::PlayHealthChangeAudio);
}

void PlayerHealthAudio::UnbindFromPlayer(const std::shared_ptr<ClientPlayer>& player) {
  // A late unbind for an earlier side leaves the current subscription in place.
  if (!player || player != _player.lock()) return;
  Unsubscribe();
  _player.reset();
}

void PlayerHealthAudio::PlayHealthChangeAudio(int32_t) {}

void PlayerHealthAudio::OnDestroy() {
  Unsubscribe();
  _player.reset();
}

void PlayerHealthAudio::Unsubscribe() {
  if (std::shared_ptr<ClientPlayer> bound = _player.lock())
    bound->OnHealthChanged.Remove(this, &PlayerHealthAudio::PlayHealthChangeAudio);
}

}  // namespace Corvane
