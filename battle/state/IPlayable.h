#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Object.h"
#include "engine/routine/Routine.h"

namespace platform::graph {
class Blackboard;
}

namespace Corvane {

class BBVariables;
class ClientPlayer;
class ClientStateBehaviour;
class IViewable;

// What graph tasks, views and handlers reach on any client battle object
// (card, pawn, player, artifact, enchantment, land): its variable map, the
// battle hub, its owner, its living id, its graph runs, its graph host's
// blackboard and its view. Only the client kinds implement it; the registry
// finds an object by it (NetGameState::FindNetObject<IPlayable>). Main
// thread only.
//
// The map is GetBBVariables(): a client kind's NetObject base already has
// the field BBVariables, which a member of the same name would hide.
// LivingID() and Player() meet the battle object's own members; a client
// kind overrides both in one function each (Player() with ClientPlayer*,
// covariant with NetPlayer*).
class IPlayable {
 public:
  virtual ~IPlayable() = default;

  // Absent until the announcing handler or client kind sets it.
  virtual std::shared_ptr<Corvane::BBVariables> GetBBVariables() const = 0;
  // The battle hub the object belongs to; absent before it is set or once
  // the hub is gone.
  virtual engine::Ref<ClientStateBehaviour> ClientState() const = 0;
  virtual void SetClientState(engine::Ref<ClientStateBehaviour> state) = 0;
  // The owning player (a player is its own); null before the owner is set.
  virtual ClientPlayer* Player() const = 0;
  virtual int32_t LivingID() const = 0;
  // The object's graphs of one trigger type (a class derived from
  // CardBehaviourTree), or of the graph type the trigger name maps to. Each
  // client kind says what they run; a kind without a typed run fails from
  // RunBehaviourTreeOfType.
  template <class Trigger>
  engine::Routine RunBehaviourTree() {
    return RunBehaviourTreeOfType(typeid(Trigger));
  }
  virtual engine::Routine RunBehaviourTree(std::string trigger) = 0;
  // The typed form's run; a virtual member cannot be a template.
  virtual engine::Routine RunBehaviourTreeOfType(const std::type_info& triggerType) = 0;
  // The blackboard of the object's graph host; absent without a host.
  virtual engine::Ref<platform::graph::Blackboard> Blackboard() const = 0;
  // The object's view; absent while it has none.
  virtual engine::Ref<IViewable> Viewable() const = 0;

 protected:
  IPlayable() = default;
  IPlayable(const IPlayable&) = default;
  IPlayable& operator=(const IPlayable&) = default;
};

}  // namespace Corvane
