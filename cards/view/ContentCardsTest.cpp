// The sample cards of the content set, one of every type, rarity and finish,
// each drawn through its face without a content error.
#include <gtest/gtest.h>

#include "app/LocalizationTestSupport.h"
#include "battle/state/export/ContentTemplate.h"
#include "cards/view/ApplicationCardPools.h"
#include "cards/view/ArtifactCard.h"
#include "cards/view/CardDesignProperties.h"
#include "cards/view/CardViewTestSupport.h"
#include "cards/view/ContentCardPools.h"
#include "cards/view/CreatureCard.h"
#include "cards/view/CurvedCardText.h"
#include "cards/view/SkillCard.h"
#include "cards/view/TrickCard.h"
#include "common/LocalizationSource.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane {
namespace {

namespace cvt = Corvane::Test;
using Type = SharedConstants::CardType;

// Picks the concrete face class for a card type. There is no default case, so a compiler that
// warns about unhandled enumerators can point here when a type is added.
engine::Ref<CardDetail> FaceFor(Type type) {
  switch (type) {
    case Type::Creature:
      return cvt::MakeFace<CreatureCard>();
    case Type::Artifact:
      return cvt::MakeFace<ArtifactCard>();
    case Type::Trick:
      return cvt::MakeFace<TrickCard>();
    case Type::Skill:
      return cvt::MakeFace<SkillCard>();
    case Type::Sorcery:
      return cvt::MakeFace<SorceryCard>();
    case Type::Land:
      return cvt::MakeFace<LandCard>();
  }
  // Reached only by a number cast to Type that matches none of the cases; the result is then an
  // empty Ref.
  return {};
}

TEST(ContentCardsTest, EveryTypeRarityAndFinishDrawsThroughItsFace) {
  cvt::CardViewWorld world;
  auto cards = ContentTemplate::LoadFolder(source_tree::Path("content/cardfaces"));
  // One rarity icon per rarity of the base set.
  auto& prefs = CardDesignProperties::rarityPreferences().cardSets;
  // The preferences come by reference from a static accessor and are changed in place. This
  // replaces whatever sets they held, so the icon looked up below can only be one of those the
  // loop adds.
  prefs = {{GameConstants::CardSet::Base, {}}};
  // Each rarity gets its own cell, four to a row: rarity 3 sits at (3, 0) and rarity 5 at (1, 1).
  // Distinct cells let the check on the drawn face tell one rarity from another.
  for (int r = 0; r <= 6; ++r) {
    prefs[0].rarityIcons.push_back({static_cast<GameConstants::Rarity>(r), {float(r % 4), float(r / 4)}});
  }
  Corvane::Test::ScopedTextSource texts{};
  // Names and descriptions go in under the card's ID with a suffix, such as
  // "face-cinder-rain_Name". The texts are the blackboard's own, so the drawn face can be compared
  // with the card file directly.
  for (const auto& c : cards) {
    texts.texts[std::string(c.Blackboard.at("ID").as_string()) + "_Name"] =
        std::string(c.Blackboard.at("Name").as_string());
    texts.texts[std::string(c.Blackboard.at("ID").as_string()) + "_Desc"] =
        std::string(c.Blackboard.at("Desc").as_string());
  }
  // What one card must show: the class of its face, the two frame selections and the foil switch.
  // The two selections differ for some cards (1 and 2 for face-gear-sentinel, 0 and 3 for
  // face-ember-wisp), so swapping A and B would be noticed.
  struct Expected {
    const char* face;
    int32_t frameA, frameB;
    float foil;
  };
  const std::map<std::string, Expected> expected{
      {"face-lantern-keeper", {"CreatureCard", 0, 0, 0}}, {"face-gear-sentinel", {"ArtifactCard", 1, 2, 0}},
      {"face-cinder-rain", {"SorceryCard", 3, 3, 0}},     {"face-mirror-snare", {"TrickCard", 8, 8, 0}},
      {"face-quiet-moor", {"LandCard", 5, 5, 0}},         {"face-tide-call", {"SkillCard", 7, 7, 0}},
      {"face-ember-wisp", {"CreatureCard", 0, 3, 1}},
  };
  // Distinct values seen over the loop. They are counted after it, because a folder that gave no
  // cards would otherwise pass without checking a single face.
  std::set<int32_t> types, rarities;
  std::set<std::string> finishes;
  const auto& id = CardDesignProperties::ids();
  for (const auto& c : cards) {
    const std::string cardId(c.Blackboard.at("ID").as_string());
    SCOPED_TRACE(cardId);
    // A new card file needs a row in the table. The assertion ends the test here, before the
    // lookup by at() could throw for a missing key.
    ASSERT_TRUE(expected.count(cardId));
    const Expected& e = expected.at(cardId);
    auto tmpl = ContentCardPools::TemplateOf(c);
    auto card = cvt::MakeCard(*tmpl);
    const auto type = static_cast<Type>(c.Blackboard.at("CardType").to_number<int32_t>());
    auto face = FaceFor(type);
    // Initialize is a coroutine, so it is run to its end before any text or material value is read
    // from the face.
    world.RunToEnd(face->StartCoroutine(face->Initialize(card, tmpl, "")));
    ASSERT_TRUE(face->Initialized());
    EXPECT_STREQ(face->ClassName(), e.face);
    EXPECT_EQ(face->_nameTextMesh->text(), std::string(c.Blackboard.at("Name").as_string()));
    EXPECT_EQ(face->_descriptionTextMesh->text(), std::string(c.Blackboard.at("Desc").as_string()));
    // The values are read back from the renderer's property block, so this checks what the face
    // really put on its frame and not just what it worked out.
    engine::MaterialPropertyBlock frame;
    face->_signatureElements.Frame->GetPropertyBlock(frame);
    EXPECT_FLOAT_EQ(frame.GetFloat(id.cardFrameSelection_A), float(e.frameA));
    EXPECT_FLOAT_EQ(frame.GetFloat(id.cardFrameSelection_B), float(e.frameB));
    EXPECT_FLOAT_EQ(frame.GetFloat(id.foilToggle), e.foil);
    engine::MaterialPropertyBlock rarity;
    face->_rarity->GetPropertyBlock(rarity);
    const int r = static_cast<int>(c.Rarity);
    // Same cell formula as for the icons above, with integer division for the row: rarity 6 must
    // give U 2 and V 1.
    EXPECT_FLOAT_EQ(rarity.GetFloat(id.rarityU), float(r % 4));
    EXPECT_FLOAT_EQ(rarity.GetFloat(id.rarityV), float(r / 4));
    types.insert(static_cast<int32_t>(type));
    rarities.insert(r);
    // The order of the tests matters: a foil card counts as foil even when it is also legendary or
    // of Signature rarity, so each card adds exactly one finish. The foil value is the table's,
    // which was compared with the drawn one above.
    finishes.insert(e.foil                                         ? "foil"
                    : c.Legendary                                  ? "legendary"
                    : c.Rarity == GameConstants::Rarity::Signature ? "signature"
                                                                   : "standard");
  }
  EXPECT_EQ(types.size(), 6u) << "every card type";
  EXPECT_EQ(rarities.size(), 7u) << "every rarity";
  EXPECT_EQ(finishes.size(), 4u) << "every finish";
  // A face can pass the checks above and still have logged a problem on the way, so errors and
  // warnings must both be absent.
  EXPECT_TRUE(world.Lines(Tolvar::Log::Level::Error).empty());
  EXPECT_TRUE(world.Lines(Tolvar::Log::Level::Warn).empty());
  // Empties the shared preferences again so that this test's icons don't reach later tests.
  prefs.clear();
}

TEST(ContentCardsTest, PoolsServeCardsByDesignIdOrFileNameAndFacesOfEveryType) {
  cvt::CardViewWorld world;
  ContentCardPools pools(ContentCardPools::LoadFolders({source_tree::Path("content/cards")}));
  struct Case {
    std::string id;
    bool found;
  };
  // Two spellings that must lead to the same card, then an unknown id and an empty one. The last
  // two must end as a plain "not found".
  for (const Case& c : {Case{"stone-warden", true}, Case{"StoneWarden", true}, Case{"no-such-card", false},
                        Case{"", false}}) {
    SCOPED_TRACE(c.id);
    auto result = std::make_shared<CardLoadResult>();
    // The answer comes back through the shared result, not from the coroutine. Done and Template
    // are checked apart, since a request for an unknown card is finished and still has no
    // template.
    world.RunToEnd(world.Host().StartCoroutine(pools.TryGetCard(c.id, result)));
    EXPECT_TRUE(result->Done) << "a request always completes";
    EXPECT_EQ(static_cast<bool>(result->Template), c.found);
    EXPECT_EQ(pools.GetCardBBFromGUID(c.id) != nullptr, c.found);
  }
  // Compares addresses, not contents: both ids must reach the very same blackboard.
  EXPECT_EQ(pools.GetCardBBFromGUID("StoneWarden"), pools.GetCardBBFromGUID("stone-warden"))
      << "one template per card";

  const std::map<Type, std::string> classes{
      {Type::Creature, "CreatureCard"}, {Type::Artifact, "ArtifactCard"}, {Type::Trick, "TrickCard"},
      {Type::Skill, "SkillCard"},       {Type::Sorcery, "SorceryCard"},   {Type::Land, "LandCard"}};
  auto parent = engine::GameObject::Create("Parent");
  for (const auto& [type, name] : classes) {
    SCOPED_TRACE(name);
    engine::Ref<CardDetail> face = pools.CreateVanillaCard(type, false, &parent->transform());
    ASSERT_TRUE(face);
    EXPECT_EQ(face->ClassName(), name);
    EXPECT_EQ(face->transform().parent(), &parent->transform());
    EXPECT_TRUE(face->Frame && face->CardBack && face->_nameTextMesh && face->_manaCostTextMesh &&
                face->_signatureElements.Frame && face->_rarity);
    EXPECT_FALSE(face->IsFlipped()) << "a new face shows its front";
    // Each face is handed back before the next one is made. Recycle takes the base class, hence
    // the new Ref around the same object.
    pools.Recycle(engine::Ref<CardBehaviour>(face.get()));
  }
}

// A legendary card drawn as the client draws it (a face of the content
// pools, bound to the card's template): its name rises along the curve of
// the banner, higher in the middle than at its ends, and a change of
// language writes the name in the new one. A standard face's name is flat.
TEST(ContentCardsTest, ALegendaryFacesNameFollowsItsCurveAndTheLanguage) {
  cvt::CardViewWorld world;
  ContentCardPools pools(ContentCardPools::LoadFolders({source_tree::Path("content/cardfaces")}));
  Corvane::Test::ScopedTextSource texts{{"face-mirror-snare_Name", "Mirror Snare"},
                                        {"face-lantern-keeper_Name", "Lantern Keeper"}};
  // Takes a card the whole way: request by id, plain face, then binding to the template. It
  // returns a value, where gtest's ASSERT macros can't be used, so it only records a missing
  // template and skips the binding; callers assert that the face is initialized.
  const auto draw = [&](const char* id, Type type, bool legendary) {
    auto found = std::make_shared<CardLoadResult>();
    world.RunToEnd(world.Host().StartCoroutine(pools.TryGetCard(id, found)));
    engine::Ref<engine::GameObject> tmpl = found->Template;
    EXPECT_TRUE(tmpl) << id;
    engine::Ref<CardDetail> face = pools.CreateVanillaCard(type, legendary, nullptr);
    if (tmpl && face) world.RunToEnd(face->StartCoroutine(face->Initialize(cvt::MakeCard(*tmpl), tmpl, "")));
    return face;
  };
  // The height of each visible character's centre, left to right.
  const auto heights = [](engine::MeshText& text) {
    // Rebuilt first so that the vertices and the character table describe the same, current text.
    text.Rebuild();
    std::vector<float> out;
    const auto& v = text.mesh().vertices();
    for (const auto& ci : text.textInfo().characterInfo) {
      // A negative index would turn into a huge one in the cast below, so characters without a
      // quad are left out.
      if (!ci.isVisible || ci.vertexIndex < 0) continue;
      const auto i = static_cast<std::size_t>(ci.vertexIndex);
      // Vertices i and i + 2 are opposite corners of the quad, so their mean is its centre:
      // heights 2 and 6 give 4.
      out.push_back((v[i].position.y + v[i + 2].position.y) * 0.5f);
    }
    return out;
  };

  engine::Ref<CardDetail> legendary = draw("face-mirror-snare", Type::Trick, true);
  ASSERT_TRUE(legendary && legendary->Initialized());
  auto* curved = dynamic_cast<CurvedCardText*>(legendary->_nameTextMesh.get());
  ASSERT_TRUE(curved) << "a legendary face's name is a curved text";
  EXPECT_EQ(curved->text(), "Mirror Snare");
  const std::vector<float> arc = heights(*curved);
  // With at least five characters the first, the middle and the last are different ones; five give
  // indices 0, 2 and 4.
  ASSERT_GT(arc.size(), 4u);
  const float middle = arc[arc.size() / 2];
  EXPECT_GT(middle, arc.front() + 0.01f) << "the middle rides higher than the first letter";
  EXPECT_GT(middle, arc.back() + 0.01f) << "and than the last";

  engine::Ref<CardDetail> standard = draw("face-lantern-keeper", Type::Creature, false);
  ASSERT_TRUE(standard && standard->Initialized());
  EXPECT_FALSE(dynamic_cast<CurvedCardText*>(standard->_nameTextMesh.get()));
  const std::vector<float> line = heights(*standard->_nameTextMesh);
  ASSERT_FALSE(line.empty());
  // Flat text puts all its quads at one height whatever the letter, which is why the rise measured
  // above can be put down to the curve.
  for (const float h : line) EXPECT_NEAR(h, line.front(), 1e-4f) << "a standard name is straight";

  texts.texts["face-mirror-snare_Name"] = "Piège-miroir";
  // Editing the map tells nobody. The first call gets the signal and the second raises it, and the
  // text is expected to change with no rebuild asked for here.
  Harrowfen::Localization::LocalizationSource::SourceChanged()();
  EXPECT_EQ(curved->text(), "Piège-miroir") << "the curved name follows the language";
}

// The application's pools serve wherever no battle's are installed, and
// neither pools' end leaves the other's behind: a battle's end gives the
// menus the application's pools back, and the application going while a
// battle's pools are in force leaves no pools once the battle's go too.
TEST(ContentCardsTest, TheApplicationsPoolsServeOutsideABattleAndNoEndLeavesGonePoolsInForce) {
  cvt::CardViewWorld world;
  // The path is global to the application, so it is kept and put back at the end. The new one is
  // set before the component is added, because its pools are expected to exist straight after.
  const std::string streamingAssets = engine::Application::streamingAssetsPath();
  engine::Application::SetStreamingAssetsPath(source_tree::Path("content").string());
  engine::Ref<engine::GameObject> app = engine::GameObject::Create("App");
  const engine::Ref<ApplicationCardPools> own = app->AddComponent<ApplicationCardPools>();
  ASSERT_TRUE(own->Pools());
  EXPECT_EQ(ICardPools::Current(), own->Pools());
  {
    // SetCurrent is given a plain pointer to a local object. The closing brace destroys these
    // pools, and the current pointer must have moved on by the time it is read again.
    ContentCardPools battle({});
    ICardPools::SetCurrent(&battle);
    EXPECT_EQ(ICardPools::Current(), &battle);
  }
  EXPECT_EQ(ICardPools::Current(), own->Pools()) << "the battle's end gives the application's pools back";

  // Held by a unique_ptr so that the test chooses when the battle's pools go: this time after the
  // application's.
  auto battle = std::make_unique<ContentCardPools>(std::vector<ContentTemplate>{});
  ICardPools::SetCurrent(battle.get());
  engine::Destroy(engine::Ref<engine::Object>(app.get()));
  // The destruction is complete once a frame has run; the Ref to the component then tests false.
  world.Frame();
  EXPECT_FALSE(own);
  EXPECT_EQ(ICardPools::Current(), battle.get()) << "the battle keeps its pools";
  battle.reset();
  // The application's pools would be the usual fallback, but they went first, so falling back to
  // them would leave a dangling pointer.
  EXPECT_EQ(ICardPools::Current(), nullptr) << "neither the battle's nor the application's gone pools";
  engine::Application::SetStreamingAssetsPath(streamingAssets);
}

}  // namespace
}  // namespace Corvane
