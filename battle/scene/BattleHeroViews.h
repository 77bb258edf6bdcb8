#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/graphs/tasks/PresentationTaskSupport.h"
#include "battle/presentation/IHeroViews.h"
#include "engine/Object.h"

namespace Corvane {

class BattleBoard;
class ClientStateBehaviour;
class IAuraUI;
class Player;
class ReactionPlayer;

// The two heroes of a battle as the player sees them, over the board's
// sides: each side's hero (its graph host and blackboard, its board view, its
// portrait character) and its hero-power widget, and the reaction player
// that plays the battle's moments (the one given, else the application's
// current one). A reaction whose name is no event, or a player without a
// side, is a warning; an area without its piece (no widget yet, no hero
// content) shows nothing. The board must outlive the views. Main thread only.
class BattleHeroViews final : public IHeroViews {
 public:
  BattleHeroViews(ClientStateBehaviour& hub, BattleBoard& board);
  BattleHeroViews(const BattleHeroViews&) = delete;
  BattleHeroViews& operator=(const BattleHeroViews&) = delete;

  // The hub shows its heroes through these views (its other views stay).
  void ShowOn(ClientStateBehaviour& hub);
  // The hero character events the graph tasks raise (by the event's name),
  // on the reaction player's hero channel; the finished callback is called at
  // once when no hero of that side can play it (no reaction player, no
  // portrait character), so that a task waiting for it goes on.
  std::shared_ptr<ICharacterEvents> CharacterEvents() const { return _characterEvents; }
  void SetReactionPlayer(engine::Ref<ReactionPlayer> player);
  ReactionPlayer* Reactions() const;

  void TriggerReaction(std::string_view reaction) override;
  engine::Routine RunHeroTree(ClientPlayer& player, std::string trigger) override;
  void SetHeroValue(const ClientPlayer& player, std::string_view name, std::string json) override;
  void AssignHeroGraphIds(int32_t playerId, std::size_t graphCount) override;
  void PlayerUpdated(int32_t playerId) override;
  void AllowLocalHeroClicks() override;
  bool HasAuraWidget(int32_t playerId) const override;
  void ShowAuraValue(int32_t playerId, int32_t value) override;
  void UpdateAuraDisplay(int32_t playerId, bool shouldDisplay) override;
  void SetAuraUsable(int32_t playerId, bool usable) override;
  void StopHeroRoutines(int32_t playerId) override;
  void StopGraphUpdates() override;
  void StopHeroTrees(std::string_view graphSet) override;

 private:
  engine::Ref<Player> SideOf(int32_t playerId) const;
  IAuraUI* WidgetOf(int32_t playerId) const;

  ClientStateBehaviour& _hub;
  BattleBoard& _board;
  engine::Ref<ReactionPlayer> _reactions;
  std::shared_ptr<ICharacterEvents> _characterEvents;
};

// The reaction player of a battle run: its three channels wired as the
// scene wires them (effects in front of the camera, audio events posted on
// the player's object, hero timeline events to both sides of the board) and
// the reactions of a reactions file, {"<event name>": {"AudioEvents": [...],
// "ShakeScreen": bool, "ShakeType": "Small", "EventName": "..."}, ...}. An
// entry that is no event or does not read is left out with its reason in
// `problems`; a missing file gives no reactions and one problem. Without an
// application object the player stays off the application's registry (it
// asserts there) and plays only through the views that hold it.
engine::Ref<ReactionPlayer> MakeBattleReactionPlayer(BattleBoard& board,
                                                     const std::filesystem::path& reactions,
                                                     std::vector<std::string>& problems);

}  // namespace Corvane
