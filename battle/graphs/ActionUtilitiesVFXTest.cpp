/*
 * Runs AddLoopableVFXToBlackboard through a table of starting states for the graph's and the
 * opponent's blackboard. Each case builds both blackboards, binds a parameter to the graph's one,
 * makes a single call and then reads both back by variable name.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/graphs/ActionUtilities.h"
#include "battle/graphs/BlackboardTestWorld.h"
#include "engine/particles/ParticleSystem.h"
#include "platform/graph/BBParameter.h"

namespace Corvane {
namespace {

using Effects = std::vector<engine::Ref<engine::ParticleSystem>>;

// A missing variable, one of another type and a list pointer that is null all read as no effects,
// so the checks need no special cases.
Effects Held(const platform::graph::Blackboard& bb, const std::string& name) {
  LoopableVFXList* list = bb.GetValue<LoopableVFXList>(name);
  return list && *list ? **list : Effects{};
}

TEST(ActionUtilitiesTest, LoopingEffectsJoinTheGraphsListAndTheOpponentsOne) {
  // None passes a null blackboard; the other values describe what the opponent's variable holds
  // before the call.
  enum class Opponent { None, NoVariable, EmptyList, OtherType, ProtectedOtherType };
  struct Case {
    std::string name;
    Opponent opponent;
    bool ownHeldOne;
    std::size_t opponentHolds;  // effects on the opponent's variable afterwards
  };
  const std::vector<Case> cases = {
      {"no opponent, a new list", Opponent::None, false, 0},
      {"no opponent, appended", Opponent::None, true, 0},
      {"the opponent's variable is made", Opponent::NoVariable, false, 1},
      {"the opponent's list without a value is made", Opponent::EmptyList, true, 1},
      {"a variable of another type is replaced", Opponent::OtherType, false, 1},
      {"a protected one of another type is kept", Opponent::ProtectedOtherType, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh world per case keeps variables of one case from reaching the next.
    Corvane::Test::BlackboardTestWorld world;
    platform::graph::Blackboard& own = world.NewBlackboard();
    platform::graph::Blackboard& opponent = world.NewBlackboard();
    engine::Ref<engine::ParticleSystem> earlier =
        engine::GameObject::Create("A")->AddComponent<engine::ParticleSystem>();
    engine::Ref<engine::ParticleSystem> ps =
        engine::GameObject::Create("B")->AddComponent<engine::ParticleSystem>();
    platform::graph::BBParameter<LoopableVFXList> param;
    param.BindTo("SpellLoopableVFX");
    param.SetBlackboard(&own);
    // Set through the parameter, this lands on the graph's blackboard under the bound name, where
    // Held finds it.
    if (c.ownHeldOne) param.SetValue(std::make_shared<Effects>(1, earlier));
    // The variable has the list type but a null pointer, which makes the call create the vector in
    // place.
    if (c.opponent == Opponent::EmptyList) opponent.AddVariable("SpellLoopableVFX", LoopableVFXList{});
    if (c.opponent == Opponent::OtherType) opponent.AddVariable("SpellLoopableVFX", int32_t{3});
    if (c.opponent == Opponent::ProtectedOtherType)
      opponent.AddVariable("SpellLoopableVFX", std::any(int32_t{3}), true);

    ActionUtilities::AddLoopableVFXToBlackboard(ps, param,
                                                c.opponent == Opponent::None ? nullptr : &opponent);

    // The order matters: the earlier effect must stay in front, which shows that the list was
    // appended to and not replaced.
    EXPECT_EQ(Held(own, "SpellLoopableVFX"), c.ownHeldOne ? (Effects{earlier, ps}) : (Effects{ps}));
    // For the protected case 0 means that the variable still holds no list; its old number is
    // checked below.
    EXPECT_EQ(Held(opponent, "SpellLoopableVFX").size(), c.opponentHolds);
    if (c.opponentHolds) {
      EXPECT_FALSE(opponent.GetVariable("SpellLoopableVFX")->isProtected());
    }
    if (c.opponent == Opponent::ProtectedOtherType) {
      EXPECT_EQ(*opponent.GetValue<int32_t>("SpellLoopableVFX"), 3);
    }
  }
}

}  // namespace
}  // namespace Corvane
