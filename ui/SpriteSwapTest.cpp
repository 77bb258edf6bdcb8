/*
 * Tests which sprite the image shows after each change of group, inversion, swap and enabled
 * state, on one object built by the fixture.
 */
#include "ui/SpriteSwap.h"

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

class SpriteSwapTest : public ::testing::Test {
 protected:
  SpriteSwapTest() {
    original = engine::DataAsset::CreateInstance<engine::Sprite>();
    alternate = engine::DataAsset::CreateInstance<engine::Sprite>();
    engine::Ref<engine::GameObject> g = engine::GameObject::Create("Swatch");
    // Awake takes the original from Target, so the object stays inactive until the image has its
    // sprite and the fields are set.
    g->SetActive(false);
    g->AddComponent<engine::RectTransform>();
    image = g->AddComponent<engine::Image>();
    image->SetSprite(original);
    swap = g->AddComponent<SpriteSwap>();
    swap->Target = image;
    swap->Alternate = alternate;
    swap->GroupId = 2;
    g->SetActive(true);
  }
  Corvane::Test::Stage stage;
  engine::Ref<engine::Sprite> original, alternate;
  engine::Ref<engine::Image> image;
  engine::Ref<SpriteSwap> swap;
};

TEST_F(SpriteSwapTest, TheAlternateShowsWhileEnabledAndSwappedDiffersFromInverted) {
  EXPECT_EQ(image->sprite().get(), original.get()) << "the original is taken from the image";
  swap->SetGroupValue(2);
  EXPECT_EQ(image->sprite().get(), alternate.get());
  swap->SetGroupValue(3);
  EXPECT_EQ(image->sprite().get(), original.get());

  // Group 3 left swapped false, so inverting calls for the alternate.
  swap->SetInverted(true);
  EXPECT_EQ(image->sprite().get(), original.get()) << "inverting waits for the next update";
  swap->UpdateState();
  EXPECT_EQ(image->sprite().get(), alternate.get());

  swap->SetEnabled(false);
  // With inverted still true, an unswapped state would show the alternate if enabled; the original
  // here proves that the enabled check decides.
  swap->SetIsSwapped(false);
  swap->UpdateState();
  EXPECT_EQ(image->sprite().get(), original.get()) << "a disabled swap shows the original";
}

}  // namespace
