/*
 * Runs the bench pawn's coroutine on a test stage: each case builds an object and a source
 * blackboard, starts Initialize, advances frames and then reads what is shown. The last test
 * covers the material unloader on which the portrait copy depends.
 */
#include "battle/board/PawnOnTheBench.h"

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "battle/board/BoardTestSupport.h"
#include "battle/board/Glow.h"
#include "battle/board/MaterialUnloader.h"
#include "cards/view/CardDesignProperties.h"
#include "cards/view/CardMaterialSets.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/TextGraphic.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {

// No portrait or colour renderers are set, so Initialize skips those steps and only stats and glow
// are checked.
TEST(PawnOnTheBenchTest, ShowsTheCardsBaseStatsPlusBuffsAndGlowsOnlyOnTheLocalSide) {
  Corvane::Test::Stage stage;
  Corvane::Test::OneCardPools pools;
  struct Case {
    bool local;
    Glow::GlowState glow;
  };
  for (const Case& c : {Case{true, Glow::GlowState::Usable}, Case{false, Glow::GlowState::None}}) {
    SCOPED_TRACE(c.local ? "local" : "opponent");
    engine::Ref<engine::GameObject> o = engine::GameObject::Create("Bench");
    engine::Ref<PawnOnTheBench> bench = o->AddComponent<PawnOnTheBench>();
    bench->PowerTextMesh = engine::GameObject::Create("Power")->AddComponent<engine::MeshText>();
    bench->HealthTextMesh = engine::GameObject::Create("Health")->AddComponent<engine::MeshText>();
    engine::Ref<Glow> glow = o->AddComponent<Glow>();
    glow->_usable = engine::GameObject::Create("Usable")->AddComponent<engine::MeshRenderer>();
    glow->_selected = engine::GameObject::Create("Selected")->AddComponent<engine::MeshRenderer>();
    // Starting from the selected glow makes both outcomes real changes; otherwise None on the
    // opponent's side could pass without DisableGlow having run.
    glow->GlowSelected();
    engine::Ref<platform::graph::Blackboard> source =
        engine::GameObject::Create("Source")->AddComponent<platform::graph::Blackboard>();
    source->AddVariable("CardID", std::string("ember-whelp"));
    EXPECT_FALSE(bench->Initialized());
    bench->StartCoroutine(bench->Initialize(source, c.local));
    // The stats and glow are set after the routine's wait for the card, so frames must pass before
    // they can be read.
    stage.Frames(2);
    EXPECT_TRUE(bench->Initialized());
    // The buffs are 1 health and 3 power on a card with base power 2 and base health 5, giving 5
    // and 6. Swapped arguments would show 3 and 8.
    bench->UpdateText(1, 3);
    EXPECT_EQ(bench->PowerTextMesh->text(), "5");
    EXPECT_EQ(bench->HealthTextMesh->text(), "6");
    EXPECT_EQ(glow->State(), c.glow);
  }
}

TEST(PawnOnTheBenchTest, TakesTheCardsPawnPortraitAndTheSourcesColourAndFoil) {
  Corvane::Test::Stage stage;
  Corvane::Test::OneCardPools pools;
  auto sets = std::make_shared<CardMaterialSets>();
  // Only the base set is supplied, and the Foil case is expected to take its pawn art as well.
  sets->BaseSet = std::make_shared<MaterialSet>();
  sets->BaseSet->Pawn = engine::Material::Create(engine::Shader::Create("PawnArt", {}));
  pools.materials = sets;
  struct Case {
    const char* variant;
    float foil;
  };
  for (const Case& c : {Case{"Foil", 1.0f}, Case{"Base", 0.0f}}) {
    SCOPED_TRACE(c.variant);
    engine::Ref<engine::GameObject> o = engine::GameObject::Create("Bench");
    engine::Ref<PawnOnTheBench> bench = o->AddComponent<PawnOnTheBench>();
    bench->PortraitImage = engine::GameObject::Create("Portrait")->AddComponent<engine::MeshRenderer>();
    // At least one colour renderer is needed: with an empty list Initialize skips the look, and no
    // foil toggle would reach a property block.
    bench->_colorRenderers = {engine::GameObject::Create("Body")->AddComponent<engine::MeshRenderer>()};
    engine::Ref<platform::graph::Blackboard> source =
        engine::GameObject::Create("Source")->AddComponent<platform::graph::Blackboard>();
    source->AddVariable("CardID", std::string("ember-whelp"));
    source->AddVariable("VariantId", std::string(c.variant));
    bench->StartCoroutine(bench->Initialize(source, true));
    stage.Frames(2);
    engine::Ref<engine::Material> shown = bench->PortraitImage->sharedMaterial();
    ASSERT_TRUE(shown);
    EXPECT_FALSE(shown == sets->BaseSet->Pawn) << "a copy, unloaded with the preview";
    // The same shader shows that the copy was made from the set's pawn material.
    EXPECT_EQ(shown->shader(), sets->BaseSet->Pawn->shader());
    engine::MaterialPropertyBlock block;
    // The foil value is read on the body, not the portrait: it travels from VariantId through the
    // look proxy into this renderer's block.
    bench->_colorRenderers[0]->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat(CardDesignProperties::ids().foilToggle), c.foil);
  }
}

TEST(MaterialUnloaderTest, MaterialsMadeForAnObjectGoWithIt) {
  Corvane::Test::Stage stage;
  engine::Ref<engine::GameObject> o = engine::GameObject::Create("Pawn");
  engine::Ref<engine::Material> a = engine::Material::Create(engine::Shader::Create("A", {}));
  engine::Ref<engine::Material> b = engine::Material::Create(engine::Shader::Create("B", {}));
  MaterialUnloader::UnloadMaterials({a}, *o);
  // A second call for the same object must join the existing unloader and keep the first material
  // registered.
  MaterialUnloader::UnloadMaterials({b}, *o);
  EXPECT_EQ(o->GetComponents<MaterialUnloader>().size(), 1u) << "one unloader per object";
  stage.Frame();
  // Both materials must outlast a frame while their owner lives.
  EXPECT_TRUE(a && b);
  engine::Object::Destroy(engine::Ref<engine::Object>(o.get()));
  stage.Frames(2);
  // The test still holds both references, so they read as false only because the materials
  // themselves were destroyed with the owner.
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
}

}  // namespace
}  // namespace Corvane
