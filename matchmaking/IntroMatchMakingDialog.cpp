#include "matchmaking/IntroMatchMakingDialog.h"

#include <any>

#include "app/App.h"
#include "app/DynamicRef.h"
#include "app/GameConstants.h"
#include "app/LocalizationSource.h"
#include "app/Log.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "matchmaking/MatchmakingClient.h"
#include "ui/StandardDialogs.h"

ENGINE_TYPE(Corvane::IntroMatchMakingDialog, ::CanvasDialog);

namespace Corvane {

namespace {

constexpr const char* LogTag = "IntroMatchMakingDialog";

// An extra of the expected type, else none.
std::optional<std::string> TextExtra(const IntroMatchMakingDialog::Extras& extras, std::string_view key) {
  if (!extras) return std::nullopt;
  const std::any* value = extras->Find(key);
  if (value == nullptr) return std::nullopt;
  if (const auto* text = std::any_cast<std::string>(value)) return *text;
  return std::nullopt;
}

}  // namespace

IntroMatchMakingDialog::IntroMatchMakingDialog() = default;

void IntroMatchMakingDialog::Awake() {
  CanvasDialog::Awake();
  if (!_cancelButton) return;
  if (engine::Ref<engine::Button> button = _cancelButton->GetComponent<engine::Button>())
    button->onClick.AddListener(this, &IntroMatchMakingDialog::Cancel);
}

void IntroMatchMakingDialog::Enter(Extras extras, std::function<void()> onMatchCanceled) {
  _data = extras;
  if (!extras) {
    ReturnWithError("exceptionError", "no extras", DisplayError::Generic);
  } else {
    auto duelId = TextExtra(extras, "DuelId");
    if (duelId && !duelId->empty() && _cancelButton) _cancelButton->SetActive(false);
    _matchMakingRoutine = StartCoroutine(MatchMaking(extras, duelId));
  }
  if (onMatchCanceled) OnMatchmakingCancelled.Add(this, std::move(onMatchCanceled));
}

MatchmakingOutcome::LinkState IntroMatchMakingDialog::Link() const {
  MatchmakingOutcome::LinkState link;
  if (!_matchmakingClient) return link;
  link.Connected = _matchmakingClient->IsConnected();
  link.Pending = _matchmakingClient->GetPendingMessage() != nullptr;
  link.Matched = _matchmakingClient->GetMatchedMessage() != nullptr;
  link.Starting = _matchmakingClient->GetStartingMatchMessage() != nullptr;
  link.DediFailed = _matchmakingClient->HasDediFailed();
  link.DuelExpired = _matchmakingClient->GetDuelExpiredMessage() != nullptr;
  return link;
}

engine::Routine IntroMatchMakingDialog::MatchMaking(Extras data, std::optional<std::string> duelId) {
  co_await Tolvar::App::IsDoneStartingChildren();
  if (!_matchmakingClient) {
    _matchmakingClient = DynamicRef<>::FindByType<Mirelle::Matchmaking::MatchmakingClient>();
  }
  if (!_matchmakingClient) {
    _matchMakingRoutine = {};
    ReturnWithError("connectionFailedTitle", "no matchmaking client", DisplayError::ConnectionLost);
    co_return;
  }
  _extraEventData = ExtraEventData{};
  _searching = true;

  auto typeName = TextExtra(data, "MatchType");
  const auto matchType = MatchmakingOutcome::ParseMatchType(typeName ? &*typeName : nullptr,
                                                            SharedConstants::MatchType::Default);
  _findEnded = false;
  _findMatchRoutine =
      StartCoroutine(RequestMatch(matchType, TextExtra(data, "DeckId"), duelId, TextExtra(data, "Code")));
  co_await engine::Until([this] { return _findEnded; });
  if (!_started) {
    // The stop dismisses the dialog; this routine ends on its own.
    _matchMakingRoutine = {};
    if (_findStop) {
      auto stop = *_findStop;
      _findStop.reset();
      if (stop.Kind == DisplayError::DuelExpired) {
        DisplayUserError(DisplayError::DuelExpired, "");
        StopMatching(true);
      } else {
        ReturnWithError(stop.TitleKey, _findReason, stop.Kind);
      }
    }
    co_return;
  }

  const float start = engine::Time::time;
  auto arenaDelay =
      engine::Until([this, start] { return engine::Time::time - start >= SecondsBeforeLoadingArena; });
  co_await arenaDelay;

  auto matched = _matchmakingClient ? _matchmakingClient->GetMatchedMessage() : nullptr;
  data->Put("MatchId", matched ? matched->MatchId : std::string());
  data->Put(Tolvar::Intent::ReloadBundles, std::string());
  data->Put(
      std::string(GameConstants::ExtraTeamData),
      matched ? MatchmakingOutcome::TeamsOf(*matched, _matchmakingClient->LocalPlayerId) : ExtraTeamData{});
  data->Put("ExtraEventData", _extraEventData);
  auto scene = TextExtra(data, "Scene");
  _handedOver = Tolvar::Intent(scene.value_or(""), data);
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    app->StartScene(_handedOver, false, false, true);
  _matchMakingRoutine = {};
  Exit();
}

engine::Routine IntroMatchMakingDialog::RequestMatch(SharedConstants::MatchType matchType,
                                                     std::optional<std::string> deckId,
                                                     std::optional<std::string> duelId,
                                                     std::optional<std::string> code) {
  if (!_request) {
    std::optional<std::string> eventId;
    if (!_extraEventData.EventId.empty()) eventId = _extraEventData.EventId;
    _request = _matchmakingClient->RequestMatch(matchType, deckId, duelId, eventId, code, std::nullopt);
  }
  auto request = _request;
  co_await engine::EnumPtr(request);
  if (request->IsFaulted()) {
    EndFind(MatchmakingOutcome::OfRequestFault(request->RequestException(), matchType),
            "match request failed");
    co_return;
  }

  co_await engine::Until([this] {
    auto link = Link();
    return !link.Connected || link.Pending || link.Matched;
  });
  if (auto stop = MatchmakingOutcome::WhileSearching(Link())) {
    EndFind(*stop, "link lost while searching");
    co_return;
  }

  co_await engine::Until([this] {
    return MatchmakingOutcome::WaitingForStart(Link()) != MatchmakingOutcome::StartWait::Waiting;
  });
  switch (MatchmakingOutcome::WaitingForStart(Link())) {
    case MatchmakingOutcome::StartWait::DuelExpired:
      if (_matchmakingClient) _matchmakingClient->ClearDuelExpiredMessage();
      EndFind(MatchmakingOutcome::Stop{"", DisplayError::DuelExpired}, "");
      co_return;
    case MatchmakingOutcome::StartWait::DediFailed:
      EndFind({"connectionFailedTitle", DisplayError::DediConnectionFailure},
              "battle server failed to start");
      co_return;
    case MatchmakingOutcome::StartWait::Started:
      if (!_matchmakingClient || !_matchmakingClient->GetMatchedMessage() ||
          !MatchmakingOutcome::OpponentOf(*_matchmakingClient->GetMatchedMessage(),
                                          _matchmakingClient->LocalPlayerId)) {
        EndFind({"connectionFailedTitle", DisplayError::ConnectionLost}, "the match names no opponent");
        co_return;
      }
      if (auto started = _matchmakingClient->GetStartingMatchMessage();
          !started || !MatchmakingOutcome::IsForPlayer(*started, _matchmakingClient->LocalPlayerId)) {
        EndFind({"connectionFailedTitle", DisplayError::ConnectionLost}, "the match is another player's");
        co_return;
      }
      _started = true;
      _findEnded = true;
      co_return;
    default:
      EndFind({"connectionFailedTitle", DisplayError::TimeOut}, "the link closed without a start");
      co_return;
  }
}

void IntroMatchMakingDialog::EndFind(MatchmakingOutcome::Stop stop, std::string reason) {
  _findStop = std::move(stop);
  _findReason = std::move(reason);
  _findEnded = true;
}

void IntroMatchMakingDialog::OnApplicationPause(bool paused) {
  if (paused && _searching) StopMatching(false);
}

void IntroMatchMakingDialog::StopMatching(bool force) {
  if (_matchmakingClient) {
    if (_matchmakingClient->GetMatchedMessage() && !force) return;
    if (_findMatchRoutine.running()) StopCoroutine(_findMatchRoutine);
    _matchmakingClient->Close();
    _matchmakingClient = {};
  }
  _searching = false;
  _findEnded = true;
  OnMatchmakingCancelled();
  _data.reset();
  _request.reset();
  Exit();
}

void IntroMatchMakingDialog::Exit() {
  if (_matchMakingRoutine.running()) StopCoroutine(_matchMakingRoutine);
  OnMatchmakingCancelled.Clear();
  Dismiss();
}

void IntroMatchMakingDialog::ReturnWithError(const std::string& logTitleLoc, const std::string& logReasonLoc,
                                             DisplayError kind) {
  Tolvar::Log::Warn(LogTag, "Matchmaking stopped: " + logReasonLoc);
  DisplayUserError(kind, Harrowfen::Localization::LocalizationSource::GetText(logTitleLoc));
  StopMatching(true);
}

void IntroMatchMakingDialog::DisplayUserError(DisplayError errorType, const std::string& message) {
  auto texts = MatchmakingOutcome::TextsOf(errorType, message);
  if (!texts) return;
  _lastError = errorType;
  if (!_messageDialog) return;
  using Harrowfen::Localization::LocalizationSource;
  _messageDialog->ShowMessageDialog(LocalizationSource::GetText(texts->TitleKey),
                                    texts->BodyIsKey ? LocalizationSource::GetText(texts->Body) : texts->Body,
                                    nullptr);
}

}  // namespace Corvane
