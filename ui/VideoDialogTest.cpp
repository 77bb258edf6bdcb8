// The tutorial video: its copy out of the package once per app version, the
// timed sounds, pause and resume, and the file chosen by the quality level.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/DynamicRefTarget.h"
#include "audio/AndroidVideoExtractor.h"
#include "audio/AudioTestSupport.h"
#include "engine/Application.h"
#include "engine/FifoTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "net/AsyncRequest.h"
#include "ui/DialogStack.h"
#include "ui/QualitySettingsDetector.h"
#include "ui/VideoDialog.h"

namespace Corvane::Test {
namespace {

namespace fs = std::filesystem;
using Audio = engine::AudioMiddleware;
using Corvane::Scripts::Video::EventTime;
using Corvane::Scripts::Video::VideoDialog;

// A file that cannot be opened gives an empty string, not an error, so a missing copy shows up in
// the tests as a content mismatch.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives each test an audio client, an extractor component and two source videos in the streaming
// directory. The extractor copies from there into the data directory, where the manifest also
// lies.
class TutorialVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(c.h.streamingDir / "Videos");
    // Both source files hold the same short text, so a fresh copy can be recognised by comparing
    // its content with this string.
    std::ofstream(c.h.streamingDir / "Videos" / "NUE_WRMontage.mp4") << R"({"length": 30.0})";
    std::ofstream(c.h.streamingDir / "Videos" / "NUE_WRMontage_HQ.mp4") << R"({"length": 30.0})";
    engine::Ref<engine::GameObject> g = engine::GameObject::Create("VideoExtractor");
    extractor = g->AddComponent<AndroidVideoExtractor>();
    engine::Ref<DynamicRefTarget> target = g->AddComponent<DynamicRefTarget>();
    target->Ref = extractor;
    c.h.Frame();
    engine::Application::SetVersion("1.0.0");
  }
  // Runs one extraction to its end; its result.
  bool Extract(const std::string& title) {
    // The request advances only when MoveNext is called, so the RunUntil predicate both drives it
    // and detects its end. A faulted request counts as a failed extraction, and its Result is then
    // not read.
    auto request = extractor->RequestVideoExtraction(title);
    EXPECT_TRUE(c.RunUntil([&] { return !request->MoveNext(); }));
    return !request->IsFaulted() && request->Result();
  }
  fs::path Manifest() const { return c.h.dataDir / "Videos" / "VideoManifest.json"; }

  AudioClient c;
  engine::Ref<AndroidVideoExtractor> extractor;
};

// Walks one data directory through a sequence of states, so the order of the steps matters: each
// block starts from the copy and the manifest left by the one before.
TEST_F(TutorialVideo, TheCopyIsMadeOncePerAppVersionAndAgainWhenItIsGone) {
  const fs::path copy = c.h.dataDir / "Videos" / "NUE_WRMontage.mp4";
  ASSERT_TRUE(Extract("NUE_WRMontage.mp4"));
  EXPECT_EQ(ReadAll(copy), R"({"length": 30.0})");
  EXPECT_EQ(ReadAll(Manifest()),
            R"({"videoEntries":[{"videoName":"NUE_WRMontage.mp4","appVersion":"1.0.0"}]})");

  fs::remove(copy);
  ASSERT_TRUE(Extract("NUE_WRMontage.mp4")) << "same version, file deleted: copied again";
  EXPECT_TRUE(fs::exists(copy));

  // The marker differs from the source text on purpose. If it is still there after Extract,
  // nothing was copied; once the version changes, the source text must be back.
  std::ofstream(copy) << "old";
  ASSERT_TRUE(Extract("NUE_WRMontage.mp4"));
  EXPECT_EQ(ReadAll(copy), "old") << "same version, file present: nothing copied";

  engine::Application::SetVersion("1.1.0");
  ASSERT_TRUE(Extract("NUE_WRMontage.mp4"));
  EXPECT_EQ(ReadAll(copy), R"({"length": 30.0})") << "a new version copies again";
  // Comparing the whole text proves that the 1.0.0 entry was replaced: a second entry for the same
  // video would make the strings differ.
  EXPECT_EQ(ReadAll(Manifest()),
            R"({"videoEntries":[{"videoName":"NUE_WRMontage.mp4","appVersion":"1.1.0"}]})");

  ASSERT_TRUE(Extract("NUE_WRMontage_HQ.mp4"));
  // Only the new entry is looked for, so the test does not fix the order of the two entries in the
  // manifest.
  EXPECT_THAT(ReadAll(Manifest()),
              ::testing::HasSubstr(R"({"videoName":"NUE_WRMontage_HQ.mp4","appVersion":"1.1.0"})"));

  // CheckManifest does more than answer: on a manifest it cannot parse it returns false and writes
  // a new one holding only the title asked for, at the current version. The entry for the HQ file
  // is therefore gone afterwards.
  std::ofstream(Manifest()) << "{not json";
  EXPECT_FALSE(extractor->CheckManifest("NUE_WRMontage.mp4")) << "an unreadable manifest counts as none";
  EXPECT_EQ(ReadAll(Manifest()),
            R"({"videoEntries":[{"videoName":"NUE_WRMontage.mp4","appVersion":"1.1.0"}]})");

  // A FIFO in its place is neither read nor written through: it is replaced.
  fs::remove(Manifest());
  // mkfifo fails if the path already exists, which is why the regular manifest is removed first.
  ASSERT_EQ(::mkfifo(Manifest().c_str(), 0600), 0);
  // Opening a FIFO normally blocks until the other end is opened too, so a plain call could hang
  // the whole test run instead of failing it.
  EXPECT_FALSE(engine::test::CallNotBlockedBy(Manifest(),
                                              [&] { return extractor->CheckManifest("NUE_WRMontage.mp4"); }));
  EXPECT_TRUE(fs::is_regular_file(Manifest()));
  EXPECT_EQ(ReadAll(Manifest()),
            R"({"videoEntries":[{"videoName":"NUE_WRMontage.mp4","appVersion":"1.1.0"}]})");

  // Neither title has a source file. Joined to the Videos directory, the second would resolve to
  // escape.mp4 directly in the data directory, so that is the path checked for absence.
  EXPECT_FALSE(Extract("missing.mp4"));
  EXPECT_FALSE(Extract("../escape.mp4"));
  EXPECT_FALSE(fs::exists(c.h.dataDir / "escape.mp4"));
}

// Follows one showing from start to end. The fields are set on the template before Show, and the
// dialog that Show returns is the one played and examined.
TEST_F(TutorialVideo, TheDialogPostsItsTimedSoundsFollowsPauseAndClosesAtTheEnd) {
  c.AddEvents({{"cue_one", 0.1f}, {"cue_two", 0.1f}});
  engine::Ref<engine::GameObject> root = engine::Template::NewRoot("VideoDialog");
  engine::Ref<VideoDialog> dialogTemplate = root->AddComponent<VideoDialog>();
  dialogTemplate->_player = root->AddComponent<engine::VideoPlayer>();
  dialogTemplate->_player->SetSource(engine::VideoSource::Url);
  dialogTemplate->_videoTitleMobileLow = "NUE_WRMontage.mp4";
  dialogTemplate->_videoTitleMobileHigh = "NUE_WRMontage_HQ.mp4";
  dialogTemplate->_audioEvents = {EventTime{"cue_one", 0, 5}, EventTime{"cue_two", 0, 10}};

  engine::Ref<VideoDialog> dialog = dialogTemplate->Show(false);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->VideoTitle(), "NUE_WRMontage.mp4") << "no quality level: the low-quality file";
  engine::RoutineHandle play = dialog->StartCoroutine(dialog->PlayVideo());
  ASSERT_TRUE(c.RunUntil([&] { return dialog->_player->isPlaying(); }));
  // Clearing the history once playback runs leaves only sounds posted from here on. The two steps
  // then bracket the first cue: silence at 4.9 s, the post by 5.1 s.
  Audio::ClearHistory();
  c.Pass(4.9f);
  EXPECT_TRUE(AudioClient::Posted().empty());
  c.Pass(0.2f);
  EXPECT_THAT(AudioClient::Posted(), ::testing::ElementsAre("cue_one")) << "5 s after playback starts";

  // Paused for 2 s: the video and the audio layer stand still, then go on.
  const double at = dialog->_player->time();
  engine::Engine::current()->SetApplicationPause(true);
  EXPECT_TRUE(Audio::IsSuspended());
  c.Pass(2.0f);
  engine::Engine::current()->SetApplicationPause(false);
  EXPECT_FALSE(Audio::IsSuspended());
  EXPECT_NEAR(dialog->_player->time(), at, 1e-6);

  c.Pass(9.0f);
  EXPECT_THAT(AudioClient::Posted(), ::testing::ElementsAre("cue_one", "cue_two")) << "10 s after the first";
  // The routine ends only after playback does. The third event is not among the cues given to the
  // template, so it comes from the dialog itself and marks the end of a video that really played.
  ASSERT_TRUE(c.RunUntil([&] { return !play.running(); }));
  EXPECT_THAT(AudioClient::Posted(),
              ::testing::ElementsAre("cue_one", "cue_two", "NUE_MontageCinematic_stop"));
  // The reference turns false once the dialog object is destroyed, so the check accepts both a
  // closed dialog and one that no longer exists.
  EXPECT_FALSE(dialog && dialog->IsOpen()) << "closed (and gone) at the end";
  // Nothing in this test calls Extract, so the copy can only have been made on behalf of
  // PlayVideo.
  EXPECT_TRUE(fs::exists(c.h.dataDir / "Videos" / "NUE_WRMontage.mp4")) << "played from its copy";
}

// The title is worked out at each call: the same dialog answers differently as soon as the
// detector's level changes. Only the two highest levels choose the high file; Invalid falls back
// to the low one.
TEST_F(TutorialVideo, TheQualityLevelChoosesTheFile) {
  engine::Ref<engine::GameObject> root = engine::Template::NewRoot("VideoDialog");
  engine::Ref<VideoDialog> d = root->AddComponent<VideoDialog>();
  d->_videoTitleMobileLow = "low.mp4";
  d->_videoTitleMobileHigh = "high.mp4";
  using L = QualitySettingsDetector::QualitySettingLevel;
  engine::Ref<QualitySettingsDetector> detector =
      engine::GameObject::Create("Quality")->AddComponent<QualitySettingsDetector>();
  c.h.App()->QualitySettingsDetector = detector;
  for (const auto& [level, file] : std::vector<std::pair<L, const char*>>{{L::VeryLowQuality, "low.mp4"},
                                                                          {L::LowQuality, "low.mp4"},
                                                                          {L::StandardQuality, "low.mp4"},
                                                                          {L::HighQuality, "high.mp4"},
                                                                          {L::VeryHighQuality, "high.mp4"},
                                                                          {L::Invalid, "low.mp4"}}) {
    detector->CurrentQualitySettingLevel = level;
    EXPECT_EQ(d->VideoTitle(), file) << static_cast<int>(level);
  }
}

// No source named absent.mp4 exists, so the copy fails. PlayVideo must still run to its end and
// close the dialog, not wait for a playback that never starts.
TEST_F(TutorialVideo, AVideoThatCannotBeCopiedClosesTheDialogWithoutPlaying) {
  engine::Ref<engine::GameObject> root = engine::Template::NewRoot("VideoDialog");
  engine::Ref<VideoDialog> dialogTemplate = root->AddComponent<VideoDialog>();
  dialogTemplate->_player = root->AddComponent<engine::VideoPlayer>();
  dialogTemplate->_player->SetSource(engine::VideoSource::Url);
  dialogTemplate->_videoTitleMobileLow = "absent.mp4";
  engine::Ref<VideoDialog> dialog = dialogTemplate->Show(false);
  ASSERT_TRUE(dialog);
  engine::RoutineHandle play = dialog->StartCoroutine(dialog->PlayVideo());
  ASSERT_TRUE(c.RunUntil([&] { return !play.running(); }));
  EXPECT_FALSE(dialog && dialog->IsOpen());
  // The test above shows this event being posted at the end of a playback, so its absence here
  // tells that the routine ended before playing.
  EXPECT_THAT(AudioClient::Posted(), ::testing::Not(::testing::Contains("NUE_MontageCinematic_stop")))
      << "never played";
}

}  // namespace
}  // namespace Corvane::Test
