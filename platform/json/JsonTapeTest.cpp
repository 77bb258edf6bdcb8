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
  }
}

// The fast parse never accepts what the document parser refuses and builds
// the same document from what it accepts; it reads every text of integers,
// strings, literals and containers, and leaves the rest to Parse.
TEST_F(TapeTest, TheFastParseReadsWhatItCanExactlyAndLeavesTheRest) {
  struct Case {
    std::string text;
    bool fast;  // read by the fast parse (else left to Parse)
  };
  std::string deep;
  for (int i = 0; i < 64; ++i) deep += "[";
  for (int i = 0; i < 64; ++i) deep += "]";
  const std::vector<Case> cases = {
      {"{}", true},
      {"[]", true},
      {"null", true},
      {"-0", true},
      {"18446744073709551615", true},
      {"-9223372036854775808", true},
      {R"({"a":1,"b":[true,null,{"c":"d"}],"a":2})", true},
      {R"([{"k":"\u00e9\n"},"\ud83d\ude00",[[[]]],"\u0000"])", true},
      {" [1 , 2] ", true},
      {"\"" + std::string(70000, 'x') + "\\t\"", true},
      // numbers the two parsers may round apart, or past 64 bits
      {"1.5e3", false},
      {"2.2250738585072011e-308", false},
      {"1e400", false},
      {"123456789012345678901234567890", false},
      {"-9223372036854775809", false},
      {deep, false},
      // refused by both
      {"", false},
      {"{", false},
      {"[1,]", false},
      {"{\"a\":1,}", false},
      {"[1] x", false},
      {"\"\xff\"", false},
      {"\"\xc3\"", false},
      {"\"\xed\xa0\x80\"", false},
      {"01", false},
      {"nul", false},
      {"// c\n1", false},
      {"\"\\q\"", false},
      {"[\"\\udc00\"]", false},
      {"[\"\\ud800\"]", false},
      {"[\"\\ud800\\u0041\"]", false},
      {"\"a\tb\"", false},
      {"\xef\xbb\xbf{}", false},
  };
  const platform::json::Limits limits{1 << 20, 64};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    const bool accepted = tape->Parse(c.text, limits);
    boost::json::monotonic_resource storage;
    const std::string expected = accepted ? boost::json::serialize(tape->Root().Build(&storage)) : "";
    const bool fast = tape->ParseFast(c.text, limits);
    EXPECT_EQ(fast, c.fast);
    if (!fast) continue;
    ASSERT_TRUE(accepted) << "the fast parse accepted a text the document parser refuses";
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

}  // namespace
