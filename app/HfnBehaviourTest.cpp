/*
 * Boots an empty scene and drives one logging component through its line format, its verbosity
 * threshold and the static logging switch, reading the results back from the harness's console;
 * the steps share that component, so each builds on the settings left before it.
 */
#include "common/HfnBehaviour.h"
#include "engine/ComponentOps.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "engine/GameObject.h"

namespace Corvane::Test {
namespace {

using Harrowfen::HfnBehaviour;
using ::testing::ElementsAre;
using ::testing::MatchesRegex;

class Chatty : public HfnBehaviour {};

TEST(HfnBehaviourTest, LinesCarryThePrefixAndFollowTheVerbosity) {
  AppHarness h;
  h.Boot({"Empty"});
  engine::Ref<Chatty> c = engine::GameObject::Create("Chatty")->AddComponent<Chatty>();
  EXPECT_EQ(c->LogPrefix, "Chatty") << "the class name of the component";
  // The timestamp changes with each run, so only its shape is matched: seven fractional digits and
  // a closing Z.
  EXPECT_THAT(c->Prefix(),
              MatchesRegex(R"([0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\.[0-9]{7}Z \[Chatty\])"));
  c->LogPrefix = "Deck";
  c->IsEditor = true;
  EXPECT_EQ(c->FormatText("saved"), "<color=green>[Deck]</color>  <color=white>saved </color>");
  c->IsEditor = false;
  // The empty prefix still leaves the separating space, which is why the console lines expected
  // below begin with one.
  c->LogPrefix.clear();
  EXPECT_EQ(c->FormatText("saved"), " saved");

  const FormatArg args[] = {FormatArg(3)};
  // At Warn the info line is dropped while the warning and the error reach the console.
  c->_VerbosityLevel = HfnBehaviour::Verbosity::Warn;
  c->LogFormat("{0} info", args);
  c->LogWarningFormat("{0} warn {1}", args);  // a missing argument stays as written
  c->LogErrorFormat("{0} error", args);
  EXPECT_THAT(h.Console(engine::LogType::Log), ::testing::IsEmpty());
  EXPECT_THAT(h.Console(engine::LogType::Warning), ElementsAre(" 3 warn {1}"));
  EXPECT_THAT(h.Console(engine::LogType::Error), ElementsAre(" 3 error"));
  EXPECT_TRUE(c->IsTooVerbose(HfnBehaviour::Verbosity::Info));
  EXPECT_FALSE(c->IsTooVerbose(HfnBehaviour::Verbosity::Error));

  HfnBehaviour::LogError(c.get(), "quiet");
  EXPECT_EQ(h.Console(engine::LogType::Error).size(), 1u) << "static lines only while logging is enabled";
  HfnBehaviour::_IsLoggingEnabled = true;
  HfnBehaviour::LogError(c.get(), "loud");
  // The switch is static and would outlive this component, so it is turned off again before later
  // tests run.
  HfnBehaviour::_IsLoggingEnabled = false;
  EXPECT_EQ(h.Console(engine::LogType::Error).size(), 2u);
}

}  // namespace
}  // namespace Corvane::Test
