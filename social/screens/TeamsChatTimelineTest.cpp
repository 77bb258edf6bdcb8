/*
 * Drives the chat timeline without a screen. The fixture swaps the hooks for lambdas that log page
 * requests and list rebuilds and that answer the more-history and error questions from two flags.
 * Cases feed in history pages or live events by hand, then read back the history, the pending
 * rebuild and the rows. Rows are built only on demand, so a case calls EndOfFrame or
 * RebuildScroller before it looks at them.
 */
#include "social/screens/TeamsChatTimeline.h"

#include <gtest/gtest.h>

#include "social/SystemMessages.h"
#include "social/TeamRecords.h"
#include "social/TeamsViewModel.h"

namespace {

using namespace Corvane;
using namespace Corvane::Net;
using Corvane::UI::Teams::DonationMessageWithData;
using Corvane::UI::Teams::TeamsChatTimeline;
using ScrollerRebuild = TeamsChatTimeline::PendingScrollerRebuild;
using TeamRank = GameConstants::TeamRank;

// Small second counts are enough here, since the cases depend on the order and equality of times,
// not on real dates.
DateTime At(int seconds) { return DateTime(std::chrono::seconds(seconds)); }

// Builders of channel messages by a short code, so a case reads as a line.
ChannelMessagePtr Chat(const std::string& sender, int t, const std::string& text = "hi") {
  auto m = std::make_shared<ChatMessage>();
  m->SenderExternalPlayerId = sender;
  m->Message = text;
  m->SetTimestamp(At(t));
  return m;
}
ChannelMessagePtr Joined(const std::string& who, int t) {
  auto m = std::make_shared<PlayerJoinedMessage>();
  m->Player = {who, who};
  m->SetTimestamp(At(t));
  return m;
}
ChannelMessagePtr Promoted(const std::string& by, TeamRank rank, int t) {
  auto m = std::make_shared<PlayerPromotedMessage>();
  m->Initiator = {by, by};
  m->Player = {"p", "p"};
  m->NewRank = rank;
  m->SetTimestamp(At(t));
  return m;
}
// The demoted player is left empty, because merging compares the initiator alone; the rank is set
// so that a case can show it makes no difference.
ChannelMessagePtr Demoted(const std::string& by, TeamRank rank, int t) {
  auto m = std::make_shared<PlayerDemotedMessage>();
  m->Initiator = {by, by};
  m->NewRank = rank;
  m->SetTimestamp(At(t));
  return m;
}
ChannelMessagePtr Kicked(const std::string& by, int t) {
  auto m = std::make_shared<PlayerKickedMessage>();
  m->Initiator = {by, by};
  m->SetTimestamp(At(t));
  return m;
}
// The requestor is fixed to a teammate other than the fixture's local player "me".
ChannelMessagePtr Duel(const std::string& id, int t) {
  auto m = std::make_shared<DuelRequestMessage>();
  m->DuelId = id;
  m->RequestorExternalPlayerId = "mate";
  m->SetTimestamp(At(t));
  return m;
}

// The history as a text: one letter per line, a merged line as M<count>.
std::string Shape(const std::vector<ChannelMessagePtr>& history) {
  // Lines that are neither merged nor chat all print as S, so "S S" shows that two lines stayed
  // apart but not which kinds they are.
  std::string out;
  for (const auto& m : history) {
    if (!out.empty()) out += ' ';
    if (auto* c = dynamic_cast<ConsolidatedMessage*>(m.get()))
      out += "M" + std::to_string(c->Messages.size());
    else if (auto* chat = dynamic_cast<ChatMessage*>(m.get()))
      out += "C:" + chat->SenderExternalPlayerId;
    else
      out += "S";
  }
  return out;
}

// A new fixture is built for each test, so the logs start empty and both flags start false.
// LookUpNames and Now stay unset, which the timeline accepts as hooks that do nothing.
struct TimelineFixture : ::testing::Test {
  TimelineFixture() {
    timeline.LocalPlayerId = "me";
    timeline.ChatConcurrentMessagesMax = 100;
    timeline.HistoryRequestBatchSize = 10;
    // Newest and older requests go into the same log, so a case sees their sizes in order of
    // asking but not which hook was called.
    timeline.hooks.RequestNewestHistory = [this](int32_t n) { asked.push_back(n); };
    timeline.hooks.RequestOlderHistory = [this](int32_t n) { asked.push_back(n); };
    // The flags are read through the captured fixture at the time of the call, so a case can flip
    // one halfway and the next rebuild or page request sees the new answer.
    timeline.hooks.HasMoreChatHistory = [this] { return moreHistory; };
    timeline.hooks.LastRequestWasError = [this] { return lastError; };
    timeline.hooks.SetListItemCount = [this](int32_t n, bool reset) { rebuilds.push_back({n, reset}); };
  }
  TeamsChatTimeline timeline;
  std::vector<int32_t> asked;
  std::vector<std::pair<int32_t, bool>> rebuilds;
  bool moreHistory = false;
  bool lastError = false;
};

// Each expected shape is the history after a single page. In the muted case m2's line vanishes
// although its sender differs from m1, since a run is made of muted players in general, not of one
// player.
TEST_F(TimelineFixture, HistoryPagesCollapseMutedRunsAndMergeLikeSystemLines) {
  struct Case {
    const char* name;
    std::vector<ChannelMessagePtr> page;
    std::vector<std::string> muted;
    const char* shape;
  };
  const Case cases[] = {
      {"three joins merge", {Joined("a", 1), Joined("b", 2), Joined("c", 3)}, {}, "M3"},
      {"promotion to another rank starts a line",
       {Promoted("x", TeamRank::Officer, 1), Promoted("x", TeamRank::Leader, 2)},
       {},
       "S S"},
      {"promotions to one rank merge",
       {Promoted("x", TeamRank::Officer, 1), Promoted("x", TeamRank::Officer, 2)},
       {},
       "M2"},
      {"demotions by one initiator merge whatever the rank",
       {Demoted("x", TeamRank::Member, 1), Demoted("x", TeamRank::None, 2)},
       {},
       "M2"},
      {"kicks by two initiators stay apart", {Kicked("x", 1), Kicked("y", 2)}, {}, "S S"},
      {"duel lines never merge", {Duel("d1", 1), Duel("d2", 2)}, {}, "S S"},
      {"different classes stay apart", {Joined("a", 1), Kicked("x", 2)}, {}, "S S"},
      {"a run of two muted players keeps its first line",
       {Chat("m1", 1), Chat("m2", 2), Chat("ok", 3)},
       {"m1", "m2"},
       "C:m1 C:ok"},
      {"a chat line breaks a run of joins", {Joined("a", 1), Chat("ok", 2), Joined("b", 3)}, {}, "S C:ok S"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The muted list must be in place before the page arrives, because the collapse happens while
    // the page is taken in. All cases share one timeline, so the history is emptied too, or the
    // last line of one case could merge with the first of the next.
    timeline.MutedPlayers = c.muted;
    timeline.ChatHistory.clear();
    // A top-up needs a page of exactly the size asked for. Had 3 been asked for, the three joins
    // that become one line would leave a shortfall of 2; no page here comes near 1000.
    timeline.HistoryRequestedMessagesCount = 1000;  // no top-up
    timeline.OnReceivedChatHistory(c.page);
    EXPECT_EQ(Shape(timeline.ChatHistory), c.shape);
  }
}

TEST_F(TimelineFixture, LiveLinesMergeInPlaceAndTheOwnLineResetsTheScroll) {
  timeline.HandleChannelMessageReceived(Joined("a", 1));
  EXPECT_EQ(timeline.PendingRebuild(), ScrollerRebuild::InPlace);
  // Running the owed rebuild clears the pending state, so the InPlace seen after the second join
  // can only come from that merge.
  EXPECT_TRUE(timeline.EndOfFrame());
  timeline.HandleChannelMessageReceived(Joined("b", 2));
  EXPECT_EQ(Shape(timeline.ChatHistory), "M2");
  EXPECT_EQ(timeline.PendingRebuild(), ScrollerRebuild::InPlace);
  // The third join meets a line that is already merged and has to be added to it: M2 becomes M3,
  // not a merged line inside another.
  timeline.HandleChannelMessageReceived(Joined("c", 3));
  EXPECT_EQ(Shape(timeline.ChatHistory), "M3");
  timeline.EndOfFrame();
  EXPECT_EQ(timeline.ChatHistory.front()->Timestamp(), At(1)) << "a merged line keeps its first line's time";

  timeline.HandleChannelMessageReceived(Chat("mate", 4));
  EXPECT_EQ(timeline.PendingRebuild(), ScrollerRebuild::InPlace);
  timeline.EndOfFrame();
  // The sender equals LocalPlayerId, which raises the request to ResetPosition, while the
  // teammate's line above asks only for InPlace.
  timeline.HandleChannelMessageReceived(Chat("me", 5));
  EXPECT_EQ(timeline.PendingRebuild(), ScrollerRebuild::ResetPosition);
}

TEST_F(TimelineFixture, RebuildsCoalesceToOnePerFrameAndWaitWhileHidden) {
  // The strongest request comes first, so that the two weaker ones have a chance to overwrite it
  // if the order of the enum were not respected.
  timeline.ScheduleRebuildScroller(true);
  timeline.ScheduleRebuildScroller(false);
  timeline.ScheduleRebuildScroller(false);
  EXPECT_EQ(timeline.PendingRebuild(), ScrollerRebuild::ResetPosition)
      << "an in-place request never lowers a reset";
  EXPECT_TRUE(timeline.EndOfFrame());
  EXPECT_FALSE(timeline.EndOfFrame());
  ASSERT_EQ(rebuilds.size(), 1u);
  EXPECT_TRUE(rebuilds[0].second);

  // While the screen is inactive the owed rebuild does not reach the list: the log stays at one
  // entry and QueueRefreshChat records the debt instead.
  timeline.ActiveInHierarchy = false;
  timeline.ScheduleRebuildScroller(false);
  timeline.EndOfFrame();
  EXPECT_EQ(rebuilds.size(), 1u);
  EXPECT_TRUE(timeline.QueueRefreshChat);
}

TEST_F(TimelineFixture, ListIndexZeroIsTheNewestRowAndTheOfflineLineIsNewest) {
  timeline.HistoryRequestedMessagesCount = 100;
  timeline.OnReceivedChatHistory({Chat("a", 1), Chat("b", 2), Chat("c", 3)});
  // The error flag adds one offline row on top of the three chat lines, giving 4 rows. With it at
  // index 0, the newest line ChatHistory[2] sits at 1 and the oldest, ChatHistory[0], at 3.
  lastError = true;
  timeline.RebuildScroller(false);
  ASSERT_EQ(timeline.ScrollerList().size(), 4u);
  EXPECT_TRUE(dynamic_cast<ChatOfflineMessage*>(timeline.GetListItemForIndex(0).get()));
  EXPECT_EQ(timeline.GetListItemForIndex(1).get(), timeline.ChatHistory[2].get());
  EXPECT_EQ(timeline.GetListItemIndex(timeline.ChatHistory[0].get()), 3);
  // An item outside the list yields the row count, 4. That is itself no valid index, so looking it
  // up gives null and its template name is empty.
  ChatMessage stranger;
  EXPECT_EQ(timeline.GetListItemIndex(&stranger), 4);
  EXPECT_EQ(timeline.GetListItemForIndex(4), nullptr);
  EXPECT_EQ(timeline.GetListItemForIndex(-1), nullptr);
  EXPECT_EQ(timeline.GetElementTemplateName(4), "");
  EXPECT_EQ(timeline.GetElementTemplateName(1), "ChatDialog_Them");
}

TEST_F(TimelineFixture, AFullPageThatMergedTopsUpAndPagingStopsAtTheCap) {
  moreHistory = true;
  // The first page asks for HistoryRequestBatchSize lines, 10 in this fixture.
  timeline.StartFullLoad();
  EXPECT_EQ(asked, std::vector<int32_t>{10});
  std::vector<ChannelMessagePtr> page;
  // Eight chat lines and three joins make 11; the resize drops the last join. The remaining two
  // joins merge, so ten received lines grow the history by 9 and the top-up asks for 10 - 9 = 1.
  for (int i = 0; i < 8; ++i) page.push_back(Chat("a", i));
  page.push_back(Joined("x", 8));
  page.push_back(Joined("y", 9));
  page.push_back(Joined("z", 10));
  page.resize(10);  // exactly the size asked: two joins merge into one line
  timeline.OnReceivedChatHistory(page);
  EXPECT_EQ(timeline.ChatHistory.size(), 9u);
  EXPECT_EQ(asked, (std::vector<int32_t>{10, 1}));
  EXPECT_TRUE(timeline.HistoryRequestInProgress) << "the top-up keeps the request open";

  // With 9 lines held and a cap of 14, a request for 10 is cut to 14 - 9 = 5.
  timeline.ChatConcurrentMessagesMax = 14;
  timeline.GetOlderMessages(10);
  EXPECT_EQ(asked.back(), 5) << "at most what is missing to the cap";
  // Five more lines bring the history to 14, exactly the cap, so no more is offered although the
  // hook still reports more history.
  for (int i = 0; i < 5; ++i) timeline.ChatHistory.push_back(Chat("b", 20 + i));
  EXPECT_FALSE(timeline.IsMoreChatAvailableAndNotLoading());

  // The cap goes back up to 100 so that the running refresh is the sole reason left for the
  // refusal.
  timeline.RefreshRunning = true;
  timeline.ChatConcurrentMessagesMax = 100;
  EXPECT_FALSE(timeline.IsMoreChatAvailableAndNotLoading()) << "no pull while a refresh runs";
}

TEST_F(TimelineFixture, OldMaterialRequestsHideWhileMoreHistoryCanBePaged) {
  // The requests lie at times 1 and 5 around a chat line at 3. While older pages can still come,
  // lines between 1 and 3 may be missing, so r1 is held back and two rows remain. Once history is
  // exhausted it appears as the oldest row, index 2.
  auto old = std::make_shared<DonationRequestBlock>();
  old->Id = "r1";
  old->CreatedAt = At(1);
  auto recent = std::make_shared<DonationRequestBlock>();
  recent->Id = "r2";
  recent->CreatedAt = At(5);
  timeline.DonationRequests = {old, recent};
  timeline.HistoryRequestedMessagesCount = 100;
  timeline.OnReceivedChatHistory({Chat("a", 3)});
  moreHistory = true;
  timeline.RebuildScroller(false);
  ASSERT_EQ(timeline.ScrollerList().size(), 2u);
  EXPECT_EQ(timeline.GetListItemForIndex(0).get(), recent.get());
  moreHistory = false;
  timeline.RebuildScroller(false);
  EXPECT_EQ(timeline.ScrollerList().size(), 3u);
  EXPECT_EQ(timeline.GetElementTemplateName(2), "ChatDialog_CraftingRequest");
}

TEST_F(TimelineFixture, DonationUpdatesKeepTheShownProgressAndTrackTheGain) {
  auto listed = std::make_shared<DonationRequestBlock>();
  listed->Id = "r";
  listed->Progress = 3;
  listed->Goal = 10;
  timeline.DonationRequests = {listed};
  auto updated = std::make_shared<DonationUpdatedMessage>();
  updated->RequestId = "r";
  // This is a copy, so raising its progress leaves the listed request at 3, as a separate server
  // update would.
  DonationRequestBlock data = *listed;
  data.Progress = 5;
  timeline.HandleDonationMessageReceived(DonationMessageWithData(updated, data));
  EXPECT_EQ(timeline.DonationRequests[0]->Progress, 3);
  EXPECT_EQ(timeline.DonationProgressTracker["r"], 2);
  // The row's set-up takes the gain once; a later one shows the progress
  // reached with no gain.
  EXPECT_EQ(timeline.TakeDonationGain("r"), 2);
  EXPECT_EQ(timeline.DonationRequests[0]->Progress, 5);
  EXPECT_EQ(timeline.TakeDonationGain("r"), 0);
  EXPECT_EQ(timeline.DonationRequests[0]->Progress, 5);
  // The same progress of 5 arrives again and now equals what is shown, so the gain is 0 and no
  // entry is made. The check uses count because operator[] would itself insert an entry.
  timeline.HandleDonationMessageReceived(DonationMessageWithData(updated, data));
  EXPECT_EQ(timeline.DonationProgressTracker.count("r"), 0u) << "no gain when nothing was given";
  data.Progress = 6;
  timeline.HandleDonationMessageReceived(DonationMessageWithData(updated, data));
  EXPECT_EQ(timeline.DonationProgressTracker["r"], 1);

  auto finished = std::make_shared<DonationFinishedMessage>();
  finished->RequestId = "r";
  // The gain of 1 is still untaken, so the row shows 5. Finishing therefore records 10 - 5 = 5,
  // measured from the shown progress and not from the 6 last reported.
  timeline.HandleDonationMessageReceived(DonationMessageWithData(finished, std::nullopt));
  EXPECT_TRUE(timeline.DonationRequests.empty());
  EXPECT_EQ(timeline.DonationProgressTracker["r"], 5) << "what the goal still lacked after the shown 5";

  // None of these three adds a row: a request from a muted player, a creation without data and an
  // update without data.
  auto created = std::make_shared<DonationCreatedMessage>();
  DonationRequestBlock muted;
  muted.ExternalPlayerId = "m";
  timeline.MutedPlayers = {"m"};
  timeline.HandleDonationMessageReceived(DonationMessageWithData(created, muted));
  timeline.HandleDonationMessageReceived(DonationMessageWithData(created, std::nullopt));
  timeline.HandleDonationMessageReceived(DonationMessageWithData(updated, std::nullopt));
  EXPECT_TRUE(timeline.DonationRequests.empty());
}

TEST_F(TimelineFixture, LiveDuelsFromThePlayerMutedOrRepeatedAddNoRow) {
  timeline.MutedPlayers = {"muted"};
  // The muted check lives in this filter, supplied from outside; returning false refuses the duel.
  timeline.ValidateDuelRequestCallback.push_back(
      [this](const DuelRequestMessage& m) { return !timeline.IsMuted(m.RequestorExternalPlayerId); });
  auto duel = [](const std::string& id, const std::string& from) {
    auto m = std::make_shared<DuelRequestMessage>();
    m->DuelId = id;
    m->RequestorExternalPlayerId = from;
    return m;
  };
  // The filter would accept "me", who is not muted, so it is the handler itself that leaves out
  // the local player's own duel.
  timeline.HandleDuelRequest(duel("d0", "me"));
  timeline.HandleDuelRequest(duel("d1", "muted"));
  EXPECT_TRUE(timeline.DuelRequests.empty());
  EXPECT_EQ(timeline.PendingRebuild(), ScrollerRebuild::None);
  timeline.HandleDuelRequest(duel("d2", "mate"));
  // The second call carries the same duel id and must not add another row.
  timeline.HandleDuelRequest(duel("d2", "mate"));
  ASSERT_EQ(timeline.DuelRequests.size(), 1u);
  EXPECT_EQ(timeline.DuelRequests[0]->DisplayName, "") << "no team loaded: an empty name, no crash";
  EXPECT_EQ(timeline.PendingRebuild(), ScrollerRebuild::ResetPosition);

  DuelExpiredMessage expired;
  expired.DuelId = "d2";
  timeline.HandleDuelExpired(expired);
  EXPECT_TRUE(timeline.DuelRequests.empty());
}

TEST_F(TimelineFixture, ASharedDeckThatIsNoCommandLeavesTheHistory) {
  auto deck = std::make_shared<DeckShareMessage>();
  deck->SenderExternalPlayerId = "mate";
  // The text starts like a share command, but what follows cannot be read as one; the bytes FF and
  // FE never occur in valid UTF-8.
  deck->Message = "!share-deck garbage \xff\xfe";
  timeline.HistoryRequestedMessagesCount = 100;
  timeline.OnReceivedChatHistory({Chat("a", 0), deck});
  timeline.RebuildScroller(false);
  // Asking for the template has a side effect. The row still gets its deck template, but the line
  // leaves the history, which shrinks from 2 to 1, and an in-place rebuild is scheduled to bring
  // the rows into line.
  EXPECT_EQ(timeline.GetElementTemplateName(0), "ChatDialog_DeckSharing");
  EXPECT_EQ(timeline.ChatHistory.size(), 1u);
  EXPECT_EQ(timeline.PendingRebuild(), ScrollerRebuild::InPlace);
}

TEST_F(TimelineFixture, TenThousandLinesMergeInOnePass) {
  std::vector<ChannelMessagePtr> page;
  const std::string huge(10'000, 'x');
  // Chat lines and joins alternate, so no two joins are neighbours and nothing merges. The 5,000
  // chat lines carry 10,000 characters each, which makes needless copying of texts costly.
  for (int i = 0; i < 10'000; ++i) page.push_back(i % 2 ? Joined("j", i) : Chat("mate", i, huge));
  timeline.HistoryRequestedMessagesCount = 10'000;
  timeline.OnReceivedChatHistory(page);
  EXPECT_EQ(timeline.ChatHistory.size(), 10'000u);
  timeline.RebuildScroller(true);
  EXPECT_EQ(rebuilds.back().first, 10'000);
  // The oldest of 10,000 rows has the last index, 10,000 - 1.
  EXPECT_EQ(timeline.GetListItemIndex(timeline.ChatHistory.front().get()), 9'999);
}

}  // namespace
