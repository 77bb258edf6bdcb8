#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "battle/state/ClientMana.h"
#include "battle/state/IHealthObject.h"
#include "battle/state/IPlayable.h"
#include "battle/state/NetPlayer.h"
#include "common/BattleEnums.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/math/Vector3.h"

namespace Corvane {

class ClientArtifact;
class ClientEnchantment;
class ClientLand;
class ClientPawn;
class WayriderProxy;

// The client's kind of battle player: the battle player bound to the battle
// hub, with the turn flags the hub's turn and choice handlers write, the
// guarded player update, the health, name and badge events with their
// reactions, the hero power widget, the pawn and artifact grounds, and the
// attack and defence stances of its pawns (shown by the board's pawn views,
// reached through the hub's presentation). A hero graph run is announced
// through the hub's presentation and then plays the graphs of the hero's
// graph proxy; its blackboard is that proxy's, and its view is absent. Main
// thread only.
class ClientPlayer final : public NetPlayer, public IPlayable, public IHealthObject {
 public:
  ClientPlayer();

  // The graph proxy of the player's hero, with the hero's blackboard; absent
  // until the hero's graphs are set up.
  engine::Ref<WayriderProxy> ProxyAgent;

  // Health changed by the given amount (new minus old); never raised by the
  // first setting.
  engine::Event<int32_t> OnHealthChanged;
  // A pawn was added to the ground at a board slot.
  engine::Event<ClientPawn&, int32_t> OnAddPawn;
  engine::Event<ClientArtifact&> OnAddArtifact;
  // name, isDeveloper, isBetaUser
  engine::Event<const std::string&, bool, bool> OnSetDisplayName;
  engine::Event<const std::string&> OnSetTeamBadgeId;
  // An ongoing enchantment now targets this player, or one that did is gone.
  engine::Event<ClientEnchantment&> OnTargetedByEnchantment;
  engine::Event<ClientEnchantment&> OnTargetedEnchantmentDestroyed;

  // The player's land (set by the land's creation); absent before.
  std::shared_ptr<ClientLand> Land;
  // Defenders the local player assigned, each with the attacker it blocks.
  std::map<std::shared_ptr<ClientPawn>, std::shared_ptr<ClientPawn>> PendingDefenders;

  bool HasMulliganBeenShown = false;
  // May act now (the defender during defence).
  bool IsActivePlayer = false;
  // Owns the turn.
  bool IsCurrentPlayer = false;
  // Answers a server choice.
  bool IsChoosing = false;
  // Cards left in the deck.
  int32_t DeckCount = 30;

  void InitMana() override;
  void SetDisplayName(std::string v) override;
  void SetTeamBadgeID(std::string v) override;
  ClientMana& Mana() const { return static_cast<ClientMana&>(NetPlayer::Mana()); }

  // 0 is always taken and leaves the kept step; another value is taken when
  // not below the kept step and becomes it.
  bool TrySyncStep(int32_t serialNumber);
  // Returns at once when the serial number is refused; otherwise replaces
  // the map and sets the mana, the health and the defeat mark.
  void UpdatePlayer(int32_t serialNumber, std::shared_ptr<Corvane::BBVariables> variables, int32_t mana,
                    int32_t temporaryMana, int32_t reservedMana, int32_t maxMana, int32_t health,
                    bool markedForDefeat);

  // ---- hero power widget ----
  // The hero blackboard's "AuraUIAutoUpdateVar" names another variable of
  // it; that variable's whole number, absent without either.
  std::optional<int32_t> GetAuraUIValue() const;
  // The widget shows GetAuraUIValue when there is one.
  void UpdateAuraUI();
  // The hero's definition read as a hero with a power widget.
  std::optional<SharedConstants::AuraUIType> GetAuraUIType() const;
  void UpdatePlayerAuraPlayability(bool canAuraBePlayed);
  // The hero power is not passive and the server allows it.
  bool CanPlayAura() const;

  // ---- grounds ----
  // Appended to the ground (arrival order); index is the board slot.
  void AddPawnToGround(const std::shared_ptr<ClientPawn>& pawn, int32_t index);
  // Appended to the artifact ground (arrival order).
  void AddArtifactToGround(const std::shared_ptr<ClientArtifact>& artifact);
  // The position of pawn slot `index` in the side's pawn row, and in the
  // world; the origin without a hub.
  engine::Vector3 GetBoardPosition(int32_t index) const;
  engine::Vector3 GetBoardWorldPosition(int32_t index, bool isPerformingUndead) const;
  // The living id of the first artifact on the ground of the definition.
  std::optional<int32_t> HasArtifact(const std::string& artifactDef) const;
  void TargetedByEnchantment(ClientEnchantment& enchantment) { OnTargetedByEnchantment(enchantment); }
  void TargetedEnchantmentDestroyed(ClientEnchantment& enchantment) {
    OnTargetedEnchantmentDestroyed(enchantment);
  }
  // Binds the hero's graph proxy to this player.
  void Initialize();

  // ---- moves, attack and defence (walks over PawnGround in order) ----
  // The side's playable cards and usable artifacts light up, then the pawns
  // that can attack get ready.
  void EnableBoard();
  void ActivateBattleReadyCreatures();
  void VisuallyActivateBattleReadyCreatures();
  bool HasBattleReadyCreatures() const;
  bool HasArtifactsReady() const;
  // While a choice runs: selected attackers calm down; every pawn's attack
  // effects go off.
  void PauseAttackingPawns();
  // When it ends: selected attackers attack again; in Main the others that
  // can attack get ready.
  void ResumeAttackingPawns();
  void ResetAttackingPawns();
  void DisableAttackSliders();
  // The pawns selected to attack, in ground order.
  std::vector<int32_t> GetAttackingPawns() const;
  // Toggles exactly the pawns whose selection differs from the list.
  void SetAttackers(const std::vector<int32_t>& attackingPawns);
  // Attackers already blocked by a pending defender are taken out of
  // attackingPawns (the caller's list); each pawn of defendPawnDict prepares
  // to defend, every other pawn's defence glow goes off hard.
  void DefenseSetup(const std::map<int32_t, std::vector<int32_t>>& defendPawnDict,
                    std::vector<int32_t>& attackingPawns);
  bool HasPawnThatCanDefend() const;
  // Some attacker of the pawn's current defence is not undefendable for it.
  bool CanThisPawnDefend(const ClientPawn& pawn) const;
  bool HasPotentialMoves() const;

  std::string ToString() const override;

  // Battle object and interfaces.
  int32_t LivingID() const override { return NetPlayer::LivingID(); }
  ClientPlayer* Player() const override { return const_cast<ClientPlayer*>(this); }
  int32_t Health() const override { return NetPlayer::Health(); }
  // The first value only marks health as taken; a later change raises
  // OnHealthChanged.
  void SetHealth(int32_t v) override;
  int32_t MaxHealth() const override { return NetPlayer::MaxHealth(); }
  int32_t DamageTaken() const override { return _damageTaken; }
  void SetDamageTaken(int32_t v) override { _damageTaken = v; }
  std::shared_ptr<Corvane::BBVariables> GetBBVariables() const override { return BBVariables; }
  engine::Ref<ClientStateBehaviour> ClientState() const override { return _clientState; }
  void SetClientState(engine::Ref<ClientStateBehaviour> state) override { _clientState = std::move(state); }
  // The hero's graphs of the trigger. A trigger without a graph class
  // asserts "Graph Not supported by player" and runs nothing. A client
  // default trigger whose class the hero proxy lacks first gets an owner of
  // that class with the hero container's graph asset for it (the container
  // lacking one asserts "Unsupported graph for Player" and runs nothing).
  // Then the run is announced by the hub's presentation and the hero
  // proxy's owners of that class play one after another; without a hub
  // nothing is announced or played.
  engine::Routine RunBehaviourTree(std::string trigger) override;
  // Always fails (std::logic_error): a hero's graphs run by trigger name.
  engine::Routine RunBehaviourTreeOfType(const std::type_info& triggerType) override;
  // The hero proxy's blackboard; absent without a hero proxy.
  engine::Ref<platform::graph::Blackboard> Blackboard() const override;
  engine::Ref<IViewable> Viewable() const override { return {}; }

 private:
  engine::Routine AddDefaultsAndRunGraph(std::string trigger);

  engine::Ref<ClientStateBehaviour> _clientState;
  bool _healthInit = false;
  int32_t _currentSyncStep = -1;
  int32_t _damageTaken = 0;
};

}  // namespace Corvane
