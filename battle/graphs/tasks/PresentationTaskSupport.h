#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/graphs/tasks/TaskCatalogue.h"
#include "battle/state/NetGameState.h"
#include "common/GameConstants.h"
#include "engine/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace platform::graph {
class Blackboard;
}

namespace Corvane {

class AgentProxy;
class ClientPlayer;
class ClientProxy;
class ClientStateBehaviour;

// What the graph tasks that show a battle share: the agent and its battle,
// the visibility and owner-only guards, and the particle instances they make
// and end. Main thread only.
namespace Presentation {

// The longest a task holds its graph for effects that are still alive: an
// effect with a looping child never dies on its own.
inline constexpr float kMaxEffectWaitSeconds = 30.0f;

ClientProxy* Host(CatalogueTaskAccess& t);
AgentProxy* CardHost(CatalogueTaskAccess& t);
ClientStateBehaviour* State(CatalogueTaskAccess& t);
bool SceneHidden();
// The agent's player is the local player.
bool AgentIsLocal(CatalogueTaskAccess& t);
// Ends the task with success: false, so that the base's run is skipped.
inline bool Done(CatalogueTaskAccess& t) {
  t.End(true);
  return false;
}
// The visibility guard, then the owner-only guard (when ownerField names a
// set bool): false, with the task ended with success, when one stops it.
bool PassGuards(CatalogueTaskAccess& t, std::string_view ownerField);
// A field's value, checked as CatalogueTaskAccess::Checked does, or fallback
// when it is unset or of another type.
template <class T>
T Param(CatalogueTaskAccess& t, std::string_view field, T fallback = T{}) {
  std::any scratch;
  const std::any* v = t.CheckedRef(field, scratch);
  const T* p = v ? std::any_cast<T>(v) : nullptr;
  return p ? *p : fallback;
}
// The agent's owner, or with `opponent` the first other player in player
// order; none when there is no such player.
std::shared_ptr<ClientPlayer> OwnerSide(CatalogueTaskAccess& t, bool opponent);
// A player's update is taken only when its "SyncIndex" (0 when absent) is
// not older than the last one taken.
bool SyncAccepted(ClientPlayer& player);
// The battle object of the id as a T; none for an unknown id or one of
// another kind (graph lists mix pawns, players and cards), without the
// registry's assertion.
template <class T>
std::shared_ptr<T> Find(const NetGameState& state, int32_t livingId) {
  return std::dynamic_pointer_cast<T>(state.FindNetObject(livingId));
}
// The ids of a list field (empty when unset).
std::vector<int32_t> Ids(CatalogueTaskAccess& t, std::string_view field);
// The effect template a field names; none when unset.
engine::Ref<engine::ParticleSystem> Template(CatalogueTaskAccess& t, std::string_view field);
bool IsLooping(const engine::ParticleSystem& ps);

// The scene node of a battle object (its graph host's): none without one.
engine::Transform* NodeOf(int32_t livingId, ClientStateBehaviour& state);
std::optional<engine::Vector3> PositionOf(int32_t livingId, ClientStateBehaviour& state);
engine::Transform* AgentNode(CatalogueTaskAccess& t);

// Copies the template at the place, plays it with its children.
engine::Ref<engine::ParticleSystem> Spawn(const engine::ParticleSystem& tmpl, engine::Vector3 position,
                                          engine::Quaternion rotation, engine::Transform* parent = nullptr);
// The instance takes the agent card's colour when the task asks for the
// tint (TintIfVfxContainsChangeColorUtil, default true), the agent is a
// card or pawn host and the instance's root carries a colour changer.
void Tint(CatalogueTaskAccess& t, const engine::Ref<engine::ParticleSystem>& ps);
// Leaves the instance to die on its own: its object is destroyed once it and
// its children are no longer alive (at once when it is inactive). One that
// is still alive after kMaxEffectWaitSeconds is destroyed then, with one
// warning line.
void KillOnceDone(const engine::Ref<engine::ParticleSystem>& ps);
// Destroys the objects of every instance that still exists, last first.
void DestroyAll(std::vector<engine::Ref<engine::ParticleSystem>>& list);
bool AnyAlive(const std::vector<engine::Ref<engine::ParticleSystem>>& list);
// The rotation of an instance made for the agent: the template's, turned by
// 180 degrees times the camera's forward when rotate is set and the agent's
// player is not the local player.
engine::Quaternion ParticleRotation(CatalogueTaskAccess& t, const engine::ParticleSystem& tmpl, bool rotate);

// Holds a run for effects that must die first: true once every held
// instance has died (or the bound is reached, with one warning line naming
// the task); the held instances are then destroyed.
struct EffectWait {
  std::vector<engine::Ref<engine::ParticleSystem>> held;
  float waited = 0.0f;
  bool Done(CatalogueTaskAccess& t);
  void Reset() {
    held.clear();
    waited = 0.0f;
  }
};

}  // namespace Presentation

// Stops and forgets every looping effect kept on a blackboard: each list
// variable whose name holds "LoopableVFX" is removed, its effects left to
// die on their own.
void KillLoopingParticles(platform::graph::Blackboard& bb);

}  // namespace Corvane

namespace Corvane {

// The hero characters' events as graph tasks raise them; the battle scene
// provides it (DynamicRefService::ProvideShared).
class ICharacterEvents {
 public:
  virtual ~ICharacterEvents() = default;
  // Raises a hero character event (by the event asset's name) for the local
  // side (friendly) or the opponent's; finished, when set, is called once the
  // character has played it.
  virtual void TriggerCharacterEvent(const std::string& eventId, bool friendly,
                                     std::function<void()> finished) = 0;
};

// A granted text already stands in a pawn's description (numbers in either
// text count as any number): granted is counted literally.
bool IsSamePatternAsTargetAndSourceText(std::string_view cardText, std::string_view entry,
                                        std::string_view granted);
// Adds the values to the last numbers of the text, in order; empty when it
// holds fewer numbers than values.
std::string AggregateValuesOfTargetText(std::string_view text, const std::vector<int32_t>& values);
// The non-overlapping literal occurrences of what in text (none for an empty what).
std::size_t CountLiteral(std::string_view text, std::string_view what);

// The flight time of a pawn's attack effect: from minTime at twice the
// field offset to maxTime at the reference distance, not clamped; a result
// that is not a positive finite number is minTime (0 or less: the flight
// ends in its first frame).
float AdjustedTravelTime(float minTime, float maxTime, float targetDistance, float referenceDistance,
                         float fieldOffset);
// The size of a combat's damage, by the low and high thresholds.
GameConstants::DamageType DamageSize(int32_t damage);
// The flight fraction of a projectile after elapsed seconds: a travel time
// that is not a positive finite number lands at once.
float FlightFraction(float elapsed, float travelTime);
struct VFXOffset;
// Moves a world point by shares of the screen as the camera sees it; left
// and right, up and down swap when mirrored (the opponent's objects).
engine::Vector3 OffsetOnScreen(engine::Vector3 position, const std::vector<VFXOffset>& offsets, bool mirror,
                               const engine::Camera& cam);

}  // namespace Corvane
