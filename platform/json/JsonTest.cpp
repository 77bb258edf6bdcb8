/*
 * Checks the JSON layer by converting described records to text and back, and by pinning exact
 * output text and error messages. The records at the top supply the shapes under test: nested
 * lists, maps, optionals, shared pointers, untyped parts and a type with its own read hook.
 * FullSnapshot fills the largest of them, and both the round-trip test and the damage test start
 * from it. Tables of bad documents go through ExpectReadFails, which compares whole messages, so a
 * change of wording in the conversion code shows up here.
 */
#include "platform/json/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include <boost/json/value_to.hpp>
#include <boost/system/system_error.hpp>

#include "engine/Utf8.h"

// The fixtures of this file stay apart from those of the other record tests.
namespace json_test {

namespace {

// The values run from 0 to 3 without a gap, so a numeric 2 reads as Board and a numeric 3 as
// Graveyard.
enum class CardLocation { None = 0, Hand = 1, Board = 2, Graveyard = 3 };
BOOST_DESCRIBE_ENUM(CardLocation, None, Hand, Board, Graveyard)

enum class Reason : int32_t { Unknown = 0, Conceded = 5, Timeout = 9 };
// The values leave gaps, so 4 fits the underlying int32_t and still has to be refused as no value
// of the enumeration.
BOOST_DESCRIBE_ENUM(Reason, Unknown, Conceded, Timeout)

struct Card {
  std::string Guid;
  int32_t Cost = 0;
  // Optional so that tests can tell null from a number; an empty one is written as null, not left
  // out.
  std::optional<int32_t> Power;
  bool operator==(const Card&) const = default;
};
// The order of this list is the order of the written members, which the exact-text comparisons
// depend on.
BOOST_DESCRIBE_STRUCT(Card, (), (Guid, Cost, Power))

struct Message {
  std::string ID = "None";
  int64_t Timestamp = 0;
  bool operator==(const Message&) const = default;
};
// Described on its own so that Snapshot can name it as a base; its two members then come first in
// Snapshot's text.
BOOST_DESCRIBE_STRUCT(Message, (), (ID, Timestamp))

struct Snapshot : Message {
  CardLocation MoveFrom = CardLocation::None;
  CardLocation MoveTo = CardLocation::None;
  Reason Why = Reason::Unknown;
  std::vector<Card> Cards;
  std::vector<std::vector<int32_t>> Grid;
  std::map<int32_t, Card> ById;
  std::unordered_map<int64_t, std::string> Names;
  std::map<std::string, std::vector<CardLocation>> Trail;
  std::optional<std::string> Note;
  std::optional<Card> Spotlight;
  // A pointer member: reading replaces the pointee with a new object, so comparisons must look
  // through the pointer.
  std::shared_ptr<Card> Held;
  std::array<int16_t, 3> Triple{};
  float Scale = 1.0f;
  double Ratio = 0;
  uint64_t Big = 0;
  boost::json::value Extra;
  // Written by hand because a defaulted comparison would compare the addresses in Held, and a
  // record that was read back holds a different object. Two empty pointers are equal, and an empty
  // one never equals a filled one.
  bool operator==(const Snapshot& o) const {
    // The cast selects Message's comparison for the base part; without it this operator would call
    // itself endlessly.
    return static_cast<const Message&>(*this) == o && MoveFrom == o.MoveFrom && MoveTo == o.MoveTo &&
           Why == o.Why && Cards == o.Cards && Grid == o.Grid && ById == o.ById && Names == o.Names &&
           Trail == o.Trail && Note == o.Note && Spotlight == o.Spotlight &&
           (Held ? o.Held && *Held == *o.Held : !o.Held) && Triple == o.Triple && Scale == o.Scale &&
           Ratio == o.Ratio && Big == o.Big && Extra == o.Extra;
  }
};
// Lists Snapshot's own members; ID and Timestamp arrive through the named base.
BOOST_DESCRIBE_STRUCT(Snapshot, (Message),
                      (MoveFrom, MoveTo, Why, Cards, Grid, ById, Names, Trail, Note, Spotlight, Held, Triple,
                       Scale, Ratio, Big, Extra))
CORVANE_JSON(Snapshot, AsIs, (MoveFrom, EnumAsName), (MoveTo, EnumAsName), (Trail, EnumAsName))

struct Widths {
  // One member per integer width and sign, so that both ends of each range can be tested by name.
  int8_t I8 = 0;
  uint8_t U8 = 0;
  int16_t I16 = 0;
  uint16_t U16 = 0;
  int32_t I32 = 0;
  uint32_t U32 = 0;
  int64_t I64 = 0;
  uint64_t U64 = 0;
  float F = 0;
};
BOOST_DESCRIBE_STRUCT(Widths, (), (I8, U8, I16, U16, I32, U32, I64, U64, F))

struct Defaults {
  // The defaults differ from what value-initialisation would give (7 rather than 0, a filled
  // list), so a reader that resets absent members is caught.
  int32_t Count = 7;
  std::string Label = "keep";
  std::vector<int32_t> List{1, 2};
  // Holds a value by default, which lets a test tell a null that empties it from an absence that
  // leaves 3.
  std::optional<int32_t> Maybe = 3;
  Card Inner{"g", 4, 5};
};
BOOST_DESCRIBE_STRUCT(Defaults, (), (Count, Label, List, Maybe, Inner))

struct Floats {
  float F = 0;
  double D = 0;
  std::vector<double> Many;
};
BOOST_DESCRIBE_STRUCT(Floats, (), (F, D, Many))

// A record whose hook reads through the JSON library's own accessors.
struct Stamp {
  int64_t Seconds = 0;
};
// Found by argument-dependent lookup through Stamp. The type is not described, so this hook is
// what makes it readable, and with no write hook beside it a Logbook can be read but not written.
inline void tag_invoke(platform::json::ReadTag<Stamp>, const boost::json::value& j, Stamp& out,
                       const platform::json::ReadOptions&) {
  // as_object, at and value_to throw the library's own exceptions on bad input, not JsonError.
  // That is the point: the caller has to translate them.
  out.Seconds = boost::json::value_to<int64_t>(j.as_object().at("s"));
}

// Holds the hooked type both directly and in a list, so that translated errors are checked with a
// member path and with an index path.
struct Logbook {
  Stamp When;
  std::vector<Stamp> Earlier;
};
BOOST_DESCRIBE_STRUCT(Logbook, (), (When, Earlier))

}  // namespace

namespace pj = platform::json;

namespace {

// A document and the message reading it must fail with.
struct TextCase {
  const char* text;
  const char* message;
};

// Taking the array by reference lets N be deduced, so a table needs no separate length. The
// messages are compared for equality, not as prefixes.
template <class T, std::size_t N>
void ExpectReadFails(const TextCase (&cases)[N]) {
  for (const TextCase& c : cases) {
    // Names the failing document in the test output, since the cases share the same assertion
    // lines.
    SCOPED_TRACE(c.text);
    // A new target for each case, so nothing a failed read left behind can reach the next one.
    T out{};
    std::string error;
    EXPECT_FALSE(pj::TryRead(c.text, out, &error));
    EXPECT_EQ(error, c.message);
  }
}

// Picks values that stress the format: numbers past 32 bits, empty and filled optionals, negative
// map keys and characters that need escaping. The expected text in the round-trip test is derived
// from these values, so the two change together.
Snapshot FullSnapshot() {
  Snapshot s;
  s.ID = "MoveMultipleCards";
  s.Timestamp = 1735200000123;
  s.MoveFrom = CardLocation::Hand;
  s.MoveTo = CardLocation::Graveyard;
  s.Why = Reason::Timeout;
  s.Cards = {{"a", 1, std::nullopt}, {"b", 2, 7}};
  // The empty inner list checks that it is written as [] and read back as a present, empty
  // element.
  s.Grid = {{1, 2}, {}, {3}};
  s.ById = {{-4, {"neg", 0, 1}}, {12, {"twelve", 3, std::nullopt}}};
  // Inserted out of order into an unordered map; the writer sorts by numeric key, giving -1, 2,
  // 9000000000.
  s.Names = {{9000000000, "far"}, {2, "two"}, {-1, "minus"}};
  s.Trail = {{"x", {CardLocation::Board, CardLocation::Hand}}};
  // Eight bytes: letters, a quote, a backslash, a newline, the control byte 1 and the two-byte
  // sequence for é. The test of invalid text relies on this length when it expects an error at
  // offset 8.
  s.Note = "n\"q\\\n\x01\xc3\xa9";
  s.Spotlight = Card{"spot", 9, std::nullopt};
  s.Held = std::make_shared<Card>(Card{"held", 1, 2});
  s.Triple = {-1, 0, 32767};
  // Must be written as 0.1. Widening the float directly would give about 0.10000000149 instead.
  s.Scale = 0.1f;
  s.Ratio = 1.0 / 3.0;
  // Above the signed 64-bit maximum, so it survives only if the unsigned kind is kept through text
  // and back.
  s.Big = std::numeric_limits<uint64_t>::max();
  s.Extra = pj::Parse(R"({"k":[1,2.5,"s",null,{"d":true}]})");
  return s;
}

}  // namespace

// Pins the full text first, then reads it back, so a writer and a reader that share the same
// mistake cannot cancel out.
TEST(Json, RoundTripOfNestedRecord) {
  const Snapshot s = FullSnapshot();
  const std::string text = pj::Write(s);
  // MoveFrom, MoveTo and Trail carry EnumAsName and appear as names. Why has no such setting, so
  // Timeout appears as 9.
  EXPECT_EQ(
      text,
      R"({"ID":"MoveMultipleCards","Timestamp":1735200000123,"MoveFrom":"Hand","MoveTo":"Graveyard","Why":9,)"
      R"("Cards":[{"Guid":"a","Cost":1,"Power":null},{"Guid":"b","Cost":2,"Power":7}],"Grid":[[1,2],[],[3]],)"
      R"("ById":{"-4":{"Guid":"neg","Cost":0,"Power":1},"12":{"Guid":"twelve","Cost":3,"Power":null}},)"
      R"("Names":{"-1":"minus","2":"two","9000000000":"far"},"Trail":{"x":["Board","Hand"]},)"
      R"("Note":"n\"q\\\n\u0001é","Spotlight":{"Guid":"spot","Cost":9,"Power":null},)"
      R"("Held":{"Guid":"held","Cost":1,"Power":2},"Triple":[-1,0,32767],"Scale":0.1,)"
      R"("Ratio":0.3333333333333333,"Big":18446744073709551615,"Extra":{"k":[1,2.5,"s",null,{"d":true}]}})");
  EXPECT_EQ(pj::Read<Snapshot>(text), s);
  // Members in any order read the same.
  EXPECT_EQ(pj::Read<Card>(R"({"Power":3,"Extra":0,"Cost":2,"Guid":"g"})"), (Card{"g", 2, 3}));
  // The value route gives the same record.
  EXPECT_EQ(pj::FromValue<Snapshot>(pj::ToValue(s)), s);
}

TEST(Json, EnumsReadAsNamesOrNumbers) {
  // Either form is accepted on reading, whichever form the member writes.
  const auto s =
      pj::Read<Snapshot>(R"({"MoveFrom":2,"MoveTo":"Hand","Why":"Conceded","Trail":{"t":[3,"None"]}})");
  EXPECT_EQ(s.MoveFrom, CardLocation::Board);
  EXPECT_EQ(s.MoveTo, CardLocation::Hand);
  // A name is accepted even though this member is written as a number.
  EXPECT_EQ(s.Why, Reason::Conceded);
  EXPECT_EQ(s.Trail.at("t"), (std::vector<CardLocation>{CardLocation::Graveyard, CardLocation::None}));
}

TEST(Json, ReadFaultsNameTheMemberPath) {
  // The path is put together from the inside out while the error unwinds, giving for example
  // Cards[2].Cost. Map keys are shown quoted in brackets, and a fault at the top level has no path
  // in front of it.
  const TextCase cases[] = {
      {R"({"Spotlight":{"Cost":"3"}})", "Spotlight.Cost: expected number, got string"},
      {R"({"Cards":[{},{},{"Cost":"x"}]})", "Cards[2].Cost: expected number, got string"},
      {R"({"Grid":[[1],[2,true]]})", "Grid[1][1]: expected number, got boolean"},
      {R"({"ById":{"7":{"Guid":5}}})", R"(ById["7"].Guid: expected string, got number)"},
      {R"({"ById":{"x":{}}})", R"(ById["x"]: expected integer key, got "x")"},
      {R"({"ById":{"99999999999":{}}})",
       R"(ById["99999999999"]: number 99999999999 is out of range [-2147483648, 2147483647])"},
      {R"({"Trail":{"a":["Hand","Deck"]}})", R"(Trail["a"][1]: "Deck" is not a member of the enumeration)"},
      {R"({"Why":4})", "Why: number 4 is not a value of the enumeration"},
      {R"({"MoveTo":"hand"})", R"(MoveTo: "hand" is not a member of the enumeration)"},
      {R"({"Triple":[1,2]})", "Triple: expected array of 3 elements, got 2"},
      {R"({"Cards":{}})", "Cards: expected array, got object"},
      {R"({"Note":5})", "Note: expected string, got number"},
      {R"({"Spotlight":[]})", "Spotlight: expected object, got array"},
      {R"([1])", "expected object, got array"},
  };
  ExpectReadFails<Snapshot>(cases);
  // Cost is a plain number, so null does not stand for zero or for absence.
  const TextCase cardCases[] = {{R"({"Cost":null})", "Cost: expected number, got null"}};
  ExpectReadFails<Card>(cardCases);
  try {
    pj::Read<Snapshot>(R"({"Cards":[{},{"Cost":true}]})");
    FAIL() << "no error";
  } catch (const pj::JsonError& e) {
    // Path and detail are also available apart, without the joining colon of the full message.
    EXPECT_EQ(e.Path(), "Cards[1].Cost");
    EXPECT_EQ(e.Detail(), "expected number, got boolean");
  }
}

TEST(Json, UnknownMembersAreIgnoredAndMissingOnesKeepDefaults) {
  const auto d =
      pj::Read<Defaults>(R"({"Unknown":{"deep":[1,2]},"Label":"new","Inner":{"Cost":8,"Other":1}})");
  // Count is absent from the document and keeps 7.
  EXPECT_EQ(d.Count, 7);
  EXPECT_EQ(d.Label, "new");
  EXPECT_EQ(d.List, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(d.Maybe, 3);
  // A nested record read in part keeps its other members too.
  EXPECT_EQ(d.Inner, (Card{"g", 8, 5}));
  // A list that is present replaces the default list (no appending).
  EXPECT_EQ(pj::Read<Defaults>(R"({"List":[9]})").List, std::vector<int32_t>{9});
}

TEST(Json, IntegersOutsideTheTargetRangeAreErrors) {
  // Each integer bound is passed by as little as possible where it matters: 127 is I8's largest
  // value, so 128 must fail. Unsigned targets also get -1, which a plain cast would turn into a
  // huge number.
  const TextCase cases[] = {
      {R"({"I8":128})", "I8: number 128 is out of range [-128, 127]"},
      {R"({"I8":-129})", "I8: number -129 is out of range [-128, 127]"},
      {R"({"U8":256})", "U8: number 256 is out of range [0, 255]"},
      {R"({"U8":-1})", "U8: number -1 is out of range [0, 255]"},
      {R"({"I16":40000})", "I16: number 40000 is out of range [-32768, 32767]"},
      {R"({"U16":65536})", "U16: number 65536 is out of range [0, 65535]"},
      {R"({"I32":2147483648})", "I32: number 2147483648 is out of range [-2147483648, 2147483647]"},
      {R"({"U32":4294967296})", "U32: number 4294967296 is out of range [0, 4294967295]"},
      {R"({"I64":9223372036854775808})",
       "I64: number 9223372036854775808 is out of range [-9223372036854775808, 9223372036854775807]"},
      {R"({"U64":-1})", "U64: number -1 is out of range [0, 18446744073709551615]"},
      {R"({"U64":18446744073709551616})",
       "U64: number (beyond 64 bits) is out of range [0, 18446744073709551615]"},
      {R"({"I32":1.5})", "I32: expected integer, got number with a fraction"},
      {R"({"I32":"5"})", "I32: expected number, got string"},
      {R"({"F":1e39})", "F: number is out of range for a 32-bit float"},
  };
  ExpectReadFails<Widths>(cases);
  // The other side of the same limits: the extreme values themselves are accepted, and the
  // whole-number float 3.0 is too.
  const auto edge =
      pj::Read<Widths>(R"({"I8":-128,"U8":255,"I16":-32768,"U16":65535,"I32":-2147483648,"U32":4294967295,)"
                       R"("I64":-9223372036854775808,"U64":18446744073709551615,"F":3.0})");
  EXPECT_EQ(edge.I8, -128);
  EXPECT_EQ(edge.U8, 255);
  EXPECT_EQ(edge.I32, std::numeric_limits<int32_t>::min());
  EXPECT_EQ(edge.U32, std::numeric_limits<uint32_t>::max());
  EXPECT_EQ(edge.I64, std::numeric_limits<int64_t>::min());
  EXPECT_EQ(edge.U64, std::numeric_limits<uint64_t>::max());
  EXPECT_EQ(pj::Read<Widths>(R"({"I32":2.0})").I32, 2);  // a whole number written with a fraction part
}

TEST(Json, OversizedAndOverDeepDocumentsAreRefused) {
  // Sixty-four nested arrays sit exactly at the default depth limit; one more pair of brackets
  // crosses it.
  const std::string deep64 = std::string(64, '[') + std::string(64, ']');
  const std::string deep65 = std::string(65, '[') + std::string(65, ']');
  EXPECT_NO_THROW(pj::Parse(deep64));
  try {
    pj::Parse(deep65);
    FAIL() << "no error";
  } catch (const pj::JsonError& e) {
    EXPECT_STREQ(e.what(), "document nests deeper than the limit of 64 levels");
  }
  // The text holds 4194304 letters plus two quotes, hence the 4194306 bytes in the message. The
  // limit counts the whole document, not the string's content.
  const std::string big = "\"" + std::string(4 * 1024 * 1024, 'a') + "\"";
  try {
    pj::Parse(big);
    FAIL() << "no error";
  } catch (const pj::JsonError& e) {
    EXPECT_STREQ(e.what(), "document of 4194306 bytes exceeds the limit of 4194304 bytes");
  }
  // Both limits are set per call, also through ReadOptions.
  EXPECT_NO_THROW(pj::Parse(big, pj::Limits{8 * 1024 * 1024, 64}));
  // The same 65 levels pass once the caller allows them, so depth is bounded per call and not
  // fixed in the parser.
  EXPECT_NO_THROW(pj::Parse(deep65, pj::Limits{1024, 65}));
  pj::ReadOptions tight;
  tight.limits.maxBytes = 10;
  std::string error;
  Card c;
  // The document has 17 characters: 6 for the quoted name, 8 for the quoted value, and the colon
  // and two braces.
  EXPECT_FALSE(pj::TryRead(R"({"Guid":"abcdef"})", c, &error, tight));
  EXPECT_EQ(error, "document of 17 bytes exceeds the limit of 10 bytes");
  // The outer object takes the single permitted level, so the array inside it is level 2 and is
  // refused.
  tight.limits = {1024, 1};
  EXPECT_FALSE(pj::TryRead(R"({"Guid":"a","Power":[]})", c, &error, tight));
  EXPECT_EQ(error, "document nests deeper than the limit of 1 levels");
}

TEST(Json, InvalidTextIsAnErrorWithItsOffset) {
  // Offsets count bytes from 0 and point at the offending one: in the first text the closing brace
  // after the comma is at 7, in the second the x is at 8. Empty text fails at 0.
  const TextCase cases[] = {
      {R"({"a":1,})", "invalid JSON at offset 7: "},
      {R"({"a":1} x)", "invalid JSON at offset 8: "},
      {"", "invalid JSON at offset 0: "},
      {"\"\xff\"", "invalid JSON at offset 1: "},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      pj::Parse(c.text);
      FAIL() << "no error";
    } catch (const pj::JsonError& e) {
      // Compares the beginning alone, because the rest of the message is the library's own
      // wording.
      EXPECT_TRUE(std::string_view(e.what()).starts_with(c.message)) << e.what();
    }
  }
}

TEST(Json, NullVersusAbsent) {
  Defaults d = pj::Read<Defaults>(R"({"Maybe":null})");
  EXPECT_EQ(d.Maybe, std::nullopt);  // null empties
  d = pj::Read<Defaults>(R"({})");
  EXPECT_EQ(d.Maybe, 3);  // absent keeps the default
  Snapshot s;
  // Filled beforehand, so the null in the document has something to clear.
  s.Held = std::make_shared<Card>();
  pj::ReadInto(pj::Parse(R"({"Held":null})"), s);
  EXPECT_EQ(s.Held, nullptr);
  // A value that is not a null for a non-nullable member is an error, not an empty value.
  std::string error;
  EXPECT_FALSE(pj::TryRead(R"({"Label":null})", d, &error));
  EXPECT_EQ(error, "Label: expected string, got null");
  // Empty optionals and pointers are written as null by default.
  EXPECT_EQ(pj::Write(Card{"g", 1, std::nullopt}), R"({"Guid":"g","Cost":1,"Power":null})");
}

// A parse is made in the storage it is given, node by node; reading copies
// an untyped member into the reader's storage, so the parsed document may go.
TEST(Json, ParsedValuesLiveInTheGivenStorageAndReadsCopyOutOfIt) {
  const std::string text =
      R"({"Extra":{"Note":"a text longer than any small text","List":[1,2,3]},"Cost":4})";
  // A counted resource: storage pointers made from it share ownership, so what is read into it
  // keeps it alive.
  auto readerArena = boost::json::make_shared_resource<boost::json::monotonic_resource>();
  Snapshot s;
  {
    // The document's memory lives in this inner scope, while s lives outside it and is inspected
    // afterwards.
    unsigned char buffer[2048];
    boost::json::monotonic_resource documentArena(buffer, sizeof buffer);
    const boost::json::value parsed = pj::detail::ParseWith(text, {}, &documentArena);
    const boost::json::object& extra = parsed.at("Extra").as_object();
    EXPECT_EQ(parsed.storage().get(), &documentArena);
    EXPECT_EQ(extra.storage().get(), &documentArena) << "nested values are made there too";
    EXPECT_EQ(extra.at("Note").as_string().storage().get(), &documentArena);
    pj::ReadOptions options;
    // Names where untyped parts are to be kept; without it the copy's storage could not be
    // compared with readerArena below.
    options.storage = readerArena;
    pj::ReadInto(parsed, s, options);
    // Overwrites the document's memory before s is inspected, so a pointer left into the buffer
    // would show up as a run of x.
    std::fill(std::begin(buffer), std::end(buffer), 'x');
  }
  ASSERT_TRUE(s.Extra.is_object());
  EXPECT_EQ(s.Extra.storage().get(), readerArena.get());
  EXPECT_EQ(s.Extra.at("Note"), boost::json::value("a text longer than any small text"));
  EXPECT_EQ(s.Extra.at("List"), (boost::json::array{1, 2, 3}));
  EXPECT_EQ(pj::Read<boost::json::object>(text).at("Extra").at("Note"), s.Extra.at("Note"))
      << "Read's own scratch storage is gone when it returns";
}

TEST(Json, ReadingIntoAPointerMakesAFreshObject) {
  Snapshot s;
  // A second holder of the same object, used to detect a read that writes through the pointer.
  auto shared = std::make_shared<Card>(Card{"old", 1, std::nullopt});
  s.Held = shared;
  pj::ReadInto(pj::Parse(R"({"Held":{"Cost":2}})"), s);
  EXPECT_EQ(shared->Cost, 1);  // another holder's object is untouched
  // Guid is empty rather than "old": the new object starts from Card's defaults and does not
  // inherit from the one it replaces.
  EXPECT_EQ(*s.Held, (Card{"", 2, std::nullopt}));
}

TEST(Json, FloatsReadBackExactlyAndNonFiniteIsRefused) {
  Floats f;
  // Covers the smallest subnormal, both ends of the range, a literal that float rounds to
  // 16777216, and negative zero.
  for (float v :
       {0.1f, 1e-45f, std::numeric_limits<float>::max(), -3.4028235e38f, 16777217.0f, 2.0f, -0.0f}) {
    f.F = v;
    const auto back = pj::Read<Floats>(pj::Write(f));
    EXPECT_EQ(back.F, v) << pj::Write(f);
    // Negative zero compares equal to zero, so the sign needs its own check.
    EXPECT_EQ(std::signbit(back.F), std::signbit(v));
  }
  for (double v : {0.1, 1.0 / 3.0, 5e-324, 1.7976931348623157e308, 1e21, 123456789012345678.0}) {
    f.D = v;
    EXPECT_EQ(pj::Read<Floats>(pj::Write(f)).D, v) << pj::Write(f);
  }
  f = Floats{};
  f.F = 2.5f;
  f.D = 2;
  EXPECT_EQ(pj::Write(f), R"({"F":2.5,"D":2.0,"Many":[]})");  // reals stay recognisable as reals

  // The finite first element shows that the index in the path is that of the faulty element, 1.
  f.Many = {1.0, std::numeric_limits<double>::quiet_NaN()};
  try {
    pj::Write(f);
    FAIL() << "no error";
  } catch (const pj::JsonError& e) {
    EXPECT_STREQ(e.what(), "Many[1]: cannot write a non-finite number (NaN or infinity) as JSON");
  }
  pj::WriteOptions lenient;
  // With this option a non-finite number becomes null, both as a member and inside a list, and no
  // error is raised.
  lenient.nonFinite = pj::NonFinite::WriteNull;
  f.F = std::numeric_limits<float>::infinity();
  EXPECT_EQ(pj::Write(f, lenient), R"({"F":null,"D":2.0,"Many":[1.0,null]})");
  // Untyped values obey the same rule.
  EXPECT_THROW(pj::Serialize(boost::json::value(std::nan(""))), pj::JsonError);
  EXPECT_EQ(pj::Serialize(boost::json::value(std::nan("")), lenient), "null");
}

TEST(Json, TryReadLeavesTheTargetUntouchedOnFailure) {
  Card c{"keep", 1, 2};
  std::string error;
  // Guid is valid and comes before the bad Cost, so an unchanged c shows that the half-read record
  // did not reach it.
  EXPECT_FALSE(pj::TryRead(R"({"Guid":"new","Cost":"bad"})", c, &error));
  EXPECT_EQ(c, (Card{"keep", 1, 2}));
  // The message is optional: a null pointer is accepted for it.
  EXPECT_FALSE(pj::TryRead("{", c, nullptr));
  EXPECT_TRUE(pj::TryRead(R"({"Guid":"new"})", c, &error));
  // On success the whole record is replaced. Cost falls to its default 0 and Power is empty,
  // although c held 1 and 2 and the document named neither.
  EXPECT_EQ(c, (Card{"new", 0, std::nullopt}));
}

TEST(Json, TopLevelValuesOfEveryKind) {
  EXPECT_EQ(pj::Read<std::vector<int32_t>>("[1,2,3]"), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(pj::Read<std::optional<int32_t>>("null"), std::nullopt);
  EXPECT_EQ(pj::Read<std::string>(R"("\u00e9\n")"), "\xc3\xa9\n");
  // std::vector<bool> has no real bool elements to refer to, so reading and writing it are tested
  // separately from other lists.
  EXPECT_EQ(pj::Write(std::vector<bool>{true, false}), "[true,false]");
  EXPECT_EQ(pj::Read<std::vector<bool>>("[false,true]"), (std::vector<bool>{false, true}));
  // No member setting applies at the top level, so the enumeration is written as its number.
  EXPECT_EQ(pj::Write(CardLocation::Board), "2");
  EXPECT_EQ(pj::Read<boost::json::object>(R"({"a":1})").at("a").as_int64(), 1);
  EXPECT_THROW(pj::Read<boost::json::array>(R"({"a":1})"), pj::JsonError);
  // Enumeration keys are written by name without any setting, unlike values. On reading, a key may
  // also be the number as text, so "3" is Graveyard.
  EXPECT_EQ(pj::Write(std::map<CardLocation, int32_t>{{CardLocation::Hand, 1}}), R"({"Hand":1})");
  EXPECT_EQ((pj::Read<std::map<CardLocation, int32_t>>(R"({"Board":1,"3":2})")),
            (std::map<CardLocation, int32_t>{{CardLocation::Board, 1}, {CardLocation::Graveyard, 2}}));
}

TEST(Json, OutsideTextInMessagesIsShortened) {
  // Longer than the 64 characters that messages keep of outside text, so both the path and the
  // detail must be cut and marked with dots.
  const std::string longName(100, 'k');
  std::string error;
  std::map<int32_t, int32_t> m;
  EXPECT_FALSE(pj::TryRead("{\"" + longName + "\":1}", m, &error));
  EXPECT_EQ(error, "[\"" + std::string(64, 'k') + "...\"]: expected integer key, got \"" +
                       std::string(64, 'k') + "...\"");
}

TEST(Json, DamagedDocumentsFailCleanly) {
  // Every damaged copy of a valid document either reads or fails with a
  // JsonError; nothing else escapes.
  const std::string text = pj::Write(FullSnapshot());
  // Characters that carry meaning in JSON, so that edits often produce nearly valid text, and two
  // bytes that cannot stand alone in UTF-8. The sizeof minus one below leaves out the terminating
  // zero.
  const char alphabet[] = "{}[]\",:0123456789-+.eE \\nultrfas\x80\xff";
  // A fixed seed gives the same sequence of edits on each run, so a failure can be repeated.
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    // Drops the low bits, which repeat with a short period in a generator that works modulo a
    // power of two.
    return seed >> 8;
  };
  int failures = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string damaged = text;
    // One to four edits; each either overwrites a byte, erases up to eight, or inserts one.
    const int edits = 1 + static_cast<int>(next() % 4);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = next() % damaged.size();
      switch (next() % 3) {
        case 0:
          damaged[at] = alphabet[next() % (sizeof alphabet - 1)];
          break;
        case 1:
          damaged.erase(at, 1 + next() % 8);
          break;
        default:
          damaged.insert(at, 1, alphabet[next() % (sizeof alphabet - 1)]);
      }
      // Keeps the next remainder by damaged.size() from dividing by zero.
      if (damaged.empty()) damaged = "{";
    }
    Snapshot out;
    std::string error;
    if (!pj::TryRead(damaged, out, &error)) {
      ++failures;
      EXPECT_FALSE(error.empty());
    }
  }
  // Guards the test itself: if none of the damaged texts failed, the edits would not be testing
  // anything.
  EXPECT_GT(failures, 0);
}

TEST(Json, WritingRefusesTextThatIsNotUtf8AndNamesTheMember) {
  const std::string latin1 = "Zo\xEB";  // Latin-1, not UTF-8
  // Each case carries its own writing step, because the bad text sits in differently typed places
  // and each needs its own record.
  struct Case {
    const char* name;
    std::function<std::string()> write;
    const char* path;
    const char* detail;
  };
  const std::vector<Case> cases = {
      {"member",
       [&] {
         Card c;
         c.Guid = latin1;
         return pj::Write(c);
       },
       "Guid", "text is not valid UTF-8 (byte 0xEB at offset 2)"},
      {"nested list element",
       [&] {
         Snapshot s;
         s.Cards.resize(2);
         s.Cards[1].Guid = latin1;
         return pj::Write(s);
       },
       "Cards[1].Guid", "text is not valid UTF-8 (byte 0xEB at offset 2)"},
      {"map value",
       [&] {
         Snapshot s;
         s.Names[7] = latin1;
         return pj::Write(s);
       },
       R"(Names["7"])", "text is not valid UTF-8 (byte 0xEB at offset 2)"},
      {"map key",
       [&] {
         // The key is the invalid text here. It cannot be quoted raw in the path, so the byte
         // appears there as an escape.
         Snapshot s;
         s.Trail[latin1] = {};
         return pj::Write(s);
       },
       R"(Trail["Zo\\xEB"])", "member name is not valid UTF-8 (byte 0xEB at offset 2)"},
      {"optional",
       [&] {
         Snapshot s = FullSnapshot();
         // Note already holds eight bytes, so the appended overlong sequence starts at offset 8.
         s.Note->append("\xC0\x80");
         return pj::Write(s);
       },
       "Note", "text is not valid UTF-8 (byte 0xC0 at offset 8)"},
      {"untyped value",
       [&] {
         Snapshot s;
         // The nested braces build an object whose k is an array; the bad string is its second
         // element, hence the path Extra.k[1]. The bytes encode a surrogate, which UTF-8 forbids.
         s.Extra = {{"k", {1, "\xED\xA0\x80"}}};
         return pj::Write(s);
       },
       "Extra.k[1]", "text is not valid UTF-8 (byte 0xED at offset 0)"},
      {"serialized value",
       [&] {
         // These four bytes would encode a value just past the last code point; the x before them
         // puts the fault at offset 1.
         return pj::Serialize(boost::json::value{{"a", "x\xF4\x90\x80\x80"}});
       },
       "a", "text is not valid UTF-8 (byte 0xF4 at offset 1)"},
      {"top-level text cut inside a sequence", [&] { return pj::Write(std::string("ab\xE2\x82")); }, "",
       "text is not valid UTF-8 (byte 0xE2 at offset 2)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      const std::string text = c.write();
      // Reports a write that should have failed and lets the loop go on to the remaining cases.
      ADD_FAILURE() << "written: " << text;
    } catch (const pj::JsonError& e) {
      EXPECT_EQ(e.Path(), c.path);
      EXPECT_EQ(e.Detail(), c.detail);
      // The offending byte must be described in hexadecimal, not copied, or the message would
      // itself be invalid text.
      EXPECT_TRUE(engine::utf8::IsValid(e.what())) << "the message is text itself";
    }
  }
  // Every well-formed sequence is written, up to the last code point.
  const std::string edges =
      "a\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF";
  // The sequence lengths' smallest and largest valid values, including both neighbours of the
  // surrogate range, must survive a round trip.
  EXPECT_EQ(pj::Read<std::string>(pj::Write(edges)), edges);
}

TEST(Json, LibraryErrorsBecomeJsonErrorsWithoutSourceLocations) {
  struct Case {
    const char* text;
    const char* path;
  };
  // Each text makes Stamp's hook fail in a different library call; the error must still carry the
  // path of the member that was being read.
  const Case cases[] = {
      {R"({"When":[]})", "When"},                            // as_object() of an array
      {R"({"When":{}})", "When"},                            // at() of a missing member
      {R"({"Earlier":[{"s":1},{"s":"x"}]})", "Earlier[1]"},  // value_to of a string
      {R"({"When":{"s":1.5}})", "When"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    Logbook out;
    ASSERT_FALSE(pj::TryRead(c.text, out, &error)) << "a library error escaped TryRead or was ignored";
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the path.
    EXPECT_EQ(error.rfind(std::string(c.path) + ": ", 0), 0u) << error;
    // Header names, " at " and "in function" are traces of the library's source location, which
    // must not reach the message.
    EXPECT_EQ(error.find(".hpp"), std::string::npos) << error;
    EXPECT_EQ(error.find(" at "), std::string::npos) << error;
    EXPECT_EQ(error.find("in function"), std::string::npos) << error;
  }
  EXPECT_EQ(pj::Read<Logbook>(R"({"When":{"s":7}})").When.Seconds, 7);

  // Texts of other layers' system errors lose the location too, and keep a
  // prefix; other exceptions are left as they are.
  static constexpr boost::source_location kHere = BOOST_CURRENT_LOCATION;
  const boost::system::error_code located(boost::json::error::syntax, &kHere);
  // Establishes the premise: if the library stopped adding its location, the checks below would
  // pass without proving anything.
  ASSERT_NE(boost::system::system_error(located).what(), located.message())
      << "the library adds its location";
  EXPECT_EQ(pj::ErrorText(boost::system::system_error(located)), located.message());
  EXPECT_EQ(pj::ErrorText(boost::system::system_error(located, "reading prefs")),
            "reading prefs: " + located.message());
  // Bracketed text in an ordinary exception is part of its message and must not be stripped as if
  // it were a location.
  EXPECT_EQ(pj::ErrorText(std::runtime_error("plain [kept]")), "plain [kept]");
  for (const auto& bad : {"{", "[1,]", "\"\\q\"", "1 2"}) {
    try {
      pj::Parse(bad);
      ADD_FAILURE() << bad;
    } catch (const pj::JsonError& e) {
      EXPECT_EQ(std::string(e.what()).find(" at /"), std::string::npos) << e.what();
    }
  }
}

}  // namespace json_test
