#include "battle/board/Hand.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "app/TempFolderTestSupport.h"
#include "battle/board/SimpleRingBuffer.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPlayer.h"
#include "cards/view/CardBehaviour.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane {
namespace {

using engine::Vector3;

// Layout n - 1 puts slot i of n cards at x = i, y = n (so slots tell their
// layout apart).
engine::Ref<HandLayoutTweaker> Layouts(int sizes) {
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
  Vector3 At(const ClientCard& card) const { return _hand->ViewOf(card)->HomePosition; }

  ::Corvane::Test::Stage _stage;
  engine::Ref<Hand> _hand;
  std::shared_ptr<ClientPlayer> _player = std::make_shared<ClientPlayer>();
  std::vector<std::shared_ptr<ClientCard>> _cards;
};

TEST_F(HandFixture, CardsTakeTheSlotsOfTheLayoutForTheirCount) {
  for (int i = 0; i < 3; ++i) Draw();
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(At(*_cards[static_cast<size_t>(i)]), (Vector3{static_cast<float>(i), 3, 0}));
  EXPECT_EQ(*_hand->CentreOfHand(), (Vector3{1, 3, 0}));
  EXPECT_EQ(_hand->NextCardPosition(), (Vector3{3, 4, 0}));
  _hand->RemoveCard(_cards[0]);
  EXPECT_EQ(At(*_cards[1]), (Vector3{0, 2, 0}));
}

TEST_F(HandFixture, ACardOutOfTheHandZoneTakesNoSlot) {
  for (int i = 0; i < 3; ++i) Draw();
  _cards[0]->SetLocation(SharedConstants::CardLocation::Graveyard);
  _hand->UpdateCardPositions(false, false, false);
  // The others fill slots 0 and 1 of the three-card layout.
  EXPECT_EQ(At(*_cards[1]), (Vector3{0, 3, 0}));
  EXPECT_EQ(At(*_cards[2]), (Vector3{1, 3, 0}));
}

TEST_F(HandFixture, TheNextCardPlaceIsCappedAtTheTenCardLayout) {
  for (int i = 0; i < 10; ++i) Draw();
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
  EXPECT_EQ(_stage.log().Messages(Tolvar::Log::Level::Assertion).size(), 1u);
}

TEST_F(HandFixture, ACardViewKnowsItsHandOnlyWhileInItAndWhileTheHandLives) {
  std::shared_ptr<ClientCard> first = Draw();
  std::shared_ptr<ClientCard> second = Draw();
  engine::Ref<CardBehaviour> leaving = _hand->ViewOf(*first);
  engine::Ref<CardBehaviour> staying = _hand->ViewOf(*second);
  EXPECT_EQ(leaving->Hand, _hand.get());
  _hand->RemoveCard(first);
  EXPECT_EQ(leaving->Hand, nullptr);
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
  for (const Case& c :
       {Case{"missing", nullptr, "missing"}, Case{"truncated", "{\"Locations\": [", "not a JSON"},
        Case{"array", "[]", "not a JSON object"},
        Case{"unknown", "{\"Locatons\": []}", "no field 'Locatons'"},
        Case{"wrong type", "{\"Locations\": [{\"Positions\": 3}]}", "Locations"}}) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file = folder / (std::string(c.name) + ".json");
    if (c.text) std::ofstream(file) << c.text;
    std::string why;
    EXPECT_FALSE(HandLayoutTweaker::Load(file.string(), why));
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Corvane
