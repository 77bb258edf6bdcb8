// Card views in motion: the button feedback, the spring home, the scale over
// a distance, the heroes' look at a new card and the trick's particle trail.
#include <gtest/gtest.h>

#include "battle/board/SpringFollow.h"
#include "battle/input/CardInputBehaviour.h"
#include "battle/scene/hero/PointOfInterest.h"
#include "battle/state/ClientPlayer.h"
#include "cards/view/CardButton.h"
#include "cards/view/CardTweaker.h"
#include "cards/view/CardViewTestSupport.h"
#include "cards/view/CreatureCard.h"
#include "cards/view/TrickCard.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/EventData.h"

namespace Corvane {
namespace {

namespace cvt = Corvane::Test;

using Facts = Corvane::Test::CardFacts;

float Distance(engine::Vector3 a, engine::Vector3 b) { return (a - b).magnitude(); }

// Gives the face a SpringFollow on its own object. A face made without this helper stands for a
// card template that has no spring.
template <class T>
engine::Ref<T> WithSpring(engine::Ref<T> face) {
  face->Spring = face->gameObject().template AddComponent<SpringFollow>();
  return face;
}

class CardMotionTest : public ::testing::Test {
 protected:
  cvt::CardViewWorld world;

  // Builds a face with a spring and runs Initialize to its end, so a test starts from a fully
  // bound card. The facts go in before Initialize starts; the default null makes a card outside
  // any battle.
  template <class T>
  engine::Ref<T> Bind(cvt::CardSpec spec = {}, const ICardBattleFacts* facts = nullptr) {
    auto face = WithSpring(cvt::MakeFace<T>());
    face->BattleFacts = facts;
    auto tmpl = cvt::MakeCardTemplate(spec);
    _card = cvt::MakeCard(*tmpl);
    world.RunToEnd(face->StartCoroutine(face->Initialize(_card, tmpl, "")));
    return face;
  }
  // The card of the latest Bind; a second Bind in the same test replaces it.
  std::shared_ptr<ClientCard> _card;
};

TEST_F(CardMotionTest, ButtonScalesOnlyABoundEnabledCard) {
  const CardTweaker& tuning = CardTweaker::Active();
  engine::PointerEventData ev(nullptr);
  struct Step {
    void (CardButton::*event)(engine::PointerEventData&);
    engine::Vector3 expected;
  };
  auto face = Bind<CreatureCard>();
  auto button = face->gameObject().AddComponent<CardButton>();
  // The order matters, as each event starts from the scale the one before it left. With the
  // default tuning hover is 1.1 * 0.425 = 0.4675 and pressed is 1.2 * 0.425 = 0.51.
  const Step steps[] = {{&CardButton::OnPointerEnter, tuning.ButtonHoverScale()},
                        {&CardButton::OnPointerDown, tuning.ButtonPressedScale()},
                        {&CardButton::OnPointerUp, tuning.ButtonHoverScale()},
                        {&CardButton::OnPointerExit, face->OriginalScale()}};
  for (const Step& s : steps) {
    ((*button).*s.event)(ev);
    // At 0.02 s a frame this is 0.4 s, well over the default ButtonHoverTime of 0.1 s, so the
    // scale has settled when it is compared.
    world.Frames(20);
    EXPECT_LT(Distance(face->transform().localScale(), s.expected), 1e-4f);
  }

  // Disabled, or with no card bound, the button changes nothing.
  button->SetEnabled(false);
  // The exit step left the face at its original scale, so a reaction to this press would show as a
  // difference.
  button->OnPointerDown(ev);
  world.Frames(20);
  EXPECT_LT(Distance(face->transform().localScale(), face->OriginalScale()), 1e-4f);
  // This face has a spring and an enabled button but never ran Initialize, so the missing card is
  // what keeps it still.
  auto unbound = WithSpring(cvt::MakeFace<CreatureCard>("Unbound"));
  auto idle = unbound->gameObject().AddComponent<CardButton>();
  idle->OnPointerDown(ev);
  world.Frames(20);
  EXPECT_LT(Distance(unbound->transform().localScale(), unbound->OriginalScale()), 1e-4f);
  EXPECT_EQ(idle->Card(), nullptr);
}

TEST_F(CardMotionTest, ReturnHomeOverTimeSpringsThereThenTakesHandInput) {
  auto face = Bind<CreatureCard>();
  auto player = std::make_shared<ClientPlayer>();
  // Drag is expected at the end only because the card's owner is the active player.
  player->IsActivePlayer = true;
  _card->SetPlayer(player);
  CardInputBehaviour input;
  input.BeButton();
  face->InputBehaviour = &input;
  face->VisualComponents = engine::GameObject::Create("Visual");
  face->VisualComponents->transform().SetParent(&face->transform(), false);
  face->SetHomePosition({4, 1, 0}, engine::Quaternion::identity());

  face->ReturnToHomePosition(true);
  world.Frame();
  EXPECT_FALSE(input.ColliderOn()) << "no input on the way";
  EXPECT_FALSE(face->enabled());
  EXPECT_GT(Distance(face->transform().position(), {4, 1, 0}), 0.5f) << "moves over time, not at once";
  // Stops as soon as drag comes on. The cap of 300 frames, 6 s at 0.02 s each, makes a card that
  // never arrives fail the checks below instead of hanging the test.
  for (int i = 0; i < 300 && !input.DragOn(); ++i) world.Frame();
  EXPECT_LT(Distance(face->transform().position(), {4, 1, 0}), 1e-3f);
  EXPECT_TRUE(input.HoverOn());
  EXPECT_TRUE(input.DragOn()) << "its owner's turn";
  EXPECT_TRUE(face->enabled()) << "runs its routines again";

  // Moved well away from home first, so that the jump back can be seen; no frame runs between the
  // call and the check.
  face->transform().SetPosition({9, 9, 9});
  face->ReturnToHomePosition(false);
  EXPECT_LT(Distance(face->transform().position(), {4, 1, 0}), 1e-5f) << "at once";
  // A card whose template has no spring is placed at once too.
  auto still = cvt::MakeFace<CreatureCard>("NoSpring");
  // Made without WithSpring, so even a return asked to take time has to place the card within the
  // call.
  still->SetHomePosition({2, 0, 0}, engine::Quaternion::identity());
  still->ReturnToHomePosition(true);
  EXPECT_LT(Distance(still->transform().position(), {2, 0, 0}), 1e-5f);
}

TEST_F(CardMotionTest, ScaleOverDistanceLeavesACardAtTheTuningScale) {
  auto face = Bind<CreatureCard>();
  const float scale = CardTweaker::Active().Scale;
  // Puts the card at the tuning scale beforehand, which leaves the call below nothing to change.
  // The ten frames would let a scaling started by mistake move the scale away.
  face->ScaleCard(scale);
  face->ScaleCardOverDistance(2.0f, {5, 0, 0});
  world.Frames(10);
  EXPECT_FALSE(face->Spring->IsScaling());
  EXPECT_FLOAT_EQ(face->transform().localScale().x, scale);
  // From 1.0 the same call does have a way to go to the tuning scale, and the spring must report
  // it at once, before another frame runs.
  face->ScaleCard(1.0f);
  face->ScaleCardOverDistance(2.0f, {5, 0, 0});
  EXPECT_TRUE(face->Spring->IsScaling());
}

TEST_F(CardMotionTest, HeroesLookAtANewBattleCardUntilItHasSettled) {
  Facts facts;
  // Bind is not used because VisualComponents must be in place before Initialize runs: the point
  // of interest is looked for on that object.
  auto face = WithSpring(cvt::MakeFace<CreatureCard>());
  face->VisualComponents = engine::GameObject::Create("Visual");
  face->VisualComponents->transform().SetParent(&face->transform(), false);
  face->BattleFacts = &facts;
  auto tmpl = cvt::MakeCardTemplate({});
  auto card = cvt::MakeCard(*tmpl);
  world.RunToEnd(face->StartCoroutine(face->Initialize(card, tmpl, "")));
  face->DisableInteraction();  // as the battle's views do once a face is built
  // Each entry pairs what is looked at with a flag, true when the look begins and false when it
  // ends.
  ASSERT_EQ(facts.attention.size(), 1u);
  EXPECT_TRUE(facts.attention[0].second);
  auto point = face->VisualComponents->GetComponent<PointOfInterest>();
  ASSERT_TRUE(point);
  EXPECT_FLOAT_EQ(point->Level(), 1.1f);

  // With the default delay of 0.35 s the hold is 1.75 s, or 87 whole frames of 0.02 s. The first
  // check falls five frames short, at 82, and the next comes at 92, so the end of the look must
  // lie between them.
  const float hold = 5.0f * CardTweaker::Active().DelayAfterCardPresent;
  world.Frames(static_cast<int>(hold / 0.02f) - 5);
  EXPECT_EQ(facts.attention.size(), 1u) << "still looked at";
  world.Frames(10);
  ASSERT_EQ(facts.attention.size(), 2u);
  EXPECT_FALSE(facts.attention[1].second);
  EXPECT_EQ(facts.attention[1].first, facts.attention[0].first);
  // One more frame leaves room for the component to be removed after the end of the look has been
  // reported.
  world.Frame();
  EXPECT_FALSE(face->VisualComponents->GetComponent<PointOfInterest>());

  // A menu card (no battle) draws no look.
  Facts none;
  auto menu = Bind<CreatureCard>();
  EXPECT_TRUE(none.attention.empty());
  EXPECT_FALSE(menu->gameObject().GetComponentInChildren<PointOfInterest>(true));
}

TEST_F(CardMotionTest, TrickTrailFollowsTheGemAndSetsManaOnceAtItsEnd) {
  cvt::CardSpec spec;
  spec.type = SharedConstants::CardType::Trick;
  auto face = Bind<TrickCard>(spec);
  auto gem = engine::GameObject::Create("Gem");
  gem->transform().SetPosition({0, 0, 0});
  // Makes a particle template lasting 0.1 s, short enough for its effects to finish within the
  // frames this test runs.
  auto templ = [](const char* name) {
    auto ps = engine::GameObject::Create(name)->AddComponent<engine::ParticleSystem>();
    ps->main().duration = 0.1f;
    return ps;
  };
  face->startParticleEffect = templ("Start");
  face->trialParticleEffect = templ("Trail");
  face->endParticleEffect = templ("End");
  int manaSet = 0;
  engine::RoutineHandle run = face->StartCoroutine(face->PlayTrickParticleEffects(
      engine::Ref<engine::Transform>(&gem->transform()), {10, 0, 0}, 1.0f, "launch", "impact",
      [&] { ++manaSet; }, false));
  // The trail takes 1 s, so 25 frames of 0.02 s bring it from x = 10 half way to the gem at 0,
  // which is x = 5.
  world.Frames(25);  // half way, from the bar back to the gem
  // The "(Clone)" suffix tells the played copy from its template, which stays in the world under
  // the plain name.
  engine::Ref<engine::GameObject> trail = engine::GameObject::Find("Trail(Clone)");
  ASSERT_TRUE(trail);
  EXPECT_NEAR(trail->transform().position().x, 5.0f, 0.3f);
  // With the gem at -10, the next frame puts the trail 0.52 of the way from 10 to -10, at about
  // -0.4. A target fixed at the start would have left it near 4.8.
  gem->transform().SetPosition({-10, 0, 0});  // the card moves: the trail follows
  world.Frame();
  EXPECT_LT(trail->transform().position().x, 0.0f);
  EXPECT_EQ(manaSet, 0);
  world.RunToEnd(run);
  EXPECT_EQ(manaSet, 1);
  world.Frame();
  EXPECT_FALSE(engine::GameObject::Find("Trail(Clone)"));
  EXPECT_FALSE(engine::GameObject::Find("Start(Clone)"));
  engine::Ref<engine::GameObject> end = engine::GameObject::Find("End(Clone)");
  ASSERT_TRUE(end) << "the end effect plays out";
  EXPECT_TRUE(end->GetComponent<engine::ParticleSystem>()->isPlaying());
  // These 0.4 s outlast the end effect's 0.1 s, after which its copy must be gone as well.
  world.Frames(20);
  EXPECT_FALSE(engine::GameObject::Find("End(Clone)"));

  // A trail longer than the symbol's turn still lands and sets the mana
  // before the card springs home (which turns its input off).
  face->particleTrailDuration = 3.0f;
  face->_trickManaRoot = engine::Ref<engine::Transform>(&gem->transform());
  face->SetHomePosition({0, 0, 0}, engine::Quaternion::identity());
  // The trail alone needs 150 frames of 0.02 s, so the run is given 400.
  world.RunToEnd(
      face->StartCoroutine(face->AnimatePresentTrickEffects(true, 4, {10, 0, 0}, [&] { ++manaSet; })), 400);
  // One call came from the first run, so 2 means this run made exactly one more.
  EXPECT_EQ(manaSet, 2);
  EXPECT_TRUE(face->IsArmed());
}

}  // namespace
}  // namespace Corvane
