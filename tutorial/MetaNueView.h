#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "battle/protocol/messages/Note.h"
#include "common/MetaGameEnums.h"
#include "engine/Behaviour.h"
#include "engine/SceneRegistry.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"

namespace engine {
class Camera;
class PlayableDirector;
class Canvas;
class GameObject;
class TextGraphic;
}  // namespace engine

namespace Corvane::Scripts::Video {
class VideoDialog;
}

namespace Corvane {

class MetaNue;
class PointerNue;

// One speech panel of the menu tutorial's view, as its three settings.
struct MetaNuePanel {
  engine::Ref<PointerNue> Container;
  engine::Ref<engine::TextGraphic> Text;
  engine::Ref<engine::GameObject> Chevrons;
};

// The menu tutorial's view on the menu hub: shows each note of the engine as
// a speech panel (guide, caption, plain message, hero) or as a pointer that
// follows the registered target of its location or item, waits for a tap
// on a note that asks for one (a tap before WaitToTapDelay does nothing) and
// turns the tap into the engine's Advance. A note of a style it has no panel
// or pointer for is refused with std::out_of_range and nothing of it shows.
// Main thread only.
class MetaNueView : public engine::Behaviour {
 public:
  engine::Ref<engine::Canvas> Canvas;
  // The four speech panels: hero (style Pyrelle), guide (Brakkel), plain
  // message (Text) and caption (Speech); each a pointer widget that follows
  // its location's target, its text and its chevrons.
  engine::Ref<PointerNue> _wayriderContainer, _narratorContainer, _tutorialMessageContainer,
      _narratorCaptionContainer;
  engine::Ref<engine::TextGraphic> _wayriderText, _narratorText, _tutorialMessageText, _narratorCaptionText;
  engine::Ref<engine::GameObject> _wayriderChevrons, _narratorChevrons, _tutorialMessageChevrons,
      _narratorCaptionChevrons;
  engine::Ref<engine::GameObject> _raycastBlocker;
  engine::Ref<engine::GameObject> _metaNueCamera;
  // The hero montage's video, shown by a jump to WayriderMontageVideo.
  engine::Ref<Scripts::Video::VideoDialog> _videoDialog;
  // The guide character's first intro sequence (a jump to OrloTalking1).
  engine::Ref<engine::PlayableDirector> _orloIntroDirector1;
  // Seconds before the first sequence's end at which the screen context
  // returns to Main.
  float _cardExplosionTimeOffset = 0.75f;
  // The guide character's second intro sequence (a jump to OrloTalking2):
  // its timeline, model, camera and intro speech panel.
  engine::Ref<engine::PlayableDirector> _orloIntroDirector2;
  engine::Ref<engine::GameObject> _orloNue;
  engine::Ref<engine::Camera> _OrloNueCamera;
  engine::Ref<engine::GameObject> _narratorContainerIntro;
  // Seconds before the sequence's end at which the main menu comes in.
  float _mainMenuEnterTimeOffset = 1.0f;
  // Seconds after the hero selection opens before the guide is hidden.
  float _orloDisappearTime = 1.0f;
  float WaitToTapDelay = 0.5f;

  void ReceiveNote(const Note& note);
  void ClearAllNotes();
  void RegisterItem(const std::string& id);
  void RegisterLocation(Note::PointerLocation location);
  void UnregisterLocation(Note::PointerLocation location);
  void TapToContinue();

  const std::vector<engine::Ref<PointerNue>>& PointerNues() const { return _pointerNues; }
  const std::string& PreviousVoiceLine() const { return _previousVoLine; }
  // Voice lines played, oldest first.
  const std::vector<std::string>& PlayedVoiceLines() const { return _played; }

  // A sequence (an intro or the hero montage) is playing: clearing the
  // notes keeps the tutorial camera on.
  bool InNueSequence() const { return _inNueSequence; }
  // The panel a note style shows in; none for a style without a panel.
  std::optional<MetaNuePanel> PanelFor(Note::StyleType style) const;

  BOOST_DESCRIBE_CLASS(MetaNueView, (engine::Behaviour),
                       (Canvas, _wayriderContainer, _narratorContainer, _tutorialMessageContainer,
                        _narratorCaptionContainer, _wayriderText, _narratorText, _tutorialMessageText,
                        _narratorCaptionText, _wayriderChevrons, _narratorChevrons, _tutorialMessageChevrons,
                        _narratorCaptionChevrons, _raycastBlocker, _metaNueCamera, _videoDialog,
                        _orloIntroDirector1, _cardExplosionTimeOffset, _orloIntroDirector2, _orloNue,
                        _OrloNueCamera, _narratorContainerIntro, _mainMenuEnterTimeOffset, _orloDisappearTime,
                        WaitToTapDelay),
                       (), ())

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Place(PointerNue& pointer);
  engine::Routine WaitForClick();
  void StopTapWait();
  void PlayWayriderMontage();
  engine::Routine PlayWayriderMontageInternal();
  engine::Routine PlayOrloSequenceOne();
  engine::Routine PlayOrloSequenceTwo();

  engine::Ref<MetaNue> _engine;
  std::vector<engine::Ref<PointerNue>> _pointerNues;
  std::map<std::string, engine::Ref<PointerNue>> _guidNotes;
  std::map<Note::PointerLocation, engine::Ref<PointerNue>> _locationNotes;
  engine::RoutineHandle _waitForClickRoutine;
  bool _sendClickEvent = false;
  bool _inNueSequence = false;
  engine::RoutineHandle _montage;
  std::string _previousVoLine;
  std::vector<std::string> _played;
  // Looked up every frame by the scripted player of the road.
  engine::SceneRegistry<MetaNueView> _registered{this};
};

// Sets the tutorial's context while its scene object is enabled, when the
// player's tags allow it.
class GameobjectContext : public engine::Behaviour {
 public:
  SharedConstants::MenuContext _contextToTrigger = SharedConstants::MenuContext::None;
  bool _isDialogContext = false;
  std::string _requireHasTag;
  std::string _requireMissingTag;
  float _contextSwitchDelay = 0.0f;
  bool _resumeLastContextOnDisable = false;

  bool Allowed() const;
  BOOST_DESCRIBE_CLASS(GameobjectContext, (engine::Behaviour),
                       (_contextToTrigger, _isDialogContext, _requireHasTag, _requireMissingTag,
                        _contextSwitchDelay, _resumeLastContextOnDisable),
                       (), ())

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine TriggerLater();
  void Trigger();
  SharedConstants::MenuContext _prevContext = SharedConstants::MenuContext::None;
};

// Maps the dialog stack's dialogs to the tutorial's dialog contexts.
class MetaNueDialogListener : public engine::Behaviour {
 public:
  struct MetaContextMatch {
    std::string Source;
    SharedConstants::MenuContext Context = SharedConstants::MenuContext::None;
    BOOST_DESCRIBE_CLASS(MetaContextMatch, (), (Source, Context), (), ())
  };
  std::vector<MetaContextMatch> Map;
  // A dialog change: none, or the name of the dialog now on top.
  void OnDialogChange(const std::string* name);
  BOOST_DESCRIBE_CLASS(MetaNueDialogListener, (engine::Behaviour), (Map), (), ())

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine Listen();
};

}  // namespace Corvane
