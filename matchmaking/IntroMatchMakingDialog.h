#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>

#include <boost/describe/class.hpp>

#include "app/Intent.h"
#include "app/SharedConstants.h"
#include "engine/Event.h"
#include "engine/routine/RoutineHandle.h"
#include "matchmaking/ExtraEventData.h"
#include "matchmaking/MatchmakingOutcome.h"
#include "net/EnumeratingAsyncRequest.h"
#include "ui/CanvasDialog.h"
#include "ui/StandardDialogs.h"

namespace engine {
class GameObject;
}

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
                       (_cancelButton, _messageDialog, SecondsBeforeLoadingArena), (), ())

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
