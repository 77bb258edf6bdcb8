/*
 * Runs the facial and the ambient light tracks on a director and checks what they leave behind. A
 * recording face notes the calls it gets, the audio middleware keeps the history of posted sounds,
 * and the render settings hold the blended light. Each fixture builds a timeline with one track,
 * the tests add clips, and then either play frames or set a time and evaluate by hand. Sound
 * history and scene light are global, so the fixtures reset them around each test.
 */
#include "battle/scene/hero/FaceFxTrack.h"

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "battle/scene/hero/AmbientLightTrack.h"
#include "battle/scene/hero/FaceFxTarget.h"
#include "engine/ComponentOps.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/render/RenderSettings.h"
#include "engine/timeline/PlayableDirector.h"

namespace Corvane {
namespace {

// A face that knows one animation and records what the track asks of it.
class RecordingFace : public engine::Behaviour, public IFaceFxTarget {
 public:
  // The clips below say "Greeting", yet their length is found only under this prefixed name, while
  // SetCurrentAnimation is expected to get the bare line.
  std::string known = "Default_Greeting";
  float knownLength = 1.0f;
  float knownSoundStart = 0.2f;
  // Kept apart from `calls`, so a test can compare the few mode, line and reset calls without the
  // per-frame updates between them.
  std::vector<float> animTimes;
  std::vector<std::string> calls;

  bool GetAnimationInfo(std::string_view name, float& length, float& soundStart) const override {
    if (name != known) return false;
    length = knownLength;
    soundStart = knownSoundStart;
    return true;
  }
  void SetCinematicMode(bool on) override { calls.push_back(on ? "cinematic" : "gameplay"); }
  void SetCurrentAnimation(std::string_view line) override { calls.push_back("line " + std::string(line)); }
  void UpdateAnimation(float time, bool, float) override { animTimes.push_back(time); }
  void Reset(bool instantly) override { calls.push_back(instantly ? "reset now" : "reset"); }
};

}  // namespace
}  // namespace Corvane

ENGINE_COMPONENT_OPS(Corvane::RecordingFace);

namespace Corvane {
namespace {

using Tolvar::Playables::AmbientLightClip;
using Tolvar::Playables::AmbientLightTrack;
using Tolvar::Playables::FaceFxClip;
using Tolvar::Playables::FaceFxTrack;

class FaceTrack : public ::testing::Test {
 protected:
  FaceTrack() {
    engine::AudioInitSettings settings;
    settings.eventTable = R"({"events": {"play_greeting": 1.2}, "banks": []})";
    engine::AudioMiddleware::Init(settings);
    // Posts() must start from an empty history, or a sound from earlier would count towards this
    // test.
    engine::AudioMiddleware::ClearHistory();
    director_ = engine::GameObject::Create("intro")->AddComponent<engine::PlayableDirector>();
    face_ = engine::GameObject::Create("hero face")->AddComponent<RecordingFace>();
    timeline_ = engine::DataAsset::CreateInstance<engine::TimelineAsset>();
  }
  ~FaceTrack() override {
    // Stopped while audio is still up, because stopping can call into the track and the face.
    if (director_) director_->Stop();
    engine::AudioMiddleware::Term();
  }
  // The first call makes the track and binds it to the face; later calls append to the same track.
  // The returned reference lives as long as the track keeps the clip.
  FaceFxClip& AddClip(std::string line, double start, double easeIn, double easeOut) {
    if (!track_) {
      auto t = std::make_shared<FaceFxTrack>();
      track_ = t.get();
      timeline_->tracks.push_back(std::move(t));
      director_->SetGenericBinding(track_, face_);
    }
    auto clip = std::make_shared<FaceFxClip>();
    clip->SpeakLine = std::move(line);
    // Taken before `clip` is moved into the track, which leaves the local pointer empty.
    FaceFxClip& made = *clip;
    track_->clips.push_back({start, 1.0, easeIn, easeOut, "", std::move(clip)});
    return made;
  }
  std::vector<std::string> Posts() const {
    std::vector<std::string> out;
    for (const auto& p : engine::AudioMiddleware::history()) out.push_back(p.eventName + "@" + p.emitterName);
    return out;
  }

  // Declared first, so it exists before the constructor body creates objects and is destroyed
  // after the references below.
  Corvane::Test::Stage stage_;
  engine::Ref<engine::PlayableDirector> director_;
  engine::Ref<RecordingFace> face_;
  engine::Ref<engine::TimelineAsset> timeline_;
  // Not owning: the timeline's track list holds the object, so this must be nulled whenever that
  // list is cleared.
  engine::TrackAsset* track_ = nullptr;
};

// The sum is animation length plus both eases, for example 1.0 + 0.5 + 0.25 = 1.75. A line the
// face lacks adds 0, and only the playable, not the clip, is raised to the 0.1 minimum.
TEST_F(FaceTrack, AClipLastsItsAnimationPlusItsEaseTimes) {
  struct Case {
    const char* what;
    const char* line;
    double easeIn, easeOut;
    double clipDuration;
    double playableDuration;
  };
  const Case cases[] = {
      {"an empty line lasts 1 s", "", 0, 0, 1.0, 1.0},
      {"a known line: its length and the eases", "Greeting", 0.5, 0.25, 1.75, 1.75},
      {"a line the face lacks: only the eases", "Farewell", 0.2, 0.3, 0.5, 0.5},
      {"a line the face lacks, no eases: a tenth at least", "Farewell", 0, 0, 0.0, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    director_->Stop();
    timeline_->tracks.clear();
    track_ = nullptr;
    FaceFxClip& clip = AddClip(c.line, 0.0, c.easeIn, c.easeOut);
    // The timeline is the same object in every case, so an empty asset goes in between to make
    // setting it again a real change.
    director_->SetPlayableAsset({});
    director_->SetPlayableAsset(timeline_);
    director_->Evaluate();
    // AddClip stored 1.0 here, so the other values show that evaluating writes the measured length
    // back to the timeline's clip.
    EXPECT_DOUBLE_EQ(track_->clips[0].duration, c.clipDuration);
    EXPECT_DOUBLE_EQ(clip.duration(), c.clipDuration);
    ASSERT_TRUE(clip.behaviourScriptable());
    EXPECT_DOUBLE_EQ(clip.behaviourScriptable()->duration, c.playableDuration);
  }
  // A changed line or ease time is measured again at the next question.
  FaceFxClip& clip = *static_cast<FaceFxClip*>(track_->clips[0].asset.get());
  // The clip left from the last case has no eases, so the known line alone gives 1.0.
  clip.SpeakLine = "Greeting";
  EXPECT_TRUE(clip.IsDirty());
  EXPECT_DOUBLE_EQ(clip.duration(), 1.0);
  // The ease is changed on the timeline's clip, not on the asset, and the asset still has to
  // notice it: 1.0 + 0.5 = 1.5.
  track_->clips[0].easeOutDuration = 0.5;
  EXPECT_DOUBLE_EQ(clip.duration(), 1.5);
  EXPECT_DOUBLE_EQ(track_->clips[0].duration, 1.5);
  EXPECT_FALSE(clip.IsDirty());
}

TEST_F(FaceTrack, TheSoundStartsAfterTheEaseInAndTheAnimationRunsBehindIt) {
  AddClip("Greeting", 0.0, 0.5, 0.0);
  director_->Play(timeline_);
  // The history size after each frame shows both when the sound was posted and that no later frame
  // posted it again.
  std::vector<std::size_t> postsAt;
  for (int i = 0; i < 10; ++i) {
    stage_.Frame(0.1f);
    postsAt.push_back(engine::AudioMiddleware::history().size());
  }
  // Local time 0.1 .. 1.0; the sound is due at 0.5 + 0.2.
  EXPECT_EQ(postsAt, (std::vector<std::size_t>{0, 0, 0, 0, 0, 0, 1, 1, 1, 1}));
  EXPECT_EQ(Posts(), std::vector<std::string>{"play_greeting@hero face"})
      << "lower case, on the face's object, once";
  // One update per frame, so index i belongs to local time (i + 1) * 0.1. Index 2 is at 0.3,
  // inside the ease-in; index 9 is at 1.0, which is 0.5 past it.
  ASSERT_EQ(face_->animTimes.size(), 10u);
  EXPECT_NEAR(face_->animTimes[2], 0.0f, 1e-6f) << "held at 0 through the ease-in";
  EXPECT_NEAR(face_->animTimes[9], 0.5f, 1e-5f);
  // No reset is expected, since the clip lasts 1.5 s and the test stops at 1.0.
  EXPECT_EQ(face_->calls, (std::vector<std::string>{"cinematic", "line Greeting"}));
}

TEST_F(FaceTrack, ScrubbingBackwardsIntoAClipNeverPostsTheSound) {
  AddClip("Greeting", 0.0, 0.0, 0.0);
  director_->timeUpdateMode = engine::DirectorUpdateMode::Manual;
  director_->SetPlayableAsset(timeline_);
  // Starts past the clip's end at 1.0 and enters it from behind. At 0.9 the sound's start of 0.2
  // has already passed, so comparing the time alone would post it.
  director_->SetTime(1.5);
  director_->Evaluate();
  for (double t : {0.9, 0.6, 0.3, 0.0}) {
    director_->SetTime(t);
    director_->Evaluate();
  }
  EXPECT_EQ(Posts(), std::vector<std::string>{});
  ASSERT_FALSE(face_->animTimes.empty());
  EXPECT_EQ(face_->calls.front(), "cinematic");
}

TEST_F(FaceTrack, LeavingAClipResetsTheFaceAndTheNextActivationPostsAgain) {
  AddClip("Greeting", 0.0, 0.0, 0.0);
  director_->extrapolationMode = engine::DirectorWrapMode::Loop;
  AddClip("", 1.0, 0.0, 0.0).PlaySound = false;  // a silent second second, so the first clip is left
  director_->Play(timeline_);
  // The passes start at 0 and 2.0, so the sound is due at 0.2 and 2.2, both within the 2.5 s
  // played.
  stage_.Frames(25, 0.1f);  // more than one pass of 2 s
  const auto posts = Posts();
  EXPECT_EQ(posts.size(), 2u) << "once per activation";
  EXPECT_NE(std::find(face_->calls.begin(), face_->calls.end(), "reset"), face_->calls.end());
}

class AmbientTrack : public ::testing::Test {
 protected:
  AmbientTrack() {
    engine::RenderSettings::Reset();
    director_ = engine::GameObject::Create("sky")->AddComponent<engine::PlayableDirector>();
    timeline_ = engine::DataAsset::CreateInstance<engine::TimelineAsset>();
    auto t = std::make_shared<AmbientLightTrack>();
    track_ = t.get();
    timeline_->tracks.push_back(std::move(t));
    director_->timeUpdateMode = engine::DirectorUpdateMode::Manual;
  }
  ~AmbientTrack() override {
    // Stopping gives back the light from before the track ran, so the reset has to come second or
    // that light would overwrite it.
    director_->Stop();
    engine::RenderSettings::Reset();
  }
  void Add(engine::Color color, double start, double duration, double easeIn) {
    auto clip = std::make_shared<AmbientLightClip>();
    clip->AmbientColor = color;
    track_->clips.push_back({start, duration, easeIn, 0.0, "", std::move(clip)});
  }
  engine::Color At(double t) {
    director_->SetTime(t);
    director_->Evaluate();
    return engine::RenderSettings::ambientLight;
  }
  Corvane::Test::Stage stage_;
  engine::Ref<engine::PlayableDirector> director_;
  engine::Ref<engine::TimelineAsset> timeline_;
  engine::TrackAsset* track_ = nullptr;
};

TEST_F(AmbientTrack, ClipsBlendTheSceneLightAndGiveItBackWhenTheyGo) {
  const engine::Color grey(0.5f, 0.5f, 0.5f, 1.0f);
  // Set before the director first evaluates, so that this is the light the track blends from and
  // later gives back.
  engine::RenderSettings::ambientLight = grey;
  Add(engine::Color::red(), 0.0, 4.0, 1.0);   // 0.25 in at t 0.25
  Add(engine::Color::blue(), 2.0, 2.0, 1.0);  // overlaps from t 2
  Add(engine::Color::green(), 3.0, 1.0, 0.0);
  director_->SetPlayableAsset(timeline_);
  struct Case {
    double t;
    engine::Color expected;
  };
  // At 0.25 red has weight 0.25, so its channel is 0.5 + 0.25 * 0.5 = 0.625 and the others fall to
  // 0.375. At 2.5 blue is halfway through its ease-in and grey no longer takes part. At 3.5 all
  // three clips overlap and the expected result is black, not a mix.
  const Case cases[] = {
      {0.25, {0.625f, 0.375f, 0.375f, 1.0f}},  // a quarter from grey to red
      {1.5, engine::Color::red()},
      {2.5, {0.5f, 0.0f, 0.5f, 1.0f}},  // red to blue by blue's weight 0.5
      {3.5, engine::Color::black()},    // three at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    const engine::Color got = At(c.t);
    EXPECT_NEAR(got.r, c.expected.r, 1e-5f);
    EXPECT_NEAR(got.g, c.expected.g, 1e-5f);
    EXPECT_NEAR(got.b, c.expected.b, 1e-5f);
  }
  // Blue and green were still active at the last evaluated time, so the grey comes back through
  // the stop and not through the clips running out.
  director_->Stop();
  EXPECT_EQ(engine::RenderSettings::ambientLight, grey);
}

}  // namespace
}  // namespace Corvane
