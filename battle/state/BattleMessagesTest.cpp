#include "battle/state/BattleMessages.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "battle/link/MessageCodec.h"
#include "battle/link/MessageRoundTripTestSupport.h"
#include "battle/link/messages/AddGraphToObject.h"
#include "battle/link/messages/AssignLocalPlayer.h"
#include "battle/link/messages/BeginDefense.h"
#include "battle/link/messages/CombatAnimation.h"
#include "battle/link/messages/CopyGraphToObject.h"
#include "battle/link/messages/CounterPlayedCard.h"
#include "battle/link/messages/CreateDeadEnchantment.h"
#include "battle/link/messages/CreateDeadObject.h"
#include "battle/link/messages/CreateEnchantment.h"
#include "battle/link/messages/DiscardCards.h"
#include "battle/link/messages/DisplayMulligan.h"
#include "battle/link/messages/DraftRequest.h"
#include "battle/link/messages/DrawACard.h"
#include "battle/link/messages/EndDefense.h"
#include "battle/link/messages/FinalizeMulligan.h"
#include "battle/link/messages/LeftMatch.h"
#include "battle/link/messages/MoveCard.h"
#include "battle/link/messages/MoveMultipleCards.h"
#include "battle/link/messages/MoveToNextState.h"
#include "battle/link/messages/MulliganInput.h"
#include "battle/link/messages/PlayCard.h"
#include "battle/link/messages/PlayCardRejected.h"
#include "battle/link/messages/PlayerLeft.h"
#include "battle/link/messages/PresentACard.h"
#include "battle/link/messages/RunAttackConfirmed.h"
#include "battle/link/messages/SendArtifactBlackboard.h"
#include "battle/link/messages/StartNextTurn.h"
#include "battle/link/messages/StartSecondMainPhase.h"
#include "battle/link/messages/ToggleAttacker.h"
#include "battle/link/messages/TogglePlayerCardSelect.h"
#include "battle/link/messages/TransformCard.h"
#include "battle/link/messages/UserSelectEnd.h"
#include "battle/link/messages/UserSelectRequest.h"
#include "battle/link/messages/UserSelectTargetUpdate.h"
#include "battle/state/BattleStateTestSupport.h"
#include "battle/state/StatBuff.h"
#include "engine/math/Guid.h"
#include "platform/json/Json.h"

namespace Corvane {
namespace {

// Every member of `expected` is in `actual` with the same value (objects
// compared the same way, so base-message members and map details pass).
void ExpectMembers(const boost::json::value& actual, const boost::json::value& expected, const std::string& path) {
  if (!expected.is_object()) {
    EXPECT_EQ(actual, expected) << path;
    return;
  }
  ASSERT_TRUE(actual.is_object()) << path;
  for (const auto& [k, v] : expected.as_object()) {
    const std::string at = path + "." + std::string(k);
    ASSERT_TRUE(actual.as_object().contains(k)) << at;
    ExpectMembers(actual.at(k), v, at);
  }
}

// Each construction compared by its wire fields.
TEST(BattleMessagesTest, ConstructionsTakeTheIdsOfTheObjects) {
  Corvane::Test::BattleWorld world;
  Corvane::Test::TestGameState state;
  auto me = state.AddPlayer(5);
  auto card = state.AddCard(*me, 20, "trick");
  auto armed = state.AddCard(*me, 21, "trick");
  auto pawn = state.AddPawn(*me, 9, "wolf", 1, 1);
  auto artifact = state.AddArtifact(*me, 30, "idol", 2);
  artifact->LastTurnActivated = 7;
  artifact->BBVariables->SetValue("Charges", int32_t{2});
  me->ReservedTricks = {armed, card};
  card->IsDisabled = true;

  struct Case {
    const char* name;
    std::function<std::string()> build;
    std::string json;
  };
  auto wire = [](const auto& m) { return platform::json::Write(m); };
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
      {"create card", [&] { return wire(BattleMessages::Create(*card, SharedConstants::PlayerType::Enemy, 9, true)); },
       R"({"LivingID":20,"PlayerLivingID":5,"Location":1,"LocationPlayerType":2,"PawnLivingID":9,"IsTurnBegin":true})"},
      {"create cards", [&] { return wire(BattleMessages::Create(*me, {armed, card})); },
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
  me->Mana().SetStandard(3);
  me->Mana().SetTemporary(1);
  me->Mana().SetReserved(2);
  me->Mana().SetMax(6);
  me->SetCurrentTurn(2);
  me->SetDisplayName("Ann");
  me->SetIsBetaUser(true);
  pawn->SetMarks(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto actual = platform::json::Parse(c.build());
    const auto expected = platform::json::Parse(c.json);
    ExpectMembers(actual, expected, "");
  }
  auto buffs = std::make_shared<BuffList<StatBuff>>();
  buffs->push_back(std::make_shared<StatBuff>(2, 1, -1, SharedConstants::PlayerType::None,
                                              SharedConstants::TurnBoundary::Beginning, true, false, 30, false));
  pawn->BBVariables->SetValue(SharedConstants::StatBuffs, buffs);
  const auto update = BattleMessages::Update(*pawn);
  ASSERT_EQ(update.StatBuffs.size(), 1u);
  EXPECT_EQ(update.StatBuffs[0], *(*buffs)[0]);
  EXPECT_EQ(update.Power, 1) << "the canon power, not the buffed one";
}

// ---- the constructions named after their messages ----

using Loc = SharedConstants::CardLocation;
using Message = std::shared_ptr<NetMessage>;

template <class M>
Message Boxed(M m) {
  return std::make_shared<M>(std::move(m));
}

// The message's frame, after checking that its class reads the frame back
// to the same frame (map serial numbers, index and time stamp aside).
boost::json::value RoundTrip(const NetMessage& m) {
  boost::json::value written = boost::json::parse(m.Serialize());
  const auto& codec = detail::MessageCodecs()[static_cast<std::size_t>(m.ID)];
  auto back = codec.make();
  codec.read(written, *back, platform::json::ReadOptions{});
  boost::json::value again = boost::json::parse(back->Serialize());
  for (auto* v : {&written, &again}) {
    Corvane::Test::DropSerialNumbers(*v);
    v->as_object().erase("MessageIndex");
    v->as_object().erase("Timestamp");
  }
  EXPECT_EQ(again, written);
  return written;
}

struct Case {
  const char* name;
  std::function<Message()> build;
  std::string fields;  // members the frame must hold, as JSON
};

void ExpectRoundTrips(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Message m = c.build();
    ExpectMembers(RoundTrip(*m), platform::json::Parse(c.fields), "");
  }
}

// An enchantment as its client kind is: a playable of its own.
class TestEnchantment final : public NetPlayable {};

// Two players with hands, grounds and maps, as the server holds them.
class BattleMessagesFromObjectsTest : public ::testing::Test {
 protected:
  BattleMessagesFromObjectsTest() {
    me = state.AddPlayer(5);
    foe = state.AddPlayer(6);
    for (int32_t id : {20, 21, 22, 23}) hand.push_back(state.AddCard(*me, id, "c" + std::to_string(id)));
    deck = state.AddCard(*me, 24, "c24", Loc::Deck);
    wolf = state.AddPawn(*me, 9, "wolf", 2, 3);
    bear = state.AddPawn(*me, 10, "bear", 4, 4);
    guard = state.AddPawn(*foe, 11, "guard", 1, 5);
    idol = state.AddArtifact(*me, 30, "idol", 2);
    wolf->BBVariables->SetValue("Rage", int32_t{3});
    guard->BBVariables->SetValue("Wall", true);
    idol->BBVariables->SetValue("Charges", int32_t{2});
  }

  Corvane::Test::BattleWorld world;
  Corvane::Test::TestGameState state;
  std::shared_ptr<NetPlayer> me, foe;
  std::vector<std::shared_ptr<NetCard>> hand;
  std::shared_ptr<NetCard> deck;
  std::shared_ptr<Corvane::Test::TestPawn> wolf, bear, guard;
  std::shared_ptr<Corvane::Test::TestArtifact> idol;
};

TEST_F(BattleMessagesFromObjectsTest, MatchSessionAndTurnMessages) {
  using B = BattleMessages;
  const auto gameId = engine::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e").value();
  me->SetCurrentTurn(3);
  me->AttackingPawns = {bear, wolf};
  ExpectRoundTrips({
      {"assign local player",
       [&] {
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
  ExpectRoundTrips({
      {"toggle attacker", [&] { return Boxed(B::ToggleAttacker(*me, 9, true)); },
       R"({"PlayerLivingID":5,"PawnLivingID":9,"IsAttacking":true})"},
      {"begin defense",
       [&] {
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

  const auto confirmed = B::RunAttackConfirmed(5, *wolf);
  EXPECT_EQ(confirmed.BBVariables, wolf->BBVariables) << "the pawn's own map";
  const auto combat = B::CombatAnimation(*wolf, *guard, false);
  ASSERT_NE(combat.AttackerVariables, nullptr);
  EXPECT_NE(combat.AttackerVariables, wolf->BBVariables) << "a copy";
  wolf->BBVariables->SetValue("Rage", int32_t{9});
  EXPECT_EQ(combat.AttackerVariables->GetValue<int32_t>("Rage"), 3) << "the copy keeps the fight's values";
  bear->BBVariables = nullptr;
  EXPECT_EQ(B::CombatAnimation(*bear, *guard, false).AttackerVariables, nullptr);
}

TEST_F(BattleMessagesFromObjectsTest, MulliganDraftAndChoiceMessages) {
  using B = BattleMessages;
  using Display = SharedConstants::SelectionDisplayType;
  ExpectRoundTrips({
      {"mulligan input",
       [&] {
         return Boxed(B::MulliganInput(*me, {hand[2], hand[0]}));
       },
       R"({"PlayerLivingID":5,"SelectedCardsLivingID":[22,20]})"},
      {"empty selection", [&] { return Boxed(B::MulliganInput(*me, {})); },
       R"({"SelectedCardsLivingID":[]})"},
      {"finalize mulligan", [&] { return Boxed(B::FinalizeMulligan(*me, {hand[1]})); },
       R"({"PlayerLivingID":5,"SelectedCardsLivingID":[21]})"},
      {"display mulligan",
       [&] {
         return Boxed(
             B::DisplayMulligan(*foe, {1, 2, 3}, {2}, SharedConstants::MulliganType::PickOutOf6, -2, 30.5f));
       },
       R"({"PlayerLivingID":6,"CardsToBeShown":[1,2,3],"CardsSelected":[2],"MulliganType":1,"NumberOfTargets":-2,"TimerLength":30.5})"},
      {"draft",
       [&] {
         return Boxed(B::DraftRequest(20, *me, {21, 22}, 1, 12.5f, true, false));
       },
       R"({"PlayerLivingID":5,"ValidTargets":[21,22],"SelfLivingID":20,"NumTargets":1,"TimerLength":12.5,"Draft":true,"HandSelection":false})"},
      {"toggle card select", [&] { return Boxed(B::TogglePlayerCardSelect(*foe, true)); },
       R"({"PlayerLivingID":6,"SetActive":true})"},
      {"select request",
       [&] {
         return Boxed(B::UserSelectRequest(*me, {9, 11}, 20, 1, 15.0f, Display::TopCenter));
       },
       R"({"PlayerLivingID":5,"ValidTargets":[9,11],"SelfLivingID":20,"NumTargets":1,"UserRequestTimeout":15.0,"SelectionDisplayType":2})"},
      {"select update", [&] { return Boxed(B::UserSelectTargetUpdate(*me, 20, {11})); },
       R"({"PlayerLivingID":5,"SelfLivingID":20,"AvailableTargets":[11]})"},
      {"select end", [&] { return Boxed(B::UserSelectEnd(*me, 20, {9}, Display::None)); },
       R"({"PlayerLivingID":5,"SelfLivingID":20,"AvailableTargets":[9],"SelectionDisplayType":4})"},
  });
}

TEST_F(BattleMessagesFromObjectsTest, CreationGraphAndPlayMessages) {
  using B = BattleMessages;
  auto charm = state.CreateNetObject<TestEnchantment>(40);
  charm->SetDefinition("charm");
  charm->SetPlayer(foe);
  charm->BBVariables = std::make_shared<BBVariables>();
  charm->BBVariables->SetValue("Aura", int32_t{1});
  auto record = std::make_shared<BBVariables>();
  record->SetValue("Dead", true);
  hand[0]->CardStatus = SharedConstants::CardStatus::Countered;
  hand[1]->IsDisabled = false;
  hand[1]->BBVariables->SetValue("Cost", int32_t{4});
  ExpectRoundTrips({
      {"enchantment", [&] { return Boxed(B::CreateEnchantment(*charm)); },
       R"({"LivingID":40,"Definition":"charm","PlayerLivingID":6,"GraphIDs":null,"BBVariables":{"VariablesMap":{"Aura":1}}})"},
      {"dead pawn", [&] { return Boxed(B::CreateDeadObject(*wolf, record)); },
       R"({"Definition":"wolf","LivingID":9,"PlayerLivingID":5,"Artifact":false,"BBVariables":{"VariablesMap":{"Dead":true}}})"},
      {"dead artifact", [&] { return Boxed(B::CreateDeadObject(*idol, record)); },
       R"({"Definition":"idol","LivingID":30,"Artifact":true})"},
      {"dead enchantment", [&] { return Boxed(B::CreateDeadEnchantment(*charm, record)); },
       R"({"Definition":"charm","LivingID":40,"PlayerLivingID":6,"BBVariables":{"VariablesMap":{"Dead":true}}})"},
      {"transform card",
       [&] {
         return Boxed(B::TransformCard(*hand[1], "c99", {"g1", "g2"}));
       },
       R"({"CardLivingID":21,"TransformGuid":"c99","graphIds":["g1","g2"],"VariablesToCopy":{"VariablesMap":{"Cost":4}}})"},
      {"add graphs by template", [&] { return Boxed(B::AddGraphToObject(*wolf, "tmpl")); },
       R"({"TargetLivingID":9,"GUIDToCopyFrom":"tmpl","graphIDs":[],"graphTriggers":[]})"},
      {"add graphs with ids",
       [&] { return Boxed(B::AddGraphToObject(*me, "tmpl", {"g1"}, {"OnSpawnBehaviour"})); },
       R"({"TargetLivingID":5,"GUIDToCopyFrom":"tmpl","graphIDs":["g1"],"graphTriggers":["OnSpawnBehaviour"]})"},
      {"copy graph",
       [&] {
         return Boxed(
             B::CopyGraphToObject(*guard, *wolf, "OnAttack", "OnDefend", "s1", "t1", 99, true, false));
       },
       R"({"SourceLivingID":9,"TargetLivingID":11,"sourceTrigger":"OnAttack","targetTrigger":"OnDefend",)"
       R"("sourceId":"s1","targetId":"t1","targetIndex":99,"IsGiven":true,"AppendDefaultGraph":false})"},
      {"artifact blackboard", [&] { return Boxed(B::SendArtifactBlackboard(*idol)); },
       R"({"LivingID":30,"PlayerLivingID":5,"BBVariables":{"VariablesMap":{"Charges":2}}})"},
      {"countered play", [&] { return Boxed(B::PlayCard(*hand[0], record, true)); },
       R"({"LivingID":20,"PlayerLivingID":5,"WasCountered":true,"ForcePresentCard":true,"BBVariables":{"VariablesMap":{"Dead":true}}})"},
      {"play", [&] { return Boxed(B::PlayCard(*hand[1], nullptr, false)); },
       R"({"LivingID":21,"WasCountered":false,"BBVariables":null})"},
      {"play refused", [&] { return Boxed(B::PlayCardRejected(*hand[1], 3, 1)); },
       R"({"LivingID":21,"IsDisabled":false,"StandardMana":3,"TemporaryMana":1})"},
      {"counter", [&] { return Boxed(B::CounterPlayedCard(*hand[0])); },
       R"({"LivingID":20,"CounteredCardStatus":1})"},
      {"present", [&] { return Boxed(B::PresentACard(*hand[2], true, false, 3)); },
       R"({"LivingCardID":22,"MoveToPresentArea":true,"DelayAfterPresent":false,"PresentationTime":3})"},
      {"present for the card's own time",
       [&] { return Boxed(B::PresentACard(*hand[2], false, true, std::nullopt)); },
       R"({"PresentationTime":null,"DelayAfterPresent":true})"},
  });
}

TEST_F(BattleMessagesFromObjectsTest, CardMoveMessagesAndTheMovesTheyMake) {
  using B = BattleMessages;
  const std::vector<std::shared_ptr<NetPlayer>> players = {me, foe};
  const std::vector<std::shared_ptr<NetCard>> discarded = {hand[3], hand[1]};
  ExpectRoundTrips({
      {"shown in its zone", [&] { return Boxed(B::MoveCard(*hand[0], Loc::Deck, true)); },
       R"({"LivingID":20,"PlayerLivingID":5,"MoveFrom":"Deck","MoveTo":"Hand","CardIndex":0,"TotalCards":1,)"
       R"("HandCount":null,"UpdateZone":true,"LastOfBulkCards":false,"KeepWorldPosition":false})"},
      {"shown in the choice row", [&] { return Boxed(B::MoveCard(*hand[0], std::nullopt, false)); },
       R"({"MoveFrom":null,"MoveTo":"Mulligan","UpdateZone":false})"},
      {"a slot of a display", [&] { return Boxed(B::MoveCard(*hand[1], Loc::Hand, 2, 5, false, true)); },
       R"({"LivingID":21,"MoveTo":"Mulligan","CardIndex":2,"TotalCards":5,"UpdateZone":false,"KeepWorldPosition":true})"},
      {"a container slot", [&] { return Boxed(B::MoveCard(*hand[2], Loc::Deck, 1, 2, 3)); },
       R"({"LivingID":22,"MoveTo":"Hand","CardIndex":1,"HandCount":2,"TotalCards":3,"UpdateZone":true})"},
      {"draw", [&] { return Boxed(B::DrawACard(*deck, true, -1.0f, 0.5f)); },
       R"({"PlayerLivingID":5,"LivingCardID":24,"GoingToHand":true,"RevealTime":-1.0,"DrawInterval":0.5})"},
      {"discard shown to both",
       [&] { return Boxed(B::DiscardCards(&discarded, &players, true, false, Loc::Graveyard)); },
       R"({"DiscardCardIDs":[23,21],"PlayersToPresent":[5,6],"BurnCard":true,"IsCountered":false,"FinalLocation":2})"},
      {"discard shown to nobody",
       [&] { return Boxed(B::DiscardCards(&discarded, nullptr, false, true, Loc::Destroyed)); },
       R"({"DiscardCardIDs":[23,21],"PlayersToPresent":[],"IsCountered":true,"FinalLocation":4})"},
      {"discard of no cards",
       [&] { return Boxed(B::DiscardCards(nullptr, &players, true, true, Loc::Destroyed)); },
       R"({"DiscardCardIDs":[],"PlayersToPresent":[],"BurnCard":false,"IsCountered":false,"FinalLocation":0})"},
  });

  // The forms that move the server's cards.
  auto zone = [&](Loc l) { return NetObject::GetLivingIDList(me->CardZones[l]); };
  const std::vector<std::shared_ptr<NetCard>> more = {state.AddCard(*me, 25, "c25", Loc::Deck),
                                                      state.AddCard(*me, 26, "c26", Loc::Deck)};
  ASSERT_EQ(zone(Loc::Deck), (std::vector<int32_t>{24, 25, 26}));
  struct MoveCase {
    const char* name;
    std::shared_ptr<NetCard> card;
    Loc to;
    int32_t deckPosition;
    std::vector<int32_t> deckAfter;
  };
  const MoveCase moves[] = {
      {"into the deck at the top", hand[0], Loc::Deck, 0, {20, 24, 25, 26}},
      {"within the deck", more[1], Loc::Deck, 1, {20, 26, 24, 25}},
      {"a negative position leaves it last", hand[1], Loc::Deck, -1, {20, 26, 24, 25, 21}},
      {"a position past the end leaves it last", hand[2], Loc::Deck, 9, {20, 26, 24, 25, 21, 22}},
      {"out of the deck", more[0], Loc::Graveyard, 0, {20, 26, 24, 21, 22}},
  };
  for (const MoveCase& c : moves) {
    SCOPED_TRACE(c.name);
    const auto m = B::MoveCard(*c.card, Loc::Hand, c.to, c.deckPosition, true, 4, true);
    EXPECT_EQ(m.MoveTo, c.to);
    EXPECT_EQ(m.TotalCards, 4);
    EXPECT_TRUE(m.LastOfBulkCards);
    EXPECT_EQ(c.card->Location(), c.to);
    EXPECT_EQ(zone(Loc::Deck), c.deckAfter);
  }

  const auto multiple =
      B::MoveMultipleCards({hand[3], deck}, *me, Loc::Hand, Loc::Board, Loc::Board, 2, 0.25f);
  EXPECT_EQ(zone(Loc::Board), (std::vector<int32_t>{23, 24})) << "each card moved, in order";
  ExpectMembers(RoundTrip(multiple),
                platform::json::Parse(
                    R"({"PlayerLivingID":5,"CardLivingIDs":[23,24],"MoveFrom":"Hand","MoveTo":"Board",)"
                    R"("ShowAt":"Board","TotalCards":2,"WaitDuration":0.25})"),
                "");
}

}  // namespace
}  // namespace Corvane
