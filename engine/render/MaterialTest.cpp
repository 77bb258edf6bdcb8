/*
 * Tests how materials, renderers and property blocks decide which value a shader property has. A
 * read on a renderer looks at the block for the slot, then at the material, then at the shader's
 * default, and the tests give these layers different numbers so that a wrong source shows up. They
 * also cover when a renderer makes its own copy of a shared material and what an instantiated
 * object shares with its template.
 */
#include "engine/render/Material.h"

#include <gtest/gtest.h>

#include "engine/Instantiate.h"
#include "engine/KernelTestSupport.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

// The shared material sets _Glow to 0.5 while the shader's default is 0.25, so a test can tell
// which of the two a read came from. _Color is left unset and therefore reads as the default
// white.
class Materials : public ::testing::Test, public test::KernelTest {
 protected:
  Materials() {
    shader_ = Shader::Create("Card/Face", {{"_Color", ShaderPropertyType::Color, {1, 1, 1, 1}},
                                           {"_MainTex", ShaderPropertyType::Texture, {}},
                                           {"_Glow", ShaderPropertyType::Range, {0.25f, 0, 0, 0}},
                                           {"_Tint", ShaderPropertyType::Vector, {}}});
    shared_ = Material::Create(shader_);
    shared_->SetName("Face");
    shared_->SetFloat("_Glow", 0.5f);
  }
  // Every slot gets the same shared_ handle, so a difference between slots or renderers can only
  // come from what the test does afterwards.
  Ref<MeshRenderer> NewRenderer(const char* name, int slots = 1) {
    auto r = GameObject::Create(name)->AddComponent<MeshRenderer>();
    r->SetSharedMaterials(std::vector<Ref<Material>>(static_cast<size_t>(slots), shared_));
    return r;
  }
  Ref<Shader> shader_;
  Ref<Material> shared_;
};

TEST_F(Materials, MaterialMakesOneInstanceCopyOnFirstAccessAndLeavesTheSharedOneAlone) {
  auto a = NewRenderer("a");
  auto b = NewRenderer("b");
  Ref<Material> instance = a->material();
  ASSERT_TRUE(instance);
  EXPECT_FALSE(instance == shared_);
  EXPECT_EQ(instance->name(), "Face (Instance)");
  EXPECT_TRUE(a->material() == instance) << "later accesses return the same copy";
  EXPECT_TRUE(a->sharedMaterial() == instance) << "the copy takes the slot";
  EXPECT_EQ(instance->GetFloat("_Glow"), 0.5f) << "the copy starts with the asset's values";

  // Changing the copy must reach renderer a alone; the asset and renderer b, which still uses it,
  // keep 0.5.
  instance->SetFloat("_Glow", 1.0f);
  EXPECT_EQ(shared_->GetFloat("_Glow"), 0.5f);
  EXPECT_TRUE(b->sharedMaterial() == shared_);
  EXPECT_EQ(b->ResolvedFloat("_Glow"), 0.5f);
  EXPECT_EQ(a->ResolvedFloat("_Glow"), 1.0f);

  // A new shared material assigned later gets its own copy on next access.
  auto other = Material::Create(shader_);
  a->SetSharedMaterial(other);
  EXPECT_FALSE(a->material() == instance);
  EXPECT_FALSE(a->material() == other);

  // Every slot gets its copy through materials(); a copy is not copied twice.
  auto multi = NewRenderer("multi", 2);
  // Both slots hold the same asset, yet each must get a separate copy, so that changing one slot
  // leaves the other as it was.
  const auto all = multi->materials();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_FALSE(all[0] == shared_);
  EXPECT_FALSE(all[1] == shared_);
  EXPECT_FALSE(all[0] == all[1]);
  EXPECT_TRUE(multi->material() == all[0]);

  // Destroying a material makes every handle to it absent.
  Destroy(instance);
  // The handle is checked only after a frame has run, so this test makes no promise about its
  // state straight after Destroy.
  Frame();
  EXPECT_FALSE(instance);
}

TEST_F(Materials, PropertyBlocksOverrideForTheirRendererAndSlotOnly) {
  auto a = NewRenderer("a", 2);
  auto b = NewRenderer("b", 2);
  MaterialPropertyBlock block;
  a->GetPropertyBlock(block);
  // A renderer with no block yields an empty one, so the read step of read, change, write back
  // needs no check beforehand.
  EXPECT_TRUE(block.isEmpty());
  block.SetFloat("_Glow", 0.9f);
  block.SetColor("_Color", Color::red());
  a->SetPropertyBlock(block);

  // This block is kept for slot 1 alone. It sets _Glow but no colour, which the second case below
  // depends on.
  MaterialPropertyBlock slot1;
  a->GetPropertyBlock(slot1, 1);
  slot1.SetFloat("_Glow", 0.1f);
  a->SetPropertyBlock(slot1, 1);

  struct Case {
    const char* what;
    Ref<MeshRenderer> renderer;
    int32_t slot;
    float glow;
    Color color;
  };
  // The second case shows that blocks are not merged. The block of slot 1 has no _Color, so the
  // read passes over the renderer-wide red and goes to the material, which has none either and
  // gives the shader's default white.
  const Case cases[] = {
      {"renderer-wide block", a, 0, 0.9f, Color::red()},
      {"the slot's block replaces the renderer's there", a, 1, 0.1f, Color::white()},
      {"another renderer", b, 0, 0.5f, Color::white()},
      {"another renderer, slot 1", b, 1, 0.5f, Color::white()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.renderer->ResolvedFloat("_Glow", c.slot), c.glow);
    EXPECT_EQ(c.renderer->ResolvedColor("_Color", c.slot), c.color);
  }
  EXPECT_EQ(shared_->GetFloat("_Glow"), 0.5f) << "the material is untouched";
  EXPECT_TRUE(a->sharedMaterial() == shared_) << "a block makes no instance";

  // Read, modify, write back: earlier values stay and add up.
  MaterialPropertyBlock again;
  a->GetPropertyBlock(again);
  // Only _Tint is added here; _Glow still reads 0.9 afterwards because the block was filled from
  // the renderer before it was written back.
  again.SetVector("_Tint", {1, 2, 3, 4});
  a->SetPropertyBlock(again);
  EXPECT_EQ(a->ResolvedFloat("_Glow"), 0.9f);
  EXPECT_EQ(a->ResolvedVector("_Tint"), Vector4(1, 2, 3, 4));

  // Writing an empty block removes the override. With both gone, slot 1 reads the material's 0.5
  // again, neither its own 0.1 nor the renderer-wide 0.9.
  a->SetPropertyBlock(MaterialPropertyBlock());
  a->SetPropertyBlock(MaterialPropertyBlock(), 1);
  EXPECT_FALSE(a->HasPropertyBlock());
  EXPECT_EQ(a->ResolvedFloat("_Glow", 1), 0.5f);
}

TEST_F(Materials, HasPropertyIsTrueOnlyForPropertiesTheShaderDeclares) {
  auto plain = Shader::Create("Plain", {{"_MainTex", ShaderPropertyType::Texture, {}}});
  auto noShader = Material::Create(Ref<Shader>());
  auto m = Material::Create(shader_);
  // Setting a value must not make a property count as declared, so HasProperty stays false for
  // this name although the value can be read back.
  m->SetFloat("_NotDeclared", 3.0f);
  struct Case {
    Ref<Material> material;
    const char* property;
    bool has;
  };
  // Names are case-sensitive, so _color does not match _Color, and a material without a shader has
  // no properties, not even _MainTex.
  const Case cases[] = {
      {m, "_Color", true},        {m, "_MainTex", true},   {m, "_Glow", true},
      {m, "_NotDeclared", false}, {m, "_color", false},    {m, "", false},
      {Material::Create(plain), "_Color", false},          {Material::Create(plain), "_MainTex", true},
      {noShader, "_MainTex", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.property);
    EXPECT_EQ(c.material->HasProperty(c.property), c.has);
    EXPECT_EQ(c.material->HasProperty(Shader::PropertyToID(c.property)), c.has);
  }
  EXPECT_EQ(m->GetFloat("_NotDeclared"), 3.0f) << "a value of another name is still kept";
}

TEST_F(Materials, UnsetPropertiesReadTheShaderDefaultsAndValuesKeepTheirKind) {
  auto m = Material::Create(shader_);
  EXPECT_EQ(m->color(), Color::white());
  // The default is declared as four floats, and a float read takes the first of them, 0.25.
  EXPECT_EQ(m->GetFloat("_Glow"), 0.25f);
  EXPECT_FALSE(m->mainTexture());
  m->SetInt("_Glow", 3);
  EXPECT_EQ(m->GetFloat("_Glow"), 3.0f);
  // The fraction is cut off toward zero, so -2.75 reads as -2 where rounding down would give -3.
  m->SetFloat("_Glow", -2.75f);
  EXPECT_EQ(m->GetInt("_Glow"), -2);
  m->SetFloat("_Glow", 1e30f);
  EXPECT_EQ(m->GetInt("_Glow"), 0) << "out of the int range reads 0";
  auto tex = Texture2D::Create(4, 4);
  m->SetMainTexture(tex);
  EXPECT_TRUE(m->mainTexture() == tex);
  EXPECT_EQ(m->GetTextureScale("_MainTex"), Vector2(1, 1));
  // Offset first, then scale: both reads below pass only if each setter keeps the half that the
  // other one wrote.
  m->SetTextureOffset("_MainTex", {0.5f, 0.25f});
  m->SetTextureScale("_MainTex", {2, 3});
  EXPECT_EQ(m->GetTextureOffset("_MainTex"), Vector2(0.5f, 0.25f));
  EXPECT_EQ(m->GetTextureScale("_MainTex"), Vector2(2, 3));

  auto copy = Material::Create(*m);
  // The copy has its own values, so the source must still read white after this.
  copy->SetColor(Color::blue());
  EXPECT_EQ(m->color(), Color::white());
  EXPECT_EQ(copy->GetTextureScale("_MainTex"), Vector2(2, 3));
  EXPECT_TRUE(Shader::Find("Card/Face") == shader_);
  EXPECT_FALSE(Shader::Find("Nope"));
  EXPECT_EQ(Shader::IDToName(Shader::PropertyToID("_Glow")), "_Glow");
}

TEST_F(Materials, CopiesOfATemplateShareItsMaterialsButNotItsInstanceCopies) {
  auto original = NewRenderer("template");
  original->SetEnabled(false);
  original->SetSortingOrder(7);
  auto made = Instantiate(original->gameObject())->GetComponent<MeshRenderer>();
  ASSERT_TRUE(made);
  // This has to come before the call to material(), which would put a new copy into the slot in
  // place of the shared asset.
  EXPECT_TRUE(made->sharedMaterial() == shared_);
  EXPECT_FALSE(made->enabled());
  EXPECT_EQ(made->sortingOrder(), 7);
  // Each renderer makes its own copy of the shared asset, so changing the material of one does not
  // show on the other.
  EXPECT_FALSE(made->material() == original->material());
}

}  // namespace
}  // namespace engine
