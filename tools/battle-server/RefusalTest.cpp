// The battle server's refusal of requests its match does not await: each
// class is answered as the protocol refuses it, outside the stream, and not
// acknowledged; the match goes on and still opens on the awaited request.

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/NetMessage.h"
#include "battle/state/ClientPlayer.h"
#include "engine/Application.h"
#include "tools/battle-server/BattleServer.h"

namespace Corvane {
namespace {

// The local player 1 with 4 mana and its hero power usable, then a gate
// that only one spell request meets.
battle_server::Script Match() {
  return battle_server::Script::FromJsonLines(R"(
{"ID":"CreatePlayer","Timestamp":1700000000000,"MessageIndex":0,"PlayerLivingID":1,"Health":25,"WayriderID":"hero-ember","DisplayName":"Ash"}
{"ID":"CreatePlayer","Timestamp":1700000000000,"MessageIndex":1,"PlayerLivingID":2,"Health":25,"WayriderID":"hero-stone","DisplayName":"Brann"}
{"ID":"AssignLocalPlayer","Timestamp":1700000000000,"MessageIndex":2,"PlayerLivingID":1,"MulliganType":0,"DeckColor":8,"GameId":"g"}
{"ID":"UpdatePlayer","Timestamp":1700000000000,"MessageIndex":3,"LivingID":1,"Mana":4,"MaxMana":5,"Health":25,"SyncIndex":1}
{"ID":"UpdateAuraVariables","Timestamp":1700000000000,"MessageIndex":4,"PlayerLivingID":1,"AuraTypeToUpdate":0,"CanAuraBePlayed":true}
{"$await":{"ID":"PlaySpellRequest","LivingID":102,"TargetLivingID":2}}
{"ID":"GameOver","Timestamp":1700000000000,"MessageIndex":5,"WinnerIDs":[1],"Reason":0}
)");
}

struct Received {
  std::string id;
  boost::json::object body;
  bool indexed = false;
};

class RefusalTest : public ::testing::Test {
 protected:
  void Open(bool refuse) {
    battle_server::BattleServerOptions options;
    options.script = Match();
    options.acknowledgeFor = 1;
    options.refuseUnscripted = refuse;
    server = std::make_unique<battle_server::BattleServer>(std::move(options));
    engine::Application::SetDevelopmentBuild(true);
    HeadlessBattle::Options client;
    client.url = server->Url();
    client.deadline = std::chrono::milliseconds(10000);
    battle = std::make_unique<HeadlessBattle>(client);
    battle->Hub().OnMessageReceived.Add(this, [this](const NetMessage& m) {
      received.push_back({std::string(NetMessage::IdName(m.ID)),
                          boost::json::parse(m.Serialize()).as_object(), m.MessageIndex() >= 0});
    });
    battle->Hub().Link().FinishedProcessingEvent.Add(this, [this] { ++acks; });
    battle->Enter();
    ASSERT_TRUE(battle->RunUntil([this] { return battle->Hub().LastMessageReceived() >= 4; }));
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
  void Send(const std::string& request) {
    std::shared_ptr<NetMessage> message = NetMessage::DeSerialize(request);
    ASSERT_TRUE(message) << request;
    battle->Hub().Link().SendMessage(*message);
  }
  // Runs until the server has refused `count` requests and a few frames more.
  bool RefusedCount(std::size_t count) {
    const bool refused = battle->RunUntil([&] { return server->Refused().size() >= count; });
    const int64_t until = battle->Frames() + 20;
    battle->RunUntil([&] { return battle->Frames() >= until; });
    return refused;
  }

  std::unique_ptr<battle_server::BattleServer> server;
  std::unique_ptr<HeadlessBattle> battle;
  std::vector<Received> received;
  int32_t acks = 0;
};

TEST_F(RefusalTest, EachRequestClassGetsTheProtocolsRefusalOutsideTheStream) {
  Open(true);
  struct Case {
    const char* request;
    const char* answer;  // "" when the class has no refusal
    boost::json::object fields;
  } cases[] = {
      {R"({"ID":"PlayCreatureRequest","LivingID":101,"FieldIndex":0,"LivingIdToReplace":-1})",
       "PlayCardRejected",
       {{"LivingID", 101}, {"StandardMana", 4}, {"TemporaryMana", 0}, {"IsDisabled", false}}},
      {R"({"ID":"PlaySpellRequest","LivingID":102,"TargetLivingID":1})",
       "PlayCardRejected",
       {{"LivingID", 102}, {"StandardMana", 4}}},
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
    ASSERT_TRUE(RefusedCount(++refused));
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
  // The awaited request still opens the gate, and is acknowledged.
  Send(R"({"ID":"PlaySpellRequest","LivingID":102,"TargetLivingID":2})");
  EXPECT_TRUE(battle->RunToGameOver());
  EXPECT_EQ(server->Refused().size(), refused);
}

TEST_F(RefusalTest, WithoutTheOptionADifferingRequestFailsTheMatch) {
  Open(false);
  Send(R"({"ID":"PlayCreatureRequest","LivingID":101,"FieldIndex":0,"LivingIdToReplace":-1})");
  ASSERT_TRUE(battle->RunUntil([&] { return !server->Failure().empty(); }));
  EXPECT_NE(server->Failure().find("the client sent PlayCreatureRequest"), std::string::npos)
      << server->Failure();
  EXPECT_TRUE(server->Refused().empty());
}

}  // namespace
}  // namespace Corvane
