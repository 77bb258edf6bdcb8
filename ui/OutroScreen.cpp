/*
 * Plays the end of a match, from reaction, banner and vignette through the winner's view and
 * league progress to the change to the hub scene. Action starts OutroRoutine, which runs these
 * steps in order and starts banner, vignette and league loading as parallel coroutines, joining
 * the banner and the loading only where needed. LoadLeagueProgress hands its results over through
 * _leagueProgressData and _leagueData. Work that has to survive the scene change runs on the
 * dialog stack or the application, because this object is unloaded with the battle scene.
 */
#include "ui/OutroScreen.h"

#include <algorithm>
#include <stdexcept>

#include "Scripts/User/DisplayName.h"
#include "common/App.h"
#include "common/AppPreferences.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "common/Preferences.h"
#include "common/SceneOverrides.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/math/AnimationCurve.h"
#include "engine/routine/Waits.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "matchmaking/MatchmakingClient.h"
#include "net/MetaViewModel.h"
#include "progression/leagues/LeagueViewModel.h"
#include "progression/leagues/OutroLeagueProgress.h"
#include "progression/quests/ProgressionViewModel.h"
#include "telemetry/CrashReportManager.h"
#include "tutorial/MetaNue.h"
#include "ui/DialogStack.h"
#include "ui/OutroPreferences.h"
#include "ui/SlideUI.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::OutroScreen, engine::Behaviour);

namespace Corvane {

namespace {

constexpr const char* kOutroScreenTag = "OutroScreen";
using State = GameConstants::GameOverState;
using MatchType = SharedConstants::MatchType;

// Accepts 0 to 2 and throws for anything else, such as -1 or 3. Without it ReactionFor and
// HandleBannerFade would treat an unknown value as a draw.
void CheckState(State state) {
  if (static_cast<int32_t>(state) < 0 || static_cast<int32_t>(state) > 2)
    throw std::out_of_range("gameOverState");
}

void SetActive(const engine::Ref<engine::CanvasGroup>& group, bool on) {
  if (group) group->gameObject().SetActive(on);
}

}  // namespace

int32_t OutroScreen::ReactionFor(State state) {
  CheckState(state);
  switch (state) {
    case State::Won:
      return ReactionVictory;
    case State::Lost:
      return ReactionDefeat;
    case State::Draw:
      break;
  }
  return ReactionDraw;
}

bool OutroScreen::ShowsLeagueProgress(bool won, MatchType matchType) {
  return won && matchType != MatchType::TeamsFriendlyMatch;
}

// Missing event data and an event of type None both keep the bar; any other event type hides it.
bool OutroScreen::HidesLeagueProgressBar(const std::optional<ExtraEventData>& eventData) {
  return eventData && eventData->EventType != Net::EventType::None;
}

// Event data must be present: a win without it shows no icon, whatever the match type.
bool OutroScreen::ShowLeagueIcon(bool won, const std::optional<ExtraEventData>& eventData,
                                 MatchType matchType) {
  return won && eventData && eventData->EventType != Net::EventType::Enchantment &&
         matchType != MatchType::TeamsFriendlyMatch && matchType != MatchType::FriendlyMatchByCode;
}

std::shared_ptr<Tolvar::Intent::ExtrasMap> OutroScreen::ReturnExtras(
    const std::string& matchId, const std::optional<ExtraEventData>& eventData) {
  auto extras = std::make_shared<Tolvar::Intent::ExtrasMap>();
  extras->Put(MatchIdExtra, matchId);
  extras->Put(ReloadBundlesExtra, std::string());
  // The key is put in both cases: with the bare ExtraEventData, the type CurrentEventData asks
  // for, or with an empty optional when there is no event.
  if (eventData)
    extras->Put(ExtraEventDataExtra, *eventData);
  else
    extras->Put(ExtraEventDataExtra, std::optional<ExtraEventData>());
  return extras;
}

// No application and no such extra in its intent both give nullopt, which the callers treat as no
// event.
std::optional<ExtraEventData> OutroScreen::CurrentEventData() {
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (!app) return std::nullopt;
  auto [found, data] = app->Intent.TryGetExtra<ExtraEventData>(ExtraEventDataExtra);
  if (found) return data;
  return std::nullopt;
}

// The search for both view models begins at construction; LoadLeagueProgress later tests and
// awaits these references.
OutroScreen::OutroScreen()
    : _leagueViewModel(DynamicRef<>::SearchByType<LeagueViewModel>()),
      _progressiveViewModel(DynamicRef<>::SearchByType<ProgressionViewModel>()) {}

OutroScreen::~OutroScreen() = default;

// Clearing the reference makes a second call do nothing.
void OutroScreen::Exit() {
  if (_displayingSlideUI) _displayingSlideUI->Hide(false, true);
  _displayingSlideUI = {};
}

engine::Routine OutroScreen::LoadLeagueProgress(std::string matchId) {
  // The battle scene builds both with itself: missing now, they never come,
  // and the outro goes on without the bar instead of waiting for ever.
  if (!_leagueViewModel->HasValue() || !_progressiveViewModel->HasValue()) {
    Tolvar::Log::Warn(kOutroScreenTag,
                      "No league or progression view model: the outro shows no league progress");
    co_return;
  }
  co_await _leagueViewModel->Wait();
  co_await _progressiveViewModel->Wait();
  engine::Ref<ProgressionViewModel> progression = _progressiveViewModel->Value();
  engine::Ref<LeagueViewModel> leagues = _leagueViewModel->Value();
  if (!progression || !leagues) co_return;
  // The battle scene's own model: it reads this match's record.
  if (progression->MatchId.empty()) progression->MatchId = matchId;
  auto progress = progression->GetLeagueProgress();
  auto list = leagues->GetLeagues();
  co_await engine::EnumPtr(progress);
  co_await engine::EnumPtr(list);
  // Each result is stored only on success. A failed request leaves its field empty, and
  // OutroRoutine, which needs both, then skips the bar.
  if (MetaViewModel::Succeeded(progress) && progress->Result()) _leagueProgressData = *progress->Result();
  if (MetaViewModel::Succeeded(list)) _leagueData = list->Result();
}

void OutroScreen::Start() {
  SetActive(_victoryBanner, false);
  SetActive(_defeatBanner, false);
  SetActive(_drawBanner, false);
}

// Activating this object has no effect on an inactive parent, so activeInHierarchy is tested a
// second time before the coroutine starts. The arena may be null; otherwise it has to stay alive
// until the routine's last use of it, the wait for the winner's animation.
void OutroScreen::Action(State gameOverState, std::string matchId, IOutroArena* arena) {
  if (!gameObject().activeInHierarchy()) gameObject().SetActive(true);
  if (!gameObject().activeInHierarchy()) {
    Tolvar::Log::Warn(kOutroScreenTag, "Someone disabled the OutroScreen's parent, cannot show outro.");
    return;
  }
  StartCoroutine(OutroRoutine(gameOverState, std::move(matchId), arena));
}

engine::Routine OutroScreen::OutroRoutine(State state, std::string matchId, IOutroArena* arena) {
  // Started first so that the tutorial's menu update can proceed during the outro;
  // WaitForMenuUpdate joins it near the end.
  if (const engine::Ref<MetaNue> nue = MetaNue::Current()) nue->StartMenuUpdate();
  // Needed here too, because ReactionFor makes the same check only when there is an arena.
  CheckState(state);
  if (arena) arena->TriggerReaction(ReactionFor(state));
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (app && app->Preferences) _prefs = app->Preferences->GetPreference<OutroPreferences>();
  // A fresh instance carries the header's defaults, so the code below can read _prefs without a
  // null test.
  if (!_prefs) _prefs = engine::DataAsset::CreateInstance<OutroPreferences>();
  // The values this routine reads, taken now: the asset may go with the scene.
  struct {
    float VignetteEndAlpha, VignetteFadeInTime, BannerFadeInTime, BannerDelayTime, BannerFadeOutTime,
        DelayAfterAnimation, TotalTimeToWait, DelayAfterWayriderAnimation, ScreenFadeIn, ScreenFadeOut;
    bool WaitOnBanner;
  } const prefs{_prefs->VignetteEndAlpha,  _prefs->VignetteFadeInTime,
                _prefs->BannerFadeInTime,  _prefs->BannerDelayTime,
                _prefs->BannerFadeOutTime, _prefs->DelayAfterAnimation,
                _prefs->TotalTimeToWait,   _prefs->DelayAfterWayriderAnimation,
                _prefs->ScreenFadeIn,      _prefs->ScreenFadeOut,
                _prefs->WaitOnBanner};
  const bool won = state == State::Won;
  const MatchType matchType = arena ? arena->MatchType() : MatchType::Default;
  const float leagueProgressTime = _prefs->LeagueProgressTime;
  const std::optional<engine::AnimationCurve> leagueMultipliers =
      _prefs->UseMultipliersPerLeague
          ? std::optional<engine::AnimationCurve>(_prefs->LeagueProgressMultipliers)
          : std::nullopt;
  engine::RoutineHandle leagueLoad;
  // Both fields are cleared before the load starts, so a repeated outro cannot show an earlier
  // match's progress. Loading begins ahead of the timeline to use that time, and is joined only at
  // the league step.
  _leagueProgressData.reset();
  _leagueData.reset();
  if (ShowsLeagueProgress(won, matchType)) leagueLoad = StartCoroutine(LoadLeagueProgress(matchId));

  StartCoroutine(DisplayVignette(prefs.VignetteEndAlpha, prefs.VignetteFadeInTime,
                                 _prefs->VignetteCurve.length() > 0
                                     ? std::optional<engine::AnimationCurve>(_prefs->VignetteCurve)
                                     : std::nullopt));
  engine::RoutineHandle banner = StartCoroutine(
      HandleBannerFade(state, prefs.BannerFadeInTime, prefs.BannerDelayTime, prefs.BannerFadeOutTime));
  if (arena) {
    arena->PlayOutroTimeline();
    auto timelineDone = engine::Until([arena] { return arena->OutroTimelineDone(); });
    co_await timelineDone;
  }
  co_await engine::Seconds{prefs.DelayAfterAnimation};
  // With the default times the banner takes 2.5 + 0.5 + 0.5 = 3.5 seconds, counted from its start
  // before the timeline, so this waits only for what is left of it.
  if (prefs.WaitOnBanner && banner.running()) co_await banner;

  if (arena) arena->PrepareWinnerView();
  if (_vignette) _vignette->gameObject().SetActive(false);
  // A draw presents the local player as well; only a loss presents the other side.
  const bool showLocal = state != State::Lost;
  if (arena) arena->ShowWinner(showLocal);
  // Clears the single bit of the "Default" layer and keeps the others: for layer index 0, a mask
  // of 0b100001 becomes 0b100000.
  if (_cameraUI)
    _cameraUI->SetCullingMask(_cameraUI->cullingMask() & ~(1 << engine::Layers::NameToLayer("Default")));

  if (arena && _displayName && arena->HasUIAssets(showLocal) && !_displayName->IsShowing())
    co_await ShowNamePlate(won, showLocal, matchType, arena, _prefs->DelayDisplayName);

  const std::optional<ExtraEventData> eventData = CurrentEventData();
  if (ShowsLeagueProgress(won, matchType)) {
    // For such an event the running load is not awaited; its results simply go unused.
    if (HidesLeagueProgressBar(eventData)) {
      if (_leagueProgress) _leagueProgress->gameObject().SetActive(false);
    } else {
      // The load must be over before its fields are read. If either is still empty, the outro
      // moves on without the bar.
      if (leagueLoad.running()) co_await leagueLoad;
      if (_leagueProgress && _leagueProgressData && _leagueData)
        co_await _leagueProgress->RunLeagueProgress(*_leagueProgressData, *_leagueData, leagueProgressTime,
                                                    leagueMultipliers);
    }
  }
  if (const engine::Ref<MetaNue> nue = MetaNue::Current()) co_await nue->WaitForMenuUpdate(false);

  // Counted from this point, not from the start of the outro, and it replaces the delay after the
  // animation too. A value of 4 holds for 4 seconds; the default 0 waits for the animation and
  // then a further 1.5 seconds.
  if (prefs.TotalTimeToWait > 0) {
    co_await engine::Seconds{prefs.TotalTimeToWait};
  } else {
    if (arena) {
      auto animationOver = engine::While([arena] { return arena->WinnerAnimationPlaying(); });
      co_await animationOver;
    }
    if (prefs.DelayAfterWayriderAnimation > 0) co_await engine::Seconds{prefs.DelayAfterWayriderAnimation};
  }

  // While the menu tutorial runs, it may send the player straight into its
  // next battle (asked to after a loss or a draw too).
  if (const engine::Ref<MetaNue> nue = MetaNue::Current();
      nue && !nue->HasCompletedNue() && nue->CheckForNUEBypass(true, !won)) {
    // The tutorial has taken over where the player goes next, so the name plate is hidden and the
    // fade and hub change below are left out.
    Exit();
    co_return;
  }
  if (auto reports = DynamicRef<>::FindByType<CrashReportManager>()) reports->ClearGameAttributes();
  engine::Ref<Tolvar::DialogStack> stack = AppDialogStack();
  // The fade is awaited before the scene change begins; WaitToLoadSceneAndFadeOut removes it once
  // the load scene is active.
  if (stack) co_await stack->FadeInOutScreen(true, prefs.ScreenFadeIn, false);
  app = Tolvar::App::Instance();
  if (!app) co_return;
  if (auto matchmaker = DynamicRef<>::FindByType<Mirelle::Matchmaking::MatchmakingClient>())
    matchmaker->LocalPlayerJustWon = won;
  if (const engine::Ref<MetaNue> nue = MetaNue::Current())
    nue->SetDialogContext(SharedConstants::MenuContext::None);
  Tolvar::Intent intent = app->CreateIntent(HubScene, ReturnExtras(matchId, eventData));
  // Runs on the stack because this object could not lift the fade after being unloaded. It has to
  // start before the change, since this routine may not resume afterwards.
  if (stack) stack->StartCoroutine(WaitToLoadSceneAndFadeOut(prefs.ScreenFadeOut));
  // Run by the application, which outlives this scene: the change unloads
  // the battle scene, and this routine with it.
  engine::RoutineHandle change = app->StartScene(intent, true, false, false);
  // The routine may end at this wait together with its scene, so nothing that must happen can be
  // placed after it.
  if (change.running()) co_await change;
}

// Requires a non-null arena, which the caller checks. The plate's own coroutine starts first, then
// the winner's details are filled in, and only then is the rest of the show awaited.
// _displayingSlideUI is recorded so that Exit can hide the plate.
engine::Routine OutroScreen::ShowNamePlate(bool won, bool showLocal, SharedConstants::MatchType matchType,
                                           IOutroArena* arena, float delay) {
  if (delay > 0) co_await engine::Seconds{delay};
  if (!_displayName) co_return;
  engine::RoutineHandle show = _displayName->StartCoroutine(_displayName->CoroutineShow(false, true));
  _displayingSlideUI = _displayName;
  const IOutroArena::PlayerName shown = arena->ShownPlayer(showLocal);
  _displayName->ShowDisplayWinner(shown.DisplayName, shown.IsDeveloper, shown.IsBetaUser, won, showLocal,
                                  ShowLeagueIcon(won, CurrentEventData(), matchType),
                                  arena->GetOpponentInfo());
  if (show.running()) co_await show;
}

// Reads no field of this screen, which lets it go on after the battle scene is gone.
engine::Routine OutroScreen::WaitToLoadSceneAndFadeOut(float fadeOut) {
  std::string loadScene = "LoadScreen";
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance(); app && app->Preferences) {
    if (auto appPrefs = app->Preferences->GetPreference<Tolvar::AppPreferences>())
      loadScene = appPrefs->LoadScene;
  }
  // The override has the last word over the preference, which in turn replaces "LoadScreen". The
  // result has to equal the name of the scene that becomes active, because the fade is lifted only
  // on that match.
  loadScene = Tolvar::SceneOverrides::GetSceneOverride(loadScene);
  auto loadSceneActive =
      engine::Until([loadScene] { return engine::SceneManager::GetActiveScene().name() == loadScene; });
  co_await loadSceneActive;
  if (engine::Ref<Tolvar::DialogStack> stack = AppDialogStack())
    stack->StartCoroutineFadeInOutScreen(false, fadeOut, true);
}

engine::Routine OutroScreen::HandleBannerFade(State state, float fadeIn, float delay, float fadeOut) {
  SetActive(_victoryBanner, false);
  SetActive(_defeatBanner, false);
  SetActive(_drawBanner, false);
  CheckState(state);
  // CheckState leaves Draw as the only remaining case, hence the final branch.
  _banner = state == State::Won ? _victoryBanner : state == State::Lost ? _defeatBanner : _drawBanner;
  if (!_banner) co_return;
  _banner->gameObject().SetActive(true);
  _banner->SetAlpha(0);
  co_await FadeBanner(0, 1, fadeIn);
  if (delay > 0) co_await engine::Seconds{delay};
  // Starts from the alpha the banner has now, and tests _banner again because it may have gone
  // during the waits.
  if (_banner) co_await FadeBanner(_banner->alpha(), 0, fadeOut);
  if (_banner) _banner->gameObject().SetActive(false);
}

// Moves alpha linearly: from 0 to 1 over 2.5 seconds it stands at 0.4 after 1 second. The loop
// ends once elapsed reaches time, so the last SetAlpha is what lands exactly on the target. A time
// of 0 skips the loop, and with it the division, and sets the target at once.
engine::Routine OutroScreen::FadeBanner(float from, float to, float time) {
  float elapsed = 0;
  while (_banner && elapsed < time) {
    _banner->SetAlpha(from + (to - from) * std::clamp(elapsed / time, 0.0f, 1.0f));
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime;
  }
  if (_banner) _banner->SetAlpha(to);
}

// Changes only the alpha of the vignette's colour. Without a curve, a time of 1.5 and an end value
// of 1 give 0.5 after 0.75 seconds.
engine::Routine OutroScreen::DisplayVignette(float endValue, float time,
                                             std::optional<engine::AnimationCurve> curve) {
  if (!_vignette) co_return;
  if (!_vignette->gameObject().activeInHierarchy()) _vignette->gameObject().SetActive(true);
  float elapsed = 0;
  while (_vignette) {
    const float t = time > 0 ? elapsed / time : 1.0f;
    // Only the linear shape is capped at 1. The last pass runs with elapsed beyond time, for
    // example 1.6 / 1.5 = 1.07, so a curve is evaluated slightly past 1 and that value fixes the
    // final alpha.
    const float shape = curve ? curve->Evaluate(t) : std::min(t, 1.0f);
    engine::Color c = _vignette->color();
    c.a = shape * endValue;
    _vignette->SetColor(c);
    // Tested after the colour is set, so the pass that goes beyond the end is still drawn.
    if (elapsed > time) break;
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime;
  }
}

}  // namespace Corvane
