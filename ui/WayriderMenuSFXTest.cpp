// The hero menu's sounds: muted while nothing watched is visible or a
// dialog that forbids hero voice-over is up.
#include "ui/WayriderMenuSFX.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio/AudioTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "ui/HierarchyVisible.h"
#include "ui/StandardDialogs.h"

namespace Corvane::Test {
namespace {

using Audio = engine::AudioMiddleware;
using ::testing::ElementsAre;

class SoundComponents : public AudioClientTest {};

// The watched hierarchy stays visible during the dialog part, so there the dialog alone decides
// between muted and unmuted.
TEST_F(SoundComponents, HeroMenuSoundsMuteWhileNothingWatchedIsVisibleOrAForbiddingDialogIsUp) {
  engine::Ref<HierarchyVisible> watched =
      engine::GameObject::Create("Menu")->AddComponent<HierarchyVisible>();
  watched->SetIsVisible(true);
  engine::Ref<WayriderMenuSFX> sfx = engine::GameObject::Create("Hero")->AddComponent<WayriderMenuSFX>();
  sfx->_onWhenVisible = {watched};
  // This frame runs Start, which subscribes to the entries of _onWhenVisible. The list must
  // therefore be filled beforehand; an entry added later would not be heard.
  c.h.Frame();
  EXPECT_THAT(AudioClient::Posted(), ElementsAre("unmute_Wayrider_MenuAnimSounds"))
      << "on at its first frame";
  // No frame passes between these calls and the check, so the visibility handlers post their
  // events at once. The first of the three events is the one from Start.
  watched->SetIsVisible(false);
  watched->SetIsVisible(true);
  EXPECT_THAT(AudioClient::Posted(),
              ElementsAre("unmute_Wayrider_MenuAnimSounds", "mute_Wayrider_MenuAnimSounds",
                          "unmute_Wayrider_MenuAnimSounds"));

  // A dialog with hero voice-over forbidden (the default) mutes; leaving it unmutes.
  engine::Ref<engine::GameObject> root = engine::Template::NewRoot("Info");
  engine::Ref<SimpleDialog> dialogTemplate = root->AddComponent<SimpleDialog>();
  Audio::ClearHistory();
  engine::Ref<SimpleDialog> shown = dialogTemplate->Show([] {}, nullptr);
  ASSERT_TRUE(shown);
  // Showing the dialog mutes immediately, before another frame runs.
  EXPECT_TRUE(sfx->IsMuted());
  shown->OnYes();
  // Gives the answered dialog time to leave the stack, which is what lifts the mute.
  c.h.Frames(2);
  EXPECT_FALSE(sfx->IsMuted());
  EXPECT_THAT(AudioClient::Posted(),
              ElementsAre("mute_Wayrider_MenuAnimSounds", "unmute_Wayrider_MenuAnimSounds"));
}

}  // namespace
}  // namespace Corvane::Test
