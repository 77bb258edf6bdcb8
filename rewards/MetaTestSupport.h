#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/DynamicRefTarget.h"
#include "engine/GameObject.h"
#include "tools/gateway/DeckStore.h"
#include "tools/gateway/GatewayServer.h"
#include "tools/gateway/MetaStore.h"
#include "ui/ErrorModal.h"

namespace Corvane {
class MirelleWebManager;
}  // namespace Corvane
namespace Corvane::Net {
class GlobalWebContext;
}

namespace Corvane::Test {

// The menus' view models against the local gateway's meta-game store, on
// the virtual clock: an application object with a signed-in gateway client
// (its configuration fetched from the store's routes), the server clock
// following the store's heartbeat, an error modal that keeps the errors
// raised, the player's decks and heroes, and one scene object that holds the view models, each findable
// by type.
class MetaTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The "Paths" members of the gateway configuration, each followed by a
  // comma: the meta-game store's and the decks'. A fixture serving more
  // routes adds its own.
  virtual std::string ConfigPaths() const { return store.ConfigPaths() + decks.ConfigPaths() + ","; }

  // Adds T to the view models' object and registers it for lookup by type.
  template <class T>
  engine::Ref<T> Add() {
    engine::Ref<T> component = models_->AddComponent<T>();
    engine::Ref<DynamicRefTarget> target = models_->AddComponent<DynamicRefTarget>();
    target->Ref = component;
    return component;
  }

  // One frame of dt seconds of game and real time.
  void Frame(float dt = 0.02f);
  // Frames until pred holds, giving the gateway's answers real time; false
  // when 10 s of real time pass first.
  bool RunUntil(const std::function<bool()>& pred, float dt = 0.02f);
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
  // The server clock now.
  static double ServerNow();
  // Every request the gateway received for the route of pathKey.
  std::size_t CountTo(std::string_view pathKey) const { return server.CountTo(store.Path(pathKey)); }

  AppHarness h;
  gateway::GatewayServer server;
  gateway::MetaStore store{server};
  gateway::DeckStore decks{server};  // the decks and the hero roster
  std::shared_ptr<MirelleWebManager> manager;
  std::shared_ptr<Net::GlobalWebContext> context;
  engine::Ref<ErrorModal> errors;

 private:
  engine::Ref<engine::GameObject> models_;
};

}  // namespace Corvane::Test
