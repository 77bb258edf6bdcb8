/*
 * Tests the feed screen from a single deck entry up to the whole island over a local gateway. The
 * first fixture provides an island root, under which tests build entries by hand; a scripted entry
 * lets a test decide when its sprites arrive. The second fixture adds the feed model, the badge
 * and a display, and replaces the server clock with a number the test moves. Checks on the island
 * wait with Until for a state to be reached, since feed and marks travel through requests that
 * take several frames.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/DynamicRefTarget.h"
#include "common/Utils.h"
#include "decks/DeckEditCardSlot.h"
#include "decks/DeckFeedBadge.h"
#include "decks/DeckFeedViewModel.h"
#include "decks/DeckSuggestionDisplay.h"
#include "decks/DeckTestSupport.h"
#include "decks/SuggestedDeckEntry.h"
#include "engine/Camera.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"
#include "rewards/RewardContext.h"
#include "ui/HUDReferences.h"
#include "ui/HierarchyVisible.h"

namespace Corvane::Test {

// An entry whose hero sprites arrive when the test releases them.
class ScriptedFeedEntry : public SuggestedDeckEntry {
 public:
  // A request that stays waiting until the test sets released. The sprite can be replaced up to
  // the moment the entry reads it, which is how a missing sprite is played.
  class Pending final : public AssetLoader::Request<engine::Sprite> {
   public:
    bool keepWaiting() override { return !released; }
    engine::Ref<engine::Sprite> Result() override { return sprite; }
    bool released = false;
    engine::Ref<engine::Sprite> sprite;
  };
  // Requests made, in order: hero id and sprite kind with the request.
  std::vector<std::pair<std::string, std::shared_ptr<Pending>>> requests;

 protected:
  // Names each sprite after its hero and the number of its kind, so a test can tell which
  // request's sprite ended up in an image: the checks below expect "/0" in the portrait and "/2"
  // in the background.
  SpriteRequest LoadUISprite(const std::string& wayriderId, WayriderContainer::WRSprite which) override {
    auto request = std::make_shared<Pending>();
    request->sprite = engine::DataAsset::CreateInstance<engine::Sprite>();
    request->sprite->SetName(wayriderId + "/" + std::to_string(static_cast<int>(which)));
    requests.emplace_back(wayriderId, request);
    return request;
  }
};

}  // namespace Corvane::Test

ENGINE_TYPE(Corvane::Test::ScriptedFeedEntry, Corvane::SuggestedDeckEntry);

namespace Corvane {
namespace {

using ::Corvane::Test::CardId;
using ::Corvane::Test::ScriptedFeedEntry;

engine::Ref<engine::GameObject> Child(engine::GameObject& parent, const std::string& name) {
  engine::Ref<engine::GameObject> child = engine::GameObject::Create(name);
  child->transform().SetParent(&parent.transform(), false);
  return child;
}

// A feed entry with a card-slot template, a portrait and a background.
template <class Entry = SuggestedDeckEntry>
engine::Ref<Entry> MakeEntry(engine::GameObject& parent, const std::string& name) {
  engine::Ref<engine::GameObject> object = Child(parent, name);
  engine::Ref<Entry> entry = object->AddComponent<Entry>();
  engine::Ref<engine::GameObject> slotObject = Child(*object, "Card");
  engine::Ref<DeckEditCardSlot> slot = slotObject->AddComponent<DeckEditCardSlot>();
  slot->_emptyPortrait = Child(*slotObject, "Empty");
  slot->_filledPortrait = Child(*slotObject, "Filled");
  entry->_templateCard = slot;
  entry->_characterPortrait = Child(*object, "Portrait")->AddComponent<engine::Image>();
  entry->_background = Child(*object, "Background")->AddComponent<engine::Image>();
  // A sprite of its own, so the test of the fallback can recognise it by identity.
  entry->_defaultBackground = engine::DataAsset::CreateInstance<engine::Sprite>();
  return entry;
}

// The deck holds card "a" twice, foil first, so a highlighted "a" has two candidates and the tests
// expect the foil one. The land is kept apart from the cards, yet can be highlighted as well.
Net::DeckBlock Block(const std::string& id, const std::string& hero, std::vector<std::string> highlighted) {
  Net::DeckBlock block;
  block.DeckBlockId = id;
  block.Name = "name-" + id;
  block.HighlightedCards = std::move(highlighted);
  block.Deck.WayRiderId = hero;
  block.Deck.Land = DeckCard("land", "", 1);
  block.Deck.Cards = {DeckCard("a", "foil", 2), DeckCard("b", "", 2), DeckCard("a", "", 1)};
  return block;
}

class DeckFeedScreenTest : public ::Corvane::Test::DeckWorld {
 protected:
  void SetUp() override {
    DeckWorld::SetUp();
    root = engine::GameObject::Create("Island");
  }
  // Per slot: the card id and finish shown, "-" for an empty one, "" for a hidden one.
  static std::vector<std::string> Slots(const SuggestedDeckEntry& entry) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < entry.Displays().size(); ++i) {
      const auto& slot = entry.Displays()[i];
      // Activity is looked at first: a hidden slot counts as hidden whatever its EmptySlot says.
      // Displays and Cards are read with the same index, so a filled slot must have its card at
      // that index, or at() throws.
      if (!slot->gameObject().activeSelf())
        out.emplace_back("");
      else if (slot->EmptySlot)
        out.emplace_back("-");
      else
        out.push_back(entry.Cards().at(i)->CardId() + ":" + entry.Cards().at(i)->Variant());
    }
    return out;
  }
  engine::Ref<engine::GameObject> root;
};

TEST_F(DeckFeedScreenTest, AnEntryShowsTheHighlightedCardsTheDeckHoldsAndEmptiesTheRest) {
  struct Case {
    const char* name;
    int32_t numCards;
    std::vector<std::string> highlighted;
    std::vector<std::string> slots;
  };
  // In the second case x and y are not in the deck and use up no slot: a and b move into the first
  // two, and the third stays empty. The last case still reports three slots, since the surplus
  // ones are hidden rather than removed.
  const std::vector<Case> cases = {
      {"three found", 3, {"b", "a", "land"}, {"b:", "a:foil", "land:"}},
      {"ids not in the deck are skipped", 3, {"x", "a", "y", "b"}, {"a:foil", "b:", "-"}},
      {"no highlights: all empty", 3, {}, {"-", "-", "-"}},
      {"fewer slots hide the surplus", 1, {"land", "a"}, {"land:", "", ""}},
  };
  // One entry serves all the cases, so each Show must also replace what the case before it left in
  // the slots.
  engine::Ref<SuggestedDeckEntry> entry = MakeEntry(*root, "Entry");
  Frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    entry->_numCards = c.numCards;
    entry->Show(Block("d", RedHero, c.highlighted));
    Frame();
    EXPECT_EQ(Slots(*entry), c.slots);
  }
  EXPECT_FALSE(entry->_templateCard->gameObject().activeSelf()) << "the template stays hidden";
}

TEST_F(DeckFeedScreenTest, TwoQuickShowsOfOneEntryShowTheLaterDecksSpritesOnly) {
  engine::Ref<ScriptedFeedEntry> entry = MakeEntry<ScriptedFeedEntry>(*root, "Entry");
  Frame();
  entry->Show(Block("first", RedHero, {}));
  entry->Show(Block("second", WhiteHero, {}));
  // Each Show asks for two sprites, the portrait's first and the background's second. Requests 0
  // and 1 therefore belong to the first deck, 2 and 3 to the second.
  ASSERT_EQ(entry->requests.size(), 4u);
  // The later deck's sprites arrive first; the older ones after them.
  entry->requests[2].second->released = entry->requests[3].second->released = true;
  Frame();
  ASSERT_TRUE(entry->_characterPortrait->sprite());
  EXPECT_EQ(entry->_characterPortrait->sprite()->name(), std::string(WhiteHero) + "/0");
  entry->requests[0].second->released = entry->requests[1].second->released = true;
  // The first deck's sprites are released only now, after the second deck's are in place. The
  // frames give a stale result the chance to overwrite them, which the checks below would notice.
  Frame();
  Frame();
  EXPECT_EQ(entry->_characterPortrait->sprite()->name(), std::string(WhiteHero) + "/0");
  EXPECT_EQ(entry->_background->sprite()->name(), std::string(WhiteHero) + "/2");

  // A missing row sprite falls back to the default background.
  entry->Show(Block("third", RedHero, {}));
  // Requests 4 and 5 are those of the third Show. Both are released, but 5, the background's, is
  // emptied before the next frame, so the entry finds it finished with no sprite.
  entry->requests[4].second->released = entry->requests[5].second->released = true;
  entry->requests[5].second->sprite = {};
  Frame();
  EXPECT_TRUE(entry->_background->sprite() == entry->_defaultBackground);
}

TEST(DeckFeedBadgeRuleTest, TheBadgeShowsForAShownDeckNotInTheLastStoredBatch) {
  struct Case {
    std::vector<std::string> shown;
    std::string stored;
    bool unseen;
  };
  // The stored batch is compared id by id: "ab" is unseen although "a,b" holds both its letters,
  // and "b" is still found after the doubled comma in "a,,b". One unseen deck is enough, as "a" is
  // in the second case.
  const std::vector<Case> cases = {
      {{"a", "b"}, "a,b", false}, {{"a", "b"}, "b", true}, {{"a"}, "", true}, {{}, "", false},
      {{"ab"}, "a,b", true},      {{"b"}, "a,,b", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    EXPECT_EQ(DeckSuggestionDisplay::HasUnseen(c.shown, c.stored), c.unseen);
  }
}

// The island over the feed of a local gateway.
class DeckFeedIslandTest : public DeckFeedScreenTest {
 protected:
  void SetUp() override {
    DeckFeedScreenTest::SetUp();
    // The clock is a global hook and the lambda captures this fixture, so TearDown must put the
    // old one back before the fixture goes away.
    savedClock = Utils::ServerEpochMs;
    Utils::ServerEpochMs = [this] { return serverNow; };
    feed = AddModel<DeckFeedViewModel>("DeckFeed");
    badge = AddModel<DeckFeedBadge>("Badge");
    badge->_badge = Child(badge->gameObject(), "Mark");
    badge->_badge->SetActive(false);
    // The gateway's feed and the stored batch are in place before the display is activated, so its
    // first look finds them. With feed-0 and feed-1 stored, feed-2 and feed-3 remain unseen.
    SetFeed(3);
    engine::PlayerPrefs::SetString(DeckFeedViewModel::ViewedDecksKey, "feed-0,feed-1");
    hud = root->AddComponent<HUDReferences>();
    engine::Ref<engine::GameObject> object = Child(*root, "Display");
    // The object stays inactive while the display's fields are filled and is activated last, so
    // the display does not start without its delay and entries.
    object->SetActive(false);
    display = object->AddComponent<DeckSuggestionDisplay>();
    display->_delayForFirstView = 2.0f;
    display->_featured = MakeEntry(*object, "Featured");
    display->_templateSuggested =
        engine::Ref<engine::GameObject>(&MakeEntry(*object, "Suggested")->gameObject());
    object->SetActive(true);
  }
  void TearDown() override {
    Utils::ServerEpochMs = savedClock;
    DeckFeedScreenTest::TearDown();
  }
  // A featured deck "feed-0" and `suggested` more, "feed-1"...
  void SetFeed(int suggested, std::optional<double> refreshAt = std::nullopt) {
    // All the decks share one hero, land and card and differ by id alone. SetFeed(3) gives the
    // featured feed-0 and the suggested feed-1, feed-2 and feed-3; without refreshAt the feed has
    // no expiry.
    gateway::CollectionStore::FeedDeck deck;
    deck.name = "Embers";
    deck.wayriderId = RedHero;
    deck.land = {CardId(8, 0), "", 1};
    deck.cards = {{CardId(8, 16), "", 2}};
    deck.highlighted = {CardId(8, 16)};
    std::vector<gateway::CollectionStore::FeedDeck> others;
    for (int i = 1; i <= suggested; ++i) {
      others.push_back(deck);
      others.back().id = "feed-" + std::to_string(i);
    }
    // Set after the loop, as the suggested decks are copies of this one and take their own ids
    // there.
    deck.id = "feed-0";
    collection->SetFeed(deck, others, refreshAt);
  }
  // Reports hidden entries too, so a shrunken feed shows up as trailing false values rather than a
  // shorter list.
  std::vector<bool> Active() const {
    std::vector<bool> out;
    for (const auto& e : display->OtherDecks()) out.push_back(e->gameObject().activeSelf());
    return out;
  }

  std::function<double()> savedClock;
  double serverNow = 1'000'000.0;
  engine::Ref<DeckFeedViewModel> feed;
  engine::Ref<DeckFeedBadge> badge;
  engine::Ref<HUDReferences> hud;
  engine::Ref<DeckSuggestionDisplay> display;
};

TEST_F(DeckFeedIslandTest, ShownDecksAreMarkedViewedOnlyAfterTheIslandStaysInViewLongEnough) {
  ASSERT_TRUE(Until([&] { return display->OtherDecks().size() == 3; }));
  Frame();
  EXPECT_EQ(Active(), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(display->_featured->Deck().DeckBlockId, "feed-0");
  EXPECT_TRUE(badge->IsVisible()) << "feed-2 and feed-3 are not in the stored batch";

  // In view for less than the delay: nothing is marked.
  hud->OnEnterScene();
  Frame();
  EXPECT_FALSE(badge->IsVisible()) << "the badge hides once the island is in view";
  // One second in view is short of the 2-second delay. The ten frames of half a second after the
  // exit add five more, so a delay that kept counting out of view would have run out and sent a
  // mark.
  Frame(1.0f);
  hud->OnExitScene();
  for (int i = 0; i < 10; ++i) Frame(0.5f);
  EXPECT_EQ(server.CountTo("/api/feedViewed"), 0u);
  EXPECT_TRUE(collection->ViewedDecks().empty());

  // A smaller feed hides the surplus entry and keeps it.
  SetFeed(1);
  // SetFeed changes only what the gateway answers. The model would keep handing out its cached
  // feed, which has no expiry, so it has to be invalidated for the display to see the smaller one.
  feed->InvalidateSuggestedDecks();
  ASSERT_TRUE(Until([&] { return Active() == std::vector<bool>{true, false, false}; }));
  EXPECT_EQ(display->OtherDecks().size(), 3u);

  // In view past the delay: everything shown is marked, the featured deck last.
  hud->OnEnterScene();
  // Two waits, because the end of tracking only hands the marks to the model; the pending list
  // empties later, when the gateway has accepted them.
  ASSERT_TRUE(Until([&] { return !display->Tracking(); }));
  ASSERT_TRUE(Until([&] { return feed->PendingDecks().empty(); }));
  // feed-2 and feed-3 are marked although the smaller feed no longer shows them: they were shown
  // earlier and had not been marked yet. Each id reaches the gateway once, as the model does not
  // queue an id that is already waiting.
  EXPECT_EQ(collection->ViewedDecks(), (std::vector<std::string>{"feed-1", "feed-2", "feed-3", "feed-0"}));
  EXPECT_EQ(server.CountTo("/api/feedViewed"), 1u) << "one batch";
  EXPECT_TRUE(display->NewDecks().empty());
  // The stored text is the list as the display passed it, gathered over both feeds, so feed-1 and
  // feed-0 appear a second time. Duplicates are dropped for the upload, not for the store.
  EXPECT_EQ(engine::PlayerPrefs::GetString(DeckFeedViewModel::ViewedDecksKey),
            "feed-1,feed-2,feed-3,feed-0,feed-1,feed-0");
}

TEST_F(DeckFeedIslandTest, TheFeedIsFetchedAgainWhenItsRefreshTimePassesOnTheServerClock) {
  SetFeed(1, serverNow + 3'000.0);
  feed->InvalidateSuggestedDecks();
  ASSERT_TRUE(Until([&] { return display->OtherDecks().size() == 1; }));
  // Counted before the clock moves, so that the last check sees just the fetches the expiry set
  // off.
  const std::size_t before = server.CountTo("/api/feed");
  SetFeed(2);
  // Moves the clock exactly to the refresh time. The feed of two was set without an invalidation,
  // so a second entry can appear only if the display asks again by itself.
  serverNow += 3'000.0;
  ASSERT_TRUE(Until([&] { return display->OtherDecks().size() == 2; })) << "the countdown's expiry refreshes";
  EXPECT_GT(server.CountTo("/api/feed"), before);
}

}  // namespace
}  // namespace Corvane
