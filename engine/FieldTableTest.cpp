/*
 * Checks that fields can be set, read and copied by name on plain structs, data assets and
 * components, and that a refused value leaves the field as it was. Small described types are
 * declared next to the tests that use them, each laid out so that a write to the wrong member or
 * base would show. Tests on registered objects mostly go through the static FieldTable calls,
 * while those on plain structs take a table from For and pass it the object's address. Default
 * member values are part of the tests, because many assertions compare against them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "engine/DataAsset.h"
#include "engine/FieldTable.h"
#include "engine/Instantiate.h"
#include "engine/KernelTestSupport.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

enum class Mode { Fast, Slow };
// The description is what lets JSON name an enumerator: "Slow" converts, while a name outside the
// list is refused.
BOOST_DESCRIBE_ENUM(Mode, Fast, Slow)

struct Tuning {
  int32_t level = 0;
  std::string label;
};
BOOST_DESCRIBE_STRUCT(Tuning, (), (level, label))

class Prefs : public DataAsset {
 public:
  int32_t count() const { return _count; }
  float speed() const { return _speed; }
  const std::string& title() const { return _title; }
  std::vector<int32_t>& levels() { return _levels; }
  Mode mode() const { return _mode; }
  const Tuning& tuning() const { return _tuning; }
  // Left out of the description below on purpose of the clone test: no table copies it, so a clone
  // counts only its own OnEnable calls.
  int enables = 0;

 protected:
  void OnEnable() override { ++enables; }

 private:
  int32_t _count = 1;
  float _speed = 1.5f;

 public:
  Vector2 IdealAspectRatio{9, 16};
  LayerMask CullingMask;
  Color Tint;
  std::vector<std::string> LogTags{"a", "b"};
  // One more than the largest int32_t, so the default itself needs the 64-bit type.
  int64_t SizeLimit = 2147483648LL;
  AnimationCurve Falloff;

 private:
  std::string _title = "untitled";
  // Three elements make indexes 0 to 2 valid; the tests use 5 and 9 as indexes past the end.
  std::vector<int32_t> _levels{1, 2, 3};
  Mode _mode = Mode::Fast;
  Tuning _tuning;
  // Members of any access can be described, so the private ones are settable by name too. The
  // three lists are public, protected and private, and the protected one is empty.
  BOOST_DESCRIBE_CLASS(Prefs, (DataAsset), (IdealAspectRatio, CullingMask, Tint, LogTags, SizeLimit, Falloff),
                       (), (_count, _speed, _title, _levels, _mode, _tuning))
};

// Adds fields of its own to a described base.
class TunedPrefs : public Prefs {
 public:
  int32_t extra = 0;
  // Naming Prefs as a base is what brings its fields into this class's table; only the new member
  // is listed here.
  BOOST_DESCRIBE_CLASS(TunedPrefs, (Prefs), (extra), (), ())
};

}  // namespace
}  // namespace engine

// The qualified names resolve although both classes sit in an unnamed namespace, because its
// members are visible in the enclosing namespace within this unit.
ENGINE_TYPE(engine::Prefs, engine::DataAsset);
ENGINE_TYPE(engine::TunedPrefs, engine::Prefs);

namespace engine {
namespace {

class Fields : public ::testing::Test, public test::KernelTest {};

TEST_F(Fields, SettingByNameConvertsEachMemberAndReportsBadOnesByName) {
  auto p = DataAsset::CreateInstance<Prefs>();
  const auto doc = boost::json::parse(R"({
    "_count": 5,
    "_speed": "fast",
    "_unknown": 1,
    "_title": "Main",
    "_levels[1]": 9,
    "_levels.Array.data[2]": 7,
    "_levels[5]": 1,
    "_mode": "Slow",
    "_tuning": {"level": 3, "label": "hard"},
    "_count[0]": 1
  })")
                       .as_object();
  // Members are applied in document order and a failure does not stop the later ones, so "_title"
  // is still set after "_speed" fails.
  const auto errors = FieldTable::SetAll(*p, doc);
  std::vector<std::string> named;
  for (const auto& e : errors) named.push_back(e.field);
  // "_unknown" is missing because SetAll drops Unknown results. "_count[0]" is an error because an
  // int32_t field has no element accessor, and "_levels[5]" because the list has three elements.
  EXPECT_THAT(named, ::testing::ElementsAre("_speed", "_levels[5]", "_count[0]"));
  for (const auto& e : errors) {
    EXPECT_THAT(e.error, ::testing::HasSubstr("_")) << "the error names the field";
    EXPECT_THAT(e.error, ::testing::Not(::testing::HasSubstr(".hpp"))) << "no library source location";
  }
  EXPECT_EQ(p->count(), 5);
  // The conversion throws before the assignment runs, so the default of 1.5 is still there.
  EXPECT_EQ(p->speed(), 1.5f) << "bad value leaves the field";
  EXPECT_EQ(p->title(), "Main");
  EXPECT_THAT(p->levels(), ::testing::ElementsAre(1, 9, 7)) << "only existing elements, no growth";
  EXPECT_EQ(p->mode(), Mode::Slow);
  EXPECT_EQ(p->tuning().level, 3);
  EXPECT_EQ(p->tuning().label, "hard");
}

TEST_F(Fields, FieldsDeclaredByADescribedBaseAreSetOnTheDerivedClass) {
  auto p = DataAsset::CreateInstance<TunedPrefs>();
  EXPECT_EQ(FieldTable::Set(*p, "extra", boost::json::value(7)).kind, FieldResult::Kind::Ok);
  // This member is private in Prefs; the accessor holds a member pointer from the description, so
  // access rules do not matter when it is set by name.
  EXPECT_EQ(FieldTable::Set(*p, "_speed", boost::json::value(3.5)).kind, FieldResult::Kind::Ok);
  EXPECT_EQ(FieldTable::Set(*p, "LogTags[1]", boost::json::value("z")).kind, FieldResult::Kind::Ok);
  EXPECT_EQ(p->extra, 7);
  EXPECT_EQ(p->speed(), 3.5f);
  EXPECT_EQ(p->LogTags[1], "z");
}

// A described base that does not start the object: its fields are reached
// through the derived class's conversion, not at the object's address.
struct Leading {
  // These two fields take up the start of a LeadingAndNamed, so a write that treated the object's
  // address as that of Named would land here.
  int64_t first = 0;
  int64_t second = 0;
};
BOOST_DESCRIBE_STRUCT(Leading, (), (first, second))
struct Named {
  std::string name;
  std::vector<int32_t> values{0, 0};
};
BOOST_DESCRIBE_STRUCT(Named, (), (name, values))
struct LeadingAndNamed : Leading, Named {
  int32_t own = 0;
};
BOOST_DESCRIBE_STRUCT(LeadingAndNamed, (Leading, Named), (own))

TEST_F(Fields, FieldsOfABaseAfterTheFirstReachThatBase) {
  const FieldTable& table = FieldTable::For<LeadingAndNamed>();
  LeadingAndNamed from;
  // The object is passed as void*, so it must be the address of a whole LeadingAndNamed. The
  // accessor casts back to that type first and then to the base, which applies the base's offset.
  EXPECT_EQ(table.Set(&from, "name", boost::json::value("n")).kind, FieldResult::Kind::Ok);
  EXPECT_EQ(table.Set(&from, "values[1]", boost::json::value(4)).kind, FieldResult::Kind::Ok);
  EXPECT_EQ(table.Set(&from, "own", boost::json::value(2)).kind, FieldResult::Kind::Ok);
  EXPECT_EQ(from.name, "n");
  EXPECT_THAT(from.values, ::testing::ElementsAre(0, 4));
  EXPECT_EQ(from.own, 2);
  EXPECT_EQ(from.first, 0) << "the leading base is left alone";
  EXPECT_EQ(from.second, 0);

  LeadingAndNamed to;
  // A value other than the default, so that the 0 expected after the copy proves the field was
  // written.
  to.first = 9;
  table.CopyFields(&to, &from);
  EXPECT_EQ(to.name, "n");
  EXPECT_THAT(to.values, ::testing::ElementsAre(0, 4));
  EXPECT_EQ(to.own, 2);
  EXPECT_EQ(to.first, 0) << "every field is copied, the leading base's too";
  const FieldTable::Field* name = table.find("name");
  ASSERT_NE(name, nullptr);
  // The getter is an empty function for types that cannot be written as JSON, so it is checked
  // before it is called.
  ASSERT_TRUE(name->get);
  const std::optional<boost::json::value> got = name->get(&to);
  ASSERT_TRUE(got);
  EXPECT_EQ(*got, boost::json::value("n"));
}

TEST_F(Fields, SingleFieldResultsTellOkUnknownAndBadValue) {
  auto p = DataAsset::CreateInstance<Prefs>();
  struct Case {
    const char* path;
    const char* json;
    FieldResult::Kind kind;
  };
  // The rows share one object and run in order. The second "_speed" row overwrites the first, and
  // the bad indexes fail while the path is parsed, before the list is touched. Setting "_levels"
  // without an index replaces the whole list, which shrinks from three elements to two.
  for (const Case& c :
       {Case{"_speed", "2", FieldResult::Kind::Ok}, Case{"_speed", "2.25", FieldResult::Kind::Ok},
        Case{"nothing", "1", FieldResult::Kind::Unknown},
        Case{"_count", "\"x\"", FieldResult::Kind::BadValue},
        Case{"_levels[x]", "1", FieldResult::Kind::BadValue},
        Case{"_levels[-1]", "1", FieldResult::Kind::BadValue},
        Case{"_levels", "[4, 5]", FieldResult::Kind::Ok},
        Case{"_mode", "\"Medium\"", FieldResult::Kind::BadValue}}) {
    EXPECT_EQ(FieldTable::Set(*p, c.path, boost::json::parse(c.json)).kind, c.kind)
        << c.path << " = " << c.json;
  }
  EXPECT_EQ(p->speed(), 2.25f);
  EXPECT_THAT(p->levels(), ::testing::ElementsAre(4, 5));
  auto g = GameObject::Create("G");
  // With no table for the class the name is never looked up, so the result is BadValue where a
  // described class would give Unknown.
  EXPECT_EQ(FieldTable::Set(*g, "x", boost::json::value(1)).kind, FieldResult::Kind::BadValue)
      << "an undescribed class has no fields";
}

TEST_F(Fields, EngineValueTypesAndLayerMasksConvert) {
  auto p = DataAsset::CreateInstance<Prefs>();
  const auto doc = boost::json::parse(R"({
    "IdealAspectRatio": {"x": 3, "y": 4.5},
    "CullingMask": 2097153,
    "Tint": {"r": 1, "g": 0.5, "b": 0, "a": 1},
    "LogTags.Array.data[1]": "net",
    "SizeLimit": 4294967296
  })")
                       .as_object();
  EXPECT_TRUE(FieldTable::SetAll(*p, doc).empty());
  EXPECT_TRUE(p->IdealAspectRatio == Vector2(3, 4.5f));
  // The mask 2097153 is 2^21 + 1, so bits 21 and 0 are set.
  EXPECT_TRUE(p->CullingMask.Contains(21));
  EXPECT_TRUE(p->CullingMask.Contains(0));
  EXPECT_EQ(p->Tint.g, 0.5f);
  EXPECT_THAT(p->LogTags, ::testing::ElementsAre("a", "net"));
  // This is 2^32, which would become 0 if the conversion went through 32 bits.
  EXPECT_EQ(p->SizeLimit, 4294967296LL);
  const auto bad = FieldTable::Set(*p, "IdealAspectRatio", boost::json::parse(R"({"x": "wide"})"));
  EXPECT_EQ(bad.kind, FieldResult::Kind::BadValue);
  EXPECT_THAT(bad.error, ::testing::HasSubstr("IdealAspectRatio"));
  const auto* f = FieldTable::For<Prefs>().find("CullingMask");
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(f->get);
  // Reading the mask back gives the same integer that was set, so the two conversions agree.
  EXPECT_EQ(*f->get(p.get()), boost::json::value(2097153));
}

TEST_F(Fields, CurvesConvertFromTheirKeysInTimeOrderAndRefuseBadKeys) {
  auto p = DataAsset::CreateInstance<Prefs>();
  const auto ok = FieldTable::Set(
      *p, "Falloff",
      boost::json::parse(R"([{"time": 1, "value": 2}, {"time": 0, "value": 0, "outTangent": 1}])"));
  ASSERT_EQ(ok.kind, FieldResult::Kind::Ok) << ok.error;
  ASSERT_EQ(p->Falloff.length(), 2);
  // The key with time 0 was second in the document, so finding its tangent at index 0 shows that
  // whole keys moved, not just their times.
  EXPECT_EQ(p->Falloff.keys()[0].outTangent, 1.0f);
  EXPECT_EQ(p->Falloff.keys()[1].time, 1.0f) << "sorted by time";
  EXPECT_EQ(p->Falloff.Evaluate(1.0f), 2.0f);
  boost::json::array tooMany;
  // The loop includes the limit itself, which makes 4097 keys, one more than the 4096 allowed.
  for (std::size_t i = 0; i <= kMaxCurveKeys; ++i) tooMany.push_back(boost::json::object{{"time", i}});
  // In turn: an object where a list is needed, a time that is not a number, and a list over the
  // limit.
  for (const boost::json::value& bad :
       {boost::json::parse(R"({"time": 1})"), boost::json::parse(R"([{"time": "late"}])"),
        boost::json::value(tooMany)}) {
    // The text is cut to 40 characters because the oversized list would otherwise flood a failure
    // message.
    SCOPED_TRACE(boost::json::serialize(bad).substr(0, 40));
    EXPECT_EQ(FieldTable::Set(*p, "Falloff", bad).kind, FieldResult::Kind::BadValue);
    EXPECT_EQ(p->Falloff.length(), 2) << "the curve stays";
  }
}

// Two members whose keys are the same, "count".
struct Clashing {
  // The first loses its leading mark and the next its trailing one, which is how two distinct
  // names meet in one key.
  int32_t _count = 0;
  int32_t count_ = 0;
  int32_t total = 0;
};
BOOST_DESCRIBE_STRUCT(Clashing, (), (_count, count_, total))

// A derived member whose key is an inherited member's, with the inherited
// one named explicitly; and an entry naming no member.
struct NamedApart : Clashing {
  // Moving "count_" to "countLimit" leaves "count" to "_count" alone. "_total" matches nothing
  // because the member is called "total", so that entry only adds an error and "total" keeps its
  // default key.
  static constexpr FieldKeyName kFieldKeys[] = {{"count_", "countLimit"}, {"_total", "sum"}};
};
BOOST_DESCRIBE_STRUCT(NamedApart, (Clashing), ())

TEST_F(Fields, KeysDropTheMarkOfAPrivateMemberAndLookupsByKeyNameTheKey) {
  struct Case {
    const char* member;
    const char* key;
  };
  // "_" is too short to lose its mark, and the underscore inside "is_on" is at neither end, so
  // both stay whole.
  for (const Case& c :
       {Case{"_toastText", "toastText"}, Case{"sizeDelta_", "sizeDelta"}, Case{"Version", "Version"},
        Case{"_Text", "Text"}, Case{"_", "_"}, Case{"is_on", "is_on"}}) {
    EXPECT_EQ(FieldKey(c.member), c.key) << c.member;
  }
  const FieldTable& table = FieldTable::For<Prefs>();
  ASSERT_NE(table.find("speed", FieldTable::Names::Key), nullptr);
  EXPECT_EQ(table.find("speed", FieldTable::Names::Key)->name, "_speed");
  // Each lookup compares one kind of name: "_speed" is found only as a member name and "speed"
  // only as a key.
  EXPECT_EQ(table.find("_speed", FieldTable::Names::Key), nullptr) << "one spelling per lookup";
  EXPECT_EQ(table.find("speed"), nullptr);
  EXPECT_TRUE(table.keyErrors().empty());

  auto p = DataAsset::CreateInstance<Prefs>();
  // The member Set takes an untyped pointer to the table's class, so the asset is converted by
  // fromObject first. Unlike the static Set, this call does not run OnFieldsSet.
  void* self = table.fromObject(p.get());
  EXPECT_TRUE(table.Set(self, "levels[0]", boost::json::value(8), FieldTable::Names::Key).ok());
  EXPECT_EQ(p->levels()[0], 8);
  // The two paths take different routes to an error: "speed" fails in conversion, while
  // "levels[9]" fails the range check before its value is looked at. Both messages start out with
  // the member's name and have it replaced by the key.
  for (const char* path : {"speed", "levels[9]"}) {
    const FieldResult bad = table.Set(self, path, boost::json::value("fast"), FieldTable::Names::Key);
    EXPECT_EQ(bad.kind, FieldResult::Kind::BadValue) << path;
    EXPECT_THAT(bad.error, ::testing::StartsWith(std::string("field '") + path)) << "the key as written";
    EXPECT_THAT(bad.error, ::testing::Not(::testing::HasSubstr("_"))) << bad.error;
  }

  EXPECT_THAT(FieldTable::For<Clashing>().keyErrors(),
              ::testing::ElementsAre("members '_count' and 'count_' both have the key 'count'"));
  const FieldTable& apart = FieldTable::For<NamedApart>();
  // The inherited clash is gone because keys are compared only after the class's own entries are
  // applied; the bad entry is the one error left.
  EXPECT_THAT(apart.keyErrors(),
              ::testing::ElementsAre("the key 'sum' is given for '_total', which is no member"));
  ASSERT_NE(apart.find("countLimit", FieldTable::Names::Key), nullptr);
  EXPECT_EQ(apart.find("countLimit", FieldTable::Names::Key)->name, "count_");
  EXPECT_EQ(apart.find("count", FieldTable::Names::Key)->name, "_count");
  EXPECT_EQ(apart.find("total", FieldTable::Names::Key)->name, "total");
}

TEST_F(Fields, DataAssetCloneIsAnIndependentDeepCopy) {
  auto original = DataAsset::CreateInstance<Prefs>();
  original->SetName("Prefs");
  FieldTable::Set(*original, "_title", boost::json::value("A"));
  auto copy = Instantiate(original);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->name(), "Prefs(Clone)");
  EXPECT_EQ(copy->title(), "A");
  EXPECT_EQ(copy->enables, 1) << "undescribed members start fresh; the copy is enabled";
  // The list is grown in place and the string is replaced through the table, so storage shared
  // with the original would show in either check.
  copy->levels().push_back(99);
  FieldTable::Set(*copy, "_title", boost::json::value("B"));
  EXPECT_THAT(original->levels(), ::testing::ElementsAre(1, 2, 3));
  EXPECT_EQ(original->title(), "A");
  DestroyImmediate(original);
  // The copy has to outlive its source, whose handle tests false once the object is destroyed.
  EXPECT_TRUE(copy);
  EXPECT_FALSE(original);
}

// Inherited members are made by their declaring class's accessors, picked by
// their place in that class's description: every member of one type must
// still reach its own field, a member hidden by a derived one of the same
// name must not be listed, and a member that a derived class describes
// though a base declares it must reach the base's member, once.
struct Layered {
  // Pointers to these three members have the same type, so they can be told apart only by value
  // when a member's place in the description is looked up.
  int32_t a = 0;
  int32_t b = 0;
  int32_t c = 0;
  std::string label;
};
BOOST_DESCRIBE_STRUCT(Layered, (), (a, b, c, label))
struct Hiding : Layered {
  // Objects of this class hold two separate integers named b, and the table must list this one.
  int32_t b = 0;  // hides Layered::b
  int32_t d = 0;
};
BOOST_DESCRIBE_STRUCT(Hiding, (Layered), (b, d))
struct Relisting : Hiding {
  int32_t e = 0;
};
// A pointer to c still has Layered as its class, although it is described here. The table
// therefore finds c in Layered's own description and uses the accessor made there.
BOOST_DESCRIBE_STRUCT(Relisting, (Hiding), (c, e))

TEST_F(Fields, EachInheritedMemberReachesItsOwnFieldHiddenOnesAreLeftOut) {
  const FieldTable& table = FieldTable::For<Relisting>();
  std::vector<std::string> names;
  for (const FieldTable::Field& f : table.fields()) names.push_back(f.name);
  // A base's member is left out of the inherited list when a more derived class describes the same
  // name. That drops Layered::b, and it also keeps c from being listed a second time.
  EXPECT_THAT(names, ::testing::UnorderedElementsAre("a", "label", "b", "d", "c", "e"))
      << "the hidden Layered::b and the relisted c are listed once";

  struct Case {
    const char* field;
    // Pointers to members of a base convert to this type, so one table of rows can cover fields
    // from all three classes.
    int32_t Relisting::*member;  // the one member that setting it changes
  };
  const Case cases[] = {{"a", &Relisting::a},
                        {"b", &Relisting::b},
                        {"c", &Relisting::c},
                        {"d", &Relisting::d},
                        {"e", &Relisting::e}};
  for (const Case& k : cases) {
    // A new object for each row, so that a 7 left by an earlier row cannot hide a wrong write.
    Relisting r;
    ASSERT_EQ(table.Set(&r, k.field, boost::json::value(7)).kind, FieldResult::Kind::Ok) << k.field;
    // Rows are compared by address, which works because both loops take references into the same
    // array. Each write is checked against all five integer members, expecting 7 in one and 0 in
    // the others.
    for (const Case& other : cases)
      EXPECT_EQ(r.*other.member, &other == &k ? 7 : 0) << "setting " << k.field << ", read " << other.field;
    EXPECT_EQ(r.Layered::b, 0) << "setting " << k.field << " reached the hidden member";
  }
  Relisting from;
  // Each member gets a different value, so a copy that crossed two of them would be noticed.
  from.a = 1;
  from.Layered::b = 2;
  from.b = 3;
  from.c = 4;
  from.label = "five";
  from.d = 6;
  from.e = 7;
  Relisting to;
  table.CopyFields(&to, &from);
  EXPECT_EQ(to.a, 1);
  // The source holds 2 here, but the copy walks the table's fields and the hidden member is not
  // among them.
  EXPECT_EQ(to.Layered::b, 0) << "a hidden member is no field";
  EXPECT_EQ(to.b, 3);
  EXPECT_EQ(to.c, 4);
  EXPECT_EQ(to.label, "five");
  EXPECT_EQ(to.d, 6);
  EXPECT_EQ(to.e, 7);
}

// A class of this unit derived from the engine's image, whose accessors
// (and its bases') are compiled in the engine's own units: its inherited
// fields are set and copied on it as its own are.
class FramedImage : public Image {
 public:
  int32_t frame = 0;
  // Listing Image as the base makes its described fields part of this class's table, next to the
  // one added here.
  BOOST_DESCRIBE_CLASS(FramedImage, (Image), (frame), (), ())
};

TEST_F(Fields, ClassesDerivedFromABaseCompiledElsewhereSetItsFields) {
  const FieldTable& table = FieldTable::For<FramedImage>();
  // The one extra field is "frame"; a larger gap would mean an inherited field was listed twice, a
  // smaller one that a field was lost.
  EXPECT_EQ(table.fields().size(), FieldTable::For<Image>().fields().size() + 1);
  auto a = GameObject::Create("A")->AddComponent<FramedImage>();
  auto b = GameObject::Create("B")->AddComponent<FramedImage>();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(table.Set(a.get(), "raycastTarget_", boost::json::value(false)).kind, FieldResult::Kind::Ok);
  EXPECT_EQ(table.Set(a.get(), "frame", boost::json::value(3)).kind, FieldResult::Kind::Ok);
  // A string does not convert to bool, and the conversion throws before the assignment, so the
  // false set above remains.
  EXPECT_EQ(table.Set(a.get(), "raycastTarget_", boost::json::value("no")).kind, FieldResult::Kind::BadValue);
  EXPECT_FALSE(a->raycastTarget());
  EXPECT_EQ(a->frame, 3);
  // Copies inherited and own fields in one call; both objects must be of the table's class,
  // because the accessors cast the pointers without a check.
  table.CopyFields(b.get(), a.get());
  EXPECT_FALSE(b->raycastTarget());
  EXPECT_EQ(b->frame, 3);
}

}  // namespace
}  // namespace engine
