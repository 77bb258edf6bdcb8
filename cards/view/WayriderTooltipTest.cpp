// The hero panel: colour icons, the passive text with live or default
// parameters, and a fill that always ends.
#include "cards/view/WayriderTooltip.h"

#include <gtest/gtest.h>

#include "app/LocalizationTestSupport.h"
#include "audio/AudioPreferences.h"
#include "battle/input/BattleUIController.h"
#include "battle/input/InputTestSupport.h"
#include "battle/input/WayriderHover.h"
#include "cards/view/CardLoadingLayoutItem.h"
#include "cards/view/CardViewTestSupport.h"
#include "cards/view/CreatureCard.h"
#include "cards/view/InspectViewDialog.h"
#include "cards/view/WRTooltipCollider.h"
#include "cards/view/WayriderSelectionInspectDialog.h"
#include "cards/view/WayriderSignatureInspectBuilder.h"
#include "collection/CollectionResponse.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ScrollRect.h"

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

CollectionResponse Signature(std::string id, std::optional<std::string> variant = std::nullopt) {
  CollectionResponse card;
  card.Id = std::move(id);
  card.VariationId = std::move(variant);
  card.Count = 1;
  return card;
}

TEST_F(WayriderTooltipTest, HandedInSignatureCardsFillTheSlotsInOrderAndTheHeroKeepsItsTooltips) {
  cvt::FakeCardPools pools;
  pools.makeView = [] { return cvt::MakeFace<CreatureCard>("Vanilla"); };
  for (const char* id : {"sig-a", "sig-b", "sig-c"}) {
    cvt::CardSpec spec;
    spec.id = id;
    pools.templates[id] = cvt::MakeCardTemplate(spec);
  }
  Hero("hero-1", "ysolde", 1);
  panel->_signatureCardContainer = engine::GameObject::Create("Signatures");
  panel->_signatureCardContainer->SetActive(false);
  for (int i = 0; i < 2; ++i)
    panel->_signatureSlots.push_back(
        cvt::Child<CardLoadingLayoutItem>(*panel->_signatureCardContainer, "Slot" + std::to_string(i)));
  const bool ownsAudio = !engine::AudioMiddleware::IsInitialized();
  if (ownsAudio) {
    ASSERT_EQ(engine::AudioMiddleware::Init({}), engine::AudioResult::Success);
  }
  engine::AudioMiddleware::ClearHistory();

  panel->SetSignaturesCards("hero-1", {Signature("sig-a", "Foil"), Signature("sig-b"), Signature("sig-c")});
  world.Frames(40);
  EXPECT_TRUE(panel->SignatureCardsDrawn());
  EXPECT_TRUE(panel->_signatureCardContainer->activeSelf());
  ASSERT_TRUE(panel->_signatureSlots[0]->CardInfo());
  EXPECT_EQ(panel->_signatureSlots[0]->CardInfo()->CardId, "sig-a");
  EXPECT_EQ(panel->_signatureSlots[0]->CardInfo()->VariationId, "Foil");
  EXPECT_EQ(panel->_signatureSlots[1]->CardInfo()->CardId, "sig-b") << "a third card has no slot";
  for (const auto& slot : panel->_signatureSlots) {
    ASSERT_TRUE(slot->View());
    EXPECT_TRUE(slot->View()->Initialized());
    EXPECT_TRUE(slot->ShouldLoadWithoutShadow);
  }
  int flips = 0;
  for (const auto& post : engine::AudioMiddleware::history())
    if (post.eventName == AudioPreferences().CardFlipEvent && post.emitterName == "Panel") ++flips;
  EXPECT_EQ(flips, 1) << "one flip sound once every slot has loaded";
  if (ownsAudio) engine::AudioMiddleware::Term();

  // Handing in the same hero again replaces the cards; the fill of a later
  // show leaves the tooltip list to the hero template.
  panel->SetSignaturesCards("hero-1", {Signature("sig-c")});
  world.Frames(40);
  EXPECT_EQ(panel->_signatureSlots[0]->CardInfo()->CardId, "sig-c");
  EXPECT_FALSE(panel->_signatureSlots[1]->CardInfo()) << "emptied";
  panel->ShowTooltip("hero-1", {});
  world.Frames(3);
  EXPECT_TRUE(panel->ContentNotLoading());

  panel->SetCardContainerVisible(false);
  EXPECT_EQ(panel->_signatureCardContainer->transform().localScale(), engine::Vector3::zero());
}

TEST_F(WayriderTooltipTest, WithoutADeckViewModelTheFillDrawsNoSignatureCards) {
  cvt::FakeCardPools pools;
  Hero("hero-1", "ysolde", 1);
  panel->_signatureSlots.push_back(cvt::Child<CardLoadingLayoutItem>(panel->gameObject(), "Slot"));
  panel->ShowTooltip("hero-1", {});
  world.Frames(5);
  EXPECT_TRUE(panel->ContentNotLoading());
  EXPECT_FALSE(panel->_signatureSlots[0]->CardInfo());
}

struct OtherTooltip final : Battle::IBattleTooltip {
  Battle::BattleUIController& controller;
  explicit OtherTooltip(Battle::BattleUIController& c) : controller(c) {}
  void ForceTooltipCancel() override { controller.DoneTooltip(*this); }
};

TEST_F(WayriderTooltipTest, TheCloserClosesOnlyHeroTooltipsAndHidesItself) {
  Corvane::Test::RecordingInputHost host;
  Battle::BattleUIController controller(host);
  WayriderHover hero(controller, 0.0f);
  OtherTooltip pawn(controller);
  ASSERT_TRUE(controller.TryTooltip(hero));
  ASSERT_TRUE(controller.TryTooltip(pawn));
  hero.IsShowing = true;
  auto g = engine::GameObject::Create("Closer");
  auto box = g->AddComponent<engine::BoxCollider>();
  auto closer = g->AddComponent<WRTooltipCollider>();
  closer->Controller = &controller;
  engine::PointerEventData tap(nullptr);
  closer->OnPointerClick(tap);
  EXPECT_FALSE(hero.IsShowing);
  EXPECT_EQ(controller.OpenTooltipCount(), 1u) << "the pawn's tooltip stays";
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(g->activeSelf());
}

TEST_F(WayriderTooltipTest, ASignatureCardOpensNoInspectBeforeTheTutorialIsDone) {
  int opened = 0;
  InspectViewDialog::DialogSource() = [&](bool) {
    ++opened;
    return engine::Ref<InspectViewDialog>();
  };
  auto builder = engine::GameObject::Create("Signatures")->AddComponent<WayriderSignatureInspectBuilder>();
  CardCollectionInfo info;
  info.CardId = "sig-a";
  EXPECT_FALSE(builder->Inspect(info));
  world.Frames(2);
  EXPECT_EQ(opened, 0);
  InspectViewDialog::DialogSource() = nullptr;
}

}  // namespace
}  // namespace Corvane
