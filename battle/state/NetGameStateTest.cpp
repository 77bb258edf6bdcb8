/*
 * Exercises the object registry of the game state through its create, find and player calls. Two
 * local object kinds, one reached through IPlayable and one through IHealthObject, let the typed
 * finds be tried against interfaces as well as classes. Each test gets a fresh fixture, so ids and
 * the log of assertions start anew. Refused creations and misfit finds are checked twice over: by
 * the result or exception, and by the text logged in the world.
 */
#include "battle/state/NetGameState.h"

#include <gtest/gtest.h>

#include "battle/state/BattleStateTestSupport.h"
#include "battle/state/IHealthObject.h"
#include "battle/state/IPlayable.h"

namespace Corvane {
namespace {

using Corvane::Test::TestArtifact;
using Corvane::Test::TestGameState;
using Corvane::Test::TestPawn;

// A client kind of the shape a land has: a battle object reached through
// IPlayable only.
class TestLand final : public NetObject, public IPlayable {
 public:
  // The return type is qualified because the inherited member BBVariables hides the class of that
  // name inside this class.
  std::shared_ptr<Corvane::BBVariables> GetBBVariables() const override { return BBVariables; }
  engine::Ref<ClientStateBehaviour> ClientState() const override { return {}; }
  void SetClientState(engine::Ref<ClientStateBehaviour>) override {}
  ClientPlayer* Player() const override { return nullptr; }
  // The qualified call runs the base reader directly; an unqualified one would call this override
  // again without end.
  int32_t LivingID() const override { return NetObject::LivingID(); }
  engine::Routine RunBehaviourTree(std::string) override { return {}; }
  engine::Routine RunBehaviourTreeOfType(const std::type_info&) override { return {}; }
  engine::Ref<platform::graph::Blackboard> Blackboard() const override { return {}; }
  engine::Ref<IViewable> Viewable() const override { return {}; }
};

// A pawn with health as a client pawn has it: one override serves the
// stat member and the interface's.
class TestHealthPawn final : public NetPawn, public IHealthObject {
 public:
  // Health and its writer forward by qualified name for the same reason: a plain call would
  // recurse.
  int32_t Health() const override { return NetPawn::Health(); }
  void SetHealth(int32_t v) override { NetPawn::SetHealth(v); }
  int32_t MaxHealth() const override { return NetPawn::MaxHealth(); }
  int32_t DamageTaken() const override { return _damageTaken; }
  void SetDamageTaken(int32_t v) override { _damageTaken = v; }

 private:
  int32_t _damageTaken = 0;
};

class NetGameStateTest : public ::testing::Test {
 protected:
  // Members are built in declaration order and destroyed in reverse, so the world exists before
  // the state and outlives it.
  Corvane::Test::BattleWorld world;
  TestGameState state;

  std::vector<std::string> Asserts() const { return world.assertions(); }
  // Matches a part of a line, so an assertion may carry more text around the expected message.
  static bool Holds(const std::vector<std::string>& lines, const std::string& text) {
    for (const auto& l : lines)
      if (l.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(NetGameStateTest, DuplicateIdsAreRefusedAndTheFirstStays) {
  auto first = state.CreateNetObject<TestPawn>(7);
  EXPECT_EQ(first->LivingID(), 7);
  // A try block rather than EXPECT_THROW, because the message is checked as well as the type.
  try {
    state.CreateNetObject<NetCard>(7);
    FAIL() << "a second object under 7 was created";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "NetObject with LivingID 7 already in dictionary");
  }
  EXPECT_TRUE(Holds(Asserts(), "NetObject with LivingID 7 already in dictionary"));
  // The refused creation must leave no trace: id 7 still gives the first object and the count
  // stays 1.
  EXPECT_EQ(state.FindNetObject(7), first);
  EXPECT_EQ(state.NetObjects().size(), 1u);
}

TEST_F(NetGameStateTest, TypedFindsAssertWithTheKindsFound) {
  state.CreateNetObject<NetCard>(12);
  EXPECT_EQ(state.FindNetObject<TestPawn>(12), nullptr);
  EXPECT_EQ(state.FindNetObject<TestPawn>(44), nullptr);
  const auto asserts = Asserts();
  // A fatal check, since the lines below index both entries.
  ASSERT_EQ(asserts.size(), 2u);
  EXPECT_TRUE(Holds({asserts[0]}, "Bad NetObject Find. Looking for id 12 type TestPawn, found type NetCard"));
  EXPECT_TRUE(Holds({asserts[1]}, "Bad NetObject Find. Looking for id 44 type TestPawn, found type <NULL>"));

  // Starts non-null so that the failed TryFind can be seen to reset the pointer, not merely leave
  // it alone.
  std::shared_ptr<TestPawn> pawn = std::make_shared<TestPawn>();
  EXPECT_FALSE(state.TryFindNetObject(12, pawn));
  EXPECT_EQ(pawn, nullptr);
  std::shared_ptr<NetPlayable> playable;
  EXPECT_TRUE(state.TryFindNetObject(12, playable));
  // A find by base class fits too: the NetCard under 12 is also a NetPlayable.
  EXPECT_NE(state.FindNetObject<NetPlayable>(12), nullptr);
  EXPECT_EQ(Asserts().size(), 2u) << "TryFind and fitting finds do not assert";
}

TEST_F(NetGameStateTest, ObjectsAreFoundByTheInterfacesTheyImplement) {
  auto land = state.CreateNetObject<TestLand>(3);
  auto pawn = state.CreateNetObject<TestHealthPawn>(4);
  state.CreateNetObject<NetCard>(5);

  // TestLand is no NetPlayable, so this find can succeed only through the interface.
  const auto playable = state.FindNetObject<IPlayable>(3);
  ASSERT_NE(playable, nullptr);
  EXPECT_EQ(playable->LivingID(), 3);
  const auto health = state.FindNetObject<IHealthObject>(4);
  ASSERT_NE(health, nullptr);
  // A negative value shows that the write arrives unclamped.
  health->SetHealth(-2);
  EXPECT_EQ(pawn->Health(), -2) << "the interface reaches the pawn's own health";
  // The fitting finds logged nothing, so the two entries counted further down come from the two
  // misfits alone.
  EXPECT_TRUE(Asserts().empty());

  EXPECT_EQ(state.FindNetObject<IHealthObject>(3), nullptr);
  EXPECT_EQ(state.FindNetObject<IPlayable>(5), nullptr);
  std::shared_ptr<IPlayable> none;
  EXPECT_FALSE(state.TryFindNetObject(4, none));
  const auto asserts = Asserts();
  ASSERT_EQ(asserts.size(), 2u) << "TryFind does not assert";
  EXPECT_TRUE(
      Holds({asserts[0]}, "Bad NetObject Find. Looking for id 3 type IHealthObject, found type TestLand"));
  EXPECT_TRUE(Holds({asserts[1]}, "Bad NetObject Find. Looking for id 5 type IPlayable, found type NetCard"));
}

TEST_F(NetGameStateTest, FindAllAndByDefinition) {
  auto one = state.CreateNetObject<TestPawn>(1);
  auto two = state.CreateNetObject<TestArtifact>(2);
  auto three = state.CreateNetObject<NetCard>(3);
  // Results follow the order of the ids asked for. With true the unknown id 99 keeps its place as
  // null; with false it is dropped.
  EXPECT_EQ(state.FindAllNetObjects({1, 99, 2}, true), (std::vector<std::shared_ptr<NetObject>>{one, nullptr, two}));
  EXPECT_EQ(state.FindAllNetObjects({1, 99, 2}, false), (std::vector<std::shared_ptr<NetObject>>{one, two}));
  // The later object gets the definition first, so finding the earlier one proves that
  // registration order decides, not the order of the writes.
  three->SetDefinition("same");
  one->SetDefinition("same");
  EXPECT_EQ(state.FindNetObjectByDefinition("same"), one) << "the one registered first";
  // Definitions are compared case-sensitively, and a miss here gives null without an assertion.
  EXPECT_EQ(state.FindNetObjectByDefinition("SAME"), nullptr);
  EXPECT_TRUE(Asserts().empty());
}

TEST_F(NetGameStateTest, CurrentTurnPlayerNeedsAPlayer) {
  // With no players added, the default index has nobody to point at.
  EXPECT_THROW(state.CurrTurnPlayer(), std::out_of_range);
  auto a = state.AddPlayer(1);
  auto b = state.AddPlayer(2);
  // The index counts from 0 in the order of adding, so 1 means the second player, whose own number
  // is 2.
  state.CurrTurnPlayerIndex = 1;
  EXPECT_EQ(&state.CurrTurnPlayer(), b.get());
  EXPECT_EQ(state.PlayerCount(), 2);
  state.CurrTurnPlayerIndex = -1;
  EXPECT_THROW(state.CurrTurnPlayer(), std::out_of_range);
}

}  // namespace
}  // namespace Corvane
