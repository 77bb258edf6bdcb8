/*
 * Ties an artifact's battle state to its view on the board. Creation suspends for the card load,
 * then builds a scene object with the graph proxy under it and enters the artifact in its owner's
 * list; removal undoes both. The hub reference stored at creation and ArtifactBehavior are the
 * shared state, and the methods that touch the view test them first, so a call before creation or
 * after removal leaves the view alone. Graph runs and blackboard reads go through the proxy, so
 * they find something only between those two points.
 */
#include "battle/state/ClientArtifact.h"

#include <algorithm>
#include <stdexcept>
#include <typeindex>

#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/triggers/TriggerTypes.h"
#include "battle/link/BattleTutorial.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/BBVariables.h"
#include "battle/state/BoardObjectSupport.h"
#include "battle/state/ClientPlayer.h"
#include "common/GraphNames.h"
#include "common/Log.h"
#include "engine/ComponentOps.h"
#include "engine/GameObject.h"
#include "engine/TypeInfo.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/ValueType.h"

namespace Corvane {

ClientPlayer* ClientArtifact::Player() const {
  return BoardObjectSupport::ClientOwner(NetArtifact::Player(), "artifact", LivingID());
}

void ClientArtifact::SetHealth(int32_t v) {
  // Read before the base class overwrites it; both the change and the first-time flag are worked
  // out from this old value.
  const int32_t old = NetArtifact::Health();
  NetArtifact::SetHealth(v);
  ClientStateBehaviour* hub = Hub();
  if (ArtifactBehavior && hub) {
    // The subtraction is done in 64 bits because two valid healths can differ by more than an
    // int32_t holds: from -1 to 2147483647 is 2147483648, which is then clamped to 2147483647.
    const int64_t delta = static_cast<int64_t>(v) - old;
    hub->Presentation().Board().ArtifactDurability(
        LivingID(), static_cast<int32_t>(std::clamp<int64_t>(delta, INT32_MIN, INT32_MAX)), old == 0);
  }
}

engine::Routine ClientArtifact::CreateArtifact(int32_t playerLivingID,
                                               engine::Ref<ClientStateBehaviour> state,
                                               std::shared_ptr<Corvane::BBVariables> bbVars,
                                               bool hideVisually) {
  // Keeps the artifact alive while the routine is suspended in the card load, whatever other
  // holders do meanwhile.
  std::shared_ptr<NetObject> keep = shared_from_this();
  if (!state) throw std::logic_error("An artifact is created without a battle hub");
  _clientState = state;
  IBattleBoardView& board = state->Presentation().Board();
  BoundCard = BoardObjectSupport::CardIdOf(bbVars.get());
  if (!BoundCard.empty()) {
    engine::Routine load = board.LoadCardObject(BoundCard);
    co_await load;
    // The hub can be destroyed during the load, and board is a reference obtained from it, so
    // nothing below may run then. The artifact is left with BoundCard set but no view, and
    // IsOnBoard stays false.
    if (!state) co_return;
  }
  engine::Ref<engine::GameObject> view = engine::GameObject::Create("Artifact " + std::to_string(LivingID()));
  ArtifactBehavior = view->AddComponent<ArtifactBoardView>();
  ArtifactBehavior->Proxy = board.CreateArtifactProxy(Definition(), view->transform());
  // The board may hand back no proxy; the view is then still made and announced, and graph and
  // blackboard calls find nothing.
  if (ArtifactBehavior->Proxy)
    ArtifactBehavior->Proxy->Initialize(std::dynamic_pointer_cast<IPlayable>(keep));
  board.ArtifactViewCreated(*this, !hideVisually);
  std::shared_ptr<ClientPlayer> owner;
  // The owner is looked up by the given id, and an unknown id skips the list without an error. The
  // search before adding keeps an artifact that is already listed from appearing twice.
  if (state->NetState().TryFindNetObject<ClientPlayer>(playerLivingID, owner)) {
    auto self = std::static_pointer_cast<ClientArtifact>(keep);
    const auto& ground = owner->ArtifactGround;
    if (std::find(ground.begin(), ground.end(), self) == ground.end()) owner->AddArtifactToGround(self);
  }
  const std::string variant = BoardObjectSupport::VariantIdOf(bbVars.get());
  // The match is exact, so any other spelling, or an empty variant id, counts as not foil.
  isFoil = variant == "Foil";
  board.SetArtifactPortrait(LivingID(), variant, isFoil);
}

bool ClientArtifact::ActivationOrTargeted() const {
  using Type = SharedConstants::ArtifactType;
  engine::Ref<platform::graph::Blackboard> bb = Blackboard();
  // GetValue gives a pointer that is null when the variable is not there, so a missing blackboard
  // and a missing type both end as false.
  const int32_t* type = bb ? bb->GetValue<int32_t>(SharedConstants::ArtifactTypeString) : nullptr;
  return type &&
         (*type == static_cast<int32_t>(Type::Activation) || *type == static_cast<int32_t>(Type::Targetable));
}

bool ClientArtifact::CanBeCast() const {
  using Type = SharedConstants::ArtifactType;
  using Phase = SharedConstants::MainStatePhase;
  ClientStateBehaviour* hub = Hub();
  const ClientPlayer* owner = Player();
  if (!hub || !owner) return false;
  if (hub->MainPhase() != Phase::Main && hub->MainPhase() != Phase::SecondMain) return false;
  // Compares the player objects themselves, not their ids.
  if (!owner->IsActivePlayer || !hub->LocalPlayer() || hub->LocalPlayer().get() != owner) return false;
  // An artifact last activated in turn 4 is refused while the turn count is 4 and allowed again
  // once it is 5.
  if (LastTurnActivated >= hub->NetState().GlobalTurnCount) return false;
  if (!hub->CanActivateArtifacts()) return false;
  engine::Ref<platform::graph::Blackboard> bb = Blackboard();
  const int32_t* type = bb ? bb->GetValue<int32_t>(SharedConstants::ArtifactTypeString) : nullptr;
  // Stays false for a missing type and for a type other than the two handled below, so such an
  // artifact cannot be used.
  bool valid = false;
  if (type && *type == static_cast<int32_t>(Type::Activation)) {
    const bool* canBeActivated = bb->GetValue<bool>("CanBeActivated");
    valid = canBeActivated && *canBeActivated;
  } else if (type && *type == static_cast<int32_t>(Type::Targetable)) {
    const auto* targets = bb->GetValue<platform::graph::ListRef<int32_t>>("TargetableObjects");
    // Three things can be absent in turn: the variable, the list it refers to, and entries in that
    // list.
    valid = targets && *targets && !(*targets)->empty();
  }
  const bool tutorialAllows =
      !BattleTutorial::InNueMode || BattleTutorial::AllEnabled || BattleTutorial::OffRails;
  return valid && tutorialAllows && !owner->IsChoosing;
}

void ClientArtifact::PlayFizzleEffects() {
  if (ClientStateBehaviour* hub = Hub(); hub && ArtifactBehavior)
    hub->Presentation().Board().PlayFizzle("Artifact", LivingID());
}

engine::Routine ClientArtifact::DestroyArtifact() {
  std::shared_ptr<NetObject> keep = shared_from_this();
  Tolvar::Log::Assert(static_cast<bool>(ArtifactBehavior),
                      "Attempted to destroy an artifact without a behaviour");
  // The dying graphs belong to the proxy under the view, so they have to end before RemoveArtifact
  // destroys that view.
  engine::Routine dying = RunBehaviourTree<OnPawnDyingBehaviour>();
  co_await dying;
  RemoveArtifact();
}

void ClientArtifact::RemoveArtifact() {
  // The event and the removal from the list come before the test for a view, so they also happen
  // for an artifact that never got one.
  OnDestroyArtifact(*this);
  if (ClientPlayer* owner = Player()) {
    std::erase_if(owner->ArtifactGround,
                  [this](const std::shared_ptr<NetArtifact>& a) { return a.get() == this; });
  }
  if (!ArtifactBehavior) return;
  engine::Ref<engine::GameObject> view(&ArtifactBehavior->gameObject());
  // Cleared before the board is told, so IsOnBoard is already false and Proxy() already empty when
  // ArtifactViewDestroyed runs. The local reference still names the object to destroy.
  ArtifactBehavior = {};
  engine::Object::Destroy(view);
  if (ClientStateBehaviour* hub = Hub()) hub->Presentation().Board().ArtifactViewDestroyed(LivingID());
}

engine::Ref<AgentProxy> ClientArtifact::Proxy() const {
  return ArtifactBehavior ? ArtifactBehavior->Proxy : engine::Ref<AgentProxy>();
}

engine::Routine ClientArtifact::RunBehaviourTree(std::string trigger) {
  // Without a view Proxy() is empty, and that null is passed on for ClientProxy to deal with;
  // there is no test here.
  return ClientProxy::RunTrigger(engine::Ref<ClientProxy>(Proxy().get()), ClientProxy::GraphTypeOf(trigger),
                                 "Null Trigger Received for card {0}");
}

engine::Routine ClientArtifact::RunBehaviourTreeOfType(const std::type_info& triggerType) {
  return ClientProxy::RunGraphsOfType(engine::Ref<ClientProxy>(Proxy().get()),
                                      engine::TypeRegistry::find(std::type_index(triggerType)));
}

engine::Ref<platform::graph::Blackboard> ClientArtifact::Blackboard() const {
  engine::Ref<AgentProxy> proxy = Proxy();
  return engine::Ref<platform::graph::Blackboard>(proxy ? proxy->Blackboard() : nullptr);
}

std::string ClientArtifact::ToString() const {
  using A = std::vector<std::shared_ptr<AbstractAttribute>>;
  // Takes the base class's owner instead of this class's Player(), which throws for an owner that
  // is not a client player; the text can so be made for such an artifact too.
  const NetPlayer* owner = NetArtifact::Player();
  engine::Ref<AgentProxy> proxy = Proxy();
  const ClientStateBehaviour* hub = _clientState.get();
  A attributes{
      std::make_shared<Attribute<int32_t>>("LivingID", LivingID()),
      std::make_shared<Attribute<std::string>>("Definition", Definition()),
      std::make_shared<Attribute<std::optional<int32_t>>>(
          "Player", owner ? std::optional<int32_t>(owner->LivingID()) : std::nullopt),
      std::make_shared<Attribute<std::string>>("GameObject",
                                               proxy ? proxy->gameObject().name() : std::string("N/A")),
      std::make_shared<Attribute<int32_t>>("Health", Health()),
      std::make_shared<Attribute<int32_t>>("Max Health", MaxHealth()),
      std::make_shared<Attribute<int32_t>>("Damage Taken", _damageTaken),
      std::make_shared<Attribute<int32_t>>("Last Turn Activated", LastTurnActivated),
      std::make_shared<Attribute<bool>>("Can Activate", hub && CanActivate(hub->NetState())),
      std::make_shared<Attribute<std::shared_ptr<Corvane::BBVariables>>>("BBVariables", BBVariables),
  };
  return JsonAttributes(attributes);
}

}  // namespace Corvane
