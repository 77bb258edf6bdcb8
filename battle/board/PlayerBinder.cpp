/*
 * Hands one battle side to a list of widgets and remembers it, so that unbinding passes them the
 * same object binding did.
 */
#include "battle/board/PlayerBinder.h"

#include "battle/board/PlayerDataBinder.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/state/ClientPlayer.h"
#include "engine/TypeRegistration.h"

namespace Corvane {

bool PlayerDataBinder::IsHubLocalPlayer(const ClientPlayer& player) {
  const ClientStateBehaviour* hub = player.ClientState().get();
  // Compares object identity, so a different object for the same side doesn't count as local.
  return hub && hub->LocalPlayer().get() == &player;
}

void PlayerBinder::BindTheBinders(const std::shared_ptr<ClientPlayer>& player) {
  if (_player) UnbindTheBinders();
  for (const auto& binder : _binders)
    if (binder) binder->BindToPlayer(player);
  // After a null bind this stays empty, so a later unbind returns early without calling the
  // binders.
  _player = player;
}

void PlayerBinder::UnbindTheBinders() {
  if (!_player) return;
  for (const auto& binder : _binders)
    if (binder) binder->UnbindFromPlayer(_player);
  _player.reset();
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::PlayerDataBinder, engine::Behaviour);
ENGINE_TYPE(Corvane::PlayerBinder, engine::Behaviour);
