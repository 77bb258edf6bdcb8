/*
 * Drives the offline chat and presence providers through their public calls and checks what
 * callbacks and listeners get. The chat tests share a fixture that binds fresh settings to a
 * provider and collects the messages it raises, while the presence test builds its own pair.
 * Callbacks run before a call returns, so results are captured by reference into locals and
 * checked right after it. An edit is played by setting a trigger flag and calling OnValidate; the
 * error flags take effect at the next request without it.
 */
#include "social/OfflineChatServiceProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/offline/DevelopmentSettings.h"
#include "social/OfflinePresenceServiceProvider.h"

namespace Corvane::Net {
namespace {

// One history page as the callback got it.
struct Page {
  bool failed = false;
  std::vector<std::string> texts;  // chat lines' texts, "<kind>" for the others
  // Stays -1 when the response had no payload, which no expected token equals.
  int64_t tokenReturned = -1;
};

// A message that is not a ChatMessage comes out as the same "<system>", so tests that care about
// the kind must cast for themselves.
std::string Describe(const ChannelMessagePtr& m) {
  if (auto chat = std::dynamic_pointer_cast<ChatMessage>(m)) return chat->Message;
  return "<system>";
}

class OfflineChatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    settings = std::make_shared<ChatDevelopmentSettings>();
    chat.Init(settings);
    chat.ChannelMessageReceived().Add(this, [this](const ChannelMessagePtr& m) { received.push_back(m); });
  }
  // Members are destroyed in reverse order, so received goes before chat. Removing the listener
  // here keeps an event from reaching a vector that is already gone.
  void TearDown() override { chat.ChannelMessageReceived().RemoveAll(this); }
  Page History(int64_t token, int32_t count) {
    Page page;
    int calls = 0;
    chat.GetChatHistory("any-channel", token, count, [&](const SocialSdkResponse<ChatHistoryResponse>& r) {
      ++calls;
      page.failed = !r.Success();
      // An error without a payload leaves texts empty, so tests read failed to tell it from an
      // empty page.
      if (!r.Payload) return;
      for (const auto& m : r.Payload->Messages) page.texts.push_back(Describe(m));
      page.tokenReturned = r.Payload->ContinuationTokenReturned;
    });
    // Without this count, a callback that never ran would leave a default Page that looks like an
    // empty success.
    EXPECT_EQ(calls, 1) << "every history request calls back once, at once";
    return page;
  }
  ChatMessage Line(std::string text) {
    ChatMessage m;
    m.SenderExternalPlayerId = "me";
    m.Message = std::move(text);
    return m;
  }

  std::shared_ptr<ChatDevelopmentSettings> settings;
  OfflineChatServiceProvider chat;
  std::vector<ChannelMessagePtr> received;
};

// With 33 messages, a first page of 20 skips 13 and holds 14 to 33; the second page of 20 finds
// just those 13 left. The token returned is the requested one plus one: 0 gives 1, 1 gives 2, and
// 2 gives 3 even though its page is empty.
TEST_F(OfflineChatTest, HistoryPagesRunBackwardsThroughTheFakeHistory) {
  const Page newest = History(0, 20);
  ASSERT_EQ(newest.texts.size(), 20u) << "messages 14 to 33";
  EXPECT_EQ(newest.texts.back(), "Interrupting cow wh- MOO!");
  EXPECT_EQ(newest.tokenReturned, 1);
  const Page older = History(1, 20);
  ASSERT_EQ(older.texts.size(), 13u) << "messages 1 to 13";
  EXPECT_EQ(older.texts.front(), "Message1");
  // The page starts at message 1, so index 10 is message 11.
  EXPECT_EQ(older.texts[10], "Knock knock.");
  EXPECT_EQ(older.tokenReturned, 2);
  const Page none = History(2, 20);
  EXPECT_TRUE(none.texts.empty());
  EXPECT_EQ(none.tokenReturned, 3);
  EXPECT_EQ(History(0, 1).texts, (std::vector<std::string>{"Interrupting cow wh- MOO!"}))
      << "token 0 restarts";
  // Tokens 5 and 6 were not handed out by the request before them, yet paging goes on: the
  // position depends on how many messages were fetched since token 0, not on the token's value.
  // One was fetched, so the request with 6 gets message 32.
  EXPECT_TRUE(History(5, -7).texts.empty()) << "a negative count hands out nothing";
  EXPECT_EQ(History(6, 1).texts, (std::vector<std::string>{"<system>"}))
      << "and leaves the paging where it was";
  // A count beyond the history is cut to the 33 messages there are.
  EXPECT_EQ(History(0, 1000).texts.size(), 33u);
}

// The order is the point: the send comes before the first history request, and after that even
// token 0 yields an empty page.
TEST_F(OfflineChatTest, AChatSentFirstLeavesTheFakeHistoryUnbuilt) {
  int answers = 0;
  ChatMessage line = Line("hello");
  // A failure adds 100, so a total of 1 proves exactly one answer and that it was a success.
  chat.SendChatMessage(line, [&](const SocialSdkResponse<>& r) { answers += r.Success() ? 1 : 100; });
  EXPECT_EQ(answers, 1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(Describe(received[0]), "hello");
  EXPECT_TRUE(History(0, 20).texts.empty()) << "sent lines are never paged";
}

TEST_F(OfflineChatTest, InjectedErrorsComeBackThroughTheCallbacksAndChangeNothing) {
  settings->SendChatMessageIsError = true;
  settings->SendChatMessageError = SocialSdkErrorCode::NOT_SUBSCRIBED;
  // Starts empty, so a callback that never ran or carried no error fails the comparison below.
  std::optional<SocialSdkErrorCode> code;
  ChatMessage line = Line("lost");
  chat.SendChatMessage(line, [&](const SocialSdkResponse<>& r) {
    if (r.Error) code = r.Error->ErrorCode;
  });
  EXPECT_EQ(code, SocialSdkErrorCode::NOT_SUBSCRIBED);
  EXPECT_TRUE(received.empty());
  settings->GetChannelHistoryIsError = true;
  EXPECT_TRUE(History(0, 20).failed);
  // Neither the failed send nor the failed history request may leave anything behind, so the fake
  // history is not built by a request that ends in an error.
  EXPECT_TRUE(chat.History().empty());
  DeckShareMessage share;
  EXPECT_THROW(chat.SendDeckShareMessage(share, [&](const SocialSdkResponse<>&) { ADD_FAILURE(); }),
               std::logic_error);
}

TEST_F(OfflineChatTest, AnEditWithATriggerSetSendsItsMessageOnceAndClearsTheFlag) {
  settings->TriggerDonationFinishedMessage = true;
  settings->OnValidate();
  EXPECT_FALSE(settings->TriggerDonationFinishedMessage);
  ASSERT_EQ(received.size(), 1u);
  auto finished = std::dynamic_pointer_cast<DonationFinishedMessage>(received[0]);
  ASSERT_NE(finished, nullptr);
  EXPECT_TRUE(finished->Fulfilled);
  EXPECT_EQ(finished->ChannelName, "test-teams-offline-event-channel");
  EXPECT_TRUE(chat.History().empty()) << "event-channel messages stay out of the history";
  settings->OnValidate();
  EXPECT_EQ(received.size(), 1u) << "the next edit sends nothing";

  chat.DebugFakeReceiveAllChannelMessages();
  ASSERT_EQ(received.size(), 8u);
  // Starts at 1 because received[0] is the donation message from the edit, which went to the event
  // channel. The seven after it make 8 in total and are the seven that the history keeps.
  for (std::size_t i = 1; i < received.size(); ++i)
    EXPECT_EQ(received[i]->ChannelName, "test-teams-offline-channel");
  EXPECT_EQ(chat.History().size(), 7u);
}

TEST(OfflinePresence, APlayersPresenceIsDrawnOnceAndTriggersChangeOnlyWhatListenersSee) {
  auto settings = std::make_shared<PresenceDevelopmentSettings>();
  OfflinePresenceServiceProvider presence;
  presence.Init(settings);
  auto ask = [&](const std::vector<std::string>& ids) {
    std::vector<PresenceStatus> got;
    presence.GetPresence("any", ids, [&](const SocialSdkResponse<GetPresenceResponse>& r) {
      // A failed ASSERT leaves just this lambda; got then stays empty and the size check on the
      // caller's side stops the test.
      ASSERT_TRUE(r.Payload.has_value());
      got = r.Payload->PresenceStatuses;
    });
    return got;
  };
  std::vector<std::string> ids;
  for (int i = 0; i < 40; ++i) ids.push_back("p" + std::to_string(i));
  // Asks for p0 twice in one query, giving 41 ids for 40 players. The answer has 41 entries, but
  // the updates below number 40, one for each remembered player.
  ids.push_back("p0");
  const auto first = ask(ids);
  ASSERT_EQ(first.size(), 41u) << "a repeated id gets a repeated entry";
  EXPECT_EQ(first[40].Token, first[0].Token);
  std::vector<PresenceStatus> updates;
  presence.PresenceUpdated().Add(&updates, [&](const PresenceStatus& s) { updates.push_back(s); });
  settings->TriggerOfflinePresence = true;
  settings->OnValidate();
  ASSERT_EQ(updates.size(), 40u);
  for (const auto& u : updates) EXPECT_EQ(u.Token, PresenceToken::Offline);
  // Each player has just been announced as Offline, yet the answers must match the first draw.
  // With 40 random draws, a provider that drew again would hardly match by chance.
  const auto again = ask(ids);
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(again[i].Token, first[i].Token) << ids[i];
  presence.PresenceUpdated().RemoveAll(&updates);

  settings->GetPresenceIsError = true;
  settings->GetPresenceError = SocialSdkErrorCode::NOT_SUBSCRIBED;
  bool failed = false;
  presence.GetPresence("any", {"new-player"}, [&](const SocialSdkResponse<GetPresenceResponse>& r) {
    failed = r.Error && r.Error->ErrorCode == SocialSdkErrorCode::NOT_SUBSCRIBED && !r.Payload;
  });
  EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace Corvane::Net
