/*
 * Checks which animator parameters a toggle sets when it is enabled, changed or given a group.
 * Make builds an inactive toggle with the animator on a child and then activates it, so that the
 * enable step finds the animator and looks for the trigger. The tests read the parameters straight
 * after each call, with no frame run in between that could consume the trigger.
 */
#include "ui/ToggleAnimator.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/ui/RectTransform.h"
#include "ui/WidgetTestSupport.h"

namespace Corvane::UI {
namespace {

class ToggleAnimatorTest : public Corvane::Test::WidgetTest {
 protected:
  // A toggle whose animator sits on a child; `immediate`: its controller has the trigger.
  engine::Ref<ToggleAnimator> Make(bool immediate) {
    std::string error;
    // The two parameter lists differ only in the trigger, whose presence decides _hasImmediate.
    const std::string params = immediate ? R"([{"name": "ToggleState", "type": "Bool"},
                                             {"name": "Immediate", "type": "Trigger"}])"
                                         : R"([{"name": "ToggleState", "type": "Bool"}])";
    auto controller = engine::RuntimeAnimatorController::Parse(
        R"({"parameters": )" + params +
            R"(, "layers": [{"name": "Base Layer", "states": [{"name": "Off"}]}]})",
        "Toggle", &error);
    EXPECT_TRUE(controller) << error;
    engine::Ref<engine::GameObject> g = engine::GameObject::Create("Toggle");
    g->SetActive(false);
    g->AddComponent<engine::RectTransform>();
    engine::Ref<engine::GameObject> look = engine::GameObject::Create("Look");
    look->transform().SetParent(&g->transform(), false);
    animator = look->AddComponent<engine::Animator>();
    animator->SetRuntimeAnimatorController(controller);
    engine::Ref<ToggleAnimator> t = g->AddComponent<ToggleAnimator>();
    g->SetActive(true);
    return t;
  }
  engine::Ref<engine::Animator> animator;
};

TEST_F(ToggleAnimatorTest, ProgrammaticChangesJumpAndThePlayersAnimate) {
  engine::Ref<ToggleAnimator> t = Make(true);
  EXPECT_EQ(t->_animator, animator) << "found below";
  EXPECT_TRUE(t->_hasImmediate);
  EXPECT_TRUE(animator->GetBool("Immediate")) << "enabling jumps";
  EXPECT_FALSE(animator->GetBool("ToggleState"));

  // Set calls PlayEffect(false), which resets the trigger left by enabling and sets no new one.
  t->Set(true);
  EXPECT_TRUE(animator->GetBool("ToggleState"));
  EXPECT_FALSE(animator->GetBool("Immediate")) << "a change animates";

  engine::Ref<ToggleBaseGroup> group = engine::GameObject::Create("Group")->AddComponent<ToggleBaseGroup>();
  // SetGroup calls PlayEffect(true), so the trigger is set again while the bool stays true.
  t->SetGroup(group);
  EXPECT_TRUE(animator->GetBool("Immediate")) << "a group change jumps";
  EXPECT_TRUE(Lines(engine::LogType::Warning).empty());
}

TEST_F(ToggleAnimatorTest, WithoutTheImmediateTriggerOnlyTheBoolIsSet) {
  engine::Ref<ToggleAnimator> t = Make(false);
  // The field defaults to true; the search at enable has turned it off.
  EXPECT_FALSE(t->_hasImmediate);
  t->Set(true);
  EXPECT_TRUE(animator->GetBool("ToggleState"));
  t->Set(false);
  EXPECT_FALSE(animator->GetBool("ToggleState"));
  EXPECT_TRUE(Lines(engine::LogType::Warning).empty()) << "the missing trigger is never touched";
}

}  // namespace
}  // namespace Corvane::UI
