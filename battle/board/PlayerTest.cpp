#include "battle/board/Player.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "battle/board/DeckInspect.h"
#include "battle/state/ClientPlayer.h"
#include "engine/GameObject.h"

namespace Corvane {
namespace {

TEST(PlayerViewTest, AttackerCountsCarryTheLegendaryCountAsText) {
  ::Corvane::Test::Stage stage;
  auto side = engine::GameObject::Create("Side")->AddComponent<Player>();
  std::vector<std::pair<int32_t, std::optional<std::string>>> seen;
  side->OnAttackerUpdated.Add(
      [&](int32_t n, const std::optional<std::string>& legendary) { seen.emplace_back(n, legendary); });
  side->UpdateAttackerCallback(3, 0);
  side->UpdateAttackerCallback(2, 1);
  EXPECT_EQ(seen, (std::vector<std::pair<int32_t, std::optional<std::string>>>{{3, std::nullopt}, {2, "1"}}));
}

TEST(PlayerViewTest, TheDeckTooltipWaitsForABoundSideThatIsNotChoosing) {
  ::Corvane::Test::Stage stage;
  auto side = engine::GameObject::Create("Side")->AddComponent<Player>();
  auto tooltip = engine::GameObject::Create("Tooltip")->AddComponent<DeckInspect>();
  tooltip->_deckInspectParent = engine::GameObject::Create("Panel");
  side->DeckTooltip = tooltip;
  stage.Frame();
  tooltip->UpdateDeckCount(9);
  side->ShowDeckTooltip();  // unbound
  EXPECT_FALSE(tooltip->IsActive());
  auto player = std::make_shared<ClientPlayer>();
  side->BindToPlayer(player);
  EXPECT_FALSE(side->IsLocal());  // bound, and no hub names it local
  player->IsChoosing = true;
  side->ToggleDeckTooltip();
  EXPECT_FALSE(tooltip->IsActive());
  player->IsChoosing = false;
  side->ToggleDeckTooltip();
  EXPECT_TRUE(tooltip->IsActive());
  EXPECT_EQ(side->GetNightmareCountCreatedByPlayer(), 0);
  side->UnbindFromPlayer(std::make_shared<ClientPlayer>());  // another side: asserted, kept
  EXPECT_EQ(side->BoundPlayer(), player);
  EXPECT_EQ(stage.log().Messages(Tolvar::Log::Level::Assertion).size(), 1u);
}

}  // namespace
}  // namespace Corvane
