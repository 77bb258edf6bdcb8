// The rule actions of card graphs that edit and inspect blackboard lists.
// The server does their work; on the client each ends at once.

#include "battle/graphs/tasks/TaskCatalogue.h"
#include "common/BattleEnums.h"
#include "platform/graph/ValueTypeRegistration.h"

namespace Corvane {

// The registered text is the type name that the field lists below use: both list-operation rows
// declare their Operation field with this spelling. If the two drift apart, those fields name a
// type nobody registered.
GRAPH_VALUE_TYPE(SharedConstants::ListOperationType, "ListOperationType");
// SaveNthIndexOfBoolList is the row here that needs a list of bools. The other type names in the
// table, such as IndexPosition or KeyWords, are not registered in this file, so a new row with a
// new type needs its own registration.
GRAPH_VALUE_TYPE(platform::graph::ListRef<bool>, "list<bool>");

namespace {

// Group for rows that fill, change or combine lists. The slash separates group levels, as in the
// deeper "List Editing/Special" group of the pawn rows.
constexpr const char* kEditing = "! Mirelle Actions/List Editing";
// Group for rows that read something out of a list: a count, a picked element, a comparison. Some
// of them still write lists, as CompareValueToList does with TargetPass and TargetFail.
constexpr const char* kListInfo = "! Mirelle Actions/List Info";
// Title shared by the string row RemoveGUIDsFromPool and the int row
// RemoveListValuesFromBiggerList. Only their summaries tell the two apart, so a new wording here
// changes both.
constexpr const char* kRemoveValues = "Remove list values from bigger list";
// Names in braces refer to fields of the row, so each row using this text has to declare
// Operation. "List A" and "listB" are plain words and stay the same whichever lists are bound.
constexpr const char* kListOperation = "List A performs operation {Operation.value} on listB";
// Works for the int and the string row because both call their fields ValueToBeAdded, TargetList
// and NumberOfTimes. Renaming a field in one row means giving that row its own summary.
constexpr const char* kAddToList = "Add {ValueToBeAdded} to {TargetList} {NumberOfTimes.value} times";
// Both clearing rows name their list Target for this text. A row with a TargetList field, such as
// GetStringListCount, could not share it.
constexpr const char* kClear = "Clear the contents of {Target}";

// Each row gives the task's name, its base, its fields, its group, its title and its summary, in
// that order. Fields are written as name:type with semicolons between them; a long list is split
// into adjacent literals that the language joins, so the separator has to stand at the end of the
// first piece. No row here adds the callbacks that some pawn rows carry after the summary. In
// SaveNthIndexOfKeywordList the summary's question mark names a bool field, UseNumericalIndex,
// followed by the two texts to choose from.
const TaskRow kListRuleTaskRows[] = {
    {"AddIntegerToList", TaskBase::ClientRule, "TargetList:list<int>; NumberOfTimes:int; ValueToBeAdded:int",
     kEditing, "Add integer to a list", kAddToList},
    {"AddStringToList", TaskBase::ClientRule,
     "TargetList:list<string>; NumberOfTimes:int; ValueToBeAdded:string", kEditing, "Add string to a list",
     kAddToList},
    {"ClearStringList", TaskBase::Rule, "Target:list<string>", kEditing, "Clear String List", kClear},
    {"ClearTargetList", TaskBase::Rule, "Target:list<int>", kEditing, "Clear the list", kClear},
    {"CopyStringListToNewList", TaskBase::Rule, "Source:list<string>; Copy:list<string>", kEditing,
     "Copy String list to a new duplicate list", "Copy String list to a new duplicate list"},
    {"CopyTargetToNewList", TaskBase::Rule, "Target:list<int>; TargetDuplicate:list<int>", kEditing,
     "Copy Target list to a new duplicate list", "Copy {Target} to a new duplicate list {TargetDuplicate}"},
    {"CreateStringListFromPoolAndIndexList", TaskBase::Rule,
     "Pool:list<string>; Index:list<int>; Output:list<string>", kEditing,
     "Create String List Given Pool and Index List",
     "Create String list{Output} form target pool{Pool} given Index list{Index}"},
    {"IntersectGUIDLists", TaskBase::Rule,
     "TargetGuidList1:list<string>; TargetGuidList2:list<string>; NewGuidList:list<string>", kEditing,
     "Intersect 2 Guid Lists into a new list",
     "Intersect lists {TargetGuidList1} and {TargetGuidList2} into {NewGuidList}"},
    {"MergeGuidList", TaskBase::Rule, "TargetGuidList:list<string>; SourceGuidList:list<string>", kEditing,
     "Merge 2 Guid List to Target", "Merge {SourceGuidList} into {TargetGuidList}"},
    {"MergeLists", TaskBase::Rule, "Target:list<int>!; TargetToAddFrom:list<int>", kEditing,
     "Merge 2 lists into 1", "Merge {TargetToAddFrom} into {Target}"},
    {"PerformListOperation", TaskBase::ClientRule,
     "ListA:list<int>; ListB:list<int>; ListOutput:list<int>; Operation:ListOperationType", kEditing,
     "Perform union/exclude on lists", kListOperation},
    {"PerformStringListOperation", TaskBase::ClientRule,
     "ListA:list<string>; ListB:list<string>; ListOutput:list<string>; Operation:ListOperationType", kEditing,
     "Perform string list operations", kListOperation},
    {"RemoveGUIDsFromPool", TaskBase::Rule,
     "GUIDs:list<string>; ItemsToRemove:list<string>; OnlyRemoveFirstOccurence:bool", kEditing, kRemoveValues,
     "Remove values of {ItemsToRemove} from {GUIDs}"},
    {"RemoveListValuesFromBiggerList", TaskBase::Rule, "BiggerList:list<int>; SmallerList:list<int>",
     kEditing, kRemoveValues, "Remove values of {SmallerList} from {BiggerList}"},
    {"RemoveSelfFromTargets", TaskBase::ProxyRule, "Target:list<int>!Target", kEditing,
     "Remove self from targets", "Remove self from targets list"},
    {"SetNthIndexOfIntegerList", TaskBase::Rule, "Target:list<int>; Index:IndexPosition; TargetValue:int",
     kEditing, "Set first/last index of List<int> as integer",
     "Set {Index.value} index of {Target} as {TargetValue}"},
    {"CompareValueToList", TaskBase::Rule,
     "TargetNumberList:list<int>; Targets:list<int>; Logic:LogicSigns; CompareValue:int; "
     "TargetPass:list<int>!; TargetFail:list<int>!",
     kListInfo, "Compare a value to list of values", "Compare {CompareValue.value} to target list"},
    {"GetKeywordListCount", TaskBase::Rule, "Keywords:list<KeywordModel>!; Count:int", kListInfo,
     "Get the number of elements in a list of keywords", "Get List Count for {Keywords} and save to {Count}"},
    {"GetOccurrenceOfIntegerListElement", TaskBase::Rule,
     "Target:list<int>!; ListElements:list<int>; OccurrenceCount:int!", kListInfo,
     "Get the occurrence of some integer element in a list",
     "Get the occurrence of integers {ListElements} in {Target}"},
    {"GetStringListCount", TaskBase::Rule, "TargetList:list<string>; ListCount:int", kListInfo,
     "Get String List Count", "Get list count for{TargetList} and save to {ListCount}"},
    {"GetTargetListCount", TaskBase::Rule, "Target:list<int>!; TargetCount:int", kListInfo,
     "Get Target List Count", "Get List Count for {Target} and save to {TargetCount}"},
    {"GetUniqueCardTypesCount", TaskBase::Rule, "Target:list<int>!; TargetCount:int!", kListInfo,
     "Counts unique cards types from Target.", "Get all unique card types from Target"},
    {"PickRandomElementFromTargetList", TaskBase::ClientRule, "Target:list<int>!; NewList:list<int>!",
     kListInfo, "Select a random element from target list, unless target list is empty or null.",
     "Pick random element from {Target} and save it to {NewList}"},
    {"PickRandomGUIDFromList", TaskBase::ClientRule, "GUIDsOfPossibleCards:list<string>; SpawnCardID:string!",
     kListInfo, "Pick Random GUID from List", "Pick Random GUID from List"},
    {"SaveNthIndexOfBoolList", TaskBase::Rule, "BooleanList:list<bool>; Index:IndexPosition; SavedValue:bool",
     kListInfo, "Save first/last index of List<bool> as boolean",
     "Save {Index.value} index of {BooleanList} as {SavedValue}"},
    {"SaveNthIndexOfIntegerList", TaskBase::Rule,
     "Target:list<int>; FirstOrLast:bool; IndexPosition:IndexPosition; Index:int; SaveValueAsList:bool; "
     "SavedValue:int; SavedValueList:list<int>",
     kListInfo, "Save first/last index of List<int> as integer",
     "Save {Index.value} index of {Target} as {SavedValue}"},
    {"SaveNthIndexOfKeywordList", TaskBase::Rule,
     "KeywordList:list<KeywordModel>; IndexPosition:IndexPosition; Index:int; UseNumericalIndex:bool; "
     "SavedValue:KeyWords",
     kListInfo, "Save index of List<Keyword> to a new variable",
     "Save {?UseNumericalIndex|{Index.value}|{IndexPosition.value}} index of {KeywordList} as {SavedValue}"},
    {"SaveNthIndexOfStringList", TaskBase::Rule, "GUIDs:list<string>; Index:int; SavedValue:string",
     kListInfo, "Save nth index of List<string> as string",
     "Save {Index.value}th index of {GUIDs} as {SavedValue}"},
    {"SaveStringAsList", TaskBase::Rule, "GUIDs:list<string>; ValueToSave:string", kListInfo,
     "Save string as a string list", "Save {ValueToSave} as a list and save as {GUIDs}"},
};

// The variable exists for its initialiser: registration happens during static initialisation, with
// no call from elsewhere. It stands after the table because objects of one file are initialised in
// the order they are written. The attribute silences the warning about a constant nobody reads.
[[maybe_unused]] const bool kListRuleTasksRegistered = TaskCatalogue::Register("lists", kListRuleTaskRows);

}  // namespace
}  // namespace Corvane
