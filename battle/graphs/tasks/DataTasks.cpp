// The keyword, buff, tooltip, variable and graph actions of card graphs. The
// client replays the server's messages; the stat buffs also sound.
#include <boost/describe/enum.hpp>

#include "battle/graphs/tasks/StatChangeSound.h"
#include "battle/graphs/tasks/TaskCatalogue.h"
#include "battle/graphs/tasks/TaskCategories.h"
#include "common/BattleEnums.h"
#include "platform/graph/ValueTypeRegistration.h"

namespace Corvane {

// The triggers a transaction graph can run at the end of the transaction.
enum class TriggerToRun : int32_t { GraphOnTarget = 0 };
// Boost.Describe sees only the enumerators listed here, and the macro has to stand in the enum's
// own namespace. A new trigger therefore goes both into the enum and into this list. GraphOnTarget
// is 0, so a value-initialised TriggerToRun already names a real trigger.
BOOST_DESCRIBE_ENUM(TriggerToRun, GraphOnTarget)
// The level a logged graph message was meant for.
enum class LogMode : int32_t { Log = 0, Warning = 1, Error = 2 };
// If a fourth level, say Fatal = 3, were added to the enum but not here, code that walks the
// described enumerators would still see three.
BOOST_DESCRIBE_ENUM(LogMode, Log, Warning, Error)

GRAPH_VALUE_TYPE(SharedConstants::TriggerType, "TriggerType");
// The AddTransactionGraph row spells this name in "Trigger:TriggerToRun", so the two change
// together. RunGraphOnTarget also has a field called Trigger, but its type is TriggerType, a
// different enum.
GRAPH_VALUE_TYPE(TriggerToRun, "TriggerToRun");
// Used by the Mode field of the LogMessage row.
GRAPH_VALUE_TYPE(LogMode, "LogMode");

namespace {

// Both rows with this hook, BuffTarget and SetBuffValues, declare PowerBuff and HealthBuff as int.
// The fields are passed by name, so it does not matter that SetBuffValues lists HealthBuff first.
// Renaming either field in a row means renaming it here too, and the compiler does not check that
// the strings agree.
bool BuffSound(CatalogueTaskAccess& t) { return PlayStatChangeSound(t, "PowerBuff", "HealthBuff", false); }

// GetPowerToughness in DeckRuleTasks.cpp writes the same path as a literal, since this constant is
// local to its source file. Moving the category means editing both.
constexpr const char* kStats = "! Mirelle Actions/Creatures/Stats";
// The rows filed here all carry a TooltipLocsID. UpdateTooltipValue is the one without a target
// list.
constexpr const char* kTooltips = "! Mirelle Actions/Tooltips";
constexpr const char* kGraphs = "! Mirelle Actions/Graphs";

// Entries are positional: name, base, field list, category, title, display text, then optional
// hooks. Names in braces in the display text are fields of the same row, so a renamed field must
// be renamed there as well. Neighbouring literals are joined by the compiler: without the "; "
// that ends a piece, BuffTarget's list would read "IsUnique:boolRemoveWithDeathOfSource:bool", and
// a missing comma between two text columns would merge them and shift the rest.
const TaskRow kDataTaskRows[] = {
    {"BuffTarget", TaskBase::Synced,
     "Target:list<int>!Target; PowerBuff:int; HealthBuff:int; Timer:int; IsPermanent:bool; IsUnique:bool; "
     "RemoveWithDeathOfSource:bool",
     kStats, "Buff/debuff power/health", "Buff {Target}", &BuffSound},
    {"SetBuffValues", TaskBase::Synced,
     "Target:list<int>!Target; HealthBuff:int!; PowerBuff:int!; Source:list<int>!", kStats,
     "Buff health and/or power",
     "Set Stat Buff from source to {PowerBuff.value},{HealthBuff.value} for {Target}", &BuffSound},
    {"RemoveBuffsFromSource", TaskBase::Synced, "Source:list<int>!", kStats,
     "Remove buffs and keywords granted by source", "Remove buffs granted by {Source}"},
    {"ReduceCostOfTargetCard", TaskBase::Synced,
     "Target:list<int>!Target; CostReductionAmount:int; OverrideExistingBuffFromSameSource:bool; Timer:int; "
     "RemoveWithDeathOfSource:bool",
     "! Mirelle Actions/Cards/Mana Cost", "Reduce mana cost of target",
     "Reduce mana cost of {Target} by {CostReductionAmount}"},
    {"GiveKeywordToTarget", TaskBase::Synced,
     "Target:list<int>!Target; KeyWordsToGive:KeyWords; NumberOfTurnsEffectLasts:int; "
     "TimerTickType:PlayerType; "
     "TimerTickTiming:TurnBoundary; Magnitude:int; IsInfinite:bool; IsPermanent:bool; "
     "RemoveWithDeathOfSource:bool; SendImmediate:bool; SendToOwnerOnly:bool",
     "! Mirelle Actions/Creatures/Status", "Give Keyword to a target", "Give {KeyWordsToGive} to {Target}"},
    {"AddTooltip", TaskBase::Synced,
     "Targets:list<int>; TooltipLocsID:string; TooltipAssetID:string; DataKeys:list<string>; "
     "DataValues:list<string>",
     kTooltips, "Add tooltip to targets", "Add tooltips to targets with optional data"},
    {"RemoveTooltip", TaskBase::Synced, "Targets:list<int>; TooltipLocsID:string", kTooltips,
     "Un-active tooltip from targets", "Remove tooltip from targets, does not delete just makes un-active"},
    {"DeleteTooltip", TaskBase::Synced, "Targets:list<int>; TooltipLocsID:string", kTooltips,
     "Deletes last added tooltip from targets", "Deletes last added tooltip from targets"},
    {"ClearTooltipData", TaskBase::Synced, "Targets:list<int>; TooltipLocsID:string; DataKey:string",
     kTooltips, "Clear active tooltip data from targets", "Clear active tooltip data from targets"},
    {"UpdateTooltipValue", TaskBase::Synced,
     "ActivateTooltip:bool; TooltipLocsID:string; TooltipDataID:string; IndexToUpdate:int; Value:string",
     kTooltips, "Update tooltip value",
     "Activate {ActivateTooltip} and Update Tooltips {TooltipLocsID.value}{TooltipDataID.value} at index "
     "{IndexToUpdate.value} with value {Value.value}"},
    {"UpdateTooltipValueOnTargets", TaskBase::Synced,
     "Targets:list<int>!; TooltipLocsID:string; TooltipDataID:string; IndexToUpdate:int; Value:string",
     kTooltips, "Update tooltip value on targets",
     "Update list {Targets} Tooltips {TooltipLocsID.value}:{TooltipDataID.value} at index "
     "{IndexToUpdate.value} "
     "with value {Value.value}"},
    {"SetDynamicDescription", TaskBase::Synced, "Values:list<string>!", "! Mirelle Actions/Descriptions",
     "Sets values in description text", "Set the Dynamic values for description"},
    {"CopyVariablesToTarget", TaskBase::Synced,
     "Target:list<int>!; SendImmediate:bool; PlayerTarget:PlayerType; VariablesToCopy:list<string>; "
     "KeyWordCopyMode:BuffCopyMode; CopyFromTarget:bool",
     kGenericEditsCategory, "Copy variables to/from target",
     "Copy variables {VariablesToCopy}{?CopyFromTarget| from | to }{Target}"},
    {"UpdateTargetBlackboard", TaskBase::Synced, "Target:list<int>!; SendImmediately:bool",
     kGenericEditsCategory, "Update target blackboard", "Update {Target} blackboard"},
    {"GiveGraphToTarget", TaskBase::Synced,
     "Target:list<int>!; SendImmediate:bool; PlayerTarget:PlayerType!; FromGraph:string; ToGraph:string; "
     "index:int; VariablesToCopy:list<string>; CopyCount:int; DontBypassSpellward:bool; "
     "DontAppendDefaultGraph:bool",
     kGraphs, "Give Graph To Target", "Give Graph To {Target} {CopyCount} times "},
    {"RemoveGraphFromTarget", TaskBase::Synced, "Target:list<int>; GraphToRemove:string", kGraphs,
     "Remove Graph from Target", "Remove Graph from Target"},
    {"RemoveGraphFromSelf", TaskBase::Synced, "", kGraphs, "Remove Graph from self",
     "Remove Graph from self"},
    {"RunGraphOnTarget", TaskBase::Synced,
     "Target:list<int>!; Trigger:TriggerType; PlayCardForFree:bool; JustRunGraph:bool; Detached:bool",
     kGraphs, "Run Graph On Target", "Run {Trigger.value} Graph On {Target}"},
    {"RunGraphTrigger", TaskBase::Synced, "TriggerName:string; VariablesToSet:list<string>; ChoiceIndex:int^",
     kGraphs, "Run Graph Trigger", "Run Trigger {TriggerName.value}"},
    {"AddTransactionGraph", TaskBase::Synced, "Target:list<int>; Trigger:TriggerToRun", kGraphs,
     "Add Graph To Transaction", "Run {Trigger.value} Graph On {Target} at end of current Transaction"},
    {"LogMessage", TaskBase::Synced, "Mode:LogMode; Message:string; Data:list<int>",
     "! Mirelle Actions/Debug", "Log a message", "Print {Mode.value}: \"{Message.value}: {Data}\""},
};

// The flag exists for its initialiser, which runs Register during static initialisation; nothing
// here reads it, hence maybe_unused. It stays below the table because objects of one source file
// are initialised in the order they are defined.
[[maybe_unused]] const bool kDataTasksRegistered = TaskCatalogue::Register("data", kDataTaskRows);

}  // namespace
}  // namespace Corvane
