// Card faces bound to cards: names, frames and colours, glows, stats, the
// trick's armed state, texts, and content that breaks the rules.
#include <gtest/gtest.h>

#include "app/LocalizationTestSupport.h"
#include "battle/state/ClientPlayer.h"
#include "battle/state/NetPlayer.h"
#include "cards/view/ArtifactCard.h"
#include "cards/view/CardDesignProperties.h"
#include "cards/view/CardFaceTexts.h"
#include "cards/view/CardInspect.h"
#include "cards/view/CardMaterialSets.h"
#include "cards/view/CardTweaker.h"
#include "cards/view/CardViewTestSupport.h"
#include "cards/view/CreatureCard.h"
#include "cards/view/SkillCard.h"
#include "cards/view/TrickCard.h"
#include "cards/view/VisualComponents.h"
#include "engine/Utf8.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "platform/graph/GraphOwner.h"

namespace Corvane {
namespace {

namespace cvt = Corvane::Test;
using Type = SharedConstants::CardType;
using Color = SharedConstants::Color;
using State = CardDesignProperties::CardPawnPropertyState;
using Level = Tolvar::Log::Level;

using Facts = Corvane::Test::CardFacts;

// GoogleTest builds a new fixture for each test. Members are destroyed in reverse order, so the
// cards go first, then the text source, and the world last.
class CardFacesTest : public ::testing::Test {
 protected:
  cvt::CardViewWorld world;
  // Names and descriptions are keyed by card id plus suffix, type words by TypeKey and subtypes by
  // SubTypeKey. No "creature" entry is needed, since TypeLine leaves that word out for creatures.
  Corvane::Test::ScopedTextSource texts{{"card-1_Name", "Lantern Keeper"},
                                        {"card-1_Desc", "Guards the gate."},
                                        {"artifact", "Artifact"},
                                        {"creatureElf", "Elf"},
                                        {"creatureWarrior", "Warrior"},
                                        {"artifactConstruct", "Construct"},
                                        {"skill", "Skill"},
                                        {"cardCreatedBy", "Created by {0}"},
                                        {"hero-7", "Ysolde"},
                                        {"cardCreatedByUnknown", "someone"}};

  // Makes a face and binds it to a new card built from the spec. Initialize is a coroutine, so it
  // is run to its end before the face is returned. Parts that binding should fill or colour must
  // exist beforehand; tests that need extra ones make the face themselves instead of calling this.
  template <class T>
  engine::Ref<T> Bind(const cvt::CardSpec& spec, std::shared_ptr<ClientCard>* cardOut = nullptr) {
    auto face = cvt::MakeFace<T>();
    auto tmpl = cvt::MakeCardTemplate(spec);
    auto card = cvt::MakeCard(*tmpl);
    engine::RoutineHandle h = face->StartCoroutine(face->Initialize(card, tmpl, ""));
    world.RunToEnd(h);
    if (cardOut) *cardOut = card;
    // Keeps the card alive until the test ends, even when the caller passes no cardOut.
    _cards.push_back(card);
    return face;
  }

  // Reads the value from the renderer's property block, where the face writes its per-card
  // settings. A fresh block for each call keeps earlier reads out of the result.
  static float Prop(const engine::Ref<engine::MeshRenderer>& r, int32_t id) {
    engine::MaterialPropertyBlock b;
    r->GetPropertyBlock(b);
    return b.GetFloat(id);
  }

 private:
  std::vector<std::shared_ptr<ClientCard>> _cards;
};

TEST_F(CardFacesTest, CardObjectsAreNumberedAndNamedAfterTheirClass) {
  // The number is taken relative to the current counter, since faces made by earlier tests in the
  // same process may have advanced it. The first face is expected to get exactly this number, so
  // asking for it must not use it up.
  const int32_t first = CardBehaviour::NextSerial();
  auto a = cvt::MakeFace<CreatureCard>();
  auto b = cvt::MakeFace<TrickCard>();
  EXPECT_EQ(a->SerialNum, first);
  EXPECT_EQ(b->SerialNum, first + 1);
  EXPECT_EQ(a->gameObject().name(), "CreatureCard " + std::to_string(first));
  EXPECT_EQ(b->gameObject().name(), "TrickCard " + std::to_string(first + 1));
  a->SerialNum = 12;
  // The name is rebuilt from whatever SerialNum holds at this moment, here 12.
  a->ResetName();
  EXPECT_EQ(a->gameObject().name(), "CreatureCard 12");
}

TEST_F(CardFacesTest, BoundFaceShowsTextsManaAndFrameColoursInEnumerationOrder) {
  const auto& id = CardDesignProperties::ids();
  cvt::CardSpec spec;
  // Colours combine as bit flags: 1 | 2 is a card of two colours, expected below as frame
  // selections 0 and 1.
  spec.color = static_cast<Color>(1 | 2);
  spec.subTypes = {"Elf", "Warrior"};
  auto face = Bind<CreatureCard>(spec);
  ASSERT_TRUE(face->Initialized());
  EXPECT_EQ(face->_nameTextMesh->text(), "Lantern Keeper");
  EXPECT_EQ(face->_cardtypeTextMesh->text(), "Elf Warrior") << "a creature's line holds its subtypes only";
  EXPECT_EQ(face->_manaCostTextMesh->text(), "2");
  EXPECT_EQ(face->_descriptionTextMesh->text(), "Guards the gate.");
  // This face was made without a power text, so binding has to get past the null pointer.
  EXPECT_EQ(face->PowerTextMesh, nullptr);
  const auto& frame = face->_signatureElements.Frame;
  EXPECT_FLOAT_EQ(Prop(frame, id.cardFrameSelection_A), 0) << "white first";
  EXPECT_FLOAT_EQ(Prop(frame, id.cardFrameSelection_B), 1) << "then blue";
  EXPECT_FLOAT_EQ(Prop(frame, id.cardMaskMultiColorIndex), 1);
  EXPECT_FLOAT_EQ(Prop(frame, id.cardMaskQuad_U), 2);
  // Two colours give 1 here and a colourless card gives 0 further down, so the shader value is not
  // the plain number of colours.
  EXPECT_FLOAT_EQ(Prop(face->_symbolCardColour, id.totalColors), 1);

  cvt::CardSpec colourless;
  colourless.color = Color::Colorless;
  colourless.type = Type::Artifact;
  colourless.subTypes = {"Construct"};
  auto artifact = Bind<ArtifactCard>(colourless);
  EXPECT_EQ(artifact->_cardtypeTextMesh->text(), "Artifact Construct");
  // The frame selections checked in this file are 0 for white, 1 for blue, 3 for red and 5 for
  // colourless.
  EXPECT_FLOAT_EQ(Prop(artifact->_signatureElements.Frame, id.cardFrameSelection_A), 5);
  EXPECT_FLOAT_EQ(Prop(artifact->_signatureElements.Frame, id.cardMaskMultiColorIndex), 0);
  EXPECT_FLOAT_EQ(Prop(artifact->_symbolCardColour, id.totalColors), 0);
}

// Fixes the precedence of the glows. Dragging wins over the rest, even for a card that is not
// castable (rows four and six). Otherwise a card that is not castable shows nothing. A castable
// one without targets takes the third glow even when conditionVar is set, and conditionVar picks
// between the first and second only when there are targets. No row lights more than one glow.
TEST_F(CardFacesTest, GlowDecisionTable) {
  using G = CardDetail::GlowDecision;
  struct Case {
    bool castable, dragging, targets, conditionVar;
    G expected;
  };
  const Case cases[] = {
      {true, false, true, false, {true, false, false, false}},
      {true, false, true, true, {false, true, false, false}},
      {true, false, false, true, {false, false, true, false}},
      {true, true, false, true, {false, false, false, true}},
      {false, false, true, true, {false, false, false, false}},
      {false, true, true, false, {false, false, false, true}},
  };
  for (const auto& c : cases) {
    // The trace prints the four inputs as digits, so the first row reads "1010" in a failure
    // message.
    SCOPED_TRACE(std::to_string(c.castable) + std::to_string(c.dragging) + std::to_string(c.targets) +
                 std::to_string(c.conditionVar));
    EXPECT_EQ(CardDetail::DecideGlows(c.castable, c.dragging, c.targets, c.conditionVar), c.expected);
  }
}

TEST_F(CardFacesTest, SorceryWithoutTargetsGlowsIneffectiveAndCostShowsItsState) {
  cvt::CardSpec spec;
  spec.type = Type::Sorcery;
  std::shared_ptr<ClientCard> card;
  auto face = Bind<SorceryCard>(spec, &card);
  auto player = std::make_shared<ClientPlayer>();
  card->SetPlayer(player);
  Facts facts;
  // Both pointers lead to the same Facts, so setting dragging later reaches the face without
  // binding it again.
  face->BattleFacts = &facts;
  face->Hand = &facts;
  // The variable exists but its list is empty: the card has nothing to aim at, and the ineffective
  // glow replaces the playable one.
  face->Blackboard()->AddVariable("TargetableObjects", std::make_shared<std::vector<int32_t>>());
  face->UpdateCardGlow();
  EXPECT_FALSE(face->_glowEffectPlayable->activeSelf());
  EXPECT_TRUE(face->_glowEffectIneffective->activeSelf());
  // Same card and same empty target list: the drag glow alone has to replace the ineffective one.
  facts.dragging = true;
  face->UpdateCardGlow();
  EXPECT_FALSE(face->_glowEffectIneffective->activeSelf());
  EXPECT_TRUE(face->_glowEffectDrag->activeSelf());

  const auto& id = CardDesignProperties::ids();
  const engine::Color cheap = CardTweaker::Active().ManaDecreaseColorBackground;
  // The base is raised after binding, so the cost of 2 now counts as reduced; ApplyEffectsOnCard
  // then redraws the mana symbol in the matching colour.
  face->BaseManaCost = 5;
  face->ApplyEffectsOnCard(GameConstants::MaterialEffectType::Normal);
  engine::MaterialPropertyBlock b;
  face->_signatureElements.Mana->GetPropertyBlock(b);
  EXPECT_EQ(b.GetColor(id.manaSwirlBGColorShaderId), cheap) << "cost 2 below base 5";
  face->SetManaCost(99);
  EXPECT_EQ(face->_manaCostTextMesh->text(), "2") << "the net card's cost, not the value given";
}

TEST_F(CardFacesTest, TrickArmedInATurnTurnsBackAtTheFirstOtherTurn) {
  cvt::CardSpec spec;
  spec.type = Type::Trick;
  auto face = Bind<TrickCard>(spec);
  // The face made by Bind gets its mana objects by hand here. They have to be in place before the
  // arming coroutine starts to turn the root and switch between them.
  face->_trickManaRoot = engine::Ref<engine::Transform>(&engine::GameObject::Create("Root")->transform());
  face->_armedTrickMana = engine::GameObject::Create("Armed");
  face->_unarmedTrickMana = engine::GameObject::Create("Unarmed");
  // Arms the trick and records turn 7 as the turn it was armed in, which PlayerTurnUpdate compares
  // with below.
  engine::RoutineHandle arm = face->StartCoroutine(face->AnimatePresentTrickEffects(true, 7));
  world.RunToEnd(arm);
  ASSERT_TRUE(face->IsArmed());
  EXPECT_TRUE(face->_armedTrickMana->activeSelf());
  // Euler angles are read back as 270 for a quarter turn of -90 degrees; the tolerance allows for
  // rounding in the conversion.
  EXPECT_NEAR(face->_trickManaRoot->localEulerAngles().z, 270.0f, 0.01f);
  face->PlayerTurnUpdate(7);
  // The same 30 frames are given here as after the change of turn, so a turn back started by
  // mistake would have time to show.
  world.Frames(30);
  EXPECT_TRUE(face->IsArmed()) << "same turn";
  face->PlayerTurnUpdate(8);
  world.Frames(30);
  EXPECT_FALSE(face->IsArmed());
  EXPECT_TRUE(face->_unarmedTrickMana->activeSelf());

  // With local set to false the face belongs to the opponent. Arming is requested all the same,
  // yet the unarmed object must stay the visible one.
  Facts opponent;
  opponent.local = false;
  face->BattleFacts = &opponent;
  face->SetTrickStatusWithoutAnimation(true);
  EXPECT_FALSE(face->_armedTrickMana->activeSelf()) << "an opponent's trick never shows armed";
  EXPECT_TRUE(face->_unarmedTrickMana->activeSelf());

  // Releasing the face must undo both the armed flag and the rotation, or the next card bound to
  // it would start turned.
  face->Uninitialize();
  EXPECT_FALSE(face->IsArmed());
  EXPECT_FLOAT_EQ(face->_trickManaRoot->localEulerAngles().z, 0.0f);
}

TEST_F(CardFacesTest, StatsColourDamageAtBindingAndRaisesAfterwards) {
  cvt::CardSpec spec;
  spec.health = 4;
  // Bind is not used here, because the health symbol and its text have to exist, and the card has
  // to be damaged, before Initialize runs.
  auto face = cvt::MakeFace<CreatureCard>();
  auto visual = face->gameObject().AddComponent<VisualComponents>();
  auto health = cvt::Renderer(face->gameObject(), "HealthSymbol");
  visual->Health = engine::Ref<engine::Transform>(&health->transform());
  face->HealthTextMesh = cvt::Child<engine::MeshText>(face->gameObject(), "HealthText");
  auto tmpl = cvt::MakeCardTemplate(spec);
  auto card = cvt::MakeCard(*tmpl);
  // The template keeps health 4 while the card drops to 2, so the card is already damaged at the
  // moment it is bound.
  card->SetHealth(2);
  world.RunToEnd(face->StartCoroutine(face->Initialize(card, tmpl, "")));
  const auto& id = CardDesignProperties::ids();
  const CardTweaker& t = CardTweaker::Active();
  engine::MaterialPropertyBlock b;
  health->GetPropertyBlock(b);
  EXPECT_EQ(face->HealthTextMesh->text(), "2");
  // The health symbol borrows the mana colours by meaning, not by direction: 2 of 4 is bad for the
  // owner and takes the ManaIncrease colour, while 5 over a base of 4 takes the ManaDecrease
  // colour.
  EXPECT_EQ(b.GetColor(id.manaSwirlBGColorShaderId), t.ManaIncreaseColorBackground) << "damaged: Expensive";
  face->SetHealth(5);
  health->GetPropertyBlock(b);
  EXPECT_EQ(b.GetColor(id.manaSwirlBGColorShaderId), t.ManaDecreaseColorBackground)
      << "above its base: Cheap";
  // Values that arrive through a transformation are drawn without a highlight, although 3 is below
  // the 4 the card was bound with.
  face->SetStatsForTransformation(3, 3);
  health->GetPropertyBlock(b);
  EXPECT_FLOAT_EQ(b.GetFloat(id.manaActive), 0) << "plain after a transformation";
}

TEST_F(CardFacesTest, ArtifactDurabilityNeverShowsBelowZeroAndComesBackAfterHiding) {
  cvt::CardSpec spec;
  spec.type = Type::Artifact;
  auto face = cvt::MakeFace<ArtifactCard>();
  // The durability text is attached before Initialize so that the face can write to it while
  // binding.
  face->DurabilityTextMesh = cvt::Child<engine::MeshText>(face->gameObject(), "Durability");
  auto tmpl = cvt::MakeCardTemplate(spec);
  auto card = cvt::MakeCard(*tmpl);
  world.RunToEnd(face->StartCoroutine(face->Initialize(card, tmpl, "")));
  // The clamp applies to the stored value as well as to the text: -2 becomes 0 in both.
  face->SetHealth(-2);
  EXPECT_EQ(face->Health(), 0);
  EXPECT_EQ(face->DurabilityTextMesh->text(), "0");
  // Hiding switches off the whole text object. Uninitialize has to switch it on again, or the next
  // card shown by this face would lack its durability.
  face->HideDuration();
  EXPECT_FALSE(face->DurabilityTextMesh->gameObject().activeSelf());
  face->Uninitialize();
  EXPECT_TRUE(face->DurabilityTextMesh->gameObject().activeSelf());
}

TEST_F(CardFacesTest, FreeClassSkillHidesItsManaOtherSkillsKeepIt) {
  struct Case {
    std::vector<std::string> subTypes;
    int32_t mana;
    bool hidden;
  };
  // Both conditions are needed to hide the mana: the Class subtype and a cost of 0. The second and
  // third cases each break one of them.
  for (const Case& c : {Case{{"Class"}, 0, true}, Case{{"Mystic"}, 0, false}, Case{{"Class"}, 1, false}}) {
    SCOPED_TRACE(c.subTypes.front() + " " + std::to_string(c.mana));
    cvt::CardSpec spec;
    spec.type = Type::Skill;
    spec.mana = c.mana;
    spec.subTypes = c.subTypes;
    auto face = Bind<SkillCard>(spec);
    EXPECT_EQ(face->ManaHidden(), c.hidden);
    // Hiding disables the text component, so this checks enabled() and not the active state of its
    // object.
    EXPECT_EQ(face->_manaCostTextMesh->enabled(), !c.hidden);
  }
}

TEST_F(CardFacesTest, CreatedByLineAndDimmingOfTheDescription) {
  auto face = Bind<CreatureCard>(cvt::CardSpec{});
  face->_createdByTextMesh = cvt::Child<engine::UiMeshText>(face->gameObject(), "CreatedBy");
  // The container is the text's own object here, so the active state checked below is that of the
  // line itself.
  face->_createdByContainer = engine::Ref<engine::GameObject>(&face->_createdByTextMesh->gameObject());
  // The wish to show the line stays set for the cases that follow; whether it appears then depends
  // on the creator alone.
  face->SetWantCreatedBy(true);
  EXPECT_FALSE(face->_createdByContainer->activeSelf()) << "no creator";
  struct Case {
    std::string key, line;
  };
  // One case for each path of GetCreatedByContent: a key with a name, a key the table lacks, which
  // falls back to "someone", and the two keys that show no line.
  for (const Case& c : {Case{"hero-7", "Created by Ysolde"}, Case{"unknown-key", "Created by someone"},
                        Case{"Deck", ""}, Case{"", ""}}) {
    SCOPED_TRACE(c.key);
    // The creator is read from the card's variables, so after the change RefreshCreatedBy has to
    // be called to redraw the line.
    face->ClientCard()->BBVariables->SetValue("CreatedBy", c.key);
    face->RefreshCreatedBy();
    EXPECT_EQ(face->_createdByTextMesh->text(), c.line);
    EXPECT_EQ(face->_createdByContainer->activeSelf(), !c.line.empty());
  }

  // Dimming wraps the description in colour tags, and going back to Normal must restore it letter
  // for letter, with no tag left behind.
  face->ApplyEffectsOnCard(GameConstants::MaterialEffectType::DimmedAndDarkened);
  EXPECT_EQ(face->Description(), "<color=#00000000>Guards the gate.</color>");
  face->ApplyEffectsOnCard(GameConstants::MaterialEffectType::Normal);
  EXPECT_EQ(face->Description(), "Guards the gate.");
  // A text that lost its closing tag keeps its own end.
  face->SetDescription("<color=#00000000>Keeps every letter");
  face->DimDescriptionColorUsingTags(false);
  EXPECT_EQ(face->Description(), "Keeps every letter");
  // Without an opening tag Undim returns no value, and the description has to stay as it is.
  face->SetDescription("Plain");
  face->DimDescriptionColorUsingTags(false);
  EXPECT_EQ(face->Description(), "Plain");

  // A null argument brings back the card's own localized description.
  face->ChangeCardDescription(nullptr);
  EXPECT_EQ(face->Description(), "Guards the gate.");
  // An empty string counts as a modified description: the call for 44 returns true and blanks the
  // text. For 45 nothing is registered, so the call returns false and the card's own text returns.
  CardInspect::AddModifiedDescription(44, "");
  EXPECT_TRUE(face->OverwriteDescriptionIfModified(44));
  EXPECT_EQ(face->Description(), "");
  EXPECT_FALSE(face->OverwriteDescriptionIfModified(45));
  EXPECT_EQ(face->Description(), "Guards the gate.");
  // The modified descriptions are held outside the face, so they are cleared here to keep them
  // from reaching other tests.
  CardInspect::ClearModifiedDescriptions();
}

TEST_F(CardFacesTest, TransformationTakesTheTargetsStatsCostAndNameAndMakesTheCostTheBase) {
  Corvane::Test::ScopedTextSource more{{"card-2_Name", "Ash Drake"}, {"card-2_Desc", "Burns."}};
  auto face = cvt::MakeFace<CreatureCard>();
  // The power text is added before binding because the transformation is checked through it.
  face->PowerTextMesh = cvt::Child<engine::MeshText>(face->gameObject(), "PowerText");
  auto tmpl = cvt::MakeCardTemplate(cvt::CardSpec{});
  auto card = cvt::MakeCard(*tmpl);
  world.RunToEnd(face->StartCoroutine(face->Initialize(card, tmpl, "")));
  cvt::CardSpec into;
  into.id = "card-2";
  into.power = 5;
  into.health = 6;
  into.mana = 4;
  into.color = Color::Red;
  auto target = cvt::MakeCardTemplate(into);
  // TransformCardVisuals receives only the target's blackboard, not the template, so the new
  // colour has to be stored there as a variable.
  target->GetComponent<platform::graph::Blackboard>()->AddVariable("Color", Color::Red);
  world.RunToEnd(
      face->StartCoroutine(face->TransformCardVisuals(target->GetComponent<platform::graph::Blackboard>())));
  EXPECT_EQ(face->_nameTextMesh->text(), "Ash Drake");
  EXPECT_EQ(face->_descriptionTextMesh->text(), "Burns.");
  EXPECT_EQ(face->PowerTextMesh->text(), "5");
  EXPECT_EQ(face->Health(), 6);
  EXPECT_EQ(face->_manaCostTextMesh->text(), "4");
  EXPECT_EQ(face->BaseManaCost, 4) << "the new cost is the base: drawn Equal";
  engine::MaterialPropertyBlock b;
  face->_signatureElements.Frame->GetPropertyBlock(b);
  EXPECT_FLOAT_EQ(b.GetFloat(CardDesignProperties::ids().cardFrameSelection_A), 3) << "red now";
}

// A hand where each card breaks one content rule: each is drawn with its
// fallback and one error naming it, and the others draw as usual.
TEST_F(CardFacesTest, BrokenContentDrawsWithFallbacksAndOneErrorEach) {
  // 12000 characters exceed the limit of 10000. All are ASCII, so the cut text has as many bytes
  // as characters and the size check below holds.
  const std::string longText(12000, 'x');
  // The bytes FF and FE never occur in valid UTF-8, so ForDisplay has to replace them before the
  // name is shown.
  Corvane::Test::ScopedTextSource hostile{
      {"bad-name_Name", "Bad\xFF\xFEName"}, {"long-desc_Desc", longText}, {"ok_Name", "Fine"}};
  struct Case {
    std::string id;
    Type type;
    bool dropFrame;
    bool badMaterial;
    int errors;
  };
  // The "ok" card comes first as the control: it shows that the setup itself logs no error, so a
  // count of 1 in another row comes from the one rule that row breaks.
  const Case cases[] = {
      {"ok", Type::Creature, false, false, 0},
      {"no-frame", Type::Creature, true, false, 1},
      {"bad-type", static_cast<Type>(9), false, false, 1},
      {"long-desc", Type::Sorcery, false, false, 1},
      {"bad-name", Type::Land, false, false, 1},
      {"no-material", Type::Trick, false, true, 1},
  };
  // This table is shared by the whole process. It gets a cell for common base cards here and is
  // emptied after the loop, so other tests do not see it.
  CardDesignProperties::rarityPreferences().cardSets = {
      {GameConstants::CardSet::Base, {{GameConstants::Rarity::Common, {1, 1}}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    // Dropping the lines of the previous card makes the error count belong to this card alone.
    world.ClearLines();
    cvt::CardSpec spec;
    spec.id = c.id;
    spec.type = c.type;
    auto face = cvt::MakeFace<CardDetail>();
    face->PortraitBackgroundMeshes = {cvt::Renderer(face->gameObject(), "Portrait")};
    if (c.dropFrame) {
      // The object is renamed as well as the reference cleared, so a lookup by the frame's name
      // finds nothing either.
      face->_signatureElements.Frame->gameObject().SetName("Unused");
      face->_signatureElements.Frame = {};
    }
    auto tmpl = cvt::MakeCardTemplate(spec);
    auto card = cvt::MakeCard(*tmpl);
    world.RunToEnd(face->StartCoroutine(face->Initialize(card, tmpl, "")));
    MaterialSet set;
    // The bad case leaves the set without its base material, and ApplyPortraitMaterial has to
    // report that instead of failing.
    if (!c.badMaterial) set.OpaqueBase = engine::Material::Create(engine::Shader::Find("Card"));
    face->ApplyPortraitMaterial(&set);
    EXPECT_TRUE(face->Initialized());
    const auto errors = world.Lines(Level::Error);
    EXPECT_EQ(static_cast<int>(errors.size()), c.errors);
    // An error must name the card it is about, otherwise a log line could not be traced back to
    // the broken content.
    for (const auto& e : errors) EXPECT_NE(e.find(c.id), std::string::npos) << e;
    EXPECT_LE(face->_descriptionTextMesh->text().size(), CardFaceTexts::MaxTextLength);
    EXPECT_TRUE(engine::utf8::IsValid(face->_nameTextMesh->text()));
  }
  CardDesignProperties::rarityPreferences().cardSets.clear();
}

TEST_F(CardFacesTest, UnknownRarityWarnsAndShowsTheFirstCellNotThePreviousCards) {
  const auto& id = CardDesignProperties::ids();
  // Common cards of the base set get the cell {2, 3}. A U of 2 is therefore what a value carried
  // over from the known card would look like.
  CardDesignProperties::rarityPreferences().cardSets = {
      {GameConstants::CardSet::Base, {{GameConstants::Rarity::Common, {2, 3}}}}};
  auto known = Bind<CreatureCard>(cvt::CardSpec{});
  EXPECT_FLOAT_EQ(Prop(known->_rarity, id.rarityU), 2);
  cvt::CardSpec odd;
  // 42 has no entry in the table, so the face must write 0 itself instead of leaving the cell as
  // it was, and warn exactly once.
  odd.rarity = static_cast<GameConstants::Rarity>(42);
  world.ClearLines();
  auto unknown = Bind<CreatureCard>(odd);
  EXPECT_TRUE(unknown->Initialized());
  EXPECT_FLOAT_EQ(Prop(unknown->_rarity, id.rarityU), 0);
  EXPECT_EQ(world.Lines(Level::Warn).size(), 1u);
  CardDesignProperties::rarityPreferences().cardSets.clear();
}

}  // namespace
}  // namespace Corvane
