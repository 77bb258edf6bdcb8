// The sound front end on the client's start scene: what it posts to the
// audio layer for the volume groups, mute, focus and background, damage and
// orientation, and the settings' volume controllers.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/AssetLoader.h"
#include "app/ResolutionMonitor.h"
#include "audio/AudioPlayer.h"
#include "audio/AudioTestSupport.h"
#include "battle/scene/BattleSceneUIEnabler.h"
#include "client/CorvaneApp.h"
#include "common/AudioPreferences.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioMiddleware.h"

namespace Corvane::Test {
namespace {

using Audio = engine::AudioMiddleware;
using ::testing::Contains;
using ::testing::Not;

// Same order as AudioPlayer::Groups, because the expected values below are matched by index.
const char* const kGroupParameters[] = {"UI_Menu_Global_Master", "UI_Menu_Global_SFX", "UI_Menu_Global_Music",
                                        "UI_Menu_Global_Crowd", "UI_Menu_Global_VO"};

// Each case starts its own client, since the stored settings are applied once, during the start.
TEST(AudioStart, StoredVolumesAndMutesReachTheAudioLayerOnceTheContentIsReady) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, int>> stored;
    const char* prefs;
    std::vector<float> parameters;  // in group order
    std::vector<std::string> busEvents;
  };
  // The last case shows the scaling: music stored at 50 gives 80 x 0.5 = 40, while the groups with
  // no stored volume use 100 and reach the full 80. The mute stored as 2 posts nothing because
  // only 1 counts as muted.
  const std::vector<Case> cases = {
      {"first run", {}, "", {100, 100, 100, 100, 100}, {}},
      {"SFX muted at 40",
       {{"SFXMute", 1}, {"SFXVolume", 40}},
       "",
       {100, 40, 100, 100, 100},
       {"SFX_Mute_Bus"}},
      {"a mute other than 1", {{"VOMute", 2}}, "", {100, 100, 100, 100, 100}, {}},
      {"full scale 80", {{"MusicVolume", 50}}, R"({"MaxGlobalRTCPValue": 80})", {80, 80, 40, 80, 80}, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    AudioClient c(
        [&] {
          // Runs inside the AudioClient constructor, before the start scene loads, so the player's
          // start already finds these values.
          for (const auto& [key, value] : k.stored) engine::PlayerPrefs::SetInt(key, value);
        },
        k.prefs);
    for (int i = 0; i < 5; ++i)
      EXPECT_FLOAT_EQ(AudioClient::Global(kGroupParameters[i]), k.parameters[i]) << i;
    // Other events may be posted during the start, so only names containing "_Bus" are kept.
    // Comparing the whole list also catches an unexpected extra bus event.
    std::vector<std::string> bus;
    for (const std::string& e : AudioClient::Posted())
      if (e.find("_Bus") != std::string::npos) bus.push_back(e);
    EXPECT_EQ(bus, k.busEvents);
    EXPECT_EQ(c.Player()->BigPlayPlayerDamageRecieved, 5) << "copied from the built preferences";
  }
}

// Changing the background setting does not touch the output by itself; it counts at the next focus
// or pause change. That is why each step sets it first and then triggers a change.
TEST(AudioStart, FocusPauseAndTheBackgroundSettingDecideTheOutput) {
  AudioClient c;
  engine::Engine& e = *engine::Engine::current();
  EXPECT_FLOAT_EQ(Audio::OutputVolume(), 1.0f);
  e.SetApplicationFocus(false);
  EXPECT_FLOAT_EQ(Audio::OutputVolume(), 0.0f) << "focus lost, background off";
  e.SetApplicationFocus(true);
  EXPECT_FLOAT_EQ(Audio::OutputVolume(), 1.0f);
  AudioPlayer::SetAudioInBackgroundPreference(true);
  e.SetApplicationFocus(false);
  EXPECT_FLOAT_EQ(Audio::OutputVolume(), 1.0f) << "background on";
  AudioPlayer::SetAudioInBackgroundPreference(false);
  e.SetApplicationPause(true);
  EXPECT_FLOAT_EQ(Audio::OutputVolume(), 0.0f);
  // Focus was not given back after the last loss, yet the level returns to 1: the pause callback
  // looks only at its own argument and the background setting.
  e.SetApplicationPause(false);
  EXPECT_FLOAT_EQ(Audio::OutputVolume(), 1.0f);
}

// DisableAudio is consulted only in the start coroutine. The focus callback does not look at it,
// so regaining focus brings the output to 1.
TEST(AudioStart, DisabledAudioIsSilentOnlyUntilTheNextFocusChange) {
  AudioClient c({}, R"({"DisableAudio": true})");
  EXPECT_FLOAT_EQ(Audio::OutputVolume(), 0.0f);
  engine::Engine::current()->SetApplicationFocus(true);
  EXPECT_FLOAT_EQ(Audio::OutputVolume(), 1.0f);
}

TEST(AudioPlayerOps, DamageScrollAndCardTextParametersAndWhereSoundsPlay) {
  AudioClient c;
  AudioPlayer& p = *c.Player();
  engine::Ref<engine::GameObject> pawn = engine::GameObject::Create("Pawn");
  struct Case {
    int damage;
    float value;
  };
  // The threshold in use is 10: 4 gives 0.4, 25 is capped at 1, and -5 passes through as -0.5
  // because there is no lower cap.
  for (const Case k : {Case{4, 0.4f}, Case{10, 1.0f}, Case{25, 1.0f}, Case{-5, -0.5f}}) {
    SCOPED_TRACE(k.damage);
    p.SetRTPCValueDamageReceived(k.damage, pawn);
    // The fallback -9 matches none of the expected values, so a parameter that was never set fails
    // the check.
    EXPECT_FLOAT_EQ(Audio::GetRTPCValue("damage_received", pawn).value_or(-9), k.value);
    p.SetRTPCValueDamageDealt(k.damage, {});
    EXPECT_FLOAT_EQ(
        Audio::GetRTPCValue("damage_dealt", engine::Ref<engine::GameObject>(&p.gameObject())).value_or(-9),
        k.value)
        << "no object: the player's own";
  }
  // 3.0 lies above the range and is clamped to 1.
  p.SetRTPCValueUIScroll(pawn, 3.0f);
  EXPECT_FLOAT_EQ(Audio::GetRTPCValue("scrollbar", pawn).value_or(-9), 1.0f);
  p.SetRTPCShowOrHideCardText(pawn, false);
  // 4 is the preferences' value for hidden card text.
  EXPECT_FLOAT_EQ(Audio::GetRTPCValue("selection", pawn).value_or(-9), 4.0f);

  // The start and the card text call above have posted events; clearing them makes the exact
  // counts below valid. Of the three calls that follow, the empty name adds nothing.
  Audio::ClearHistory();
  p.PlaySound("UI_Global_Inspect");
  p.PlaySound("UI_Global_Inspect", pawn);
  p.PlaySound("");
  ASSERT_EQ(Audio::history().size(), 2u);
  EXPECT_EQ(Audio::history()[0].emitterName, "App") << "no emitter: the application object";
  EXPECT_EQ(Audio::history()[1].emitterName, "Pawn");

  // A hidden battle scene silences the common entry point.
  engine::Ref<BattleSceneUIEnabler> registry =
      engine::GameObject::Create("Battle")->AddComponent<BattleSceneUIEnabler>();
  // Both the live registry and the visibility flag are set, as a hidden scene needs a registry
  // that exists.
  BattleSceneUIEnabler::LiveRegistry() = registry;
  BattleSceneUIEnabler::Visible() = false;
  p.PlaySound("UI_Global_Inspect");
  EXPECT_EQ(Audio::history().size(), 2u);
  engine::Object::Destroy(engine::Ref<engine::Object>(&registry->gameObject()));
  // Runs a frame after the destroy request before the next sound is tried. The flag is still false
  // at that point, so the sound plays because the registry is gone.
  c.h.Frame();
  p.PlaySound("UI_Global_Inspect");
  EXPECT_EQ(Audio::history().size(), 3u) << "the battle scene is gone: it plays";
  // These are static and outlive the test, so they are put back for the tests that follow.
  BattleSceneUIEnabler::Visible() = true;
  BattleSceneUIEnabler::LiveRegistry() = {};
}

// Checks that the parameter is absent, which differs from being 0: the setter returns before
// dividing by the threshold.
TEST(AudioPlayerOps, ThresholdZeroSetsNoDamageParameter) {
  AudioClient c({}, R"({"DamageMaxSoundThreshold": 0})");
  engine::Ref<engine::GameObject> pawn = engine::GameObject::Create("Pawn");
  c.Player()->SetRTPCValueDamageReceived(4, pawn);
  EXPECT_FALSE(Audio::GetRTPCValue("damage_received", pawn));
}

TEST(AudioPlayerOps, OrientationFollowsTheScreenMonitor) {
  AudioClient c;
  engine::Ref<ResolutionMonitor> monitor =
      engine::GameObject::Create("Screen")->AddComponent<ResolutionMonitor>();
  c.h.App()->ResolutionMonitor = monitor;
  // The monitor measured the screen as it was enabled; no orientation yet.
  monitor->SetCurrentOrientation(ResolutionMonitor::Orientation::Any);
  // The player's start coroutine polls for an initialized monitor, so this releases it. The
  // orientation is set beforehand because the coroutine reads it straight away.
  monitor->Initialized = true;
  // Gives the coroutine time to wake, set the first state and subscribe; without the subscription
  // the event raised below would not reach the player.
  c.h.Frames(2);
  EXPECT_EQ(Audio::GetState("Orientation"), "Orientation_Portrait") << "Any counts as portrait";
  monitor->SetCurrentOrientation(ResolutionMonitor::Orientation::Landscape);
  // Raised by hand; the player's handler then reads the orientation from the monitor again.
  monitor->OnDimensionsChanged();
  EXPECT_EQ(Audio::GetState("Orientation"), "Orientation_Landscape");
}

}  // namespace
}  // namespace Corvane::Test
