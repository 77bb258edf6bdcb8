/*
 * Runs the matchmaking screen as a set of coroutines that share the dialog's flags, routine
 * handles and matchmaking client. Enter starts MatchMaking, which shows the local player, then
 * starts RequestMatch and RemotePlayer side by side and waits for _findEnded. RequestMatch leaves
 * its result in _started or _findStop, and MatchMaking turns it into a scene change or an error
 * message. StopMatching is the common way out for cancels and faults: it stops the running reads,
 * drops the client and dismisses the dialog. A routine that may end the dialog first clears its
 * own handle, so that the stop does not act on the routine calling it.
 */
#include "matchmaking/IntroMatchMakingDialog.h"

#include <any>
#include <initializer_list>
#include <limits>

#include "Scripts/User/IsDeveloperSettings.h"
#include "app/WayriderContainer.h"
#include "common/App.h"
#include "common/DynamicRef.h"
#include "common/Format.h"
#include "common/GameConstants.h"
#include "common/LocalizationSource.h"
#include "common/Log.h"
#include "common/Preferences.h"
#include "common/Wayrider.h"
#include "decks/DeckViewModel.h"
#include "decks/WayriderResponse.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"
#include "matchmaking/ArenaIntroPreferences.h"
#include "matchmaking/MatchmakingClient.h"
#include "net/UserData.h"
#include "progression/events/Mode.h"
#include "progression/events/RunBasedEventsViewModel.h"
#include "progression/leagues/BannerManagerBase.h"
#include "progression/leagues/LeagueViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "social/TeamsBadgeSettings.h"
#include "social/TeamsViewModel.h"
#include "tutorial/MetaNue.h"
#include "ui/StandardDialogs.h"
#include "ui/WayriderSelectionWrInfo.h"

ENGINE_TYPE(Corvane::IntroMatchMakingDialog, ::CanvasDialog);

namespace Corvane {

namespace {

constexpr const char* kIntroMatchMakingTag = "IntroMatchMakingDialog";

// An extra of the expected type, else none.
std::optional<std::string> TextExtra(const IntroMatchMakingDialog::Extras& extras, std::string_view key) {
  if (!extras) return std::nullopt;
  const std::any* value = extras->Find(key);
  if (value == nullptr) return std::nullopt;
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so an extra
  // stored as a C string counts as absent.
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

// Without a MetaNue object this is false, and LocalTrophy then leaves the badge and the banner
// untouched.
bool NueComplete() {
  engine::Ref<MetaNue> nue = MetaNue::Current();
  return nue && nue->HasCompletedNue();
}

// Class-wide caches of the heroes' names and colours, kept for the run.
std::string CachedHeroName(const std::string& wrId) {
  // The hero is looked up before the entry is stored, so a lookup that throws leaves nothing
  // behind and is tried again next time. The map has no lock and relies on the dialog's
  // main-thread rule.
  static std::unordered_map<std::string, std::string> names;
  auto known = names.find(wrId);
  if (known == names.end()) known = names.emplace(wrId, WayriderSelectionWrInfo::HeroName(wrId)).first;
  return known->second;
}
int32_t CachedHeroColors(const std::string& wrId) {
  static std::unordered_map<std::string, int32_t> colors;
  auto known = colors.find(wrId);
  if (known == colors.end()) known = colors.emplace(wrId, WayriderSelectionWrInfo::HeroColorBits(wrId)).first;
  return known->second;
}

// The hero's UI object being loaded; none (with the reason logged) when the
// client holds no such hero bundle.
WayriderContainer::GameObjectRequest HeroUIObject(const std::string& wrId, bool local) {
  // Both callers treat a null request like a request with an empty result: the picture did not
  // load, and the dialog stops with an error.
  engine::Ref<WayriderContainer> heroes = DynamicRef<>::FindByType<WayriderContainer>();
  if (!heroes) return nullptr;
  try {
    return heroes->GetWayriderUIObject(wrId, local);
  } catch (const std::exception& e) {
    Tolvar::Log::Warn(kIntroMatchMakingTag,
                      "The picture of hero '" + wrId + "' cannot be loaded: " + e.what());
    return nullptr;
  }
}

// The pointer is borrowed from the shared_ptr in the request's result, so callers hold the request
// in a local while they use it.
const ::RunBasedEvents::Mode* ModeOf(
    const MetaViewModel::RequestPtr<std::shared_ptr<::RunBasedEvents::Mode>>& mode) {
  return MetaViewModel::Succeeded(mode) ? mode->Result().get() : nullptr;
}
PlayerAndRemoteAudioKey AudioKeysOf(const std::string& wrId) {
  engine::Ref<WayriderContainer> heroes = DynamicRef<>::FindByType<WayriderContainer>();
  engine::Ref<WayriderInfo> info = heroes ? heroes->OpenWayriderInfo(wrId) : engine::Ref<WayriderInfo>();
  // An unknown hero gives a default pair of keys rather than an error; RemotePlayer passes them on
  // to VersusAudio as they are.
  return info ? info->MatchmakingAudio() : PlayerAndRemoteAudioKey{};
}

}  // namespace

// Only the references are set up here. The routines fetch the view models later through Value(),
// which can still be null, so each reader checks it.
IntroMatchMakingDialog::IntroMatchMakingDialog()
    : _inventoryViewModel(DynamicRef<>::SearchByType<InventoryViewModel>()),
      _leagueViewModel(DynamicRef<>::SearchByType<LeagueViewModel>()),
      _teamsViewModel(DynamicRef<>::SearchByType<UI::Teams::TeamsViewModel>()),
      _eventsViewModel(DynamicRef<>::SearchByType<::RunBasedEvents::RunBasedEventsViewModel>()),
      _deckViewModel(DynamicRef<>::SearchByType<DeckViewModel>()) {}

void IntroMatchMakingDialog::ParseUIObject(const engine::Ref<engine::Object>& uiObject,
                                           engine::RawImage* image) {
  if (!image || !uiObject) return;
  if (auto material = engine::Ref<engine::Material>(dynamic_cast<engine::Material*>(uiObject.get()))) {
    image->SetMaterial(material);
  } else if (auto texture = engine::Ref<engine::Texture>(dynamic_cast<engine::Texture*>(uiObject.get()))) {
    image->SetTexture(texture);
  }
}

void IntroMatchMakingDialog::SetColorIcons(int32_t colors,
                                           const std::vector<engine::Ref<engine::Image>>& icons) {
  // Every icon goes dark first, which also clears those left from an earlier hero and those past
  // the fifth.
  for (const auto& icon : icons)
    if (icon) icon->gameObject().SetActive(false);
  // The position in this table is the icon's index. With colors = 10 (2 + 8), icons 1 and 3 light
  // up, Blue and Red. A shorter icon list just shows fewer colours.
  constexpr int32_t order[] = {1, 2, 4, 8, 16};  // White, Blue, Black, Red, Green
  for (size_t k = 0; k < 5 && k < icons.size(); ++k)
    if ((colors & order[k]) != 0 && icons[k]) icons[k]->gameObject().SetActive(true);
}

void IntroMatchMakingDialog::SetHeader(const std::string& key) {
  if (HeaderText) HeaderText->SetText(Harrowfen::Localization::LocalizationSource::GetText(key));
}

// A search that reaches the battle fires this trigger three times: when the searching view opens,
// after the local hero's line and just before the scene change. An extra or missing call would put
// the animator out of step with the routines.
void IntroMatchMakingDialog::Trigger() {
  if (_animator) _animator->SetTrigger(AnimatorContinueTrigger);
}

void IntroMatchMakingDialog::ShowSearching() {
  if (Searching) Searching->SetActive(true);
  if (_animator) _animator->SetEnabled(true);
  Trigger();
  SetHeader(HeaderKey(false));
}

MetaViewModel::RequestPtr<std::shared_ptr<::RunBasedEvents::Mode>> IntroMatchMakingDialog::PlayMode() {
  engine::Ref<::RunBasedEvents::RunBasedEventsViewModel> events = _eventsViewModel->Value();
  // Null without an events view model, which is why callers test the request before they await it.
  return events ? events->GetMode() : nullptr;
}

void IntroMatchMakingDialog::ShowHero(const std::string& wrId, bool local) {
  SetTexts(CachedHeroName(wrId), {(local ? LocalWayriderName : RemoteWayriderName).get(),
                                  (local ? LocalWayriderNameShadow : RemoteWayriderNameShadow).get()});
  SetColorIcons(CachedHeroColors(wrId), local ? LocalColorIcons : RemoteColorIcons);
}

engine::Routine IntroMatchMakingDialog::LocalPlayer(std::string wrId) {
  // The trophy and the player record start loading before the hero's picture, so the three reads
  // overlap; their handles are awaited at the end, once the picture is in place.
  _localTrophyRoutine = StartCoroutine(LocalTrophy());
  _localDataRoutine = StartCoroutine(LocalData());
  // An empty hero id is no failure: the picture, name and colours are skipped and the rest of the
  // player still shows.
  if (!wrId.empty()) {
    auto art = HeroUIObject(wrId, true);
    if (art) co_await engine::EnumPtr(art);
    if (!art || !art->Result()) {
      // ReturnWithError leads to StopMatching, which stops this handle if it runs. Clearing it
      // first lets the routine reach its own co_return.
      _localPlayerRoutine = {};
      _localPlayerFailed = true;
      ReturnWithError("bundleFailedTitle", "the picture of the local hero '" + wrId + "' did not load",
                      DisplayError::Generic);
      co_return;
    }
    ParseUIObject(art->Result(), LocalWayrider.get());
    ShowHero(wrId, true);
  }
  if (_localTrophyRoutine.running()) co_await _localTrophyRoutine;
  if (_localDataRoutine.running()) co_await _localDataRoutine;
  _localPlayerRoutine = {};
}

engine::Routine IntroMatchMakingDialog::LocalTrophy() {
  co_await _leagueViewModel->Wait();
  co_await _eventsViewModel->Wait();
  if (!NueComplete()) co_return;
  engine::Ref<LeagueViewModel> leagues = _leagueViewModel->Value();
  if (!leagues) co_return;
  auto progress = leagues->GetPlayerProgress();
  co_await engine::EnumPtr(progress);
  // A failed progress read counts as 0 points, so the player shows with the league of 0 points
  // instead of none.
  const int32_t points = MetaViewModel::Succeeded(progress) ? progress->Result().LeaguePoints : 0;
  // The view model is fetched again after the wait, as it may have gone away in the meantime.
  if (!(leagues = _leagueViewModel->Value())) co_return;
  // Both requests are made before either is awaited, so they can load at the same time.
  auto sprite = leagues->GetLeagueTrophy(points);
  auto name = leagues->GetLeagueName(points);
  co_await engine::EnumPtr(sprite);
  co_await engine::EnumPtr(name);
  // In an event match the badge is hidden even when its sprite loaded. MatchMaking fills
  // _extraEventData before it starts the local player's routines, so the event is already known
  // here.
  const bool shown = MetaViewModel::Succeeded(sprite) && sprite->Result() &&
                     _extraEventData.EventType == Net::EventType::None;
  if (LocalUserBadge) {
    if (shown) LocalUserBadge->SetSprite(sprite->Result());
    LocalUserBadge->gameObject().SetActive(shown);
  }
  if (!MetaViewModel::Succeeded(name) || !name->Result()) co_return;
  auto mode = PlayMode();
  if (mode) co_await engine::EnumPtr(mode);
  if (_bannerManager) _bannerManager->SetBanner(*name->Result(), ModeOf(mode), false);
}

engine::Routine IntroMatchMakingDialog::LocalData() {
  co_await _inventoryViewModel->Wait();
  co_await _eventsViewModel->Wait();
  engine::Ref<InventoryViewModel> inventory = _inventoryViewModel->Value();
  // Not every scene holds the team screens' view model: without one the
  // player shows without a team rather than waiting for one that never comes.
  engine::Ref<UI::Teams::TeamsViewModel> teams = _teamsViewModel->Value();
  // The two requests are made together and awaited afterwards. They differ in weight: a missing
  // player record ends the search, a missing team does not.
  auto record = inventory ? inventory->GetUserData() : nullptr;
  auto team = teams ? teams->GetMyTeam() : nullptr;
  if (record) co_await engine::EnumPtr(record);
  if (team) co_await engine::EnumPtr(team);
  if (!record || record->IsFaulted()) {
    // Cleared for the same reason as in LocalPlayer: the stop below would otherwise stop this very
    // routine.
    _localDataRoutine = {};
    _localPlayerFailed = true;
    ReturnWithError("connectionFailedTitle", "the player record could not be read",
                    DisplayError::ConnectionLost);
    co_return;
  }
  const UserData& user = record->Result();
  // RemotePlayer waits for this id, and RequestMatch needs it to pick the opponent and to check
  // that the start message is for this player.
  if (_matchmakingClient) _matchmakingClient->LocalPlayerId = user.ExternalPlayerId;
  std::optional<Net::TeamInfo> myTeam;
  // A failed team read looks the same as having no team, and the player then shows in the plain
  // name block.
  if (MetaViewModel::Succeeded(team)) myTeam = team->Result();
  ShowPlayerBlock(true, user.DisplayName, user.IsDeveloper, user.IsBetaUser,
                  myTeam ? myTeam->HeaderInfo.DisplayName.value_or("") : std::string(),
                  myTeam ? myTeam->HeaderInfo.BadgeId : std::string(), static_cast<bool>(myTeam));
  // Without a team _extraTeamData is left alone here; RemotePlayer creates it when it has the
  // opponent's team to add.
  if (myTeam) {
    ExtraTeamData extra;
    extra.LocalPlayerTeamName = myTeam->HeaderInfo.DisplayName.value_or("");
    extra.LocalPlayerTeamBadgeId = myTeam->HeaderInfo.BadgeId;
    _extraTeamData = extra;
  }
}

void IntroMatchMakingDialog::ShowPlayerBlock(bool local, const std::string& displayName, bool isDeveloper,
                                             bool isBetaUser, const std::string& teamName,
                                             const std::string& badgeId, bool hasTeam) {
  // Each side has two labels for the player's name, one inside the team block and one outside.
  // Just the one in the block about to be shown is written.
  engine::Ref<engine::TextGraphic> label =
      hasTeam ? (local ? LocalTeamUserName : RemoteTeamUserName) : (local ? LocalUserName : RemoteUserName);
  if (label) IsDeveloperSettings::ShowStyledName(*label, displayName, isDeveloper, isBetaUser);
  if (hasTeam) {
    if (engine::Ref<engine::TextGraphic> name = local ? LocalTeamName : RemoteTeamName)
      name->SetText(teamName);
    engine::Ref<engine::Image> badge = local ? LocalTeamBadge : RemoteTeamBadge;
    if (badge && _teamsBadgeSettings)
      badge->SetSprite(_teamsBadgeSettings->GetTeamsBadgeEntry(badgeId)->Sprite);
  }
  // The two containers get opposite states, so one block shows at a time: with hasTeam false the
  // names container is on and the team container off.
  if (engine::Ref<engine::GameObject> names = local ? LocalUserNameContainer : RemoteUserNameContainer)
    names->SetActive(!hasTeam);
  if (engine::Ref<engine::GameObject> teamBlock = local ? LocalTeamContainer : RemoteTeamContainer)
    teamBlock->SetActive(hasTeam);
}

// MatchMaking starts this without waiting for it, so a slow or failed bank does not hold up the
// search.
engine::Routine IntroMatchMakingDialog::LoadVoiceBanks() {
  co_await _deckViewModel->Wait();
  engine::Ref<DeckViewModel> decks = _deckViewModel->Value();
  if (!decks) co_return;
  auto roster = decks->GetWayriders();
  co_await engine::EnumPtr(roster);
  if (!roster || roster->IsFaulted() || !roster->Result()) co_return;
  engine::Ref<WayriderContainer> heroes = DynamicRef<>::FindByType<WayriderContainer>();
  for (const WayriderResponse& hero : *roster->Result()) {
    // The try sits inside the loop so that one hero's failure is logged and the remaining heroes
    // still get their banks.
    try {
      engine::Ref<WayriderInfo> info = heroes ? heroes->TryGetWayriderInfo(hero.WayriderId) : nullptr;
      if (!info) {
        Tolvar::Log::Error(
            kIntroMatchMakingTag,
            Corvane::Format("Unable to find WR {0} in local data, how is this possible?", hero.WayriderId));
        continue;
      }
      const std::string bank = std::string(VoiceBankPrefix) + info->Name;
      // Listed before the load is asked for, so a bank whose load throws is still unloaded with
      // the dialog.
      _banksToUnload.push_back(bank);
      engine::AudioMiddleware::LoadBank(bank, [](const std::string&, engine::AudioResult) {});
    } catch (const std::exception& e) {
      Tolvar::Log::Error(kIntroMatchMakingTag,
                         Corvane::Format("Unable to load audio for WR {0}. {1}", hero.WayriderId, e.what()));
    }
  }
}

void IntroMatchMakingDialog::OnDialogDestroy() {
  // The banks go here and not in Exit, so they stay loaded until the dialog object itself is
  // destroyed. The list is cleared so that a second call unloads nothing twice.
  for (const std::string& bank : _banksToUnload) engine::AudioMiddleware::UnloadBank(bank);
  _banksToUnload.clear();
  CanvasDialog::OnDialogDestroy();
}

engine::Routine IntroMatchMakingDialog::RemotePlayer(std::string localWrId) {
  // Finding the opponent takes both the match table and the local player's id. The client is
  // tested on each pass because StopMatching drops it.
  auto matched = engine::Until([this] {
    return _matchmakingClient && _matchmakingClient->GetMatchedMessage() &&
           !_matchmakingClient->LocalPlayerId.empty();
  });
  co_await matched;
  // Once matched, an unforced stop is refused, so the cancel control and the back key are
  // withdrawn together.
  if (_cancelButton) _cancelButton->SetActive(false);
  EscapeDismisses = false;
  SetHeader(HeaderKey(true));
  auto opponent = MatchmakingOutcome::OpponentOf(*_matchmakingClient->GetMatchedMessage(),
                                                 _matchmakingClient->LocalPlayerId);
  if (!opponent) {
    _remotePlayerRoutine = {};
    co_return;  // the find routine refuses the match
  }
  // An opponent without a hero id gets a stock hero, so that the name, picture and audio lookups
  // below have an id to work with.
  if (opponent->WayriderId.empty()) opponent->WayriderId = std::string(GameConstants::PyrelleWayriderId);
  // Started early so that the trophy loads while the banner and the picture do; it is awaited
  // further down, before the picture is judged.
  engine::RoutineHandle trophy = StartCoroutine(RemoteTrophy(opponent->League));
  const bool hasTeam = !opponent->TeamDisplayName.empty();
  ShowPlayerBlock(false, opponent->DisplayName, opponent->IsDeveloper, opponent->IsBetaUser,
                  opponent->TeamDisplayName, opponent->TeamBadgeId, hasTeam);
  // When the local player has a team, LocalData has already filled its half, and only the remote
  // fields are added. Otherwise the local fields stay empty.
  if (!_extraTeamData) _extraTeamData = ExtraTeamData{};
  _extraTeamData->RemotePlayerTeamName = opponent->TeamDisplayName;
  _extraTeamData->RemotePlayerTeamBadgeId = opponent->TeamBadgeId;
  if (RemoteUserBadge)
    RemoteUserBadge->gameObject().SetActive(_extraEventData.EventType == Net::EventType::None);
  auto mode = PlayMode();
  if (mode) co_await engine::EnumPtr(mode);
  if (_bannerManager) _bannerManager->SetBanner(opponent->League, ModeOf(mode), true);
  ShowHero(opponent->WayriderId, false);
  auto art = HeroUIObject(opponent->WayriderId, false);
  if (art) co_await engine::EnumPtr(art);
  if (trophy.running()) co_await trophy;
  if (!art || !art->Result()) {
    _remotePlayerRoutine = {};
    ReturnWithError("bundleFailedTitle",
                    "the picture of the opponent's hero '" + opponent->WayriderId + "' did not load",
                    DisplayError::Generic);
    co_return;
  }
  ParseUIObject(art->Result(), RemoteWayrider.get());
  // The voice lines run on their own handle. It has to be set before this routine ends, because
  // MatchMaking looks at it right after waiting for this routine.
  _versusAudioRoutine = StartCoroutine(
      VersusAudio(AudioKeysOf(localWrId).PlayerKey, AudioKeysOf(opponent->WayriderId).OpponentKey));
  _remotePlayerRoutine = {};
}

engine::Routine IntroMatchMakingDialog::RemoteTrophy(std::string league) {
  co_await _leagueViewModel->Wait();
  engine::Ref<LeagueViewModel> leagues = _leagueViewModel->Value();
  if (!leagues) co_return;
  auto list = leagues->GetLeagues();
  co_await engine::EnumPtr(list);
  if (!MetaViewModel::Succeeded(list)) co_return;
  // The match names the opponent's league but gives no points, so the league is looked up by name
  // and its point ceiling stands in for them: a ceiling of 1000 asks for the trophy at 1000
  // points. With no league of that name the badge keeps its sprite.
  for (const League& entry : list->Result()) {
    if (entry.LeagueName != league) continue;
    if (!(leagues = _leagueViewModel->Value())) co_return;
    auto sprite = leagues->GetLeagueTrophy(entry.LeaguePointCeiling);
    co_await engine::EnumPtr(sprite);
    if (RemoteUserBadge && MetaViewModel::Succeeded(sprite) && sprite->Result())
      RemoteUserBadge->SetSprite(sprite->Result());
    co_return;
  }
}

// Each line waits at most VoiceLineSeconds, so the three take no more than about 15 seconds of
// real time even when no end callback arrives. A line that cannot be posted is skipped, and
// _versusDone is still set at the end.
engine::Routine IntroMatchMakingDialog::VersusAudio(std::string localKey, std::string opponentKey) {
  co_await PlayAudioAndWaitToFinish(localKey, VoiceLineSeconds);
  Trigger();
  co_await PlayAudioAndWaitToFinish(_orloVersusAudio, VoiceLineSeconds);
  co_await PlayAudioAndWaitToFinish(opponentKey, VoiceLineSeconds);
  _versusDone = true;
}

engine::Routine IntroMatchMakingDialog::PlayAudioAndWaitToFinish(std::string audioKey,
                                                                 float timeToWaitForCallback) {
  // Set before the event is posted: if the end callback came during the post, setting the flag
  // afterwards would overwrite it and the wait would run to its time limit.
  _playingAudio = true;
  const double start = engine::Time::realtimeSinceStartup();
  // The callback can arrive after the wait has timed out, so it holds a Ref and tests it before
  // touching the flag.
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
    // A limit of zero or less means no limit, as numeric_limits<float>::min() is the smallest
    // positive normal float. With a start of 100.0 and a limit of 5, the wait ends once the clock
    // passes 105.0. Real time is used, so a change in game speed does not stretch it.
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
  // Dismiss takes a set _data to mean that a search runs, so it is stored before anything else
  // happens.
  _data = extras;
  if (!extras) {
    ReturnWithError("exceptionError", "no extras", DisplayError::Generic);
  } else {
    auto duelId = TextExtra(extras, "DuelId");
    // An empty duel id counts as no duel, and the cancel control stays available.
    const bool duel = duelId && !duelId->empty();
    if (duel && _cancelButton) _cancelButton->SetActive(false);
    // The back key does what the cancel control does, while it is offered.
    EscapeDismisses = !duel;
    _matchMakingRoutine = StartCoroutine(MatchMaking(extras, duelId));
  }
  if (onMatchCanceled) OnMatchmakingCancelled.Add(this, std::move(onMatchCanceled));
}

// Takes a fresh snapshot of the client's slots on each call. The waits in RequestMatch call it
// again on each pass, so they see messages that arrive in between.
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
  // A client set beforehand is kept. StopMatching drops the reference, so a search after a stop
  // looks the client up again.
  if (!_matchmakingClient) {
    _matchmakingClient = DynamicRef<>::FindByType<Mirelle::Matchmaking::MatchmakingClient>();
  }
  if (!_matchmakingClient) {
    _matchMakingRoutine = {};
    ReturnWithError("connectionFailedTitle", "no matchmaking client", DisplayError::ConnectionLost);
    co_return;
  }
  _extraEventData = ExtraEventData{};
  // From here on a paused application cancels the search; StopMatching turns this off again.
  _searching = true;
  StartCoroutine(LoadVoiceBanks());
  co_await _eventsViewModel->Wait();
  auto mode = PlayMode();
  if (mode) co_await engine::EnumPtr(mode);
  // Any mode other than RunBasedEvents, or none at all, makes the cast null, and the event data
  // keeps its empty id and type None.
  if (const auto* events = dynamic_cast<const ::RunBasedEvents::RunBasedEvents*>(ModeOf(mode));
      events && events->ActiveEvent) {
    _extraEventData.EventId = events->ActiveEvent->EventID;
    _extraEventData.EventType = events->ActiveEvent->EventType;
  }

  const std::string localWrId = TextExtra(data, "WayriderId").value_or("");
  _localPlayerFailed = false;
  _localPlayerRoutine = StartCoroutine(LocalPlayer(localWrId));
  // The routine can already have ended by now, so its handle is awaited only while it runs.
  if (_localPlayerRoutine.running()) co_await _localPlayerRoutine;
  // A failed read stopped the dialog; this routine ends with it.
  if (_localPlayerFailed) co_return;
  ShowSearching();

  auto typeName = TextExtra(data, "MatchType");
  const auto matchType = MatchmakingOutcome::ParseMatchType(typeName ? &*typeName : nullptr,
                                                            SharedConstants::MatchType::Default);
  // Cleared before RequestMatch starts, because that routine can end quickly; a later reset would
  // erase its result and leave the wait below hanging.
  _findEnded = false;
  _findMatchRoutine =
      StartCoroutine(RequestMatch(matchType, TextExtra(data, "DeckId"), duelId, TextExtra(data, "Code")));
  _remotePlayerRoutine = StartCoroutine(RemotePlayer(localWrId));
  auto findEnded = engine::Until([this] { return _findEnded; });
  co_await findEnded;
  // Two things lead here: EndFind, which leaves a stop to show, and StopMatching, which leaves
  // none because it has already closed everything.
  if (!_started) {
    // The stop dismisses the dialog; this routine ends on its own.
    _matchMakingRoutine = {};
    if (_findStop) {
      auto stop = *_findStop;
      _findStop.reset();
      // An expired duel takes its whole text from its kind, so it bypasses ReturnWithError, which
      // logs a reason and looks up a title.
      if (stop.Kind == DisplayError::DuelExpired) {
        DisplayUserError(DisplayError::DuelExpired, "");
        StopMatching(true);
      } else {
        ReturnWithError(stop.TitleKey, _findReason, stop.Kind);
      }
    }
    co_return;
  }

  // The opponent must be fully shown before the delay starts. The delay counts game time while the
  // voice lines play alongside, so the longer of the two decides: with the default 3 seconds and 7
  // seconds of audio from the same moment, the scene changes after about 7.
  if (_remotePlayerRoutine.running()) co_await _remotePlayerRoutine;
  const float start = engine::Time::time;
  auto arenaDelay =
      engine::Until([this, start] { return engine::Time::time - start >= SecondsBeforeLoadingArena; });
  co_await arenaDelay;
  if (_versusAudioRoutine.running()) co_await _versusAudioRoutine;
  Trigger();

  auto matched = _matchmakingClient ? _matchmakingClient->GetMatchedMessage() : nullptr;
  // The battle scene reads these extras from the same shared map, so they are all in place before
  // the intent is built and the scene starts.
  data->Put("MatchId", matched ? matched->MatchId : std::string());
  data->Put(Tolvar::Intent::ReloadBundles, std::string());
  data->Put(std::string(GameConstants::ExtraTeamData), _extraTeamData.value_or(ExtraTeamData{}));
  data->Put("ExtraEventData", _extraEventData);
  auto scene = TextExtra(data, "Scene");
  _handedOver = Tolvar::Intent(scene.value_or(""), data);
  if (engine::Ref<Tolvar::App> app = Tolvar::App::Instance())
    app->StartScene(_handedOver, false, false, true);
  // Cleared so that Exit does not stop the routine calling it. Exit is used rather than
  // StopMatching because a made match must neither close the client nor raise
  // OnMatchmakingCancelled.
  _matchMakingRoutine = {};
  Exit();
}

engine::Routine IntroMatchMakingDialog::RequestMatch(SharedConstants::MatchType matchType,
                                                     std::optional<std::string> deckId,
                                                     std::optional<std::string> duelId,
                                                     std::optional<std::string> code) {
  // A request that is already there is awaited rather than sent again; StopMatching clears it for
  // the next search.
  if (!_request) {
    std::optional<std::string> eventId;
    if (!_extraEventData.EventId.empty()) eventId = _extraEventData.EventId;
    _request = _matchmakingClient->RequestMatch(matchType, deckId, duelId, eventId, code, std::nullopt);
  }
  // The local copy keeps the request alive across the wait even if StopMatching resets the member.
  auto request = _request;
  co_await engine::EnumPtr(request);
  if (request->IsFaulted()) {
    EndFind(MatchmakingOutcome::OfRequestFault(request->RequestException(), matchType),
            "match request failed");
    co_return;
  }

  // First wait: the link drops, the matchmaker holds the player as pending, or a match is made.
  // WhileSearching then decides whether that is a stop.
  auto linkSettled = engine::Until([this] {
    auto link = Link();
    return !link.Connected || link.Pending || link.Matched;
  });
  co_await linkSettled;
  if (auto stop = MatchmakingOutcome::WhileSearching(Link())) {
    EndFind(*stop, "link lost while searching");
    co_return;
  }

  // Second wait, without a time limit: it ends when the duel expires, the battle server fails, the
  // match starts or the link is lost.
  auto startSettled = engine::Until([this] {
    return MatchmakingOutcome::WaitingForStart(Link()) != MatchmakingOutcome::StartWait::Waiting;
  });
  co_await startSettled;
  switch (MatchmakingOutcome::WaitingForStart(Link())) {
    case MatchmakingOutcome::StartWait::DuelExpired:
      // Removed from the client so that a later search through the same client does not read this
      // expiry as its own.
      if (_matchmakingClient) _matchmakingClient->ClearDuelExpiredMessage();
      EndFind(MatchmakingOutcome::Stop{"", DisplayError::DuelExpired}, "");
      co_return;
    case MatchmakingOutcome::StartWait::DediFailed:
      EndFind({"connectionFailedTitle", DisplayError::DediConnectionFailure},
              "battle server failed to start");
      co_return;
    case MatchmakingOutcome::StartWait::Started:
      // RemotePlayer ends silently when the match names no opponent, so the error for that case is
      // raised here, before _started is set.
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
      // Both flags are needed: _findEnded wakes MatchMaking, and without _started it would take
      // the wake-up for a stop.
      _started = true;
      _findEnded = true;
      co_return;
    default:
      EndFind({"connectionFailedTitle", DisplayError::TimeOut}, "the link closed without a start");
      co_return;
  }
}

// Only records the outcome. Showing it from here would run StopMatching, which stops the find
// routine that is calling.
void IntroMatchMakingDialog::EndFind(MatchmakingOutcome::Stop stop, std::string reason) {
  _findStop = std::move(stop);
  _findReason = std::move(reason);
  _findEnded = true;
}

void IntroMatchMakingDialog::OnApplicationPause(bool paused) {
  // The unforced stop leaves a match that is already made untouched, so a short pause then does
  // not lose the battle.
  if (paused && _searching) StopMatching(false);
}

void IntroMatchMakingDialog::StopMatching(bool force) {
  if (_matchmakingClient) {
    // Leaves before anything changes, so a refused cancel keeps the client, the routines and the
    // listeners as they were.
    if (_matchmakingClient->GetMatchedMessage() && !force) return;
    if (_findMatchRoutine.running()) StopCoroutine(_findMatchRoutine);
    _matchmakingClient->Close();
    _matchmakingClient = {};
  }
  for (engine::RoutineHandle* reading :
       {&_localPlayerRoutine, &_localTrophyRoutine, &_localDataRoutine, &_remotePlayerRoutine})
    if (reading->running()) StopCoroutine(*reading);
  _searching = false;
  // Releases MatchMaking if it still waits for the search, with neither _started nor a new stop
  // set.
  _findEnded = true;
  // Must come before Exit, which clears the listeners.
  OnMatchmakingCancelled();
  // With _data gone, a later Dismiss closes the dialog directly instead of trying to cancel a
  // search.
  _data.reset();
  _request.reset();
  Exit();
}

void IntroMatchMakingDialog::Exit() {
  if (_matchMakingRoutine.running()) StopCoroutine(_matchMakingRoutine);
  // Listeners last for one search; without this, the next Enter would add its callback to the old
  // ones.
  OnMatchmakingCancelled.Clear();
  EscapeDismisses = false;
  // Calls the base version on purpose: after a hand-over _data is still set, and this class's own
  // Dismiss would then refuse to close.
  CanvasDialog::Dismiss();
}

void IntroMatchMakingDialog::Dismiss() {
  if (!_data) {
    CanvasDialog::Dismiss();
    return;
  }
  // A search runs: the dialog goes only with it, as the cancel control
  // stops it, and stays while the control is not offered (a duel, a match
  // already made).
  if (EscapeDismisses) Cancel();
}

void IntroMatchMakingDialog::ReturnWithError(const std::string& logTitleLoc, const std::string& logReasonLoc,
                                             DisplayError kind) {
  // The reason goes to the log as plain text, while the title is a localization key for the
  // player's message.
  Tolvar::Log::Warn(kIntroMatchMakingTag, "Matchmaking stopped: " + logReasonLoc);
  DisplayUserError(kind, Harrowfen::Localization::LocalizationSource::GetText(logTitleLoc));
  // Comes last and is forced, so a fault ends the dialog even when a match has been made.
  StopMatching(true);
}

void IntroMatchMakingDialog::DisplayUserError(DisplayError errorType, const std::string& message) {
  // A kind without texts shows nothing and leaves the last error as it was.
  auto texts = MatchmakingOutcome::TextsOf(errorType, message);
  if (!texts) return;
  // Recorded before the message dialog is checked, so LastError() reports the fault even when
  // there is no dialog to show it.
  _lastError = errorType;
  if (!_messageDialog) return;
  using Harrowfen::Localization::LocalizationSource;
  _messageDialog->ShowMessageDialog(LocalizationSource::GetText(texts->TitleKey),
                                    texts->BodyIsKey ? LocalizationSource::GetText(texts->Body) : texts->Body,
                                    nullptr);
}

}  // namespace Corvane

ENGINE_TYPE_INSTANTIATE(Corvane::IntroMatchMakingDialog);
