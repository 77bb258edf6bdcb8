#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>

#include "Scripts/Account/AccountInfo.h"
#include "battle/presentation/IBattleScenes.h"
#include "battle/scene/ReactionPlayer.h"
#include "common/App.h"
#include "common/ErrorInfo.h"
#include "common/GameConstants.h"
#include "common/Intent.h"
#include "common/MetaGameEnums.h"
#include "engine/Behaviour.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineHandle.h"
#include "matchmaking/ActiveGameResponse.h"
#include "net/EnumeratingAsyncRequest.h"
#include "net/UserData.h"
#include "ui/OutroScreen.h"

namespace engine {
class CameraBrain;
class Transform;
}  // namespace engine

namespace Mirelle::Matchmaking {
class MatchmakingClient;
}

namespace Corvane {

class ArenaReferences;
class ClientBattleViews;
class BattleSceneUIEnabler;
class ClientStateBehaviour;
class LeagueViewModel;
class WayriderLoader;

// The battle scene's match entry. A new match: takes the matchmaker's
// MatchMade and Started messages from the application's matchmaking client
// (the matchmaking dialog made the request), closes that client and joins the
// battle server it names with the init-match payload; without such messages
// (the tutorial paths) it makes the request itself. Beside that request the
// join flow loads the arena, creates both heroes and plays the intro: the
// standard one (board-entry timeline, arena hidden, the hub given the arena,
// GameStart, the message pump, the stadium's gameplay-off objects off) or,
// for the first two tutorial battles, the tutorial intro timeline on the
// arena. A rejoin (the intent's
// "ConnectionInfo", the running match's record): joins that battle server
// with the record's payload and replays the match. At the end of the match it
// hands the result to the outro, which returns to the hub; without an outro,
// and after every failure, the hub loads with a message.
//
// The tutorial intro plays over a hidden battle scene (its visibility
// registry) with card inspection forbidden; once the board shows, the arena
// camera stands at its placement and each side's portrait is drawn by the
// arena's portrait camera of that side.
//
// Rules: a missing "DeckId", "WayriderId" or "MatchType" extra shows its
// error and returns to the hub with "cannotReachInternet"; a match that
// names only the local player stops the join as an unexpected error, whose
// dialog loads the hub when closed. A link lost before the match is made or
// started and a player record that cannot be read show an error dialog that
// loads the hub when closed (in the first two tutorial battles: back into the
// tutorial, or a restart). Every return stops this component's routines
// first, and shows the battle scene again when it was hidden. Main thread
// only.
class Matchmaker : public engine::Behaviour, public IOutroArena, public IBattleScenes {
 public:
  static constexpr const char* MatchmakerLogTag = "Matchmaker";
  static constexpr const char* CannotReachInternetLocKey = "cannotReachInternet";
  static constexpr const char* ConnectionFailedTitleLocKey = "connectionFailedTitle";
  static constexpr const char* ConnectionInfoExtra = "ConnectionInfo";

  static constexpr const char* TurnOffDuringGameplayId = GameConstants::TurnOffDuringGameplayId.data();

  engine::Ref<ClientStateBehaviour> _clientStateBehaviour;
  engine::Ref<OutroScreen> _outro;
  engine::Ref<WayriderLoader> _wayriderLoader;
  engine::Ref<BattleSceneUIEnabler> _battleSceneUIEnabler;
  engine::Ref<engine::GameObject> _waitingOnOpponentPlayerScreen;
  engine::Ref<engine::GameObject> _skipIntroObject;
  std::vector<engine::Ref<engine::GameObject>> _playerStats;
  // The arena camera's place once the board shows, per orientation; the
  // camera placed is _arenaCamTransform, or the loaded arena's main camera
  // when none is set.
  engine::Ref<engine::Transform> _arenaCamTransform;
  engine::Ref<engine::Transform> _arenaCamPosition;
  engine::Ref<engine::Transform> _arenaCamPositionLandscape;
  float _arenaCamFieldOfView = 60.0f;
  float _arenaCamFieldOfViewLandscape = 60.0f;
  // The local player's unique name and player id, from the player record
  // once the match entry has read it (the battle options show them).
  Scripts::User::AccountInfo AccountInfo;
  // How long a rejoin waits for the battle's rejoin player information
  // (seconds of real time) before it goes on without the heroes.
  float RejoinInfoSeconds = 10.0f;

  Matchmaker();
  ~Matchmaker() override;

  // Makes the client's views over the content folder, with the match type's
  // tutorial mode, and shows the hub's battle through them, problems of the
  // content going to the stream. The composition root gives it; without it
  // the battle shows through what its composition set.
  using BattleViewsMaker = std::function<std::shared_ptr<ClientBattleViews>(
      ClientStateBehaviour& hub, const std::string& content, std::ostream& problems,
      std::optional<SharedConstants::MatchType> matchType)>;
  BattleViewsMaker MakeBattleViews;

  // The client's views the battle of this entry shows through (made as the
  // entry starts, when the scene has a battle hub); null before or without.
  ClientBattleViews* BattleViews() const { return _views.get(); }
  // The tutorial mode of the application intent's "MatchType"; none for a
  // match without one.
  static std::optional<SharedConstants::MatchType> TutorialModeOfTheIntent();
  // The content folder the battle's views read; empty: the application's
  // streaming assets. Main thread only.
  static inline std::string BattleContent;

  SharedConstants::MatchType MatchType() const override { return _matchType; }
  std::optional<Mirelle::Matchmaking::MatchedMessage::MatchedPlayerInfo> GetOpponentInfo() const override;
  // The error a return to the hub showed; empty while none.
  const std::string& ReturnedWith() const { return _returnedWith; }
  bool Reconnect() const { return _reconnect; }
  // The arena chosen for the match once it was made; empty before.
  const std::string& ArenaName() const { return _arenaName; }
  // The loaded arena's references; none until its scene has loaded and its
  // references have started.
  const engine::Ref<ArenaReferences>& LoadedArena() const { return _arenaReferences; }

  // Loads the arena scene `name` on top of the battle scene, names it in the
  // crash reports, checks that it has exactly one root object, then waits
  // for the arena's registered references and for them to have started. A
  // name the build cannot load ends with one error line and no arena.
  engine::Routine LoadArenaByName(std::string name);

  static bool IsNueTutorial(SharedConstants::MatchType type);
  bool IsNueOrTutorialMatch() const { return IsNueTutorial(_matchType); }
  // Hides (or shows) the hero models, their pedestal and the stadium objects.
  void DisableArena(bool disabled);
  // The skip control: ends the intro and shows the board; a press while the
  // skip runs starts nothing.
  void SkipIntro();
  // The board may show: both heroes and players exist and the battle's
  // opening messages are processed.
  bool PreparedToShowBoard() const { return _preparedToShowBoard; }
  // The reaction events the entry raised, in order.
  const std::vector<ReactionPlayer::Events>& TriggeredReactions() const { return _reactions; }
  // The league trophy the join flow started loading for the player's league
  // points; none while the tutorial is not complete or the progress failed.
  const EnumeratingAsyncRequest<engine::Ref<engine::Sprite>>::Ptr& LeagueTrophy() const {
    return _leagueTrophy;
  }

  // ---- the outro's arena (no staged arena in this client: all at once) ----
  void TriggerReaction(int32_t) override {}
  void PlayOutroTimeline() override {}
  bool OutroTimelineDone() const override { return true; }
  void PrepareWinnerView() override {}
  void ShowWinner(bool) override {}
  bool WinnerAnimationPlaying() const override { return false; }
  PlayerName ShownPlayer(bool local) const override;

  // ---- the scenes the battle leaves for ----
  void ShowSessionConflictDialog() override;
  void ShowNetworkError(std::string message) override;
  void ShowServerError(std::string text, std::string reason, bool returnToHub) override;
  // The battle scene's outro-hidden objects go off.
  void ShowGameEnded() override;
  void ActivateTurnOffDuringGameplay() override {}
  void StartOutro(GameConstants::GameOverState outcome, std::string matchId) override;
  void StartHubScene(std::string matchId, std::optional<std::string> extraEventData) override;
  void StartHubSceneKickedOut(std::optional<std::string> extraEventData) override;
  // The battle's sound banks, through the audio middleware (a bank that does
  // not load is a warning; the battle goes on without it).
  void LoadSoundBank(std::string bank) override;
  void UnloadSoundBank(std::string bank) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine StartRoutine();
  // Finds the scene's inventory and league view models and asks the
  // inventory for the player record.
  engine::Routine FindViewModels();
  engine::Routine JoinFlow();
  engine::Routine RejoinFlow();
  engine::Routine ProcessMatchMaking(std::optional<std::string> deckId);
  engine::Routine SkipToMatch();
  engine::Routine StandardIntro();
  engine::Routine TutorialIntro();
  engine::Routine PrepareForMatch(bool swapInPlayerUI);
  engine::Routine ShowWaitingOnOpponent();
  // The loaded arena's objects that stay off during play (none without an
  // arena).
  engine::Routine TurnOffGameplayObjects();
  // Those objects off, then the player UI swapped in.
  engine::Routine TurnOffStadiumExtras();
  engine::Routine Fade(bool fadeIn, float seconds, bool disableWhenDone);
  engine::Routine CreateHero(std::string wayriderId, bool isLocal);
  void SwapInPlayerUI();
  // The loaded arena main camera's virtual-camera brain; none without one.
  engine::Ref<engine::CameraBrain> ArenaBrain() const;
  void SetCameraBlendToCut();
  void EnableArenaBrain(bool enabled);
  // Stops the brain and puts the arena camera where the board shows it.
  void PutArenaCameraInFinalPlace();
  void SetInspectAllowed(bool allowed);
  void Trigger(ReactionPlayer::Events e);
  void StartPump();
  void ReturnLoadScreenLock();
  bool HubHasBothPlayersOrIsGone() const;
  // Waits for the player record and takes its player id as the local one and
  // its unique name and id as AccountInfo; false when it failed (without an inventory there is none to wait
  // for).
  engine::Routine WaitForPlayerRecord(bool* read);
  // The league progress, then (without waiting) its trophy; only once the
  // tutorial is complete.
  engine::Routine LoadLeagueTrophy();
  // The rejoined match's heroes from the battle's rejoin player information;
  // without it (none within RejoinInfoSeconds) the match goes on without them.
  engine::Routine CreateRejoinHeroes();
  // Both heroes' playing timelines to their end.
  void ForceFinishHeroTimelines();
  // The entry's error descriptor for a technical text: loads the hub when
  // closed.
  static ErrorInfo MatchError(std::string technical);
  // Shows the error on the error modal, past its handlers; a first or second
  // tutorial battle offers a restart instead of the hub. Ends only the flow
  // that raised it; without an error modal the entry returns to the hub.
  void RaiseError(ErrorInfo info);
  void ReturnToHudWithError(const std::string& key, const std::string& reason);
  void ChooseMatchArena();
  void Cleanup();

  // The battle's views and what their content lacked (each line a warning).
  std::ostringstream _viewProblems;
  std::shared_ptr<ClientBattleViews> _views;
  Tolvar::Intent _intent;
  bool _reconnect = false;
  ActiveGameResponse _activeGameResponse;
  SharedConstants::MatchType _matchType = SharedConstants::MatchType::Default;
  engine::Ref<Mirelle::Matchmaking::MatchmakingClient> _matchmaking;
  std::shared_ptr<const Mirelle::Matchmaking::MatchedMessage> _matchedMessage;
  std::optional<Mirelle::Matchmaking::MatchedMessage::MatchedPlayerInfo> _opponentInfo;
  Tolvar::App::LockPtr _loadScreenLock;
  bool _outroStarted = false;
  bool _left = false;
  std::string _returnedWith;
  std::string _arenaName;
  engine::Ref<ArenaReferences> _arenaReferences;
  engine::RoutineHandle _playerRoutine;
  engine::RoutineHandle _processMatchMakingRoutine;
  engine::RoutineHandle _joinMatchRoutine;
  engine::RoutineHandle _skipIntroRoutine;
  engine::RoutineHandle _preparationRoutine;
  engine::RoutineHandle _showWaitingOnOpponentRoutine;
  std::string _wayriderId;
  // The player record, asked for at start; none without an inventory.
  EnumeratingAsyncRequest<UserData>::Ptr _playerWebCall;
  engine::Ref<LeagueViewModel> _leagueViewModel;
  bool _viewModelsFound = false;
  EnumeratingAsyncRequest<engine::Ref<engine::Sprite>>::Ptr _leagueTrophy;
  bool _preparedToShowBoard = false;
  bool _joined = false;
  std::vector<ReactionPlayer::Events> _reactions;
  float _fadeInTime = 1.0f;
  float _fadeOutTime = 1.0f;
  float _secondsBeforeOpponentMessage = 1.5f;

  BOOST_DESCRIBE_CLASS(Matchmaker, (engine::Behaviour), (), (),
                       (_clientStateBehaviour, _outro, _wayriderLoader, _battleSceneUIEnabler,
                        _waitingOnOpponentPlayerScreen, _skipIntroObject, _playerStats, _arenaCamTransform,
                        _arenaCamPosition, _arenaCamPositionLandscape, _arenaCamFieldOfView,
                        _arenaCamFieldOfViewLandscape))
};

}  // namespace Corvane
