// The hero panel: colour icons, the passive text with live or default
// parameters, and a fill that always ends.
#include "cards/view/WayriderTooltip.h"

#include <gtest/gtest.h>

#include <string>

#include "app/AppTestSupport.h"
#include "app/LocalizationTestSupport.h"
#include "app/StageTestSupport.h"
#include "battle/input/BattleUIController.h"
#include "battle/input/InputTestSupport.h"
#include "battle/input/WayriderHover.h"
#include "cards/view/CardLoadingLayoutItem.h"
#include "cards/view/CardViewTestSupport.h"
#include "cards/view/CreatureCard.h"
#include "cards/view/InspectTooltipView.h"
#include "cards/view/InspectUtils.h"
#include "cards/view/InspectViewDialog.h"
#include "cards/view/TooltipTextView.h"
#include "cards/view/WRTooltipCollider.h"
#include "cards/view/WayriderSelectionInspectDialog.h"
#include "cards/view/WayriderSignatureInspectBuilder.h"
#include "client/ViewModelServices.h"
#include "collection/CollectionResponse.h"
#include "common/AudioPreferences.h"
#include "engine/Instantiate.h"
#include "engine/Template.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/EventData.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "rewards/CardExplosion.h"
#include "tutorial/MenuDescriptor.h"
#include "tutorial/MetaNue.h"
#include "tutorial/TutorialEntryPoints.h"

namespace Corvane {
namespace {

namespace cvt = Corvane::Test;

// Gives each test a panel with its labels and icons but no tooltip list, card slots or dialog;
// tests that need those add them. Hero templates come from the heroes map, so a test decides which
// ids exist.
class WayriderTooltipTest : public ::testing::Test {
 protected:
  // Declared first, so it is built before the panel and the heroes and destroyed after the
  // fixture's references to them.
  cvt::CardViewWorld world;
  // The keys are a hero's name plus a suffix. "ysolde" has a passive with one placeholder, while
  // "brann" has an empty one, which is what hides the heading.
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
    // The lambda captures this fixture but is stored in a static that outlives it, so TearDown has
    // to take it out again.
    WayriderTooltip::HeroTemplates() = [this](const std::string& id) {
      auto it = heroes.find(id);
      return it == heroes.end() ? engine::Ref<engine::GameObject>() : it->second;
    };
  }
  void TearDown() override {
    // These settings are shared by the whole process; left in place, they would reach into the
    // next test with a dead fixture or an old template.
    WayriderTooltip::HeroTemplates() = nullptr;
    InspectUtils::TemplateLoader() = nullptr;
    InspectUtils::TooltipPrefabs().clear();
  }

  // Keyword tooltips of the "DefaultText" kind, 100 units tall each; the
  // hero's blackboard lists `count` of them.
  void UseKeywordTooltips() {
    engine::Ref<engine::GameObject> tip = engine::Template::NewRoot("TooltipTemplate");
    tip->AddComponent<engine::RectTransform>();
    tip->AddComponent<TooltipTextView>()->DescriptionText =
        engine::Template::NewChild(*tip, "Text")->AddComponent<engine::UiMeshText>();
    // The scrolling test counts on this height: four tooltips need 400 units and two need 200.
    tip->AddComponent<engine::LayoutElement>()->SetPreferredHeight(100.0f);
    // The first name has to equal the "AssetID" of the records made in HeroWithKeywords, or no
    // template is found for them.
    InspectUtils::TooltipPrefabs() = {{"DefaultText", "KeywordTooltip", ""}};
    // The lambda holds its own reference to the template, which keeps it alive until TearDown
    // drops the loader.
    InspectUtils::TemplateLoader() = [tip](const std::string&) { return tip; };
  }
  void HeroWithKeywords(const std::string& id, std::size_t count) {
    auto records = std::make_shared<std::vector<boost::json::value>>();
    // The index goes into the text key, Keyword0_Tooltip, Keyword1_Tooltip and so on, so no two
    // records of a hero are alike.
    for (std::size_t i = 0; i < count; ++i)
      records->push_back(boost::json::parse(R"({"LocsID":"Keyword)" + std::to_string(i) +
                                            R"(_Tooltip","AssetID":"DefaultText","Active":true})"));
    Hero(id, "ysolde", 1)->AddVariable("Tooltips", records);
  }
  // The list's tooltip objects that show.
  static int32_t ShownTips(const InspectViewArea& area) {
    int32_t shown = 0;
    // Only active children count, so an object kept in the list but switched off is not taken for
    // a tooltip.
    for (int32_t i = 0; i < area.Content->transform().childCount(); ++i)
      shown += area.Content->transform().GetChild(i).gameObject().activeSelf() ? 1 : 0;
    return shown;
  }

  // Registers a hero template under the id, replacing an earlier one, and returns its blackboard
  // so a test can add more variables. It has default parameters but no dynamic ones.
  engine::Ref<platform::graph::Blackboard> Hero(const std::string& id, const std::string& name,
                                                int32_t color) {
    auto g = engine::GameObject::Create(id);
    auto bb = g->AddComponent<platform::graph::Blackboard>();
    bb->AddVariable("Name", name);
    // Stored as the enum, so these tests take the enum branch of the fill and not the integer one.
    bb->AddVariable("Color", static_cast<SharedConstants::Color>(color));
    bb->AddVariable("DefaultParameters",
                    std::make_shared<std::vector<std::string>>(std::vector<std::string>{"1"}));
    heroes[id] = g;
    return bb;
  }
};

TEST_F(WayriderTooltipTest, MenuAndBattleFillsUseDefaultAndLiveParameters) {
  // 1 | 16 is 17, the bits of white and green; blue, bit 2, has to stay dark.
  Hero("hero-1", "ysolde", 1 | 16);
  // An empty blackboard means the menu case: the fill falls back to the template's own, whose
  // default "1" gives "+1".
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
  // Both lists are present on the live blackboard, so a result of "+3" shows that the dynamic one
  // is preferred.
  live->AddVariable("DynamicParameters",
                    std::make_shared<std::vector<std::string>>(std::vector<std::string>{"3"}));
  live->AddVariable("DefaultParameters",
                    std::make_shared<std::vector<std::string>>(std::vector<std::string>{"1"}));
  panel->ShowTooltip("hero-1", live);
  world.Frames(3);
  EXPECT_EQ(panel->_passiveDescription->text(), "Your pawns get +3.");
}

// The hero's keyword tooltips fill the panel's scrolling list: a list that
// fits its viewport shows no scroll bar and takes no drags, a longer one
// does and comes back at its top; each fill replaces the tooltips of the
// last one.
TEST_F(WayriderTooltipTest, TheKeywordTooltipsFillAListThatScrollsOnlyWhenTheyDoNotFit) {
  UseKeywordTooltips();
  auto list = cvt::Child<InspectTooltipView>(panel->gameObject(), "Keywords");
  // The list starts switched off, so finding it active later shows that the fill turned it on.
  list->gameObject().SetActive(false);
  auto area = list->gameObject().AddComponent<InspectViewArea>();
  list->gameObject().AddComponent<engine::RectTransform>();
  list->_viewArea = area;
  area->View = cvt::Child<engine::RectTransform>(list->gameObject(), "View");
  // The view is 250 units high, between the 200 of two tooltips and the 400 of four.
  area->View->SetSizeDelta({400.0f, 250.0f});
  area->Content = cvt::Child<engine::RectTransform>(area->View->gameObject(), "Content");
  // Without forced expansion each tooltip keeps its 100 units, and the size fitter below makes the
  // content as tall as their sum.
  area->Content->gameObject().AddComponent<engine::VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
  area->Content->gameObject().AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(
      engine::ContentSizeFitter::FitMode::PreferredSize);
  area->ScrollView = list->gameObject().AddComponent<engine::ScrollRect>();
  area->ScrollView->content = area->Content;
  area->ScrollView->viewport = area->View;
  area->Slider = cvt::Child<engine::Slider>(list->gameObject(), "Slider");
  panel->_inspectView = list;

  // The longer list goes first, so the second round also shows that two old tooltips are gone and
  // that the slider and the scrolling are switched off again.
  for (const std::size_t count : {4u, 2u}) {
    SCOPED_TRACE(count);
    HeroWithKeywords("hero-" + std::to_string(count), count);
    panel->ShowTooltip("hero-" + std::to_string(count), {});
    world.Frames(5);
    ASSERT_TRUE(panel->ContentNotLoading());
    EXPECT_TRUE(list->gameObject().activeSelf());
    EXPECT_EQ(list->DynamicTips().size(), count);
    EXPECT_EQ(ShownTips(*area), static_cast<int32_t>(count)) << "the last fill's tooltips are gone";
    // 4 * 100 is more than 250 and scrolls; 2 * 100 is not.
    const bool scrolls = count * 100 > 250;
    EXPECT_EQ(list->ShowSlider(), scrolls);
    EXPECT_EQ(area->Slider->gameObject().activeSelf(), scrolls);
    EXPECT_EQ(area->ScrollView->enabled(), scrolls);
    if (scrolls) {
      EXPECT_FLOAT_EQ(area->ScrollView->verticalNormalizedPosition(), 1.0f) << "at its top";
    }
  }
}

// The hero inspect dialog the menus show (the content's template): its
// panel's keywords go to its scrolling list.
TEST_F(WayriderTooltipTest, TheContentsHeroInspectDialogShowsTheKeywordsInItsScrollingList) {
  UseKeywordTooltips();
  const engine::Ref<engine::GameObject> dialogTemplate =
      ::Corvane::Test::Stage::ContentTemplate("startup", "WayriderSelectionInspectDialog");
  ASSERT_TRUE(dialogTemplate);
  // The test works on a copy, so the loaded template itself is not filled.
  const engine::Ref<engine::GameObject> copy = engine::Instantiate(*dialogTemplate);
  const engine::Ref<WayriderSelectionInspectDialog> dialog =
      copy->GetComponent<WayriderSelectionInspectDialog>();
  ASSERT_TRUE(dialog && dialog->_wayriderTooltip);
  const engine::Ref<InspectTooltipView> list = dialog->_wayriderTooltip->_inspectView;
  // The template has to bring its list, view area and content already connected, as nothing is
  // wired up by hand here.
  ASSERT_TRUE(list && list->_viewArea && list->_viewArea->Content);
  HeroWithKeywords("hero-5", 5);
  // The panel is driven directly, without Present or the dialog's own waiting.
  dialog->_wayriderTooltip->ShowTooltip("hero-5", {});
  world.Frames(5);
  EXPECT_TRUE(dialog->_wayriderTooltip->ContentNotLoading());
  // Checked through the whole hierarchy, because an inactive parent would hide the list even if it
  // were active itself.
  EXPECT_TRUE(list->gameObject().activeInHierarchy());
  EXPECT_EQ(ShownTips(*list->_viewArea), 5);
  EXPECT_EQ(dialog->_wayriderTooltip->_tooltipHeader->text(), "Ysolde");
}

TEST_F(WayriderTooltipTest, EmptyPassiveHidesItsHeadingAndAMissingHeroEndsTheFill) {
  // Colour 0 has no bit set, so the five icons must all go dark.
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
  // No frame passes before the check: an empty id has no template, so the fill ends within the
  // call.
  panel->ShowTooltip("", {});
  EXPECT_TRUE(panel->ContentNotLoading());
}

TEST_F(WayriderTooltipTest, InspectDialogStaysHiddenUntilThePanelHasFilled) {
  Hero("hero-1", "ysolde", 1);
  auto g = engine::GameObject::Create("HeroDialog");
  // The object is inactive while its fields are set and Present is called, so Start finds the
  // panel, the id and the blackboard in place once it is switched on.
  g->SetActive(false);
  auto dialog = g->AddComponent<WayriderSelectionInspectDialog>();
  dialog->_wayriderTooltip = panel;
  dialog->_background = engine::GameObject::Create("Backdrop");
  auto live = engine::GameObject::Create("Live")->AddComponent<platform::graph::Blackboard>();
  live->AddVariable("Name", std::string("ysolde"));
  // The last argument says that this is a battle, which is what hides the backdrop.
  dialog->Present("hero-1", live, true);
  EXPECT_FALSE(dialog->_background->activeSelf()) << "in battle the backdrop hides";
  g->SetActive(true);
  world.Frame();
  world.Frames(3);
  EXPECT_FALSE(dialog->WaitingForContent());
  // The header shows that the panel was really filled and not merely never waited for.
  EXPECT_EQ(panel->_tooltipHeader->text(), "Ysolde");
}

CollectionResponse Signature(std::string id, std::optional<std::string> variant = std::nullopt) {
  CollectionResponse card;
  card.Id = std::move(id);
  card.VariationId = std::move(variant);
  // One copy is enough here; the count is only passed on to the slot.
  card.Count = 1;
  return card;
}

TEST_F(WayriderTooltipTest, HandedInSignatureCardsFillTheSlotsInOrderAndTheHeroKeepsItsTooltips) {
  cvt::FakeCardPools pools;
  // The slots get bare creature faces for views, so the test needs no card art from the content.
  pools.makeView = [] { return cvt::MakeFace<CreatureCard>("Vanilla"); };
  for (const char* id : {"sig-a", "sig-b", "sig-c"}) {
    cvt::CardSpec spec;
    spec.id = id;
    pools.templates[id] = cvt::MakeCardTemplate(spec);
  }
  Hero("hero-1", "ysolde", 1);
  panel->_signatureCardContainer = engine::GameObject::Create("Signatures");
  // The container starts inactive, because drawing the first card is expected to switch it on.
  panel->_signatureCardContainer->SetActive(false);
  // Two slots for three cards: the third has nowhere to go and must be dropped without trouble.
  for (int i = 0; i < 2; ++i)
    panel->_signatureSlots.push_back(
        cvt::Child<CardLoadingLayoutItem>(*panel->_signatureCardContainer, "Slot" + std::to_string(i)));
  // The flip sound is read from the middleware's history. The test starts the middleware only if
  // it is not already running, and shuts down only what it started.
  const bool ownsAudio = !engine::AudioMiddleware::IsInitialized();
  if (ownsAudio) {
    ASSERT_EQ(engine::AudioMiddleware::Init({}), engine::AudioResult::Success);
  }
  // Posts from before this point would otherwise be counted as flips.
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
  // Hidden means a scale of zero; the container's active state is not changed.
  EXPECT_EQ(panel->_signatureCardContainer->transform().localScale(), engine::Vector3::zero());
}

// The hero inspect dialog the menus show (the content's template): the
// signature cards handed in fill its slots in order, and once the tutorial
// is done a tap on one opens that card's inspect.
TEST_F(WayriderTooltipTest, TheContentsHeroInspectDialogShowsTheSignatureCardsAndATapInspectsOne) {
  cvt::FakeCardPools pools;
  pools.makeView = [] { return cvt::MakeFace<CreatureCard>("Vanilla"); };
  // Four card templates against the three slots of the content's dialog, so the last one is left
  // over.
  for (const char* id : {"sig-a", "sig-b", "sig-c", "sig-d"}) {
    cvt::CardSpec spec;
    spec.id = id;
    pools.templates[id] = cvt::MakeCardTemplate(spec);
  }
  Hero("hero-1", "ysolde", 1);
  const engine::Ref<engine::GameObject> dialogTemplate =
      ::Corvane::Test::Stage::ContentTemplate("startup", "WayriderSelectionInspectDialog");
  ASSERT_TRUE(dialogTemplate);
  const engine::Ref<engine::GameObject> copy = engine::Instantiate(*dialogTemplate);
  const engine::Ref<WayriderTooltip> hero =
      copy->GetComponent<WayriderSelectionInspectDialog>()->_wayriderTooltip;
  ASSERT_TRUE(hero && hero->_signatureCardContainer);
  // The checks below index three slots, so a template with another number has to stop the test
  // here.
  ASSERT_EQ(hero->_signatureSlots.size(), 3u);
  hero->SetSignaturesCards(
      "hero-1", {Signature("sig-a"), Signature("sig-b", "Foil"), Signature("sig-c"), Signature("sig-d")});
  world.Frames(40);
  EXPECT_TRUE(hero->_signatureCardContainer->activeInHierarchy());
  const char* shown[] = {"sig-a", "sig-b", "sig-c"};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const engine::Ref<CardLoadingLayoutItem>& slot = hero->_signatureSlots[i];
    ASSERT_TRUE(slot && slot->CardInfo() && slot->View());
    EXPECT_EQ(slot->CardInfo()->CardId, shown[i]) << "a fourth card has no slot";
    EXPECT_TRUE(slot->View()->Initialized());
    // A view that is initialized but hangs elsewhere would not be seen in the panel, so its parent
    // is checked too.
    EXPECT_TRUE(slot->View()->transform().IsChildOf(slot->CardRoot())) << "drawn in its slot";
  }

  int opened = 0;
  // Counts the requests for a dialog and hands back none, so no real inspect view opens. It
  // captures a local by reference and has to be reset before the test returns.
  InspectViewDialog::DialogSource() = [&](bool) {
    ++opened;
    return engine::Ref<InspectViewDialog>();
  };
  engine::Ref<CorvaneApp> app = engine::GameObject::Create("App")->AddComponent<CorvaneApp>();
  app->MetaNue = app->gameObject().AddComponent<MetaNue>();
  GiveServices(*app->MetaNue, app);
  const auto tap = [&](std::size_t slot) {
    engine::PointerEventData click(nullptr);
    // Called through the handler interface, as a pointer event would reach the slot.
    static_cast<engine::IPointerClickHandler&>(*hero->_signatureSlots[slot]).OnPointerClick(click);
    // The frames give whatever the tap starts time to run before the count is read.
    world.Frames(3);
  };
  tap(1);
  EXPECT_EQ(opened, 0) << "nothing before the tutorial is done";
  MenuDescriptor done;
  // The same tap is made before and after this tag is set, so the tag alone accounts for the
  // difference.
  done.Tags = std::vector<std::string>{"NUEComplete"};
  app->MetaNue->SetDescriptor(done);
  tap(1);
  EXPECT_EQ(opened, 1) << "the tapped signature card's inspect";
  InspectViewDialog::DialogSource() = nullptr;
  // The app is destroyed at once, so that a later test cannot come across it.
  engine::Object::DestroyImmediate(engine::Ref<engine::Object>(&app->gameObject()));
}

TEST_F(WayriderTooltipTest, WithoutADeckViewModelTheFillDrawsNoSignatureCards) {
  cvt::FakeCardPools pools;
  // The hero exists and the fill runs to its end, so the empty slot is due to the absent view
  // model and not to an early exit.
  Hero("hero-1", "ysolde", 1);
  panel->_signatureSlots.push_back(cvt::Child<CardLoadingLayoutItem>(panel->gameObject(), "Slot"));
  panel->ShowTooltip("hero-1", {});
  world.Frames(5);
  EXPECT_TRUE(panel->ContentNotLoading());
  EXPECT_FALSE(panel->_signatureSlots[0]->CardInfo());
}

// A tooltip that is not a hero's. When cancelled it signs off at the controller, so a closer that
// went too far would lower the count of open tooltips.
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
  // Both tooltips are open together, so the tap really has to choose between them.
  ASSERT_TRUE(controller.TryTooltip(pawn));
  // Set by hand, as no hover has run in this test; closing the tooltip has to take it down again.
  hero.IsShowing = true;
  auto g = engine::GameObject::Create("Closer");
  auto box = g->AddComponent<engine::BoxCollider>();
  // Added after the box, so the collider is already there when the closer looks for it on waking.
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
  // The builder has no slots below it, so Inspect is called directly and the check covers the
  // refusal and not the tap.
  auto builder = engine::GameObject::Create("Signatures")->AddComponent<WayriderSignatureInspectBuilder>();
  CardCollectionInfo info;
  info.CardId = "sig-a";
  EXPECT_FALSE(builder->Inspect(info));
  // Two more frames make sure that nothing opens late either.
  world.Frames(2);
  EXPECT_EQ(opened, 0);
  InspectViewDialog::DialogSource() = nullptr;
}

}  // namespace
}  // namespace Corvane
