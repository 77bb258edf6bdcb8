// Client handlers of the mulligan and draft messages: a player's mulligan
// opens with its countdown and its row, the server closes it, and a card
// effect offers cards to pick one from.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "battle/link/BattleLink.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/handlers/HandlerRefusal.h"
#include "battle/link/handlers/HandlerSupport.h"
#include "battle/protocol/messages/CleanupMulligan.h"
#include "battle/protocol/messages/DisplayMulligan.h"
#include "battle/protocol/messages/DraftRequest.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPlayer.h"

namespace Corvane {
namespace {

using Kind = SharedConstants::MulliganType;

// Opens and closes the rows of cards that a mulligan or a draft offers, and starts their timers.
// The mulligan kind picks the row, and opening and closing share this test, so a kind added here
// is handled on both sides. Kinds with neither a card row nor containers get the countdown alone.
// A draft always uses the card row, on the timer for user choices.
bool UsesCardRow(Kind kind) {
  return kind == Kind::PickOutOf6 || kind == Kind::PickOutOf6Symmetric ||
         kind == Kind::RejectNGetNRandomCards;
}

using Handlers::IsLocal;

}  // namespace

float DisplayMulligan::SecondsLeft(float length, int64_t sentAt, int64_t serverNow) {
  // A length no countdown can show is no time at all.
  if (!std::isfinite(length) || length <= 0.0f) return 0.0f;
  // In doubles: a stamp from the far past or future cannot overflow.
  const double left =
      static_cast<double>(length) + (static_cast<double>(sentAt) - static_cast<double>(serverNow)) / 1000.0;
  // A stamp ahead of the server's clock cannot lengthen the countdown, nor an old one make it
  // negative.
  return static_cast<float>(std::clamp(left, 0.0, static_cast<double>(length)));
}

engine::Routine DisplayMulligan::ProcessMessageClient(ClientStateBehaviour& state) {
  std::shared_ptr<ClientPlayer> player =
      Refuse::UnlessFound<ClientPlayer>(state.NetState(), "DisplayMulligan", PlayerLivingID);
  // A repeated message stops here, before it could restart the timer or open a second row.
  if (player->HasMulliganBeenShown) co_return;
  player->HasMulliganBeenShown = true;
  // The message's own length is replaced by what is left: 30 seconds sent 5000 ms ago become 25.
  TimerLength = SecondsLeft(TimerLength, Timestamp, state.Link().ServerTimeMillis());
  IBattleInput& input = state.Presentation().Input();
  input.StartMulliganTimer(TimerLength, MulliganType);
  const bool local = IsLocal(state, PlayerLivingID);
  if (UsesCardRow(MulliganType)) {
    engine::Routine row = input.ShowCardChoiceRow(
        {PlayerLivingID, local, CardsToBeShown, CardsSelected, NumberOfTargets, false, false});
    co_await row;
  } else if (MulliganType == Kind::PickFrom3Containers) {
    engine::Routine row = input.ShowContainerRow(PlayerLivingID, local, CardsToBeShown);
    co_await row;
  }
}

engine::Routine CleanupMulligan::ProcessMessageClient(ClientStateBehaviour& state) {
  IBattleInput& input = state.Presentation().Input();
  if (UsesCardRow(MulliganType)) {
    input.CloseCardChoiceRow(CardsChosen, IsEndGame, IsEndGame);
  } else if (MulliganType == Kind::PickFrom3Containers) {
    input.CloseContainerRow(IsEndGame);
  }
  co_return;
}

engine::Routine DraftRequest::ProcessMessageClient(ClientStateBehaviour& state) {
  // Called only for its refusal: the player must exist before the card leaves the hand.
  Refuse::UnlessFound<ClientPlayer>(state.NetState(), "DraftRequest", PlayerLivingID);
  std::shared_ptr<ClientCard> self;
  // An unknown card, or one without a player, skips just the removal; the draft still opens.
  if (state.NetState().TryFindNetObject<ClientCard>(SelfLivingID, self) && self->Player())
    state.Presentation().Board().RemoveCardFromHand(self->Player()->LivingID(), SelfLivingID);
  IBattleInput& input = state.Presentation().Input();
  input.StartUserChoice(TimerLength);
  engine::Routine row = input.ShowCardChoiceRow(
      {PlayerLivingID, IsLocal(state, PlayerLivingID), ValidTargets, {}, NumTargets, Draft, HandSelection});
  co_await row;
}

}  // namespace Corvane
