#pragma once

#include <boost/describe/class.hpp>

#include "engine/Event.h"
#include "engine/GameObject.h"
#include "progression/events/ModeSelectDialog.h"

namespace Corvane {
class TutorialDialog;
}

namespace Corvane::Scripts::UI::MainMenu {

// The training entry of the mode selection: the training dialog's templates
// for each layout and the border that marks it. TrainingClicked is the
// class-wide notice of a click on a training entry; the mode selection drops
// its handler when it closes.
class TutorialTrainingButton : public ::RunBasedEvents::ModeSelectMenuItem {
 public:
  engine::Ref<Corvane::TutorialDialog> _portraitDialog;
  engine::Ref<Corvane::TutorialDialog> _landscapeDialog;
  engine::Ref<engine::GameObject> _borderHighlight;

  static inline engine::Event<> TrainingClicked;

  BOOST_DESCRIBE_CLASS(TutorialTrainingButton, (::RunBasedEvents::ModeSelectMenuItem),
                       (_portraitDialog, _landscapeDialog, _borderHighlight), (), ())
};

}  // namespace Corvane::Scripts::UI::MainMenu
