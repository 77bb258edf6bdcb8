/*
 * Checks both branches of the portrait code on a real renderer: the writes in place at the low
 * level and the copies at the others. The fixture supplies one template, one owner and one full
 * material set. The tests then look at the renderer's shared material, at its property block, and
 * at whether the owner has gained a MaterialUnloader, the sign that a copy was made.
 */
#include "battle/board/PortraitMaterials.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/board/MaterialUnloader.h"
#include "battle/link/HubTestSupport.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Corvane {
namespace {

using Level = CardMaterialSets::Level;

// A portrait renderer showing its template's material, and a card's set whose
// pawn material places its base texture and whose opaque base carries the
// art.
class PortraitMaterialsTest : public ::testing::Test {
 protected:
  PortraitMaterialsTest() {
    auto shader = engine::Shader::Create("Portrait", {});
    templateMaterial = engine::Material::Create(shader);
    templateMaterial->SetName("Template");
    portrait = engine::GameObject::Create("Portrait")->AddComponent<engine::MeshRenderer>();
    portrait->SetSharedMaterial(templateMaterial);
    owner = engine::GameObject::Create("Proxy");
    art = engine::Texture2D::Create(4, 4);
    set = std::make_shared<MaterialSet>();
    set->Pawn = engine::Material::Create(shader);
    set->Pawn->SetName("Pawn");
    // Offset (0.25, 0.5) and scale (0.5, 0.75) differ from each other and between their axes, so a
    // mix-up of the two would fail the checks.
    set->Pawn->SetTextureOffset("_Base", {0.25f, 0.5f});
    set->Pawn->SetTextureScale("_Base", {0.5f, 0.75f});
    set->OpaqueBase = engine::Material::Create(shader);
    set->OpaqueBase->SetName("Opaque");
    set->OpaqueBase->SetTexture("_Base", art);
  }
  // Reads the flag back from the renderer's block, because the foil switch is set there and not on
  // the material.
  float Foils() const {
    engine::MaterialPropertyBlock block;
    portrait->GetPropertyBlock(block);
    return block.GetFloat("_EnableFoils");
  }

  ::Corvane::Test::HubWorld w;
  engine::Ref<engine::Material> templateMaterial;
  engine::Ref<engine::MeshRenderer> portrait;
  engine::Ref<engine::GameObject> owner;
  engine::Ref<engine::Texture2D> art;
  std::shared_ptr<MaterialSet> set;
};

TEST_F(PortraitMaterialsTest, LowQualityPlacesTheArtOnTheRenderersOwnMaterialAndSwitchesTheFoilByBlock) {
  // True comes first, so the second pass has to bring the flag from 1 back to 0 on the same
  // renderer.
  for (const bool foil : {true, false}) {
    SCOPED_TRACE(foil);
    SetPawnPortraitMaterial(*portrait, owner.get(), set, foil, Level::LowQuality);
    // By now this is the renderer's own instance: it carries the art while the template still has
    // no main texture.
    const engine::Ref<engine::Material> shown = portrait->sharedMaterial();
    ASSERT_TRUE(shown);
    EXPECT_NE(shown, set->Pawn) << "no copy of the pawn material";
    EXPECT_NE(shown->name(), "Pawn");
    EXPECT_EQ(shown->mainTexture().get(), art.get());
    EXPECT_EQ(shown->GetTextureOffset("_MainTex"), (engine::Vector2{0.25f, 0.5f}));
    EXPECT_EQ(shown->GetTextureScale("_MainTex"), (engine::Vector2{0.5f, 0.75f}));
    EXPECT_EQ(Foils(), foil ? 1.0f : 0.0f);
    EXPECT_FALSE(templateMaterial->mainTexture()) << "the template's asset stays as it was";
  }
  EXPECT_FALSE(owner->GetComponent<MaterialUnloader>()) << "nothing was copied to unload";
}

TEST_F(PortraitMaterialsTest, OtherLevelsShowAnUnloadedCopyOfThePawnMaterialOrItsOpaqueBase) {
  struct Case {
    const char* what;
    Level quality;
    bool withPawn, withOpaque;
    const char* shown;  // the name of the material shown
  };
  const Case cases[] = {
      {"standard: the pawn material", Level::StandardQuality, true, true, "Pawn"},
      {"very high", Level::VeryHighQuality, true, true, "Pawn"},
      {"no detector", Level::Invalid, true, true, "Pawn"},
      {"without a pawn material: the opaque base", Level::HighQuality, false, true, "Opaque"},
      {"neither: the template stays", Level::HighQuality, false, false, "Template"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this reset the last row would still show the "Opaque" copy of the row before it.
    portrait->SetSharedMaterial(templateMaterial);
    auto sets = std::make_shared<MaterialSet>();
    if (c.withPawn) sets->Pawn = set->Pawn;
    if (c.withOpaque) sets->OpaqueBase = set->OpaqueBase;
    // A new owner for each row, since an unloader added by an earlier row would stay on a shared
    // one.
    engine::Ref<engine::GameObject> unloadWith = engine::GameObject::Create("Proxy");
    SetPawnPortraitMaterial(*portrait, unloadWith.get(), sets, true, c.quality);
    const engine::Ref<engine::Material> shown = portrait->sharedMaterial();
    ASSERT_TRUE(shown);
    // A copy keeps its source's name, so the name tells which material was taken and the next
    // check tells the copy from its source.
    EXPECT_EQ(shown->name(), c.shown);
    EXPECT_NE(shown, sets->Pawn) << "a copy, never the card's asset";
    EXPECT_FALSE(portrait->HasPropertyBlock());
    EXPECT_EQ(static_cast<bool>(unloadWith->GetComponent<MaterialUnloader>()), c.withPawn || c.withOpaque);
  }
  // The loop's last row left the template showing, and a null set returns before the level is
  // looked at.
  SetPawnPortraitMaterial(*portrait, owner.get(), nullptr, true, Level::LowQuality);  // no set: nothing
  EXPECT_EQ(portrait->sharedMaterial()->name(), "Template");
}

}  // namespace
}  // namespace Corvane
