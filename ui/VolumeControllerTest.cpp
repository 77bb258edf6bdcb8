// One volume group of the audio settings: its stored values, its mute and
// the audio layer's parameter.
#include "ui/VolumeController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio/AudioTestSupport.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextGraphic.h"
#include "ui/ToggleBase.h"

namespace Corvane::Test {
namespace {

using Audio = engine::AudioMiddleware;

// Starts from a muted group at 40, so one slider move has to change the stored volume, the stored
// mute and the audio parameter together.
TEST(VolumeControllers, MovingAMutedGroupsSliderStoresItUnmutesAndSetsTheParameter) {
  AudioClient c([] {
    engine::PlayerPrefs::SetInt("SFXMute", 1);
    engine::PlayerPrefs::SetInt("SFXVolume", 40);
  });
  engine::Ref<engine::GameObject> g = engine::GameObject::Create("SFX");
  engine::Ref<VolumeController> v = g->AddComponent<VolumeController>();
  v->_volumeSlider = engine::GameObject::Create("Slider")->AddComponent<engine::Slider>();
  v->_volumeSlider->SetMaxValue(100);
  v->_muteToggle = engine::GameObject::Create("Mute")->AddComponent<Corvane::UI::ToggleGameObject>();
  v->_volumeText = engine::GameObject::Create("Text")->AddComponent<engine::UiMeshText>();
  // Clearing here makes the emptiness check after Setup speak about Setup alone.
  Audio::ClearHistory();
  v->Setup("SFXMute", "SFXVolume", "SFX_Mute_Bus", "SFX_Unmute_Bus", "UI_Menu_Global_SFX");
  EXPECT_EQ(v->_volumeText->text(), "40 / 100");
  EXPECT_TRUE(v->_muted());
  EXPECT_EQ(v->VolumeLevel(), 40);
  EXPECT_TRUE(Audio::history().empty()) << "setting up sends nothing";

  // The fraction tells the two paths apart: the preference keeps the truncated 70, while the
  // parameter reaches the audio layer as 70.6. The group was muted, so the same call also stores 0
  // for the mute and posts the unmute event.
  v->ChangeVolume(70.6f);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("SFXVolume", -1), 70);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("SFXMute", -1), 0);
  EXPECT_NEAR(AudioClient::Global("UI_Menu_Global_SFX"), 70.6f, 1e-4);
  EXPECT_THAT(AudioClient::Posted(), ::testing::ElementsAre("SFX_Unmute_Bus"));
  // The group is unmuted by now, so toggling mutes it. The history was not cleared, so the list
  // holds both events in order.
  v->ToggleMute();
  EXPECT_EQ(engine::PlayerPrefs::GetInt("SFXMute", -1), 1);
  EXPECT_THAT(AudioClient::Posted(), ::testing::ElementsAre("SFX_Unmute_Bus", "SFX_Mute_Bus"));
}

}  // namespace
}  // namespace Corvane::Test
