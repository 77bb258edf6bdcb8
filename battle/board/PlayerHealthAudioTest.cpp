// The player's health sound: a binder of the side's status.
#include "battle/board/PlayerHealthAudio.h"

#include <gtest/gtest.h>

#include "audio/AudioTestSupport.h"
#include "battle/state/ClientPlayer.h"
#include "engine/GameObject.h"

namespace Corvane::Test {
namespace {

// The fixture base brings up the audio client, whose list of posted events the test reads.
class SoundComponents : public AudioClientTest {};

// Handler counts on the two players' health events stand in for the binding: one while bound, none
// once let go.
TEST_F(SoundComponents, HealthSoundsFollowOnlyTheBoundPlayerAndEndWithTheComponent) {
  auto first = std::make_shared<ClientPlayer>();
  auto second = std::make_shared<ClientPlayer>();
  engine::Ref<engine::GameObject> g = engine::GameObject::Create("Hero");
  engine::Ref<PlayerHealthAudio> audio = g->AddComponent<PlayerHealthAudio>();
  audio->BindToPlayer(first);
  EXPECT_EQ(first->OnHealthChanged.size(), 1u);
  first->SetHealth(30);
  first->SetHealth(24);
  EXPECT_TRUE(AudioClient::Posted().empty()) << "a health change has no sound yet";

  // Unbinding takes effect only for the player now bound, so a late call for another side can't
  // silence this one.
  audio->UnbindFromPlayer(second);
  EXPECT_EQ(audio->Player(), first) << "another player's unbinding keeps the bound one";
  audio->BindToPlayer(second);
  EXPECT_EQ(first->OnHealthChanged.size(), 0u) << "binding another lets go of the first";
  EXPECT_EQ(second->OnHealthChanged.size(), 1u);
  audio->UnbindFromPlayer(second);
  EXPECT_EQ(second->OnHealthChanged.size(), 0u);
  EXPECT_FALSE(audio->Player());

  // Bound again on purpose, so that destruction, not an unbind call, has to remove the handler.
  audio->BindToPlayer(first);
  engine::Object::Destroy(engine::Ref<engine::Object>(g.get()));
  // The count is read after a frame has run, not straight after the destroy call.
  c.h.Frame();
  EXPECT_EQ(first->OnHealthChanged.size(), 0u) << "destroyed: no handler left behind";
  first->SetHealth(20);
  EXPECT_TRUE(AudioClient::Posted().empty());
}

}  // namespace
}  // namespace Corvane::Test
