// The sample cards of the content set, one of every type, rarity and finish,
// each drawn through its face without a content error.
#include <gtest/gtest.h>

#include "app/LocalizationTestSupport.h"
#include "battle/state/export/ContentTemplate.h"
#include "cards/view/ArtifactCard.h"
#include "cards/view/CardDesignProperties.h"
#include "cards/view/CardViewTestSupport.h"
#include "cards/view/ContentCardPools.h"
#include "cards/view/CreatureCard.h"
#include "cards/view/SkillCard.h"
#include "cards/view/TrickCard.h"
#include "tools/source-tree/SourceTree.h"

namespace Corvane {
namespace {

namespace cvt = Corvane::Test;
using Type = SharedConstants::CardType;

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
  return {};
}

TEST(ContentCardsTest, EveryTypeRarityAndFinishDrawsThroughItsFace) {
  cvt::CardViewWorld world;
  auto cards = ContentTemplate::LoadFolder(source_tree::Path("content/cardfaces"));
  // One rarity icon per rarity of the base set.
  auto& prefs = CardDesignProperties::rarityPreferences().cardSets;
  prefs = {{GameConstants::CardSet::Base, {}}};
  for (int r = 0; r <= 6; ++r) {
    prefs[0].rarityIcons.push_back({static_cast<GameConstants::Rarity>(r), {float(r % 4), float(r / 4)}});
  }
  Corvane::Test::ScopedTextSource texts{};
  for (const auto& c : cards) {
    texts.texts[std::string(c.Blackboard.at("ID").as_string()) + "_Name"] =
        std::string(c.Blackboard.at("Name").as_string());
    texts.texts[std::string(c.Blackboard.at("ID").as_string()) + "_Desc"] =
        std::string(c.Blackboard.at("Desc").as_string());
  }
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
  std::set<int32_t> types, rarities;
  std::set<std::string> finishes;
  const auto& id = CardDesignProperties::ids();
  for (const auto& c : cards) {
    const std::string cardId(c.Blackboard.at("ID").as_string());
    SCOPED_TRACE(cardId);
    ASSERT_TRUE(expected.count(cardId));
    const Expected& e = expected.at(cardId);
    auto tmpl = ContentCardPools::TemplateOf(c);
    auto card = cvt::MakeCard(*tmpl);
    const auto type = static_cast<Type>(c.Blackboard.at("CardType").to_number<int32_t>());
    auto face = FaceFor(type);
    world.RunToEnd(face->StartCoroutine(face->Initialize(card, tmpl, "")));
    ASSERT_TRUE(face->Initialized());
    EXPECT_STREQ(face->ClassName(), e.face);
    EXPECT_EQ(face->_nameTextMesh->text(), std::string(c.Blackboard.at("Name").as_string()));
    EXPECT_EQ(face->_descriptionTextMesh->text(), std::string(c.Blackboard.at("Desc").as_string()));
    engine::MaterialPropertyBlock frame;
    face->_signatureElements.Frame->GetPropertyBlock(frame);
    EXPECT_FLOAT_EQ(frame.GetFloat(id.cardFrameSelection_A), float(e.frameA));
    EXPECT_FLOAT_EQ(frame.GetFloat(id.cardFrameSelection_B), float(e.frameB));
    EXPECT_FLOAT_EQ(frame.GetFloat(id.foilToggle), e.foil);
    engine::MaterialPropertyBlock rarity;
    face->_rarity->GetPropertyBlock(rarity);
    const int r = static_cast<int>(c.Rarity);
    EXPECT_FLOAT_EQ(rarity.GetFloat(id.rarityU), float(r % 4));
    EXPECT_FLOAT_EQ(rarity.GetFloat(id.rarityV), float(r / 4));
    types.insert(static_cast<int32_t>(type));
    rarities.insert(r);
    finishes.insert(e.foil                                         ? "foil"
                    : c.Legendary                                  ? "legendary"
                    : c.Rarity == GameConstants::Rarity::Signature ? "signature"
                                                                   : "standard");
  }
  EXPECT_EQ(types.size(), 6u) << "every card type";
  EXPECT_EQ(rarities.size(), 7u) << "every rarity";
  EXPECT_EQ(finishes.size(), 4u) << "every finish";
  EXPECT_TRUE(world.Lines(Tolvar::Log::Level::Error).empty());
  EXPECT_TRUE(world.Lines(Tolvar::Log::Level::Warn).empty());
  prefs.clear();
}

TEST(ContentCardsTest, PoolsServeCardsByDesignIdOrFileNameAndFacesOfEveryType) {
  cvt::CardViewWorld world;
  ContentCardPools pools(ContentCardPools::LoadFolders({source_tree::Path("content/cards")}));
  struct Case {
    std::string id;
    bool found;
  };
  for (const Case& c : {Case{"stone-warden", true}, Case{"StoneWarden", true}, Case{"no-such-card", false},
                        Case{"", false}}) {
    SCOPED_TRACE(c.id);
    auto result = std::make_shared<CardLoadResult>();
    world.RunToEnd(world.Host().StartCoroutine(pools.TryGetCard(c.id, result)));
    EXPECT_TRUE(result->Done) << "a request always completes";
    EXPECT_EQ(static_cast<bool>(result->Template), c.found);
    EXPECT_EQ(pools.GetCardBBFromGUID(c.id) != nullptr, c.found);
  }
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
    pools.Recycle(engine::Ref<CardBehaviour>(face.get()));
  }
}

}  // namespace
}  // namespace Corvane
