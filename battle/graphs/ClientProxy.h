#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameConstants.h"
#include "app/SharedConstants.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/routine/Routine.h"

namespace Corvane {

class CardBehaviourTree;
class ClientStateBehaviour;

// The graph proxy of a battle object: the scene object that carries the
// object's graph owners and the agent of every graph task that works on the
// battle object. Graphs holds the owners in run order; owners the server
// attaches later are appended or put where the server says, so the order
// follows the server's. Main thread only.
class ClientProxy : public engine::Behaviour {
 public:
  std::vector<engine::Ref<CardBehaviourTree>> Graphs;

  // The battle hub the object belongs to; absent before the object is bound
  // or once the hub is gone.
  virtual engine::Ref<ClientStateBehaviour> ClientState() const = 0;
  // The living id of the object's owning player.
  virtual int32_t PlayerLivingID() const = 0;
  // The object's own living id.
  virtual int32_t LivingID() const = 0;

  // The first owner whose graph has the id; absent when none has.
  CardBehaviourTree* GraphWithId(std::string_view graphId) const;

  // Runs the proxy's graphs of one trigger type (the owner's class name)
  // one after another, in graph order, each to its end, then empties the
  // server results of every graph that ran. A proxy or owner destroyed on
  // the way ends or skips its part.
  static engine::Routine RunGraphsOfType(engine::Ref<ClientProxy> proxy, std::string graphType);
  // A new graph owner of the trigger's graph type (Utils::GetGraphType, else
  // the trigger itself as a class name) on the object; absent when no
  // registered owner class matches.
  static CardBehaviourTree* AddGraphOwner(engine::GameObject& object, std::string_view trigger);
};

// The graph proxy of a card or a pawn, and the identity of its template.
// Until the card and pawn views exist, the battle object it serves is given
// by its living ids and its hub.
class AgentProxy final : public ClientProxy {
 public:
  // Template data: the card's identity as its sounds and views read it.
  SharedConstants::Color Color = SharedConstants::Color::Colorless;
  GameConstants::Rarity Rarity = GameConstants::Rarity::Base;
  bool Legendary = false;
  bool Foil = false;

  void Bind(engine::Ref<ClientStateBehaviour> state, int32_t livingID, int32_t playerLivingID) {
    _state = std::move(state);
    _livingID = livingID;
    _playerLivingID = playerLivingID;
  }
  engine::Ref<ClientStateBehaviour> ClientState() const override { return _state; }
  int32_t PlayerLivingID() const override { return _playerLivingID; }
  int32_t LivingID() const override { return _livingID; }

 private:
  engine::Ref<ClientStateBehaviour> _state;
  int32_t _livingID = -1;
  int32_t _playerLivingID = -1;
};

}  // namespace Corvane
