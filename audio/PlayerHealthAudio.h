#pragma once

#include <cstdint>
#include <memory>

#include "engine/Behaviour.h"

namespace Corvane {

class ClientPlayer;

// Listens to one battle player's health changes for their sound. It plays
// nothing yet: the handler is where a health sound would go. The player is
// held weakly; binding another player first lets go of the one before, and
// the subscription ends with the component. Main thread only.
class PlayerHealthAudio : public engine::Behaviour {
 public:
  void BindToPlayer(const std::shared_ptr<ClientPlayer>& player);
  // Lets go only when `player` is the bound one.
  void UnbindFromPlayer(const std::shared_ptr<ClientPlayer>& player);
  void PlayHealthChangeAudio(int32_t health);

  std::shared_ptr<ClientPlayer> Player() const { return _player.lock(); }

 protected:
  void OnDestroy() override;

 private:
  void Unsubscribe();

  std::weak_ptr<ClientPlayer> _player;
};

}  // namespace Corvane
