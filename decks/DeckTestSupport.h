#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/DynamicRefTarget.h"
#include "client/CorvaneApp.h"
#include "client/ViewModelServices.h"
#include "decks/CardVariation.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "net/AsyncRequest.h"
#include "net/GatewayTestSupport.h"
#include "tools/gateway/CollectionStore.h"
#include "tools/gateway/DeckStore.h"

namespace Corvane {
class MirelleWebManager;
class GameServices;
}  // namespace Corvane
namespace Corvane::Net {
class GlobalWebContext;
}

namespace Corvane::Test {

// The fixture collection's ids: card n of the colour bits c (Red 8, White
// 1) in canonical GUID text, "000000cc-0000-4000-8000-nnnnnnnnnnnn" (hex).
std::string CardId(int32_t colour, int32_t n);
inline constexpr int32_t Red = 8, White = 1;

// One player on a local gateway with a deck store and a collection store,
// and an engine on a virtual clock whose live application object calls that
// gateway. The player settings are in memory. Models are components of a
// scene object of the menu scene, found through the dynamic references.
// Deck links are those of the local gateway; the player's icon is set at
// "/api/icon", copy reports go to "/api/biDeckCopy" and the player record
// (display name "Ana") is read at "/api/player".
//
// The fixture collection (StockCollection): an owned standard red hero
// (RedHero) and an owned standard white one (WhiteHero), each with a locked
// starter deck "Starter" of 15 pairs of its own creatures and its basic
// land; per colour (Red 8, White 1) an owned basic land (n 0), an owned
// non-basic land (n 1), an owned class skill (n 2), 20 creatures owned twice
// (n 16..35, cost n % 6); and an owned signature card of the white hero
// (White, n 3).
//
// The gateway is reached in memory (GatewayLink::InMemory): no socket, and
// frames bound the waits instead of the wall clock.
class DeckWorld : public GatewayTest {
 protected:
  DeckWorld() : GatewayTest(GatewayLink::InMemory) {}

  static constexpr const char* RedHero = "0943717c-e0c4-47b1-8bc2-8fc987bd1222";
  static constexpr const char* WhiteHero = "7c433850-0728-4c6d-8ea4-73a5761808e9";

  void SetUp() override;
  void TearDown() override;
  // More "Paths" members of the gateway configuration, each followed by a
  // comma, for a fixture that serves more routes on server.
  virtual std::string ExtraConfigPaths() const { return ""; }

  // Fills the stores with the fixture collection; returns nothing, the ids
  // are those above. Call before the models start.
  void StockCollection();
  // The 30 creature copies of a colour's starter deck, then its land.
  std::vector<CardVariation> StarterCards(int32_t colour) const;

  void Frame(float dt = 0.02f);
  // Frames until pred holds; false when 2000 frames pass first.
  bool Until(const std::function<bool()>& pred);
  // Runs the request to its end; false when it does not end.
  template <class T>
  bool Finish(const std::shared_ptr<AsyncRequest<T>>& request) {
    return Until([&] { return !request->MoveNext(); });
  }

  // A new object of the menu scene with a T, registered with the dynamic
  // references once the application has started its children.
  template <class T>
  engine::Ref<T> AddModel(const std::string& name) {
    engine::Ref<engine::GameObject> object = engine::GameObject::Create(name);
    engine::Ref<T> model = object->AddComponent<T>();
    if constexpr (requires { GiveServices(*model); }) GiveServices(*model);
    engine::Ref<DynamicRefTarget> target = object->AddComponent<DynamicRefTarget>();
    target->Ref = model;
    return model;
  }

  std::unique_ptr<gateway::DeckStore> decks;
  std::unique_ptr<gateway::CollectionStore> collection;
  std::shared_ptr<MirelleWebManager> manager;
  // The services the application composed over manager.
  std::shared_ptr<GameServices> services;
  std::shared_ptr<Net::GlobalWebContext> context;
  engine::Ref<CorvaneApp> app;

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::vector<std::string> savedLinkHosts_;
  std::filesystem::path folder_;
};

}  // namespace Corvane::Test
