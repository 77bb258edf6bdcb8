/*
 * Writes the main menu's title, deck summary, hero button and play caption from the events and
 * deck models. ReferencesSet wires shared objects that must be assigned beforehand, while Start's
 * coroutine waits for both models and subscribes UpdateUi to them. Model events and entry to the
 * island lead to UpdateDeckAndWrButton, which awaits one request after another and fills the
 * widgets as results arrive. A click asks for the active event afresh before it opens anything.
 */
#include "ui/MainMenuHUDRefs.h"

#include "app/Localization.h"
#include "app/WayriderContainer.h"
#include "audio/AudioPlayer.h"
#include "battle/scene/hero/WayriderRoot.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/Intent.h"
#include "decks/DeckResponse.h"
#include "decks/DeckViewModel.h"
#include "decks/WRDeckInspectDialog.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/ActivateDisplayNameMenu.h"
#include "matchmaking/MatchmakingSlide.h"
#include "net/MetaViewModel.h"
#include "progression/events/EventInfo.h"
#include "progression/events/Mode.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "progression/leagues/LeagueManager.h"
#include "tutorial/MetaNue.h"
#include "ui/DragSplitter.h"
#include "ui/HierarchyVisible.h"
#include "ui/MainMenuDirector.h"
#include "ui/MenuSlide.h"
#include "ui/StandardDialogs.h"
#include "ui/TopHUDRefs.h"
#include "ui/WayriderSelectionWrInfo.h"

ENGINE_TYPE(Corvane::MainMenuHUDRefs, Corvane::HUDReferences);

namespace Corvane {

namespace {

using EventsModel = RunBasedEvents::RunBasedEventsViewModel;

// The active event when it is ready to play; a failed request counts as none.
RunBasedEvents::EventInfoPtr ReadyEvent(
    const MetaViewModel::RequestPtr<RunBasedEvents::EventInfoPtr>& active) {
  // Success is tested first because the result is read right after it; a request that succeeded
  // may still carry no event, hence the null test before the enrolment state.
  if (!MetaViewModel::Succeeded(active)) return nullptr;
  RunBasedEvents::EventInfoPtr event = active->Result();
  if (!event || event->EnrollmentState != Net::EnrollmentState::ReadyToPlay) return nullptr;
  return event;
}

}  // namespace

MainMenuHUDRefs::MainMenuHUDRefs()
    : _mainMenuDirector(DynamicRef<>::SearchByType<MainMenuDirector>()),
      _deckViewModel(DynamicRef<>::SearchByType<DeckViewModel>()),
      _eventsViewModel(DynamicRef<>::SearchByType<EventsModel>()) {}

MainMenuHUDRefs::~MainMenuHUDRefs() = default;

void MainMenuHUDRefs::Awake() {
  HUDReferences::Awake();
  if (WayriderNameText) WayriderNameText->SetText(Localization::GetLocalizedString(LocWayriderString));
}

void MainMenuHUDRefs::Start() {
  if (_leagueManager) StartCoroutine(_leagueManager->Initialize());
  StartCoroutine(StartRoutine());
}

engine::Routine MainMenuHUDRefs::StartRoutine() {
  co_await _deckViewModel->Wait();
  // The assignment is also the test: the handle is kept for OnDestroy, and a model still absent
  // after the wait gets no subscription.
  if ((_subscribedDecks = _deckViewModel->Value()))
    _subscribedDecks->OnSelectedWayriderUpdated.Add(this, &MainMenuHUDRefs::UpdateUi);
  co_await _eventsViewModel->Wait();
  if ((_subscribedEvents = _eventsViewModel->Value()))
    _subscribedEvents->OnModeChanged.Add(this, &MainMenuHUDRefs::UpdateUi);
}

void MainMenuHUDRefs::OnDestroy() {
  // If the island goes before StartRoutine has subscribed, the matching handle is still empty and
  // there is nothing to remove.
  if (_subscribedDecks) _subscribedDecks->OnSelectedWayriderUpdated.RemoveAll(this);
  if (_subscribedEvents) _subscribedEvents->OnModeChanged.RemoveAll(this);
  if (_subscribedHeroes) _subscribedHeroes->OnWayriderChanged.RemoveAll(this);
  HUDReferences::OnDestroy();
}

void MainMenuHUDRefs::ReferencesSet() {
  if (_displayNameMenu) {
    _displayNameMenu->DisplayNameLabel = DisplayNameLabel;
    _displayNameMenu->InputBlockers = InputBlocker;
    _displayNameMenu->HasBeenInjected = true;
  }
  if (MatchSlide) {
    MatchSlide->SetHUDRefs(TopHudObj, BottomHudObj);
    MatchSlide->HasBeenInjected = true;
  }
  // The slide is looked up on the camera's own object, so HUDCamera must be assigned before this
  // runs; without it the splitter's target is left as it was.
  if (DragCanvas && HUDCamera)
    DragCanvas->HorizontalTarget = HUDCamera->gameObject().GetComponent<MenuSlide>();
  if (!HudAnimator) {
    if (engine::Ref<UI::TopHUDRefs> top = UI::TopHUDRefs::Find()) HudAnimator = top->Animator();
  }
  // Nothing here checks for an earlier listener, so the method counts on running once per island;
  // the container subscription below is guarded by its own handle.
  if (_wayriderButton) _wayriderButton->onClick.AddListener(this, &MainMenuHUDRefs::WayriderButtonClicked);
  if (!_subscribedHeroes && (_subscribedHeroes = DynamicRef<>::FindByType<WayriderContainer>()))
    _subscribedHeroes->OnWayriderChanged.Add(this, &MainMenuHUDRefs::WayriderChange);
}

void MainMenuHUDRefs::OnEnterScene() {
  HUDReferences::OnEnterScene();
  if (MatchSlide) MatchSlide->SetWayriderColliderEnabled(true);
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (app && app->Intent.Extras().ContainsKey(KickedOutExtra)) {
    // Removed before the dialog is tried, so the extra is used up even when no dialog is assigned.
    app->Intent.Extras().Remove(KickedOutExtra);
    if (_messageDialog)
      _messageDialog->Show(Localization::GetLocalizedString("KickedOut"),
                           Localization::GetLocalizedString("KickedOutMessage"));
  }
  StartCoroutine(UpdateDeckAndWrButton());
}

void MainMenuHUDRefs::OnExitScene() {
  if (MatchSlide) MatchSlide->SetWayriderColliderEnabled(false);
  HUDReferences::OnExitScene();
}

void MainMenuHUDRefs::EnableBattleButton(bool value) {
  _battleButtonEnabled = value;
  if (_displayNameMenu) _displayNameMenu->Active(value);
}

void MainMenuHUDRefs::UpdateUi() {
  // A change that arrives while the island is inactive is dropped here; OnEnterScene starts its
  // own refresh without this test and reads the state of that moment.
  if (gameObject().activeInHierarchy()) StartCoroutine(UpdateDeckAndWrButton());
}

void MainMenuHUDRefs::WayriderChange(engine::Ref<engine::GameObject> newWayrider) {
  if (!MenuWrEventReceiver) return;
  // Clearing first means that a null hero, or one without a root or a trigger, leaves the receiver
  // empty instead of still answering for the previous hero.
  MenuWrEventReceiver->triggers.clear();
  engine::Ref<WayriderRoot> root = newWayrider ? newWayrider->GetComponent<WayriderRoot>() : nullptr;
  if (!root) root = newWayrider ? newWayrider->GetComponentInChildren<WayriderRoot>(true) : nullptr;
  if (!root || !root->CharacterEventTrigger) return;
  MenuWrEventReceiver->triggers = root->CharacterEventTrigger->triggers;
}

// Runs in stages: a ready event writes the title and the summary, the mode then decides what is
// visible, and the selected deck is read only when no event is ready. Objects can go away during
// an await, so the events model is fetched from its handle again before the mode is asked for.
engine::Routine MainMenuHUDRefs::UpdateDeckAndWrButton() {
  // The models raise their events in the middle of a change (the events
  // model before it has switched its mode): read them once it has settled.
  co_await engine::NextFrame{};
  auto started = engine::Until([] {
    engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
    return app && app->HasFinishedStartRoutines();
  });
  co_await started;
  co_await _eventsViewModel->Wait();
  engine::Ref<EventsModel> events = _eventsViewModel->Value();
  if (!events) co_return;
  auto active = events->GetActiveEvent();
  co_await engine::EnumPtr(active);
  bool eventMode = false;
  if (RunBasedEvents::EventInfoPtr event = ReadyEvent(active)) {
    if (WayriderNameText) WayriderNameText->SetText(Localization::GetLocalizedString(LocEventDeck));
    // The cards' colours are merged bit by bit: 1, 4 and 4 give 5, so repeats change nothing. An
    // event without a deck keeps 0.
    int32_t colors = 0;
    if (event->Deck)
      for (int32_t c : event->Deck->CardColors) colors |= c;
    if (DeckInfo)
      DeckInfo->SetDeck(Format(Localization::GetLocalizedString(LocEventNameDeck), event->EventName), false,
                        colors);
    eventMode = true;
  }

  if (!(events = _eventsViewModel->Value())) co_return;
  auto mode = events->GetMode();
  co_await engine::EnumPtr(mode);
  // An unreadable mode counts as Standard: the hero and the deck show.
  std::shared_ptr<RunBasedEvents::Mode> current = MetaViewModel::Succeeded(mode) ? mode->Result() : nullptr;
  bool show = true;
  // In Training both conditions must hold for the hero button to show: a current tutorial, and
  // TUTORIAL5 as its next match. With no tutorial object the button is hidden.
  if (current && current->Type() == RunBasedEvents::ModeType::Training) {
    const engine::Ref<MetaNue> nue = MetaNue::Current();
    show = nue && nue->NextTrainingMatch() == SharedConstants::MatchType::TUTORIAL5;
  }
  if (_wayriderButton) _wayriderButton->gameObject().SetActive(show);
  const auto followMode = [this, &current] {
    if (_displayNameMenu && current) _displayNameMenu->SetPlayButtonText(*current);
  };
  // A ready event ends the refresh here, so the selected deck cannot overwrite the event's title
  // and summary.
  if (eventMode) {
    followMode();
    if (DeckInfo) DeckInfo->gameObject().SetActive(show);
    co_return;
  }

  co_await _deckViewModel->Wait();
  engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
  auto info = decks ? decks->GetSelectedDeckInfo() : nullptr;
  if (info) co_await engine::EnumPtr(info);
  // A missing, failed or empty deck brings back the general title and hides the summary whatever
  // show says; the play caption keeps its text.
  if (!info || !MetaViewModel::Succeeded(info) || !info->Result()) {
    if (WayriderNameText) WayriderNameText->SetText(Localization::GetLocalizedString(LocWayriderString));
    if (DeckInfo) DeckInfo->gameObject().SetActive(false);
    co_return;
  }
  const DeckResponse& deck = *info->Result();
  if (WayriderNameText) WayriderNameText->SetText(WayriderSelectionWrInfo::HeroName(deck.WayriderId));
  if (show && DeckInfo) DeckInfo->SetDeck(deck);
  followMode();
  if (DeckInfo) DeckInfo->gameObject().SetActive(show);
}

void MainMenuHUDRefs::WayriderButtonClicked() { StartCoroutine(WayriderButtonClickRoutine()); }

engine::Routine MainMenuHUDRefs::WayriderButtonClickRoutine() {
  co_await _eventsViewModel->Wait();
  engine::Ref<EventsModel> events = _eventsViewModel->Value();
  // Asked for again at the click, so the choice rests on the event's present state and not on what
  // the last refresh drew. No model, a failed request or an event that is not ready all lead on to
  // the hero selection.
  auto active = events ? events->GetActiveEvent() : nullptr;
  if (active) co_await engine::EnumPtr(active);
  if (RunBasedEvents::EventInfoPtr event = active ? ReadyEvent(active) : nullptr) {
    if (_eventsDeckInspectDialog) WRDeckInspectDialog::Show(*_eventsDeckInspectDialog, event);
    PlaySound(_enterDeckEventSound);
    // Returns even when no dialog is assigned, so a ready event does not fall through to the hero
    // selection.
    co_return;
  }
  if (engine::Ref<MainMenuDirector> director = _mainMenuDirector->Value()) director->EnterWayriderSelect();
  PlaySound(_enterWayriderSelectSound);
}

void MainMenuHUDRefs::PlaySound(const std::string& eventName) {
  // An empty name means no sound is configured; a missing app or audio player below is passed over
  // just as silently.
  if (eventName.empty()) return;
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    if (engine::Ref<AudioPlayer> audio = app->gameObject().GetComponent<AudioPlayer>())
      audio->PlaySound(eventName, engine::Ref<engine::GameObject>(&app->gameObject()));
}

}  // namespace Corvane

ENGINE_TYPE_INSTANTIATE(Corvane::MainMenuHUDRefs);
