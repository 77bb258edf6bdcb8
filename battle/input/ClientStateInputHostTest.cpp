#include "battle/input/ClientStateInputHost.h"

#include <gtest/gtest.h>

#include "battle/link/HubTestSupport.h"
#include "battle/link/messages/ToggleAttacker.h"
#include "battle/state/ClientPlayer.h"

namespace Corvane {
namespace {

TEST(ClientStateInputHostTest, RequestsReachTheLinkAndUnknownIdsAreRefused) {
  Corvane::Test::HubWorld world;
  world.TwoPlayers();
  ClientStateInputHost host(*world.hub);
  EXPECT_EQ(host.LocalPlayerLivingID(), 1);
  ToggleAttacker toggle;
  toggle.PlayerLivingID = 1;
  toggle.PawnLivingID = 10;
  toggle.IsAttacking = true;
  host.SendMessage(toggle);
  ASSERT_EQ(world.SentIds(), std::vector<std::string>{"ToggleAttacker"});
  // Cards and targets the battle does not hold send nothing, with a line each.
  const size_t lines = world.lines.size();
  host.RequestPlayCreature(999, 0, -1);
  host.RequestPlaySpell(998, 1);
  host.RequestPlayWayriderAuraTargeted(997);
  EXPECT_EQ(world.SentIds().size(), 1u);
  EXPECT_EQ(world.lines.size(), lines + 3);
  // A pass while the button is held back for a drag is refused.
  host.PreventPassButton(PassBlock::Dragging);
  EXPECT_FALSE(host.PassButtonInteractable());
  host.PhaseButtonPressed();
  EXPECT_EQ(world.SentIds().size(), 1u);
  host.AllowPassButton(PassBlock::Dragging);
  EXPECT_TRUE(host.PassButtonInteractable());
}

}  // namespace
}  // namespace Corvane
