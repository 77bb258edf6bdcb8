// The rule actions of card graphs that fill target lists by zone, combat
// role, owner or id. The server does their work; on the client each ends at
// once, except that a task targeting its own object sets its list.
#include <memory>
#include <vector>

#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/tasks/TaskCatalogue.h"
#include "battle/state/IPlayable.h"

namespace Corvane {
namespace {

// Target := a new list holding the owner's living id; a list the variable
// held before is left as it was.
bool TargetSelf(CatalogueTaskAccess& t) {
  // The cast gives null both for a missing component and for one of another class, so these cases
  // and a proxy without a playable all end in the one error below.
  auto* proxy = dynamic_cast<ClientProxy*>(t.task().agentComponent());
  std::shared_ptr<IPlayable> playable = proxy ? proxy->ClientPlayable() : nullptr;
  // Leaving before the write keeps whatever Target held, and the dereference further down relies
  // on this check.
  if (!playable) {
    t.Error("the graph's proxy is bound to no battle object");
    return false;
  }
  // The arguments are a count and a value: for living id 42 the list is {42}, one element. Making
  // a new list instead of changing the old one matters because lists are shared by pointer, and
  // another holder of the old list would see its contents change.
  return t.Write("Target", std::make_shared<std::vector<int32_t>>(1, playable->LivingID()));
}

constexpr const char* kZoneInfo = "! Mirelle Actions/Zone Info";
constexpr const char* kIDs = "! Mirelle Actions/Creatures/IDs";
// The attacking, defending and marked pawn rows share these fields. SetZoneTypeAsTarget has both
// as well, but with ZoneType between them, so it spells out its own list.
constexpr const char* kTargetOfPlayer = "Target:list<int>!Target; PlayerTarget:PlayerType";

// The list that a task fills does not have the same field name everywhere: it is Target in many
// rows, but TargetCards in GetCardsAtZone, TargetList in SetPlayerAsTarget and TargetOutput in
// GetCardLivingIDFromTarget. Graphs and summaries refer to fields by these names, so they cannot
// be evened out here alone. TargetSelf is the one row that ends with a function, and that function
// writes "Target", the name its row declares.
const TaskRow kZoneRuleTaskRows[] = {
    {"GetCardsAtZone", TaskBase::Rule,
     "TargetCards:list<int>!; Player:PlayerType; Zone:CardLocation; Amount:int; PickAtRandom:bool; "
     "RemoveFromZone:bool",
     kZoneInfo, "Get a list of cards from zone, removes cards from zone",
     "Get a list of {Amount.value} cards from zone: {Zone.value} from player:  {Player.value}"},
    {"SetAttackingPawnsAsTarget", TaskBase::Rule, kTargetOfPlayer, kZoneInfo, "Set Attacking Pawns As Target",
     "Set Attacking Pawns As Target"},
    {"SetDefendingPawnsAsTarget", TaskBase::Rule, kTargetOfPlayer, kZoneInfo, "Set Defending Pawns As Target",
     "Set Defending Pawns As Target"},
    {"SetFieldedPawnAsTarget", TaskBase::Rule, "Target:list<int>!Target", kZoneInfo,
     "Set All Fielded Pawns As Target", "Set All Fielded Pawns as {Target}"},
    {"SetMarkedPawnsAsTarget", TaskBase::Rule, kTargetOfPlayer, kZoneInfo, "Set Marked Pawns As Target",
     "Set Marked Pawns As Target"},
    {"SetPlayerAsTarget", TaskBase::Rule, "TargetList:list<int>; PlayerTarget:PlayerType", kZoneInfo,
     "Sets Player/s as Target", "Sets {PlayerTarget.value} as Target"},
    {"SetSomeTargets", TaskBase::Rule,
     "Target:list<int>!Target; WhichTypes:TargetType; WhichOwners:PlayerType", kZoneInfo, "Set Some Targets",
     "Set {Target} to all living {WhichTypes} belonging to {WhichOwners}"},
    {"SetTargetToCreature", TaskBase::Rule,
     "Target:list<int>!Target; PlayerTarget:PlayerType!PlayerTarget; PawnID:string!", kZoneInfo,
     "Set Target by Pawn ID", "Set Target by Pawn ID"},
    {"SetVariableAsNumberOfCardsInHand", TaskBase::ProxyRule, "CardsInHand:int!", kZoneInfo,
     "Set Variable As Number of cards in hand",
     "Set {CardsInHand.value} variable on Blackboard as number of cards in hand"},
    {"SetZoneTypeAsTarget", TaskBase::Rule,
     "Target:list<int>!Target; ZoneType:CardLocation; PlayerTarget:PlayerType", kZoneInfo,
     "Sets Target Zone as Target", "Sets {ZoneType} as Target"},
    {"TargetSelf", TaskBase::ClientRule, "Target:list<int>!Target", kZoneInfo, "Target Self",
     "Set {Target} to self", &TargetSelf},
    {"RemoveTargetFromZones", TaskBase::ProxyRule, "Target:list<int>!Target",
     "! Mirelle Actions/Zone Operations", "Remove Target from all zones",
     "Move cards in {Target} to Destroyed, Remove {Target} pawns from zones"},
    {"GetCardLivingIDFromTarget", TaskBase::Rule, "Target:list<int>!; TargetOutput:list<int>", kIDs,
     "Get card from pawn/artifact", "Get cards from {Target} and save in {TargetOutput}"},
    {"GetPawnIDsFromCardIDs", TaskBase::Rule, "CardIDs:list<string>!; PawnIDs:list<string>!", kIDs,
     "Get PawnIDs from CardIDs", "Get PawnIDs from CardIDs"},
    {"SetPawnIDFromTarget", TaskBase::ProxyRule, "Target:list<int>!Target; PawnID:string!PawnID", kIDs,
     "Grab PawnID from target", "Sets {PawnID} to that of {Target}"},
};

// Registration happens as a side effect of initialising this constant at program start, after the
// rows above it. The group name "zones" keeps these rows apart from those registered as "values".
[[maybe_unused]] const bool kZoneRuleTasksRegistered = TaskCatalogue::Register("zones", kZoneRuleTaskRows);

}  // namespace
}  // namespace Corvane
