#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>

#include "app/AppTestSupport.h"
#include "app/DynamicRefTarget.h"
#include "app/LocalGatewayRouteTestSupport.h"
#include "client/ViewModelServices.h"
#include "engine/GameObject.h"
#include "net/GatewayTestSupport.h"
#include "net/webmanager/ScriptedTransport.h"
#include "platform/json/Json.h"
#include "tools/gateway/DeckStore.h"
#include "tools/gateway/GatewayServer.h"
#include "tools/gateway/MetaStore.h"
#include "tutorial/MetaNue.h"
#include "ui/ErrorModal.h"

namespace Corvane {
class AssetLoader;
class MirelleWebManager;
class GameServices;
}  // namespace Corvane
namespace Corvane::Net {
class GlobalWebContext;
}

namespace Corvane::Test {

// The menu tutorial as the test sets it: its answers, and every menu refresh
// asked of it (the onlyInNue argument), each held while `hold` is set.
class RecordingMetaNue : public MetaNue {
 public:
  bool completedNue = true;
  bool completedAllIslands = true;
  bool hold = false;
  std::vector<bool> refreshes;  // onlyInNue of each call, in order
  int finished = 0;             // refreshes that have ended

  bool HasCompletedNue() const override { return completedNue; }
  bool HasCompletedAllIslands() const override { return completedAllIslands; }
  engine::Routine WaitForMenuUpdate(bool onlyInNue) override;
};

// The document with every object key upper-cased, except inside the members
// named in `verbatim` (untyped values, kept as sent).
boost::json::value UpperCaseKeys(const boost::json::value& v, const std::set<std::string>& verbatim);

// The members of the meta-game records that hold untyped values.
inline const std::set<std::string> kUntypedMembers = {"MetaData", "metaData", "chestProgress", "config"};

// A record's wire form: the golden text reads into T and writes back as the
// same text; with caseInsensitive, the text with its keys upper-cased reads
// into the same record.
template <class T>
void ExpectGolden(const std::string& golden, bool caseInsensitive = true) {
  SCOPED_TRACE(golden);
  const T record = platform::json::Read<T>(golden);
  EXPECT_EQ(platform::json::Write(record), golden);
  if (!caseInsensitive) return;
  const std::string upper =
      boost::json::serialize(UpperCaseKeys(boost::json::parse(golden), kUntypedMembers));
  EXPECT_EQ(platform::json::Write(platform::json::Read<T>(upper)), golden) << "read from " << upper;
}

// The menus' view models against the local gateway's meta-game store, on
// the virtual clock: an application object with a signed-in gateway client
// (its configuration fetched from the store's routes), the server clock
// following the store's heartbeat, an error modal that keeps the errors
// raised, the player's decks and heroes, and one scene object that holds the view models, each findable
// by type.
//
// The gateway is reached as GatewayLink says (in memory, no wall clock).
class MetaTest : public ::testing::Test {
 protected:
  explicit MetaTest(GatewayLink link = GatewayLink::InMemory);
  void SetUp() override;
  void TearDown() override;
  // The "Paths" members of the gateway configuration, each followed by a
  // comma: the meta-game store's and the decks'. A fixture serving more
  // routes adds its own.
  virtual std::string ConfigPaths() const { return store.ConfigPaths() + decks.ConfigPaths() + ","; }
  // Top-level members of the gateway configuration, each followed by a comma.
  virtual std::string ConfigMembers() const { return {}; }
  // The port of the gateway the client calls: the fixture's own server, or
  // another process's where a test runs a second client there.
  virtual uint16_t GatewayPort() const { return server.port(); }

  // Adds T to the view models' object and registers it for lookup by type;
  // a view model given its services is given them as the scene builders give
  // them.
  template <class T>
  engine::Ref<T> Add() {
    engine::Ref<T> component = models_->AddComponent<T>();
    if constexpr (requires { GiveServices(*component); }) GiveServices(*component);
    engine::Ref<DynamicRefTarget> target = models_->AddComponent<DynamicRefTarget>();
    target->Ref = component;
    return component;
  }

  // One frame of dt seconds of game and real time.
  void Frame(float dt = 0.02f);
  // Frames until pred holds, giving the gateway's answers real time; false
  // when 10 s of real time pass first (in memory: 2000 frames).
  bool RunUntil(const std::function<bool()>& pred, float dt = 0.02f);
  // Frames until the server clock reads epochMs or later (its offset from the
  // virtual clock is the measured travel time of the heartbeat, which grows
  // under load); false when RunUntil gives up first.
  bool RunUntilServerTime(double epochMs, float dt = 0.25f) {
    return RunUntil([&] { return ServerNow() >= epochMs; }, dt);
  }
  // Frames for `seconds` of virtual time.
  void Pass(float seconds, float dt = 0.25f);
  // Runs frames until the request has ended.
  template <class R>
  bool Await(const R& request) {
    return RunUntil([&] { return !request->IsExecuting; });
  }

  // The errors the view models raised, in order (their technical texts
  // after the message, "message|technical").
  std::vector<std::string> Errors() const;
  // Packs the folder of the source tree's downloadable content and opens it
  // in the application's asset loader (one made for the test when there is
  // none).
  engine::Ref<AssetLoader> OpenContentBundle(const std::string& bundle);
  // Puts a recording menu tutorial on the application object.
  engine::Ref<RecordingMetaNue> InstallTutorial();
  // The server clock now.
  static double ServerNow();
  // Every request the gateway received for the route of pathKey.
  std::size_t CountTo(std::string_view pathKey) const { return server.CountTo(store.Path(pathKey)); }

  // Declared before the harness, which ends the web attempts before the route goes.
  std::optional<LocalGatewayRoute> route;
  AppHarness h;
  gateway::GatewayServer server;
  gateway::MetaStore store{server};
  gateway::DeckStore decks{server};  // the decks and the hero roster
  // The in-memory transport (GatewayLink::InMemory), answering from server.
  std::shared_ptr<Tolvar::WebManager::ScriptedTransport> memory;
  std::shared_ptr<MirelleWebManager> manager;
  // The services the application composed over manager.
  std::shared_ptr<GameServices> services;
  std::shared_ptr<Net::GlobalWebContext> context;
  engine::Ref<ErrorModal> errors;

 private:
  engine::Ref<engine::GameObject> models_;
};

}  // namespace Corvane::Test
