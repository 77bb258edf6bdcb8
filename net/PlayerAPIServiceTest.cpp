#include "client/GameServices.h"
#include "net/PlayerAPIService.h"

#include <functional>

#include <gtest/gtest.h>

#include "net/GatewayTestSupport.h"
#include "net/MirelleWebManager.h"

namespace Corvane {
namespace {

using gateway::ScriptedReply;

class PlayerApi : public Test::ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    StartManager(R"({"Version":"v1","Timeout":5000,"MaxRetries":2,"Paths":{"displayName":")" +
                 server.Url("/name") + R"(","player":")" + server.Url("/player") +
                 R"(","player_set_icon_v2.0":")" + server.Url("/icon") + R"(","menu":")" +
                 server.Url("/menu") + R"(","setTag":")" + server.Url("/tag") + R"(","skipNue":")" +
                 server.Url("/skip") + R"("}})");
    for (const char* path : {"/name", "/player/displaynames", "/icon", "/player", "/menu", "/tag", "/skip"})
      server.Script(path, ScriptedReply::Json(R"({"success":true,"payload":[]})"));
  }
};

TEST_F(PlayerApi, EachOperationSendsItsMethodAndBodyToItsPathKey) {
  PlayerAPIService& api = *Services().PlayerApiService;
  const struct {
    const char* path;
    const char* method;
    std::function<Tolvar::WebManager::WebCallBasePtr()> make;
    const char* body;  // nullptr: no body and no Content-Type
  } cases[] = {
      {"/name", "PUT", [&] { return api.SetDisplayName({"Ann"}); }, R"({"displayName":"Ann"})"},
      {"/player/displaynames", "PUT",
       [&] {
         return api.GetDisplayNames({{"p1", "p2"}});
       },
       R"({"playerIds":["p1","p2"]})"},
      {"/icon", "POST",
       [&] {
         return api.SetPlayerIcon({"avatar", "a7"});
       },
       R"({"type":"avatar","value":"a7"})"},
      {"/player", "GET", [&] { return api.GetUserData(); }, nullptr},
      {"/menu", "GET", [&] { return api.GetMenu(); }, nullptr},
      {"/tag", "PUT", [&] { return api.SetTag("x"); }, R"({"tag":"x"})"},
      {"/skip", "PUT", [&] { return api.SetSkipNue(); }, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    server.ClearRequests();
    auto call = c.make();
    RunCall(call);
    EXPECT_FALSE(call->IsError) << call->ErrorText();
    const auto sent = server.RequestsTo(c.path);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, c.method);
    EXPECT_EQ(sent[0].body, c.body ? c.body : "");
    EXPECT_EQ(sent[0].Header("Content-Type").has_value(), c.body != nullptr);
  }
}

TEST_F(PlayerApi, AMissingPathKeyFailsEveryAttemptWhenItIsBuilt) {
  StartManager(R"({"Version":"v2","Timeout":5000,"MaxRetries":2,"Paths":{}})");
  auto call = Services().PlayerApiService->SetSkipNue();
  RunCall(call);
  EXPECT_TRUE(call->IsError);
  EXPECT_NE(call->ErrorText().find("skipNue"), std::string::npos) << call->ErrorText();
  EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
}  // namespace Corvane
