/*
 * Tests the JSON asset builders in two ways. The first tests write whole bundles in memory and
 * load assets by name, which takes in kind registration, parsing and the links between entries of
 * one bundle. The last calls the builders directly with small faulty documents and compares the
 * reasons they give. Expected values follow from the JSON beside them, so a change to one usually
 * needs a change to the other.
 */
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
  // Packs JSON text as the raw bytes of a bundle entry marked as JSON, so the tests state
  // documents as literals and the bundle does the parsing.
  static AssetBundleFile::Input Entry(std::string name, std::string kind, std::string_view json) {
    return {std::move(name), std::move(kind), AssetBundleFile::Encoding::Json,
            std::vector<uint8_t>(json.begin(), json.end())};
  }
};

// Loads one entry of each kind from a single bundle and checks that the members arrive in the
// finished assets. The material is called "face" after its entry, while it finds its shader by the
// document's name, "Card/Face", and not by the entry's "face.shader".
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
  // The document gives three numbers, [1, 0, 0]; alpha 1 is filled in because the shader declares
  // _Color a colour. _Tint is declared a vector and keeps its four numbers as they are.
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
  // The corners (0,0,0), (1,0,0) and (0,1,0) span one unit in x and y and none in z.
  EXPECT_EQ(mesh->bounds().size(), Vector3(1, 1, 0));

  auto atlas = bundle->LoadAsset<Texture2D>("atlas");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->width(), 64);
  auto icon = bundle->LoadAsset<Sprite>("icon");
  ASSERT_TRUE(icon);
  // 50 by 100 pixels at 50 pixels per unit make 1 by 2 units.
  EXPECT_EQ(icon->bounds().size(), Vector3(1, 2, 0));
  // The entry names neither a sheet nor a texture size, so the sprite's own texture takes its
  // height from the rect: 0 + 100.
  EXPECT_EQ(icon->texture()->height(), 100);
}

// A material finds the shader its own bundle carries, though the shader
// was never asked for and its entry comes later in the index.
TEST_F(RenderAssets, AMaterialFindsTheShaderOfItsBundle) {
  // Makes sure the shader is not loaded beforehand; otherwise the material could find it without
  // the bundle's help and the test would prove nothing.
  ASSERT_FALSE(Shader::Find("Bundle/Portrait"));
  const std::vector<AssetBundleFile::Input> entries = {
      Entry("a-portrait", "material", R"({"shader": "Bundle/Portrait", "properties": {"_Glow": 0.5}})"),
      Entry("z-portrait", "shader", R"({"name": "Bundle/Portrait", "properties": [{"name": "_Glow"}]})"),
      Entry("lost", "material", R"({"shader": "Bundle/Elsewhere"})"),
  };
  auto bundle = AssetBundle::LoadFromMemory(AssetBundleFile::Write(entries));
  ASSERT_TRUE(bundle);
  // The material is asked for first on purpose. Its shader has to be loaded on the way, or the
  // builder would refuse it with "names no loaded shader".
  auto material = bundle->LoadAsset<Material>("a-portrait");
  ASSERT_TRUE(material);
  EXPECT_EQ(material->shader(), Shader::Find("Bundle/Portrait"));
  EXPECT_EQ(material->GetFloat("_Glow"), 0.5f);
  // Asking for the shader afterwards must give the object the material already uses, not a second
  // one of the same name.
  EXPECT_EQ(bundle->LoadAsset<Shader>("z-portrait"), material->shader()) << "the bundle's one shader";
  EXPECT_FALSE(bundle->LoadAsset<Material>("lost")) << "a shader no bundle carries is still missing";
  bundle->Unload(true);
}

// A sheet's regions are painted in its pixels, and a sprite of the same
// bundle shows a region of it: the picture is the sheet's, not a blank of
// its own. A sheet the bundle lacks, a region beyond the sheet or a sheet
// that is no texture leaves the sprite out, with the reason logged.
TEST_F(RenderAssets, ASpriteShowsARegionOfASheetOfItsBundle) {
  // The sheet is named to sort last, so the sprites refer to an entry that comes after them. The
  // first two take the lower and upper half of the 8 by 8 sheet, and the next four each fail for a
  // reason of their own.
  const std::vector<AssetBundleFile::Input> entries = {
      Entry("a-on", "sprite", R"({"rect": [0, 0, 8, 4], "sheet": {"$asset": "z-buttons"}})"),
      Entry("b-off", "sprite", R"({"rect": [0, 4, 8, 4], "sheet": {"$asset": "z-buttons"}})"),
      Entry("c-beyond", "sprite", R"({"rect": [4, 4, 8, 4], "sheet": {"$asset": "z-buttons"}})"),
      Entry("d-lost", "sprite", R"({"rect": [0, 0, 1, 1], "sheet": {"$asset": "nowhere"}})"),
      Entry("e-itself", "sprite", R"({"rect": [0, 0, 1, 1], "sheet": {"$asset": "e-itself"}})"),
      Entry("f-not-a-texture", "sprite", R"({"rect": [0, 0, 1, 1], "sheet": {"$asset": "a-on"}})"),
      Entry("z-buttons", "texture",
            R"({"width": 8, "height": 8, "regions": [{"rect": [0, 0, 8, 8], "color": [0.2, 0.2, 0.2]},
                {"rect": [0, 0, 8, 4], "color": [1, 0.75, 0, 1]}, {"rect": [2, 1, 1, 1], "color": [0, 0, 1, 0.5]}]})"),
  };
  auto bundle = AssetBundle::LoadFromMemory(AssetBundleFile::Write(entries));
  ASSERT_TRUE(bundle);
  auto on = bundle->LoadAsset<Sprite>("a-on");
  auto off = bundle->LoadAsset<Sprite>("b-off");
  ASSERT_TRUE(on && off);
  auto sheet = bundle->LoadAsset<Texture2D>("z-buttons");
  EXPECT_EQ(on->texture(), sheet) << "the sheet, not a texture of its own";
  EXPECT_EQ(off->texture(), sheet);
  EXPECT_EQ(off->rect().y, 4.0f);
  // Pixel (0, 0) lies in the first two regions and shows the second. Pixel (2, 1) is the single
  // pixel of the third, whose alpha is stored as given, not blended. Pixel (7, 7) lies in the
  // first alone, whose colour has no alpha and so gets 1.
  EXPECT_EQ(sheet->GetPixel(0, 0), Color(1, 0.75f, 0, 1)) << "later regions over earlier ones";
  EXPECT_EQ(sheet->GetPixel(2, 1), Color(0, 0, 1, 0.5f));
  EXPECT_EQ(sheet->GetPixel(7, 7), Color(0.2f, 0.2f, 0.2f, 1));
  EXPECT_EQ(on->name(), "a-on");
  // The first rect ends at x 4 + 8 = 12, beyond the sheet's 8. The second names no entry, the
  // third names the sprite being built, and the last names a sprite where a texture is needed.
  for (const char* name : {"c-beyond", "d-lost", "e-itself", "f-not-a-texture"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(bundle->LoadAsset<Sprite>(name));
  }
  bundle->Unload(true);
}

TEST_F(RenderAssets, BadDocumentsMakeNoAssetAndNameTheMember) {
  // Declares a texture and a colour property so that the material cases get past the shader lookup
  // and fail at the member they are about.
  Shader::Create("Known", {{"_MainTex", ShaderPropertyType::Texture, {}}, {"_Color", ShaderPropertyType::Color, {}}});
  using Build = Ref<Object> (*)(const boost::json::value&, std::string_view, std::string&);
  using R = detail::RenderAssetJson;
  // One faulty document, the builder to give it to, and a part of the message expected back. A
  // part is enough, so the end of a message can change without breaking the case.
  struct Case {
    Build build;
    const char* json;
    const char* error;
  };
  // Each document is wrong in one respect, since a builder reports just the first fault it meets.
  // Some sit right at a limit: five numbers where four are allowed, index 1 with a single vertex,
  // and a rect ending at 2 + 4 = 6 in an image of 4. A fault in the document itself is reported
  // under the path '(document)'.
  const Case cases[] = {
      {&R::Shader, R"([])", "'(document)' must be an object"},
      {&R::Shader, R"({"properties": [{"type": "Color"}]})", "'properties[0].name' is missing"},
      {&R::Shader, R"({"properties": [{"name": "_A", "type": "Colour"}]})", "'properties[0].type' is not"},
      {&R::Shader, R"({"properties": [{"name": "_A", "default": [1, 2, 3, 4, 5]}]})",
       "'properties[0].default' must"},
      {&R::Material, R"({})", "'shader' is missing"},
      {&R::Material, R"({"shader": "Unknown"})", "'shader' names no loaded shader"},
      {&R::Material, R"({"shader": "Known", "properties": {"_MainTex": 1}})",
       "'properties._MainTex' is a texture"},
      {&R::Material, R"({"shader": "Known", "properties": {"_Color": "red"}})", "'properties._Color' must"},
      {&R::Material, R"({"shader": "Known", "textureScale": {"_MainTex": [1]}})",
       "'textureScale._MainTex' must"},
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
      {&R::Texture, R"({"width": 4, "height": 4, "regions": {}})", "'regions' must be a list"},
      {&R::Texture, R"({"width": 4, "height": 4, "regions": [{"rect": [2, 2, 4, 4], "color": [1, 0, 0]}]})",
       "'regions[0].rect' must lie within the 4 by 4 image"},
      {&R::Texture, R"({"width": 4, "height": 4, "regions": [{"rect": [0, 0, 1.5, 1], "color": [1, 0, 0]}]})",
       "'regions[0].rect' must be whole pixels"},
      {&R::Texture, R"({"width": 4, "height": 4, "regions": [{"rect": [0, 0, 1, 1]}]})",
       "'regions[0].color' is missing"},
      {&R::Texture, R"({"width": 4, "height": 4, "regions": [{"rect": [0, 0, 1, 1], "color": [2, 0, 0]}]})",
       "'regions[0].color' must hold values in 0..1"},
      {&R::Sprite, R"({"rect": [0, 0, 1, 1], "sheet": "Buttons"})", "'sheet' must be {\"$asset\""},
      {&R::Sprite, R"({"rect": [0, 0, 1, 1], "sheet": {"$asset": "Buttons"}})",
       "'sheet' names no texture of the bundle"},
      {&R::Sprite,
       R"({"rect": [0, 0, 1, 1], "sheet": {"$asset": "Buttons"}, "texture": {"width": 1, "height": 1}})",
       "'sheet' and 'texture' cannot both be given"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Declared inside the loop so that each case starts with an empty error. The builders take
    // text already there for a malformed optional list.
    std::string error;
    // No bundle is being loaded here, so the case with a well-formed sheet reference has nowhere
    // to look and ends in "names no texture of the bundle".
    EXPECT_FALSE(c.build(boost::json::parse(c.json), "entry", error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine
