#include "matchmaking/Matchmaker.h"

#include <utility>

#include <boost/describe/enum_to_string.hpp>
#include "app/App.h"
#include "app/DynamicRef.h"
#include "app/Log.h"
#include "app/Preferences.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/RecordingBattlePresentation.h"
#include "battle/scene/ArenaPreferences.h"
#include "battle/scene/ArenaReferences.h"
#include "battle/state/ClientPlayer.h"
#include "engine/AsyncOperation.h"
#include "engine/SceneManager.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "matchmaking/ExtraEventData.h"
#include "matchmaking/MatchmakingClient.h"
#include "matchmaking/MatchmakingOutcome.h"
#include "telemetry/CrashReportManager.h"

ENGINE_TYPE(Corvane::Matchmaker, engine::Behaviour);

namespace Corvane {

namespace {

std::optional<std::string> TextExtra(const Tolvar::Intent& intent, std::string_view key) {
  const std::any* v = intent.Extras().Find(key);
  if (!v) return std::nullopt;
  if (const std::string* s = std::any_cast<std::string>(v)) return *s;
  return std::nullopt;
}

}  // namespace

Matchmaker::Matchmaker() : _shown(std::make_unique<RecordingBattlePresentation>()) {}

Matchmaker::~Matchmaker() = default;

void Matchmaker::Start() {
  if (_clientStateBehaviour) {
    _clientStateBehaviour->Presentation().ShowAllThrough(*_shown);
    BattlePresentation::Views views = _clientStateBehaviour->Presentation().Current();
    views.Scenes = this;
    _clientStateBehaviour->Presentation().Set(views);
  }
  StartCoroutine(StartRoutine());
}

void Matchmaker::OnDestroy() { Cleanup(); }

engine::Routine Matchmaker::StartRoutine() {
  co_await Tolvar::App::IsDoneStartingChildren();
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (!app) co_return;
  _loadScreenLock = app->GetLoadScreenLock();
  _intent = app->Intent;
  if (const std::any* info = _intent.Extras().Find(ConnectionInfoExtra)) {
    _reconnect = true;
    if (const auto* record = std::any_cast<ActiveGameResponse>(info)) _activeGameResponse = *record;
  }
  if (_reconnect) {
    co_await RejoinFlow();
  } else {
    _matchmaking = DynamicRef<>::FindByType<Mirelle::Matchmaking::MatchmakingClient>();
    co_await JoinFlow();
  }
  if (_loadScreenLock && (app = Tolvar::App::Instance()))
    app->ReturnLoadScreenLock(std::exchange(_loadScreenLock, nullptr));
}

void Matchmaker::ChooseMatchArena() {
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
  if (choice.TutorialMode) _clientStateBehaviour->EnableNUE(*choice.TutorialMode);
  // The arena stages beside the request flow: the hand-over does not wait for it.
  if (!_arenaName.empty()) _arenaRoutine = StartCoroutine(LoadArenaByName(_arenaName));
}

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
  auto references = DynamicRef<>::SearchByType<ArenaReferences>();
  co_await references->Wait();
  engine::Ref<ArenaReferences> arena = references->Value();
  auto started = engine::Until([arena] { return !arena || arena->Started(); });
  co_await started;
  _arenaReferences = arena;
}

engine::Routine Matchmaker::JoinFlow() {
  for (const char* key : {"DeckId", "WayriderId", "MatchType"}) {
    if (!_intent.Extras().Find(key)) {
      ReturnToHudWithError(CannotReachInternetLocKey,
                           std::string("MatchMaking Intent for ") + key + " is null");
      co_return;
    }
  }
  const auto typeName = TextExtra(_intent, "MatchType");
  _matchType = MatchmakingOutcome::ParseMatchType(typeName ? &*typeName : nullptr,
                                                  SharedConstants::MatchType::Default);
  if (!_matchmaking || !_clientStateBehaviour) {
    ReturnToHudWithError(CannotReachInternetLocKey, "Match making is null, cannot process match");
    co_return;
  }
  // The matchmaking dialog has made the request already; a battle entered
  // from the tutorial asks for its match here.
  if (!_matchmaking->GetPendingMessage() && !_matchmaking->GetMatchedMessage()) {
    auto request = _matchmaking->RequestMatch(_matchType, TextExtra(_intent, "DeckId"), std::nullopt,
                                              std::nullopt, std::nullopt, std::nullopt);
    co_await engine::EnumPtr(request);
    if (request->IsFaulted()) {
      const MatchmakingOutcome::Stop stop =
          MatchmakingOutcome::OfRequestFault(request->RequestException(), _matchType);
      ReturnToHudWithError(stop.TitleKey, "the match request failed");
      co_return;
    }
  }
  auto matched = engine::Until([this] {
    return !_matchmaking || !_matchmaking->IsConnected() || _matchmaking->GetMatchedMessage() != nullptr;
  });
  co_await matched;
  if (!_matchmaking || !_matchmaking->IsConnected()) {
    ReturnToHudWithError(CannotReachInternetLocKey, "the matchmaker link was lost before the match was made");
    co_return;
  }
  _matchedMessage = _matchmaking->GetMatchedMessage();
  _intent.PutExtra("MatchId", _matchedMessage->MatchId);
  if (!MatchmakingOutcome::OpponentOf(*_matchedMessage, _matchmaking->LocalPlayerId)) {
    ReturnToHudWithError(CannotReachInternetLocKey, "the match names only the local player");
    co_return;
  }
  ChooseMatchArena();
  auto started = engine::Until([this] {
    return !_matchmaking || !_matchmaking->IsConnected() ||
           _matchmaking->GetStartingMatchMessage() != nullptr;
  });
  co_await started;
  if (!_matchmaking || !_matchmaking->IsConnected() || !_matchmaking->GetStartingMatchMessage()) {
    ReturnToHudWithError(CannotReachInternetLocKey, "MatchMaking not connected/starting message is null");
    co_return;
  }
  const auto start = _matchmaking->GetStartingMatchMessage();
  const std::string payload =
      _matchmaking->MatchResponse ? _matchmaking->MatchResponse->Payload : std::string();
  _matchmaking->Close();
  if (!_clientStateBehaviour) co_return;
  _clientStateBehaviour->SetPayload(payload);
  _clientStateBehaviour->JoinGame({start->DediUrl, start->DediHostname, start->MatchId});
  _clientStateBehaviour->StartCoroutine(_clientStateBehaviour->EnterBattle());
}

engine::Routine Matchmaker::RejoinFlow() {
  if (!_clientStateBehaviour || !_activeGameResponse.HasRunningMatch() ||
      _activeGameResponse.DediUrl.empty()) {
    ReturnToHudWithError(CannotReachInternetLocKey, "the running match's record is incomplete");
    co_return;
  }
  Mirelle::Matchmaking::MatchedMessage::MatchedPlayerInfo opponent;
  opponent.WayriderId = MatchmakingOutcome::StarterWayriderId;
  _opponentInfo = opponent;
  _intent.PutExtra("MatchId", _activeGameResponse.MatchId);
  // By name, without the fallbacks of a new match's arena choice.
  _arenaName = _activeGameResponse.ArenaId;
  if (!_arenaName.empty()) _arenaRoutine = StartCoroutine(LoadArenaByName(_arenaName));
  _clientStateBehaviour->SetPayload(_activeGameResponse.Payload);
  _clientStateBehaviour->FullRejoinGame(
      {_activeGameResponse.DediUrl, _activeGameResponse.DediHostname, _activeGameResponse.MatchId});
  _clientStateBehaviour->StartCoroutine(_clientStateBehaviour->ProcessRejoinMessages(nullptr));
  co_return;
}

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

void Matchmaker::ShowServerError(std::string text, std::string reason, bool returnToHub) {
  Tolvar::Log::Error(MatchmakerLogTag, "The battle server reported an error: " + text + " (" + reason + ")");
  if (returnToHub) StartHubScene("", std::nullopt);
}

void Matchmaker::StartOutro(GameConstants::GameOverState outcome, std::string matchId) {
  if (!_outro) return;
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

void Matchmaker::StartHubSceneKickedOut(std::optional<std::string>) {
  if (_left) return;
  _left = true;
  auto extras = std::make_shared<Tolvar::Intent::ExtrasMap>();
  extras->Put("KickedOut", true);
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    app->StartScene(app->CreateIntent(OutroScreen::HubScene, extras), false);
}

void Matchmaker::ReturnToHudWithError(const std::string& key, const std::string& reason) {
  Cleanup();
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
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  if (app && _loadScreenLock) app->ReturnLoadScreenLock(std::exchange(_loadScreenLock, nullptr));
  if (app && _matchmaking) _matchmaking->Close();
  _matchmaking = {};
  if (_arenaRoutine.running()) StopCoroutine(_arenaRoutine);
}

}  // namespace Corvane
