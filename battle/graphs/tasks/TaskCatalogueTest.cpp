// The described task classes of card graphs: every class of each table
// loads from a graph file and writes back the same bytes, builds its info
// text, and runs on the client as its table says.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "battle/graphs/GraphsTestSupport.h"
#include "battle/graphs/tasks/SyncedActionTask.h"
#include "battle/graphs/tasks/SyncedConditionTask.h"
#include "battle/graphs/tasks/TaskCatalogue.h"
#include "battle/link/HubTestSupport.h"
#include "battle/link/NetMessage.h"
#include "battle/link/messages/UpdatePlayer.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "platform/graph/Graph.h"
#include "platform/graph/GraphReader.h"
#include "platform/graph/GraphWriter.h"
#include "platform/graph/Node.h"
#include "platform/graph/TaskRegistry.h"
#include "platform/json/Json.h"

namespace Corvane {
namespace {

namespace bj = boost::json;
namespace pg = platform::graph;

const std::vector<std::string> kFamilies{"cards", "pawns", "players", "data", "filters", "conditions"};

// A value of the field's type other than its default where the type allows
// one: the fixture sets every field.
bj::value RawSampleOf(const CatalogueField& f) {
  const std::string& t = f.type->name;
  if (t == "ParticleSystem" || t == "list<ParticleSystem>") return bj::object{{"$var", "Effect" + f.name}};
  if (t == "int") return 7;
  if (t == "float") return 0.5;
  if (t == "bool") return true;
  if (t == "string") return bj::string("text-" + f.name);
  if (t == "list<int>") return bj::array{3, 4};
  if (t == "list<string>") return bj::array{"a", "b"};
  if (t == "list<KeyWords>") return bj::array{2, 5};
  if (t == "list<KeywordModel>") return bj::array{bj::object{{"Keyword", 2}, {"Magnitude", 3}}};
  if (t == "list<MatchType>" || t == "list<MulliganType>") return bj::array{1, 2};
  if (f.type->enumName && f.type->fromInteger) {
    const std::any one = f.type->fromInteger(1);
    return f.type->enumName(one) ? f.type->toJson(one) : f.type->toJson(f.type->fromInteger(0));
  }
  ADD_FAILURE() << "no sample for " << t;
  return nullptr;
}
// In the written form of its type (records write all their members).
bj::value SampleOf(const CatalogueField& f) {
  bj::value raw = RawSampleOf(f);
  if (raw.is_object() && raw.as_object().contains("$var")) return raw;
  return f.type->toJson(f.type->fromJson(raw));
}

bj::object NodeOf(const bj::object& task) {
  const pg::TaskClass* c = pg::TaskRegistry::Find(task.at("class").as_string());
  const bool condition = c && c->kind == pg::TaskClass::Kind::Condition;
  return {{"type", condition ? "ConditionNode" : "ActionNode"}, {"task", task}};
}

// One action or condition node per class of the table, every field set:
// must-bind fields bound, plain fields and the rest constants.
bj::object FixtureGraph(const std::string& family) {
  bj::array nodes;
  bj::array children;
  for (const CatalogueClass* c : TaskCatalogue::Family(family)) {
    bj::object task{{"class", c->name}};
    const bool condition = c->base == TaskBase::SyncedCondition || c->base == TaskBase::ClientCondition;
    if (condition)
      task["invert"] = true;
    else if (c->base != TaskBase::Rule && c->base != TaskBase::ProxyRule)
      task["TaskId"] = "id-" + c->name;
    for (const CatalogueField& f : c->fields)
      task[f.name] = f.mustBind && !f.plain
                         ? bj::value(bj::object{{"$var", f.suggested.empty() ? f.name : f.suggested}})
                         : SampleOf(f);
    children.push_back(nodes.size() + 1);
    nodes.push_back(NodeOf(task));
  }
  nodes.insert(nodes.begin(), bj::object{{"type", "Sequencer"}, {"children", std::move(children)}});
  return {{"graphId", "fixture-" + family}, {"nodes", std::move(nodes)}};
}

TEST(TaskCatalogueTest, EveryClassOfEachTableLoadsAndWritesBackTheSameBytes) {
  for (const std::string& family : kFamilies) {
    SCOPED_TRACE(family);
    const std::vector<const CatalogueClass*> classes = TaskCatalogue::Family(family);
    ASSERT_FALSE(classes.empty());
    const bj::object fixture = FixtureGraph(family);
    std::vector<std::string> warnings;
    pg::GraphReadOptions options;
    options.warnings = &warnings;
    std::unique_ptr<pg::Graph> graph = pg::ReadGraphValue(fixture, options);
    ASSERT_TRUE(graph);
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    // Every field the fixture set is written as it was read.
    const bj::value written = pg::WriteGraph(*graph);
    const bj::array& nodes = written.at("nodes").as_array();
    ASSERT_EQ(nodes.size(), classes.size() + 1);
    for (std::size_t i = 0; i < classes.size(); ++i) {
      SCOPED_TRACE(classes[i]->name);
      const bj::object& in = fixture.at("nodes").as_array()[i + 1].at("task").as_object();
      const bj::object& out = nodes[i + 1].at("task").as_object();
      for (const auto& member : in) EXPECT_EQ(out.at(member.key()), member.value()) << member.key();
      EXPECT_EQ(out.size(), in.size());
    }
    const std::string text = pg::WriteGraphText(*graph);
    EXPECT_EQ(pg::WriteGraphText(*pg::ReadGraph(text)), text);
  }
}

TEST(TaskCatalogueTest, EveryFieldListParsesAndEveryClassIsRegistered) {
  for (const std::string& family : kFamilies)
    for (const CatalogueClass* c : TaskCatalogue::Family(family)) {
      SCOPED_TRACE(c->name);
      EXPECT_NO_THROW(TaskCatalogue::ParseFields(c->fieldText));
      EXPECT_TRUE(pg::TaskRegistry::Find(c->name));
    }
  EXPECT_THROW(TaskCatalogue::ParseFields("Target:list<nothing>"), std::invalid_argument);
  EXPECT_THROW(TaskCatalogue::ParseFields("Target"), std::invalid_argument);
}

// Each class with every field bound to the variable of its own name and no
// blackboard: display texts are "$Name", current values the defaults, and
// every choice takes its false branch.
const std::map<std::string, std::string> kBoundInfo{
    {"CreateCardAtTargetAndMoveToZone",
     "Create card with ID $SpawnCardID at position of $Target and move to None Deck"},
    {"MoveCardsToZone", "Move existing cards"},
    {"EjectTargetAndShuffleIntoPlayersDeck", "Eject $Target and Add to the Deck at position []"},
    {"UnsummonTargetCreature", "Unsummon $Target to go back to hand"},
    {"CreateCardVisuals", "Create card face and save to $CardsVisualized"},
    {"CreateImprovementCardsAtLocation", "Create Improvement cards at Deck"},
    {"CopyCardsAddToZone", "Copy Targets $TargetsToCopy from Player None and add to Zone Deck"},
    {"DrawCard", "None draws cards from their deck and saves to $Target"},
    {"MillCard", "Mill 0 card(s) from None's deck."},
    {"DiscardCard", "Discard Cards in $Target"},
    {"DiscardCardList", "Discard Target Cards after $WaitDuration seconds"},
    {"DraftCard", "Draft a card. Create and move to Deck"},
    {"SelectCardFromHand", "Select a card from hand"},
    {"PresentCardsFromTargetToZone",
     "Create cards at targets $Target using IDs $SpawnCardID  move to Zone Deck"},
    {"PresentTargetCard", "Present the Cards in $Target List"},
    {"CounterCard", "Counter Card$Target"},
    {"SwitchCardOwnership", "Switch $Target card's ownership"},
    {"TransfromTargetCards", "Transform $Target into $CardGUID"},
    {"UpdateTrickStatus", "Disarm tricks in $Target"},
    {"PlayThisTrick", "Plays the Trick Card Behaviour attached to the object"},
    {"GetCardIDFromTargetID", "Get CardID from target"},
    {"GetImprovementList", "Get list of improvement cards"},
    {"ImproveTarget", "Improve Targets"},
    {"SummonTargetCreatures", "Summon creatures from card list $Target"},
    {"SummonCreature", "Summon Creature from its raw definition."},
    {"SpawnCreature", "Spawn Creature with values from this card."},
    {"SpawnArtifactToBoard", "Spawn Bound Artifact from card"},
    {"TransformTargetCreature", "Transform $Target creature"},
    {"TransformPawnsFromPawnIDs", "Transform $Target Pawns from $GUIDs"},
    {"CopyPawnToTargetCreature", "Copy $TargetSource properties and apply to $TargetCopy"},
    {"DestroyTargetCreature", "Destroy $Target Pawns/Artifacts"},
    {"PreDestroyPawn", "Run pre destroy for Pawns/Artifacts in $Target"},
    {"PostDestroyPawn", "Run post destroy for Pawns/Artifacts in $TargetsToPostDestroy"},
    {"CleanupSubstitutionOfPawns",
     "Substituted pawn is brought back and placed in slot where $TargetToBeSubbedBack is placed"},
    {"GainControlOfTarget", "Gain control of $Target"},
    {"Fight", "Fight $Target (Leave Target Friendly Empty to use self)"},
    {"DamageTarget", "Damage $Target by $Damage"},
    {"HealTarget", "Heal $Target by $Heal"},
    {"UpdateAttackingPawnsList", "Add$Target and Update attacking pawns list"},
    {"PerformFinaleBehaviour", "Run FinaleBehaviour of this pawn"},
    {"PerformRelentless", "Perform Relentless behaviour of this pawn"},
    {"SelectTargetForDebutCard", "User selects $Number targets for debut and place in $Target"},
    {"SelectTargetFromOptionsForDebut",
     "User selects $Number targets from $OptionsToChooseFrom and place in $Target"},
    {"GetTargetComparingCardValues",
     "Returns Targets that compare $TargetToCompare to $TargetListB by ManaCost with EqualTo"},
    {"LandGiveMana", "Give my player $AmountToGive mana from land on their turn"},
    {"ChangePlayerMaxMana", "Change maximum mana by $MaxManaChange"},
    {"ChangePlayerStandardMana", "Change player's standard mana by $ManaChange"},
    {"ChangePlayerTemporaryMana", "Change player's temporary mana by $ManaChange"},
    {"ConsumeAuraMana", "Consume mana of owner player by $ManaCost"},
    {"SetAuraFlagVariable", "Set the Aura flag AuraCanBePlayed to False"},
    {"PlayTheAura", "Plays the Wayrider Aura of the current player"},
    {"AddEnchantment",
     "Create and add global enchantment with GUID $EnchantmentGuid to $TargetAffectedByEnchantment"},
    {"GetEnchantmentList", "Get list of enchantments"},
    {"DestroyThisEnchantment", "Remove this Enchantment from Game"},
    {"TriggerWinCondition", "$Winner has won the game."},
    {"PauseDediProcessing", "Pausing Dedi for $WaitTimeSeconds seconds"},
    {"BuffTarget", "Buff $Target"},
    {"SetBuffValues", "Set Stat Buff from source to 0,0 for $Target"},
    {"RemoveBuffsFromSource", "Remove buffs granted by $Source"},
    {"ReduceCostOfTargetCard", "Reduce mana cost of $Target by $CostReductionAmount"},
    {"GiveKeywordToTarget", "Give $KeyWordsToGive to $Target"},
    {"AddTooltip", "Add tooltips to targets with optional data"},
    {"RemoveTooltip", "Remove tooltip from targets, does not delete just makes un-active"},
    {"DeleteTooltip", "Deletes last added tooltip from targets"},
    {"ClearTooltipData", "Clear active tooltip data from targets"},
    {"UpdateTooltipValue", "Activate $ActivateTooltip and Update Tooltips  at index 0 with value "},
    {"UpdateTooltipValueOnTargets", "Update list $Targets Tooltips : at index 0 with value "},
    {"SetDynamicDescription", "Set the Dynamic values for description"},
    {"CopyVariablesToTarget", "Copy variables $VariablesToCopy to $Target"},
    {"UpdateTargetBlackboard", "Update $Target blackboard"},
    {"GiveGraphToTarget", "Give Graph To $Target $CopyCount times "},
    {"RemoveGraphFromTarget", "Remove Graph from Target"},
    {"RemoveGraphFromSelf", "Remove Graph from self"},
    {"RunGraphOnTarget", "Run Debut Graph On $Target"},
    {"RunGraphTrigger", "Run Trigger "},
    {"AddTransactionGraph", "Run GraphOnTarget Graph On $Target at end of current Transaction"},
    {"LogMessage", "Print Log: \": $Data\""},
    {"FilterByBuffSource", "Filter $Target by buff source"},
    {"FilterLivePawnsFromTarget", "Filter Live Pawns from $Target"},
    {"FilterOutNonTargetablePawns", "Filter out $Target which are non targetable"},
    {"FilterOutTargetsWhoCantHaveKeyword", "Filter out $Target who can't have keyword $TargetKeyword"},
    {"FilterOutTricksBasedOnStatus", "Filter out tricks in $Target which are unarmed"},
    {"FilterTargetByCardVariables", "Select HighestPower from $Input to $Output"},
    {"FilterTargetByDefinition", "Filter $Target by "},
    {"FilterTargetByKeyword", "Filter $Target by Keyword Deathtouch"},
    {"FilterTargetByLegendaryStatus", "Selects NetObjects from $Target with IsLegendary set to $IsLegendary"},
    {"FilterTargetByProperty", "Filter $Target by runtime property ManaCost"},
    {"FilterTargetByVariable", "Filter $Target with ManaCost EqualTo than $CutOffValue"},
    {"FilterTargetFromBiggerList", "Filter $Target from $TargetToFilterFrom"},
    {"FilterTargetIfNotGivenGraphBySelf", "Filter$Targetby if the target is not given a graph by self."},
    {"FilterTargetsByCardType", "Filter $Target by Card Type Creature"},
    {"FilterTargetsByDefinitions", "Filter $Target by $Definitions"},
    {"FilterTargetsByGraph", "Filter $Target with objects having graph "},
    {"FilterTargetsByOwner", "Filter $Target by owner $PlayerTarget"},
    {"FilterTargetsBySubtype", "Filter$Target by subtype $TargetSubType"},
    {"FilterTargetsByTargetType", "Filter $Target by Target Type None"},
    {"FilterTargetsIfUndamaged", "Filter$Target ifundamaged"},
    {"FilterTargetsWhoDontHaveKeyword", "Filter$Target who dont have keyword $TargetKeyword"},
    {"FilterTargetsWhoHaveKeyword", "Filter $Target who have keyword $TargetKeyword"},
    {"FilterCreatureGUIDsByKeywords", "Create a pool adding a filter by keyword for creatures"},
    {"FilterGUIDsByColor", "Create a pool to filter by card color"},
    {"FilterGUIDsByLegendary", "Create a pool of legendary or non legendary card types"},
    {"FilterGUIDsBySubtype", "Create a pool to filter by subtype"},
    {"CheckAllTargetsSubType", "Check All Targets SubType"},
    {"CheckAllTargetsType", "Check All Targets Type"},
    {"CheckAuraFlagVariable", "Check if the Aura flag AuraCanBePlayed is True"},
    {"CheckBoolean", "Check $ValueToCheck is equal to False"},
    {"CheckBooleanOnTarget", "Check if  exists on $Target"},
    {"CheckCardLocation", "Check if location: $LocationToCheck is equal to Deck"},
    {"CheckCost", "Check if player has enough $CostType"},
    {"CheckCounterMana", "Check if $Target that to be countered all have high enough Mana cost"},
    {"CheckCurrentGameState", "Check if current game state is Init"},
    {"CheckEssentialTriggerGraphType", "Check if the Trigger Type is the given type"},
    {"CheckIfArmed", "Check if this trap is Armed"},
    {"CheckIfDeckIsMonoColor", "Check if a player deck is mono color"},
    {"CheckIfKeywordsMatch", "Check if Keyword:Deathtouch equal to Keyword: Deathtouch"},
    {"CheckIfPawnCanAttack", "$Target can attack"},
    {"CheckIfPawnWasReplaced", "Check if a pawn/artifact was replaced while playing this card"},
    {"CheckIfTargetCanBeCountered", "Check if cards in $Target can be countered"},
    {"CheckKeywordModels", "Check Keywords:[] contains or equal to Keyword: Deathtouch"},
    {"CheckKeywords", "Check Keywords:[] contains or equal to Keyword: Deathtouch"},
    {"CheckMana", "Check if player has enough mana"},
    {"CheckMatchType", "Check if game mode is in "},
    {"CheckMulliganType", "Check mulligan type if it is in the list of $ValidMulliganTypes"},
    {"CheckReservedMana", "Check Reserved Mana"},
    {"CheckString", "Check $ValueToCheck is equal to $StringToCheck"},
    {"CheckTargetForIDs", "Check if $Target contains all elements of $TargetIDsToCheck"},
    {"CheckTargetForSelf", "Check if $Target contains self"},
    {"CheckTargetsAreAlive", "Check if $Target contains objects that are alive"},
    {"CompareIntegerValues", "Check if $ValueToCompare is EqualTo 0"},
    {"CompareMatchEndReason", "Check if $ValueToCompare is equal to Finished"},
    {"DoListsMatch", "Check if $Target1 and $Target2 are the same"},
    {"HasKeyword", "Check if target has Keyword: Deathtouch"},
    {"IsGUIDListEmpty", "Check if $GUIDs is empty"},
    {"IsMyPlayersTurn", "Check if my players turn"},
    {"IsOpponentsTurn", "Check if opponents turn"},
    {"IsTargetListCountGreaterThan", "Check if TargetList Count is Greater than"},
    {"IsTargetListNotEmpty", "Check if $Target is not empty"},
};

// A task of the class read from its fields ({} for none).
std::unique_ptr<pg::Task> TaskOf(const std::string& name, bj::object fields) {
  fields["class"] = name;
  std::unique_ptr<pg::Graph> g =
      pg::ReadGraphValue(bj::object{{"graphId", "info"}, {"nodes", bj::array{NodeOf(fields)}}});
  return g->node(0)->task()->Clone();
}

TEST(TaskCatalogueTest, InfoTextsOfEveryClassWithBoundFields) {
  std::size_t classes = 0;
  for (const std::string& family : kFamilies)
    for (const CatalogueClass* c : TaskCatalogue::Family(family)) {
      SCOPED_TRACE(c->name);
      ++classes;
      bj::object fields;
      for (const CatalogueField& f : c->fields)
        if (!f.plain) fields[f.name] = bj::object{{"$var", f.name}};
      auto it = kBoundInfo.find(c->name);
      ASSERT_NE(it, kBoundInfo.end()) << "no expected info text";
      EXPECT_EQ(TaskOf(c->name, fields)->info(), it->second);
    }
  EXPECT_EQ(classes, kBoundInfo.size());
}

TEST(TaskCatalogueTest, InfoTextsFollowConstantsAndChoices) {
  struct Case {
    std::string task;
    bj::object fields;
    std::string info;
  };
  const std::vector<Case> cases{
      {"MillCard",
       {{"Amount", 3}, {"PlayersMilled", 2}, {"ShowOneAtATime", true}},
       "Mill 3 card(s) from Enemy's deck one at at time."},
      {"CreateCardAtTargetAndMoveToZone",
       {{"ExistingCards", true}, {"TargetCards", bj::array{4, 5}}, {"PlayerTarget", 1}, {"FinalLocation", 1}},
       "Create cards from list [4,5] at position of [] and move to Friendly Hand"},
      {"CreateCardAtTargetAndMoveToZone",
       {{"MultipleSpawnCardIDs", true}, {"SpawnCardIDs", bj::array{"g1"}}},
       "Create cards from GUID list [\"g1\"] at position of [] and move to None Deck"},
      {"UpdateTrickStatus", {{"Arm", true}, {"Target", bj::array{3}}}, "Arm tricks in [3]"},
      {"FilterTargetsIfUndamaged",
       {{"FilterIfDamaged", true}, {"Target", bj::object{{"$var", "T"}}}},
       "Filter$T if damaged"},
      {"FilterTargetsByGraph",
       {{"FilterOut", true}, {"GraphTriggerName", "OnDeath"}},
       "Filter out [] with objects having graph OnDeath"},
      {"DiscardCardList", {{"WaitDuration", 0.5}}, "Discard Target Cards after 0.5 seconds"},
      {"CopyVariablesToTarget",
       {{"CopyFromTarget", true}, {"VariablesToCopy", bj::array{"Power"}}},
       "Copy variables [\"Power\"] from []"},
      {"SetAuraFlagVariable",
       {{"SetTo", true}, {"AuraFlagVariableType", 3}},
       "Set the Aura flag AuraObjectShouldDisplay to True"},
      {"SummonTargetCreatures",
       {{"SummonFromGUIDs", true}, {"GUIDs", bj::array{"p"}}},
       "Summon creatures from pawns GUID list [\"p\"]"},
      {"LogMessage",
       {{"Mode", 2}, {"Message", "hi"}, {"Data", bj::array{1, 2}}},
       "Print Error: \"hi: [1,2]\""},
      {"TriggerWinCondition", {{"Winner", 2}}, "Enemy has won the game."},
      {"FilterOutTricksBasedOnStatus",
       {{"FilterOutArmedTricks", true}},
       "Filter out tricks in [] which are armed "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task + " " + bj::serialize(c.fields));
    EXPECT_EQ(TaskOf(c.task, c.fields)->info(), c.info);
  }
}

TEST(TaskCatalogueTest, BadFieldValuesAreRefusedWithTheirPlace) {
  struct Case {
    bj::object fields;
    std::string place;
  };
  const std::vector<Case> cases{
      {{{"Damage", "x"}}, "Damage"},
      {{{"Damage", bj::object{{"$var", ""}}}}, "Damage"},
      {{{"Target", bj::object{{"$var", 3}}}}, "Target"},
      {{{"TaskId", 5}}, "TaskId"},
  };
  for (const Case& c : cases) {
    bj::object task = c.fields;
    task["class"] = "DamageTarget";
    SCOPED_TRACE(bj::serialize(task));
    try {
      pg::ReadGraphValue(bj::object{
          {"graphId", "g"}, {"nodes", bj::array{bj::object{{"type", "ActionNode"}, {"task", task}}}}});
      ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.place), std::string::npos) << e.what();
    }
  }
}

// Pawn 50 of the local player with one owner of a one-task graph.
struct TaskWorld {
  Test::HubWorld w;
  CardBehaviourTree* owner = nullptr;

  explicit TaskWorld(const bj::object& task, const bj::array& variables = {}) {
    w.TwoPlayers();
    w.RunToEnd("SpawnPawn", {{"LivingID", 50}, {"PlayerLivingID", 1}, {"Health", 2}, {"MaxHealth", 2}});
    engine::Ref<ClientProxy> proxy = w.hub->NetState().FindNetObject<ClientPawn>(50)->ProxyObject;
    owner = dynamic_cast<CardBehaviourTree*>(proxy->gameObject().AddComponent("TestCardTrigger").get());
    owner->SetGraph(pg::ReadGraphValue(
        bj::object{{"graphId", "g-7"}, {"variables", variables}, {"nodes", bj::array{NodeOf(task)}}}));
    proxy->Graphs.emplace_back(owner);
    owner->Initialize();
  }
  pg::ConditionTask& Condition() {
    return *dynamic_cast<pg::ConditionTask*>(owner->graph()->node(0)->task());
  }
  pg::ActionTask& Task() { return *dynamic_cast<pg::ActionTask*>(owner->graph()->node(0)->task()); }
  // Runs the task on its bound graph until it ends (a graph run rests its
  // tasks again at its end, so the task is ticked here).
  pg::Status Run() {
    pg::Status s = Task().ExecuteAction();
    for (int i = 0; i < 500 && s == pg::Status::Running; ++i) {
      w.Frame();
      s = Task().ExecuteAction();
    }
    return s;
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& l : w.lines)
      if (l.level == Tolvar::Log::Level::Error) out.push_back(l.message);
    return out;
  }
};

TEST(TaskCatalogueTest, ClassesWithNothingToReplayEndWithSuccessInOneRun) {
  for (const char* name : {"FilterByBuffSource", "FilterGUIDsByColor", "MoveCardsToZone", "DamageTarget",
                           "SummonTargetCreatures", "LogMessage", "CounterCard"}) {
    SCOPED_TRACE(name);
    TaskWorld t(bj::object{{"class", name}});
    EXPECT_EQ(t.Run(), pg::Status::Success);
    EXPECT_TRUE(t.Errors().empty());
  }
}

TEST(TaskCatalogueTest, AVariableOfTheWrongTypeFailsTheTaskWithOneErrorNamingTaskAndGraph) {
  TaskWorld t(bj::object{{"class", "DamageTarget"}, {"Damage", bj::object{{"$var", "Damage"}}}},
              bj::array{bj::object{{"name", "Damage"}, {"type", "string"}, {"value", "three"}}});
  auto* synced = dynamic_cast<SyncedActionTaskBase*>(&t.Task());
  ASSERT_TRUE(synced->AddLinkedMessage(std::make_shared<UpdatePlayer>(), 0));
  EXPECT_EQ(t.Run(), pg::Status::Failure);
  const std::vector<std::string> errors = t.Errors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("DamageTarget"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("g-7"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("Damage"), std::string::npos) << errors[0];
  EXPECT_TRUE(synced->TaskMessages && !synced->TaskMessages->empty()) << "a failed task replays nothing";
}

TEST(TaskCatalogueTest, ATransformWithoutTargetsEndsWithoutReplaying) {
  struct Case {
    const char* task;
    bj::value target;
    bool replays;
  };
  const std::vector<Case> cases{
      {"TransformTargetCreature", bj::object{{"$var", "Missing"}}, false},
      {"TransformPawnsFromPawnIDs", bj::array{}, false},
      {"TransformPawnsFromPawnIDs", bj::array{50}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.task) + " " + bj::serialize(c.target));
    TaskWorld t(bj::object{{"class", c.task}, {"Target", c.target}});
    auto* synced = dynamic_cast<SyncedActionTaskBase*>(&t.Task());
    auto update = std::make_shared<UpdatePlayer>();
    update->LivingID = 2;
    ASSERT_TRUE(synced->AddLinkedMessage(update, 0));
    EXPECT_EQ(t.Run(), pg::Status::Success);
    EXPECT_EQ(!synced->TaskMessages || synced->TaskMessages->empty(), c.replays);
  }
}

TEST(TaskCatalogueTest, ACounteredCardClosesItsSidesPawnSlotOncePerTarget) {
  TaskWorld t(bj::object{{"class", "CounterCard"}, {"Target", bj::array{101, 999, 102}}});
  t.w.RunToEnd("CreateCard", {{"LivingID", 101}, {"PlayerLivingID", 1}});
  t.w.RunToEnd("CreateCard", {{"LivingID", 102}, {"PlayerLivingID", 2}});
  t.w.show.ClearCalls();
  EXPECT_EQ(t.Run(), pg::Status::Success) << "an id that names no card is skipped";
  EXPECT_EQ(t.w.show.CallsStartingWith("RemovePawnSlot"),
            (std::vector<std::string>{"RemovePawnSlot 1", "RemovePawnSlot 2"}));
}

TEST(TaskCatalogueTest, ASummonedPawnArrivesTheConfiguredTimeAfterItsSlotOpens) {
  TaskWorld t(bj::object{{"class", "SummonTargetCreatures"}, {"WaitTimeBetweenVFXAndSummoningPawn", 0.5}});
  auto* synced = dynamic_cast<SyncedActionTaskBase*>(&t.Task());
  ASSERT_TRUE(synced->AddLinkedMessage(
      NetMessage::DeSerialize(Corvane::Test::HubWorld::Wire(
          "SpawnPawn", -1, {{"LivingID", 60}, {"PlayerLivingID", 1}, {"Health", 1}, {"MaxHealth", 1}})),
      0));
  t.owner->Initialize();
  pg::Status s = t.Task().ExecuteAction();
  std::shared_ptr<ClientPawn> pawn;
  auto arrived = [&] { return t.w.hub->NetState().TryFindNetObject<ClientPawn>(60, pawn); };
  float waited = 0.0f;
  while (s == pg::Status::Running && waited < 5.0f && !arrived()) {
    t.w.Frame(0.05f);
    waited += 0.05f;
    s = t.Task().ExecuteAction();
  }
  EXPECT_TRUE(arrived());
  EXPECT_GE(waited, 0.45f);
  EXPECT_LE(waited, 0.65f);
  for (int i = 0; i < 50 && s == pg::Status::Running; ++i) {
    t.w.Frame();
    s = t.Task().ExecuteAction();
  }
  EXPECT_EQ(s, pg::Status::Success);
}

TEST(TaskCatalogueTest, ALandRefillChangesTheManaOnlyAfterTheRefillDelay) {
  TaskWorld t(bj::object{{"class", "LandGiveMana"}, {"AmountToGive", 1}});
  auto* synced = dynamic_cast<SyncedActionTaskBase*>(&t.Task());
  auto update = std::make_shared<UpdatePlayer>();
  update->LivingID = 2;
  ASSERT_TRUE(synced->AddLinkedMessage(update, 0));
  t.owner->Initialize();
  EXPECT_EQ(t.Task().ExecuteAction(), pg::Status::Running) << "the refill waits first";
  EXPECT_TRUE(synced->TaskMessages && !synced->TaskMessages->empty()) << "nothing replayed before the delay";
  pg::Status s = pg::Status::Running;
  for (int i = 0; i < 100 && s == pg::Status::Running; ++i) {
    t.w.Frame();
    s = t.Task().ExecuteAction();
  }
  EXPECT_EQ(s, pg::Status::Success);
  EXPECT_TRUE(synced->TaskMessages->empty()) << "the run was replayed";
  EXPECT_TRUE(t.Errors().empty());
}

// A condition checked on its own: no owner, no server result unless given.
bool Check(const bj::object& task, const std::vector<bool>& results = {}) {
  std::unique_ptr<pg::Task> t = TaskOf(std::string(task.at("class").as_string()), task);
  auto& condition = dynamic_cast<pg::ConditionTask&>(*t);
  condition.Bind(nullptr, nullptr, nullptr);
  if (!results.empty()) dynamic_cast<SyncedConditionResults&>(condition).ReceiveResults(results);
  return condition.CheckCondition();
}

TEST(TaskCatalogueTest, ConditionsEvaluateOnTheClientWithoutAServerResult) {
  struct Case {
    std::string name;
    bj::object task;
    bool expected;
  };
  const bj::object flyingEqual{{"KeywordsToCheck", 2}, {"KeywordsCheckType", 0}};
  auto with = [](bj::object o, std::initializer_list<std::pair<bj::string_view, bj::value>> more) {
    for (const auto& [k, v] : more) o[k] = v;
    return o;
  };
  const std::vector<Case> cases{
      {"[Flying] equals Flying",
       with(flyingEqual, {{"class", "CheckKeywords"}, {"ValueToCheck", bj::array{2}}}), true},
      {"[Flying, Reach] does not equal Flying",
       with(flyingEqual, {{"class", "CheckKeywords"}, {"ValueToCheck", bj::array{2, 7}}}), false},
      {"[Flying, Reach] contains Reach",
       {{"class", "CheckKeywords"},
        {"ValueToCheck", bj::array{2, 7}},
        {"KeywordsToCheck", 7},
        {"KeywordsCheckType", 1}},
       true},
      {"no keyword list", with(flyingEqual, {{"class", "CheckKeywords"}, {"ValueToCheck", nullptr}}), false},
      {"models: one Flying entry equals Flying",
       with(flyingEqual,
            {{"class", "CheckKeywordModels"}, {"ValueToCheck", bj::array{bj::object{{"Keyword", 2}}}}}),
       true},
      {"[4, 7, 9] holds [9, 4]",
       {{"class", "CheckTargetForIDs"},
        {"Target", bj::array{4, 7, 9}},
        {"TargetIDsToCheck", bj::array{9, 4}}},
       true},
      {"[4, 7, 9] lacks 5",
       {{"class", "CheckTargetForIDs"},
        {"Target", bj::array{4, 7, 9}},
        {"TargetIDsToCheck", bj::array{9, 5}}},
       false},
      {"an empty target holds nothing, not even no ids",
       {{"class", "CheckTargetForIDs"}, {"Target", bj::array{}}, {"TargetIDsToCheck", bj::array{}}},
       false},
      {"three ids are not more than 3",
       {{"class", "IsTargetListCountGreaterThan"}, {"Target", bj::array{1, 2, 3}}, {"TargetCount", 3}},
       false},
      {"three ids are more than 2",
       {{"class", "IsTargetListCountGreaterThan"}, {"Target", bj::array{1, 2, 3}}, {"TargetCount", 2}},
       true},
      {"outside a tutorial the game mode is not NUE1 or NUE2",
       {{"class", "CheckMatchType"}, {"MatchTypes", bj::array{3, 4}}, {"Invert", false}},
       false},
      {"the same, its own Invert set",
       {{"class", "CheckMatchType"}, {"MatchTypes", bj::array{3, 4}}, {"Invert", true}},
       true},
      {"the same, both inverts set",
       {{"class", "CheckMatchType"}, {"MatchTypes", bj::array{3, 4}}, {"Invert", true}, {"invert", true}},
       false},
      {"an empty GUID list, inverted",
       {{"class", "IsGUIDListEmpty"}, {"GUIDs", bj::array{}}, {"invert", true}},
       false},
      {"a constant truth, inverted", {{"class", "CheckIfArmed"}, {"invert", true}}, false},
      {"the designer's value for the client",
       {{"class", "CheckBooleanOnTarget"}, {"DediValueForClient", true}},
       true},
      {"a server-only condition", {{"class", "HasKeyword"}, {"KeywordToCheck", 2}}, false},
      {"a server-only condition, inverted", {{"class", "HasKeyword"}, {"invert", true}}, false},
      {"a not-empty check that does not look",
       {{"class", "IsTargetListNotEmpty"}, {"Target", bj::array{}}},
       true},
      {"1 < 3",
       {{"class", "CompareIntegerValues"},
        {"ValueToCompare", 1},
        {"LogicSigns", 2},
        {"ValueToBeComparedTo", 3}},
       true},
      {"equal texts", {{"class", "CheckString"}, {"ValueToCheck", "a"}, {"StringToCheck", "a"}}, true},
      {"other locations",
       {{"class", "CheckCardLocation"}, {"LocationToCheck", 1}, {"LocationToCompareTo", 2}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Check(c.task), c.expected);
  }
}

TEST(TaskCatalogueTest, AServerResultIsFinalExceptWhereTheClientAlwaysDecides) {
  EXPECT_FALSE(Check({{"class", "IsTargetListNotEmpty"}}, {false}));
  EXPECT_FALSE(Check({{"class", "IsTargetListNotEmpty"}, {"invert", true}}, {false}));
  EXPECT_TRUE(Check({{"class", "HasKeyword"}}, {true}));
  EXPECT_TRUE(Check({{"class", "CheckMatchType"}, {"MatchTypes", bj::array{}}, {"Invert", true}}, {false}))
      << "the match type never takes the server's result";
}

TEST(TaskCatalogueTest, TurnAndOwnerConditionsReadTheBattle) {
  struct Case {
    std::string name;
    bj::object task;
    int32_t localTurn;
    bool localIsCurrent;
    bool expected;
  };
  const std::vector<Case> cases{
      {"the opponent's turn", {{"class", "IsOpponentsTurn"}}, 5, false, true},
      {"the local player's turn", {{"class", "IsOpponentsTurn"}}, 5, true, false},
      {"another turn than asked, whoever plays",
       {{"class", "IsOpponentsTurn"}, {"CheckSpecificTurn", true}, {"TurnNumber", 4}},
       5,
       false,
       false},
      {"the turn asked",
       {{"class", "IsOpponentsTurn"}, {"CheckSpecificTurn", true}, {"TurnNumber", 5}},
       5,
       false,
       true},
      {"the owner's player plays", {{"class", "IsMyPlayersTurn"}}, 1, true, true},
      {"the owner's player waits", {{"class", "IsMyPlayersTurn"}}, 1, false, false},
      {"the target holds the owner",
       {{"class", "CheckTargetForSelf"}, {"Target", bj::array{3, 50}}},
       1,
       false,
       true},
      {"the target lacks the owner",
       {{"class", "CheckTargetForSelf"}, {"Target", bj::array{3}}},
       1,
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TaskWorld t(c.task);
    std::shared_ptr<ClientPlayer> local = t.w.hub->LocalPlayer();
    ASSERT_TRUE(local);
    local->SetCurrentTurn(c.localTurn);
    local->IsCurrentPlayer = c.localIsCurrent;
    EXPECT_EQ(t.Condition().CheckCondition(), c.expected);
  }
}

}  // namespace
}  // namespace Corvane
