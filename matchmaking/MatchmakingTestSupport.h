#pragma once

#include "client/GameServices.h"
#include "engine/DataAsset.h"
#include "matchmaking/MatchmakingClient.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "app/LocalGatewayRouteTestSupport.h"
#include "app/Localization.h"
#include "app/StageTestSupport.h"
#include "common/Log.h"
#include "common/MetaGameEnums.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "matchmaking/MatchService.h"
#include "net/GlobalWebContext.h"
#include "net/MirelleWebManager.h"
#include "net/webmanager/RoutineRunner.h"
#include "net/webmanager/WebCallAttempt.h"
#include "net/webmanager/WebCallRegistry.h"
#include "tools/battle-server/BattleServer.h"
#include "tools/gateway/GatewayServer.h"
#include "tools/matchmaker/MatchmakerServer.h"

namespace Mirelle::Matchmaking::Test {

// The init-match payload token the local gateway hands out.
inline constexpr const char* kToken = "payload-token-7f3a9c";
// The external player id of the local gateway's player record.
inline constexpr const char* kPlayerId = "player-1";

// An engine on a virtual clock with a matchmaking client, a game web manager
// configured from a local gateway whose "match" path answers with kToken
// and whose "player" path with the record of the player kPlayerId ("Ana"),
// and a local matchmaker (its answers chosen per test). Every log line is kept.
class MatchmakingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gw = std::make_unique<gateway::GatewayServer>();
    Tolvar::Log::ResetForTesting();
    Tolvar::Log::Initialize(std::this_thread::get_id());
    Tolvar::Log::SetLogLevel(Tolvar::Log::Level::Trace);
    Corvane::Test::Stage::Options options;
    options.logger = Corvane::Test::LogCapture::Logger::Keep;
    _stage.emplace(options);
    Tolvar::WebManager::WebCall<>::ResetForTesting();
    _runner = std::make_shared<Tolvar::WebManager::HostRoutineRunner>();
    Tolvar::WebManager::WebCall<>::PersistentCallerBehaviour = _runner;
    // The manager is given the gateway's addresses: the preferences stay as they are. The local
    // matchmaker speaks plain ws, a development build's right.
    _route.emplace(gw->port(), Corvane::Test::LocalGatewayRoute::Preferences::AsLoaded);
    gw->Script("/match", gateway::ScriptedReply::Json(std::string(R"({"payload":")") + kToken + R"("})"));
    gw->Script("/api/player",
               gateway::ScriptedReply::Json(std::string(R"({"displayName":"Ana","externalPlayerId":")") +
                                            kPlayerId + R"("})"));
  }

  void TearDown() override {
    if (client) engine::Object::DestroyImmediate(engine::Ref<engine::GameObject>(&client->gameObject()));
    if (_context) _context->Destroy();
    _stage.reset();
    if (matchmakerServer) matchmakerServer->Stop();
    gw->Stop();
    Tolvar::WebManager::WebCallAttempt::AwaitRunning(std::chrono::seconds(20));
    client = {};
    Tolvar::WebManager::WebCall<>::ResetForTesting();
    _route.reset();
    Tolvar::Log::ResetForTesting();
    engine::Application::Reset();
  }

  // Starts the matchmaker with these answers and the client against it.
  void Start(std::vector<matchmaker::Answer> answers, float beatEvery = 30.0f) {
    matchmaker::MatchmakerOptions options;
    options.answers = std::move(answers);
    StartWith(std::move(options), beatEvery);
  }
  // ... with these options.
  void StartWith(matchmaker::MatchmakerOptions options, float beatEvery = 30.0f) {
    matchmakerServer = std::make_unique<matchmaker::MatchmakerServer>(std::move(options));
    gw->SetConfig(R"({"Version":"v1","Timeout":5000,"MaxRetries":1,"MatchmakerHost":")" +
                  matchmakerServer->Url() + R"(","Paths":{"match":")" + gw->Url("/match") +
                  R"(","player":")" + gw->Url("/api/player") + R"("}})");
    manager = std::make_shared<Corvane::MirelleWebManager>(gw->Url("/config"));
    _context = std::make_shared<Corvane::Net::GlobalWebContext>(_runner);
    _context->Install(manager);
    auto fetch = manager->ConfigService().UpdateConfig();
    auto done = _runner->StartRoutine(fetch->Call());
    ASSERT_TRUE(RunUntil([&] { return done.done(); }));
    ASSERT_FALSE(fetch->IsError) << fetch->ErrorText();

    engine::Ref<engine::GameObject> holder = engine::GameObject::Create("MatchmakingClient");
    client = holder->AddComponent<MatchmakingClient>();
    client->_matchmakerHeartbeatManager =
        engine::DataAsset::CreateInstance<Corvane::Scripts::Matchmaking::MatchmakerHeartbeatManager>();
    client->_matchmakerHeartbeatManager->_beatEvery = beatEvery;
    services = std::make_shared<Corvane::GameServices>(manager);
    client->GiveMatchService(
        [weak = std::weak_ptr<Corvane::GameServices>(services)]() -> std::shared_ptr<Corvane::MatchService> {
          std::shared_ptr<Corvane::GameServices> live = weak.lock();
          if (!live) return nullptr;
          return std::shared_ptr<Corvane::MatchService>(live, live->MatchService.get());
        });
    client->GiveGatewayConfig([weak = std::weak_ptr<Corvane::MirelleWebManager>(manager)] {
      std::shared_ptr<Corvane::MirelleWebManager> live = weak.lock();
      return live ? live->GetConfig() : nullptr;
    });
    Frame();
  }

  void Frame(float dt = 0.02f) {
    _stage->Frame(dt);
    Tolvar::Log::ProcessQueue();
  }
  bool RunUntil(const std::function<bool()>& pred, float dt = 0.02f) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!pred()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      Frame(dt);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
  }

  MatchmakingClient::MatchRequest::Ptr Request(
      Corvane::SharedConstants::MatchType type = Corvane::SharedConstants::MatchType::Default) {
    return client->RequestMatch(type, "deck-1", std::nullopt, std::nullopt, std::nullopt, std::nullopt);
  }
  // Requests a match and waits until the link is up and searching.
  void Search() {
    auto request = Request();
    ASSERT_TRUE(RunUntil([&] { return !request->IsExecuting; }));
    ASSERT_FALSE(request->IsFaulted());
    ASSERT_TRUE(matchmakerServer->WaitFor(
        [](const matchmaker::MatchmakerServer& m) { return !m.FramesOfType(1000).empty(); }));
  }

  // Every line logged so far.
  std::vector<std::string> LogLines() { return _stage->log().Texts(); }
  void ExpectTokenNeverLogged() {
    for (const auto& line : _stage->log().Texts()) EXPECT_EQ(line.find(kToken), std::string::npos) << line;
  }

  std::unique_ptr<gateway::GatewayServer> gw;
  std::unique_ptr<matchmaker::MatchmakerServer> matchmakerServer;
  std::shared_ptr<Corvane::MirelleWebManager> manager;
  std::shared_ptr<Corvane::GameServices> services;
  engine::Ref<MatchmakingClient> client;

 private:
  std::optional<Corvane::Test::LocalGatewayRoute> _route;
  std::optional<Corvane::Test::Stage> _stage;
  std::shared_ptr<Tolvar::WebManager::HostRoutineRunner> _runner;
  std::shared_ptr<Corvane::Net::GlobalWebContext> _context;
};

}  // namespace Mirelle::Matchmaking::Test
