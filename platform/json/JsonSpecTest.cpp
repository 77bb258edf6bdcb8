#include "platform/json/Json.h"

#include <gtest/gtest.h>

// Records shaped like the system's own: a battle message family written with
// member names as they stand, and enumeration members read leniently. The
// gateway-like records are in JsonSpecGatewayTest.cpp, the descriptions'
// limits in JsonSpecDescriptionsTest.cpp.
namespace {

// ---- battle-message-like family ----

struct Message {
  enum class IDs : int32_t { PadMessage = 0, MoveCard = 28, GameOver = 57 };
  BOOST_DESCRIBE_NESTED_ENUM(IDs, PadMessage, MoveCard, GameOver)

  IDs ID = IDs::PadMessage;
  int64_t Timestamp = 0;

  int32_t MessageIndex() const { return index_; }
  // Takes a value only while no index has been assigned.
  void SetMessageIndex(int32_t v) {
    if (v != index_ && index_ < 0) index_ = v;
  }
  virtual ~Message() = default;

 private:
  int32_t index_ = -1;
};
BOOST_DESCRIBE_STRUCT(Message, (), (ID, Timestamp))
CORVANE_JSON(Message, AsIs, (ID, EnumAsName), (MessageIndex, Setter(&Message::SetMessageIndex)))

enum class CardLocation { None, Hand, Board };
BOOST_DESCRIBE_ENUM(CardLocation, None, Hand, Board)
enum class EndReason { Normal = 0, Conceded = 1 };
BOOST_DESCRIBE_ENUM(EndReason, Normal, Conceded)

struct MoveCard : Message {
  MoveCard() { ID = IDs::MoveCard; }
  int32_t Subject = 0;
  CardLocation MoveFrom = CardLocation::None;
  CardLocation MoveTo = CardLocation::None;
};
BOOST_DESCRIBE_STRUCT(MoveCard, (Message), (Subject, MoveFrom, MoveTo))
CORVANE_JSON(MoveCard, AsIs, (MoveFrom, EnumAsName), (MoveTo, EnumAsName))

struct GameOver : Message {
  GameOver() { ID = IDs::GameOver; }
  EndReason Reason = EndReason::Normal;
};
BOOST_DESCRIBE_STRUCT(GameOver, (Message), (Reason))

// A variable map: the description is written but not read back.
struct Variables {
  std::unordered_map<std::string, boost::json::value> VariablesMap;
  int32_t SerialNo = 0;
  std::string KeyDescription() const {
    std::vector<std::string> keys;
    for (const auto& kv : VariablesMap) keys.push_back(kv.first);
    std::sort(keys.begin(), keys.end());
    std::string out;
    for (const auto& k : keys) out += (out.empty() ? "" : ", ") + k;
    return out;
  }
};
BOOST_DESCRIBE_STRUCT(Variables, (), (VariablesMap, SerialNo))
CORVANE_JSON(Variables, AsIs, (SerialNo, WriteOnly), (KeyDescription))

// A flag-like member: names where they exist, any integer otherwise.
struct Spot {
  CardLocation Where = CardLocation::None;
};
BOOST_DESCRIBE_STRUCT(Spot, (), (Where))
CORVANE_JSON(Spot, AsIs, (Where, EnumAsName, AnyInteger))

struct Loose {
  EndReason Reason = EndReason::Normal;
  CardLocation Where = CardLocation::None;
  std::vector<std::string> Skipped{"x"};
  std::string ReadOnlyName = "r";
};
BOOST_DESCRIBE_STRUCT(Loose, (), (Reason, Where, Skipped, ReadOnlyName))
CORVANE_JSON(Loose, AsIs, (Reason, AnyInteger), (Where, EnumIgnoreCase), (Skipped, Skip),
             (ReadOnlyName, ReadOnly))

}  // namespace

// The family is decoded by its "ID"; a discriminated holder is a JsonTraits
// specialisation.
template <>
struct platform::json::JsonTraits<std::shared_ptr<Message>> {
  static void Read(const boost::json::value& j, std::shared_ptr<Message>& out, const ReadOptions& o) {
    using ::Message;
    const boost::json::object* obj = j.if_object();
    if (!obj || !obj->contains("ID")) throw JsonError("expected a message object with an ID");
    Message::IDs id{};
    try {
      ReadInto(obj->at("ID"), id, o);
    } catch (JsonError& e) {
      e.PrefixMember("ID");
      throw;
    }
    switch (id) {
      case Message::IDs::MoveCard:
        out = std::make_shared<MoveCard>(FromValue<MoveCard>(j, o));
        break;
      case Message::IDs::GameOver:
        out = std::make_shared<GameOver>(FromValue<GameOver>(j, o));
        break;
      default:
        out = nullptr;
    }
  }
  static boost::json::value Write(const std::shared_ptr<Message>& m, const WriteOptions& o) {
    if (!m) return nullptr;
    if (auto* move = dynamic_cast<const MoveCard*>(m.get())) return ToValue(*move, o);
    if (auto* over = dynamic_cast<const GameOver*>(m.get())) return ToValue(*over, o);
    return ToValue(*m, o);
  }
};

namespace pj = platform::json;

TEST(JsonSpec, BattleMessageFamilyRoundTrip) {
  MoveCard m;
  m.Timestamp = 1700000000000;
  m.Subject = 42;
  m.MoveFrom = CardLocation::Hand;
  m.MoveTo = CardLocation::Board;
  m.SetMessageIndex(5);
  const std::string text = pj::Write(m);
  EXPECT_EQ(
      text,
      R"({"MessageIndex":5,"ID":"MoveCard","Timestamp":1700000000000,"Subject":42,"MoveFrom":"Hand","MoveTo":"Board"})");

  std::shared_ptr<Message> decoded = pj::Read<std::shared_ptr<Message>>(text);
  auto* move = dynamic_cast<MoveCard*>(decoded.get());
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->MessageIndex(), 5);  // read through the setter
  EXPECT_EQ(move->MoveTo, CardLocation::Board);
  EXPECT_EQ(pj::Write(decoded), text);

  // The id as a number decodes the same; the reason of a game over is a number.
  decoded = pj::Read<std::shared_ptr<Message>>(R"({"ID":57,"Reason":1,"Extra":[1]})");
  ASSERT_NE(dynamic_cast<GameOver*>(decoded.get()), nullptr);
  EXPECT_EQ(dynamic_cast<GameOver*>(decoded.get())->Reason, EndReason::Conceded);
  EXPECT_EQ(decoded->MessageIndex(), -1);  // no index in the frame
  EXPECT_EQ(pj::Write(GameOver{}), R"({"MessageIndex":-1,"ID":"GameOver","Timestamp":0,"Reason":0})");

  // An id without a class gives nothing; an unknown id name is an error naming "ID".
  EXPECT_EQ(pj::Read<std::shared_ptr<Message>>(R"({"ID":"PadMessage"})"), nullptr);
  std::string error;
  std::shared_ptr<Message> out;
  EXPECT_FALSE(pj::TryRead(R"({"ID":"Countdown"})", out, &error));
  EXPECT_EQ(error, R"(ID: "Countdown" is not a member of the enumeration)");
  // Errors inside a hook's record keep their path.
  std::vector<std::shared_ptr<Message>> list;
  EXPECT_FALSE(pj::TryRead(R"([{"ID":"MoveCard","Subject":"x"}])", list, &error));
  EXPECT_EQ(error, "[0].Subject: expected number, got string");
}

TEST(JsonSpec, WriteOnlyAndComputedMembers) {
  Variables v;
  v.VariablesMap["b"] = 2;
  v.VariablesMap["a"] = "x";
  v.SerialNo = 9;
  EXPECT_EQ(pj::Write(v), R"({"KeyDescription":"a, b","VariablesMap":{"a":"x","b":2},"SerialNo":9})");
  Variables back;
  back.SerialNo = 3;
  pj::ReadInto(pj::Parse(R"({"KeyDescription":"ignored","VariablesMap":{"n":1.5,"l":[1]},"SerialNo":9})"),
               back);
  EXPECT_EQ(back.SerialNo, 3);  // written, never read
  EXPECT_EQ(back.KeyDescription(), "l, n");
  EXPECT_TRUE(back.VariablesMap.at("n").is_double());
  EXPECT_TRUE(back.VariablesMap.at("l").is_array());
}

TEST(JsonSpec, EnumLeniencyAndSkippedMembers) {
  auto l = pj::Read<Loose>(R"({"Reason":77,"Where":"BOARD","Skipped":["y"],"ReadOnlyName":"read"})");
  EXPECT_EQ(static_cast<int>(l.Reason), 77);
  EXPECT_EQ(l.Where, CardLocation::Board);
  EXPECT_EQ(l.Skipped, std::vector<std::string>{"x"});
  EXPECT_EQ(l.ReadOnlyName, "read");
  EXPECT_EQ(pj::Write(l), R"({"Reason":77,"Where":2})");
  // Case-insensitive enum names as a read option.
  pj::ReadOptions relaxed;
  relaxed.caseInsensitiveEnums = true;
  EXPECT_EQ(pj::Read<MoveCard>(R"({"MoveTo":"hand"})", relaxed).MoveTo, CardLocation::Hand);
  EXPECT_THROW(pj::Read<MoveCard>(R"({"MoveTo":"hand"})"), pj::JsonError);
  // Writing a value that has no name fails rather than inventing one.
  MoveCard m;
  m.MoveTo = static_cast<CardLocation>(9);
  try {
    pj::Write(m);
    FAIL() << "no error";
  } catch (const pj::JsonError& e) {
    EXPECT_STREQ(e.what(), "MoveTo: value 9 is not a member of the enumeration");
  }
}

TEST(JsonSpec, AnyIntegerEnumsWriteUnnamedValuesAsNumbers) {
  // What such a member reads it must also write: a decoded message is logged
  // and sent again in its written form.
  Spot unnamed = pj::Read<Spot>(R"({"Where":9})");
  EXPECT_EQ(pj::Write(unnamed), R"({"Where":9})");
  Spot named;
  named.Where = CardLocation::Board;
  EXPECT_EQ(pj::Write(named), R"({"Where":"Board"})");
}
