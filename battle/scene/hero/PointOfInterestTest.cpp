/*
 * Drives a point of interest through simulated half-second frames and checks it from two sides.
 * Levels samples what a per-frame reader would see, while raised_ records the level at each
 * valueChanged, so a step missed by the samples still shows up there. The last test adds a
 * character brain as a second subscriber next to the fixture's own recorder.
 */
#include "battle/scene/hero/PointOfInterest.h"

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "battle/scene/character/CharacterBehaviour.h"
#include "engine/routine/Waits.h"

namespace Corvane {
namespace {

engine::Routine Forever() {
  for (;;) co_await engine::NextFrame{};
}

class Points : public ::testing::Test {
 protected:
  Points() {
    point_ = engine::GameObject::Create("card")->AddComponent<PointOfInterest>();
    point_->valueChanged.Add([this](PointOfInterest& p) { raised_.push_back(p.Level()); });
  }
  // The level after each of n frames of 0.5 s.
  std::vector<float> Levels(int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) {
      stage_.Frame(0.5f);
      out.push_back(point_->Level());
    }
    return out;
  }
  // Declared first so that it exists before the constructor body creates the point, and is
  // destroyed after point_.
  Corvane::Test::Stage stage_;
  engine::Ref<PointOfInterest> point_;
  std::vector<float> raised_;
};

TEST_F(Points, EverySetRaisesTheChangeAlsoForTheSameValue) {
  point_->SetLevel(0.7f);
  point_->SetLevel(0.7f);
  point_->SetType(PointOfInterest::LookAtType::Glance);
  // The third entry comes from SetType: the recorder stores the level whatever changed, so 0.7
  // appears again.
  EXPECT_EQ(raised_, (std::vector<float>{0.7f, 0.7f, 0.7f}));
  EXPECT_EQ(point_->Type(), PointOfInterest::LookAtType::Glance);
}

TEST_F(Points, LevelStepsRunInOrderAndTheLastLevelStays) {
  std::vector<PointOfInterest::LevelTask> list;
  list.emplace_back(1.1f, std::nullopt);
  list.emplace_back(1.0f, PointOfInterest::WaitDuration(1.0f));
  list.emplace_back(0.1f, std::nullopt);
  point_->SetLevelTaskList(std::move(list));
  EXPECT_FLOAT_EQ(point_->Level(), 1.1f) << "the first level is set at once";
  // The 1.1 step lasts one frame and is over by the first sample, so only raised_ shows it. The
  // second 0.1 is sampled to show that the level stays once the list has ended.
  EXPECT_EQ(Levels(5), (std::vector<float>{1.0f, 1.0f, 1.0f, 0.1f, 0.1f}));
  EXPECT_FALSE(point_->IsRunningLevelTasks());
  EXPECT_EQ(raised_, (std::vector<float>{1.1f, 1.0f, 0.1f}));
}

TEST_F(Points, AStepThatNeverEndsHoldsItsLevelUntilTheListIsReplaced) {
  std::vector<PointOfInterest::LevelTask> first;
  first.emplace_back(0.9f, Forever());
  first.emplace_back(0.2f, std::nullopt);
  first.emplace_back(0.3f, std::nullopt);
  point_->SetLevelTaskList(std::move(first));
  EXPECT_EQ(Levels(4), (std::vector<float>(4, 0.9f)));
  std::vector<PointOfInterest::LevelTask> second;
  second.emplace_back(0.4f, std::nullopt);
  point_->SetLevelTaskList(std::move(second));
  EXPECT_EQ(Levels(3), (std::vector<float>(3, 0.4f)));
  // Neither 0.2 nor 0.3 appears, so the replaced list was stopped inside its endless step and did
  // not move on to its later ones.
  EXPECT_EQ(raised_, (std::vector<float>{0.9f, 0.4f}));
}

// The character brain subscribes through the point's rig face and leaves
// the other subscribers alone when it lets the point go or goes itself.
TEST_F(Points, TheBrainSubscribesUntilItLetsThePointGoOrGoes) {
  auto brain = engine::GameObject::Create("hero")->AddComponent<CharacterBehaviour>();
  brain->AddPointOfInterest(point_);
  brain->AddPointOfInterest(point_);
  // One of the two is the fixture's recorder, so adding the same point twice gave the brain a
  // single subscription.
  EXPECT_EQ(point_->valueChanged.size(), 2u) << "one subscription per brain";
  EXPECT_TRUE(brain->IsValidPointOfInterest(point_));
  brain->RemovePointOfInterest(point_);
  EXPECT_EQ(point_->valueChanged.size(), 1u);
  // Subscribed again so that destroying the brain has a subscription to drop.
  brain->AddPointOfInterest(point_);
  engine::Object::DestroyImmediate(engine::Ref<engine::Object>(&brain->gameObject()));
  EXPECT_EQ(point_->valueChanged.size(), 1u);
  point_->SetLevel(0.3f);
  EXPECT_EQ(raised_, std::vector<float>{0.3f}) << "the other subscriber still hears";
}

}  // namespace
}  // namespace Corvane
