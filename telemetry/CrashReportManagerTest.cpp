/*
 * Checks which attributes and annotations end up in a sent report, using the process-wide crash
 * client as the observation point. The fixture resets that client around each test and starts the
 * manager by hand. No frames run here, so queued pairs reach the client only where a test calls
 * ApplyQueued itself.
 */
#include "telemetry/CrashReportManager.h"

#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "platform/crash/CrashReporterClient.h"

namespace Corvane {
namespace {

using platform::crash::CrashReporterClient;
using ::testing::Contains;
using ::testing::Key;
using ::testing::Not;
using ::testing::Pair;

// A manager that has started, on a fresh client.
class CrashAttributes : public ::testing::Test {
 protected:
  CrashAttributes() {
    CrashReporterClient::Instance().Reset();
    host = engine::GameObject::Create("App");
    manager = host->AddComponent<CrashReportManager>();
    // Start writes the environment tag and installs the before-send hook, so it has to follow the
    // reset, which gives the test a fresh client.
    Access::StartOf(*manager);
  }
  ~CrashAttributes() override {
    engine::Object::DestroyImmediate(host);
    CrashReporterClient::Instance().Reset();
  }
  // Start and Update are the engine's to call; the test calls them as a frame would.
  struct Access : CrashReportManager {
    // Start is protected. Naming it through the derived Access is permitted and yields a pointer
    // to a CrashReportManager member, which can then be called on a manager that is not an Access.
    static void StartOf(CrashReportManager& m) { (m.*(&Access::Start))(); }
  };
  // Sends a new report on each call, so the result reflects the client's attributes at that
  // moment.
  static std::map<std::string, std::string> LastReport() {
    CrashReporterClient::Instance().Report("crash");
    return CrashReporterClient::Instance().Sent().back().Attributes;
  }

  engine::Ref<engine::GameObject> host;
  engine::Ref<CrashReportManager> manager;
};

TEST_F(CrashAttributes, ReportsCarryTheEnvironmentAndNothingThatNamesTheMachine) {
  CrashReporterClient::Instance().Report("crash");
  const auto report = CrashReporterClient::Instance().Sent().back();
  EXPECT_THAT(report.Attributes, Contains(Pair("quarn.environment", ::testing::Not(::testing::IsEmpty()))));
  EXPECT_THAT(report.Attributes, Not(Contains(Key("device.name"))));
  EXPECT_THAT(report.Attributes, Not(Contains(Key("hostname"))));
  EXPECT_THAT(report.Annotations, Not(Contains(Key("environment_variables"))));
}

TEST_F(CrashAttributes, QueuedPairsApplyInOrderAtTheNextFrame) {
  manager->SetGameId("g1");
  // Same key as SetGameId uses: both pairs stay queued, and the later one, g2, wins when they are
  // applied in order.
  manager->SetAttribute("quarn.gameId", "g2");
  manager->SetArenaId("arena");
  EXPECT_THAT(LastReport(), Not(Contains(Key("quarn.gameId")))) << "not before the frame";
  manager->ApplyQueued();
  EXPECT_THAT(LastReport(), Contains(Pair("quarn.gameId", "g2")));

  manager->SetLocalWayrider("Pyrelle");
  manager->SetRemoteWayrider("Oskar");
  manager->ApplyQueued();
  // Clearing is queued too, so the second ApplyQueued is what removes the four keys.
  manager->ClearGameAttributes();
  manager->ApplyQueued();
  const auto after = LastReport();
  for (const char* key : {"quarn.gameId", "quarn.arenaId", "quarn.localWayrider", "quarn.remoteWayrider"}) {
    EXPECT_THAT(after, Not(Contains(Key(key)))) << key;
  }
  EXPECT_THAT(after, Contains(Key("quarn.environment")));
}

TEST_F(CrashAttributes, ManyThreadsSetAttributesWithoutLosingAny) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // Keys run from k0.0 to k3.249, all distinct, so a pair lost in a race would lower the final
    // count.
    threads.emplace_back([this, t] {
      for (int i = 0; i < 250; ++i)
        manager->SetAttribute("k" + std::to_string(t) + "." + std::to_string(i), "v");
    });
  }
  // Joining first ensures that every pair is queued before the single drain below.
  for (auto& t : threads) t.join();
  manager->ApplyQueued();
  EXPECT_EQ(LastReport().size(), 1000u + 1u);  // and the environment
}

}  // namespace
}  // namespace Corvane
