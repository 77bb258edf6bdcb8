// The atlas, frame and pawn selection tables, material effects and swirl
// colours, stat colour states and material sets.
#include "cards/view/CardDesignProperties.h"

#include <gtest/gtest.h>

#include "cards/view/CardDesignConstants.h"
#include "cards/view/CardMaterialSets.h"
#include "cards/view/CardTweaker.h"
#include "cards/view/CardViewTestSupport.h"
#include "cards/view/PawnDesignProperties.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Texture.h"

namespace Corvane {
namespace {

using CDP = CardDesignProperties;
using Type = SharedConstants::CardType;
using Color = SharedConstants::Color;
using State = CDP::CardPawnPropertyState;
using Effect = GameConstants::MaterialEffectType;
using V = engine::Vector2;
namespace cvt = Corvane::Test;
using cvt::CardViewWorld;

// Cells are compared as text so that a failure prints both pairs. The int casts drop fractions, so
// (2.9, 3) and (2, 3) would both read "(2,3)"; this suits whole-number cells and not finer
// coordinates.
std::string Str(V v) { return "(" + std::to_string(int(v.x)) + "," + std::to_string(int(v.y)) + ")"; }

// Expected cells are named constants, so the table fixes which constant a combination selects and
// not where that cell lies in the atlas.
TEST(CardDesignPropertiesTest, AtlasCellsFollowTypeAndFinishWithFoilOverSignature) {
  struct Case {
    Color color;
    Type type;
    bool legendary, signature, foil;
    V expected;
  };
  // The rows fix the precedence. Legendary is decided first, and a legendary signature creature
  // gets the plain legendary cell. Below legendary, foil beats signature. Colour matters for a
  // skill that is signature or foil but not legendary: a foil colourless skill lands on the
  // colourless signature cell, while a legendary foil black one takes the legendary foil cell.
  const Case cases[] = {
      {Color::White, Type::Creature, false, false, false, CardDesignConstants::CREATURE_STANDARD},
      {Color::White, Type::Creature, false, true, true, CardDesignConstants::CREATURE_STANDARD_FOIL},
      {Color::White, Type::Creature, false, true, false, CardDesignConstants::CREATURE_STANDARD_SIGNATURE},
      {Color::White, Type::Creature, true, true, false, CardDesignConstants::CREATURE_LEGENDARY},
      {Color::White, Type::Creature, true, false, true, CardDesignConstants::CREATURE_LEGENDARY_FOIL},
      {Color::Red, Type::Artifact, false, false, true, CardDesignConstants::ARTIFACT_STANDARD_FOIL},
      {Color::Red, Type::Land, false, true, false, CardDesignConstants::LAND_STANDARD_SIGNATURE},
      {Color::Blue, Type::Sorcery, true, false, false, CardDesignConstants::SORCERY_LEGENDARY},
      {Color::Green, Type::Trick, false, false, false, CardDesignConstants::TRICK_STANDARD},
      {Color::Blue, Type::Skill, false, false, false, CardDesignConstants::SKILL_STANDARD},
      {Color::Blue, Type::Skill, false, true, false, CardDesignConstants::SKILL_STANDARD_SIGNATURE_BLUE},
      {Color::Colorless, Type::Skill, false, false, true,
       CardDesignConstants::SKILL_STANDARD_SIGNATURE_COLORLESS},
      {Color::Black, Type::Skill, true, false, true, CardDesignConstants::SKILL_LEGENDARY_FOIL},
      // A composite colour has no skill signature cell; an unknown type no cell.
      {static_cast<Color>(3), Type::Skill, false, true, false, {0, 0}},
      {Color::White, static_cast<Type>(9), false, false, false, {0, 0}},
  };
  // The cell text alone doesn't tell which row failed, so type and colour are added to the trace.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.type)) + " colour " + std::to_string(int(c.color)));
    EXPECT_EQ(Str(CDP::AtlasLookup(c.color, c.type, c.legendary, c.signature, c.foil)), Str(c.expected));
  }
  EXPECT_EQ(Str(CDP::FrameMaskLookup(Type::Skill, true)),
            Str(CardDesignConstants::MASK_CARD_LEGENDARY_SKILL));
  EXPECT_EQ(Str(CDP::FrameMaskLookup(Type::Trick, false)), Str(CardDesignConstants::MASK_CARD_TRICK));
  // A type value outside the enumeration selects the origin cell and doesn't throw.
  EXPECT_EQ(Str(CDP::FrameMaskLookup(static_cast<Type>(-1), false)), "(0,0)");
}

// The frame index comes from three rules in order: legendary cards by colour step, then skills
// with a finish, then the card's colour.
TEST(CardDesignPropertiesTest, FrameIndexBySkillFinishLegendaryStepAndColour) {
  CardTweaker tweaker;
  // No atlas is assigned for Red, yet its row at step 2 still expects frame 10 and the third
  // sampler, so index and sampler don't depend on a texture being there.
  tweaker.LegendaryCardAtlasBlue = engine::Texture2D::Create(4, 4);
  const auto& id = CDP::ids();
  struct Case {
    int32_t step;
    Color color;
    Type type;
    bool legendary, signature, foil;
    int32_t frame, sampler;
  };
  // For a legendary card the index is 8 plus the step: step 1 gives 8 + 1 = 9 with sampler B. Step
  // 3 is past the three samplers and falls back to frame 0 and sampler 0. A signature or foil
  // skill that isn't legendary takes 7 whatever its colour, and a legendary signature skill still
  // takes 8. Other cards go by colour, and a finish changes nothing there: the foil signature
  // green land stays at 4.
  const Case cases[] = {
      {0, Color::White, Type::Skill, false, true, false, 7, 0},
      {0, Color::White, Type::Skill, false, false, true, 7, 0},
      {0, Color::Blue, Type::Skill, true, true, false, 8, id.extraCardFrameSampler_A},
      {1, Color::Blue, Type::Creature, true, false, false, 9, id.extraCardFrameSampler_B},
      {2, Color::Red, Type::Creature, true, false, false, 10, id.extraCardFrameSampler_C},
      {3, Color::Red, Type::Creature, true, false, false, 0, 0},
      {0, Color::Black, Type::Trick, false, false, false, 2, 0},
      {0, Color::Green, Type::Land, false, true, true, 4, 0},
      {0, Color::Colorless, Type::Sorcery, false, false, false, 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.step) + " type " + std::to_string(int(c.type)));
    const auto d =
        CDP::ShaderFrameSelection(c.step, c.color, c.type, c.legendary, c.signature, c.foil, tweaker);
    EXPECT_EQ(d.frameIndex, c.frame);
    EXPECT_EQ(d.textureSamplerId, c.sampler);
  }
  // The texture follows the card's colour, so a blue legendary must return the very reference
  // stored in the tweaker.
  EXPECT_EQ(CDP::ShaderFrameSelection(0, Color::Blue, Type::Creature, true, false, false, tweaker).texture,
            tweaker.LegendaryCardAtlasBlue);
}

TEST(CardDesignPropertiesTest, ColoursBelongByEqualityOrSharedBitInEnumerationOrder) {
  EXPECT_EQ(CDP::ColorsOf(Color::Colorless), std::vector<Color>{Color::Colorless});
  // The value is 1 + 2 + 16 = 19. White, Blue and Green each share a bit with it, and the result
  // must keep this order because the vectors are compared element by element.
  EXPECT_EQ(CDP::ColorsOf(static_cast<Color>(1 | 2 | 16)),
            (std::vector<Color>{Color::White, Color::Blue, Color::Green}));
}

// Health is tested against its maximum before its base is looked at, which is why the maximum
// matters in those rows and is passed as 0 in the others.
TEST(CardDesignPropertiesTest, StatStatesCompareHealthWithItsMaximumOtherwiseWithTheBase) {
  struct Case {
    int32_t current, base;
    bool isHealth;
    int32_t max;
    State expected;
  };
  // In the first row 4 is above the base 3, but 4 differs from the maximum 5, so damage wins. At 5
  // of 5 the base decides, and 5 > 3 gives Cheap.
  const Case cases[] = {
      {4, 3, true, 5, State::Expensive},  // damaged, though above its base
      {5, 3, true, 5, State::Cheap},      {3, 3, true, 3, State::Inert},  {4, 3, false, 0, State::Cheap},
      {2, 3, false, 0, State::Expensive}, {3, 3, false, 0, State::Inert},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.current) + " vs " + std::to_string(c.base) + (c.isHealth ? " health" : ""));
    EXPECT_EQ(CDP::StatState(c.current, c.base, c.isHealth, c.max), c.expected);
  }
  // Costs run the opposite way to stats: 2 against a base of 3 is Cheap here, while an attack-like
  // stat of 2 against 3 is Expensive.
  EXPECT_EQ(CDP::ManaState(2, 3), State::Cheap);
  EXPECT_EQ(CDP::ManaState(4, 3), State::Expensive);
  EXPECT_EQ(CDP::ManaState(3, 3), State::Equal);
}

// The calls below all write to one renderer, and later checks rely on what earlier calls left
// there, so their order is part of the test.
TEST(CardDesignPropertiesTest, SwirlColoursByStateAndEffectAddUpWithMaterialEffects) {
  CardViewWorld world;
  auto tweaker = std::make_shared<CardTweaker>();
  tweaker->CardDarkeningColor = {0.2f, 0.2f, 0.2f, 1};
  tweaker->CardDesaturationValue = 0.7f;
  tweaker->CardBrighteningValue = 0.3f;
  tweaker->ManaSwirlBGColorDimmed = {0.5f, 0.5f, 0.5f, 1};
  // The static methods below take no tweaker argument. The active one must be set before the first
  // write, or the expected colours and values wouldn't come from it.
  CardTweaker::SetActive(tweaker);
  const auto& id = CDP::ids();
  auto r = cvt::Renderer(*engine::GameObject::Create("Holder"), "Mana");

  CDP::SetStatsMaterialBlock(*r, 0, true, State::Equal, Effect::Dimmed, "");
  // This effect writes darkening and desaturation but no swirl colour. A block started from empty
  // here would lose the dimmed swirl written by the call before.
  CDP::SetMaterialBlockEffects(*r, State::Equal, Effect::DimmedAndDarkened);
  engine::MaterialPropertyBlock block;
  r->GetPropertyBlock(block);
  EXPECT_EQ(block.GetColor(id.manaSwirlBGColorShaderId), tweaker->ManaSwirlBGColorDimmed)
      << "kept by the effect";
  EXPECT_FLOAT_EQ(block.GetFloat(id.desaturationVariableShaderId), 0.7f);
  EXPECT_EQ(block.GetColor(id.frameDarkeningVariableShaderId), tweaker->CardDarkeningColor);
  // The stats call named material index 0, yet index 1 must hold the same colour because its mana
  // flag was true.
  r->GetPropertyBlock(block, 1);
  EXPECT_EQ(block.GetColor(id.manaSwirlBGColorShaderId), tweaker->ManaSwirlBGColorDimmed)
      << "mana: material 1 too";

  CDP::SetStatsMaterialBlock(*r, State::Inert);
  r->GetPropertyBlock(block);
  EXPECT_FLOAT_EQ(block.GetFloat(id.manaActive), 0.0f);
  EXPECT_EQ(block.GetColor(id.manaSwirlBGColorShaderId), tweaker->ManaSwirlBGColorDimmed)
      << "inert leaves colours";

  // Brightening shares the desaturation property and is stored with its sign turned: a tweaker
  // value of 0.3 is written as -0.3.
  CDP::SetMaterialBlockEffects(*r, State::Equal, Effect::Brightened);
  r->GetPropertyBlock(block);
  EXPECT_FLOAT_EQ(block.GetFloat(id.desaturationVariableShaderId), -0.3f);
  // The first pass starts from the -0.3 left above, so it shows that the effect writes 0 and
  // doesn't merely leave the property alone. Darkened on its own counts as plain here and gives
  // the default darkening colour.
  for (Effect plain : {Effect::Normal, Effect::Darkened, Effect::None}) {
    CDP::SetMaterialBlockEffects(*r, State::Equal, plain);
    r->GetPropertyBlock(block);
    EXPECT_FLOAT_EQ(block.GetFloat(id.desaturationVariableShaderId), 0.0f);
    EXPECT_EQ(block.GetColor(id.portraitImageDarkeningVariableShaderId), CDP::defaultCardDarkening);
  }
  // The active tweaker outlives this test body, so it is cleared for the tests that follow. EXPECT
  // failures don't end the test, so this line is still reached after one.
  CardTweaker::SetActive(nullptr);
}

TEST(CardDesignPropertiesTest, RarityIconWithoutEntryWarnsAndLastMatchWins) {
  CardViewWorld world;
  // This is a reference to the shared preferences, so the entries set here stay visible elsewhere
  // until they are cleared at the end.
  auto& prefs = CDP::rarityPreferences();
  prefs.cardSets = {{GameConstants::CardSet::Base,
                     {{GameConstants::Rarity::Rare, {1, 2}}, {GameConstants::Rarity::Rare, {3, 1}}}}};
  // Rare is listed twice, with U values 1 and 3. The search doesn't stop at the first match, so 3
  // remains in the block. A null agent is accepted on this path.
  EXPECT_TRUE(CDP::AtlasCardRarityBuilder(GameConstants::Rarity::Rare, GameConstants::CardSet::Base, false,
                                          false, GameConstants::Rarity::Rare, nullptr));
  EXPECT_FLOAT_EQ(CDP::rarityPropertyBlock().GetFloat("_UV_U"), 3.0f);
  // The set exists but has no Epic entry, so a missing rarity inside a known set is reported just
  // like any other miss.
  EXPECT_FALSE(CDP::AtlasCardRarityBuilder(GameConstants::Rarity::Epic, GameConstants::CardSet::Base, false,
                                           false, GameConstants::Rarity::Epic, nullptr));
  // The whole list of warnings is compared, so an extra one, for instance from the duplicate Rare
  // entry, would fail the test.
  EXPECT_EQ(world.Lines(Tolvar::Log::Level::Warn),
            std::vector<std::string>{"No Rarity has been found for Rarity: Epic in Set: Base"});
  prefs.cardSets.clear();
}

TEST(CardDesignPropertiesTest, MaterialSetsFallBackToTheBaseSet) {
  using L = QualitySettingsDetector::QualitySettingLevel;
  CardMaterialSets sets;
  sets.BaseSet = std::make_shared<MaterialSet>();
  auto foil = std::make_shared<MaterialSet>();
  // A name mapped to a null set must behave like an unknown name, so that callers get the base set
  // and not a null pointer.
  sets.Variants = {{"Foil", foil}, {"Empty", nullptr}};
  EXPECT_EQ(sets.VariantOrDefault("Foil", L::HighQuality), foil);
  // Low quality overrides a variant that does exist.
  EXPECT_EQ(sets.VariantOrDefault("Foil", L::LowQuality), sets.BaseSet);
  EXPECT_EQ(sets.VariantOrDefault("Foil", L::VeryLowQuality), foil) << "only exactly the low level";
  EXPECT_EQ(sets.VariantOrDefault("Nope", L::HighQuality), sets.BaseSet);
  EXPECT_EQ(sets.VariantOrDefault("Empty", L::HighQuality), sets.BaseSet);
}

TEST(PawnDesignPropertiesTest, FrameIndexMaskAndCellsByPawnKindAndFinish) {
  using P = CDP::PawnType;
  struct Case {
    P type;
    bool legendary, foil;
    int32_t frame;
  };
  // Artifacts use 0 for legendary and 1 otherwise, even when foil. Creatures use 2 for foil, 3 for
  // plain and 4 for legendary, where foil no longer matters in the row shown. An unknown kind
  // gives -1, which callers can tell apart from the valid index 0.
  for (const Case& c : {Case{P::Artifact, true, false, 0}, Case{P::Artifact, false, true, 1},
                        Case{P::Creature, false, true, 2}, Case{P::Creature, false, false, 3},
                        Case{P::Creature, true, true, 4}, Case{static_cast<P>(7), false, false, -1}}) {
    EXPECT_EQ(CDP::ShaderPawnFrameIndexSelection(c.type, c.legendary, c.foil), c.frame);
  }
  CardViewWorld world;
  auto proxy = engine::GameObject::Create("P")->AddComponent<AgentProxy>();
  struct Cell {
    P type;
    Color color;
    GameConstants::Rarity rarity;
    bool legendary, foil;
    V expected;
  };
  // Signature is taken from the agent's rarity, not from a flag of its own. For a blue artifact it
  // moves the cell from (2,3) to (3,3), and foil moves it back to (2,3). The composite colour 3
  // matches no single colour and gives the origin.
  const Cell cells[] = {
      {P::Artifact, Color::Blue, GameConstants::Rarity::Common, false, false, {2, 3}},
      {P::Artifact, Color::Blue, GameConstants::Rarity::Signature, false, false, {3, 3}},
      {P::Artifact, Color::Blue, GameConstants::Rarity::Signature, false, true, {2, 3}},  // foil: standard
      {P::Creature, Color::Black, GameConstants::Rarity::Signature, false, true, {2, 3}},
      {P::Creature, Color::Black, GameConstants::Rarity::Common, true, true, {1, 2}},
      {P::Creature, Color::Colorless, GameConstants::Rarity::Signature, false, false, {3, 1}},
      {P::Creature, static_cast<Color>(3), GameConstants::Rarity::Common, false, false, {0, 0}},
  };
  for (const auto& c : cells) {
    SCOPED_TRACE("colour " + std::to_string(int(c.color)));
    // One proxy serves every row, so all three fields are set each time; otherwise a row would
    // inherit the finish of the one before.
    proxy->Rarity = c.rarity;
    proxy->Legendary = c.legendary;
    proxy->Foil = c.foil;
    EXPECT_EQ(Str(CDP::ShaderPawnFrameSelection(0, c.color, c.type, *proxy).uvCoordinates), Str(c.expected));
  }
}

TEST(PawnDesignPropertiesTest, AppearanceWritesBothColourSlotsMaskFoilAndMeshByRendererName) {
  CardViewWorld world;
  auto standardArtifact = engine::Mesh::Create("StandardArtifact");
  // The frame meshes are shared state too. They are filled before the first update, which reads
  // them, and reset at the end of the test.
  PawnFrameMeshes::Current().PawnStandardArtifactFrame = standardArtifact;
  auto holder = engine::GameObject::Create("Pawn");
  auto frame = cvt::Renderer(*holder, "Artifact_Frame");
  // Only the frame carries this component. The body goes without it, and the checks further down
  // read the body's block, so property writes don't depend on it.
  frame->gameObject().AddComponent<PawnFrameMeshIdentifier>();
  auto body = cvt::Renderer(*holder, "Body");
  auto proxy = holder->AddComponent<AgentProxy>();
  const auto& id = CDP::ids();

  proxy->Color = Color::Colorless;
  PawnDesignProperties::UpdatePawnAppearance(CDP::PawnType::Creature, {frame, body}, *proxy);
  EXPECT_EQ(frame->gameObject().GetComponent<engine::MeshFilter>()->sharedMesh(), standardArtifact)
      << "the mesh follows the renderer's name, not the pawn type";

  // The value 1 + 16 = 17 holds White and Green. White goes to slot A with cell (1,3) and Green to
  // slot B with cell (1,1), following the order of the colours.
  proxy->Color = static_cast<Color>(1 | 16);
  proxy->Legendary = true;
  proxy->Foil = true;
  PawnDesignProperties::UpdatePawnAppearance(CDP::PawnType::Creature, {frame, body}, *proxy);
  engine::MaterialPropertyBlock b;
  body->GetPropertyBlock(b);
  // Index 4 is the legendary creature frame from the table in the test above.
  EXPECT_FLOAT_EQ(b.GetFloat(id.cardFrameSelection_A), 4);
  EXPECT_FLOAT_EQ(b.GetFloat(id.propIdTypeA_U), 1);
  EXPECT_FLOAT_EQ(b.GetFloat(id.propIdTypeA_V), 3);
  EXPECT_FLOAT_EQ(b.GetFloat(id.propIdTypeB_U), 1) << "green in B";
  EXPECT_FLOAT_EQ(b.GetFloat(id.propIdTypeB_V), 1);
  EXPECT_FLOAT_EQ(b.GetFloat(id.cardMaskMultiColorIndex), 1);
  EXPECT_FLOAT_EQ(b.GetFloat(id.cardMaskQuad_U), 2);
  EXPECT_FLOAT_EQ(b.GetFloat(id.foilToggle), 1);
  EXPECT_FLOAT_EQ(b.GetFloat(id.foilQuad_V), 3);

  // The frame was also in the previous call's list, so it holds index 4 and multicolour 1. Going
  // back to a plain colourless artifact must overwrite them with 1 and 0, or a reused pawn would
  // keep its old look.
  proxy->Color = Color::Colorless;
  proxy->Legendary = proxy->Foil = false;
  PawnDesignProperties::UpdatePawnAppearance(CDP::PawnType::Artifact, {frame}, *proxy);
  frame->GetPropertyBlock(b);
  EXPECT_FLOAT_EQ(b.GetFloat(id.cardFrameSelection_A), 1);
  EXPECT_FLOAT_EQ(b.GetFloat(id.propIdTypeA_U), 2);
  EXPECT_FLOAT_EQ(b.GetFloat(id.propIdTypeB_V), 1);
  EXPECT_FLOAT_EQ(b.GetFloat(id.cardMaskMultiColorIndex), 0);
  EXPECT_FLOAT_EQ(b.GetFloat(id.cardMaskQuad_V), 3);

  // An empty renderer list is an error and not a no-op: callers must pass at least one renderer.
  EXPECT_THROW(PawnDesignProperties::UpdatePawnAppearance(CDP::PawnType::Artifact, {}, *proxy),
               std::out_of_range);
  PawnFrameMeshes::Current() = {};
}

}  // namespace
}  // namespace Corvane
