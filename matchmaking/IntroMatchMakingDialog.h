#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include <boost/describe/class.hpp>

#include "app/Intent.h"
#include "app/SharedConstants.h"
#include "engine/Event.h"
#include "engine/TypeCode.h"
#include "engine/routine/RoutineHandle.h"
#include "matchmaking/ExtraEventData.h"
#include "matchmaking/MatchmakingOutcome.h"
#include "net/EnumeratingAsyncRequest.h"
#include "ui/CanvasDialog.h"
#include "ui/StandardDialogs.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class TextGraphic;
}  // namespace engine

namespace Mirelle::Matchmaking {
class MatchmakingClient;
}

namespace Corvane {

// The modal dialog between the main menu and a matchmade battle. Given the
// battle scene's extras, it asks the matchmaking client for a match, watches
// the client's message slots once a frame and, once the matchmaker reports
// the start, adds "MatchId", "reloadBundles" and "ExtraEventData" to the
// extras, starts the scene named by "Scene" and closes itself.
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
  std::string _orloVersusAudio;
  // The sound events the versus sequence posted, in order (for the readers
  // of the screen).
  const std::vector<std::string>& VersusAudioPosted() const { return _versusPosted; }
  bool VersusAudioDone() const { return _versusDone; }
  // Shows icon k for the k-th of White, Blue, Black, Red, Green that colors holds.
  static void SetColorIcons(int32_t colors, const std::vector<engine::Ref<engine::Image>>& icons);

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
                        LocalColorIcons, RemoteColorIcons, _orloVersusAudio, _cancelButton, _messageDialog,
                        SecondsBeforeLoadingArena),
                       (), ())

 protected:
  // Binds the cancel control's button (when it has one) to Cancel.
  void Awake() override;

 private:
  engine::Routine MatchMaking(Extras data, std::optional<std::string> duelId);
  engine::Routine RequestMatch(SharedConstants::MatchType matchType, std::optional<std::string> deckId,
                               std::optional<std::string> duelId, std::optional<std::string> code);
  MatchmakingOutcome::LinkState Link() const;
  // Ends the find-match routine with a stop that the main routine shows.
  void EndFind(MatchmakingOutcome::Stop stop, std::string reason);
  void ShowLocalPlayer(const std::string& wrId);
  engine::Routine RemotePlayer(std::string localWrId);
  engine::Routine VersusAudio(std::string localKey, std::string opponentKey);
  engine::Routine PlayAudioAndWaitToFinish(std::string audioKey, float timeToWaitForCallback);
  void SetHeader(const std::string& key);
  void Trigger();
  bool _playingAudio = false;
  bool _versusDone = false;
  std::vector<std::string> _versusPosted;
  engine::RoutineHandle _remotePlayerRoutine, _versusAudioRoutine;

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
