// The constructions named after their messages: a match's session, its
// turns, combat, and the choices of a mulligan, a draft or a target.
#include "battle/state/BattleMessages.h"

#include <gtest/gtest.h>

#include "battle/protocol/messages/AssignLocalPlayer.h"
#include "battle/protocol/messages/BeginDefense.h"
#include "battle/protocol/messages/CombatAnimation.h"
#include "battle/protocol/messages/DisplayMulligan.h"
#include "battle/protocol/messages/DraftRequest.h"
#include "battle/protocol/messages/EndDefense.h"
#include "battle/protocol/messages/FinalizeMulligan.h"
#include "battle/protocol/messages/LeftMatch.h"
#include "battle/protocol/messages/MoveToNextState.h"
#include "battle/protocol/messages/MulliganInput.h"
#include "battle/protocol/messages/PlayerLeft.h"
#include "battle/protocol/messages/RunAttackConfirmed.h"
#include "battle/protocol/messages/StartNextTurn.h"
#include "battle/protocol/messages/StartSecondMainPhase.h"
#include "battle/protocol/messages/ToggleAttacker.h"
#include "battle/protocol/messages/TogglePlayerCardSelect.h"
#include "battle/protocol/messages/UserSelectEnd.h"
#include "battle/protocol/messages/UserSelectRequest.h"
#include "battle/protocol/messages/UserSelectTargetUpdate.h"
#include "battle/state/BattleMessagesTestSupport.h"
#include "engine/math/Guid.h"

namespace Corvane {
namespace {

using Loc = SharedConstants::CardLocation;
using Test::BattleMessagesFromObjectsTest;
using Test::Boxed;
using Test::ExpectMembers;
using Test::ExpectRoundTrips;
using Test::RoundTrip;

// The expected members name only what a case is about; RoundTrip has already compared the whole
// frame with its second writing.
TEST_F(BattleMessagesFromObjectsTest, MatchSessionAndTurnMessages) {
  using B = BattleMessages;
  // The same text is expected back as GameId, so parsing and writing the id must preserve its
  // digits, case and hyphens.
  const auto gameId = engine::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e").value();
  // MoveToNextState is not given a turn number; the expected WhichTurn of 3 comes from the player.
  me->SetCurrentTurn(3);
  // The bear (10) is named before the wolf (9), yet the frames expect [9,10], because the set
  // keeps pawns in ascending order of living id.
  me->AttackingPawns = {bear, wolf};
  // The phase argument decides whether a pass carries the attackers: Main and no phase at all send
  // [9,10], while Defense sends null although the player still has both pawns in the set.
  // PhaseStep is independent of it and repeats the number passed in.
  ExpectRoundTrips({
      {"assign local player",
       [&] {
         // Enumerators travel as numbers: Draw3 is expected as 3 and Red as 8, so renumbering
         // either enum would change the frame.
         return Boxed(B::AssignLocalPlayer(*me, SharedConstants::MulliganType::Draw3,
                                           SharedConstants::Color::Red, gameId));
       },
       R"({"PlayerLivingID":5,"MulliganType":3,"DeckColor":8,"GameId":"0f8fad5b-d9cb-469f-a165-70867728950e"})"},
      {"left match", [&] { return Boxed(B::LeftMatch(*foe, true)); },
       R"({"PlayerLivingID":6,"Disconnected":true})"},
      {"player left", [&] { return Boxed(B::PlayerLeft(*foe)); }, R"({"PlayerLivingID":6})"},
      {"pass in Main",
       [&] { return Boxed(B::MoveToNextState(*me, 7, SharedConstants::MainStatePhase::Main)); },
       R"({"PhaseStep":7,"PlayerLivingID":5,"WhichTurn":3,"AttackingPawns":[9,10]})"},
      {"pass without a phase", [&] { return Boxed(B::MoveToNextState(*me, 7, std::nullopt)); },
       R"({"AttackingPawns":[9,10]})"},
      {"pass in Defense",
       [&] { return Boxed(B::MoveToNextState(*me, 8, SharedConstants::MainStatePhase::Defense)); },
       R"({"PhaseStep":8,"AttackingPawns":null})"},
      {"next turn", [&] { return Boxed(B::StartNextTurn(*foe, 12)); },
       R"({"PlayerLivingID":6,"CurrentTurnCount":12})"},
      {"second main", [&] { return Boxed(B::StartSecondMainPhase(*me, 4)); },
       R"({"PlayerLivingID":5,"PhaseStep":4})"},
  });
}

TEST_F(BattleMessagesFromObjectsTest, CombatMessages) {
  using B = BattleMessages;
  // Member names are matched exactly, including their uneven spelling: EndDefense uses
  // PlayerLivingId where the other frames here use PlayerLivingID.
  ExpectRoundTrips({
      {"toggle attacker", [&] { return Boxed(B::ToggleAttacker(*me, 9, true)); },
       R"({"PlayerLivingID":5,"PawnLivingID":9,"IsAttacking":true})"},
      {"begin defense",
       [&] {
         // Each defender maps to the list of pawns paired with it. JSON object keys are strings,
         // so the guard's id 11 becomes the key "11", while the bear stays a number in [10].
         return Boxed(B::BeginDefense(*me, *foe, {wolf, bear}, {{guard, {bear}}}, 6));
       },
       R"({"PhaseStep":6,"AttackingPlayerID":5,"DefendingPlayerID":6,"AttackingPawns":[9,10],"DefendPawnDict":{"11":[10]}})"},
      {"end defense", [&] { return Boxed(B::EndDefense(6, {guard})); },
       R"({"PlayerLivingId":6,"DefensivePawns":[11]})"},
      {"attack confirmed", [&] { return Boxed(B::RunAttackConfirmed(5, *wolf)); },
       R"({"LivingID":9,"PlayerLivingID":5,"BBVariables":{"VariablesMap":{"Rage":3}}})"},
      {"combat", [&] { return Boxed(B::CombatAnimation(*wolf, *guard, true)); },
       R"({"AttackerLivingID":9,"DefenderLivingID":11,"IsTrample":true,)"
       R"("AttackerVariables":{"VariablesMap":{"Rage":3}},"DefenderVariables":{"VariablesMap":{"Wall":true}}})"},
  });

  // Comparing the shared pointers tests identity: the confirmation refers to the same map as the
  // pawn, so a later change to that map shows in the message too.
  const auto confirmed = B::RunAttackConfirmed(5, *wolf);
  EXPECT_EQ(confirmed.BBVariables, wolf->BBVariables) << "the pawn's own map";
  const auto combat = B::CombatAnimation(*wolf, *guard, false);
  // The pointer is dereferenced further down, so a null must end the test here.
  ASSERT_NE(combat.AttackerVariables, nullptr);
  EXPECT_NE(combat.AttackerVariables, wolf->BBVariables) << "a copy";
  // Changing the pawn's map after the message was built proves the copy is independent: the pawn
  // now has Rage 9 and the message still reads 3.
  wolf->BBVariables->SetValue("Rage", int32_t{9});
  EXPECT_EQ(combat.AttackerVariables->GetValue<int32_t>("Rage"), 3) << "the copy keeps the fight's values";
  // A pawn without a map must give a null member rather than a failed copy. This comes last
  // because the bear has no map from here on.
  bear->BBVariables = nullptr;
  EXPECT_EQ(B::CombatAnimation(*bear, *guard, false).AttackerVariables, nullptr);
}

TEST_F(BattleMessagesFromObjectsTest, MulliganDraftAndChoiceMessages) {
  using B = BattleMessages;
  using Display = SharedConstants::SelectionDisplayType;
  // Selections keep the order they are given in, and an empty one is written as [] and not as
  // null. Enumerators are numbers here as well, and not always the obvious ones: the display type
  // None is expected as 4.
  ExpectRoundTrips({
      {"mulligan input",
       [&] {
         // The fixture numbers the hand from 20, so indexes 2 and 0 give [22,20].
         return Boxed(B::MulliganInput(*me, {hand[2], hand[0]}));
       },
       R"({"PlayerLivingID":5,"SelectedCardsLivingID":[22,20]})"},
      {"empty selection", [&] { return Boxed(B::MulliganInput(*me, {})); },
       R"({"SelectedCardsLivingID":[]})"},
      {"finalize mulligan", [&] { return Boxed(B::FinalizeMulligan(*me, {hand[1]})); },
       R"({"PlayerLivingID":5,"SelectedCardsLivingID":[21]})"},
      {"display mulligan",
       [&] {
         // The negative target count must arrive unchanged as -2, with no clamping to zero. The
         // timer 30.5 is exact in binary, so turning the float into JSON brings in no rounding
         // difference.
         return Boxed(
             B::DisplayMulligan(*foe, {1, 2, 3}, {2}, SharedConstants::MulliganType::PickOutOf6, -2, 30.5f));
       },
       R"({"PlayerLivingID":6,"CardsToBeShown":[1,2,3],"CardsSelected":[2],"MulliganType":1,"NumberOfTargets":-2,"TimerLength":30.5})"},
      {"draft",
       [&] {
         // The two flags differ, so exchanging Draft and HandSelection would fail. The leading 20
         // is the card's own id, SelfLivingID, and not the player's.
         return Boxed(B::DraftRequest(20, *me, {21, 22}, 1, 12.5f, true, false));
       },
       R"({"PlayerLivingID":5,"ValidTargets":[21,22],"SelfLivingID":20,"NumTargets":1,"TimerLength":12.5,"Draft":true,"HandSelection":false})"},
      {"toggle card select", [&] { return Boxed(B::TogglePlayerCardSelect(*foe, true)); },
       R"({"PlayerLivingID":6,"SetActive":true})"},
      {"select request",
       [&] {
         // The valid targets may belong to either side: 9 is the player's wolf and 11 the
         // opponent's guard.
         return Boxed(B::UserSelectRequest(*me, {9, 11}, 20, 1, 15.0f, Display::TopCenter));
       },
       R"({"PlayerLivingID":5,"ValidTargets":[9,11],"SelfLivingID":20,"NumTargets":1,"UserRequestTimeout":15.0,"SelectionDisplayType":2})"},
      {"select update", [&] { return Boxed(B::UserSelectTargetUpdate(*me, 20, {11})); },
       R"({"PlayerLivingID":5,"SelfLivingID":20,"AvailableTargets":[11]})"},
      {"select end", [&] { return Boxed(B::UserSelectEnd(*me, 20, {9}, Display::None)); },
       R"({"PlayerLivingID":5,"SelfLivingID":20,"AvailableTargets":[9],"SelectionDisplayType":4})"},
  });
}

}  // namespace
}  // namespace Corvane
