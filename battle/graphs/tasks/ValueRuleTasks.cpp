// The rule actions of card graphs over blackboard values and numbers. The
// server does their work; on the client they end at once, except the
// client-side integer operation and the client details.
#include "battle/graphs/tasks/TaskCatalogue.h"
#include "battle/graphs/tasks/TaskCategories.h"
#include "common/BattleEnums.h"
#include "common/OrientationTweaker.h"
#include "common/SKUTweaker.h"
#include "common/ScreenOrientation.h"
#include "common/UtilityFunctions.h"
#include "platform/graph/ValueTypeRegistration.h"

namespace Corvane {

namespace SC = SharedConstants;

// The field lists in the rows below name their types as text, so each enum has to be registered
// under the exact word used there. "OperationType:OperationType" in a row means a field
// OperationType whose type carries the registered name OperationType.
GRAPH_VALUE_TYPE(SC::OperationType, "OperationType");
GRAPH_VALUE_TYPE(SC::RoundOffType, "RoundOffType");
GRAPH_VALUE_TYPE(SC::GUIDType, "GUIDType");
// Here the registered name differs from the C++ one: the SetOrientation field of GetClientDetails
// asks for "Orientation", so renaming one side means renaming the other.
GRAPH_VALUE_TYPE(ScreenOrientation, "Orientation");

namespace {

// Result := the operation on the number and the modifier.
bool IntegerOperation(CatalogueTaskAccess& t) {
  // The initial values are placeholders for Read to fill. They never reach the operation unless
  // all four reads have succeeded.
  int32_t number = 0;
  int32_t modifier = 0;
  SC::OperationType operation{};
  SC::RoundOffType rounding{};
  // The type of each local has to match the type its field is declared with in the
  // IntegerOperation row. The chain stops at the first read that fails, and the task then fails
  // before Result is touched, so an earlier result is not replaced by one computed from half-read
  // operands.
  if (!t.Read("NumberToPerformOperationOn", number) || !t.Read("Modifier", modifier) ||
      !t.Read("OperationType", operation) || !t.Read("RoundOffType", rounding))
    return false;
  // The outcome of the write is the outcome of the task, so a result that cannot be stored counts
  // as a failure too.
  return t.Write("Result", UtilityFunctions::PerformOperation(number, modifier, operation, rounding));
}

// The two writes run in order and the second depends on the first: if the orientation cannot be
// written, the SKU is not attempted. If only the SKU write fails, the task reports failure
// although the new orientation is already stored.
bool GetClientDetails(CatalogueTaskAccess& t) {
  using Drovask::Tweaker::OrientationTweaker;
  // Both field names are looked up as text and must stay equal to those in the GetClientDetails
  // row. The SKU is turned into a std::string because its field is declared as string.
  return t.Write("SetOrientation", OrientationTweaker::ActiveOrientation()) &&
         t.Write("SetSKU", std::string(OrientationTweaker::ActiveSKU()));
}

constexpr const char* kGenericInfo = "! Mirelle Actions/Generic Info";
// PerformIntegerOperation takes these operands as they are. IntegerOperation needs the same four
// plus Result, and writes them out again because a const char* cannot be joined to a literal by
// placing them side by side. A change to the operands has to be made in both places.
constexpr const char* kOperands =
    "NumberToPerformOperationOn:int; OperationType:OperationType; RoundOffType:RoundOffType; Modifier:int";

// Each row gives the task name, its base, its fields as "Name:type" separated by semicolons, the
// category, a description, a summary with field names in braces and, for two rows, the function
// that does the client's work. The compiler checks none of the text: a field renamed here must
// also be renamed in the summary and in the function that reads or writes it. IntegerOperation,
// for example, reads "Modifier" and writes "Result", both of which its row declares.
const TaskRow kValueRuleTaskRows[] = {
    {"CopyIntegerValues", TaskBase::Rule, "ValueToBeCopied:int; NewValue:int", kGenericEditsCategory,
     "Copy value of integer to another integer", "Copy value of {ValueToBeCopied} to {NewValue}"},
    {"IntegerOperation", TaskBase::ClientRule,
     "NumberToPerformOperationOn:int; OperationType:OperationType; RoundOffType:RoundOffType; Modifier:int; "
     "Result:int",
     kGenericEditsCategory, "Integer Operations (Client side only)",
     "(client side only) Perform operation {OperationType.value}{Modifier.value} with rounding "
     "{RoundOffType.value}",
     &IntegerOperation},
    {"PerformIntegerOperation", TaskBase::ClientRule, kOperands, kGenericEditsCategory,
     "Perform addition/subtraction/multiplication/division on a number",
     "{OperationType} {NumberToPerformOperationOn} and {Modifier.value} with rounding {RoundOffType.value}"},
    {"PerformIntegerOperations", TaskBase::ClientRule,
     "NumberToPerformOperationOn:list<int>; OperationType:OperationType; RoundOffType:RoundOffType; "
     "Modifier:int",
     kGenericEditsCategory, "Perform addition/subtraction/multiplication/division on a list",
     "Perform operation {OperationType.value} {Modifier.value} with rounding {RoundOffType.value} on list"},
    {"SetBoolean", TaskBase::ClientRule, "ValueToSet:bool!; SetTo:bool", kGenericEditsCategory,
     "Set a Boolean in the blackboard", "Set {ValueToSet} to {SetTo}"},
    {"SetInteger", TaskBase::ClientRule, "ValueToSet:int!; SetTo:int", kGenericEditsCategory,
     "Set an Integer in the blackboard", "Set {ValueToSet} to {SetTo}"},
    {"SetString", TaskBase::ClientRule, "ValueToSet:string!; SetTo:string", kGenericEditsCategory,
     "Set an String in the blackboard", "Set {ValueToSet} to {SetTo}"},
    {"UpdateBoolOnTarget", TaskBase::Rule,
     "Target:list<int>!Target; OperationType:DSOperationType; ParameterName:string", kGenericEditsCategory,
     "Updates the bool value on the target", "{OperationType.value}{ParameterName} to {Target} blackboard"},
    {"UpdateListOnTarget", TaskBase::Rule,
     "Target:list<int>!Target; ListToUse:list<int>; ParameterName:string!ParameterName",
     kGenericEditsCategory, "Override and update the list value for a target",
     "Override and set values of {ParameterName} list for {Target} and set to {ListToUse}"},
    {"UpdateStringOnTarget", TaskBase::Rule,
     "Target:list<int>!Target; ParameterName:string; ParameterValue:string", kGenericEditsCategory,
     "Updates the string value on the target",
     "Set {ParameterName} to {ParameterValue} on {Target} blackboard"},
    {"GetCardVariableValue", TaskBase::Rule,
     "Target:list<int>!Target; CardVariableType:BlackboardVariableSelection; SavedValue:list<int>; "
     "SavedValueAsInt:int",
     kGenericInfo,
     "Get Health/Max Health/Power/Mana Cost/Turn Allowed to Attack of target (can include players)\n"
     "SavedValue: Saved value as an integer in a list\n"
     "SavedValueAsInt: Saved value as an integer",
     "Get {CardVariableType.value} of target and save to {@SavedValue|{SavedValue}|{SavedValueAsInt}}"},
    {"GetGUIDFromLivingID", TaskBase::Rule, "GUIDType:GUIDType; Target:list<int>!; GUIDs:list<string>!",
     kGenericInfo, "Get GUID from Living ID", "Get GUIDs of living IDs in {Target}"},
    {"RandomNumberGenerator", TaskBase::Rule,
     "RandomResults:list<int>!; LowerBound:int ?Lower bound is included; UpperBound:int ?Upper bound is "
     "excluded; Count:int; UniqueValues:bool",
     kGenericInfo, "Random Number Generator",
     "Returns a list of random numbers between [{LowerBound.value}:{UpperBound.value}]"},
    {"GetClientDetails", TaskBase::Rule, "SetOrientation:Orientation; SetSKU:string",
     "! Mirelle Actions/Generic Info/Get Client Details", "Set variables based on Client Specifics",
     "Set {@SetOrientation|{SetOrientation.name}|<unassigned>} to client orientation and "
     "{@SetSKU|{SetSKU.name}|<unassigned>} to client SKU.",
     &GetClientDetails},
};

// The variable exists for its initialiser, which hands the rows to the catalogue during static
// initialisation, before main uses them. The rows are defined above it in the same file, so they
// are ready by then. Nothing reads the flag, hence maybe_unused.
[[maybe_unused]] const bool kValueRuleTasksRegistered = TaskCatalogue::Register("values", kValueRuleTaskRows);

}  // namespace
}  // namespace Corvane
