/*
 * Plays facial lines on a small scene built in code and checks the face, the voice and the finish
 * callback together. The fixture starts the audio middleware with a table of voice lengths, then
 * builds one face object with a mesh, a clip and a prop that shows whether clip events ran. Tests
 * start a line, step the stage frame by frame and read the component's public state, the
 * middleware's post history and a log written by the callbacks. The last test drives the same
 * component as a timeline would, without a voice.
 */
#include "battle/scene/character/CharacterFaceFx.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "battle/scene/character/CharAnimEvents.h"
#include "battle/scene/character/CharacterTestSupport.h"
#include "engine/GameObject.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace Corvane {
namespace {

using State = CharacterFaceFx::play_state_enum;
using engine::AudioMiddleware;

// Voices of 2 s and 0.5 s, one of length 0 and one that plays until stopped.
constexpr const char* kVoices =
    R"({"events": {"vo_line": 2, "vo_short": 0.5, "vo_zero": 0, "vo_endless": -1}})";

// Jaw_Open from 0 to 1 over 3 s; at 1 s an event switches the prop on.
constexpr const char* kLine = R"({"name": "Default_Line3", "length": 3,
  "curves": [{"path": "", "type": "", "property": "Jaw_Open", "linear": true,
              "keys": [{"time": 0, "value": 0}, {"time": 3, "value": 1}]}],
  "events": [{"time": 1, "function": "AE_ActivateTarget", "int": 0}]})";

// A face with an animator, a mesh whose shapes are "Head.Jaw_Open",
// "Jaw_Open" (no prefix: not a channel), "Head.LipSeal.L" and "LBlink", and
// one clip whose voice starts at 0.5 s.
class CharacterFaceFxTest : public ::testing::Test {
 protected:
  // ASSERT macros return from the function, which a constructor does not allow, so setup problems
  // are recorded with EXPECT and construction goes on.
  CharacterFaceFxTest() {
    engine::AudioInitSettings settings;
    settings.eventTable = kVoices;
    EXPECT_EQ(AudioMiddleware::Init(settings), engine::AudioResult::Success);
    face = engine::GameObject::Create("Face");
    // The object stays inactive until the end of the setup, so renderer, clips and start times are
    // in place before it is switched on.
    face->SetActive(false);
    face->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(Corvane::Test::HeroController());
    mesh = engine::Mesh::Create("FaceMesh");
    for (const char* s : {"Head.Jaw_Open", "Jaw_Open", "Head.LipSeal.L", "LBlink"}) mesh->AddBlendShape(s);
    skin = face->AddComponent<engine::SkinnedMeshRenderer>();
    skin->SetSharedMesh(mesh);
    prop = engine::GameObject::Create("Prop");
    prop->SetActive(false);
    face->AddComponent<CharAnimEvents>()->Targets = {prop};
    fx = face->AddComponent<CharacterFaceFx>();
    fx->MorphRenderer = skin;
    std::string error;
    auto clip = engine::AnimationClip::Parse(kLine, "Default_Line3", &error);
    EXPECT_TRUE(clip) << error;
    fx->Conversations = {clip};
    fx->AudioStartTimes = {0.5f};
    face->SetActive(true);
  }
  // The body runs before the members are destroyed, so the audio layer ends while the face still
  // exists. Each Init is paired with one Term because the middleware is shared static state.
  ~CharacterFaceFxTest() override { AudioMiddleware::Term(); }

  // The callback keeps the log's address, so the log must outlive the line; the tests wait for the
  // final entry before returning.
  void Play(const std::string& anim, const std::string& voice, std::vector<std::string>* log,
            const char* tag) {
    fx->PlayAnimation(anim, voice, [log, tag](bool stopped) {
      log->push_back(std::string(tag) + (stopped ? ":stopped" : ":done"));
    });
  }
  // Voices that have already ended or been stopped stay in this list, in posting order.
  std::vector<std::string> Posted() const {
    std::vector<std::string> out;
    for (const auto& p : AudioMiddleware::history()) out.push_back(p.eventName);
    return out;
  }
  std::vector<std::string> Errors() { return stage.log().Messages(Tolvar::Log::Level::Error); }

  // Declared first and so destroyed last, after the handles below have let go of their objects.
  Corvane::Test::Stage stage;
  engine::Ref<engine::GameObject> face, prop;
  engine::Ref<engine::Mesh> mesh;
  engine::Ref<engine::SkinnedMeshRenderer> skin;
  engine::Ref<CharacterFaceFx> fx;
};

TEST_F(CharacterFaceFxTest, TheVoiceStartsAtItsClipTimeAndTheClipRunsOutByItsLength) {
  std::vector<std::string> log;
  Play("Default_Line3", "VO_Line", &log, "line");
  EXPECT_EQ(fx->play_state, State::PRE_AUDIO);
  std::optional<float> postedAt;
  float elapsed = 0.0f;
  // The 5 s limit ends the loop if the callback never comes; the clip itself needs 3 s.
  while (log.empty() && elapsed < 5.0f) {
    // Read before the frame moves the clip on, so it is the time the posting frame started from.
    const float before = fx->GetEvalTime();
    stage.Frame();
    elapsed += Corvane::Test::Stage::kFrame;
    if (!postedAt && !AudioMiddleware::history().empty()) {
      postedAt = before;
      // Its length is only reported in a later frame: the clip goes on alone.
      EXPECT_EQ(fx->play_state, State::POST_AUDIO);
    }
  }
  ASSERT_TRUE(postedAt);
  EXPECT_GE(*postedAt, 0.5f);
  EXPECT_LT(*postedAt, 0.5f + Corvane::Test::Stage::kFrame);
  EXPECT_EQ(Posted(), std::vector<std::string>{"vo_line"}) << "the name is lower-cased";
  EXPECT_EQ(log, std::vector<std::string>{"line:done"});
  // The voice would end near 0.5 + 2 = 2.5 s, so finishing at 3 s shows that the clip's length
  // decides.
  EXPECT_NEAR(elapsed, 3.0f, 0.05f);
  EXPECT_TRUE(prop->activeSelf()) << "the clip's event at 1 s ran";
  EXPECT_EQ(fx->play_state, State::READY);
  EXPECT_EQ(fx->GetCurrentAnimation(), "");
}

TEST_F(CharacterFaceFxTest, AVoiceWithoutFacialDataIsFollowedByTheStateMachineAlone) {
  std::vector<std::string> log;
  Play("NoSuchLine", "vo_short", &log, "voice");
  // The voice is posted at once, as there is no clip time to wait for, yet the state changes only
  // when its length arrives.
  EXPECT_EQ(fx->play_state, State::READY) << "no clip: waiting for the voice's length";
  EXPECT_EQ(Posted(), std::vector<std::string>{"vo_short"});
  ASSERT_TRUE(stage.RunUntil([&] { return fx->play_state == State::AUDIO_SYNC; }, 10));
  EXPECT_TRUE(fx->_soundActive);
  EXPECT_FLOAT_EQ(fx->_soundDuration, 500.0f);
  EXPECT_EQ(fx->GetCurrentAnimation(), "NoSuchLine");
  ASSERT_TRUE(stage.RunUntil([&] { return !log.empty(); }, 60));
  EXPECT_EQ(log, std::vector<std::string>{"voice:done"});
  EXPECT_FALSE(fx->_soundActive);

  // Neither clip nor voice: called back at once.
  log.clear();
  // This voice is not in the event table. Having nothing to play counts as completed, not as
  // stopped.
  Play("NoSuchLine", "vo_unknown", &log, "nothing");
  stage.Frames(3);
  EXPECT_EQ(log, std::vector<std::string>{"nothing:done"});
}

TEST_F(CharacterFaceFxTest, ALineCutShortIsToldSoAndTheNextStartsAfterItsVoiceEnds) {
  std::vector<std::string> log;
  Play("", "vo_line", &log, "first");
  ASSERT_TRUE(stage.RunUntil([&] { return fx->_soundActive; }, 10));
  // Kept now, because the second line's voice will get an id of its own.
  const uint32_t firstVoice = fx->_currentSoundEvId;
  stage.Frames(10);
  Play("Default_Line3", "vo_short", &log, "second");
  EXPECT_FALSE(AudioMiddleware::IsPlaying(firstVoice)) << "the voice is stopped";
  EXPECT_TRUE(log.empty()) << "the first hears of it when its voice has ended";
  // The second line is held back until the first voice has ended, which keeps the callbacks in
  // order.
  EXPECT_NE(fx->play_state, State::PRE_AUDIO);
  ASSERT_TRUE(stage.RunUntil([&] { return fx->play_state == State::PRE_AUDIO; }, 10));
  EXPECT_EQ(log, std::vector<std::string>{"first:stopped"});
  ASSERT_TRUE(stage.RunUntil([&] { return log.size() == 2; }, 200));
  EXPECT_EQ(log.back(), "second:done");
  EXPECT_EQ(Posted(), (std::vector<std::string>{"vo_line", "vo_short"}));
}

TEST_F(CharacterFaceFxTest, TwoLinesBackToBackBothPlayWhole) {
  std::vector<std::string> log;
  // The second line starts inside the first one's finish callback. The component must have let go
  // of the first line by then, or the new one would be lost or reported as stopped.
  fx->PlayAnimation("Default_Line3", "vo_short", [&](bool stopped) {
    log.push_back(stopped ? "one:stopped" : "one:done");
    Play("Default_Line3", "vo_line", &log, "two");
  });
  ASSERT_TRUE(stage.RunUntil([&] { return log.size() == 2; }, 400));
  EXPECT_EQ(log, (std::vector<std::string>{"one:done", "two:done"}));
  EXPECT_EQ(Posted(), (std::vector<std::string>{"vo_short", "vo_line"}));
  EXPECT_TRUE(Errors().empty());
}

TEST_F(CharacterFaceFxTest, AVoiceWithoutAUsableLengthIsStoppedWithOneErrorAndTheFaceFinishes) {
  struct Case {
    const char* voice;
    const char* clip;
    int maxFrames;
  };
  // Without a clip the face has nothing left to run and must finish within 10 frames; with one,
  // the 3 s clip still plays out.
  const Case cases[] = {{"vo_zero", "", 10},
                        {"vo_endless", "", 10},
                        {"vo_zero", "Default_Line3", 200},
                        {"vo_endless", "Default_Line3", 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.voice) + " with clip '" + c.clip + "'");
    // The stage's log grows over all four cases, so each case counts from its own start.
    const std::size_t before = Errors().size();
    std::vector<std::string> log;
    Play(c.clip, c.voice, &log, "face");
    ASSERT_TRUE(stage.RunUntil([&] { return !log.empty(); }, c.maxFrames));
    EXPECT_EQ(log, std::vector<std::string>{"face:done"});
    stage.Frames(3);
    EXPECT_TRUE(AudioMiddleware::PlayingIds(face).empty()) << "the voice does not play on";
    EXPECT_EQ(Errors().size(), before + 1);
    EXPECT_EQ(fx->play_state, State::READY);
  }
}

TEST_F(CharacterFaceFxTest, ChannelsReachTheirBlendShapesByWeightAndReset) {
  // Shapes 1 and 3 have no '.', so only shapes 0 and 2 are mapped.
  EXPECT_EQ(fx->_morphTargets.size(), 2u);
  EXPECT_EQ(fx->_morphTargets.at("Jaw_Open"), 0) << "a prefix, '.', then the channel";
  EXPECT_EQ(fx->_morphTargets.at("LipSeal"), 2) << "the part between the first two '.'";

  float length = -1.0f, soundStart = -1.0f;
  EXPECT_FALSE(fx->GetAnimationInfo("Default_Missing", length, soundStart));
  EXPECT_EQ(length, -1.0f) << "left untouched";
  ASSERT_TRUE(fx->GetAnimationInfo("Default_Line3", length, soundStart));
  EXPECT_FLOAT_EQ(length, 3.0f);
  EXPECT_FLOAT_EQ(soundStart, 0.5f);

  fx->SetCinematicMode(true);
  // The short name finds the clip "Default_Line3", as the start time of 0.5 s shows.
  fx->SetCurrentAnimation("Line3");
  EXPECT_EQ(fx->play_state, State::PRE_AUDIO);
  EXPECT_FLOAT_EQ(fx->audio_start_time, 0.5f);
  fx->UpdateAnimation(3.0f, false, 0.25f);
  EXPECT_FLOAT_EQ(fx->Jaw_Open, 1.0f);
  stage.Frame();
  EXPECT_NEAR(skin->GetBlendShapeWeight(0), 25.0f, 1e-3) << "a quarter of the way to 100";
  // Each frame covers a quarter of the remaining distance, even without a new UpdateAnimation: 25
  // + 0.25 * (100 - 25) = 43.75.
  stage.Frame();
  EXPECT_NEAR(skin->GetBlendShapeWeight(0), 43.75f, 1e-3);
  EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(1), 0.0f) << "not a channel's shape";
  EXPECT_FLOAT_EQ(fx->GetEvalTime(), 3.0f) << "in cinematic mode the timeline owns the time";
  EXPECT_FALSE(prop->activeSelf()) << "the timeline sends no animation events";

  // Without the instant flag the channels and cinematic mode are cleared but the mesh keeps its
  // weights; the instant reset further down also zeroes the mesh.
  fx->Reset(false);
  EXPECT_FLOAT_EQ(fx->Jaw_Open, 0.0f);
  EXPECT_NEAR(skin->GetBlendShapeWeight(0), 43.75f, 1e-3) << "left where it was";
  EXPECT_FALSE(fx->CinematicMode());
  fx->Reset(true);
  EXPECT_FLOAT_EQ(skin->GetBlendShapeWeight(0), 0.0f);
}

}  // namespace
}  // namespace Corvane
