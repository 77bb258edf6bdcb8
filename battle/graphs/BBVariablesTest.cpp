/*
 * Pins down how a variable map stores, converts, copies, reads and writes its values. Most tests
 * build a map either with SetValue or from JSON text through MapOf, then read it back typed with
 * GetValue or look at the stored value itself in VariablesMap. The difference matters: JSON lists
 * and records stay in JSON form until a typed read converts them, while values set by code keep
 * their own type. Tests that expect a logged assertion create a GraphsWorld first and search its
 * recorded lines. The last test takes its input from the source text of two other test files.
 */
#include "battle/protocol/BBVariables.h"

#include <any>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "battle/graphs/GraphsTestSupport.h"
#include "battle/state/KeywordModel.h"
#include "common/CardEnums.h"
#include "platform/json/Json.h"
#include "platform/json/JsonTape.h"
#include "platform/json/JsonTapeRead.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane {
namespace {

using platform::graph::JsonArrayRef;
using platform::graph::ListRef;

std::shared_ptr<BBVariables> MapOf(std::string_view json) {
  return platform::json::Read<std::shared_ptr<BBVariables>>(json);
}

// Matches a part of a recorded line, so a test names only the words it cares about; the world has
// to exist before the call that logs.
bool Asserted(const Corvane::Test::GraphsWorld& world, const std::string& text) {
  for (const auto& a : world.assertions())
    if (a.find(text) != std::string::npos) return true;
  return false;
}

TEST(BBVariablesTest, SerialNumbersCountMapObjectsAndReadsTakeTheirOwn) {
  // Construction order carries the test: a, then b, then the map that is read, each taking the
  // next number. The checks are relative, so maps made by earlier tests in the same process do not
  // disturb them.
  BBVariables a;
  BBVariables b;
  EXPECT_EQ(b.SerialNo(), a.SerialNo() + 1);
  auto read = MapOf(R"({"VariablesMap":{},"SerialNo":99,"KeyDescription":""})");
  EXPECT_EQ(read->SerialNo(), b.SerialNo() + 1) << "the written serial is ignored";
  EXPECT_TRUE(read->VariablesMap.empty());
  EXPECT_TRUE(MapOf(R"({"SerialNo":3})")->VariablesMap.empty()) << "no VariablesMap: an empty map";
}

TEST(BBVariablesTest, KeyDescriptionListsSortedNames) {
  BBVariables m;
  EXPECT_EQ(m.KeyDescription(), "");
  m.SetValue("Power", 1);
  m.SetValue("Health", 2);
  // An empty any still creates the entry, which is why the name shows up in the description below.
  m.SetValue("KeyWords", std::any{});
  EXPECT_EQ(m.KeyDescription(), "Health, KeyWords, Power");
  EXPECT_TRUE(m.ContainsKey("KeyWords")) << "a name holding nothing is present";
}

TEST(BBVariablesTest, TypedReadsConvertStoredValues) {
  Corvane::Test::GraphsWorld world;
  const auto m = MapOf(R"({"VariablesMap":{"seven":7,"yes":true,"none":null,"digits":"12","letters":"abc",
      "half":2.5,"oddHalf":3.5,"big":30000000000,"two":2,"artifact":"Artifact","list":[1,2],"obj":{"a":1}}})");
  using CardType = SharedConstants::CardType;
  // One conversion to try: the read is deferred in a function so that its exception is raised
  // inside the loop's try block, not while the table is built.
  struct Case {
    const char* name;
    std::function<std::string()> read;
    std::string expected;  // "error" for a failed read
  };
  // Renders the converted value as text so one table can hold reads of every type. It has its own
  // spelling: a bool gives "true" here, while reading the same variable as a string gives "True",
  // and the double 12 gives "12.0".
  auto text = [](auto v) { return platform::graph::ValueText(std::any(v)); };
  // Null and a list read as 0 or as empty text, but letters, an object and a number beyond the
  // target's range fail. 30000000000 shows the range rule: it is above the int32 maximum of
  // 2147483647, yet fits an int64. Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives
  // 4.
  const std::vector<Case> cases = {
      {"int of 7", [&] { return text(m->GetValue<int32_t>("seven")); }, "7"},
      {"int of true", [&] { return text(m->GetValue<int32_t>("yes")); }, "1"},
      {"int of null", [&] { return text(m->GetValue<int32_t>("none")); }, "0"},
      {"int of digits", [&] { return text(m->GetValue<int32_t>("digits")); }, "12"},
      {"int of letters", [&] { return text(m->GetValue<int32_t>("letters")); }, "error"},
      {"int of 2.5 rounds to even", [&] { return text(m->GetValue<int32_t>("half")); }, "2"},
      {"int of 3.5 rounds to even", [&] { return text(m->GetValue<int32_t>("oddHalf")); }, "4"},
      {"int out of range", [&] { return text(m->GetValue<int32_t>("big")); }, "error"},
      {"long in range", [&] { return text(m->GetValue<int64_t>("big")); }, "30000000000"},
      {"int of a list", [&] { return text(m->GetValue<int32_t>("list")); }, "0"},
      {"int of an object", [&] { return text(m->GetValue<int32_t>("obj")); }, "error"},
      {"enum of 2", [&] { return text(static_cast<int>(m->GetValue<CardType>("two"))); }, "2"},
      {"enum of a name", [&] { return text(static_cast<int>(m->GetValue<CardType>("artifact"))); }, "0"},
      {"enum of null", [&] { return text(static_cast<int>(m->GetValue<CardType>("none"))); }, "0"},
      {"bool of 7", [&] { return text(m->GetValue<bool>("seven")); }, "true"},
      {"bool of letters", [&] { return text(m->GetValue<bool>("letters")); }, "error"},
      {"text of 7", [&] { return m->GetValue<std::string>("seven"); }, "7"},
      {"text of true", [&] { return m->GetValue<std::string>("yes"); }, "True"},
      {"text of null", [&] { return m->GetValue<std::string>("none"); }, ""},
      {"text of 2.5", [&] { return m->GetValue<std::string>("half"); }, "2.5"},
      {"text of a list", [&] { return m->GetValue<std::string>("list"); }, ""},
      {"double of digits", [&] { return text(m->GetValue<double>("digits")); }, "12.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string got;
    // Only a conversion failure becomes "error"; an exception of an unrelated type leaves the loop
    // and fails the test.
    try {
      got = c.read();
    } catch (const VariableConversionError&) {
      got = "error";
    }
    EXPECT_EQ(got, c.expected);
  }
}

TEST(BBVariablesTest, ListReadsOfJsonAreFreshListsAndStoredListsAreShared) {
  Corvane::Test::GraphsWorld world;
  auto m = MapOf(R"({"VariablesMap":{"Target":[3,4],"Name":"x","Bad":["a"]}})");
  auto first = m->GetValue<ListRef<int32_t>>("Target");
  auto second = m->GetValue<ListRef<int32_t>>("Target");
  ASSERT_TRUE(first && second);
  // Both lists hold 3 and 4, so they can differ only by being separate objects.
  EXPECT_NE(first, second);
  // Appending to the list handed out must not reach the JSON kept in the map, so the next read
  // still gives 3 and 4 without the 5.
  first->push_back(5);
  EXPECT_EQ(*m->GetValue<ListRef<int32_t>>("Target"), (std::vector<int32_t>{3, 4})) << "the map is unchanged";
  // From here the map holds the list handle instead of JSON, and a read returns that same list, so
  // later changes through either handle are seen by both.
  m->SetValue("Target", first);
  EXPECT_EQ(m->GetValue<ListRef<int32_t>>("Target"), first) << "a stored list is the list itself";

  // Two different outcomes: a value that is no list gives an absent handle without throwing, while
  // a list with an element that does not convert throws.
  EXPECT_FALSE(m->GetValue<ListRef<int32_t>>("Name")) << "a text is no list";
  EXPECT_THROW(m->GetValue<ListRef<int32_t>>("Bad"), VariableConversionError);

  // A missing name is reported in two ways. TryGetValue returns false and logs nothing, so it
  // suits optional variables; GetValue logs an assertion and then throws. The check for no
  // assertions therefore has to come before the GetValue call.
  ListRef<int32_t> absent;
  EXPECT_FALSE(m->TryGetValue("Missing", absent));
  EXPECT_FALSE(absent);
  EXPECT_TRUE(world.assertions().empty()) << "TryGetValue does not assert";
  EXPECT_THROW(m->GetValue<int32_t>("Missing"), MissingVariableError);
  EXPECT_TRUE(Asserted(world, "Missing variable not there in Blackboard"));
}

TEST(BBVariablesTest, SetValueReplacesInPlaceOrAdds) {
  BBVariables m;
  m.SetValue("A", 1);
  m.SetValue("B", 2);
  // The new value has another type than the old one, and the entry keeps its place at the front: a
  // replacement neither checks the former type nor moves the name.
  m.SetValue("A", std::string("one"));
  EXPECT_EQ(m.VariablesMap.size(), 2u);
  EXPECT_EQ(m.VariablesMap.begin()->first, "A");
  EXPECT_EQ(m.GetValue<std::string>("A"), "one");
  // Many names: lookups stay right once the map indexes its names.
  for (int i = 0; i < 40; ++i) m.SetValue("v" + std::to_string(i), i);
  // Overwrites a name after the map has grown, so the size stays at 2 + 40 = 42.
  m.SetValue("v3", 33);
  EXPECT_EQ(m.GetValue<int32_t>("v3"), 33);
  EXPECT_EQ(m.GetValue<int32_t>("v39"), 39);
  EXPECT_EQ(m.VariablesMap.size(), 42u);
}

// Whatever a value was set as, the map hands back a value of that very type
// (and lists and records as the same shared object), read from JSON or set
// by client code.
TEST(BBVariablesTest, StoredValuesKeepTheTypeTheyWereSetAs) {
  const auto list = std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{4, 5});
  const auto json = JsonArrayRef::Of(boost::json::array{1, 2});
  // Forty characters, more than the short-string buffers of the common standard libraries hold, so
  // text on the heap is covered as well as "abc".
  const std::string longText(40, 't');
  // The integers are picked to need their own width: 1 << 40 does not fit 32 bits, and 1 << 63 is
  // one more than the largest int64.
  const std::pair<const char*, std::any> cases[] = {
      {"nothing", std::any()},
      {"bool", true},
      {"int32", int32_t{-7}},
      {"int64", int64_t{1} << 40},
      {"uint64", uint64_t{1} << 63},
      {"double", 0.25},
      {"float", 1.5f},
      {"short text", std::string("abc")},
      {"long text", longText},
      {"enumeration", SharedConstants::CardType::Sorcery},
      {"list", ListRef<int32_t>(list)},
      {"json", json},
  };
  BBVariables m;
  // All values go into one map before any is checked, so storing a later value must not disturb an
  // earlier one.
  for (const auto& [name, value] : cases) m.SetValue(name, value);
  for (const auto& [name, value] : cases) {
    SCOPED_TRACE(name);
    const VariableValue* stored = m.VariablesMap.find(name);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->has_value(), value.has_value());
    // This holds for the empty value too: an any without content reports the type void, and the
    // stored value has to do the same.
    EXPECT_EQ(stored->type(), value.type());
    EXPECT_EQ(stored->ToAny().type(), value.type());
  }
  EXPECT_EQ(m.GetValue<std::string>("long text"), longText);
  EXPECT_EQ(m.GetValue<float>("float"), 1.5f);
  EXPECT_EQ(m.GetValue<SharedConstants::CardType>("enumeration"), SharedConstants::CardType::Sorcery);
  EXPECT_EQ(m.GetValue<ListRef<int32_t>>("list"), list) << "a stored list is shared, not copied";
  // any_cast demands the exact type and throws otherwise, so these two lines check type and
  // content together.
  EXPECT_EQ(std::any_cast<JsonArrayRef>(m.VariablesMap.find("json")->ToAny()), json);
  EXPECT_EQ(std::any_cast<std::string>(m.VariablesMap.find("long text")->ToAny()), longText);

  auto read = MapOf(R"({"VariablesMap":{"n":null,"b":false,"i":-3,"u":18446744073709551615,"d":0.5,)"
                    R"("s":"a text longer than sixteen","l":[1],"o":{"a":1}}})");
  // The types that values take straight from JSON, before any typed read. A small integer such as
  // -3 becomes an int64, and 18446744073709551615, the largest uint64, becomes a uint64 because no
  // int64 can hold it. Null has the type void, and arrays and objects stay as JSON handles.
  const std::pair<const char*, const std::type_info*> wire[] = {
      {"n", &typeid(void)},         {"b", &typeid(bool)},
      {"i", &typeid(int64_t)},      {"u", &typeid(uint64_t)},
      {"d", &typeid(double)},       {"s", &typeid(std::string)},
      {"l", &typeid(JsonArrayRef)}, {"o", &typeid(platform::graph::JsonObjectRef)},
  };
  for (const auto& [name, type] : wire) {
    SCOPED_TRACE(name);
    const VariableValue* stored = read->VariablesMap.find(name);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type(), *type);
    EXPECT_EQ(stored->ToAny().type(), *type);
  }
}

// A map's lists and records are kept as read, whichever reading made them:
// after the text they came from is gone, each makes the document it was
// written as (numbers of every kind exact, texts with escapes, nesting), and
// a typed read converts it.
TEST(BBVariablesTest, KeptListsAndRecordsMakeTheDocumentsTheyWereReadFrom) {
  // The strings are raw, so the backslash escapes reach the JSON parser undecoded. The numbers
  // include the largest uint64 and the smallest int64, where a detour through double would lose
  // digits.
  const std::string members =
      R"("l":[0.1,-2.5e-3,18446744073709551615,-9223372036854775808,"t\u00e9\n",[[]],{}],)"
      R"("o":{"a":{"b":[1,{"c":null}]},"d":true},"n":[3,4],"s":"x")";
  const std::string text = R"({"VariablesMap":{)" + members + "}}";
  // The expected documents come from an independent parse of the same members, not from the map
  // under test.
  const boost::json::value written = boost::json::parse("{" + members + "}");
  // One tape serves the whole test: the second reading parses into it, and the loop then parses
  // other text into it.
  platform::json::Tape* tape = platform::json::Tape::Take();
  ASSERT_TRUE(tape);
  // Two ways to fill a map: from text with MapOf, and from a parsed tape into an existing map.
  // They are functions so that each runs inside the loop, just before the tape is used again.
  const std::function<std::shared_ptr<BBVariables>()> readings[] = {
      [&] { return MapOf(text); },
      [&] {
        // EXPECT is used because gtest's ASSERT macros return without a value, which does not
        // compile in a function that returns a map.
        EXPECT_TRUE(tape->Parse(text, platform::json::Limits{}));
        auto map = std::make_shared<BBVariables>();
        platform::json::ReadTapeInto(tape->Root(), *map);
        return map;
      },
  };
  for (std::size_t i = 0; i < std::size(readings); ++i) {
    SCOPED_TRACE("reading " + std::to_string(i));
    const std::shared_ptr<BBVariables> map = readings[i]();
    // Replaces the tape's contents between reading and checking. A map that still pointed into the
    // tape, instead of holding its own data, would now give the wrong documents.
    ASSERT_TRUE(tape->Parse(R"({"other":["words",{"and":"texts"}]})", platform::json::Limits{}));
    for (const char* name : {"l", "n"}) {
      const auto* list = map->VariablesMap.find(name)->get_if<JsonArrayRef>();
      ASSERT_TRUE(list && *list) << name;
      // Comparing serialized text covers order, nesting and number values at once.
      EXPECT_EQ(boost::json::serialize(list->Document()), boost::json::serialize(written.at(name))) << name;
      EXPECT_EQ(list->size(), written.at(name).as_array().size());
    }
    const auto* record = map->VariablesMap.find("o")->get_if<platform::graph::JsonObjectRef>();
    ASSERT_TRUE(record && *record);
    EXPECT_EQ(boost::json::serialize(record->Document()), boost::json::serialize(written.at("o")));
    // The kept list still converts on demand, after the tape has moved on to other text.
    EXPECT_EQ(*map->GetValue<ListRef<int32_t>>("n"), (std::vector<int32_t>{3, 4}));
    // The list "l" cannot become int32 values: its third number, 18446744073709551615, is far out
    // of range, and it also holds nested arrays and an object.
    EXPECT_THROW(map->GetValue<ListRef<int32_t>>("l"), VariableConversionError);
    EXPECT_EQ(map->GetValue<std::string>("s"), "x");
  }
  // Pairs with Take above; the tape is not touched afterwards.
  tape->Give();
}

// A map read from JSON: into an empty map every member is added in the
// object's order (and found by name once the map indexes its names); into a
// map that holds names, the names read replace theirs in place and the others
// stay.
TEST(BBVariablesTest, ReadingIntoAHeldMapReplacesTheNamesReadAndKeepsTheOthers) {
  // Builds one object with the members v0 to v19, each holding its own number, so a lookup that
  // lands on the wrong entry gives a visibly wrong value.
  std::string many = R"({"VariablesMap":{)";
  for (int i = 0; i < 20; ++i)
    many += (i > 0 ? "," : "") + ("\"v" + std::to_string(i) + "\":" + std::to_string(i));
  many += "}}";
  const auto fresh = MapOf(many);
  ASSERT_EQ(fresh->VariablesMap.size(), 20u);
  EXPECT_EQ(fresh->VariablesMap.begin()->first, "v0");
  EXPECT_EQ(fresh->GetValue<int32_t>("v17"), 17);
  EXPECT_FALSE(fresh->ContainsKey("v20"));

  BBVariables held;
  held.SetValue("Power", 1);
  held.SetValue("Kept", "k");
  // The JSON names Power second, but the held map has it first. Power keeps that first place and
  // changes from 1 to 5, Kept is not mentioned and stays, and Health and Target are appended in
  // the order they are read.
  platform::json::ReadInto(platform::json::Parse(R"({"VariablesMap":{"Health":3,"Power":5,"Target":[1,2]}})"),
                           held);
  std::vector<std::string> names;
  for (const auto& entry : held.VariablesMap) names.push_back(entry.first);
  EXPECT_EQ(names, (std::vector<std::string>{"Power", "Kept", "Health", "Target"}));
  EXPECT_EQ(held.GetValue<int32_t>("Power"), 5);
  EXPECT_EQ(held.GetValue<std::string>("Kept"), "k");
  EXPECT_EQ(*held.GetValue<ListRef<int32_t>>("Target"), (std::vector<int32_t>{1, 2}));
}

TEST(BBVariablesTest, CopiesAreDeepExceptForJson) {
  Corvane::Test::GraphsWorld world;
  BBVariables source;
  source.SetValue("Target",
                  ListRef<int32_t>(std::make_shared<std::vector<int32_t>>(std::vector<int32_t>{3, 4})));
  source.SetValue("Power", 2);
  source.SetValue("Kind", SharedConstants::CardType::Sorcery);
  auto keywords = std::make_shared<std::vector<std::shared_ptr<KeywordModel>>>();
  keywords->push_back(std::make_shared<KeywordModel>());
  keywords->back()->Keyword = SharedConstants::KeyWords::Haste;
  source.SetValue("KeyWords", keywords);

  // The copy keeps the name Target but gives it a new, empty list, while plain values such as
  // Power are carried over. The source's two elements must survive, so the list is replaced and
  // not cleared in place.
  auto nonLists = BBVariables::CopyNonLists(source);
  EXPECT_TRUE(nonLists->GetValue<ListRef<int32_t>>("Target")->empty());
  EXPECT_EQ(nonLists->GetValue<int32_t>("Power"), 2);
  EXPECT_EQ(source.GetValue<ListRef<int32_t>>("Target")->size(), 2u);
  EXPECT_NE(nonLists->SerialNo(), source.SerialNo());

  // A list of models is copied down to the models. Setting Magnitude to 9 on the copied model must
  // leave the source's model at 0.
  auto copy = ImmutableBBVariables::CreateDeepCopy(source);
  auto copied = copy->GetValue<platform::graph::ListRef<std::shared_ptr<KeywordModel>>>("KeyWords");
  ASSERT_EQ(copied->size(), 1u);
  EXPECT_NE(copied->front(), keywords->front()) << "a distinct model";
  EXPECT_EQ(copied->front()->Keyword, SharedConstants::KeyWords::Haste);
  copied->front()->Magnitude = 9;
  EXPECT_EQ(keywords->front()->Magnitude, 0);
  EXPECT_EQ(copy->GetValue<SharedConstants::CardType>("Kind"), SharedConstants::CardType::Sorcery);

  // JSON arrays are the exception: source and copy hold the same one. Typed reads convert it into
  // a fresh list each time, so changing such a list affects neither map.
  auto read = MapOf(R"({"VariablesMap":{"Target":[1],"Meta":{"a":1}}})");
  auto readCopy = ImmutableBBVariables::CreateDeepCopy(*read);
  EXPECT_EQ(*readCopy->VariablesMap.find("Target")->get_if<JsonArrayRef>(),
            *read->VariablesMap.find("Target")->get_if<JsonArrayRef>())
      << "JSON arrays are shared";

  // DeepClone needs the variable ID: without it the call logs an assertion and throws, and once ID
  // is set the same call succeeds.
  EXPECT_THROW(BBVariables::DeepClone(source), MissingVariableError);
  EXPECT_TRUE(Asserted(world, "ID variable not there in Blackboard"));
  source.SetValue("ID", "card-1");
  EXPECT_EQ(BBVariables::DeepClone(source)->GetValue<std::string>("ID"), "card-1");
}

TEST(BBVariablesTest, WireFormWritesValuesAndTheWritersSerial) {
  BBVariables m;
  m.SetValue("Power", 3);
  m.SetValue("Kind", SharedConstants::CardType::Sorcery);
  m.SetValue("Name", "Ember");
  m.SetValue("Nothing", std::any{});
  auto keywords = std::make_shared<std::vector<std::shared_ptr<KeywordModel>>>();
  keywords->push_back(std::make_shared<KeywordModel>());
  m.SetValue("KeyWords", keywords);
  const boost::json::value v = platform::json::ToValue(m);
  const auto& o = v.as_object();
  // Exactly three members make up the written form: the variables, the writer's serial and the
  // sorted names.
  ASSERT_EQ(o.size(), 3u);
  EXPECT_EQ(o.begin()->key(), "VariablesMap");
  EXPECT_EQ(o.at("SerialNo"), boost::json::value(m.SerialNo()));
  EXPECT_EQ(o.at("KeyDescription"), boost::json::value("KeyWords, Kind, Name, Nothing, Power"));
  const auto& vars = o.at("VariablesMap").as_object();
  // Sorcery is written as 2, so the numeric values of the enumeration are part of the wire form
  // and renumbering it changes what is sent.
  EXPECT_EQ(vars.at("Kind"), boost::json::value(2)) << "enumerations as integers";
  EXPECT_TRUE(vars.at("Nothing").is_null());
  // The model was never changed after construction, so -1 and 3 are its defaults, written out
  // rather than omitted.
  EXPECT_EQ(vars.at("KeyWords").as_array().at(0).at("Timer"), boost::json::value(-1));
  EXPECT_EQ(vars.at("KeyWords").as_array().at(0).at("TimerTickType"), boost::json::value(3));

  // A type the value system does not know can be stored without complaint; the failure comes only
  // when the map is written.
  struct Opaque {};
  m.SetValue("Opaque", Opaque{});
  EXPECT_THROW(platform::json::Write(m), platform::json::JsonError);
}

// Every variable map in the battle link's test frames reads and writes back
// to the same bytes.
void CollectMaps(const boost::json::value& v, std::vector<const boost::json::object*>& out) {
  // An object that is a map is recorded and then searched as well, so maps nested in a map's own
  // values are found too. The pointers lead into v, which must outlive the collected list.
  if (const auto* o = v.if_object()) {
    if (o->contains("VariablesMap") && o->at("VariablesMap").is_object()) out.push_back(o);
    for (const auto& kv : *o) CollectMaps(kv.value(), out);
  } else if (const auto* a = v.if_array()) {
    for (const auto& e : *a) CollectMaps(e, out);
  }
}

TEST(BBVariablesTest, MapsOfTheBattleWireTestFramesRewriteByteForByte) {
  std::size_t maps = 0;
  for (const char* file : {"battle/protocol/NetMessageTest.cpp", "battle/link/BattleLinkTest.cpp"}) {
    std::ifstream in(source_tree::Path(file));
    ASSERT_TRUE(in) << file;
    std::stringstream text;
    text << in.rdbuf();
    const std::string code = text.str();
    // The frames are raw string literals.
    for (std::size_t at = code.find("R\"("); at != std::string::npos; at = code.find("R\"(", at + 3)) {
      // The opening mark is three characters long, so the frame starts at + 3 and ends before the
      // closing parenthesis: R"([1])" gives the frame [1].
      const std::size_t end = code.find(")\"", at + 3);
      if (end == std::string::npos) break;
      const std::string frame = code.substr(at + 3, end - at - 3);
      if (frame.find("VariablesMap") == std::string::npos) continue;
      boost::json::value doc;
      try {
        doc = platform::json::Parse(frame);
      } catch (const platform::json::JsonError&) {
        continue;  // a fragment, not a whole frame
      }
      std::vector<const boost::json::object*> found;
      CollectMaps(doc, found);
      for (const auto* o : found) {
        SCOPED_TRACE(platform::json::Serialize(*o));
        // The object is copied into a value of its own, leaving the parsed document untouched for
        // the comparison.
        auto map = platform::json::FromValue<std::shared_ptr<BBVariables>>(boost::json::value(*o));
        const boost::json::value written = platform::json::ToValue(*map);
        // Only the variables are compared, because the map that was read takes a new serial and
        // would not write the old one. Serialized text also keeps member order, so a reordering
        // fails here.
        EXPECT_EQ(platform::json::Serialize(written.at("VariablesMap")),
                  platform::json::Serialize(o->at("VariablesMap")));
        ++maps;
      }
    }
  }
  // Without this the test would pass without comparing anything if the files held no readable map.
  EXPECT_GT(maps, 0u);
}

}  // namespace
}  // namespace Corvane
