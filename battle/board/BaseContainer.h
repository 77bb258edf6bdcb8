#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <boost/describe/class.hpp>

#include "app/AssetLoader.h"
#include "battle/state/IPawnDefaultGraphs.h"
#include "common/IAppRunRoutineOnStart.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"

namespace engine {
class Component;
class Transform;
}  // namespace engine

namespace Corvane {

class AgentProxy;
class ArtifactView;
class CreaturePawn;
class LandBehaviour;

// Makes the views of one kind of board object from the templates of its
// asset bundle, by id, and blank views from its vanilla template. Ids come
// from the battle state; a missing id makes nothing. Main thread only.
class BaseContainer : public engine::Behaviour {
 public:
  // The blank view CreateVanilla copies.
  engine::Ref<engine::Component> _vanillaPrefab;

  virtual AssetLoader::MirelleAssetBundle AssetBundle() const = 0;

  // The identity of the template with that id; none when the bundle lacks it.
  engine::Ref<AgentProxy> TryGet(std::string_view id);
  // A copy of the template with that id under parent, which takes the copy's
  // name; none, with an assertion, when there is no such template. Made while
  // the battle scene is hidden, the copy comes up hidden.
  engine::Ref<AgentProxy> CreateObject(std::string_view id, engine::Transform& parent);
  // A copy of the blank view at that world placement under parent (none: at
  // the scene's root), hidden with a hidden battle scene; none when no blank
  // view is set.
  engine::Ref<engine::Component> CreateVanilla(engine::Vector3 pos, engine::Quaternion rotation,
                                               engine::Transform* parent);
  // The identities of every template of the bundle.
  std::vector<engine::Ref<AgentProxy>> GetList();
  // Destroys a board object's scene object.
  void Destroy(engine::Component& boardObject);

 protected:
  // The application's loader; none without it (with a warning).
  static engine::Ref<AssetLoader> Loader();

  BOOST_DESCRIBE_CLASS(BaseContainer, (engine::Behaviour), (_vanillaPrefab), (), ())
};

// The artifacts' views, from the "Artifacts" bundle.
class ArtifactContainer : public BaseContainer {
 public:
  AssetLoader::MirelleAssetBundle AssetBundle() const override {
    return AssetLoader::MirelleAssetBundle::Artifacts;
  }
  engine::Ref<ArtifactView> CreateVanillaArtifact(engine::Vector3 pos, engine::Quaternion rotation);

  BOOST_DESCRIBE_CLASS(ArtifactContainer, (BaseContainer), (), (), ())
};

// The lands' templates, read from the pawns' bundle.
class LandContainer : public BaseContainer {
 public:
  AssetLoader::MirelleAssetBundle AssetBundle() const override {
    return AssetLoader::MirelleAssetBundle::Pawns;
  }
  // A blank land view at that world placement under location; none when the
  // blank view is not a land view.
  engine::Ref<LandBehaviour> CreateVanillaLand(engine::Vector3 pos, engine::Quaternion rotation,
                                               engine::Transform* location);

  BOOST_DESCRIBE_CLASS(LandContainer, (BaseContainer), (), (), ())
};

// The creature pawns' views, from the "Pawns" bundle, and the default graph
// of each pawn trigger a pawn's own template does not carry (the table is
// empty until AfterAppStart has run).
class PawnContainer : public BaseContainer, public Tolvar::IAppRunRoutineOnStart, public IPawnDefaultGraphs {
 public:
  engine::Ref<engine::Object> SpellwardGraph, OnPawnDefendGraph, OnPawnAttackGraph, OnPawnSpawnGraph,
      OnPawnDyingGraph, DebutGraph;
  // Trigger graph type name to its default graph, built once by AfterAppStart.
  std::unordered_map<std::string, engine::Ref<engine::Object>> TypeToBT;

  AssetLoader::MirelleAssetBundle AssetBundle() const override {
    return AssetLoader::MirelleAssetBundle::Pawns;
  }
  engine::Ref<CreaturePawn> CreateVanillaPawn(engine::Vector3 boardPos, engine::Quaternion pawnRotation,
                                              engine::Transform* parent);
  engine::Routine AfterAppStart() override;
  std::optional<const engine::Object*> DefaultGraph(std::string_view typeName) const override;

  BOOST_DESCRIBE_CLASS(PawnContainer, (BaseContainer),
                       (SpellwardGraph, OnPawnDefendGraph, OnPawnAttackGraph, OnPawnSpawnGraph,
                        OnPawnDyingGraph, DebutGraph),
                       (), ())
};

}  // namespace Corvane
