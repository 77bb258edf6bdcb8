#include <string>
#include <unordered_set>

#include <gtest/gtest.h>

#include "common/Option.h"
#include "common/Prop.h"

namespace Corvane {
namespace {

TEST(OptionTest, PresentAbsentAndNullValues) {
  const int dummy = 7;
  const auto someNull = Option<>::Some(static_cast<const int*>(nullptr));
  EXPECT_TRUE(someNull.Has()) << "a null value still counts as present";
  EXPECT_EQ(someNull.Get(&dummy), nullptr) << "Get(els) gives the null, not els";

  const auto none = Option<>::None<int>();
  EXPECT_FALSE(none.Has());
  EXPECT_EQ(none.Get(), 0);
  EXPECT_EQ(none.Get(5), 5);
  int out = 9;
  EXPECT_FALSE(none.TryGet(out));
  EXPECT_EQ(out, 0);
  EXPECT_TRUE(Option<>::Some(4).TryGet(out));
  EXPECT_EQ(out, 4);
}

TEST(OptionTest, EqualityAndHash) {
  EXPECT_EQ(Option<>::None<int>(), Option<>::None<int>());
  EXPECT_NE(Option<>::Some(0), Option<>::None<int>());
  EXPECT_EQ(Option<>::Some(std::string("a")), Option<>::Some(std::string("a")));
  EXPECT_NE(Option<>::Some(1), Option<>::Some(2));
  std::unordered_set<Option<int>> set = {Option<>::Some(1), Option<>::Some(1), Option<>::None<int>()};
  EXPECT_EQ(set.size(), 2u);
}

TEST(OptionTest, MapAndMatchCallOnlyWithAValue) {
  int calls = 0;
  const auto mapped = Option<>::None<int>().Map([&](int v) {
    ++calls;
    return std::to_string(v);
  });
  EXPECT_FALSE(mapped.Has());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Option<>::Some(3).Map([](int v) { return v * 2.5; }).Get(), 7.5);

  std::string seen;
  Option<>::Some(8).Match([&](const int& v) { seen = "some " + std::to_string(v); }, [&] { seen = "none"; });
  EXPECT_EQ(seen, "some 8");
  Option<>::None<int>().Match([&](const int&) { seen = "some"; }, [&] { seen = "none"; });
  EXPECT_EQ(seen, "none");
  Option<>::None<int>().Match([&](const int&) { seen = "some"; });  // no els: nothing
  EXPECT_EQ(seen, "none");
}

TEST(PropTest, TypedValueOverTheUntypedHolder) {
  Prop<int> p;
  p.name = "count";
  EXPECT_EQ(p.value(), 0) << "empty reads as the default";
  p.SetValue(12);
  EXPECT_EQ(p.value(), 12);
  Prop<>& untyped = p;
  EXPECT_EQ(std::any_cast<int>(untyped.value()), 12);
  untyped.SetValue(std::string("twelve"));
  EXPECT_THROW(p.value(), std::bad_any_cast) << "a value of another type is an invalid cast";
}

}  // namespace
}  // namespace Corvane
