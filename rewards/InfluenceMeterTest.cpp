/*
 * Runs the meter's routines frame by frame against the scripted gateway and a dialog stack,
 * checking what the meter shows and how long each step takes. SetUp builds the meter and its
 * surroundings anew for each test. A test prepares replies with SetInfluence and SetWRBucks,
 * starts a routine with Run and steps frames until a condition holds or the routine has ended.
 * Time checks allow 0.03 seconds, since time passes in whole frames.
 */
#include "rewards/InfluenceMeter.h"

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "common/UIPreferences.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/routine/RoutineHandle.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "rewards/InfluenceDetailsDialog.h"
#include "rewards/InfluenceViewModel.h"
#include "rewards/InventoryViewModel.h"
#include "rewards/MetaTestSupport.h"
#include "rewards/RewardsDialog.h"
#include "ui/DialogRoot.h"
#include "ui/DialogTestSupport.h"

namespace Corvane::Test {
namespace {

using gateway::ScriptedReply;
namespace json = boost::json;

// The meter's view models against the local gateway, the application's
// dialog stack with a rewards dialog and an explanation dialog, and one
// meter: fill image, earned-points text, count text, glow, no animator.
class InfluenceMeterTest : public MetaTest {
 protected:
  void SetUp() override {
    MetaTest::SetUp();
    engine::Ref<engine::GameObject> rootTemplate = DialogContentTemplate("DialogRoot");
    stack = engine::Instantiate(*DialogContentTemplate("DialogStack"))->GetComponent<Tolvar::DialogStack>();
    ASSERT_TRUE(stack);
    stack->_dialogRootTemplate = rootTemplate->GetComponent<Tolvar::DialogRoot>();
    // The stack has to be on the application, because the meter's dialogs are shown there and not
    // on a stack passed to them.
    h.App()->DialogStack = stack;

    inventory = Add<InventoryViewModel>();
    influence = Add<InfluenceViewModel>();
    influence->_rewardsDialogPrefab = DialogTemplate<RewardsDialog>("RewardsDialog");
    uiPrefs = engine::DataAsset::CreateInstance<UIPreferences>();
    // Well above the 0.03 seconds of tolerance, so a missing wait after the fill would be noticed.
    uiPrefs->WaitTimeAfterInfluenceFillFinished = 0.5f;

    engine::Ref<engine::GameObject> g = engine::GameObject::Create("InfluenceMeter");
    g->AddComponent<engine::RectTransform>();
    meter = g->AddComponent<InfluenceMeter>();
    meter->_influenceMeter = Child(*g, "Fill")->AddComponent<engine::Image>();
    meter->_influenceText = Child(*g, "Earned")->AddComponent<engine::Text>();
    // Hidden here, so a text found active later was switched on by a fill.
    meter->_influenceText->gameObject().SetActive(false);
    meter->_influenceWRBuckCount = Child(*g, "Count")->AddComponent<engine::Text>();
    meter->_glow = Child(*g, "Glow");
    meter->_glow->SetActive(false);
    meter->_influenceDetailsDialog = DialogTemplate<InfluenceDetailsDialog>("InfluenceDetailsDialog");
    meter->_influenceMeter->SetFillAmount(0.0f);
    // Set before the meter's first frame: LoadPreferences takes the application's preferences only
    // while this is null.
    meter->_uiPrefs = uiPrefs;
    Frame();
  }

  template <class T>
  engine::Ref<T> DialogTemplate(const std::string& name) {
    engine::Ref<engine::GameObject> root = engine::Template::NewRoot(name);
    root->AddComponent<engine::RectTransform>()->SetSizeDelta({600, 400});
    return root->AddComponent<T>();
  }
  static engine::Ref<engine::GameObject> Child(engine::GameObject& parent, const std::string& name) {
    engine::Ref<engine::GameObject> child = engine::GameObject::Create(name);
    child->AddComponent<engine::RectTransform>();
    child->transform().SetParent(&parent.transform(), false);
    return child;
  }
  // Runs one of the meter's routines on the application object, as a
  // reward screen runs it on itself.
  engine::RoutineHandle Run(engine::Routine routine) { return h.App()->StartCoroutine(std::move(routine)); }
  bool Ended(const engine::RoutineHandle& routine) {
    return RunUntil([&] { return !routine.running(); });
  }
  // The view model keeps its request, so without the invalidation the meter would go on getting
  // the reply from before.
  void SetInfluence(const char* reply) {
    store.Set("influence", json::parse(reply));
    influence->InvalidateInfluence();
  }
  // Replaces one field and writes the whole object back, so the wallet's other fields keep their
  // values; then the kept wallet request is dropped for the same reason as above.
  void SetWRBucks(int32_t count) {
    auto wallet = store.Get("wallet").as_object();
    wallet["wrBucks"] = count;
    store.Set("wallet", wallet);
    inventory->InvalidatePlayerInventory();
  }
  float Fill() const { return meter->_influenceMeter->fillAmount(); }
  std::string Count() const { return meter->_influenceWRBuckCount->text(); }
  // Null when the stack is empty, and also when the top dialog is of another type.
  engine::Ref<RewardsDialog> OpenRewards() const {
    return stack->TopDialog() ? stack->TopDialog().as<RewardsDialog>() : engine::Ref<RewardsDialog>();
  }

  engine::Ref<Tolvar::DialogStack> stack;
  engine::Ref<InventoryViewModel> inventory;
  engine::Ref<InfluenceViewModel> influence;
  engine::Ref<UIPreferences> uiPrefs;
  engine::Ref<InfluenceMeter> meter;
};

TEST_F(InfluenceMeterTest, AFillAnimatesToTheProgressRewritesTheCountAndWaitsAndShowsOnlyPointsEarned) {
  SetInfluence(R"({"progress":0.4})");
  SetWRBucks(3);
  struct Case {
    int32_t earned;
    bool textShown;
    std::string text;
  };
  // The meter writes the text only for more than 0 points: 0 leaves it empty and hidden, 7 gives
  // "+7".
  for (const Case& c : std::vector<Case>{{0, false, ""}, {7, true, "+7"}}) {
    SCOPED_TRACE(c.earned);
    // Both cases share one meter, so the fill and the text are put back; otherwise the second case
    // would start at 0.4 and its first check would hold before anything had run.
    meter->_influenceMeter->SetFillAmount(0.1f);
    meter->_influenceText->SetText("");
    meter->SetTextActive(false);
    engine::RoutineHandle fill = Run(meter->FillInfluenceMeter(c.earned));
    ASSERT_TRUE(RunUntil([&] { return Fill() >= 0.4f; }));
    EXPECT_EQ(meter->_influenceText->gameObject().activeSelf(), c.textShown);
    EXPECT_EQ(meter->_influenceText->text(), c.text);
    // Taken when the fill arrives, so the time measured from here is the wait and not the
    // animation.
    const float filledAt = engine::Time::time;
    ASSERT_TRUE(Ended(fill));
    EXPECT_GE(engine::Time::time - filledAt, 0.5f - 0.03f) << "the configured wait after the fill";
    EXPECT_FLOAT_EQ(Fill(), 0.4f);
    EXPECT_EQ(Count(), "3");
    EXPECT_EQ(meter->LastSetWRBucks(), 3);
    EXPECT_EQ(stack->Count(), 0) << "no meter filled up: no dialog";
    EXPECT_FALSE(meter->_glow->activeSelf());
  }
}

TEST_F(InfluenceMeterTest, AFullMeterShowsTheCountPlusOneOpensItsRewardsAndWaitsForTheDialogToGo) {
  SetWRBucks(1);
  // The provisional count builds on the last one read. Without this step it would be 0 + 1 and
  // show "1" instead of "2".
  engine::RoutineHandle init = Run(meter->SetWRBuckText());
  ASSERT_TRUE(Ended(init));
  ASSERT_EQ(Count(), "1");
  // Two rewards in one reply, at a progress of 0.1: the fill stops at 0.1, yet the list alone
  // makes the reply count as a completed meter.
  SetInfluence(
      R"({"progress":0.1,"lockerItems":[{"lockerId":"i-1","sku":{"SkuId":"a"}},{"lockerId":"i-2","sku":{"SkuId":"b"}}]})");

  engine::RoutineHandle fill = Run(meter->FillInfluenceMeter(5));
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(OpenRewards()); }));
  engine::Ref<RewardsDialog> dialog = OpenRewards();
  EXPECT_EQ(Count(), "2") << "one more hero currency before the wallet says so";
  EXPECT_TRUE(meter->_glow->activeSelf());
  std::vector<std::string> ids;
  for (const LockerItem& item : dialog->LockerItems()) ids.push_back(item.LockerId);
  EXPECT_EQ(ids, (std::vector<std::string>{"i-1", "i-2"})) << "the rewards of the reply it animated";
  EXPECT_EQ(dialog->Source(), GameConstants::RewardSource::None);

  // The wallet already says 6 from here on, but the meter stays at "2", as it reads the wallet
  // again only after its dialog is gone.
  SetWRBucks(6);  // the dialog's claims change the wallet
  Pass(1.0f, 0.05f);
  EXPECT_TRUE(fill.running()) << "it waits while the dialog is open";
  EXPECT_EQ(Count(), "2");
  dialog->Dismiss();
  ASSERT_TRUE(Ended(fill));
  // The reference turns null once the dialog is destroyed, which is the same condition the meter's
  // own loop waits for.
  EXPECT_FALSE(dialog) << "closed and gone";
  EXPECT_EQ(Count(), "6") << "read from the wallet after the dialog";
}

TEST_F(InfluenceMeterTest, AMeterWithAnAnimatorPlaysCompleteAndWaitsItsDelayBeforeTheRewards) {
  std::string error;
  // The controller has the trigger and a single state. No transition uses the trigger up, so it
  // can still be read as set after the fill.
  auto controller = engine::RuntimeAnimatorController::Parse(
      R"({"parameters": [{"name": "Complete", "type": "Trigger"}], "clips": [{"name": "Idle", "length": 1}],)"
      R"( "layers": [{"name": "Base Layer", "states": [{"name": "Idle", "clip": "Idle"}]}]})",
      "Meter", &error);
  ASSERT_TRUE(controller) << error;
  struct Case {
    bool animator;
    float delay;  // between the end of the fill and the dialog
  };
  // Without an animator the meter skips the trigger and the delay together, so the dialog follows
  // the fill directly. With one it waits the 1.5 seconds given here instead of the default 2.
  for (const Case& c : std::vector<Case>{{false, 0.0f}, {true, 1.5f}}) {
    SCOPED_TRACE(c.animator);
    engine::Ref<engine::Animator> animator;
    if (c.animator) {
      animator = meter->gameObject().AddComponent<engine::Animator>();
      animator->SetRuntimeAnimatorController(controller);
      meter->_influenceAnimator = animator;
      meter->_completedAnimationDelay = c.delay;
      Frame();  // the meter's start: the trigger's id
    }
    // Back to empty, or the second case would find the first one's 0.3 and take filledAt before
    // its fill had run.
    meter->_influenceMeter->SetFillAmount(0.0f);
    SetInfluence(R"({"progress":0.3,"lockerItems":[{"lockerId":"i-1","sku":{"SkuId":"a"}}]})");
    engine::RoutineHandle fill = Run(meter->FillInfluenceMeter(0));
    ASSERT_TRUE(RunUntil([&] { return Fill() >= 0.3f; }));
    const float filledAt = engine::Time::time;
    if (animator) {
      EXPECT_TRUE(animator->GetBool("Complete")) << "the trigger fires when the fill ends";
    }
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(OpenRewards()); }));
    EXPECT_NEAR(engine::Time::time - filledAt, c.delay, 0.03f);
    // Closing the dialog lets the fill end and empties the stack, so the next case cannot mistake
    // this dialog for its own.
    OpenRewards()->Dismiss();
    ASSERT_TRUE(Ended(fill));
  }
}

TEST_F(InfluenceMeterTest, FailedRequestsLeaveTheMeterAndTheCountAsTheyAre) {
  // The fill and the count start from values set by hand, so a write by the meter would show as a
  // change.
  meter->_influenceMeter->SetFillAmount(0.3f);
  meter->_influenceWRBuckCount->SetText("9");
  store.FailNext("influence", ScriptedReply::Text("down", 500));
  // Makes sure that Initialize asks the gateway and meets the scripted failure rather than a kept
  // reply.
  influence->InvalidateInfluence();
  engine::RoutineHandle init = Run(meter->Initialize());
  ASSERT_TRUE(Ended(init));
  EXPECT_FLOAT_EQ(Fill(), 0.3f);

  // No invalidation this time: the view model replaces a faulted request at the next ask, and the
  // new request takes this second failure.
  store.FailNext("influence", ScriptedReply::Text("down", 500));
  engine::RoutineHandle fill = Run(meter->FillInfluenceMeter(4));
  ASSERT_TRUE(Ended(fill));
  EXPECT_FLOAT_EQ(Fill(), 0.3f) << "nothing animated";
  // The points text stays hidden although 4 points were earned, because the meter looks at the
  // fault before it writes the text.
  EXPECT_FALSE(meter->_influenceText->gameObject().activeSelf());
  EXPECT_EQ(Count(), "9");

  store.FailNext("player", ScriptedReply::Text("down", 500));
  inventory->InvalidatePlayerInventory();
  engine::RoutineHandle count = Run(meter->SetWRBuckText());
  ASSERT_TRUE(Ended(count));
  EXPECT_EQ(Count(), "9") << "a faulted wallet leaves the count";
}

TEST_F(InfluenceMeterTest, InitAndActivatePlacesTheMeterAtTheProgressAndShowsIt) {
  SetInfluence(R"({"progress":0.65})");
  SetWRBucks(4);
  engine::Ref<engine::GameObject> host = engine::GameObject::Create("Host");
  engine::Ref<engine::RectTransform> hostRect = host->AddComponent<engine::RectTransform>();
  // Inactive beforehand, so the active state checked below is the work of InitAndActivate.
  meter->gameObject().SetActive(false);
  engine::RoutineHandle place = Run(meter->InitAndActivate(hostRect, 1.25f));
  ASSERT_TRUE(Ended(place));
  EXPECT_TRUE(meter->gameObject().activeSelf());
  EXPECT_EQ(meter->transform().parent(), &host->transform());
  EXPECT_FLOAT_EQ(meter->transform().localScale().x, 1.25f);
  EXPECT_FLOAT_EQ(meter->transform().localScale().z, 1.25f);
  EXPECT_FLOAT_EQ(Fill(), 0.65f) << "set at once";
  EXPECT_EQ(Count(), "4");
}

TEST_F(InfluenceMeterTest, FillsRunAtTheirSpeedAndAFillToTheTopLightsTheGlow) {
  struct Case {
    float speed;
    float seconds;  // until the end value is reached
  };
  // The time depends on the speed alone, not on the distance of 0.6: speed 2 takes 1 / 2 = 0.5
  // seconds and speed 0.5 takes 2. Speed 0 sets the end value without waiting for a frame.
  for (const Case& c : std::vector<Case>{{2.0f, 0.5f}, {0.5f, 2.0f}, {0.0f, 0.0f}}) {
    SCOPED_TRACE(c.speed);
    meter->fillSpeed = c.speed;
    meter->_influenceMeter->SetFillAmount(0.2f);
    const float start = engine::Time::time;
    engine::RoutineHandle fill = Run(meter->FillAmountUp(0.8f));
    ASSERT_TRUE(Ended(fill));
    EXPECT_NEAR(engine::Time::time - start, c.seconds, 0.03f);
    EXPECT_FLOAT_EQ(Fill(), 0.8f);
  }
  // The fill stands at 0.8 after the last case; at speed 4 the way to 1 takes a quarter of a
  // second.
  meter->fillSpeed = 4.0f;
  engine::RoutineHandle top = Run(meter->FillInfluenceMeterToTop());
  ASSERT_TRUE(RunUntil([&] { return Fill() >= 1.0f; }));
  // Nothing is waited for between the end of the fill and the glow, so it is already lit when the
  // fill is seen at 1.
  EXPECT_TRUE(meter->_glow->activeSelf());
  EXPECT_TRUE(top.running()) << "then the wait after the fill";
  ASSERT_TRUE(Ended(top));
}

TEST_F(InfluenceMeterTest, TheExplanationOpensFromTheMeterOnlyOutsideTheTutorial) {
  meter->InfluenceInspect();
  ASSERT_EQ(stack->Count(), 1) << "no tutorial on the application: nothing holds it back";
  // Emptied, so that a count of 0 below means the tutorial kept the dialog closed.
  stack->Clear();
  Frame();
  engine::Ref<RecordingMetaNue> nue = InstallTutorial();
  nue->completedNue = false;
  meter->InfluenceInspect();
  EXPECT_EQ(stack->Count(), 0) << "during the tutorial";
  nue->completedNue = true;
  meter->InfluenceInspect();
  ASSERT_EQ(stack->Count(), 1);
  EXPECT_TRUE(stack->TopDialog().as<InfluenceDetailsDialog>());

  // The null returned here is what lets a fill without a rewards dialog go on instead of waiting.
  influence->_rewardsDialogPrefab = {};
  EXPECT_FALSE(influence->ShowRewards({LockerItem{"x", {}}})) << "no template: none, and an error line";
}

}  // namespace
}  // namespace Corvane::Test
