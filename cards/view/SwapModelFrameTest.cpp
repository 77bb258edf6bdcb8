// Full art or framed art, the in-hand portrait, and the card flip.
#include "cards/view/SwapModelFrame.h"

#include <gtest/gtest.h>

#include "cards/view/CardBehaviour.h"
#include "cards/view/CardViewTestSupport.h"

namespace Corvane {
namespace {

namespace cvt = Corvane::Test;

// Each row lists the five inputs in Decide()'s parameter order, then the four expected flags in
// the order of Choice. In the first row the text is empty and neither showIfBlank nor overlay is
// set, so full becomes true; the card is not in hand, so the full portrait shows.
TEST(SwapModelFrameTest, FrameChoiceTable) {
  struct Case {
    bool force, inHand, overlay, showIfBlank, empty;
    bool full, fullPortrait, hand, half;
  };
  const Case cases[] = {
      {false, false, false, false, true, true, true, false, false},    // blank text: full art
      {false, false, true, false, true, false, false, false, true},    // an overlay keeps its frame
      {false, false, false, true, true, false, false, false, true},    // shown even when blank
      {false, false, false, false, false, false, false, false, true},  // text: framed
      {true, false, false, true, false, true, true, false, false},     // forced
      {true, true, false, false, false, true, false, true, false},     // in hand: never the full portrait
      {false, true, false, false, false, false, false, true, false},
  };
  for (const auto& c : cases) {
    // A failure prints the row's inputs as five digits, such as 00001 for the first row.
    SCOPED_TRACE(std::to_string(c.force) + std::to_string(c.inHand) + std::to_string(c.overlay) +
                 std::to_string(c.showIfBlank) + std::to_string(c.empty));
    const auto d = SwapModelFrame::Decide(c.force, c.inHand, c.overlay, c.showIfBlank, c.empty);
    EXPECT_EQ(d.full, c.full);
    EXPECT_EQ(d.fullPortrait, c.fullPortrait);
    EXPECT_EQ(d.handPortrait, c.hand);
    EXPECT_EQ(d.halfPortrait, c.half);
  }
}

TEST(SwapModelFrameTest, SwitchShowsThePortraitsAndTheCardForwardsTheResult) {
  cvt::CardViewWorld world;
  auto face = cvt::MakeFace<CardDetail>();
  // Full art is forced here, yet the result is false because the face has no CardFrame to forward
  // to.
  EXPECT_FALSE(face->SwitchCardFrame(true, false, false, false)) << "no frame switcher";
  auto swap = face->gameObject().AddComponent<SwapModelFrame>();
  face->CardFrame = swap;
  auto full = cvt::Renderer(face->gameObject(), "Full");
  auto half = cvt::Renderer(face->gameObject(), "Half");
  auto hand = cvt::Renderer(face->gameObject(), "Hand");
  swap->_portraitFull = {full};
  swap->_portraitHalf = {half};
  swap->_portraitHandNoBreakout = {hand};
  // The switcher shares the face's own description, so the text set further down decides the
  // choice and the same object is shown or hidden.
  swap->_cardDescription = face->_descriptionTextMesh;
  EXPECT_TRUE(face->SwitchCardFrame(false, false, false, false)) << "empty description";
  EXPECT_TRUE(full->gameObject().activeSelf());
  EXPECT_FALSE(half->gameObject().activeSelf());
  EXPECT_FALSE(face->_descriptionTextMesh->gameObject().activeSelf());
  // With text present and nothing forced, full is false. The hand portrait replaces the full one,
  // and the description hidden by the first switch must come back.
  face->_descriptionTextMesh->SetText("Text");
  EXPECT_FALSE(face->SwitchCardFrame(false, true, false, false));
  EXPECT_TRUE(hand->gameObject().activeSelf());
  EXPECT_FALSE(full->gameObject().activeSelf());
  EXPECT_TRUE(face->_descriptionTextMesh->gameObject().activeSelf());
}

TEST(SwapModelFrameTest, TwoFlipsBringTheCardBackFaceUp) {
  cvt::CardViewWorld world;
  auto face = cvt::MakeFace<CardDetail>();
  face->Frame = engine::GameObject::Create("Frame");
  face->CardBack = engine::GameObject::Create("Back");
  // The back starts hidden, so finding it active after the first flip proves that the flip showed
  // it.
  face->CardBack->SetActive(false);
  face->Flip();
  // Twenty frames run before the state is checked and before the second flip begins, so the two
  // flips are tested one after the other.
  world.Frames(20);
  EXPECT_TRUE(face->IsFlipped());
  EXPECT_TRUE(face->CardBack->activeSelf());
  face->Flip();
  world.Frames(20);
  // The second flip must undo both the flag and the back's visibility; checking the flag alone
  // would miss a back left showing.
  EXPECT_FALSE(face->IsFlipped());
  EXPECT_FALSE(face->CardBack->activeSelf());
}

}  // namespace
}  // namespace Corvane
