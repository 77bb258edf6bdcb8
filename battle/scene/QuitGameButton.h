#pragma once

#include "Scripts/Account/AccountInfo.h"
#include "common/BattleEnums.h"
#include "engine/Behaviour.h"
#include "engine/math/Guid.h"

namespace Corvane {

class BattlesceneOptionsModal;
class ClientStateBehaviour;
class GameHistoryInspectManager;

// The battle's options button: opens the options dialog (not after game
// over) and closes it at game over unless the local side conceded. A press
// while the dialog it opened is still open shows nothing more: one dialog
// however many presses reach it, in one frame or in the frames after.
// Main thread only.
class QuitGameButton : public engine::Behaviour {
 public:
  ClientStateBehaviour* _clientState = nullptr;  // not owned; outlives the button
  engine::Ref<BattlesceneOptionsModal> _confirmationModal;
  engine::Ref<GameHistoryInspectManager> _gameHistoryInspectManager;
  engine::Ref<BattlesceneOptionsModal> _confirmationInstance;

  void QuitButtonClicked(const Scripts::User::AccountInfo& account, engine::Guid gameId);
  // The options button's press: the dialog for the application's matchmaking
  // client's player and game (an empty account and game id without one).
  void OnOptionsPress();
  void OnPhaseChange(SharedConstants::MainStatePhase nextPhase);
  // Follows the hub's phase changes until destroyed.
  void Bind(ClientStateBehaviour* state);

 protected:
  void OnDestroy() override;
};

}  // namespace Corvane
