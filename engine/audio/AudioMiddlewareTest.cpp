/*
 * Drives the audio middleware frame by frame on a test engine and checks what the game can
 * observe: ids, callbacks, stored values, banks and packages. The Audio fixture starts the layer
 * on a small built-in table, and its listener records deliveries in heard_. Requests made between
 * frames take effect or answer in a later frame's platform phase, so the tests act, run frames and
 * then compare. Exact frame counts matter, because event lengths are measured against frames of 20
 * ms. The table parser is tested separately, without an engine.
 */
#include "engine/ComponentOps.h"
#include "engine/audio/AudioMiddleware.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "engine/AssetBundleTestSupport.h"
#include "engine/KernelTestSupport.h"
#include "engine/Time.h"
#include "engine/audio/AudioBank.h"
#include "engine/audio/AudioEventTable.h"
#include "engine/audio/AudioEventTrigger.h"

namespace engine {
namespace {

// The lengths are in seconds and cover the distinct ways to end. At 20 ms a frame, Click (0) ends
// in the first frame after its post, Swoosh (50 ms) in the third at 60 ms, since 40 ms is too
// short, and Voice (100 ms) exactly in the fifth. Music (-1) plays until it is stopped or its
// emitter goes.
constexpr const char* kTable = R"({
  "events": { "Click": 0, "Swoosh": 0.05, "Voice": 0.1, "Music": -1 },
  "banks": [ "Init", "Banter_A_B" ]
})";

// One callback as the test saw it.
struct Heard {
  // Time::frameCount read at delivery, not at the post, so a callback run inside the causing call
  // would show the post's own frame.
  int32_t frame;
  AudioCallbackType type;
  uint32_t id;
  // Milliseconds for a Duration callback; an EndOfEvent callback leaves it at 0.
  float duration;
  bool onMainThread;
  // Compares the float exactly as well, so expected durations must come from the same arithmetic
  // as the delivered ones.
  friend bool operator==(const Heard&, const Heard&) = default;
};

// Both bases are constructed before the constructor body runs, so the KernelTest part is already
// there when Init attaches the layer to the current engine.
class Audio : public ::testing::Test, public test::KernelTest {
 protected:
  // A fresh Init per test drops all state, including an ended callback dispatch. It uses EXPECT
  // because gtest's ASSERT macros return from the function and cannot be used in a constructor.
  Audio() {
    AudioInitSettings settings;
    settings.eventTable = kTable;
    EXPECT_EQ(AudioMiddleware::Init(settings), AudioResult::Success);
  }
  // Runs before heard_ and the KernelTest base are destroyed, so no queued listener can outlive
  // the vector it writes to. Some tests have already ended the layer by then, so Term must accept
  // being called again.
  ~Audio() override { AudioMiddleware::Term(); }

  // A callback that appends what it hears to heard_.
  AudioCallback Listener() {
    // Captures the fixture by pointer: the callback is valid only as long as the test object.
    return [this](AudioCallbackType type, const AudioCallbackInfo& info) {
      heard_.push_back(
          {Time::frameCount, type, info.playingId, info.duration, std::this_thread::get_id() == mainThread_});
    };
  }

  std::vector<Heard> heard_;
  // Taken when the fixture is constructed, on the thread that also runs the test body and its
  // frames.
  std::thread::id mainThread_ = std::this_thread::get_id();
};

constexpr uint32_t kEndAndDuration = AudioCallbackFlags::EndOfEvent | AudioCallbackFlags::Duration;

// Compares the whole recording, so a missing, doubled, misplaced or reordered callback fails the
// test, not just a late one.
TEST_F(Audio, EndCallbacksArriveOnTheMainThreadInALaterFrameNeverInsideThePost) {
  struct Case {
    const char* event;
    // The smallest n with n * 20 ms at or above the event's length, but at least 1, because even a
    // zero-length event ends only in a later frame.
    int32_t endAfterFrames;  // frames of 20 ms after the post's frame
  };
  const Case cases[] = {{"Click", 1}, {"Swoosh", 3}, {"Voice", 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    heard_.clear();
    Frame();
    const int32_t postFrame = Time::frameCount;
    const uint32_t id = AudioMiddleware::PostEvent(c.event, {}, kEndAndDuration, Listener());
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(heard_.empty()) << "nothing is delivered inside PostEvent";
    EXPECT_TRUE(AudioMiddleware::IsPlaying(id));
    // Two frames more than the end needs, so that a second or late callback would be recorded too.
    Frames(c.endAfterFrames + 2);
    // EventLength gives seconds and the callback reports milliseconds.
    const float ms = *AudioMiddleware::EventLength(c.event) * 1000.0f;
    // The duration is queued by the post itself and the end only once play time is up. For Click
    // both fall in postFrame + 1, and the queue order keeps the duration first.
    const std::vector<Heard> expected = {
        {postFrame + 1, AudioCallbackType::Duration, id, ms, true},
        {postFrame + c.endAfterFrames, AudioCallbackType::EndOfEvent, id, 0.0f, true},
    };
    EXPECT_EQ(heard_, expected);
    EXPECT_FALSE(AudioMiddleware::IsPlaying(id));
  }
}

// Game code may rely on this order: an Update sees the effects of callbacks delivered in the same
// frame.
TEST_F(Audio, CallbacksAreDeliveredInThePlatformPhaseBeforeUpdates) {
  // A behaviour that notes whether the end has been heard when it updates.
  struct Watcher : public Behaviour {
    bool* heard = nullptr;
    std::vector<bool> seen;
    void Update() override { seen.push_back(*heard); }
  };
  bool heard = false;
  auto go = GameObject::Create("watcher");
  auto w = go->AddComponent<Watcher>();
  w->heard = &heard;
  AudioMiddleware::PostEvent("Click", {}, AudioCallbackFlags::EndOfEvent,
                             [&heard](AudioCallbackType, const AudioCallbackInfo&) { heard = true; });
  Frame();
  // Exactly one update, and it already saw the flag. Delivery after the updates would give
  // {false}.
  EXPECT_EQ(w->seen, std::vector<bool>{true});
}

// Callers use id 0 as the sign of failure, so a failed post must leave nothing queued, not even
// the duration callback.
TEST_F(Audio, FailedPostsReturnIdZeroAndNeverCallBack) {
  auto gone = GameObject::Create("gone");
  DestroyImmediate(gone);
  int calls = 0;
  auto count = [&calls](AudioCallbackType, const AudioCallbackInfo&) { ++calls; };
  struct Case {
    const char* what;
    std::string event;
    Ref<GameObject> emitter;
  };
  const Case cases[] = {
      {"unknown event", "NoSuchEvent", {}},
      {"empty name", "", {}},
      {"destroyed emitter", "Click", gone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(AudioMiddleware::PostEvent(c.event, c.emitter, kEndAndDuration, count), 0u);
  }
  // An unknown name of 1 MiB: the failed post is still recorded in the history, but with the name
  // cut, so bad input cannot make the history grow without bound.
  const std::string huge(1 << 20, 'x');
  EXPECT_EQ(AudioMiddleware::PostEvent(huge, {}, kEndAndDuration, count), 0u);
  EXPECT_EQ(AudioMiddleware::history().back().eventName.size(), AudioEventTable::kMaxNameLength);
  // Ends the layer early to reach the not-initialised path. The frames that follow show that
  // nothing from the earlier posts arrives either.
  AudioMiddleware::Term();
  EXPECT_EQ(AudioMiddleware::PostEvent("Click", {}, kEndAndDuration, count), 0u) << "not initialised";
  Frames(3);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(AudioMiddleware::pendingCallbacks(), 0u);
}

// Tells the two halves of a stop apart: the id stops playing inside the call, while the callback
// waits for the next platform phase.
TEST_F(Audio, StopEndsAtOnceAndTheEndCallbackFollowsInALaterFrame) {
  auto a = GameObject::Create("a");
  auto b = GameObject::Create("b");
  const uint32_t music = AudioMiddleware::PostEvent("Music", a, AudioCallbackFlags::EndOfEvent, Listener());
  const uint32_t voiceA = AudioMiddleware::PostEvent("Voice", a, AudioCallbackFlags::EndOfEvent, Listener());
  const uint32_t voiceB = AudioMiddleware::PostEvent("Voice", b, AudioCallbackFlags::EndOfEvent, Listener());
  // 50 frames are 1000 ms, far past the 100 ms of both voices, so exactly their two ends are heard
  // and none from the music.
  Frames(50);
  EXPECT_TRUE(AudioMiddleware::IsPlaying(music)) << "an endless event plays until stopped";
  ASSERT_EQ(heard_.size(), 2u);
  heard_.clear();

  EXPECT_EQ(AudioMiddleware::StopPlayingID(music), AudioResult::Success);
  EXPECT_FALSE(AudioMiddleware::IsPlaying(music));
  EXPECT_TRUE(heard_.empty());
  // The id is forgotten as soon as it is stopped, even though its end callback is still queued.
  EXPECT_EQ(AudioMiddleware::StopPlayingID(music), AudioResult::IdNotFound);
  Frame();
  ASSERT_EQ(heard_.size(), 1u);
  EXPECT_EQ(heard_[0].type, AudioCallbackType::EndOfEvent);
  EXPECT_EQ(heard_[0].id, music);

  // Stopping everything on one emitter leaves the others playing.
  const uint32_t a2 = AudioMiddleware::PostEvent("Music", a);
  // Posted without flags or callback, so these two add nothing to heard_; only the playing ids are
  // of interest here.
  const uint32_t b2 = AudioMiddleware::PostEvent("Music", b);
  AudioMiddleware::StopAll(a);
  EXPECT_EQ(AudioMiddleware::PlayingIds(), std::vector<uint32_t>{b2});
  AudioMiddleware::StopAll();
  EXPECT_TRUE(AudioMiddleware::PlayingIds().empty());
  (void)a2, (void)voiceA, (void)voiceB;
}

TEST_F(Audio, PlayPositionFollowsFrameTimeAndStopsWhileSuspended) {
  // Posted without the position flag: it plays like the other one, but asking for its position
  // gives IdNotFound.
  const uint32_t plain = AudioMiddleware::PostEvent("Voice");
  const uint32_t id =
      AudioMiddleware::PostEvent("Voice", {}, AudioCallbackFlags::EnableGetSourcePlayPosition);
  // Starts at a value no position can have, so the 0 checked below must have been written by the
  // call.
  int32_t ms = -1;
  EXPECT_EQ(AudioMiddleware::GetSourcePlayPosition(plain, ms), AudioResult::IdNotFound) << "not enabled";
  ASSERT_EQ(AudioMiddleware::GetSourcePlayPosition(id, ms), AudioResult::Success);
  EXPECT_EQ(ms, 0);
  Frames(2);
  AudioMiddleware::GetSourcePlayPosition(id, ms);
  // Two frames of 20 ms.
  EXPECT_EQ(ms, 40);
  EXPECT_EQ(AudioMiddleware::Suspend(), AudioResult::Success);
  // 200 ms of frames, twice the event's length: without the suspension it would have ended here.
  Frames(10);
  AudioMiddleware::GetSourcePlayPosition(id, ms);
  EXPECT_EQ(ms, 40);
  EXPECT_TRUE(AudioMiddleware::IsPlaying(id));
  AudioMiddleware::WakeupFromSuspend();
  // Play time resumes from 40 ms, and 40 + 3 * 20 reaches the length of 100 ms, so the event ends
  // in the third frame and its id becomes unknown.
  Frames(3);
  EXPECT_EQ(AudioMiddleware::GetSourcePlayPosition(id, ms), AudioResult::IdNotFound) << "ended at 100 ms";
}

// Lookup goes from the object to the global value and not the other way, and a switch has no
// global value to fall back on.
TEST_F(Audio, ParametersAndSwitchesAreKeptPerObjectAndStatesGlobally) {
  auto a = GameObject::Create("a");
  auto b = GameObject::Create("b");
  EXPECT_EQ(AudioMiddleware::SetRTPCValue("damage", 0.4f, a), AudioResult::Success);
  EXPECT_EQ(AudioMiddleware::SetRTPCValue("volume", 80.0f), AudioResult::Success);
  EXPECT_EQ(AudioMiddleware::SetRTPCValue("volume", 30.0f, b), AudioResult::Success);
  // A refused value leaves the stored one alone: the global volume still reads 80 below.
  EXPECT_EQ(AudioMiddleware::SetRTPCValue("volume", NAN), AudioResult::InvalidParameter);
  EXPECT_EQ(AudioMiddleware::SetSwitch("Rarity", "Legendary", a), AudioResult::Success);
  EXPECT_EQ(AudioMiddleware::SetState("Orientation", "Orientation_Portrait"), AudioResult::Success);
  // A group holds one state at a time, so this replaces the portrait state.
  EXPECT_EQ(AudioMiddleware::SetState("Orientation", "Orientation_Landscape"), AudioResult::Success);

  // Comparing an optional with a plain value is true only when it holds one, so this also checks
  // that the parameter was found.
  EXPECT_EQ(AudioMiddleware::GetRTPCValue("damage", a), 0.4f);
  EXPECT_EQ(AudioMiddleware::GetRTPCValue("damage", b), std::nullopt);
  EXPECT_EQ(AudioMiddleware::GetRTPCValue("damage"), std::nullopt) << "an object value is not global";
  EXPECT_EQ(AudioMiddleware::GetRTPCValue("volume", a), 80.0f)
      << "the global value where the object has none";
  EXPECT_EQ(AudioMiddleware::GetRTPCValue("volume", b), 30.0f);
  EXPECT_EQ(AudioMiddleware::GetRTPCValue("volume"), 80.0f);
  EXPECT_EQ(AudioMiddleware::GetSwitch("Rarity", a), "Legendary");
  EXPECT_EQ(AudioMiddleware::GetSwitch("Rarity", b), std::nullopt);
  EXPECT_EQ(AudioMiddleware::GetState("Orientation"), "Orientation_Landscape");

  // A destroyed object takes its values along; a new object never sees them.
  Destroy(a);
  // Destroy takes effect at the end of a frame, not in the call, so frames must run before the
  // values are gone.
  Frames(2);
  auto c = GameObject::Create("c");
  EXPECT_EQ(AudioMiddleware::GetRTPCValue("damage", c), std::nullopt);
  EXPECT_EQ(AudioMiddleware::GetSwitch("Rarity", c), std::nullopt);
  // The Ref still refers to the destroyed object; setting a switch through it is refused rather
  // than stored.
  EXPECT_EQ(AudioMiddleware::SetSwitch("Rarity", "Foil", a), AudioResult::InvalidParameter);
}

// Covers both sides of the rule: a callback due while the emitter still exists is delivered, one
// due after its destruction is not.
TEST_F(Audio, CallbacksAndSoundsOfADestroyedEmitterAreDropped) {
  auto a = GameObject::Create("a");
  const uint32_t id = AudioMiddleware::PostEvent("Music", a, kEndAndDuration, Listener());
  Destroy(a);  // at the end of the next frame: its platform phase still delivers
  Frames(3);
  // The duration arrived in the first frame, before the destruction at its end. The music then
  // ended with its emitter, and that end is not reported.
  ASSERT_EQ(heard_.size(), 1u);
  EXPECT_EQ(heard_[0].type, AudioCallbackType::Duration);
  EXPECT_FALSE(AudioMiddleware::IsPlaying(id));

  auto b = GameObject::Create("b");
  AudioMiddleware::PostEvent("Click", b, kEndAndDuration, Listener());
  // Takes effect at once, before any platform phase, so the queued duration is dropped as well and
  // the count stays at the 1 from the first half.
  DestroyImmediate(b);
  Frames(2);
  EXPECT_EQ(heard_.size(), 1u);
}

// The throwing callback is posted first, so it is also delivered first; the listener behind it
// proves that the delivery loop went on.
TEST_F(Audio, ACallbackThatThrowsIsLoggedAndTheOthersStillRun) {
  AudioMiddleware::PostEvent(
      "Click", {}, AudioCallbackFlags::EndOfEvent,
      [](AudioCallbackType, const AudioCallbackInfo&) { throw std::runtime_error("boom"); });
  const uint32_t id = AudioMiddleware::PostEvent("Click", {}, AudioCallbackFlags::EndOfEvent, Listener());
  Frame();
  ASSERT_EQ(heard_.size(), 1u);
  EXPECT_EQ(heard_[0].id, id);
  EXPECT_EQ(log().Count(LogType::Exception), 1u);
}

// Requests are answered in call order, and the outcome is decided in the platform phase rather
// than in the call, which returns Success even for a bank that cannot load.
TEST_F(Audio, BankRequestsAnswerInALaterFrame) {
  std::vector<std::pair<std::string, AudioResult>> answers;
  auto note = [&answers](const std::string& bank, AudioResult r) { answers.emplace_back(bank, r); };
  EXPECT_EQ(AudioMiddleware::LoadBank("Banter_A_B", note), AudioResult::Success);
  EXPECT_EQ(AudioMiddleware::LoadBank("Banter_A_B", note), AudioResult::Success);
  EXPECT_EQ(AudioMiddleware::LoadBank("Banter_B_A", note), AudioResult::Success);
  EXPECT_EQ(AudioMiddleware::UnloadBank("Init", note), AudioResult::Success);
  EXPECT_TRUE(answers.empty());
  // Two loads are already requested, but neither counts until the platform phase has run.
  EXPECT_FALSE(AudioMiddleware::IsBankLoaded("Banter_A_B"));
  Frame();
  using R = AudioResult;
  // Banter_B_A is in no table, hence BankNotFound. Init is listed but was not loaded, so unloading
  // it gives BankNotLoaded instead.
  const std::vector<std::pair<std::string, AudioResult>> expected = {{"Banter_A_B", R::Success},
                                                                     {"Banter_A_B", R::Success},
                                                                     {"Banter_B_A", R::BankNotFound},
                                                                     {"Init", R::BankNotLoaded}};
  EXPECT_EQ(answers, expected);
  EXPECT_EQ(AudioMiddleware::LoadedBanks(), std::vector<std::string>{"Banter_A_B"});

  // Loads are counted.
  AudioMiddleware::UnloadBank("Banter_A_B");
  Frame();
  // Two loads minus one unload leaves a count of 1; the second unload below brings it to 0.
  EXPECT_TRUE(AudioMiddleware::IsBankLoaded("Banter_A_B"));
  AudioMiddleware::UnloadBank("Banter_A_B");
  Frame();
  EXPECT_FALSE(AudioMiddleware::IsBankLoaded("Banter_A_B"));

  // A reset drops pending requests: their answers never come.
  answers.clear();
  AudioMiddleware::LoadBank("Init", note);
  AudioMiddleware::ResetBanks();
  Frames(2);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(AudioMiddleware::LoadedBanks().empty());
}

// The component's load state follows the asynchronous request: Pending until the next platform
// phase, then Loaded or Failed.
TEST_F(Audio, BankComponentsHoldTheirBankWhileTheyLive) {
  auto go = GameObject::Create("card");
  auto bank = go->AddComponent<AudioBank>();
  bank->SetBankName("Banter_A_B");
  EXPECT_EQ(bank->loadState(), AudioBank::LoadState::Pending);
  Frame();
  EXPECT_EQ(bank->loadState(), AudioBank::LoadState::Loaded);
  EXPECT_TRUE(AudioMiddleware::IsBankLoaded("Banter_A_B"));
  auto missing = go->AddComponent<AudioBank>();
  missing->SetBankName("Nope");
  Frame();
  EXPECT_EQ(missing->loadState(), AudioBank::LoadState::Failed);
  Destroy(go);
  // The object goes at the end of the first frame. The second gives an unload requested at that
  // point a platform phase to complete in.
  Frames(2);
  EXPECT_FALSE(AudioMiddleware::IsBankLoaded("Banter_A_B"));
}

TEST_F(Audio, EventTriggersPostOnTheirObject) {
  auto go = GameObject::Create("button");
  // Kept inactive while the triggers are set up, so that neither can fire before its event name
  // and trigger condition are in place.
  go->SetActive(false);
  auto onStart = go->AddComponent<AudioEventTrigger>();
  onStart->SetEventName("Click");
  auto onDisable = go->AddComponent<AudioEventTrigger>();
  onDisable->SetEventName("Swoosh");
  onDisable->SetTriggerOn(AudioTriggerOn::Disable);
  go->SetActive(true);
  Frame();
  // The history is read right after this without another frame, so the disable trigger has to post
  // within the SetActive call.
  go->SetActive(false);
  std::vector<std::pair<std::string, std::string>> posts;
  for (const auto& r : AudioMiddleware::history()) posts.emplace_back(r.eventName, r.emitterName);
  const std::vector<std::pair<std::string, std::string>> expected = {{"Click", "button"},
                                                                     {"Swoosh", "button"}};
  // Exactly two posts: the default trigger did not fire again on disable, nor the disable trigger
  // at the start.
  EXPECT_EQ(posts, expected);
}

// Packages stack on the built-in table: an event in a later one hides the same name below it until
// that package is unloaded.
TEST_F(Audio, FilePackagesAddTheirEventsAndBanksUntilUnloaded) {
  test::TempFolder folder;
  folder.Write("Audio/heroes.pck", R"({"events": {"Hero_Intro": 2.5, "Click": 1}, "banks": ["Hero_Bank"]})");
  folder.Write("Audio/broken.pck", R"({"events": {"Hero_Intro": "long"}})");
  AudioMiddleware::SetBasePath(folder.path().string());

  uint32_t id = 0;
  EXPECT_EQ(AudioMiddleware::LoadFilePackage("Audio/missing.pck", id), AudioResult::FileNotFound);
  EXPECT_EQ(AudioMiddleware::LoadFilePackage("Audio/broken.pck", id), AudioResult::InvalidFile);
  // A package is taken whole or not at all; the broken one left no event behind.
  EXPECT_EQ(AudioMiddleware::EventLength("Hero_Intro"), std::nullopt);
  ASSERT_EQ(AudioMiddleware::LoadFilePackage("Audio/heroes.pck", id), AudioResult::Success);
  EXPECT_EQ(AudioMiddleware::EventLength("Hero_Intro"), 2.5f);
  EXPECT_EQ(AudioMiddleware::EventLength("Click"), 1.0f) << "a later package wins";
  AudioMiddleware::LoadBank("Hero_Bank");
  Frame();
  EXPECT_TRUE(AudioMiddleware::IsBankLoaded("Hero_Bank"));

  // By name from the added base paths, the last added first.
  folder.Write("Cache/Audio/heroes.pck", R"({"events": {"Hero_Intro": 4}})");
  folder.Write("Cache/Audio/villains.pck", R"({"events": {"Villain_Intro": 1}})");
  // After both calls Cache/Audio is searched before Audio. A plain heroes.pck therefore resolves
  // to the copy with length 4, not the first one with 2.5.
  EXPECT_EQ(AudioMiddleware::AddBasePath((folder.path() / "Audio").string()), AudioResult::Success);
  EXPECT_EQ(AudioMiddleware::AddBasePath((folder.path() / "Cache/Audio").string()), AudioResult::Success);
  uint32_t cached = 0, other = 0;
  ASSERT_EQ(AudioMiddleware::LoadFilePackage("heroes.pck", cached), AudioResult::Success);
  EXPECT_EQ(AudioMiddleware::EventLength("Hero_Intro"), 4.0f);
  ASSERT_EQ(AudioMiddleware::LoadFilePackage("villains.pck", other), AudioResult::Success);
  EXPECT_EQ(AudioMiddleware::UnloadFilePackage(cached), AudioResult::Success);
  EXPECT_EQ(AudioMiddleware::UnloadFilePackage(other), AudioResult::Success);

  EXPECT_EQ(AudioMiddleware::UnloadFilePackage(id), AudioResult::Success);
  // A package id is valid for one unload only.
  EXPECT_EQ(AudioMiddleware::UnloadFilePackage(id), AudioResult::IdNotFound);
  EXPECT_EQ(AudioMiddleware::PostEvent("Hero_Intro"), 0u);
  // With the package gone the built-in length of 0 shows again in place of the package's 1.
  EXPECT_EQ(AudioMiddleware::EventLength("Click"), 0.0f);
}

TEST_F(Audio, OutputVolumeIsClampedAndTheLayerEndsWithTheEngine) {
  const uint64_t out = AudioMiddleware::GetOutputID();
  EXPECT_EQ(AudioMiddleware::SetOutputVolume(out, 0.0f), AudioResult::Success);
  EXPECT_EQ(AudioMiddleware::OutputVolume(out), 0.0f);
  EXPECT_EQ(AudioMiddleware::SetOutputVolume(out, 3.0f), AudioResult::Success);
  // 3.0 is clamped to the top of the range and still counts as a success, unlike NaN, which is
  // refused.
  EXPECT_EQ(AudioMiddleware::OutputVolume(out), 1.0f);
  EXPECT_EQ(AudioMiddleware::SetOutputVolume(out, NAN), AudioResult::InvalidParameter);
  // One past the only output the layer reports, so no such device exists.
  EXPECT_EQ(AudioMiddleware::SetOutputVolume(out + 1, 0.5f), AudioResult::IdNotFound);
  EXPECT_EQ(AudioMiddleware::RenderAudio(), AudioResult::Success);
  EXPECT_EQ(AudioMiddleware::renderCount(), 1);

  // A reset of the sound engine stops what plays and keeps the rest.
  AudioMiddleware::SetState("Orientation", "Orientation_Portrait");
  const uint32_t loop = AudioMiddleware::PostEvent("Music", {}, AudioCallbackFlags::EndOfEvent, Listener());
  EXPECT_EQ(AudioMiddleware::ResetSoundEngine(), AudioResult::Success);
  EXPECT_FALSE(AudioMiddleware::IsPlaying(loop));
  Frame();
  ASSERT_EQ(heard_.size(), 1u);
  EXPECT_EQ(heard_[0].type, AudioCallbackType::EndOfEvent);
  EXPECT_EQ(AudioMiddleware::GetState("Orientation"), "Orientation_Portrait");
  // Only explicit resets count: the fixture's Init has run too, yet the count is 1.
  EXPECT_EQ(AudioMiddleware::resetCount(), 1);
  heard_.clear();

  AudioMiddleware::PostEvent("Music", {}, AudioCallbackFlags::EndOfEvent, Listener());
  // Quitting the engine ends the layer without a call to Term, and what was still playing leaves
  // no callback queued.
  engine().Shutdown();
  EXPECT_FALSE(AudioMiddleware::IsInitialized());
  EXPECT_EQ(AudioMiddleware::pendingCallbacks(), 0u);
}

TEST_F(Audio, ClearedOrEndedDispatchDeliversNothing) {
  AudioMiddleware::PostEvent("Click", {}, kEndAndDuration, Listener());
  // At this point only the duration is queued. The end is queued when play time runs out in the
  // next platform phase, so clearing now cannot drop it.
  AudioMiddleware::ClearPendingCallbacks();
  Frame();
  ASSERT_EQ(heard_.size(), 1u) << "the end still comes; the duration was dropped";
  EXPECT_EQ(heard_[0].type, AudioCallbackType::EndOfEvent);
  heard_.clear();
  // Unlike clearing, this lasts: callbacks of later posts are dropped too, until the next Init.
  AudioMiddleware::EndCallbackDispatch();
  AudioMiddleware::PostEvent("Click", {}, kEndAndDuration, Listener());
  Frames(2);
  EXPECT_TRUE(heard_.empty());
}

// Errors name the offending member by its path, such as banks[1], so that a bad entry can be found
// in a large table.
TEST(AudioEventTable, BadTablesAreRefusedNamingTheMember) {
  struct Case {
    const char* json;
    const char* error;  // part of the error; empty when the table is good
  };
  // Covers both edges of a length: -1 is accepted as "until stopped", -2 is refused. The table and
  // its members are optional, so {} is good. The last entry is an ordinary string literal because
  // a raw one would hold the characters \xff instead of the single byte, which is not valid UTF-8.
  const Case cases[] = {
      {R"({"events": {"A": 1.5, "B": -1}, "banks": ["X"]})", ""},
      {R"({})", ""},
      {R"([1])", "not an object"},
      {R"({"events": [1]})", "events: not an object"},
      {R"({"events": {"A": "x"}})", "events.\"A\": length is not a number"},
      {R"({"events": {"A": -2}})", "events.\"A\": negative length"},
      {R"({"events": {"": 1}})", "bad event name"},
      {R"({"banks": ["X", 3]})", "banks[1]: not a string"},
      {R"({"banks": ["X", "X"]})", "banks[1]: \"X\" listed twice"},
      {R"({"events": )", "not valid JSON"},
      {"{\"events\": {\"\xff\": 1}}", "not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    const auto parsed = AudioEventTable::Parse(c.json);
    // Good tables need their own branch: searching for an empty string succeeds in any text, so
    // the check below would prove nothing for them.
    if (*c.error == '\0') {
      EXPECT_TRUE(parsed.table.has_value()) << parsed.error;
    } else {
      EXPECT_FALSE(parsed.table.has_value());
      EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    }
  }
  const std::string huge(AudioEventTable::kMaxDocumentSize + 1, ' ');
  EXPECT_FALSE(AudioEventTable::Parse(huge).table.has_value());
}

}  // namespace
}  // namespace engine
