/*
 * Drives the pointer components with simulated taps, holds and drags over a small scene of boxes,
 * and checks what reaches the recording host. A gesture goes from a screen position through the
 * component on the box to the drag or handler behind it, then to the host's Sent or Trace. Both
 * lists grow through a test, so later checks count on the earlier gestures having recorded exactly
 * what was expected.
 */
#include <gtest/gtest.h>

#include "battle/board/Hand.h"
#include "battle/input/ActivationDrag.h"
#include "battle/input/BattleInput.h"
#include "battle/input/BoardInputHandler.h"
#include "battle/input/BoardObjectInput.h"
#include "battle/input/InputTestSupport.h"
#include "battle/input/PawnAttackSlide.h"
#include "battle/input/PointerBridges.h"
#include "battle/input/WayriderAuraDrag.h"
#include "battle/protocol/messages/DisplayMulligan.h"
#include "battle/protocol/messages/UserSelectRequest.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPlayer.h"
#include "cards/view/CardBehaviour.h"
#include "engine/Camera.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/input/InputDriver.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/UiTestSupport.h"

namespace Corvane {
namespace {

using Host = Corvane::Test::RecordingInputHost;

// The board surface at the back, the hand area in front of its lower part,
// cards, pawns, an artifact and the hero power widget in front of both.
class PointerRoad : public ::testing::Test, public Corvane::Test::BoardScene {
 protected:
  // The boxes sit at different depths so that the nearest one takes the pointer: board at z 2,
  // hand at z 1, and the tests' own boxes at z 0. The members below are already built here, so the
  // ticker can take input's address.
  PointerRoad() {
    board = Box("Board", {0, 0, 2}, {30, 20, 1});
    boardInput = board->AddComponent<BoardSurfaceInput>();
    Box("Hand", {0, -4, 1}, {14, 2, 1})->AddComponent<HandArea>();
    ticker = engine::GameObject::Create("Ticker")->AddComponent<BattleInputTicker>();
    ticker->Input = &input;
  }

  // Must stay declared before input, which is constructed with a reference to it.
  Host host;
  BattleInput input{host};
  engine::Ref<engine::GameObject> board;
  engine::Ref<BoardSurfaceInput> boardInput;
  engine::Ref<BattleInputTicker> ticker;
};

TEST_F(PointerRoad, MulliganByTapsAndATimeOutOnTheFrameClock) {
  DisplayMulligan display;
  display.PlayerLivingID = host.LocalID;
  display.CardsToBeShown = {101, 102};
  display.MulliganType = SharedConstants::MulliganType::RejectNGetNRandomCards;
  display.NumberOfTargets = -1;
  // The row runs out after 0.5 s, counted down by the ticker's frames.
  input.BeginMulligan(display, 0.5f);
  for (int32_t i = 0; i < 2; ++i) {
    auto card = Box("Mulligan" + std::to_string(i), {-1.0f + 2 * i, 2, 0}, {1, 1, 1});
    const int32_t id = 101 + i;
    // id is captured by value, so each box reports its own card: the box at x -1 is 101 and the
    // one at x 1 is 102.
    card->AddComponent<TapInput>()->OnTap = [this, id] { input.CardClick().Selected(id); };
  }
  Tap(Screen(1, 2));
  Tap(Screen(1, 2));
  Tap(Screen(1, 2));
  // Three taps: selected, unselected, selected; each change reported.
  ASSERT_EQ(host.Sent.size(), 3u);
  // The message carries the whole selection, not the change: after select, unselect and select it
  // holds 102 alone.
  EXPECT_EQ(host.Sent[2].at("SelectedCardsLivingID"), boost::json::array{102});
  // At 0.02 s a frame, 30 frames make 0.6 s, just past the 0.5 s limit.
  Frames(30);
  // The time-out reports the selection once more and ends the row.
  ASSERT_EQ(host.Sent.size(), 4u);
  EXPECT_EQ(input.Mulligan().TimerText(), "0:00");
  EXPECT_FALSE(input.CardClick().ShouldListenToUserInput);
  // A tap on card 101 after the time-out must send nothing, so the count stays at four.
  Tap(Screen(-1, 2));
  EXPECT_EQ(host.Sent.size(), 4u);
}

// The hand card's box lies in the hand's area and takes no pointer events:
// the hand's gesture hands an upward swipe from it to the card's drag.
TEST_F(PointerRoad, ACreatureSwipedUpOutOfTheHandIsPlayed) {
  struct Row final : IPlayRow {
    int32_t open = NoOpenSlot;
    bool LimitMet() const override { return false; }
    int32_t EmptySlotIndex() const override { return open; }
    void CardOverGround(BoardPoint) override { open = 1; }
    void CardNoLongerOverGround() override { open = NoOpenSlot; }
  } row;
  CardDragContext context;
  context.Controller = &input.Controller();
  context.PawnRow = &row;
  InputCard card;
  card.LivingID = 7;
  card.CanBeCast = true;
  CreatureDrag drag(context, card);
  HandCardDrag handDrag;
  handDrag.Drag = &drag;

  engine::Ref<engine::GameObject> area = engine::GameObject::Find("Hand");
  engine::Ref<Hand> hand = area->AddComponent<Hand>();
  hand->_prefs = engine::DataAsset::CreateInstance<HandLayoutTweaker>();
  hand->_prefs->Locations.push_back({{{-3, -8, 0}}, {engine::Quaternion::identity()}});
  hand->Cam = camera;
  hand->HandCollider = area->GetComponent<engine::BoxCollider>();
  // The same drag is returned for whichever card is asked about, which is enough with one card in
  // the hand.
  hand->DragOf = [&handDrag](const CardBehaviour&) -> IHandCardDrag* { return &handDrag; };
  area->AddComponent<HandGestureInput>()->Target = hand;
  auto player = std::make_shared<ClientPlayer>();
  auto client = std::make_shared<ClientCard>();
  client->SetPlayer(player);
  client->HandSelectMode = true;  // the hand's castable test without a battle
  engine::Ref<CardBehaviour> view = engine::GameObject::Create("View")->AddComponent<CardBehaviour>();
  hand->AddCardToHand(client, view);
  engine::Ref<engine::GameObject> box = Box("Card", {-3, -4, 0}, {1, 1.4f, 1});
  // Parenting puts the card under the object that holds HandArea and HandGestureInput, so its
  // pointer events can reach the hand's gesture.
  box->transform().SetParent(&area->transform());
  box->AddComponent<HandCardTouch>()->View = view;
  // Five samples a frame apart straight up over the card: the fifth hands
  // the card its drag.
  std::vector<engine::Vector2> stroke;
  // The press at y -4.6 and these samples all lie inside the card's box, which spans -4.7 to -3.3,
  // so the swipe is recognised before the pointer leaves the card.
  for (float y : {-4.45f, -4.3f, -4.1f, -3.9f, -3.6f}) stroke.push_back(Screen(-3, y));
  const auto swipe = [&](std::vector<engine::Vector2> then) {
    std::vector<engine::Vector2> through = stroke;
    through.insert(through.end(), then.begin(), then.end());
    Drag(Screen(-3, -4.6f), through);
  };

  // A jump straight from the card to the board is no swipe: no drag.
  Drag(Screen(-3, -4), {Screen(-1, 1), Screen(-1, 2)});
  EXPECT_FALSE(hand->IsDraggingCard());
  EXPECT_TRUE(host.Trace.empty());
  // Swiped up, then dropped back over the hand: nothing.
  swipe({Screen(0, -4.5f)});
  EXPECT_TRUE(host.Trace.empty());
  EXPECT_TRUE(card.InHandPlace);
  // Swiped up and out onto the board: played.
  swipe({Screen(-3, -2), Screen(-1, 1)});
  // Comparing the full vector also proves that the card was played once only; 7 is the card's
  // LivingID.
  EXPECT_EQ(host.Trace, std::vector<std::string>{"creature 7 slot 1 replace -1"});
  EXPECT_FALSE(input.Controller().IsDragging());
  EXPECT_FALSE(hand->IsDraggingCard());
}

TEST_F(PointerRoad, AnArtifactHeldAndAHeroPowerTappedAndHeld) {
  ActivationContext activation;
  activation.GlobalTurnCount = 2;
  InputArtifact artifact;
  artifact.LivingID = 40;
  artifact.OwnerLivingID = 1;
  artifact.CanBeActivated = true;
  artifact.Health = 3;
  ActivationDrag activationDrag(host, activation, artifact);
  // No Counter is set on either component, so their Update only ticks the hold.
  Box("Artifact", {4, -1, 0}, {1, 1, 1})->AddComponent<ArtifactPointerInput>()->Activation = &activationDrag;
  InputHeroPower power;
  power.PlayerLivingID = 1;
  power.CanAuraBePlayed = true;
  PressAndHoldAura aura(input.Controller(), power, {});
  Box("HeroPower", {6, -3, 0}, {1, 1, 1})->AddComponent<HeroPowerPointerInput>()->Aura = &aura;

  Hold(Screen(4, -1), 10);  // 0.2 s: shorter than the inspect threshold
  Hold(Screen(4, -1), 70);  // 1.4 s: the counter ran out
  // One message after both holds means that the short one sent nothing; the long one took Health
  // from 3 to 2.
  EXPECT_EQ(host.SentLines().size(), 1u);
  EXPECT_EQ(artifact.Health, 2);
  Tap(Screen(6, -3));
  EXPECT_EQ(power.DetailsOpened, 1);
  Hold(Screen(6, -3), 70);
  // Only the last trace line is compared, so lines recorded by earlier gestures do not matter.
  EXPECT_EQ(host.Trace.back(), "aura PressAndHold");
}

TEST_F(PointerRoad, AChoiceAnsweredByTheTargetingLineAndADoubleTapOnTheBoard) {
  UserSelectRequest request;
  request.PlayerLivingID = host.LocalID;
  request.SelfLivingID = 50;
  request.ValidTargets = {30};
  request.SelectionDisplayType = SharedConstants::SelectionDisplayType::None;
  CardUserSelectionDrag& choice = input.ShowChoice(request);
  // The first number of each pair is the object's id: 50 matches the request's SelfLivingID and 30
  // its only valid target.
  Box("Source", {-5, 1, 0}, {1, 1, 1}, std::make_pair(50, 1))->AddComponent<ChoicePointerInput>()->Selection =
      &choice;
  Box("Target", {3, 3, 0}, {1, 1, 1}, std::make_pair(30, 2));
  Drag(Screen(-5, 1), {Screen(-2, 2), Screen(3, 3)});
  ASSERT_EQ(host.Sent.size(), 1u);
  EXPECT_EQ(host.Sent[0].at("Targets"), boost::json::array{30});
  input.EndChoice();

  InputSide local{1, {}, {}, {}, -1, -1};
  auto pawn = std::make_shared<InputPawn>();
  pawn->LivingID = 10;
  pawn->CanAttack = true;
  local.PawnGround.push_back(pawn);
  PawnAttackSlide slide(input.Controller(), local, pawn, {});
  // The handler reads this variable through the lambda's reference, so the test sets the time
  // between taps without waiting.
  auto clock = std::chrono::system_clock::time_point{};
  BoardInputHandler handler(
      host, &local, [&](const InputPawn&) { return &slide; }, [&] { return clock; });
  boardInput->Handler = &handler;
  clock += std::chrono::seconds(5);
  // This spot is clear of the Source and Target boxes, so the tap falls through to the board. The
  // second tap follows 0.3 s later and makes the pair a double tap.
  Tap(Screen(0, 4.5f));
  clock += std::chrono::milliseconds(300);
  Tap(Screen(0, 4.5f));
  EXPECT_TRUE(pawn->SelectedToAttack);
  // The first message is the choice's answer from above, the second the pawn's attack.
  ASSERT_EQ(host.Sent.size(), 2u);
  EXPECT_EQ(host.Sent[1].at("IsAttacking"), true);
}

}  // namespace
}  // namespace Corvane
