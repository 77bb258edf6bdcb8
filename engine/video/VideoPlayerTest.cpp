/*
 * Steps one player through frames of known length and checks its clock, flags and events. The
 * fixture logs events as text in the order they arrive, and tests compare or count the entries
 * after stepping. Table cases share one player, so each begins with Stop and an empty log. Results
 * are checked only after a frame step, since preparation does not complete inside the call that
 * asks for it.
 */
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include "engine/AssetBundleTestSupport.h"
#include "engine/KernelTestSupport.h"
#include "engine/Time.h"

namespace engine {
namespace {

class Video : public ::testing::Test, public test::KernelTest {
 protected:
  Video() {
    player_ = GameObject::Create("video")->AddComponent<VideoPlayer>();
    player_->loopPointReached.Add([this](VideoPlayer& p) { events_.push_back("loop@" + std::to_string(p.time())); });
    player_->prepareCompleted.Add([this](VideoPlayer&) { events_.push_back("prepared"); });
    player_->errorReceived.Add([this](VideoPlayer&, const std::string& e) { events_.push_back("error:" + e); });
  }
  Ref<VideoPlayer> player_;
  std::vector<std::string> events_;
};

TEST_F(Video, TimeAdvancesWithFrameDeltaWhilePlayingAndTheEndRaisesTheLoopPoint) {
  struct Case {
    const char* what;
    bool looping;
    float speed;
    std::vector<double> times;  // after each frame of 0.25 s, from the Play call
    bool playingAtEnd;
    size_t loopPoints;
  };
  const Case cases[] = {
      {"once", false, 1.0f, {0.0, 0.25, 0.5, 0.75, 1.0, 1.0}, false, 1},
      {"looping", true, 1.0f, {0.0, 0.25, 0.5, 0.75, 0.0, 0.25}, true, 1},
      {"twice as fast", true, 2.0f, {0.0, 0.5, 0.0, 0.5, 0.0, 0.5}, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // SetClip drops the preparation but keeps the time, so without Stop a case would begin where
    // the last one ended.
    player_->Stop();
    events_.clear();
    player_->SetClip({"intro", 1.0});
    player_->SetIsLooping(c.looping);
    player_->SetPlaybackSpeed(c.speed);
    player_->Play();
    std::vector<double> times;
    for (size_t i = 0; i < c.times.size(); ++i) {
      Frame(0.25f);
      times.push_back(player_->time());
    }
    EXPECT_EQ(times, c.times);
    EXPECT_EQ(player_->isPlaying(), c.playingAtEnd);
    EXPECT_EQ(events_.size(), 1 + c.loopPoints) << "prepared, then one loop point per pass over the end";
  }
}

TEST_F(Video, PauseKeepsTheTimeAndStopReturnsToTheStart) {
  player_->SetClip({"intro", 10.0});
  player_->Play();
  // One frame prepares and four advance: 4 x 0.25 = 1.0.
  Frames(5, 0.25f);
  EXPECT_EQ(player_->time(), 1.0);
  player_->Pause();
  EXPECT_TRUE(player_->isPaused());
  Frames(3, 0.25f);
  EXPECT_EQ(player_->time(), 1.0);
  player_->Play();
  // The pause kept the preparation, so this frame already advances.
  Frame(0.25f);
  EXPECT_EQ(player_->time(), 1.25);
  player_->SetEnabled(false);
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_FALSE(player_->isPrepared());
  EXPECT_EQ(player_->time(), 0.0);
}

TEST_F(Video, PreparingAFileCompletesInALaterFrameOrReportsWhyNot) {
  test::TempFolder folder;
  folder.Write("good.mp4", R"({"length": 12.5})");
  // The literal is split because f is a hex digit and would otherwise join the \x18 escape.
  folder.Write("real.mp4", "\x00\x00\x00\x18" "ftypmp42");
  const std::string good = (folder.path() / "good.mp4").string();
  struct Case {
    std::string url;
    std::vector<std::string> events;
    double length;
  };
  const Case cases[] = {
      {good, {"prepared"}, 12.5},
      {"file://" + good, {"prepared"}, 12.5},
      {(folder.path() / "missing.mp4").string(), {"error:cannot read file"}, 0.0},
      {(folder.path() / "real.mp4").string(), {"error:unsupported video file"}, 0.0},
      {"", {"error:no URL set"}, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    player_->Stop();
    events_.clear();
    player_->SetSource(VideoSource::Url);
    player_->SetUrl(c.url);
    player_->Prepare();
    EXPECT_FALSE(player_->isPrepared());
    EXPECT_TRUE(events_.empty()) << "never inside Prepare";
    Frame();
    EXPECT_EQ(events_, c.events);
    EXPECT_EQ(player_->length(), c.length);
    // Media with a length of 0 is refused, so a positive length stands for success.
    EXPECT_EQ(player_->isPrepared(), c.length > 0.0);
  }
}

}  // namespace
}  // namespace engine
