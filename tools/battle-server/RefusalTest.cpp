// The battle server's refusal of requests its match does not await: each
// class is answered as the protocol refuses it, outside the stream, and not
// acknowledged; the match goes on and still opens on the awaited request. A
// request taken is acknowledged for the player the script gives the client.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>

#include <boost/json.hpp>

#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "battle/protocol/NetMessage.h"
#include "battle/protocol/messages/RequestEmote.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPlayer.h"
#include "engine/Application.h"
#include "tools/battle-server/BattleServer.h"

namespace Corvane {
namespace {

constexpr const char* kRefusalCreatureGate =
    R"({"$await":{"ID":"PlayCreatureRequest","LivingID":101,"FieldIndex":0,"LivingIdToReplace":-1}})";

// The moves match up to its first play (local player 1 with 5 mana and its
// hero power usable, once its mulligan is sent), then `gates` (one gate that
// only one creature request meets unless given), then the end.
battle_server::Script Match(const std::vector<std::string>& gates, int32_t gameOverIndex = 29) {
  std::ifstream in(Test::SourcePath("content/battles/moves.jsonl"));
  std::string text, line;
  while (std::getline(in, line) && line.find("PlayCreatureRequest") == std::string::npos) text += line + "\n";
  for (const std::string& gate : gates) text += gate + "\n";
  text += R"({"ID":"GameOver","Timestamp":1700000000000,"MessageIndex":)" + std::to_string(gameOverIndex) +
          R"(,"WinnerIDs":[1],"Reason":0})"
          "\n";
  return battle_server::Script::FromJsonLines(text);
}

struct Received {
  std::string id;
  boost::json::object body;
  bool indexed = false;
};

class RefusalTest : public ::testing::Test {
 protected:
  void Open(bool refuse, const std::vector<std::string>& gates = {kRefusalCreatureGate},
            int32_t gameOverIndex = 29) {
    battle_server::BattleServerOptions options;
    options.script = Match(gates, gameOverIndex);
    options.refuseUnscripted = refuse;
    server = std::make_unique<battle_server::BattleServer>(std::move(options));
    engine::Application::SetDevelopmentBuild(true);
    HeadlessBattle::Options client;
    client.url = server->Url();
    client.deadline = std::chrono::milliseconds(10000);
    battle = std::make_unique<Corvane::Test::RecordedBattle>(client);
    battle->Hub().OnMessageReceived.Add(this, [this](const NetMessage& m) {
      received.push_back({std::string(NetMessage::IdName(m.ID)),
                          boost::json::parse(m.Serialize()).as_object(), m.MessageIndex() >= 0});
    });
    battle->Hub().Link().FinishedProcessingEvent.Add(this, [this] { ++acks; });
    battle->Enter();
    ASSERT_TRUE(battle->RunUntil([this] { return battle->Hub().LastMessageReceived() >= 19; }));
    Send(R"({"ID":"MulliganInput","PlayerLivingID":1,"SelectedCardsLivingID":[102]})");
    Send(R"({"ID":"FinalizeMulligan","PlayerLivingID":1,"SelectedCardsLivingID":[102]})");
    ASSERT_TRUE(battle->RunUntil([this] { return battle->Hub().LastMessageReceived() >= 28; }));
  }
  void TearDown() override {
    if (battle) {
      battle->Hub().OnMessageReceived.RemoveAll(this);
      battle->Hub().Link().FinishedProcessingEvent.RemoveAll(this);
    }
    battle.reset();
    server.reset();
    engine::Application::SetDevelopmentBuild(false);
  }
  // A request as the link sends it, with an index of its own (or `again`'s,
  // as the link sends its unacknowledged requests once more after a cut).
  void Send(const std::string& request, std::optional<int32_t> again = std::nullopt) {
    boost::json::object o = boost::json::parse(request).as_object();
    o["Timestamp"] = NetMessage::Now();
    o["MessageIndex"] = again ? *again : ++index;
    battle->Hub().Link().SendSerializedMessage(boost::json::serialize(o));
  }
  // Runs until the server has refused `count` requests and `answers`
  // messages came after `before`; with none expected, for a while (a
  // refusal would come within it).
  bool Answered(std::size_t count, std::size_t before, std::size_t answers) {
    if (!battle->RunUntil([&] { return server->Refused().size() >= count; })) return false;
    if (answers > 0) return battle->RunUntil([&] { return received.size() >= before + answers; });
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    return battle->RunUntil([&] { return std::chrono::steady_clock::now() >= until; });
  }

  std::unique_ptr<battle_server::BattleServer> server;
  std::unique_ptr<Corvane::Test::RecordedBattle> battle;
  std::vector<Received> received;
  int32_t acks = 0;
  int32_t index = 1000;
};

TEST_F(RefusalTest, EachRequestClassGetsTheProtocolsRefusalOutsideTheStream) {
  Open(true);
  struct Case {
    const char* request;
    const char* answer;  // "" when the class has no refusal
    boost::json::object fields;
  } cases[] = {
      {R"({"ID":"PlayCreatureRequest","LivingID":101,"FieldIndex":1,"LivingIdToReplace":-1})",
       "PlayCardRejected",
       {{"LivingID", 101}, {"StandardMana", 5}, {"TemporaryMana", 0}, {"IsDisabled", false}}},
      {R"({"ID":"PlaySpellRequest","LivingID":102,"TargetLivingID":1})",
       "PlayCardRejected",
       {{"LivingID", 102}, {"StandardMana", 5}}},
      {R"({"ID":"PlayArtifactRequest","LivingID":104})", "PlayCardRejected", {{"LivingID", 104}}},
      {R"({"ID":"PlayWayriderAuraRequest","LivingID":1,"ActiveType":1})",
       "PlayWayriderAuraRejected",
       {{"LivingID", 1}}},
      {R"({"ID":"ActivateArtifact","ArtifactLivingID":401})",
       "ActivationRejected",
       {{"LivingID", 401}, {"PlayerLivingID", 1}}},
      {R"({"ID":"DefendAttacker","AttackerID":302,"DefenderID":301})",
       "PawnDefenseRejected",
       {{"DefenderLivingID", 301}, {"AttackerLivingID", 302}}},
      {R"({"ID":"ToggleAttacker","PlayerLivingID":1,"PawnLivingID":301,"IsAttacking":true})",
       "ShowAttacker",
       {{"PawnLivingID", 301}, {"IsAttacking", false}, {"UpdateForOwner", true}}},
      {R"({"ID":"MulliganInput","PlayerLivingID":1,"SelectedCardsLivingID":[101]})", "", {}},
      {R"({"ID":"MoveToNextState"})", "", {}},
  };
  std::size_t refused = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    const std::size_t before = received.size();
    const int32_t acksBefore = acks;
    Send(c.request);
    const std::string answer = c.answer;
    ASSERT_TRUE(Answered(++refused, before,
                         answer.empty()                         ? 0
                         : answer == "PlayWayriderAuraRejected" ? 2
                                                                : 1));
    EXPECT_EQ(acks, acksBefore) << "a refused request is not acknowledged";
    std::vector<Received> answers(received.begin() + static_cast<std::ptrdiff_t>(before), received.end());
    if (std::string(c.answer).empty()) {
      EXPECT_TRUE(answers.empty()) << answers.front().id;
      continue;
    }
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.front().id, c.answer);
    EXPECT_FALSE(answers.front().indexed);
    for (const auto& [key, value] : c.fields) EXPECT_EQ(answers.front().body.at(key), value) << key;
    if (std::string(c.answer) == "PlayWayriderAuraRejected") {
      // The refusal clears the client's flag; the server's word on it follows.
      ASSERT_EQ(answers.size(), 2u);
      EXPECT_EQ(answers[1].id, "UpdateAuraVariables");
      EXPECT_EQ(answers[1].body.at("CanAuraBePlayed"), true);
      EXPECT_TRUE(battle->Hub().LocalPlayer()->CanAuraBePlayed());
    }
  }
  EXPECT_TRUE(server->Failure().empty()) << server->Failure();
  EXPECT_FALSE(battle->GameEnded());
  // The awaited request still opens the gate.
  Send(R"({"ID":"PlayCreatureRequest","LivingID":101,"FieldIndex":0,"LivingIdToReplace":-1})");
  EXPECT_TRUE(battle->RunToGameOver());
  EXPECT_EQ(server->Refused().size(), refused);
}

// A mark the script took stands: an unmark or a second mark refused before
// the launch answers that the pawn attacks still.
TEST_F(RefusalTest, ARefusedMarkAnswersTheMarkTheScriptTook) {
  Open(true,
       {R"({"$await":{"ID":"ToggleAttacker","PlayerLivingID":1,"PawnLivingID":301,"IsAttacking":true}})",
        R"({"$await":{"ID":"MoveToNextState"}})"});
  const int32_t acksBefore = acks;
  Send(R"({"ID":"ToggleAttacker","PlayerLivingID":1,"PawnLivingID":301,"IsAttacking":true})");
  ASSERT_TRUE(battle->RunUntil([&] { return acks > acksBefore; })) << "the awaited mark is taken";
  struct Case {
    const char* request;
    int64_t pawn;
    bool attacking;
  } cases[] = {
      {R"({"ID":"ToggleAttacker","PlayerLivingID":1,"PawnLivingID":301,"IsAttacking":false})", 301, true},
      {R"({"ID":"ToggleAttacker","PlayerLivingID":1,"PawnLivingID":301,"IsAttacking":true})", 301, true},
      {R"({"ID":"ToggleAttacker","PlayerLivingID":1,"PawnLivingID":302,"IsAttacking":true})", 302, false},
  };
  std::size_t refused = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    const std::size_t before = received.size();
    Send(c.request);
    ASSERT_TRUE(Answered(++refused, before, 1));
    EXPECT_EQ(received[before].id, "ShowAttacker");
    EXPECT_EQ(received[before].body.at("PawnLivingID"), c.pawn);
    EXPECT_EQ(received[before].body.at("IsAttacking"), c.attacking);
  }
  EXPECT_TRUE(server->Failure().empty()) << server->Failure();
}

// A request sent again with its index (the link sends its unacknowledged
// requests again on a new connection: a cut may have taken the refusal) is
// answered as the first time: a refused one is refused again with the same
// answer and not acknowledged, a taken one acknowledged and not taken twice.
TEST_F(RefusalTest, ARequestSentAgainIsAnsweredAsTheFirstTime) {
  Open(true,
       {R"({"$await":{"ID":"ToggleAttacker","PlayerLivingID":1,"PawnLivingID":301,"IsAttacking":true}})",
        R"({"$await":{"ID":"MoveToNextState"}})"});
  const char* mark = R"({"ID":"ToggleAttacker","PlayerLivingID":1,"PawnLivingID":301,"IsAttacking":true})";
  const char* unmark = R"({"ID":"ToggleAttacker","PlayerLivingID":1,"PawnLivingID":301,"IsAttacking":false})";
  const char* mulligan = R"({"ID":"MulliganInput","PlayerLivingID":1,"SelectedCardsLivingID":[101]})";
  int32_t acksBefore = acks;
  Send(mark);
  const int32_t marked = index;
  ASSERT_TRUE(battle->RunUntil([&] { return acks > acksBefore; })) << "the awaited mark is taken";
  // Each refused twice: the unmark answered that the pawn attacks still, the
  // selection (a class without a refusal) with nothing.
  std::size_t refused = 0;
  std::optional<int32_t> unmarked, selected;
  for (const char* round : {"first", "sent again"}) {
    SCOPED_TRACE(round);
    const std::size_t before = received.size();
    acksBefore = acks;
    Send(unmark, unmarked);
    unmarked = unmarked.value_or(index);
    Send(mulligan, selected);
    selected = selected.value_or(index);
    refused += 2;
    ASSERT_TRUE(Answered(refused, before, 1));
    ASSERT_TRUE(Answered(refused, before, 0)) << "and nothing else comes";
    EXPECT_EQ(acks, acksBefore) << "a refused request is not acknowledged";
    ASSERT_EQ(received.size(), before + 1);
    EXPECT_EQ(received[before].id, "ShowAttacker");
    EXPECT_EQ(received[before].body.at("PawnLivingID"), 301);
    EXPECT_EQ(received[before].body.at("IsAttacking"), true) << "the pawn attacks still";
  }
  // The taken mark sent again is acknowledged again and meets no gate twice.
  acksBefore = acks;
  Send(mark, marked);
  ASSERT_TRUE(battle->RunUntil([&] { return acks > acksBefore; }));
  EXPECT_EQ(server->Refused().size(), refused);
  EXPECT_FALSE(battle->GameEnded());
  Send(R"({"ID":"MoveToNextState"})");
  EXPECT_TRUE(battle->RunToGameOver());
  EXPECT_TRUE(server->Failure().empty()) << server->Failure();
}

// A gate awaiting a class ("$await":"MoveToNextState") refuses a play of
// another class as a whole gate does: the client, which spent the card's mana
// and took the card up as it asked, gets both back; the pass still opens it.
TEST_F(RefusalTest, AGateAwaitingAClassRefusesAPlayAndTheClientKeepsItsCardAndMana) {
  Open(true, {R"({"$await":"MoveToNextState"})"});
  ClientStateBehaviour& hub = battle->Hub();
  std::shared_ptr<ClientCard> card = hub.NetState().FindNetObject<ClientCard>(101);
  ASSERT_TRUE(card);
  card->SetCanonManaCost(2);
  const int32_t mana = hub.LocalPlayer()->Mana().Standard();
  ASSERT_EQ(mana, 5);
  const std::size_t before = received.size();
  const int32_t acksBefore = acks;
  hub.RequestPlayCreature(*card, 0, -1);
  EXPECT_EQ(hub.LocalPlayer()->Mana().Standard(), 3) << "spent as the play is asked";
  ASSERT_TRUE(Answered(1, before, 1));
  EXPECT_EQ(received[before].id, "PlayCardRejected");
  EXPECT_EQ(acks, acksBefore) << "a refused request is not acknowledged";
  EXPECT_TRUE(battle->RunUntil([&] { return hub.LocalPlayer()->Mana().Standard() == mana; }));
  EXPECT_EQ(card->Location(), SharedConstants::CardLocation::Hand);
  EXPECT_FALSE(battle->GameEnded());
  Send(R"({"ID":"MoveToNextState"})");
  EXPECT_TRUE(battle->RunToGameOver());
  EXPECT_EQ(server->Refused().size(), 1u);
  EXPECT_TRUE(server->Failure().empty()) << server->Failure();
}

// A pawn of each side; the local turn's pass; the opponent's attack, which
// the local player defends until it blocks; then `after`.
std::vector<std::string> Defence(std::vector<std::string> after = {}) {
  std::vector<std::string> gates = {
      R"({"ID":"SpawnPawn","Timestamp":1700000000000,"MessageIndex":29,"LivingID":301,"PlayerLivingID":1,)"
      R"("FieldIndex":0,"Definition":"IronSentry","Power":2,"Health":3,"MaxHealth":3,)"
      R"("BBVariables":{"VariablesMap":{"CardID":"IronSentry","CanonHealth":3,"Health":3,"Power":2}}})",
      R"({"$await":"MoveToNextState"})",
      R"({"ID":"StartNextTurn","Timestamp":1700000000000,"MessageIndex":30,"PlayerLivingID":2,"CurrentTurnCount":2})",
      R"({"ID":"SpawnPawn","Timestamp":1700000000000,"MessageIndex":31,"LivingID":302,"PlayerLivingID":2,)"
      R"("FieldIndex":0,"Definition":"EmberLancer","Power":2,"Health":3,"MaxHealth":3,)"
      R"("BBVariables":{"VariablesMap":{"CardID":"EmberLancer","CanonHealth":3,"Health":3,"Power":2}}})",
      R"({"ID":"AttackLaunched","Timestamp":1700000000000,"MessageIndex":32,"PlayerLivingID":2,"AttackingPawns":[302]})",
      R"({"ID":"BeginDefense","Timestamp":1700000000000,"MessageIndex":33,"PhaseStep":3,"AttackingPlayerID":2,)"
      R"("DefendingPlayerID":1,"AttackingPawns":[302],"DefendPawnDict":{"301":[]}})",
      R"({"$await":{"ID":"DefendAttacker","AttackerID":302,"DefenderID":301}})"};
  gates.insert(gates.end(), after.begin(), after.end());
  return gates;
}

// The defender's pass while the match awaits a block ends the defence on
// the client at once; the server answers it with the defence begun again,
// outside the stream, and the client defends again; the block still opens
// the gate. A pass outside a defence is still only ignored.
TEST_F(RefusalTest, ADefendersPassRefusedBeginsTheDefenceAgain) {
  Open(true, Defence(), 34);
  ClientStateBehaviour& hub = battle->Hub();
  ASSERT_TRUE(battle->RunUntil([&] { return hub.LastMessageReceived() >= 29; }));
  Send(R"({"ID":"MoveToNextState"})");
  ASSERT_TRUE(battle->RunUntil([&] {
    return hub.LastMessageReceived() >= 33 && hub.MainPhase() == SharedConstants::MainStatePhase::Defense;
  }));
  EXPECT_TRUE(server->Refused().empty()) << "the awaited pass was taken";
  const std::size_t before = received.size();
  const int32_t acksBefore = acks;
  hub.PhaseButtonPressed(*hub.LocalPlayer());
  EXPECT_NE(hub.MainPhase(), SharedConstants::MainStatePhase::Defense) << "the pass ends the defence at once";
  ASSERT_TRUE(Answered(1, before, 1));
  EXPECT_EQ(received[before].id, "BeginDefense");
  EXPECT_FALSE(received[before].indexed);
  EXPECT_EQ(received[before].body.at("DefendingPlayerID"), 1);
  EXPECT_EQ(acks, acksBefore) << "a refused request is not acknowledged";
  EXPECT_TRUE(battle->RunUntil([&] { return hub.MainPhase() == SharedConstants::MainStatePhase::Defense; }))
      << "the client defends again";
  EXPECT_FALSE(battle->GameEnded());
  Send(R"({"ID":"DefendAttacker","AttackerID":302,"DefenderID":301})");
  EXPECT_TRUE(battle->RunToGameOver());
  EXPECT_EQ(server->Refused().size(), 1u);
  EXPECT_TRUE(server->Failure().empty()) << server->Failure();
}

// A defender's refused pass is not the pass the turn after awaits, nor,
// sent again after its defence, a reason to defend again.
TEST_F(RefusalTest, ARefusedPassOutlivesNeitherItsTurnNorItsDefence) {
  Open(true,
       Defence({R"({"ID":"EndDefense","Timestamp":1700000000000,"MessageIndex":34,"PlayerLivingId":1,)"
                R"("DefensivePawns":[301]})",
                R"({"ID":"StartNextTurn","Timestamp":1700000000000,"MessageIndex":35,"PlayerLivingID":1,)"
                R"("CurrentTurnCount":3})",
                R"({"ID":"BeginMainPhase","Timestamp":1700000000000,"MessageIndex":36,"PhaseStep":1})",
                R"({"$await":"MoveToNextState"})"}),
       37);
  ClientStateBehaviour& hub = battle->Hub();
  ASSERT_TRUE(battle->RunUntil([&] { return hub.LastMessageReceived() >= 29; }));
  Send(R"({"ID":"MoveToNextState"})");
  ASSERT_TRUE(battle->RunUntil([&] {
    return hub.LastMessageReceived() >= 33 && hub.MainPhase() == SharedConstants::MainStatePhase::Defense;
  }));
  Send(R"({"ID":"MoveToNextState"})");
  const int32_t pass = index;
  ASSERT_TRUE(battle->RunUntil([&] { return server->Refused().size() == 1u; }));
  ASSERT_TRUE(battle->RunUntil([&] { return hub.MainPhase() == SharedConstants::MainStatePhase::Defense; }));
  Send(R"({"ID":"DefendAttacker","AttackerID":302,"DefenderID":301})");
  ASSERT_TRUE(battle->RunUntil([&] {
    return hub.LastMessageReceived() >= 36 && hub.MainPhase() == SharedConstants::MainStatePhase::Main;
  }));
  ASSERT_TRUE(Answered(1, received.size(), 0));
  EXPECT_FALSE(battle->GameEnded()) << "the refused pass is not the next turn's";
  // Sent again now (as the link sends its unacknowledged requests after a
  // cut that took the block's acknowledgement): refused still, it begins no
  // defence that has ended.
  const std::size_t before = received.size();
  Send(R"({"ID":"MoveToNextState"})", pass);
  ASSERT_TRUE(Answered(2, before, 0));
  EXPECT_EQ(received.size(), before) << "no defence begun again";
  EXPECT_EQ(hub.MainPhase(), SharedConstants::MainStatePhase::Main);
  EXPECT_FALSE(battle->GameEnded());
  Send(R"({"ID":"MoveToNextState"})");
  EXPECT_TRUE(battle->RunToGameOver());
  EXPECT_EQ(server->Refused().size(), 2u);
  EXPECT_TRUE(server->Failure().empty()) << server->Failure();
}

TEST_F(RefusalTest, WithoutTheOptionADifferingRequestFailsTheMatch) {
  Open(false);
  Send(R"({"ID":"PlayCreatureRequest","LivingID":103,"FieldIndex":0,"LivingIdToReplace":-1})");
  ASSERT_TRUE(battle->RunUntil([&] { return !server->Failure().empty(); }));
  EXPECT_NE(server->Failure().find("the client sent PlayCreatureRequest"), std::string::npos)
      << server->Failure();
  EXPECT_TRUE(server->Refused().empty());
}

// The acknowledgement names the player the match assigns the client (1
// here), as its link takes an acknowledgement only for its own player: a
// request acknowledged leaves the link's list of requests to send again
// after a cut, and one made after it is still on the list until its own.
TEST_F(RefusalTest, ARequestTakenIsAcknowledgedForTheClientsOwnPlayer) {
  Open(false, {R"({"$await":"MoveToNextState"})"});
  BattleLink& link = battle->Hub().Link();
  RequestEmote emote(0);
  battle->Hub().SendMessage(emote);
  ASSERT_EQ(link.PendingIndices(), std::vector<int32_t>{emote.MessageIndex()});
  ASSERT_TRUE(battle->RunUntil([&] { return link.PendingIndices().empty(); }))
      << "the acknowledgement named another player";
  const auto ack = std::find_if(received.begin(), received.end(), [&](const Received& r) {
    return r.id == "FinishedProcessing" && r.body.at("SourceMessageIndex").as_int64() == emote.MessageIndex();
  });
  ASSERT_NE(ack, received.end());
  EXPECT_EQ(ack->body.at("PlayerLivingID").as_int64(), 1);
  EXPECT_TRUE(server->Failure().empty()) << server->Failure();
}

}  // namespace
}  // namespace Corvane
