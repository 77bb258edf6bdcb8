/*
 * Checks JSON conversions that a plain member description does not cover, by writing records to
 * text or values and reading them back. The record types come first, each set up for one case, and
 * the tests below use them through the platform::json functions. Expected error texts are compared
 * in full, so a change in their wording or path format breaks these tests.
 */
#include "platform/json/Json.h"

#include <gtest/gtest.h>

// Records that reach past the plain description: conversions of their own,
// single fields set by name, settings that contradict the description and
// descriptions longer than one macro takes.
namespace {

// A type with its own conversion found beside it.
struct Color {
  float r = 0, g = 0, b = 0;
};
// Found by argument-dependent lookup through Color, which is why both overloads stay in Color's
// own namespace. Color has no Boost description, so these two functions alone define its JSON
// form, an array of three numbers.
inline void tag_invoke(platform::json::ReadTag<Color>, const boost::json::value& j, Color& out,
                       const platform::json::ReadOptions& o) {
  // Going through std::array leaves type checks and element indexes in error paths to the library;
  // passing o on keeps the caller's options in force for the elements.
  const auto parts = platform::json::FromValue<std::array<float, 3>>(j, o);
  out = {parts[0], parts[1], parts[2]};
}
inline boost::json::value tag_invoke(platform::json::WriteTag<Color>, const Color& c,
                                     const platform::json::WriteOptions& o) {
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
  // The description sits inside the class because it must name the protected hidden_; the lists
  // after the bases are public, protected and private members, in that order.
  BOOST_DESCRIBE_CLASS(Prefs, (), (LogTags, Speed), (hidden_), ())
};

// Settings that contradict the description are refused on first use.
struct Clash {
  // The settings below give B the JSON name "A", which this member already has under the AsIs
  // policy, so two members would claim one name.
  int32_t A = 0;
  int32_t B = 0;
};
BOOST_DESCRIBE_STRUCT(Clash, (), (A, B))
CORVANE_JSON(Clash, AsIs, (B, Name("A")))

struct Undescribed {
  // Only A is in the description, while the settings name NotListed. The name compiles, since it
  // is a real member, so the mismatch can only show at run time.
  int32_t A = 0;
  int32_t NotListed = 0;
};
BOOST_DESCRIBE_STRUCT(Undescribed, (), (A))
CORVANE_JSON(Undescribed, AsIs, (NotListed, Name("n")))

struct Holder {
  // Sixty enumerators, more than the 52 that one Boost.Describe list takes, so they are described
  // in two chunks, E0 to E39 and E40 to E59. A new enumerator must also be added to a chunk.
  enum class Big {
    E0,
    E1,
    E2,
    E3,
    E4,
    E5,
    E6,
    E7,
    E8,
    E9,
    E10,
    E11,
    E12,
    E13,
    E14,
    E15,
    E16,
    E17,
    E18,
    E19,
    E20,
    E21,
    E22,
    E23,
    E24,
    E25,
    E26,
    E27,
    E28,
    E29,
    E30,
    E31,
    E32,
    E33,
    E34,
    E35,
    E36,
    E37,
    E38,
    E39,
    E40,
    E41,
    E42,
    E43,
    E44,
    E45,
    E46,
    E47,
    E48,
    E49,
    E50,
    E51,
    E52,
    E53,
    E54,
    E55,
    E56,
    E57,
    E58,
    E59
  };
  CORVANE_DESCRIBE_LONG_NESTED_ENUM(Big,
                                    (E0, E1, E2, E3, E4, E5, E6, E7, E8, E9, E10, E11, E12, E13, E14, E15,
                                     E16, E17, E18, E19, E20, E21, E22, E23, E24, E25, E26, E27, E28, E29,
                                     E30, E31, E32, E33, E34, E35, E36, E37, E38, E39),
                                    (E40, E41, E42, E43, E44, E45, E46, E47, E48, E49, E50, E51, E52, E53,
                                     E54, E55, E56, E57, E58, E59))
  Big Value = Big::E0;
};
BOOST_DESCRIBE_STRUCT(Holder, (), (Value))
CORVANE_JSON(Holder, AsIs, (Value, EnumAsName))

struct Wide {
  // Sixty members for the same limit on records, split 30 and 30, so f0 to f29 come from the first
  // chunk and f30 to f59 from the second.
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
CORVANE_DESCRIBE_LONG_STRUCT(Wide, (),
                             (f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17,
                              f18, f19, f20, f21, f22, f23, f24, f25, f26, f27, f28, f29),
                             (f30, f31, f32, f33, f34, f35, f36, f37, f38, f39, f40, f41, f42, f43, f44, f45,
                              f46, f47, f48, f49, f50, f51, f52, f53, f54, f55, f56, f57, f58, f59))

}  // namespace

namespace pj = platform::json;

TEST(JsonSpec, CustomConversionsFoundBesideTheType) {
  // The values 0, 0.5 and 1 are exact in binary floating point, so the text and the values read
  // back can be compared for equality.
  Theme t{{1, 0.5f, 0}, {{0, 0, 1}}};
  const std::string text = pj::Write(t);
  EXPECT_EQ(text, R"({"Main":[1.0,0.5,0.0],"Others":[[0.0,0.0,1.0]]})");
  const auto back = pj::Read<Theme>(text);
  EXPECT_EQ(back.Main.g, 0.5f);
  EXPECT_EQ(back.Others.at(0).b, 1.0f);
  std::string error;
  Theme out;
  // The bad value is element 1 of the second color. The path grows from the inside out: "[1]",
  // then "[1][1]", then "Others[1][1]".
  EXPECT_FALSE(pj::TryRead(R"({"Others":[[1,2,3],[1,"x",3]]})", out, &error));
  EXPECT_EQ(error, "Others[1][1]: expected number, got string");
}

TEST(JsonSpec, SingleFieldsByTheirOwnNames) {
  Prefs p;
  EXPECT_TRUE(pj::ReadField(p, "Speed", boost::json::value(2.5)));
  EXPECT_EQ(p.Speed, 2.5f);
  EXPECT_TRUE(pj::ReadField(p, "hidden_", boost::json::value(4)));  // not only public members
  EXPECT_EQ(p.Hidden(), 4);
  // An unknown field name is reported by a false result, whereas a value of the wrong type for a
  // known field throws, as the last check of this test shows.
  EXPECT_FALSE(pj::ReadField(p, "Missing", boost::json::value(1)));
  EXPECT_TRUE(pj::ReadFieldElement(p, "LogTags", 1, boost::json::value("z")));
  EXPECT_EQ(p.LogTags, (std::vector<std::string>{"a", "z"}));
  try {
    // The list holds two elements, so index 2 is one past the end: an element can be replaced this
    // way but not appended. FAIL catches the case where nothing is thrown.
    pj::ReadFieldElement(p, "LogTags", 2, boost::json::value("new"));
    FAIL() << "no error";
  } catch (const pj::JsonError& e) {
    EXPECT_STREQ(e.what(), "LogTags: element 2 does not exist (the list holds 2)");
  }
  // Speed is a single number, not a list, so addressing an element of it throws even for index 0.
  EXPECT_THROW(pj::ReadFieldElement(p, "Speed", 0, boost::json::value(1)), pj::JsonError);
  EXPECT_THROW(pj::ReadField(p, "Speed", boost::json::value("fast")), pj::JsonError);
}

TEST(JsonSpec, SettingsThatContradictTheDescriptionAreRefused) {
  // The error is a std::logic_error, not a JsonError, which derives from std::runtime_error; a
  // handler for bad documents therefore does not catch a mistake in a type's settings.
  EXPECT_THROW(pj::Write(Clash{}), std::logic_error);
  EXPECT_THROW(pj::Write(Undescribed{}), std::logic_error);
}

TEST(JsonSpec, LongDescriptions) {
  Holder h;
  // E57 and E45 both lie in the second chunk, so a description that lost everything after the
  // first would fail here.
  h.Value = Holder::Big::E57;
  EXPECT_EQ(pj::Write(h), R"({"Value":"E57"})");
  EXPECT_EQ(pj::Read<Holder>(R"({"Value":"E45"})").Value, Holder::Big::E45);
  Wide w;
  w.f59 = 3;
  w.f0 = 1;
  const auto v = pj::ToValue(w);
  EXPECT_EQ(v.as_object().size(), 60u);
  // Members missing from the text are accepted; both names given, f31 and f59, come from the
  // second chunk.
  EXPECT_EQ(pj::Read<Wide>(R"({"f59":8,"f31":2})").f59, 8);
}
