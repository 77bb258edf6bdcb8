#pragma once

#include <memory>
#include <string>

#include "battle/board/PlayerDataBinder.h"

namespace engine {
class TextGraphic;
}

namespace Corvane {

// A battle label that keeps one player's styled display name: written when
// bound and again on each of the player's display-name changes until
// unbound. The label is the text on the same object. Main thread only.
class PlayerDisplayName : public PlayerDataBinder {
 public:
  void BindToPlayer(const std::shared_ptr<ClientPlayer>& player) override;
  void UnbindFromPlayer(const std::shared_ptr<ClientPlayer>& player) override;
  void ChangeDisplayName(const std::string& displayName, bool isDeveloper, bool isBetaUser);

 private:
  engine::Ref<engine::TextGraphic> _text;
};

}  // namespace Corvane
