/*
 * Steps the countdown in exact quarter seconds and checks what it fires, in which order, and the
 * ring, pulse and choice state in between. TimerWorld replaces the press, the report and the
 * reaction with entries in one trace, so a comparison of the trace also proves that nothing fired
 * twice. Activate itself consumes the first quarter second, which the step counts in the tests
 * take into account.
 */
#include "battle/scene/TurnProgressBar.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Corvane {
namespace {

// A quarter second: below the engine's cap on one frame's time step.
constexpr float kStep = 0.25f;

// A timer with both rings, stepped in quarter seconds, that records what it
// fires instead of pressing, reporting and playing reactions.
struct TimerWorld {
  ::Corvane::Test::Stage stage;
  engine::Ref<TurnProgressBar> bar;
  std::vector<std::string> trace;

  TimerWorld() {
    // One frame has to run before Activate, whose immediate first step subtracts the current
    // frame's time: this makes that step a quarter second as well.
    stage.Frame(kStep);
    bar = engine::GameObject::Create("Timer")->AddComponent<TurnProgressBar>();
    // An override of 0 keeps the preferences' buffer out of the thresholds, so urgency starts
    // exactly at the value given to Activate.
    bar->TimerBufferOverride = 0.0f;
    for (auto* ring : {&bar->_friendlyTimerMesh, &bar->_opponentTimerMesh}) {
      *ring = engine::GameObject::Create("Ring")->AddComponent<engine::MeshRenderer>();
      (*ring)->SetSharedMaterial(engine::DataAsset::CreateInstance<engine::Material>());
    }
    // The callbacks hold this object's address, so a TimerWorld must stay where it was built while
    // its bar runs.
    bar->OnLocalTimeOut = [this] { trace.push_back("press"); };
    bar->OnUserTimeout = [this] { trace.push_back("UserTimeoutRequest"); };
    bar->OnUrgentSound = [this](bool friendly) { trace.push_back(friendly ? "Urgency" : "OpponentUrgency"); };
  }
  void Steps(int n) { stage.Frames(n, kStep); }
};

TEST(TurnProgressBarTest, UrgencyFillsTheRingPulsesOnceASecondAndTheLocalTimeOutPressesOnce) {
  TimerWorld t;
  t.bar->UrgentPulseStartCountdown = 2;
  t.bar->Activate(nullptr, 6.0f, 4.0f, true);  // the first step runs at once: 5.75 left
  t.Steps(7);                                  // 4.0 left
  EXPECT_TRUE(t.bar->AlreadyTriggeredUrgency);
  EXPECT_EQ(t.trace, std::vector<std::string>{"Urgency"});
  EXPECT_TRUE(t.bar->_friendlyTimerMesh->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(t.bar->RingCutoff(true), 0.0f);
  t.Steps(8);  // 2.0 left
  EXPECT_FLOAT_EQ(t.bar->RingCutoff(true), 0.5f);
  EXPECT_EQ(t.bar->UrgentPulsesLeft(), 2);
  t.Steps(1);  // 1.75 left: below 2
  EXPECT_EQ(t.bar->UrgentPulsesLeft(), 1);
  t.Steps(3);
  EXPECT_EQ(t.bar->UrgentPulsesLeft(), 1) << "1.0 left is not below 1";
  t.Steps(1);  // 0.75 left
  EXPECT_EQ(t.bar->UrgentPulsesLeft(), 0);
  // Three steps bring 0.75 to 0; the fourth finds no time left, presses and resets.
  t.Steps(4);
  EXPECT_EQ(t.trace, (std::vector<std::string>{"Urgency", "press"})) << "pressed once, no choice open";
  EXPECT_FALSE(t.bar->Running());
  EXPECT_FALSE(t.bar->AlreadyTriggeredUrgency) << "reset at the end";
  EXPECT_FLOAT_EQ(t.bar->RingCutoff(true), 1.0f);
}

TEST(TurnProgressBarTest, TheOpponentsTimeOutNeitherPressesNorReports) {
  TimerWorld t;
  t.bar->Activate(nullptr, 2.0f, 1.0f, false);
  t.bar->StartUserChoice(10.0f);
  // The choice opened with 8.25 seconds of extra time, yet 3 seconds are enough for the routine to
  // end, because the opponent's branch leaves before the wait.
  t.Steps(12);
  EXPECT_EQ(t.trace, std::vector<std::string>{"OpponentUrgency"});
  EXPECT_FALSE(t.bar->Running());
}

TEST(TurnProgressBarTest, AChoiceGetsItsExtraTimeOnceAndReportsOnlyIfStillOpen) {
  {
    SCOPED_TRACE("a shorter choice grants nothing; a later one in the turn still can");
    TimerWorld t;
    t.bar->Activate(nullptr, 10.0f, 1.0f, true);
    t.bar->StartUserChoice(2.0f);
    EXPECT_FLOAT_EQ(t.bar->TimeToAddToEnd(), 0.0f);
    t.bar->EndUserChoice();
    t.bar->StartUserChoice(12.0f);
    // The first step left 9.75 seconds, so the grant is 2.25.
    EXPECT_FLOAT_EQ(t.bar->TimeToAddToEnd(), 12.0f - t.bar->TurnTimeLeft());
    EXPECT_TRUE(t.bar->TimerExtended());
    // Closing the choice does not clear TimerExtended; that waits for the reset, so the next
    // choice is refused although none is open.
    t.bar->EndUserChoice();
    t.bar->StartUserChoice(30.0f);
    EXPECT_FALSE(t.bar->UserChoiceOpen()) << "extra time was granted this turn already";
  }
  {
    SCOPED_TRACE("the button is pressed at once, the extra time runs, then the open choice times out");
    TimerWorld t;
    t.bar->Activate(nullptr, 1.0f, 0.0f, true);  // 0.75 left
    t.bar->StartUserChoice(2.5f);                // 1.75 seconds more
    t.Steps(4);
    // A threshold of 0 turns urgent in the last frame, at 0 left.
    EXPECT_EQ(t.trace, (std::vector<std::string>{"Urgency", "press"}));
    // The frame of the press already took the first quarter of the 1.75 seconds, leaving 1.5; five
    // more steps leave 0.25. Of the two steps after that, one reaches 0 and the next one reports.
    t.Steps(5);
    EXPECT_EQ(t.trace.size(), 2u) << "extra time still running";
    t.Steps(2);
    EXPECT_EQ(t.trace, (std::vector<std::string>{"Urgency", "press", "UserTimeoutRequest"}));
  }
  {
    SCOPED_TRACE("a choice closed during the extra time is not reported");
    TimerWorld t;
    t.bar->Activate(nullptr, 1.0f, 0.0f, true);
    t.bar->StartUserChoice(2.5f);
    t.Steps(4);
    t.bar->EndUserChoice();
    // With the extra time zeroed by EndUserChoice, the first of these steps leaves the wait and
    // finds no open choice.
    t.Steps(8);
    EXPECT_EQ(t.trace, (std::vector<std::string>{"Urgency", "press"}));
  }
  {
    SCOPED_TRACE("no time left: ignored");
    TimerWorld t;
    t.bar->StartUserChoice(5.0f);
    EXPECT_FALSE(t.bar->UserChoiceOpen());
  }
}

TEST(TurnProgressBarTest, AddedTimeKeepsTheRingsFillDuringUrgencyAndNeverDividesByZero) {
  TimerWorld t;
  t.bar->Activate(nullptr, 4.25f, 4.0f, true);  // 4.0 left: urgent, fill 0
  t.Steps(8);                                   // 2.0 left, cutoff 0.5
  t.bar->AddTimeDynamically(2.0f);              // 4 of 8 urgent seconds
  EXPECT_FLOAT_EQ(t.bar->CalculatedUrgentTime(), 8.0f);
  // The fill is worked out from the two values because the ring's own cutoff is written only on
  // the routine's next step.
  EXPECT_FLOAT_EQ(1.0f - t.bar->TurnTimeLeft() / t.bar->CalculatedUrgentTime(), 0.5f);

  TimerWorld early;
  early.bar->Activate(nullptr, 20.0f, 4.0f, true);
  early.bar->AddTimeDynamically(5.0f);
  EXPECT_FLOAT_EQ(early.bar->CalculatedUrgentTime(), 4.0f) << "before urgency only the count grows";

  TimerWorld zero;
  zero.bar->Activate(nullptr, 0.25f, 0.0f, true);  // 0 left, threshold 0
  // Both divisors of the rescaling are 0 here, so the threshold has to stay as it is and only the
  // time grows to 3.
  zero.bar->AddTimeDynamically(3.0f);
  EXPECT_FLOAT_EQ(zero.bar->CalculatedUrgentTime(), 0.0f);
  EXPECT_TRUE(std::isfinite(zero.bar->TurnTimeLeft()));
}

TEST(TurnProgressBarTest, ABufferStartsUrgencyEarlyWithTheRingBelowZero) {
  TimerWorld t;
  t.bar->TimerBufferOverride = 1.0f;
  t.bar->Activate(nullptr, 5.0f, 3.0f, true);  // 4.75 left
  t.Steps(3);                                  // 4.0: within 3 + 1
  EXPECT_TRUE(t.bar->AlreadyTriggeredUrgency);
  // The cutoff is 1 - 4 / 3, about -0.33, and reaches 0 only when 3 seconds are left.
  EXPECT_LT(t.bar->RingCutoff(true), 0.0f);
}

}  // namespace
}  // namespace Corvane
