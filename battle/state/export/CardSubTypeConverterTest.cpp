#include "battle/state/export/CardSubTypeConverter.h"

#include <string>

#include <gtest/gtest.h>
#include <boost/json.hpp>

#include "platform/json/JsonError.h"

namespace Corvane {
namespace {

using SubType = SharedConstants::SubType;
using SubTypes = CardSubTypeConverter::SubTypes;

TEST(CardSubTypeConverterTest, WrittenListsReadBack) {
  EXPECT_TRUE(CardSubTypeConverter::CanConvert(typeid(SubTypes)));
  EXPECT_FALSE(CardSubTypeConverter::CanConvert(typeid(std::vector<int32_t>)));
  EXPECT_FALSE(CardSubTypeConverter::CanConvert(typeid(SubType)));

  const SubTypes two = {SubType::Beast, SubType::Knight};
  const boost::json::value written = CardSubTypeConverter::WriteJson(two);
  EXPECT_EQ(written, boost::json::value("Beast,Knight"));
  EXPECT_EQ(CardSubTypeConverter::ReadJson(written), two) << "what is written reads back";
  EXPECT_EQ(CardSubTypeConverter::WriteJson({}), boost::json::value(""));

  struct Case {
    const char* json;
    SubTypes expected;
  };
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

TEST(CardSubTypeConverterTest, NamesThatAreNoSubtypeFail) {
  struct Case {
    const char* json;
    std::string message;
  };
  const Case cases[] = {
      {R"(["Beast","Imp?"])", "[1]: \"Imp?\" is no card subtype"},
      {R"(["Beast",5])", "[1]: expected a subtype name"},
      {R"(["beast"])", "[0]: \"beast\" is no card subtype"},
      {R"("Beast,,Knight")", "\"\" is no card subtype"},
      {R"("Beast,")", "\"\" is no card subtype"},
      {R"("Beast, Knight")", "\" Knight\" is no card subtype"},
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
  const std::string longName(300, 'x');
  try {
    (void)CardSubTypeConverter::ReadJson(boost::json::value(longName));
    FAIL() << "read";
  } catch (const platform::json::JsonError& e) {
    EXPECT_LT(std::string(e.what()).size(), 100u) << "the name is shortened";
  }
  EXPECT_THROW((void)CardSubTypeConverter::WriteJson({static_cast<SubType>(999)}), platform::json::JsonError);
}

}  // namespace
}  // namespace Corvane
