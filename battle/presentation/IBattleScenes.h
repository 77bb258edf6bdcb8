#pragma once

#include <optional>
#include <string>

#include "common/GameConstants.h"

namespace Corvane {

// The dialogs the battle raises and the scenes it leaves for: the error and
// session dialogs, the end-of-game screens, the way back to the menu hub
// scene "HUD", and the battle's sound banks.
//
// Callers: the battle hub (its life cycle, battle-scene start, end-of-game
// flow and error path) and the session message handlers. Main thread only.
class IBattleScenes {
 public:
  virtual ~IBattleScenes() = default;

  // ---- dialogs ----
  // The session-conflict dialog from gameplay: unless one is up, the
  // application goes offline and shows it.
  virtual void ShowSessionConflictDialog() = 0;
  // The network-error confirm dialog with the message; closing it loads the
  // menu hub.
  virtual void ShowNetworkError(std::string message) = 0;
  // The battle server's error (the localised text and the server's reason as
  // the technical text) on the error modal; closing it loads the menu hub
  // when returnToHub.
  virtual void ShowServerError(std::string text, std::string reason, bool returnToHub) = 0;

  // ---- the end of the battle ----
  // The battle scene's UI switches to its game-ended state.
  virtual void ShowGameEnded() = 0;
  // The objects shown only after gameplay (the ones turned off during it)
  // come back.
  virtual void ActivateTurnOffDuringGameplay() = 0;
  // The outro screen for the outcome, with the match's id.
  virtual void StartOutro(GameConstants::GameOverState outcome, std::string matchId) = 0;
  // The menu hub loads with bundles reloaded, carrying the match id and the
  // event data the battle was entered with (absent: none).
  virtual void StartHubScene(std::string matchId, std::optional<std::string> extraEventData) = 0;
  // The menu hub loads at once with the "KickedOut" extra (the server
  // removed the player).
  virtual void StartHubSceneKickedOut(std::optional<std::string> extraEventData) = 0;

  // ---- sound banks ----
  // The battle's sound bank loads, or unloads as the battle scene goes.
  virtual void LoadSoundBank(std::string bank) = 0;
  virtual void UnloadSoundBank(std::string bank) = 0;
};

}  // namespace Corvane
