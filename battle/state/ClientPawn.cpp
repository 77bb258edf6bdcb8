/*
 * Drives a pawn's scene side from its battle state: building the view, showing stat changes,
 * running graphs, transforming, moving to attack and being torn down. CreatePawn stores the hub
 * and builds the root, with the view and graph proxy beneath it; methods that need the hub or the
 * view check for it first. Stat writes do not touch the view at once but start routines that
 * compare with the last shown value at the end of the frame. Removal goes in stages: the lists
 * first, then the view, then the root with its proxy at a FinishedProcessing report.
 */
#include "battle/state/ClientPawn.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <typeindex>

#include "battle/graphs/ActionUtilities.h"
#include "battle/graphs/CardBehaviourTree.h"
#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/triggers/TriggerTypes.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/BBVariables.h"
#include "battle/state/BoardObjectSupport.h"
#include "battle/state/ClientCard.h"
#include "battle/state/ClientPlayer.h"
#include "battle/state/IPawnDefaultGraphs.h"
#include "battle/state/KeywordExtensions.h"
#include "common/DynamicRef.h"
#include "common/GameConstants.h"
#include "common/GraphNames.h"
#include "common/Log.h"
#include "engine/ComponentOps.h"
#include "engine/Transform.h"
#include "engine/TypeInfo.h"
#include "engine/routine/Waits.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {

using Board = IBattleBoardView;

// The difference of two stats without overflow, held to the int range.
int32_t ClampedDelta(int32_t now, int32_t before) {
  // Widened first, since 2147483647 - (-1) does not fit in 32 bits; that case is held at
  // 2147483647.
  const int64_t d = static_cast<int64_t>(now) - before;
  return static_cast<int32_t>(std::clamp<int64_t>(d, INT32_MIN, INT32_MAX));
}

}  // namespace

ClientPlayer* ClientPawn::Player() const {
  return BoardObjectSupport::ClientOwner(NetPawn::Player(), "pawn", LivingID());
}

// ---- stats ----

void ClientPawn::SetCanonHealth(int32_t v) {
  NetPawn::SetCanonHealth(v);
  UpdateHealthVisually(true);
}

void ClientPawn::SetHealth(int32_t v) {
  NetPawn::SetHealth(v);
  UpdateHealthVisually(true);
}

void ClientPawn::SetCanonPower(int32_t v) {
  NetPawn::SetCanonPower(v);
  UpdatePowerVisually(true);
}

// Both stats are checked again because a map can carry stat buffs, which SetStatBuffs keeps there.
void ClientPawn::SetBBVariables(std::shared_ptr<Corvane::BBVariables> map) {
  BBVariables = std::move(map);
  UpdateHealthVisually(true);
  UpdatePowerVisually(true);
}

void ClientPawn::SetStatBuffs(const std::vector<StatBuff>& statBuffs) {
  // A map is made when there is none, because the buffs live in it and both update routines end
  // without one.
  if (!BBVariables) BBVariables = std::make_shared<Corvane::BBVariables>();
  BuffListRef<StatBuff> list = std::make_shared<BuffList<StatBuff>>();
  for (const StatBuff& b : statBuffs) list->push_back(std::make_shared<StatBuff>(b));
  // Replaces the whole list instead of adding to it, so an empty input stores an empty list and
  // drops the earlier buffs.
  BBVariables->SetValue(SharedConstants::StatBuffs, list);
  UpdateHealthVisually(true);
  UpdatePowerVisually(true);
}

void ClientPawn::UpdateHealthVisually(bool showPopups) {
  if (PawnBehavior) PawnBehavior->StartCoroutine(HealthUpdateRoutine(showPopups));
}

void ClientPawn::UpdatePowerVisually(bool showPopups) {
  if (PawnBehavior) PawnBehavior->StartCoroutine(PowerUpdateRoutine(showPopups));
}

// Reports the difference from the last shown value, not one change per write. If 5 is shown and
// health falls to 4 and then 2 in one frame, the first routine to run reports -3 and records 2;
// the second finds 0 and ends.
engine::Routine ClientPawn::HealthUpdateRoutine(bool showPopups) {
  std::shared_ptr<NetObject> keep = shared_from_this();
  co_await engine::EndOfFrame{};
  if (!PawnBehavior || !BBVariables) co_return;
  // The first run has no shown value yet and measures from the canon value: canon 5 and health 3
  // give -2.
  const int32_t shown = _healthSet ? _lastHealthShown : CanonHealth();
  const int32_t delta = ClampedDelta(Health(), shown);
  _lastHealthShown = Health();
  // The first run also sets the text and reports the change even when the delta is 0; later runs
  // stop on 0.
  if (!_healthSet) {
    if (ClientStateBehaviour* hub = Hub()) hub->Presentation().Board().UpdatePawnStatText(LivingID());
    _healthSet = true;
  } else if (delta == 0) {
    co_return;
  }
  OnHealthVariableChange(delta, Health(), BaseMaxHealth(), showPopups);
}

engine::Routine ClientPawn::PowerUpdateRoutine(bool showPopups) {
  std::shared_ptr<NetObject> keep = shared_from_this();
  co_await engine::EndOfFrame{};
  if (!PawnBehavior || !BBVariables) co_return;
  const int32_t shown = _powerSet ? _lastPowerShown : CanonPower();
  const int32_t delta = ClampedDelta(Power(), shown);
  _lastPowerShown = Power();
  if (!_powerSet) {
    if (ClientStateBehaviour* hub = Hub()) hub->Presentation().Board().UpdatePawnStatText(LivingID());
    _powerSet = true;
  } else if (delta == 0) {
    co_return;
  }
  OnPowerVariableChange(delta, Power(), BasePower(), showPopups);
}

// ---- creation ----

engine::Routine ClientPawn::CreatePawn(int32_t playerLivingID, engine::Ref<ClientStateBehaviour> state,
                                       std::shared_ptr<ClientCard> card, bool isPerformingUndead) {
  std::shared_ptr<NetObject> keep = shared_from_this();
  if (!state) throw std::logic_error("A pawn is created without a battle hub");
  _clientState = state;
  Board& board = state->Presentation().Board();

  // 1-2: placed at its slot, or flying in from the card's detail view.
  bool spawnAtBoard = !card;
  // A pawn without a card starts at its slot. One with a card flies in from it unless the map asks
  // for the slot.
  if (card && BBVariables && BBVariables->ContainsKey("SpawnAtBoardPosition"))
    spawnAtBoard = BBVariables->GetValue<bool>("SpawnAtBoardPosition");
  engine::Vector3 spawnPoint = board.BoardWorldPosition(playerLivingID, FieldIndex, isPerformingUndead);
  if (!spawnAtBoard) {
    if (std::optional<engine::Vector3> c = board.CardDetailPosition(card->LivingID())) {
      const engine::Vector3 cam = board.MainCameraPosition();
      const float y = board.BoardWorldPosition(playerLivingID, FieldIndex, false).y;
      // k stretches the camera-to-card offset until it reaches board height: with the camera at
      // height 10, the card at 5 and the board at 0, k is 2, so an offset of 1.5 along x becomes
      // 3.
      const float k = (cam.y - y) / (cam.y - c->y);
      // A card at the camera's own height divides by zero; the slot position is then kept.
      if (std::isfinite(k)) spawnPoint = {-(cam.x - c->x) * k, y, -(cam.z - c->z) * k};
    }
  }

  // 3: a fresh root at the owner's pawn row.
  if (RootObject) engine::Object::Destroy(RootObject);
  RootObject = engine::GameObject::Create(Definition());
  RootObject->transform().SetPositionAndRotation(board.PawnRowPosition(playerLivingID),
                                                 board.PawnRowRotation(playerLivingID));

  // 4: the card object.
  BoundCard = BoardObjectSupport::CardIdOf(BBVariables.get());
  if (!BoundCard.empty()) {
    engine::Routine load = board.LoadCardObject(BoundCard);
    co_await load;
    // The root can be destroyed while the card object loads, and the steps below build under it.
    if (!RootObject || !state) co_return;
  }

  // 5-6: the view, under the inactive root.
  RootObject->SetActive(false);
  engine::Ref<engine::GameObject> view = engine::GameObject::Create("Pawn " + std::to_string(LivingID()));
  view->transform().SetParent(&RootObject->transform());
  view->transform().SetPositionAndRotation(spawnPoint, engine::Quaternion::identity());
  PawnBehavior = view->AddComponent<PawnBoardView>();
  board.PawnViewCreated(LivingID(), spawnPoint);

  // 7: the graph proxy.
  if (ProxyObject) engine::Object::Destroy(engine::Ref<engine::GameObject>(&ProxyObject->gameObject()));
  ProxyObject = board.CreatePawnProxy(Definition(), RootObject->transform());
  if (ProxyObject) ProxyObject->Initialize(std::dynamic_pointer_cast<IPlayable>(keep));
  // The server marks a legendary pawn in its variables, as on a transform.
  if (bool legendary = false;
      ProxyObject && BBVariables && BBVariables->TryGetValue("IsLegendary", legendary))
    ProxyObject->Legendary = legendary;

  // 8-9.
  engine::Routine details = SetPawnDetails(!spawnAtBoard);
  co_await details;
  if (!RootObject) co_return;
  RootObject->SetActive(true);
  board.PawnSpawnLookAt(LivingID());
  std::shared_ptr<ClientPlayer> owner;
  if (state->NetState().TryFindNetObject<ClientPlayer>(playerLivingID, owner)) {
    auto self = std::static_pointer_cast<ClientPawn>(keep);
    const auto& ground = owner->PawnGround;
    if (std::find(ground.begin(), ground.end(), self) == ground.end())
      owner->AddPawnToGround(self, FieldIndex);
  }
  _removed = false;
}

engine::Routine ClientPawn::SetPawnDetails(bool playSpawnAnimation) {
  ClientStateBehaviour* hub = Hub();
  if (!hub) co_return;
  Board& board = hub->Presentation().Board();
  board.InitializePawnView(*this);
  if (playSpawnAnimation) {
    const float stiffness = board.CardStiffness();
    Tolvar::Log::Assert(stiffness > 0.0f, "The card tuning's stiffness must be positive");
    // The length is the period of a unit-mass spring, 2 pi * sqrt(1 / stiffness): a stiffness of
    // 100 gives about 0.63. Tested again after the assertion so that zero never reaches the
    // division.
    if (stiffness > 0.0f) board.PlayPawnSpawnScale(LivingID(), TwoPi * std::sqrt(1.0f / stiffness));
  }
  Tolvar::Log::Assert(!BoundCard.empty(), "Attempted to detail a pawn without a bound card, No!");
  const std::string variant = BoardObjectSupport::VariantIdOf(BBVariables.get());
  board.SetPawnPortrait(LivingID(), variant, variant == "Foil");
  co_return;
}

// ---- graphs ----

engine::Routine ClientPawn::RunBehaviourTree(std::string trigger) {
  const engine::TypeInfo* type = ClientProxy::GraphTypeOf(trigger);
  Tolvar::Log::Assert(type != nullptr, "Graph Not supported by pawn");
  return AddDefaultsAndRunGraph(type, false, std::move(trigger));
}

engine::Routine ClientPawn::RunBehaviourTreeOfType(const std::type_info& triggerType) {
  return AddDefaultsAndRunGraph(engine::TypeRegistry::find(std::type_index(triggerType)), true, {});
}

// Makes sure the proxy has a graph owner for a default trigger before running the graphs of that
// type. The two callers identify a trigger differently: the typed form matches the type's name
// against the table's values, while the named form looks the trigger up among its keys.
engine::Routine ClientPawn::AddDefaultsAndRunGraph(const engine::TypeInfo* type, bool typed,
                                                   std::string trigger) {
  std::shared_ptr<NetObject> keep = shared_from_this();
  engine::Ref<AgentProxy> proxy = ProxyObject;
  if (!proxy || !type) co_return;
  // Only the exact type is compared, so an owner that holds no graph counts as present too.
  const bool present = std::any_of(proxy->Graphs.begin(), proxy->Graphs.end(),
                                   [type](const auto& owner) { return owner && &owner->type() == type; });
  if (!present) {
    const auto& defaults = GameConstants::ClientDefaultTriggerGraphs;
    bool isDefault = false;
    // The typed form gives the new owner the pawn container's default graph;
    // the named form adds an owner without a graph, so that run plays nothing.
    std::optional<const engine::Object*> graph;
    if (typed) {
      isDefault = std::any_of(defaults.begin(), defaults.end(),
                              [type](const auto& entry) { return entry.second == type->name; });
      if (isDefault) {
        trigger = type->name;
        const std::shared_ptr<IPawnDefaultGraphs> table = DynamicRef<>::FindShared<IPawnDefaultGraphs>();
        if (table) graph = table->DefaultGraph(type->name);
        Tolvar::Log::Assert(graph.has_value(), "Unsupported graph for Pawn");
      }
    } else {
      isDefault = defaults.contains(trigger);
    }
    if (isDefault) {
      if (CardBehaviourTree* added = ClientProxy::AddGraphOwner(proxy->gameObject(), trigger)) {
        // A type the table holds without a graph leaves the owner empty.
        if (graph && *graph) BoardObjectSupport::GiveGraphAsset(*added, *graph, "The pawn's");
        proxy->Graphs.emplace_back(added);
      }
    }
  }
  engine::Routine run = ClientProxy::RunGraphsOfType(engine::Ref<ClientProxy>(proxy.get()), type);
  co_await run;
}

bool ClientPawn::ContainsBehaviourTree(const std::type_info& triggerType) const {
  if (!ProxyObject) return false;
  const engine::TypeInfo* type = engine::TypeRegistry::find(std::type_index(triggerType));
  // Reads the components on the proxy's object rather than its Graphs list. A type the registry
  // does not know matches no owner, so the answer is false.
  std::vector<engine::Ref<CardBehaviourTree>> owners =
      ProxyObject->gameObject().GetComponents<CardBehaviourTree>();
  return std::any_of(owners.begin(), owners.end(), [type](const auto& o) { return o && &o->type() == type; });
}

engine::Ref<platform::graph::Blackboard> ClientPawn::Blackboard() const {
  return engine::Ref<platform::graph::Blackboard>(ProxyObject ? ProxyObject->Blackboard() : nullptr);
}

// ---- transformation ----

engine::Routine ClientPawn::TransformPawn(std::shared_ptr<Corvane::BBVariables> bbVariables,
                                          std::string definition, int32_t health, int32_t power) {
  std::shared_ptr<NetObject> keep = shared_from_this();
  SetDefinition(definition);
  UpdateStatsForTransformation(power, health, health, bbVariables);
  // Runs after the stats call, which is what puts the new map in BBVariables; any earlier, the
  // blackboard would receive the old one.
  if (engine::Ref<platform::graph::Blackboard> bb = Blackboard())
    ActionUtilities::SetBlackboardVal(*bb, BBVariables);
  if (ProxyObject) {
    // Starts at false so that a map without the key clears the flag left from before; CreatePawn
    // leaves the flag alone in that case.
    bool legendary = false;
    if (BBVariables) BBVariables->TryGetValue("IsLegendary", legendary);
    ProxyObject->Legendary = legendary;
  }
  ClientStateBehaviour* hub = Hub();
  if (!hub) co_return;
  BoundCard = BoardObjectSupport::CardIdOf(BBVariables.get());
  if (!BoundCard.empty()) {
    engine::Routine load = hub->Presentation().Board().LoadCardObject(BoundCard);
    co_await load;
    if (!Hub()) co_return;
  }
  engine::Routine visuals = hub->Presentation().Board().TransformPawnView(*this, definition);
  co_await visuals;
  if (ClientStateBehaviour* after = Hub())
    after->Presentation().Board().AddPawnSoundBanks(LivingID(), BoundCard);
}

void ClientPawn::UpdateStatsForTransformation(int32_t power, int32_t health, int32_t maxHealth,
                                              std::shared_ptr<Corvane::BBVariables> bbVariables) {
  // The base setters and the direct map write bypass this class's own setters, which would start
  // updates with popups on. The first routine to run in a frame reports the whole change, so such
  // an update would show popups for the transformation.
  NetPawn::SetCanonHealth(maxHealth);
  NetPawn::SetCanonPower(power);
  NetPawn::SetHealth(health);
  BBVariables = std::move(bbVariables);
  UpdateHealthVisually(false);
  UpdatePowerVisually(false);
}

// ---- attack ----

void ClientPawn::HandleAttackToggle(bool isAttacking, bool UpdateForOwner, bool forceAttackPosition) {
  ClientStateBehaviour* hub = Hub();
  if (!PawnBehavior || !hub) return;
  Board& board = hub->Presentation().Board();
  const int32_t id = LivingID();
  if (forceAttackPosition) board.PawnAttackStance(id);
  // The proxy's owner id is preferred, then the player's; -1 when neither is there.
  const int32_t ownerId =
      ProxyObject ? ProxyObject->PlayerLivingID() : (Player() ? Player()->LivingID() : -1);
  const bool ownerIsLocal = hub->LocalPlayer() && hub->LocalPlayer()->LivingID() == ownerId;
  if (!ownerIsLocal || forceAttackPosition) {
    // An older move may still be waiting for its animator state. Left running, it could show the
    // activate chevron after the pawn has been told to stand down.
    if (_attackMovementRoutine.running()) PawnBehavior->StopCoroutine(_attackMovementRoutine);
    _attackMovementRoutine =
        PawnBehavior->StartCoroutine(MoveToAttackPosition(isAttacking, forceAttackPosition));
    // Setting the flag here makes the branch below skip, since that runs only when the flag
    // differs; MoveToAttackPosition updates the attacker list for this case.
    if (PawnBehavior) PawnBehavior->SelectedToAttack = isAttacking;
  }
  if (PawnBehavior && PawnBehavior->SelectedToAttack != isAttacking && UpdateForOwner) {
    board.PawnToggleAttack(id, isAttacking);
    if (ClientPlayer* owner = Player()) {
      auto self = std::static_pointer_cast<NetPawn>(std::static_pointer_cast<ClientPawn>(shared_from_this()));
      if (isAttacking)
        owner->AttackingPawns.insert(self);
      else
        owner->AttackingPawns.erase(self);
    }
    board.PawnAnimatorBool(id, "IsLocal", true);
    board.PawnAnimatorTrigger(id, isAttacking ? "Excited" : "CalmDown");
    hub->Presentation().Heroes().TriggerReaction(isAttacking ? "AssignedAttacker" : "UnassignedAttacker");
    PawnBehavior->SelectedToAttack = isAttacking;
    board.PawnSnapBack(id);
  }
  if (ClientPlayer* owner = Player(); owner && !(hub->LocalPlayer() && hub->LocalPlayer().get() == owner))
    BoardObjectSupport::ReportAttackers(*hub, *owner);
}

engine::Routine ClientPawn::MoveToAttackPosition(bool isAttacking, bool forceAttackPosition) {
  std::shared_ptr<NetObject> keep = shared_from_this();
  ClientStateBehaviour* hub = Hub();
  if (!hub) co_return;
  Board& board = hub->Presentation().Board();
  const int32_t id = LivingID();
  hub->Presentation().Heroes().TriggerReaction(isAttacking ? "OpponentAssignedAttacker"
                                                           : "OpponentUnassignedAttacker");
  board.PawnAnimatorBool(id, "IsLocal", false);
  // Both triggers are cleared so that one left from an earlier toggle does not fire beside the one
  // set below.
  board.PawnAnimatorResetTrigger(id, "CalmDown");
  board.PawnAnimatorResetTrigger(id, "Excited");
  auto self = std::static_pointer_cast<NetPawn>(std::static_pointer_cast<ClientPawn>(keep));
  if (isAttacking) {
    if (ClientPlayer* owner = Player()) {
      // Joins the list before the animation wait, so the attackers are up to date even if the move
      // is stopped midway.
      owner->AttackingPawns.insert(self);
      BoardObjectSupport::ReportAttackers(*hub, *owner);
    }
    // A forced move gets its stance from HandleAttackToggle instead, yet still waits for the state
    // before the chevron.
    if (!forceAttackPosition) board.PawnAnimatorTrigger(id, "Excited");
    engine::Routine played = board.WaitForPawnAnimatorState(id, "Pawn_Excited_Remote");
    co_await played;
    if (ClientStateBehaviour* after = Hub())
      after->Presentation().Board().ShowPawnChevron(id, GameConstants::ChevronType::AttackPositionActivate);
  } else {
    board.ShowPawnChevron(id, GameConstants::ChevronType::AttackPositionDeactivate);
    board.PawnAnimatorTrigger(id, "CalmDown");
    if (ClientPlayer* owner = Player()) {
      owner->AttackingPawns.erase(self);
      BoardObjectSupport::ReportAttackers(*hub, *owner);
    }
  }
  _attackMovementRoutine = {};
}

// Takes the same two steps as UpdateZones, on the given state. Unlike RemovePawn it neither marks
// the pawn as removed nor starts tearing down the view.
void ClientPawn::OnSwitchOwnership(const NetGameState& state) {
  RemoveFromLists(state);
  OnDestroyPawn(*this, true);
}

void ClientPawn::PlayFizzleEffects() {
  if (ClientStateBehaviour* hub = Hub(); hub && PawnBehavior)
    hub->Presentation().Board().PlayFizzle("Pawn", LivingID());
}

// ---- death and removal ----

engine::Routine ClientPawn::DestroyPawnRoutine(bool updatePositions) {
  std::shared_ptr<NetObject> keep = shared_from_this();
  ClientStateBehaviour* hub = Hub();
  if (!hub) co_return;
  Board& board = hub->Presentation().Board();
  if (PawnBehavior) PawnBehavior->IsPawnDying = true;
  board.PawnDying(LivingID());
  const bool local = hub->LocalPlayer() && Player() == hub->LocalPlayer().get();
  hub->Presentation().Heroes().TriggerReaction(local ? "CreatureKO" : "OPPCreatureKO");
  if (BBVariables && KeywordExtensions::HasKeyword(*BBVariables, SharedConstants::KeyWords::Finale))
    board.RunStatusIconActivateVFX(*this, SharedConstants::KeyWords::Finale);
  board.DisablePawnStatusIcons(LivingID());
  // Awaited before the removal, so that the pawn has not yet been taken off its lists or had its
  // view torn down by it while the dying graphs run.
  engine::Routine dying = RunBehaviourTree<OnPawnDyingBehaviour>();
  co_await dying;
  if (!Hub()) co_return;
  BoardObjectSupport::AddCardToGraveyard(*this, hub->NetState());
  engine::Routine removal = RemovePawn(updatePositions);
  co_await removal;
  if (ClientStateBehaviour* after = Hub()) after->Presentation().Board().UpdatePassButton();
}

// Does its work at once, when called, and hands back an empty routine. The view's teardown runs as
// a separate coroutine, so awaiting this does not wait for it.
engine::Routine ClientPawn::RemovePawn(bool updatePositions) {
  ClientStateBehaviour* hub = Hub();
  if (!hub) return {};
  _removed = true;
  UpdateZones(updatePositions);
  if (PawnBehavior) PawnBehavior->StartCoroutine(UnparentAllVFX());
  hub->Presentation().Board().ForgetModifiedPawnDescription(LivingID());
  return {};
}

void ClientPawn::UpdateZones(bool updatePositions) {
  ClientStateBehaviour* hub = Hub();
  if (!hub) return;
  RemoveFromLists(hub->NetState());
  OnDestroyPawn(*this, updatePositions);
}

engine::Routine ClientPawn::UnparentAllVFX() {
  std::shared_ptr<NetObject> keep = shared_from_this();
  ClientStateBehaviour* hub = Hub();
  if (!hub) co_return;
  // Effects are detached before the view is destroyed so that they do not go with it.
  engine::Routine detach = hub->Presentation().Board().DetachPawnEffects(LivingID());
  co_await detach;
  hub = Hub();
  if (!hub) co_return;
  if (!_destroyRootToken) {
    // The handler holds the pawn weakly, so a pending report does not keep it alive, and a pawn
    // gone by then is skipped.
    std::weak_ptr<NetObject> weak = keep;
    _destroyRootToken = hub->Link().FinishedProcessingEvent.Add([weak]() {
      if (auto pawn = std::static_pointer_cast<ClientPawn>(weak.lock())) pawn->DestroyRoot();
    });
  }
  // Last step, because RemovePawn started this routine on the view's own behaviour. The root stays
  // until the report, which keeps the graph proxy beneath it for messages still being processed.
  DestroyViewObject();
}

void ClientPawn::DestroyViewObject() {
  if (!PawnBehavior) return;
  engine::Ref<engine::GameObject> view(&PawnBehavior->gameObject());
  // Cleared before the object is destroyed: a second call then stops at the guard above, and stat
  // routines still waiting for the frame's end find no view and quit.
  PawnBehavior = {};
  engine::Object::Destroy(view);
  if (ClientStateBehaviour* hub = Hub()) hub->Presentation().Board().PawnViewDestroyed(LivingID());
}

void ClientPawn::DestroyRoot() {
  if (RootObject) engine::Object::Destroy(RootObject);
  RootObject = {};
  ProxyObject = {};
  // One report is enough: the handler removes itself, and the emptied token lets a pawn created
  // again register for its next removal.
  if (ClientStateBehaviour* hub = Hub()) hub->Link().FinishedProcessingEvent.Remove(_destroyRootToken);
  _destroyRootToken = {};
}

// ---- debug text ----

std::string ClientPawn::ToString() const {
  using A = std::vector<std::shared_ptr<AbstractAttribute>>;
  ClientPlayer* owner = nullptr;
  // Player() may throw std::logic_error; the text then carries an empty player id instead of
  // failing.
  try {
    owner = Player();
  } catch (const std::logic_error&) {
  }
  const ClientStateBehaviour* hub = _clientState.get();
  // Both answers need the hub's state, so without a hub they print false.
  const bool canAttack = hub && CanAttack(hub->NetState());
  const bool canBlock = hub && CanBlock(hub->NetState());
  // TurnSpawned is read only when its key is in the map and prints 0 otherwise; a pawn without a
  // proxy prints "N/A" as its object.
  A attributes{
      std::make_shared<Attribute<int32_t>>("LivingID", LivingID()),
      std::make_shared<Attribute<std::string>>("Definition", Definition()),
      std::make_shared<Attribute<std::optional<int32_t>>>(
          "Player", owner ? std::optional<int32_t>(owner->LivingID()) : std::nullopt),
      std::make_shared<Attribute<std::string>>(
          "GameObject", ProxyObject ? ProxyObject->gameObject().name() : std::string("N/A")),
      std::make_shared<Attribute<int32_t>>("MaxHealth", MaxHealth()),
      std::make_shared<Attribute<int32_t>>("Health", Health()),
      std::make_shared<Attribute<int32_t>>("Power", Power()),
      std::make_shared<Attribute<int32_t>>("Damage Taken", _damageTaken),
      std::make_shared<Attribute<int32_t>>("FieldIndex", FieldIndex),
      std::make_shared<Attribute<int32_t>>("Marks", Marks()),
      std::make_shared<Attribute<int32_t>>(
          "TurnSpawned", BBVariables && BBVariables->ContainsKey("TurnSpawned") ? TurnSpawned() : 0),
      std::make_shared<Attribute<bool>>("CanAttack", canAttack),
      std::make_shared<Attribute<bool>>("CanBlock", canBlock),
      std::make_shared<Attribute<std::shared_ptr<Corvane::BBVariables>>>("BBVariables", BBVariables),
  };
  return JsonAttributes(attributes);
}

}  // namespace Corvane
