#include "engine/render/RenderAssetJson.h"

#include <gtest/gtest.h>

#include <boost/json/parse.hpp>

#include "engine/AssetBundle.h"
#include "engine/AssetBundleFile.h"
#include "engine/KernelTestSupport.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

class RenderAssets : public ::testing::Test, public test::KernelTest {
 protected:
  static AssetBundleFile::Input Entry(std::string name, std::string kind, std::string_view json) {
    return {std::move(name), std::move(kind), AssetBundleFile::Encoding::Json,
            std::vector<uint8_t>(json.begin(), json.end())};
  }
};

TEST_F(RenderAssets, BundlesCarryShadersMaterialsMeshesTexturesAndSprites) {
  const std::vector<AssetBundleFile::Input> entries = {
      Entry("face.shader", "shader",
            R"({"name": "Card/Face", "properties": [{"name": "_Color", "type": "Color", "default": [1, 1, 1, 1]},
                {"name": "_Glow", "type": "Range", "default": 0.25}, {"name": "_MainTex", "type": "Texture"},
                {"name": "_Tint", "type": "Vector"}]})"),
      Entry("face", "material",
            R"({"shader": "Card/Face", "renderQueue": 3000,
                "properties": {"_Color": [1, 0, 0], "_Glow": 0.75, "_Tint": [1, 2, 3, 4]},
                "textureScale": {"_MainTex": [2, 1]}})"),
      Entry("quad", "mesh",
            R"({"vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "uv": [[0, 0], [1, 0], [0, 1]],
                "triangles": [0, 1, 2], "blendShapes": ["Head.Jaw_Open"]})"),
      Entry("atlas", "texture", R"({"width": 64, "height": 32})"),
      Entry("icon", "sprite", R"({"rect": [0, 0, 50, 100], "pivot": [0, 0], "pixelsPerUnit": 50})"),
  };
  auto bundle = AssetBundle::LoadFromMemory(AssetBundleFile::Write(entries));
  ASSERT_TRUE(bundle);
  ASSERT_TRUE(bundle->LoadAsset<Shader>("face.shader"));
  auto material = bundle->LoadAsset<Material>("face");
  ASSERT_TRUE(material);
  EXPECT_EQ(material->name(), "face");
  EXPECT_TRUE(material->HasProperty("_Glow"));
  EXPECT_EQ(material->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(material->GetFloat("_Glow"), 0.75f);
  EXPECT_EQ(material->GetVector("_Tint"), Vector4(1, 2, 3, 4));
  EXPECT_EQ(material->GetTextureScale("_MainTex"), Vector2(2, 1));
  EXPECT_EQ(material->renderQueue(), 3000);

  auto mesh = bundle->LoadAsset<Mesh>("quad");
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->vertexCount(), 3);
  EXPECT_EQ(mesh->triangles().size(), 3u);
  EXPECT_EQ(mesh->GetBlendShapeIndex("Head.Jaw_Open"), 0);
  EXPECT_EQ(mesh->bounds().size(), Vector3(1, 1, 0));

  auto atlas = bundle->LoadAsset<Texture2D>("atlas");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->width(), 64);
  auto icon = bundle->LoadAsset<Sprite>("icon");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->bounds().size(), Vector3(1, 2, 0));
  EXPECT_EQ(icon->texture()->height(), 100);
}

// A material finds the shader its own bundle carries, though the shader
// was never asked for and its entry comes later in the index.
TEST_F(RenderAssets, AMaterialFindsTheShaderOfItsBundle) {
  ASSERT_FALSE(Shader::Find("Bundle/Portrait"));
  const std::vector<AssetBundleFile::Input> entries = {
      Entry("a-portrait", "material", R"({"shader": "Bundle/Portrait", "properties": {"_Glow": 0.5}})"),
      Entry("z-portrait", "shader", R"({"name": "Bundle/Portrait", "properties": [{"name": "_Glow"}]})"),
      Entry("lost", "material", R"({"shader": "Bundle/Elsewhere"})"),
  };
  auto bundle = AssetBundle::LoadFromMemory(AssetBundleFile::Write(entries));
  ASSERT_TRUE(bundle);
  auto material = bundle->LoadAsset<Material>("a-portrait");
  ASSERT_TRUE(material);
  EXPECT_EQ(material->shader(), Shader::Find("Bundle/Portrait"));
  EXPECT_EQ(material->GetFloat("_Glow"), 0.5f);
  EXPECT_EQ(bundle->LoadAsset<Shader>("z-portrait"), material->shader()) << "the bundle's one shader";
  EXPECT_FALSE(bundle->LoadAsset<Material>("lost")) << "a shader no bundle carries is still missing";
  bundle->Unload(true);
}

TEST_F(RenderAssets, BadDocumentsMakeNoAssetAndNameTheMember) {
  Shader::Create("Known", {{"_MainTex", ShaderPropertyType::Texture, {}}, {"_Color", ShaderPropertyType::Color, {}}});
  using Build = Ref<Object> (*)(const boost::json::value&, std::string_view, std::string&);
  using R = detail::RenderAssetJson;
  struct Case {
    Build build;
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {&R::Shader, R"([])", "'(document)' must be an object"},
      {&R::Shader, R"({"properties": [{"type": "Color"}]})", "'properties[0].name' is missing"},
      {&R::Shader, R"({"properties": [{"name": "_A", "type": "Colour"}]})", "'properties[0].type' is not"},
      {&R::Shader, R"({"properties": [{"name": "_A", "default": [1, 2, 3, 4, 5]}]})", "'properties[0].default' must"},
      {&R::Material, R"({})", "'shader' is missing"},
      {&R::Material, R"({"shader": "Unknown"})", "'shader' names no loaded shader"},
      {&R::Material, R"({"shader": "Known", "properties": {"_MainTex": 1}})", "'properties._MainTex' is a texture"},
      {&R::Material, R"({"shader": "Known", "properties": {"_Color": "red"}})", "'properties._Color' must"},
      {&R::Material, R"({"shader": "Known", "textureScale": {"_MainTex": [1]}})", "'textureScale._MainTex' must"},
      {&R::Mesh, R"({"vertices": [[0, 0]]})", "'vertices[0]' must"},
      {&R::Mesh, R"({"vertices": [[0, 0, 0]], "uv": []})", "'uv' must have one entry per vertex"},
      {&R::Mesh, R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, 1]})", "'triangles' a triangle index"},
      {&R::Mesh, R"({"triangles": [1e40]})", "'triangles[0]' must be a vertex index"},
      {&R::Mesh, R"({"blendShapes": ["A", "A"]})", "'blendShapes[1]' must be a new"},
      {&R::Texture, R"({"width": 0, "height": 4})", "'width' and height must be 1..8192"},
      {&R::Texture, R"({"width": 99999999999, "height": 4})", "'width' must be a 32-bit integer"},
      {&R::Sprite, R"({})", "'rect' is missing"},
      {&R::Sprite, R"({"rect": [0, 0, 0, 10]})", "'rect' needs a width and height above 0"},
      {&R::Sprite, R"({"rect": [0, 0, 1, 1], "pixelsPerUnit": 0})", "'pixelsPerUnit' must be above 0"},
      {&R::Sprite, R"({"rect": [0, 0, 1, 1], "texture": {"width": -1, "height": 1}})", "'texture.width' and"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    EXPECT_FALSE(c.build(boost::json::parse(c.json), "entry", error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine
