#include "battle/input/ClientStateInputHost.h"

#include <gtest/gtest.h>

#include "battle/link/HubTestSupport.h"
#include "battle/protocol/messages/ToggleAttacker.h"
#include "battle/scene/PhaseButton.h"
#include "battle/state/ClientPlayer.h"
#include "common/LocalizationSource.h"
#include "engine/GameObject.h"
#include "engine/ui/TextGraphic.h"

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

// The pass key and a tap on the pass button in one frame pass the step once:
// the key goes through the scene's button and its one press per step.
TEST(ClientStateInputHostTest, ThePassKeyAndATapInOneFramePassOnce) {
  Corvane::Test::HubWorld world;
  world.TwoPlayers();
  world.Local().DeckCount = 0;  // the press forecasts nothing: the step stays
  world.hub->DoPhaseChange(SharedConstants::MainStatePhase::Main, 7);
  world.Local().IsActivePlayer = true;
  ClientStateInputHost host(*world.hub);
  engine::Ref<PhaseButton> button = engine::GameObject::Create("PassButton")->AddComponent<PhaseButton>();
  button->ClientState = world.hub.get();
  host.PhaseButtonPressed();
  button->OnPassPress();
  host.PhaseButtonPressed();
  std::size_t passes = 0;
  for (const std::string& id : world.SentIds()) passes += id == "MoveToNextState" ? 1 : 0;
  EXPECT_EQ(passes, 1u);
  EXPECT_EQ(button->PressesSent(), 1);
}

// The input's refreshes of the pass button (a mulligan's end, a drag's,
// a slide's) reach the button of the input's own hub and no other.
TEST(ClientStateInputHostTest, TheInputsPassButtonRefreshReachesItsHubsButtonOnly) {
  Corvane::Test::HubWorld world;
  world.TwoPlayers();
  world.Local().IsActivePlayer = true;
  ClientStateInputHost host(*world.hub);
  host.UpdatePassButton(SharedConstants::MainStatePhase::Defense);  // no button yet: nothing
  auto button = [](ClientStateBehaviour* hub, const char* name) {
    engine::Ref<engine::GameObject> object = engine::GameObject::Create(name);
    engine::Ref<PhaseButton> made = object->AddComponent<PhaseButton>();
    made->ClientState = hub;
    made->ButtonText = object->AddComponent<engine::UiMeshText>();
    return made;
  };
  const engine::Ref<PhaseButton> other = button(nullptr, "OtherPass");
  const engine::Ref<PhaseButton> own = button(world.hub.get(), "Pass");
  host.UpdatePassButton(SharedConstants::MainStatePhase::Defense);
  EXPECT_EQ(own->ButtonText->text(), Harrowfen::Localization::LocalizationSource::GetText("endDefense"));
  EXPECT_FALSE(own->ButtonText->text().empty());
  EXPECT_EQ(other->ButtonText->text(), "");
}

// In a defence the defender may act but the turn stays the attacker's: the
// drag admission reads whose turn it is.
TEST(ClientStateInputHostTest, TheCurrentPlayerIsTheTurnsOwnerNotTheOneWhoMayAct) {
  Corvane::Test::HubWorld world;
  world.TwoPlayers();
  ClientStateInputHost host(*world.hub);
  ClientPlayer& local = *world.hub->LocalPlayer();
  struct Case {
    bool current, active, expected;
  } cases[] = {{true, false, true}, {false, true, false}, {true, true, true}, {false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "current " << c.current << " active " << c.active);
    local.IsCurrentPlayer = c.current;
    local.IsActivePlayer = c.active;
    EXPECT_EQ(host.LocalPlayerIsCurrent(), c.expected);
  }
}

}  // namespace
}  // namespace Corvane
