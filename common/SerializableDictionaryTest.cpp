/*
 * Checks that the dictionary and its paired storage lists stay in step through storing, restoring
 * and JSON. The hooks are called by hand in the first two tests, so the list rules are exercised
 * alone; the last test goes through the JSON layer, which calls the same hooks itself.
 */
#include <string>

#include <gtest/gtest.h>

#include "common/SerializableDictionary.h"
#include "platform/json/Json.h"

namespace Corvane {
namespace {

using SerializeGenerics::SerializableDictionaryStrStr;
using SerializeGenerics::SerializableDictionaryStrStrList;
using SerializeGenerics::SerializableListStr;

TEST(SerializableDictionaryTest, StoringAndRestoringKeepsTheEntries) {
  SerializableDictionary<int, std::string> d = {{1, "one"}, {2, "two"}, {3, "three"}};
  d.OnBeforeSerialize();
  ASSERT_EQ(d._keys.size(), 3u);
  for (std::size_t i = 0; i < d._keys.size(); ++i) EXPECT_EQ(d.at(d._keys[i]), d._vals[i]) << "pairwise";
  SerializableDictionary<int, std::string> back;
  back._keys = d._keys;
  back._vals = d._vals;
  // An entry absent from the lists shows that restoring replaces the content instead of merging
  // into it.
  back[99] = "stale";
  back.OnAfterDeserialize();
  using Map = std::unordered_map<int, std::string>;
  EXPECT_TRUE(static_cast<const Map&>(back) == static_cast<const Map&>(d));

  SerializableDictionary<int, int> empty;
  empty._keys = {5};
  empty._vals = {6};
  // The inherited clear() empties only the map, so both lists still hold one element until
  // OnBeforeSerialize runs.
  empty.clear();
  empty.OnBeforeSerialize();
  EXPECT_TRUE(empty._keys.empty());
  EXPECT_TRUE(empty._vals.empty());
}

TEST(SerializableDictionaryTest, RestoringDuplicatesAndUnequalLists) {
  SerializableDictionaryStrStr d;
  d._keys = {"a", "b", "a"};
  d._vals = {"1", "2", "3"};
  d.OnAfterDeserialize();
  EXPECT_EQ(d.size(), 2u);
  EXPECT_EQ(d.at("a"), "3") << "the last value of a repeated key wins";
  // Three keys now face two values, which the length check rejects before it clears anything.
  d._vals.pop_back();
  EXPECT_THROW(d.OnAfterDeserialize(), std::invalid_argument);
  EXPECT_EQ(d.size(), 2u) << "a refused restore leaves the dictionary as it was";
}

TEST(SerializableDictionaryTest, JsonFormIsThePairOfLists) {
  SerializableDictionaryStrStrList d;
  d["reds"] = SerializableListStr({"r1", "r2"});
  const std::string text = platform::json::Write(d);
  EXPECT_EQ(text, R"({"_keys":["reds"],"_vals":[{"List":["r1","r2"]}]})");
  const auto back = platform::json::Read<SerializableDictionaryStrStrList>(text);
  ASSERT_TRUE(back.contains("reds"));
  EXPECT_EQ(back.at("reds").List, (std::vector<std::string>{"r1", "r2"}));
  EXPECT_THROW(platform::json::Read<SerializableDictionaryStrStr>(R"({"_keys":["a"],"_vals":[]})"),
               platform::json::JsonError);
}

}  // namespace
}  // namespace Corvane
