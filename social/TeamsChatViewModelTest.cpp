/*
 * Runs a TeamsChatViewModel against a scripted social provider and checks which messages it
 * raises, caches, flags and pages in. Live messages enter through Receive; history goes through
 * Ask, which leaves a page request waiting at the provider, and then AnswerAndSettle, which
 * answers it and steps frames until the model reports. What the model reports collects in the
 * fixture's counters and lists, and the provider's trace shows what was requested of it. The last
 * test needs no fixture and covers only how the stored last-seen time is read.
 */
#include "client/GameServices.h"
#include "social/TeamsChatViewModel.h"

#include <chrono>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <boost/json/parse.hpp>

#include "app/PlayerPreferences.h"
#include "common/EncodingUtils.h"
#include "common/ScriptableObjectLocKeyString.h"
#include "decks/DeckResponse.h"
#include "engine/DataAsset.h"
#include "engine/PlayerPrefs.h"
#include "net/MirelleWebManager.h"
#include "social/ChatCommand.h"
#include "social/ChatService.h"
#include "social/SocialSdkErrorSettings.h"
#include "social/TeamChatTestSupport.h"
#include "social/TeamsViewModel.h"
#include "ui/ErrorMessageDialog.h"

namespace Corvane::Test {
namespace {

using Net::ChannelMessagePtr;
using ::testing::ElementsAre;
using UI::Teams::TeamsChatViewModel;

// Gives small numbers that are enough to order messages: At(50) is older than At(100), and both
// lie far before the present.
DateTime At(int64_t seconds) { return DateTime{} + std::chrono::seconds(seconds); }

constexpr const char* kHero = "0943717c-e0c4-47b1-8bc2-8fc987bd1222";
constexpr const char* kLand = "6f1c2a3b-0000-4000-8000-000000000008";
constexpr const char* kCard = "6f1c2a3b-0000-4000-8000-000000000016";

class TeamsChat : public TeamChatWorld {
 protected:
  void SetUp() override {
    TeamChatWorld::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so without this check the
    // model would be added to a half-built world.
    if (HasFatalFailure()) return;
    chat = Add<TeamsChatViewModel>();
    chat->_messageDialog = messageTemplate;
    chat->_errorDialog = errorTemplate;
    // Both handlers are added before any frame is stepped, so whatever the model raises while it
    // starts is counted as well.
    chat->OnChannelMessageReceived.Add(this, [this](const ChannelMessagePtr& m) { raised.push_back(m); });
    chat->HasNewMessagesChanged.Add(this, [this] { ++flagChanges; });
    // The model's start ends with the team configuration.
    auto config = model->GetTeamsConfig();
    ASSERT_TRUE(Await(config));
    Frames(3);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  // Raises the provider's event directly, so the model handles the message before this returns and
  // tests can check the result without stepping a frame.
  void Receive(const ChannelMessagePtr& m) { social->ChannelMessageReceived()(m); }
  // A message that is not a PlayerMessage becomes "?", so a wrong type shows up as a mismatch in
  // the comparison instead of a null access.
  std::vector<std::string> Texts(const std::vector<ChannelMessagePtr>& messages) const {
    std::vector<std::string> out;
    for (const auto& m : messages) {
      const auto* line = dynamic_cast<const Net::PlayerMessage*>(m.get());
      out.push_back(line ? line->Message : "?");
    }
    return out;
  }
  std::vector<std::string> CachedTexts() const {
    // Keeps the cache's own order, which the tests rely on: oldest message at the front, newest at
    // the back.
    return Texts({chat->Cache().CachedMessages.begin(), chat->Cache().CachedMessages.end()});
  }
  // Runs one history call to the point where its page is asked for (or it ended).
  void Ask(bool older, int32_t n) {
    // The callbacks outlive this function, since the answer usually comes frames later; they
    // therefore write to fixture members and capture nothing local.
    auto onPage = [this](const TeamsChatViewModel::Messages& m) { pagesSeen.push_back(Texts(m)); };
    auto onError = [this] { ++errors; };
    if (older)
      chat->GetOlderChatHistory(n, onPage, onError);
    else
      chat->GetChatHistory(n, onPage, onError);
    // One frame takes the call to its request. A call answered from the cache has already added to
    // pagesSeen by the time Ask returns.
    Frame();
  }
  // The value of next is the token of the page before this one. With 77 the model's next older
  // request carries 77; with 0 there is nothing older to fetch.
  void AnswerAndSettle(std::vector<ChannelMessagePtr> page, int64_t next) {
    social->AnswerPage(std::move(page), next);
    // Counted after the answer is handed over, so the wait ends on the first page or error that
    // the model reports in a later frame.
    const std::size_t before = pagesSeen.size();
    const int errorsBefore = errors;
    RunUntil([&] { return pagesSeen.size() > before || errors > errorsBefore; });
  }

  engine::Ref<TeamsChatViewModel> chat;
  std::vector<ChannelMessagePtr> raised;
  // One entry for each page callback, including empty pages and those served from the cache.
  std::vector<std::vector<std::string>> pagesSeen;
  int flagChanges = 0;
  int errors = 0;
};

TEST_F(TeamsChat, LiveLinesOfTheTeamChannelAreRaisedCachedAndFlagged) {
  Receive(Line("ext-2", "hello", At(100)));
  auto other = Line("ext-2", "elsewhere", At(101));
  // Only the channel name sets this message apart in kind; its later time would make it count as
  // new if the channel were ignored.
  other->ChannelName = teamId + "-events";
  Receive(other);
  EXPECT_EQ(Texts(raised), std::vector<std::string>{"hello"}) << "another channel changes nothing";
  EXPECT_EQ(CachedTexts(), std::vector<std::string>{"hello"});
  EXPECT_TRUE(chat->HasNewMessages()) << "no last-seen time: everything is new";
  EXPECT_EQ(flagChanges, 1);
  EXPECT_FALSE(PlayerPreferences::HasKey(TeamsChatViewModel::LastChatTimePrefsKey))
      << "no history page yet: the last-seen time stays unwritten";

  // Moves the last-seen time to the present, which is why the message at 50 s below no longer
  // counts as new.
  chat->SetAllChatMessagesSeen();
  EXPECT_FALSE(chat->HasNewMessages());
  EXPECT_GT(TeamsChatViewModel::GetLastChatSeenTime(), At(100));
  Receive(Line("ext-3", "old news", At(50)));
  EXPECT_FALSE(chat->HasNewMessages()) << "older than the last-seen time";
  // One change up for "hello" and one down for marking all as seen; the old message adds none.
  EXPECT_EQ(flagChanges, 2);

  // Once a history page is in, a line that is not new marks the chat seen now.
  Ask(false, 10);
  AnswerAndSettle({}, 0);
  const int64_t future = 2'840'000'000'000'000'000;  // ticks of the year 9000
  // A last-seen time far ahead makes the message at 200 s count as old. If the model then writes
  // the current time, the stored value drops below the planted one, which the last check detects.
  PlayerPreferences::SetString(TeamsChatViewModel::LastChatTimePrefsKey, std::to_string(future));
  Receive(Line("ext-2", "seen at once", At(200)));
  EXPECT_FALSE(chat->HasNewMessages());
  EXPECT_LT(TeamsChatViewModel::GetLastChatSeenTime(),
            TeamsChatViewModel::EarliestDateTime() + DateTimeTicks{future})
      << "the last-seen time is now again";
}

TEST_F(TeamsChat, TheCacheStaysBelowTheConfiguredMaximum) {
  // The store's configuration allows 100 lines at once: an arrival that
  // reaches 100 drops the oldest.
  for (int i = 0; i < 99; ++i) Receive(Line("ext-2", "l" + std::to_string(i), At(i)));
  EXPECT_EQ(chat->Cache().Count(), 99);
  Receive(Line("ext-2", "newest", At(100)));
  EXPECT_EQ(chat->Cache().Count(), 99);
  EXPECT_EQ(CachedTexts().front(), "l1");
  EXPECT_EQ(CachedTexts().back(), "newest");
}

TEST_F(TeamsChat, PagesLoadNewestFirstUntilTheOldestAndTheCacheAnswersWhatItHolds) {
  Ask(false, 3);
  // The trace reads channel, token, count. Token 0 asks for the newest page.
  EXPECT_THAT(social->trace, ElementsAre("history " + channel + " 0 3"));
  AnswerAndSettle({Line("ext-2", "b", At(2)), Line("ext-3", "c", At(3)), Line("ext-2", "d", At(4))}, 77);
  EXPECT_THAT(pagesSeen.back(), ElementsAre("b", "c", "d"));
  EXPECT_TRUE(chat->HasMoreChatHistory());

  // Two is not more than the three messages held, so the whole cache comes back, not just two of
  // them.
  Ask(false, 2);
  EXPECT_THAT(pagesSeen.back(), ElementsAre("b", "c", "d")) << "n not above the cache: the cache, no request";
  EXPECT_EQ(social->trace.size(), 1u);

  // The token 77 that came with the newest page is sent back here to continue from where that page
  // began.
  Ask(true, 2);
  EXPECT_EQ(social->trace.back(), "history " + channel + " 77 2");
  AnswerAndSettle({Line("ext-3", "a", At(1))}, 0);
  EXPECT_THAT(pagesSeen.back(), ElementsAre("a"));
  // The older page is put in front of what was cached, so the order by time holds across pages.
  EXPECT_THAT(CachedTexts(), ElementsAre("a", "b", "c", "d"));
  EXPECT_FALSE(chat->HasMoreChatHistory()) << "a short page holds the oldest message";

  // Asking past the oldest message is no error: the page callback runs with an empty list.
  Ask(true, 2);
  EXPECT_TRUE(pagesSeen.back().empty());
  EXPECT_EQ(social->trace.size(), 2u) << "nothing older to ask for";

  // Ten is more than the four messages held, so the model starts over with token 0. The cache is
  // already empty while that request waits, as the count below shows.
  Ask(false, 10);
  EXPECT_EQ(social->trace.back(), "history " + channel + " 0 10")
      << "more than the cache: the newest page again";
  EXPECT_EQ(chat->Cache().Count(), 0);
  EXPECT_EQ(errors, 0);
}

TEST_F(TeamsChat, NotSubscribedFailsThePageOnceAndDropsTheMembership) {
  int membershipChanges = 0;
  model->OnMyTeamMembershipChanged.Add(this, [&] { ++membershipChanges; });
  Ask(false, 5);
  social->FailPage(Net::SocialSdkErrorCode::NOT_SUBSCRIBED);
  RunUntil([&] { return errors > 0; });
  // The extra frames give a second error report time to appear, so the count of one means exactly
  // once.
  Frames(3);
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(chat->LastRequestWasError());
  // At least one change is required; how many times the model announces it is left open.
  EXPECT_GE(membershipChanges, 1);
  EXPECT_TRUE(pagesSeen.empty());
}

TEST_F(TeamsChat, AReconnectDiscardsAnOlderPageOnItsWayButNotTheNewest) {
  Ask(false, 2);
  AnswerAndSettle({Line("ext-2", "b", At(2)), Line("ext-2", "c", At(3))}, 9);
  Ask(true, 2);
  // Makes sure the older page is still waiting at the provider, since the reconnect below has to
  // happen while it is on its way.
  ASSERT_EQ(social->pages.size(), 1u);
  // The reconnect empties the cache and resets the paging token. The page asked for with token 9
  // no longer joins on to anything, so its answer ends in onError and is not cached.
  social->PlatformConnected()(true);
  AnswerAndSettle({Line("ext-2", "a", At(1))}, 0);
  EXPECT_EQ(errors, 1) << "asked with token 9, which the reconnect reset";
  EXPECT_EQ(chat->Cache().Count(), 0);

  // Asked with token 0, this page does not depend on earlier ones, so the same reconnect leaves
  // its answer valid.
  Ask(false, 2);
  social->PlatformConnected()(true);
  AnswerAndSettle({Line("ext-2", "c", At(3))}, 4);
  EXPECT_EQ(errors, 1) << "a newest page of the same channel still counts";
  EXPECT_THAT(CachedTexts(), ElementsAre("c"));
}

// A restart may replace the gateway client's services while a history call
// waits for the chat to come online: the wait follows the service in use and
// reads nothing of the one that went.
TEST_F(TeamsChat, AWaitForTheChatFollowsTheServiceInUse) {
  // Being offline holds the call in its wait, so the service can be exchanged before anything is
  // requested.
  social->online = false;
  Ask(false, 10);
  auto fresh = std::make_shared<ScriptedSocialProvider>();
  // Kept alive, and offline, so that a wait still reading it times out.
  std::unique_ptr<Net::ChatService> replaced = std::move(services->ChatService);
  services->ChatService = std::make_unique<Net::ChatService>(fresh);
  // Stops on an error too, so a wait that gave up is reported by the next check instead of running
  // into the time limit.
  ASSERT_TRUE(RunUntil([&] { return !fresh->pages.empty() || errors > 0; }));
  EXPECT_EQ(errors, 0);
  EXPECT_THAT(fresh->trace, ElementsAre("history " + channel + " 0 10"));
  fresh->AnswerPage({Line("ext-2", "after the restart", At(10))}, 0);
  ASSERT_TRUE(RunUntil([&] { return !pagesSeen.empty() || errors > 0; }));
  EXPECT_THAT(pagesSeen, ElementsAre(std::vector<std::string>{"after the restart"}));
  EXPECT_TRUE(social->trace.empty()) << "nothing was asked of the service that went";
}

TEST_F(TeamsChat, DeckSharesThatDoNotParseAreDroppedAndOnlyTheirSenderHearsOfIt) {
  ChatSharedDeck deck = ChatSharedDeck::Create();
  deck.Name = "Embers";
  deck.Cards = {"land", "c1"};
  // In each row, shown means that the message reaches OnChannelMessageReceived, and dialog that
  // the failure dialog opens. The player's own id is ext-1.
  struct Case {
    const char* what;
    std::string sender;
    std::string text;
    bool shown;
    bool dialog;
  };
  // The packed row holds 1 << 20, or 1,048,576, opening brackets: short when compressed, but
  // extremely deep nesting for a JSON parser once unpacked. It has to be dropped like any other
  // damaged share.
  const Case cases[] = {
      {"a share that parses", "ext-2", Scripts::Util::ChatCommand::BuildFor(deck), true, false},
      {"another player's damaged share", "ext-2", "!share-deck -v=1 %%%%", false, false},
      {"another player's bomb", "ext-3",
       "!share-deck -v=1 " + Scripts::Util::EncodingUtils::ZipAndEncode(std::string(1 << 20, '[')), false,
       false},
      {"not a command", "ext-2", "just words", false, false},
      {"the player's own damaged share", "ext-1", "!share-deck -v=2 x", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Messages and dialogs are cleared for each row, so that one row's result cannot pass for the
    // next one's.
    raised.clear();
    h.App()->DialogStack->Clear();
    auto share = std::make_shared<Net::DeckShareMessage>();
    share->ChannelName = channel;
    share->SenderExternalPlayerId = c.sender;
    share->Message = c.text;
    Receive(share);
    EXPECT_EQ(raised.size(), c.shown ? 1u : 0u);
    EXPECT_EQ(Dialogs(), c.dialog ? std::vector<std::string>{"MessageDialog Failed to share deck"}
                                  : std::vector<std::string>{});
  }
}

TEST_F(TeamsChat, SharingADeckReportsItAndSendsTheCommandOnTheTeamChannel) {
  DeckResponse deck;
  deck.WayriderId = kHero;
  deck.Name = "Embers";
  deck.Land = DeckCard(kLand, "", 1);
  deck.Cards = std::vector<DeckCard>{DeckCard(kCard, "foil", 2)};
  chat->SubmitDeckShareMessage(deck, {{0, 1}, {4, 2}});
  // No frame is stepped before this check: the message has gone out by the time
  // SubmitDeckShareMessage returns.
  ASSERT_EQ(social->sent.size(), 1u);
  const auto* share = dynamic_cast<const Net::DeckShareMessage*>(social->sent[0].get());
  ASSERT_NE(share, nullptr);
  EXPECT_EQ(share->ChannelName, channel);
  EXPECT_EQ(share->SenderExternalPlayerId, "ext-1");
  // Reads the sent text back the way a receiver would; an InvalidCommand would mean that others
  // could not open the deck.
  auto parsed = Scripts::Util::ChatCommand::ParseFrom(share->Message);
  ASSERT_FALSE(dynamic_cast<const Scripts::Util::InvalidCommand*>(parsed.get()));
  // Unlike the chat message, the report travels as a web request and arrives some frames later, so
  // it has to be waited for.
  ASSERT_TRUE(RunUntil([&] { return server.CountTo("/bi/deckshare") == 1; }));
  const auto report = boost::json::parse(server.RequestsTo("/bi/deckshare")[0].body).as_object();
  EXPECT_EQ(report.at("teamId"), teamId.c_str());
  EXPECT_EQ(report.at("shareType"), "Team");
  EXPECT_TRUE(Dialogs().empty());
}

TEST_F(TeamsChat, SharingOfflineShowsTheUnknownErrorPopupThenTheShareFailure) {
  auto settings = engine::DataAsset::CreateInstance<SocialSdkErrorSettings>();
  auto body = engine::DataAsset::CreateInstance<ScriptableObjectLocKeyString>();
  body->Key = "chatOffline";
  // Ties the error code to a text key, which is how the popup can be recognised in the dialog list
  // below.
  settings->SocialSdkErrorCodeMapping[Net::SocialSdkErrorCode::UNKNOWN_ERROR] = ErrorSettingsEntry({}, body);
  chat->_errorSettings = settings;
  social->online = false;
  DeckResponse deck;
  deck.WayriderId = kHero;
  deck.Land = DeckCard(kLand, "", 1);
  chat->SubmitDeckShareMessage(deck, {});
  EXPECT_TRUE(social->sent.empty());
  // Two dialogs, in this order: first the general chat error, then the failure of the share
  // itself.
  EXPECT_THAT(Dialogs(), ElementsAre("ErrorMessageDialog chatOffline", "MessageDialog Failed to share deck"));

  int lineErrors = 0;
  // The channel is left unset on purpose for the last check of this test: the model fills in the
  // team's channel when it sends.
  Net::ChatMessage line;
  line.Message = "hi";
  chat->SendChatMessage(line, [&] { ++lineErrors; });
  EXPECT_EQ(lineErrors, 1);
  social->online = true;
  // Now the service is reachable but refuses the message. That path must run the error callback as
  // well, once per call.
  social->sendError = Net::SocialSdkErrorCode::UNKNOWN_ERROR;
  chat->SendChatMessage(line, [&] { ++lineErrors; });
  EXPECT_EQ(lineErrors, 2);
  EXPECT_TRUE(chat->LastRequestWasError());
  EXPECT_EQ(social->sent.back()->ChannelName, channel);
}

TEST_F(TeamsChat, ANewMaterialRequestIsOneNewerThanTheLastSeenTimeThatMayBeDonatedTo) {
  std::vector<bool> answers;
  auto ask = [&] {
    const std::size_t before = answers.size();
    chat->StartCoroutine(chat->GetHasNewDonationMessage([&](bool b) { answers.push_back(b); }));
    // A failed ASSERT in here leaves only the lambda; the test body goes on and then fails at the
    // final comparison.
    ASSERT_TRUE(RunUntil([&] { return answers.size() > before; }));
  };
  ask();
  teams.AddDonationRequest("ext-2", 0, teams.ServerTime() + 3'600'000);
  // The request was added at the server, so the model's own list has to be invalidated before it
  // can notice.
  model->InvalidateTeamDonationRequests();
  ask();
  // Moves the last-seen time past the request's creation. The request still exists, yet it no
  // longer counts as new, hence the final false.
  chat->UpdateLastChatSeenTime();
  model->InvalidateTeamDonationRequests();
  ask();
  EXPECT_THAT(answers, ElementsAre(false, true, false));
}

TEST(TeamsChatLastSeen, OnlyAWholeNumberOfTicksWithinTheCalendarIsATime) {
  // Preferences are shared by the whole process, so they are emptied before and after; otherwise
  // values would leak between this test and others.
  engine::PlayerPrefs::DeleteAll();
  struct Case {
    const char* stored;
    bool valid;
  };
  // The value 3155378976000000000 fits a signed 64-bit integer, so parsing alone would accept it;
  // it takes a separate range check to refuse it. A leading blank and trailing letters are refused
  // although std::stoll would take both.
  const Case cases[] = {{"", false},    {"abc", false},
                        {"12x", false}, {" 12", false},
                        {"-1", false},  {"3155378976000000000", false},
                        {"0", true},    {"637134336000000000", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    PlayerPreferences::SetString(TeamsChatViewModel::LastChatTimePrefsKey, c.stored);
    const DateTime t = TeamsChatViewModel::GetLastChatSeenTime();
    if (c.valid)
      EXPECT_EQ((t - TeamsChatViewModel::EarliestDateTime()).count(), std::stoll(c.stored));
    else
      EXPECT_EQ(t, TeamsChatViewModel::EarliestDateTime());
  }
  engine::PlayerPrefs::DeleteAll();
  // A key that was never stored reads the same as one that is not valid.
  EXPECT_EQ(TeamsChatViewModel::GetLastChatSeenTime(), TeamsChatViewModel::EarliestDateTime());
}

}  // namespace
}  // namespace Corvane::Test
