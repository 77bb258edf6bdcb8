/*
 * Exercises the Blackboard, the variables that templates declare for it, and the parameters bound
 * to it. Each test first sets up a GraphWorld. The store and parameter tests work on a board made
 * in code, while the template tests go from JSON text through Template::Parse or an asset bundle
 * to a template's board, and then through Instantiate to a copy's board. Bad declarations are
 * listed in tables that pair the JSON with a piece of the error it must give.
 */
#include "platform/graph/Blackboard.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/AssetBundle.h"
#include "engine/AssetBundleFile.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "platform/graph/BBParameter.h"
#include "platform/graph/GraphError.h"
#include "platform/graph/GraphTestSupport.h"
#include "platform/graph/ValueTypeRegistration.h"
#include "platform/json/RunObjectJson.h"

namespace platform::graph {
namespace {

// As the card views register it; a second registration is ignored.
GRAPH_VALUE_TYPE(engine::Ref<engine::Material>, "Material");

using test::GraphWorld;

Blackboard& NewBoard() {
  auto g = engine::GameObject::Create("Board");
  return *g->AddComponent<Blackboard>();
}

TEST(BlackboardTest, VariablesAreFoundByNameAndFittingType) {
  GraphWorld world;
  Blackboard& bb = NewBoard();
  bb.AddVariable("Power", int32_t{3});
  bb.AddVariable("Name", std::string("Ember"));
  // Added by type alone, so the variable gets its value from the type's makeDefault.
  bb.AddVariable("Target", *ValueTypes::Of<ListRef<int32_t>>());

  ASSERT_TRUE(bb.GetVariable("Power"));
  EXPECT_TRUE(bb.GetVariable<int32_t>("Power"));
  EXPECT_FALSE(bb.GetVariable<std::string>("Power")) << "the type must fit";
  EXPECT_FALSE(bb.GetVariable("power")) << "names are exact";
  ASSERT_TRUE(bb.GetValue<ListRef<int32_t>>("Target"));
  // The first star gives the list handle, which must not be null; the line below goes through the
  // handle to the list itself.
  EXPECT_TRUE(*bb.GetValue<ListRef<int32_t>>("Target")) << "a list starts as a new empty list";
  EXPECT_TRUE((*bb.GetValue<ListRef<int32_t>>("Target"))->empty());

  EXPECT_TRUE(bb.SetValue("Power", int32_t{5}));
  EXPECT_EQ(*bb.GetValue<int32_t>("Power"), 5);
  EXPECT_FALSE(bb.SetValue("Missing", int32_t{1}));
  EXPECT_THROW(bb.SetValue("Power", std::string("five")), GraphError);
  EXPECT_EQ(*bb.GetValue<int32_t>("Power"), 5) << "a refused value leaves the old one";

  // Adding under an existing name replaces the variable, keeping its place.
  bb.AddVariable("Power", std::string("high"));
  // The replacement is a new variable with a type of its own, which is how the name can go from
  // int to string although a variable's type is fixed.
  EXPECT_TRUE(bb.GetVariable<std::string>("Power"));
  std::vector<std::string> names;
  for (const auto& v : bb.variables()) names.push_back(v->name());
  // Power was replaced, not removed and added, so it is still first.
  EXPECT_EQ(names, (std::vector<std::string>{"Power", "Name", "Target"}));

  EXPECT_TRUE(bb.RemoveVariable("Name"));
  EXPECT_FALSE(bb.RemoveVariable("Name"));
  // Removing Name moves Target from position 2 to 1; an index left at 2 would point past the end
  // of the list.
  EXPECT_TRUE(bb.GetVariable("Target")) << "lookups after a removal still find the rest";
  EXPECT_EQ(bb.size(), 2u);

  // A local type that has no registered value type, so AddVariable throws before anything is
  // stored.
  struct Unregistered {};
  EXPECT_THROW(bb.AddVariable("X", Unregistered{}), GraphError);
}

// A template's declared variables: the template holds them, each copy holds
// its own, and a declaration that does not read makes no template, naming
// its field.
TEST(BlackboardTest, TemplatesDeclareVariablesThatEachCopyHoldsOnItsOwn) {
  GraphWorld world;
  // Wraps the text of a "declared" field in a whole template, so each case below spells out only
  // the part that differs.
  auto doc = [](const std::string& declared) {
    return R"({"name": "Hero", "components": [{"type": "Blackboard", "fields": {"declared": )" + declared +
           "}}]}";
  };
  std::string error;
  engine::Ref<engine::GameObject> tmpl = engine::Template::Parse(
      doc(R"([{"name": "Color", "type": "int", "value": 8}, {"name": "Aura", "type": "string"},
              {"name": "Fixed", "type": "int", "value": 1, "protected": true}])"),
      "Hero", &error);
  ASSERT_TRUE(tmpl) << error;
  Blackboard& board = *tmpl->GetComponent<Blackboard>();
  // The first lookup on the template's board turns its three declarations into variables.
  ASSERT_TRUE(board.GetValue<int32_t>("Color"));
  EXPECT_EQ(*board.GetValue<int32_t>("Color"), 8);
  ASSERT_TRUE(board.GetValue<std::string>("Aura")) << "no value: the type's default";
  EXPECT_EQ(*board.GetValue<std::string>("Aura"), "");
  EXPECT_THROW(board.RemoveVariable("Fixed"), GraphError);

  engine::Ref<engine::GameObject> copy = engine::Instantiate(*tmpl);
  Blackboard& copied = *copy->GetComponent<Blackboard>();
  ASSERT_TRUE(copied.GetValue<int32_t>("Color"));
  // Sets the copy to 2 while the template must keep 8, which fails if the two boards share a
  // Variable.
  EXPECT_TRUE(copied.SetValue("Color", int32_t{2}));
  EXPECT_EQ(*board.GetValue<int32_t>("Color"), 8) << "a copy's variables are its own";
  copied.AddVariable("Later", int32_t{1});
  // Three declared variables and Later make 4.
  EXPECT_EQ(copied.size(), 4u);
  EXPECT_FALSE(board.GetVariable("Later"));

  // One refused declaration: the text of the field, and a piece of the error that must name the
  // problem.
  struct Bad {
    const char* declared;
    const char* shown;
  };
  // The rows break one rule each, in turn: no name, an empty name, an unknown type, a value of the
  // wrong type, an unknown member, a repeated name, an object in place of the list, and a list
  // item that is no object.
  for (const Bad& b :
       {Bad{R"([{"type": "int", "value": 1}])", "'name'"}, Bad{R"([{"name": "", "type": "int"}])", "'name'"},
        Bad{R"([{"name": "Color", "type": "colour"}])", "unknown value type 'colour'"},
        Bad{R"([{"name": "Color", "type": "int", "value": "red"}])", "variable Color"},
        Bad{R"([{"name": "Color", "type": "int", "colour": 1}])", "no member 'colour'"},
        Bad{R"([{"name": "Color", "type": "int", "value": 8}, {"name": "Color", "type": "string"}])",
            "variable Color is declared twice"},
        Bad{R"({"name": "Color", "type": "int"})", "JSON list"}, Bad{R"([7])", "JSON object"}}) {
    SCOPED_TRACE(b.declared);
    // Emptied so that the message of the row before cannot satisfy the checks below.
    error.clear();
    EXPECT_FALSE(engine::Template::Parse(doc(b.declared), "Hero", &error));
    // The error for an unknown type does not contain this word itself, so there it has to come
    // from the template reader naming the field.
    EXPECT_NE(error.find("declared"), std::string::npos) << error;
    EXPECT_NE(error.find(b.shown), std::string::npos) << error;
  }
}

// A template of a bundle declares a material variable by the name of the
// bundle's material; its copies hold the same material. A name that does not
// fit, or one read outside a bundle, makes no template.
TEST(BlackboardTest, ATemplateOfABundleDeclaresAMaterialOfThatBundle) {
  GraphWorld world;
  // Packs JSON text into the bytes of a bundle entry.
  const auto entry = [](std::string name, std::string kind, std::string_view json) {
    return engine::AssetBundleFile::Input{std::move(name), std::move(kind),
                                          engine::AssetBundleFile::Encoding::Json,
                                          std::vector<uint8_t>(json.begin(), json.end())};
  };
  // Builds a template whose one variable is a Material, with the value left to the caller so that
  // good and bad references share the same text.
  const auto pawn = [](const std::string& value) {
    return R"({"name": "Pawn", "components": [{"type": "Blackboard", "fields": {"declared": [)"
           R"({"name": "PortraitImage", "type": "Material", "value": )" +
           value + "}]}}]}";
  };
  // Pawn stands before Portrait, so the reference has to work for an entry that comes later in the
  // list. The material finds its shader by the name inside the shader's JSON, not by the entry
  // name "Shader".
  const std::vector<engine::AssetBundleFile::Input> entries = {
      entry("Pawn", "template", pawn(R"({"$asset": "Portrait"})")),
      entry("Portrait", "material", R"({"shader": "Pawn/BlackboardTest"})"),
      entry("Quad", "mesh", R"({"vertices": [[0, 0, 0]]})"),
      entry("Shader", "shader", R"({"name": "Pawn/BlackboardTest"})"),
  };
  engine::Ref<engine::AssetBundle> bundle =
      engine::AssetBundle::LoadFromMemory(engine::AssetBundleFile::Write(entries));
  ASSERT_TRUE(bundle);
  const engine::Ref<engine::GameObject> tmpl = bundle->LoadAsset<engine::GameObject>("Pawn");
  const engine::Ref<engine::Material> portrait = bundle->LoadAsset<engine::Material>("Portrait");
  ASSERT_TRUE(tmpl && portrait);
  const auto* held =
      tmpl->GetComponent<Blackboard>()->GetValue<engine::Ref<engine::Material>>("PortraitImage");
  // Null here would mean that the variable is missing or does not hold a Material handle.
  ASSERT_TRUE(held);
  // Compares handles: the variable must refer to the very material that the bundle hands out, not
  // to an equal one.
  EXPECT_EQ(*held, portrait);
  const engine::Ref<engine::GameObject> copy = engine::Instantiate(*tmpl);
  const auto* copied =
      copy->GetComponent<Blackboard>()->GetValue<engine::Ref<engine::Material>>("PortraitImage");
  ASSERT_TRUE(copied);
  EXPECT_EQ(*copied, portrait) << "a copy shows the same material";

  std::string error;
  // The same text that loaded from the bundle fails here, because a plain Parse has no
  // TemplateAssetScope in which to look the name up.
  EXPECT_FALSE(engine::Template::Parse(pawn(R"({"$asset": "Portrait"})"), "Pawn", &error))
      << "outside a bundle a name is no material";
  EXPECT_NE(error.find("no bundle is being read"), std::string::npos) << error;
  // Read as the bundle reads its templates.
  const engine::TemplateAssetScope scope(
      [&bundle](const std::string& name) { return bundle->LoadAsset(name); });
  struct Bad {
    std::string doc;
    const char* shown;
  };
  // Quad exists but is a mesh, Nowhere does not exist, and two references are one too many. The
  // last row writes out its own document because pawn declares a Material, and this case needs an
  // int, which cannot name an asset.
  for (const Bad& b :
       {Bad{pawn(R"({"$asset": "Quad"})"), "'Quad' is not a Material"},
        Bad{pawn(R"({"$asset": "Nowhere"})"), "no asset 'Nowhere'"},
        Bad{pawn(R"([{"$asset": "Portrait"}, {"$asset": "Portrait"}])"), "one asset, not a list"},
        Bad{R"({"components": [{"type": "Blackboard", "fields": {"declared": [)"
            R"({"name": "Power", "type": "int", "value": {"$asset": "Portrait"}}]}}]})",
            "type int cannot name an asset"}}) {
    SCOPED_TRACE(b.doc);
    error.clear();
    EXPECT_FALSE(engine::Template::Parse(b.doc, "Pawn", &error));
    EXPECT_NE(error.find(b.shown), std::string::npos) << error;
  }
  // The good value parses in the same scope, so the failures above come from their values and not
  // from the scope.
  EXPECT_TRUE(engine::Template::Parse(pawn(R"({"$asset": "Portrait"})"), "Pawn", &error)) << error;
  // Comes last because the scope's lookup loads from this bundle.
  bundle->Unload(true);
}

TEST(BlackboardTest, ProtectedVariablesStayButTakeValues) {
  GraphWorld world;
  Blackboard& bb = NewBoard();
  // The last argument protects the variable; with no value given it starts at the type's default.
  bb.AddVariable("Owner", *ValueTypes::Of<int32_t>(), true);
  EXPECT_THROW(bb.RemoveVariable("Owner"), GraphError);
  // Adding under an existing name would replace the variable, which protection forbids whatever
  // the new type is.
  EXPECT_THROW(bb.AddVariable("Owner", std::string("x")), GraphError);
  // Setting a value keeps the same variable, so protection does not stand in the way.
  EXPECT_TRUE(bb.SetValue("Owner", int32_t{7}));
  EXPECT_EQ(*bb.GetValue<int32_t>("Owner"), 7);
}

TEST(BlackboardTest, ParametersAreConstantOrBound) {
  GraphWorld world;
  Blackboard& bb = NewBoard();
  BBParameter<int32_t> constant(4);
  BBParameter<int32_t> bound;
  bound.BindTo("Power");
  constant.SetBlackboard(&bb);
  bound.SetBlackboard(&bb);

  EXPECT_EQ(constant.value(), 4);
  EXPECT_EQ(constant.ToString(), "4");
  // Reading does not create the variable: value() finds nothing under the name and returns
  // int32_t's default, 0.
  EXPECT_EQ(bound.value(), 0) << "a missing variable reads as the default";
  EXPECT_EQ(bound.ToString(), "$Power");
  // The lookup finds no Power, so SetValue adds it, which raises the board's generation from 0 to
  // 1 and makes the next read look again.
  bound.SetValue(9);
  ASSERT_TRUE(bb.GetVariable<int32_t>("Power")) << "writing adds the missing variable";
  EXPECT_EQ(*bb.GetValue<int32_t>("Power"), 9);
  bb.SetValue("Power", int32_t{11});
  // Setting leaves the generation at 1, so the parameter reads 11 through the pointer it may
  // already have cached.
  EXPECT_EQ(bound.value(), 11);
  bb.AddVariable("Power", std::string("x"));
  // Replacing the variable raises the generation to 2. The new lookup finds a string, As gives
  // null for an int32_t, and the default comes back.
  EXPECT_EQ(bound.value(), 0) << "a variable of another type is not read";
  bb.RemoveVariable("Power");
  // The removal raises the generation to 3. Without that the parameter would still use a pointer
  // to the removed variable.
  EXPECT_EQ(bound.value(), 0);
  bb.AddVariable("Power", int32_t{3});
  // The parameter had cached "not found"; adding the variable raises the generation to 4, so that
  // result is dropped too.
  EXPECT_EQ(bound.value(), 3) << "a variable added again is found again";

  BBParameter<std::string> text(std::string("Flying"));
  EXPECT_EQ(text.ToString(), "Flying");
}

}  // namespace
}  // namespace platform::graph
