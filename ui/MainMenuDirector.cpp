/*
 * Moves the menu between its states with coroutines. Start launches InitializeDirector, which
 * waits for the collaborators and plays the first sequence; later requests go through
 * RequestRoutine, which waits for start-up and for a running sequence. Both paths end in
 * RunSequenceForMenuState, which starts the Enter sequence for the wanted state. A sequence snaps
 * the hub, plays the animators, gives back the load-screen lock and only then records the new
 * state. _doNotInterrupt and _runningSequence keep these coroutines from overlapping.
 */
#include "ui/MainMenuDirector.h"

#include "common/DynamicRef.h"
#include "common/IMenuHost.h"
#include "common/Intent.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/routine/Waits.h"
#include "matchmaking/MatchmakingClient.h"
#include "net/webmanager/RoutineRunner.h"
#include "progression/events/Mode.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "rewards/PostMatchRewards.h"
#include "telemetry/MirelleAnalytics.h"
#include "ui/MainMenuHUDRefs.h"
#include "ui/MenuSlide.h"
#include "ui/WayriderSelectionScreen.h"

ENGINE_TYPE(Corvane::MainMenuDirector, engine::Behaviour);

namespace Corvane {

MainMenuDirector::MainMenuDirector()
    : _mainMenuHudRefs(DynamicRef<>::SearchByType<MainMenuHUDRefs>()),
      _rewardsFlow(DynamicRef<>::SearchByType<PostMatchRewards>()),
      _wayriderSelect(DynamicRef<>::SearchByType<WayriderSelectionScreen>()),
      _eventsViewModel(DynamicRef<>::SearchByType<RunBasedEvents::RunBasedEventsViewModel>()) {}

MainMenuDirector::~MainMenuDirector() = default;

void MainMenuDirector::Start() { StartCoroutine(InitializeDirector()); }

// The match is exact, so a missing, empty or different snap gives the standard menu. "Store", for
// example, gives MainMenuStandard, and the snap itself later picks the hub's island in SnapHub.
MenuUiState MainMenuDirector::DetermineMenuState(const std::optional<std::string>& snap) {
  if (snap && *snap == WayriderSelectSnap) return MenuUiState::WayriderSelect;
  return MenuUiState::MainMenuStandard;
}

engine::Routine MainMenuDirector::InitializeDirector() {
  _doNotInterrupt = true;
  co_await Tolvar::App::IsDoneStartingChildren();
  // Taken ahead of the longer waits below, so the lock is held while the references and the hub
  // come in. Without an App it stays null and DisposeOfLoadScreenLock has nothing to do.
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance()) _loadScreenLock = app->GetLoadScreenLock();
  co_await _mainMenuHudRefs->Wait();
  co_await _rewardsFlow->Wait();
  co_await _wayriderSelect->Wait();
  // The host is looked up again at each poll, so one that appears late is still found.
  auto hubReady = engine::Until([] {
    engine::Ref<IMenuHost> host = IMenuHost::Live();
    return host && host->MainMenuSlideIsReady();
  });
  co_await hubReady;
  engine::Ref<MainMenuHUDRefs> refs = _mainMenuHudRefs->Value();
  if (refs) _mainMenuAnimator = refs->MainMenuAnimator;
  // The wait also ends when the references are gone; otherwise start-up would hang and every
  // request with it. The value is read afresh afterwards because it may have changed during the
  // wait.
  auto hudAnimatorSet = engine::Until([this] {
    engine::Ref<MainMenuHUDRefs> r = _mainMenuHudRefs->Value();
    return !r || r->HudAnimator;
  });
  co_await hudAnimatorSet;
  if ((refs = _mainMenuHudRefs->Value())) _hudAnimator = refs->HudAnimator;
  std::optional<std::string> snap;
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance()) {
    auto [found, value] = app->Intent.TryGetExtra<std::string>(MainMenuSnapExtra);
    if (found) snap = value;
  }
  co_await RunSequenceForMenuState(DetermineMenuState(snap), snap);
  // Cleared only after the first sequence has ended, which lets the requests held in
  // RequestRoutine go on.
  _doNotInterrupt = false;
}

std::shared_ptr<EnumeratingAsyncRequest<bool>> MainMenuDirector::RequestMenuUiState(
    MenuUiState desiredUiState, std::optional<std::string> snap) {
  // Made on the first request and shared by the later ones.
  if (!_runner) _runner = std::make_shared<Tolvar::WebManager::HostRoutineRunner>(routineHost());
  return EnumeratingAsyncRequest<bool>::Start(
      *_runner, [this, desiredUiState, snap](EnumeratingAsyncRequest<bool>::Setter result) {
        return RequestRoutine(desiredUiState, snap, std::move(result));
      });
}

// The parameters are taken by value because the coroutine lives on after its caller returns; a
// reference to snap could dangle after the first wait.
engine::Routine MainMenuDirector::RequestRoutine(MenuUiState desired, std::optional<std::string> snap,
                                                 EnumeratingAsyncRequest<bool>::Setter result) {
  auto startedUp = engine::While([this] { return _doNotInterrupt; });
  co_await startedUp;
  // Checked once, not in a loop. If two requests wait on the same sequence, the first to resume
  // starts its own, and the other may then find that one running and leave RunSequenceForMenuState
  // at once.
  if (_runningSequence.running()) co_await _runningSequence;
  co_await RunSequenceForMenuState(desired, snap);
  // Marks the end of the request and does not tell whether a sequence played.
  result(true);
}

engine::Routine MainMenuDirector::RunSequenceForMenuState(MenuUiState menuUiState,
                                                          std::optional<std::string> snap) {
  if (_runningSequence.running()) co_return;
  const std::string menuSnap = snap.value_or(MainMenuScene);
  switch (menuUiState) {
    case MenuUiState::WayriderSelect:
      _runningSequence = StartCoroutine(EnterToWrSelectSequence());
      break;
    case MenuUiState::MainMenuStandard: {
      // Judged by the last completed state. On the first arrival that is Uninitialized, so the
      // value is false and the HUD gets its post-match off animation; coming from the hero
      // selection it is true and the enter animation plays instead.
      const bool hudAlreadyHidden =
          _currentMenuUiState == MenuUiState::NoMenu || _currentMenuUiState == MenuUiState::WayriderSelect;
      _runningSequence = StartCoroutine(EnterToMainMenuStandardSequence(menuSnap, hudAlreadyHidden));
      break;
    }
    case MenuUiState::NoMenu:
      _runningSequence = StartCoroutine(EnterToNoMenuSequence());
      break;
    case MenuUiState::Uninitialized:
      break;
  }
  // A sequence that found its state already reached may be over by now, and Uninitialized starts
  // none; in these cases one frame passes instead.
  if (_runningSequence.running())
    co_await _runningSequence;
  else
    co_await engine::NextFrame{};
  _runningSequence = {};
}

// Does nothing while no host is live or its slide is not ready.
void MainMenuDirector::SnapHub(const std::string& sceneName) {
  engine::Ref<IMenuHost> host = IMenuHost::Live();
  if (host && host->MainMenuSlideIsReady()) host->MainMenuSlide()->SnapToMenu(sceneName);
}

engine::Routine MainMenuDirector::EnterToNoMenuSequence() {
  if (_currentMenuUiState == MenuUiState::NoMenu) co_return;
  SnapHub(MainMenuScene);
  HideAllHudAndMainMenu();
  co_await DisposeOfLoadScreenLock();
  // Set last, so CurrentMenuUiState keeps giving the state being left until the sequence is done.
  _currentMenuUiState = MenuUiState::NoMenu;
}

engine::Routine MainMenuDirector::EnterToWrSelectSequence() {
  if (_currentMenuUiState == MenuUiState::WayriderSelect) co_return;
  HideAllHudAndMainMenu();
  // Gives the hide animations a head start before the hero screen comes up. The lock is returned
  // only after Show has finished.
  co_await engine::Seconds{MainToWrSelectOffset};
  if (engine::Ref<WayriderSelectionScreen> screen = _wayriderSelect->Value()) co_await screen->Show();
  co_await DisposeOfLoadScreenLock();
  _currentMenuUiState = MenuUiState::WayriderSelect;
}

// Has two paths. When the rewards were already shown, or the snap is another island, the whole
// menu comes up at once. Otherwise the rewards, the post-match HUD and the trophy effect play in
// turn. A first arrival on "Store" takes the short path and leaves _hasShownRewards false, so a
// later arrival on "MainMenu" still plays the rewards.
engine::Routine MainMenuDirector::EnterToMainMenuStandardSequence(std::string menuSnap,
                                                                  bool hudAlreadyHidden) {
  if (_currentMenuUiState == MenuUiState::MainMenuStandard) co_return;
  SnapHub(menuSnap);
  if (engine::Ref<WayriderSelectionScreen> screen = _wayriderSelect->Value();
      screen && screen->WRScreenLoaded()) {
    screen->Hide();
    co_await engine::Seconds{WrSelectToMainOffset};
  }
  engine::Ref<Mirelle::Matchmaking::MatchmakingClient> matchmaker =
      DynamicRef<>::FindByType<Mirelle::Matchmaking::MatchmakingClient>();
  // Copied before the waits below, which can take many frames, so the event at the end rests on
  // the value at arrival.
  const bool playerJustWon = matchmaker && matchmaker->LocalPlayerJustWon;
  if (_hasShownRewards || menuSnap != MainMenuScene) {
    ShowAllHudAndMainMenu();
    co_await DisposeOfLoadScreenLock();
  } else {
    if (hudAlreadyHidden)
      ShowPostMatchHudEnter();
    else
      HidePostMatchHudAndMain();
    // Given back before waiting for the loading screen to finish, since holding on to the lock
    // could keep that wait from ending.
    co_await DisposeOfLoadScreenLock();
    auto loadScreenGone = engine::Until([] {
      engine::Ref<Tolvar::App> a = Tolvar::App::Instance();
      return !a || a->LoadingScreenFinished;
    });
    co_await loadScreenGone;
    if (engine::Ref<PostMatchRewards> rewards = _rewardsFlow->Value()) co_await rewards->ShowRewards();
    ShowPostMatchHudAndMain();
    // Awaited after the HUD is shown, so a slow view model delays the trophy and the battle button
    // but not the HUD.
    co_await _eventsViewModel->Wait();
    RunBasedEvents::ModeType mode = RunBasedEvents::ModeType::Standard;
    if (engine::Ref<RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value()) {
      auto request = events->GetMode();
      co_await engine::EnumPtr(request);
      // A failed or empty answer counts as the standard mode, so the menu
      // still comes up.
      if (request && !request->IsFaulted() && request->Result()) mode = request->Result()->Type();
    }
    if (mode != RunBasedEvents::ModeType::Event) {
      if (engine::Ref<PostMatchRewards> rewards = _rewardsFlow->Value())
        co_await rewards->ShowTrophyRewardVfx(PostMatchOnAnimationsOffset);
    }
    // Set in event mode too, where only the trophy effect is left out.
    _hasShownRewards = true;
  }
  // Reached from both paths, so a win is logged even when no rewards were played.
  if (playerJustWon) {
    if (engine::Ref<MirelleAnalytics> analytics = DynamicRef<>::FindByType<MirelleAnalytics>())
      analytics->LogMatchWonEvent();
  }
  if (engine::Ref<MainMenuHUDRefs> refs = _mainMenuHudRefs->Value()) refs->EnableBattleButton(true);
  _currentMenuUiState = MenuUiState::MainMenuStandard;
}

engine::Routine MainMenuDirector::DisposeOfLoadScreenLock() {
  if (!_loadScreenLock) co_return;
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    co_await app->ReturnLoadScreenLockRoutine(_loadScreenLock);
}

void MainMenuDirector::EnterWayriderSelect() { StartCoroutine(EnterWayriderSelectRoutine()); }

engine::Routine MainMenuDirector::EnterWayriderSelectRoutine() {
  // The snap has no effect here, as the hero selection sequence does not take one.
  auto request = RequestMenuUiState(MenuUiState::WayriderSelect, std::string(MainMenuScene));
  co_await engine::EnumPtr(request);
}

void MainMenuDirector::ExitWayriderSelect() { StartCoroutine(ExitWayriderSelectRoutine()); }

engine::Routine MainMenuDirector::ExitWayriderSelectRoutine() {
  // The main-menu snap matters: if the rewards are still owed, leaving the hero selection plays
  // them.
  auto request = RequestMenuUiState(MenuUiState::MainMenuStandard, std::string(MainMenuScene));
  co_await engine::EnumPtr(request);
}

// A state already current on layer 0 is left alone, so repeated calls neither restart it nor
// change its speed. The speed stays on the animator after the call, which is why each caller
// passes its own, including the plain 1.
void MainMenuDirector::Play(const engine::Ref<engine::Animator>& animator, const char* state, float speed) {
  if (!animator) return;
  if (animator->GetCurrentAnimatorStateInfo(0).IsName(state)) return;
  animator->speed = speed;
  animator->Play(state, 0);
}

void MainMenuDirector::ShowAllHud() { Play(_hudAnimator, HudOnAnimation, 0.68f); }
void MainMenuDirector::HideAllHud() { Play(_hudAnimator, HudOffAnimation, 1); }
void MainMenuDirector::ShowAllMainMenu() { Play(_mainMenuAnimator, MainMenuOnAnimation, 0.45f); }
void MainMenuDirector::HideAllMainMenu() { Play(_mainMenuAnimator, MainMenuOffAnimation, 1); }
void MainMenuDirector::ShowPostMatchHud() { Play(_hudAnimator, HudPostMatchOn, 1); }
void MainMenuDirector::HidePostMatchHud() { Play(_hudAnimator, HudPostMatchOff, 1); }
void MainMenuDirector::ShowPostMatchHudEnter() { Play(_hudAnimator, HudPostMatchEnter, 1); }
void MainMenuDirector::ShowPostMatchMainMenu() { Play(_mainMenuAnimator, MainMenuPostMatchOn, 0.45f); }

void MainMenuDirector::ShowAllHudAndMainMenu() {
  ShowAllHud();
  ShowAllMainMenu();
}
void MainMenuDirector::HideAllHudAndMainMenu() {
  HideAllHud();
  HideAllMainMenu();
}
void MainMenuDirector::ShowPostMatchHudAndMain() {
  ShowPostMatchHud();
  ShowPostMatchMainMenu();
}
void MainMenuDirector::HidePostMatchHudAndMain() {
  HidePostMatchHud();
  // The main menu has a post-match state for coming on but none for going off, so the ordinary one
  // is used.
  HideAllMainMenu();
}

}  // namespace Corvane
