#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "engine/AssetBundle.h"
#include "engine/AssetBundleFile.h"
#include "engine/KernelTestSupport.h"
#include "engine/LogCaptureTestSupport.h"
#include "engine/timeline/PlayableDirector.h"

namespace engine {
namespace {

// Records what the director tells its playables.
struct Log {
  std::vector<std::string> lines;
};

class RecordingClipPlayable : public PlayableBehaviour {
 public:
  RecordingClipPlayable(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
  void OnGraphStart() override { log_.lines.push_back(name_ + ".start"); }
  void OnPlayableDestroy() override { log_.lines.push_back(name_ + ".destroy"); }

 private:
  Log& log_;
  std::string name_;
};

class RecordingClip : public PlayableAsset {
 public:
  RecordingClip(Log& log, std::string name) : log_(log), name_(std::move(name)) {}
  std::shared_ptr<PlayableBehaviour> CreatePlayable(PlayableDirector&, GameObject&) override {
    return std::make_shared<RecordingClipPlayable>(log_, name_);
  }

 private:
  Log& log_;
  std::string name_;
};

struct Sample {
  double time;
  std::vector<float> weights;
  std::string binding;
};

class RecordingMixer : public PlayableBehaviour {
 public:
  explicit RecordingMixer(std::vector<Sample>& samples) : samples_(samples) {}
  void ProcessFrame(const FrameData& frame, Object* binding) override {
    Sample s{frame.time, {}, binding ? binding->name() : ""};
    for (const PlayableInput& in : inputs) s.weights.push_back(in.weight);
    samples_.push_back(std::move(s));
  }

 private:
  std::vector<Sample>& samples_;
};

class RecordingTrack : public TrackAsset {
 public:
  explicit RecordingTrack(std::vector<Sample>& samples) : samples_(samples) {}
  std::shared_ptr<PlayableBehaviour> CreateTrackMixer(PlayableDirector&, GameObject&, int) override {
    return std::make_shared<RecordingMixer>(samples_);
  }

 private:
  std::vector<Sample>& samples_;
};

class Timeline : public ::testing::Test, public test::KernelTest {
 protected:
  Timeline() {
    director_ = GameObject::Create("director")->AddComponent<PlayableDirector>();
    auto track = std::make_shared<RecordingTrack>(samples_);
    // a: 0..1 s with a 0.5 s ease-in; b: 0.5..1 s with a 0.5 s ease-out.
    track->clips.push_back({0.0, 1.0, 0.5, 0.0, "a", std::make_shared<RecordingClip>(log_, "a")});
    track->clips.push_back({0.5, 0.5, 0.0, 0.5, "b", std::make_shared<RecordingClip>(log_, "b")});
    track_ = track.get();
    asset_ = DataAsset::CreateInstance<TimelineAsset>();
    asset_->tracks.push_back(std::move(track));
    director_->SetPlayableAsset(asset_);
  }
  // The playables write into this fixture's logs: their graph goes first.
  ~Timeline() override {
    if (director_) director_->Stop();
  }
  std::vector<double> Times(int frames, float dt) {
    std::vector<double> out;
    for (int i = 0; i < frames; ++i) {
      Frame(dt);
      out.push_back(director_->time());
    }
    return out;
  }

  Log log_;
  std::vector<Sample> samples_;
  const TrackAsset* track_ = nullptr;
  Ref<TimelineAsset> asset_;
  Ref<PlayableDirector> director_;
};

TEST_F(Timeline, TimeAdvancesByTheFrameDeltaAndTheEndFollowsTheWrapMode) {
  struct Case {
    const char* what;
    DirectorWrapMode wrap;
    std::vector<double> times;  // after each 0.25 s frame
    PlayState stateAtEnd;
    bool graphAtEnd;
  };
  const Case cases[] = {
      {"hold keeps the last frame",
       DirectorWrapMode::Hold,
       {0.25, 0.5, 0.75, 1.0, 1.0, 1.0},
       PlayState::Playing,
       true},
      {"loop wraps", DirectorWrapMode::Loop, {0.25, 0.5, 0.75, 0.0, 0.25, 0.5}, PlayState::Playing, true},
      {"none stops at the end",
       DirectorWrapMode::None,
       {0.25, 0.5, 0.75, 0.0, 0.0, 0.0},
       PlayState::Paused,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    director_->Stop();
    director_->extrapolationMode = c.wrap;
    director_->Play();
    EXPECT_EQ(Times(6, 0.25f), c.times);
    EXPECT_EQ(director_->state(), c.stateAtEnd);
    EXPECT_EQ(director_->graphValid(), c.graphAtEnd);
  }
}

TEST_F(Timeline, PauseKeepsTheTimeAndStopResetsItAndDestroysTheGraph) {
  director_->Play();
  Frames(2, 0.25f);
  director_->Pause();
  EXPECT_EQ(Times(2, 0.25f), (std::vector<double>{0.5, 0.5}));
  EXPECT_TRUE(director_->graphValid());
  director_->Resume();
  EXPECT_EQ(Times(1, 0.25f), (std::vector<double>{0.75}));
  director_->Stop();
  EXPECT_EQ(director_->time(), 0.0);
  EXPECT_FALSE(director_->graphValid());
  EXPECT_EQ(log_.lines, (std::vector<std::string>{"a.start", "b.start", "a.destroy", "b.destroy"}));
  Frame(0.25f);
  EXPECT_EQ(director_->time(), 0.0) << "a stopped director does not advance";
}

TEST_F(Timeline, MixersGetEachFramesWeightsAndTheTracksBinding) {
  auto bound = GameObject::Create("face");
  director_->SetGenericBinding(track_, bound);
  director_->Play();
  Frames(5, 0.25f);
  ASSERT_EQ(samples_.size(), 5u);
  const std::vector<std::vector<float>> expected = {
      {0.5f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.5f}, {1.0f, 0.0f}, {1.0f, 0.0f}};
  for (std::size_t i = 0; i < samples_.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(samples_[i].weights, expected[i]);
    EXPECT_EQ(samples_[i].binding, "face");
  }
}

TEST_F(Timeline, EvaluateShowsTheCurrentTimeWhilePausedAndManualModeNeverAdvances) {
  director_->timeUpdateMode = DirectorUpdateMode::Manual;
  director_->Play();
  director_->SetTime(0.25);
  director_->Evaluate();
  Frames(3, 0.25f);
  ASSERT_EQ(samples_.size(), 1u);
  EXPECT_EQ(samples_[0].time, 0.25);
  EXPECT_EQ(samples_[0].weights, (std::vector<float>{0.5f, 0.0f}));
  EXPECT_EQ(director_->time(), 0.25);
}

TEST_F(Timeline, DisablingOrDestroyingTheDirectorDestroysItsPlayables) {
  director_->Play();
  director_->SetEnabled(false);
  EXPECT_FALSE(director_->graphValid());
  director_->SetEnabled(true);
  director_->Play();
  Object::Destroy(Ref<Object>(&director_->gameObject()));
  Frame();
  EXPECT_EQ(log_.lines, (std::vector<std::string>{"a.start", "b.start", "a.destroy", "b.destroy", "a.start",
                                                  "b.start", "a.destroy", "b.destroy"}));
}

// A track type the game registers, read from a timeline document.
class NamedTrack : public TrackAsset {};

TEST_F(Timeline, DocumentsBuildRegisteredTrackTypesAndRefuseUnknownOnesByPath) {
  TimelineAsset::RegisterTrackType("NamedTrack", [](const boost::json::object& track) {
    auto made = std::make_shared<NamedTrack>();
    for (const auto& clip : track.at("clips").as_array())
      made->clips.push_back(TimelineAsset::ReadClipTiming(clip.as_object()));
    return made;
  });
  auto asset = TimelineAsset::FromJson(boost::json::parse(
      R"({"tracks":[{"type":"NamedTrack","name":"lines","clips":[{"start":1,"duration":2,"easeIn":0.5}]}]})"));
  ASSERT_EQ(asset->tracks.size(), 1u);
  EXPECT_EQ(asset->tracks[0]->name, "lines");
  EXPECT_EQ(asset->duration(), 3.0);
  EXPECT_EQ(asset->tracks[0]->clips[0].easeInDuration, 0.5);

  struct Bad {
    const char* json;
    const char* message;
  };
  const Bad bad[] = {
      {R"({"tracks":[{"type":"Nope","clips":[]}]})", "timeline.tracks[0].type: unknown track type 'Nope'"},
      {R"({"tracks":[{"type":"NamedTrack","clips":[{"duration":-1}]}]})",
       "timeline.tracks[0]: clip.duration: must be a finite number of seconds >= 0"},
      {R"({"tracks":{}})", "timeline.tracks: missing or not an array"},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.json);
    try {
      TimelineAsset::FromJson(boost::json::parse(b.json));
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), b.message);
    }
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

class TimelineBundles : public ::testing::Test, public test::KernelTest {};

TEST_F(TimelineBundles, TemplatesNameTheirBundlesTimelinesAndBadNamesAreReported) {
  TimelineAsset::RegisterTrackType("NamedTrack",
                                   [](const boost::json::object&) { return std::make_shared<NamedTrack>(); });
  auto entry = [](std::string name, std::string kind, std::string_view json) {
    return AssetBundleFile::Input{
        std::move(name), std::move(kind), AssetBundleFile::Encoding::Json, {json.begin(), json.end()}};
  };
  const auto bytes = AssetBundleFile::Write({
      entry("Intro", "timeline", R"({"tracks": [{"type": "NamedTrack", "name": "face"}]})"),
      entry("Broken", "timeline", R"({"tracks": [{"type": "Unregistered"}]})"),
      entry("Hero", "template",
            R"({"components": [{"type": "PlayableDirector", "fields": {"asset": {"$asset": "Intro"}}}]})"),
      entry("Lost", "template",
            R"({"components": [{"type": "PlayableDirector", "fields": {"asset": {"$asset": "Nowhere"}}}]})"),
      entry("Self", "template",
            R"({"components": [{"type": "PlayableDirector", "fields": {"asset": {"$asset": "Self"}}}]})"),
  });
  auto b = AssetBundle::LoadFromMemory(bytes);
  ASSERT_TRUE(b);
  auto hero = b->LoadAsset<GameObject>("Hero");
  ASSERT_TRUE(hero);
  auto director = hero->GetComponent<PlayableDirector>();
  ASSERT_TRUE(director);
  ASSERT_TRUE(director->playableAsset());
  EXPECT_EQ(director->playableAsset(), b->LoadAsset<TimelineAsset>("Intro"));
  EXPECT_EQ(director->playableAsset()->tracks.at(0)->name, "face");

  test::LogCapture log;
  EXPECT_FALSE(b->LoadAsset<TimelineAsset>("Broken"));
  EXPECT_FALSE(b->LoadAsset<GameObject>("Lost")) << "strict: a bad asset name makes no template";
  EXPECT_FALSE(b->LoadAsset<GameObject>("Self"));
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("unknown track type 'Unregistered'"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("no asset 'Nowhere' in the bundle"), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("no asset 'Self' in the bundle (or one that refers back"), std::string::npos)
      << lines[2];
  b->Unload(true);
}

}  // namespace
}  // namespace engine
