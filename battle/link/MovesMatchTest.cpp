// A scripted match of the local player's moves against the local battle
// server: every request the client sends must be the one the script awaits,
// and the server answers each as scripted; a request that differs fails the
// match with a line naming both.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HeadlessBattle.h"
#include "battle/link/ScriptedMatchTestSupport.h"
#include "battle/protocol/messages/ActivateArtifact.h"
#include "battle/protocol/messages/DefendAttacker.h"
#include "battle/protocol/messages/FinalizeMulligan.h"
#include "battle/protocol/messages/MulliganInput.h"
#include "battle/protocol/messages/ToggleAttacker.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "tools/battle-server/BattleServer.h"

namespace Corvane {
namespace {

using Corvane::Test::ScriptedMatchTest;
using Corvane::Test::SourcePath;

// Adds lookups in the client's recorded presentation and object table to the scripted match, and
// the opening moves that the first two tests share.
class MovesMatchTest : public ScriptedMatchTest {
 protected:
  // Looks through the recorded calls, so it tells that something has been shown, not that it is
  // still on screen.
  bool Shows(Corvane::Test::RecordedBattle& client, const std::string& prefix) {
    return !client.Shown().CallsStartingWith(prefix).empty();
  }
  template <class T>
  std::shared_ptr<T> Find(HeadlessBattle& client, int32_t id) {
    // Starts as null, which the callers read as an object the client does not have yet.
    std::shared_ptr<T> out;
    client.Hub().NetState().TryFindNetObject<T>(id, out);
    return out;
  }
  bool InHand(HeadlessBattle& client, int32_t id) {
    // A card not created yet counts as not in hand, so this can be polled before the deal.
    auto card = Find<ClientCard>(client, id);
    return card && card->Location() == SharedConstants::CardLocation::Hand;
  }

  // Plays the local side up to the creature, as a player would; `play`
  // makes the creature's request.
  void PlayToTheCreature(Corvane::Test::RecordedBattle& client,
                         const std::function<void(ClientStateBehaviour&, ClientCard&)>& play) {
    // A failed ASSERT returns from this helper only; the calling test goes on to its own next
    // check.
    ClientStateBehaviour& hub = client.Hub();
    ASSERT_TRUE(client.RunUntil([&] { return Shows(client, "CardRow 1 Local"); }));
    // The pick is reported as it is made, then the row is confirmed.
    MulliganInput pick(1, {102});
    hub.SendMessage(pick);
    FinalizeMulligan keep(1, {102});
    hub.SendMessage(keep);
    ASSERT_TRUE(client.RunUntil(
        [&] { return InHand(client, 103) && hub.MainPhase() == SharedConstants::MainStatePhase::Main; }));
    // Safe to look up only after the waits above: card 101 is dereferenced without a null check.
    play(hub, *Find<ClientCard>(client, 101));
  }
};

// Each request is followed by a wait for its effect on the client before the next is sent. This
// keeps the requests in the script's order, and a failed wait points at the step that stalled.
TEST_F(MovesMatchTest, EveryMoveIsAnsweredAsScriptedUpToTheStatedEnd) {
  Start(SourcePath("content/battles/moves.jsonl"));
  auto client = NewClient();
  ClientStateBehaviour& hub = client->Hub();
  client->Enter();
  PlayToTheCreature(*client,
                    [](ClientStateBehaviour& h, ClientCard& card) { h.RequestPlayCreature(card, 0, -1); });
  // The pawn's arrival is the sign that the server took the creature request.
  ASSERT_TRUE(client->RunUntil([&] { return Find<ClientPawn>(*client, 301) != nullptr; }));
  hub.RequestPlaySpell(*Find<ClientCard>(*client, 102), hub.RemotePlayer().get());
  ASSERT_TRUE(client->RunUntil([&] { return hub.RemotePlayer()->Health() == 22; }));
  // The artifact is used without a target, which goes out as a null TargetLivingID.
  ActivateArtifact activate(std::nullopt, 401);
  hub.SendMessage(activate);
  ASSERT_TRUE(client->RunUntil([&] { return Find<ClientArtifact>(*client, 401)->LastTurnActivated == 1; }));
  // Turned on by hand, so that the false expected further down is a change made after this point
  // and not the starting value.
  hub.LocalPlayer()->SetCanAuraBePlayed(true);
  hub.RequestPlayWayriderAura(*hub.LocalPlayer());
  // The refused hero power comes back; the server's choice offers card 103.
  ASSERT_TRUE(client->RunUntil([&] { return Find<ClientCard>(*client, 103)->HandSelectMode; }));
  EXPECT_FALSE(hub.LocalPlayer()->CanAuraBePlayed());
  EXPECT_TRUE(hub.LocalPlayer()->IsChoosing);
  // Picking the offered card answers the server's choice; the lock going off then shows that the
  // choice is over.
  Find<ClientCard>(*client, 103)->SelectCard();
  ASSERT_TRUE(client->RunUntil([&] { return Shows(*client, "ChoiceLock 1 off"); }));
  EXPECT_FALSE(hub.LocalPlayer()->IsChoosing);
  ToggleAttacker attack(1, 301, true);
  hub.SendMessage(attack);
  // The pass launches the marked attacker: the server awaits it before the
  // attack goes on.
  const std::shared_ptr<ClientPawn> pawn = Find<ClientPawn>(*client, 301);
  // The toggle above was sent directly as a message, so the hub's own set of attackers is filled
  // by hand before the phase button is pressed.
  hub.LocalPlayer()->AttackingPawns.insert(pawn);
  hub.PhaseButtonPressed(*hub.LocalPlayer());
  ASSERT_TRUE(client->RunUntil([&] { return Shows(*client, "PrepareDefend 301"); }));
  // The attacker comes first and the defender second: pawn 301 blocks pawn 302.
  DefendAttacker block(302, 301);
  hub.SendMessage(block);
  ASSERT_TRUE(client->RunToGameOver()) << "last handled " << hub.LastMessageReceived();

  // Checked first, as its text names the request that departed from the script, which explains the
  // failures after it.
  EXPECT_EQ(server_->Failure(), "");
  EXPECT_EQ(client->Summary(), final_) << client->Summary().ToJson();
  EXPECT_TRUE(client->Faults().empty()) << client->Faults().front();
  // Comparing the whole list also proves that the row closed once only, with the card kept in the
  // mulligan.
  EXPECT_EQ(client->Shown().CallsStartingWith("CloseCardRow"),
            std::vector<std::string>{"CloseCardRow [102]"});
  EXPECT_EQ(client->Shown().CallsStartingWith("Reaction PawnAttack").size(), 1u);
}

// Both cases play the same opening and then depart from the script at the creature: one changes
// only the slot, 1 instead of 0, the other sends a different request class.
TEST_F(MovesMatchTest, ARequestOtherThanTheScriptedOneFailsTheMatchNamingBoth) {
  struct Case {
    std::string name;
    std::function<void(ClientStateBehaviour&, ClientCard&)> play;
    std::string sent;
  };
  const std::string awaited =
      "the script awaits PlayCreatureRequest {\"LivingID\":101,\"FieldIndex\":0,\"LivingIdToReplace\":-1} "
      "but the client sent ";
  const std::vector<Case> cases{
      {"another slot",
       [](ClientStateBehaviour& hub, ClientCard& card) { hub.RequestPlayCreature(card, 1, -1); },
       "PlayCreatureRequest {\"LivingID\":101,\"FieldIndex\":1,\"LivingIdToReplace\":-1}"},
      {"another request",
       [](ClientStateBehaviour& hub, ClientCard& card) { hub.RequestPlayArtifact(card, -1); },
       "PlayArtifactRequest {\"LivingID\":101,\"LivingIDToReplace\":-1}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(SourcePath("content/battles/moves.jsonl"));  // a new server for each case
    HeadlessBattle::Options options;
    options.deadline = std::chrono::milliseconds(3000);  // the match cannot end
    auto client = NewClient(options);
    client->Enter();
    PlayToTheCreature(*client, [&](ClientStateBehaviour& hub, ClientCard& card) { c.play(hub, card); });
    ASSERT_TRUE(server_->WaitFor([](const battle_server::BattleServer& s) { return !s.Failure().empty(); }));
    // The whole text is compared, so the order of the fields in both requests counts too.
    EXPECT_EQ(server_->Failure(), awaited + c.sent);
    // The client is told, and the script goes no further.
    ASSERT_TRUE(
        client->RunUntil([&] { return !client->Shown().CallsStartingWith("Error Parrot App").empty(); }));
    // The wait is expected to run out, so its result is not used; the check after it proves that
    // pawn 301 never came.
    client->RunUntil([&] { return Find<ClientPawn>(*client, 301) != nullptr; });
    EXPECT_EQ(Find<ClientPawn>(*client, 301), nullptr);
  }
}

// The second script line names an object that is not in the scene. It must be skipped and noted
// without stopping the third, whose release leaves the pointer at 20,30.
TEST_F(MovesMatchTest, AnInputScriptPlaysThroughTheInputLayerAfterTheBattlesMessages) {
  Start(SourcePath("content/battles/moves.jsonl"));
  HeadlessBattle::Options options;
  options.input =
      std::make_shared<engine::InputScript>(engine::InputScript::Parse("after DisplayMulligan press 10,10\n"
                                                                       "+1 move Gone\n"
                                                                       "+1 release 20,30\n",
                                                                       "mulligan.input"));
  auto client = NewClient(options);
  client->Enter();
  // The script is held by a shared pointer, so the test can follow its progress and read its
  // refusals while the client plays it.
  ASSERT_TRUE(client->RunUntil([&] { return options.input->Done(); }));
  EXPECT_TRUE(client->Shown().CallsStartingWith("CardRow 1 Local").size() == 1)
      << "the press came after the row";
  // The target is worked out once, when the lambda is made: at frame 40 it is 42. The wait only
  // lets two more frames pass.
  client->RunUntil([n = client->Frames() + 2, &client] { return client->Frames() >= n; });
  EXPECT_EQ(engine::Input::mousePosition().x, 20.0f);
  EXPECT_EQ(engine::Input::mousePosition().y, 30.0f);
  EXPECT_EQ(options.input->Refusals(),
            std::vector<std::string>{"mulligan.input line 2: move skipped: no object 'Gone' in the scene"});
}

// The second of three lines awaits a request without an "ID". Loading must fail before any match
// starts, and the error must name the file and the line.
TEST(MovesMatchScript, AnAwaitedRequestNeedsItsClass) {
  const std::string path = ::testing::TempDir() + "/await-without-class.jsonl";
  {
    std::ofstream out(path);
    out << "{\"ID\":\"CreatePlayer\",\"MessageIndex\":0}\n{\"$await\":{\"LivingID\":1}}\n{\"ID\":"
           "\"GameOver\"}\n";
  }
  // Caught by hand because the text matters, not only the exception's type. FAIL is reached only
  // if the file loads.
  try {
    battle_server::Script::LoadMatchFile(path);
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), path + " line 2: $await: a frame needs a text \"ID\"");
  }
}

}  // namespace
}  // namespace Corvane
