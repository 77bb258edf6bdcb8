/*
 * Drives Template through JSON text, parsed JSON values and trees built in code, then checks the
 * resulting tree, the reason text, the logged error lines and the trace of component wake calls
 * together. Refused documents run through tables of cases, each pairing a document or a piece of
 * one with a fragment its reason must hold. Accepted documents are read back field by field, and
 * some are copied with Instantiate to show that handles move to the copy. The strict flag, the
 * trace and the log are shared with the engine, so the fixture resets the trace and the flag
 * around each test, and the log counts cover a whole test body.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "engine/AssetBundleTestSupport.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TypeRegistration.h"
#include "engine/Utf8.h"
#include "engine/ui/LayoutElement.h"

namespace engine {
namespace {

// Members marked private as the engine marks them, named by their keys.
class TemplateTestBadge : public Behaviour {
 public:
  std::string label;
  int32_t count() const { return _count; }
  float size() const { return size_; }
  Ref<GameObject> glow() const { return _glow; }

 private:
  // The three private members cover both marks, a leading and a trailing underscore, and each has
  // a different kind of value: an integer, a float and a handle. Documents name them "count",
  // "size" and "glow".
  int32_t _count = 0;
  float size_ = 0;
  Ref<GameObject> _glow;
  BOOST_DESCRIBE_CLASS(TemplateTestBadge, (Behaviour), (label), (), (_count, size_, _glow))
};

// A component that is no behaviour and has no described fields.
class TemplateTestTag : public Component {};

}  // namespace
}  // namespace engine

// Registration is what lets a document's "type" find the class. It stands outside the namespaces,
// which are closed and reopened around it; the qualified names still resolve because members of an
// unnamed namespace are visible in the namespace around it.
ENGINE_TYPE(engine::TemplateTestBadge, engine::Behaviour);
ENGINE_TYPE(engine::TemplateTestTag, engine::Component);

namespace engine {
namespace {

using test::BundleTestFace;
using test::BundleTestSide;
using test::trace;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class Templates : public ::testing::Test, public test::KernelTest {
 protected:
  // The trace outlives a single test, so calls recorded by an earlier one would otherwise fail the
  // checks for an empty or exact list.
  Templates() { trace().Clear(); }
  // Strict mode is static state. Restoring it here also covers a test that leaves early on a
  // failed ASSERT after turning it off.
  ~Templates() override { Template::SetStrict(true); }
};

// Wraps an innermost empty object in `levels` parents, so the deepest object sits `levels` below
// the root: Nested(2) gives {"children": [{"children": [{}]}]}. Each level costs two levels of
// JSON nesting, an object and an array, which is why a large count meets the parser's depth limit
// before the template's own.
std::string Nested(int levels) {
  std::string s;
  for (int i = 0; i < levels; ++i) s += R"({"children": [)";
  s += "{}";
  for (int i = 0; i < levels; ++i) s += "]}";
  return s;
}

TEST_F(Templates, DocumentsThatAreNotTemplatesMakeNoTemplate) {
  struct Case {
    std::string json;
    const char* error;
  } cases[] = {
      {"[]", "must be a JSON object"},
      {R"({"components": {}})", "\"components\" must be an array"},
      {R"({"components": [{"fields": {}}]})", "\"type\" is missing"},
      {R"({"components": [{"type": "NoSuchClass"}]})", "no registered class named 'NoSuchClass'"},
      {R"({"components": [{"type": "BundleTestAsset"}]})", "not a component class that can be added"},
      {R"({"children": [{"components": [{"type": "BundleTestFace", "fields": []}]}]})",
       "\"fields\" must be a JSON object"},
      {R"({"layer": 40})", "\"layer\" must be in 0..31"},
      {R"({"active": "yes"})", "\"active\" must be true or false"},
      {R"({"name": 7})", "\"name\" must be a string"},
      {R"({"position": {"x": "left"}})", "\"position\""},
      {R"({"children": [3]})", "must be a JSON object"},
      {Nested(Template::kMaxDepth + 1), "nested deeper than"},
      {Nested(70), "not a valid JSON document"},
      {"{", "not a valid JSON document"},
  };
  // The documents have no usable root name, so the reasons are expected to carry the default name
  // "Card".
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Template::Parse(c.json, "Card", &error)) << c.json;
    EXPECT_THAT(error, HasSubstr(c.error)) << c.json;
    EXPECT_THAT(error, HasSubstr("Template 'Card'")) << c.json;
  }
  // Exactly one error line per refused document, even when the fault lies in a nested child.
  EXPECT_EQ(log().Count(LogType::Error), std::size(cases));
  EXPECT_THAT(trace().calls, IsEmpty());
  // The boundary itself is accepted: with kMaxDepth at 48, a deepest object 48 levels below the
  // root builds, while the table shows 49 refused.
  EXPECT_TRUE(Template::Parse(Nested(Template::kMaxDepth), "Card"));
}

// Every problem a strict build refuses, each in a document that is otherwise
// good: the reason names the template, the object, the component and the
// field or name.
TEST_F(Templates, AStrictBuildRefusesEveryProblemNamingTheObjectAndTheField) {
  ASSERT_TRUE(Template::strict()) << "strict is the default";
  // Left without braces so that each case can open the object and append its own names after the
  // type.
  const std::string face = R"("type": "BundleTestFace")";
  struct Case {
    std::string components;
    const char* error;
  } cases[] = {
      {"{" + face + R"(, "fields": {"powr": 3}})",
       "Card/Art.components[0] (BundleTestFace): unknown field 'powr'"},
      {"{" + face + R"(, "fields": {"power": "strong"}})",
       "Card/Art.components[0] (BundleTestFace): field 'power'"},
      {"{" + face + R"(, "fields": {"costs[0]": 4}})",
       "(BundleTestFace): field 'costs[0]': index out of range"},
      {"{" + face + R"(, "field": {}})", "Card/Art.components[0]: unknown name 'field'"},
      {R"({"type": "TemplateTestTag", "fields": {"x": 1}})", "(TemplateTestTag): unknown field 'x'"},
      {R"({"type": "TemplateTestTag", "enabled": false})",
       "(TemplateTestTag): \"enabled\" applies to behaviours only"},
      {"{" + face + R"(, "fields": {"glw": {"$ref": "Art"}}})", "(BundleTestFace): unknown field 'glw'"},
      {"{" + face + R"(, "fields": {"glow": {"$ref": "Nowhere"}}})", "field 'glow': no object at 'Nowhere'"},
      {"{" + face + R"(, "fields": {"art": {"$ref": "Art/Bare"}}})",
       "field 'art': 'Art/Bare' has nothing of the field's type"},
      {"{" + face + R"(, "fields": {"art": [{"$ref": ""}, {"$ref": ""}]}})",
       "field 'art': a single handle takes one reference"},
      {"{" + face + R"(, "fields": {"title": {"$ref": ""}}})", "field 'title': not a handle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.components);
    // The component under test sits on a child, so a reason has to show a path and not just the
    // root's name. "Bare" has no components of its own, which gives the 'Art/Bare' case an object
    // that exists but cannot fill the handle.
    const std::string doc = R"({"children": [{"name": "Art", "components": [)" + c.components +
                            R"(], "children": [{"name": "Bare"}]}]})";
    std::string error;
    EXPECT_FALSE(Template::Parse(doc, "Card", &error));
    EXPECT_THAT(error, HasSubstr("Template 'Card': "));
    EXPECT_THAT(error, HasSubstr(c.error));
  }
  // Two problems at different levels, one on the root object and one in its component, must both
  // appear, in that order and joined by "; ".
  std::string error;
  EXPECT_FALSE(Template::Parse(
      R"({"nmae": "Root", "components": [{"type": "BundleTestFace", "fields": {"titel": "x"}}]})", "Card",
      &error));
  EXPECT_THAT(
      error,
      HasSubstr("Card: unknown name 'nmae'; Card.components[0] (BundleTestFace): unknown field 'titel'"))
      << "every problem in one reason";
  // Makes 1000 unknown fields: the first name is 5000 letters and a "0", the rest are short, such
  // as "aaa1". The valid "power" comes last so that the comma after each generated entry stays
  // legal JSON. Twenty problems are listed, leaving 1000 - 20 = 980 for the closing count.
  std::string many = R"({"components": [{"type": "BundleTestFace", "fields": {)";
  for (int i = 0; i < 1000; ++i)
    many += "\"" + std::string(i == 0 ? 5000 : 3, 'a') + std::to_string(i) + "\": 1, ";
  many += R"("power": 1}}]})";
  EXPECT_FALSE(Template::Parse(many, "Card", &error));
  EXPECT_LT(error.size(), 3000u) << "long names are cut and the list stops";
  EXPECT_THAT(error, HasSubstr("'aaaaaaaa"));
  EXPECT_THAT(error, HasSubstr("...'"));
  EXPECT_THAT(error, HasSubstr("; and 980 more problems"));
  // The table's documents plus the two built after it; the one with 1000 problems still adds a
  // single line.
  EXPECT_EQ(log().Count(LogType::Error), std::size(cases) + 2) << "one line per refused template";
  EXPECT_THAT(trace().calls, IsEmpty());
}

// What a template sets goes through the component's own checks, as any set
// of fields by name does; and a name the document gives is quoted in a
// reason as one line of valid text, whatever it holds.
TEST_F(Templates, BuiltFieldsAreCheckedByTheirComponentAndQuotedNamesStayOneLine) {
  // 1e39 is beyond the largest float, about 3.4e38, so it becomes infinite on its way to the
  // field. The component turns it down with an error line of its own, which is not a problem of
  // the document: the template is built even in strict mode and "minHeight" still applies.
  Ref<GameObject> built = Template::Parse(
      R"({"components": [{"type": "LayoutElement", "fields": {"flexibleWidth": 1e39, "minHeight": 7}}]})",
      "Row");
  ASSERT_TRUE(built);
  Ref<LayoutElement> element = built->GetComponent<LayoutElement>();
  ASSERT_TRUE(element);
  EXPECT_EQ(element->flexibleWidth(), -1.0f) << "an infinite size is refused where it enters";
  EXPECT_EQ(element->minHeight(), 7.0f);
  EXPECT_EQ(log().Count(LogType::Error), 1);

  std::string error;
  // As the JSON document writes it: a line feed, a bell, then a two-byte
  // character that straddles the quoting's cut.
  const std::string name = R"(line\nbreak\u0007)" + std::string(52, 'x') + R"(\u00e9)";
  // Once decoded, the name has 63 bytes before the accented character: "line", a line feed,
  // "break", a bell and 52 letters. That character fills bytes 64 and 65, so a cut by bytes alone
  // could split it.
  EXPECT_FALSE(Template::Parse(
      R"({"components": [{"type": "BundleTestFace", "fields": {")" + name + R"(": 1}}]})", "Card", &error));
  // Control characters are quoted as a backslash, "x" and two hex digits, so the reason can be
  // logged as one line.
  EXPECT_THAT(error, HasSubstr("unknown field 'line\\x0abreak\\x07"));
  EXPECT_EQ(error.find('\n'), std::string::npos);
  EXPECT_TRUE(engine::utf8::IsValid(error)) << "a name is cut at a character's start";
}

TEST_F(Templates, FieldsAreNamedByTheirKeyAndNeverByTheMemberName) {
  auto t = Template::Parse(R"({"components": [{"type": "TemplateTestBadge", "fields": {
      "count": 4, "size": 2.5, "glow": {"$ref": "Glow"}, "label": "Hot"}}], "children": [{"name": "Glow"}]})",
                           "Badge");
  ASSERT_TRUE(t);
  auto badge = t->GetComponent<TemplateTestBadge>();
  EXPECT_EQ(badge->count(), 4);
  EXPECT_EQ(badge->size(), 2.5f);
  // The reference is resolved against the finished tree: "Glow" is a child of the object whose
  // component holds the handle.
  EXPECT_EQ(badge->glow(), Ref<GameObject>(&t->transform().GetChild(0).gameObject()));
  EXPECT_EQ(badge->label, "Hot");
  for (const char* member : {"_count", "size_", "_glow"}) {
    SCOPED_TRACE(member);
    std::string error;
    // Each value suits its member's type, so the spelling of the name is the one thing left to
    // refuse.
    const std::string value = std::string(member) == "_glow" ? R"({"$ref": ""})" : "1";
    EXPECT_FALSE(Template::Parse(R"({"components": [{"type": "TemplateTestBadge", "fields": {")" +
                                     std::string(member) + R"(": )" + value + "}}]}",
                                 "Badge", &error));
    EXPECT_THAT(error, HasSubstr("unknown field '" + std::string(member) + "'"));
  }
}

// A player's build opens content made for another version: each problem is
// an error line and the rest of the document applies.
TEST_F(Templates, ALenientBuildReportsEachProblemAndAppliesTheRest) {
  Template::SetStrict(false);
  auto t = Template::Parse(R"({"name": "Root", "colour": "red", "children": [{"name": "Face", "components": [
      {"type": "BundleTestFace", "enabled": false,
       "fields": {"power": "strong", "title": "Kept", "costs[0]": 4, "unknown": 1, "glow": {"$ref": "Nowhere"}}}]}]})",
                           "Card");
  // Set back before the assertions; the tree is already built, and the mode matters while
  // building.
  Template::SetStrict(true);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->name(), "Root");
  auto face = t->GetComponentInChildren<BundleTestFace>();
  ASSERT_TRUE(face);
  // The text does not convert to a number, so the field keeps its default while its neighbour
  // "title" is set.
  EXPECT_EQ(face->power, 0);
  EXPECT_EQ(face->title, "Kept");
  EXPECT_FALSE(face->glow);
  EXPECT_FALSE(face->enabled());
  // ElementsAre demands these five lines exactly, in this order. The paths begin with "Root", the
  // name the document gives, and not with the default "Card".
  EXPECT_THAT(log().Lines(),
              ElementsAre(HasSubstr("Template Root: unknown name 'colour'"),
                          HasSubstr("Template Root/Face.components[0] (BundleTestFace): field 'power'"),
                          HasSubstr("field 'costs[0]'"), HasSubstr("unknown field 'unknown'"),
                          HasSubstr("field 'glow': no object at 'Nowhere'")));
}

TEST_F(Templates, ListsOfRecordsHoldingHandlesAreReadWithTheirHandles) {
  auto t = Template::Parse(R"({"components": [{"type": "BundleTestFace", "fields": {"shots": [
        {"target": {"$ref": "Art"}, "distance": 2.5, "side": 3}, {"target": {"$ref": ""}, "side": "Right"}]}}],
      "children": [{"name": "Art"}]})",
                           "Card");
  ASSERT_TRUE(t);
  auto face = t->GetComponent<BundleTestFace>();
  ASSERT_EQ(face->shots.size(), 2u);
  // Handles inside a record resolve from the template's root, as direct handle fields do: "Art" is
  // the root's first child.
  EXPECT_EQ(face->shots[0].target, Ref<GameObject>(&t->transform().GetChild(0).gameObject()));
  EXPECT_EQ(face->shots[0].distance, 2.5f);
  EXPECT_EQ(static_cast<int32_t>(face->shots[0].side), 3) << "a bit set by its number";
  EXPECT_EQ(face->shots[1].target, t) << "the root";
  EXPECT_EQ(face->shots[1].distance, 0.0f) << "an absent member keeps its default";
  EXPECT_EQ(face->shots[1].side, BundleTestSide::Right);
  // Copying must redirect handles nested in list elements too, or the copy's records would still
  // point into the sleeping template.
  auto copy = Instantiate(*t);
  auto copied = copy->GetComponent<BundleTestFace>();
  ASSERT_EQ(copied->shots.size(), 2u);
  EXPECT_EQ(copied->shots[0].target, Ref<GameObject>(&copy->transform().GetChild(0).gameObject()))
      << "a copy's records point into the copy";
  EXPECT_EQ(copied->shots[0].distance, 2.5f);
  Destroy(copy);

  struct Case {
    const char* shots;
    const char* why;
  };
  // Element indexes in the reasons count from zero, so the fault in the second record is reported
  // as 'shots[1]'. The number 4294967296 is 2 to the power 32, which would wrap to 0 if it were
  // cut to 32 bits instead of being range-checked.
  for (const Case& c : std::vector<Case>{
           {R"({"target": {"$ref": ""}})", "a list of records must be a JSON array"},
           {R"([{"target": {"$ref": "Nowhere"}}])",
            "field 'shots[0]': member 'target': no object at 'Nowhere'"},
           {R"([{}, {"target": "Art"}])", "field 'shots[1]': member 'target': a handle must be"},
           {R"([{"distance": "far"}])", "field 'shots[0]': member 'distance'"},
           {R"([{"side": 4294967296}])", "member 'side': the number is out of the enumeration's range"},
           {R"([{"tagret": {"$ref": ""}}])", "field 'shots[0]': unknown member 'tagret'"},
           {R"([7])", "field 'shots[0]': a record must be a JSON object"},
           {R"([{"target": {"$asset": "Glow"}}])", "'Glow' names an asset, and no bundle is being read"},
       }) {
    SCOPED_TRACE(c.shots);
    std::string error;
    EXPECT_FALSE(Template::Parse(
        std::string(R"({"components": [{"type": "BundleTestFace", "fields": {"shots": )") + c.shots + "}}]}",
        "Card", &error));
    EXPECT_THAT(error, HasSubstr(c.why));
  }
}

TEST_F(Templates, HandleFieldsPointIntoTheTreeAndIntoEachCopy) {
  auto t = Template::Parse(R"({"components": [{"type": "BundleTestFace", "fields": {
        "glow": {"$ref": "Art/Glow"}, "art": {"$ref": "Art"}, "parts": [{"$ref": ""}, {"$ref": "Art"}]}}],
      "children": [{"name": "Art", "components": [{"type": "BundleTestFace"}],
                    "children": [{"name": "Glow", "active": false}]}]})",
                           "Card");
  ASSERT_TRUE(t);
  auto face = t->GetComponent<BundleTestFace>();
  GameObject& art = t->transform().GetChild(0).gameObject();
  // "Glow" is inactive, and the path still finds it.
  EXPECT_EQ(face->glow, Ref<GameObject>(&art.transform().GetChild(0).gameObject()));
  EXPECT_EQ(face->art, art.GetComponent<BundleTestFace>()) << "the first component the handle can take";
  ASSERT_EQ(face->parts.size(), 2u);
  // The same form of reference yields a Transform here because the field's type decides what is
  // taken from the object.
  EXPECT_EQ(face->parts[0], Ref<Transform>(&t->transform()));
  EXPECT_EQ(face->parts[1], Ref<Transform>(&art.transform()));

  // Instantiate is given a component here, and the result is the matching component in the copied
  // tree, so its handles can be compared directly with the original's.
  auto copy = Instantiate(*face);
  ASSERT_TRUE(copy->art);
  EXPECT_NE(copy->art, face->art);
  // Being different from the template's object is not enough; the parent shows that the handle
  // points at this copy's own child.
  EXPECT_EQ(copy->art->gameObject().transform().parent(), &copy->transform());
  EXPECT_EQ(copy->glow->name(), "Glow");
  EXPECT_FALSE(Template::IsTemplate(*copy->glow));
  EXPECT_EQ(log().Count(LogType::Error), 0u);
}

TEST_F(Templates, CheckBuildsStrictlyInEitherMode) {
  const auto good =
      boost::json::parse(R"({"components": [{"type": "BundleTestFace", "fields": {"power": 2}}]})");
  const auto bad =
      boost::json::parse(R"({"components": [{"type": "BundleTestFace", "fields": {"powr": 2}}]})");
  for (bool strict : {true, false}) {
    SCOPED_TRACE(strict);
    Template::SetStrict(strict);
    EXPECT_EQ(Template::Check(good, "Card"), "");
    EXPECT_THAT(Template::Check(bad, "Card"),
                HasSubstr("Template 'Card': Card.components[0] (BundleTestFace): unknown field 'powr'"));
    // Check builds strictly without leaving the mode changed, so a lenient caller stays lenient.
    EXPECT_EQ(Template::strict(), strict);
  }
  Template::SetStrict(true);
  EXPECT_EQ(log().Count(LogType::Error), 0u) << "the caller reports";
}

TEST_F(Templates, CodeBuiltTemplatesSleepUntilCopied) {
  auto root = Template::NewRoot("Panel");
  auto child = Template::NewChild(*root, "Button");
  child->AddComponent<BundleTestFace>()->power = 9;
  root->AddComponent<BundleTestFace>();
  root->transform().SetLocalEulerAngles({0, 90, 0});
  // A frame passes with the components in place, which would bring out any wake call that was
  // merely delayed.
  Frame();
  EXPECT_THAT(trace().calls, IsEmpty());
  EXPECT_TRUE(Template::IsTemplate(*child));

  auto parent = GameObject::Create("Canvas");
  auto copy = Instantiate(*root, &parent->transform());
  EXPECT_FALSE(Template::IsTemplate(*copy));
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  // The child's component was added before the root's, yet the copy wakes from the root down, each
  // object finishing Awake and OnEnable before the next. Only the root's name gains "(Clone)".
  EXPECT_THAT(trace().calls,
              ElementsAre("Panel(Clone).Awake", "Panel(Clone).OnEnable", "Button.Awake", "Button.OnEnable"));
  // The search begins at the copy's root, whose component was left at the default, while the
  // child's carries the 9 set on the template.
  EXPECT_EQ(copy->GetComponentInChildren<BundleTestFace>(true)->power, 0);
  EXPECT_EQ(copy->transform().GetChild(0).gameObject().GetComponent<BundleTestFace>()->power, 9);

  trace().Clear();
  root->SetActive(false);
  root->SetActive(true);
  Frame();
  // The frame may also record calls of the live copy. Their names begin with "Panel(Clone).", so
  // filtering by "Panel." leaves the template's own.
  EXPECT_THAT(trace().Only("Panel."), IsEmpty()) << "toggling a template wakes nothing";
}

}  // namespace
}  // namespace engine
