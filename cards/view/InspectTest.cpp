// Inspect recipes and their section order, tooltip filtering and order, the
// tooltip cache, the card loader's rules and the battle card context.
#include <cmath>

#include <gtest/gtest.h>

#include "app/LocalizationTestSupport.h"
#include "battle/state/TooltipModel.h"
#include "cards/view/BattleModeContext.h"
#include "cards/view/CardAnimationEvents.h"
#include "cards/view/CardInspect.h"
#include "cards/view/CardInspectPreferences.h"
#include "cards/view/CardLoader.h"
#include "cards/view/InspectContextButton.h"
#include "engine/Camera.h"

#include "cards/view/CardLoadingLayoutItem.h"

#include "cards/view/TapToInspect.h"

#include "cards/view/CardViewTestSupport.h"
#include "cards/view/InspectBuilder.h"
#include "cards/view/InspectUtils.h"
#include "cards/view/InspectViewSections.h"
#include "cards/view/TooltipCache.h"
#include "cards/view/TooltipTextView.h"
#include "engine/ui/EventData.h"

namespace Corvane {
namespace {

namespace cvt = Corvane::Test;
using SectionType = InspectView::SectionType;
using Area = InspectViewDialog::Area;

// Makes a tooltip record for the filter tests. The hide mark is a key with an empty list as its
// value, so the tests using it show that the key's presence is enough. Data stays unset without
// the mark.
std::shared_ptr<TooltipModel> Tip(const std::string& loc, bool active = true, bool hideFromOpponent = false) {
  auto t = std::make_shared<TooltipModel>(loc, "DefaultText", false);
  t->Active = active;
  if (hideFromOpponent) {
    t->Data = TooltipModel::DataMap{};
    (*t->Data)["hideFromOpponent"] = std::make_shared<std::vector<std::string>>();
  }
  return t;
}

// A dialog as its template gives it: both areas (the secondary one hidden),
// the spinner and one content object per section type, over fake pools.
class InspectTest : public ::testing::Test {
 protected:
  cvt::CardViewWorld world;
  cvt::FakeCardPools pools;
  // Keys that are not listed here come back as they are, which the "Choose" and "12 gold" captions
  // rely on.
  Corvane::Test::ScopedTextSource texts{{"card-1_Name", "Lantern Keeper"},    {"card-1_Desc", "Guards."},
                                        {"cardCreatedBy", "Created by {0}"},  {"hero-7", "Ysolde"},
                                        {"Flying_Tooltip", "Flies over {0}"}, {"Ward_Tooltip", "Wards"},
                                        {"Secret_Tooltip", "Hidden"}};
  engine::Ref<InspectViewDialog> dialog;
  engine::Ref<engine::GameObject> tooltipPrefab;
  // Created by the first Open, as tests that start routines elsewhere do not need it.
  engine::Ref<engine::Behaviour> host;

  void SetUp() override {
    cvt::CardSpec spec;
    auto tmpl = cvt::MakeCardTemplate(spec);
    // The template carries its tooltips as JSON records, while the battle tests put TooltipModel
    // objects into a variable map. The two forms exercise separate ways of reading tooltips.
    tmpl->GetComponent<platform::graph::Blackboard>()->AddVariable(
        "Tooltips",
        std::make_shared<std::vector<boost::json::value>>(std::vector<boost::json::value>{
            boost::json::parse(R"({"LocsID":"Ward_Tooltip","AssetID":"DefaultText","Active":true})")}));
    pools.templates["card-1"] = tmpl;

    tooltipPrefab = engine::GameObject::Create("TooltipTemplate");
    auto view = tooltipPrefab->AddComponent<TooltipTextView>();
    view->DescriptionText = cvt::Child<engine::UiMeshText>(*tooltipPrefab, "Text");
    tooltipPrefab->SetActive(false);

    auto root = engine::GameObject::Create("InspectDialog");
    dialog = root->AddComponent<InspectViewDialog>();
    dialog->_content = engine::Ref<engine::Transform>(&engine::GameObject::Create("Main")->transform());
    dialog->_content->SetParent(&root->transform(), false);
    // The secondary area sits inside a column that starts hidden, so a test can tell whether
    // placing tooltips brought it up.
    auto container = engine::GameObject::Create("SecondaryColumn");
    container->transform().SetParent(&root->transform(), false);
    container->SetActive(false);
    dialog->_secondaryContent =
        engine::Ref<engine::Transform>(&engine::GameObject::Create("Secondary")->transform());
    dialog->_secondaryContent->SetParent(&container->transform(), false);
    dialog->_loadingCircle = engine::GameObject::Create("Spinner");
    // Creates a content object and registers it under its section type, where GetSectionContent
    // can find it. The lambda holds the fixture by reference and is used only within SetUp.
    auto content = [&](SectionType type, const std::string& name) {
      auto g = engine::GameObject::Create(name);
      g->transform().SetParent(dialog->_content.get(), false);
      dialog->_sectionContent[type] = g;
      return g;
    };
    auto card = content(SectionType::Card, "CardSection")->AddComponent<InspectViewCardSection>();
    // The loader sits on the same object as the card section and must be assigned before a card
    // context is set.
    card->Loader = card->gameObject().AddComponent<CardLoader>();
    content(SectionType::CollectionDetails, "Details")->AddComponent<InspectViewCollectionDetailsSection>();
    content(SectionType::DeckEdit, "DeckEdit")->AddComponent<InspectViewDeckEditActionSection>();
    auto tips = content(SectionType::Tooltip, "Tooltips")->AddComponent<InspectViewToolTipSection>();
    tips->_content = engine::Ref<engine::Transform>(&tips->transform());
    tips->_tooltips = tips->gameObject().AddComponent<TooltipCache>();
    tips->_tooltips->TooltipPrefabs["DefaultText"] = tooltipPrefab;
    content(SectionType::SimpleAction, "Action")->AddComponent<InspectViewSimpleActionSection>();
    // The item's content has no component: AddSkuSection needs just the object, as a parent for
    // the display.
    content(SectionType::Sku, "Item");
    auto line = content(SectionType::TextLine, "TextLine")->AddComponent<InspectViewTextLineSection>();
    line->_content = cvt::Child<engine::UiMeshText>(line->gameObject(), "Line");
    // Replaces the process-wide source, so every open in a test gets this one dialog, whatever the
    // argument.
    InspectViewDialog::DialogSource() = [d = dialog](bool) { return d; };
  }
  // Without this reset the next test would be handed a dialog from a fixture that is gone.
  void TearDown() override { InspectViewDialog::DialogSource() = nullptr; }

  // Opens the dialog and advances frames until its recipe has finished.
  void Open(std::shared_ptr<IInspectContext> ctx) {
    // Opening runs on the application's host, not on the dialog it shows.
    if (!host) host = engine::GameObject::Create("App")->AddComponent<TooltipCache>();
    world.RunToEnd(host->StartCoroutine(InspectViewDialog::OpenRoutine(std::move(ctx), nullptr, true)));
    // Filling can go on after the open routine has ended. The limit of 50 frames turns a card that
    // never loads into a failed expectation instead of a hang.
    for (int i = 0; i < 50 && dialog->Filling(); ++i) world.Frame();
    world.Frames(3);
  }
  // Names the content of the wrappers in an area by component type, in wrapper order. A wrapper
  // whose placement failed reads as "empty".
  std::vector<std::string> Order(Area area) const {
    std::vector<std::string> out;
    for (const auto& s : dialog->Sections(area)) {
      auto* c = s->Content;
      out.push_back(!c                                                      ? "empty"
                    : dynamic_cast<InspectViewCardSection*>(c)              ? "card"
                    : dynamic_cast<InspectViewCollectionDetailsSection*>(c) ? "details"
                    : dynamic_cast<InspectViewDeckEditActionSection*>(c)    ? "deck edit"
                    : dynamic_cast<InspectViewToolTipSection*>(c)           ? "tooltips"
                    : dynamic_cast<InspectViewTextLineSection*>(c)          ? "text line"
                    : dynamic_cast<InspectViewSimpleActionSection*>(c)      ? "action"
                                                                            : "other");
    }
    return out;
  }
  engine::Ref<InspectViewCardSection> CardSection() const {
    return dialog->_sectionContent.at(SectionType::Card)->GetComponent<InspectViewCardSection>();
  }
  // The texts of the active tooltip objects, in sibling order.
  std::vector<std::string> ShownTooltips() const {
    std::vector<std::string> out;
    engine::Transform& t = dialog->_sectionContent.at(SectionType::Tooltip)->transform();
    for (int32_t i = 0; i < t.childCount(); ++i) {
      engine::GameObject& g = t.GetChild(i).gameObject();
      // Idle objects of the cache stay among the children, so inactive ones are not counted as
      // shown.
      if (!g.activeSelf()) continue;
      if (auto v = g.GetComponent<TooltipTextView>()) out.push_back(v->DescriptionText->text());
    }
    return out;
  }
};

// The forge's recipe: a single-card item shows its card as a reward card,
// any other item its display; a "Choose" button only with a choose action.
TEST_F(InspectTest, ForgeRecipeShowsTheItemsCardOrDisplayThenChoose) {
  SkuDescriptor card;
  card.Id = "forge-card";
  card.UiAsset = "SingleCardSkuAsset";
  // The count is text here, and the record must still be readable. The recipe does not use it.
  card.MetaData = boost::json::parse(R"({"Id":"card-1","VariationId":"Foil","Count":"3"})");
  int chosen = 0;
  Open(InspectBuilder::ForgeItemInspect(card, [&] { ++chosen; }));
  ASSERT_EQ(Order(Area::Main), (std::vector<std::string>{"card", "action"}));
  ASSERT_TRUE(CardSection()->Detail());
  EXPECT_TRUE(CardSection()->Detail()->Initialized());
  auto choose =
      dialog->_sectionContent.at(SectionType::SimpleAction)->GetComponent<InspectViewSimpleActionSection>();
  // The key has no entry in the text source, so the label is the key itself.
  EXPECT_EQ(choose->Label, "Choose");
  // The recipe adds its action with automatic dismissal, so one click must both run the action and
  // close the dialog.
  choose->Click();
  EXPECT_EQ(chosen, 1);
  EXPECT_FALSE(dialog->gameObject().activeSelf()) << "choosing closes the dialog";
}

TEST_F(InspectTest, ForgeRecipeOfACardItemWithoutItsRecordShowsOnlyChoose) {
  SkuDescriptor bare;
  bare.Id = "forge-card";
  // MetaData is left at its default null, which skips the card branch without trying to parse
  // anything.
  bare.UiAsset = "SingleCardSkuAsset";
  Open(InspectBuilder::ForgeItemInspect(bare, [] {}));
  EXPECT_EQ(Order(Area::Main), std::vector<std::string>{"action"});
}

TEST_F(InspectTest, ForgeRecipeWithoutAChooseActionShowsOnlyTheItem) {
  SkuDescriptor pack;
  pack.Id = "forge-pack";
  pack.UiAsset = "UnopenedPackSkuAsset";
  pack.MetaData = boost::json::parse(R"({"Count":1})");
  // A null action becomes an empty std::function, which tests false in the recipe, so no button
  // section is added.
  Open(InspectBuilder::ForgeItemInspect(pack, nullptr));
  const std::vector<std::shared_ptr<InspectViewDialog::Section>>& main = dialog->Sections(Area::Main);
  ASSERT_EQ(main.size(), 1u) << "the item's display only";
  // The content object is a plain object without a section component, so its placement is checked
  // by its parent instead of through Order.
  EXPECT_EQ(dialog->_sectionContent.at(SectionType::Sku)->transform().parent(),
            main[0]->ParentTransform.get());
  EXPECT_FALSE(dialog->Filling()) << "an item that cannot be shown ends the fill";
}

TEST_F(InspectTest, CardAndDeckEditRecipesPlaceSectionsInOrder) {
  Open(InspectBuilder::CardInspect(std::make_shared<OwnedCardContext>("card-1", "")));
  EXPECT_EQ(Order(Area::Main), (std::vector<std::string>{"card", "details"}));
  EXPECT_EQ(Order(Area::Secondary), std::vector<std::string>{"tooltips"});
  EXPECT_TRUE(dialog->_secondaryContent->parent()->gameObject().activeSelf()) << "tooltips show the column";
  ASSERT_TRUE(CardSection()->Detail());
  // The recipe sets this as its last step, so it also shows that the recipe ran to its end.
  EXPECT_TRUE(CardSection()->EnableFrameSwapClick());
  EXPECT_EQ(ShownTooltips(), std::vector<std::string>{"Wards"});

  dialog->Dismiss();
  EXPECT_FALSE(InspectViewDialog::IsInInspection());
  EXPECT_EQ(pools.recycled, 1) << "the card view goes back to the pools";
  Open(InspectBuilder::DeckEditInspect(std::make_shared<OwnedCardContext>("card-1", "")));
  EXPECT_EQ(Order(Area::Main), (std::vector<std::string>{"card", "details", "deck edit"}));
  // The first open used two main wrappers and this one needs three. Without reuse there would be
  // five.
  EXPECT_EQ(dialog->Sections(Area::Main).size(), 3u) << "wrappers are reused";
}

// The map holds three tooltips: a plain one, one marked as hidden from the opponent, and an
// inactive one. The opponent must see the first, the owner the first two, and neither the third.
TEST_F(InspectTest, BattleInspectShowsCreatorAndHidesOpponentsSecretTooltips) {
  for (bool owner : {false, true}) {
    SCOPED_TRACE(owner ? "owner" : "opponent");
    auto map = std::make_shared<BBVariables>();
    map->SetValue("ID", std::string("card-1"));
    map->SetValue("LivingID", 31);
    map->SetValue("CreatedBy", std::string("hero-7"));
    map->SetValue("CardType", SharedConstants::CardType::Creature);
    auto tips = std::make_shared<std::vector<std::shared_ptr<TooltipModel>>>(
        std::vector<std::shared_ptr<TooltipModel>>{Tip("Ward_Tooltip"), Tip("Secret_Tooltip", true, true),
                                                   Tip("Flying_Tooltip", false)});
    map->SetValue("Tooltips", tips);
    auto ctx = std::make_shared<BattleModeContext>(map, owner);
    Open(InspectBuilder::BattleModeCardInspect(ctx));
    EXPECT_EQ(Order(Area::Main), (std::vector<std::string>{"card", "text line"}));
    EXPECT_EQ(dialog->_sectionContent.at(SectionType::TextLine)
                  ->GetComponent<InspectViewTextLineSection>()
                  ->_content->text(),
              "Created by Ysolde");
    EXPECT_FALSE(CardSection()->EnableFrameSwapClick());
    EXPECT_EQ(ShownTooltips(),
              owner ? (std::vector<std::string>{"Wards", "Hidden"}) : std::vector<std::string>{"Wards"});
    ASSERT_TRUE(CardSection()->Detail());
    // The loader test below finds a VariantId written into a card's map. A battle map is shared
    // with the battle, so nothing may be added to it.
    EXPECT_FALSE(CardSection()->Detail()->ClientCard()->BBVariables->ContainsKey("VariantId"))
        << "the battle map reaches the card unchanged";
    EXPECT_EQ(CardSection()->Detail()->ClientCard()->BBVariables, map);
    // Closes the dialog so that the second round starts from a closed one.
    dialog->Dismiss();
  }
}

TEST_F(InspectTest, CachedTooltipsTakeTheirRecordsIndexAndDynamicTextIsFilled) {
  // The cache hands out an idle object when it has one. Each object is therefore made active at
  // once, or the four calls would return the same object.
  auto cache = dialog->_sectionContent.at(SectionType::Tooltip)->GetComponent<TooltipCache>();
  // Objects of an earlier inspect, idle in the cache.
  for (int i = 0; i < 4; ++i) cache->Get("DefaultText")->SetActive(true);
  cache->DeactivateAll();
  auto flying = Tip("Flying_Tooltip");
  flying->Data = TooltipModel::DataMap{};
  (*flying->Data)["dynamicText"] =
      std::make_shared<std::vector<std::string>>(std::vector<std::string>{"walls"});
  auto plain = Tip("Flying_Tooltip");
  // Four records of which two can be shown: index 1 is inactive and index 2 is null. The shown
  // ones must take sibling positions 0 and 3, which is why four cached objects are made first, so
  // that position 3 exists.
  TooltipRecords list{flying, Tip("Ward_Tooltip", false), nullptr, plain};
  engine::Ref<engine::Transform> parent(&cache->transform());
  std::vector<engine::Ref<engine::GameObject>> made;
  // The callback fills a local by reference, which holds because the routine is run to its end
  // here.
  world.RunToEnd(dialog->StartCoroutine(InspectUtils::CreateTooltips(
      list, parent, [&made](engine::Ref<engine::GameObject> g) { made.push_back(g); }, cache, true)));
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0]->transform().GetSiblingIndex(), 0);
  EXPECT_EQ(made[1]->transform().GetSiblingIndex(), 3) << "skipped records still count";
  // The record's dynamicText value "walls" replaces {0} in "Flies over {0}".
  EXPECT_EQ(made[0]->GetComponent<TooltipTextView>()->DescriptionText->text(), "Flies over walls");
  EXPECT_EQ(made[1]->GetComponent<TooltipTextView>()->DescriptionText->text(), "Flies over {0}")
      << "a record that is not dynamic is shown unformatted";

  // The cases pin down how coarse the test for dynamic text is: both braces must occur, in either
  // order, so "} then {" counts although it holds no placeholder.
  struct Case {
    std::string text;
    bool dynamic;
  };
  for (const Case& c :
       {Case{"a {0} b", true}, Case{"} then {", true}, Case{"only {", false}, Case{"none", false}}) {
    EXPECT_EQ(InspectUtils::IsDynamicText(c.text), c.dynamic) << c.text;
  }
}

TEST_F(InspectTest, TooltipCacheReusesInactiveObjectsAndRefusesUnknownIds) {
  auto cache = dialog->_sectionContent.at(SectionType::Tooltip)->GetComponent<TooltipCache>();
  auto first = cache->Get("DefaultText");
  first->SetActive(true);
  // The first object is active and so in use, which forces the cache to make another one.
  auto second = cache->Get("DefaultText");
  EXPECT_NE(first, second);
  cache->DeactivateAll();
  EXPECT_EQ(cache->Get("DefaultText"), first);
  EXPECT_THROW(cache->Get("Missing"), std::out_of_range);
  // Three offsets are centred on zero with a step of 0.375. For six the expected result is zero
  // throughout.
  EXPECT_EQ(PreviewTooltipOffsets(3), (std::vector<float>{-0.375f, 0.0f, 0.375f}));
  EXPECT_EQ(PreviewTooltipOffsets(6), std::vector<float>(6, 0.0f));
}

TEST_F(InspectTest, LoaderTakesOneLoadAtATimeAndUnloadStopsIt) {
  auto slot = engine::GameObject::Create("Slot");
  // The expected scale of the view follows from this height: 92 * 0.22826087 is 21.
  slot->transform().SetLocalScale({1, 92, 1});
  auto loader = slot->AddComponent<CardLoader>();
  int calls = 0;
  auto ctx = std::make_shared<OwnedCardContext>("card-1", "Foil");
  loader->Load(ctx, [&calls](engine::Ref<CardDetail>) { ++calls; });
  EXPECT_TRUE(loader->Loading());
  // The load above is still running, so this one must be dropped. Its callback adds 100, so a
  // wrongly accepted load would give 100 or 101 instead of 1.
  loader->Load(ctx, [&calls](engine::Ref<CardDetail>) { calls += 100; });
  world.Frames(5);
  EXPECT_EQ(calls, 1);
  ASSERT_TRUE(loader->Art());
  EXPECT_NEAR(loader->Art()->transform().localScale().y, 21.0f, 1e-4f)
      << "0.22826087 per unit of slot height";
  std::string variant;
  // The variant given by the context ends up in the card's variable map under this name.
  EXPECT_TRUE(loader->Art()->ClientCard()->BBVariables->TryGetValue<std::string>("VariantId", variant));
  EXPECT_EQ(variant, "Foil");
  loader->Load(ctx, [&calls](engine::Ref<CardDetail>) { ++calls; });
  world.Frames(5);
  EXPECT_EQ(calls, 1) << "refused while a card is shown";

  // Unloading frees the loader, so the next load is accepted. The second Unload then stops that
  // load before its callback can run, and the count stays at 1.
  loader->Unload();
  loader->Load(ctx, [&calls](engine::Ref<CardDetail>) { ++calls; });
  loader->Unload();
  world.Frames(5);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(loader->Loading());
  EXPECT_FALSE(loader->Art());
  // A reset before a new load stops the running one, which would otherwise
  // write its view after the reset.
  loader->Load(ctx, [&calls](engine::Ref<CardDetail>) { calls += 10; });
  // CleanUp has to stop the running load as well; adding 10 would show that it had gone on.
  loader->CleanUp();
  world.Frames(5);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(loader->Art());
}

TEST_F(InspectTest, InspectorOpensOneDialogWhileAllowedAndLandsAnswerTaps) {
  auto inspector = engine::GameObject::Create("Inspector")->AddComponent<CardInspect>();
  // Makes the smallest map the inspector tests use: a card id, and the living id that tells the
  // inspected cards apart.
  auto map = [](int32_t livingId) {
    auto m = std::make_shared<BBVariables>();
    m->SetValue("ID", std::string("card-1"));
    m->SetValue("LivingID", livingId);
    return m;
  };
  world.RunToEnd(inspector->StartCoroutine(inspector->ShowInspect(map(3), true)));
  EXPECT_FALSE(inspector->OpenDialog()) << "forbidden until the mulligan ends or the hub allows it";
  inspector->EnableInspect();
  // Permission alone is not enough; both conditions have to hold before a dialog opens.
  inspector->BattleStarted = false;
  world.RunToEnd(inspector->StartCoroutine(inspector->ShowInspect(map(3), true)));
  EXPECT_FALSE(inspector->OpenDialog()) << "not before the battle leaves its start";
  inspector->BattleStarted = true;
  world.RunToEnd(inspector->StartCoroutine(inspector->ShowInspect(map(3), true)));
  ASSERT_TRUE(inspector->OpenDialog());
  EXPECT_EQ(inspector->InspectingLivingId(), 3);
  // Asked for while card 3 is open, so the inspector has to close that dialog before it shows card
  // 9.
  world.RunToEnd(inspector->StartCoroutine(inspector->ShowInspect(map(9), true)));
  EXPECT_EQ(inspector->InspectingLivingId(), 9) << "the second closes the first";
  inspector->SetCanShowInspect(false);
  EXPECT_FALSE(inspector->OpenDialog());
  // The value -1 stands for no card being inspected.
  EXPECT_EQ(inspector->InspectingLivingId(), -1);
  EXPECT_FALSE(dialog->gameObject().activeSelf());

  // SetCanShowInspect(false) above withdrew the permission, so it is granted again for the tap
  // cases.
  inspector->EnableInspect();
  struct Case {
    SharedConstants::CardType type;
    bool opens;
  };
  for (const Case& c :
       {Case{SharedConstants::CardType::Creature, false}, Case{SharedConstants::CardType::Artifact, false},
        Case{SharedConstants::CardType::Land, true}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    // Closes what the previous case may have opened; otherwise OpenDialog could report an older
    // dialog.
    inspector->CleanUpCardInspect();
    auto g = engine::GameObject::Create("BoardObject");
    auto bb = g->AddComponent<platform::graph::Blackboard>();
    bb->AddVariable("ID", std::string("card-1"));
    bb->AddVariable("CardType", c.type);
    auto tap = g->AddComponent<TapToInspect>();
    tap->Initialize(bb, inspector);
    // The argument says whether the pointer hit an object.
    tap->OnPointerClick(false);
    EXPECT_FALSE(tap->Opening()) << "no hit object, no tap";
    tap->OnPointerClick(true);
    // The tap opens the dialog through a routine, so some frames have to pass before the result
    // can be read.
    world.Frames(3);
    EXPECT_EQ(static_cast<bool>(inspector->OpenDialog()), c.opens);
  }
}

TEST_F(InspectTest, TapToShowPanelOpensOnlyWhenItWasHidden) {
  auto g = engine::GameObject::Create("Button");
  auto tip = g->AddComponent<UITooltip>();
  tip->_uiTooltip = engine::GameObject::Create("Panel");
  tip->_uiTooltip->SetActive(false);
  engine::PointerEventData press(nullptr);
  // A press is a down followed by an up. The second press below finds the panel already showing
  // and must not toggle it off.
  tip->OnPointerDown(press);
  tip->OnPointerUp(press);
  EXPECT_TRUE(tip->_uiTooltip->activeSelf());
  tip->OnPointerDown(press);
  tip->OnPointerUp(press);
  EXPECT_TRUE(tip->_uiTooltip->activeSelf()) << "a press while it shows leaves it showing";
}

TEST_F(InspectTest, CollectionItemUpdatesInPlaceReloadsOnOtherCardsAndRevealsItsCard) {
  auto g = engine::GameObject::Create("Item");
  // Inactive before the component is added, so the item can be given its entry and the fake pools
  // their view factory before the first enable starts a load.
  g->SetActive(false);
  auto item = g->AddComponent<CardLoadingLayoutItem>();
  item->_cardBack = engine::GameObject::Create("Back");
  int reloads = 0;
  item->OnReloadRequired.Add(item.get(), [&reloads] { ++reloads; });
  CardCollectionInfo info;
  info.CardId = "card-1";
  info.OwnedCount = 1;
  item->SetCardInfo(info);
  EXPECT_EQ(reloads, 1) << "from no entry to an entry";
  // The default fake view lacks the parts this test looks at, so the factory adds a frame, a badge
  // and a visual root.
  pools.makeView = [] {
    auto face = cvt::MakeFace<CardDetail>("Vanilla");
    face->Frame = engine::GameObject::Create("Frame");
    face->Frame->transform().SetParent(&face->transform(), false);
    face->_newBadge = engine::GameObject::Create("Badge");
    face->VisualComponents = engine::GameObject::Create("Visual");
    return face;
  };
  g->SetActive(true);  // a new item loads when first enabled
  EXPECT_TRUE(item->Loading);
  world.Frames(3);
  ASSERT_TRUE(item->View());
  EXPECT_FALSE(item->_cardBack->activeSelf());
  // A y part of the rotation clearly above zero means that the frame is turned about its upright
  // axis.
  EXPECT_GT(std::abs(item->View()->Frame->transform().rotation().y), 0.1f) << "turned away at first";
  world.Frames(20);
  EXPECT_FALSE(item->Loading);
  // A w part of 1 is the identity rotation, so the turn has finished completely and not just
  // nearly.
  EXPECT_NEAR(item->View()->Frame->transform().rotation().w, 1.0f, 1e-4f) << "facing the viewer";

  info.OwnedCount = 3;
  info.IsNew = true;
  // Count and new flag differ but card and variant do not, so the shown view must take the change
  // over without a reload request.
  item->SetCardInfo(info);
  EXPECT_EQ(reloads, 1) << "same card and variant: in place";
  EXPECT_TRUE(item->View()->_newBadge->activeSelf());
  std::vector<std::string> clicked;
  item->OnClick.Add(item.get(), [&clicked](const CardCollectionInfo& c) { clicked.push_back(c.CardId); });
  // A click reports the entry and also clears the badge of a new card.
  item->OnPointerClick();
  EXPECT_EQ(clicked, std::vector<std::string>{"card-1"});
  EXPECT_FALSE(item->View()->_newBadge->activeSelf());
  // The same card in another variant needs another view, so this change asks for a reload.
  info.VariationId = "Foil";
  item->SetCardInfo(info);
  EXPECT_EQ(reloads, 2);
}

TEST_F(InspectTest, ContextButtonIsComingSoonWhileItsTooltipIsOnAndTheDrawExitPresentsTheCard) {
  auto g = engine::GameObject::Create("Button");
  auto button = g->AddComponent<InspectContextButton>();
  button->Label = cvt::Child<engine::UiMeshText>(*g, "Label");
  button->SetText("card-1_Name");
  EXPECT_EQ(button->Label->text(), "Lantern Keeper");
  button->SetText("12 gold");
  EXPECT_EQ(button->Label->text(), "12 gold") << "a ready text that is no key shows as it is";
  EXPECT_FALSE(button->ComingSoon());
  // The added tooltip is enabled from the start, which alone makes the button count as coming
  // soon.
  button->Tooltip = g->AddComponent<UITooltip>();
  EXPECT_TRUE(button->ComingSoon());
  button->SetComingSoon(false);
  EXPECT_FALSE(button->ComingSoon());
  int pressed = 0;
  button->Action = [&pressed] { ++pressed; };
  button->Click();
  EXPECT_EQ(pressed, 1);

  auto face = cvt::MakeFace<CardDetail>();
  auto tmpl = cvt::MakeCardTemplate(cvt::CardSpec{});
  // The card is made from the same template that the face is initialized with.
  world.RunToEnd(face->StartCoroutine(face->Initialize(cvt::MakeCard(*tmpl), tmpl, "")));
  auto events = cvt::Child<CardAnimationEvents>(face->gameObject(), "Animator");
  // The events component has no card yet, so the call must be harmless and leave the face as it
  // is.
  events->CardDrawExit();
  EXPECT_FALSE(face->CardPresented);
  events->CardBehaviour = face;
  events->CardDrawExit();
  EXPECT_TRUE(face->CardPresented);
  // Views are reused through the pools, so the presented mark must not survive into the next use.
  face->Uninitialize();
  EXPECT_FALSE(face->CardPresented);
}

// The first case holds both id keys and CardID must win over ID. The second has just ID, no
// variant and no living id, and expects the defaults: no variant text and a living id of 0.
TEST_F(InspectTest, BattleContextReadsItsIdsFromTheMap) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> texts;
    int32_t livingId;
    std::string cardId, variant;
    int32_t expectedLiving;
  };
  const Case cases[] = {
      {{{"CardID", "a"}, {"ID", "b"}, {"VariantId", "Foil"}}, 5, "a", "Foil", 5},
      {{{"ID", "b"}}, -1, "b", "", 0},
  };
  for (const auto& c : cases) {
    auto map = std::make_shared<BBVariables>();
    for (const auto& [k, v] : c.texts) map->SetValue(k, v);
    // A negative number in the table means that the key is left out of the map; it is not a value
    // to be stored.
    if (c.livingId >= 0) map->SetValue("LivingID", c.livingId);
    BattleModeContext ctx(map, false);
    EXPECT_EQ(ctx.CardId(), c.cardId);
    EXPECT_EQ(ctx.Variant(), c.variant);
    EXPECT_EQ(ctx.LivingId, c.expectedLiving);
    EXPECT_EQ(ctx.BbVariables(), map);
  }
}

}  // namespace
}  // namespace Corvane

namespace Corvane {
namespace {

// The in-hand column beside a hand card under a camera looking down on the
// board (the screen's top lies up the board's depth axis z).
class InHandColumnTest : public InspectTest {
 protected:
  engine::Ref<CardInspect> inspector;
  std::shared_ptr<ClientCard> card;

  void SetUp() override {
    // The base set-up comes first because it creates the tooltip prefab that the template loader
    // returns.
    InspectTest::SetUp();
    InspectUtils::TooltipPrefabs() = {{"DefaultText", "TextTooltip", ""}};
    // Whatever is asked for, the fixture's own prefab is returned. The lambda holds the fixture's
    // address, so TearDown has to clear it.
    InspectUtils::TemplateLoader() = [this](const std::string&) { return tooltipPrefab; };
    inspector = engine::GameObject::Create("Inspector")->AddComponent<CardInspect>();
    inspector->_tooltipRoot =
        engine::Ref<engine::Transform>(&engine::GameObject::Create("Column")->transform());
    auto camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    // The camera is 20 above the board, looks straight down and has a 60 degree field of view. The
    // upper screen edge therefore lies at z = 20 * tan(30 degrees), about 11.55.
    camera->transform().SetPosition({0, 20, 0});
    camera->transform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
    camera->SetFieldOfView(60.0f);
    inspector->MainCamera = camera;
    inspector->EnableInspect();
    card = std::make_shared<ClientCard>();
    card->BBVariables = std::make_shared<BBVariables>();
    card->BBVariables->SetValue("Tooltips", std::make_shared<TooltipRecords>(TooltipRecords{
                                                Tip("Ward_Tooltip"), Tip("Secret_Tooltip", true, true)}));
  }
  void TearDown() override {
    // Both settings are process-wide and would otherwise leak into later tests.
    InspectUtils::TemplateLoader() = nullptr;
    InspectUtils::TooltipPrefabs().clear();
    InspectTest::TearDown();
  }
  float Z() const { return inspector->_tooltipRoot->position().z; }
  // Frames of 20 ms for this many seconds.
  void Pass(float seconds) { world.Frames(static_cast<int>(seconds / 0.02f + 0.5f)); }
};

TEST_F(InHandColumnTest, AColumnThatFitsStaysBesideTheCard) {
  // The card lies at z 0, well below the screen's top edge, so the column's z is just the offset
  // from the preferences.
  inspector->InspectCardInHand(card, {1, 0, 0}, {});
  world.Frames(5);
  EXPECT_EQ(inspector->_tooltipRoot->childCount(), 2) << "one object per tooltip, as the owner sees them";
  EXPECT_FLOAT_EQ(Z(), CardInspectPreferences::Active().InHandTooltipOffset.z);
  EXPECT_FALSE(inspector->ColumnScrolling());
  inspector->CleanUpInHand();
  // The column's objects are counted one frame after the clean-up.
  world.Frame();
  EXPECT_EQ(inspector->_tooltipRoot->childCount(), 0);

  inspector->DisableInspect();
  inspector->InspectCardInHand(card, {1, 0, 0}, {});
  world.Frames(3);
  EXPECT_EQ(inspector->_tooltipRoot->childCount(), 0) << "nothing while inspecting is forbidden";
}

TEST_F(InHandColumnTest, AColumnPastTheTopShowsItsTopThenScrollsBackAndForth) {
  const CardInspectPreferences& tuning = CardInspectPreferences::Active();
  // A card at z 100 lies far beyond the top edge at about 11.55, so its column starts off screen
  // and has to scroll.
  const float beside = 100.0f + tuning.InHandTooltipOffset.z;
  const float top = 20.0f * std::tan(30.0f * 3.14159265f / 180.0f);
  // The resting place at the screen's edge: the top edge moved inward by the padding.
  const float shown = top - tuning.InHandPreviewBottomPadding;
  inspector->InspectCardInHand(card, {0, 0, 100}, {});
  world.Frames(3);
  ASSERT_TRUE(inspector->ColumnScrolling());
  EXPECT_NEAR(Z(), shown, 0.01f) << "its top shows, moved in by the padding";
  // Stops a little before the delay is over, so the column must not have moved yet.
  Pass(tuning.InHandDelayBeforeScrolling - 0.1f);
  EXPECT_NEAR(Z(), shown, 0.01f) << "waits before the leg";
  // Uses up the rest of the delay and half of the scroll time. The column should then be well away
  // from both ends, which the two checks with a margin of 10 confirm without fixing the easing.
  Pass(0.1f + tuning.InHandTimeToScroll * 0.5f);
  EXPECT_GT(Z(), shown + 10.0f) << "on its way";
  EXPECT_LT(Z(), beside - 10.0f);
  // The second half of the leg, with a small margin for whole frames.
  Pass(tuning.InHandTimeToScroll * 0.5f + 0.1f);
  EXPECT_NEAR(Z(), beside, 0.01f) << "back beside the card";
  // Covers the rest after this leg and the wait before the next, stopping just short of its start.
  Pass(tuning.InHandDelayAfterScrolling + tuning.InHandDelayBeforeScrolling - 0.2f);
  EXPECT_NEAR(Z(), beside, 0.01f) << "rests after and before the legs";
  // Finishes the wait and the whole return leg, which ends where the column first appeared.
  Pass(tuning.InHandTimeToScroll + 0.2f);
  EXPECT_NEAR(Z(), shown, 0.01f) << "and back again";

  // A second card ends the first column before its own is built.
  inspector->InspectCardInHand(card, {1, 0, 0}, {});
  world.Frames(3);
  EXPECT_FALSE(inspector->ColumnScrolling());
  // Two objects, not four: those of the first column are gone.
  EXPECT_EQ(inspector->_tooltipRoot->childCount(), 2);
}

}  // namespace
}  // namespace Corvane
