#include "platform/json/JsonTape.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>

#include "platform/json/Json.h"
#include "platform/json/JsonTapeRead.h"

namespace {

using platform::json::Tape;
using platform::json::TapeMiss;

enum class Side { Left = 1, Right = 2 };
BOOST_DESCRIBE_ENUM(Side, Left, Right)

struct Inner {
  int32_t A = 0;
  std::string B;
  bool operator==(const Inner&) const = default;
};
BOOST_DESCRIBE_STRUCT(Inner, (), (A, B))

struct Outer {
  int32_t Count = -1;
  uint8_t Small = 0;
  double Ratio = 0;
  Side Where = Side::Left;
  std::optional<int64_t> Maybe;
  std::vector<Inner> Items;
  std::map<int32_t, std::string> Names;
  std::shared_ptr<Inner> Shared;
  boost::json::value Extra;
  bool operator==(const Outer& o) const {
    return Count == o.Count && Small == o.Small && Ratio == o.Ratio && Where == o.Where && Maybe == o.Maybe &&
           Items == o.Items && Names == o.Names && (Shared ? o.Shared && *Shared == *o.Shared : !o.Shared) &&
           Extra == o.Extra;
  }
};
BOOST_DESCRIBE_STRUCT(Outer, (), (Count, Small, Ratio, Where, Maybe, Items, Names, Shared, Extra))

class TapeTest : public ::testing::Test {
 protected:
  void SetUp() override { tape = Tape::Take(); }
  void TearDown() override { tape->Give(); }
  Tape* tape = nullptr;
};

// A tape accepts exactly the texts the document parser accepts, and builds
// the same document from them.
TEST_F(TapeTest, TextsAreAcceptedAndBuiltAsTheDocumentParserDoes) {
  const std::string longEscaped = "\"" + std::string(9000, 'x') + "\\t" + std::string(9000, 'y') + "\"";
  const std::string texts[] = {
      "{}", "[]", "null", "true", "-0", "1.5e3", "18446744073709551615", "-9223372036854775808", "1e400",
      R"({"a":1,"b":[true,null,{"c":"d"}],"a":2})", R"([{"k":"\u00e9\n"},"\ud83d\ude00",[[[]]]])",
      R"({"x":{"y":1,"y":{"z":[1,2]},"w":0}})", longEscaped, " [1 , 2] ",
      // refused
      "", "{", "[1,]", "{\"a\":1,}", "[1] x", "\"\xff\"", "\"\xc3\"", "01", "nul", "// c\n1", "\"\\q\""};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 80));
    boost::system::error_code ec;
    const boost::json::value expected = boost::json::parse(text, ec);
    const bool accepted = tape->Parse(text, platform::json::Limits{});
    ASSERT_EQ(accepted, !ec);
    if (!accepted) continue;
    boost::json::monotonic_resource storage;
    const boost::json::value built = tape->Root().Build(&storage);
    EXPECT_EQ(boost::json::serialize(built), boost::json::serialize(expected));
    // A document written as a tape of its own builds the same document.
    EXPECT_EQ(boost::json::serialize(Tape::Of(expected)->Root().Build(&storage)),
              boost::json::serialize(expected));
  }
}

// The fast parse never accepts what the document parser refuses and builds
// the same document from what it accepts; it reads every text of integers,
// strings, literals and containers, leaves numbers the two parsers may
// round apart to Parse when they are read, and leaves the rest to Parse.
TEST_F(TapeTest, TheFastParseReadsWhatItCanExactlyAndLeavesTheRest) {
  enum class Fast {
    Reads,          // parsed and built as Parse builds it
    LeavesANumber,  // parsed, but building it throws TapeMiss
    Leaves,         // not parsed: left to Parse
  };
  struct Case {
    std::string text;
    Fast fast;
  };
  const auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
  const std::vector<Case> cases = {
      {"{}", Fast::Reads},
      {"[]", Fast::Reads},
      {"null", Fast::Reads},
      {"-0", Fast::Reads},
      {"18446744073709551615", Fast::Reads},
      {"-9223372036854775808", Fast::Reads},
      {R"({"a":1,"b":[true,null,{"c":"d"}],"a":2})", Fast::Reads},
      {R"([{"k":"\u00e9\n"},"\ud83d\ude00",[[[]]],"\u0000"])", Fast::Reads},
      {R"({"":{"":""},"\"":[false]})", Fast::Reads},
      {" [1 , 2] ", Fast::Reads},
      {"\"" + std::string(70000, 'x') + "\\t\"", Fast::Reads},
      {nested(63), Fast::Reads},
      // numbers the two parsers may round apart, or past 64 bits
      {"1.5e3", Fast::LeavesANumber},
      {"[0,{\"a\":-2.5}]", Fast::LeavesANumber},
      {"2.2250738585072011e-308", Fast::LeavesANumber},
      {"123456789012345678901234567890", Fast::Leaves},
      {"-9223372036854775809", Fast::Leaves},
      {"1e400", Fast::Leaves},
      // the deepest nesting the document parser reads
      {nested(64), Fast::Leaves},
      // refused by both
      {nested(65), Fast::Leaves},
      {"", Fast::Leaves},
      {"{", Fast::Leaves},
      {"[1,]", Fast::Leaves},
      {"{\"a\":1,}", Fast::Leaves},
      {"[1] x", Fast::Leaves},
      {"\"\xff\"", Fast::Leaves},
      {"\"\xc3\"", Fast::Leaves},
      {"\"\xed\xa0\x80\"", Fast::Leaves},
      {"01", Fast::Leaves},
      {"nul", Fast::Leaves},
      {"// c\n1", Fast::Leaves},
      {"\"\\q\"", Fast::Leaves},
      {"[\"\\udc00\"]", Fast::Leaves},
      {"[\"\\ud800\"]", Fast::Leaves},
      {"[\"\\ud800\\u0041\"]", Fast::Leaves},
      {"\"a\tb\"", Fast::Leaves},
      {"\xef\xbb\xbf{}", Fast::Leaves},
  };
  const platform::json::Limits limits{1 << 20, 64};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    const bool accepted = tape->Parse(c.text, limits);
    boost::json::monotonic_resource storage;
    const std::string expected = accepted ? boost::json::serialize(tape->Root().Build(&storage)) : "";
    const bool parsed = tape->ParseFast(c.text, limits);
    EXPECT_EQ(parsed, c.fast != Fast::Leaves);
    if (!parsed) continue;
    ASSERT_TRUE(accepted) << "the fast parse accepted a text the document parser refuses";
    if (c.fast == Fast::LeavesANumber) {
      EXPECT_FALSE(tape->LeftANumber());
      EXPECT_THROW(tape->Root().Build(&storage), TapeMiss);
      EXPECT_TRUE(tape->LeftANumber());
      continue;
    }
    EXPECT_EQ(boost::json::serialize(tape->Root().Build(&storage)), expected);
  }
  EXPECT_FALSE(tape->ParseFast("[1,2]", platform::json::Limits{4, 64})) << "past the size limit";
}

TEST_F(TapeTest, TheLimitsAreThoseOfTheDocumentParser) {
  std::string deep;
  for (int i = 0; i < 5; ++i) deep += "[";
  for (int i = 0; i < 5; ++i) deep += "]";
  EXPECT_TRUE(tape->Parse(deep, platform::json::Limits{100, 5}));
  EXPECT_FALSE(tape->Parse(deep, platform::json::Limits{100, 4}));
  EXPECT_FALSE(tape->Parse(deep, platform::json::Limits{9, 5}));
}

TEST_F(TapeTest, AThreadsTapeIsLentToOneReaderAtATime) {
  EXPECT_EQ(Tape::Take(), nullptr);
  tape->Give();
  Tape* again = Tape::Take();
  EXPECT_EQ(again, tape);
}

// Typed reading from a tape gives what reading a document gives, and leaves
// to the document reader whatever it would judge differently.
TEST_F(TapeTest, RecordsReadFromATapeAsFromADocument) {
  struct Case {
    const char* text;
    bool leftToTheDocument;
  };
  const Case cases[] = {
      {R"({"Count":3,"Small":7,"Ratio":2,"Where":"Right","Maybe":null,"Items":[{"A":1,"B":"b"},{"B":"\u00e9"}],
          "Names":{"4":"four","-1":"minus"},"Shared":{"A":9},"Extra":{"k":[1,{"z":null}],"k":2},"Unknown":[{}]})",
       false},
      {R"({"Where":2,"Maybe":5,"Ratio":1e-3,"Count":-0})", false},
      {R"({"Names":{"4":"a","4":"b"}})", false},
      {R"({})", false},
      {R"({"Count":3,"Count":4})", true},
      {R"({"Count":"3"})", true},
      {R"({"Count":null})", true},
      {R"({"Items":{}})", true},
      {R"({"Shared":[]})", true},
      {R"({"Count":4.5})", true},
      {R"({"Small":300})", true},
      {R"({"Where":"Up"})", true},
      {R"({"Names":{"x":"y"}})", true},
      {R"([])", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Outer fromDocument;
    std::string documentError;
    try {
      platform::json::ReadInto(boost::json::parse(c.text), fromDocument);
    } catch (const platform::json::JsonError& e) {
      documentError = e.what();
    }
    ASSERT_TRUE(tape->Parse(c.text, platform::json::Limits{}));
    Outer fromTape;
    bool left = false;
    try {
      platform::json::ReadTapeInto(tape->Root(), fromTape);
    } catch (const TapeMiss&) {
      left = true;
    } catch (const platform::json::JsonError&) {
      left = true;
    }
    EXPECT_EQ(left, c.leftToTheDocument);
    if (!left) {
      EXPECT_TRUE(documentError.empty()) << documentError;
      EXPECT_TRUE(fromTape == fromDocument);
    }
  }
}

// A kept value is a tape of its own: it builds as the value built in the
// tape it came from, after that tape has parsed other texts, whichever parse
// made its words; a fraction in simdjson's words is left, as reading it is.
TEST_F(TapeTest, AKeptValueOutlivesItsTapeAndBuildsAsItDid) {
  struct Case {
    std::string text;
    std::vector<std::string> path;  // members and elements (by number) down to the kept value
  };
  const std::vector<Case> cases = {
      {R"([{"a":1,"b":[true,null,{"c":"d"}],"a":2},"x",[[]],-7,18446744073709551615])", {}},
      {R"({"before":[1,{"k":"v"}],"kept":{"s":"\u00e9\n","e":"","n":[[],{},[{"q":[0]}]]},"after":3})",
       {"kept"}},
      {R"({"list":[{"x":1},[2,"two",{"y":[3]}],"tail"]})", {"list", "1"}},
      {R"([[1,2],"only a text"])", {"1"}},
      {R"({"a":"b","n":[1,[2,{}],-3,[]],"c":"d"})", {"n"}},
      {R"({"v":[0.5,{"f":-2.25e3}]})", {"v"}},
  };
  const auto find = [](platform::json::TapeValue v, const std::vector<std::string>& path) {
    for (const std::string& step : path) {
      if (v.is_object()) {
        EXPECT_TRUE(v.FindLast(step, v));
      } else {
        uint32_t wanted = static_cast<uint32_t>(std::stoul(step)), i = 0;
        v.ForEachElement([&](const platform::json::TapeValue& element) {
          if (i++ == wanted) v = element;
        });
      }
    }
    return v;
  };
  const platform::json::Limits limits{1 << 20, 64};
  for (const Case& c : cases) {
    for (const bool fast : {false, true}) {
      SCOPED_TRACE(c.text + (fast ? " (fast)" : ""));
      ASSERT_TRUE(fast ? tape->ParseFast(c.text, limits) : tape->Parse(c.text, limits));
      const platform::json::TapeValue value = find(tape->Root(), c.path);
      const bool hasFraction = c.text.find('.') != std::string::npos;
      if (fast && hasFraction) {
        EXPECT_THROW(Tape::Keep(value), TapeMiss);
        EXPECT_TRUE(tape->LeftANumber());
        continue;
      }
      boost::json::monotonic_resource storage;
      const std::string expected = boost::json::serialize(value.Build(&storage));
      const uint32_t size = value.size();
      const std::shared_ptr<const Tape> kept = Tape::Keep(value);
      ASSERT_TRUE(tape->Parse(R"({"other":["words",{"and":"texts"}],"in":[1,2,3,4,5,6,7,8]})", limits));
      EXPECT_EQ(boost::json::serialize(kept->Root().Build(&storage)), expected);
      EXPECT_EQ(kept->Root().size(), size);
      // A value kept from a kept tape keeps its own copy too.
      if (kept->Root().is_array() && kept->Root().size() > 0) {
        std::shared_ptr<const Tape> again;
        kept->Root().ForEachElement([&](const platform::json::TapeValue& element) {
          if (!again) again = Tape::Keep(element);
        });
        std::string first;
        kept->Root().ForEachElement([&](const platform::json::TapeValue& element) {
          if (first.empty()) first = boost::json::serialize(element.Build(&storage));
        });
        EXPECT_EQ(boost::json::serialize(again->Root().Build(&storage)), first);
      }
    }
  }
}

}  // namespace
