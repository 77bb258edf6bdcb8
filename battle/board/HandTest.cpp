/*
 * Checks how a hand places its cards, reads swipes, hands out input roles and loads its tuning.
 * The hand tests run on a made-up layout whose coordinates name the slot and hand size, so an
 * expected position shows which layout was chosen. The gesture tests feed pointer events straight
 * to the hand and compare the calls that reach recording drags, in order. Cards, drags and the
 * test's own list share one index, which ties a name such as "B" to its card, view and drag. The
 * last tests need no hand: they cover the sample ring and the JSON loader.
 */
#include "battle/board/Hand.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "battle/board/SimpleRingBuffer.h"
#include "battle/input/CardInputBehaviour.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPlayer.h"
#include "cards/view/CardBehaviour.h"
#include "common/TempFolderTestSupport.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/EventData.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane {
namespace {

using engine::Vector3;

// Layout n - 1 puts slot i of n cards at x = i, y = n (so slots tell their
// layout apart).
engine::Ref<HandLayoutTweaker> Layouts(int sizes) {
  // For three cards the entry is Locations[2], with the places (0, 3, 0), (1, 3, 0) and (2, 3, 0).
  auto prefs = engine::DataAsset::CreateInstance<HandLayoutTweaker>();
  for (int n = 1; n <= sizes; ++n) {
    HandLayoutTweaker::Wrapper w;
    for (int i = 0; i < n; ++i) {
      w.Positions.push_back({static_cast<float>(i), static_cast<float>(n), 0});
      w.Rotations.push_back(engine::Quaternion::identity());
    }
    prefs->Locations.push_back(w);
  }
  return prefs;
}

class HandFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    _hand = engine::GameObject::Create("Hand")->AddComponent<Hand>();
    // The tuning has to be in place before the first Draw, since adding a card lays out the fan at
    // once.
    _hand->_prefs = Layouts(10);
  }
  std::shared_ptr<ClientCard> Draw() {
    auto card = std::make_shared<ClientCard>();
    card->SetPlayer(_player);
    auto view = engine::GameObject::Create("Card")->AddComponent<CardBehaviour>();
    _cards.push_back(card);
    _hand->AddCardToHand(card, view);
    return card;
  }
  // Reads the place the view is meant to rest at, not its transform, so slots can be checked
  // without running a frame.
  Vector3 At(const ClientCard& card) const { return _hand->ViewOf(card)->HomePosition; }

  ::Corvane::Test::Stage _stage;
  engine::Ref<Hand> _hand;
  std::shared_ptr<ClientPlayer> _player = std::make_shared<ClientPlayer>();
  std::vector<std::shared_ptr<ClientCard>> _cards;
};

// Three hand cards whose play drags record what the hand hands them; card
// "C" can neither be cast nor is in hand-select mode. The screen is 1000
// pixels high, so the inspect zone ends at 80.
class HandGestureFixture : public HandFixture {
 protected:
  struct Drag final : IHandCardDrag {
    std::string name;
    // The three drags write to one shared list, so a test checks the order of calls across cards
    // as well as within one.
    std::vector<std::string>* seen;
    // Enabled for C as well, so when C starts no drag the cause is the state of the card, not its
    // drag.
    bool DragEnabled() const override { return true; }
    void BeginHandDrag(const engine::PointerEventData&, bool) override { seen->push_back(name + " begin"); }
    void HandDrag(const engine::PointerEventData&, bool) override { seen->push_back(name + " drag"); }
    void EndHandDrag(const engine::PointerEventData&, bool) override { seen->push_back(name + " end"); }
    void CheckFailedDrag() override { seen->push_back(name + " failed"); }
  };
  void SetUp() override {
    HandFixture::SetUp();
    engine::Screen::SetResolution(1000, 1000, false);
    for (const char* name : {"A", "B", "C"}) {
      std::shared_ptr<ClientCard> card = Draw();
      // The string_view makes this a comparison of text; two const char* would compare addresses.
      card->HandSelectMode = std::string_view(name) != "C";
      // Draw has already added the card to _cards, so the ids are 11, 12 and 13. They must differ
      // for the exclusion lists to pick out a single card.
      card->SetLivingID(static_cast<int32_t>(10 + _cards.size()));
      engine::Ref<CardBehaviour> view = _hand->ViewOf(*card);
      view->gameObject().SetName(name);
      _drags.push_back(std::make_unique<Drag>());
      _drags.back()->name = name;
      _drags.back()->seen = &seen;
    }
    // Finds the drag by the view's address and relies on _drags[i] belonging to _cards[i]; a view
    // of no listed card gets none.
    _hand->DragOf = [this](const CardBehaviour& view) -> IHandCardDrag* {
      for (size_t i = 0; i < _cards.size(); ++i)
        if (_hand->ViewOf(*_cards[i]).get() == &view) return _drags[i].get();
      return nullptr;
    };
  }
  // A pointer event at (x, y) over the card (index into _cards, -1: none).
  engine::PointerEventData At(float x, float y, int over, int32_t pointer = 0) const {
    // This overload hides the base fixture's At(card), which gesture tests therefore cannot call
    // unqualified.
    engine::PointerEventData e(nullptr);
    e.pointerId = pointer;
    e.position = {x, y};
    if (over >= 0)
      e.pointerCurrentRaycast.gameObject = &_hand->ViewOf(*_cards[static_cast<size_t>(over)])->gameObject();
    return e;
  }
  void Down(float x, float y, int over, int32_t pointer = 0) {
    auto e = At(x, y, over, pointer);
    _hand->OnPointerDown(e);
  }
  void Move(float x, float y, int over, int32_t pointer = 0) {
    auto e = At(x, y, over, pointer);
    _hand->OnDrag(e);
  }
  void Up(int32_t pointer = 0) {
    // The release lies over no card, so what it triggers must come from the state the hand kept
    // during the gesture.
    auto e = At(0, 500, -1, pointer);
    _hand->OnPointerUp(e);
  }
  std::string Active() const { return _hand->ActiveCard() ? _hand->ActiveCard()->gameObject().name() : "-"; }

  std::vector<std::unique_ptr<Drag>> _drags;
  std::vector<std::string> seen;
};

TEST_F(HandGestureFixture, AnUpwardStrokeFromACardHandsItsDragTheGestureUntilRelease) {
  Down(100, 200, 0);
  Move(100, 260, 0);
  // Two samples, 60 pixels straight up, are enough to begin. The move that begins the drag is not
  // also reported as a drag step.
  EXPECT_EQ(seen, std::vector<std::string>{"A begin"});
  Move(100, 300, -1, 7);  // a second finger is ignored
  Move(100, 400, -1);     // above the cards: still A's drag
  EXPECT_TRUE(_hand->IsDraggingCard());
  Up(7);
  EXPECT_TRUE(_hand->IsDraggingCard()) << "the other finger's release is not this gesture's";
  Up();
  // A single "A drag" proves that the move of pointer 7 at 300 was not passed on; only the one at
  // 400 was.
  EXPECT_EQ(seen, (std::vector<std::string>{"A begin", "A drag", "A end"}));
  EXPECT_FALSE(_hand->IsDraggingCard());
  EXPECT_EQ(Active(), "-");
}

TEST_F(HandGestureFixture, ASidewaysStrokeMovesTheActiveCardAndTheCardItTurnsUpAtIsDragged) {
  Down(100, 200, 0);
  Move(160, 200, 1);  // the two oldest samples differ: the judging starts over
  EXPECT_EQ(Active(), "-");
  Move(220, 200, 1);
  Move(280, 200, 1);
  EXPECT_EQ(Active(), "B") << "sideways: no drag, the active card moves along";
  EXPECT_TRUE(seen.empty());
  Move(340, 200, 2);
  // C becomes active although it cannot be played: a sideways stroke only tracks the card. The
  // playable check shows when the stroke turns upward, as the next test does with C.
  EXPECT_EQ(Active(), "C");
  // Turning upward on B once the sideways samples have left the ring.
  for (float y : {200.f, 260.f, 320.f, 380.f, 440.f, 500.f}) Move(400, y, 1);
  // The samples at x 400 from 200 to 440 are five, the ring's capacity, so the last sideways one
  // at x 340 has been pushed out by then. The sixth, at 500, is the one drag step.
  EXPECT_EQ(seen, (std::vector<std::string>{"B begin", "B drag"})) << "begun at 440, then followed";
}

TEST_F(HandGestureFixture, NoDragStartsInTheInspectZoneOrForACardThatCannotBePlayed) {
  Down(100, 20, 0);
  Move(100, 70, 0);
  EXPECT_TRUE(seen.empty()) << "below 8 % of the screen height";
  // The stroke runs upward from 20 to 70 but stays under the limit of 80, so A remains the active
  // card and no drag takes over.
  EXPECT_EQ(Active(), "A");
  Up();

  Down(500, 200, 2);
  Move(500, 260, 2);
  EXPECT_EQ(Active(), "-");
  EXPECT_EQ(_hand->InactiveCard()->gameObject().name(), "C");
  Up();
  // The list holds nothing from the first stroke: releasing A, which was active but never refused,
  // runs no failed-drag check.
  EXPECT_EQ(seen, std::vector<std::string>{"C failed"});
  EXPECT_FALSE(_hand->InactiveCard());
}

TEST_F(HandGestureFixture, InputRolesSkipTheExcludedCards) {
  // The views point into this vector, so it is sized once and must not grow while they do.
  std::vector<CardInputBehaviour> inputs(3);
  for (size_t i = 0; i < 3; ++i) _hand->ViewOf(*_cards[i])->InputBehaviour = &inputs[i];
  const std::vector<int32_t> skipB{_cards[1]->LivingID()};
  _hand->BeButtons(&skipB);
  EXPECT_TRUE(inputs[0].ButtonOn());
  EXPECT_FALSE(inputs[1].ButtonOn());
  _hand->EnableHandHover(true);
  // Without an exclusion list the call reaches B too, which BeButtons had skipped.
  EXPECT_TRUE(inputs[1].HoverOn());
  _player->IsActivePlayer = true;
  _player->IsChoosing = true;
  _hand->EnableInteraction();
  EXPECT_FALSE(inputs[0].DragOn()) << "a choosing side keeps its roles";
  _player->IsChoosing = false;
  _hand->EnableInteraction();
  EXPECT_TRUE(inputs[0].DragOn() && inputs[2].DragOn()) << "the local hand's role in its own turn";
  _hand->EnableHandDrag(false, &skipB);
  EXPECT_FALSE(inputs[0].DragOn());
  // B keeps the drag role that EnableInteraction gave it, because an excluded card is left as it
  // was, not reset.
  EXPECT_TRUE(inputs[1].DragOn());
  // The inputs die with this scope while the views live on in the fixture, so the pointers are
  // cleared first.
  for (size_t i = 0; i < 3; ++i) _hand->ViewOf(*_cards[i])->InputBehaviour = nullptr;
}

TEST_F(HandFixture, CardsTakeTheSlotsOfTheLayoutForTheirCount) {
  for (int i = 0; i < 3; ++i) Draw();
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(At(*_cards[static_cast<size_t>(i)]), (Vector3{static_cast<float>(i), 3, 0}));
  EXPECT_EQ(*_hand->CentreOfHand(), (Vector3{1, 3, 0}));
  // The next card would be the fourth, so its place is slot 3 of the four-card layout, not a slot
  // of the present one.
  EXPECT_EQ(_hand->NextCardPosition(), (Vector3{3, 4, 0}));
  _hand->RemoveCard(_cards[0]);
  // With two cards left the y drops from 3 to 2, and the second card moves up from slot 1 to slot
  // 0.
  EXPECT_EQ(At(*_cards[1]), (Vector3{0, 2, 0}));
}

TEST_F(HandFixture, ACardOutOfTheHandZoneTakesNoSlot) {
  for (int i = 0; i < 3; ++i) Draw();
  // The card changes zone but stays in the hand's list, and the list's size picks the layout;
  // hence y stays 3 below although two cards are placed.
  _cards[0]->SetLocation(SharedConstants::CardLocation::Graveyard);
  _hand->UpdateCardPositions(false, false, false);
  // The others fill slots 0 and 1 of the three-card layout.
  EXPECT_EQ(At(*_cards[1]), (Vector3{0, 3, 0}));
  EXPECT_EQ(At(*_cards[2]), (Vector3{1, 3, 0}));
}

TEST_F(HandFixture, TheNextCardPlaceIsCappedAtTheTenCardLayout) {
  for (int i = 0; i < 10; ++i) Draw();
  // There is no eleventh layout, so the answer is the last slot of the ten-card one instead of
  // (10, 11, 0).
  EXPECT_EQ(_hand->NextCardPosition(), (Vector3{9, 10, 0}));
  const Vector3 before = At(*_cards[0]);
  _hand->PrepareForNewCard();  // ten cards: nothing moves
  EXPECT_EQ(At(*_cards[0]), before);
}

TEST_F(HandFixture, AHandLargerThanItsLayoutsKeepsItsPlacesAfterOneAssertion) {
  _hand->_prefs = Layouts(2);
  Draw();
  Draw();
  const Vector3 before = At(*_cards[1]);
  Draw();  // no layout for three
  EXPECT_EQ(At(*_cards[1]), before);
  // The count covers the whole test, so the two draws that had a layout must not have asserted
  // either.
  EXPECT_EQ(_stage.log().Messages(Tolvar::Log::Level::Assertion).size(), 1u);
}

TEST_F(HandFixture, ACardViewKnowsItsHandOnlyWhileInItAndWhileTheHandLives) {
  std::shared_ptr<ClientCard> first = Draw();
  std::shared_ptr<ClientCard> second = Draw();
  // Both views are fetched up front, because the hand can no longer be asked for them after the
  // removal and its own destruction.
  engine::Ref<CardBehaviour> leaving = _hand->ViewOf(*first);
  engine::Ref<CardBehaviour> staying = _hand->ViewOf(*second);
  EXPECT_EQ(leaving->Hand, _hand.get());
  _hand->RemoveCard(first);
  EXPECT_EQ(leaving->Hand, nullptr);
  // Destroying a game object takes its children with it, so the view must be detached to outlive
  // the hand.
  staying->transform().SetParent(nullptr, true);  // taken out of the fan, as a drag does
  engine::Object::DestroyImmediate(engine::Ref<engine::Object>(&_hand->gameObject()));
  EXPECT_EQ(staying->Hand, nullptr) << "a view outliving the hand holds no dangling hand";
}

TEST(RingBufferTest, ReadsNewestFirstAndAssertsPastTheEnd) {
  ::Corvane::Test::Stage stage;
  SimpleRingBuffer<int> ring(3);
  for (int v : {1, 2, 3, 4}) ring.Add(v);
  ASSERT_EQ(ring.Count(), 3);
  EXPECT_EQ(ring[0], 4);
  EXPECT_EQ(ring[1], 3);
  EXPECT_EQ(ring[2], 2);
  // Only three values are kept and the 1 was overwritten, so index 3 is past the end: it yields a
  // default int and logs the assertion counted next.
  EXPECT_EQ(ring[3], 0);
  EXPECT_EQ(stage.log().Messages(Tolvar::Log::Level::Assertion).size(), 1u);
  ring.Clear();
  EXPECT_EQ(ring.Count(), 0);
}

}  // namespace
}  // namespace Corvane

namespace Corvane {
namespace {

TEST(HandLayoutLoadTest, TheShippedFanHasALayoutForEveryHandSize) {
  Corvane::Test::Stage stage;
  std::string why;
  engine::Ref<HandLayoutTweaker> fan =
      HandLayoutTweaker::Load(source_tree::Path("content/board/HandLayoutTweaker.json"), why);
  // Has to be a fatal check, since the lines after it dereference the asset.
  ASSERT_TRUE(fan) << why;
  ASSERT_EQ(fan->Locations.size(), static_cast<size_t>(Hand::kMaxLayout));
  for (size_t n = 1; n <= fan->Locations.size(); ++n) {
    const HandLayoutTweaker::Wrapper& layout = fan->Locations[n - 1];
    EXPECT_EQ(layout.Positions.size(), n);
    EXPECT_EQ(layout.Rotations.size(), n);
    for (size_t i = 1; i < layout.Positions.size(); ++i)
      EXPECT_GT(layout.Positions[i].x, layout.Positions[i - 1].x) << "cards of " << n << " run left to right";
  }
}

TEST(HandLayoutLoadTest, AFileThatIsNotAWholeTuningAssetIsRefusedWithItsReason) {
  Corvane::Test::Stage stage;
  const std::filesystem::path folder = Corvane::Test::MakeUniqueTempFolder("hand-layout");
  struct Case {
    const char* name;
    const char* text;  // none: no file
    const char* reason;
  };
  // Each reason is searched for as a part of the message, so the wording around it may change. The
  // misspelt field must be refused by name, not skipped with Locations left empty.
  for (const Case& c :
       {Case{"missing", nullptr, "missing"}, Case{"truncated", "{\"Locations\": [", "not a JSON"},
        Case{"array", "[]", "not a JSON object"},
        Case{"unknown", "{\"Locatons\": []}", "no field 'Locatons'"},
        Case{"wrong type", "{\"Locations\": [{\"Positions\": 3}]}", "Locations"}}) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = folder / (std::string(c.name) + ".json");
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // opens the file.
    if (c.text) std::ofstream(file) << c.text;
    std::string why;
    EXPECT_FALSE(HandLayoutTweaker::Load(file.string(), why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
  // Reached even when a case fails, as the checks in the loop are non-fatal.
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Corvane
