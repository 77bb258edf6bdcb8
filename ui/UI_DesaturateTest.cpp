/*
 * Builds a panel with four kinds of image, lets one frame run Start, and checks who received the
 * material copy. It then changes the amount frame by frame to see which changes reach the copy.
 */
#include "ui/UI_Desaturate.h"

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// Creates a child of the parent with an image that draws with the given material, so each test
// image differs only in what is changed afterwards.
engine::Ref<engine::Image> ImageUnder(engine::GameObject& parent, const char* name,
                                      engine::Ref<engine::Material> m) {
  engine::Ref<engine::GameObject> g = engine::GameObject::Create(name);
  g->transform().SetParent(&parent.transform(), false);
  g->AddComponent<engine::RectTransform>();
  engine::Ref<engine::Image> image = g->AddComponent<engine::Image>();
  image->SetMaterial(m);
  return image;
}

TEST(UI_DesaturateTest, PanelImagesShareACopyThatFollowsTheAmountInHundredths) {
  Corvane::Test::Stage stage;
  engine::Ref<engine::Material> grey = engine::DataAsset::CreateInstance<engine::Material>();
  engine::Ref<engine::Material> other = engine::DataAsset::CreateInstance<engine::Material>();
  engine::Ref<engine::GameObject> panel = engine::GameObject::Create("Panel");
  engine::Ref<engine::Image> plain = ImageUnder(*panel, "Plain", grey);
  engine::Ref<engine::Image> hover = ImageUnder(*panel, "Hover", grey);
  // The tag is what excludes this image; its object name has no effect.
  hover->gameObject().SetTag("Hover");
  engine::Ref<engine::Image> hidden = ImageUnder(*panel, "Hidden", grey);
  hidden->gameObject().SetActive(false);
  engine::Ref<engine::Image> foreign = ImageUnder(*panel, "Foreign", other);
  engine::Ref<UI_Desaturate> desaturate = panel->AddComponent<UI_Desaturate>();
  // The fields must be set before the first frame, since Start reads the material then and would
  // make no copy without it.
  desaturate->_materialToUse = grey;
  desaturate->_FloatVariableName = "_Amount";
  stage.Frame();

  ASSERT_TRUE(desaturate->_materialInstance);
  EXPECT_EQ(plain->material().get(), desaturate->_materialInstance.get());
  EXPECT_EQ(hidden->material().get(), desaturate->_materialInstance.get()) << "inactive images count";
  EXPECT_EQ(hover->material().get(), grey.get()) << "images tagged Hover are left alone";
  EXPECT_EQ(foreign->material().get(), other.get());
  // Plain, Hidden and Foreign are listed; Foreign counts although its material is left alone.
  EXPECT_EQ(desaturate->_childImages.size(), 3u);

  struct Case {
    float amount;
    float shown;
  };
  // The cases build on each other, so their order matters. 0.501 rounds to 50 against 0 and is
  // pushed unrounded; 0.504 also rounds to 50, so 0.501 stays; 0.52 and 1 round to 52 and 100 and
  // are pushed.
  for (const Case& c : {Case{0.501f, 0.501f}, Case{0.504f, 0.501f}, Case{0.52f, 0.52f}, Case{1, 1}}) {
    SCOPED_TRACE(c.amount);
    desaturate->_blackAndWhiteAmount = c.amount;
    stage.Frame();
    EXPECT_FLOAT_EQ(desaturate->_materialInstance->GetFloat("_Amount"), c.shown);
  }
  EXPECT_FLOAT_EQ(grey->GetFloat("_Amount"), 0.0f) << "the shared material is never changed";
}

}  // namespace
