#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/routine/Routine.h"

namespace Corvane {

class ClientPlayer;

// The two heroes on the board: their voiced reactions, their graphs (the
// behaviour trees the server's triggers run) and their blackboards, and the
// side views that show a player's variables.
//
// Callers: the battle hub's handlers and phase changes, its concession and
// game over, and ClientPlayer::RunBehaviourTree. Main thread only.
class IHeroViews {
 public:
  virtual ~IHeroViews() = default;

  // The heroes react to a moment of the battle (a voice line and an
  // animation), e.g. "FriendlyTurnStart", "AttackLaunched", "OpponentPower".
  virtual void TriggerReaction(std::string_view reaction) = 0;
  // The player's hero runs its graphs for the trigger; ends when they end.
  virtual engine::Routine RunHeroTree(ClientPlayer& player, std::string trigger) = 0;
  // The blackboard value `name` of the player's hero becomes the JSON text.
  virtual void SetHeroValue(const ClientPlayer& player, std::string_view name, std::string json) = 0;
  // The hero's graph host takes the server's graph ids (graphCount of them).
  virtual void AssignHeroGraphIds(int32_t playerId, std::size_t graphCount) = 0;
  // The player's side view shows the player's new variables.
  virtual void PlayerUpdated(int32_t playerId) = 0;
  // The local hero's avatar answers clicks again (after a rejoin).
  virtual void AllowLocalHeroClicks() = 0;

  // ---- the hero power widget of a player's side ----
  // Whether the side's hero power handler has a current widget.
  virtual bool HasAuraWidget(int32_t playerId) const = 0;
  // The widget shows the value (no alternative text).
  virtual void ShowAuraValue(int32_t playerId, int32_t value) = 0;
  // The handler shows or hides its hero power object.
  virtual void UpdateAuraDisplay(int32_t playerId, bool shouldDisplay) = 0;
  virtual void SetAuraUsable(int32_t playerId, bool usable) = 0;

  // ---- stopping (the concession) ----
  // The player's hero stops every routine it runs.
  virtual void StopHeroRoutines(int32_t playerId) = 0;
  // The heroes' graphs stop taking updates.
  virtual void StopGraphUpdates() = 0;
  // The heroes' graphs of one set ("CommonGraphs", "TriggerGraphs",
  // "VfxGraphs") stop.
  virtual void StopHeroTrees(std::string_view graphSet) = 0;
};

}  // namespace Corvane
