/*
 * Packs the downloadable content into a temporary directory, loads the bundles back and runs the
 * hero models on a test stage. The tests check that the prefabs' components are joined up and that
 * events, timelines, voices and effects play and end. A typical test opens a bundle, instantiates
 * a prefab, drives the copy frame by frame, then destroys it and unloads the bundle.
 * LoadedHeroFaults keeps one initialised portrait and asks it for things it cannot do. The stage's
 * console is shared evidence: it is cleared before the step under test and then compared with no
 * error or exactly one.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/StageTestSupport.h"
#include "battle/scene/CameraFitting.h"
#include "battle/scene/character/CharAnimEvents.h"
#include "battle/scene/character/CharacterAnimationParams.h"
#include "battle/scene/character/CharacterBehaviour.h"
#include "battle/scene/character/CharacterEventReciever.h"
#include "battle/scene/character/CharacterFaceFx.h"
#include "battle/scene/character/CharacterID.h"
#include "battle/scene/hero/Blinking.h"
#include "battle/scene/hero/DirectorTimeline.h"
#include "battle/scene/hero/FaceFxTrack.h"
#include "battle/scene/hero/LookAtParams.h"
#include "battle/scene/hero/PointOfInterest.h"
#include "battle/scene/hero/WayriderLoader.h"
#include "battle/scene/hero/WayriderRoot.h"
#include "common/CharacterEventID.h"
#include "common/Wayrider.h"
#include "common/WayriderConstants.h"
#include "engine/AssetBundle.h"
#include "engine/Camera.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/timeline/PlayableDirector.h"
#include "tools/packer/Packer.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane {
namespace {

namespace fs = std::filesystem;
using Wayriders = Corvane::Scripts::Util::WayriderConstants;

// The packed downloadable content, once for the file's tests.
class HeroContent : public ::testing::Test {
 protected:
  // GoogleTest calls this once per suite, and LoadedHeroFaults inherits it, so that suite packs
  // again into the same path after the other suite's teardown has removed it.
  static void SetUpTestSuite() {
    // The process id keeps two test runs on one machine from writing to and deleting the same
    // directory.
    out_ = fs::temp_directory_path() / ("hero-content-" + std::to_string(::getpid()));
    // No test object exists yet, and so no `stage_`; the packing gets a stage of its own that ends
    // with this function.
    Corvane::Test::Stage stage;
    packed_ = packer::Pack(source_tree::Path("content/downloadable"), out_);
  }
  static void TearDownTestSuite() { fs::remove_all(out_); }
  engine::Ref<engine::AssetBundle> Open(const std::string& heroId) { return OpenBundle("wr" + heroId); }
  // ADD_FAILURE marks the test as failed but does not stop it, so callers assert on the returned
  // reference before using it.
  engine::Ref<engine::AssetBundle> OpenBundle(const std::string& name) {
    for (const auto& b : packed_.bundles)
      if (b.name == name) return engine::AssetBundle::LoadFromFile(b.path.string());
    ADD_FAILURE() << "no bundle " << name;
    return {};
  }

  // Static because the suite's setup runs without a test object and each test gets a new one.
  static inline fs::path out_;
  static inline packer::PackResult packed_;
  Corvane::Test::Stage stage_;
};

// The battle's portrait of each hero: the model whose brain the board's side
// initialises and whose receiver it hands the hero's events.
TEST_F(HeroContent, BothPortraitModelsCarryTheBrainWithItsAnimatorTimelinesFaceAndLookSettings) {
  struct Case {
    const char* id;
    const char* greeting;
  };
  for (const Case& c :
       {Case{Wayriders::RukanId, "Rukan_Greeting"}, Case{Wayriders::DolmakId, "Dolmak_Greeting"}}) {
    SCOPED_TRACE(c.id);
    // Both heroes share one stage, so the error check at the end of the pass must not see what the
    // hero before logged.
    stage_.log().ClearConsole();
    engine::Ref<engine::AssetBundle> bundle = Open(c.id);
    ASSERT_TRUE(bundle);
    engine::Ref<engine::GameObject> prefab = bundle->LoadAsset<engine::GameObject>("PortraitPrefab");
    ASSERT_TRUE(prefab);
    // The test works on a copy, so playing and destroying it leaves the bundle's prefab as loaded.
    engine::Ref<engine::GameObject> copy = engine::Instantiate(*prefab);
    engine::Ref<WayriderRoot> root = copy->GetComponent<WayriderRoot>();
    ASSERT_TRUE(root);
    ASSERT_TRUE(root->FaceAnimator);
    ASSERT_TRUE(root->ArenaAnimatorCtrl());
    EXPECT_TRUE(root->Collider());
    EXPECT_FALSE(root->Camera) << "the board gives the portrait its camera";
    // The portrait has to come with the arena controller already set; nothing here assigns it.
    EXPECT_EQ(root->FaceAnimator->runtimeAnimatorController(), root->ArenaAnimatorCtrl());
    EXPECT_EQ(root->FaceAnimator->GetLayerIndex("Body"), 1) << "moods play on the Body layer";
    EXPECT_EQ(root->FaceAnimator->currentStateName(1), "Neutral");

    engine::Ref<Blinking> blink = copy->GetComponentInChildren<Blinking>(true);
    ASSERT_TRUE(blink);
    EXPECT_EQ(blink->LeftEyeBlinkIndex(), 0);
    EXPECT_EQ(blink->LeftEyeWideIndex(), 2);
    EXPECT_TRUE(copy->GetComponentInChildren<PointOfInterest>(true));

    // The director sits on the face animator's object and not on the model's root, as do the brain
    // and the receiver checked below.
    engine::Ref<engine::PlayableDirector> director =
        root->FaceAnimator->gameObject().GetComponent<engine::PlayableDirector>();
    ASSERT_TRUE(director && director->playableAsset());
    const auto& tracks = director->playableAsset()->tracks;
    ASSERT_EQ(tracks.size(), 2u);
    // The face track is expected first. `at` throws on a track without clips, which fails the test
    // instead of reading past the end.
    auto* face = dynamic_cast<Tolvar::Playables::FaceFxClip*>(tracks[0]->clips.at(0).asset.get());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->SpeakLine, c.greeting);

    // The same settings are read a second time through the brain below, which shows that its
    // reference points to real look settings and not to an empty asset.
    engine::Ref<LookAtParams> look = bundle->LoadAsset<LookAtParams>("LookAt");
    ASSERT_TRUE(look);
    ASSERT_EQ(look->StartCurves.size(), 3u);
    EXPECT_FLOAT_EQ(look->StartCurves[0].HeadCurveTime, 0.6f);
    EXPECT_FLOAT_EQ(look->StartCurves[0].EyeCurveTime, 0.2f);
    EXPECT_EQ(look->StartCurves[0].Type, PointOfInterest::LookAtType::Idle);
    EXPECT_TRUE(bundle->LoadAsset<engine::TimelineAsset>("Win"));

    // The character on the face animator's object, joined to the model's parts.
    engine::GameObject& body = root->FaceAnimator->gameObject();
    engine::Ref<CharacterBehaviour> brain = body.GetComponent<CharacterBehaviour>();
    ASSERT_TRUE(brain);
    // The search covers inactive children too, so a second brain hidden elsewhere in the model
    // would be found.
    EXPECT_EQ(copy->GetComponentsInChildren<CharacterBehaviour>(true).size(), 1u);
    // Compares addresses: the interface the root hands out must be the very component on the body,
    // not another receiver in the model.
    EXPECT_EQ(dynamic_cast<CharacterEventReciever*>(root->EventReciever()),
              body.GetComponent<CharacterEventReciever>().get());
    // The parts are looked up by interface from the body, and the blink rig has to be the same
    // component that the search from the root found.
    EXPECT_EQ(RigRef<IBlinkRig>::Find(body).component(), engine::Ref<engine::Component>(blink));
    EXPECT_TRUE(RigRef<IPropAnimators>::Find(body));
    EXPECT_TRUE(RigRef<IFaceFxTarget>::Find(body));
    ASSERT_TRUE(brain->_lookAtParams);
    EXPECT_EQ(brain->_lookAtParams->StartCurves.size(), 3u);
    EXPECT_FLOAT_EQ(brain->_lookAtParams->StartCurves[0].HeadCurveTime, 0.6f);
    ASSERT_TRUE(brain->AnimationParams());
    EXPECT_EQ(brain->AnimationParams()->GetTalkLineIndex(bundle->LoadAsset<CharacterEventID>("EV_GREETING")),
              0);
    EXPECT_TRUE(
        brain->AnimationParams()->IsSupportedBodyAnimation(bundle->LoadAsset<CharacterEventID>("EV_TAUNT")));
    EXPECT_EQ(brain->_supportedMoods.size(), 5u) << "every mood has its Body state";
    // The brain turns the head and both eyes, so a prefab that leaves one of these references
    // empty fails here.
    ASSERT_TRUE(brain->Head && brain->LEye && brain->REye);

    // Played as the receiver plays timelines, the face track drives the face.
    RigRef<ITimelinePlayer> player = RigRef<ITimelinePlayer>::Find(body);
    ASSERT_TRUE(player);
    blink->ActivateBlinking();
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    // The director holds the track's target as a plain object, hence the cast. Without this
    // binding the timeline would run with no face to move.
    EXPECT_EQ(director->GetGenericBinding(tracks[0].get()).get(),
              static_cast<engine::Object*>(body.GetComponent<CharacterFaceFx>().get()));
    // 200 frames of 0.05 s give 10 s of play in which an error would show up.
    stage_.Frames(200, 0.05f);
    EXPECT_EQ(stage_.log().Console(engine::LogType::Error), std::vector<std::string>{});
    engine::Object::Destroy(engine::Ref<engine::Object>(copy.get()));
    // A frame passes after Destroy, so the copy can go before the bundle its assets came from is
    // unloaded.
    stage_.Frame();
    bundle->Unload(true);
  }
}

// A hero's body move (its taunt) lights the model's glow and plays its
// sparks through the move's clip events, and puts both away as the move
// ends; the portrait and the arena's model alike, for every hero.
TEST_F(HeroContent, EveryHerosBodyMoveLightsAndPutsAwayItsEffectsThroughItsClipEvents) {
  int heroes = 0;
  for (const auto& packed : packed_.bundles) {
    // Hero bundles are named "wr" plus the id. "wayrider_info" starts with "wa", so the prefix
    // test leaves it out.
    if (!packed.name.starts_with("wr")) continue;
    ++heroes;
    for (const char* model : {"PortraitPrefab", "ArenaPrefab"}) {
      SCOPED_TRACE(packed.name + " " + model);
      stage_.log().ClearConsole();
      engine::Ref<engine::AssetBundle> bundle = OpenBundle(packed.name);
      ASSERT_TRUE(bundle);
      engine::Ref<engine::GameObject> copy =
          engine::Instantiate(*bundle->LoadAsset<engine::GameObject>(model));
      engine::Ref<WayriderRoot> root = copy->GetComponent<WayriderRoot>();
      ASSERT_TRUE(root && root->FaceAnimator);
      // Both models get the arena controller, so that the same body move with the same clip events
      // runs on each.
      root->FaceAnimator->SetRuntimeAnimatorController(root->ArenaAnimatorCtrl());
      engine::Ref<CharAnimEvents> events = root->FaceAnimator->gameObject().GetComponent<CharAnimEvents>();
      ASSERT_TRUE(events);
      // Exactly one of each is asserted before index 0 is read, and the two effects watched below
      // are then all that the events component drives.
      ASSERT_EQ(events->Targets.size(), 1u);
      ASSERT_EQ(events->ParticleTargets.size(), 1u);
      const engine::Ref<engine::GameObject> glow = events->Targets[0];
      const engine::Ref<engine::ParticleSystem> sparks = events->ParticleTargets[0];
      ASSERT_TRUE(glow && sparks);
      // The effects must start out dark and still, or the first wait below would prove nothing.
      EXPECT_FALSE(glow->activeSelf());
      EXPECT_FALSE(sparks->isPlaying());
      // The copy gets one frame before the move is asked of it, so its components have begun to
      // run.
      stage_.Frame();
      // The brain plays the taunt as a body move; the arena's model has no
      // brain, and its board fires the same trigger.
      if (engine::Ref<CharacterBehaviour> brain =
              root->FaceAnimator->gameObject().GetComponent<CharacterBehaviour>())
        EXPECT_TRUE(brain->TriggerCharacterEvent(bundle->LoadAsset<CharacterEventID>("EV_TAUNT"), 0, false));
      else
        root->FaceAnimator->SetTrigger("BodyEvent");
      // The two waits depend on their order: before the move both effects are off, so the second
      // condition would hold at once if it were asked first. The first needs glow and sparks on at
      // the same moment.
      ASSERT_TRUE(stage_.RunUntil([&] { return glow->activeSelf() && sparks->isPlaying(); }, 40))
          << "the move lights its effects";
      ASSERT_TRUE(stage_.RunUntil([&] { return !glow->activeSelf() && !sparks->isPlaying(); }, 120))
          << "and puts them away";
      EXPECT_EQ(stage_.log().Console(engine::LogType::Error), std::vector<std::string>{});
      engine::Object::Destroy(engine::Ref<engine::Object>(copy.get()));
      stage_.Frame();
      bundle->Unload(true);
    }
  }
  // The count proves that the loop ran: with no matching bundle it would check nothing and still
  // pass.
  EXPECT_EQ(heroes, 6);
}

// The names of the timeline objects under `model` that play now.
std::vector<std::string> PlayingTimelines(const engine::GameObject& model) {
  std::vector<std::string> playing;
  for (const auto& d : model.GetComponentsInChildren<engine::PlayableDirector>(true))
    if (d->state() == engine::PlayState::Playing) playing.push_back(d->gameObject().name());
  return playing;
}

// The arena's and the menu's model of each hero: no brain, so its receiver
// plays the hero's intro itself, one variant after the other when it
// repeats, each on the model's intro cameras, and ends it.
TEST_F(HeroContent, BothArenaModelsPlayTheirIntroVariantsOnTheirIntroCameras) {
  for (const char* id : {Wayriders::RukanId, Wayriders::DolmakId}) {
    SCOPED_TRACE(id);
    stage_.log().ClearConsole();
    engine::Ref<engine::AssetBundle> bundle = Open(id);
    ASSERT_TRUE(bundle);
    engine::Ref<engine::GameObject> copy =
        engine::Instantiate(*bundle->LoadAsset<engine::GameObject>("ArenaPrefab"));
    engine::Ref<WayriderRoot> root = copy->GetComponent<WayriderRoot>();
    ASSERT_TRUE(root && root->FaceAnimator && root->Camera && root->MenuAnimatorCtrl());
    // With a brain on the model the event would go there; the rest of this test needs the receiver
    // to play the timelines itself.
    EXPECT_FALSE(copy->GetComponentInChildren<CharacterBehaviour>(true));
    auto* receiver = dynamic_cast<CharacterEventReciever*>(root->EventReciever());
    ASSERT_TRUE(receiver);
    engine::Ref<CameraBrainManager> cameras = copy->GetComponent<CameraBrainManager>();
    ASSERT_TRUE(cameras);
    EXPECT_EQ(receiver->cameraBrainManager.component(), engine::Ref<engine::Component>(cameras))
        << "paired before the manager starts, so the first intro after the copy switches cameras";
    engine::Transform* group = copy->transform().Find("VirtualCameras");
    ASSERT_TRUE(group);
    // Reads the active flags anew at each call. It holds a plain pointer into the copy, so it may
    // only be called while the copy lives.
    const auto live = [group] {
      std::vector<std::string> names;
      for (int32_t i = 0; i < group->childCount(); ++i)
        if (group->GetChild(i).gameObject().activeSelf())
          names.push_back(group->GetChild(i).gameObject().name());
      return names;
    };
    EXPECT_EQ(live(), std::vector<std::string>{}) << "no camera of the model is live before its intro";

    const engine::Ref<CharacterEventID> intro = bundle->LoadAsset<CharacterEventID>("EV_INTRO");
    ASSERT_TRUE(intro);
    // The menu controller goes in before the first event, because the intro also fires a trigger
    // on it and a controller without that trigger would log a warning.
    receiver->SetAnimatorCtrl(root->MenuAnimatorCtrl());
    // Three requests for two variants: the third shows that the choice wraps round to the first.
    for (const char* plays : {"Intro1", "Intro2", "Intro1"}) {
      SCOPED_TRACE(plays);
      receiver->ExecuteCharacterEvent(intro);
      EXPECT_TRUE(receiver->IsPlaying());
      // The timeline needs a frame to move past time 0, which the check on its time relies on.
      stage_.Frame();
      ASSERT_TRUE(receiver->_playingTimelineAsset);
      EXPECT_EQ(receiver->_playingTimelineAsset.component()->gameObject().name(), plays);
      EXPECT_GT(receiver->_playingTimelineAsset->time(), 0.0) << "the intro advances";
      // The whole list is compared, so a camera left on from the variant before would fail as
      // well.
      EXPECT_EQ(live(), std::vector<std::string>{"IntroCam"});
      // Each intro has to end before the next request, so that no variant starts while another
      // still plays.
      ASSERT_TRUE(stage_.RunUntil([&] { return !receiver->IsPlaying(); }, 400)) << "the intro ends";
      // The receiver must let go of the finished timeline, not merely stop reporting it as
      // playing.
      EXPECT_FALSE(receiver->_playingTimelineAsset);
    }
    EXPECT_EQ(stage_.log().Console(engine::LogType::Error), std::vector<std::string>{});
    EXPECT_EQ(stage_.log().Console(engine::LogType::Warning), std::vector<std::string>{})
        << "the menu controller has the intro's trigger";
    engine::Object::Destroy(engine::Ref<engine::Object>(copy.get()));
    stage_.Frame();
    bundle->Unload(true);
  }
}

TEST_F(HeroContent, AModelWithoutItsAnimatorStandsAsBuiltWithOneError) {
  engine::Ref<engine::AssetBundle> bundle = Open(Wayriders::RukanId);
  ASSERT_TRUE(bundle);
  engine::Ref<engine::GameObject> copy =
      engine::Instantiate(*bundle->LoadAsset<engine::GameObject>("ArenaPrefab"));
  engine::Ref<WayriderRoot> root = copy->GetComponent<WayriderRoot>();
  // Removed at once, so the loader meets a model that has no animator from its first call on.
  engine::Object::DestroyImmediate(engine::Ref<engine::Object>(root->FaceAnimator.get()));
  auto loader = engine::GameObject::Create("Arena")->AddComponent<WayriderLoader>();
  // Cleared after the animator is removed and the loader is made, so that only the placing and
  // adjusting below are counted.
  stage_.log().ClearConsole();
  loader->LocalRoot = root;
  loader->Place(*root, true);
  loader->DisableWRRoot(false);
  stage_.Frames(10);
  // Placing, the frames and this adjustment all run without the animator, yet together they may
  // log one error and not one each.
  root->AdjustForBattlescene(true);
  EXPECT_EQ(stage_.log().Console(engine::LogType::Error).size(), 1u)
      << ::testing::PrintToString(stage_.log().Console(engine::LogType::Error));
  // The fault must not hide the hero: the model still counts as found and stays active.
  EXPECT_TRUE(root->Found);
  EXPECT_TRUE(copy->activeInHierarchy());
  bundle->Unload(true);
}

// A loaded portrait asked for what it cannot do keeps its idle pose with one
// error: a timeline that is gone, voices without a usable length, and the
// signature move of a hero its profile does not know.
class LoadedHeroFaults : public HeroContent {
 protected:
  void SetUp() override {
    // The built-in voices plus one of length 0 and one that plays until stopped.
    std::ifstream file(source_tree::Path("content/bundles/startup/SoundBanks.json"));
    std::stringstream text;
    text << file.rdbuf();
    // The built-in table is extended, not replaced, because the portrait's own voices must keep
    // their events.
    auto table = boost::json::parse(text.str()).as_object();
    table["events"].as_object()["vo_zero"] = 0;
    table["events"].as_object()["vo_endless"] = -1;
    engine::AudioInitSettings settings;
    settings.eventTable = boost::json::serialize(table);
    // Audio gets its table before the portrait exists, so the two added voices are known whenever
    // the model asks for them.
    ASSERT_EQ(engine::AudioMiddleware::Init(settings), engine::AudioResult::Success);
    bundle_ = Open(Wayriders::RukanId);
    ASSERT_TRUE(bundle_);
    copy_ = engine::Instantiate(*bundle_->LoadAsset<engine::GameObject>("PortraitPrefab"));
    root_ = copy_->GetComponent<WayriderRoot>();
    // A plain pointer into `copy_`, valid until TearDown destroys that copy.
    body_ = &root_->FaceAnimator->gameObject();
    brain_ = body_->GetComponent<CharacterBehaviour>();
    ASSERT_TRUE(brain_);
    auto camera = engine::GameObject::Create("Portrait")->AddComponent<engine::Camera>();
    // Initialised without a battle situation, and one camera serves for both camera arguments.
    brain_->Init(nullptr, camera, camera, true);
    stage_.Frames(5);
    // Cleared after the portrait has settled, because ExpectIdle counts every error since this
    // point.
    stage_.log().ClearConsole();
  }
  void TearDown() override {
    engine::Object::Destroy(engine::Ref<engine::Object>(copy_.get()));
    stage_.Frame();
    bundle_->Unload(true);
    // Audio ends last, after the frame in which the copy goes, so components can still stop their
    // voices.
    engine::AudioMiddleware::Term();
  }
  std::vector<std::string> Errors() { return stage_.log().Console(engine::LogType::Error); }
  // Idle: the Body layer shows Neutral and no event, gesture or line runs.
  void ExpectIdle() {
    EXPECT_EQ(root_->FaceAnimator->currentStateName(root_->FaceAnimator->GetLayerIndex("Body")), "Neutral");
    EXPECT_FALSE(brain_->IsRunningEvent());
    EXPECT_FALSE(brain_->IsRunningIdleGesture());
    EXPECT_EQ(Errors().size(), 1u) << ::testing::PrintToString(Errors());
  }

  engine::Ref<engine::AssetBundle> bundle_;
  engine::Ref<engine::GameObject> copy_;
  engine::Ref<WayriderRoot> root_;
  engine::GameObject* body_ = nullptr;
  engine::Ref<CharacterBehaviour> brain_;
};

TEST_F(LoadedHeroFaults, ATimelineThatIsGoneLeavesTheHeroIdle) {
  engine::Ref<DirectorTimeline> timeline = body_->GetComponent<DirectorTimeline>();
  ASSERT_TRUE(timeline);
  // Only the director is destroyed. The DirectorTimeline beside it stays and has to notice by
  // itself that its partner is gone.
  engine::Object::DestroyImmediate(
      engine::Ref<engine::Object>(body_->GetComponent<engine::PlayableDirector>().get()));
  timeline->Play();
  stage_.Frames(20);
  EXPECT_FALSE(timeline->IsPlaying());
  // Without a director the length is reported as 0, so a caller that waits for the timeline's
  // length does not wait.
  EXPECT_EQ(timeline->duration(), 0.0);
  ExpectIdle();
}

TEST_F(LoadedHeroFaults, AVoiceWithoutAUsableLengthStopsAndTheFaceFinishes) {
  engine::Ref<CharacterFaceFx> face = body_->GetComponent<CharacterFaceFx>();
  ASSERT_TRUE(face);
  for (const char* voice : {"vo_zero", "vo_endless"}) {
    SCOPED_TRACE(voice);
    // Each voice is expected to log its own single error, so the one from the voice before must go
    // first.
    stage_.log().ClearConsole();
    std::vector<bool> finished;
    // With no facial clip named, only the voice could set how long the line lasts, and neither
    // voice gives a usable length.
    face->PlayAnimation("", voice, [&](bool stopped) { finished.push_back(stopped); });
    ASSERT_TRUE(stage_.RunUntil([&] { return !finished.empty(); }, 40));
    // The list holds one entry per callback, so this checks both that the face reported once and
    // that it ended by itself instead of being stopped.
    EXPECT_EQ(finished, std::vector<bool>{false});
    stage_.Frames(3);
    // The endless voice would play on for ever, so an empty list shows that it was stopped on the
    // hero's object.
    EXPECT_TRUE(engine::AudioMiddleware::PlayingIds(engine::Ref<engine::GameObject>(body_)).empty());
    ExpectIdle();
  }
}

// The content's facial clips: a line with its clip moves the face while the
// voice plays and ends in the rest pose.
TEST_F(LoadedHeroFaults, ALineWithItsFacialClipMovesTheFaceWithTheVoice) {
  engine::Ref<CharacterFaceFx> face = body_->GetComponent<CharacterFaceFx>();
  ASSERT_TRUE(face);
  ASSERT_EQ(face->Conversations.size(), 2u);
  std::vector<bool> finished;
  float widest = 0.0f;
  face->PlayAnimation("Rukan_Greeting", "Rukan_Greeting", [&](bool stopped) { finished.push_back(stopped); });
  // The jaw is sampled at every check and the largest value kept, since looking only after the end
  // would miss the movement.
  ASSERT_TRUE(stage_.RunUntil(
      [&] {
        widest = std::max(widest, face->Jaw_Open);
        return !finished.empty();
      },
      200));
  EXPECT_EQ(finished, std::vector<bool>{false});
  EXPECT_GT(widest, 0.3f) << "the jaw opens with the line";
  EXPECT_TRUE(stage_.log().Console(engine::LogType::Error).empty());
}

TEST_F(LoadedHeroFaults, TheSignatureMoveOfAnUnknownHeroLeavesTheHeroIdle) {
  auto unknown = engine::DataAsset::CreateInstance<CharacterEventID>();
  // The event comes from no bundle, so the hero's name inside its own name is what marks it as a
  // signature move of someone unknown.
  unknown->SetName("EV_SIGNATURE_UnknownHero");
  EXPECT_FALSE(brain_->TriggerCharacterEvent(unknown));
  stage_.Frames(20);
  ExpectIdle();
}

// The heroes' infos name their identities; the receiver plays a hero's own
// variant of an event against the opponent it was written for, and the
// general one against any other.
TEST_F(HeroContent, HeroInfosNameTheHeroesAndOpponentSpecificTimelinesPlayAgainstTheirOpponent) {
  engine::Ref<engine::AssetBundle> infos = OpenBundle("wayrider_info");
  ASSERT_TRUE(infos);
  auto rukan = infos->LoadAsset<WayriderInfo>(Wayriders::RukanId);
  auto dolmak = infos->LoadAsset<WayriderInfo>(Wayriders::DolmakId);
  ASSERT_TRUE(rukan && dolmak);
  ASSERT_TRUE(rukan->CharacterID && dolmak->CharacterID);
  // The info keeps the identity as a general data asset, so the cast checks that the content
  // really put a CharacterID there.
  EXPECT_TRUE(rukan->CharacterID.as<CharacterID>()) << "an identity the receivers take";
  EXPECT_NE(rukan->CharacterID->name(), dolmak->CharacterID->name());

  struct Case {
    const char* hero;
    engine::Ref<engine::DataAsset> opponent;
    const char* plays;  // the timeline object that plays the taunt
  };
  // The same event in four settings: the opponent with a variant, the hero against itself, no
  // opponent set, and a hero that has no variant for this opponent. Only the first plays the
  // special timeline.
  const Case cases[] = {{Wayriders::RukanId, dolmak->CharacterID, "TauntVsDolmak"},
                        {Wayriders::RukanId, rukan->CharacterID, "Taunt"},
                        {Wayriders::RukanId, {}, "Taunt"},
                        {Wayriders::DolmakId, rukan->CharacterID, "Taunt"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hero) + " plays " + c.plays);
    engine::Ref<engine::AssetBundle> bundle = Open(c.hero);
    ASSERT_TRUE(bundle);
    engine::Ref<engine::GameObject> prefab = bundle->LoadAsset<engine::GameObject>("ArenaPrefab");
    ASSERT_TRUE(prefab);
    // The arena's and the menu's model has no brain: its receiver plays
    // the timelines itself.
    engine::Ref<engine::GameObject> copy = engine::Instantiate(*prefab);
    EXPECT_FALSE(copy->GetComponentInChildren<CharacterBehaviour>(true));
    auto receiver = copy->GetComponentInChildren<CharacterEventReciever>(true);
    ASSERT_TRUE(receiver);
    // The opponent has to be set before the event, because the variant is chosen when the event is
    // executed.
    receiver->SetOpponentCharacter(c.opponent);
    receiver->ExecuteCharacterEvent(bundle->LoadAsset<CharacterEventID>("EV_TAUNT"));
    stage_.Frame();
    EXPECT_EQ(PlayingTimelines(*copy), std::vector<std::string>{c.plays});
    // Destroyed immediately, so no extra frame is needed before the bundle is unloaded.
    engine::DestroyImmediate(engine::Ref<engine::Object>(copy));
    bundle->Unload(true);
  }
  // The console is not cleared between the cases, so this one check covers all four.
  EXPECT_TRUE(stage_.log().Console(engine::LogType::Error).empty());
  // Unloaded last, because the cases hold opponent identities that come from this bundle.
  infos->Unload(true);
}

}  // namespace
}  // namespace Corvane
