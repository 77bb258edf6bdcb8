#pragma once

#include <string>

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"
#include "engine/routine/Routine.h"

namespace engine {
class Image;
}

namespace Corvane {

// Picks the load screen's background by where the player is going: the
// battle picture on the way to the battle scene, the main-menu picture on
// the way anywhere else; one picture set for both is simply shown. It looks
// once the application has its scene intent. Main thread only.
class SetLoadScreenBackground : public engine::Behaviour {
 public:
  std::string _battleSceneName = "BattleScene";
  engine::Ref<engine::Image> ImageToMainMenu;
  engine::Ref<engine::Image> ImageToBattleScene;

 protected:
  void Start() override;

 private:
  engine::Routine Choose();

  BOOST_DESCRIBE_CLASS(SetLoadScreenBackground, (engine::Behaviour), (ImageToMainMenu, ImageToBattleScene),
                       (), (_battleSceneName))
};

}  // namespace Corvane
