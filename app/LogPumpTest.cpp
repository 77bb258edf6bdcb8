/*
 * Checks the pump together with the logger and the splitter: lines wait until the pump's component
 * wakes, then each stage frame writes a batch and destroying the object writes the rest. The
 * fixture's callback keeps the lines received, under a mutex. The last test covers how
 * LoggingComponent decorates its text with the editor flag on and off.
 */
#include "common/LogPump.h"
#include "engine/ComponentOps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "app/StageTestSupport.h"
#include "common/Log.h"
#include "common/LogSplitter.h"
#include "common/LoggingComponent.h"
#include "engine/Application.h"
#include "engine/GameObject.h"

namespace Tolvar {
namespace {

class LogPumpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first, since it would drop the callback registered below.
    Log::ResetForTesting();
    LogSplitter::ResetForTesting();
    Log::RegisterCallback(
        Log::LogCallback(this, [this](Log::Level, const std::string&, const std::string& m) {
          std::lock_guard lock(mutex);
          received.push_back(m);
        }));
  }
  void TearDown() override {
    LogSplitter::ResetForTesting();
    Log::ResetForTesting();
  }
  size_t count() {
    std::lock_guard lock(mutex);
    return received.size();
  }

  static Corvane::Test::Stage::Options KeepingTheLog() {
    Corvane::Test::Stage::Options options;
    options.logger = Corvane::Test::LogCapture::Logger::Keep;
    return options;
  }
  Corvane::Test::Stage stage{KeepingTheLog()};
  std::mutex mutex;
  std::vector<std::string> received;
};

TEST_F(LogPumpTest, WakesTheLoggerAndDrainsEveryFrame) {
  // Before the pump wakes every line waits, whatever thread logs it.
  Log::Error("Boot", "early");
  EXPECT_FALSE(Log::IsInitialized());
  auto pumpObject = engine::GameObject::Create("Log");
  pumpObject->AddComponent<LogPump>();
  EXPECT_TRUE(Log::CanLogNow());
  EXPECT_TRUE(LogSplitter::Instance());
  EXPECT_EQ(count(), 0u);

  // Joined before the first frame, so all 120 lines are queued behind "early", 121 in all.
  std::thread([] {
    for (int i = 0; i < 120; ++i) Log::Error("W", std::to_string(i));
  }).join();
  stage.Frame(0.016f);
  // A frame takes 50 lines: "early" and 0 to 48, then 49 to 98. The last 21, 99 to 119, are left
  // for the destruction below.
  EXPECT_EQ(count(), 50u);
  EXPECT_EQ(received.front(), "early");
  stage.Frame(0.016f);
  EXPECT_EQ(count(), 100u);
  // The rest goes with the final drain.
  engine::Object::DestroyImmediate(pumpObject);
  EXPECT_EQ(count(), 121u);
  EXPECT_EQ(received.back(), "119");
  EXPECT_EQ(stage.log().Console(engine::LogType::Error).size(), 121u);
}

TEST_F(LogPumpTest, AddedByNameFromSceneData) {
  auto obj = engine::GameObject::Create("Log");
  // Awake has run by the time AddComponent returns, which is why CanLogNow holds without a frame.
  ASSERT_TRUE(obj->AddComponent("LogPump"));
  EXPECT_TRUE(obj->GetComponent<LogPump>());
  EXPECT_TRUE(Log::CanLogNow());
}

class Decorated : public Corvane::Util::LoggingComponent {};

TEST_F(LogPumpTest, LoggingComponentDecoratesWithItsClassName) {
  auto obj = engine::GameObject::Create("Store");
  auto c = obj->AddComponent<Decorated>();
  engine::Application::SetEditor(false);
  EXPECT_EQ(c->Decorate("ready"), "[[[Decorated]]] ready");
  // With the flag on, name and text get colour tags in place of the plain triple brackets.
  engine::Application::SetEditor(true);
  c->SetPrefixColor("red");
  EXPECT_EQ(c->Decorate("ready"), "<color=red>[Decorated]</color> <color=green>ready</color>");
  engine::Application::SetEditor(false);
  c->Log("x");
  c->LogWarning("x");
  c->LogError("x");
  EXPECT_TRUE(stage.log().console().empty());
}

}  // namespace
}  // namespace Tolvar
