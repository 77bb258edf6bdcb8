/*
 * Runs the deck feed's model against a local gateway and counts the requests that reach it, which
 * tells a reused answer from a new call. The fixture replaces the server clock with serverNow, so
 * a test expires a feed by adding to a number, and it counts the model's invalidation events. The
 * retry delay and the wire form of the records need no gateway and are tested without the fixture.
 */
#include "decks/DeckFeedViewModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "common/Utils.h"
#include "decks/DeckTestSupport.h"
#include "decks/DeckValidationManager.h"
#include "decks/DeckViewModel.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "platform/json/Json.h"

namespace Corvane {
namespace {

using gateway::CollectionStore;

class DeckFeedViewModelTest : public Test::DeckWorld {
 protected:
  void SetUp() override {
    DeckWorld::SetUp();
    // Restored in TearDown: the replacement captures this fixture and must not outlast it.
    savedClock = Utils::ServerEpochMs;
    Utils::ServerEpochMs = [this] { return serverNow; };
    featured.id = "feed-1";
    featured.name = "Embers";
    featured.wayriderId = RedHero;
    featured.land = {Corvane::Test::CardId(8, 0), "", 1};
    featured.cards = {{Corvane::Test::CardId(8, 16), "", 2}};
    featured.highlighted = {Corvane::Test::CardId(8, 16)};
    // A copy of the featured deck with its own id and description, so the tests can tell the two
    // apart in an answer.
    CollectionStore::FeedDeck other = featured;
    other.id = "feed-2";
    other.description = "Slow";
    collection->SetFeed(featured, {other});
    feed = AddModel<DeckFeedViewModel>("DeckFeed");
    feed->OnCachedSuggestionsInvalidated.Add(this, [this] { ++invalidations; });
    Frame();
  }
  void TearDown() override {
    Utils::ServerEpochMs = savedClock;
    DeckWorld::TearDown();
  }
  // Runs the request the model hands out to its end. When that is the cached one, already
  // finished, the gateway's count does not change.
  DeckFeedViewModel::Feed Fetch() {
    auto request = feed->GetSuggestedDecks();
    EXPECT_TRUE(Finish(request));
    return request->Result();
  }
  std::size_t Fetches() const { return server.CountTo("/api/feed"); }

  CollectionStore::FeedDeck featured;
  std::function<double()> savedClock;
  double serverNow = 1'000'000.0;
  engine::Ref<DeckFeedViewModel> feed;
  int invalidations = 0;
};

TEST_F(DeckFeedViewModelTest, TheFeedIsFetchedOnceUntilItExpiresFailsOrIsInvalidated) {
  // Not run yet, so the next call meets a request still in progress. Fetch then finishes this same
  // one, which is why the count is still 1 further down.
  const auto first = feed->GetSuggestedDecks();
  EXPECT_EQ(feed->GetSuggestedDecks(), first) << "a running request is handed out as it is";
  const DeckFeedViewModel::Feed shown = Fetch();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->FeaturedDeck.DeckBlockId, "feed-1");
  ASSERT_EQ(shown->SuggestedDecks.size(), 1u);
  EXPECT_EQ(shown->SuggestedDecks[0].Description, "Slow");
  EXPECT_EQ(shown->FeaturedDeck.Deck.Cards.at(0).Count(), 2);
  EXPECT_FALSE(shown->RefreshTime);
  Fetch();
  EXPECT_EQ(Fetches(), 1u) << "no expiry: reused";

  // Expiry is read on the server clock.
  collection->SetFeed(featured, {}, serverNow + 5'000.0);
  // The cached feed has no refresh time and would be reused indefinitely; dropping it makes the
  // model fetch the one that expires.
  feed->InvalidateSuggestedDecks();
  EXPECT_EQ(invalidations, 1);
  EXPECT_TRUE(Fetch()->RefreshTime);
  EXPECT_EQ(Fetches(), 2u);
  Fetch();
  EXPECT_EQ(Fetches(), 2u) << "not expired yet";
  // Reaches the refresh time exactly, with nothing left over, which already counts as expired.
  serverNow += 5'000.0;
  Fetch();
  EXPECT_EQ(Fetches(), 3u) << "expired: fetched again";

  // A failed call gives no feed, and the next request asks again.
  feed->InvalidateSuggestedDecks();
  server.SetHandler(
      "/api/feed", [](const gateway::RecordedRequest&) { return gateway::ScriptedReply::Text("down", 500); });
  EXPECT_FALSE(Fetch());
  EXPECT_FALSE(Fetch());
  // Three fetches before the failure and one for each failed request: an answer without a feed is
  // not reused.
  EXPECT_EQ(Fetches(), 5u);
}

TEST_F(DeckFeedViewModelTest, MarksAreStoredBatchedRetriedWithDoublingDelaysAndSentOnce) {
  collection->FailFeedMarks(1);
  auto upload = feed->MarkDecksAsViewed({"feed-1", "feed-2"});
  EXPECT_EQ(engine::PlayerPrefs::GetString(DeckFeedViewModel::ViewedDecksKey), "feed-1,feed-2");
  // Waits until the first attempt has been sent, so feed-3 cannot be part of its batch and has to
  // come in with the retry.
  ASSERT_TRUE(Until([&] { return server.CountTo("/api/feedViewed") == 1; }));
  Frame();
  // Marked while the first attempt failed: joins the next attempt, and the
  // same upload answers.
  EXPECT_EQ(feed->MarkDecksAsViewed({"feed-3"}), upload);
  EXPECT_EQ(engine::PlayerPrefs::GetString(DeckFeedViewModel::ViewedDecksKey), "feed-3");
  const float before = engine::Time::time;
  ASSERT_TRUE(Finish(upload));
  // The clock is read a frame after the first attempt went out, when part of the 2-second wait may
  // have passed, so the check allows slightly less.
  EXPECT_GE(engine::Time::time - before, 1.9f) << "the retry waits 2 seconds";
  EXPECT_FALSE(upload->IsFaulted());
  EXPECT_EQ(collection->ViewedDecks(), (std::vector<std::string>{"feed-1", "feed-2", "feed-3"}));
  EXPECT_EQ(server.RequestsTo("/api/feedViewed").back().body, R"({"ids":["feed-1","feed-2","feed-3"]})");
  EXPECT_TRUE(feed->PendingDecks().empty());

  // Accepted ids are not sent again; a mark after the upload ended starts a new one.
  const auto done = feed->MarkDecksAsViewed({"feed-1"});
  // feed-1 was accepted before, so nothing is queued and the request comes back already finished.
  EXPECT_FALSE(done->MoveNext());
  const auto next = feed->MarkDecksAsViewed({"feed-1", "feed-4"});
  ASSERT_NE(next, upload);
  ASSERT_TRUE(Finish(next));
  EXPECT_EQ(collection->ViewedDecks().back(), "feed-4");
  // The refused attempt, its retry and the upload of feed-4. The mark of feed-1 alone sent
  // nothing.
  EXPECT_EQ(server.CountTo("/api/feedViewed"), 3u);
}

TEST(DeckFeedRetryTest, TheRetryDelayDoublesAndSaturatesInsteadOfOverflowing) {
  constexpr float most = std::numeric_limits<float>::max();
  struct Case {
    float before, after;
  };
  // Half the largest float doubles to exactly the largest, and the largest stays as it is.
  for (const Case& c : std::vector<Case>{{1.0f, 2.0f}, {2.0f, 4.0f}, {most / 2.0f, most}, {most, most}})
    EXPECT_EQ(DeckFeedViewModel::NextRetryDelay(c.before), c.after) << c.before;
  // Starting from 1, the 127th call gives 2^127, which is past half the largest float, so the
  // 128th returns the largest and the remaining calls keep it. Plain doubling would have reached
  // infinity there.
  float delay = 1.0f;
  for (int attempt = 0; attempt < 300; ++attempt) delay = DeckFeedViewModel::NextRetryDelay(delay);
  EXPECT_TRUE(std::isfinite(delay));
  EXPECT_EQ(delay, most);
}

TEST_F(DeckFeedViewModelTest, AnAddedHeroInvalidatesTheFeedOnce) {
  StockCollection();
  engine::Ref<DeckValidationManager> validation = AddModel<DeckValidationManager>("DeckValidation");
  engine::Ref<DeckViewModel> decksModel = AddModel<DeckViewModel>("Decks");
  decksModel->_deckValidationManager = validation;
  // Both models must have finished loading before a hero is added, so that the event below comes
  // from the added hero and not from their start.
  ASSERT_TRUE(Until([&] { return validation->IsInitialized && !decksModel->HoldsLoadScreenLock(); }));
  Frame();
  bool added = false;
  decksModel->OnWayriderAdded.Add(this, [&] { added = true; });
  decksModel->WayriderAdded(WhiteHero);
  // The event need not come within the call above, so the test waits for its own listener to hear
  // it.
  ASSERT_TRUE(Until([&] { return added; }));
  // Counted since SetUp, so this also shows that loading the deck models did not invalidate the
  // feed.
  EXPECT_EQ(invalidations, 1);
}

TEST(DeckFeedRecordsTest, FeedRecordsReadAndWriteTheirWireNames) {
  // "refreshAt" fills RefreshTime and keeps its half millisecond, as the field is a double. A null
  // description reads as absent.
  const auto feed = platform::json::Read<Net::DeckFeedGetResponse>(
      R"({"FeaturedDeck":{"DeckBlockId":"f","Name":"N","Description":null,"HighlightedCards":["c"],)"
      R"("Deck":{"WayRiderId":"h","Land":{"cardId":"l","variationId":"","count":1},"Cards":[],"CardColors":[8]}},)"
      R"("SuggestedDecks":[],"refreshAt":1700000000000.5})");
  EXPECT_EQ(feed.FeaturedDeck.DeckBlockId, "f");
  EXPECT_FALSE(feed.FeaturedDeck.Description);
  EXPECT_EQ(feed.FeaturedDeck.Deck.WayRiderId, "h");
  EXPECT_EQ(feed.RefreshTime, 1700000000000.5);
  // Neither the refresh time nor the featured deck has to be present for the record to be read.
  EXPECT_FALSE(platform::json::Read<Net::DeckFeedGetResponse>(R"({"SuggestedDecks":[]})").RefreshTime);
  EXPECT_EQ(platform::json::Write(Net::DeckFeedMarkReadRequest{{"a", "b"}}), R"({"ids":["a","b"]})");
}

}  // namespace
}  // namespace Corvane
