#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace engine {
class Button;
}
namespace Harrowfen::Localization {
class HfnUiMeshText;
}

namespace Corvane::Scripts::UI::Teams::FriendlyDuel {

// The chat's challenge button: normal ("DuelRequest", interactable) until a
// challenge is made, pending ("DuelPending", not interactable) until the
// challenger refuses the switch to the standard mode or cancels matchmaking.
class DuelRequestButton : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> _button;
  engine::Ref<Harrowfen::Localization::HfnUiMeshText> _buttonName;
  std::string _requestDuelKey = "DuelRequest";
  std::string _duelRequestPendingKey = "DuelPending";

  void OnDuelRequested();
  void OnRequestCanceled();

 protected:
  void Start() override { SetState(true); }

 private:
  void SetState(bool normal);

  BOOST_DESCRIBE_CLASS(DuelRequestButton, (engine::Behaviour), (_button, _buttonName), (), ())
};

}  // namespace Corvane::Scripts::UI::Teams::FriendlyDuel
