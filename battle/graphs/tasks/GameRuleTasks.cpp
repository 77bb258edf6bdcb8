// The rule actions of card graphs over players, game flow, history and
// combat, and the combat death check. The server does the actions' work; on
// the client they end at once, and the hero id read asserts its value.
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/tasks/TaskCatalogue.h"
#include "battle/graphs/tasks/TaskCategories.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/IPlayable.h"
#include "common/BattleEnums.h"
#include "common/Log.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/ValueTypeRegistration.h"

namespace Corvane {

GRAPH_VALUE_TYPE(SharedConstants::GameHistoryListType, "GameHistoryListType");

namespace {

bool Blank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// The client does not look the id up: the variable must hold it already.
bool GetWayriderId(CatalogueTaskAccess& t) {
  std::string id;
  if (!t.Read("WayriderId", id)) return false;
  Tolvar::Log::Assert(!Blank(id), "Client GetWayriderId received a null/empty/white space wayrider ID!");
  return true;
}

// True when every pawn among the targets has "IsDead" set; ids of no object
// or of objects that are not pawns are skipped, and a pawn whose proxy has
// no "IsDead" flag counts as alive.
bool CheckIfTargetIsDeadDuringCombat(CatalogueTaskAccess& t) {
  platform::graph::ListRef<int32_t> target;
  if (!t.Read("Target", target)) return false;
  auto* proxy = dynamic_cast<ClientProxy*>(t.task().agentComponent());
  std::shared_ptr<IPlayable> playable = proxy ? proxy->ClientPlayable() : nullptr;
  if (!target || !playable) return true;
  engine::Ref<ClientStateBehaviour> hub = proxy->ClientState();
  if (!hub) return true;
  for (int32_t id : *target) {
    std::shared_ptr<ClientPawn> pawn;
    if (!hub->NetState().TryFindNetObject<ClientPawn>(id, pawn) || !pawn) continue;
    platform::graph::Blackboard* bb = pawn->ProxyObject ? pawn->ProxyObject->Blackboard() : nullptr;
    const bool* dead = bb ? bb->GetValue<bool>("IsDead") : nullptr;
    if (!dead || !*dead) return false;
  }
  return true;
}

constexpr const char* kHistory = "! Mirelle Actions/Game History";
constexpr const char* kDeadInCombat = "Check if TargetCombat IsDead variable is true during combat";

const TaskRow kGameRuleTaskRows[] = {
    {"AddGameHistory", TaskBase::ClientRule,
     "UIPrefabName:string#; _paramKeys:list<string>#; _paramValues:list<json>#", kHistory,
     "Adds a log in the game history", "Add a log in the game history"},
    {"GetGlobalTurnCount", TaskBase::Rule, "GlobalTurnCount:int!", kHistory, "Get Global turn count",
     "Get global turn count of the game"},
    {"SetGameHistoryListAsTarget", TaskBase::Rule,
     "Target:list<int>!Target; GameHistoryType:GameHistoryListType; InputTarget:list<int>; "
     "PlayerType:PlayerType",
     kHistory, "Set Game History List As Target",
     "Get {GameHistoryType.value}{@InputTarget| filtered by {InputTarget.name}|} and save to {Target}"},
    {"SetInitialDeckList", TaskBase::Rule, "PlayerType:PlayerType", kHistory, "Set Initial Deck List",
     "Set initial deck list to current deck for {PlayerType.value} player"},
    {"AddTurnTime", TaskBase::ClientRule, "TimeToAdd:float", kGameFlowCategory,
     "Adds time in seconds to the current player's turn", "Adds {TimeToAdd} to the turn timer."},
    {"AutoTriggerNextState", TaskBase::ClientRule, "", kGameFlowCategory,
     "Auto trigger next state of the game", "Auto trigger next state of the game"},
    {"GetDamageDoneThisTurn", TaskBase::ClientRule,
     "Target:list<int>!Target; TargetDamageValues:list<int>!Target; SourcePlayer:PlayerType",
     kConflictCategory, "Get Damage done to targets this turn",
     "Get Damage done to {Target} by {SourcePlayer.value} this turn and save to {TargetDamageValues}"},
    {"GetTargetDamage", TaskBase::ClientRule, "Target:list<int>!Target; DamageTaken:list<int>!",
     kConflictCategory, "Get cumulative damage done to targets",
     "Get damage done to {Target} and save to {DamageTaken}"},
    {"GetManaCount", TaskBase::Rule,
     "PlayerType:PlayerType; ManaCount:int!; StandardManaCount:int!; FragileManaCount:int!; "
     "ManaBondCount:int!; ExcludeReservedMana:bool",
     kPlayerActionsCategory, "Get Mana Count", "Get Mana Count of {PlayerType.value}"},
    {"GetWayriderId", TaskBase::ClientRule, "PlayerType:PlayerType; WayriderId:string!",
     kPlayerActionsCategory, "Get Wayriders Id", "Get Wayrider Id of {PlayerType.value} player",
     &GetWayriderId},
    {"CheckIfTargetIsDeadDuringCombat", TaskBase::ClientCondition, "Target:list<int>",
     "! Mirelle Conditions/Attributes", kDeadInCombat, kDeadInCombat, nullptr,
     &CheckIfTargetIsDeadDuringCombat},
};

[[maybe_unused]] const bool kGameRuleTasksRegistered = TaskCatalogue::Register("game", kGameRuleTaskRows);

}  // namespace
}  // namespace Corvane
