#include "platform/json/Json.h"

#include <gtest/gtest.h>

// Records shaped like the system's own: a battle message family written with
// member names as they stand, and gateway records in camel case.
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
      default: out = nullptr;
    }
  }
  static boost::json::value Write(const std::shared_ptr<Message>& m, const WriteOptions& o) {
    if (!m) return nullptr;
    if (auto* move = dynamic_cast<const MoveCard*>(m.get())) return ToValue(*move, o);
    if (auto* over = dynamic_cast<const GameOver*>(m.get())) return ToValue(*over, o);
    return ToValue(*m, o);
  }
};

namespace {

// ---- gateway-like records ----

enum class ApiErrorCode { SENTINEL = 100, DUEL_NOT_FOUND = 832800, DUEL_EXPIRED = 832801 };
BOOST_DESCRIBE_ENUM(ApiErrorCode, SENTINEL, DUEL_NOT_FOUND, DUEL_EXPIRED)

struct ApiError {
  ApiErrorCode ErrorCode = ApiErrorCode::SENTINEL;
  std::optional<std::string> ConfigToReload;
};
BOOST_DESCRIBE_STRUCT(ApiError, (), (ErrorCode, ConfigToReload))
CORVANE_JSON(ApiError, CamelCase, (ErrorCode, EnumAsName))

template <class T>
struct ApiResponse {
  bool Success = false;
  std::optional<T> Payload;
  std::optional<ApiError> Error;
  BOOST_DESCRIBE_CLASS(ApiResponse, (), (Success, Payload, Error), (), ())
  CORVANE_JSON_FRIEND(ApiResponse, CamelCase, (Payload, OmitIfEmpty), (Error, OmitIfEmpty))
};

struct Config {
  std::string Version;
  int32_t Timeout = 0;
};
BOOST_DESCRIBE_STRUCT(Config, (), (Version, Timeout))

struct GatewayConfig : Config {
  int32_t RefreshSeconds = 180;
  std::map<std::string, std::string> Paths;
  std::string MatchmakerHost;
};
BOOST_DESCRIBE_STRUCT(GatewayConfig, (Config), (RefreshSeconds, Paths, MatchmakerHost))
CORVANE_JSON(GatewayConfig, AsIs | CaseInsensitive, (MatchmakerHost, Name("mmHost")))

struct Purchase {
  int64_t ItemId = 0;
  double Price = 0;
  std::vector<int32_t> Slots;
  int32_t Plain = 0;
};
BOOST_DESCRIBE_STRUCT(Purchase, (), (ItemId, Price, Slots, Plain))
CORVANE_JSON(Purchase, CamelCase, (ItemId, NumberAsText), (Price, NumberAsText), (Slots, NumberAsText))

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
CORVANE_JSON(Loose, AsIs, (Reason, AnyInteger), (Where, EnumIgnoreCase), (Skipped, Skip), (ReadOnlyName, ReadOnly))

// A derived record without settings of its own takes its base's policy.
struct Camel {
  int32_t FirstValue = 0;
};
BOOST_DESCRIBE_STRUCT(Camel, (), (FirstValue))
CORVANE_JSON(Camel, CamelCase)
struct CamelChild : Camel {
  int32_t SecondValue = 0;
};
BOOST_DESCRIBE_STRUCT(CamelChild, (Camel), (SecondValue))

// A type with its own conversion found beside it.
struct Color {
  float r = 0, g = 0, b = 0;
};
inline void tag_invoke(platform::json::ReadTag<Color>, const boost::json::value& j, Color& out,
                       const platform::json::ReadOptions& o) {
  const auto parts = platform::json::FromValue<std::array<float, 3>>(j, o);
  out = {parts[0], parts[1], parts[2]};
}
inline boost::json::value tag_invoke(platform::json::WriteTag<Color>, const Color& c, const platform::json::WriteOptions& o) {
  return platform::json::ToValue(std::array<float, 3>{c.r, c.g, c.b}, o);
}
struct Theme {
  Color Main;
  std::vector<Color> Others;
};
BOOST_DESCRIBE_STRUCT(Theme, (), (Main, Others))

// Preference-asset-like record with a protected member.
class Prefs {
 public:
  std::vector<std::string> LogTags{"a", "b"};
  float Speed = 1;
  int32_t Hidden() const { return hidden_; }

 protected:
  int32_t hidden_ = 0;
  BOOST_DESCRIBE_CLASS(Prefs, (), (LogTags, Speed), (hidden_), ())
};

// Settings that contradict the description are refused on first use.
struct Clash {
  int32_t A = 0;
  int32_t B = 0;
};
BOOST_DESCRIBE_STRUCT(Clash, (), (A, B))
CORVANE_JSON(Clash, AsIs, (B, Name("A")))

struct Undescribed {
  int32_t A = 0;
  int32_t NotListed = 0;
};
BOOST_DESCRIBE_STRUCT(Undescribed, (), (A))
CORVANE_JSON(Undescribed, AsIs, (NotListed, Name("n")))

struct Holder {
  enum class Big { E0, E1, E2, E3, E4, E5, E6, E7, E8, E9, E10, E11, E12, E13, E14, E15, E16, E17, E18, E19, E20, E21, E22, E23, E24, E25, E26, E27, E28, E29, E30, E31, E32, E33, E34, E35, E36, E37, E38, E39, E40, E41, E42, E43, E44, E45, E46, E47, E48, E49, E50, E51, E52, E53, E54, E55, E56, E57, E58, E59 };
  CORVANE_DESCRIBE_LONG_NESTED_ENUM(Big, (E0, E1, E2, E3, E4, E5, E6, E7, E8, E9, E10, E11, E12, E13, E14, E15, E16, E17, E18, E19, E20, E21, E22, E23, E24, E25, E26, E27, E28, E29, E30, E31, E32, E33, E34, E35, E36, E37, E38, E39), (E40, E41, E42, E43, E44, E45, E46, E47, E48, E49, E50, E51, E52, E53, E54, E55, E56, E57, E58, E59))
  Big Value = Big::E0;
};
BOOST_DESCRIBE_STRUCT(Holder, (), (Value))
CORVANE_JSON(Holder, AsIs, (Value, EnumAsName))

struct Wide {
  int32_t f0 = 0;
  int32_t f1 = 0;
  int32_t f2 = 0;
  int32_t f3 = 0;
  int32_t f4 = 0;
  int32_t f5 = 0;
  int32_t f6 = 0;
  int32_t f7 = 0;
  int32_t f8 = 0;
  int32_t f9 = 0;
  int32_t f10 = 0;
  int32_t f11 = 0;
  int32_t f12 = 0;
  int32_t f13 = 0;
  int32_t f14 = 0;
  int32_t f15 = 0;
  int32_t f16 = 0;
  int32_t f17 = 0;
  int32_t f18 = 0;
  int32_t f19 = 0;
  int32_t f20 = 0;
  int32_t f21 = 0;
  int32_t f22 = 0;
  int32_t f23 = 0;
  int32_t f24 = 0;
  int32_t f25 = 0;
  int32_t f26 = 0;
  int32_t f27 = 0;
  int32_t f28 = 0;
  int32_t f29 = 0;
  int32_t f30 = 0;
  int32_t f31 = 0;
  int32_t f32 = 0;
  int32_t f33 = 0;
  int32_t f34 = 0;
  int32_t f35 = 0;
  int32_t f36 = 0;
  int32_t f37 = 0;
  int32_t f38 = 0;
  int32_t f39 = 0;
  int32_t f40 = 0;
  int32_t f41 = 0;
  int32_t f42 = 0;
  int32_t f43 = 0;
  int32_t f44 = 0;
  int32_t f45 = 0;
  int32_t f46 = 0;
  int32_t f47 = 0;
  int32_t f48 = 0;
  int32_t f49 = 0;
  int32_t f50 = 0;
  int32_t f51 = 0;
  int32_t f52 = 0;
  int32_t f53 = 0;
  int32_t f54 = 0;
  int32_t f55 = 0;
  int32_t f56 = 0;
  int32_t f57 = 0;
  int32_t f58 = 0;
  int32_t f59 = 0;
};
CORVANE_DESCRIBE_LONG_STRUCT(Wide, (), (f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29), (f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45, f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58, f59))

}  // namespace

namespace pj = platform::json;

TEST(JsonSpec, BattleMessageFamilyRoundTrip) {
  MoveCard m;
  m.Timestamp = 1700000000000;
  m.Subject = 42;
  m.MoveFrom = CardLocation::Hand;
  m.MoveTo = CardLocation::Board;
  m.SetMessageIndex(5);
  const std::string text = pj::Write(m);
  EXPECT_EQ(text, R"({"MessageIndex":5,"ID":"MoveCard","Timestamp":1700000000000,"Subject":42,"MoveFrom":"Hand","MoveTo":"Board"})");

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
  pj::ReadInto(pj::Parse(R"({"KeyDescription":"ignored","VariablesMap":{"n":1.5,"l":[1]},"SerialNo":9})"), back);
  EXPECT_EQ(back.SerialNo, 3);  // written, never read
  EXPECT_EQ(back.KeyDescription(), "l, n");
  EXPECT_TRUE(back.VariablesMap.at("n").is_double());
  EXPECT_TRUE(back.VariablesMap.at("l").is_array());
}

TEST(JsonSpec, GatewayEnvelopeInCamelCase) {
  auto list = pj::Read<ApiResponse<std::vector<int32_t>>>(R"({"success":true,"payload":[1,2]})");
  EXPECT_TRUE(list.Success);
  EXPECT_EQ(list.Payload, (std::vector<int32_t>{1, 2}));

  for (const char* text : {R"({"success":false,"error":{"errorCode":"DUEL_EXPIRED"}})",
                           R"({"success":false,"error":{"errorCode":832801,"configToReload":"teams"}})"}) {
    SCOPED_TRACE(text);
    auto failed = pj::Read<ApiResponse<int32_t>>(text);
    ASSERT_TRUE(failed.Error);
    EXPECT_EQ(failed.Error->ErrorCode, ApiErrorCode::DUEL_EXPIRED);
  }
  std::string error;
  ApiResponse<int32_t> r;
  EXPECT_FALSE(pj::TryRead(R"({"error":{"errorCode":"NOPE"}})", r, &error));
  EXPECT_EQ(error, R"(error.errorCode: "NOPE" is not a member of the enumeration)");

  ApiResponse<std::string> out;
  out.Success = false;
  out.Error = ApiError{ApiErrorCode::DUEL_NOT_FOUND, std::nullopt};
  EXPECT_EQ(pj::Write(out), R"({"success":false,"error":{"errorCode":"DUEL_NOT_FOUND","configToReload":null}})");
  out.Error.reset();
  out.Payload = "p";
  EXPECT_EQ(pj::Write(out), R"({"success":false,"payload":"p"})");
}

TEST(JsonSpec, ExplicitNamesAndCaseInsensitiveMatching) {
  // Inherited members follow the type's policy; explicit names win.
  const auto c = pj::Read<GatewayConfig>(R"({"version":"7","TIMEOUT":30,"Paths":{"locs":"u"},"mmhost":"ws://h"})");
  EXPECT_EQ(c.Version, "7");
  EXPECT_EQ(c.Timeout, 30);
  EXPECT_EQ(c.RefreshSeconds, 180);
  EXPECT_EQ(c.MatchmakerHost, "ws://h");
  EXPECT_EQ(pj::Write(c), R"({"Version":"7","Timeout":30,"RefreshSeconds":180,"Paths":{"locs":"u"},"mmHost":"ws://h"})");
  // An exact match wins over a case-insensitive one.
  EXPECT_EQ(pj::Read<GatewayConfig>(R"({"timeout":1,"Timeout":2})").Timeout, 2);

  // Case is exact by default, and a read option relaxes it for every type.
  EXPECT_EQ(pj::Read<Camel>(R"({"FirstValue":4})").FirstValue, 0);
  pj::ReadOptions relaxed;
  relaxed.caseInsensitiveMembers = true;
  EXPECT_EQ(pj::Read<Camel>(R"({"FIRSTVALUE":4})", relaxed).FirstValue, 4);

  // A derived record without settings takes its base's policy for all members.
  EXPECT_EQ(pj::Write(CamelChild{{1}, 2}), R"({"firstValue":1,"secondValue":2})");
}

TEST(JsonSpec, NumbersAsText) {
  Purchase p;
  p.ItemId = 9007199254740993;  // beyond the exact range of a double
  p.Price = 0.1;
  p.Slots = {1, -2};
  p.Plain = 3;
  const std::string text = pj::Write(p);
  EXPECT_EQ(text, R"({"itemId":"9007199254740993","price":"0.1","slots":["1","-2"],"plain":3})");
  const auto back = pj::Read<Purchase>(text);
  EXPECT_EQ(back.ItemId, p.ItemId);
  EXPECT_EQ(back.Price, 0.1);
  EXPECT_EQ(back.Slots, p.Slots);
  // Numbers are still accepted for such members; bad text is an error.
  EXPECT_EQ(pj::Read<Purchase>(R"({"itemId":12})").ItemId, 12);
  std::string error;
  Purchase out;
  EXPECT_FALSE(pj::TryRead(R"({"itemId":"12x"})", out, &error));
  EXPECT_EQ(error, R"(itemId: expected integer text, got "12x")");
  EXPECT_FALSE(pj::TryRead(R"({"slots":["99999999999"]})", out, &error));
  EXPECT_EQ(error, "slots[0]: number 99999999999 is out of range [-2147483648, 2147483647]");
  EXPECT_FALSE(pj::TryRead(R"({"plain":"3"})", out, &error));  // only where the member opts in
  EXPECT_EQ(error, "plain: expected number, got string");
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

TEST(JsonSpec, CustomConversionsFoundBesideTheType) {
  Theme t{{1, 0.5f, 0}, {{0, 0, 1}}};
  const std::string text = pj::Write(t);
  EXPECT_EQ(text, R"({"Main":[1.0,0.5,0.0],"Others":[[0.0,0.0,1.0]]})");
  const auto back = pj::Read<Theme>(text);
  EXPECT_EQ(back.Main.g, 0.5f);
  EXPECT_EQ(back.Others.at(0).b, 1.0f);
  std::string error;
  Theme out;
  EXPECT_FALSE(pj::TryRead(R"({"Others":[[1,2,3],[1,"x",3]]})", out, &error));
  EXPECT_EQ(error, "Others[1][1]: expected number, got string");
}

TEST(JsonSpec, SingleFieldsByTheirOwnNames) {
  Prefs p;
  EXPECT_TRUE(pj::ReadField(p, "Speed", boost::json::value(2.5)));
  EXPECT_EQ(p.Speed, 2.5f);
  EXPECT_TRUE(pj::ReadField(p, "hidden_", boost::json::value(4)));  // not only public members
  EXPECT_EQ(p.Hidden(), 4);
  EXPECT_FALSE(pj::ReadField(p, "Missing", boost::json::value(1)));
  EXPECT_TRUE(pj::ReadFieldElement(p, "LogTags", 1, boost::json::value("z")));
  EXPECT_EQ(p.LogTags, (std::vector<std::string>{"a", "z"}));
  try {
    pj::ReadFieldElement(p, "LogTags", 2, boost::json::value("new"));
    FAIL() << "no error";
  } catch (const pj::JsonError& e) {
    EXPECT_STREQ(e.what(), "LogTags: element 2 does not exist (the list holds 2)");
  }
  EXPECT_THROW(pj::ReadFieldElement(p, "Speed", 0, boost::json::value(1)), pj::JsonError);
  EXPECT_THROW(pj::ReadField(p, "Speed", boost::json::value("fast")), pj::JsonError);
}

TEST(JsonSpec, SettingsThatContradictTheDescriptionAreRefused) {
  EXPECT_THROW(pj::Write(Clash{}), std::logic_error);
  EXPECT_THROW(pj::Write(Undescribed{}), std::logic_error);
}

TEST(JsonSpec, LongDescriptions) {
  Holder h;
  h.Value = Holder::Big::E57;
  EXPECT_EQ(pj::Write(h), R"({"Value":"E57"})");
  EXPECT_EQ(pj::Read<Holder>(R"({"Value":"E45"})").Value, Holder::Big::E45);
  Wide w;
  w.f59 = 3;
  w.f0 = 1;
  const auto v = pj::ToValue(w);
  EXPECT_EQ(v.as_object().size(), 60u);
  EXPECT_EQ(pj::Read<Wide>(R"({"f59":8,"f31":2})").f59, 8);
}
