#include "battle/input/CardOverlayForSelection.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "app/ResolutionMonitor.h"
#include "app/StageTestSupport.h"
#include "battle/board/BoardPreferences.h"
#include "battle/protocol/BBVariables.h"
#include "battle/state/ClientCard.h"
#include "battle/state/KeywordExtensions.h"
#include "cards/view/ArtifactCard.h"
#include "cards/view/CardDetail.h"
#include "cards/view/CardMaterialSets.h"
#include "cards/view/CardViewTestSupport.h"
#include "cards/view/CreatureCard.h"
#include "cards/view/ICardPools.h"
#include "cards/view/SkillCard.h"
#include "common/GraphNames.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/routine/Waits.h"
#include "platform/graph/Blackboard.h"

namespace Corvane {
namespace {

namespace cvt = ::Corvane::Test;
using CardType = SharedConstants::CardType;

// Card pools whose blank faces are creature or artifact faces with their
// stat texts, a portrait renderer and a collider, and whose templates (with
// a plain and a foil portrait each) answer after a few frames.
class OverlayPools final : public ICardPools {
 public:
  // Registers this object as the current pools for its lifetime and clears the entry in the
  // destructor. Copying is deleted because the registration holds this object's address.
  OverlayPools() { ICardPools::SetCurrent(this); }
  ~OverlayPools() override { ICardPools::SetCurrent(nullptr); }
  OverlayPools(const OverlayPools&) = delete;
  OverlayPools& operator=(const OverlayPools&) = delete;

  // Frames a template request waits before it answers. A test raises it to act in the middle of a
  // load, for example to 10 to start hiding while a face is filling.
  int delayFrames = 3;
  std::map<std::string, engine::Ref<engine::GameObject>> templates;
  // One set shared by all templates: a plain base and a variant named Foil. Both use the Card
  // shader, but each has its own material object, so comparing references tells which of the two a
  // portrait got. The variant's name has to match the VariantId that Source writes.
  std::shared_ptr<CardMaterialSets> materials = [] {
    auto sets = std::make_shared<CardMaterialSets>();
    sets->BaseSet = std::make_shared<MaterialSet>();
    sets->BaseSet->OpaqueBase = engine::Material::Create(engine::Shader::Find("Card"));
    auto foil = std::make_shared<MaterialSet>();
    foil->OpaqueBase = engine::Material::Create(engine::Shader::Find("Card"));
    sets->Variants.push_back({"Foil", foil});
    return sets;
  }();

  // Waits out delayFrames and then answers through the shared result. The id is taken by value
  // because the coroutine runs on after the caller's argument may be gone. An unknown id leaves
  // Template and Materials unset, yet Done still turns true, so a caller waiting for it does not
  // hang on a missing card.
  engine::Routine TryGetCard(std::string id, std::shared_ptr<CardLoadResult> result) override {
    for (int i = 0; i < delayFrames; ++i) co_await engine::NextFrame();
    if (auto it = templates.find(id); it != templates.end()) {
      result->Template = it->second;
      result->Materials = materials;
    }
    result->Done = true;
  }
  // Builds the face without waiting a frame. A type other than creature gives an artifact face,
  // and legendary changes only the name of a creature's object.
  engine::Ref<CardDetail> CreateVanillaCard(CardType type, bool legendary,
                                            engine::Transform* parent) override {
    engine::Ref<CardDetail> face;
    if (type == CardType::Creature) {
      engine::Ref<CreatureCard> creature = cvt::MakeFace<CreatureCard>(legendary ? "Legendary" : "Creature");
      creature->PowerTextMesh = cvt::Child<engine::MeshText>(creature->gameObject(), "PowerText");
      creature->HealthTextMesh = cvt::Child<engine::MeshText>(creature->gameObject(), "HealthText");
      face = creature;
    } else {
      engine::Ref<ArtifactCard> artifact = cvt::MakeFace<ArtifactCard>("Artifact");
      artifact->DurabilityTextMesh = cvt::Child<engine::MeshText>(artifact->gameObject(), "Durability");
      face = artifact;
    }
    face->PortraitBackgroundMeshes = {cvt::Renderer(face->gameObject(), "Portrait")};
    // Gives the overlays a collider to switch off, which the first test checks; a face without one
    // would make that check dereference nothing.
    face->gameObject().AddComponent<engine::BoxCollider>();
    face->transform().SetParent(parent, false);
    return face;
  }
  // An empty reference is ignored; otherwise the whole game object goes, not only the card
  // component.
  void Recycle(engine::Ref<CardBehaviour> view) override {
    if (view) engine::Destroy(engine::Ref<engine::Object>(&view->gameObject()));
  }
  const platform::graph::Blackboard* GetCardBBFromGUID(std::string_view) override { return nullptr; }
};

// The overlay faces over those pools, with overlay scales of 2 in landscape
// and 3 in portrait, and three sources' cards: a hound, a legendary titan
// and a lantern artifact.
class CardOverlayTest : public ::testing::Test {
 protected:
  CardOverlayTest() {
    const auto spec = [](const char* id, CardType type, bool legendary, int32_t mana, int32_t power,
                         int32_t health) {
      cvt::CardSpec s;
      s.id = id;
      s.type = type;
      s.legendary = legendary;
      s.mana = mana;
      s.power = power;
      s.health = health;
      return s;
    };
    // The printed stats differ from those Source writes: the hound prints 2 mana, 3 power and 4
    // health, while its blackboard says 4, 5 and 2. A face filled from the template's numbers
    // would therefore fail the checks.
    for (const cvt::CardSpec& spec :
         {spec("hound", CardType::Creature, false, 2, 3, 4), spec("titan", CardType::Creature, true, 7, 8, 8),
          spec("lantern", CardType::Artifact, false, 1, 0, 3)})
      pools.templates[spec.id] = cvt::MakeCardTemplate(spec);
    overlays = engine::GameObject::Create("Overlays")->AddComponent<CardOverlayForSelection>();
    overlays->_cardOverlayPreferences = engine::DataAsset::CreateInstance<CardOverlayPreferences>();
    // The two scales differ, so the scale found on a face tells which orientation was applied.
    overlays->_cardOverlayPreferences->OverlayLandscapeScale = {2, 2, 2};
    overlays->_cardOverlayPreferences->OverlayPortraitScale = {3, 3, 3};
    overlays->Screen = engine::GameObject::Create("Screen")->AddComponent<ResolutionMonitor>();
    overlays->Screen->SetCurrentOrientation(ResolutionMonitor::Orientation::Landscape);
    overlays->CreateFaces(pools);
  }
  // A source's live blackboard: damaged, buffed beyond its printed stats.
  engine::Ref<platform::graph::Blackboard> Source(const std::string& id, CardType type,
                                                  bool identity = true) {
    engine::Ref<platform::graph::Blackboard> bb =
        engine::GameObject::Create("Source-" + id)->AddComponent<platform::graph::Blackboard>();
    // Without identity the blackboard lacks both ID and CardType, and the card can be found only
    // through the id handed to the show call.
    if (identity) {
      bb->AddVariable("ID", id);
      bb->AddVariable("CardType", type);
    }
    bb->AddVariable("CanonHealth", 6);
    bb->AddVariable("Health", 2);
    bb->AddVariable("Power", 5);
    bb->AddVariable("ManaCost", 4);
    bb->AddVariable("VariantId", std::string("Foil"));
    auto keywords = std::make_shared<KeywordList>();
    auto guard = std::make_shared<KeywordModel>();
    guard->Keyword = SharedConstants::KeyWords::Flying;
    keywords->push_back(guard);
    bb->AddVariable(std::string(SharedConstants::KeyWordsKey), keywords);
    return bb;
  }
  void Hide() {
    // A stage frame runs after each MoveNext that returns true, because the hiding may be waiting
    // for a filling that advances only with the stage.
    engine::Routine hide = overlays->HideAllOverlays();
    while (hide.MoveNext()) stage.Frame();
  }

  ::Corvane::Test::Stage stage;
  // Declared after the stage and before the overlays. Members are built in this order and
  // destroyed in reverse, so the pools are registered by the time the constructor body makes the
  // faces, and the stage outlives them.
  OverlayPools pools;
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
    // An ASSERT, since the lines below dereference the roles. The next check makes sure that this
    // is the very object the face uses for its input.
    ASSERT_TRUE(overlays->RolesOf(*face));
    EXPECT_TRUE(face->InputBehaviour == overlays->RolesOf(*face));
    EXPECT_FALSE(overlays->RolesOf(*face)->HoverOn() || overlays->RolesOf(*face)->DragOn());
  }
  EXPECT_FALSE(overlays->PawnOverlayCardDetail == overlays->LegendaryOverlayCardDetail);
  const engine::Ref<CardDetail> first = overlays->PawnOverlayCardDetail;
  overlays->CreateFaces(pools);
  EXPECT_TRUE(overlays->PawnOverlayCardDetail == first) << "reused, never made twice";
}

// Each source shows on its face, filled from its live blackboard once its
// card has loaded: its current stats (not the printed ones), its identity,
// buffs and keywords (a pawn's, when its blackboard names them), the
// portrait of its variant, at the spawn point and the orientation's scale.
TEST_F(CardOverlayTest, ASourceShowsOnItsFaceFilledWithItsCurrentStatsAndPortrait) {
  struct Case {
    const char* name;
    const char* card;
    bool artifact, identity;
    ResolutionMonitor::Orientation orientation;
    float scale;
    bool keepsVariables;
  } cases[] = {
      {"a pawn, landscape", "hound", false, true, ResolutionMonitor::Orientation::Landscape, 2, true},
      {"a legendary pawn, portrait", "titan", false, true, ResolutionMonitor::Orientation::Portrait, 3, true},
      {"a pawn whose blackboard names no identity", "hound", false, false,
       ResolutionMonitor::Orientation::Any, 3, false},
      {"an artifact", "lantern", true, true, ResolutionMonitor::Orientation::Landscape, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the show call. In these cases Landscape gives the scale 2, while both Portrait
    // and Any give 3.
    overlays->Screen->SetCurrentOrientation(c.orientation);
    // The case's index becomes z, so each case has its own spawn point. Cases 0 and 2 share the
    // pawn face; with z at 0 and then 2, a position left over from the earlier case cannot pass
    // for the new one.
    const engine::Vector3 at{4, 1, static_cast<float>(&c - cases)};
    const engine::Ref<CardDetail> face = c.artifact ? overlays->ArtifactOverlayCardDetail
                                         : std::string(c.card) == "titan"
                                             ? overlays->LegendaryOverlayCardDetail
                                             : overlays->PawnOverlayCardDetail;
    const engine::Ref<platform::graph::Blackboard> bb =
        Source(c.card, c.artifact ? CardType::Artifact : CardType::Creature, c.identity);
    if (c.artifact)
      overlays->ShowOverlayForArtifact(c.card, bb, spin, at, false);
    else
      overlays->ShowOverlayForPawn(c.card, bb, spin, at, false);
    // No frame has run since the show call, so the request is still waiting out its three frames
    // and the face has to stay inactive.
    EXPECT_TRUE(overlays->Filling());
    EXPECT_FALSE(face->gameObject().activeSelf()) << "not shown half filled";
    // The artifact's face stands in place while its card loads; the pawn's
    // face is known only once the template says whether it is legendary.
    EXPECT_EQ(face->transform().position() == at, c.artifact);
    ASSERT_TRUE(stage.RunUntil([&] { return !overlays->Filling(); }));
    EXPECT_TRUE(face->gameObject().activeSelf());
    EXPECT_EQ(face->transform().position(), at);
    EXPECT_EQ(face->transform().localScale(), (engine::Vector3{c.scale, c.scale, c.scale}));
    ASSERT_TRUE(overlays->FilledCard());
    EXPECT_TRUE(face->ClientCard() == overlays->FilledCard()) << "the face draws the stand-in card";
    EXPECT_EQ(face->TolvarID(), c.card) << "from the source's template";
    // The cost of 4 is the blackboard's; the templates print 2, 7 and 1.
    EXPECT_EQ(face->BaseManaCost, 4);
    // The casts rely on CreateVanillaCard, which makes an ArtifactCard for an artifact and a
    // CreatureCard for both kinds of pawn.
    if (c.artifact) {
      EXPECT_EQ(static_cast<ArtifactCard&>(*face).Health(), 2);
    } else {
      auto& creature = static_cast<CreatureCard&>(*face);
      EXPECT_EQ(creature.Power(), 5);
      EXPECT_EQ(creature.Health(), 2);
      EXPECT_EQ(creature.HealthTextMesh->text(), "2");
    }
    EXPECT_EQ(static_cast<bool>(overlays->FilledCard()->BBVariables), c.keepsVariables);
    if (c.keepsVariables) {
      EXPECT_EQ(overlays->FilledCard()->BBVariables->GetValue<std::string>("ID"), c.card);
      EXPECT_TRUE(overlays->FilledCard()->HasKeyWord(SharedConstants::KeyWords::Flying));
    }
    EXPECT_TRUE(face->PortraitBackgroundMeshes[0]->sharedMaterial() ==
                pools.materials->Variants[0].Set->OpaqueBase)
        << "the source's variant";
    ASSERT_EQ(overlays->Proxies().size(), 1u);
    // Held across the hiding: the reference tests false once its object is destroyed, which is how
    // the check below sees the proxy go.
    const engine::Ref<engine::GameObject> proxy = overlays->Proxies()[0];
    Hide();
    stage.Frame();
    EXPECT_FALSE(face->gameObject().activeSelf());
    EXPECT_FALSE(proxy) << "the filling's proxy goes with the overlay";
    EXPECT_TRUE(overlays->Proxies().empty());
    EXPECT_FALSE(overlays->FilledCard());
  }
}

// Hiding while a pawn's card is still loading waits for the face to be
// complete, then hides it; a choice of hand cards leaves the face no drag
// or hover.
TEST_F(CardOverlayTest, HidingWaitsForAFillingUnderWayAndLeavesNothingHalfShown) {
  // Ten frames leave room to start the hiding while the hound's template is still on its way.
  pools.delayFrames = 10;
  overlays->ShowOverlayForPawn("hound", Source("hound", CardType::Creature), spin, {1, 1, 1}, true);
  // The routine is stepped by hand here instead of through Hide, so that Filling can be checked
  // between the steps.
  engine::Routine hide = overlays->HideAllOverlays();
  int frames = 0;
  // A MoveNext that returns true means the hiding still waits, and it may wait only as long as the
  // filling lasts. The count has to reach at least 10, the frames for which the pools hold the
  // template back.
  while (hide.MoveNext()) {
    EXPECT_TRUE(overlays->Filling()) << "hidden only once filled";
    stage.Frame();
    ++frames;
  }
  EXPECT_GE(frames, 10);
  EXPECT_FALSE(overlays->PawnOverlayCardDetail->gameObject().activeSelf());
  EXPECT_TRUE(overlays->Proxies().empty());
  const CardInputBehaviour* roles = overlays->RolesOf(*overlays->PawnOverlayCardDetail);
  EXPECT_FALSE(roles->HoverOn() || roles->DragOn());

  // A second choice before the first was filled replaces it: after the
  // hiding no face of either shows, however long the first would load.
  pools.delayFrames = 20;
  // The titan belongs on the legendary face and the lantern on the artifact face, so a leftover of
  // the first choice would not be covered up by the second.
  overlays->ShowOverlayForPawn("titan", Source("titan", CardType::Creature), spin, {1, 1, 1}, false);
  pools.delayFrames = 2;
  // Kept in a variable so that the source can be destroyed while the lantern's load is pending;
  // the hiding has to finish without it.
  engine::Ref<platform::graph::Blackboard> gone = Source("lantern", CardType::Artifact);
  overlays->ShowOverlayForArtifact("lantern", gone, spin, {2, 2, 2}, false);
  engine::Object::Destroy(engine::Ref<engine::GameObject>(&gone->gameObject()));  // the source dies
  Hide();
  // Thirty more frames exceed both delays set above, 20 and 2, so a face that came up late would
  // be caught below.
  stage.Frames(30);
  for (const engine::Ref<CardDetail>& face :
       {overlays->PawnOverlayCardDetail, overlays->LegendaryOverlayCardDetail,
        overlays->ArtifactOverlayCardDetail})
    EXPECT_FALSE(face->gameObject().activeSelf()) << face->gameObject().name();
  EXPECT_TRUE(overlays->Proxies().empty());

  // A source whose card is unknown still shows its stats on a blank face.
  overlays->ShowOverlayForPawn("missing", Source("missing", CardType::Creature), spin, {1, 1, 1}, false);
  // The pools have no template for this id but still report Done, so the filling ends. The pawn
  // face is the one used, and the power of 5 comes from the blackboard.
  ASSERT_TRUE(stage.RunUntil([&] { return !overlays->Filling(); }));
  EXPECT_TRUE(overlays->PawnOverlayCardDetail->gameObject().activeSelf());
  EXPECT_EQ(overlays->FilledCard()->Power(), 5);
}

TEST_F(CardOverlayTest, ABorrowedCardFaceIsGivenBackHidden) {
  auto g = engine::GameObject::Create("Spell");
  engine::Ref<CardDetail> own = g->AddComponent<SorceryCard>();
  engine::Ref<engine::GameObject> look = engine::GameObject::Create("Visual");
  look->transform().SetParent(&g->transform(), false);
  // Hiding a borrowed card acts on this child, which is why the check after Hide looks at the
  // visual object and not at the card's own game object.
  own->VisualComponents = look;
  CardInputBehaviour roles;
  // The roles start as those of a card in the local player's hand. The show call gets them by
  // pointer and has to leave hover and drag off.
  roles.BeInLocalPlayerHand(true);
  overlays->ShowOverlayForCard(own, spin, {0, 2, 0}, true, &roles);
  EXPECT_TRUE(overlays->SorceryOverlayCardDetail == own);
  EXPECT_TRUE(own->IsAnOverlayCard);
  EXPECT_EQ(own->transform().position(), (engine::Vector3{0, 2, 0}));
  EXPECT_FALSE(roles.HoverOn() || roles.DragOn()) << "the hand's cards answer this choice";
  Hide();
  // The slot refers to the card only while it is shown, unlike the three made faces, which stay
  // with the overlays for reuse.
  EXPECT_FALSE(overlays->SorceryOverlayCardDetail);
  EXPECT_FALSE(look->activeSelf()) << "hidden";
  overlays->ShowOverlayForCard(nullptr, spin, {}, false);  // nothing to borrow
  EXPECT_FALSE(overlays->SorceryOverlayCardDetail);
}

}  // namespace
}  // namespace Corvane
