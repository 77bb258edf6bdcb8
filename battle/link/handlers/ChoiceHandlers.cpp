// Client handlers of the server's choices: a target choice (board objects
// by the selection drag, hand cards by clicking), its update and its end,
// the discard choice, the choosing flag; and the open hand-card choice that
// answers the clicks.
#include <memory>
#include <string>
#include <vector>

#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/handlers/HandCardChoice.h"
#include "battle/link/handlers/HandlerRefusal.h"
#include "battle/link/handlers/HandlerSupport.h"
#include "battle/protocol/messages/RequestUserChoiceDiscard.h"
#include "battle/protocol/messages/TogglePlayerCardSelect.h"
#include "battle/protocol/messages/UserSelectEnd.h"
#include "battle/protocol/messages/UserSelectRequest.h"
#include "battle/protocol/messages/UserSelectTargetUpdate.h"
#include "battle/protocol/messages/UserTargetResponse.h"
#include "battle/protocol/messages/UserTimeoutRequest.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "common/Format.h"
#include "common/Log.h"

namespace Corvane {

// Construction subscribes to nothing. Listen and WatchTimeOut call weak_from_this, so the object
// must already be owned by a shared_ptr when they run; OpenChoice creates it that way.
HandCardChoice::HandCardChoice(engine::Ref<ClientStateBehaviour> hub, Setup setup)
    : _hub(std::move(hub)), _setup(std::move(setup)) {}

// Destruction does not undo the select mode or the subscriptions; that is the work of Close. The
// callbacks hold weak pointers, so an event that arrives after destruction finds no choice and
// does nothing.
HandCardChoice::~HandCardChoice() = default;

// Offers one card: sets the select mode on both the card and its input view, then subscribes to
// its clicks. The callback locks a weak pointer, which avoids a cycle between card and choice and
// keeps the choice alive while a pick is being handled.
void HandCardChoice::Listen(const std::shared_ptr<ClientCard>& card) {
  card->HandSelectMode = true;
  if (_hub) _hub->Presentation().Input().SetHandSelectMode(card->LivingID(), true);
  std::weak_ptr<HandCardChoice> self = weak_from_this();
  engine::EventToken token = card->CardSelected.Add([self](ClientCard& picked) {
    if (std::shared_ptr<HandCardChoice> choice = self.lock()) choice->OnSelected(picked);
  });
  // The card is kept together with its token, so Close can unsubscribe from the right card and the
  // card stays alive until then.
  _listening.emplace_back(card, token);
}

// Subscribes to the hub's incoming messages; OnMessage picks out the time-out among them. Close
// removes this token, so the subscription must be made while the choice is still open.
void HandCardChoice::WatchTimeOut() {
  if (!_hub) return;
  std::weak_ptr<HandCardChoice> self = weak_from_this();
  _timeOutToken = _hub->OnMessageReceived.Add([self](const NetMessage& message) {
    if (std::shared_ptr<HandCardChoice> choice = self.lock()) choice->OnMessage(message);
  });
}

void HandCardChoice::OnSelected(ClientCard& card) {
  // A click can still arrive after the choice has closed or the card has left select mode. It is
  // logged and nothing is sent to the server.
  if (!_open || !card.HandSelectMode) {
    Tolvar::Log::Warn("Battle", Format("{0} refused a pick of card {1}: the choice has ended", _setup.Name,
                                       card.LivingID()));
    return;
  }
  const int32_t id = card.LivingID();
  // A pick is a toggle: erase returns 0 when the id was not selected, and the id is then inserted.
  // With NumTargets 2, clicks on 7, 7, 7 and 9 give sizes 1, 0, 1 and 2, and the last one closes
  // the choice.
  if (!_selected.erase(id)) _selected.insert(id);
  if (!_hub) return;
  if (!_setup.PickReaction.empty()) _hub->Presentation().Heroes().TriggerReaction(_setup.PickReaction);
  // Each click sends just the clicked id, for a deselection as well as for a selection. The
  // response goes out before the size check, so the final pick is sent before the choice closes.
  UserTargetResponse response(std::vector<int32_t>{id});
  _hub->SendMessage(response);
  if (static_cast<int32_t>(_selected.size()) == _setup.NumTargets) Close();
}

// Sees the messages the hub reports and reacts to a UserTimeoutRequest alone. Picking ends first;
// the overlays are then removed in a tracked routine, since this callback is no coroutine and
// cannot wait.
void HandCardChoice::OnMessage(const NetMessage& message) {
  if (!_open || !dynamic_cast<const UserTimeoutRequest*>(&message)) return;
  Close();
  if (_hub) _hub->StartTrackedCoroutine(_hub->Presentation().Input().DeleteOverlays(std::nullopt));
}

void HandCardChoice::Close() {
  if (!_open) return;
  // Cleared before anything else, so a second call, for instance from within OnClosed, returns at
  // once and OnClosed runs no more than once.
  _open = false;
  if (_hub) _hub->OnMessageReceived.Remove(_timeOutToken);
  for (auto& [card, token] : _listening) {
    card->HandSelectMode = false;
    card->CardSelected.Remove(token);
    if (_hub) _hub->Presentation().Input().SetHandSelectMode(card->LivingID(), false);
  }
  _listening.clear();
  // Called last, when every card is unhooked and the list is empty, so the callback works on a
  // choice that is fully ended.
  if (_setup.OnClosed) _setup.OnClosed();
}

namespace {

using Handlers::IsLocal;

// The card under the id when it lies in the local player's hand; the reason
// it is not offered otherwise.
std::shared_ptr<ClientCard> LocalHandCard(const ClientStateBehaviour& state, int32_t id, std::string& why) {
  // The id must name a ClientCard, its owner must be the local player and its zone must be the
  // hand. The text in why is written on failure and left untouched on success.
  std::shared_ptr<ClientCard> card;
  if (!state.NetState().TryFindNetObject<ClientCard>(id, card)) {
    why = "no card has this id";
    return nullptr;
  }
  if (!card->Player() || !IsLocal(state, card->Player()->LivingID()) ||
      card->Location() != SharedConstants::CardLocation::Hand) {
    why = "the card is not in the choosing player's hand";
    return nullptr;
  }
  return card;
}

// A new open choice in place of any the server left open.
std::shared_ptr<HandCardChoice> OpenChoice(ClientStateBehaviour& state, HandCardChoice::Setup setup) {
  // Close is called on the old choice before the pointer is replaced, because dropping it alone
  // would leave its cards in select mode. Closing an already closed choice has no effect.
  if (state.OpenHandChoice) state.OpenHandChoice->Close();
  state.OpenHandChoice =
      std::make_shared<HandCardChoice>(engine::Ref<ClientStateBehaviour>(&state), std::move(setup));
  return state.OpenHandChoice;
}

// Pawns, players and artifacts are picked on the board; a card is not among them. The request and
// its cleanup both use this test, so a highlight set for a target is taken off by the same rule. A
// null pointer gives false.
bool IsBoardTarget(const std::shared_ptr<NetObject>& o) {
  return std::dynamic_pointer_cast<ClientPawn>(o) || std::dynamic_pointer_cast<ClientPlayer>(o) ||
         std::dynamic_pointer_cast<ClientArtifact>(o);
}

}  // namespace

engine::Routine UserSelectRequest::ProcessMessageClient(ClientStateBehaviour& state) {
  if (!IsLocal(state, PlayerLivingID)) co_return;
  engine::Ref<ClientStateBehaviour> hub(&state);
  ClientPlayer& local = *state.LocalPlayer();
  IBattleInput& input = state.Presentation().Input();
  // Cards and a hero power being dragged are put back first, so that the choice starts with
  // nothing held.
  state.Presentation().Board().ReturnCardsToHand(local.LivingID());
  input.ReturnHeroPowerDrag();
  const float bannerSeconds = state.UIPrefs().TextDisplayTimeBattleMode;
  bool handTarget = false;
  std::vector<int32_t> handCards;
  // Opened before the loop because hand cards are attached to it as they are found. No OnClosed is
  // given: UserSelectEnd::Cleanup restores the board after this kind of choice.
  std::shared_ptr<HandCardChoice> choice =
      OpenChoice(state, {"UserSelectRequest", NumTargets, "ConfirmEffect", {}});
  for (int32_t id : ValidTargets) {
    std::shared_ptr<NetObject> found = state.NetState().FindNetObject(id);
    // An id that names nothing is skipped without a log, while a card that exists but is not in
    // the local hand is logged with the reason.
    if (!found) continue;
    if (IsBoardTarget(found)) {
      input.SetTargetHighlight(id, true);
    } else if (std::dynamic_pointer_cast<ClientCard>(found)) {
      std::string why;
      std::shared_ptr<ClientCard> card = LocalHandCard(state, id, why);
      if (!card) {
        Tolvar::Log::Warn("Battle", Format("UserSelectRequest: card {0} not offered: {1}", id, why));
        continue;
      }
      handTarget = true;
      handCards.push_back(id);
      choice->Listen(card);
    }
  }
  std::shared_ptr<NetObject> self = state.NetState().FindNetObject(SelfLivingID);
  if (auto card = std::dynamic_pointer_cast<ClientCard>(self)) {
    // With display type None the asking card is presented from the hand and the handler waits for
    // it; with the other types it is prepared by a plain call that takes no wait.
    if (SelectionDisplayType == SharedConstants::SelectionDisplayType::None) {
      engine::Routine present = card->PresentCardFromHand(hub, true, false);
      co_await present;
    } else {
      card->PrepareCardFromRemoval();
    }
  }
  // The hub may have gone during the wait above, and state refers to the same object, so it must
  // be checked before state or input is used again.
  if (!hub) co_return;
  if (self) {
    engine::Routine asker = input.PresentChoiceAsker(SelfLivingID, SelectionDisplayType, handTarget);
    co_await asker;
  }
  input.SetTargetableSet(ValidTargets);
  // The usual glows go off first and the offered cards are lit afterwards; in the reverse order
  // the offered cards would lose their glow too.
  state.Presentation().Board().LocalGlowsOff();
  input.ForceEnableCardGlow(local.LivingID(), handCards);
  // One offered hand card is enough to choose the hand message, whatever NumTargets is. Without
  // one, NumTargets 1 shows the single-target text and NumTargets 3 shows the multiple-target text
  // with the number 3.
  if (handTarget) {
    input.ShowCustomMessage("selectHandTarget", std::nullopt, bannerSeconds);
  } else if (NumTargets == 1) {
    input.ShowCustomMessage("selectTarget", std::nullopt, bannerSeconds);
  } else {
    input.ShowCustomMessage("selectMultipleTargets", NumTargets, bannerSeconds);
  }
  local.PauseAttackingPawns();
  input.LockForChoice(local.LivingID(), true);
  local.IsChoosing = true;
  input.StartUserChoice(UserRequestTimeout);
  // The cards have been clickable since the loop, so the choice may have filled up and closed
  // during the waits. Subscribing then would leave a message listener that Close no longer
  // removes.
  if (choice->IsOpen()) choice->WatchTimeOut();
}

engine::Routine UserSelectTargetUpdate::ProcessMessageClient(ClientStateBehaviour& state) {
  if (!IsLocal(state, PlayerLivingID)) co_return;
  std::vector<int32_t> handCards;
  for (int32_t id : AvailableTargets) {
    std::string why;
    // The reason is dropped here: cards outside the local hand are left out of the glow without a
    // log. The targetable set below still takes the full list.
    if (LocalHandCard(state, id, why)) handCards.push_back(id);
  }
  state.Presentation().Board().LocalGlowsOff();
  state.Presentation().Input().ForceEnableCardGlow(PlayerLivingID, handCards);
  state.Presentation().Input().SetTargetableSet(AvailableTargets);
}

engine::Routine UserSelectEnd::ProcessMessageClient(ClientStateBehaviour& state) {
  if (!IsLocal(state, PlayerLivingID)) co_return;
  engine::Ref<ClientStateBehaviour> hub(&state);
  IBattleInput& input = state.Presentation().Input();
  std::shared_ptr<NetObject> self = state.NetState().FindNetObject(SelfLivingID);
  if (self) input.HideChoiceTimeline(SelfLivingID);
  // With a display type other than None all overlays are removed; with None, those of the asking
  // object alone, provided it still exists and is a board target or a card.
  if (SelectionDisplayType != SharedConstants::SelectionDisplayType::None) {
    engine::Routine remove = input.DeleteOverlays(std::nullopt);
    co_await remove;
  } else if (self && (IsBoardTarget(self) || std::dynamic_pointer_cast<ClientCard>(self))) {
    engine::Routine remove = input.DeleteOverlays(SelfLivingID);
    co_await remove;
  }
  if (!hub) co_return;
  Cleanup(*hub);
}

// Puts back what UserSelectRequest changed: highlights, attacking pawns, the input lock, glows and
// the choosing flag. It runs without waiting, so no other routine sees the board half restored.
void UserSelectEnd::Cleanup(ClientStateBehaviour& state) {
  ClientPlayer& local = *state.LocalPlayer();
  IBattleInput& input = state.Presentation().Input();
  IBattleBoardView& board = state.Presentation().Board();
  // A click after the server's end of the choice answers nothing.
  if (state.OpenHandChoice) state.OpenHandChoice->Close();
  state.OpenHandChoice.reset();
  for (int32_t id : AvailableTargets) {
    std::shared_ptr<NetObject> found = state.NetState().FindNetObject(id);
    if (!found) continue;
    if (IsBoardTarget(found)) {
      input.SetTargetHighlight(id, false);
      input.ShowTargetMarker(id, false);
    } else if (std::dynamic_pointer_cast<ClientCard>(found)) {
      // The call returns the local player's cards as a whole, not the card under id, so several
      // card targets repeat the same request.
      board.ReturnCardsToHand(local.LivingID());
    }
  }
  board.UpdatePassButton();
  local.ResumeAttackingPawns();
  input.LockForChoice(local.LivingID(), false);
  board.EnableCardGlow(local.LivingID());
  board.EnableArtifactGlow(local.LivingID());
  local.IsChoosing = false;
  board.SetHandInteraction(local.LivingID(), true);
  input.EndUserChoice();
}

engine::Routine TogglePlayerCardSelect::ProcessMessageClient(ClientStateBehaviour& state) {
  // The flag is taken for the local player during that player's own turn; otherwise the message
  // changes nothing.
  if (IsLocal(state, PlayerLivingID) && state.LocalPlayer()->IsCurrentPlayer)
    state.LocalPlayer()->IsChoosing = SetActive;
  // There is nothing to wait for, but a co_ keyword is what makes this function a coroutine and
  // supplies the Routine it must return.
  co_return;
}

engine::Routine RequestUserChoiceDiscard::ProcessMessageClient(ClientStateBehaviour& state) {
  if (!IsLocal(state, PlayerLivingID)) co_return;
  ClientPlayer& local = *state.LocalPlayer();
  IBattleInput& input = state.Presentation().Input();
  std::vector<std::shared_ptr<ClientCard>> offered;
  std::vector<int32_t> offeredIds;
  // Cards and ids are gathered in parallel lists: the ids feed the glow, and the cards are
  // attached once the choice exists.
  for (int32_t id : Target) {
    std::string why;
    std::shared_ptr<ClientCard> card = LocalHandCard(state, id, why);
    if (!card) {
      Tolvar::Log::Warn("Battle", Format("RequestUserChoiceDiscard: card {0} not offered: {1}", id, why));
      continue;
    }
    offered.push_back(card);
    offeredIds.push_back(id);
  }
  const float bannerSeconds = state.UIPrefs().TextDisplayTimeBattleMode;
  if (NumTargets == 1) {
    input.ShowCustomMessage("Drag a Card to Discard", std::nullopt, bannerSeconds);
  } else {
    input.ShowCustomMessage("Drag the cards to be Discarded", NumTargets, bannerSeconds);
  }
  local.PauseAttackingPawns();
  input.ForceEnableCardGlow(local.LivingID(), offeredIds);
  input.LockForChoice(local.LivingID(), true);
  local.IsChoosing = true;
  input.StartUserChoice(UserRequestTimeout);
  engine::Ref<ClientStateBehaviour> hub(&state);
  std::shared_ptr<HandCardChoice> choice =
      OpenChoice(state, {"RequestUserChoiceDiscard", NumTargets, {}, [hub] {
                           if (!hub || !hub->LocalPlayer()) return;
                           ClientPlayer& player = *hub->LocalPlayer();
                           IBattleBoardView& view = hub->Presentation().Board();
                           view.UpdatePassButton();
                           player.ResumeAttackingPawns();
                           view.EnableCardGlow(player.LivingID());
                           view.EnableArtifactGlow(player.LivingID());
                           view.SetHandInteraction(player.LivingID(), true);
                           hub->Presentation().Input().LockForChoice(player.LivingID(), false);
                           player.IsChoosing = false;
                           hub->Presentation().Input().EndUserChoice();
                         }});
  // If no card was offered there is nothing to click, and the choice stays open until the time-out
  // request or another handler closes it.
  for (const auto& card : offered) choice->Listen(card);
  choice->WatchTimeOut();
}

}  // namespace Corvane
