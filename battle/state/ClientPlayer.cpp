/*
 * Holds a battle player's client-side state and turns changes to it into events and hero
 * presentation calls. UpdatePlayer is the guarded way in: it checks the serial number, replaces
 * the variable map and writes it to the hero's blackboard, then sets mana, health and the defeat
 * mark, and last refreshes the power widget, which reads that blackboard. Two links may be absent:
 * the hub, through which presentation is reached, and the hero's graph proxy, which supplies the
 * blackboard and the graphs. Methods test the link they need and skip the work or return an empty
 * value without it. A trigger run uses both: it may add a default graph, announces the run, then
 * plays the proxy's graphs.
 */
#include "battle/state/ClientPlayer.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

#include <boost/describe/enum_from_string.hpp>

#include "battle/graphs/ActionUtilities.h"
#include "battle/graphs/CardBehaviourTree.h"
#include "battle/graphs/WayriderProxy.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/state/BoardObjectSupport.h"
#include "battle/state/ClientArtifact.h"
#include "battle/state/ClientLand.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/IHeroDefaultGraphs.h"
#include "common/DynamicRef.h"
#include "common/GameConstants.h"
#include "common/GraphNames.h"
#include "common/Log.h"
#include "engine/TypeInfo.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {

ClientPlayer::ClientPlayer() {
  // The base's construction made a plain pool: its InitMana ran before this
  // kind existed.
  InitMana();
}

// Mana() casts the pool to ClientMana with an unchecked static_cast, so the object stored here
// must be a ClientMana. Calling this again replaces the pool together with its amounts.
void ClientPlayer::InitMana() { _mana = std::make_unique<ClientMana>(); }

// The kept step starts at -1. Serials 3, 6, 4 are taken, taken and refused, while 5, 5 is taken
// twice because an equal serial is not below the kept one.
bool ClientPlayer::TrySyncStep(int32_t serialNumber) {
  // Zero passes without touching the kept step, so after 5, 0 a serial of 4 is still refused.
  if (serialNumber == 0) return true;
  if (serialNumber < _currentSyncStep) return false;
  _currentSyncStep = serialNumber;
  return true;
}

void ClientPlayer::UpdatePlayer(int32_t serialNumber, std::shared_ptr<Corvane::BBVariables> variables,
                                int32_t mana, int32_t temporaryMana, int32_t reservedMana, int32_t maxMana,
                                int32_t health, bool markedForDefeat) {
  // The check comes before the first write, so a refused update leaves no part of itself behind.
  if (!TrySyncStep(serialNumber)) return;
  // The pointer is taken over, not the contents: entries of the previous map are not merged in,
  // and other holders of the new map share it with this player.
  BBVariables = std::move(variables);
  // Without a hero proxy there is no blackboard to fill; the map is still kept and the rest of the
  // update goes on.
  if (engine::Ref<platform::graph::Blackboard> bb = Blackboard())
    ActionUtilities::SetBlackboardVal(*bb, BBVariables);
  Mana().SetMax(maxMana);
  Mana().SetStandard(mana);
  Mana().SetTemporary(temporaryMana);
  Mana().SetReserved(reservedMana);
  SetHealth(health);
  SetMarkedForDefeat(markedForDefeat);
  // Must follow the blackboard write above, because the widget's number is read from there and
  // would otherwise be the previous one.
  UpdateAuraUI();
}

void ClientPlayer::SetHealth(int32_t v) {
  const int32_t old = NetPlayer::Health();
  // The flag decides what counts as the first setting, not the old value: a fresh player going
  // from 25 to 20 raises nothing. Setting an unchanged value is silent too.
  if (v == old || !_healthInit) {
    _healthInit = true;
    NetPlayer::SetHealth(v);
    return;
  }
  // Stored before the reaction and the event, so a listener that asks for Health() gets the new
  // value.
  NetPlayer::SetHealth(v);
  // Widened before subtracting, since the difference of two int32 values can need 33 bits.
  const int64_t change = static_cast<int64_t>(v) - old;
  if (ClientStateBehaviour* state = _clientState.get()) {
    // Sides are compared by living id rather than by pointer, so another object carrying the local
    // player's id also reacts as the local one.
    const bool local = state->LocalPlayer() && state->LocalPlayer()->LivingID() == LivingID();
    IHeroViews& heroes = state->Presentation().Heroes();
    if (change < 0) {
      // The comparison is strict: with a setting of 3, a drop from 20 to 17 is a small hit and one
      // to 16 is a big hit.
      const bool big = -change > state->UIPrefs().BigPlayPlayerDamageRecieved;
      if (local)
        heroes.TriggerReaction(big ? "WayriderBigHit" : "WayriderSmallHit");
      else
        heroes.TriggerReaction(big ? "OPPBigHit" : "OPPSmallHit");
    } else {
      // An equal value has already returned above, so this branch is a real gain.
      heroes.TriggerReaction(local ? "HealthReceived" : "OpponentHealthReceived");
    }
  }
  // A change past the int32 range is clamped rather than wrapped.
  OnHealthChanged(static_cast<int32_t>(std::clamp<int64_t>(change, INT32_MIN, INT32_MAX)));
}

void ClientPlayer::SetDisplayName(std::string v) {
  NetPlayer::SetDisplayName(std::move(v));
  // The flags are read at this moment, so they have to be set before the name for listeners to get
  // them. The event is raised even when the name is the same as before.
  OnSetDisplayName(DisplayName(), IsDeveloper(), IsBetaUser());
}

void ClientPlayer::SetTeamBadgeID(std::string v) {
  NetPlayer::SetTeamBadgeID(std::move(v));
  OnSetTeamBadgeId(TeamBadgeID());
}

std::optional<int32_t> ClientPlayer::GetAuraUIValue() const {
  engine::Ref<platform::graph::Blackboard> bb = Blackboard();
  if (!bb) return std::nullopt;
  // The lookup takes two steps: if this variable holds "Charges" and "Charges" holds 4, the result
  // is 4. A missing variable at either step gives no value.
  const std::string* name = bb->GetValue<std::string>("AuraUIAutoUpdateVar");
  if (!name) return std::nullopt;
  const int32_t* value = bb->GetValue<int32_t>(*name);
  if (!value) return std::nullopt;
  return *value;
}

void ClientPlayer::UpdateAuraUI() {
  ClientStateBehaviour* state = _clientState.get();
  const std::optional<int32_t> value = GetAuraUIValue();
  if (!state || !value) return;
  IHeroViews& heroes = state->Presentation().Heroes();
  if (heroes.HasAuraWidget(LivingID())) heroes.ShowAuraValue(LivingID(), *value);
}

std::optional<SharedConstants::AuraUIType> ClientPlayer::GetAuraUIType() const {
  SharedConstants::AuraUIType type{};
  // The definition has to match an enumerator's name exactly; anything else means a hero without a
  // power widget.
  if (!boost::describe::enum_from_string(Definition().c_str(), type)) return std::nullopt;
  return type;
}

void ClientPlayer::UpdatePlayerAuraPlayability(bool canAuraBePlayed) {
  // Stored ahead of the early returns, so CanPlayAura sees the permission even when there is no
  // hub or no widget to update.
  SetCanAuraBePlayed(canAuraBePlayed);
  if (!BBVariables || !BBVariables->ContainsKey(SharedConstants::AuraUITypeString)) return;
  ClientStateBehaviour* state = _clientState.get();
  if (!state) return;
  IHeroViews& heroes = state->Presentation().Heroes();
  heroes.UpdateAuraDisplay(LivingID(), ShouldDisplayAuraObject);
  // Asked after the display update, so the answer reflects what that call left on the board.
  if (!heroes.HasAuraWidget(LivingID())) return;
  const bool local = state->LocalPlayer() && state->LocalPlayer()->LivingID() == LivingID();
  // The opponent's widget is set unusable whatever the permission. IsCurrentPlayer is a plain
  // field, so a change of turn reaches the widget with the next call of this method.
  heroes.SetAuraUsable(LivingID(), canAuraBePlayed && local && IsCurrentPlayer);
}

bool ClientPlayer::CanPlayAura() const {
  return AuraType() != SharedConstants::WayriderAuraType::Passive && CanAuraBePlayed();
}

void ClientPlayer::AddPawnToGround(const std::shared_ptr<ClientPawn>& pawn, int32_t index) {
  if (!pawn) throw std::invalid_argument("No pawn to add to the ground");
  PawnGround.push_back(pawn);
  // The slot goes to the listeners and is not kept here: 51 at slot 3 followed by 52 at slot 0
  // leaves the ground as 51, 52.
  OnAddPawn(*pawn, index);
}

void ClientPlayer::AddArtifactToGround(const std::shared_ptr<ClientArtifact>& artifact) {
  if (!artifact) throw std::invalid_argument("No artifact to add to the ground");
  ArtifactGround.push_back(artifact);
  OnAddArtifact(*artifact);
}

engine::Vector3 ClientPlayer::GetBoardPosition(int32_t index) const {
  ClientStateBehaviour* state = _clientState.get();
  return state ? state->Presentation().Board().PawnSlotPosition(LivingID(), index, false, false)
               : engine::Vector3{};
}

engine::Vector3 ClientPlayer::GetBoardWorldPosition(int32_t index, bool isPerformingUndead) const {
  ClientStateBehaviour* state = _clientState.get();
  return state ? state->Presentation().Board().PawnSlotPosition(LivingID(), index, true, isPerformingUndead)
               : engine::Vector3{};
}

std::optional<int32_t> ClientPlayer::HasArtifact(const std::string& artifactDef) const {
  // Ground order decides between several artifacts of one definition. Callers test the optional
  // itself, since its value is an id and not a yes or no.
  for (const auto& artifact : ArtifactGround)
    if (artifact && artifact->Definition() == artifactDef) return artifact->LivingID();
  return std::nullopt;
}

void ClientPlayer::Initialize() {
  // shared_from_this needs the player to be owned by a shared_ptr already, so this cannot run from
  // the constructor. The cast crosses from the net object base to the IPlayable base.
  if (ProxyAgent) ProxyAgent->Initialize(std::dynamic_pointer_cast<IPlayable>(shared_from_this()));
}

std::string ClientPlayer::ToString() const {
  using A = std::vector<std::shared_ptr<AbstractAttribute>>;
  // Kept optional so that the land attribute is listed even while there is no land.
  std::optional<int32_t> land;
  if (Land) land = Land->LivingID();
  const std::string host = ProxyAgent ? ProxyAgent->gameObject().name() : std::string("N/A");
  A attributes{
      std::make_shared<Attribute<int32_t>>("LivingID", LivingID()),
      std::make_shared<Attribute<std::string>>("Definition", Definition()),
      std::make_shared<Attribute<std::string>>("GameObject", host),
      std::make_shared<Attribute<int32_t>>("MaxHealth", MaxHealth()),
      std::make_shared<Attribute<int32_t>>("Health", Health()),
      std::make_shared<Attribute<int32_t>>("Power", Power()),
      std::make_shared<Attribute<std::optional<int32_t>>>("Land Id", land),
      std::make_shared<Attribute<bool>>("Has Mulligan Shown", HasMulliganBeenShown),
      std::make_shared<Attribute<bool>>("IsActivePlayer", IsActivePlayer),
      std::make_shared<Attribute<bool>>("IsCurrentPlayer", IsCurrentPlayer),
      std::make_shared<Attribute<bool>>("IsChoosing", IsChoosing),
      std::make_shared<Attribute<int32_t>>("Damage Taken", _damageTaken),
      std::make_shared<Attribute<int32_t>>("StandardMana", Mana().Standard()),
      std::make_shared<Attribute<int32_t>>("MaxMana", Mana().Max()),
      std::make_shared<Attribute<int32_t>>("TemporaryMana", Mana().Temporary()),
      std::make_shared<Attribute<int32_t>>("ReservedMana", Mana().Reserved()),
      std::make_shared<Attribute<std::string>>("DisplayName", DisplayName()),
      std::make_shared<Attribute<bool>>("CanAuraBePlayed", CanAuraBePlayed()),
      std::make_shared<Attribute<bool>>("ShouldDisplayAuraObject", ShouldDisplayAuraObject),
      std::make_shared<Attribute<int32_t>>("CurrentTurn", CurrentTurn()),
      std::make_shared<Attribute<SharedConstants::WayriderAuraType>>("AuraType", AuraType()),
      std::make_shared<Attribute<std::shared_ptr<Corvane::BBVariables>>>("BBVariables", BBVariables),
  };
  return JsonAttributes(attributes);
}

engine::Routine ClientPlayer::RunBehaviourTree(std::string trigger) {
  return AddDefaultsAndRunGraph(std::move(trigger));
}

// The trigger is taken by value so that the string lives in the coroutine's frame; a reference
// could dangle once the routine suspends.
engine::Routine ClientPlayer::AddDefaultsAndRunGraph(std::string trigger) {
  // The handlers may retire the player while its graphs run.
  std::shared_ptr<NetObject> keep = shared_from_this();
  const engine::TypeInfo* type = ClientProxy::GraphTypeOf(trigger);
  Tolvar::Log::Assert(type != nullptr, "Graph Not supported by player");
  if (!type) co_return;
  // A local reference keeps the later steps on the same proxy even if ProxyAgent is reassigned
  // while the routine waits.
  engine::Ref<WayriderProxy> hero = ProxyAgent;
  const bool present =
      hero && std::any_of(hero->Graphs.begin(), hero->Graphs.end(),
                          [type](const auto& owner) { return owner && &owner->type() == type; });
  // A class the hero already has is left alone, so the default is added once and later runs find
  // it present.
  if (hero && !present && GameConstants::ClientDefaultTriggerGraphs.contains(trigger)) {
    const std::shared_ptr<IHeroDefaultGraphs> table = DynamicRef<>::FindShared<IHeroDefaultGraphs>();
    // Absent means no table or no entry for this class; an entry holding a null asset still counts
    // as found.
    const std::optional<const engine::Object*> asset = table ? table->DefaultGraph(type->name) : std::nullopt;
    Tolvar::Log::Assert(asset.has_value(), "Unsupported graph for Player");
    if (!asset) co_return;
    if (CardBehaviourTree* added = ClientProxy::AddGraphOwner(hero->gameObject(), trigger)) {
      BoardObjectSupport::GiveGraphAsset(*added, *asset, "The hero's");
      hero->Graphs.emplace_back(added);
    }
  }
  // Tested after the default owner was added, so without a hub the hero keeps the new graph
  // although nothing plays.
  ClientStateBehaviour* state = _clientState.get();
  if (!state) co_return;
  engine::Routine announced = state->Presentation().Heroes().RunHeroTree(*this, trigger);
  co_await announced;
  // The announcement has been made by now even for a player without a hero proxy; what is skipped
  // is the graphs.
  if (!hero) co_return;
  engine::Routine run = ClientProxy::RunGraphsOfType(engine::Ref<ClientProxy>(hero.get()), type);
  co_await run;
}

engine::Ref<platform::graph::Blackboard> ClientPlayer::Blackboard() const {
  platform::graph::Blackboard* bb = ProxyAgent ? ProxyAgent->Blackboard() : nullptr;
  return engine::Ref<platform::graph::Blackboard>(bb);
}

engine::Routine ClientPlayer::RunBehaviourTreeOfType(const std::type_info& triggerType) {
  // There is no co_ keyword in this body, so it is a plain function and throws at the call itself,
  // not when the routine is awaited.
  throw std::logic_error(
      "Not implemented: a player runs its hero's graphs by trigger name, not by the type " +
      NetGameState::SimpleTypeName(triggerType));
}

}  // namespace Corvane
