#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe/class.hpp>

#include "common/CardColors.h"
#include "common/GameConstants.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/TypeCode.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"

// A described handle field needs its type complete wherever a proxy is
// added (the field table is made there), hence Material.h above.
namespace engine {
class MeshRenderer;
struct TypeInfo;
}  // namespace engine

namespace platform::graph {
class Blackboard;
}

namespace Corvane {

class CardBehaviourTree;
class ClientStateBehaviour;
class IPlayable;

// A callback for the end of a run: it takes the battle hub (absent when the
// proxy has none) and returns the routine to start.
using OnGraphCompleteMessage = std::function<engine::Routine(engine::Ref<ClientStateBehaviour>)>;

// The graph proxy of a battle object: the scene object that carries the
// object's graph owners and the agent of every graph task that works on the
// battle object.
//
// Graphs holds the owners in run order once collected (AssignGraphs);
// owners the server attaches later are appended or put where the server
// says, so the order follows the server's. The server's graph ids are given
// to the owners by position in that order, and only when the counts agree
// (AssignGraphIds).
//
// A trigger run plays the owners of exactly one trigger class one after
// another, then empties their condition results and serves the
// OnGraphComplete callbacks once: every callback is called, the routine of
// the last one is started on the proxy, and the callbacks are dropped.
// Main thread only.
class ClientProxy : public engine::Behaviour {
 public:
  std::vector<engine::Ref<CardBehaviourTree>> Graphs;
  // One-shot callbacks for the end of the next completed run of any trigger.
  engine::Multicast<engine::Routine(engine::Ref<ClientStateBehaviour>)> OnGraphComplete;

  // The battle hub the object belongs to; absent before the object is bound
  // or once the hub is gone.
  virtual engine::Ref<ClientStateBehaviour> ClientState() const = 0;
  // The living id of the object's owning player.
  virtual int32_t PlayerLivingID() const = 0;
  // The object's own living id.
  virtual int32_t LivingID() const = 0;

  // The blackboard of the proxy's own scene object (cached once found);
  // absent when it has none.
  platform::graph::Blackboard* Blackboard();
  // The battle object this proxy serves; absent before Initialize or once
  // the registry has let it go.
  std::shared_ptr<IPlayable> ClientPlayable() const { return _clientPlayable.lock(); }
  void SetClientPlayable(const std::shared_ptr<IPlayable>& obj) { _clientPlayable = obj; }
  void Initialize(const std::shared_ptr<IPlayable>& obj) { SetClientPlayable(obj); }

  // Collects every owner on the proxy's object and its active descendants,
  // sorted by run order (equal run orders in no guaranteed order).
  void AssignGraphs();
  // The graph list of a template's proxy: Graphs when the template data
  // gives one, else its owners collected as AssignGraphs does (a template
  // never wakes, so nobody collects them for it). The template is left as
  // it is.
  std::vector<engine::Ref<CardBehaviourTree>> TemplateGraphs() const;
  // AssignGraphs, then, when the ids are as many as the owners not marked
  // for deletion, binds those owners' graphs to the proxy's blackboard and
  // gives them the ids by position. Nothing is bound or changed otherwise.
  void AssignGraphIds(const std::vector<std::string>& graphIds);
  // Destroys every owner of the list and empties it.
  void RemoveAllGraphs();
  // The end of a run: the condition results of the owners that ran are
  // emptied, then OnGraphComplete is served once.
  void RunGraphComplete(const std::vector<engine::Ref<CardBehaviourTree>>& graphsCompleted);
  void UnsubscribeOnGraphComplete() { OnGraphComplete.Clear(); }
  // False when a graph holds two synchronised actions with one task id;
  // graphIndex lists the positions in Graphs of those graphs. Only
  // duplicates within one graph count.
  bool AreGraphTaskIDsValid(std::vector<int32_t>& graphIndex) const;

  // The first owner whose graph has the id; absent when none has.
  CardBehaviourTree* GraphWithId(std::string_view graphId) const;

  // The trigger run: asserts assertText (with the living id) when the type
  // is none, plays the owners whose class is exactly the type (taken once,
  // in list order) one after another, each to its end, then RunGraphComplete.
  // A proxy destroyed on the way ends the run; an owner destroyed before its
  // turn is skipped.
  static engine::Routine RunTrigger(engine::Ref<ClientProxy> proxy, const engine::TypeInfo* type,
                                    std::string assertText);
  // The same run without the assertion: no type plays nothing and completes.
  static engine::Routine RunGraphsOfType(engine::Ref<ClientProxy> proxy, const engine::TypeInfo* type);
  // The owner class of a trigger name, through the trigger tables only
  // (TriggerTypes::GetGraphType); none for any other name, even one of a
  // registered owner class: what the server names outside the tables never
  // runs.
  static const engine::TypeInfo* GraphTypeOf(std::string_view trigger);
  // A new graph owner of the trigger's class on the object; absent when the
  // tables give no class for it.
  static CardBehaviourTree* AddGraphOwner(engine::GameObject& object, std::string_view trigger);

 protected:
  // The bound battle object's hub, its owner's living id and its own; none
  // and -1 before Initialize.
  engine::Ref<ClientStateBehaviour> PlayableClientState() const;
  int32_t PlayableOwnerLivingID() const;
  int32_t PlayableLivingID() const;

 private:
  engine::Ref<platform::graph::Blackboard> _blackboard;
  std::weak_ptr<IPlayable> _clientPlayable;
};

// The graph proxy of a card, pawn, artifact or land, and the identity of its
// template. The battle object comes from Initialize; until the card kind is
// a playable object, Bind gives a card's by its living ids and hub instead.
class AgentProxy final : public ClientProxy {
 public:
  // Template data: the card's identity as its views, sounds and the content
  // export read it.
  std::string TolvarID;
  SharedConstants::Color Color = SharedConstants::Color::Colorless;
  GameConstants::Rarity Rarity = GameConstants::Rarity::Base;
  std::string WayriderID;
  bool Legendary = false;
  bool Foil = false;
  int32_t AllowedCount = 0;
  bool Visible = true;
  GameConstants::CardSet SetID = GameConstants::CardSet::Base;
  // The set icon to show instead of the set's own.
  engine::Ref<engine::Material> OverrideIcon;
  // Whether the override icon, set and rarity apply.
  bool UseOverrideIcon = false;
  GameConstants::CardSet OverrideSet = GameConstants::CardSet::Base;
  GameConstants::Rarity OverrideRarity = GameConstants::Rarity::Base;

  void Bind(engine::Ref<ClientStateBehaviour> state, int32_t livingID, int32_t playerLivingID) {
    _state = std::move(state);
    _livingID = livingID;
    _playerLivingID = playerLivingID;
  }
  engine::Ref<ClientStateBehaviour> ClientState() const override;
  int32_t PlayerLivingID() const override;
  int32_t LivingID() const override;

  // The override set and rarity while UseOverrideIcon is set; none otherwise.
  std::optional<GameConstants::CardSet> AdditionalSet() const;
  std::optional<GameConstants::Rarity> AdditionalRarity() const;
  // The set and rarity the icon shows.
  GameConstants::CardSet IconSet() const { return UseOverrideIcon ? OverrideSet : SetID; }
  GameConstants::Rarity IconRarity() const { return UseOverrideIcon ? OverrideRarity : Rarity; }
  // Every material of the renderers, renderer by renderer, in order.
  static std::vector<engine::Ref<engine::Material>> GetMaterialsHelper(
      const std::vector<engine::Ref<engine::MeshRenderer>>& renderers);

  // The card's graphs of one trigger class (none asserts "Null Trigger
  // Received for card {0}").
  engine::Routine RunBehaviourTree(const engine::TypeInfo* type);

 private:
  engine::Ref<ClientStateBehaviour> _state;
  int32_t _livingID = -1;
  int32_t _playerLivingID = -1;

  BOOST_DESCRIBE_CLASS(AgentProxy, (),
                       (TolvarID, Color, Rarity, WayriderID, Legendary, Foil, AllowedCount, Visible, SetID,
                        OverrideIcon, UseOverrideIcon, OverrideSet, OverrideRarity),
                       (), ())
};

}  // namespace Corvane

ENGINE_TYPE_EXTERN(Corvane::AgentProxy);
