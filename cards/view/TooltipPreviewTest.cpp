// Tooltips with card previews: the preview row of an inspect tooltip, the
// artifact preview, and the world-space tooltips' layouts.
#include <gtest/gtest.h>

#include "app/LocalizationTestSupport.h"
#include "battle/state/TooltipModel.h"
#include "cards/view/ArtifactCard.h"
#include "cards/view/CardInspectPreferences.h"
#include "cards/view/CardPreview.h"
#include "cards/view/CardViewTestSupport.h"
#include "cards/view/InspectUtils.h"
#include "cards/view/TooltipTextView.h"
#include "cards/view/WorldTooltips.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace Corvane {
namespace {

namespace cvt = Corvane::Test;

// Gives each test two artifact cards, a loader that hands out one shared preview template, and a
// tooltip wired with a content area and a slot template. card-a has only a name text while card-b
// also has a description, which lets the captions tell the two cases apart.
class TooltipPreviewTest : public ::testing::Test {
 protected:
  cvt::CardViewWorld world;
  cvt::FakeCardPools pools;
  Corvane::Test::ScopedTextSource texts{{"card-a_Name", "Alpha"},
                                        {"card-b_Name", "Beta"},
                                        {"card-b_Desc", "Draws a card."},
                                        {"Summons_Tooltip", "Summons a token."}};
  engine::Ref<engine::GameObject> previewTemplate;
  engine::Ref<TooltipPreviewView> tooltip;

  void SetUp() override {
    for (const char* id : {"card-a", "card-b"}) {
      cvt::CardSpec spec;
      spec.id = id;
      spec.type = SharedConstants::CardType::Artifact;
      pools.templates[id] = cvt::MakeCardTemplate(spec);
    }
    // Both cards share this one preview object, so the tests tell the placed previews apart by
    // their captions and not by their models.
    previewTemplate = engine::GameObject::Create("Preview");
    previewTemplate->SetActive(false);
    auto mana = engine::GameObject::Create("Mana");
    mana->transform().SetParent(&previewTemplate->transform(), false);
    previewTemplate->AddComponent<CardPreview>()->ManaContainer =
        engine::Ref<engine::Transform>(&mana->transform());
    // The loader is reached through a static accessor and captures this fixture. An id without a
    // card template, such as "unknown", gets an empty reference, which stands for a card that has
    // no preview.
    InspectUtils::PreviewLoader() = [this](const std::string& guid) {
      return pools.templates.contains(guid) ? previewTemplate : engine::Ref<engine::GameObject>();
    };

    auto g = engine::GameObject::Create("PreviewTooltip");
    tooltip = g->AddComponent<TooltipPreviewView>();
    tooltip->DescriptionText = cvt::Child<engine::UiMeshText>(*g, "Text");
    tooltip->ContentArea = engine::Ref<engine::Transform>(&engine::GameObject::Create("Area")->transform());
    tooltip->ContentArea->SetParent(&g->transform(), false);
    auto slot = engine::GameObject::Create("Slot");
    // The slot serves only as a template and stays inactive; the slots the tests read are the
    // children of ContentArea.
    slot->SetActive(false);
    tooltip->CardPreviewPrefab = slot->AddComponent<TooltipCardPreview>();
    tooltip->CardPreviewPrefab->PreviewTransform =
        engine::Ref<engine::Transform>(&engine::GameObject::Create("At")->transform());
    tooltip->CardPreviewPrefab->PreviewTransform->SetParent(&slot->transform(), false);
    tooltip->CardPreviewPrefab->PreviewText = cvt::Child<engine::UiMeshText>(*slot, "Caption");
  }
  // The loader outlives the fixture, so it must be reset here; otherwise a later call would use a
  // destroyed object through the captured pointer.
  void TearDown() override { InspectUtils::PreviewLoader() = nullptr; }

  // Builds the record as the tooltip code reads it: every data entry is a shared list of strings,
  // flags included. "descriptions" always lists card-b alone, so that card is the one whose
  // caption gets its rules text.
  std::shared_ptr<TooltipModel> Record(std::vector<std::string> cards, bool flip = false,
                                       bool hideMana = false) {
    auto r = std::make_shared<TooltipModel>("Summons_Tooltip", "Preview", false);
    r->Data = TooltipModel::DataMap{};
    (*r->Data)["cards"] = std::make_shared<std::vector<std::string>>(std::move(cards));
    (*r->Data)["descriptions"] =
        std::make_shared<std::vector<std::string>>(std::vector<std::string>{"card-b"});
    // The flipText entry is left out altogether when flip is false, so the unflipped tests cover a
    // missing key and not a "false" value.
    if (flip)
      (*r->Data)["flipText"] = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"true"});
    r->HideManaContainer = hideMana;
    return r;
  }
  // Reads the captions in child order, so a comparison checks the number and the order of the
  // placed cards as well as their texts. A child without the slot component shows up as "?"
  // instead of being skipped.
  std::vector<std::string> Captions() const {
    std::vector<std::string> out;
    for (int32_t i = 0; i < tooltip->ContentArea->childCount(); ++i) {
      auto slot = tooltip->ContentArea->GetChild(i).gameObject().GetComponent<TooltipCardPreview>();
      out.push_back(slot ? slot->PreviewText->text() : "?");
    }
    return out;
  }
  // Drives the populate coroutine to its end before returning, so the expectations that follow see
  // the finished tooltip. The counter is optional; with a null pointer the callback still runs but
  // counts nothing.
  void Populate(std::shared_ptr<TooltipModel> record, int* called = nullptr) {
    InspectUtils::Callback cb = [called](engine::Ref<engine::GameObject>) {
      if (called) ++*called;
    };
    world.RunToEnd(world.Host().StartCoroutine(
        InspectUtils::PopulateTooltip(engine::Ref<engine::GameObject>(&tooltip->gameObject()), record, cb)));
  }
};

TEST_F(TooltipPreviewTest, PreviewRowCaptionsNameTheCardsAndTheListedOnesTheirRules) {
  int called = 0;
  // Three ids go in and two captions come out: "unknown" has neither a template nor a name text.
  // card-a stays a bare "Alpha" because it is not listed under "descriptions".
  Populate(Record({"card-a", "card-b", "unknown"}, false, true), &called);
  EXPECT_EQ(tooltip->DescriptionText->text(), "Summons a token.");
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Alpha", "Beta\nDraws a card."}))
      << "a card without a preview or caption is not placed";
  // The callback runs once for the whole fill, not once for each card placed.
  EXPECT_EQ(called, 1);
  auto card = tooltip->gameObject().GetComponentInChildren<CardPreview>(true);
  ASSERT_TRUE(card);
  EXPECT_FALSE(card->ManaContainer->gameObject().activeSelf()) << "the record hides the mana";

  // Flipped: each preview shows the tooltip text, the tooltip the last
  // caption; a second fill replaces the first row.
  Populate(Record({"card-a", "card-b"}, true));
  // A frame passes before the children are counted, so that slots of the first fill whose removal
  // waits for the frame's end are gone. Leftovers would give four captions instead of two.
  world.Frame();
  EXPECT_EQ(Captions(), (std::vector<std::string>{"Summons a token.", "Summons a token."}));
  EXPECT_EQ(tooltip->DescriptionText->text(), "Beta\nDraws a card.");
}

TEST_F(TooltipPreviewTest, AnEmptyCardListHidesTheTooltipWithoutTheCallback) {
  // The second list shows that an empty first id hides the tooltip too, even though a valid card
  // follows it.
  for (std::vector<std::string> cards :
       {std::vector<std::string>{}, std::vector<std::string>{"", "card-a"}}) {
    // The previous round left the tooltip hidden, so it is shown again; otherwise the second round
    // would pass without the code doing anything.
    tooltip->gameObject().SetActive(true);
    int called = 0;
    Populate(Record(cards), &called);
    EXPECT_FALSE(tooltip->gameObject().activeSelf());
    EXPECT_EQ(called, 0);
  }
}

TEST_F(TooltipPreviewTest, ArtifactPreviewIsBoundWithoutManaOrDurationAtTheTuningScale) {
  // The pool builds a real ArtifactCard face with its own durability text, so the preview is bound
  // through the same view class that the assertions inspect.
  pools.makeView = [] {
    auto face = cvt::MakeFace<ArtifactCard>("Artifact");
    face->DurabilityTextMesh = cvt::Child<engine::MeshText>(face->gameObject(), "Durability");
    return engine::Ref<CardDetail>(face.get());
  };
  auto parent = engine::GameObject::Create("Holder");
  engine::Ref<CardDetail> made;
  // The coroutine hands its result over through a callback; keeping it in made lets the checks run
  // after the coroutine has ended.
  std::function<void(engine::Ref<CardDetail>)> keep = [&](engine::Ref<CardDetail> v) { made = v; };
  world.RunToEnd(world.Host().StartCoroutine(InspectUtils::CreateArtifactPreview(
      "card-a", engine::Ref<engine::Transform>(&parent->transform()), keep)));
  ASSERT_TRUE(made);
  EXPECT_TRUE(made->Initialized());
  EXPECT_TRUE(made->ManaHidden());
  EXPECT_FALSE(made->Loading());
  EXPECT_TRUE(made->gameObject().activeSelf());
  EXPECT_EQ(made->transform().parent(), &parent->transform());
  // The expected scale is read from the active preferences and not written as a number, so
  // retuning the value does not break the test.
  EXPECT_EQ(made->transform().localScale(), CardInspectPreferences::Active().ArtifactScale);
  EXPECT_FALSE(made->_signatureElements.Toughness->gameObject().activeSelf()) << "no duration";
}

// A background sprite whose height grows with its size (sliced), lying in
// the board plane.
engine::Ref<engine::SpriteRenderer> FlatBackground(engine::GameObject& tooltip, engine::Vector2 size) {
  auto g = engine::GameObject::Create("Background");
  g->transform().SetParent(&tooltip.transform(), false);
  // A quarter turn about x lays the sprite flat: its local y, the height that the column layout
  // changes, then runs along the z axis of the tooltip.
  g->transform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
  auto bg = g->AddComponent<engine::SpriteRenderer>();
  auto texture = engine::Texture2D::Create(4, 4);
  bg->SetSprite(engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4)));
  bg->SetDrawMode(engine::SpriteDrawMode::Sliced);
  bg->SetSize(size);
  return bg;
}

// Checks both layouts against the active tuning values. The background sizes are the only fixed
// inputs: 10 wide for the row, 2 high for the column.
TEST(WorldTooltips, RowSpreadsUpToFivePreviewsAndColumnStepsDown) {
  cvt::CardViewWorld world;
  const CardInspectPreferences& tuning = CardInspectPreferences::Active();
  auto g = engine::GameObject::Create("Row");
  auto row = g->AddComponent<PreviewTooltipHor>();
  row->Background = FlatBackground(*g, {10.0f, 2.0f});
  row->Content = engine::Ref<engine::Transform>(&engine::GameObject::Create("Content")->transform());
  row->Content->SetParent(&g->transform(), false);
  row->Setup({0, 0, 0}, 0.0f, "Row", 3);
  const float space = row->TotalSpace();
  EXPECT_NEAR(space, 10.0f - tuning.InHandHorizontalPadding, 1e-4f);
  // One preview count with the x fractions expected for it; the test multiplies them by the usable
  // width to get positions.
  struct Case {
    int32_t count;
    std::vector<float> fractions;  // empty: all at the origin
  };
  // Three previews are spread, one sits at the centre, and six lies outside the spread range, so
  // all six offsets are zero. With a usable width of 8, three previews would stand at -3, 0 and 3.
  for (const Case& c : {Case{3, {-0.375f, 0.0f, 0.375f}}, Case{1, {0.0f}}, Case{6, {}}}) {
    SCOPED_TRACE(c.count);
    const auto offsets = row->GetOffsets(c.count);
    ASSERT_EQ(offsets.size(), static_cast<std::size_t>(c.count));
    for (std::size_t i = 0; i < offsets.size(); ++i)
      EXPECT_FLOAT_EQ(offsets[i].x, c.fractions.empty() ? 0.0f : c.fractions[i] * space);
  }
  // Four are added to a row set up for three; the surplus one must be ignored without an error.
  for (int i = 0; i < 4; ++i) row->AddCardPreview(engine::GameObject::Create("Card"), "Card");
  EXPECT_EQ(row->Count(), 3) << "a fourth preview beyond the three set up is not placed";

  auto v = engine::GameObject::Create("Column");
  auto column = v->AddComponent<PreviewTooltipVert>();
  column->Background = FlatBackground(*v, {4.0f, 2.0f});
  column->Description = cvt::Child<engine::MeshText>(*v, "Description");
  column->Content = engine::Ref<engine::Transform>(&engine::GameObject::Create("Content")->transform());
  column->Content->SetParent(&v->transform(), false);
  column->Setup({0, 0, 0}, 0.0f, "Column", 3);
  // With three previews set up, the starting height of 2 gains two height deltas and a single
  // bottom padding.
  EXPECT_NEAR(column->Background->size().y,
              2.0f + 2.0f * tuning.InHandHeightDelta + tuning.InHandPreviewBottomPadding, 1e-4f);
  EXPECT_NEAR(column->Content->localPosition().x, tuning.InHandPreviewLeftPadding, 1e-5f);
  // The cards are kept here so that their positions can be read once all three are placed.
  std::vector<engine::Ref<engine::GameObject>> cards;
  for (const char* name : {"A", "B", "C"}) {
    cards.push_back(engine::GameObject::Create(name));
    column->AddCardPreview(cards.back(), name);
  }
  // The first card stays at y 0 and each later one sits one spacing lower: 0, then -1 and -2 times
  // the spacing.
  for (std::size_t i = 0; i < cards.size(); ++i)
    EXPECT_FLOAT_EQ(cards[i]->transform().localPosition().y,
                    -tuning.InHandCardSpacing * static_cast<float>(i));
  // Captions are separate objects named "Text_" plus the preview's name, so they can be looked up
  // by name.
  ASSERT_TRUE(engine::GameObject::Find("Text_B"));
  EXPECT_EQ(engine::GameObject::Find("Text_B")->GetComponent<engine::MeshText>()->text(), "B");
  EXPECT_EQ(column->Count(), 3);
}

}  // namespace
}  // namespace Corvane
