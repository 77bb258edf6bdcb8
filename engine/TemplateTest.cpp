#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/AssetBundleTestSupport.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/Transform.h"

namespace engine {
namespace {

using test::BundleTestFace;
using test::trace;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class Templates : public ::testing::Test, public test::KernelTest {
 protected:
  Templates() { trace().Clear(); }
};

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
      {R"({"children": [{"components": [{"type": "BundleTestFace", "fields": []}]}]})", "\"fields\" must be a JSON object"},
      {R"({"layer": 40})", "\"layer\" must be in 0..31"},
      {R"({"active": "yes"})", "\"active\" must be true or false"},
      {R"({"name": 7})", "\"name\" must be a string"},
      {R"({"position": {"x": "left"}})", "\"position\""},
      {R"({"children": [3]})", "must be a JSON object"},
      {Nested(Template::kMaxDepth + 1), "nested deeper than"},
      {Nested(70), "not a valid JSON document"},
      {"{", "not a valid JSON document"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(Template::Parse(c.json, "Card", &error)) << c.json;
    EXPECT_THAT(error, HasSubstr(c.error)) << c.json;
    EXPECT_THAT(error, HasSubstr("Template 'Card'")) << c.json;
  }
  EXPECT_EQ(log().Count(LogType::Error), std::size(cases));
  EXPECT_THAT(trace().calls, IsEmpty());
  EXPECT_TRUE(Template::Parse(Nested(Template::kMaxDepth), "Card"));
}

TEST_F(Templates, AFieldThatDoesNotConvertIsReportedAndTheOtherFieldsApply) {
  auto t = Template::Parse(R"({"name": "Root", "children": [{"name": "Face", "components": [
      {"type": "BundleTestFace", "enabled": false,
       "fields": {"power": "strong", "title": "Kept", "costs[0]": 4, "unknown": 1}}]}]})",
                           "Card");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->name(), "Root");
  auto face = t->GetComponentInChildren<BundleTestFace>();
  ASSERT_TRUE(face);
  EXPECT_EQ(face->power, 0);
  EXPECT_EQ(face->title, "Kept");
  EXPECT_FALSE(face->enabled());
  const auto lines = log().Lines();
  ASSERT_EQ(lines.size(), 2u) << "one line per bad member; unknown names are ignored";
  EXPECT_THAT(lines[0], HasSubstr("Template Root/Face.components[0] (BundleTestFace): field 'power'"));
  EXPECT_THAT(lines[1], HasSubstr("costs[0]"));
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
  EXPECT_EQ(face->glow, Ref<GameObject>(&art.transform().GetChild(0).gameObject()));
  EXPECT_EQ(face->art, art.GetComponent<BundleTestFace>()) << "the first component the handle can take";
  ASSERT_EQ(face->parts.size(), 2u);
  EXPECT_EQ(face->parts[0], Ref<Transform>(&t->transform()));
  EXPECT_EQ(face->parts[1], Ref<Transform>(&art.transform()));

  auto copy = Instantiate(*face);
  ASSERT_TRUE(copy->art);
  EXPECT_NE(copy->art, face->art);
  EXPECT_EQ(copy->art->gameObject().transform().parent(), &copy->transform());
  EXPECT_EQ(copy->glow->name(), "Glow");
  EXPECT_FALSE(Template::IsTemplate(*copy->glow));
  EXPECT_EQ(log().Count(LogType::Error), 0u);

  struct Case {
    const char* fields;
    const char* error;
  } cases[] = {
      {R"({"glow": {"$ref": "Nowhere"}})", "field 'glow': no object at 'Nowhere'"},
      {R"({"art": {"$ref": "Bare"}})", "field 'art': 'Bare' has nothing of the field's type"},
      {R"({"art": [{"$ref": ""}, {"$ref": ""}]})", "a single handle takes one reference"},
      {R"({"title": {"$ref": ""}})", "field 'title': not a handle"},
  };
  for (const Case& c : cases) {
    const std::string doc = std::string(R"({"children": [{"name": "Bare"}], "components": [{"type": "BundleTestFace", "fields": )") +
                            c.fields + "}]}";
    const std::size_t before = log().Count(LogType::Error);
    auto bad = Template::Parse(doc, "Card");
    ASSERT_TRUE(bad) << "a bad reference is reported, the template stays";
    EXPECT_FALSE(bad->GetComponent<BundleTestFace>()->art);
    ASSERT_EQ(log().Count(LogType::Error), before + 1) << c.fields;
    EXPECT_THAT(log().Lines().back(), HasSubstr(c.error));
  }
}

TEST_F(Templates, CodeBuiltTemplatesSleepUntilCopied) {
  auto root = Template::NewRoot("Panel");
  auto child = Template::NewChild(*root, "Button");
  child->AddComponent<BundleTestFace>()->power = 9;
  root->AddComponent<BundleTestFace>();
  root->transform().SetLocalEulerAngles({0, 90, 0});
  Frame();
  EXPECT_THAT(trace().calls, IsEmpty());
  EXPECT_TRUE(Template::IsTemplate(*child));

  auto parent = GameObject::Create("Canvas");
  auto copy = Instantiate(*root, &parent->transform());
  EXPECT_FALSE(Template::IsTemplate(*copy));
  EXPECT_EQ(copy->transform().parent(), &parent->transform());
  EXPECT_THAT(trace().calls, ElementsAre("Panel(Clone).Awake", "Panel(Clone).OnEnable", "Button.Awake", "Button.OnEnable"));
  EXPECT_EQ(copy->GetComponentInChildren<BundleTestFace>(true)->power, 0);
  EXPECT_EQ(copy->transform().GetChild(0).gameObject().GetComponent<BundleTestFace>()->power, 9);

  trace().Clear();
  root->SetActive(false);
  root->SetActive(true);
  Frame();
  EXPECT_THAT(trace().Only("Panel."), IsEmpty()) << "toggling a template wakes nothing";
}

}  // namespace
}  // namespace engine
