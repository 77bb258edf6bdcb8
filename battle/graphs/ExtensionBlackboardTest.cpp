/*
 * Checks that loosely typed map values end up in a blackboard under the expected type and value,
 * from three sides: single values in a table, the typed helper templates, and whole maps written
 * by ActionUtilities. Table values are mostly parsed from JSON by Wire; TypeOf and TextOf then
 * turn the resulting variable into plain text to compare. Each test builds its own GraphsWorld and
 * takes its blackboards from it, so no variable passes from one test to the next.
 */
#include "battle/graphs/ExtensionBlackboard.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/graphs/ActionUtilities.h"
#include "battle/graphs/GraphsTestSupport.h"
#include "battle/protocol/BBVariables.h"
#include "battle/state/KeywordModel.h"
#include "common/CardEnums.h"
#include "platform/json/Json.h"

namespace Corvane {
namespace {

using platform::graph::Blackboard;
using platform::graph::ListRef;
using platform::graph::ValueTypes;

// The value of a map entry as a message brings it.
std::any Wire(std::string_view json) {
  // The fragment is pasted in as it stands, so a text needs its own quotes: 12 alone gives an
  // integer, "12" with the quotes a text.
  auto m = platform::json::Read<std::shared_ptr<BBVariables>>(std::string(R"({"VariablesMap":{"v":)") +
                                                              std::string(json) + "}}");
  return m->VariablesMap.find("v")->ToAny();
}

std::string TypeOf(const Blackboard& bb, const std::string& name) {
  auto v = bb.GetVariable(name);
  return v ? v->type().name : "none";
}

// Texts come back without quotes and enumerations as their number, while lists come back as JSON,
// which is the form the rows below expect.
std::string TextOf(const Blackboard& bb, const std::string& name) {
  auto v = bb.GetVariable(name);
  return v ? platform::graph::ValueText(v->value()) : "none";
}

TEST(ExtensionBlackboardTest, ValuesBecomeVariablesOfTheRightType) {
  Corvane::Test::GraphsWorld world;
  struct Case {
    const char* name;
    std::function<void(Blackboard&)> before;  // variables the blackboard has already
    std::string varName;
    std::any value;
    std::string type;  // of the variable afterwards; "none" when there is none
    std::string text;  // its value as JSON
    // A failing row must throw VariableConversionError, and its type and text then describe what
    // was there before: a number into a text leaves "old", an integer out of range leaves no
    // variable at all.
    bool fails = false;
  };
  auto none = [](Blackboard&) {};
  auto intVar = [](Blackboard& bb) { bb.AddVariable("v", int32_t{0}); };
  // Deathtouch has the number 0, so the row that fails on an unknown name expects "0", the value
  // put in here.
  auto keywordVar = [](Blackboard& bb) { bb.AddVariable("v", SharedConstants::KeyWords::Deathtouch); };
  auto textVar = [](Blackboard& bb) { bb.AddVariable("v", std::string("old")); };
  auto boolVar = [](Blackboard& bb) { bb.AddVariable("v", false); };
  const std::string keywordArray = R"([{"Keyword":5,"Magnitude":1}])";
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Enumeration names match by case,
  // so "Flying" gives 2 and "flying" fails, but "TRUE" is accepted for a bool. 4294967296 is 2 to
  // the 32nd and does not fit the int variable an integer would make. The keyword and buff rows
  // spell out fields the JSON leaves out, so a changed default in those models breaks them.
  const std::vector<Case> cases = {
      {"integer, new name", none, "v", Wire("3"), "int", "3"},
      {"2.5 into an int", intVar, "v", Wire("2.5"), "int", "2"},
      {"3.5 into an int", intVar, "v", Wire("3.5"), "int", "4"},
      {"true into an int", intVar, "v", Wire("true"), "int", "1"},
      {"digits into an int", intVar, "v", Wire(R"("12")"), "int", "12"},
      {"letters into an int", intVar, "v", Wire(R"("ab")"), "int", "0", true},
      {"integer out of range", none, "v", Wire("4294967296"), "none", "none", true},
      {"name into an enumeration", keywordVar, "v", Wire(R"("Flying")"), "KeyWords", "2"},
      {"integer into an enumeration", keywordVar, "v", Wire("5"), "KeyWords", "5"},
      {"digits into an enumeration", keywordVar, "v", Wire(R"("7")"), "KeyWords", "7"},
      {"unknown name into an enumeration", keywordVar, "v", Wire(R"("flying")"), "KeyWords", "0", true},
      {"TRUE into a bool", boolVar, "v", Wire(R"("TRUE")"), "bool", "true"},
      {"number into a bool", boolVar, "v", Wire("2"), "bool", "true"},
      {"text into a text", textVar, "v", Wire(R"("new")"), "string", "new"},
      {"number into a text", textVar, "v", Wire("3"), "string", "old", true},
      {"texts, new name", none, "v", Wire(R"(["a","b"])"), "list<string>", R"(["a","b"])"},
      {"integers, new name", none, "v", Wire("[1,2]"), "list<int>", "[1,2]"},
      {"empty array, new name", none, "v", Wire("[]"), "list<int>", "[]"},
      {"empty Tooltips", none, "Tooltips", Wire("[]"), "list<int>", "[]"},
      {"Tooltips of objects", none, "Tooltips", Wire(R"([{"LocsID":"Haste_Tooltip","Active":true}])"),
       "list<TooltipModel>",
       R"([{"LocsID":"Haste_Tooltip","AssetID":null,"Data":null,"Active":true,"IsPermanent":false,"HideManaContainer":false}])"},
      {"KeyWords, new", none, "KeyWords", Wire(keywordArray), "list<KeywordModel>",
       R"([{"Timer":-1,"TimerTickType":3,"TimerTickTiming":0,"IsPermanent":false,"IsUnique":false,"Source":-1,"RemoveWithSourceDeath":false,"Keyword":5,"Magnitude":1,"IsInfinite":false,"IsConsumed":false,"WasAdded":false}])"},
      {"KeyWords, existing list keeps its grants",
       [](Blackboard& bb) { bb.AddVariable("KeyWords", *ValueTypes::Find("list<KeywordModel>")); },
       "KeyWords", Wire(keywordArray), "list<KeywordModel>", "[]"},
      {"StatBuffs, new", none, "StatBuffs", Wire(R"([{"Power":1,"Timer":0}])"), "list<StatBuff>",
       R"([{"Timer":-1,"TimerTickType":3,"TimerTickTiming":0,"IsPermanent":false,"IsUnique":false,"Source":0,"RemoveWithSourceDeath":false,"Power":1,"Health":0}])"},
      {"objects into an int list",
       [](Blackboard& bb) { bb.AddVariable("v", *ValueTypes::Of<ListRef<int32_t>>()); }, "v",
       Wire(R"([{"a":1}])"), "list<int>", "[]", true},
      {"JSON object, new name", none, "v", Wire(R"({"a":1})"), "object", "{}"},
      {"double, new name", none, "v", Wire("2.5"), "double", "0.0"},
      {"nothing", none, "v", Wire("null"), "none", "none"},
      {"client int list is copied", none, "v",
       std::any(ListRef<int32_t>(std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{7}))),
       "list<int>", "[7]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // New for each row, since most rows use the name v and would otherwise find the variable of
    // the row before.
    Blackboard& bb = world.NewBlackboard();
    c.before(bb);
    bool failed = false;
    // Only the conversion error counts as a row's failure; another exception leaves the loop and
    // fails the test, and later rows do not run.
    try {
      ExtensionBlackboard::SetVariableValue(bb, c.varName, c.value);
    } catch (const VariableConversionError& e) {
      failed = true;
      EXPECT_NE(std::string(e.what()).find(c.varName + ":"), std::string::npos) << e.what();
    }
    EXPECT_EQ(failed, c.fails);
    // Checked for failing rows too, which is what shows that a refused value leaves the variable
    // as it was.
    EXPECT_EQ(TypeOf(bb, c.varName), c.type);
    EXPECT_EQ(TextOf(bb, c.varName), c.text);
  }
}

TEST(ExtensionBlackboardTest, TypedHelpersLeaveAVariableOfTheType) {
  Corvane::Test::GraphsWorld world;
  Blackboard& bb = world.NewBlackboard();
  // The int makes the first text below take the remove-and-add way; the second text finds a string
  // variable and is set in place.
  bb.AddVariable("History", int32_t{4});
  ExtensionBlackboard::SetOrAddVariable<std::string>(bb, "History", "played");
  EXPECT_EQ(TypeOf(bb, "History"), "string");
  EXPECT_EQ(*bb.GetValue<std::string>("History"), "played");
  ExtensionBlackboard::SetOrAddVariable<std::string>(bb, "History", "again");
  EXPECT_EQ(*bb.GetValue<std::string>("History"), "again");

  auto v = ExtensionBlackboard::AddOrGetVariable<int32_t>(bb, "Count");
  v->SetValue(int32_t{2});
  // Compares the pointers, so the second call has to return the same variable and not a new one
  // with an equal value.
  EXPECT_EQ(ExtensionBlackboard::AddOrGetVariable<int32_t>(bb, "Count"), v);
  EXPECT_EQ(TypeOf(bb, "History"), "string");
  EXPECT_EQ(ExtensionBlackboard::AddOrGetVariable<bool>(bb, "History")->type().name, "bool");
}

TEST(ExtensionBlackboardTest, MapCopiesRenewKeywordsOnlyWhenTheMapHasThem) {
  Corvane::Test::GraphsWorld world;
  Blackboard& bb = world.NewBlackboard();
  auto first = platform::json::Read<std::shared_ptr<BBVariables>>(
      R"({"VariablesMap":{"Power":2,"KeyWords":[{"Keyword":2}],"Name":"Ember"}})");
  ActionUtilities::SetBlackboardVal(bb, first);
  EXPECT_EQ(*bb.GetValue<int32_t>("Power"), 2);
  ASSERT_EQ(TypeOf(bb, "KeyWords"), "list<KeywordModel>");
  EXPECT_EQ((*bb.GetValue<ListRef<std::shared_ptr<KeywordModel>>>("KeyWords"))->size(), 1u);

  ActionUtilities::SetBlackboardVal(
      bb, platform::json::Read<std::shared_ptr<BBVariables>>(R"({"VariablesMap":{"Power":5}})"));
  EXPECT_EQ(*bb.GetValue<int32_t>("Power"), 5);
  EXPECT_EQ((*bb.GetValue<ListRef<std::shared_ptr<KeywordModel>>>("KeyWords"))->size(), 1u)
      << "a map without KeyWords keeps the blackboard's";

  // Two grants after one give 2, not 3: the list is replaced, not extended. SetVariableValue alone
  // would leave the existing list untouched, as the table above shows for KeyWords.
  ActionUtilities::SetBlackboardVal(bb,
                                    platform::json::Read<std::shared_ptr<BBVariables>>(
                                        R"({"VariablesMap":{"KeyWords":[{"Keyword":5},{"Keyword":2}]}})"));
  EXPECT_EQ((*bb.GetValue<ListRef<std::shared_ptr<KeywordModel>>>("KeyWords"))->size(), 2u) << "made anew";
  // A null map is accepted and leaves the values alone: Power is still 5 when it is copied below.
  ActionUtilities::SetBlackboardVal(bb, nullptr);

  Blackboard& other = world.NewBlackboard();
  other.AddVariable("KeyWords", *ValueTypes::Find("list<KeywordModel>"));
  // The target comes first. bb holds two grants at this point, yet the target's list stays empty,
  // while the int and the text come over.
  ActionUtilities::CopyBlackboardVal(other, bb);
  EXPECT_EQ(*other.GetValue<int32_t>("Power"), 5);
  EXPECT_EQ(*other.GetValue<std::string>("Name"), "Ember");
  EXPECT_EQ(TypeOf(other, "KeyWords"), "list<KeywordModel>");
  EXPECT_EQ((*other.GetValue<ListRef<std::shared_ptr<KeywordModel>>>("KeyWords"))->size(), 0u)
      << "a typed keyword list is not written into a new variable (its type's empty default)";
}

}  // namespace
}  // namespace Corvane
