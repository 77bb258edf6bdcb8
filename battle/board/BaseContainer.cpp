/*
 * Turns bundle templates into board views: a template is looked up by id through the application's
 * asset loader, copied under a parent and matched to the battle scene's current visibility. Blank
 * views take a shorter path from _vanillaPrefab, and the typed containers narrow the copy to their
 * own view class. A failure comes back as an empty handle, which the caller has to test.
 * PawnContainer also fills the table from trigger type names to default graphs when its start
 * routine runs.
 */
#include "battle/board/BaseContainer.h"

#include <exception>
#include <string>

#include "battle/board/ArtifactView.h"
#include "battle/board/BoardVisibility.h"
#include "battle/board/CreaturePawn.h"
#include "battle/board/LandBehaviour.h"
#include "battle/graphs/ClientProxy.h"
#include "common/DynamicRef.h"
#include "common/GraphNames.h"
#include "common/Log.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"

namespace Corvane {
namespace {
constexpr const char* kBaseContainerTag = "BaseContainer";
}  // namespace

// The loader is looked up anew on each call and not kept, so a container made before the loader
// finds it later.
engine::Ref<AssetLoader> BaseContainer::Loader() {
  engine::Ref<AssetLoader> loader = DynamicRef<>::FindByType<AssetLoader>();
  if (!loader)
    Tolvar::Log::Warn(kBaseContainerTag, "There is no asset loader: no board object template can be read");
  return loader;
}

// Gives the template's own component and not a copy, so a change made to it would show in later
// copies. A bundle that cannot be read is logged and ends in the same empty handle as an unknown
// id.
engine::Ref<AgentProxy> BaseContainer::TryGet(std::string_view id) {
  engine::Ref<AssetLoader> loader = Loader();
  if (!loader) return {};
  try {
    if (engine::Ref<engine::GameObject> t = loader->Load<engine::GameObject>(AssetBundle(), id))
      return t->GetComponent<AgentProxy>();
  } catch (const std::exception& e) {
    Tolvar::Log::Warn(kBaseContainerTag, "The bundle " + AssetBundle().Name + " cannot be read: " + e.what());
  }
  return {};
}

engine::Ref<AgentProxy> BaseContainer::CreateObject(std::string_view id, engine::Transform& parent) {
  engine::Ref<AgentProxy> proxy = TryGet(id);
  if (!proxy) {
    // The assertion reports and lets execution go on. The parent has not been renamed at this
    // point and keeps its name.
    Tolvar::Log::Assert(false, std::string(id) + " ID doesn't exist in the database.");
    return {};
  }
  engine::Ref<engine::GameObject> copy = engine::Instantiate(proxy->gameObject(), &parent);
  parent.gameObject().SetName(copy->name());
  // Applied before the copy is handed out, so that a view made on a hidden scene is not drawn
  // first and hidden later.
  SceneVisibility::ApplyBattleSceneVisibility(copy->transform());
  return copy->GetComponent<AgentProxy>();
}

engine::Ref<engine::Component> BaseContainer::CreateVanilla(engine::Vector3 pos, engine::Quaternion rotation,
                                                            engine::Transform* parent) {
  if (!_vanillaPrefab) {
    Tolvar::Log::Assert(false, "No blank view is set on " + gameObject().name());
    return {};
  }
  engine::Ref<engine::GameObject> copy =
      engine::Instantiate(_vanillaPrefab->gameObject(), pos, rotation, parent);
  SceneVisibility::ApplyBattleSceneVisibility(copy->transform());
  // The copy's component of the blank view's class.
  for (engine::Ref<engine::Component> c : copy->GetComponents<engine::Component>())
    if (&c->type() == &_vanillaPrefab->type()) return c;
  // Reached when the copy has no component of exactly the blank view's type. The type objects are
  // compared by address, so a subclass does not match.
  return {};
}

std::vector<engine::Ref<AgentProxy>> BaseContainer::GetList() {
  std::vector<engine::Ref<AgentProxy>> out;
  engine::Ref<AssetLoader> loader = Loader();
  if (!loader) return out;
  try {
    // Objects of the bundle without an AgentProxy are left out of the list.
    for (const engine::Ref<engine::GameObject>& t : loader->LoadAll<engine::GameObject>(AssetBundle()))
      if (engine::Ref<AgentProxy> p = t->GetComponent<AgentProxy>()) out.push_back(p);
  } catch (const std::exception& e) {
    Tolvar::Log::Warn(kBaseContainerTag, "The bundle " + AssetBundle().Name + " cannot be read: " + e.what());
  }
  return out;
}

void BaseContainer::Destroy(engine::Component& boardObject) {
  engine::Object::Destroy(engine::Ref<engine::Object>(&boardObject.gameObject()));
}

engine::Ref<ArtifactView> ArtifactContainer::CreateVanillaArtifact(engine::Vector3 pos,
                                                                   engine::Quaternion rotation) {
  engine::Ref<engine::Component> c = CreateVanilla(pos, rotation, nullptr);
  // An empty handle comes back as well when the blank view is of another class.
  return c ? c.as<ArtifactView>() : engine::Ref<ArtifactView>();
}

engine::Ref<LandBehaviour> LandContainer::CreateVanillaLand(engine::Vector3 pos, engine::Quaternion rotation,
                                                            engine::Transform* location) {
  engine::Ref<engine::Component> c = CreateVanilla(pos, rotation, location);
  return c ? c.as<LandBehaviour>() : engine::Ref<LandBehaviour>();
}

engine::Ref<CreaturePawn> PawnContainer::CreateVanillaPawn(engine::Vector3 boardPos,
                                                           engine::Quaternion pawnRotation,
                                                           engine::Transform* parent) {
  engine::Ref<engine::Component> c = CreateVanilla(boardPos, pawnRotation, parent);
  return c ? c.as<CreaturePawn>() : engine::Ref<CreaturePawn>();
}

engine::Routine PawnContainer::AfterAppStart() {
  namespace S = SharedConstants;
  // The table takes the graphs the fields hold at this moment. Running the routine again refreshes
  // the entries, but a field set afterwards does not reach DefaultGraph by itself.
  TypeToBT[std::string(S::OnPawnAttackBehaviour)] = OnPawnAttackGraph;
  TypeToBT[std::string(S::OnPawnDefendBehaviour)] = OnPawnDefendGraph;
  TypeToBT[std::string(S::OnSpawnBehaviour)] = OnPawnSpawnGraph;
  TypeToBT[std::string(S::OnPawnDyingBehaviour)] = OnPawnDyingGraph;
  TypeToBT[std::string(S::SpellwardBehaviour)] = SpellwardGraph;
  TypeToBT[std::string(S::DebutBehaviour)] = DebutGraph;
  co_return;
}

// Tells two cases apart: nullopt for a type name the table does not know, and a contained null
// pointer for a known trigger whose graph field is unset. Before AfterAppStart has run, the answer
// is nullopt for each name.
std::optional<const engine::Object*> PawnContainer::DefaultGraph(std::string_view typeName) const {
  const auto it = TypeToBT.find(std::string(typeName));
  if (it == TypeToBT.end()) return std::nullopt;
  return it->second.get();
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::BaseContainer, engine::Behaviour);
ENGINE_TYPE(Corvane::ArtifactContainer, Corvane::BaseContainer);
ENGINE_TYPE(Corvane::LandContainer, Corvane::BaseContainer);
ENGINE_TYPE(Corvane::PawnContainer, Corvane::BaseContainer, Tolvar::IAppRunRoutineOnStart);
