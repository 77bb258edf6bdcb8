/*
 * Tests how WaitBlocker shows its button and holds off the back key while at least one stakeholder
 * wants the wait. Tests build a dialog, blocker and button through the fixture, send requests, and
 * compare the blocker's state with the dialog's flag. Frames are stepped by hand, since start-up
 * and destruction take effect only as frames run.
 */
#include "common/WaitBlocker.h"
#include "engine/ComponentOps.h"

#include <gtest/gtest.h>

#include "app/WaitTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace {

using Corvane::Test::FrameStepper;
using Corvane::Test::RoutineHostBehaviour;

// Plays a dialog that the back key can close. The public flag lets a test choose the starting
// state and see what the blocker wrote through the interface.
class FakeDialog : public engine::Behaviour, public IEscapeDismissable {
 public:
  FakeDialog() = default;
  bool EscapeDismisses() const override { return flag; }
  void SetEscapeDismisses(bool on) override { flag = on; }
  bool flag = true;
};

class WaitBlockerTest : public ::testing::Test {
 protected:
  // A dialog holding a blocker with its button.
  engine::Ref<WaitBlocker> MakeBlocker(bool escapeDismisses) {
    auto dialogObject = engine::GameObject::Create("Dialog");
    dialog = dialogObject->AddComponent<FakeDialog>();
    dialog->flag = escapeDismisses;
    auto blockerObject = engine::GameObject::Create("Blocker");
    // The dialog is not handed to the blocker; this parent link is all the fixture sets up between
    // them.
    blockerObject->transform().SetParent(&dialogObject->transform(), false);
    auto buttonObject = engine::GameObject::Create("BlockerButton");
    buttonObject->transform().SetParent(&blockerObject->transform(), false);
    button = buttonObject->AddComponent<RoutineHostBehaviour>();
    auto blocker = blockerObject->AddComponent<WaitBlocker>();
    // Must come before the step below, so that the blocker has its button when it starts.
    blocker->SetBlockerButton(button);
    frames.Step();  // Start
    return blocker;
  }
  // Each stakeholder gets an object of its own, so one can be destroyed without touching the
  // others.
  engine::Ref<engine::Component> Stakeholder(const char* name) {
    return engine::GameObject::Create(name)->AddComponent<RoutineHostBehaviour>();
  }
  bool buttonShown() const { return button->gameObject().activeSelf(); }

  FrameStepper frames;
  engine::Ref<FakeDialog> dialog;
  engine::Ref<RoutineHostBehaviour> button;
};

TEST_F(WaitBlockerTest, BlocksUntilTheLastStakeholderLeaves) {
  auto blocker = MakeBlocker(true);
  EXPECT_FALSE(buttonShown());
  auto a = Stakeholder("A");
  auto b = Stakeholder("B");
  WaitBlocker::RequestBlock(a);
  WaitBlocker::RequestBlock(b);
  // A repeated request from b counts once, so the count below is 2 and not 3.
  WaitBlocker::RequestBlock(b);
  EXPECT_TRUE(blocker->isBlocking());
  EXPECT_EQ(blocker->stakeholderCount(), 2u);
  EXPECT_TRUE(buttonShown());
  EXPECT_FALSE(dialog->flag) << "the back key may not close the dialog while blocked";

  WaitBlocker::RequestUnblock(a);
  EXPECT_TRUE(blocker->isBlocking());
  // Destroyed without unblocking: dropped on the blocker's next frame.
  engine::Object::Destroy(engine::Ref<engine::Object>(&b->gameObject()));
  frames.Step();
  EXPECT_TRUE(blocker->isBlocking()) << "the destroy happens at the end of that frame";
  frames.Step();
  EXPECT_FALSE(blocker->isBlocking());
  EXPECT_FALSE(buttonShown());
  EXPECT_TRUE(dialog->flag);
}

TEST_F(WaitBlockerTest, KeepsADialogThatWasNotDismissable) {
  auto blocker = MakeBlocker(false);
  auto a = Stakeholder("A");
  blocker->Block(a);
  blocker->Unblock(a);
  EXPECT_FALSE(blocker->isBlocking());
  // Unblocking puts back the value from before the block, here false; setting true would make this
  // dialog dismissable.
  EXPECT_FALSE(dialog->flag);
}

TEST_F(WaitBlockerTest, RequestsWithoutABlockerOrStakeholderDoNothing) {
  auto a = Stakeholder("A");
  WaitBlocker::RequestBlock(a);  // no blocker anywhere
  EXPECT_FALSE(WaitBlocker::Current());
  auto blocker = MakeBlocker(true);
  WaitBlocker::RequestBlock(nullptr);
  EXPECT_FALSE(blocker->isBlocking());
  // The current blocker is the last started one that is active and enabled.
  auto second = MakeBlocker(true);
  EXPECT_EQ(WaitBlocker::Current(), second);
  // With the later blocker disabled the earlier one is current again, so the request from a
  // reaches that one alone.
  second->SetEnabled(false);
  EXPECT_EQ(WaitBlocker::Current(), blocker);
  WaitBlocker::RequestBlock(a);
  EXPECT_TRUE(blocker->isBlocking());
  EXPECT_FALSE(second->isBlocking());
}

}  // namespace
