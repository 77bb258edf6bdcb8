/*
 * Checks the animation components against a real stage, animator and cloth. The fixture supplies
 * an animator with one parameter of each kind, and the cloth test builds its own stage. Several
 * tests write a known marker before a step, so that a component's write can be told from a value
 * left over.
 */
#include "battle/scene/hero/AnimationEventComponents.h"

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/particles/ParticleSystem.h"

namespace Corvane {
namespace {

// One idle state without transitions is enough, since the tests call the state callbacks
// themselves and nothing here consumes the trigger.
constexpr const char* kParameterController = R"({
  "parameters": [{"name": "Hits", "type": "Int"}, {"name": "Seen", "type": "Bool"},
                 {"name": "Go", "type": "Trigger"}, {"name": "Speed", "type": "Float"}],
  "layers": [{"name": "Base Layer", "states": [{"name": "Idle"}]}]})";

class AnimatorParts : public ::testing::Test {
 protected:
  AnimatorParts() {
    animator_ = engine::GameObject::Create("hero")->AddComponent<engine::Animator>();
    animator_->SetRuntimeAnimatorController(
        engine::RuntimeAnimatorController::Parse(kParameterController, "hero"));
  }
  // Declared before the animator so that it is built first and destroyed last.
  Corvane::Test::Stage stage_;
  engine::Ref<engine::Animator> animator_;
};

// Plays each case as a string of steps and records after every step whether the parameter was
// written, giving a second string to compare.
TEST_F(AnimatorParts, AStateParameterIsSetAtMostOncePerVisit) {
  struct Case {
    const char* what;
    SetAnimatorParam::Trigger at;
    // Per step: 'E' enter, 'X' exit, a digit d: an update at normalized time d / 4.
    const char* steps;
    const char* sets;  // 1 where a step set the parameter
  };
  // In the first case the updates run at 0.25, 0.5, 0.75 and 1.5 with a threshold of 0.5. Only
  // 0.75 writes: 0.5 is not past the threshold and 1.5 finds the flag set. The exit clears the
  // flag, so 0.75 writes again in the second visit.
  const Case cases[] = {
      {"time: once past half, not again while it loops, again next visit", SetAnimatorParam::Trigger::Time,
       "E1236X E3", "000100 01"},
      {"exit: on leaving, each visit", SetAnimatorParam::Trigger::Exit, "E3X E3X", "001 001"},
      {"enter: on entering", SetAnimatorParam::Trigger::Enter, "E3X E", "100 1"},
      {"none: never", SetAnimatorParam::Trigger::None, "E3X", "000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto param = engine::DataAsset::CreateInstance<SetAnimatorParam>();
    param->_triggerAt = c.at;
    param->_triggerTime = 0.5f;
    param->_paramType = engine::AnimatorControllerParameterType::Int;
    param->_paramName = "Hits";
    param->_intVal = 7;
    std::string sets;
    for (const char* s = c.steps; *s; ++s) {
      // A space separates visits and is copied, which keeps both strings aligned step by step.
      if (*s == ' ') {
        sets += ' ';
        continue;
      }
      // Reset before each step, so a 7 afterwards proves that this very step wrote it.
      animator_->SetInteger("Hits", 0);
      engine::AnimatorStateInfo info;
      if (*s == 'E') {
        param->OnStateEnter(*animator_, info, 0);
      } else if (*s == 'X') {
        param->OnStateExit(*animator_, info, 0);
      } else {
        // Digits above 4 stand for a looping state: '6' is 1.5, halfway through the second pass.
        info.normalizedTime = static_cast<float>(*s - '0') / 4.0f;
        param->OnStateUpdate(*animator_, info, 0);
      }
      sets += animator_->GetInteger("Hits") == 7 ? '1' : '0';
    }
    EXPECT_EQ(sets, c.sets);
  }
}

TEST_F(AnimatorParts, EachParameterKindGetsItsValueAndAFloatNone) {
  struct Case {
    engine::AnimatorControllerParameterType type;
    const char* name;
  };
  for (const Case& c : {Case{engine::AnimatorControllerParameterType::Bool, "Seen"},
                        Case{engine::AnimatorControllerParameterType::Trigger, "Go"},
                        Case{engine::AnimatorControllerParameterType::Float, "Speed"}}) {
    SCOPED_TRACE(c.name);
    auto param = engine::DataAsset::CreateInstance<SetAnimatorParam>();
    param->_paramType = c.type;
    param->_paramName = c.name;
    param->_boolVal = true;
    // Called directly, so _triggerAt can stay at None; the new asset's flag is still clear and
    // lets the write through.
    param->SetAnimatorParamVal(*animator_);
    EXPECT_TRUE(param->Triggered());
  }
  EXPECT_TRUE(animator_->GetBool("Seen"));
  // The trigger is read back through GetBool; it is still set because no transition has used it.
  EXPECT_TRUE(animator_->GetBool("Go"));
  // Still the default, although the setter reported the float case as done.
  EXPECT_EQ(animator_->GetFloat("Speed"), 0.0f);
}

TEST_F(AnimatorParts, TheLayoutSwitcherWithoutAnAnimatorReportsIt) {
  // Emptied first, so the comparison below sees only what this call logs.
  stage_.log().ClearConsole();
  engine::GameObject::Create("panel")->AddComponent<AnimatorLayoutSwitcher>()->ObjectAnimator();
  EXPECT_EQ(stage_.log().Console(engine::LogType::Error),
            std::vector<std::string>{"Layout Switcher: object is missing animator component"});
}

TEST_F(AnimatorParts, TheDoneRelayRaisesWithOrWithoutSubscribers) {
  auto relay = engine::GameObject::Create("reveal")->AddComponent<AnimEventReceiver>();
  relay->AnimationDone();
  int heard = 0;
  relay->AnimationDoneEvent.Add([&heard] { ++heard; });
  // Goes by method name, as a clip event does. The direct call above came before the handler was
  // added, so only this one is counted.
  relay->gameObject().SendMessage("AnimationDone");
  EXPECT_EQ(heard, 1);
}

TEST_F(AnimatorParts, ReleasingTheWeaponEffectKeepsItsWorldPosition) {
  auto pawn = engine::GameObject::Create("pawn");
  pawn->transform().SetPosition({3, 0, 0});
  auto fx = engine::GameObject::Create("slash")->AddComponent<engine::ParticleSystem>();
  // With false the effect takes its local pose under the pawn, so the next line puts it at 3 + 1 =
  // 4 in world space.
  fx->transform().SetParent(&pawn->transform(), false);
  fx->transform().SetLocalPosition({1, 0, 0});
  auto events = pawn->AddComponent<CombatWeaponAnimationEvent>();
  events->UpdateVFXList(fx);
  EXPECT_TRUE(events->IsVFXParentedToPawn);
  pawn->SendMessage("SetVFXParentToNull");  // as the swing clip's event calls it
  EXPECT_FALSE(events->IsVFXParentedToPawn);
  EXPECT_EQ(fx->transform().parent(), nullptr);
  // Still 4 after the release; keeping the local position instead would have left it at 1.
  EXPECT_EQ(fx->transform().position(), (engine::Vector3{4, 0, 0}));
}

TEST(ClothStrength, MaximumDistancesFollowTheAmountOnlyInFramesItChanges) {
  Corvane::Test::Stage stage;
  auto go = engine::GameObject::Create("cape");
  // Kept inactive until the cloth and its coefficients are in place, because Awake records them
  // once, on activation.
  go->SetActive(false);
  auto cloth = go->AddComponent<engine::Cloth>();
  cloth->SetCoefficients({{2.0f, 0.5f}, {4.0f, 0.25f}});
  auto control = go->AddComponent<ClothControl>();
  control->_cloth = cloth;
  go->SetActive(true);
  struct Step {
    float amount;
    std::vector<float> maxDistances;
  };
  // Amount 1 equals the starting amount, so the marker 9 survives. Amount 0.5 turns the recorded 2
  // and 4 into 1 and 2, not half of the marker. Repeating 0.5 leaves the marker again, and 0 gives
  // zeros.
  const Step steps[] = {{1.0f, {9, 9}}, {0.5f, {1, 2}}, {0.5f, {9, 9}}, {0.0f, {0, 0}}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.amount);
    // A marker that an unchanged amount leaves alone.
    cloth->SetCoefficients({{9.0f, 0.5f}, {9.0f, 0.25f}});
    control->SimAmount = s.amount;
    stage.Frame();
    const auto got = cloth->coefficients();
    EXPECT_EQ(got[0].maxDistance, s.maxDistances[0]);
    EXPECT_EQ(got[1].maxDistance, s.maxDistances[1]);
    // Only the maximum distance is scaled; the collision sphere distance must come through
    // unchanged.
    EXPECT_EQ(got[1].collisionSphereDistance, 0.25f);
  }

  // A control given its cloth only after it was created scales nothing.
  auto late = engine::GameObject::Create("late")->AddComponent<ClothControl>();
  // This object was active from the start, so Awake has already run and recorded an empty list.
  late->_cloth = cloth;
  const float before = cloth->coefficients()[0].maxDistance;
  stage.log().ClearConsole();
  // Differs from the default of 1, so Update gets past its change test and has to stop at the
  // empty record.
  late->SimAmount = 0.5f;
  stage.Frame();
  EXPECT_EQ(stage.log().Console(engine::LogType::Error), std::vector<std::string>{});
  EXPECT_EQ(cloth->coefficients()[0].maxDistance, before);
}

}  // namespace
}  // namespace Corvane
