/*
 * Checks the JSON form of subtype lists in both directions and the two ways a bad name is met: an
 * array throws with the index of the entry, a joined string drops the piece and logs. Expected
 * messages are compared as whole texts, so a change of wording in the converter shows up here.
 * LogCapture collects the lines that the string reads produce.
 */
#include "battle/state/export/CardSubTypeConverter.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "common/LogCaptureTestSupport.h"
#include "platform/json/JsonError.h"

namespace Corvane {
namespace {

using SubType = SharedConstants::SubType;
using SubTypes = CardSubTypeConverter::SubTypes;
using Corvane::Test::LogCapture;

TEST(CardSubTypeConverterTest, WrittenListsReadBack) {
  EXPECT_TRUE(CardSubTypeConverter::CanConvert(typeid(SubTypes)));
  // The match is on the exact type: neither a vector of plain integers nor a single subtype is
  // accepted.
  EXPECT_FALSE(CardSubTypeConverter::CanConvert(typeid(std::vector<int32_t>)));
  EXPECT_FALSE(CardSubTypeConverter::CanConvert(typeid(SubType)));

  const SubTypes two = {SubType::Beast, SubType::Knight};
  const boost::json::value written = CardSubTypeConverter::WriteJson(two);
  EXPECT_EQ(written, boost::json::value("Beast,Knight"));
  EXPECT_EQ(CardSubTypeConverter::ReadJson(written), two) << "what is written reads back";
  // The empty list is written as an empty string, which the cases below read back as no subtypes.
  EXPECT_EQ(CardSubTypeConverter::WriteJson({}), boost::json::value(""));

  struct Case {
    const char* json;
    SubTypes expected;
  };
  // Arrays keep their order and their duplicates. Null, a number and an object are neither array
  // nor string, so they give an empty list without an error.
  const Case cases[] = {
      {R"(["Knight","Beast","Knight"])", {SubType::Knight, SubType::Beast, SubType::Knight}},
      {R"([])", {}},
      {R"("")", {}},
      {R"("Demon")", {SubType::Demon}},
      {R"(null)", {}},
      {R"(3)", {}},
      {R"({"Demon":true})", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(CardSubTypeConverter::ReadJson(boost::json::parse(c.json)), c.expected);
  }
}

TEST(CardSubTypeConverterTest, NamesInAnArrayThatAreNoSubtypeFail) {
  struct Case {
    const char* json;
    std::string message;
  };
  // The prefix is the index of the failing entry, from 0: in ["Beast",5] the name at 0 is read and
  // the number at 1 fails. Names are case-sensitive, and the NUL must show as an escape in the
  // message.
  const Case cases[] = {
      {R"(["Beast","Imp?"])", "[1]: \"Imp?\" is no card subtype"},
      {R"(["Beast",5])", "[1]: expected a subtype name"},
      {R"(["beast"])", "[0]: \"beast\" is no card subtype"},
      {R"(["Beast\u0000x"])", "[0]: \"Beast\\u0000x\" is no card subtype"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      (void)CardSubTypeConverter::ReadJson(boost::json::parse(c.json));
      FAIL() << "read";
    } catch (const platform::json::JsonError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // The 300 characters must not all reach the message, which has to stay under 100 with its prefix
  // and wording.
  const std::string longName(300, 'x');
  try {
    (void)CardSubTypeConverter::ReadJson(boost::json::array{boost::json::string(longName)});
    FAIL() << "read";
  } catch (const platform::json::JsonError& e) {
    EXPECT_LT(std::string(e.what()).size(), 100u) << "the name is shortened";
  }
  // 999 has no member name, so writing fails instead of putting a number in the string.
  EXPECT_THROW((void)CardSubTypeConverter::WriteJson({static_cast<SubType>(999)}), platform::json::JsonError);
}

// A joined string is read name by name: a piece that names no subtype reads
// as none and the others stand, with one warning per string that shows the
// text and the first such piece escaped and shortened.
TEST(CardSubTypeConverterTest, NamesInAStringThatAreNoSubtypeReadAsNone) {
  struct Case {
    std::string text;
    SubTypes expected;
    std::string warning;  // empty: none
  };
  // "Beast, Knight," splits into "Beast", " Knight" and an empty piece. The space is not trimmed,
  // so two pieces are unknown and " Knight" is the first. The text with the NUL is built with its
  // length, 14, because a C string would end after "Beast".
  const std::vector<Case> cases = {
      {"Demon,Imp?,Goblin",
       {SubType::Demon, SubType::Goblin},
       R"(Card subtypes "Demon,Imp?,Goblin": 1 name is no subtype and read as none (the first: "Imp?"))"},
      {"Beast,,Knight",
       {SubType::Beast, SubType::Knight},
       R"(Card subtypes "Beast,,Knight": 1 name is no subtype and read as none (the first: ""))"},
      {"Beast, Knight,",
       {SubType::Beast},
       R"(Card subtypes "Beast, Knight,": 2 names are no subtype and read as none (the first: " Knight"))"},
      {"beast", {}, R"(Card subtypes "beast": 1 name is no subtype and read as none (the first: "beast"))"},
      {std::string("Beast\0x,Demon\n", 14),
       {},
       R"(Card subtypes "Beast\u0000x,Demon\n": 2 names are no subtype and read as none (the first: "Beast\u0000x"))"},
      {"Demon,Knight", {SubType::Demon, SubType::Knight}, ""},
      {"", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new capture for each case keeps the lines of the former text out of the count.
    LogCapture log;
    EXPECT_EQ(CardSubTypeConverter::ReadJson(boost::json::string(c.text)), c.expected);
    const std::vector<std::string> warnings = log.Messages(Tolvar::Log::Level::Warn);
    EXPECT_EQ(warnings, c.warning.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.warning});
    EXPECT_EQ(log.lines().size(), warnings.size()) << "nothing else is logged";
  }

  LogCapture log;
  std::string many = "Beast";
  // Adds 2000 unknown pieces, Nope0 to Nope1999, which makes the text more than 16000 characters
  // long. The single warning must carry the full count and still stay under 200 characters.
  for (int i = 0; i < 2000; ++i) many += ",Nope" + std::to_string(i);
  EXPECT_EQ(CardSubTypeConverter::ReadJson(boost::json::string(many)), SubTypes{SubType::Beast});
  const std::vector<std::string> warnings = log.Messages(Tolvar::Log::Level::Warn);
  ASSERT_EQ(warnings.size(), 1u) << "one line for the whole string";
  EXPECT_NE(warnings[0].find("2000 names are no subtype"), std::string::npos) << warnings[0];
  EXPECT_LT(warnings[0].size(), 200u) << "the text is shortened";
}

}  // namespace
}  // namespace Corvane
