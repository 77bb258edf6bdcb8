/*
 * Takes the player from the app's intent into a battle and back to the hub. Start sets up the
 * battle's views, then StartRoutine either joins a new match or rejoins a running one. A join is
 * spread over routines for the player record, the match request, the intro and the preparation,
 * which meet by polling shared fields such as _viewModelsFound, _matchedMessage, _joined and
 * _preparedToShowBoard. _left is the common stop: it is set when the client leaves for another
 * scene, and the flows test it after their waits.
 */
#include "matchmaking/Matchmaker.h"

#include <utility>

#include <boost/describe/enum_to_string.hpp>
#include "app/Localization.h"
#include "battle/board/BattleBoard.h"
#include "battle/board/Player.h"
#include "battle/link/BattleSoundBanks.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/messages/RejoinPlayerInfo.h"
#include "battle/scene/ArenaPreferences.h"
#include "battle/scene/ArenaReferences.h"
#include "battle/scene/BattleSceneUIEnabler.h"
#include "battle/scene/character/CharacterEventReciever.h"
#include "battle/scene/hero/WayriderLoader.h"
#include "battle/scene/hero/WayriderRoot.h"
#include "battle/state/ClientPlayer.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Log.h"
#include "common/Preferences.h"
#include "common/SceneOverrides.h"
#include "engine/Application.h"
#include "engine/AsyncOperation.h"
#include "engine/Camera.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/cameras/CameraBrain.h"
#include "engine/routine/Waits.h"
#include "engine/timeline/PlayableDirector.h"
#include "matchmaking/ArenaIntroPreferences.h"
#include "matchmaking/ExtraEventData.h"
#include "matchmaking/MatchmakingClient.h"
#include "matchmaking/MatchmakingOutcome.h"
#include "progression/leagues/LeagueViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "telemetry/CrashReportManager.h"
#include "tutorial/GameplayNue.h"
#include "tutorial/MetaNue.h"
#include "ui/DialogStack.h"
#include "ui/ErrorModal.h"
#include "ui/Toaster.h"

ENGINE_TYPE(Corvane::Matchmaker, engine::Behaviour);

namespace Corvane {

namespace {

// An absent extra and one that holds another type both give nullopt, so a caller cannot tell them
// apart. The type must match exactly: a value stored as const char* does not read as text here.
std::optional<std::string> TextExtra(const Tolvar::Intent& intent, std::string_view key) {
  const std::any* v = intent.Extras().Find(key);
  if (!v) return std::nullopt;
  if (const std::string* s = std::any_cast<std::string>(v)) return *s;
  return std::nullopt;
}

}  // namespace

// Reads the app's intent and not _intent, because Start calls this before StartRoutine has copied
// it. Only the tutorial mode of the choice is used, so the arena id is left empty and the load
// test refuses every name.
std::optional<SharedConstants::MatchType> Matchmaker::TutorialModeOfTheIntent() {
  const engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (!app) return std::nullopt;
  const std::optional<std::string> name = TextExtra(app->Intent, "MatchType");
  const SharedConstants::MatchType type =
      MatchmakingOutcome::ParseMatchType(name ? &*name : nullptr, SharedConstants::MatchType::Default);
  return MatchmakingOutcome::ChooseArena(type, "", {}, [](const std::string&) { return false; }).TutorialMode;
}

Matchmaker::Matchmaker() = default;

Matchmaker::~Matchmaker() = default;

void Matchmaker::Start() {
  // The battle shows itself through the client's views, made in the battle's
  // scene before its first message (a tutorial battle's input keeps to the
  // lesson) unless its composition set its own; the match entry is its
  // dialogs and scenes.
  if (_clientStateBehaviour && !_clientStateBehaviour->Presentation().Current().Board && MakeBattleViews) {
    // The scene that holds this object is made active while the views are built, and the former
    // active scene is put back straight after, so that later code finds it unchanged.
    const engine::Scene before = engine::SceneManager::GetActiveScene();
    engine::SceneManager::SetActiveScene(gameObject().scene());
    _views =
        MakeBattleViews(*_clientStateBehaviour,
                        BattleContent.empty() ? engine::Application::streamingAssetsPath() : BattleContent,
                        _viewProblems, TutorialModeOfTheIntent());
    engine::SceneManager::SetActiveScene(before);
    std::string line;
    for (std::istringstream problems(_viewProblems.str()); std::getline(problems, line);)
      Tolvar::Log::Warn("BattleViews", line);
  }
  if (_clientStateBehaviour) {
    // Read afresh, since MakeBattleViews may just have set the views, and written back whole with
    // Scenes alone replaced. Setting a new Views object here would drop the board and the rest.
    BattlePresentation::Views views = _clientStateBehaviour->Presentation().Current();
    views.Scenes = this;
    _clientStateBehaviour->Presentation().Set(views);
  }
  StartCoroutine(StartRoutine());
}

void Matchmaker::OnDestroy() { Cleanup(); }

// Waits for the app's children first, because the preferences, the load screen lock and the intent
// are all taken from the app. The lock is returned by an intro, by Cleanup or at the end of this
// routine, whichever comes first; each sets the field to null, so it goes back once.
engine::Routine Matchmaker::StartRoutine() {
  co_await Tolvar::App::IsDoneStartingChildren();
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (!app) co_return;
  if (engine::Ref<ArenaIntroPreferences> prefs =
          app->Preferences ? app->Preferences->GetPreference<ArenaIntroPreferences>() : nullptr) {
    _fadeInTime = prefs->fadeInTime;
    _fadeOutTime = prefs->fadeOutTime;
    _secondsBeforeOpponentMessage = prefs->SecondsBeforeOpponentPlayerMessage;
  }
  _loadScreenLock = app->GetLoadScreenLock();
  _intent = app->Intent;
  // The player record is read beside the flows, which wait for it where
  // they need it.
  _playerRoutine = StartCoroutine(FindViewModels());
  // The presence of the extra alone decides for a rejoin. If it holds another type,
  // _activeGameResponse stays as it was and RejoinFlow checks whether it names a running match.
  if (const std::any* info = _intent.Extras().Find(ConnectionInfoExtra)) {
    _reconnect = true;
    if (const auto* record = std::any_cast<ActiveGameResponse>(info)) _activeGameResponse = *record;
  }
  if (_reconnect) {
    co_await RejoinFlow();
  } else {
    _matchmaking = DynamicRef<>::FindByType<Mirelle::Matchmaking::MatchmakingClient>();
    // Run through a handle, unlike the rejoin, so that SkipToMatch and Cleanup can stop it midway.
    _joinMatchRoutine = StartCoroutine(JoinFlow());
    co_await _joinMatchRoutine;
  }
  if (_loadScreenLock && (app = Tolvar::App::Instance()))
    app->ReturnLoadScreenLock(std::exchange(_loadScreenLock, nullptr));
}

engine::Routine Matchmaker::FindViewModels() {
  // The scene's view models register as it starts: a few frames bound the
  // wait, so that a scene without them does not hold the match up.
  const auto inventories = DynamicRef<>::SearchByType<InventoryViewModel>();
  const auto leagues = DynamicRef<>::SearchByType<LeagueViewModel>();
  int frames = 0;
  // The counter rises only on checks that still miss a view model. The first such check makes it 1
  // and the 31st makes it 31, which is over 30 and ends the wait with whatever was found.
  auto registered = engine::Until([inventories, leagues, &frames] {
    return (inventories->HasValue() && leagues->HasValue()) || ++frames > 30;
  });
  co_await registered;
  if (engine::Ref<InventoryViewModel> inventory = inventories->Value())
    _playerWebCall = inventory->GetUserData();
  else
    Tolvar::Log::Warn(
        MatchmakerLogTag,
        "No inventory to read the player record from: the match keeps the local player id it has");
  _leagueViewModel = leagues->Value();
  // Means that the search is over, not that both were found. It is set last, so a routine released
  // by it sees _playerWebCall and _leagueViewModel in their final state.
  _viewModelsFound = true;
}

// Relies on JoinFlow having waited for _matchedMessage and tested _clientStateBehaviour, as both
// are used here directly. The result is left in _arenaName, and an empty name makes JoinFlow skip
// the loading.
void Matchmaker::ChooseMatchArena() {
  // Filled by position below, so the values must stay in the order of the ArenaSettings fields.
  // Without arena preferences the defaults remain.
  MatchmakingOutcome::ArenaSettings settings;
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (engine::Ref<ArenaPreferences> prefs =
          app && app->Preferences ? app->Preferences->GetPreference<ArenaPreferences>() : nullptr)
    settings = {prefs->DefaultArena,   prefs->OverrideArena,  prefs->NUE1Arena,      prefs->NUE2Arena,
                prefs->TUTORIAL1Arena, prefs->TUTORIAL2Arena, prefs->TUTORIAL3Arena, prefs->TUTORIAL4Arena};
  Tolvar::Log::Assert(!_matchedMessage->ArenaId.empty(), "Arena name is null match type {0}",
                      std::string(boost::describe::enum_to_string(_matchType, "")));
  auto canLoad = [](const std::string& name) { return engine::SceneManager::CanLoad(name); };
  const MatchmakingOutcome::ArenaChoice choice =
      MatchmakingOutcome::ChooseArena(_matchType, _matchedMessage->ArenaId, settings, canLoad);
  _arenaName = choice.Name;
  if (choice.TutorialMode) _clientStateBehaviour->EnableNUE<GameplayNue>(*choice.TutorialMode);
}

// Adds the arena scene to the loaded ones and leaves its references in _arenaReferences. If the
// scene cannot be loaded the field stays unset, which is why the intros and camera methods test it
// before use.
engine::Routine Matchmaker::LoadArenaByName(std::string name) {
  std::shared_ptr<engine::AsyncOperation> load =
      engine::SceneManager::CanLoad(name)
          ? engine::SceneManager::LoadSceneAsync(name, engine::LoadSceneMode::Additive)
          : nullptr;
  if (!load) {
    Tolvar::Log::Warn(MatchmakerLogTag,
                      "The arena '" + name + "' is not a scene of this build; the battle shows without it");
    co_return;
  }
  while (!load->isDone()) co_await engine::NextFrame{};
  if (engine::Ref<CrashReportManager> reports = DynamicRef<>::FindByType<CrashReportManager>())
    reports->SetArenaId(name);
  Tolvar::Log::Assert(engine::SceneManager::GetSceneByName(name).rootCount() == 1,
                      "{0} has wrong number of root objects", name);
  // A loaded scene does not yet mean that its references object has registered and started, so
  // both are waited for. The field is assigned only after that, which keeps other routines from
  // using an arena that is half set up.
  auto references = DynamicRef<>::SearchByType<ArenaReferences>();
  co_await references->Wait();
  engine::Ref<ArenaReferences> arena = references->Value();
  auto started = engine::Until([arena] { return !arena || arena->Started(); });
  co_await started;
  _arenaReferences = arena;
}

// Runs the new match from the intent's extras to the end of the intro. The request goes on beside
// it, while this routine loads the trophy, the arena, the player record and the two heroes in
// turn. Each step that fails for good reports its error and returns, so nothing after it runs.
engine::Routine Matchmaker::JoinFlow() {
  // Each extra with the name its error gives it.
  static constexpr std::pair<const char*, const char*> required[] = {
      {"DeckId", "DeckID"}, {"WayriderId", "WayrderID"}, {"MatchType", "MatchType"}};
  // Only presence is tested here. An extra of another type gets past this loop and then reads as
  // absent through TextExtra: the deck id becomes nullopt, the hero id an empty text and the match
  // type the default.
  for (const auto& extra : required) {
    if (_intent.Extras().Find(extra.first)) continue;
    const std::string technical = std::string("MatchMaking Intent for ") + extra.second + " is null";
    if (std::string_view(extra.first) == "MatchType")
      RaiseError(MatchError(technical));
    else if (engine::Ref<ErrorModal> modal = DynamicRef<>::FindByType<ErrorModal>())
      modal->RaiseError(MatchError(technical));
    ReturnToHudWithError(CannotReachInternetLocKey, technical);
    co_return;
  }
  const auto typeName = TextExtra(_intent, "MatchType");
  _matchType = MatchmakingOutcome::ParseMatchType(typeName ? &*typeName : nullptr,
                                                  SharedConstants::MatchType::Default);
  _wayriderId = TextExtra(_intent, "WayriderId").value_or(std::string());
  if (!_matchmaking || !_clientStateBehaviour) {
    ReturnToHudWithError(CannotReachInternetLocKey, "Match making is null, cannot process match");
    co_return;
  }
  // Started after _matchType is set, because the request reads it. Running it on the side lets the
  // trophy be loaded while an opponent is still being found.
  _processMatchMakingRoutine = StartCoroutine(ProcessMatchMaking(TextExtra(_intent, "DeckId")));
  engine::Routine league = LoadLeagueTrophy();
  co_await league;
  if (_left) co_return;
  // The arena for the match type, once the request flow has the match.
  auto matched = engine::Until([this] { return _matchedMessage != nullptr || _left; });
  co_await matched;
  if (_left) co_return;
  ChooseMatchArena();
  if (!_arenaName.empty()) {
    engine::Routine arena = LoadArenaByName(_arenaName);
    co_await arena;
    if (_left) co_return;
  }
  if (!IsNueOrTutorialMatch()) Trigger(ReactionPlayer::Events::ArenaIntro);
  // Has to come before OpponentOf below: reading the record also sets LocalPlayerId, by which the
  // opponent is told from the local player.
  bool read = false;
  engine::Routine record = WaitForPlayerRecord(&read);
  co_await record;
  if (_left) co_return;
  if (!read) {
    RaiseError(MatchError(CannotReachInternetLocKey));
    co_return;
  }
  SetCameraBlendToCut();
  engine::Routine local = CreateHero(_wayriderId, true);
  co_await local;
  if (_left) co_return;
  const auto opponent = MatchmakingOutcome::OpponentOf(*_matchedMessage, _matchmaking->LocalPlayerId);
  if (!opponent) {
    // Stops the join like any unexpected error: closing it loads the hub.
    const std::string technical = "the match names only the local player";
    if (engine::Ref<ErrorModal> modal = DynamicRef<>::FindByType<ErrorModal>())
      modal->RaiseError(MatchError(technical));
    else
      ReturnToHudWithError(CannotReachInternetLocKey, technical);
    co_return;
  }
  engine::Routine remote = CreateHero(opponent->WayriderId, false);
  co_await remote;
  if (_left) co_return;
  if (_matchType == SharedConstants::MatchType::NUE1 || _matchType == SharedConstants::MatchType::NUE2) {
    engine::Routine intro = TutorialIntro();
    co_await intro;
  } else {
    engine::Routine intro = StandardIntro();
    co_await intro;
  }
}

// Goes through request, match, start message and battle join in that order. Cleanup may clear
// _matchmaking during a wait, so the conditions test it each time before they use it.
engine::Routine Matchmaker::ProcessMatchMaking(std::optional<std::string> deckId) {
  Tolvar::Log::Assert(static_cast<bool>(_matchmaking), "Match making is null, cannot process match");
  if (!_matchmaking) co_return;
  // A pending or matched message shows that a request was already made, and a second one must not
  // follow it.
  if (!_matchmaking->GetPendingMessage() && !_matchmaking->GetMatchedMessage()) {
    // No matchmaking dialog made the request (the tutorial paths).
    auto request = _matchmaking->RequestMatch(_matchType, std::move(deckId), std::nullopt, std::nullopt,
                                              std::nullopt, std::nullopt);
    co_await engine::EnumPtr(request);
    if (_left) co_return;
    if (request->IsFaulted()) {
      const MatchmakingOutcome::Stop stop =
          MatchmakingOutcome::OfRequestFault(request->RequestException(), _matchType);
      ReturnToHudWithError(stop.TitleKey.empty() ? std::string(CannotReachInternetLocKey) : stop.TitleKey,
                           "the match request failed");
      co_return;
    }
  }
  // Ends on the first of four events: leaving, a cleared client, a lost connection or a match. The
  // lines after it sort out which one it was.
  auto matched = engine::Until([this] {
    return _left || !_matchmaking || !_matchmaking->IsConnected() ||
           _matchmaking->GetMatchedMessage() != nullptr;
  });
  co_await matched;
  if (_left) co_return;
  if (!_matchmaking || !_matchmaking->IsConnected()) {
    RaiseError(MatchError(CannotReachInternetLocKey));
    co_return;
  }
  _intent.PutExtra("MatchId", _matchmaking->GetMatchedMessage()->MatchId);
  // This releases JoinFlow, which waits for the field before it chooses the arena. From here the
  // arena loads while this routine waits for the start message.
  _matchedMessage = _matchmaking->GetMatchedMessage();
  auto started = engine::Until([this] {
    return _left || !_matchmaking || !_matchmaking->IsConnected() ||
           _matchmaking->GetStartingMatchMessage() != nullptr;
  });
  co_await started;
  if (_left) co_return;
  if (!_matchmaking || !_matchmaking->IsConnected() || !_matchmaking->GetStartingMatchMessage()) {
    RaiseError(MatchError("MatchMaking not connected/starting message is null"));
    co_return;
  }
  // The start message and the payload are taken out before the matchmaking connection is closed,
  // since the battle is joined only afterwards. Without a match response the payload is empty.
  const auto start = _matchmaking->GetStartingMatchMessage();
  const std::string payload =
      _matchmaking->MatchResponse ? _matchmaking->MatchResponse->Payload : std::string();
  _matchmaking->Close();
  if (!_clientStateBehaviour) co_return;
  _clientStateBehaviour->SetPayload(payload);
  _clientStateBehaviour->JoinGame({start->DediUrl, start->DediHostname, start->MatchId});
  // Set after the payload and the join call, because PrepareForMatch waits for it and then begins
  // to process the battle's messages.
  _joined = true;
}

namespace {

// Null passes through these helpers: a missing object or component gives a null director, PlayFrom
// does nothing with it and UntilTimelineEnds ends at its first check.
engine::Ref<engine::PlayableDirector> DirectorOf(const engine::Ref<engine::GameObject>& object) {
  return object ? object->GetComponent<engine::PlayableDirector>() : nullptr;
}

void PlayFrom(const engine::Ref<engine::PlayableDirector>& director, double time) {
  if (!director) return;
  director->SetTime(time);
  director->Play();
}

// Ends once the timeline's time has reached its end, or when it no longer
// plays at all (gone, stopped, switched off): a missing timeline holds
// nothing up.
engine::Routine UntilTimelineEnds(engine::Ref<engine::PlayableDirector> director, bool countThisFrame) {
  auto done = engine::Until([director, countThisFrame] {
    if (!director || !director->isActiveAndEnabled() || director->state() != engine::PlayState::Playing)
      return true;
    // Counting the running frame ends the wait one frame sooner. With a duration of 2.0, a time of
    // 1.99 and a frame of 0.02, the sum 2.01 is enough; without the frame, 1.99 would wait for
    // another check.
    const double frame = countThisFrame ? engine::Time::deltaTime : 0.0;
    return director->time() + frame >= director->duration();
  });
  co_await done;
}

}  // namespace

// Covers the screen, prepares the battle on the side and plays the board entry meanwhile. The
// board timeline and the preparation may finish in either order; the match starts once both are
// done.
engine::Routine Matchmaker::StandardIntro() {
  if (_battleSceneUIEnabler) _battleSceneUIEnabler->SetVisible(true);
  engine::Routine fadeIn = Fade(true, _fadeInTime, false);
  co_await fadeIn;
  // The load screen goes only after the fade has covered the picture, so the change behind it is
  // not seen.
  ReturnLoadScreenLock();
  _preparationRoutine = StartCoroutine(PrepareForMatch(true));
  // If the preparation is already done, the stats stay shown and no notice is scheduled. Otherwise
  // they are hidden until SwapInPlayerUI, at the end of PrepareForMatch, turns them on again.
  if (!_preparedToShowBoard) {
    for (const engine::Ref<engine::GameObject>& stats : _playerStats)
      if (stats) stats->SetActive(false);
    _showWaitingOnOpponentRoutine = StartCoroutine(ShowWaitingOnOpponent());
  }
  // Bounds how long the board entry is held back: it starts when the battle is ready, or at the
  // latest when the notice has appeared or its routine has ended.
  auto waitingOrPrepared = engine::Until([this] {
    return _left || _preparedToShowBoard || !_showWaitingOnOpponentRoutine.running() ||
           (_waitingOnOpponentPlayerScreen && _waitingOnOpponentPlayerScreen->activeSelf());
  });
  co_await waitingOrPrepared;
  if (_left) co_return;
  const engine::Ref<engine::GameObject> boardEntry =
      _arenaReferences ? _arenaReferences->Active().EnterGameboard : nullptr;
  PlayFrom(DirectorOf(boardEntry), 0.0);
  engine::Routine fadeOut = Fade(false, _fadeOutTime, false);
  co_await fadeOut;
  engine::Routine entered = UntilTimelineEnds(DirectorOf(boardEntry), false);
  co_await entered;
  // The timeline can end before the opponent is there, so readiness is waited for again, this time
  // without a limit other than leaving.
  auto prepared = engine::Until([this] { return _left || _preparedToShowBoard; });
  co_await prepared;
  if (_left || !_clientStateBehaviour) co_return;
  DisableArena(true);
  if (boardEntry) boardEntry->SetActive(false);
  EnableArenaBrain(true);
  SetCameraBlendToCut();
  PutArenaCameraInFinalPlace();
  _clientStateBehaviour->SetArenaReferences(_arenaReferences);
  Trigger(ReactionPlayer::Events::GameStart);
  StartPump();
  engine::Routine gameplayOff = TurnOffGameplayObjects();
  co_await gameplayOff;
}

// Plays the arena's intro and the lesson's own intro over the preparation, then cuts to the board
// under a covered screen. Unlike in the standard intro, the pump starts while the intro may still
// be playing, and GameStart is triggered last, after the screen is uncovered.
engine::Routine Matchmaker::TutorialIntro() {
  const engine::Ref<engine::PlayableDirector> arenaIntro =
      DirectorOf(_arenaReferences ? _arenaReferences->Active().ArenaIntro : nullptr);
  SetInspectAllowed(false);
  PlayFrom(arenaIntro, 0.0);
  // The intro runs until its time has left zero and is then paused, so the scene already stands in
  // its opening pose behind the load screen. It goes on once that screen is gone. A missing or
  // stopped timeline ends the wait too.
  auto begun = engine::Until([this, arenaIntro] {
    return _left || !arenaIntro || !arenaIntro->isActiveAndEnabled() ||
           arenaIntro->state() != engine::PlayState::Playing || arenaIntro->time() > 0.0;
  });
  co_await begun;
  if (_left) co_return;
  if (arenaIntro) arenaIntro->Pause();
  // This return is awaited, so that the intro resumes only when it is finished. The field is
  // emptied before the wait, so a Cleanup during it does not return the same lock twice.
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance(); app && _loadScreenLock) {
    engine::Routine returned = app->ReturnLoadScreenLockRoutine(std::exchange(_loadScreenLock, nullptr));
    co_await returned;
    if (_left) co_return;
  }
  if (arenaIntro) arenaIntro->Play();
  const engine::Ref<engine::PlayableDirector> tutorialIntro = DirectorOf(
      !_arenaReferences                                ? nullptr
      : _matchType == SharedConstants::MatchType::NUE2 ? _arenaReferences->Active().VezovavaraNUEIntro2
                                                       : _arenaReferences->Active().VezovavaraNUEIntro);
  PlayFrom(tutorialIntro, 0.0);
  if (_battleSceneUIEnabler) _battleSceneUIEnabler->SetVisible(false);
  engine::Routine prepare = PrepareForMatch(false);
  co_await prepare;
  if (_left) co_return;
  StartPump();
  const float fadeIn = _fadeInTime;
  // Ends one fade length before the timeline does, so that the cover closes as the intro runs out.
  // For an intro of 10 s and a fade of 0.5 s, the fade starts at 9.5 s.
  auto introPlayed = engine::Until([tutorialIntro, fadeIn] {
    return !tutorialIntro || !tutorialIntro->isActiveAndEnabled() ||
           tutorialIntro->state() != engine::PlayState::Playing ||
           tutorialIntro->time() >= tutorialIntro->duration() - fadeIn;
  });
  co_await introPlayed;
  engine::Routine cover = Fade(true, _fadeInTime, false);
  co_await cover;
  if (_left) co_return;
  if (arenaIntro) arenaIntro->Stop();
  SetInspectAllowed(true);
  SetCameraBlendToCut();
  const engine::Ref<engine::GameObject> boardEntry =
      _arenaReferences ? _arenaReferences->Active().EnterGameboard : nullptr;
  // Started at its own end: the board takes its final pose without the entry being played. The
  // wait below is then met as soon as the end time is seen.
  if (const engine::Ref<engine::PlayableDirector> entry = DirectorOf(boardEntry))
    PlayFrom(entry, entry->duration());
  engine::Routine entered = UntilTimelineEnds(DirectorOf(boardEntry), true);
  co_await entered;
  PutArenaCameraInFinalPlace();
  DisableArena(true);
  if (boardEntry) boardEntry->SetActive(false);
  // Seen only if the work below takes longer than _secondsBeforeOpponentMessage, because
  // TurnOffStadiumExtras ends in SwapInPlayerUI, which stops this routine and hides the notice.
  _showWaitingOnOpponentRoutine = StartCoroutine(ShowWaitingOnOpponent());
  engine::Routine stadium = TurnOffStadiumExtras();
  co_await stadium;
  if (_left) co_return;
  if (_battleSceneUIEnabler) _battleSceneUIEnabler->SetVisible(true);
  engine::Routine uncover = Fade(false, _fadeOutTime, true);
  co_await uncover;
  Trigger(ReactionPlayer::Events::GameStart);
}

// Further calls while a skip is under way are ignored, so the fade and the preparation are not
// started twice by it.
void Matchmaker::SkipIntro() {
  if (_skipIntroRoutine.running()) return;
  _skipIntroRoutine = StartCoroutine(SkipToMatch());
}

// Stops JoinFlow wherever it stands and brings the battle to the board by itself. The match
// request is a routine of its own and goes on, so _joined can still be set and PrepareForMatch can
// still get past its first wait.
engine::Routine Matchmaker::SkipToMatch() {
  if (_joinMatchRoutine.running()) StopCoroutine(_joinMatchRoutine);
  engine::Routine cover = Fade(true, _fadeInTime, false);
  co_await cover;
  if (_left) co_return;
  if (_skipIntroObject) _skipIntroObject->SetActive(false);
  if (_arenaReferences)
    if (const engine::Ref<engine::PlayableDirector> intro = DirectorOf(_arenaReferences->Active().ArenaIntro))
      intro->Stop();
  // The battle's interface is hidden for the preparation and shown again below, before the screen
  // is uncovered. When the standard intro has already prepared the board, the whole step is left
  // out.
  if (!_preparedToShowBoard) {
    if (_battleSceneUIEnabler) _battleSceneUIEnabler->SetVisible(false);
    engine::Routine prepare = PrepareForMatch(false);
    co_await prepare;
    if (_left) co_return;
  }
  ForceFinishHeroTimelines();
  SetCameraBlendToCut();
  PutArenaCameraInFinalPlace();
  DisableArena(true);
  if (_arenaReferences && _arenaReferences->Active().EnterGameboard)
    _arenaReferences->Active().EnterGameboard->SetActive(false);
  if (_battleSceneUIEnabler) _battleSceneUIEnabler->SetVisible(true);
  engine::Routine uncover = Fade(false, _fadeOutTime, true);
  co_await uncover;
  if (_left) co_return;
  Trigger(ReactionPlayer::Events::GameStart);
  _showWaitingOnOpponentRoutine = StartCoroutine(ShowWaitingOnOpponent());
  StartPump();
  engine::Routine stadium = TurnOffStadiumExtras();
  co_await stadium;
  EnableArenaBrain(true);
  _skipIntroRoutine = {};
}

// Brings the battle to the point where the board can be shown: joined, record read, heroes made,
// opening messages handled and both players known. The standard intro passes true for the
// interface swap; the tutorial and skip paths pass false, because they do it later through
// TurnOffStadiumExtras.
engine::Routine Matchmaker::PrepareForMatch(bool swapInPlayerUI) {
  // The hub joins the battle once the matchmaker started the match.
  auto joined = engine::Until([this] { return _left || _joined; });
  co_await joined;
  if (_left || !_clientStateBehaviour) co_return;
  bool read = false;
  engine::Routine record = WaitForPlayerRecord(&read);
  co_await record;
  if (_left) co_return;
  if (!read) {
    ReturnToHudWithError(ConnectionFailedTitleLocKey, "the player record could not be read");
    co_return;
  }
  // JoinFlow has normally made both heroes by now. After a skip it may have been stopped before
  // that, so a missing one is made here and an existing one is left alone.
  if (_wayriderLoader && !_wayriderLoader->LocalRoot) {
    engine::Routine local = CreateHero(_wayriderId, true);
    co_await local;
  }
  if (_wayriderLoader && !_wayriderLoader->RemoteRoot && _matchedMessage && _matchmaking) {
    if (const auto opponent = MatchmakingOutcome::OpponentOf(*_matchedMessage, _matchmaking->LocalPlayerId)) {
      engine::Routine remote = CreateHero(opponent->WayriderId, false);
      co_await remote;
    }
  }
  if (_left || !_clientStateBehaviour) co_return;
  _clientStateBehaviour->SetArenaReferences(_arenaReferences);
  if (_battleSceneUIEnabler) _battleSceneUIEnabler->GameStarted();
  // Only the messages ahead of the coin toss are handled here, with the arena references already
  // set. The rest waits for StartPump, so the toss does not play behind an intro that is still
  // preparing.
  engine::Routine opening =
      _clientStateBehaviour->ProcessNetMessagesBeforeFlagMessage(NetMessage::IDs::CoinToss);
  co_await opening;
  auto players = engine::Until([this] { return _left || HubHasBothPlayersOrIsGone(); });
  co_await players;
  if (_left || !_clientStateBehaviour) co_return;
  // The wait above also ends when the client state is gone, so the flag is set only after that was
  // ruled out. SkipToMatch and the standard intro take it as leave to show the board.
  _preparedToShowBoard = true;
  if (swapInPlayerUI) SwapInPlayerUI();
}

// The delay comes first, so an opponent who is ready soon enough never brings the notice up:
// SwapInPlayerUI stops the routine while it still waits.
engine::Routine Matchmaker::ShowWaitingOnOpponent() {
  co_await engine::Seconds{_secondsBeforeOpponentMessage};
  if (_waitingOnOpponentPlayerScreen) _waitingOnOpponentPlayerScreen->SetActive(true);
}

engine::Routine Matchmaker::TurnOffGameplayObjects() {
  // Without an arena there is no wait for the object, so a battle shown without its arena is not
  // held up here.
  if (!_arenaReferences) co_return;
  auto turnOff = DynamicRef<>::SearchById<engine::Transform>(TurnOffDuringGameplayId);
  co_await turnOff->Wait();
  if (engine::Ref<engine::Transform> found = turnOff->Value()) found->gameObject().SetActive(false);
}

engine::Routine Matchmaker::TurnOffStadiumExtras() {
  engine::Routine gameplayOff = TurnOffGameplayObjects();
  co_await gameplayOff;
  SwapInPlayerUI();
}

void Matchmaker::SwapInPlayerUI() {
  // Each side's hero portrait is drawn by the arena's portrait camera of
  // that side.
  const auto* board =
      _clientStateBehaviour
          ? dynamic_cast<const BattleBoard*>(_clientStateBehaviour->Presentation().Current().Board)
          : nullptr;
  // With a board of another type, or without an arena, the portraits are passed over, but the
  // stats are still shown and the waiting notice is still removed.
  if (board && _arenaReferences) {
    for (const bool local : {true, false}) {
      const engine::Ref<Player> side = board->Side(local);
      if (!side) continue;
      side->SetCamera(local ? _arenaReferences->LocalPortraitCam() : _arenaReferences->RemotePortraitCam());
      if (const engine::Ref<WayriderRoot>& model = side->ModelRoot()) model->gameObject().SetActive(true);
    }
  }
  for (const engine::Ref<engine::GameObject>& stats : _playerStats)
    if (stats) stats->SetActive(true);
  if (_arenaReferences) _arenaReferences->TogglePortraitCams(true);
  // Both steps are needed: stopping the routine covers a notice still in its delay, and hiding the
  // screen covers one that is already up.
  if (_showWaitingOnOpponentRoutine.running()) StopCoroutine(_showWaitingOnOpponentRoutine);
  if (_waitingOnOpponentPlayerScreen) _waitingOnOpponentPlayerScreen->SetActive(false);
}

// Gives null when the arena, its camera or the brain is missing, in which case the two setters
// below do nothing.
engine::Ref<engine::CameraBrain> Matchmaker::ArenaBrain() const {
  const engine::Ref<engine::Camera> cam = _arenaReferences ? _arenaReferences->MainCam() : nullptr;
  return cam ? cam->gameObject().GetComponent<engine::CameraBrain>() : nullptr;
}

void Matchmaker::SetCameraBlendToCut() {
  if (const engine::Ref<engine::CameraBrain> brain = ArenaBrain())
    brain->defaultBlend = {engine::CameraBlendStyle::Cut, 0.0f};
}

void Matchmaker::EnableArenaBrain(bool enabled) {
  if (const engine::Ref<engine::CameraBrain> brain = ArenaBrain()) brain->SetEnabled(enabled);
}

// Switches the brain off first, so that it does not move the camera away from the place set here.
// Landscape mode selects both the place and the field of view. The assigned _arenaCamTransform
// goes before the arena's main camera; without a camera or a place nothing is moved, though the
// brain stays off.
void Matchmaker::PutArenaCameraInFinalPlace() {
  EnableArenaBrain(false);
  const bool landscape = Tolvar::SceneOverrides::IsLandscapeMode();
  const engine::Ref<engine::Transform>& place = landscape ? _arenaCamPositionLandscape : _arenaCamPosition;
  const engine::Ref<engine::Camera> arenaCam = _arenaReferences ? _arenaReferences->MainCam() : nullptr;
  engine::Ref<engine::Transform> cam = _arenaCamTransform;
  if (!cam && arenaCam) cam = engine::Ref<engine::Transform>(&arenaCam->transform());
  if (!cam || !place) return;
  cam->SetPositionAndRotation(place->position(), place->rotation());
  if (const engine::Ref<engine::Camera> camera = cam->gameObject().GetComponent<engine::Camera>())
    camera->SetFieldOfView(landscape ? _arenaCamFieldOfViewLandscape : _arenaCamFieldOfView);
}

void Matchmaker::SetInspectAllowed(bool allowed) {
  if (_clientStateBehaviour) _clientStateBehaviour->Presentation().Cards().SetInspectAllowed(allowed);
}

// True covers the screen and false uncovers it. Without a dialog stack it ends at once, so the
// flows go on with no fade instead of hanging.
engine::Routine Matchmaker::Fade(bool fadeIn, float seconds, bool disableWhenDone) {
  engine::Ref<Tolvar::DialogStack> stack = DynamicRef<>::FindByType<Tolvar::DialogStack>();
  if (!stack) co_return;
  engine::Routine fade = stack->FadeInOutScreen(fadeIn, seconds, disableWhenDone);
  co_await fade;
}

// The id is taken by value, so the coroutine owns it across its waits whatever the caller does
// with its own text.
engine::Routine Matchmaker::CreateHero(std::string wayriderId, bool isLocal) {
  if (!_wayriderLoader) co_return;
  engine::Routine load = _wayriderLoader->CreateArenaCharacter(std::move(wayriderId), isLocal);
  co_await load;
}

void Matchmaker::Trigger(ReactionPlayer::Events e) {
  // Recorded even when no reaction player exists to receive the event.
  _reactions.push_back(e);
  if (const engine::Ref<ReactionPlayer>& player = ReactionPlayer::Current()) player->TriggerEvent(e);
}

// A stalled gap before the toss went on as a rejoin, whose replay starts the
// pump.
void Matchmaker::StartPump() {
  // The last test makes a repeated call harmless: a pump that is already running is not enabled
  // again.
  if (_clientStateBehaviour && !_clientStateBehaviour->Rejoining() &&
      !_clientStateBehaviour->ProcessingNetMessages())
    _clientStateBehaviour->EnableProcessNetMessages();
}

// The flag starts as true, so a scene without an inventory counts as read and the match keeps the
// player id it has. Only a faulted call gives false. The pointer refers to a local of the awaiting
// coroutine, which must stay suspended until this ends. Leaving also ends the first wait, so
// callers test _left before the flag.
engine::Routine Matchmaker::WaitForPlayerRecord(bool* read) {
  *read = true;
  auto found = engine::Until([this] { return _viewModelsFound || _left; });
  co_await found;
  if (!_playerWebCall) co_return;
  auto call = _playerWebCall;
  co_await engine::EnumPtr(call);
  *read = !call->IsFaulted();
  if (!*read) co_return;
  const UserData record = call->Result();
  if (_matchmaking) _matchmaking->LocalPlayerId = record.ExternalPlayerId;
  AccountInfo = {record.UniqueName, record.ExternalPlayerId};
}

// The trophy is optional: an unfinished tutorial, a missing view model or a failed read ends this
// routine without stopping the match. JoinFlow does await it, however, so a slow answer delays the
// arena.
engine::Routine Matchmaker::LoadLeagueTrophy() {
  const engine::Ref<MetaNue> tutorial = MetaNue::Current();
  if (!tutorial || !tutorial->HasCompletedNue()) co_return;
  auto found = engine::Until([this] { return _viewModelsFound || _left; });
  co_await found;
  if (_left) co_return;
  if (!_leagueViewModel) {
    Tolvar::Log::Warn(MatchmakerLogTag, "No league view model: the league trophy is not loaded");
    co_return;
  }
  auto progress = _leagueViewModel->GetPlayerProgress();
  co_await engine::EnumPtr(progress);
  if (_left || !_leagueViewModel) co_return;
  if (progress->IsFaulted()) {
    Tolvar::Log::Warn(MatchmakerLogTag,
                      "The league progress could not be read: the league trophy is not loaded");
    co_return;
  }
  _leagueTrophy = _leagueViewModel->GetLeagueTrophy(progress->Result().LeaguePoints);
}

// A client state that is gone counts as ready, so that the waits on this cannot hang; their
// callers test the pointer again afterwards.
bool Matchmaker::HubHasBothPlayersOrIsGone() const {
  return !_clientStateBehaviour ||
         (_clientStateBehaviour->LocalPlayer() && _clientStateBehaviour->RemotePlayer());
}

void Matchmaker::ReturnLoadScreenLock() {
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (app && _loadScreenLock) app->ReturnLoadScreenLock(std::exchange(_loadScreenLock, nullptr));
}

// Goes by the name of the enum value: NUE1 or TUTORIAL3 match, FriendlyMatchByCode does not. A new
// type whose name contains either word will count as a tutorial. While the tutorial mode is on,
// every type counts.
bool Matchmaker::IsNueTutorial(SharedConstants::MatchType type) {
  if (GameplayNue::InNueMode) return true;
  const std::string name(boost::describe::enum_to_string(type, ""));
  return name.find("NUE") != std::string::npos || name.find("TUTORIAL") != std::string::npos;
}

void Matchmaker::DisableArena(bool disabled) {
  if (_wayriderLoader) _wayriderLoader->DisableWRRoot(disabled);
  if (_arenaReferences) _arenaReferences->DisableArenaRefs(disabled);
}

// Returns to a running match from its stored record, without the matchmaking client, so the player
// record fills AccountInfo here but no LocalPlayerId. The intros are left out, and the message
// replay takes the place of PrepareForMatch and StartPump.
engine::Routine Matchmaker::RejoinFlow() {
  if (!_clientStateBehaviour || !_activeGameResponse.HasRunningMatch() ||
      _activeGameResponse.DediUrl.empty()) {
    ReturnToHudWithError(CannotReachInternetLocKey, "the running match's record is incomplete");
    co_return;
  }
  _intent.PutExtra("MatchId", _activeGameResponse.MatchId);
  // By name, without the fallbacks of a new match's arena choice.
  _arenaName = _activeGameResponse.ArenaId;
  if (!_arenaName.empty()) {
    engine::Routine arena = LoadArenaByName(_arenaName);
    co_await arena;
    if (_left || !_clientStateBehaviour) co_return;
  }
  Trigger(ReactionPlayer::Events::ArenaIntro);
  bool read = false;
  engine::Routine record = WaitForPlayerRecord(&read);
  co_await record;
  if (_left || !_clientStateBehaviour) co_return;
  if (!read) {
    Tolvar::Log::Error(MatchmakerLogTag, "The player record could not be read: the match is not rejoined");
    if (engine::Ref<Toaster> toaster = DynamicRef<>::FindByType<Toaster>())
      toaster->CreateToast(
          ToastMessage{Localization::GetLocalizedString("genericError"), {}, {}, {1, 1, 1, 1}});
    // Set before the scene change, so that other flows stop and a later request for the hub does
    // not start a second one.
    _left = true;
    engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
    if (!app) co_return;
    // The rejoin offer comes right after login, whose scene is not kept to
    // go back to: going back would quit the client.
    const std::vector<Tolvar::Intent>& back = app->BackStack();
    // A single entry is worth going back to only if it is not the battle itself. A stack of hub
    // and battle goes back, and so does the hub alone, but the battle alone loads the hub instead.
    if (back.size() > 1 || (back.size() == 1 && !(back.back() == app->Intent))) {
      app->GoBack();
    } else {
      Tolvar::Log::Warn(MatchmakerLogTag, "No scene before the battle to go back to: the hub loads");
      app->StartScene(app->CreateIntent(OutroScreen::HubScene), false);
    }
    co_return;
  }
  // The payload is set before the rejoin call, as in a new join. The heroes come after it, because
  // their ids arrive with the rejoin's player info, which CreateRejoinHeroes waits for.
  _clientStateBehaviour->SetPayload(_activeGameResponse.Payload);
  _clientStateBehaviour->FullRejoinGame(
      {_activeGameResponse.DediUrl, _activeGameResponse.DediHostname, _activeGameResponse.MatchId});
  engine::Routine heroes = CreateRejoinHeroes();
  co_await heroes;
  if (_left || !_clientStateBehaviour) co_return;
  ForceFinishHeroTimelines();
  // The running match shows at once: no intro, the board entered.
  const engine::Ref<engine::GameObject> boardEntry =
      _arenaReferences ? _arenaReferences->Active().EnterGameboard : nullptr;
  PlayFrom(DirectorOf(boardEntry), 0.0);
  PutArenaCameraInFinalPlace();
  DisableArena(true);
  if (boardEntry) boardEntry->SetActive(false);
  if (_battleSceneUIEnabler) _battleSceneUIEnabler->GameStarted();
  _clientStateBehaviour->SetArenaReferences(_arenaReferences);
  Trigger(ReactionPlayer::Events::GameStart);
  // Started on the client state's own component and not awaited: the replay is not among the
  // routines that Cleanup stops, and this flow can meanwhile wait for the two players it brings.
  _clientStateBehaviour->StartCoroutine(_clientStateBehaviour->ProcessRejoinMessages(nullptr));
  auto players = engine::Until([this] { return _left || HubHasBothPlayersOrIsGone(); });
  co_await players;
  if (_left || !_clientStateBehaviour) co_return;
  engine::Routine stadium = TurnOffStadiumExtras();
  co_await stadium;
}

engine::Routine Matchmaker::CreateRejoinHeroes() {
  Mirelle::Matchmaking::MatchedMessage::MatchedPlayerInfo opponent;
  opponent.WayriderId = MatchmakingOutcome::StarterWayriderId;
  // Stored at once with the starter hero, so GetOpponentInfo has an answer while the player info
  // is still on its way. It is replaced below when the info names the opponent.
  _opponentInfo = opponent;
  std::shared_ptr<RejoinPlayerInfo> info;
  // Measured in unscaled time, so a changed or stopped game clock does not stretch the limit.
  const float until = engine::Time::unscaledTime + RejoinInfoSeconds;
  auto arrived = engine::Until([this, &info, until] {
    if (_left || !_clientStateBehaviour) return true;
    info = std::dynamic_pointer_cast<RejoinPlayerInfo>(_clientStateBehaviour->RejoinPlayerInfo());
    return info || engine::Time::unscaledTime >= until;
  });
  co_await arrived;
  if (_left || !_clientStateBehaviour) co_return;
  if (!info) {
    Tolvar::Log::Warn(MatchmakerLogTag, "The rejoined match named no heroes within " +
                                            std::to_string(static_cast<int>(RejoinInfoSeconds)) +
                                            " s: it goes on without hero models");
    co_return;
  }
  // A hero the client lacks is left out with a warning; the match goes on.
  auto create = [this](std::string id, bool isLocal) -> engine::Routine {
    engine::Routine load = CreateHero(id, isLocal);
    co_await load;
    if (!_left && _wayriderLoader && !(isLocal ? _wayriderLoader->LocalRoot : _wayriderLoader->RemoteRoot))
      Tolvar::Log::Warn(MatchmakerLogTag, std::string("The rejoined match's ") +
                                              (isLocal ? "local" : "remote") + " hero '" + id +
                                              "' is not one this client has: it is not shown");
  };
  // The captured this lives in the lambda object and not in the coroutine's frame, so create must
  // stay alive until both of its routines have been awaited.
  engine::Routine local = create(info->WRId, true);
  co_await local;
  if (_left) co_return;
  opponent.DisplayName = info->DisplayName;
  // An empty remote id keeps the starter hero set above, so an opponent model is still tried.
  if (!info->RemoteWRId.empty()) opponent.WayriderId = info->RemoteWRId;
  _opponentInfo = opponent;
  engine::Routine remote = create(opponent.WayriderId, false);
  co_await remote;
}

// Brings the heroes' running timelines to their end when the intro is skipped or left out. A
// missing root, or one with another kind of event receiver, is passed over.
void Matchmaker::ForceFinishHeroTimelines() {
  if (!_wayriderLoader) return;
  for (const engine::Ref<WayriderRoot>& root : {_wayriderLoader->LocalRoot, _wayriderLoader->RemoteRoot})
    if (auto* receiver = root ? dynamic_cast<CharacterEventReciever*>(root->EventReciever()) : nullptr)
      receiver->ForceFinishTimeline();
}

// The technical text goes in as the exception message, which is the part that RaiseError writes to
// the log; the title key takes the place before it.
ErrorInfo Matchmaker::MatchError(std::string technical) {
  return ErrorInfo(GameConstants::ErrorAnimal::Zebra, MatchmakerLogTag, ConnectionFailedTitleLocKey,
                   std::move(technical), OutroScreen::HubScene);
}

// Shows an error that ends the match entry. For NUE1 and NUE2 the error is rebuilt with the same
// texts and another closing action. Showing the modal does not set _left, so a flow that calls
// this has to return by itself.
void Matchmaker::RaiseError(ErrorInfo info) {
  if (_matchType == SharedConstants::MatchType::NUE1 || _matchType == SharedConstants::MatchType::NUE2) {
    // Back into the tutorial battle when the tutorial sends the player
    // there, else a fresh start of the whole client.
    info = ErrorInfo(
        info.ErrorType(), info.Tag(), info.DebugMessage(), info.ExceptionMessage(),
        [] {
          const engine::Ref<MetaNue> tutorial = MetaNue::Current();
          if (tutorial && tutorial->CheckForNUEBypass(false, false)) return;
          if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance()) app->RestartEverything();
        },
        false);
  }
  Tolvar::Log::Error(MatchmakerLogTag, "The match entry stops: " + info.ExceptionMessage());
  engine::Ref<ErrorModal> modal = DynamicRef<>::FindByType<ErrorModal>();
  if (!modal) {
    ReturnToHudWithError(CannotReachInternetLocKey, "no error modal to show the error on");
    return;
  }
  modal->ShowError(std::move(info));
}

// The info stored by a rejoin goes first, as that path has no matched message. For a new match the
// opponent is worked out from the message on each call, and before the match is known there is
// none.
std::optional<Mirelle::Matchmaking::MatchedMessage::MatchedPlayerInfo> Matchmaker::GetOpponentInfo() const {
  if (_opponentInfo) return _opponentInfo;
  if (!_matchedMessage) return std::nullopt;
  const std::string local = _matchmaking ? _matchmaking->LocalPlayerId : std::string();
  return MatchmakingOutcome::OpponentOf(*_matchedMessage, local);
}

IOutroArena::PlayerName Matchmaker::ShownPlayer(bool local) const {
  if (!_clientStateBehaviour) return {};
  const std::shared_ptr<ClientPlayer>& player =
      local ? _clientStateBehaviour->LocalPlayer() : _clientStateBehaviour->RemotePlayer();
  if (!player) return {};
  return {player->DisplayName(), player->IsDeveloper(), player->IsBetaUser()};
}

void Matchmaker::ShowSessionConflictDialog() {
  Tolvar::Log::Warn(MatchmakerLogTag, "The session was taken over during the battle");
  StartHubScene("", std::nullopt);
}

void Matchmaker::ShowNetworkError(std::string message) {
  ReturnToHudWithError(CannotReachInternetLocKey, message);
}

// Without returnToHub the error is only logged and the battle goes on.
void Matchmaker::ShowServerError(std::string text, std::string reason, bool returnToHub) {
  Tolvar::Log::Error(MatchmakerLogTag, "The battle server reported an error: " + text + " (" + reason + ")");
  if (returnToHub) StartHubScene("", std::nullopt);
}

void Matchmaker::ShowGameEnded() {
  if (_battleSceneUIEnabler) _battleSceneUIEnabler->GameEnded();
}

void Matchmaker::LoadSoundBank(std::string bank) { LoadBattleSoundBank(MatchmakerLogTag, bank); }

void Matchmaker::UnloadSoundBank(std::string bank) { UnloadBattleSoundBank(bank); }

void Matchmaker::StartOutro(GameConstants::GameOverState outcome, std::string matchId) {
  if (!_outro) return;
  // Set before the outro begins, so that a StartHubScene call made while it runs is already
  // ignored. Without an outro the flag stays off and StartHubScene still works.
  _outroStarted = true;
  _outro->Action(outcome, std::move(matchId), this);
}

void Matchmaker::StartHubScene(std::string matchId, std::optional<std::string> /*extraEventData*/) {
  // The outro returns to the hub itself once it has played.
  if (_outroStarted || _left) return;
  _left = true;
  auto extras = std::make_shared<Tolvar::Intent::ExtrasMap>();
  extras->Put(OutroScreen::MatchIdExtra, std::move(matchId));
  extras->Put(OutroScreen::ReloadBundlesExtra, std::string());
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    app->StartScene(app->CreateIntent(OutroScreen::HubScene, extras), true);
}

// Unlike StartHubScene this does not look at _outroStarted: a player who is kicked out goes to the
// hub even during the outro.
void Matchmaker::StartHubSceneKickedOut(std::optional<std::string>) {
  if (_left) return;
  _left = true;
  auto extras = std::make_shared<Tolvar::Intent::ExtrasMap>();
  extras->Put("KickedOut", true);
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    app->StartScene(app->CreateIntent(OutroScreen::HubScene, extras), false);
}

// Cleans up, then leaves once. On the first call it stores the key, logs and loads the hub. If the
// client was already leaving for another reason, the key is stored and logged but no second scene
// is started. If an error return came before, nothing more happens.
void Matchmaker::ReturnToHudWithError(const std::string& key, const std::string& reason) {
  Cleanup();
  // A second return after one already under way changes nothing.
  if (_left && !_returnedWith.empty()) return;
  _returnedWith = key;
  Tolvar::Log::Error(MatchmakerLogTag, "Leaving the battle for the hub (" + key + "): " + reason);
  if (_left) return;
  _left = true;
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    app->StartScene(app->CreateIntent(OutroScreen::HubScene), true);
}

// The flows end on their own after a return (each returns right after it);
// the component's routines stop with it.
void Matchmaker::Cleanup() {
  // Runs on an error return and again when the component is destroyed, so each step has to bear
  // repeating: the lock and the client are emptied after use, and handles are stopped only while
  // they run.
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  ReturnLoadScreenLock();
  if (app && _matchmaking) _matchmaking->Close();
  _matchmaking = {};
  for (engine::RoutineHandle* handle : {&_playerRoutine, &_preparationRoutine, &_showWaitingOnOpponentRoutine,
                                        &_processMatchMakingRoutine, &_joinMatchRoutine, &_skipIntroRoutine})
    if (handle->running()) StopCoroutine(*handle);
  // An entry left while the battle scene was hidden must not leave the
  // process-wide flag off: the hub's sounds and notes test it.
  if (!BattleSceneUIEnabler::IsVisible()) {
    if (_battleSceneUIEnabler)
      _battleSceneUIEnabler->SetVisible(true);
    else
      BattleSceneUIEnabler::Visible() = true;
  }
}

}  // namespace Corvane
