/*
 * Checks the trigger types as data and in action. The first two tests compare the generated name
 * list with the type registry and with the game's trigger tables. The others create owners by name
 * in a GraphsWorld, call the declaration hooks and compare the blackboards as text. Together the
 * plain triggers, the variable cases and the keyword cases cover the whole list: 48 + 27 + 6 = 81.
 * A new trigger therefore needs its count, and its case if it declares something, added here.
 */
#include "battle/graphs/triggers/TriggerTypes.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/graphs/GraphsTestSupport.h"
#include "battle/state/KeywordExtensions.h"
#include "battle/state/KeywordModel.h"
#include "common/GameConstants.h"
#include "engine/TypeInfo.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {

using platform::graph::Blackboard;
using K = SharedConstants::KeyWords;

// The blackboard as "name:type=value" lines in variable order; a list that
// is not there reads "null".
std::vector<std::string> Describe(const Blackboard& bb) {
  // The type name is part of each line so that a variable of the right name and wrong type is
  // noticed: an integer DamageAmount of 0 reads "DamageAmount:int=0". Lines follow the order in
  // which variables were added, so the expectations depend on declaration order too.
  std::vector<std::string> out;
  for (const auto& v : bb.variables())
    out.push_back(v->name() + ":" + v->type().name + "=" + platform::graph::ValueText(v->value()));
  return out;
}

// Enough for the checks after a removal, where it matters which variables are left and not what
// they hold.
std::vector<std::string> Names(const Blackboard& bb) {
  std::vector<std::string> out;
  for (const auto& v : bb.variables()) out.push_back(v->name());
  return out;
}

// Gives null when no owner was created and also when the trigger is a plain one, so a case listed
// under the wrong kind fails at its first assertion.
DeclaringTrigger* NewDeclaring(Test::GraphsWorld& world, const std::string& trigger) {
  return dynamic_cast<DeclaringTrigger*>(world.NewOwner(trigger));
}

TEST(TriggerTypesTest, EveryTriggerTypeIsARegisteredOwnerClassOfItsName) {
  const auto& names = TriggerTypes::Names();
  // Written by hand, unlike TriggerTypes::Count, so that adding or losing an entry of the list
  // shows up as a failure.
  EXPECT_EQ(names.size(), 81u);
  EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size())
      << "names are unique";
  for (std::string_view name : names) {
    SCOPED_TRACE(std::string(name));
    // Searching by simple name and then comparing the full name proves that the simple name leads
    // to the trigger and not to a class of the same name in another namespace.
    const engine::TypeInfo* type = engine::TypeRegistry::find(name);
    // An assertion, not an expectation, because the lines after it dereference the type.
    ASSERT_TRUE(type) << "found by its simple name";
    EXPECT_EQ(type->fullName, "Corvane::" + std::string(name));
    EXPECT_TRUE(type->is_a(engine::type_of<CardBehaviourTree>()));
    EXPECT_TRUE(type->add) << "graph owners of it can be added by name";
  }
}

TEST(TriggerTypesTest, NamesResolveThroughTheTablesAndOnlyPlayCardBehaviourOutsideThem) {
  using G = GameConstants;
  // These six appear in no table and must not resolve. PlayCardBehaviour is the seventh name
  // outside the tables, but it does resolve, so it is treated separately below.
  const std::set<std::string_view> outside = {"ArtifactCardBehaviour",  "HealthModifierBehaviour",
                                              "ManaModifierBehaviour",  "MoonlightEffects",
                                              "WayriderPowerBehaviour", "PowerModifierBehaviour"};
  // A set, because a name may stand in more than one table, as GraphToRun does, and must be
  // counted once for the sum at the end.
  std::set<std::string_view> tabled;
  for (const auto* table :
       {&G::CommonGraphs, &G::GraphNameToPawnBtOwner, &G::VfxGraphs, &G::EnchantmentGraphs, &G::LandGraphs,
        &G::CardGraphs, &G::WayriderGraphs, &G::KeywordEffectsGraphs})
    for (const auto& [name, type] : *table) tabled.insert(name);
  for (std::string_view name : TriggerTypes::Names()) {
    SCOPED_TRACE(std::string(name));
    const engine::TypeInfo* type = TriggerTypes::GetGraphType(name);
    // Both directions are checked: the name gives no class, and no table has gained it. Adding one
    // of the six to a table fails here until it is taken out of the set above.
    if (outside.contains(name)) {
      EXPECT_FALSE(type) << "no client path runs it by name";
      EXPECT_FALSE(tabled.contains(name));
      continue;
    }
    ASSERT_TRUE(type);
    EXPECT_EQ(type->name, name);
    EXPECT_TRUE(tabled.contains(name) || name == "PlayCardBehaviour");
  }
  EXPECT_FALSE(tabled.contains("PlayCardBehaviour"));
  // With 81 triggers, PlayCardBehaviour and the six outside names leave 74 for the tables. A table
  // entry that is no trigger type would raise the sum above Count.
  EXPECT_EQ(tabled.size() + 1 + outside.size(), TriggerTypes::Count) << "every tabled name is a trigger type";
  EXPECT_EQ(TriggerTypes::GetGraphType("GraphToRun"), engine::TypeRegistry::find("GraphToRun"))
      << "in two tables, one class";
  // Matching is exact: a different case, a full name and the registered base class are all
  // refused.
  for (std::string_view bad : {"", "Nonsense", "onturnbegin", "Corvane::OnTurnBegin", "CardBehaviourTree"})
    EXPECT_FALSE(TriggerTypes::GetGraphType(bad)) << bad;
}

TEST(TriggerTypesTest, PlainTriggersDeclareNothing) {
  Corvane::Test::GraphsWorld world;
  int plain = 0;
  for (std::string_view name : TriggerTypes::Names()) {
    CardBehaviourTree* owner = world.NewOwner(std::string(name));
    ASSERT_TRUE(owner) << name;
    // Declaring triggers are left to the tests below; the count at the end makes sure that this
    // skip does not swallow more than it should.
    if (dynamic_cast<DeclaringTrigger*>(owner)) continue;
    SCOPED_TRACE(std::string(name));
    ++plain;
    Blackboard* bb = owner->blackboard();
    owner->AddKeyword(bb);
    owner->AddVariables(bb);
    EXPECT_TRUE(owner->RunValidation());
    // Added after the declaring hooks and before the removing ones. The single line expected at
    // the end thus shows both that nothing was declared and that removal leaves a foreign variable
    // alone.
    bb->AddVariable("Kept", int32_t{1});
    owner->RemoveVariables(bb);
    owner->RemoveKeyword(bb);
    EXPECT_EQ(Describe(*bb), std::vector<std::string>{"Kept:int=1"});
  }
  EXPECT_EQ(plain, 48);
}

// What each event or modifier graph declares on an empty blackboard, what
// its removal leaves, and its validation before and after the declaration.
TEST(TriggerTypesTest, EventAndModifierGraphsDeclareTheirVariables) {
  struct Case {
    std::string trigger;
    std::vector<std::string> declared;
    std::vector<std::string> left;  // after RemoveVariables
    bool validBefore;
  };
  // Enum values read as numbers, so MoveToLocation=4 is CardLocation::Destroyed and
  // KeywordRemoved=0 is KeyWords::Deathtouch. The last column is false exactly for the triggers
  // whose declaration names a validating variable: the five modifiers, AfterCardMoved,
  // OnCardSpawnBehaviour and OnTrickActivationToggled. An empty list of leftovers means that all
  // declared variables are taken away again.
  const std::vector<Case> cases = {
      {"AfterCardMoved",
       {"TargetCardMoved:list<int>=null", "MoveToLocation:CardLocation=4"},
       {"TargetCardMoved", "MoveToLocation"},
       false},
      {"AfterDamage",
       {"TargetDamageRecipient:list<int>=null", "TargetDamageProvider:list<int>=null", "DamageAmount:int=0",
        "DamageSourceType:CombatType=0"},
       {},
       true},
      {"AfterPawnDied",
       {"TargetPawnDied:list<int>=null", "TargetCardInGraveyard:list<int>=null"},
       {"TargetPawnDied", "TargetCardInGraveyard"},
       true},
      {"BeforeDamage",
       {"TargetDamageProvider:list<int>=null", "TargetDamageRecipient:list<int>=null"},
       {},
       true},
      {"GraphToGive", {"VariablesToCopy:list<string>=null"}, {}, true},
      {"OnActivationBehaviour", {"CanBeActivated:bool=true"}, {}, true},
      {"OnCardMilledBehavior", {"TargetCardMilled:list<int>=null"}, {}, true},
      {"OnCardSpawnBehaviour", {"Target:list<int>=null"}, {"Target"}, false},
      {"OnCompleteTriggerGraph",
       {"TargetSource:list<int>=null", "TriggerGraphType:EssentialTriggerGraphType=0"},
       {"TargetSource"},
       true},
      {"OnDamage",
       {"DamageAmount:int=0", "TargetDamageRecipient:list<int>=null", "TargetDamageProvider:list<int>=null"},
       {"DamageAmount"},
       true},
      {"OnGraveyardUpdate", {"Target:list<int>=null", "IsCardAdded:bool=true"}, {}, true},
      {"OnHealthVariableChange", {"TargetAffected:list<int>=null"}, {}, true},
      {"OnKeywordRemoved",
       {"KeywordRemoved:KeyWords=0", "TargetAffected:list<int>=null"},
       {"TargetAffected"},
       true},
      {"OnPlayerManaBondChange",
       {"TargetAffected:list<int>=null", "TargetSource:list<int>=null", "ManaBondChange:list<int>=null",
        "ManaFromTurn:bool=false"},
       {"TargetAffected", "TargetSource"},
       true},
      {"OnPlayerStandardManaChange",
       {"TargetAffected:list<int>=null", "TargetSource:list<int>=null"},
       {"TargetAffected", "TargetSource"},
       true},
      {"OnTrickActivationToggled", {"TrickActivated:bool=false"}, {}, false},
      {"OverrideDefendableObjects", {"DefendebleObjTillEndOfTurn:bool=false"}, {}, true},
      {"PlayAuraValidateBehaviour", {"AuraCanBePlayed:bool=false"}, {}, true},
      {"PlayWayriderAura", {"ManaCost:int=0", "WayriderAuraType:WayriderAuraType=0"}, {}, true},
      {"UpdateDefendableObjects", {"DefendableObjects:list<int>=null"}, {}, true},
      {"UpdateTargetableObjectsBehaviour", {"TargetableObjects:list<int>=null"}, {}, true},
      {"WhenTargeted", {"TargetSource:list<int>=null"}, {}, true},
      {"DamageModifierBehaviour", {"DamageBeingModified:int=0"}, {}, false},
      {"HealingModifierBehaviour", {"HealingAmountBeingModifed:int=0"}, {}, false},
      {"HealthModifierBehaviour", {"HealthBeingModifed:int=0"}, {}, false},
      {"PowerModifierBehaviour", {"PowerBeingModified:int=0"}, {}, false},
      {"ManaModifierBehaviour", {"ManaBeingModified:int=0"}, {}, false},
  };
  Corvane::Test::GraphsWorld world;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    DeclaringTrigger* owner = NewDeclaring(world, c.trigger);
    ASSERT_TRUE(owner);
    Blackboard* bb = owner->blackboard();
    // Has to come before AddVariables, which would create the validating variable.
    EXPECT_EQ(owner->RunValidation(), c.validBefore);
    // With no blackboard given, declaring and setting both happen on the owner's own one, so a
    // single description shows the final state.
    owner->AddVariables(nullptr);
    EXPECT_EQ(Describe(*bb), c.declared);
    EXPECT_TRUE(owner->RunValidation());
    owner->AddKeyword(nullptr);
    // These triggers stand for no keyword, so the call must not create a KeyWords variable and the
    // size stays as it was.
    EXPECT_EQ(bb->size(), c.declared.size()) << "no keyword";
    owner->RemoveVariables(bb);
    EXPECT_EQ(Names(*bb), c.left);
  }
}

TEST(TriggerTypesTest, DeclarationsKeepWhatTheBlackboardHolds) {
  Corvane::Test::GraphsWorld world;
  {
    SCOPED_TRACE("an initial value does not replace one of its type");
    DeclaringTrigger* owner = NewDeclaring(world, "OnActivationBehaviour");
    // OnActivationBehaviour declares true as its initial value. The false put here first has to
    // survive, since Initial without a second value only fills a gap.
    owner->blackboard()->AddVariable("CanBeActivated", false);
    owner->AddVariables(owner->blackboard());
    EXPECT_EQ(Describe(*owner->blackboard()), std::vector<std::string>{"CanBeActivated:bool=false"});
  }
  {
    SCOPED_TRACE("a list is set to none even when the server filled it; a typed value is set anew");
    DeclaringTrigger* owner = NewDeclaring(world, "AfterCardMoved");
    Blackboard* bb = owner->blackboard();
    auto filled = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{7});
    bb->AddVariable("TargetCardMoved", platform::graph::ListRef<int32_t>(filled));
    // Hand differs from the declared Destroyed, so the 4 expected below can only come from the
    // value set after the declaration. The list {7} likewise has to read null afterwards.
    bb->AddVariable("MoveToLocation", SharedConstants::CardLocation::Hand);
    owner->AddVariables(bb);
    EXPECT_EQ(Describe(*bb),
              (std::vector<std::string>{"TargetCardMoved:list<int>=null", "MoveToLocation:CardLocation=4"}));
  }
  {
    SCOPED_TRACE("a typed variable of the name keeps its other type and value");
    DeclaringTrigger* owner = NewDeclaring(world, "AfterCardMoved");
    Blackboard* bb = owner->blackboard();
    // The string variable is found by name, so none is added, but the lookup by type misses it and
    // Destroyed is not written into it. It comes first in the expected lines because it was there
    // before the list was declared.
    bb->AddVariable("MoveToLocation", std::string("Hand"));
    owner->AddVariables(bb);
    EXPECT_EQ(Describe(*bb),
              (std::vector<std::string>{"MoveToLocation:string=Hand", "TargetCardMoved:list<int>=null"}));
    EXPECT_TRUE(owner->RunValidation()) << "present, whatever its type";
  }
  {
    SCOPED_TRACE("values after the declaration go to the blackboard given, only where it holds the variable");
    DeclaringTrigger* owner = NewDeclaring(world, "PlayAuraValidateBehaviour");
    Blackboard& other = world.NewBlackboard();
    // Starts as true so that the change is visible: the owner's own blackboard receives the
    // initial false, while the false set after the declaration lands on this one and replaces the
    // true.
    other.AddVariable("AuraCanBePlayed", true);
    owner->AddVariables(&other);
    EXPECT_EQ(Describe(*owner->blackboard()), std::vector<std::string>{"AuraCanBePlayed:bool=false"});
    EXPECT_EQ(Describe(other), std::vector<std::string>{"AuraCanBePlayed:bool=false"});
    // The given blackboard is only updated, never declared on. AfterDamage puts its four variables
    // on its owner's blackboard and leaves this one empty.
    Blackboard& empty = world.NewBlackboard();
    NewDeclaring(world, "AfterDamage")->AddVariables(&empty);
    EXPECT_EQ(empty.size(), 0u);
  }
}

TEST(TriggerTypesTest, KeywordGraphsAddTheirKeywordAndSomeTakeItAway) {
  struct Case {
    std::string trigger;
    K keyword;
    bool removes;
  };
  // The last column repeats removesKeyword from the declarations. Undead and Paincast must still
  // be there after RemoveKeyword.
  const std::vector<Case> cases = {
      {"DebutBehaviour", K::Debut, true},         {"FinaleBehaviour", K::Finale, true},
      {"SpellwardBehaviour", K::Spellward, true}, {"OnSpellCastBehaviour", K::Spellcast, true},
      {"RelentlessBehaviour", K::Undead, false},  {"PaincastBehaviour", K::Paincast, false},
  };
  Corvane::Test::GraphsWorld world;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trigger);
    DeclaringTrigger* owner = NewDeclaring(world, c.trigger);
    ASSERT_TRUE(owner);
    // Goes to the owner's own blackboard, where no KeyWords variable exists yet. The variable made
    // there holds a bare keyword, not a list, and it is still counted at the end of the loop.
    owner->AddKeyword(nullptr);
    auto plain = owner->blackboard()->GetValue<K>("KeyWords");
    ASSERT_TRUE(plain) << "without a grant list the keyword value itself";
    EXPECT_EQ(*plain, c.keyword);

    Blackboard& bb = world.NewBlackboard();
    // Declaring KeyWords as a list of models beforehand selects the other path: the keyword is
    // then added to the list as an entry and the variable keeps its type.
    auto grants = bb.AddVariable("KeyWords", *platform::graph::ValueTypes::Find("list<KeywordModel>"));
    owner->AddKeyword(&bb);
    const auto& list = **grants->As<KeywordListRef>();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->Keyword, c.keyword);
    owner->RemoveKeyword(&bb);
    // For a removing trigger the whole variable is expected to be gone, not merely an emptied
    // list.
    EXPECT_EQ(bb.GetVariable("KeyWords") != nullptr, !c.removes);
    EXPECT_TRUE(owner->RunValidation());
    owner->AddVariables(&bb);
    owner->RemoveVariables(&bb);
    // The one variable is KeyWords from the first AddKeyword call. RemoveKeyword was given the
    // other blackboard and so did not touch it, and the variable hooks added nothing.
    EXPECT_EQ(owner->blackboard()->size(), 1u) << "no variables";
  }
}

}  // namespace
}  // namespace Corvane
