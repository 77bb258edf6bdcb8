/*
 * Drives BattleInput with server messages and player gestures, then checks what comes out of it,
 * with a recording host standing in for the battle hub. Each test builds its own host and input,
 * so no state passes between tests. The host is declared first because BattleInput keeps a
 * reference to it and must be destroyed before it. Requests are read back from the host's Sent
 * list, and the pass button's holds from its block counters.
 */
#include "battle/input/BattleInput.h"

#include <gtest/gtest.h>

#include "battle/input/InputTestSupport.h"
#include "battle/input/PawnDefendDrag.h"
#include "battle/protocol/messages/CleanupMulligan.h"
#include "battle/protocol/messages/DisplayMulligan.h"
#include "battle/protocol/messages/DraftRequest.h"
#include "battle/protocol/messages/MoveCard.h"
#include "battle/protocol/messages/UserSelectRequest.h"

namespace Corvane {
namespace {

using Host = Corvane::Test::RecordingInputHost;
using MT = SharedConstants::MulliganType;

TEST(BattleInputTest, AMulliganFromTheServersMessagesToTheConfirm) {
  Host host;
  BattleInput input(host);
  DisplayMulligan display;
  display.PlayerLivingID = host.LocalID;
  display.CardsToBeShown = {101, 102, 103};
  display.MulliganType = MT::PickOutOf6;
  display.NumberOfTargets = -1;
  input.BeginMulligan(display, 59.5f);
  // The countdown drops the part second: 59.5 seconds left reads 0:59, not 1:00.
  EXPECT_EQ(input.Mulligan().TimerText(), "0:59");
  // Opening the mulligan takes one hold on the pass button; the confirm below has to give it back,
  // bringing the count to 0.
  EXPECT_EQ(host.MulliganBlocks, 1);
  for (int i = 0; i < 3; ++i) {
    MoveCard move;
    move.LivingID = 101 + i;
    move.MoveTo = SharedConstants::CardLocation::Mulligan;
    move.CardIndex = i;
    move.TotalCards = 3;
    input.AddCardToMulligan(move, false);
  }
  // A move without its place is refused.
  MoveCard lost;
  lost.LivingID = 104;
  input.AddCardToMulligan(lost, false);
  EXPECT_EQ(input.CardClickLayout().Cards().size(), 3u);
  input.CardClick().Selected(102);
  input.CardClick().OnMulliganConfirm();
  // One confirm sends two requests with the same cards. The size is asserted, not just expected,
  // because the next lines index into Sent.
  ASSERT_EQ(host.Sent.size(), 2u);
  EXPECT_EQ(host.Sent[0].at("SelectedCardsLivingID"), boost::json::array{102});  // MulliganInput
  EXPECT_EQ(host.Sent[1].at("SelectedCardsLivingID"), boost::json::array{102});  // FinalizeMulligan
  EXPECT_EQ(host.MulliganBlocks, 0);
  EXPECT_FALSE(input.Mulligan().Running());
  CleanupMulligan cleanup;
  cleanup.MulliganType = MT::PickOutOf6;
  input.EndMulligan(cleanup);
  EXPECT_TRUE(input.CardClickLayout().Cards().empty());
}

TEST(BattleInputTest, AChoiceOfCardsNotHeldOffersOnlyTheCardsThatExist) {
  Host host;
  BattleInput input(host);
  input.CardClick().HasCardFace = [](int32_t id) { return id != 666; };
  DraftRequest draft;
  draft.PlayerLivingID = host.LocalID;
  draft.ValidTargets = {201, 666};
  draft.NumTargets = 1;
  draft.Draft = true;
  input.ShowDraft(draft);
  // The server lists 666 as a valid target, but HasCardFace denies it, so this pick does not count
  // and the confirm has nothing to send.
  input.CardClick().Selected(666);
  input.CardClick().OnMulliganConfirm();
  EXPECT_TRUE(host.Sent.empty());
}

TEST(BattleInputTest, ServerChoiceAnsweredThenTimedOut) {
  Host host;
  BattleInput input(host);
  UserSelectRequest request;
  request.PlayerLivingID = host.LocalID;
  request.SelfLivingID = 50;
  request.ValidTargets = {30, 31};
  request.SelectionDisplayType = SharedConstants::SelectionDisplayType::RightBottom;
  CardUserSelectionDrag& drag = input.ShowChoice(request);
  EXPECT_TRUE(input.Overlays().OverlayShown());
  const DragPointer onTarget{BoardPoint{}, false, PointerHit{30, 2, PointerHit::Kind::Pawn}};
  drag.OnBeginDrag();
  drag.OnEndDrag(onTarget);
  // The time-out must leave the drag object alive, as the reference from ShowChoice is used again
  // below. Repeating the same gesture sends nothing, so Sent stays at one.
  input.OnUserTimeout();
  drag.OnBeginDrag();
  drag.OnEndDrag(onTarget);
  ASSERT_EQ(host.Sent.size(), 1u);
  EXPECT_EQ(host.Sent[0].at("Targets"), boost::json::array{30});
  EXPECT_EQ(host.DraggingBlocks, 0);
  EXPECT_FALSE(input.Controller().IsDragging());
}

TEST(BattleInputTest, RejectionsUndoTheLocalEffects) {
  Host host;
  BattleInput input(host);
  // A rejected block: the attacker may slide again, the defender is free.
  host.Phase = MainStatePhase::Defense;
  // In Defense the current player is the attacker, so false makes the local side the blocking one.
  host.LocalIsCurrent = false;
  InputSide local{1, {}, {}, {}, -1, -1}, remote{2, {}, {20}, {}, -1, -1};
  auto attacker = std::make_shared<InputPawn>();
  attacker->LivingID = 20;
  remote.PawnGround.push_back(attacker);
  auto defender = std::make_shared<InputPawn>();
  defender->LivingID = 10;
  defender->AttackingPawns = {20};
  local.PawnGround.push_back(defender);
  PawnDefendDrag block(input.Controller(), local, remote, defender);
  block.OnBeginDrag();
  block.OnEndDrag(true, 20);
  // Asserted first: unless the block really switched the slide off, finding it on after the
  // rejection would prove nothing.
  ASSERT_FALSE(attacker->AttackSlideEnabled);
  input.PawnDefenseRejected(local, remote, 10);
  EXPECT_TRUE(attacker->AttackSlideEnabled);
  EXPECT_TRUE(local.PendingDefenders.empty());
  EXPECT_TRUE(defender->DefendDragEnabled);
  // A second rejection of the same block changes nothing.
  input.PawnDefenseRejected(local, remote, 10);
  // A rejected play of an unknown card only logs.
  input.PlayCardRejected(12345);
}

TEST(BattleInputTest, SquelchedOpponentsEmotesShowNothing) {
  Host host;
  BattleInput input(host);
  input.RemoteHero().AssignCurrentEmotes({{5, "a", "hi", 1}, {6, "b", "gg", 1}, {7, "c", "no", 1}});
  input.RemoteHero().OnSquelchButtonClick(true);
  input.ShowOpponentEmote(1);
  EXPECT_TRUE(input.RemoteHero().CharacterEvents.empty());
  input.RemoteHero().OnSquelchButtonClick(false);
  // The argument is a position in the assigned list, not an emote's id: 7 is past the three
  // entries and shows nothing, though an emote has that id, while 1 picks the second entry, id 6.
  input.ShowOpponentEmote(7);
  input.ShowOpponentEmote(1);
  EXPECT_EQ(input.RemoteHero().CharacterEvents, std::vector<int32_t>{6});
}

}  // namespace
}  // namespace Corvane
