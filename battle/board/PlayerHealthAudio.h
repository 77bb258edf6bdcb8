#pragma once

#include <cstdint>
#include <memory>

#include "battle/board/PlayerDataBinder.h"

namespace Corvane {

class ClientPlayer;

// Listens to one battle player's health changes for their sound, as one of
// the binders of the side's status. It plays nothing: the handler is where a
// health sound would go. The player is held weakly; binding another player
// first lets go of the one before, and the subscription ends with the
// component. Main thread only.
class PlayerHealthAudio : public PlayerDataBinder {
 public:
  void BindToPlayer(const std::shared_ptr<ClientPlayer>& player) override;
  // Lets go only when `player` is the bound one.
  void UnbindFromPlayer(const std::shared_ptr<ClientPlayer>& player) override;
  void PlayHealthChangeAudio(int32_t health);

  std::shared_ptr<ClientPlayer> Player() const { return _player.lock(); }

 protected:
  void OnDestroy() override;

 private:
  void Unsubscribe();

  std::weak_ptr<ClientPlayer> _player;

 public:
  BOOST_DESCRIBE_CLASS(PlayerHealthAudio, (PlayerDataBinder), (), (), ())
};

}  // namespace Corvane
