/*
 * Checks that a restricted tutorial narrows what the player can touch: attackers, cards,
 * artifacts, the hero power and card choices. Except for the first test, which needs only an
 * InputTutorial, the tests share one tutorial object between the fixture and the controller. They
 * edit it between gestures, and the input objects are expected to follow the change at their next
 * call.
 */
#include <gtest/gtest.h>

#include "battle/input/ActivationDrag.h"
#include "battle/input/CardDrag.h"
#include "battle/input/CardUserSelectionDrag.h"
#include "battle/input/InputTestSupport.h"
#include "battle/input/PawnAttackSlide.h"
#include "battle/input/PawnDefendDrag.h"
#include "battle/input/WayriderAuraDrag.h"

namespace Corvane {
namespace {

using Host = Corvane::Test::RecordingInputHost;

// A restricted tutorial battle on the local main phase.
struct Tutorial {
  // Members are destroyed in reverse order, so controller goes before the tutorial it points to
  // and the host it was built from.
  Host host;
  InputTutorial tutorial;
  Battle::BattleUIController controller{host};
  Tutorial() {
    tutorial.InNueMode = true;
    controller.SetTutorial(&tutorial);
  }
};

TEST(TutorialInputTest, LiftedRestrictionsLimitNothing) {
  // Pointers to members run the same checks with each flag set alone. InNueMode stays on, so the
  // flag is what lifts the restriction.
  for (auto lift : {&InputTutorial::AllEnabled, &InputTutorial::OffRails}) {
    InputTutorial t;
    t.InNueMode = true;
    t.*lift = true;
    EXPECT_FALSE(t.Restricted());
    EXPECT_TRUE(t.MayBlock(10, 20));
    EXPECT_TRUE(t.MayCastArtifact(40));
    EXPECT_TRUE(t.MayUseHeroPower());
  }
}

TEST(TutorialInputTest, AnAttackerCannotBeTouchedAndOnlyListedAttackersBlocked) {
  Tutorial t;
  InputSide local{1, {}, {}, {}, -1, -1}, remote{2, {}, {}, {}, -1, -1};
  auto pawn = std::make_shared<InputPawn>();
  pawn->LivingID = 10;
  pawn->CanAttack = true;
  local.PawnGround.push_back(pawn);
  local.ToggleAttack(*pawn);
  PawnAttackSlide slide(t.controller, local, pawn, {});
  slide.OnPointerDown(0, 0, 0);
  EXPECT_FALSE(slide.Pressed());

  pawn->AttackingPawns = {20, 21};
  // Pawn 10 has 20 and 21 in AttackingPawns, but the entry under key 10 lists only 21, so 20 must
  // drop out.
  t.tutorial.PawnCanBlockLivingIDs[10] = {21};
  PawnDefendDrag block(t.controller, local, remote, pawn);
  block.UpdatePossibleTargets();
  EXPECT_EQ(block.PossibleTargets(), std::vector<int32_t>{21});
}

TEST(TutorialInputTest, CardsArtifactsPowersAndChoicesFollowTheTutorial) {
  Tutorial t;
  CardDragContext context;
  context.Controller = &t.controller;
  // An armed trick is locked.
  InputCard trick;
  trick.CanBeCast = true;
  trick.Armed = true;
  TrickDrag trickDrag(context, trick);
  EXPECT_FALSE(trickDrag.OnBeginDrag({}));
  trick.Armed = false;
  EXPECT_TRUE(trickDrag.OnBeginDrag({}));
  trickDrag.ForceDragCancel();
  // A spell keeps only the tutorial's targets; with none it cannot be dragged.
  InputCard spell;
  spell.CanBeCast = spell.NeedsTarget = true;
  spell.TargetableObjects = {30, 31};
  // The lists are intersected: 30 is not in the tutorial's, and 99 is not added because the spell
  // could not target it anyway.
  t.tutorial.SpellCanTargetLivingIDs = {31, 99};
  SorceryDrag spellDrag(context, spell);
  ASSERT_TRUE(spellDrag.OnBeginDrag({}));
  EXPECT_EQ(spell.TargetableObjects, std::vector<int32_t>{31});
  spellDrag.ForceDragCancel();
  // Neither 30 nor 31 is listed now, so nothing is left whichever of them the first drag kept in
  // the spell's list.
  t.tutorial.SpellCanTargetLivingIDs = {99};
  EXPECT_FALSE(spellDrag.OnBeginDrag({}));
  // Only the named artifact, only at the named target.
  ActivationContext activation;
  activation.Tutorial = &t.tutorial;
  activation.GlobalTurnCount = 1;
  InputArtifact artifact;
  artifact.LivingID = 40;
  artifact.OwnerLivingID = 1;
  artifact.Type = InputArtifact::Kind::Targetable;
  artifact.TargetableObjects = std::vector<int32_t>{30, 31};
  ActivationDrag artifactDrag(t.host, activation, artifact);
  EXPECT_FALSE(artifactDrag.CanBeCast());
  t.tutorial.ArtifactCanCastLivingIDs = std::make_pair(40, std::optional<int32_t>(31));
  artifactDrag.OnBeginDrag();
  EXPECT_EQ(*artifact.TargetableObjects, std::vector<int32_t>{31});
  // The hero power only while the tutorial enables it.
  InputHeroPower power;
  power.PlayerLivingID = 1;
  power.CanAuraBePlayed = true;
  PressAndHoldAura aura(t.controller, power, {});
  EXPECT_FALSE(aura.CanBeCast());
  // Nothing else changes between the two checks, so the refusal above came from the tutorial
  // alone.
  t.tutorial.WRPowerEnabled = true;
  EXPECT_TRUE(aura.CanBeCast());
  // A choice's targets become the tutorial's.
  CardOverlays overlays(t.host);
  overlays.SetValidOverlayTargets({30});
  CardUserSelectionDrag choice(t.controller, overlays, 5);
  choice.Enable();
  // Unlike a spell's list, this one is replaced: {30} and {31} share nothing, yet 31 is a target
  // afterwards.
  t.tutorial.SpellCanTargetLivingIDs = {31};
  choice.OnBeginDrag();
  EXPECT_FALSE(overlays.ContainsTarget(30));
  EXPECT_TRUE(overlays.ContainsTarget(31));
}

}  // namespace
}  // namespace Corvane
