// Client handlers of the messages that end a player's presence in a battle
// other than by the game over.
#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/messages/BeginAcceptingMessages.h"
#include "battle/protocol/messages/DediError.h"
#include "battle/protocol/messages/FinishedProcessing.h"
#include "battle/protocol/messages/ForcePlayerLeave.h"
#include "battle/protocol/messages/HardCrashDedi.h"
#include "battle/protocol/messages/PlayerLeft.h"
#include "battle/protocol/messages/PlayerSessionDeprecated.h"
#include "common/LocalizationSource.h"

namespace Corvane {

// Has no co_await or co_return, so it is a plain function: the flag is set during the call itself,
// and an empty routine is returned.
engine::Routine BeginAcceptingMessages::ProcessMessageClient(ClientStateBehaviour& state) {
  state.Link().AcceptMessages.store(true);
  return {};
}

// Passes the player and the index of the finished message to the link's listeners; no battle state
// changes.
engine::Routine FinishedProcessing::ProcessMessageClient(ClientStateBehaviour& state) {
  state.Link().OnFinishedProcessingEvent(PlayerLivingID, SourceMessageIndex);
  return {};
}

// Accepted and ignored: another player leaving changes nothing here.
engine::Routine PlayerLeft::ProcessMessageClient(ClientStateBehaviour&) { return {}; }

engine::Routine ForcePlayerLeave::ProcessMessageClient(ClientStateBehaviour& state) {
  // Reconnecting and accepting are both switched off before the hub scene starts, so the link does
  // not try to come back while the player is being sent out.
  state.Link().ShouldReconnect = false;
  state.Link().AcceptMessages.store(false);
  state.Presentation().Scenes().StartHubSceneKickedOut(state.ExtraEventData);
  co_return;
}

engine::Routine DediError::ProcessMessageClient(ClientStateBehaviour& state) {
  // ErrorMessage is a localization key. The dialog gets the looked-up text, while the answer below
  // sends the key itself, which does not depend on the client's language.
  const std::string text = Harrowfen::Localization::LocalizationSource::GetText(ErrorMessage);
  state.Presentation().Scenes().ShowServerError(text, ReasonMessage, HardCrashTheDedi);
  if (HardCrashTheDedi) {
    HardCrashDedi answer(ErrorMessage);
    state.SendMessage(answer);
  }
  co_return;
}

// Only shows the dialog; the link keeps its reconnect and accept settings.
engine::Routine PlayerSessionDeprecated::ProcessMessageClient(ClientStateBehaviour& state) {
  state.Presentation().Scenes().ShowSessionConflictDialog();
  co_return;
}

}  // namespace Corvane
