#include "battle/input/CardOverlayForSelection.h"

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "battle/board/BoardPreferences.h"
#include "battle/board/CardContainer.h"
#include "battle/scene/ResolutionMonitor.h"
#include "cards/view/ArtifactCard.h"
#include "cards/view/CardDetail.h"
#include "cards/view/CreatureCard.h"
#include "cards/view/SkillCard.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"

namespace Corvane {
namespace {

// The overlay faces made from a container with creature (plain and
// legendary) and artifact blank faces, each carrying a collider.
class CardOverlayTest : public ::testing::Test {
 protected:
  CardOverlayTest() {
    auto app = engine::GameObject::Create("App");
    app->SetActive(false);
    container = app->AddComponent<CardContainer>();
    container->_vanillaCreature = Blank<CreatureCard>("Creature");
    container->_vanillaLegendaryCreature = Blank<CreatureCard>("LegendaryCreature");
    container->_vanillaArtifact = Blank<ArtifactCard>("Artifact");
    overlays = engine::GameObject::Create("Overlays")->AddComponent<CardOverlayForSelection>();
    overlays->_cardOverlayPreferences = engine::DataAsset::CreateInstance<CardOverlayPreferences>();
    overlays->_cardOverlayPreferences->OverlayLandscapeScale = {2, 2, 2};
    overlays->_cardOverlayPreferences->OverlayPortraitScale = {3, 3, 3};
    overlays->Screen = engine::GameObject::Create("Screen")->AddComponent<ResolutionMonitor>();
    overlays->Screen->SetCurrentOrientation(ResolutionMonitor::Orientation::Landscape);
    overlays->CreateFaces(*container);
  }
  template <class T>
  static engine::Ref<CardDetail> Blank(const char* name) {
    auto g = engine::GameObject::Create(name);
    g->SetActive(false);
    g->AddComponent<engine::BoxCollider>();
    return g->AddComponent<T>();
  }

  ::Corvane::Test::Stage stage;
  engine::Ref<CardContainer> container;
  engine::Ref<CardOverlayForSelection> overlays;
  const engine::Quaternion spin = engine::Quaternion::Euler(0, 0, 90);
};

TEST_F(CardOverlayTest, ThreeFacesAreMadeOnceHiddenAndTakeNoInput) {
  for (const engine::Ref<CardDetail>& face :
       {overlays->PawnOverlayCardDetail, overlays->LegendaryOverlayCardDetail,
        overlays->ArtifactOverlayCardDetail}) {
    ASSERT_TRUE(face);
    EXPECT_FALSE(face->gameObject().activeSelf());
    EXPECT_TRUE(face->IsAnOverlayCard);
    EXPECT_FALSE(face->gameObject().GetComponent<engine::BoxCollider>()->enabled());
    EXPECT_EQ(face->transform().parent(), &overlays->transform());
  }
  EXPECT_FALSE(overlays->PawnOverlayCardDetail == overlays->LegendaryOverlayCardDetail);
  const engine::Ref<CardDetail> first = overlays->PawnOverlayCardDetail;
  overlays->CreateFaces(*container);
  EXPECT_TRUE(overlays->PawnOverlayCardDetail == first) << "reused, never made twice";
}

TEST_F(CardOverlayTest, ASourceShowsOnItsFaceAtTheSpawnPointAndTheOrientationsScale) {
  struct Case {
    const char* name;
    bool legendary, artifact;
    ResolutionMonitor::Orientation orientation;
    float scale;
  } cases[] = {
      {"a pawn, landscape", false, false, ResolutionMonitor::Orientation::Landscape, 2},
      {"a legendary pawn, portrait", true, false, ResolutionMonitor::Orientation::Portrait, 3},
      {"an artifact, landscape", false, true, ResolutionMonitor::Orientation::Landscape, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    overlays->Screen->SetCurrentOrientation(c.orientation);
    engine::Ref<CardDetail> shown = c.artifact ? overlays->ShowOverlayForArtifact(spin, {4, 1, 0})
                                               : overlays->ShowOverlayForPawn(c.legendary, spin, {4, 1, 0});
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown == (c.artifact    ? overlays->ArtifactOverlayCardDetail
                          : c.legendary ? overlays->LegendaryOverlayCardDetail
                                        : overlays->PawnOverlayCardDetail));
    EXPECT_TRUE(shown->gameObject().activeSelf());
    EXPECT_EQ(shown->transform().position(), (engine::Vector3{4, 1, 0}));
    EXPECT_EQ(shown->transform().localScale(), (engine::Vector3{c.scale, c.scale, c.scale}));
    overlays->HideAllOverlays();
    EXPECT_FALSE(shown->gameObject().activeSelf());
  }
}

TEST_F(CardOverlayTest, ABorrowedCardFaceIsGivenBackHidden) {
  auto g = engine::GameObject::Create("Spell");
  engine::Ref<CardDetail> own = g->AddComponent<SorceryCard>();
  engine::Ref<engine::GameObject> look = engine::GameObject::Create("Visual");
  look->transform().SetParent(&g->transform(), false);
  own->VisualComponents = look;
  overlays->ShowOverlayForCard(own, spin, {0, 2, 0});
  EXPECT_TRUE(overlays->SorceryOverlayCardDetail == own);
  EXPECT_TRUE(own->IsAnOverlayCard);
  EXPECT_EQ(own->transform().position(), (engine::Vector3{0, 2, 0}));
  overlays->HideAllOverlays();
  EXPECT_FALSE(overlays->SorceryOverlayCardDetail);
  EXPECT_FALSE(look->activeSelf()) << "hidden";
  overlays->ShowOverlayForCard(nullptr, spin, {});  // nothing to borrow
  EXPECT_FALSE(overlays->SorceryOverlayCardDetail);
}

}  // namespace
}  // namespace Corvane
