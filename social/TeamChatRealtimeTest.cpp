// Team chat between two clients over the local realtime service: each
// client's facade, social connection and chat service as the game builds them,
// beside the local gateway's team store, whose announcements (a material
// request) go out on the team's channel under the player who acted.

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "common/EncodingUtils.h"
#include "platform/net/HttpClient.h"
#include "platform_sdk/ApiTestSupport.h"
#include "platform_sdk/PromiseTimer.h"
#include "platform_sdk/Tasks/Background.h"
#include "social/ChatCommand.h"
#include "social/ChatService.h"
#include "social/QzpSocialConnection.h"
#include "social/SystemMessages.h"
#include "tools/gateway/GatewayServer.h"
#include "tools/gateway/TeamStore.h"

namespace Brennic::Platform::Sdk::Testing {
namespace {

using Corvane::Net::ChannelMessagePtr;
using Corvane::Net::ChatMessage;
using Corvane::Net::ChatService;
using Corvane::Net::DeckShareMessage;
using Corvane::Net::PlayerMessage;
using Corvane::Net::SocialSdkResponse;
using Corvane::Net::Brennic::QzpSocialConnection;

class TeamChatOverRealtime : public ApiTest {
 protected:
  TeamChatOverRealtime() {
    teams_.AddPlayer("access-a", {"pme", "A", 1, ""});
    teams_.AddTeam("Embers", "pme");
    teams_.SetAnnouncer([this](const std::string&, const std::string& message) {
      std::lock_guard lock(announcedMutex_);
      announced_.push_back(message);
    });
  }
  ~TeamChatOverRealtime() override { gateway_.Stop(); }

  gateway::GatewayServer gateway_;
  gateway::TeamStore teams_{gateway_};
  std::mutex announcedMutex_;
  std::vector<std::string> announced_;

  struct Client {
    std::shared_ptr<Api> api;
    std::shared_ptr<QzpSocialConnection> connection;
    std::unique_ptr<ChatService> chat;
    std::vector<std::string> seen;
  };

  std::unique_ptr<Client> Join() {
    auto c = std::make_unique<Client>();
    c->api = NewApi(false);
    c->connection = std::make_shared<QzpSocialConnection>(c->api);
    c->connection->ScheduleCheck = nullptr;
    auto connected = c->connection->Connect();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (connected.IsPending() && std::chrono::steady_clock::now() < deadline) {
      if (queue_.RunPending() == 0) queue_.WaitForTask(std::chrono::milliseconds(5));
      if (c->api->HasRunner()) c->api->Runner()->Update(0.25);
    }
    EXPECT_TRUE(connected.IsResolved()) << (connected.IsRejected() ? What(connected.Error()) : "");
    c->chat = std::make_unique<ChatService>(c->connection->ChatProvider());
    Client* raw = c.get();
    c->chat->ChannelMessageReceived.Add([raw](const ChannelMessagePtr& m) {
      if (const auto* line = dynamic_cast<const PlayerMessage*>(m.get())) raw->seen.push_back(line->Message);
      if (const auto* request = dynamic_cast<const Corvane::Net::DonationCreatedMessage*>(m.get()))
        raw->seen.push_back("material request " + request->RequestId + " of " +
                            request->SenderExternalPlayerId);
    });
    return c;
  }

  // Disposes the client's facade and lets its requests settle before it goes,
  // so no worker thread drops the last reference.
  void Leave(std::unique_ptr<Client>& c) {
    c->chat.reset();
    c->connection->Disconnect();
    for (int i = 0; i < 100; ++i) {
      const bool idle = Tasks::WaitForIdle(std::chrono::milliseconds(20));
      if (queue_.RunPending() == 0 && idle) break;
    }
    c.reset();
  }

  // Creates a material request of the player calling with accessToken at the
  // team store's route; its id.
  std::string AskForMaterials(const std::string& accessToken) {
    platform::net::HttpClientOptions plain;
    plain.allowPlainHttp = true;
    platform::net::HttpRequest post;
    post.method = "POST";
    post.url = gateway_.Url(teams_.Path("teams_crafting_create_donation_request_v2.0"));
    post.headers.Add("X-ZhetAccessToken", accessToken);
    post.headers.Add("Content-Type", "application/json");
    post.body = R"({"cardId":"c1","variationId":"","requestedCurrency":1})";
    const auto reply = platform::net::HttpClient(plain).Send(post);
    EXPECT_EQ(reply.status, 200) << reply.body;
    const auto body = boost::json::parse(reply.body);
    const auto* id = body.as_object().if_contains("payload");
    if (!id || !id->is_object() || !id->as_object().if_contains("DonationRequest")) return "none";
    return std::string(id->as_object().at("DonationRequest").at("Id").as_string());
  }
  // What the team store announced, published on the team's game channel
  // under the player whose action it announces (the store's one player
  // here): clients take a message that names who acted only from that
  // player.
  void PublishAnnouncements() {
    std::vector<std::string> heard;
    {
      std::lock_guard lock(announcedMutex_);
      heard.swap(announced_);
    }
    for (const auto& m : heard)
      realtime_->Publish(kTeamChannel, R"({"type":"gameChannelEvent","payload":)" + m + "}", "pme");
  }

  void Step(Client& a, Client& b) {
    PublishAnnouncements();
    if (queue_.RunPending() == 0) queue_.WaitForTask(std::chrono::milliseconds(5));
    if (a.api->HasRunner()) a.api->Runner()->Update(0.25);
    if (b.api->HasRunner()) b.api->Runner()->Update(0.25);
  }
};

TEST_F(TeamChatOverRealtime, TwoClientsSeeEachOthersLinesAndSharesOnceInOrder) {
  auto a = Join();
  auto b = Join();
  ASSERT_TRUE(a->connection->IsChannelMember("team"));
  std::vector<bool> answers;
  auto say = [&](Client& from, const std::string& text) {
    ChatMessage line;
    line.ChannelName = "team";
    line.SenderExternalPlayerId = "pme";
    line.Message = text;
    from.chat->SendChatMessage(line, [&](const SocialSdkResponse<>& r) { answers.push_back(r.Success()); });
  };
  say(*a, "hello");
  say(*b, "hi back");
  say(*a, "third");
  Corvane::ChatSharedDeck deck = Corvane::ChatSharedDeck::Create();
  deck.Name = "Embers";
  deck.Cards = {"land", "c1"};
  DeckShareMessage share;
  share.ChannelName = "team";
  share.SenderExternalPlayerId = "pme";
  share.Message = Corvane::Scripts::Util::ChatCommand::BuildFor(deck);
  b->chat->SendDeckShareMessage(share, [&](const SocialSdkResponse<>& r) { answers.push_back(r.Success()); });
  // a asks the team for materials at the gateway, whose team store
  // announces the request on the team's channel through the realtime service.
  const std::string request = "material request " + AskForMaterials("access-a") + " of pme";

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((a->seen.size() < 5 || b->seen.size() < 5 || answers.size() < 4) &&
         std::chrono::steady_clock::now() < deadline)
    Step(*a, *b);
  EXPECT_THAT(answers, ::testing::ElementsAre(true, true, true, true));
  // Both see every line and the request once, in the service's one order,
  // each sender's lines in the order sent.
  EXPECT_EQ(a->seen, b->seen);
  ASSERT_EQ(a->seen.size(), 5u);
  for (const std::string& line :
       {std::string("hello"), std::string("hi back"), std::string("third"), share.Message, request}) {
    EXPECT_EQ(std::count(a->seen.begin(), a->seen.end(), line), 1) << line;
  }
  const auto at = [&](const std::string& line) { return std::find(a->seen.begin(), a->seen.end(), line); };
  EXPECT_LT(at("hello"), at("third"));
  EXPECT_LT(at("hi back"), at(share.Message));

  // Shares from the other client that are damaged, oversized or inflate past
  // the limit (a compression bomb) arrive, parse as invalid payloads, and the
  // chat goes on with the next line; a channel map that decodes as nothing
  // is dropped on arrival.
  using Corvane::Scripts::Util::EncodingUtils;
  const std::string base64Run((64 << 10) + 4, 'A');
  struct Refused {
    const char* what;
    std::string text;
  };
  const Refused refused[] = {
      {"compression bomb",
       "!share-deck -v=1 " + EncodingUtils::ZipAndEncode("{\"Name\":\"" + std::string(1 << 20, 'x') + "\"}")},
      {"damaged gzip",
       "!share-deck -v=1 " + EncodingUtils::ZipAndEncode("{\"Name\":\"Embers\"}").substr(0, 20)},
      {"not Base64", "!share-deck -v=1 %%%%****"},
      {"oversized text", "!share-deck -v=1 " + base64Run},
  };
  std::size_t expected = a->seen.size();
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.what);
    DeckShareMessage share;
    share.ChannelName = "team";
    share.SenderExternalPlayerId = "pme";
    share.Message = r.text;
    b->chat->SendDeckShareMessage(share, nullptr);
    boost::json::object junk;
    junk["type"] = 17;
    junk["payload"] = boost::json::array{1, 2};  // no kind's keys, not even a chat line's
    b->api->SendGameChannelMessage("team", junk);
    say(*b, std::string("after ") + r.what);
    expected += 2;
    const auto later = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (a->seen.size() < expected && std::chrono::steady_clock::now() < later) Step(*a, *b);
    ASSERT_EQ(a->seen.size(), expected);
    const auto parsed = Corvane::Scripts::Util::ChatCommand::ParseFrom(a->seen[expected - 2]);
    const auto* invalid = dynamic_cast<const Corvane::Scripts::Util::InvalidCommand*>(parsed.get());
    ASSERT_NE(invalid, nullptr);
    EXPECT_EQ(invalid->Error(), Corvane::Scripts::Util::InvalidCommand::ErrorType::InvalidPayload);
    EXPECT_EQ(a->seen[expected - 1], std::string("after ") + r.what) << "the junk map is dropped";
  }
  Leave(a);
  Leave(b);
}

}  // namespace
}  // namespace Brennic::Platform::Sdk::Testing
