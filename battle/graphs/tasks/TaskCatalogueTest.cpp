// The described task classes of card graphs: every class of each table
// loads from a graph file and writes back the same bytes, builds its info
// text, and runs on the client as its table says.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "app/ResolutionMonitor.h"
#include "battle/graphs/ActionUtilities.h"
#include "battle/graphs/GraphsTestSupport.h"
#include "battle/graphs/tasks/SyncedActionTask.h"
#include "battle/graphs/tasks/SyncedConditionTask.h"
#include "battle/graphs/tasks/TaskCatalogue.h"
#include "battle/graphs/tasks/TaskProperties.h"
#include "battle/link/HubTestSupport.h"
#include "battle/protocol/NetMessage.h"
#include "battle/protocol/messages/UpdatePlayer.h"
#include "battle/state/ClientPawn.h"
#include "battle/state/ClientPlayer.h"
#include "common/BattleEnums.h"
#include "common/BattleLimits.h"
#include "common/OrientationTweaker.h"
#include "engine/GameObject.h"
#include "engine/particles/ParticleSystem.h"
#include "platform/graph/Blackboard.h"
#include "platform/graph/Graph.h"
#include "platform/graph/GraphReader.h"
#include "platform/graph/GraphWriter.h"
#include "platform/graph/Node.h"
#include "platform/graph/TaskRegistry.h"
#include "platform/graph/ValueType.h"
#include "platform/json/Json.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane {
namespace {

namespace bj = boost::json;
namespace pg = platform::graph;

// These are the tables whose classes each have an entry in kBoundInfo. The bound-field info text
// test walks this list and compares its class count with the size of that map, so a table added
// here needs expected texts for its classes, while one that goes into kAllFamilies alone does not.
const std::vector<std::string> kFamilies{"cards",  "pawns", "players", "data",  "filters", "conditions",
                                         "values", "lists", "zones",   "decks", "game",    "pools"};
// With the tables of the tasks that show the battle.
const std::vector<std::string> kAllFamilies = [] {
  // Starts from a copy of kFamilies, which must therefore be defined above: constants of one
  // source file are initialised in the order they stand, and reading kFamilies before its turn
  // would give a list that does not exist yet.
  std::vector<std::string> all = kFamilies;
  // Tables named here are covered by the tests that load, write, seed and parse, but not by the
  // info text test over kFamilies, so their classes need no row in kBoundInfo.
  for (const char* f : {"particles", "looping", "projectiles", "fixed-effects", "camera", "combat-numbers",
                        "animation", "sound", "board", "card-text", "flow", "combat"})
    all.emplace_back(f);
  return all;
}();

// A value of the field's type other than its default where the type allows
// one: the fixture sets every field.
bj::value RawSampleOf(const CatalogueField& f) {
  // The sample is picked by the type's registered name, first match wins. Exact names stand before
  // the suffix and prefix patterns, and the enumeration branch comes last because it asks the
  // type's functions instead of its name.
  const std::string& t = f.type->name;
  // Effects get a variable reference in place of a constant, named after the field so that two
  // effect fields of one task stay apart: a field called Trail is bound to "EffectTrail". SampleOf
  // recognises the "$var" key and hands the object on unconverted.
  if (t == "ParticleSystem" || t == "list<ParticleSystem>") return bj::object{{"$var", "Effect" + f.name}};
  // The number ignores the bounds a row may give its field. That does no harm in the load and
  // write tests, which compare the stored constant; clamping belongs to the checked reads of the
  // client work.
  if (t == "int") return 7;
  if (t == "float") return 0.5;
  if (t == "bool") return true;
  if (t == "string") return bj::string("text-" + f.name);
  if (t == "list<int>") return bj::array{3, 4};
  if (t == "list<string>") return bj::array{"a", "b"};
  if (t == "list<KeyWords>") return bj::array{2, 5};
  if (t == "list<KeywordModel>") return bj::array{bj::object{{"Keyword", 2}, {"Magnitude", 3}}};
  if (t == "list<MatchType>" || t == "list<MulliganType>") return bj::array{1, 2};
  if (t == "list<bool>") return bj::array{true, false};
  // Whole numbers and decimals are mixed freely in the record samples. SampleOf passes them
  // through the type, which settles how each number is written; otherwise an integer -2 here would
  // differ from a -2.0 written back, since Boost.JSON does not treat an integer and a double as
  // equal.
  if (t == "Vector3") return bj::object{{"x", 1.5}, {"y", -2}, {"z", 3}};
  if (t == "ColorRGBA") return bj::object{{"r", 1}, {"g", 0.5}, {"b", 0}, {"a", 1}};
  if (t == "Curve") return bj::array{bj::array{0, 0, 0, 2}, bj::array{1, 1, 0.5, 0}};
  if (t == "list<VFXOffset>")
    return bj::array{bj::object{{"Direction", 1}, {"PercentageOfScreen", 10}},
                     bj::object{{"Direction", 3}, {"PercentageOfScreen", 2.5}}};
  // The elements are deliberately of three kinds (number, text, object), because a list of raw
  // JSON has no element type that would force them into one shape.
  if (t == "list<json>") return bj::array{1, "two", bj::object{{"three", 3}}};
  if (t == "list<SubType>" || t == "list<CardSet>") return bj::array{12, 13};
  if (t == "list<list<KeyWords>>") return bj::array{bj::array{2, 7}, bj::array{5}};
  if (t == "KeywordModel") return bj::object{{"Keyword", 5}, {"Magnitude", 2}};
  if (t == "list<ColorFilterData>") return bj::array{bj::object{{"Colors", 3}, {"FilterMode", 1}}};
  // This suffix catches the single filter records. A list such as "list<ColorFilterData>" ends in
  // ">" and so does not match here; it needs its own line above.
  if (t.ends_with("FilterData")) return bj::object{{"Relationship", 1}, {"Threshold", 3}};
  // The tier types differ in their members, so the sample asks the type for them: a tier with
  // nothing but a Weight is read and written again, and the written form shows which other members
  // there are to fill.
  if (t.starts_with("list<") && t.ends_with("Weighting>")) {
    // Every tier class has its weight and one field of its own.
    const bj::value tiers = f.type->toJson(f.type->fromJson(bj::array{bj::object{{"Weight", 2.5}}}));
    // The list was made with one tier, so front() exists. The copy is changed below and wrapped
    // into a new one-element list, which leaves the type's own output alone.
    bj::object tier = tiers.as_array().front().as_object();
    for (auto& member : tier) {
      // Weight keeps the 2.5 it was given above; the remaining members still hold their defaults
      // and are replaced, so that a member lost on the way through the reader or writer shows up
      // as a difference.
      if (member.key() == "Weight") continue;
      // The two members with structured values are told apart by key. The rest become true when
      // their default was a bool and 1 otherwise, so a tier class with another structured member
      // needs a branch of its own here.
      if (member.key() == "ColorFilter")
        member.value() = bj::object{{"Colors", 3}, {"FilterMode", 1}};
      else if (member.key() == "KeyWords")
        member.value() = bj::array{2, 5};
      else
        member.value() = member.value().is_bool() ? bj::value(true) : bj::value(1);
    }
    return bj::array{tier};
  }
  // A type counts as an enumeration when it can both name a value and build one from a number.
  // Types that reach this point without the two functions fall through to the failure below.
  if (f.type->enumName && f.type->fromInteger) {
    const std::any one = f.type->fromInteger(1);
    // One is preferred because zero is usually the default and would not show a lost field. Where
    // 1 names no member the sample falls back to 0, which a reader accepts; another number without
    // a member may be refused, as the last test shows with 3 for SelectionDisplayType.
    return f.type->enumName(one) ? f.type->toJson(one) : f.type->toJson(f.type->fromInteger(0));
  }
  // ADD_FAILURE records the failure and lets the function go on, so one run lists the types that
  // lack a sample. A newly registered value type used by a row needs a line above.
  ADD_FAILURE() << "no sample for " << t;
  return nullptr;
}
// In the written form of its type (records write all their members).
bj::value SampleOf(const CatalogueField& f) {
  bj::value raw = RawSampleOf(f);
  // A reference is not a value of the type, so sending it through fromJson would misread or refuse
  // it. It is returned as it stands, which is also the form the writer gives a bound field.
  if (raw.is_object() && raw.as_object().contains("$var")) return raw;
  // The trip through the type puts a short sample into its full form. {"Keyword": 5, "Magnitude":
  // 2}, for example, comes back with whatever further members the type writes. The load test
  // compares fixture and output for equality, so without this step a correct writer would appear
  // to add members.
  return f.type->toJson(f.type->fromJson(raw));
}

bj::object NodeOf(const bj::object& task) {
  // The task object must already carry its "class" key, since at() throws without it; callers set
  // it before they call.
  const pg::TaskClass* c = pg::TaskRegistry::Find(task.at("class").as_string());
  // An unregistered class gives a null here and ends up in an ActionNode, which leaves the verdict
  // on the unknown name to the graph reader instead of crashing the helper.
  const bool condition = c && c->kind == pg::TaskClass::Kind::Condition;
  return {{"type", condition ? "ConditionNode" : "ActionNode"}, {"task", task}};
}

// One action or condition node per class of the table, every field set:
// must-bind fields bound, plain fields and the rest constants.
bj::object FixtureGraph(const std::string& family) {
  // Nodes are gathered without the root, which is put in front at the end once its list of
  // children is known. Until then the positions in this array are one lower than the final ones.
  bj::array nodes;
  bj::array children;
  // Family returns the classes in row order, and the load test relies on that: the class at place
  // i is found at node i + 1 of both the fixture and the written graph.
  for (const CatalogueClass* c : TaskCatalogue::Family(family)) {
    bj::object task{{"class", c->name}};
    // Conditions and actions carry different extra keys beside their described fields. A condition
    // has the lower-case "invert" of its base, which is separate from a described field named
    // "Invert" such as CheckMatchType has. A synchronised action has "TaskId", and the three rule
    // bases have neither.
    const bool condition = c->base == TaskBase::SyncedCondition || c->base == TaskBase::ClientCondition;
    if (condition)
      task["invert"] = true;
    else if (c->base != TaskBase::Rule && c->base != TaskBase::ClientRule && c->base != TaskBase::ProxyRule)
      task["TaskId"] = "id-" + c->name;
    // A must-bind field refers to its suggested variable, or to one of its own name when the row
    // suggests none. With the row `Target:list<int>!Target; Damage:int` this gives {"$var":
    // "Target"} for Target and the constant 7 for Damage. A plain field keeps a constant even if
    // it is marked as must-bind.
    for (const CatalogueField& f : c->fields)
      task[f.name] = f.mustBind && !f.plain
                         ? bj::value(bj::object{{"$var", f.suggested.empty() ? f.name : f.suggested}})
                         : SampleOf(f);
    // The index is taken before the node is added and counts the Sequencer that will later stand
    // at 0: with no nodes yet the first class becomes child 1, the second child 2.
    children.push_back(nodes.size() + 1);
    nodes.push_back(NodeOf(task));
  }
  // Inserting at the front shifts each task node up by one, which makes the child numbers
  // collected above true. Appending the root instead would break both them and the i + 1 lookup of
  // the load test.
  nodes.insert(nodes.begin(), bj::object{{"type", "Sequencer"}, {"children", std::move(children)}});
  return {{"graphId", "fixture-" + family}, {"nodes", std::move(nodes)}};
}

// Two properties are checked for each table. First, the written graph holds for each task the
// members the fixture gave, no more and no fewer; then the graph's text form, read and written
// again, comes out byte for byte the same.
TEST(TaskCatalogueTest, EveryClassOfEachTableLoadsAndWritesBackTheSameBytes) {
  for (const std::string& family : kAllFamilies) {
    SCOPED_TRACE(family);
    const std::vector<const CatalogueClass*> classes = TaskCatalogue::Family(family);
    // A misspelt or unregistered table name yields no classes, and the loops below would then pass
    // without having compared anything.
    ASSERT_FALSE(classes.empty());
    const bj::object fixture = FixtureGraph(family);
    std::vector<std::string> warnings;
    pg::GraphReadOptions options;
    // The reader writes its remarks through this pointer, so the vector has to outlive the read.
    // An unknown or ill-fitting field in the fixture would surface as a warning and not as a
    // failed read.
    options.warnings = &warnings;
    std::unique_ptr<pg::Graph> graph = pg::ReadGraphValue(fixture, options);
    ASSERT_TRUE(graph);
    // The streamed part of a GoogleTest expectation is evaluated only when the expectation fails,
    // so front() is not reached on an empty vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    // Every field the fixture set is written as it was read.
    const bj::value written = pg::WriteGraph(*graph);
    const bj::array& nodes = written.at("nodes").as_array();
    // The extra node is the Sequencer at index 0. The check is an ASSERT because the loop below
    // indexes the written nodes by the number of classes.
    ASSERT_EQ(nodes.size(), classes.size() + 1);
    for (std::size_t i = 0; i < classes.size(); ++i) {
      SCOPED_TRACE(classes[i]->name);
      const bj::object& in = fixture.at("nodes").as_array()[i + 1].at("task").as_object();
      const bj::object& out = nodes[i + 1].at("task").as_object();
      // at() throws when the written task lacks the member, which also fails the test. A member
      // that is there must be equal in both kind and value.
      for (const auto& member : in) EXPECT_EQ(out.at(member.key()), member.value()) << member.key();
      // Together with the loop above, equal sizes mean equal sets of keys: the writer has not
      // added a field that the fixture left out.
      EXPECT_EQ(out.size(), in.size());
    }
    const std::string text = pg::WriteGraphText(*graph);
    // The first text already comes from the writer, so this asks for a fixed point: reading it
    // must lose nothing and writing must keep the order and number format. The graph read here is
    // a temporary that lives until the comparison's left side has been written.
    EXPECT_EQ(pg::WriteGraphText(*pg::ReadGraph(text)), text);
  }
}

// The graph reader's fuzz target starts from these fixtures, one seed per
// table (the presentation tables too), so that it mutates graphs of every class with every field set. The
// seeds must follow the tables: CORVANE_WRITE_GRAPH_SEEDS=1 writes them anew.
TEST(TaskCatalogueTest, TheGraphReaderSeedsAreTheTableFixtures) {
  // Only the presence of the variable counts, not its value, so setting it to 0 also rewrites the
  // seeds.
  const bool write = std::getenv("CORVANE_WRITE_GRAPH_SEEDS") != nullptr;
  for (const std::string& family : kAllFamilies) {
    SCOPED_TRACE(family);
    const std::filesystem::path seed =
        source_tree::Path("fuzz/corpus/GraphReaderFuzz/tasks-" + family + ".json");
    // The fixture is read and written once before it is stored, so the seed has the writer's own
    // order and number format. A change to a row, to a type's written form or to the writer
    // therefore makes the stored seed differ.
    const std::string expected = pg::WriteGraphText(*pg::ReadGraphValue(FixtureGraph(family)));
    // The stream is a temporary and is closed at the end of this statement, so the bytes are on
    // file before the next line opens it for reading. Binary mode keeps line ends as they are on
    // each platform, which the byte comparison needs.
    if (write) std::ofstream(seed, std::ios::binary) << expected;
    // The file is read back in write mode as well, so a write that failed, for instance because
    // the folder does not exist, still ends in a failed test.
    std::ifstream in(seed, std::ios::binary);
    ASSERT_TRUE(in) << seed << " is missing; CORVANE_WRITE_GRAPH_SEEDS=1 writes it";
    const std::string stored{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(stored, expected) << seed << " is stale; CORVANE_WRITE_GRAPH_SEEDS=1 writes it anew";
    // The size is held against the default read limits. A table that grows past them would leave a
    // seed that the reader turns down at once, and the fuzz run would no longer start from its
    // classes.
    EXPECT_LE(stored.size(), pg::GraphReadOptions{}.limits.maxBytes) << "the reader would refuse the seed";
  }
}

TEST(TaskCatalogueTest, EveryFieldListParsesAndEveryClassIsRegistered) {
  for (const std::string& family : kAllFamilies)
    for (const CatalogueClass* c : TaskCatalogue::Family(family)) {
      SCOPED_TRACE(c->name);
      // The view points into the class's own string, which stays as it is; cutting the prefix
      // below moves only the view.
      std::string_view text = c->fieldText;
      // ParseFields is given a class's own fields, so a leading `@Class;` is cut off first. For
      // "@Base;A:int" the semicolon is at 5, six characters go and "A:int" remains. Without a
      // semicolon find gives npos, adding 1 wraps to 0 and nothing is removed.
      if (text.starts_with('@')) text.remove_prefix(std::min(text.size(), text.find(';') + 1));
      // Family logs a field list that does not parse and leaves the class without fields. Parsing
      // the text again here turns such a row into a test failure that names the class.
      EXPECT_NO_THROW(TaskCatalogue::ParseFields(text));
      EXPECT_TRUE(pg::TaskRegistry::Find(c->name));
    }
  // Two ways for a row to be wrong: a list of a type that is not registered, and a field without
  // the colon and type. Both must throw std::invalid_argument, not merely give an empty list.
  EXPECT_THROW(TaskCatalogue::ParseFields("Target:list<nothing>"), std::invalid_argument);
  EXPECT_THROW(TaskCatalogue::ParseFields("Target"), std::invalid_argument);
  // A class that extends another has its fields first, then its own.
  const CatalogueClass* typed = TaskCatalogue::Find("DrawCardOfCardType");
  const CatalogueClass* draw = TaskCatalogue::Find("DrawCard");
  // Find gives null for an unknown name, and the size and field comparisons below would then read
  // through it.
  ASSERT_TRUE(typed && draw);
  // The derived class has exactly one field more than DrawCard. Since its list starts with the
  // inherited fields in the same order, the loop can compare by position and the one left over
  // must be the last.
  ASSERT_EQ(typed->fields.size(), draw->fields.size() + 1);
  for (std::size_t i = 0; i < draw->fields.size(); ++i)
    EXPECT_EQ(typed->fields[i].name, draw->fields[i].name);
  EXPECT_EQ(typed->fields.back().name, "TargetCardType");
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
    {"CopyIntegerValues", "Copy value of $ValueToBeCopied to $NewValue"},
    {"IntegerOperation", "(client side only) Perform operation Add0 with rounding RoundUp"},
    {"PerformIntegerOperation", "$OperationType $NumberToPerformOperationOn and 0 with rounding RoundUp"},
    {"PerformIntegerOperations", "Perform operation Add 0 with rounding RoundUp on list"},
    {"SetBoolean", "Set $ValueToSet to $SetTo"},
    {"SetInteger", "Set $ValueToSet to $SetTo"},
    {"SetString", "Set $ValueToSet to $SetTo"},
    {"UpdateBoolOnTarget", "Add$ParameterName to $Target blackboard"},
    {"UpdateListOnTarget",
     "Override and set values of $ParameterName list for $Target and set to $ListToUse"},
    {"UpdateStringOnTarget", "Set $ParameterName to $ParameterValue on $Target blackboard"},
    {"GetCardVariableValue", "Get ManaCost of target and save to $SavedValue"},
    {"GetGUIDFromLivingID", "Get GUIDs of living IDs in $Target"},
    {"RandomNumberGenerator", "Returns a list of random numbers between [0:0]"},
    {"GetClientDetails", "Set SetOrientation to client orientation and SetSKU to client SKU."},
    {"AddIntegerToList", "Add $ValueToBeAdded to $TargetList 0 times"},
    {"AddStringToList", "Add $ValueToBeAdded to $TargetList 0 times"},
    {"ClearStringList", "Clear the contents of $Target"},
    {"ClearTargetList", "Clear the contents of $Target"},
    {"CopyStringListToNewList", "Copy String list to a new duplicate list"},
    {"CopyTargetToNewList", "Copy $Target to a new duplicate list $TargetDuplicate"},
    {"CreateStringListFromPoolAndIndexList",
     "Create String list$Output form target pool$Pool given Index list$Index"},
    {"IntersectGUIDLists", "Intersect lists $TargetGuidList1 and $TargetGuidList2 into $NewGuidList"},
    {"MergeGuidList", "Merge $SourceGuidList into $TargetGuidList"},
    {"MergeLists", "Merge $TargetToAddFrom into $Target"},
    {"PerformListOperation", "List A performs operation Union on listB"},
    {"PerformStringListOperation", "List A performs operation Union on listB"},
    {"RemoveGUIDsFromPool", "Remove values of $ItemsToRemove from $GUIDs"},
    {"RemoveListValuesFromBiggerList", "Remove values of $SmallerList from $BiggerList"},
    {"RemoveSelfFromTargets", "Remove self from targets list"},
    {"SetNthIndexOfIntegerList", "Set First index of $Target as $TargetValue"},
    {"CompareValueToList", "Compare 0 to target list"},
    {"GetKeywordListCount", "Get List Count for $Keywords and save to $Count"},
    {"GetOccurrenceOfIntegerListElement", "Get the occurrence of integers $ListElements in $Target"},
    {"GetStringListCount", "Get list count for$TargetList and save to $ListCount"},
    {"GetTargetListCount", "Get List Count for $Target and save to $TargetCount"},
    {"GetUniqueCardTypesCount", "Get all unique card types from Target"},
    {"PickRandomElementFromTargetList", "Pick random element from $Target and save it to $NewList"},
    {"PickRandomGUIDFromList", "Pick Random GUID from List"},
    {"SaveNthIndexOfBoolList", "Save First index of $BooleanList as $SavedValue"},
    {"SaveNthIndexOfIntegerList", "Save 0 index of $Target as $SavedValue"},
    {"SaveNthIndexOfKeywordList", "Save First index of $KeywordList as $SavedValue"},
    {"SaveNthIndexOfStringList", "Save 0th index of $GUIDs as $SavedValue"},
    {"SaveStringAsList", "Save $ValueToSave as a list and save as $GUIDs"},
    {"GetCardsAtZone", "Get a list of 0 cards from zone: Deck from player:  None"},
    {"SetAttackingPawnsAsTarget", "Set Attacking Pawns As Target"},
    {"SetDefendingPawnsAsTarget", "Set Defending Pawns As Target"},
    {"SetFieldedPawnAsTarget", "Set All Fielded Pawns as $Target"},
    {"SetMarkedPawnsAsTarget", "Set Marked Pawns As Target"},
    {"SetPlayerAsTarget", "Sets None as Target"},
    {"SetSomeTargets", "Set $Target to all living $WhichTypes belonging to $WhichOwners"},
    {"SetTargetToCreature", "Set Target by Pawn ID"},
    {"SetVariableAsNumberOfCardsInHand", "Set 0 variable on Blackboard as number of cards in hand"},
    {"SetZoneTypeAsTarget", "Sets $ZoneType as Target"},
    {"TargetSelf", "Set $Target to self"},
    {"RemoveTargetFromZones", "Move cards in $Target to Destroyed, Remove $Target pawns from zones"},
    {"GetCardLivingIDFromTarget", "Get cards from $Target and save in $TargetOutput"},
    {"GetPawnIDsFromCardIDs", "Get PawnIDs from CardIDs"},
    {"SetPawnIDFromTarget", "Sets $PawnID to that of $Target"},
    {"AddCardsToDeck",
     "Add card to the Deck with ID $SpawnCardID at position $DeckPositionand$Targethas the spawned cards"},
    {"GetPlayerCurrentDeckList", "Get player None current deck as []"},
    {"MoveTargetDeckCardToPosition", "Move the cards in $Target in the deck to $Index"},
    {"ShuffleOwnersDeck", "Shuffle owner's deck"},
    {"GetKeywordModel", "Get KeywordModel for Deathtouch from target"},
    {"GetBoolFromKeywordModel", "Get Bool Infinite from KeywordModel"},
    {"GetIntFromKeywordModel", "Get Int Magnitude from KeywordModel"},
    {"ChangeManaCost", "Change Mana Cost of $Target to $TargetManaCost"},
    {"CopyPawnVariablesToCard", "Copy variables from $TargetSource to the Cards in $TargetCopy"},
    {"SetCardVariableValue", "Set ManaCost of target to $NewValueToSetAsList"},
    {"DrawCardOfCardType", "Draw Creature card from deck"},
    {"CreateDraftPool", "Grab pool of cards from all cards"},
    {"PlayCardFromHand", "Plays $Target cards from active player hand if playable"},
    {"SetCardEnableValue", "Set Target Cards enable value to False"},
    {"UserChoiceDiscard", "Make User Discard 0 card(s) from $Target"},
    {"AddKeywordToVariable", "Add Keywords Deathtouch to $CurrentKeywords"},
    {"MarkTarget", "Mark $Target"},
    {"RemoveKeywordFromTarget", "Remove $KeyWordsToRemove from $Target"},
    {"StunTargetCreature", "Stun $Target Creature"},
    {"GetPowerToughness", "Get Power and Toughness of $Target"},
    {"SummonPawnOrArtifact", "Summon Pawn or Artifact from card Guid"},
    {"CountdownAction", "Decrement Artifact"},
    {"SetFieldIndexByPawnCount", "Set Field Index by Pawn Count"},
    {"AddGameHistory", "Add a log in the game history"},
    {"GetGlobalTurnCount", "Get global turn count of the game"},
    {"SetGameHistoryListAsTarget",
     "Get PreviousTurnOpponentAttackers filtered by InputTarget and save to $Target"},
    {"SetInitialDeckList", "Set initial deck list to current deck for None player"},
    {"AddTurnTime", "Adds $TimeToAdd to the turn timer."},
    {"AutoTriggerNextState", "Auto trigger next state of the game"},
    {"GetDamageDoneThisTurn", "Get Damage done to $Target by None this turn and save to $TargetDamageValues"},
    {"GetTargetDamage", "Get damage done to $Target and save to $DamageTaken"},
    {"GetManaCount", "Get Mana Count of None"},
    {"GetWayriderId", "Get Wayrider Id of None player"},
    {"CheckIfTargetIsDeadDuringCombat", "Check if TargetCombat IsDead variable is true during combat"},
    {"GetCardsFromCanonData", "Get all cards"},
};

// A task of the class read from its fields ({} for none).
std::unique_ptr<pg::Task> TaskOf(const std::string& name, bj::object fields) {
  // The parameter is a copy, so setting "class" does not touch the caller's object. An info text
  // case can thus be printed and used with just the fields it names.
  fields["class"] = name;
  std::unique_ptr<pg::Graph> g =
      pg::ReadGraphValue(bj::object{{"graphId", "info"}, {"nodes", bj::array{NodeOf(fields)}}});
  // The graph holds one node and is destroyed when this function returns, so the task is cloned
  // out of it. Handing back the pointer from the node would leave it dangling.
  return g->node(0)->task()->Clone();
}

TEST(TaskCatalogueTest, InfoTextsOfEveryClassWithBoundFields) {
  // Counts the classes visited, for the comparison with the map at the end.
  std::size_t classes = 0;
  for (const std::string& family : kFamilies)
    for (const CatalogueClass* c : TaskCatalogue::Family(family)) {
      SCOPED_TRACE(c->name);
      ++classes;
      bj::object fields;
      // Plain fields are skipped because they are not bindable; left out of the task they keep
      // their defaults. The others are bound under their own names, so a text that shows "$Target"
      // also tells which field it came from.
      for (const CatalogueField& f : c->fields)
        if (!f.plain) fields[f.name] = bj::object{{"$var", f.name}};
      auto it = kBoundInfo.find(c->name);
      // The ASSERT stops the test before the missing entry is read through. A new class in one of
      // these tables therefore needs its text added to kBoundInfo.
      ASSERT_NE(it, kBoundInfo.end()) << "no expected info text";
      EXPECT_EQ(TaskOf(c->name, fields)->info(), it->second);
    }
  // The lookup above finds classes without a text; this finds the reverse. An entry whose class
  // has been renamed or has left its table makes the map larger than the count.
  EXPECT_EQ(classes, kBoundInfo.size());
}

// Complements the test with bound fields: here constants are shown and choices take their true
// branch as well. The task is never bound to a blackboard, so a "$var" in these cases names a
// variable that does not exist and its current value is the type's default.
TEST(TaskCatalogueTest, InfoTextsFollowConstantsAndChoices) {
  struct Case {
    std::string task;
    bj::object fields;
    std::string info;
  };
  // The numbers are enumeration values that the text shows by member name. In the first case
  // PlayersMilled 2 becomes "Enemy" and ShowOneAtATime picks the longer ending. In a flag set the
  // names are joined: Player 3 in the GetCardsAtZone case reads "Friendly, Enemy". Timer 0 and a
  // Timer bound to nothing give the same text, since the unbound value is 0 too.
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
      {"IntegerOperation",
       {{"OperationType", 0}, {"Modifier", 3}, {"RoundOffType", 0}},
       "(client side only) Perform operation Add3 with rounding RoundUp"},
      {"GetClientDetails", {}, "Set <unassigned> to client orientation and <unassigned> to client SKU."},
      {"SaveNthIndexOfKeywordList",
       {{"UseNumericalIndex", true}, {"Index", 2}, {"IndexPosition", 1}},
       "Save 2 index of [] as Deathtouch"},
      {"SaveNthIndexOfKeywordList",
       {{"Index", 2}, {"IndexPosition", 1}},
       "Save Last index of [] as Deathtouch"},
      {"GetCardsAtZone",
       {{"Amount", 2}, {"Zone", 1}, {"Player", 3}},
       "Get a list of 2 cards from zone: Hand from player:  Friendly, Enemy"},
      {"SetSomeTargets",
       {{"WhichTypes", 5}, {"WhichOwners", 0}},
       "Set [] to all living Creature, Player belonging to None"},
      {"ChangeManaCost",
       {{"Timer", 0}, {"RemoveWithDeathOfSource", true}},
       "Change Mana Cost of [] to 0 until I die"},
      {"ChangeManaCost",
       {{"Timer", bj::object{{"$var", "Turns"}}}, {"RemoveWithDeathOfSource", true}},
       "Change Mana Cost of [] to 0 until I die"},
      {"ChangeManaCost",
       {{"Timer", 2}, {"RemoveWithDeathOfSource", true}, {"IgnoreOtherBuffs", true}},
       "Change Mana Cost of [] to 0 for 2 turns until I die and ignore other buffs"},
      {"GetKeywordModel",
       {{"Target", bj::array{12, 15}}, {"Keyword", 2}},
       "Get KeywordModel for Flying from 12"},
      {"GetKeywordModel", {{"Target", bj::array{}}}, "Get KeywordModel for Deathtouch from target"},
      {"SetCardVariableValue", {{"CardVariableType", 1}, {"NewValueToSet", 4}}, "Set Power of target to 4"},
      {"MoveTargetDeckCardToPosition",
       {{"FirstOrLast", true}, {"WhichEndOfDeck", 1}, {"Index", 4}},
       "Move the cards in [] in the deck to Last"},
      {"PlayCardFromHand", {{"PlayCardFreeOfCost", true}}, "Plays [] cards from active player hand for free"},
      {"SetGameHistoryListAsTarget",
       {{"InputTarget", bj::object{{"$var", "Blockers"}}},
        {"GameHistoryType", 22},
        {"Target", bj::object{{"$var", "Target"}}}},
       "Get PawnsTargetedThisTurn filtered by Blockers and save to $Target"},
      {"SetGameHistoryListAsTarget",
       {{"InputTarget", bj::array{1}}, {"GameHistoryType", 22}},
       "Get PawnsTargetedThisTurn and save to []"},
      {"AddTurnTime", {{"TimeToAdd", 5.5}}, "Adds 5.5 to the turn timer."},
      {"GetCardsFromCanonData",
       {{"Additions", bj::array{"c1", "c2"}}, {"IncludeHiddenCardSets", true}},
       "Get all cards, plus c1, c2"},
      {"GetCardsFromCanonData", {{"Omissions", bj::array{"c1"}}}, "Get cards that aren't c1"},
      {"GetCardsFromCanonData", {{"Description", "kept"}, {"Omissions", bj::array{"c1"}}}, "kept"},
      // The pool of creatures and artifacts of cost at most 3, weighted by
      // subtype, without one card and with another.
      {"GetCardsFromCanonData",
       {{"ActiveRules", 1 | 2 | 128},
        {"CardTypeRule", 0},
        {"CardTypeFilter", 3},
        {"ManaCostRule", 0},
        {"ManaCostFilter", bj::object{{"Relationship", 1}, {"Threshold", 3}}},
        {"SubTypeRule", 1},
        {"SubTypeWeights",
         bj::array{bj::object{{"Weight", 3}, {"SubType", 12}}, bj::object{{"Weight", 1}, {"SubType", 13}},
                   bj::object{{"Weight", 0}, {"SubType", 10}}}},
        {"Omissions", bj::array{"c1"}},
        {"Additions", bj::array{"c2"}}},
       "Get cards that have types [Creature, Artifact], have cost at most 3, have subtypes [Elf or Goblin], "
       "and aren't c1, plus c2"},
  };
  for (const Case& c : cases) {
    // Several cases share a class, so the trace adds the fields to the name to tell which one
    // failed.
    SCOPED_TRACE(c.task + " " + bj::serialize(c.fields));
    EXPECT_EQ(TaskOf(c.task, c.fields)->info(), c.info);
  }
}

// A bad value has to stop the whole read with an exception, and the message must name the field so
// that a designer can find it in the graph file.
TEST(TaskCatalogueTest, BadFieldValuesAreRefusedWithTheirPlace) {
  struct Case {
    bj::object fields;
    std::string place;
  };
  // The four ways to go wrong are a constant of another type, a reference with an empty variable
  // name, a reference whose name is not a text, and a TaskId that is not a text. The last one
  // shows that the base's own key is checked as strictly as a described field.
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
    // A plain try block is used instead of EXPECT_THROW because the text of the exception is
    // examined too.
    try {
      pg::ReadGraphValue(bj::object{
          {"graphId", "g"}, {"nodes", bj::array{bj::object{{"type", "ActionNode"}, {"task", task}}}}});
      // Reached when the read went through without an exception, which is the failure this test
      // looks for.
      ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.place), std::string::npos) << e.what();
    }
  }
}

// Pawn 50 of the local player with one owner of a one-task graph.
struct TaskWorld {
  Test::HubWorld w;
  // A plain pointer to a component that belongs to the pawn proxy's game object. It is good for as
  // long as the world `w` stands and must not be deleted here.
  CardBehaviourTree* owner = nullptr;

  explicit TaskWorld(const bj::object& task, const bj::array& variables = {}) {
    // The order matters: the pawn message names player 1, so the players must exist first, and the
    // pawn must have been shown before its proxy can be asked for below.
    w.TwoPlayers();
    w.RunToEnd("SpawnPawn", {{"LivingID", 50}, {"PlayerLivingID", 1}, {"Health", 2}, {"MaxHealth", 2}});
    engine::Ref<ClientProxy> proxy = w.hub->NetState().FindNetObject<ClientPawn>(50)->ProxyObject;
    // The component is created by its registered name and comes back as a general one. The name
    // has to stand for a class derived from CardBehaviourTree, or the cast gives null and the next
    // line fails.
    owner = dynamic_cast<CardBehaviourTree*>(proxy->gameObject().AddComponent("TestCardTrigger").get());
    // The graph id "g-7" is what the error tests search for in log lines, so the two must change
    // together.
    owner->SetGraph(pg::ReadGraphValue(
        bj::object{{"graphId", "g-7"}, {"variables", variables}, {"nodes", bj::array{NodeOf(task)}}}));
    proxy->Graphs.emplace_back(owner);
    // Initialising comes last, after the graph is set and the owner is listed with its proxy, so
    // the task finds both in place.
    owner->Initialize();
  }
  // For worlds built with a condition class. The cast result is used unchecked, so asking a world
  // with an action for its condition reads through null, and the same holds the other way round
  // for Task().
  pg::ConditionTask& Condition() {
    return *dynamic_cast<pg::ConditionTask*>(owner->graph()->node(0)->task());
  }
  pg::ActionTask& Task() { return *dynamic_cast<pg::ActionTask*>(owner->graph()->node(0)->task()); }
  // Runs the task on its bound graph until it ends (a graph run rests its
  // tasks again at its end, so the task is ticked here).
  pg::Status Run() {
    // The first tick comes before any frame, so a task with nothing to wait for ends without time
    // passing in the world.
    pg::Status s = Task().ExecuteAction();
    // The limit of 500 frames turns a task that does not end into a returned Running, which the
    // callers' expectations report, instead of a test that hangs.
    for (int i = 0; i < 500 && s == pg::Status::Running; ++i) {
      w.Frame();
      s = Task().ExecuteAction();
    }
    return s;
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    // The lines cover the world's whole life, setup included. An expectation of no errors
    // therefore also says that spawning the pawn and starting the graph logged none.
    for (const auto& l : w.lines)
      if (l.level == Tolvar::Log::Level::Error) out.push_back(l.message);
    return out;
  }
};

// Checks the two property helpers that answer from a task's fields without running it. Both are
// called on every case, so a draw must also have no content and a log line no answer about the
// hand.
TEST(TaskCatalogueTest, DrawsAndLogLinesAnswerTheirReadOnlyProperties) {
  struct Case {
    std::string name;
    std::string cls;
    bj::object fields;
    bj::array variables;
    // An empty optional means that the property has no answer, because the class does not have it
    // or its variable holds another type. That is different from false, which is a real answer.
    std::optional<bool> gotoHand;
    std::optional<std::string> content;
  };
  const bj::object kTextVariable{{"name", "T"}, {"type", "string"}, {"value", "x"}};
  // The property is the opposite of the stored flag: with NotGotoHand left at false the draw goes
  // to the hand. The content is the message, ": " and the ids joined by ", ", and the separator
  // stays when there are no ids, so an empty task still gives ": ".
  const std::vector<Case> cases{
      {"a draw to the hand", "DrawCard", {}, {}, true, std::nullopt},
      {"a draw elsewhere", "DrawCard", {{"NotGotoHand", true}}, {}, false, std::nullopt},
      {"a typed draw takes the draw's fields",
       "DrawCardOfCardType",
       {{"NotGotoHand", true}},
       {},
       false,
       std::nullopt},
      {"the flag bound to a text",
       "DrawCard",
       {{"NotGotoHand", bj::object{{"$var", "T"}}}},
       {kTextVariable},
       std::nullopt,
       std::nullopt},
      {"a line with ids",
       "LogMessage",
       {{"Message", "Ready"}, {"Data", bj::array{3, -4, 2147483647}}},
       {},
       std::nullopt,
       "Ready: 3, -4, 2147483647"},
      {"a line without ids", "LogMessage", {{"Message", "Ready"}}, {}, std::nullopt, "Ready: "},
      {"an empty line", "LogMessage", {{"Data", bj::array{}}}, {}, std::nullopt, ": "},
      {"ids bound to a text",
       "LogMessage",
       {{"Data", bj::object{{"$var", "T"}}}},
       {kTextVariable},
       std::nullopt,
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bj::object task = c.fields;
    task["class"] = c.cls;
    TaskWorld t(task, c.variables);
    // The graph hands out the task by its general base. The cast goes sideways to the class that
    // holds the described fields, and a null means that the task was not made by the catalogue.
    auto* fields = dynamic_cast<CatalogueFields*>(t.owner->graph()->node(0)->task());
    ASSERT_TRUE(fields);
    EXPECT_EQ(GotoHand(*fields), c.gotoHand);
    EXPECT_EQ(Content(*fields), c.content);
  }
}

TEST(TaskCatalogueTest, ClassesWithNothingToReplayEndWithSuccessInOneRun) {
  // The names are a sample from different tables and bases. They are built without fields and
  // without linked messages, so this also shows that defaults alone do not make a task fail.
  for (const char* name :
       {"FilterByBuffSource", "FilterGUIDsByColor", "MoveCardsToZone", "DamageTarget",
        "SummonTargetCreatures", "LogMessage", "CounterCard", "DrawCardOfCardType", "PlayCardFromHand",
        "AddTurnTime", "GetCardsFromCanonData", "RemoveSelfFromTargets"}) {
    SCOPED_TRACE(name);
    TaskWorld t(bj::object{{"class", name}});
    EXPECT_EQ(t.Run(), pg::Status::Success);
    EXPECT_TRUE(t.Errors().empty());
  }
}

TEST(TaskCatalogueTest, AVariableOfTheWrongTypeFailsTheTaskWithOneErrorNamingTaskAndGraph) {
  // Damage is an int field, but the variable it is bound to is declared as a string. The graph
  // still loads, because the mismatch is noticed when the running task reads the field.
  TaskWorld t(bj::object{{"class", "DamageTarget"}, {"Damage", bj::object{{"$var", "Damage"}}}},
              bj::array{bj::object{{"name", "Damage"}, {"type", "string"}, {"value", "three"}}});
  auto* synced = dynamic_cast<SyncedActionTaskBase*>(&t.Task());
  // A message is linked so that there is something the task could replay. Without it the last
  // expectation could not tell a skipped replay from an empty one.
  ASSERT_TRUE(synced->AddLinkedMessage(std::make_shared<UpdatePlayer>(), 0));
  EXPECT_EQ(t.Run(), pg::Status::Failure);
  const std::vector<std::string> errors = t.Errors();
  // One failed read logs one line even though Run may tick the task more than once. The ASSERT
  // guards the indexing below.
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
  // A target bound to a variable that does not exist reads as the type's default, an empty list,
  // and so counts as no targets just like the written empty array. Naming pawn 50 lets the replay
  // go ahead.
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
    // Both outcomes end in success, so the status does not tell them apart; the message queue
    // does.
    EXPECT_EQ(t.Run(), pg::Status::Success);
    // A replay takes the message off the queue, so an absent or empty queue stands for "replayed".
    // For the empty target list the message is still there and the left side is false.
    EXPECT_EQ(!synced->TaskMessages || synced->TaskMessages->empty(), c.replays);
  }
}

// Before a transformation is shown, each target pawn's view drops its
// looping effects and hides its special meshes; ids of other objects,
// unknown ids and pawns without a view are passed over.
TEST(TaskCatalogueTest, ATransformClearsItsTargetsLoopingEffectsAndMeshesBeforeTheReplay) {
  for (const char* task : {"TransformTargetCreature", "TransformPawnsFromPawnIDs"}) {
    SCOPED_TRACE(task);
    // The four ids are the four situations: 50 is a pawn with a view, 51 a pawn whose view is
    // taken away below, 1 a player, and 999 names nothing. Only 50 may produce calls.
    TaskWorld t(bj::object{{"class", task}, {"Target", bj::array{50, 51, 1, 999}}});
    std::shared_ptr<ClientPawn> viewless = t.w.Pawn(51, t.w.Local(), false);
    viewless->PawnBehavior = {};
    auto loop = engine::GameObject::Create("Loop")->AddComponent<engine::ParticleSystem>();
    // Looping is set before the effect is played, so it would go on emitting by itself; if it has
    // stopped after the run, the task stopped it.
    loop->main().loop = true;
    loop->Play(true);
    pg::Blackboard& bb = *t.w.hub->NetState().FindNetObject<ClientPawn>(50)->ProxyObject->Blackboard();
    // The value is wrapped as exactly the LoopableVFXList type, since std::any gives its content
    // back only under the type it was stored with. A bare vector or another pointer type would not
    // be found.
    bb.AddVariable(
        "PawnLoopableVFX",
        std::any(LoopableVFXList(std::make_shared<std::vector<engine::Ref<engine::ParticleSystem>>>(
            std::vector<engine::Ref<engine::ParticleSystem>>{loop}))));
    auto* synced = dynamic_cast<SyncedActionTaskBase*>(&t.Task());
    ASSERT_TRUE(synced->AddLinkedMessage(
        NetMessage::DeSerialize(Corvane::Test::HubWorld::Wire(
            "TransformPawn", -1, {{"LivingID", 50}, {"Definition", "pawn-b"}, {"Health", 3}, {"Power", 1}})),
        0));
    // Drops the calls recorded while the world was set up, so that the lists below hold just what
    // the run caused.
    t.w.show.ClearCalls();
    EXPECT_EQ(t.Run(), pg::Status::Success);
    EXPECT_FALSE(bb.GetVariable("PawnLoopableVFX")) << "the looping effects are forgotten";
    // The effect may have been destroyed or may merely have stopped emitting; both pass. Testing
    // the reference first keeps a destroyed effect from being asked.
    EXPECT_FALSE(loop && loop->isEmitting()) << "and stopped";
    // The two filtered lists are joined with the mesh calls in front, so the comparison below
    // checks which calls were made but not in what order the two kinds came. That is checked
    // separately on the complete list.
    std::vector<std::string> calls = t.w.show.CallsStartingWith("PawnMesh");
    for (std::string& call : t.w.show.CallsStartingWith("PawnTransform")) calls.push_back(std::move(call));
    EXPECT_EQ(calls, (std::vector<std::string>{"PawnMesh 50 off DeathtouchIcons",
                                               "PawnMesh 50 off EzmarSwordIcon", "PawnTransform 50 pawn-b"}));
    const std::vector<std::string> all = t.w.show.Calls();
    // Gives the place of the first call with the prefix, or the end of the list. Since the
    // comparison above has established that both kinds occur, the iterators can be compared as
    // positions.
    const auto first = [&](std::string_view prefix) {
      return std::find_if(all.begin(), all.end(),
                          [&](const std::string& c) { return c.starts_with(prefix); });
    };
    EXPECT_LT(first("PawnMesh"), first("PawnTransform")) << "the clean-up comes before the replay";
    EXPECT_TRUE(t.Errors().empty());
    // Looks at lines of every level, not just errors: a lookup that complains about the player's
    // id or the unknown one would show here even as a mere warning.
    for (const auto& l : t.w.lines)
      EXPECT_EQ(l.message.find("Bad NetObject Find"), std::string::npos)
          << "a player's or an unknown id is no fault";
  }
}

TEST(TaskCatalogueTest, ACounteredCardClosesItsSidesPawnSlotOncePerTarget) {
  // The cards are made after the task that names them. This works because the target ids are
  // constants that are resolved to cards when the task runs.
  TaskWorld t(bj::object{{"class", "CounterCard"}, {"Target", bj::array{101, 999, 102}}});
  t.w.RunToEnd("CreateCard", {{"LivingID", 101}, {"PlayerLivingID", 1}});
  t.w.RunToEnd("CreateCard", {{"LivingID", 102}, {"PlayerLivingID", 2}});
  t.w.show.ClearCalls();
  // Set to a distance of its own first, so that the later comparison with the preference shows the
  // task wrote it back.
  t.w.hub->CounterspellDistFromCam = 3.0f;
  EXPECT_EQ(t.Run(), pg::Status::Success) << "an id that names no card is skipped";
  EXPECT_EQ(t.w.hub->CounterspellDistFromCam, t.w.hub->UIPrefs().CounterspellDistFromCam)
      << "countered cards are shown from the preferred distance again";
  // The number in the call is the owner's id: card 101 belongs to player 1 and card 102 to player
  // 2. The unknown id 999 between them adds no call and does not keep 102 from being handled.
  EXPECT_EQ(t.w.show.CallsStartingWith("RemovePawnSlot"),
            (std::vector<std::string>{"RemovePawnSlot 1", "RemovePawnSlot 2"}));
}

// Run() is not used here because the moment of arrival has to be measured; the test steps the
// world itself and adds up the time.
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
  // Fills `pawn` as a side effect and returns whether object 60 exists yet.
  auto arrived = [&] { return t.w.hub->NetState().TryFindNetObject<ClientPawn>(60, pawn); };
  float waited = 0.0f;
  // Advances in steps of 0.05 seconds until the pawn is there. The limit of 5 seconds ends the
  // loop if it does not come, and the expectation on arrived() then fails.
  while (s == pg::Status::Running && waited < 5.0f && !arrived()) {
    t.w.Frame(0.05f);
    waited += 0.05f;
    s = t.Task().ExecuteAction();
  }
  EXPECT_TRUE(arrived());
  // The configured 0.5 seconds are ten steps. One step less is accepted for rounding in the summed
  // floats and three more for the ticks between the end of the wait and the spawn itself.
  EXPECT_GE(waited, 0.45f);
  EXPECT_LE(waited, 0.65f);
  // The task may still be running when the pawn appears, so it gets up to 50 further frames to
  // finish before its status is checked.
  for (int i = 0; i < 50 && s == pg::Status::Running; ++i) {
    t.w.Frame();
    s = t.Task().ExecuteAction();
  }
  EXPECT_EQ(s, pg::Status::Success);
}

TEST(TaskCatalogueTest, ASummonOpensTheNextPawnSlotOfItsSideWithTheArrivalEffect) {
  struct Case {
    std::string name;
    bool effect;
    bool looping;
    bool forOpponent;
    bool sceneVisible;
    int32_t morePawns;  // the owner's pawns beside pawn 50
    std::vector<std::string> calls;
  };
  // The effect call carries the side's player id and the place of the new slot: player 1 already
  // has pawn 50, so its next slot is 1, while the opponent has none and gets 0. For the full
  // ground, PawnLimit - 1 further pawns join pawn 50, which makes exactly PawnLimit and leaves no
  // slot to open.
  const std::vector<Case> cases{
      {"the owner's side, after its one pawn",
       true,
       false,
       false,
       true,
       0,
       {"OpenPawnSlot 1", "PawnSlotEffect 1 1"}},
      {"the opponent's side", true, false, true, true, 0, {"OpenPawnSlot 2", "PawnSlotEffect 2 0"}},
      {"no effect", false, false, false, true, 0, {}},
      {"a looping effect", true, true, false, true, 0, {}},
      {"a hidden scene", true, false, false, false, 0, {}},
      {"a full ground", true, false, false, true, SharedConstants::PawnLimit - 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TaskWorld t(bj::object{{"class", "SummonTargetCreatures"},
                           {"ParticleSystem", bj::object{{"$var", "Effect"}}},
                           {"SummonForOpponent", c.forOpponent},
                           {"WaitTimeBetweenVFXAndSummoningPawn", 0.1}});
    for (int32_t i = 0; i < c.morePawns; ++i)
      t.w.RunToEnd("SpawnPawn",
                   {{"LivingID", 70 + i}, {"PlayerLivingID", 1}, {"Health", 1}, {"MaxHealth", 1}});
    engine::Ref<engine::ParticleSystem> effect;
    // Without an effect the reference stays empty, yet the variable is still added below. The
    // field is then bound to a value of the right type that points to nothing, which must not
    // count as a wrong type.
    if (c.effect) {
      effect = engine::GameObject::Create("Arrival")->AddComponent<engine::ParticleSystem>();
      effect->main().loop = c.looping;
      effect->main().duration = 0.2f;
    }
    t.owner->blackboard()->AddVariable("Effect", std::any(effect));
    t.w.show.SceneVisible = c.sceneVisible;
    t.w.show.ClearCalls();
    auto* synced = dynamic_cast<SyncedActionTaskBase*>(&t.Task());
    // The message is the same in each case and spawns the pawn for player 1. The side whose slot
    // opens follows from the SummonForOpponent field, not from the message.
    ASSERT_TRUE(synced->AddLinkedMessage(
        NetMessage::DeSerialize(Corvane::Test::HubWorld::Wire(
            "SpawnPawn", -1, {{"LivingID", 60}, {"PlayerLivingID", 1}, {"Health", 1}, {"MaxHealth", 1}})),
        0));
    t.owner->Initialize();
    EXPECT_EQ(t.Run(), pg::Status::Success);
    // Joined by kind, slot calls first, so the expected lists are written in that order too.
    std::vector<std::string> calls = t.w.show.CallsStartingWith("OpenPawnSlot");
    for (std::string& call : t.w.show.CallsStartingWith("PawnSlotEffect")) calls.push_back(std::move(call));
    EXPECT_EQ(calls, c.calls);
    EXPECT_TRUE(t.w.hub->NetState().FindNetObject<ClientPawn>(60)) << "the pawn arrives in every case";
    EXPECT_TRUE(t.Errors().empty());
  }
}

TEST(TaskCatalogueTest, ALandRefillChangesTheManaOnlyAfterTheRefillDelay) {
  for (const bool current : {true, false}) {
    SCOPED_TRACE(current ? "the owner's player plays" : "the owner's player waits");
    TaskWorld t(bj::object{{"class", "LandGiveMana"}, {"AmountToGive", 1}});
    // The flag must be set before the task's first tick, because the reaction is shown then and
    // not after the delay.
    t.w.hub->LocalPlayer()->IsCurrentPlayer = current;
    t.w.show.ClearCalls();
    auto* synced = dynamic_cast<SyncedActionTaskBase*>(&t.Task());
    auto update = std::make_shared<UpdatePlayer>();
    update->LivingID = 2;
    // The linked update is what the base replays once the delay is over; whether it is still
    // queued tells the two phases apart.
    ASSERT_TRUE(synced->AddLinkedMessage(update, 0));
    t.owner->Initialize();
    EXPECT_EQ(t.Task().ExecuteAction(), pg::Status::Running) << "the refill waits first";
    EXPECT_TRUE(synced->TaskMessages && !synced->TaskMessages->empty())
        << "nothing replayed before the delay";
    // Only the player whose turn it is sees the heroes react to the refill.
    EXPECT_EQ(t.w.show.CallsStartingWith("Reaction"),
              current ? std::vector<std::string>{"Reaction ManaFill"} : std::vector<std::string>{});
    pg::Status s = pg::Status::Running;
    // Up to 100 frames are allowed for the delay and the replay. If that is not enough the status
    // is still Running and the expectation below fails.
    for (int i = 0; i < 100 && s == pg::Status::Running; ++i) {
      t.w.Frame();
      s = t.Task().ExecuteAction();
    }
    EXPECT_EQ(s, pg::Status::Success);
    EXPECT_TRUE(synced->TaskMessages->empty()) << "the run was replayed";
    EXPECT_TRUE(t.Errors().empty());
  }
}

// A condition checked on its own: no owner, no server result unless given.
bool Check(const bj::object& task, const std::vector<bool>& results = {}) {
  std::unique_ptr<pg::Task> t = TaskOf(std::string(task.at("class").as_string()), task);
  // The cast is to a reference, so a class that is not a condition throws std::bad_cast and fails
  // the test at this point.
  auto& condition = dynamic_cast<pg::ConditionTask&>(*t);
  condition.Bind(nullptr, nullptr, nullptr);
  // An empty list stands for "the server sent nothing", so the results are left untouched and the
  // condition decides on the client.
  if (!results.empty()) dynamic_cast<SyncedConditionResults&>(condition).ReceiveResults(results);
  return condition.CheckCondition();
}

TEST(TaskCatalogueTest, ConditionsEvaluateOnTheClientWithoutAServerResult) {
  struct Case {
    std::string name;
    bj::object task;
    bool expected;
  };
  // In these cases keyword 2 is Flying and 7 is Reach; check type 0 asks for equality and 1 for
  // containing.
  const bj::object flyingEqual{{"KeywordsToCheck", 2}, {"KeywordsCheckType", 0}};
  // Takes the object by value and returns the changed copy, so one set of shared fields can serve
  // several cases without them affecting each other.
  auto with = [](bj::object o, std::initializer_list<std::pair<bj::string_view, bj::value>> more) {
    for (const auto& [k, v] : more) o[k] = v;
    return o;
  };
  // The match type cases follow one answer through two switches: the plain check is false, the
  // field Invert makes it true, and the base's invert turns it back to false. HasKeyword differs:
  // without a server result it is false with and without invert, so invert is not applied to an
  // answer the client does not have. An empty target fails even an empty id list, although it
  // would hold it as a matter of logic.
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
  // Without a result this condition is true on the client, as the test above shows, so the false
  // must come from the server.
  EXPECT_FALSE(Check({{"class", "IsTargetListNotEmpty"}}, {false}));
  // A server result already has the inversion in it. Applying invert again would turn this false
  // into true.
  EXPECT_FALSE(Check({{"class", "IsTargetListNotEmpty"}, {"invert", true}}, {false}));
  // The opposite proof to the first line: HasKeyword is false on its own, so true can only be the
  // result that was handed in.
  EXPECT_TRUE(Check({{"class", "HasKeyword"}}, {true}));
  // With no match types listed the check is false and its Invert field makes it true. Had the
  // server's false been taken, the outcome would be false.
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
  // The turn cases need two things at once: the opponent must be playing, and when
  // CheckSpecificTurn is set the turn number must match. With turn 5 set, asking for turn 4 is
  // false although the opponent plays. In the owner cases the owner is pawn 50, so [3, 50] holds
  // it and [3] does not.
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
    // Set after the world is built and before the check, since a condition reads the battle's
    // state at the moment it is asked.
    local->SetCurrentTurn(c.localTurn);
    local->IsCurrentPlayer = c.localIsCurrent;
    EXPECT_EQ(t.Condition().CheckCondition(), c.expected);
  }
}

// The value of a blackboard variable of the task's graph.
template <class T>
const T* VariableOf(TaskWorld& t, std::string_view name) {
  // The pointer leads into the blackboard's own storage, so it must be used before the variable is
  // set again and not kept beyond the world. Callers that cannot be sure of the variable assert it
  // first.
  pg::Blackboard* bb = t.owner->blackboard();
  return bb ? bb->GetValue<T>(name) : nullptr;
}

// One entry for the "variables" array of a graph file, in the form TaskWorld passes on to the
// reader.
bj::object IntVariable(const char* name, int value) {
  return {{"name", name}, {"type", "int"}, {"value", value}};
}

TEST(RuleTaskTest, TheIntegerOperationComputesItsResultInSinglePrecision) {
  struct Case {
    int number;
    int operation;
    int modifier;
    int rounding;
    int result;
  };
  // The numbers these tests use in the graph file for the operations and rounding modes; operation
  // 0, in the last case, is the addition.
  constexpr int kDivide = 3, kClampMin = 4, kClampMax = 5, kUp = 0, kDown = 1;
  // Rounding goes towards minus or plus infinity, not towards zero: -7 / 2 is -3.5, which gives -4
  // down and -3 up. ClampMin raises 3 to 5 and leaves 8; ClampMax lowers 8 to 5. In the last case
  // 16777217 is 2^24 + 1, which a float cannot hold, so adding 0 gives 16777216; computing in int
  // or double would fail it.
  const std::vector<Case> cases{
      {7, kDivide, 2, kDown, 3},   {7, kDivide, 2, kUp, 4},           {-7, kDivide, 2, kDown, -4},
      {-7, kDivide, 2, kUp, -3},   {3, kClampMin, 5, kDown, 5},       {8, kClampMin, 5, kDown, 8},
      {8, kClampMax, 5, kDown, 5}, {16777217, 0, 0, kDown, 16777216},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.number) + " op " + std::to_string(c.operation) + " " +
                 std::to_string(c.modifier) + " rounding " + std::to_string(c.rounding));
    // Result starts at -1, a value none of the cases expects, so an operation that ran without
    // storing its result is noticed.
    TaskWorld t(bj::object{{"class", "IntegerOperation"},
                           {"NumberToPerformOperationOn", bj::object{{"$var", "N"}}},
                           {"OperationType", c.operation},
                           {"RoundOffType", c.rounding},
                           {"Modifier", c.modifier},
                           {"Result", bj::object{{"$var", "Result"}}}},
                bj::array{IntVariable("N", c.number), IntVariable("Result", -1)});
    EXPECT_EQ(t.Run(), pg::Status::Success);
    const int32_t* result = VariableOf<int32_t>(t, "Result");
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, c.result);
  }
}

TEST(RuleTaskTest, AResultBoundToAVariableOfAnotherTypeFailsTheTaskWithOneError) {
  TaskWorld t(bj::object{{"class", "IntegerOperation"}, {"Result", bj::object{{"$var", "Result"}}}},
              bj::array{bj::object{{"name", "Result"}, {"type", "string"}, {"value", "kept"}}});
  EXPECT_EQ(t.Run(), pg::Status::Failure);
  ASSERT_EQ(t.Errors().size(), 1u);
  EXPECT_NE(t.Errors()[0].find("IntegerOperation"), std::string::npos);
  // The failed store must leave the variable with both its type and its old text.
  EXPECT_EQ(*VariableOf<std::string>(t, "Result"), "kept");
}

TEST(RuleTaskTest, ClientDetailsStoreTheOrientationAndTheSku) {
  using Tweaker = Drovask::Tweaker::OrientationTweaker;
  // The active orientation is shared by the whole test program, so the previous one is remembered
  // and put back.
  const auto before = Tweaker::ActiveOrientation();
  Tweaker::SetActiveOrientation(ResolutionMonitor::Orientation::Portrait);
  // The graph declares no variables, so both results are bound to names the blackboard lacks.
  // Storing a field adds the variable in that case, and the checks below depend on it.
  TaskWorld t(bj::object{{"class", "GetClientDetails"},
                         {"SetOrientation", bj::object{{"$var", "Orientation"}}},
                         {"SetSKU", bj::object{{"$var", "Sku"}}}});
  EXPECT_EQ(t.Run(), pg::Status::Success);
  // Put back right after the run and ahead of the checks: a failing ASSERT leaves the test at
  // once, and a later line would then not be reached.
  Tweaker::SetActiveOrientation(before);
  const auto* orientation = VariableOf<ResolutionMonitor::Orientation>(t, "Orientation");
  ASSERT_TRUE(orientation);
  EXPECT_EQ(*orientation, ResolutionMonitor::Orientation::Portrait);
  ASSERT_TRUE(VariableOf<std::string>(t, "Sku"));
  EXPECT_EQ(*VariableOf<std::string>(t, "Sku"), "<unknownSKU>");
}

TEST(RuleTaskTest, RuleTasksLeaveTheirVariablesToTheServer) {
  struct Case {
    const char* task;
    const char* field;
  };
  for (const Case& c : {Case{"SetInteger", "ValueToSet"}, Case{"ClearTargetList", "Target"},
                        Case{"SetFieldedPawnAsTarget", "Target"}, Case{"GetManaCount", "ManaCount"},
                        Case{"PickRandomGUIDFromList", "SpawnCardID"}}) {
    SCOPED_TRACE(c.task);
    const CatalogueClass* cls = TaskCatalogue::Find(c.task);
    ASSERT_TRUE(cls);
    // FieldIndex gives -1 for an unknown name, which the cast would turn into a huge index, so the
    // cases must name real fields. The type is taken from the catalogue so that the variable is
    // declared exactly as the field expects.
    const std::string type = cls->fields[static_cast<std::size_t>(cls->FieldIndex(c.field))].type->name;
    // The cases need three kinds of value: a number, a text, and for the remaining types a list
    // with one id.
    const bj::value value = type == "int"      ? bj::value(4)
                            : type == "string" ? bj::value("g")
                                               : bj::value(bj::array{3});
    // SetTo is 9 while the int variable starts at 4, so a client that carried out the assignment
    // would leave 9 behind.
    TaskWorld t(bj::object{{"class", c.task}, {c.field, bj::object{{"$var", "V"}}}, {"SetTo", 9}},
                bj::array{bj::object{{"name", "V"}, {"type", type}, {"value", value}}});
    EXPECT_EQ(t.Run(), pg::Status::Success);
    // Compared in JSON form, so that one expectation serves variables of different types.
    EXPECT_EQ(t.owner->blackboard()->FindVariable("V")->type().toJson(
                  t.owner->blackboard()->FindVariable("V")->value()),
              value);
    EXPECT_TRUE(t.Errors().empty());
  }
}

TEST(RuleTaskTest, TargetSelfReplacesTheListWithTheOwnersIdOnce) {
  TaskWorld t(bj::object{{"class", "TargetSelf"}, {"Target", bj::object{{"$var", "Target"}}}},
              bj::array{bj::object{{"name", "Target"}, {"type", "list<int>"}, {"value", bj::array{3, 5}}}});
  // Copies the list handle, not the list. It stands for another part of the game that still holds
  // the list when the task changes the variable.
  const pg::ListRef<int32_t> old = *VariableOf<pg::ListRef<int32_t>>(t, "Target");
  EXPECT_EQ(t.Run(), pg::Status::Success);
  // The second run shows that the list is replaced and not added to: the result stays [50] and
  // does not become [50, 50].
  EXPECT_EQ(t.Run(), pg::Status::Success);
  EXPECT_EQ(**VariableOf<pg::ListRef<int32_t>>(t, "Target"), std::vector<int32_t>{50});
  EXPECT_EQ(*old, (std::vector<int32_t>{3, 5})) << "another holder of the old list keeps it";
}

TEST(RuleTaskTest, TargetSelfOnAProxyBoundToNothingFailsWithOneError) {
  TaskWorld t(bj::object{{"class", "TargetSelf"}, {"Target", bj::object{{"$var", "Target"}}}},
              bj::array{bj::object{{"name", "Target"}, {"type", "list<int>"}, {"value", bj::array{3}}}});
  // Takes the played object away from the proxy, so the task has no id of its own left to store.
  t.w.hub->NetState().FindNetObject<ClientPawn>(50)->ProxyObject->SetClientPlayable(nullptr);
  EXPECT_EQ(t.Run(), pg::Status::Failure);
  ASSERT_EQ(t.Errors().size(), 1u);
  EXPECT_NE(t.Errors()[0].find("TargetSelf in graph g-7"), std::string::npos) << t.Errors()[0];
  // The failure comes before the store, so the old list is still in the variable.
  EXPECT_EQ(**VariableOf<pg::ListRef<int32_t>>(t, "Target"), std::vector<int32_t>{3});
}

TEST(RuleTaskTest, AHeroIdReadAssertsItIsThereAndStillSucceeds) {
  // The first two ids count as blank, spaces just as much as an empty text; the third is a real
  // one.
  for (const char* id : {"   ", "", "hero-1"}) {
    SCOPED_TRACE(std::string("'") + id + "'");
    TaskWorld t(bj::object{{"class", "GetWayriderId"}, {"WayriderId", bj::object{{"$var", "Id"}}}},
                bj::array{bj::object{{"name", "Id"}, {"type", "string"}, {"value", id}}});
    // The assertions logged so far are subtracted later, so that lines from setting up the world
    // do not count towards the task.
    const int32_t before = t.w.LinesAt(Tolvar::Log::Level::Assertion);
    EXPECT_EQ(t.Run(), pg::Status::Success);
    const bool blank = std::string(id) != "hero-1";
    // A blank id costs one assertion line, a real one none, and the task succeeds in each case:
    // the assertion reports the fault without stopping the graph.
    EXPECT_EQ(t.w.LinesAt(Tolvar::Log::Level::Assertion) - before, blank ? 1 : 0);
  }
}

TEST(RuleTaskTest, TheCombatDeathCheckHoldsWhenEveryTargetPawnIsDead) {
  struct Case {
    const char* name;
    bj::array target;
    bool deadA;
    bool deadB;
    bool invert;
    bool expected;
  };
  // Pawns 60 and 61 of the owner's side; card 70; 99 names nothing.
  const std::vector<Case> cases{
      {"one of two alive", {60, 61}, true, false, false, false},
      {"both dead", {60, 61}, true, true, false, true},
      {"a card and nothing", {70, 99}, false, false, false, true},
      {"no targets", {}, false, false, false, true},
      {"inverted, all dead", {60, 61}, true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The task is built before the card and pawns it names exist. They only have to be there when
    // the condition is checked at the end of the loop body.
    TaskWorld t(
        bj::object{{"class", "CheckIfTargetIsDeadDuringCombat"}, {"Target", c.target}, {"invert", c.invert}});
    t.w.RunToEnd("CreateCard", {{"LivingID", 70}, {"PlayerLivingID", 1}});
    for (const auto& [id, dead] : {std::pair{60, c.deadA}, std::pair{61, c.deadB}}) {
      t.w.RunToEnd("SpawnPawn", {{"LivingID", id}, {"PlayerLivingID", 1}, {"Health", 1}, {"MaxHealth", 1}});
      engine::Ref<AgentProxy> proxy = t.w.hub->NetState().FindNetObject<ClientPawn>(id)->ProxyObject;
      ASSERT_TRUE(proxy && proxy->Blackboard());
      // Both pawns get the flag in each case, also where the target does not list them, so a check
      // that looked beyond its targets could give a wrong answer.
      proxy->Blackboard()->AddVariable("IsDead", dead);
    }
    // The condition holds unless a target pawn is alive. That makes it true for an empty target
    // and for ids that are no pawns, as there is nothing to contradict it, and one living pawn is
    // enough to make it false.
    EXPECT_EQ(t.Condition().CheckCondition(), c.expected);
  }
}

TEST(RuleTaskTest, APawnWithoutADeathFlagCountsAsAlive) {
  // Pawn 50 comes from the world's own setup, which adds no IsDead variable. Its absence must read
  // as alive, or a pawn that was never in combat would count as dead.
  TaskWorld t(bj::object{{"class", "CheckIfTargetIsDeadDuringCombat"}, {"Target", bj::array{50}}});
  EXPECT_FALSE(t.Condition().CheckCondition());
}

// A task's enumeration field that a graph leaves out holds the zero value,
// which need not name a member (the selection display's members are 1, 2
// and 4): written out, it reads back; another number naming none is refused.
TEST(TaskCatalogueTest, AnEnumerationFieldsZeroValueReadsBackThoughItNamesNoMember) {
  using Display = SharedConstants::SelectionDisplayType;
  const pg::ValueType* type = pg::ValueTypes::Find("SelectionDisplayType");
  ASSERT_NE(type, nullptr);
  // Starts from the type's own default and not from a written 0, so the test follows what the
  // writer really produces for a field left alone.
  const bj::value written = type->toJson(type->makeDefault());
  EXPECT_EQ(std::any_cast<Display>(type->fromJson(written)), Display{});
  // A named member reads as usual, which shows that the exception for zero does not loosen the
  // rest.
  EXPECT_EQ(std::any_cast<Display>(type->fromJson(bj::value(2))), Display::TopCenter);
  // Three is neither a member nor zero, and it is not taken as the combination of members 1 and 2
  // either.
  EXPECT_THROW(type->fromJson(bj::value(3)), std::exception);
}

}  // namespace
}  // namespace Corvane
