#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "common/BattleEnums.h"

namespace Corvane {

class NetMessage;

using MainStatePhase = SharedConstants::MainStatePhase;

// Why the pass button is held back; each reason is lifted on its own and the
// button is interactable again only when none remains.
enum class PassBlock { Dragging, Mulligan };

// What the battle input components need from the battle hub: the phase, who
// plays, the requests and the pass button. The hub's adapter implements it;
// tests implement it with a recorder. Main thread only.
class IBattleInputHost {
 public:
  virtual ~IBattleInputHost() = default;

  virtual MainStatePhase MainPhase() const = 0;
  // The local player is the player whose turn it is (the attacker in Defense).
  virtual bool LocalPlayerIsCurrent() const = 0;
  virtual int32_t LocalPlayerLivingID() const = 0;
  // The local player is answering a server choice.
  virtual bool LocalPlayerIsChoosing() const { return false; }

  // Sends a request through the battle link.
  virtual void SendMessage(NetMessage& toServer) = 0;

  // Play requests: the hub spends the mana locally, hides the card and sends
  // the request.
  virtual void RequestPlayCreature(int32_t cardLivingID, int32_t fieldIndex, int32_t livingIdToReplace) = 0;
  virtual void RequestPlayArtifact(int32_t cardLivingID, int32_t livingIdToReplace) = 0;
  virtual void RequestPlaySpell(int32_t cardLivingID, std::optional<int32_t> targetLivingID) = 0;
  virtual void EnableDisableTrick(int32_t cardLivingID) = 0;
  // Hero power requests: press-and-hold (no target, no slot), targeted, or a
  // creature token (slot index is not sent).
  virtual void RequestPlayWayriderAuraPressAndHold() = 0;
  virtual void RequestPlayWayriderAuraTargeted(int32_t targetLivingID) = 0;
  virtual void RequestPlayWayriderAuraSpawn(int32_t fieldIndex, std::optional<int32_t> livingIdToReplace) = 0;

  virtual void PreventPassButton(PassBlock reason) = 0;
  virtual void AllowPassButton(PassBlock reason) = 0;
  virtual void UpdatePassButton(std::optional<MainStatePhase> phase) = 0;
  // Moves the phase on locally and sends MoveToNextState.
  virtual void PhaseButtonPressed() = 0;
};

// One log line for an input the components refuse, naming what and why.
void LogInputRefusal(std::string_view what, std::string_view why);

}  // namespace Corvane
