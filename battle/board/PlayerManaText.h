#pragma once

#include <memory>

#include <boost/describe/class.hpp>

#include "battle/board/PlayerDataBinder.h"
#include "engine/Object.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {

// A side's mana as numbers: what can be spent over the gems. The local side
// shows its mana after reservations, the opponent's before them. Main
// thread only.
class PlayerManaText : public PlayerDataBinder {
 public:
  engine::Ref<engine::Text> _text;  // taken from this object when empty
  engine::Ref<engine::Text> _textDenominator;

  void BindToPlayer(const std::shared_ptr<ClientPlayer>& player) override;
  void UnbindFromPlayer(const std::shared_ptr<ClientPlayer>& player) override;
  void ChangeText();

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<ClientPlayer> _player;

 public:
  BOOST_DESCRIBE_CLASS(PlayerManaText, (PlayerDataBinder), (_text, _textDenominator), (), ())
};

}  // namespace Corvane
