#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "common/UnixTimeConverter.h"
#include "engine/Behaviour.h"

namespace engine {
class Button;
class Image;
class Sprite;
class TextGraphic;
}  // namespace engine

namespace Corvane::UI::Teams {

// The row of an open friendly duel: the challenger's name (as typed, styled
// for developers and beta users), portrait and the time of the challenge;
// its battle button takes the duel up through the chat's duel controller.
class TeamsChatDuelRequestUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> _battleButton;
  engine::Ref<engine::TextGraphic> _username, _duelTimestamp;
  engine::Ref<engine::Image> _wayrderIcon;
  std::string _requestDuelId;

  void Configure(const std::string& duelId, const std::string& username,
                 engine::Ref<engine::Sprite> wayriderPortrait, DateTime timeStamp, bool developer,
                 bool betaUser);
  void OnBattleButton();

 protected:
  void Start() override;

 private:
  BOOST_DESCRIBE_CLASS(TeamsChatDuelRequestUI, (engine::Behaviour),
                       (_battleButton, _username, _duelTimestamp, _wayrderIcon), (), ())
};

}  // namespace Corvane::UI::Teams
