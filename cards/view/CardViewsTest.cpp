// The battle's card views by living id, and the type lines of card faces.
#include "cards/view/CardViews.h"

#include <gtest/gtest.h>

#include "app/LocalizationTestSupport.h"
#include "cards/view/CardFaceTexts.h"
#include "cards/view/CardInspect.h"
#include "cards/view/CardViewTestSupport.h"
#include "engine/particles/ParticleSystem.h"

namespace Corvane {
namespace {

namespace cvt = Corvane::Test;

TEST(CardViewsTest, ViewsAreReachedByLivingIdAndReadAbsentOnceGone) {
  cvt::CardViewWorld world;
  CardViews views;
  auto face = cvt::MakeFace<CardDetail>();
  face->VisualComponents = engine::GameObject::Create("Visual");
  face->_attachmentTransform =
      engine::Ref<engine::Transform>(&engine::GameObject::Create("Attach")->transform());
  views.Register(7, face);
  EXPECT_EQ(views.CardViewAttachment(7), face->_attachmentTransform);
  EXPECT_FALSE(views.CardViewAttachment(8));
  auto effect = engine::GameObject::Create("Trail")->AddComponent<engine::ParticleSystem>();
  views.AddVFXToCard(7, effect);
  views.AddVFXToCard(7, {});
  views.AddVFXToCard(8, effect);
  EXPECT_EQ(face->VFXCount(), 1u);
  views.HideCardForPlay(7);
  EXPECT_FALSE(face->VisualComponents->activeSelf());
  EXPECT_FALSE(face->enabled()) << "no taps, drags or hover while the server decides";

  auto inspector = engine::GameObject::Create("Inspector")->AddComponent<CardInspect>();
  views.SetInspector(inspector);
  views.SetInspectAllowed(true);
  EXPECT_TRUE(inspector->IsAllowed());
  views.SetInspectAllowed(false);
  EXPECT_FALSE(inspector->IsAllowed());

  engine::DestroyImmediate(engine::Ref<engine::Object>(&face->gameObject()));
  EXPECT_FALSE(views.View(7)) << "a destroyed view reads absent";
  EXPECT_FALSE(views.CardViewAttachment(7));
  views.HideCardForPlay(7);  // nothing to hide, no fault
}

TEST(CardViewsTest, TypeLines) {
  using T = SharedConstants::CardType;
  using S = SharedConstants::SubType;
  Corvane::Test::ScopedTextSource texts{{"artifact", "Artifact"},
                                        {"sorcery", "Sorcery"},
                                        {"creatureElf", "Elf"},
                                        {"creatureWarrior", "Warrior"},
                                        {"artifactConstruct", "Construct"},
                                        {"creatureSeaMonster", "Sea Monster"}};
  struct Case {
    T type;
    bool ability;
    std::optional<std::vector<S>> subTypes;
    std::string line;
  };
  const Case cases[] = {
      {T::Creature, false, std::vector<S>{S::Elf, S::Warrior}, "Elf Warrior"},
      {T::Creature, false, std::vector<S>{}, ""},
      {T::Creature, false, std::vector<S>{S::SeaMonster}, "Sea Monster"},
      {T::Artifact, false, std::vector<S>{S::Construct}, "Artifact Construct"},
      {T::Artifact, true, std::vector<S>{S::Construct}, "Construct"},
      {T::Sorcery, false, std::nullopt, "Sorcery"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(CardFaceTexts::TypeLine(c.type, c.ability, c.subTypes ? &*c.subTypes : nullptr), c.line);
  }
  EXPECT_EQ(CardFaceTexts::SubTypeKey(T::Creature, S::SeaMonster), "creatureSeaMonster");
}

}  // namespace
}  // namespace Corvane
