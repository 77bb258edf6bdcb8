#include "matchmaking/IntroMatchMakingDialog.h"

#include <any>
#include <initializer_list>
#include <limits>

#include "app/App.h"
#include "app/DynamicRef.h"
#include "app/GameConstants.h"
#include "app/LocalizationSource.h"
#include "app/Log.h"
#include "app/Preferences.h"
#include "app/Wayrider.h"
#include "app/WayriderContainer.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/ArenaIntroPreferences.h"
#include "matchmaking/MatchmakingClient.h"
#include "ui/StandardDialogs.h"
#include "ui/WayriderSelectionWrInfo.h"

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

// The header keys of the arena intro preferences (their defaults without them).
std::string HeaderKey(bool matched) {
  engine::Ref<Tolvar::App> app = Tolvar::App::Instance();
  engine::Ref<ArenaIntroPreferences> prefs =
      app && app->Preferences ? app->Preferences->GetPreference<ArenaIntroPreferences>() : nullptr;
  if (prefs) return matched ? prefs->MatchFoundStr : prefs->SearchStr;
  const ArenaIntroPreferences defaults;
  return matched ? defaults.MatchFoundStr : defaults.SearchStr;
}

void SetTexts(const std::string& text, std::initializer_list<engine::TextGraphic*> labels) {
  for (engine::TextGraphic* label : labels)
    if (label) label->SetText(text);
}

PlayerAndRemoteAudioKey AudioKeysOf(const std::string& wrId) {
  engine::Ref<WayriderContainer> heroes = DynamicRef<>::FindByType<WayriderContainer>();
  engine::Ref<WayriderInfo> info = heroes ? heroes->TryGetWayriderInfo(wrId) : engine::Ref<WayriderInfo>();
  return info ? info->MatchmakingAudio() : PlayerAndRemoteAudioKey{};
}

}  // namespace

IntroMatchMakingDialog::IntroMatchMakingDialog() = default;

void IntroMatchMakingDialog::SetColorIcons(int32_t colors,
                                           const std::vector<engine::Ref<engine::Image>>& icons) {
  for (const auto& icon : icons)
    if (icon) icon->gameObject().SetActive(false);
  constexpr int32_t order[] = {1, 2, 4, 8, 16};  // White, Blue, Black, Red, Green
  for (size_t k = 0; k < 5 && k < icons.size(); ++k)
    if ((colors & order[k]) != 0 && icons[k]) icons[k]->gameObject().SetActive(true);
}

void IntroMatchMakingDialog::SetHeader(const std::string& key) {
  if (HeaderText) HeaderText->SetText(Harrowfen::Localization::LocalizationSource::GetText(key));
}

void IntroMatchMakingDialog::Trigger() {
  if (_animator) _animator->SetTrigger(AnimatorContinueTrigger);
}

void IntroMatchMakingDialog::ShowLocalPlayer(const std::string& wrId) {
  if (!wrId.empty()) {
    SetTexts(WayriderSelectionWrInfo::HeroName(wrId),
             {LocalWayriderName.get(), LocalWayriderNameShadow.get()});
    SetColorIcons(WayriderSelectionWrInfo::HeroColorBits(wrId), LocalColorIcons);
  }
  if (Searching) Searching->SetActive(true);
  if (_animator) _animator->SetEnabled(true);
  Trigger();
  SetHeader(HeaderKey(false));
}

engine::Routine IntroMatchMakingDialog::RemotePlayer(std::string localWrId) {
  auto matched = engine::Until([this] {
    return _matchmakingClient && _matchmakingClient->GetMatchedMessage() &&
           !_matchmakingClient->LocalPlayerId.empty();
  });
  co_await matched;
  if (_cancelButton) _cancelButton->SetActive(false);
  SetHeader(HeaderKey(true));
  auto opponent = MatchmakingOutcome::OpponentOf(*_matchmakingClient->GetMatchedMessage(),
                                                 _matchmakingClient->LocalPlayerId);
  if (!opponent) co_return;  // the find routine refuses the match
  if (opponent->WayriderId.empty()) opponent->WayriderId = std::string(GameConstants::PyrelleWayriderId);
  if (RemoteUserName) RemoteUserName->SetText(opponent->DisplayName);
  SetTexts(WayriderSelectionWrInfo::HeroName(opponent->WayriderId),
           {RemoteWayriderName.get(), RemoteWayriderNameShadow.get()});
  SetColorIcons(WayriderSelectionWrInfo::HeroColorBits(opponent->WayriderId), RemoteColorIcons);
  _versusAudioRoutine = StartCoroutine(
      VersusAudio(AudioKeysOf(localWrId).PlayerKey, AudioKeysOf(opponent->WayriderId).OpponentKey));
}

engine::Routine IntroMatchMakingDialog::VersusAudio(std::string localKey, std::string opponentKey) {
  co_await PlayAudioAndWaitToFinish(localKey, VoiceLineSeconds);
  Trigger();
  co_await PlayAudioAndWaitToFinish(_orloVersusAudio, VoiceLineSeconds);
  co_await PlayAudioAndWaitToFinish(opponentKey, VoiceLineSeconds);
  _versusDone = true;
}

engine::Routine IntroMatchMakingDialog::PlayAudioAndWaitToFinish(std::string audioKey,
                                                                 float timeToWaitForCallback) {
  _playingAudio = true;
  const double start = engine::Time::realtimeSinceStartup();
  engine::Ref<IntroMatchMakingDialog> self(this);
  const uint32_t id = engine::AudioMiddleware::PostEvent(
      audioKey, engine::Ref<engine::GameObject>(&gameObject()), engine::AudioCallbackFlags::EndOfEvent,
      [self](engine::AudioCallbackType type, const engine::AudioCallbackInfo&) {
        if (self && type == engine::AudioCallbackType::EndOfEvent) self->_playingAudio = false;
      });
  if (id == 0) {
    // Not posted (no such event, no audio): the line is skipped.
    _playingAudio = false;
    co_return;
  }
  _versusPosted.push_back(audioKey);
  auto playing = engine::While([this, start, timeToWaitForCallback] {
    const bool timedOut = timeToWaitForCallback >= std::numeric_limits<float>::min() &&
                          engine::Time::realtimeSinceStartup() - start > timeToWaitForCallback;
    return _playingAudio && !timedOut;
  });
  co_await playing;
}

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

  const std::string localWrId = TextExtra(data, "WayriderId").value_or("");
  ShowLocalPlayer(localWrId);

  auto typeName = TextExtra(data, "MatchType");
  const auto matchType = MatchmakingOutcome::ParseMatchType(typeName ? &*typeName : nullptr,
                                                            SharedConstants::MatchType::Default);
  _findEnded = false;
  _findMatchRoutine =
      StartCoroutine(RequestMatch(matchType, TextExtra(data, "DeckId"), duelId, TextExtra(data, "Code")));
  _remotePlayerRoutine = StartCoroutine(RemotePlayer(localWrId));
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
  if (_versusAudioRoutine.running()) co_await _versusAudioRoutine;
  Trigger();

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

ENGINE_TYPE_INSTANTIATE(Corvane::IntroMatchMakingDialog);
