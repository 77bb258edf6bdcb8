// Preview names by mode, variant and quality level; the count badge and the
// warning look.
#include "cards/view/CardPreview.h"

#include <gtest/gtest.h>

#include "cards/view/CardViewTestSupport.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Image.h"

namespace Corvane {
namespace {

using Mode = CardPreview::Mode;
using L = QualitySettingsDetector::QualitySettingLevel;

TEST(CardPreviewTest, NamesFollowModeVariantAndTheLowQualityLevel) {
  struct Case {
    Mode mode;
    std::string variant;
    L quality;
    std::string name;
  };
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
  preview->SetWarning(false);
  EXPECT_EQ(portrait->material(), authored) << "a first 'off' leaves the preview as authored";
  preview->SetWarning(true);
  auto copy = portrait->material();
  EXPECT_NE(copy, authored);
  EXPECT_EQ(copy->name(), "Portrait (instance)");
  preview->SetWarning(false);
  EXPECT_EQ(portrait->material(), authored);
  preview->SetWarning(true);
  EXPECT_EQ(portrait->material(), copy) << "one copy at most";
}

}  // namespace
}  // namespace Corvane
