#pragma once

#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/MetaGameEnums.h"
#include "engine/Behaviour.h"
#include "engine/SceneRegistry.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/EventInterfaces.h"
#include "ui/DialogStack.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class TextGraphic;
}  // namespace engine

namespace RunBasedEvents {
class ModeSelectDialog;
}

namespace Corvane {

class GameplayNue;
class TutorialMenuItem;

// The training dialog: its entries start tutorial battles, one match request
// at a time.
class TutorialDialog : public Tolvar::DialogStack::Dialog {
 public:
  engine::Ref<engine::Canvas> _canvas;
  // The dialog's close control: it calls DismissAll.
  engine::Ref<engine::Button> _closeButton;
  std::vector<engine::Ref<TutorialMenuItem>> _tutorials;
  std::vector<SharedConstants::MatchType> _tutorialTypes = {
      SharedConstants::MatchType::NUE1,      SharedConstants::MatchType::NUE2,
      SharedConstants::MatchType::TUTORIAL1, SharedConstants::MatchType::TUTORIAL2,
      SharedConstants::MatchType::TUTORIAL3, SharedConstants::MatchType::TUTORIAL4,
      SharedConstants::MatchType::TUTORIAL5};

  // Without a hero id, the selected deck's hero and id are used; a deck
  // lookup that fails shows "cannotReachInternet" and starts nothing.
  engine::Routine StartTutorial(SharedConstants::MatchType type, std::string wayrider);
  bool isTutorial(SharedConstants::MatchType type) const;
  std::vector<SharedConstants::MatchType> GetTutorialTypes() const;
  // The close control: reports the finished tutorial once, then clears the
  // dialog stack.
  void DismissAll();
  bool RequestRunning() const { return _requestMatch.running(); }
  // On the template: the open copy, on the application's dialog stack with
  // the blurred background; none without a stack.
  engine::Ref<TutorialDialog> Show() const;
  void SetDialogCamera(const engine::Ref<engine::Camera>& camera) override;

  BOOST_DESCRIBE_CLASS(TutorialDialog, (Tolvar::DialogStack::Dialog),
                       (_canvas, _closeButton, _tutorials, _tutorialTypes), (), ())

 protected:
  void Awake() override;

 private:
  engine::Routine RequestMatch(SharedConstants::MatchType type, std::string wayrider, std::string deckId);
  engine::RoutineHandle _requestMatch;
};

// One entry of the training dialog: shows whether its match is done and
// starts it when the button on its object is pressed.
class TutorialMenuItem : public engine::Behaviour {
 public:
  SharedConstants::MatchType _matchType = SharedConstants::MatchType::Default;
  std::string _playerWayrider;
  engine::Ref<TutorialDialog> _menu;
  engine::Ref<engine::GameObject> _rewardParent;
  engine::Ref<engine::GameObject> _completedParent;

  SharedConstants::MatchType MatchType() const { return _matchType; }
  void Refresh();
  void SelectTutorial();
  BOOST_DESCRIBE_CLASS(TutorialMenuItem, (engine::Behaviour),
                       (_matchType, _playerWayrider, _menu, _rewardParent, _completedParent), (), ())

 protected:
  void Awake() override;
  void Start() override;
};

// The intro slide show that leads a new player into the first tutorial
// battle: each slide stays _timeToSkip seconds or until a tap on its surface;
// past the last slide the first tutorial battle starts, once. A slide's
// narrator line is shown anew (its text enabled again), so that the relays
// on the narrator's texts report each line.
class NueIntro : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  struct Slide {
    engine::Ref<engine::GameObject> BackgroundImage;
    // A localisation key; empty hides the narrator.
    std::string NarratorMessage;
    BOOST_DESCRIBE_CLASS(Slide, (), (BackgroundImage, NarratorMessage), (), ())
  };
  std::vector<Slide> _slides;
  engine::Ref<engine::GameObject> _narratorContainer;
  engine::Ref<engine::TextGraphic> _narratorText;
  float _timeToSkip = 5.0f;
  // The slide the development command shows, counting from 1.
  int32_t _slideToTest = 1;

  void OnTap();
  void OnPointerClick(engine::PointerEventData&) override { OnTap(); }
  // Development command: shows slide _slideToTest with its message; a
  // number outside the slides shows nothing and logs one error.
  void TestSlide();
  int32_t SlideIndex() const { return _slideIndex; }
  // The narrator's line as shown, empty while the narrator is hidden.
  std::string ShownLine() const;
  bool LoadingNue() const { return _loadingNue; }
  BOOST_DESCRIBE_CLASS(NueIntro, (engine::Behaviour),
                       (_slides, _narratorContainer, _narratorText, _timeToSkip, _slideToTest), (), ())

 protected:
  void Start() override;

 private:
  void ShowNextSlide(bool advance);
  engine::Routine SlideTimer();
  void GoToNue();
  int32_t _slideIndex = 0;
  int32_t _previousIndex = 0;
  engine::RoutineHandle _timer;
  bool _loadingNue = false;
  // Looked up every frame by the scripted player of the road.
  engine::SceneRegistry<NueIntro> _registered{this};
};

// Shown in a tutorial battle only once the player may quit it.
class HideDuringNUE : public engine::Behaviour {
 public:
  BOOST_DESCRIBE_CLASS(HideDuringNUE, (engine::Behaviour), (), (), ())

 protected:
  void Start() override;
};

// The tap surface of a tutorial battle's hints.
class TapToContinueNue : public engine::Behaviour {
 public:
  engine::Ref<GameplayNue> _gameplayNue;
  void OnTap();
  BOOST_DESCRIBE_CLASS(TapToContinueNue, (engine::Behaviour), (_gameplayNue), (), ())
};

// Reports the localisation key of its object's narrator text to the
// tutorial's step reports each time it is enabled.
class NarratorStepRelay : public engine::Behaviour {
 public:
  BOOST_DESCRIBE_CLASS(NarratorStepRelay, (engine::Behaviour), (), (), ())

 protected:
  void OnEnable() override;
};

// Adds a NarratorStepRelay to every localised text below it that has none.
class NarratorStepRelayDistributor : public engine::Behaviour {
 public:
  BOOST_DESCRIBE_CLASS(NarratorStepRelayDistributor, (engine::Behaviour), (), (), ())

 protected:
  void Awake() override;
};

// The main menu's training banner: in training mode it shows the player's
// training progress ("completed/5"); a click opens the mode selection in
// landscape and the training dialog in portrait.
class TrainingModeBannerButton : public engine::Behaviour {
 public:
  engine::Ref<engine::TextGraphic> _progress;
  engine::Ref<TutorialDialog> _trainingYardDialog;
  engine::Ref<RunBasedEvents::ModeSelectDialog> _modeSelectDialog;
  void UpdateProgress();
  void OnClicked();
  BOOST_DESCRIBE_CLASS(TrainingModeBannerButton, (engine::Behaviour),
                       (_progress, _trainingYardDialog, _modeSelectDialog), (), ())

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Subscribe();
  static engine::Routine UpdateRoutine(engine::Ref<TrainingModeBannerButton> self);
};

}  // namespace Corvane
