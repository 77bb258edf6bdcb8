/*
 * Takes a press on the play button through a chain of coroutines that ends in an event recap, a
 * training battle or the matchmaking dialog. ValidateAndPlayInternal makes the choice, then hands
 * over to StartTutorial or RequestMatch. The routines share _active, which gates new presses, and
 * _requestMatch, the handle of the start in progress. Separately, StartUp subscribes to the hero
 * selection screen and validates the selected deck, and both feed the validity flag that
 * SetAudioToButton reads.
 */
#include "matchmaking/ActivateDisplayNameMenu.h"

#include "app/Localization.h"
#include "audio/AudioPlayer.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/ErrorInfo.h"
#include "common/Log.h"
#include "decks/DeckViewModel.h"
#include "engine/TypeRegistration.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Image.h"
#include "matchmaking/IntroMatchMakingDialog.h"
#include "matchmaking/PlayPanelRules.h"
#include "net/MetaViewModel.h"
#include "progression/events/EventInfo.h"
#include "progression/events/EventRecapDialog.h"
#include "progression/events/Mode.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "tutorial/MetaNue.h"
#include "ui/DialogStack.h"
#include "ui/ErrorModal.h"
#include "ui/StandardDialogs.h"
#include "ui/WayriderSelectionScreen.h"

ENGINE_TYPE(Corvane::ActivateDisplayNameMenu, engine::Behaviour);

namespace Corvane {

namespace {

constexpr const char* kDisplayNameMenuTag = "ActivateDisplayNameMenu";

// The selected deck could not be read: the gateway is out of reach.
void RaisePlayPanelUnreachable() {
  if (engine::Ref<ErrorModal> modal = DynamicRef<>::FindByType<ErrorModal>())
    modal->RaiseError(ErrorInfo(GameConstants::ErrorAnimal::Monkey, "Config",
                                Localization::GetLocalizedString("cannotReachInternet"),
                                "Internet is not reachable"));
}

}  // namespace

// These are lookups that may not have found their objects yet, so the coroutines wait on each one
// before first reading its Value().
ActivateDisplayNameMenu::ActivateDisplayNameMenu()
    : _eventsViewModel(DynamicRef<>::SearchByType<RunBasedEvents::RunBasedEventsViewModel>()),
      _deckViewModel(DynamicRef<>::SearchByType<DeckViewModel>()),
      _wayriderSelect(DynamicRef<>::SearchByType<WayriderSelectionScreen>()) {}

void ActivateDisplayNameMenu::Start() { StartCoroutine(StartUp()); }

engine::Routine ActivateDisplayNameMenu::StartUp() {
  // The subscription comes before the validation starts, so a validity reported while the
  // validation request is pending is not missed.
  co_await _wayriderSelect->Wait();
  if (engine::Ref<WayriderSelectionScreen> screen = _wayriderSelect->Value())
    screen->OnDeckChanged.Add(this, &ActivateDisplayNameMenu::OnDeckChanged);
  StartCoroutine(DeckValidationProcess());
}

void ActivateDisplayNameMenu::OnDestroy() {
  if (engine::Ref<WayriderSelectionScreen> screen = _wayriderSelect->Value())
    screen->OnDeckChanged.RemoveAll(this);
  if (_introDialogInstance) _introDialogInstance->OnMatchmakingCancelled.RemoveAll(this);
}

engine::Routine ActivateDisplayNameMenu::DeckValidationProcess() {
  co_await _deckViewModel->Wait();
  engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto info = decks->GetSelectedDeckInfo();
  co_await engine::EnumPtr(info);
  if (!MetaViewModel::Succeeded(info) || !info->Result()) co_return;
  // The model is fetched again because it may have gone away while the deck request was pending.
  decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto validation = decks->ValidateDeck(*info->Result());
  co_await engine::EnumPtr(validation);
  // The flag is tested after the wait, not before it. If the screen reports false while this
  // request is running and the request then answers valid, the deck stays marked invalid.
  if (MetaViewModel::Succeeded(validation) && !_deckValidityUpdatedExternally)
    _isCurrentDeckValid = validation->Result().IsValid;
}

// The state is stored before the optional widgets are touched, so the gate in
// ValidateAndPlayInternal works even on a panel with none of them assigned.
void ActivateDisplayNameMenu::Active(bool value) {
  _active = value;
  if (_buttonBackground)
    _buttonBackground->SetSprite(value ? _buttonEnabledBackground : _buttonDisabledBackground);
  if (_buttonText) {
    _buttonText->SetColor(value ? _enabledTextColor : _disabledTextColor);
    _buttonText->SetMaterial(value ? _enabledTextMaterial : _disabledTextMaterial);
  }
  if (_buttonVFX) _buttonVFX->SetActive(value);
}

void ActivateDisplayNameMenu::SetPlayButtonText(const RunBasedEvents::Mode& mode) {
  if (_buttonText)
    _buttonText->SetText(Localization::GetLocalizedString(PlayPanelRules::CaptionKey(mode.Type())));
}

// HasBeenInjected is a plain flag with no event, so it is polled once per frame. The panel and
// InputBlockers are read only after it turns true.
engine::Routine ActivateDisplayNameMenu::ShowTheMenuBox() {
  while (!HasBeenInjected) co_await engine::NextFrame{};
  if (_displayNameMenu) _displayNameMenu->SetActive(true);
  for (const engine::Ref<engine::GameObject>& blocker : InputBlockers)
    if (blocker) blocker->SetActive(true);
}

void ActivateDisplayNameMenu::OnDeckChanged(bool isValid) {
  // Nothing in this class clears the flag, so a single report outranks the startup validation for
  // the life of the panel.
  _deckValidityUpdatedExternally = true;
  _isCurrentDeckValid = isValid;
}

void ActivateDisplayNameMenu::SetAudioToButton() {
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance()) {
    if (engine::Ref<AudioPlayer> audio = app->gameObject().GetComponent<AudioPlayer>())
      audio->PlaySound(_isCurrentDeckValid ? _onValidDeckSelected : _onInvalidDeckSelected,
                       engine::Ref<engine::GameObject>(&app->gameObject()));
  }
}

void ActivateDisplayNameMenu::ValidateAndPlay(SharedConstants::MatchType type,
                                              std::optional<std::string> code,
                                              std::optional<Scripts::Net::DebugMatchArgs> debugArgs) {
  // The routine takes its arguments by value, so they remain valid across its waits after the
  // caller has returned.
  StartCoroutine(ValidateAndPlayInternal(type, std::move(code), std::move(debugArgs)));
}

engine::Routine ActivateDisplayNameMenu::ValidateAndPlayInternal(
    SharedConstants::MatchType type, std::optional<std::string> code,
    std::optional<Scripts::Net::DebugMatchArgs> debugArgs) {
  // No wait separates this test from Active(false), so a second press in the same frame finds
  // _active false and ends here.
  if (!_active) co_return;
  Active(false);
  co_await _eventsViewModel->Wait();
  engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value();
  if (!events) {
    Active(true);
    co_return;
  }
  auto last = events->GetLastCompletedEvent();
  co_await engine::EnumPtr(last);
  if (!MetaViewModel::Succeeded(last)) {
    // A failed press never leaves the button disabled.
    Tolvar::Log::Warn(kDisplayNameMenuTag, "The last completed event could not be read");
    Active(true);
    co_return;
  }
  // A finished run uses up the press: the recap is shown and no match starts.
  if (RunBasedEvents::EventInfoPtr completed = last->Result()) {
    // If the model has gone, only the marking is skipped. Its outcome is not examined either, so
    // the recap appears whether or not the marking succeeded.
    if ((events = _eventsViewModel->Value())) {
      auto seen = events->MarkEndCelebrationSeen(completed->PlayerEnrollmentId);
      co_await engine::EnumPtr(seen);
    }
    engine::Ref<Tolvar::DialogStack> stack = AppDialogStack();
    if (_eventRecapDialog && stack) {
      if (engine::Ref<RunBasedEvents::EventRecapDialog> recap = stack->ShowDialog(*_eventRecapDialog, true))
        recap->Init(completed);
    } else {
      Tolvar::Log::Error(kDisplayNameMenuTag, "No event recap dialog to show the finished run in");
    }
    // The button follows the record's CompletedEvent flag: true enables it again, false leaves it
    // disabled.
    Active(completed->CompletedEvent);
    co_return;
  }
  if (_requestMatch.running()) co_return;

  if (!(events = _eventsViewModel->Value())) {
    Active(true);
    co_return;
  }
  auto mode = events->GetMode();
  co_await engine::EnumPtr(mode);
  if (!MetaViewModel::Succeeded(mode) || !mode->Result()) {
    Tolvar::Log::Warn(kDisplayNameMenuTag, "The play mode could not be read");
    Active(true);
    co_return;
  }
  const engine::Ref<MetaNue> nue = MetaNue::Current();
  // Without a tutorial object, TUTORIAL1 is the training match offered to ChooseStart.
  const SharedConstants::MatchType nextTraining =
      nue ? nue->NextTrainingMatch() : SharedConstants::MatchType::TUTORIAL1;
  // A training start uses the type and hero chosen here and drops the code and debug arguments;
  // any other start keeps the type the caller asked for.
  auto start = PlayPanelRules::ChooseStart(mode->Result()->Type(), type, nextTraining);
  // A routine that got past its first wait already keeps the handle of the
  // one it started.
  engine::RoutineHandle started =
      start.Training ? StartCoroutine(StartTutorial(start.Type, start.WayriderId))
                     : StartCoroutine(RequestMatch(type, std::move(code), std::move(debugArgs)));
  // A training start with a given WayriderId has no wait of its own, so _requestMatch may already
  // hold the scene-loading routine here. Overwriting it would lose the handle of the routine still
  // running.
  if (!_requestMatch.running()) _requestMatch = started;
}

// A given hero is used as it is, with an empty deck id and no deck request. Otherwise hero and
// deck id both come from the selected deck.
engine::Routine ActivateDisplayNameMenu::StartTutorial(SharedConstants::MatchType type,
                                                       std::optional<std::string> wayrider) {
  std::string deckId;
  std::string hero = wayrider.value_or("");
  if (hero.empty()) {
    co_await _deckViewModel->Wait();
    engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
    auto info = decks ? decks->GetSelectedDeckInfo() : nullptr;
    if (info) co_await engine::EnumPtr(info);
    if (!MetaViewModel::Succeeded(info) || !info->Result()) {
      // Clearing the handle keeps the running() check from stopping the next press, which
      // Active(true) lets in.
      _requestMatch = {};
      RaisePlayPanelUnreachable();
      Active(true);
      co_return;
    }
    hero = info->Result()->WayriderId;
    deckId = info->Result()->Id;
  }
  _requestMatch = StartCoroutine(RequesTutorialtMatch(type, std::move(hero), std::move(deckId)));
}

engine::Routine ActivateDisplayNameMenu::RequesTutorialtMatch(SharedConstants::MatchType type,
                                                              std::string wayrider, std::string deckId) {
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (!app) {
    _requestMatch = {};
    co_return;
  }
  if (engine::Ref<Tolvar::DialogStack> stack = AppDialogStack()) stack->Clear();
  // Run by the application, which outlives the hub: the change unloads this
  // panel, and this routine with it.
  engine::RoutineHandle scene = app->StartScene(
      app->CreateIntent("BattleScene", PlayPanelRules::TrainingExtras(deckId, wayrider, type)), false, false,
      false);
  // The start may already be over when the handle comes back, so it is awaited only while running.
  if (scene.running()) co_await scene;
  _requestMatch = {};
}

engine::Routine ActivateDisplayNameMenu::RequestMatch(SharedConstants::MatchType type,
                                                      std::optional<std::string> code,
                                                      std::optional<Scripts::Net::DebugMatchArgs> debugArgs) {
  co_await _deckViewModel->Wait();
  engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
  auto info = decks ? decks->GetSelectedDeckInfo() : nullptr;
  if (info) co_await engine::EnumPtr(info);
  // Nothing below this line waits, so the rest runs in one go and the handle is no longer needed.
  _requestMatch = {};
  if (!MetaViewModel::Succeeded(info) || !info->Result()) {
    Tolvar::Log::Warn(kDisplayNameMenuTag, "The selected deck could not be read");
    Active(true);
    co_return;
  }
  // The sound comes before the tutorial check, so it plays even when the tutorial takes over. An
  // invalid deck changes the sound but does not stop the request.
  SetAudioToButton();
  // A tutorial battle the tutorial asks for comes before a matched one: the
  // tutorial starts the battle scene itself, after the intro for a player
  // who has not had the first one yet.
  if (const engine::Ref<MetaNue> nue = MetaNue::Current();
      nue && (nue->CheckForIntro() || nue->CheckForNUEBypass(false, true)))
    co_return;
  engine::Ref<Tolvar::DialogStack> dialogs = DynamicRef<>::FindByType<Tolvar::DialogStack>();
  if (!_matchMakingPrefab || !dialogs) {
    Tolvar::Log::Error(kDisplayNameMenuTag, "No matchmaking dialog to show");
    Active(true);
    co_return;
  }
  auto extras = PlayPanelRules::MatchExtras(_sceneName, *info->Result(), type, code, debugArgs);
  _introDialogInstance = dialogs->ShowDialog(*_matchMakingPrefab, true);
  if (!_introDialogInstance) {
    Active(true);
    co_return;
  }
  // The handler is attached before Enter, so a cancellation raised during Enter still enables the
  // button. Until then the button stays disabled behind the dialog.
  _introDialogInstance->OnMatchmakingCancelled.Add(this,
                                                   &ActivateDisplayNameMenu::HandleMatchmakingCancelled);
  _introDialogInstance->Enter(extras, nullptr);
}

}  // namespace Corvane
