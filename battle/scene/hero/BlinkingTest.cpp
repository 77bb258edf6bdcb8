/*
 * Runs Blinking on a small face mesh inside a test stage, advancing frames of a fixed length and
 * reading the resulting weights back from the renderer. The fixture's Make builds the face and
 * must come first in each test; RunBlink then plays a started blink to its end. Seeding the random
 * source makes speeds and waits repeatable.
 */
#include "battle/scene/hero/Blinking.h"

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/math/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Corvane {
namespace {

// A face with the blink shapes (and, when asked, the wide ones) and its
// blinking, before the first frame.
class BlinkFace : public ::testing::Test {
 protected:
  void Make(bool withWide, int seed = 7) {
    engine::Random::InitState(seed);
    auto mesh = engine::Mesh::Create("head");
    // Takes index 0, so the left blink shape sits at 1 and a correct lookup differs from a default
    // of 0.
    mesh->AddBlendShape("BlendShapeHead.Smile");
    mesh->AddBlendShape(Blinking::LeftBlinkShape);
    mesh->AddBlendShape(Blinking::RightBlinkShape);
    if (withWide) {
      mesh->AddBlendShape(Blinking::LeftWideShape);
      mesh->AddBlendShape(Blinking::RightWideShape);
    }
    auto go = engine::GameObject::Create("face");
    // Kept inactive while it is assembled, so that Awake looks up the shapes only after
    // _faceRenderer has been set.
    go->SetActive(false);
    face_ = go->AddComponent<engine::SkinnedMeshRenderer>();
    face_->SetSharedMesh(mesh);
    blink_ = go->AddComponent<Blinking>();
    blink_->_faceRenderer = face_;
    go->SetActive(true);
  }
  float Left() const { return face_->GetBlendShapeWeight(Blinking::LeftBlinkShape) / 100.0f; }
  // Frames of dt until the blink ends (or maxFrames), recording the largest left amount.
  int RunBlink(float dt, float& peak, int maxFrames = 500) {
    peak = 0.0f;
    int n = 0;
    // The frame limit turns a blink that never ends into a failed expectation instead of a hang.
    while (blink_->IsBlinking() && n < maxFrames) {
      stage_.Frame(dt);
      peak = std::max(peak, Left());
      ++n;
    }
    return n;
  }

  Corvane::Test::Stage stage_;
  engine::Ref<engine::SkinnedMeshRenderer> face_;
  engine::Ref<Blinking> blink_;
};

TEST_F(BlinkFace, AFaceWithoutWideShapesStillBlinksAndWritesNothingForThem) {
  Make(false);
  EXPECT_EQ(blink_->LeftEyeWideIndex(), -1);
  EXPECT_EQ(blink_->LeftEyeBlinkIndex(), 1);
  stage_.log().ClearConsole();
  blink_->PerformBlinking();
  float peak = 0.0f;
  RunBlink(0.01f, peak);
  EXPECT_FLOAT_EQ(peak, 1.0f);
  EXPECT_FLOAT_EQ(Left(), 0.0f);
  EXPECT_FALSE(blink_->IsBlinking());
  EXPECT_EQ(stage_.log().Console(engine::LogType::Error), std::vector<std::string>{})
      << "no write to a missing shape";
}

TEST_F(BlinkFace, AFullCloseTakesBetweenATenthAndAQuarterSecond) {
  for (int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
    SCOPED_TRACE(seed);
    Make(true, seed);
    blink_->PerformBlinking();
    int frames = 0;
    while (Left() < 1.0f && frames < 400) {
      stage_.Frame(0.001f);
      ++frames;
    }
    // Speed 4..10 per second; one step may come from the start call.
    EXPECT_GE(frames, 99) << "at least 0.1 s";
    // At the slowest speed, 4 per second, a frame adds 0.004 and closing takes 250 frames; at 10
    // per second it takes 100. Each bound leaves one frame of slack.
    EXPECT_LE(frames, 251) << "at most 0.25 s";
  }
}

TEST_F(BlinkFace, HalfClosedLidsCloseFullyAndReopenToHalf) {
  Make(true);
  // Set before the blink starts, because it records these weights as the position to return to: 50
  // is read as 0.5.
  face_->SetBlendShapeWeight(Blinking::LeftBlinkShape, 50.0f);
  face_->SetBlendShapeWeight(Blinking::RightBlinkShape, 50.0f);
  face_->SetBlendShapeWeight(Blinking::LeftWideShape, 30.0f);
  blink_->PerformBlinking();
  float peak = 0.0f;
  // A frame moves a lid by at most 0.1, so from 0.5 the blink is still closing when the wide shape
  // is checked.
  stage_.Frame(0.01f);
  EXPECT_FLOAT_EQ(face_->GetBlendShapeWeight(Blinking::LeftWideShape), 0.0f)
      << "wide shapes rest during a blink";
  RunBlink(0.01f, peak);
  EXPECT_FLOAT_EQ(peak, 1.0f);
  EXPECT_FLOAT_EQ(Left(), 0.5f);
  EXPECT_FLOAT_EQ(face_->GetBlendShapeWeight(Blinking::LeftWideShape), 30.0f);
}

TEST_F(BlinkFace, SchedulingBlinksEveryFewSecondsOnlyWhileActive) {
  Make(true);
  int blinks = 0;
  bool was = false;
  auto count = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      stage_.Frame(0.05f);
      // Counts only the change from resting to blinking, so a blink that spans several frames
      // counts once.
      if (blink_->IsBlinking() && !was) ++blinks;
      was = blink_->IsBlinking();
    }
  };
  count(200);
  EXPECT_EQ(blinks, 0) << "no blink before ActivateBlinking";
  blink_->ActivateBlinking();
  count(400);  // 20 s: one blink within 2..5 s, then every 3..5 s
  // The longest waits put blinks at 5, 10, 15 and 20 s, which makes four; the shortest put them at
  // 2, 5, 8 and so on up to 20 s, which makes seven.
  EXPECT_GE(blinks, 4);
  EXPECT_LE(blinks, 7);
  while (!blink_->IsBlinking()) stage_.Frame(0.05f);
  // The loop above stops inside a blink, so scheduling is switched off while the lids are moving.
  blink_->DeactivateBlinking();
  EXPECT_FALSE(blink_->IsBlinkingActive());
  float peak = 0.0f;
  RunBlink(0.01f, peak);
  EXPECT_FLOAT_EQ(Left(), 0.0f) << "the blink in progress finishes";
  blinks = 0;
  count(400);
  EXPECT_EQ(blinks, 0);
}

}  // namespace
}  // namespace Corvane
