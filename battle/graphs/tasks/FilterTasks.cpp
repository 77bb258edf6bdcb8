// The target-filter actions of card graphs. Only the server filters: on the
// client each ends at once, so the graph walks the server's path.
#include "battle/graphs/tasks/TaskCatalogue.h"

namespace Corvane {
namespace {

// For filters on the state of the targets, such as alive, targetable, armed or damaged. Keyword
// tests have their own category.
constexpr const char* kListStatus = "! Mirelle Actions/List Editing/Status";
// Holds rows of both bases: FilterCreatureGUIDsByKeywords is a pool row, the others filter target
// ids. The category therefore says nothing about which base a row needs.
constexpr const char* kKeyword = "! Mirelle Actions/List Editing/Keyword";
// The largest group, again with both bases: the color, legendary and subtype pool filters sit
// beside the target filters.
constexpr const char* kAttribute = "! Mirelle Actions/List Editing/Attribute";
// For the two filters that ask about graphs: whether a target was given one by self, and whether
// it has one with a given trigger name.
constexpr const char* kGraph = "! Mirelle Actions/List Editing/Graph";
// Used by the rows that work on lists of int ids. They name their list Target, except
// FilterTargetByCardVariables, which has a separate Input and Output.
constexpr TaskBase kRule = TaskBase::Rule;
// Used by the rows that work on card GUIDs, a list<string> field called GUIDsOfPossibleCards.
// CreateDraftPool in DeckRuleTasks.cpp declares that field in the same way and has the same base.
constexpr TaskBase kPool = TaskBase::ProxyRule;

// No row here has a hook, so adding client behaviour to a filter means adding that column. Some
// names differ by little: FilterTargetByDefinition takes one string in Definition,
// FilterTargetsByDefinitions a list in Definitions; FilterTargetByKeyword calls its keyword
// KeyWordTarget, the other target keyword filters TargetKeyword. FilterTargetByLegendaryStatus has
// a null category and title, so code that reads those columns has to allow for null. In texts like
// "{?FilterOut|out |}{Target}" the blank belongs to the optional word: the result is "Filter out
// X" or "Filter X", without a double space.
const TaskRow kFilterTaskRows[] = {
    {"FilterByBuffSource", kRule, "Target:list<int>!Target; Source:list<int>", kListStatus,
     "Filter targets by Buff Source", "Filter {Target} by buff source"},
    {"FilterLivePawnsFromTarget", kRule, "Target:list<int>!Target", kListStatus, "Filter targets by Keyword",
     "Filter Live Pawns from {Target}"},
    {"FilterOutNonTargetablePawns", kRule, "Target:list<int>!Target", kListStatus,
     "Filter out targets which are non targetable", "Filter out {Target} which are non targetable"},
    {"FilterOutTargetsWhoCantHaveKeyword", kRule, "Target:list<int>!Target; TargetKeyword:KeyWords", kKeyword,
     "Filter out targets who can't have keyword",
     "Filter out {Target} who can't have keyword {TargetKeyword}"},
    {"FilterOutTricksBasedOnStatus", kRule, "Target:list<int>!Target; FilterOutArmedTricks:bool", kListStatus,
     "Filter out tricks (in Target list) which are unarmed/armed",
     "Filter out tricks in {Target} which are{?FilterOutArmedTricks| armed | unarmed}"},
    {"FilterTargetByCardVariables", kRule,
     "CardVariableFilterType:CardVariableFilterType; Input:list<int>!Target; Output:list<int>!Target",
     kAttribute, "Filter targets by card variable type(health/mana cost/power)",
     "Select {CardVariableFilterType.value} from {Input} to {Output}"},
    {"FilterTargetByDefinition", kRule, "Definition:string; Target:list<int>!Target", kAttribute,
     "Filter Target List with definition", "Filter {Target} by {Definition.value}"},
    {"FilterTargetByKeyword", kRule, "Target:list<int>!Target; KeyWordTarget:KeyWords", kKeyword,
     "Filter targets by Keyword", "Filter {Target} by Keyword {KeyWordTarget.value}"},
    {"FilterTargetByLegendaryStatus", kRule, "Target:list<int>!Target; IsLegendary:bool", nullptr, nullptr,
     "Selects NetObjects from {Target} with IsLegendary set to {IsLegendary}"},
    {"FilterTargetByProperty", kRule,
     "Target:list<int>!Target; PropertyType:NetPlayablePropertyType; CutOffValue:int; "
     "ComparisonType:LogicSigns",
     kAttribute, "Filter Target List based on run-time property",
     "Filter {Target} by runtime property {PropertyType.value}"},
    {"FilterTargetByVariable", kRule,
     "CutOffValue:int; FilterType:BlackboardVariableSelection; Target:list<int>!Target; "
     "ComparisonType:LogicSigns",
     kAttribute, "Filter Target List with cards based on a blackboard variable",
     "Filter {Target} with {FilterType.value} {ComparisonType.value} than {CutOffValue}"},
    {"FilterTargetFromBiggerList", kRule,
     "Target:list<int>!Target; TargetToFilterFrom:list<int>!Target; RemoveIfInTargetList:bool",
     "! Mirelle Actions/List Editing", "Filter Target List from a List",
     "Filter {Target} from {TargetToFilterFrom}"},
    {"FilterTargetIfNotGivenGraphBySelf", kRule,
     "Target:list<int>!; AllSameCardsAsSelf:bool?Filter targets if not given the graph by all objects with "
     "same "
     "definitions as self.",
     kGraph, "Filter Target if it is not given a graph by self",
     "Filter{Target}by if the target is not given a graph by self."},
    {"FilterTargetsByCardType", kRule, "Target:list<int>!Target; TargetCardType:CardType", kAttribute,
     "Filter targets by Card Type", "Filter {Target} by Card Type {TargetCardType.value}"},
    {"FilterTargetsByDefinitions", kRule, "Definitions:list<string>; Target:list<int>!Target", kAttribute,
     "Filter Target List with definitions", "Filter {Target} by {Definitions}"},
    {"FilterTargetsByGraph", kRule, "GraphTriggerName:string; Target:list<int>!Target; FilterOut:bool",
     kGraph, "Filter Target List with objects having graph",
     "Filter {?FilterOut|out |}{Target} with objects having graph {GraphTriggerName.value}"},
    {"FilterTargetsByOwner", kRule, "Target:list<int>!Target; PlayerTarget:PlayerType", kAttribute,
     "Filter targets by owner", "Filter {Target} by owner {PlayerTarget}"},
    {"FilterTargetsBySubtype", kRule, "Target:list<int>!Target; TargetSubType:SubType", kAttribute,
     "Filter targets by Subtype", "Filter{Target} by subtype {TargetSubType}"},
    {"FilterTargetsByTargetType", kRule, "Target:list<int>!Target; TargetType:TargetType", kAttribute,
     "Filter targets by Target Type", "Filter {Target} by Target Type {TargetType.value}"},
    {"FilterTargetsIfUndamaged", kRule, "Target:list<int>!Target; FilterIfDamaged:bool", kListStatus,
     "Filter out undamaged targets", "Filter{Target} if{?FilterIfDamaged| damaged|undamaged}"},
    {"FilterTargetsWhoDontHaveKeyword", kRule, "Target:list<int>!Target; TargetKeyword:KeyWords", kKeyword,
     "Filter targets who dont have keyword", "Filter{Target} who dont have keyword {TargetKeyword}"},
    {"FilterTargetsWhoHaveKeyword", kRule, "Target:list<int>!Target; TargetKeyword:KeyWords", kKeyword,
     "Filter targets who have keyword", "Filter {Target} who have keyword {TargetKeyword}"},
    {"FilterCreatureGUIDsByKeywords", kPool,
     "GUIDsOfPossibleCards:list<string>!GUIDsOfPossibleCards; Keywords:list<KeyWords>", kKeyword,
     "Create a pool adding a filter by keyword for creatures",
     "Create a pool adding a filter by keyword for creatures"},
    {"FilterGUIDsByColor", kPool, "GUIDsOfPossibleCards:list<string>!GUIDsOfPossibleCards; Color:Color",
     kAttribute, "Create a pool to filter by card color", "Create a pool to filter by card color"},
    {"FilterGUIDsByLegendary", kPool,
     "GUIDsOfPossibleCards:list<string>!GUIDsOfPossibleCards; Legendary:bool; CardType:CardType", kAttribute,
     "Create a pool for legendary card type", "Create a pool of legendary or non legendary card types"},
    {"FilterGUIDsBySubtype", kPool,
     "GUIDsOfPossibleCards:list<string>!GUIDsOfPossibleCards; SubTypeToSearchBy:SubType", kAttribute,
     "Create a pool to filter by subtype", "Create a pool to filter by subtype"},
};

// Registers the table as the group "filters" before main or, at the latest, before code of this
// file is first used. The order relative to other source files is not fixed by the language, so no
// row may rely on another group being registered already. A new filter needs only a new row above,
// because the whole array is passed.
[[maybe_unused]] const bool kFilterTasksRegistered = TaskCatalogue::Register("filters", kFilterTaskRows);

}  // namespace
}  // namespace Corvane
