#pragma once

#include <optional>
#include <set>

#include "battle/input/BattleInputHost.h"

namespace Corvane {

class ClientStateBehaviour;

// The battle hub as the input components' host: phase, local player, the
// hub's play requests and the link's sending. Ids the battle state does not
// hold are refused with a log line and send nothing. The pass button's
// interaction blocks are kept here by reason; while any holds, a pass
// (Space) is refused. A pass goes through the hub's pass button when the
// scene has one (its one press per step). Main thread only.
class ClientStateInputHost final : public IBattleInputHost {
 public:
  explicit ClientStateInputHost(ClientStateBehaviour& hub) : _hub(hub) {}

  MainStatePhase MainPhase() const override;
  bool LocalPlayerIsCurrent() const override;
  int32_t LocalPlayerLivingID() const override;
  bool LocalPlayerIsChoosing() const override;
  void SendMessage(NetMessage& toServer) override;
  void RequestPlayCreature(int32_t cardLivingID, int32_t fieldIndex, int32_t livingIdToReplace) override;
  void RequestPlayArtifact(int32_t cardLivingID, int32_t livingIdToReplace) override;
  void RequestPlaySpell(int32_t cardLivingID, std::optional<int32_t> targetLivingID) override;
  void EnableDisableTrick(int32_t cardLivingID) override;
  void RequestPlayWayriderAuraPressAndHold() override;
  void RequestPlayWayriderAuraTargeted(int32_t targetLivingID) override;
  void RequestPlayWayriderAuraSpawn(int32_t fieldIndex, std::optional<int32_t> livingIdToReplace) override;
  void PreventPassButton(PassBlock reason) override { _passBlocks.insert(reason); }
  void AllowPassButton(PassBlock reason) override { _passBlocks.erase(reason); }
  // Refreshes the hub's pass button (caption, pulse, slide) for the phase
  // (none: the hub's); nothing without one.
  void UpdatePassButton(std::optional<MainStatePhase> phase) override;
  void PhaseButtonPressed() override;

  bool PassButtonInteractable() const { return _passBlocks.empty(); }

 private:
  ClientStateBehaviour& _hub;
  std::set<PassBlock> _passBlocks;
};

}  // namespace Corvane
