// The hero panel: colour icons, the passive text with live or default
// parameters, and a fill that always ends.
#include "cards/view/WayriderTooltip.h"

#include <gtest/gtest.h>

#include "app/LocalizationTestSupport.h"
#include "cards/view/CardViewTestSupport.h"
#include "cards/view/WayriderSelectionInspectDialog.h"

namespace Corvane {
namespace {

namespace cvt = Corvane::Test;

class WayriderTooltipTest : public ::testing::Test {
 protected:
  cvt::CardViewWorld world;
  Corvane::Test::ScopedTextSource texts{{"ysolde_Name", "Ysolde"},
                                        {"ysolde_Active", "Draw a card."},
                                        {"ysolde_Passive", "Your pawns get +{0}."},
                                        {"brann_Passive", ""}};
  engine::Ref<WayriderTooltip> panel;
  std::map<std::string, engine::Ref<engine::GameObject>> heroes;

  void SetUp() override {
    auto g = engine::GameObject::Create("Panel");
    panel = g->AddComponent<WayriderTooltip>();
    panel->_tooltipHeader = cvt::Child<engine::UiMeshText>(*g, "Header");
    panel->_activeDescription = cvt::Child<engine::UiMeshText>(*g, "Active");
    panel->_passiveDescription = cvt::Child<engine::UiMeshText>(*g, "Passive");
    panel->_passiveTitle = cvt::Child<engine::UiMeshText>(*g, "PassiveTitle");
    for (auto* icon :
         {&panel->_whiteIcon, &panel->_blueIcon, &panel->_blackIcon, &panel->_redIcon, &panel->_greenIcon}) {
      *icon = engine::GameObject::Create("Icon");
    }
    WayriderTooltip::HeroTemplates() = [this](const std::string& id) {
      auto it = heroes.find(id);
      return it == heroes.end() ? engine::Ref<engine::GameObject>() : it->second;
    };
  }
  void TearDown() override { WayriderTooltip::HeroTemplates() = nullptr; }

  engine::Ref<platform::graph::Blackboard> Hero(const std::string& id, const std::string& name,
                                                int32_t color) {
    auto g = engine::GameObject::Create(id);
    auto bb = g->AddComponent<platform::graph::Blackboard>();
    bb->AddVariable("Name", name);
    bb->AddVariable("Color", static_cast<SharedConstants::Color>(color));
    bb->AddVariable("DefaultParameters",
                    std::make_shared<std::vector<std::string>>(std::vector<std::string>{"1"}));
    heroes[id] = g;
    return bb;
  }
};

TEST_F(WayriderTooltipTest, MenuAndBattleFillsUseDefaultAndLiveParameters) {
  Hero("hero-1", "ysolde", 1 | 16);
  panel->ShowTooltip("hero-1", {});
  world.Frames(3);
  EXPECT_TRUE(panel->ContentNotLoading());
  EXPECT_EQ(panel->_tooltipHeader->text(), "Ysolde");
  EXPECT_EQ(panel->_activeDescription->text(), "Draw a card.");
  EXPECT_EQ(panel->_passiveDescription->text(), "Your pawns get +1.");
  EXPECT_TRUE(panel->_whiteIcon->activeSelf());
  EXPECT_TRUE(panel->_greenIcon->activeSelf());
  EXPECT_FALSE(panel->_blueIcon->activeSelf());

  auto live = engine::GameObject::Create("Live")->AddComponent<platform::graph::Blackboard>();
  live->AddVariable("Name", std::string("ysolde"));
  live->AddVariable("DynamicParameters",
                    std::make_shared<std::vector<std::string>>(std::vector<std::string>{"3"}));
  live->AddVariable("DefaultParameters",
                    std::make_shared<std::vector<std::string>>(std::vector<std::string>{"1"}));
  panel->ShowTooltip("hero-1", live);
  world.Frames(3);
  EXPECT_EQ(panel->_passiveDescription->text(), "Your pawns get +3.");
}

TEST_F(WayriderTooltipTest, EmptyPassiveHidesItsHeadingAndAMissingHeroEndsTheFill) {
  Hero("hero-2", "brann", 0);
  panel->ShowTooltip("hero-2", {});
  world.Frames(3);
  EXPECT_FALSE(panel->_passiveTitle->gameObject().activeSelf());
  EXPECT_FALSE(panel->_passiveDescription->gameObject().activeSelf());
  for (auto* icon :
       {&panel->_whiteIcon, &panel->_blueIcon, &panel->_blackIcon, &panel->_redIcon, &panel->_greenIcon}) {
    EXPECT_FALSE((*icon)->activeSelf()) << "colourless";
  }
  panel->ShowTooltip("no-such-hero", {});
  world.Frames(2);
  EXPECT_TRUE(panel->ContentNotLoading()) << "the dialog waiting for the panel can show and close";
  panel->ShowTooltip("", {});
  EXPECT_TRUE(panel->ContentNotLoading());
}

TEST_F(WayriderTooltipTest, InspectDialogStaysHiddenUntilThePanelHasFilled) {
  Hero("hero-1", "ysolde", 1);
  auto g = engine::GameObject::Create("HeroDialog");
  g->SetActive(false);
  auto dialog = g->AddComponent<WayriderSelectionInspectDialog>();
  dialog->_wayriderTooltip = panel;
  dialog->_background = engine::GameObject::Create("Backdrop");
  auto live = engine::GameObject::Create("Live")->AddComponent<platform::graph::Blackboard>();
  live->AddVariable("Name", std::string("ysolde"));
  dialog->Present("hero-1", live, true);
  EXPECT_FALSE(dialog->_background->activeSelf()) << "in battle the backdrop hides";
  g->SetActive(true);
  world.Frame();
  world.Frames(3);
  EXPECT_FALSE(dialog->WaitingForContent());
  EXPECT_EQ(panel->_tooltipHeader->text(), "Ysolde");
}

}  // namespace
}  // namespace Corvane
