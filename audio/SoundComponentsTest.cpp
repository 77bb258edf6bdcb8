// The small sound components: click sounds by context, the battle scene's
// sounds and the scroll-speed parameter.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "audio/AudioTestSupport.h"
#include "audio/SoundComponents.h"
#include "battle/scene/BattleSceneUIEnabler.h"
#include "engine/GameObject.h"
#include "engine/ui/Toggle.h"

namespace Corvane::Test {
namespace {

using Audio = engine::AudioMiddleware;
using ::testing::ElementsAre;

class SoundComponents : public AudioClientTest {};

TEST_F(SoundComponents, AClickPlaysItsContextsSoundElseTheDefault) {
  // Both events last a tenth of a second; the middleware's history, not the playing state, is what
  // each check reads.
  c.AddEvents({{"click_default", 0.1f}, {"click_store", 0.1f}});
  engine::Ref<engine::GameObject> g = engine::GameObject::Create("Buy");
  engine::Ref<engine::Button> button = g->AddComponent<engine::Button>();
  engine::Ref<ButtonSoundByContext> sound = g->AddComponent<ButtonSoundByContext>();
  sound->_button = button;
  c.h.Frame();
  button->Press();
  EXPECT_TRUE(AudioClient::Posted().empty()) << "no map: nothing";
  sound->_clickAudioByContext = {{UIContext::Default, MirelleAudioEvent("click_default")},
                                 {UIContext::StoreSkuPurchaseSound, MirelleAudioEvent("click_store")}};
  // The store context has its own entry and gives click_store. InspectForge has none, so the
  // lookup falls back to the Default entry and gives click_default.
  for (const auto& [context, expected] : std::vector<std::pair<UIContext, const char*>>{
           {UIContext::StoreSkuPurchaseSound, "click_store"}, {UIContext::InspectForge, "click_default"}}) {
    // Cleared before each press, since ElementsAre matches the whole history and an earlier click
    // would fail it.
    Audio::ClearHistory();
    sound->Context = context;
    button->Press();
    EXPECT_THAT(AudioClient::Posted(), ElementsAre(expected));
  }
  // Context is still InspectForge from the loop's last pass, so without the Default entry no
  // lookup can succeed.
  sound->_clickAudioByContext.erase(UIContext::Default);
  Audio::ClearHistory();
  button->Press();
  EXPECT_TRUE(AudioClient::Posted().empty()) << "neither its context nor a default";
}

TEST_F(SoundComponents, BattleSoundsAreSilentWhileTheBattleSceneIsHidden) {
  engine::Ref<Battle::BattleSceneAudio> audio =
      engine::GameObject::Create("Board")->AddComponent<Battle::BattleSceneAudio>();
  BattleSceneUIEnabler::LiveRegistry() =
      engine::GameObject::Create("Battle")->AddComponent<BattleSceneUIEnabler>();
  // Of the three plays only the middle one posts: the first meets a hidden scene, and the last has
  // an empty event name, which posts nothing even while the scene is visible.
  BattleSceneUIEnabler::Visible() = false;
  audio->Play(MirelleAudioEvent("damage_hit"));
  BattleSceneUIEnabler::Visible() = true;
  audio->Play(MirelleAudioEvent("damage_hit"));
  audio->Play(MirelleAudioEvent(""));
  // The registry is reached through a static accessor and outlasts the test body, so it is emptied
  // here to keep this scene out of later tests.
  BattleSceneUIEnabler::LiveRegistry() = {};
  EXPECT_THAT(AudioClient::Posted(), ElementsAre("damage_hit"));
}

TEST_F(SoundComponents, HelperPostsGoOnItsObjectAndAToggleMustBeOn) {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create("Option");
  engine::Ref<AudioHelper> helper = g->AddComponent<AudioHelper>();
  // With no Toggle on the object the post goes through. The same call is silent once a Toggle is
  // there but off, and posts again when it is on; the trigger call makes the third post.
  helper->PostEventToggleOn("damage_hit");
  engine::Ref<engine::Toggle> toggle = g->AddComponent<engine::Toggle>();
  helper->PostEventToggleOn("damage_hit");
  toggle->SetIsOn(true);
  helper->PostEventToggleOn("damage_hit");
  helper->PostEventByTrigger(MirelleAudioEvent("damage_hit"));
  EXPECT_THAT(AudioClient::Posted(), ElementsAre("damage_hit", "damage_hit", "damage_hit"));
  for (const auto& r : Audio::history()) EXPECT_EQ(r.emitterName, "Option");
}

TEST_F(SoundComponents, TheScrollSpeedFollowsTheLargestMoveAndSettlesToZero) {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create("List");
  engine::Ref<AudioHelper> helper = g->AddComponent<AudioHelper>();
  // The first call gives the position the next one is measured from. Moving to (0.5, 0.3) changes
  // x by 0 and y by 0.2, so the parameter becomes 0.2, the larger of the two.
  helper->UIScrollbarRTPCCall({0.5f, 0.5f});
  helper->UIScrollbarRTPCCall({0.5f, 0.3f});
  EXPECT_NEAR(Audio::GetRTPCValue("scrollbar", g).value_or(-1), 0.2f, 1e-6);
  c.h.Frame();
  // Now x moves by 0.05 and y by 0, so a smaller move in a later frame lowers the value; it is not
  // a running maximum.
  helper->UIScrollbarRTPCCall({0.45f, 0.3f});
  EXPECT_NEAR(Audio::GetRTPCValue("scrollbar", g).value_or(-1), 0.05f, 1e-6);
  c.h.Frames(3);
  EXPECT_EQ(Audio::GetRTPCValue("scrollbar", g).value_or(-1), 0.0f) << "two frames without scrolling";
}

}  // namespace
}  // namespace Corvane::Test
