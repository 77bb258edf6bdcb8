/*
 * Checks when a side view refreshes, lights or puts out the glows of cards and artifacts, and
 * which reaction a mana change picks. The tests steer the views through the hub's phase and board
 * flag and through the players' active and choosing flags, then read the result from the glow
 * objects themselves. Glows are lit by hand before a call, so that a change can be put down to
 * that call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/StageTestSupport.h"
#include "battle/board/ArtifactLayout.h"
#include "battle/board/ArtifactView.h"
#include "battle/board/BattleBoard.h"
#include "battle/board/Glow.h"
#include "battle/board/Hand.h"
#include "battle/board/Player.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/link/HubTestSupport.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPlayer.h"
#include "cards/view/CardDetail.h"
#include "cards/view/TrickCard.h"
#include "engine/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/MeshRenderer.h"

namespace Corvane {
namespace {

using Phase = SharedConstants::MainStatePhase;

// Both sides bound on a board, with one card face in the local hand whose
// playable glow shows. The card cannot be cast here, so a glow refresh puts
// the glow out: a lit glow after a call means no refresh ran.
class SideGlowFixture : public ::testing::Test {
 protected:
  // Both sides are bound before the first face is made, because AddFace reaches the hand through
  // the local side's view.
  void SetUp() override {
    w.TwoPlayers();
    board = std::make_unique<BattleBoard>(*w.hub, BattleBoard::Setup{});
    board->BindPlayer(1, true);
    board->BindPlayer(2, false);
    w.Frame();
    face = AddFace<CardDetail>(101);
  }

  // Makes a card owned by the local player, gives it a face of the wanted type and puts both into
  // the local hand. The glow object is assigned before the card is added, so the hand never holds
  // a face without one.
  template <class Face>
  engine::Ref<Face> AddFace(int32_t id) {
    auto card = w.hub->NetState().CreateNetObject<ClientCard>(id);
    card->SetPlayer(std::static_pointer_cast<NetPlayer>(w.Local().shared_from_this()));
    card->SetClientState(w.hub);
    engine::Ref<Face> f = engine::GameObject::Create("Face")->template AddComponent<Face>();
    f->_glowEffectPlayable = engine::GameObject::Create("Playable");
    board->Side(true)->PlayerHand->AddCardToHand(card, f);
    return f;
  }
  void Light() { face->_glowEffectPlayable->SetActive(true); }
  bool Lit() const { return face->_glowEffectPlayable->activeSelf(); }

  ::Corvane::Test::HubWorld w;
  std::unique_ptr<BattleBoard> board;
  engine::Ref<CardDetail> face;
};

TEST_F(SideGlowFixture, CardGlowsRefreshOnlyInTheTurnCasesOfTheLocalSide) {
  struct Case {
    Phase phase;
    // `local` picks the side whose view is called and whose player takes the flags; `refreshed`
    // says whether the glow is expected to go out.
    bool active, boardEnabled, choosing, local, refreshed;
  };
  // The last row repeats the first one's inputs for the remote side, so only the side can make the
  // difference.
  const Case cases[] = {
      {Phase::Main, true, true, false, true, true},        // own turn, board enabled
      {Phase::SecondMain, true, true, false, true, true},  //
      {Phase::Defense, true, true, false, true, false},    // own turn in Defense
      {Phase::Main, true, false, false, true, false},      // own turn, board disabled
      {Phase::Main, true, true, true, true, false},        // choosing
      {Phase::Defense, false, false, false, true, true},   // waiting: any phase
      {Phase::Main, false, true, false, true, false},      // waiting, other board enabled
      {Phase::Main, false, false, true, true, false},      // waiting, choosing
      {Phase::Main, true, true, false, false, false},      // the remote side never
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "phase " << static_cast<int>(c.phase) << " active " << c.active
                                    << " board " << c.boardEnabled << " choosing " << c.choosing << " local "
                                    << c.local);
    w.hub->SetMainPhase(c.phase);
    w.hub->ActivePlayersBoardEnabled = c.boardEnabled;
    ClientPlayer& side = c.local ? w.Local() : w.Remote();
    side.IsActivePlayer = c.active;
    side.IsChoosing = c.choosing;
    // Lit after the inputs are set, so that nothing they set off is taken for the work of the call
    // below.
    Light();
    board->Side(c.local)->EnableCardGlow();
    // The face watched is in the local hand in the remote row too: that row shows that the remote
    // side's call leaves the local cards alone.
    EXPECT_EQ(Lit(), !c.refreshed);
    // Cleared on the side just used, because the next row may use the other player and this one
    // must not still count as active or choosing.
    side.IsActivePlayer = false;
    side.IsChoosing = false;
  }
}

TEST_F(SideGlowFixture, AManaChangeRefreshesTheHandOnlyInTheOwnTurnCase) {
  w.hub->SetMainPhase(Phase::Main);
  w.Local().IsActivePlayer = true;
  w.hub->ActivePlayersBoardEnabled = true;
  Light();
  // No glow method is called here: the bound view follows the mana by itself. Adding to the
  // current value makes sure that the amount really changes.
  w.Local().Mana().SetStandard(w.Local().Mana().Standard() + 2);
  EXPECT_FALSE(Lit());

  // The waiting case refreshes on the turn's calls but not on mana changes.
  w.Local().IsActivePlayer = false;
  // The same flags as the waiting row above, where EnableCardGlow does refresh; the glow staying
  // lit tells the two paths apart.
  w.hub->ActivePlayersBoardEnabled = false;
  Light();
  w.Local().Mana().SetStandard(w.Local().Mana().Standard() + 1);
  EXPECT_TRUE(Lit());

  // Unbound, the side no longer follows its mana.
  w.Local().IsActivePlayer = true;
  // Back to the inputs that put the glow out at the top of this test, so only the missing binding
  // can keep it lit.
  w.hub->ActivePlayersBoardEnabled = true;
  engine::Ref<Player> view = board->Side(true);
  // Taken before the unbind, so that the test can still change this player's mana afterwards.
  std::shared_ptr<ClientPlayer> bound = view->BoundPlayer();
  view->UnbindFromPlayer(bound);
  Light();
  bound->Mana().SetStandard(bound->Mana().Standard() + 1);
  EXPECT_TRUE(Lit());
}

TEST_F(SideGlowFixture, TargetGlowsSkipTricksAndPutOutTheOthers) {
  engine::Ref<TrickCard> trick = AddFace<TrickCard>(102);
  engine::Ref<CardDetail> target = AddFace<CardDetail>(103);
  Light();
  trick->_glowEffectPlayable->SetActive(true);
  // The target starts dark and card 101 starts lit, each the opposite of what the call should
  // leave.
  target->_glowEffectPlayable->SetActive(false);
  Hand& hand = *board->Side(true)->PlayerHand;
  // Card 101 is not in the list and must go dark, while 103 is listed and must light up.
  hand.ForceEnableCardGlow({102, 103});
  EXPECT_FALSE(Lit()) << "not a target: glow out";
  EXPECT_TRUE(trick->_glowEffectPlayable->activeSelf()) << "a trick is left as it is";
  EXPECT_TRUE(target->_glowEffectPlayable->activeSelf()) << "the target glow shows";

  trick->_glowEffectPlayable->SetActive(true);
  // Unlike the target pass, this switch-off reaches tricks as well, and PlayableCards() reads
  // false afterwards.
  board->LocalGlowsOff();
  EXPECT_FALSE(trick->_glowEffectPlayable->activeSelf());
  EXPECT_FALSE(hand.PlayableCards());
}

TEST(SideManaReactionTest, GainsEmptiesAndUsesPickTheSidesReaction) {
  using E = ReactionPlayer::Events;
  struct Case {
    int32_t change, unreserved;
    E local, remote;
  };
  // A gain wins even with nothing unreserved (1/0). In the other rows the unreserved amount
  // decides: 0 and -2 read as empty, while 1 left after spending 2 reads as used.
  const Case cases[] = {
      {1, 0, E::ManaPlus, E::OpponentManaPlus},    {3, 5, E::ManaPlus, E::OpponentManaPlus},
      {-1, 0, E::ManaEmpty, E::OpponentManaEmpty}, {0, -2, E::ManaEmpty, E::OpponentManaEmpty},
      {-2, 1, E::ManaUsed, E::OpponentManaUsed},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Player::ManaReaction(c.change, c.unreserved, true), c.local) << c.change << "/" << c.unreserved;
    EXPECT_EQ(Player::ManaReaction(c.change, c.unreserved, false), c.remote)
        << c.change << "/" << c.unreserved;
  }
}

TEST_F(SideGlowFixture, ArtifactsGlowOnlyWhenUsableAndGoOutWithTheLocalGlows) {
  auto artifact = w.hub->NetState().CreateNetObject<ClientArtifact>(60);
  artifact->SetPlayer(std::static_pointer_cast<NetPlayer>(w.Local().shared_from_this()));
  artifact->SetClientState(w.hub);
  // Set before the board is told, since ArtifactViewCreated receives just the artifact and a flag.
  artifact->ArtifactBehavior = engine::GameObject::Create("Artifact")->AddComponent<ArtifactBoardView>();
  board->ArtifactViewCreated(*artifact, true);
  engine::Ref<ArtifactView> view = artifact->ArtifactBehavior->gameObject().GetComponent<ArtifactView>();
  ASSERT_TRUE(view && view->GlowDriver);
  EXPECT_EQ(view->GlowDriver->State(), Glow::GlowState::None);

  // Lights the artifact by its id without asking whether it can be cast, as the re-read below
  // shows by putting it out again.
  board->GlowArtifactUsable(60);
  EXPECT_EQ(view->GlowDriver->State(), Glow::GlowState::Usable);
  // In its own turn the side re-reads the artifact: it cannot be cast now.
  w.hub->SetMainPhase(Phase::Main);
  w.Local().IsActivePlayer = true;
  w.hub->ActivePlayersBoardEnabled = true;
  board->EnableArtifactGlow(1);
  EXPECT_EQ(view->GlowDriver->State(), Glow::GlowState::None);

  // Lit once more because the re-read has just put it out; otherwise None would prove nothing
  // about LocalGlowsOff.
  board->GlowArtifactUsable(60);
  board->LocalGlowsOff();
  EXPECT_EQ(view->GlowDriver->State(), Glow::GlowState::None);

  // Only the local side's permission follows the side view.
  board->Side(false)->ToggleArtifactInteraction(false);
  // The remote call comes first, while the permission is still up; after the local call it would
  // read false either way.
  EXPECT_TRUE(w.hub->CanActivateArtifacts());
  board->Side(true)->ToggleArtifactInteraction(false);
  EXPECT_FALSE(w.hub->CanActivateArtifacts());
}

}  // namespace
}  // namespace Corvane
