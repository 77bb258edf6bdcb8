/*
 * Drives the animation event methods both directly and by name, and checks that only an index
 * inside the list switches anything.
 */
#include "battle/scene/character/CharAnimEvents.h"

#include <limits>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/GameObject.h"
#include "engine/particles/ParticleSystem.h"

namespace Corvane {
namespace {

TEST(CharAnimEventsTest, AnimationEventsSwitchListedTargetsAndIgnoreOtherIndices) {
  Corvane::Test::Stage stage;
  auto host = engine::GameObject::Create("Prop");
  auto events = host->AddComponent<CharAnimEvents>();
  auto target = engine::GameObject::Create("Glow");
  // Both targets start switched off, so a wrong index that did reach one would show in the checks
  // below.
  target->SetActive(false);
  auto sparks = engine::GameObject::Create("Sparks")->AddComponent<engine::ParticleSystem>();
  sparks->Stop(true);
  events->Targets = {target};
  events->ParticleTargets = {sparks};

  // With one entry in each list, 1 is the first index past the end; the two extremes cover the
  // conversion to an unsigned size.
  for (int32_t bad : {-1, 1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
    SCOPED_TRACE(bad);
    events->AE_ActivateTarget(bad);
    events->AE_ActivateTargetParticle(bad);
    EXPECT_FALSE(target->activeSelf());
    EXPECT_FALSE(sparks->isPlaying());
  }
  host->SendMessage("AE_ActivateTarget", int32_t{0});
  host->SendMessage("AE_ActivateTargetParticle", int32_t{0});
  EXPECT_TRUE(target->activeSelf()) << "reached by name, as a clip's event does";
  EXPECT_TRUE(sparks->isPlaying());
  events->AE_DeactivateTarget(0);
  events->AE_DeactivateTargetParticle(0);
  EXPECT_FALSE(target->activeSelf());
  // Emission is checked, not playing, because particles already emitted may outlive the stop.
  EXPECT_FALSE(sparks->isEmitting());

  events->Targets.clear();
  events->AE_ActivateTarget(0);  // no list: nothing
  EXPECT_TRUE(stage.log().Messages(Tolvar::Log::Level::Error).empty());
}

}  // namespace
}  // namespace Corvane
