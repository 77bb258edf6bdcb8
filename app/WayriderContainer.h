#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include <boost/describe/class.hpp>

#include "app/AssetLoader.h"
#include "battle/state/IHeroDefaultGraphs.h"
#include "common/IAppRunRoutineOnStart.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"

namespace engine {
class Sprite;
}

namespace Corvane {

class Wayrider;
class WayriderInfo;

// The one place that knows the asset names of a hero: every hero lives in a
// bundle of its own ("wr" + hero id) with its battle template, arena,
// portrait, power widget and two UI objects; records and UI sprites live in
// two shared bundles. Hero ids come from outside (decks, messages) and are
// only keys of the open bundles and of a bundle's index.
//
// A hero whose bundle is not open: the synchronous lookups throw
// std::out_of_range, the asynchronous ones std::runtime_error "Asset bundle
// <name> not found". Main thread only.
class WayriderContainer : public engine::Behaviour,
                          public Tolvar::IAppRunRoutineOnStart,
                          public IHeroDefaultGraphs {
 public:
  static constexpr const char* WayriderGraphAddressableName = "WayriderGraph";
  static constexpr const char* ArenaPrefabAddressableName = "ArenaPrefab";
  static constexpr const char* PortraitPrefabAddressableName = "PortraitPrefab";
  static constexpr const char* AuraUIPrefabAddressableName = "AuraPrefab";
  static constexpr const char* WayriderLocalUIObjectName = "WRUIObjectLocal";
  static constexpr const char* WayriderRemoteUIObjectName = "WRUIObjectRemote";
  static constexpr const char* _wayriderContainerTag = "WayriderContainer";

  enum class WRSprite : int32_t { Icon = 0, DeckFeed_Featured = 1, DeckFeed_Row = 2 };

  using GameObjectRequest = std::shared_ptr<AssetLoader::Request<engine::GameObject>>;

  // Behaviour trees set in the scene (graph assets).
  engine::Ref<engine::Object> WayriderPower;
  engine::Ref<engine::Object> IntroVOBehaviourGraph;
  // Raised with the hero model's root when the menus swap in another hero.
  engine::Event<engine::Ref<engine::GameObject>> OnWayriderChanged;
  // Default trees by graph component type, built by the start routine.
  std::unordered_map<std::string, engine::Ref<engine::Object>> TypeToBT;
  // TypeToBT's entry of the type.
  std::optional<const engine::Object*> DefaultGraph(std::string_view typeName) const override;

  engine::Routine AfterAppStart() override;

  engine::Ref<Wayrider> TryGetWayrider(std::string_view id);
  GameObjectRequest GetWayriderAsync(std::string_view id);
  GameObjectRequest GetArenaPrefabAsync(std::string_view id);
  GameObjectRequest GetPortraitPrefabAsync(std::string_view id);
  GameObjectRequest GetAuraUIAsync(std::string_view id);
  GameObjectRequest GetWayriderUIObject(std::string_view wrId, bool local);
  engine::Ref<WayriderInfo> TryGetWayriderInfo(std::string_view wrId);
  // As the two above, but none when the hero's bundle (or the infos' bundle)
  // is not open, where those throw: for heroes this client may not hold, such
  // as an opponent's.
  engine::Ref<Wayrider> OpenWayrider(std::string_view id);
  engine::Ref<WayriderInfo> OpenWayriderInfo(std::string_view wrId);
  std::shared_ptr<AssetLoader::Request<WayriderInfo>> GetWayriderInfoAsync(std::string_view wrId);
  static std::string UISpriteAddressableName(std::string_view wrId, WRSprite which);
  std::shared_ptr<AssetLoader::Request<engine::Sprite>> GetUISprite(std::string_view wrId, WRSprite which);

 private:
  AssetLoader& Loader() const;

  BOOST_DESCRIBE_CLASS(WayriderContainer, (engine::Behaviour), (WayriderPower, IntroVOBehaviourGraph), (), ())
};

}  // namespace Corvane
