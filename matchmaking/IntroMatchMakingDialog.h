#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include <boost/describe/class.hpp>

#include "common/DynamicRef.h"
#include "common/Intent.h"
#include "common/MetaGameEnums.h"
#include "engine/Event.h"
#include "engine/TypeCode.h"
#include "engine/routine/RoutineHandle.h"
#include "matchmaking/ExtraEventData.h"
#include "matchmaking/MatchmakingOutcome.h"
#include "net/EnumeratingAsyncRequest.h"
#include "net/MetaViewModel.h"
#include "progression/leagues/BannerManagerBase.h"
#include "ui/CanvasDialog.h"
#include "ui/StandardDialogs.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Object;
class RawImage;
class TextGraphic;
}  // namespace engine

namespace RunBasedEvents {
class Mode;
class RunBasedEventsViewModel;
}  // namespace RunBasedEvents

namespace Mirelle::Matchmaking {
class MatchmakingClient;
}

namespace Corvane {

namespace UI::Teams {
class TeamsViewModel;
}
class DeckViewModel;
class InventoryViewModel;
class LeagueViewModel;
class TeamsBadgeSettings;

// The modal dialog between the main menu and a matchmade battle. Given the
// battle scene's extras, it asks the matchmaking client for a match, watches
// the client's message slots once a frame and, once the matchmaker reports
// the start, adds "MatchId", "reloadBundles" and "ExtraEventData" to the
// extras, starts the scene named by "Scene" and closes itself.
//
// Before it asks for a match it reads the local player: the player record
// (its id becomes the matchmaking client's local player id; its styled name
// shows in the team block when the player has a team, else in the name
// block), the own team, the league trophy and banner, and the hero's art,
// name and colours. Once matched the opponent is shown the same way from
// the matcher's table. The voice banks of the roster's heroes load while the
// dialog lives and unload when it is destroyed.
//
// Every other end is a stop: cancel (refused once matched), a paused
// application while searching (refused once matched) and every fault, each
// forced. A stop closes the matchmaker link, raises OnMatchmakingCancelled
// and, for a fault, shows the message of its kind (DisplayError). There is no
// overall time limit: the dialog waits as long as the link stays up.
// Main thread only; the client's slots are filled on its socket's threads and
// read here through the client's locked getters.
class IntroMatchMakingDialog : public CanvasDialog {
 public:
  using Extras = std::shared_ptr<Tolvar::Intent::ExtrasMap>;

  IntroMatchMakingDialog();

  void Enter(Extras extras, std::function<void()> onMatchCanceled);
  void Cancel() { StopMatching(false); }
  void StopMatching(bool force);
  void Exit();
  // The back key's dismissal (and any other while a search runs) is the
  // cancel control's: it stops the search while the control is offered and
  // does nothing otherwise. With no search the dialog just goes.
  void Dismiss() override;
  void ReturnWithError(const std::string& logTitleLoc, const std::string& logReasonLoc, DisplayError kind);
  void DisplayUserError(DisplayError errorType, const std::string& message);
  // A pause while searching cancels, as the cancel control does.
  void OnApplicationPause(bool paused) override;

  engine::Event<> OnMatchmakingCancelled;

  // The searching and versus views: the header, both players' names and
  // heroes with their colour icons (White, Blue, Black, Red, Green), the
  // animator stepped with AnimatorContinueTrigger, and the versus sequence:
  // the local hero's line, the sting, the opponent's line, each waited until
  // its end callback or VoiceLineSeconds of real time.
  static constexpr const char* AnimatorContinueTrigger = "Play";
  static constexpr float VoiceLineSeconds = 5.0f;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<engine::GameObject> Searching;
  engine::Ref<engine::TextGraphic> HeaderText;
  engine::Ref<engine::TextGraphic> LocalUserName, RemoteUserName;
  engine::Ref<engine::TextGraphic> LocalWayriderName, LocalWayriderNameShadow, RemoteWayriderName,
      RemoteWayriderNameShadow;
  std::vector<engine::Ref<engine::Image>> LocalColorIcons, RemoteColorIcons;
  engine::Ref<engine::RawImage> LocalWayrider, RemoteWayrider;
  engine::Ref<engine::Image> LocalUserBadge, RemoteUserBadge;
  engine::Ref<engine::GameObject> LocalUserNameContainer, RemoteUserNameContainer;
  engine::Ref<engine::GameObject> LocalTeamContainer, RemoteTeamContainer;
  engine::Ref<engine::TextGraphic> LocalTeamUserName, LocalTeamName, RemoteTeamUserName, RemoteTeamName;
  engine::Ref<engine::Image> LocalTeamBadge, RemoteTeamBadge;
  engine::Ref<Scripts::BannerManagerBase> _bannerManager;
  // The team badges by badge id; none: the badges keep their sprites.
  std::shared_ptr<const TeamsBadgeSettings> _teamsBadgeSettings;
  std::string _orloVersusAudio;
  // The sound events the versus sequence posted, in order (for the readers
  // of the screen).
  const std::vector<std::string>& VersusAudioPosted() const { return _versusPosted; }
  bool VersusAudioDone() const { return _versusDone; }
  // Shows icon k for the k-th of White, Blue, Black, Red, Green that colors holds.
  static void SetColorIcons(int32_t colors, const std::vector<engine::Ref<engine::Image>>& icons);
  // A material becomes the image's material, a texture its texture; any
  // other object (or none) changes nothing.
  static void ParseUIObject(const engine::Ref<engine::Object>& uiObject, engine::RawImage* image);
  // The voice banks asked for while the dialog lives ("Skarith_" and the
  // hero's name, one per roster hero); unloaded when it is destroyed.
  const std::vector<std::string>& BanksToUnload() const { return _banksToUnload; }
  static constexpr const char* VoiceBankPrefix = "Skarith_";

  // The view models the dialog reads, found by type (replaceable before Enter).
  std::shared_ptr<DynamicRef<InventoryViewModel>> _inventoryViewModel;
  std::shared_ptr<DynamicRef<LeagueViewModel>> _leagueViewModel;
  std::shared_ptr<DynamicRef<UI::Teams::TeamsViewModel>> _teamsViewModel;
  std::shared_ptr<DynamicRef<::RunBasedEvents::RunBasedEventsViewModel>> _eventsViewModel;
  std::shared_ptr<DynamicRef<DeckViewModel>> _deckViewModel;

  // Scene data.
  engine::Ref<engine::GameObject> _cancelButton;
  engine::Ref<::MessageDialog> _messageDialog;
  float SecondsBeforeLoadingArena = 3;  // game seconds between the start message and the scene change
  // The client the search goes through; the application's when not set.
  engine::Ref<Mirelle::Matchmaking::MatchmakingClient> _matchmakingClient;

  // The last error shown, for the screen's readers; none before any.
  std::optional<DisplayError> LastError() const { return _lastError; }
  // The scene change the hand-over asked for; empty before it.
  const Tolvar::Intent& HandedOver() const { return _handedOver; }

  BOOST_DESCRIBE_CLASS(IntroMatchMakingDialog, (CanvasDialog),
                       (_animator, Searching, HeaderText, LocalUserName, RemoteUserName, LocalWayriderName,
                        LocalWayriderNameShadow, RemoteWayriderName, RemoteWayriderNameShadow,
                        LocalColorIcons, RemoteColorIcons, LocalWayrider, RemoteWayrider, LocalUserBadge,
                        RemoteUserBadge, LocalUserNameContainer, RemoteUserNameContainer, LocalTeamContainer,
                        RemoteTeamContainer, LocalTeamUserName, LocalTeamName, RemoteTeamUserName,
                        RemoteTeamName, LocalTeamBadge, RemoteTeamBadge, _bannerManager, _orloVersusAudio,
                        _cancelButton, _messageDialog, SecondsBeforeLoadingArena),
                       (), ())

 protected:
  // Binds the cancel control's button (when it has one) to Cancel.
  void Awake() override;
  // Unloads the voice banks the dialog asked for.
  void OnDialogDestroy() override;

 private:
  engine::Routine MatchMaking(Extras data, std::optional<std::string> duelId);
  engine::Routine RequestMatch(SharedConstants::MatchType matchType, std::optional<std::string> deckId,
                               std::optional<std::string> duelId, std::optional<std::string> code);
  MatchmakingOutcome::LinkState Link() const;
  // Ends the find-match routine with a stop that the main routine shows.
  void EndFind(MatchmakingOutcome::Stop stop, std::string reason);
  void ShowSearching();
  engine::Routine LocalPlayer(std::string wrId);
  engine::Routine LocalTrophy();
  engine::Routine LocalData();
  engine::Routine LoadVoiceBanks();
  engine::Routine RemotePlayer(std::string localWrId);
  engine::Routine RemoteTrophy(std::string league);
  void ShowHero(const std::string& wrId, bool local);
  void ShowPlayerBlock(bool local, const std::string& displayName, bool isDeveloper, bool isBetaUser,
                       const std::string& teamName, const std::string& badgeId, bool hasTeam);
  MetaViewModel::RequestPtr<std::shared_ptr<::RunBasedEvents::Mode>> PlayMode();
  engine::Routine VersusAudio(std::string localKey, std::string opponentKey);
  engine::Routine PlayAudioAndWaitToFinish(std::string audioKey, float timeToWaitForCallback);
  void SetHeader(const std::string& key);
  void Trigger();
  bool _playingAudio = false;
  bool _versusDone = false;
  std::vector<std::string> _versusPosted;
  // The local player's reads stop with the dialog.
  engine::RoutineHandle _localPlayerRoutine, _localTrophyRoutine, _localDataRoutine, _remotePlayerRoutine,
      _versusAudioRoutine;
  bool _localPlayerFailed = false;
  std::vector<std::string> _banksToUnload;
  std::optional<ExtraTeamData> _extraTeamData;

  Extras _data;
  std::shared_ptr<EnumeratingAsyncRequest<std::monostate>> _request;
  bool _searching = false;
  bool _findEnded = false;
  bool _started = false;
  std::optional<MatchmakingOutcome::Stop> _findStop;
  std::string _findReason;
  ExtraEventData _extraEventData;
  std::optional<DisplayError> _lastError;
  Tolvar::Intent _handedOver;
  engine::RoutineHandle _matchMakingRoutine;
  engine::RoutineHandle _findMatchRoutine;
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::IntroMatchMakingDialog);
