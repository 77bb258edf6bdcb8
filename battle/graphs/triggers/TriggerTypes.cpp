/*
 * Supplies what the trigger list in the header leaves open: the declaration of each Declaring
 * trigger, the registration of each class with the engine, the table of names and the lookup from
 * a name to its class. The registration and the names are both expanded from the one list, so they
 * cannot drift apart. At run time a name goes through GetGraphType to a registered class, an owner
 * of that class is created elsewhere, and its DeclaringTrigger hooks read the declaration given
 * here.
 */
#include "battle/graphs/triggers/TriggerTypes.h"

#include <algorithm>
#include <string>

#include "common/BattleEnums.h"
#include "common/CardEnums.h"
#include "common/Utils.h"
#include "engine/TypeRegistration.h"
#include "platform/graph/ValueTypeRegistration.h"

namespace Corvane {

// Needed by the declarations of OnCompleteTriggerGraph and PlayWayriderAura: AddVariables looks up
// each variable's value type and skips a variable whose type is not registered, so without these
// two their enum variables would silently be absent.
GRAPH_VALUE_TYPE(SharedConstants::EssentialTriggerGraphType, "EssentialTriggerGraphType");
GRAPH_VALUE_TYPE(SharedConstants::WayriderAuraType, "WayriderAuraType");

namespace {

// The test table: trigger classes that test programs define in
// Corvane::Test.
constexpr std::array<std::string_view, 3> kTestTriggers = {"TestCardTrigger", "OtherTestTrigger",
                                                           "SyncTestTrigger"};

// A keyword graph: the keyword it stands for, and whether it takes it away.
TriggerDeclaration Keyword(SharedConstants::KeyWords keyword, bool removes) {
  // The members are given in the struct's order. Variables and removed names are empty, so the
  // variable hooks do nothing, and with no validating variable the graph is always valid.
  return {keyword, removes, {}, {}, std::nullopt};
}

// A modifier graph: one integer from 0, taken away again, and present while
// the graph is valid.
TriggerDeclaration Modifier(std::string_view variable) {
  // One name plays three parts: it is declared, removed and validated by. For
  // "DamageBeingModified" an empty blackboard is invalid, AddVariables puts 0 there and makes it
  // valid, and RemoveVariables makes it invalid again. An integer already present keeps its value.
  return {std::nullopt, false, {TriggerVariable::Initial<int32_t>(variable, 0)}, {variable}, variable};
}

// A graph handed the parameters of its event.
TriggerDeclaration Event(std::vector<TriggerVariable> variables, std::vector<std::string_view> removed,
                         std::optional<std::string_view> validatedBy = std::nullopt) {
  // The removed names are given apart from the variables because the two often differ: OnDamage
  // declares DamageAmount but leaves it in place, and AfterCardMoved removes nothing. In the
  // variables, the form decides what happens to a value already present: Initial with one value
  // keeps it, while a second value, or a value given to Typed, overwrites it on each AddVariables.
  // Names are kept as string_view, so they must be literals or otherwise outlive the declaration.
  return {std::nullopt, false, std::move(variables), std::move(removed), validatedBy};
}

}  // namespace

// Each declaration is built on the first call and then shared by all owners of the class, so it
// can hold nothing that belongs to one owner. The set of lines must match the Declaring entries of
// the header's list: a Declaring trigger without a line here fails to link, and a line for a Plain
// one fails to compile, as that class declares no such method.
#define CORVANE_DECLARE(Name, ...)                             \
  const TriggerDeclaration& Name::Declaration() const {        \
    static const TriggerDeclaration declaration = __VA_ARGS__; \
    return declaration;                                        \
  }

// clang-format off
CORVANE_DECLARE(DebutBehaviour, Keyword(SharedConstants::KeyWords::Debut, true))
CORVANE_DECLARE(FinaleBehaviour, Keyword(SharedConstants::KeyWords::Finale, true))
CORVANE_DECLARE(SpellwardBehaviour, Keyword(SharedConstants::KeyWords::Spellward, true))
CORVANE_DECLARE(OnSpellCastBehaviour, Keyword(SharedConstants::KeyWords::Spellcast, true))
CORVANE_DECLARE(RelentlessBehaviour, Keyword(SharedConstants::KeyWords::Undead, false))
CORVANE_DECLARE(PaincastBehaviour, Keyword(SharedConstants::KeyWords::Paincast, false))

CORVANE_DECLARE(DamageModifierBehaviour, Modifier("DamageBeingModified"))
CORVANE_DECLARE(HealingModifierBehaviour, Modifier("HealingAmountBeingModifed"))
CORVANE_DECLARE(HealthModifierBehaviour, Modifier("HealthBeingModifed"))
CORVANE_DECLARE(PowerModifierBehaviour, Modifier("PowerBeingModified"))
CORVANE_DECLARE(ManaModifierBehaviour, Modifier("ManaBeingModified"))

CORVANE_DECLARE(AfterCardMoved, Event(
    {TriggerVariable::IdList("TargetCardMoved"), TriggerVariable::Typed<SharedConstants::CardLocation>("MoveToLocation", SharedConstants::CardLocation::Destroyed)},
    {}, "MoveToLocation"))
CORVANE_DECLARE(AfterDamage, Event(
    {TriggerVariable::IdList("TargetDamageRecipient"), TriggerVariable::IdList("TargetDamageProvider"), TriggerVariable::Typed<int32_t>("DamageAmount"),
     TriggerVariable::Typed<SharedConstants::CombatType>("DamageSourceType")},
    {"TargetDamageRecipient", "TargetDamageProvider", "DamageAmount", "DamageSourceType"}))
CORVANE_DECLARE(AfterPawnDied, Event({TriggerVariable::IdList("TargetPawnDied"), TriggerVariable::IdList("TargetCardInGraveyard")}, {}))
CORVANE_DECLARE(BeforeDamage, Event(
    {TriggerVariable::IdList("TargetDamageProvider"), TriggerVariable::IdList("TargetDamageRecipient")},
    {"TargetDamageProvider", "TargetDamageRecipient"}))
CORVANE_DECLARE(GraphToGive, Event({TriggerVariable::TextList("VariablesToCopy")}, {"VariablesToCopy"}))
CORVANE_DECLARE(OnActivationBehaviour, Event({TriggerVariable::Initial<bool>("CanBeActivated", true)}, {"CanBeActivated"}))
CORVANE_DECLARE(OnCardMilledBehavior, Event({TriggerVariable::IdList("TargetCardMilled")}, {"TargetCardMilled"}))
CORVANE_DECLARE(OnCardSpawnBehaviour, Event({TriggerVariable::IdList("Target")}, {}, "Target"))
CORVANE_DECLARE(OnCompleteTriggerGraph, Event(
    {TriggerVariable::IdList("TargetSource"),
     TriggerVariable::Typed<SharedConstants::EssentialTriggerGraphType>("TriggerGraphType", SharedConstants::EssentialTriggerGraphType::None)},
    {"TriggerGraphType"}))
CORVANE_DECLARE(OnDamage, Event(
    {TriggerVariable::Typed<int32_t>("DamageAmount", 0), TriggerVariable::IdList("TargetDamageRecipient"), TriggerVariable::IdList("TargetDamageProvider")},
    {"TargetDamageRecipient", "TargetDamageProvider"}))
CORVANE_DECLARE(OnGraveyardUpdate, Event(
    {TriggerVariable::IdList("Target"), TriggerVariable::Initial<bool>("IsCardAdded", true)}, {"Target", "IsCardAdded"}))
CORVANE_DECLARE(OnHealthVariableChange, Event({TriggerVariable::IdList("TargetAffected")}, {"TargetAffected"}))
CORVANE_DECLARE(OnKeywordRemoved, Event(
    {TriggerVariable::Typed<SharedConstants::KeyWords>("KeywordRemoved", SharedConstants::KeyWords::Deathtouch), TriggerVariable::IdList("TargetAffected")}, {"KeywordRemoved"}))
CORVANE_DECLARE(OnPlayerManaBondChange, Event(
    {TriggerVariable::IdList("TargetAffected"), TriggerVariable::IdList("TargetSource"), TriggerVariable::IdList("ManaBondChange"),
     TriggerVariable::Typed<bool>("ManaFromTurn", false)},
    {"ManaBondChange", "ManaFromTurn"}))
CORVANE_DECLARE(OnPlayerStandardManaChange, Event({TriggerVariable::IdList("TargetAffected"), TriggerVariable::IdList("TargetSource")}, {}))
CORVANE_DECLARE(OnTrickActivationToggled, Event(
    {TriggerVariable::Typed<bool>("TrickActivated", false)}, {"TrickActivated"}, "TrickActivated"))
CORVANE_DECLARE(OverrideDefendableObjects, Event(
    {TriggerVariable::Initial<bool>("DefendebleObjTillEndOfTurn", false)}, {"DefendebleObjTillEndOfTurn"}))
CORVANE_DECLARE(PlayAuraValidateBehaviour, Event(
    {TriggerVariable::Initial<bool>("AuraCanBePlayed", false, false)}, {"AuraCanBePlayed"}))
CORVANE_DECLARE(PlayWayriderAura, Event(
    {TriggerVariable::Initial<int32_t>("ManaCost", 0), TriggerVariable::Typed<SharedConstants::WayriderAuraType>("WayriderAuraType")},
    {"ManaCost", "WayriderAuraType"}))
CORVANE_DECLARE(UpdateDefendableObjects, Event({TriggerVariable::IdList("DefendableObjects")}, {"DefendableObjects"}))
CORVANE_DECLARE(UpdateTargetableObjectsBehaviour, Event({TriggerVariable::IdList("TargetableObjects")}, {"TargetableObjects"}))
CORVANE_DECLARE(WhenTargeted, Event({TriggerVariable::IdList("TargetSource")}, {"TargetSource"}))
// clang-format on
#undef CORVANE_DECLARE

ENGINE_TYPE(Corvane::DeclaringTrigger, Corvane::CardBehaviourTree);
// The Kind written in the list is pasted onto this prefix to choose the base class. X(OnBlock,
// Plain) thus registers Corvane::OnBlock with the base Corvane::CardBehaviourTree. A further kind
// would need a macro here as well as a class macro in the header.
#define CORVANE_TRIGGER_BASE_Plain Corvane::CardBehaviourTree
#define CORVANE_TRIGGER_BASE_Declaring Corvane::DeclaringTrigger
#define CORVANE_REGISTER_TRIGGER(Name, Kind) ENGINE_TYPE(Corvane::Name, CORVANE_TRIGGER_BASE_##Kind);
CORVANE_TRIGGER_TYPES(CORVANE_REGISTER_TRIGGER)
#undef CORVANE_REGISTER_TRIGGER
#undef CORVANE_TRIGGER_BASE_Declaring
#undef CORVANE_TRIGGER_BASE_Plain

const std::array<std::string_view, TriggerTypes::Count>& TriggerTypes::Names() {
#define CORVANE_TRIGGER_NAME(Name, Kind) #Name,
  // Count is computed from the same list, so the array has exactly one entry per trigger and no
  // empty ones at its end.
  static constexpr std::array<std::string_view, Count> names = {CORVANE_TRIGGER_TYPES(CORVANE_TRIGGER_NAME)};
#undef CORVANE_TRIGGER_NAME
  return names;
}

// The tables decide whether a name is known, and the registry then supplies the class.
// "OnTurnBegin" is found in a table and looked up as "Corvane::OnTurnBegin"; passing that full
// name in gives null, since no table holds it. The shared tables are asked first, so a test name
// could not take the place of a real trigger.
const engine::TypeInfo* TriggerTypes::GetGraphType(std::string_view name) {
  std::string fullName;
  if (const std::optional<std::string_view> type = Utils::GetGraphType(name))
    fullName = "Corvane::" + std::string(*type);
  else if (std::find(kTestTriggers.begin(), kTestTriggers.end(), name) != kTestTriggers.end())
    fullName = "Corvane::Test::" + std::string(name);
  else
    return nullptr;
  // By full name: another registered class may share a trigger's simple name.
  const engine::TypeInfo* info = engine::TypeRegistry::find(fullName);
  // Null covers two cases here: a name that a table holds but nobody registered, such as a test
  // trigger outside a test program, and a registered class that is no graph owner. Callers can
  // therefore treat any non-null result as a CardBehaviourTree class.
  return info && info->is_a(engine::type_of<CardBehaviourTree>()) ? info : nullptr;
}

}  // namespace Corvane
