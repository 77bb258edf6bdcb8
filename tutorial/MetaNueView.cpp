/*
 * Turns the tutorial engine's events into what the player sees in the menu, and feeds taps, scene
 * objects and dialogs back into the engine. MetaNueView subscribes in Awake; a note then runs
 * through ReceiveNote to a speech panel or a new pointer, Place ties it to its target, and an
 * accepted tap goes through TapToContinue to Advance, which can deliver the next note within the
 * same call. The intros and the montage are coroutines that move the engine's context and hold
 * _inNueSequence, which ClearAllNotes reads before it turns the tutorial camera off.
 * GameobjectContext and MetaNueDialogListener set contexts from enabled scene objects and from the
 * dialog on top.
 */
#include "tutorial/MetaNueView.h"

#include <limits>
#include <stdexcept>

#include "app/Localization.h"
#include "audio/AndroidVideoExtractor.h"
#include "audio/AudioPlayer.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/IMenuHost.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextGraphic.h"
#include "net/AsyncRequest.h"
#include "rewards/CardExplosion.h"
#include "tutorial/FeatureControl.h"
#include "tutorial/MetaNue.h"
#include "tutorial/NueEventViewModel.h"
#include "tutorial/NueText.h"
#include "tutorial/PointerNue.h"
#include "ui/DialogStack.h"
#include "ui/MainMenuDirector.h"
#include "ui/MainMenuEnvironRoot.h"
#include "ui/VideoDialog.h"

ENGINE_TYPE(Corvane::MetaNueView, engine::Behaviour);
ENGINE_TYPE(Corvane::GameobjectContext, engine::Behaviour);
ENGINE_TYPE(Corvane::MetaNueDialogListener, engine::Behaviour);

namespace Corvane {
namespace {

using S = Note::StyleType;

}  // namespace

void MetaNueView::Awake() {
  _engine = MetaNue::Current();
  // With no current engine the view stays unsubscribed, which is why the later methods test
  // _engine before they use it.
  if (!_engine) return;
  // Each handler captures this and is registered under this as its owner; OnDestroy removes them
  // by that owner, so an event added here needs its RemoveAll there.
  _engine->OnNote.Add(this, [this](const Note& n) { ReceiveNote(n); });
  _engine->OnClearNotes.Add(this, [this] { ClearAllNotes(); });
  _engine->OnRegisterItem.Add(this, [this](const std::string& id) { RegisterItem(id); });
  _engine->OnRegisterLocation.Add(this, [this](Note::PointerLocation l) { RegisterLocation(l); });
  _engine->OnUnregisterLocation.Add(this, [this](Note::PointerLocation l) { UnregisterLocation(l); });
  _engine->OnWayriderMontage.Add(this, [this] { PlayWayriderMontage(); });
  _engine->OnOrloPlay1.Add(this, [this] { StartCoroutine(PlayOrloSequenceOne()); });
  _engine->OnOrloPlay2.Add(this, [this] { StartCoroutine(PlayOrloSequenceTwo()); });
}

// The guide's first intro: holds the load screen until the montage video is
// extracted and the main menu's environment is lit, then plays the guide's
// timeline in its own context, the main menu's context returning shortly
// before the timeline ends.
engine::Routine MetaNueView::PlayOrloSequenceOne() {
  // Set before the first co_await, so the flag already holds when the OnOrloPlay1 call returns,
  // and a clearing of the notes during the waits below leaves the camera on.
  _inNueSequence = true;
  if (_metaNueCamera) _metaNueCamera->SetActive(true);
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  // Taken before the first wait, so the load screen cannot go away while the extractor, the loader
  // or the environment is still being looked for. Without an App the lock is null and its return
  // further down is skipped.
  Tolvar::App::LockPtr lock = app ? app->GetLoadScreenLock() : nullptr;
  engine::Ref<AndroidVideoExtractor> extractor;
  while (!(extractor = DynamicRef<>::FindByType<AndroidVideoExtractor>())) co_await engine::NextFrame{};
  // The extraction is only started here and awaited further down, so it overlaps with the wait for
  // the card loader and the timeline's first frame.
  std::shared_ptr<AsyncRequest<bool>> extraction =
      extractor->RequestVideoExtraction(_videoDialog ? _videoDialog->VideoTitle() : std::string());
  engine::Ref<CardExplosionLoader> loader;
  while (!(loader = DynamicRef<>::FindByType<CardExplosionLoader>())) co_await engine::NextFrame{};
  loader->StartCardLoad();
  if (_orloNue) _orloNue->SetActive(true);
  // The time at which the context goes back to Main: a timeline of 3 s with the offset of 0.75
  // gives 2.25. Without a director it stays 0, and the loops that compare with it end at once on
  // their null check.
  double endMark = 0.0;
  if (_orloIntroDirector1) {
    _orloIntroDirector1->SetTime(0.0);
    endMark = _orloIntroDirector1->duration() - _cardExplosionTimeOffset;
    _orloIntroDirector1->Play();
  }
  // One frame of play puts the guide into the timeline's opening pose; the timeline is then paused
  // until the load screen is gone, so none of the intro runs behind it.
  co_await engine::NextFrame{};
  if (_orloIntroDirector1) _orloIntroDirector1->Pause();
  if (extraction) co_await engine::EnumPtr(extraction);
  engine::Ref<MainMenuEnvironRoot> environment;
  while (!(environment = DynamicRef<>::FindByType<MainMenuEnvironRoot>())) co_await engine::NextFrame{};
  environment->ResetAmbientLight();
  environment->SetLightsActive(true);
  // The lock goes back only after the environment is lit, so the menu is not uncovered in the
  // dark.
  if (app && lock) co_await app->ReturnLoadScreenLockRoutine(lock);
  // Returning the lock does not end the load scene at once. The App is fetched anew on each pass,
  // and the wait ends when it is gone or its load scene is no longer valid and loaded.
  while ((app = Tolvar::App::Instance()) && app->LoadSceneInstance().IsValid() &&
         app->LoadSceneInstance().isLoaded())
    co_await engine::NextFrame{};
  if (_engine) _engine->SetContext(SharedConstants::MenuContext::OrloTalking1);
  if (_orloIntroDirector1) _orloIntroDirector1->Resume();
  // Looks one frame ahead, so the switch comes on the last frame before the mark and not on the
  // first one after it. With the mark at 2.25 and frames of 0.1 s, a time of 2.1 waits on (2.2)
  // and a time of 2.2 ends the loop (2.3).
  while (_orloIntroDirector1 && _orloIntroDirector1->time() + engine::Time::deltaTime < endMark)
    co_await engine::NextFrame{};
  if (_engine) _engine->SetContext(SharedConstants::MenuContext::Main);
  while (_orloIntroDirector1 &&
         _orloIntroDirector1->time() + engine::Time::deltaTime < _orloIntroDirector1->duration())
    co_await engine::NextFrame{};
  // The camera stays on here; the next ClearAllNotes finds the flag down and turns it off.
  _inNueSequence = false;
}

// Runs the second intro in three stages: the timeline up to the mark, the hand-over to the main
// menu, then a wait for the hero selection before the guide is hidden. The sequence flag holds
// through all three, long after the timeline itself has ended.
engine::Routine MetaNueView::PlayOrloSequenceTwo() {
  _inNueSequence = true;
  if (_metaNueCamera) _metaNueCamera->SetActive(true);
  if (_engine) _engine->SetContext(SharedConstants::MenuContext::OrloTalking2);
  double menuMark = 0.0;
  if (_orloIntroDirector2) {
    _orloIntroDirector2->SetTime(0.0);
    _orloIntroDirector2->Play();
    // A timeline of 3 s with an offset of 1 puts the mark at 2 s.
    menuMark = _orloIntroDirector2->duration() - _mainMenuEnterTimeOffset;
  }
  // The wait comes before the test, so at least one frame passes in OrloTalking2 even without a
  // director; a plain while would then go on to Main in the same call.
  do {
    co_await engine::NextFrame{};
  } while (_orloIntroDirector2 && _orloIntroDirector2->time() + engine::Time::deltaTime < menuMark);
  if (_OrloNueCamera) _OrloNueCamera->SetEnabled(false);
  if (_engine) _engine->SetContext(SharedConstants::MenuContext::Main);
  if (engine::Ref<MainMenuDirector> director = DynamicRef<>::FindByType<MainMenuDirector>()) {
    auto request = director->RequestMenuUiState(MenuUiState::MainMenuStandard,
                                                std::string(MainMenuDirector::MainMenuScene));
    // The menu's state change is awaited before the hero selection is looked for.
    co_await engine::EnumPtr(request);
  }
  // The guide's exit hangs on the player's progress and not on the timeline: this waits for as
  // long as the selection is not open, and ends early only if the engine is gone.
  while (_engine && _engine->Context() != SharedConstants::MenuContext::WayriderSelect)
    co_await engine::NextFrame{};
  co_await engine::Seconds{_orloDisappearTime};
  if (_orloNue) _orloNue->SetActive(false);
  if (_narratorContainerIntro) _narratorContainerIntro->SetActive(false);
  _inNueSequence = false;
}

void MetaNueView::PlayWayriderMontage() {
  // A second request while the montage runs is dropped, so two montages cannot fight over the
  // context and the sequence flag.
  if (!_montage.running()) _montage = StartCoroutine(PlayWayriderMontageInternal());
}

engine::Routine MetaNueView::PlayWayriderMontageInternal() {
  _inNueSequence = true;
  if (_metaNueCamera) _metaNueCamera->SetActive(true);
  if (_engine) _engine->SetContext(SharedConstants::MenuContext::WayriderMontageVideo);
  if (_videoDialog) {
    // Played on the dialog, so that a dialog closed early ends the wait.
    engine::Ref<Scripts::Video::VideoDialog> shown = _videoDialog->Show(true);
    // PlayVideo is started on the shown dialog, not on the view. If Show gives nothing, the handle
    // is empty and the loop below is skipped on its first test.
    engine::RoutineHandle play = shown ? shown->StartCoroutine(shown->PlayVideo()) : engine::RoutineHandle();
    while (shown && play.running()) co_await engine::NextFrame{};
  }
  // Reached whether the video ran out, the dialog was closed early or there was no dialog, so the
  // montage context is not left standing.
  if (_engine) _engine->SetContext(SharedConstants::MenuContext::Main);
  _inNueSequence = false;
}

void MetaNueView::OnEnable() {
  // Tells the engine that notes can now be shown; a context set while the view was inactive can be
  // dispatched from this call, so the panels must be wired before the view is activated.
  if (_engine) _engine->SetViewAvailable(true);
}

void MetaNueView::OnDisable() {
  // During shutdown, once the App instance is gone, the engine is left alone.
  if (_engine && Tolvar::App::Instance()) _engine->SetViewAvailable(false);
}

void MetaNueView::OnDestroy() {
  if (!_engine || !Tolvar::App::Instance()) return;
  // The handlers hold a raw this, so they must be off the engine's events before the view is gone.
  // ClearAllNotes comes last and takes the created pointer objects with it.
  _engine->OnNote.RemoveAll(this);
  _engine->OnClearNotes.RemoveAll(this);
  _engine->OnRegisterItem.RemoveAll(this);
  _engine->OnRegisterLocation.RemoveAll(this);
  _engine->OnUnregisterLocation.RemoveAll(this);
  _engine->OnWayriderMontage.RemoveAll(this);
  _engine->OnOrloPlay1.RemoveAll(this);
  _engine->OnOrloPlay2.RemoveAll(this);
  ClearAllNotes();
}

void MetaNueView::ReceiveNote(const Note& note) {
  if (engine::Ref<NueEventViewModel> reports = DynamicRef<>::FindByType<NueEventViewModel>()) {
    const MetaNueStep* step = _engine ? _engine->Step() : nullptr;
    // The text alone is tried as the key first. If that is not accepted and a step is current, its
    // id is appended: the text "second" in a step with the id "s2" is tried as "second_s2", which
    // tells apart steps that share a text.
    if (!reports->TrySendNueStep(note.Text) && step) reports->TrySendNueStep(note.Text + "_" + step->NueId);
  }
  switch (note.Style) {
    case S::PointerLeft:
    case S::PointerRight:
    case S::PointerDown:
    case S::PointerUp:
    case S::Tap: {
      if (_metaNueCamera) _metaNueCamera->SetActive(true);
      engine::Ref<engine::GameObject> object =
          engine::GameObject::Create(note.Style == S::Tap ? "Tap" : "Pointer");
      object->transform().SetParent(&transform(), false);
      engine::Ref<PointerNue> pointer = object->AddComponent<PointerNue>();
      pointer->_pointer = engine::GameObject::Create("Shown");
      pointer->_pointer->transform().SetParent(&object->transform(), false);
      pointer->Initialize(note, std::nullopt, note.Text, PointerContext::Home, true);
      // Placed at once; if the target is not registered yet the pointer stays hidden, and the map
      // entries below let RegisterItem or RegisterLocation place it later.
      Place(*pointer);
      _pointerNues.push_back(pointer);
      // A later note with the same key takes over the map entry, while the earlier pointer stays
      // in _pointerNues and is still destroyed by ClearAllNotes.
      if (!note.SourceGuid.empty()) _guidNotes[note.SourceGuid] = pointer;
      if (note.Type == Note::TargetType::Component) _locationNotes[note.Component] = pointer;
      if (note.Duration > 0) {
        // Stopping the earlier wait first keeps at most one running, as the view has a single
        // handle for it.
        StopTapWait();
        _waitForClickRoutine = StartCoroutine(WaitForClick());
      }
      return;
    }
    default:
      break;
  }
  // Resolved before the camera, the tap wait or a panel is touched, so a refused style leaves the
  // screen as it was.
  const std::optional<MetaNuePanel> panel = PanelFor(note.Style);
  if (!panel)
    throw std::out_of_range("the menu tutorial has no panel or pointer for the style " +
                            NueEnumName(note.Style));
  if (_metaNueCamera) _metaNueCamera->SetActive(true);
  StopTapWait();
  if (panel->Container) {
    panel->Container->gameObject().SetActive(true);
    // The note is stored on the container before Place, which reads the target's type, guid and
    // location from there.
    panel->Container->Note = note;
    Place(*panel->Container);
  }
  if (panel->Chevrons) panel->Chevrons->SetActive(note.ShowChevron);
  if (panel->Text) panel->Text->SetText(Localization::GetLocalizedString(note.Text));
  // Only a change of line plays: VO1, VO1, VO2 gives VO1, VO2, while VO1, VO2, VO1 plays all
  // three. A note without a voice line leaves the remembered one, so VO1, none, VO1 plays once.
  // Clearing the notes does not reset it either.
  if (!note.VoiceLine.empty() && note.VoiceLine != _previousVoLine) {
    _previousVoLine = note.VoiceLine;
    _played.push_back(note.VoiceLine);
    if (engine::Ref<AudioPlayer> audio = DynamicRef<>::FindByType<AudioPlayer>())
      audio->PlaySound(note.VoiceLine);
  }
  // Duration only decides here whether a tap is asked for; the length of the wait is
  // WaitToTapDelay.
  if (note.Duration > 0) _waitForClickRoutine = StartCoroutine(WaitForClick());
}

// Hands out the references as they are wired; one of them may be null, so callers test each part
// and not just the optional.
std::optional<MetaNuePanel> MetaNueView::PanelFor(Note::StyleType style) const {
  switch (style) {
    case S::Brakkel:
      return MetaNuePanel{_narratorContainer, _narratorText, _narratorChevrons};
    case S::Speech:
      return MetaNuePanel{_narratorCaptionContainer, _narratorCaptionText, _narratorCaptionChevrons};
    case S::Text:
      return MetaNuePanel{_tutorialMessageContainer, _tutorialMessageText, _tutorialMessageChevrons};
    case S::Pyrelle:
      return MetaNuePanel{_wayriderContainer, _wayriderText, _wayriderChevrons};
    default:
      return std::nullopt;
  }
}

void MetaNueView::Place(PointerNue& pointer) {
  engine::Ref<engine::Transform> target;
  // An item is found by searching the scene's feature controls for the note's guid, the first
  // match winning; other target types go through the engine's table of registered locations.
  if (pointer.Note.Type == Note::TargetType::Item) {
    for (const engine::Ref<FeatureItemControl>& gate : engine::FindObjectsOfType<FeatureItemControl>()) {
      if (gate && gate->Guid() == pointer.Note.SourceGuid) {
        target = gate->Root();
        break;
      }
    }
  } else if (_engine) {
    target = _engine->GetPointerLocationTransform(pointer.Note.Component);
  }
  if (!target) {
    // Hidden and not destroyed, so that a later registration can run Place again and bring it
    // back.
    pointer.SetVisible(false);
    return;
  }
  pointer.SetVisible(true);
  if (Canvas) pointer.Follow(*Canvas, target);
}

void MetaNueView::RegisterItem(const std::string& id) {
  if (auto it = _guidNotes.find(id); it != _guidNotes.end() && it->second) Place(*it->second);
}

void MetaNueView::RegisterLocation(Note::PointerLocation location) {
  if (auto it = _locationNotes.find(location); it != _locationNotes.end() && it->second) Place(*it->second);
}

void MetaNueView::UnregisterLocation(Note::PointerLocation location) {
  // The map entry is kept, so the pointer returns if the location registers again, as when a
  // screen is closed and reopened.
  if (auto it = _locationNotes.find(location); it != _locationNotes.end() && it->second)
    it->second->SetVisible(false);
}

void MetaNueView::StopTapWait() {
  if (_waitForClickRoutine) StopCoroutine(_waitForClickRoutine);
  _waitForClickRoutine = {};
}

engine::Routine MetaNueView::WaitForClick() {
  // The blocker goes up at once but the tap is accepted only after the delay, so an early tap
  // neither advances nor reaches the menu behind. Stopping the routine during the delay leaves
  // _sendClickEvent unset.
  if (_raycastBlocker) _raycastBlocker->SetActive(true);
  co_await engine::Seconds{WaitToTapDelay};
  _sendClickEvent = true;
}

void MetaNueView::TapToContinue() {
  if (!_sendClickEvent) return;
  _sendClickEvent = false;
  // The clearing must come before Advance: the engine can deliver the next note inside that call,
  // and clearing afterwards would wipe it.
  ClearAllNotes();
  if (_raycastBlocker) _raycastBlocker->SetActive(false);
  if (_engine) _engine->Advance();
}

void MetaNueView::ClearAllNotes() {
  StopTapWait();
  _sendClickEvent = false;
  for (const engine::Ref<PointerNue>& panel :
       {_wayriderContainer, _narratorContainer, _tutorialMessageContainer, _narratorCaptionContainer})
    if (panel) panel->gameObject().SetActive(false);
  if (_raycastBlocker) _raycastBlocker->SetActive(false);
  // Destroys the pointer's whole object, including its "Shown" child; the three containers that
  // refer to it are emptied right after. The speech panels are wired in the scene and are just
  // switched off.
  for (const auto& p : _pointerNues)
    if (p) engine::Destroy(engine::Ref<engine::GameObject>(&p->gameObject()));
  _pointerNues.clear();
  _guidNotes.clear();
  _locationNotes.clear();
  // During an intro or the montage the camera belongs to the sequence, whose picture would
  // otherwise vanish with the notes.
  if (_metaNueCamera && !_inNueSequence) _metaNueCamera->SetActive(false);
}

// ---- scene-object contexts

bool GameobjectContext::Allowed() const {
  engine::Ref<MetaNue> nue = MetaNue::Current();
  // Without an engine no tag counts as held, so a required tag fails and a forbidden one passes.
  const auto holds = [&](const std::string& tag) { return nue && nue->HasTag(tag); };
  const bool needHas = !_requireHasTag.empty(), needMissing = !_requireMissingTag.empty();
  // An empty setting means no condition. With A required and B forbidden, the tags {A} pass, while
  // {A, B}, {B} and no tags fail.
  if (!needHas && !needMissing) return true;
  if (needHas && !needMissing) return holds(_requireHasTag);
  if (!needHas) return !holds(_requireMissingTag);
  return holds(_requireHasTag) && !holds(_requireMissingTag);
}

void GameobjectContext::OnEnable() {
  engine::Ref<MetaNue> nue = MetaNue::Current();
  if (!nue || !Allowed()) return;
  // Remembered before the switch, since Trigger overwrites the value that OnDisable may restore.
  _prevContext = nue->Context();
  // True for zero, negative values and the smallest positive float, so in practice a positive
  // delay waits. The direct call switches the context within the enabling itself, with no frame in
  // between.
  if (_contextSwitchDelay <= std::numeric_limits<float>::denorm_min())
    Trigger();
  else
    StartCoroutine(TriggerLater());
}

engine::Routine GameobjectContext::TriggerLater() {
  co_await engine::Seconds{_contextSwitchDelay};
  Trigger();
}

void GameobjectContext::Trigger() {
  // Looked up again, because the engine can have changed or gone during the delay.
  engine::Ref<MetaNue> nue = MetaNue::Current();
  if (!nue) return;
  if (_isDialogContext)
    nue->SetDialogContext(_contextToTrigger);
  else
    nue->SetContext(_contextToTrigger);
}

void GameobjectContext::OnDisable() {
  engine::Ref<MetaNue> nue = MetaNue::Current();
  // The tags are tested again as they stand now, not as they were on enabling.
  if (nue && Allowed() && _resumeLastContextOnDisable) nue->SetContext(_prevContext);
}

// ---- dialog contexts

void MetaNueDialogListener::Start() { StartCoroutine(Listen()); }

engine::Routine MetaNueDialogListener::Listen() {
  engine::Ref<IMenuHost> host;
  while (!(host = IMenuHost::Live()) || !host->MainMenuSlideIsReady()) co_await engine::NextFrame{};
  if (engine::Ref<Tolvar::DialogStack> dialogs = DynamicRef<>::FindByType<Tolvar::DialogStack>())
    dialogs->OnDialogChange.Add(this, [this](const std::string* n) { OnDialogChange(n); });
}

void MetaNueDialogListener::OnDialogChange(const std::string* name) {
  engine::Ref<MetaNue> nue = MetaNue::Current();
  if (!nue) return;
  // No dialog on top clears the dialog context, and the screen's own context shows through again.
  if (!name) {
    nue->SetDialogContext(SharedConstants::MenuContext::None);
    return;
  }
  // The first matching entry wins, and a dialog without an entry leaves the dialog context as it
  // was.
  for (const MetaContextMatch& m : Map) {
    if (m.Source == *name) {
      nue->SetDialogContext(m.Context);
      return;
    }
  }
}

void MetaNueDialogListener::OnDestroy() {
  // The stack is looked up again because Listen does not keep it; if Listen had not yet
  // subscribed, there is nothing to remove.
  if (engine::Ref<Tolvar::DialogStack> dialogs = DynamicRef<>::FindByType<Tolvar::DialogStack>())
    dialogs->OnDialogChange.RemoveAll(this);
}

}  // namespace Corvane

ENGINE_COMPONENT_OPS(Corvane::MetaNueView);
ENGINE_COMPONENT_OPS(Corvane::GameobjectContext);
ENGINE_COMPONENT_OPS(Corvane::MetaNueDialogListener);
