/*
 * Builds protocol messages from live players, cards, pawns and artifacts and checks the JSON each
 * one is written as. One set of objects is prepared first, and a table pairs a deferred
 * construction with the members its frame must hold. The table is filled before the last player
 * and pawn values are set, and its constructions run only in the loop after that, so they see the
 * finished objects. A separate check at the end covers how a pawn's stat buffs travel in an
 * update.
 */
#include "battle/state/BattleMessages.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "battle/protocol/StatBuff.h"
#include "battle/state/BattleMessagesTestSupport.h"
#include "battle/state/BattleStateTestSupport.h"
#include "common/GraphNames.h"
#include "platform/json/Json.h"

// The constructions named after their messages are tested in
// BattleMessagesTurnsTest.cpp and BattleMessagesCardsTest.cpp.
namespace Corvane {
namespace {

using Test::ExpectMembers;

// Each construction compared by its wire fields.
TEST(BattleMessagesTest, ConstructionsTakeTheIdsOfTheObjects) {
  // The world is declared before the state and the objects, so it is destroyed after them.
  Corvane::Test::BattleWorld world;
  Corvane::Test::TestGameState state;
  auto me = state.AddPlayer(5);
  auto card = state.AddCard(*me, 20, "trick");
  auto armed = state.AddCard(*me, 21, "trick");
  auto pawn = state.AddPawn(*me, 9, "wolf", 1, 1);
  auto artifact = state.AddArtifact(*me, 30, "idol", 2);
  // The value 7 has to come out as LastTurnActivated both in the confirmation and in the
  // artifact's spawn message.
  artifact->LastTurnActivated = 7;
  artifact->BBVariables->SetValue("Charges", int32_t{2});
  // Id 21 goes in before 20 on purpose: the frames expect [21,20], so a construction that sorted
  // the tricks by id would fail.
  me->ReservedTricks = {armed, card};
  // ArmOrDisarm takes no flag of its own here, so the expected IsDisabled of true can only come
  // from the card.
  card->IsDisabled = true;

  // The construction is a callable rather than a finished string, because the objects still change
  // between filling the table and running it.
  struct Case {
    const char* name;
    std::function<std::string()> build;
    std::string json;
  };
  // The generic lambda lets one name write every message type. Each type selects its own Write
  // instantiation, which the support header declares extern.
  auto wire = [](const auto& m) { return platform::json::Write(m); };
  // The expected JSON need not be complete, because members it leaves out are not compared.
  // PlayWayriderAura is told apart by its arguments: a target pawn gives ActiveType 0, none at all
  // gives 1, and two numbers give 2 with the second one, 9, as LivingIdToReplace.
  const Case cases[] = {
      {"spell with target", [&] { return wire(BattleMessages::PlaySpell(*card, pawn.get())); },
       R"({"LivingID":20,"TargetLivingID":9})"},
      {"untargeted spell", [&] { return wire(BattleMessages::PlaySpell(*card, nullptr)); },
       R"({"LivingID":20,"TargetLivingID":null})"},
      {"creature", [&] { return wire(BattleMessages::PlayCreature(*card, 2, -1)); },
       R"({"LivingID":20,"FieldIndex":2,"LivingIdToReplace":-1})"},
      {"artifact", [&] { return wire(BattleMessages::PlayArtifact(*card, 30)); },
       R"({"LivingID":20,"LivingIDToReplace":30})"},
      {"targeted power", [&] { return wire(BattleMessages::PlayWayriderAura(*me, pawn.get())); },
       R"({"LivingID":5,"TargetLivingID":9,"LivingIdToReplace":null,"ActiveType":0})"},
      {"spawning power", [&] { return wire(BattleMessages::PlayWayriderAura(*me, 3, 9)); },
       R"({"LivingID":5,"TargetLivingID":null,"LivingIdToReplace":9,"ActiveType":2})"},
      {"press and hold", [&] { return wire(BattleMessages::PlayWayriderAura(*me)); },
       R"({"LivingID":5,"TargetLivingID":null,"LivingIdToReplace":null,"ActiveType":1})"},
      {"activate", [&] { return wire(BattleMessages::Activate(std::nullopt, 30)); },
       R"({"TargetLivingID":null,"ArtifactLivingID":30})"},
      {"trick", [&] { return wire(BattleMessages::PlayTrick(*card)); }, R"({"CardLivingID":20})"},
      {"power refused", [&] { return wire(BattleMessages::WayriderAuraRejected(*me)); }, R"({"LivingID":5})"},
      {"arm or disarm", [&] { return wire(BattleMessages::ArmOrDisarm(*card, 3, 1, 2)); },
       R"({"LivingID":20,"IsDisabled":true,"StandardMana":3,"TemporaryMana":1,"ReservedMana":2,"ReservedTricks":[21,20]})"},
      {"activation confirmed", [&] { return wire(BattleMessages::Confirmed(*artifact)); },
       R"({"LivingID":30,"PlayerLivingID":5,"LastTurnActivated":7,"BBVariables":{"VariablesMap":{"Charges":2}}})"},
      {"activation rejected", [&] { return wire(BattleMessages::Rejected(*artifact)); },
       R"({"LivingID":30,"PlayerLivingID":5,"BBVariables":{"VariablesMap":{"Charges":2}}})"},
      {"create player", [&] { return wire(BattleMessages::Create(*me)); },
       R"({"PlayerLivingID":5,"Health":25,"StandardMana":3,"MaxMana":6,"CurrentTurn":2,"TemporaryMana":0,)"
       R"("ReservedMana":0,"WayriderID":"hero","DisplayName":"Ann","TeamBadgeID":"","IsDeveloper":false,"IsBetaUser":true})"},
      {"create card",
       [&] { return wire(BattleMessages::Create(*card, SharedConstants::PlayerType::Enemy, 9, true)); },
       R"({"LivingID":20,"PlayerLivingID":5,"Location":1,"LocationPlayerType":2,"PawnLivingID":9,"IsTurnBegin":true})"},
      {"create cards",
       [&] {
         // CardLivingIDs and CardLocations run in parallel in the order given: 21 and 20 pair with
         // locations 1 and 1.
         return wire(BattleMessages::Create(*me, {armed, card}));
       },
       R"({"PlayerLivingID":5,"CardLivingIDs":[21,20],"CardLocations":[1,1]})"},
      {"spawn pawn", [&] { return wire(BattleMessages::Spawn(*pawn, 20, false, {"g1"})); },
       R"({"Definition":"wolf","Health":1,"MaxHealth":1,"Power":1,"LivingID":9,"PlayerLivingID":5,"FieldIndex":0,)"
       R"("CardLivingID":20,"IsPerformingUndead":false,"graphIds":["g1"],"TurnSpawned":0})"},
      {"spawn artifact", [&] { return wire(BattleMessages::Spawn(*artifact, true, {})); },
       R"({"Definition":"idol","Health":2,"MaxHealth":2,"LivingID":30,"PlayerLivingID":5,"LastTurnActivated":7,)"
       R"("HideOnClient":true,"graphIds":[]})"},
      {"update mana", [&] { return wire(BattleMessages::Update(*me, 4)); },
       R"({"LivingID":5,"TemporaryMana":1,"ReservedMana":2,"Mana":3,"MaxMana":6,"ReservedTricks":[21,20],"SyncIndex":4})"},
      {"update pawn", [&] { return wire(BattleMessages::Update(*pawn)); },
       R"({"LivingID":9,"PlayerLivingID":5,"Health":1,"MaxHealth":1,"Power":1,"Marks":2})"},
  };
  // These values must be set before the loop, since the constructions read the player through
  // references. Update sends the temporary 1 and reserved 2 set here, while the create-player case
  // expects 0 for both, so creating a player does not pass on these two amounts.
  me->Mana().SetStandard(3);
  me->Mana().SetTemporary(1);
  me->Mana().SetReserved(2);
  me->Mana().SetMax(6);
  me->SetCurrentTurn(2);
  me->SetDisplayName("Ann");
  me->SetIsBetaUser(true);
  pawn->SetMarks(2);
  // A mismatch in one case does not stop the rest, and the trace adds the case's name to the
  // failure.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both sides are parsed before comparing, so member order and spacing in the text do not
    // matter.
    const auto actual = platform::json::Parse(c.build());
    const auto expected = platform::json::Parse(c.json);
    ExpectMembers(actual, expected, "");
  }
  // The buff is added after the loop, so the "update pawn" case above has run on a pawn without
  // buffs.
  auto buffs = std::make_shared<BuffList<StatBuff>>();
  buffs->push_back(std::make_shared<StatBuff>(2, 1, -1, SharedConstants::PlayerType::None,
                                              SharedConstants::TurnBoundary::Beginning, true, false, 30,
                                              false));
  pawn->BBVariables->SetValue(SharedConstants::StatBuffs, buffs);
  const auto update = BattleMessages::Update(*pawn);
  // This has to be a fatal check, because the next line indexes the first element.
  ASSERT_EQ(update.StatBuffs.size(), 1u);
  // Dereferencing the list's pointer compares the buffs by content and not by address.
  EXPECT_EQ(update.StatBuffs[0], *(*buffs)[0]);
  EXPECT_EQ(update.Power, 1) << "the canon power, not the buffed one";
}

}  // namespace
}  // namespace Corvane
