#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"

namespace Corvane {

class ClientPlayer;
class PlayerDataBinder;

// Binds a list of side widgets to one side in one call, in list order; a
// new binding first unbinds the old one. Main thread only.
class PlayerBinder : public engine::Behaviour {
 public:
  std::vector<engine::Ref<PlayerDataBinder>> _binders;

  void BindTheBinders(const std::shared_ptr<ClientPlayer>& player);
  void UnbindTheBinders();
  const std::shared_ptr<ClientPlayer>& Player() const { return _player; }

 private:
  std::shared_ptr<ClientPlayer> _player;
};

}  // namespace Corvane
