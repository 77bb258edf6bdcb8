// Preview names by mode, variant and quality level; the count badge and the
// warning look.
#include "cards/view/CardPreview.h"

#include <gtest/gtest.h>

#include "cards/view/CardViewTestSupport.h"
#include "cards/view/InspectViewDialog.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"

namespace Corvane {
namespace {

using Mode = CardPreview::Mode;
using L = QualitySettingsDetector::QualitySettingLevel;

// Passes the level in directly instead of calling PreviewName, so the cases need no quality
// detector.
TEST(CardPreviewTest, NamesFollowModeVariantAndTheLowQualityLevel) {
  struct Case {
    Mode mode;
    std::string variant;
    L quality;
    std::string name;
  };
  // The last three rows mark the limits of the low form: an icon with a variant takes it at
  // LowQuality, a list card without one does not, and VeryLowQuality leaves the name in full.
  const Case cases[] = {
      {Mode::List, "Foil", L::HighQuality, "abcListFoil"},
      {Mode::Icon, "Foil", L::HighQuality, "abcFoil"},
      {Mode::List, "", L::HighQuality, "abcList"},
      {Mode::Icon, "", L::HighQuality, "abc"},
      {Mode::List, "Foil", L::LowQuality, "abcListLowFoil"},
      {Mode::Icon, "Foil", L::LowQuality, "abcIconLowFoil"},
      {Mode::List, "", L::LowQuality, "abcList"},
      {Mode::List, "Foil", L::VeryLowQuality, "abcListFoil"},
  };
  for (const auto& c : cases) {
    // Names the failing row, since all of them share one expectation.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CardPreview::GetAddressableName("abc", c.variant,
                                              CardPreview::ResolveMode(c.mode, c.variant, c.quality)),
              c.name);
  }
}

TEST(CardPreviewTest, CountBadgeAndWarningRestoreTheAuthoredMaterials) {
  Corvane::Test::CardViewWorld world;
  auto g = engine::GameObject::Create("Preview");
  auto preview = g->AddComponent<CardPreview>();
  preview->CountGroup = engine::Ref<engine::Transform>(&engine::GameObject::Create("Count")->transform());
  preview->CountText = Corvane::Test::Child<engine::UiMeshText>(*g, "CountText");
  struct Count {
    int32_t count;
    bool force, shown;
    std::string text;
  };
  // A single copy shows its badge only when forced, and the text follows the count even while the
  // badge is hidden.
  for (const Count& c : {Count{1, false, false, "x1"}, Count{1, true, true, "x1"},
                         Count{3, false, true, "x3"}, Count{0, false, false, "x0"}}) {
    preview->SetCount(c.count, c.force);
    EXPECT_EQ(preview->CountGroup->gameObject().activeSelf(), c.shown) << c.count;
    EXPECT_EQ(preview->CountText->text(), c.text);
  }

  auto portrait = Corvane::Test::Child<engine::Image>(*g, "Portrait");
  auto authored = engine::Material::Create(engine::Shader::Find("UI/Portrait"));
  authored->SetName("Portrait");
  portrait->SetMaterial(authored);
  preview->Portrait = portrait;
  // This first call also makes the preview remember the authored material, which the later
  // switches depend on.
  preview->SetWarning(false);
  EXPECT_EQ(portrait->material(), authored) << "a first 'off' leaves the preview as authored";
  preview->SetWarning(true);
  // Held so that the second warning can be compared with the first by identity, not just by look.
  auto copy = portrait->material();
  EXPECT_NE(copy, authored);
  EXPECT_EQ(copy->name(), "Portrait (instance)");
  preview->SetWarning(false);
  EXPECT_EQ(portrait->material(), authored);
  preview->SetWarning(true);
  EXPECT_EQ(portrait->material(), copy) << "one copy at most";
}

// A store offer's portrait: the template's portrait (a copy of its
// material) and mana cost; its inspect opens only once loaded.
TEST(CardPreviewTest, PortraitPreviewShowsTheTemplatesArtAndCostThenInspects) {
  Corvane::Test::CardViewWorld world;
  Corvane::Test::FakeCardPools pools;
  // The delay opens a span in which the preview is active but its card has not arrived.
  pools.delayFrames = 3;
  Corvane::Test::CardSpec spec;
  spec.id = "card-9";
  spec.mana = 7;
  pools.templates["card-9"] = Corvane::Test::MakeCardTemplate(spec);
  auto art = engine::Material::Create(engine::Shader::Find("Card/Portrait"));
  // Stored under the name UpdateUi reads; the original is kept in art to compare with what the
  // renderer receives.
  pools.templates["card-9"]->GetComponent<platform::graph::Blackboard>()->AddVariable("PortraitImage", art);
  int opened = 0;
  // Counts the attempts to open the dialog and hands back none, so no real dialog is needed.
  InspectViewDialog::DialogSource() = [&](bool blurred) {
    EXPECT_TRUE(blurred);
    ++opened;
    return engine::Ref<InspectViewDialog>();
  };

  auto g = engine::GameObject::Create("Offer");
  // Kept inactive while it is put together: Start must not run before the id is set, or it would
  // load nothing.
  g->SetActive(false);
  auto portrait = g->AddComponent<CardPortraitPreview>();
  portrait->_portrait = Corvane::Test::Renderer(*g, "Portrait");
  portrait->_mataText = Corvane::Test::Child<engine::MeshText>(*g, "Mana");
  portrait->Id = "card-9";
  g->SetActive(true);
  // One frame before the early tap and one after it stay within the three-frame delay, so that tap
  // must be ignored and not saved up for later.
  world.Frame();
  portrait->ShowInspect();
  world.Frame();
  EXPECT_EQ(opened, 0) << "not before the portrait has loaded";
  // Six more frames take the request past its delay and let UpdateUi finish.
  world.Frames(6);
  ASSERT_TRUE(portrait->Loaded());
  EXPECT_EQ(portrait->_mataText->text(), "7");
  ASSERT_TRUE(portrait->_portrait->sharedMaterial());
  EXPECT_NE(portrait->_portrait->sharedMaterial().get(), art.get()) << "a copy, not the template's";
  // The copy must still draw like the template's material, so the shader is the same though the
  // object differs.
  EXPECT_EQ(portrait->_portrait->sharedMaterial()->shader(), art->shader());
  portrait->ShowInspect();
  // The inspect opens from a routine, so it gets frames to reach the dialog source.
  world.Frames(2);
  EXPECT_EQ(opened, 1);
  // The source is shared beyond this test and its lambda refers to locals that are about to go, so
  // it must be cleared here.
  InspectViewDialog::DialogSource() = nullptr;
}

}  // namespace
}  // namespace Corvane
