/*
 * Checks the static layer table from name to index and back, and the rules for renaming a slot.
 * The table is static state, so the fixture resets it before and after each test and a name set in
 * one cannot leak into another.
 */
#include "engine/Layers.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

class LayerNames : public ::testing::Test {
 protected:
  void SetUp() override { Layers::Reset(); }
  void TearDown() override { Layers::Reset(); }
};

TEST_F(LayerNames, BuiltInNamesMapBothWays) {
  const struct {
    const char* name;
    int32_t layer;
  } cases[] = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2},  {"Water", 4},
               {"UI", 5},      {"Hidden", 21},       {"Portrait_Local", 24}, {"Portrait_Remote", 25}};
  for (const auto& c : cases) {
    EXPECT_EQ(Layers::NameToLayer(c.name), c.layer) << c.name;
    EXPECT_EQ(Layers::LayerToName(c.layer), c.name) << c.layer;
  }
  EXPECT_EQ(Layers::kHiddenLayer, 21);
  // Lookup is exact: case and a trailing space both count.
  for (const char* unknown : {"", "default", "Nue", "UI "}) EXPECT_EQ(Layers::NameToLayer(unknown), -1) << unknown;
  for (int32_t unnamed : {3, 6, 31, -1, 32}) EXPECT_EQ(Layers::LayerToName(unnamed), "") << unnamed;
}

TEST_F(LayerNames, TheTableIsSettableWithUniqueNames) {
  Layers::SetLayerName(9, "Nue");
  EXPECT_EQ(Layers::NameToLayer("Nue"), 9);
  Layers::SetLayerName(9, "Nue");  // the same name again is fine
  EXPECT_THROW(Layers::SetLayerName(10, "Nue"), std::invalid_argument);
  EXPECT_THROW(Layers::SetLayerName(32, "Far"), std::out_of_range);
  EXPECT_THROW(Layers::SetLayerName(-1, "Far"), std::out_of_range);
  // Unnaming slot 9 frees "Nue", so slot 3 can take it next.
  Layers::SetLayerName(9, "");
  EXPECT_EQ(Layers::NameToLayer("Nue"), -1);
  // Gives Reset a custom name to remove; the built-in "UI" has to survive it.
  Layers::SetLayerName(3, "Nue");
  Layers::Reset();
  EXPECT_EQ(Layers::NameToLayer("Nue"), -1);
  EXPECT_EQ(Layers::NameToLayer("UI"), 5);
}

}  // namespace
}  // namespace engine
