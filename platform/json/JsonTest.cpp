#include "platform/json/Json.h"

#include <gtest/gtest.h>

namespace jsontest {

enum class CardLocation { None = 0, Hand = 1, Board = 2, Graveyard = 3 };
BOOST_DESCRIBE_ENUM(CardLocation, None, Hand, Board, Graveyard)

struct Base {
  std::string ID;
  int64_t Timestamp = 0;
};
BOOST_DESCRIBE_STRUCT(Base, (), (ID, Timestamp))

struct Move : Base {
  CardLocation MoveFrom = CardLocation::None;
  CardLocation MoveTo = CardLocation::None;
  std::vector<int32_t> Cards;
};
BOOST_DESCRIBE_STRUCT(Move, (Base), (MoveFrom, MoveTo, Cards))
CORVANE_JSON(Move, AsIs, (MoveTo, EnumAsName))

}  // namespace jsontest

namespace pj = platform::json;

TEST(JsonSmoke, RoundTrip) {
  jsontest::Move m;
  m.ID = "MoveCard";
  m.Timestamp = 12;
  m.MoveFrom = jsontest::CardLocation::Hand;
  m.MoveTo = jsontest::CardLocation::Board;
  m.Cards = {1, 2};
  const std::string text = pj::Write(m);
  EXPECT_EQ(text, R"({"ID":"MoveCard","Timestamp":12,"MoveFrom":1,"MoveTo":"Board","Cards":[1,2]})");
  auto back = pj::Read<jsontest::Move>(text);
  EXPECT_EQ(back.MoveTo, jsontest::CardLocation::Board);
  EXPECT_EQ(back.Cards.size(), 2u);
}
