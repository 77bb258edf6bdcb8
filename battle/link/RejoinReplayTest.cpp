/*
 * Checks how a rejoining client replays a snapshot, first the sort order alone and then the whole
 * flow. The first test decodes messages from wire text, sorts them with MessageComparator and
 * compares short descriptions. The second queues frames in a HubWorld, runs ProcessRejoinMessages
 * as a coroutine over some frames and then reads the hub's state.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/link/HubTestSupport.h"
#include "battle/link/MessageComparator.h"
#include "battle/protocol/messages/MoveCard.h"
#include "battle/protocol/messages/SpawnPawn.h"

namespace Corvane {
namespace {

using Test::HubWorld;

std::shared_ptr<NetMessage> Decode(std::string_view id, boost::json::object fields = {}) {
  return NetMessage::DeSerialize(std::string_view(HubWorld::Wire(id, -1, std::move(fields))));
}

// Adds the slot to a SpawnPawn and the card to a MoveCard, as in "SpawnPawn 2", so that messages
// of one class can be told apart; others give their name alone.
std::string Describe(const NetMessage& m) {
  std::string out(NetMessage::IdName(m.ID));
  if (const auto* spawn = dynamic_cast<const SpawnPawn*>(&m)) out += " " + std::to_string(spawn->FieldIndex);
  if (const auto* move = dynamic_cast<const MoveCard*>(&m)) out += " " + std::to_string(move->LivingID);
  return out;
}

TEST(RejoinReplay, TheSnapshotIsSortedSoThatObjectsComeBeforeWhatNamesThem) {
  NetMessage::CreateIDMap<IClientMessage>();
  struct Case {
    std::string name;
    std::vector<std::shared_ptr<NetMessage>> snapshot;
    std::vector<std::string> sorted;
  };
  // Each snapshot arrives out of order on purpose. In the second case card 7 arrives first but
  // ends last, since its MoveTo is 1, while cards 3 and 1 share MoveTo 3 and are ordered by
  // CardIndex.
  const std::vector<Case> cases{
      {"players, cards, then pawns by slot",
       {Decode("SpawnPawn", {{"FieldIndex", 2}}), Decode("CreateCard"), Decode("CreatePlayer"),
        Decode("SpawnPawn", {{"FieldIndex", 0}}), Decode("EndRejoinMessages")},
       {"CreatePlayer", "CreateCard", "SpawnPawn 0", "SpawnPawn 2", "EndRejoinMessages"}},
      {"mulligan moves by their place, ahead of other moves",
       {Decode("MoveCard", {{"LivingID", 7}, {"MoveTo", 1}}),
        Decode("MoveCard", {{"LivingID", 3}, {"MoveTo", 3}, {"CardIndex", 3}}),
        Decode("MoveCard", {{"LivingID", 1}, {"MoveTo", 3}, {"CardIndex", 1}})},
       {"MoveCard 1", "MoveCard 3", "MoveCard 7"}},
      {"a class without a priority after every object and before the turn",
       {Decode("StartNextTurn"), Decode("UpdatePawn"), Decode("SpawnArtifact"), Decode("GameOver"),
        Decode("EndRejoinMessages")},
       {"SpawnArtifact", "UpdatePawn", "StartNextTurn", "EndRejoinMessages", "GameOver"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto snapshot = c.snapshot;
    // A stable sort keeps messages that the comparator ranks equal in their order of arrival.
    std::stable_sort(snapshot.begin(), snapshot.end(), MessageComparator());
    std::vector<std::string> got;
    for (const auto& m : snapshot) got.push_back(Describe(*m));
    EXPECT_EQ(got, c.sorted);
  }
}

TEST(RejoinReplay, TheReplaySkipsHandledIndicesReturnsTheLoadScreenBeforeTheGameOverAndThenGoesLive) {
  HubWorld w;
  // With 0 as the last handled index, the CreatePlayer sent at index 0 below counts as a repeat
  // and is skipped.
  w.hub->Link().LastMessageReceived = 0;
  w.hub->Link().Rejoining.store(true);
  // The snapshot (no index, and one at 0 that was handled before), with a
  // live frame arriving in the middle.
  w.Receive("GameOver", -1, {{"WinnerIDs", boost::json::array{1}}, {"Reason", 0}});
  w.Receive("CreatePlayer", -1, {{"PlayerLivingID", 2}});
  w.Receive("CreatePlayer", 0, {{"PlayerLivingID", 3}});
  w.Receive("RejoinPlayerInfo", 0, {{"DisplayName", "Brann"}, {"WRId", "a"}, {"RemoteWRId", "b"}});
  // Index 5 is new, so this player is added after the replayed ones and 5 becomes the last message
  // received.
  w.Receive("CreatePlayer", 5, {{"PlayerLivingID", 4}});
  w.Receive("CreatePlayer", -1, {{"PlayerLivingID", 1}});
  w.Receive("AssignLocalPlayer", -1, {{"PlayerLivingID", 1}});
  w.Receive("EndRejoinMessages", -1);
  int lockReturns = 0;
  std::size_t callsAtLock = 0;
  w.dialog->StartCoroutine(w.hub->ProcessRejoinMessages([&] {
    ++lockReturns;
    // The count is taken inside the callback because by the end of the frames the game-over flow
    // may have added such calls.
    callsAtLock = w.Calls("HandInteraction Off").size();
  }));
  w.Frames(20);

  EXPECT_FALSE(w.hub->Rejoining());
  EXPECT_EQ(lockReturns, 1);
  EXPECT_EQ(callsAtLock, 0u) << "the load screen goes before the game-over flow starts";
  // Player 1 is both the assigned local player and the only winner.
  EXPECT_EQ(w.hub->Outcome(), GameConstants::GameOverState::Won);
  std::vector<int32_t> players;
  for (const auto& p : w.hub->NetState().Players) players.push_back(p->LivingID());
  EXPECT_EQ(players, (std::vector<int32_t>{2, 1, 4})) << "player 3 (index 0) was skipped, player 4 came live";
  ASSERT_TRUE(w.hub->RejoinPlayerInfo());
  EXPECT_EQ(w.hub->LastMessageReceived(), 5);
  std::vector<std::string> replayed;
  for (const auto& m : w.hub->RejoinMessages()) replayed.push_back(Describe(*m));
  // GameOver arrived first but is listed after the player messages. Here it stands before
  // EndRejoinMessages, unlike in the bare sort of the first test.
  EXPECT_EQ(replayed, (std::vector<std::string>{"CreatePlayer", "CreatePlayer", "CreatePlayer",
                                                "AssignLocalPlayer", "GameOver", "EndRejoinMessages"}));
}

}  // namespace
}  // namespace Corvane
