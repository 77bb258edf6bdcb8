#include "matchmaking/ActivateDisplayNameMenu.h"

#include "app/App.h"
#include "app/DynamicRef.h"
#include "app/Log.h"
#include "audio/AudioPlayer.h"
#include "decks/DeckViewModel.h"
#include "engine/TypeRegistration.h"
#include "matchmaking/IntroMatchMakingDialog.h"
#include "matchmaking/PlayPanelRules.h"
#include "net/MetaViewModel.h"
#include "progression/events/EventInfo.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "tutorial/MetaNue.h"
#include "ui/DialogStack.h"
#include "ui/WayriderSelectionScreen.h"

ENGINE_TYPE(Corvane::ActivateDisplayNameMenu, engine::Behaviour);

namespace Corvane {

namespace {

constexpr const char* kDisplayNameMenuTag = "ActivateDisplayNameMenu";

}  // namespace

ActivateDisplayNameMenu::ActivateDisplayNameMenu()
    : _eventsViewModel(DynamicRef<>::SearchByType<RunBasedEvents::RunBasedEventsViewModel>()),
      _deckViewModel(DynamicRef<>::SearchByType<DeckViewModel>()),
      _wayriderSelect(DynamicRef<>::SearchByType<WayriderSelectionScreen>()) {}

void ActivateDisplayNameMenu::Start() { StartCoroutine(StartUp()); }

engine::Routine ActivateDisplayNameMenu::StartUp() {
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
  decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto validation = decks->ValidateDeck(*info->Result());
  co_await engine::EnumPtr(validation);
  if (MetaViewModel::Succeeded(validation) && !_deckValidityUpdatedExternally)
    _isCurrentDeckValid = validation->Result().IsValid;
}

void ActivateDisplayNameMenu::Active(bool value) { _active = value; }

void ActivateDisplayNameMenu::OnDeckChanged(bool isValid) {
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
  StartCoroutine(ValidateAndPlayInternal(type, std::move(code), std::move(debugArgs)));
}

engine::Routine ActivateDisplayNameMenu::ValidateAndPlayInternal(
    SharedConstants::MatchType type, std::optional<std::string> code,
    std::optional<Scripts::Net::DebugMatchArgs> debugArgs) {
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
  if (RunBasedEvents::EventInfoPtr completed = last->Result()) {
    if ((events = _eventsViewModel->Value())) {
      auto seen = events->MarkEndCelebrationSeen(completed->PlayerEnrollmentId);
      co_await engine::EnumPtr(seen);
    }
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
  auto start =
      PlayPanelRules::ChooseStart(mode->Result()->Type(), type, SharedConstants::MatchType::TUTORIAL1);
  if (start.Training) {
    Tolvar::Log::Error(kDisplayNameMenuTag,
                       "Training matches are started by the new-user experience, which is not here");
    Active(true);
    co_return;
  }
  _requestMatch = StartCoroutine(RequestMatch(type, std::move(code), std::move(debugArgs)));
}

engine::Routine ActivateDisplayNameMenu::RequestMatch(SharedConstants::MatchType type,
                                                      std::optional<std::string> code,
                                                      std::optional<Scripts::Net::DebugMatchArgs> debugArgs) {
  co_await _deckViewModel->Wait();
  engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
  auto info = decks ? decks->GetSelectedDeckInfo() : nullptr;
  if (info) co_await engine::EnumPtr(info);
  _requestMatch = {};
  if (!MetaViewModel::Succeeded(info) || !info->Result()) {
    Tolvar::Log::Warn(kDisplayNameMenuTag, "The selected deck could not be read");
    Active(true);
    co_return;
  }
  SetAudioToButton();
  // A tutorial battle the tutorial asks for comes before a matched one: the
  // tutorial starts the battle scene itself.
  if (const engine::Ref<MetaNue> nue = MetaNue::Current(); nue && nue->CheckForNUEBypass(false, true))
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
  _introDialogInstance->OnMatchmakingCancelled.Add(this,
                                                   &ActivateDisplayNameMenu::HandleMatchmakingCancelled);
  _introDialogInstance->Enter(extras, nullptr);
}

}  // namespace Corvane
