// The synchronised conditions of card graphs. The server answers them; while
// it does not, each evaluates on the client's own battle state.
#include <algorithm>
#include <string>

#include "battle/graphs/ClientProxy.h"
#include "battle/graphs/tasks/TaskCatalogue.h"
#include "battle/link/BattleTutorial.h"
#include "battle/link/ClientStateBehaviour.h"
#include "battle/protocol/BBVariables.h"
#include "battle/state/ClientPlayer.h"
#include "battle/state/IPlayable.h"
#include "battle/state/KeywordExtensions.h"
#include "battle/state/KeywordModel.h"
#include "common/BattleEnums.h"
#include "common/CardEnums.h"
#include "common/MathUtils.h"
#include "common/MetaGameEnums.h"
#include "platform/graph/ValueTypeRegistration.h"

namespace Corvane {

namespace SC = SharedConstants;
// A shared reference to a list, which can be null; the checks below therefore test the reference
// before they look at the size or the entries.
template <class T>
using ListOf = platform::graph::ListRef<T>;

// Ties each C++ type to the name that the field lists in the table below use for it, as in
// GameStateToCompareTo:MainStatePhase. The two spellings have to agree.
GRAPH_VALUE_TYPE(SC::MainStatePhase, "MainStatePhase");
GRAPH_VALUE_TYPE(SC::Cost, "Cost");
GRAPH_VALUE_TYPE(SC::MatchType, "MatchType");
GRAPH_VALUE_TYPE(SC::MulliganType, "MulliganType");
GRAPH_VALUE_TYPE(SC::MatchEndReason, "MatchEndReason");
GRAPH_VALUE_TYPE(SC::KeyWordsCheckType, "KeyWordsCheckType");
// A list type needs an entry of its own besides that of its element, since fields name it as a
// whole, as in MatchTypes:list<MatchType>.
GRAPH_VALUE_TYPE(ListOf<SC::MatchType>, "list<MatchType>");
GRAPH_VALUE_TYPE(ListOf<SC::MulliganType>, "list<MulliganType>");

namespace {

// Null when the task's agent component is not a client proxy, so callers test the result before
// using it.
ClientProxy* Owner(CatalogueTaskAccess& t) { return dynamic_cast<ClientProxy*>(t.task().agentComponent()); }
// Gives a plain pointer that owns nothing, meant for use within one check. It is null both without
// a proxy and when the proxy has no client state.
ClientStateBehaviour* Hub(CatalogueTaskAccess& t) {
  ClientProxy* p = Owner(t);
  return p && p->ClientState() ? p->ClientState().get() : nullptr;
}

// A null list holds nothing, so null and empty lists give the same answer.
template <class T>
bool Holds(const ListOf<T>& list, const T& value) {
  return list && std::find(list->begin(), list->end(), value) != list->end();
}

// The two fields hold equal values.
template <class T>
bool FieldsEqual(CatalogueTaskAccess& t, std::string_view a, std::string_view b) {
  T x{};
  T y{};
  // Both reads must succeed, so two unreadable fields do not count as equal even though x and y
  // start out with the same value.
  return t.Read(a, x) && t.Read(b, y) && x == y;
}

// Makes a condition true on the client whatever its fields hold; the rows that use it leave the
// real answer to the server.
bool Always(CatalogueTaskAccess&) { return true; }

// Contains: the list holds the keyword; Equal: it is the list's only entry.
template <class List, class Has, class Is>
bool KeywordCheck(CatalogueTaskAccess& t, Has has, Is is) {
  // The two callers differ only in their list type and in how an entry is compared with a keyword,
  // so both comparisons are passed in and the rest is shared.
  List list;
  SC::KeyWords keyword{};
  SC::KeyWordsCheckType type{};
  if (!t.Read("ValueToCheck", list) || !t.Read("KeywordsToCheck", keyword) ||
      !t.Read("KeywordsCheckType", type))
    return false;
  // A null list fails both kinds of check.
  if (!list) return false;
  if (type == SC::KeyWordsCheckType::Contains) return has(list, keyword);
  // For a list of A and B and the keyword A, Contains is true but Equal is false, as the size is
  // 2; for a list of A alone both are true. The size is tested first, so front() is not reached on
  // an empty list.
  if (type == SC::KeyWordsCheckType::Equal) return list->size() == 1 && is(list->front(), keyword);
  // A check type other than the two above makes the condition false.
  return false;
}

bool CheckKeywords(CatalogueTaskAccess& t) {
  return KeywordCheck<ListOf<SC::KeyWords>>(
      t, [](const auto& l, SC::KeyWords k) { return Holds(l, k); },
      [](SC::KeyWords e, SC::KeyWords k) { return e == k; });
}

bool CheckKeywordModels(CatalogueTaskAccess& t) {
  // Entries are pointers to models here, so Equal compares the model's Keyword and treats a null
  // entry as no match.
  return KeywordCheck<KeywordListRef>(
      t, [](const KeywordListRef& l, SC::KeyWords k) { return KeywordExtensions::Contains(l, k); },
      [](const std::shared_ptr<KeywordModel>& e, SC::KeyWords k) { return e && e->Keyword == k; });
}

// True when each id to check occurs in the target list; order and repeats do not matter. For
// targets 4, 7 and 9, the ids 7 and 4 pass, while 7 and 8 fail.
bool CheckTargetForIDs(CatalogueTaskAccess& t) {
  ListOf<int32_t> target;
  ListOf<int32_t> ids;
  if (!t.Read("Target", target) || !t.Read("TargetIDsToCheck", ids)) return false;
  // all_of is true for an empty range, so without this test an empty id list would pass against
  // any target.
  if (!target || target->empty() || !ids || ids->empty()) return false;
  return std::all_of(ids->begin(), ids->end(), [&](int32_t id) { return Holds(target, id); });
}

bool CheckTargetForSelf(CatalogueTaskAccess& t) {
  ListOf<int32_t> target;
  ClientProxy* owner = Owner(t);
  // The owner is tested before its living id is read, as the agent may be something other than a
  // client proxy.
  return t.Read("Target", target) && owner && Holds(target, owner->LivingID());
}

bool CheckIfPawnWasReplaced(CatalogueTaskAccess& t) {
  ClientProxy* owner = Owner(t);
  // The proxy, its playable and the playable's variables can each be absent; a gap anywhere leaves
  // map null and the condition false.
  std::shared_ptr<IPlayable> playable = owner ? owner->ClientPlayable() : nullptr;
  std::shared_ptr<BBVariables> map = playable ? playable->GetBBVariables() : nullptr;
  bool replaced = false;
  // The variable has to exist and also be true: TryGetValue reports whether it was found, and
  // replaced holds its value.
  return map && map->TryGetValue("WasPawnReplaced", replaced) && replaced;
}

bool CheckCurrentGameState(CatalogueTaskAccess& t) {
  SC::MainStatePhase phase{};
  ClientStateBehaviour* hub = Hub(t);
  // Without a client state the phase is unknown, and the condition is false rather than equal to
  // some default phase.
  return t.Read("GameStateToCompareTo", phase) && hub && hub->MainPhase() == phase;
}

bool CheckMulliganType(CatalogueTaskAccess& t) {
  ListOf<SC::MulliganType> valid;
  ClientStateBehaviour* hub = Hub(t);
  // The list names the accepted types, so a null or empty list accepts none.
  return t.Read("ValidMulliganTypes", valid) && hub && Holds(valid, hub->NetState().MulliganType());
}

bool CheckMatchType(CatalogueTaskAccess& t) {
  ListOf<SC::MatchType> types;
  bool invert = false;
  if (!t.Read("MatchTypes", types) || !t.Read("Invert", invert)) return false;
  // Comparing with != flips the result when Invert is set. A null or empty list holds no mode, so
  // it gives false normally and true when inverted. The mode is a static value, so this check
  // needs neither a proxy nor a client state.
  return Holds(types, BattleTutorial::GameMode) != invert;
}

bool CompareIntegerValues(CatalogueTaskAccess& t) {
  int32_t a = 0;
  int32_t b = 0;
  SC::LogicSigns sign{};
  if (!t.Read("ValueToCompare", a) || !t.Read("LogicSigns", sign) || !t.Read("ValueToBeComparedTo", b))
    return false;
  // ValueToCompare is the left operand, so with a greater-than sign 5 against 3 is true. Both go
  // in as floats, which hold whole numbers exactly up to 16777216 in size.
  return MathUtils::Compare(sign, static_cast<float>(a), static_cast<float>(b));
}

bool IsGUIDListEmpty(CatalogueTaskAccess& t) {
  ListOf<std::string> guids;
  // A null list counts as empty and gives true, unlike in the list checks above, where null gives
  // false. A failed read still gives false.
  return t.Read("GUIDs", guids) && (!guids || guids->empty());
}

// Asks the player of the playable that runs the graph, whereas IsOpponentsTurn asks the local
// player; for a card on the other side the two look at different players.
bool IsMyPlayersTurn(CatalogueTaskAccess& t) {
  ClientProxy* owner = Owner(t);
  std::shared_ptr<IPlayable> playable = owner ? owner->ClientPlayable() : nullptr;
  ClientPlayer* player = playable ? playable->Player() : nullptr;
  return player && player->IsCurrentPlayer;
}

bool IsOpponentsTurn(CatalogueTaskAccess& t) {
  bool specific = false;
  int32_t turn = 0;
  // TurnNumber is read even when CheckSpecificTurn is off, so a failed read of it makes the
  // condition false in both modes.
  if (!t.Read("CheckSpecificTurn", specific) || !t.Read("TurnNumber", turn)) return false;
  ClientStateBehaviour* hub = Hub(t);
  // The conditional makes a temporary shared pointer, and binding it to a const reference keeps it
  // alive until the function returns.
  const std::shared_ptr<ClientPlayer>& local = hub ? hub->LocalPlayer() : nullptr;
  // This has to come before the last line: with no local player it cannot be said whose turn it
  // is, so the answer is false.
  if (!local) return false;
  // With a specific turn of 3 and the local player's current turn at 4, the result is false
  // whoever is to move.
  if (specific && turn != local->CurrentTurn()) return false;
  return !local->IsCurrentPlayer;
}

bool IsTargetListCountGreaterThan(CatalogueTaskAccess& t) {
  ListOf<int32_t> target;
  int32_t count = 0;
  // The count is strict: for a TargetCount of 2 the list needs at least 3 entries. The size is
  // cast to a signed type so that a negative count compares as expected; an empty list against -1
  // gives 0 > -1, true, where an unsigned comparison would turn -1 into a huge number.
  return t.Read("Target", target) && t.Read("TargetCount", count) && target &&
         static_cast<int64_t>(target->size()) > count;
}

// --- Info texts the template cannot say ---

template <class T>
ListOf<T> ListValue(const CatalogueFields& f, std::string_view field) {
  std::optional<std::any> v = f.Value(field);
  // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a field of
  // another type reads like an absent one.
  const ListOf<T>* list = v ? std::any_cast<ListOf<T>>(&*v) : nullptr;
  // Returns a copy of the shared reference, which keeps the list alive after the local any is
  // gone.
  return list ? *list : nullptr;
}

// The separator goes before each entry but the first, so three entries give "A,B,C". A null list
// gives an empty string, because the loop condition tests the list first.
template <class T, class Text>
std::string Joined(const ListOf<T>& list, std::string_view separator, Text text) {
  std::string out;
  for (std::size_t i = 0; list && i < list->size(); ++i) {
    if (i) out += separator;
    out += text((*list)[i]);
  }
  return out;
}

template <class T>
std::string EnumText(T v) {
  // TextOf picks the text by the type held in the any, so the value must be wrapped as its own
  // enum type and not as an int.
  return CatalogueFields::TextOf(std::any(v));
}

template <class T, class Text>
std::string KeywordListInfo(const CatalogueFields& f, Text text) {
  ListOf<T> list = ListValue<T>(f, "ValueToCheck");
  // Only a null list falls back to this general text; an empty one goes on and shows empty
  // brackets.
  if (!list) return "Check if keywords are similar";
  return "Check Keywords:[" + Joined(list, ",", text) +
         "] contains or equal to Keyword: " + f.ValueText("KeywordsToCheck");
}

std::string CheckKeywordsInfo(const CatalogueFields& f) {
  return KeywordListInfo<SC::KeyWords>(f, [](SC::KeyWords k) { return EnumText(k); });
}

std::string CheckKeywordModelsInfo(const CatalogueFields& f) {
  // A null model adds an empty text but keeps its separator, so the list still shows that an entry
  // is there.
  return KeywordListInfo<std::shared_ptr<KeywordModel>>(
      f, [](const std::shared_ptr<KeywordModel>& m) { return m ? m->ToString() : std::string(); });
}

std::string CheckMatchTypeInfo(const CatalogueFields& f) {
  std::optional<std::any> invert = f.Value("Invert");
  // An absent Invert, or one that is not a bool, reads as not inverted.
  const bool* not_ = invert ? std::any_cast<bool>(&*invert) : nullptr;
  // Starting from a std::string is what makes the additions work, as two plain literals cannot be
  // added. With Invert on and two types, the text is "Check if game mode is not in" followed by
  // both, parted by a comma.
  return std::string("Check if game mode ") + (not_ && *not_ ? "is not" : "is") + " in " +
         Joined(ListValue<SC::MatchType>(f, "MatchTypes"), ", ", [](SC::MatchType m) { return EnumText(m); });
}

std::string HasKeywordInfo(const CatalogueFields& f) {
  ListOf<int32_t> target = ListValue<int32_t>(f, "Target");
  // Names only the first target, so a list of 12 and 30 reads "Check if target 12 has Keyword" and
  // so on. A null or empty list drops the number.
  if (target && !target->empty())
    return "Check if target " + std::to_string(target->front()) +
           " has Keyword: " + f.ValueText("KeywordToCheck");
  return "Check if target has Keyword: " + f.ValueText("KeywordToCheck");
}

constexpr const char* kRoot = "! Mirelle Conditions";
constexpr const char* kAttributes = "! Mirelle Conditions/Attributes";
constexpr const char* kPlayerConditions = "! Mirelle Conditions/Player";
constexpr const char* kGame = "! Mirelle Conditions/Game";
// Shared by the four keyword rows; what tells them apart is the info text.
constexpr const char* kKeywordDescription = "Check a Keyword in the blackboard";

// Keeps the condition rows short by filling the slots they do not use. Arguments go by position,
// so a row that wants another base has to give its text function too, as CheckMatchType does.
constexpr TaskRow Condition(const char* name, const char* fields, const char* category,
                            const char* description, const char* info, CatalogueCheck check,
                            CatalogueInfo text = nullptr, TaskBase base = TaskBase::SyncedCondition) {
  // The first nullptr is the slot where an action row such as CounterCard puts its function to
  // run; a condition gives its function in the check slot after it.
  return TaskRow{name, base, fields, category, description, info, nullptr, check, nullptr, text};
}

// Field names here are the strings the checks pass to Read, and the types must match what they
// read into: Target:list<int> goes with a ListOf<int32_t>. Renaming a field means changing both
// places. A row with an empty info string supplies a text function instead. Three rows pass
// nullptr as their check and so bring no client evaluation of their own: CheckAuraFlagVariable,
// CheckMana and HasKeyword.
const TaskRow kConditionTaskRows[] = {
    Condition("CheckAllTargetsSubType", "Target:list<int>!Target; TargetSubType:SubType", kAttributes,
              "Compare target SubType with SubType on Blackboard", "Check All Targets SubType", &Always),
    Condition("CheckAllTargetsType", "Target:list<int>!Target; TargetType:TargetType", kAttributes,
              "Compare target Type with Type on Blackboard", "Check All Targets Type", &Always),
    Condition("CheckAuraFlagVariable", "AuraFlagVariableType:AuraFlagType", kPlayerConditions,
              "Check if an Aura flag variable is True",
              "Check if the Aura flag {AuraFlagVariableType.value} is True", nullptr),
    Condition("CheckBoolean", "ValueToCheck:bool; BoolToCheck:bool", kRoot,
              "Check a Boolean in the blackboard", "Check {ValueToCheck} is equal to {BoolToCheck.value}",
              [](CatalogueTaskAccess& t) { return FieldsEqual<bool>(t, "ValueToCheck", "BoolToCheck"); }),
    Condition("CheckBooleanOnTarget", "Target:list<int>!; ParameterName:string; DediValueForClient:bool^",
              kRoot, "Check a Boolean in the blackboard", "Check if {ParameterName.value} exists on {Target}",
              [](CatalogueTaskAccess& t) {
                // Neither the targets nor the parameter name is looked at here; the answer is just
                // the value of DediValueForClient, or false when it cannot be read.
                bool v = false;
                return t.Read("DediValueForClient", v) && v;
              }),
    Condition("CheckCardLocation", "LocationToCheck:CardLocation; LocationToCompareTo:CardLocation",
              kAttributes, "Check if a Card Location is equal to another",
              "Check if location: {LocationToCheck} is equal to {LocationToCompareTo.value}",
              [](CatalogueTaskAccess& t) {
                // Both fields are declared as CardLocation, and the template argument has to
                // follow if that type changes.
                return FieldsEqual<SC::CardLocation>(t, "LocationToCheck", "LocationToCompareTo");
              }),
    Condition("CheckCost", "CostType:Cost; CostValue:int", kAttributes, "Check if the player has enough Mana",
              "Check if player has enough {CostType}", &Always),
    Condition("CheckCounterMana", "Target:list<int>!; CounteredCardManaCost:int", kPlayerConditions,
              "Check if the cards to be countered have high enough Mana cost",
              "Check if {Target} that to be countered all have high enough Mana cost", &Always),
    Condition("CheckCurrentGameState", "GameStateToCompareTo:MainStatePhase", kGame,
              "Check current game state", "Check if current game state is {GameStateToCompareTo.value}",
              &CheckCurrentGameState),
    Condition("CheckEssentialTriggerGraphType",
              "TriggerTypeToCheck:EssentialTriggerGraphType; IsThisType:EssentialTriggerGraphType",
              "! Mirelle Conditions/Graph", "Check if the Trigger Type is some given type",
              "Check if the Trigger Type is the given type", &Always),
    Condition("CheckIfArmed", "", kAttributes, "Check if this trap is armed", "Check if this trap is Armed",
              &Always),
    Condition("CheckIfDeckIsMonoColor", "Player:PlayerType; IncludeWayrider:bool", kPlayerConditions,
              "Check if a player deck is mono color",
              "Check if a player deck {?IncludeWayrider|and wayrider are |is }mono color", &Always),
    Condition("CheckIfKeywordsMatch", "ValueToCheck:KeyWords; KeywordToCheck:KeyWords", kAttributes,
              kKeywordDescription,
              "Check if Keyword:{ValueToCheck.value} equal to Keyword: {KeywordToCheck.value}",
              [](CatalogueTaskAccess& t) {
                // Compares two single keywords; CheckKeywords and CheckKeywordModels are the forms
                // that search a list.
                return FieldsEqual<SC::KeyWords>(t, "ValueToCheck", "KeywordToCheck");
              }),
    Condition("CheckIfPawnCanAttack", "Target:list<int>!Target", kAttributes,
              "Check if pawns in a target list can attack", "{Target} can attack", &Always),
    Condition("CheckIfPawnWasReplaced", "", kAttributes,
              "Check if a pawn/artifact was replaced while playing this card",
              "Check if a pawn/artifact was replaced while playing this card", &CheckIfPawnWasReplaced),
    Condition("CheckIfTargetCanBeCountered", "Target:list<int>!", kAttributes,
              "Check if the card to be countered can be countered",
              "Check if cards in {Target} can be countered", &Always),
    Condition(
        "CheckKeywordModels",
        "ValueToCheck:list<KeywordModel>; KeywordsToCheck:KeyWords; KeywordsCheckType:KeyWordsCheckType",
        kAttributes, kKeywordDescription, "", &CheckKeywordModels, &CheckKeywordModelsInfo),
    Condition("CheckKeywords",
              "ValueToCheck:list<KeyWords>; KeywordsToCheck:KeyWords; KeywordsCheckType:KeyWordsCheckType",
              kAttributes, kKeywordDescription, "", &CheckKeywords, &CheckKeywordsInfo),
    Condition("CheckMana", "", kPlayerConditions, "Check if the player has enough Mana",
              "Check if player has enough mana", nullptr),
    Condition("CheckMatchType", "MatchTypes:list<MatchType>; Invert:bool", kGame,
              "Check if the game's match type is or isn't in some subset", "", &CheckMatchType,
              &CheckMatchTypeInfo, TaskBase::ClientCondition),
    Condition("CheckMulliganType", "ValidMulliganTypes:list<MulliganType>", kGame, "Compare mulligan type",
              "Check mulligan type if it is in the list of {ValidMulliganTypes}", &CheckMulliganType),
    Condition("CheckReservedMana", "", kPlayerConditions, "Check reserved mana", "Check Reserved Mana",
              &Always),
    Condition(
        "CheckString", "ValueToCheck:string; StringToCheck:string", kRoot, "Check a String in the blackboard",
        "Check {ValueToCheck} is equal to {StringToCheck}",
        [](CatalogueTaskAccess& t) { return FieldsEqual<std::string>(t, "ValueToCheck", "StringToCheck"); }),
    Condition("CheckTargetForIDs", "Target:list<int>!; TargetIDsToCheck:list<int>", kRoot,
              "Check if list is superset of another list",
              "Check if {Target} contains all elements of {TargetIDsToCheck}", &CheckTargetForIDs),
    Condition("CheckTargetForSelf", "Target:list<int>", kRoot, "Compare if Target list contains self",
              "Check if {Target} contains self", &CheckTargetForSelf),
    Condition("CheckTargetsAreAlive", "Target:list<int>!Target", kAttributes, "Check if targets are alive",
              "Check if {Target} contains objects that are alive", &Always),
    Condition("CompareIntegerValues", "ValueToCompare:int; LogicSigns:LogicSigns; ValueToBeComparedTo:int",
              kRoot, "Compare Integer values",
              "Check if {ValueToCompare} is {LogicSigns.value} {ValueToBeComparedTo.value}",
              &CompareIntegerValues),
    Condition("CompareMatchEndReason", "ValueToCompare:MatchEndReason; ValueToBeComparedTo:MatchEndReason",
              kGame, "Compare Match end values",
              "Check if {ValueToCompare} is equal to {ValueToBeComparedTo.value}",
              [](CatalogueTaskAccess& t) {
                return FieldsEqual<SC::MatchEndReason>(t, "ValueToCompare", "ValueToBeComparedTo");
              }),
    Condition("DoListsMatch", "Target1:list<int>; Target2:list<int>", kRoot,
              "Do two lists contain all the same values?", "Check if {Target1} and {Target2} are the same",
              &Always),
    Condition("HasKeyword", "Target:list<int>!; KeywordToCheck:KeyWords", kAttributes, kKeywordDescription,
              "", nullptr, &HasKeywordInfo),
    Condition("IsGUIDListEmpty", "GUIDs:list<string>!", kRoot, "Check if a card GUID list is empty",
              "Check if {GUIDs} is empty", &IsGUIDListEmpty),
    Condition("IsMyPlayersTurn", "", kPlayerConditions, "Check if this is my players turn.",
              "Check if my players turn", &IsMyPlayersTurn),
    Condition("IsOpponentsTurn", "CheckSpecificTurn:bool; TurnNumber:int", kPlayerConditions,
              "Check if this is the opponents turn.", "Check if opponents turn", &IsOpponentsTurn),
    Condition("IsTargetListCountGreaterThan", "Target:list<int>!Target; TargetCount:int", kRoot,
              "Check if TargetList Count is Greater than", "Check if TargetList Count is Greater than",
              &IsTargetListCountGreaterThan),
    Condition("IsTargetListNotEmpty", "Target:list<int>!Target", kRoot, "Ensure list is not empty.",
              "Check if {Target} is not empty", &Always),
};

// Runs during static initialisation under its own group name, "conditions". The order of that
// initialisation across source files is not fixed, so this call may come before or after the one
// for the card tasks, and neither table may count on the other being registered.
[[maybe_unused]] const bool kConditionTasksRegistered =
    TaskCatalogue::Register("conditions", kConditionTaskRows);

}  // namespace
}  // namespace Corvane
