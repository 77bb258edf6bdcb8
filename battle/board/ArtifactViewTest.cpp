/*
 * Checks the artifact view's number and type test, and the enchantment counter's path from player
 * events to visible text. Both tests build the components by hand on bare game objects, with a
 * stage alive around them. The counter is driven only through the player, so its binding is tested
 * along with its arithmetic.
 */
#include "battle/board/ArtifactView.h"

#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "battle/protocol/BBVariables.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientEnchantment.h"
#include "battle/state/ClientPlayer.h"
#include "common/CardEnums.h"
#include "common/GraphNames.h"
#include "engine/GameObject.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {
namespace {

using Type = SharedConstants::ArtifactType;

TEST(ArtifactViewTest, DurabilityShowsTheArtifactsHealthAndTypesDecideActivation) {
  ::Corvane::Test::Stage stage;
  auto artifact = std::make_shared<ClientArtifact>();
  artifact->BBVariables = std::make_shared<BBVariables>();
  auto object = engine::GameObject::Create("Artifact");
  auto view = object->AddComponent<ArtifactView>();
  view->DurabilityTextMesh = engine::GameObject::Create("Text")->AddComponent<engine::MeshText>();
  view->Initialize(artifact);
  // Health goes down and up again while diff stays 1, which shows that the text follows the
  // artifact and not the passed difference.
  for (int32_t health : {3, 2, 3}) {
    artifact->SetCanonHealth(health);
    view->UpdateDurability(1, false);
    EXPECT_EQ(view->DurabilityTextMesh->text(), std::to_string(artifact->Health()));
  }
  struct Case {
    std::optional<Type> type;
    bool activation;
  };
  // The empty case sets no type at all, so the lookup itself fails; Countdown and Reaction are
  // found but are not among the two accepted types.
  for (const Case& c : {Case{std::nullopt, false}, Case{Type::Countdown, false}, Case{Type::Activation, true},
                        Case{Type::Targetable, true}, Case{Type::Reaction, false}}) {
    SCOPED_TRACE(c.type ? static_cast<int>(*c.type) : 0);
    // A fresh set of variables for each case, so that no type carries over from the one before.
    artifact->BBVariables = std::make_shared<BBVariables>();
    if (c.type) artifact->BBVariables->SetValue(SharedConstants::ArtifactTypeString, *c.type);
    EXPECT_EQ(view->ActivationOrTargeted(), c.activation);
  }
  // A null artifact is logged as an assertion and the test runs on; the count of one also shows
  // that the earlier steps asserted nothing.
  view->Initialize(nullptr);
  EXPECT_EQ(stage.log().Messages(Tolvar::Log::Level::Assertion).size(), 1u);
}

TEST(EnchantmentCounterTest, CountsTheSidesEnchantmentsAndHidesAtZero) {
  ::Corvane::Test::Stage stage;
  auto counter = engine::GameObject::Create("Counter")->AddComponent<EnchantmentCounter>();
  counter->_text = engine::GameObject::Create("Text")->AddComponent<engine::Text>();
  auto player = std::make_shared<ClientPlayer>();
  ClientEnchantment enchantment;
  counter->BindToPlayer(player);
  // Two events with the same enchantment give 2: the counter counts events and does not tell
  // enchantments apart.
  player->TargetedByEnchantment(enchantment);
  player->TargetedByEnchantment(enchantment);
  EXPECT_EQ(counter->_text->text(), "2");
  EXPECT_TRUE(counter->_text->gameObject().activeSelf());
  // The event is raised directly, once for each earlier targeting, which brings the count from 2
  // back to 0 and hides the text.
  player->OnTargetedEnchantmentDestroyed(enchantment);
  player->OnTargetedEnchantmentDestroyed(enchantment);
  EXPECT_EQ(counter->Count(), 0);
  EXPECT_FALSE(counter->_text->gameObject().activeSelf());
  counter->UnbindFromPlayer(player);
  player->TargetedByEnchantment(enchantment);
  EXPECT_EQ(counter->Count(), 0) << "an unbound counter hears nothing";
}

}  // namespace
}  // namespace Corvane
