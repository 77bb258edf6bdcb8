// The battle's card views by living id, and the type lines of card faces.
#include "cards/view/CardViews.h"

#include <gtest/gtest.h>

#include "battle/board/SpringFollow.h"

#include <boost/describe/enum_to_string.hpp>

#include "app/LocalizationTestSupport.h"
#include "cards/view/CardFaceTexts.h"
#include "cards/view/CardInspect.h"
#include "cards/view/CardViewTestSupport.h"
#include "cards/view/CreatureCard.h"
#include "cards/view/TrickCard.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {
namespace {

namespace cvt = Corvane::Test;

// Sets no card, place or facts source: registration, the attachment, effects and the inspector
// switch have to work without them.
TEST(CardViewsTest, ViewsAreReachedByLivingIdAndReadAbsentOnceGone) {
  cvt::CardViewWorld world;
  CardViews views;
  auto face = cvt::MakeFace<CardDetail>();
  face->VisualComponents = engine::GameObject::Create("Visual");
  // A transform apart from the view's own, so the equality below shows that the attachment comes
  // from the face and is not a fallback to the view itself.
  face->_attachmentTransform =
      engine::Ref<engine::Transform>(&engine::GameObject::Create("Attach")->transform());
  views.Register(7, face);
  EXPECT_EQ(views.CardViewAttachment(7), face->_attachmentTransform);
  EXPECT_FALSE(views.CardViewAttachment(8));
  auto effect = engine::GameObject::Create("Trail")->AddComponent<engine::ParticleSystem>();
  views.AddVFXToCard(7, effect);
  // An absent effect and an id without a view are both ignored, so of the three calls just the
  // first one counts and VFXCount stays at 1.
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

  // The object goes without Unregister, so the views are not told and must notice the dead
  // reference by themselves. DestroyImmediate matters because no frame runs before the checks.
  engine::DestroyImmediate(engine::Ref<engine::Object>(&face->gameObject()));
  EXPECT_FALSE(views.View(7)) << "a destroyed view reads absent";
  EXPECT_FALSE(views.CardViewAttachment(7));
  views.HideCardForPlay(7);  // nothing to hide, no fault
}

// A view sent to a free point leaves its place and springs there over
// several frames, turned as asked; an unknown card has nothing to move.
TEST(CardViewsTest, AViewSpringsToAFreePoint) {
  cvt::CardViewWorld world;
  CardViews views;
  auto face = cvt::MakeFace<CardDetail>();
  // The hand stands at x 5 and the face hangs under it without keeping its world position, so the
  // move has to cover about 9.6 units to {0, 2, 8}, too far for one frame of the spring.
  engine::Ref<engine::GameObject> hand = engine::GameObject::Create("Hand");
  hand->transform().SetPosition({5, 0, 0});
  face->transform().SetParent(&hand->transform(), false);
  views.Register(7, face);
  const engine::Quaternion facing = engine::Quaternion::LookRotation({0, 0, 1}, {0, 1, 0});
  engine::RoutineHandle move = world.Host().StartCoroutine(views.MoveCardViewToPoint(7, {0, 2, 8}, facing));
  // The parent is checked before a frame has run: the view must already be loose when
  // StartCoroutine returns, or the hand could carry it along during the move.
  EXPECT_EQ(face->transform().parent(), nullptr) << "it leaves its place";
  world.Frame();
  EXPECT_TRUE(move.running()) << "a spring, not a jump";
  world.RunToEnd(move);
  EXPECT_FALSE(move.running());
  EXPECT_EQ(face->transform().position(), (engine::Vector3{0, 2, 8}));
  EXPECT_EQ(face->transform().rotation(), facing);
  // The routine itself comes back empty, not as one that ends at once, so a caller can tell before
  // starting it that there is nothing to wait for.
  engine::Routine none = views.MoveCardViewToPoint(8, {0, 0, 0}, facing);
  EXPECT_FALSE(none) << "no view, no move";
}

// A type line joins localized words with spaces: the type's own word, then the subtypes. A
// creature leaves its type word out, so one without subtypes has an empty line.
TEST(CardViewsTest, TypeLines) {
  using T = SharedConstants::CardType;
  using S = SharedConstants::SubType;
  // Subtype words are looked up under the type's name in lower case followed by the subtype's name
  // with its capitals kept, so a creature's SeaMonster is found as creatureSeaMonster and shown as
  // two words.
  Corvane::Test::ScopedTextSource texts{{"artifact", "Artifact"},
                                        {"sorcery", "Sorcery"},
                                        {"creatureElf", "Elf"},
                                        {"creatureWarrior", "Warrior"},
                                        {"artifactConstruct", "Construct"},
                                        {"creatureSeaMonster", "Sea Monster"}};
  struct Case {
    T type;
    bool ability;
    // No list and an empty list are different inputs: nullopt reaches TypeLine as a null pointer,
    // an empty vector as a list without entries, and both must be accepted.
    std::optional<std::vector<S>> subTypes;
    std::string line;
  };
  // The two artifact rows differ only in the ability flag: with it the type word is dropped, so
  // the same subtype gives "Construct" in place of "Artifact Construct".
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

// A battle's card views over fake pools: one card per living id made from
// its template, the board's places as plain objects.
class CardViewsBattleTest : public ::testing::Test {
 protected:
  // Wires the views to the fixture's own maps, so a test sets up its battle by filling the maps
  // and calling the views.
  CardViewsBattleTest() {
    pools.delayFrames = 2;
    // The default face is a creature with power and health texts. A test that needs another kind
    // replaces this function before it builds, as the spring and trick tests do.
    pools.makeView = [] {
      auto face = cvt::MakeFace<CreatureCard>("Creature");
      face->PowerTextMesh = cvt::Child<engine::MeshText>(face->gameObject(), "PowerText");
      face->HealthTextMesh = cvt::Child<engine::MeshText>(face->gameObject(), "HealthText");
      WithFrame(*face);
      return engine::Ref<CardDetail>(face.get());
    };
    // The map is searched at the time of the call, so cards added after the constructor are found;
    // an unknown id reads as null, which is how a test names a card the battle does not have.
    views.SetCards([this](int32_t id) -> std::shared_ptr<NetCard> {
      auto it = cards.find(id);
      return it == cards.end() ? nullptr : it->second;
    });
    // Only the anchor of a place is looked at, so one object per anchor serves whatever else the
    // place names.
    views.SetPlaces([this](CardPlace place) -> engine::Transform* {
      auto it = places.find(place.Anchor);
      return it == places.end() ? nullptr : &it->second->transform();
    });
    for (CardAnchor anchor :
         {CardAnchor::DeckSlot, CardAnchor::Hand, CardAnchor::DefaultParent, CardAnchor::Presentation}) {
      places[anchor] = engine::GameObject::Create(boost::describe::enum_to_string(anchor, "?"));
    }
    // The hand stands off the origin and the deck slot has half size, so a test can tell by the
    // numbers that a view went to one (x 4) or took the scale of the other (0.5).
    places[CardAnchor::Hand]->transform().SetPosition({4.0f, 0.0f, 0.0f});
    places[CardAnchor::DeckSlot]->transform().SetLocalScale(engine::Vector3::one() * 0.5f);
  }

  // Builds the chain view, visual, frame. Hiding a card switches the visual off and leaves the
  // view's own object alone, so the two have to be separate objects.
  static void WithFrame(CardBehaviour& face) {
    face.VisualComponents = engine::GameObject::Create("Visual");
    face.VisualComponents->transform().SetParent(&face.transform(), false);
    face.Frame = engine::GameObject::Create("Frame");
    face.Frame->transform().SetParent(&face.VisualComponents->transform(), false);
  }

  // The template is kept by design id and the card by living id, so several cards can share one
  // design. Adding a second card of a design replaces that design's template with an equal one
  // made from the same spec.
  std::shared_ptr<ClientCard> AddCard(int32_t id, const cvt::CardSpec& spec) {
    pools.templates[spec.id] = cvt::MakeCardTemplate(spec);
    auto card = cvt::MakeCard(*pools.templates[spec.id]);
    card->SetLivingID(id);
    cards[id] = card;
    return card;
  }

  // Runs a whole build for player 1. A failed assertion leaves just this helper, not the calling
  // test, so a test that goes on to use the face asserts first that it exists.
  void Build(int32_t id, const std::string& definition) {
    engine::RoutineHandle handle = world.Host().StartCoroutine(views.BuildCardDetail(id, 1, definition, ""));
    world.RunToEnd(handle);
    ASSERT_FALSE(handle.running()) << "the build ends once the template has loaded";
  }

  // Runs a routine with a limit of 600; one that has not ended by then fails here instead of
  // hanging the test.
  void Run(engine::Routine routine) {
    engine::RoutineHandle handle = world.Host().StartCoroutine(std::move(routine));
    world.RunToEnd(handle, 600);
    ASSERT_FALSE(handle.running());
  }

  // Members are destroyed in reverse order, so the views go first, while the pools and the maps
  // their sources read through the captured fixture still exist. Keep the views last.
  cvt::CardViewWorld world;
  Corvane::Test::ScopedTextSource texts{{"wolf_Name", "Grey Wolf"}};
  cvt::FakeCardPools pools;
  std::map<int32_t, std::shared_ptr<ClientCard>> cards;
  std::map<CardAnchor, engine::Ref<engine::GameObject>> places;
  CardViews views;
};

// Follows one card from its back to its face, a refresh and the recycling of both views; each step
// relies on the state the one before it leaves.
TEST_F(CardViewsBattleTest, AFaceTakesOverTheEmptyViewAndShowsTheCardsData) {
  cvt::CardSpec spec;
  spec.id = "wolf";
  spec.mana = 3;
  spec.power = 2;
  spec.health = 5;
  AddCard(11, spec);

  // The last argument asks for the deck's scale, which is why the view has the slot's 0.5 below.
  views.CreateEmptyCardView(11, {1, CardAnchor::DeckSlot}, true);
  engine::Ref<CardBehaviour> empty = views.EmptyView(11);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(views.IsCardViewFlipped(11, CardViewKind::Empty)) << "a new card is face down";
  EXPECT_EQ(empty->transform().parent(), &places[CardAnchor::DeckSlot]->transform());
  EXPECT_FLOAT_EQ(empty->transform().localScale().x, 0.5f);
  // The view carries its living id on its blackboard. As gives null for a variable of another
  // type, so the assertion covers both a missing variable and a wrongly typed one before the value
  // is read.
  platform::graph::Variable* livingId =
      empty->gameObject().GetComponent<platform::graph::Blackboard>()->FindVariable("LivingID");
  ASSERT_TRUE(livingId && livingId->As<int32_t>());
  EXPECT_EQ(*livingId->As<int32_t>(), 11);
  // The question is about one kind of view: a face that does not exist reads as not flipped, even
  // though the card's empty view lies face down.
  EXPECT_FALSE(views.IsCardViewFlipped(11, CardViewKind::Detail)) << "no face yet";

  Build(11, "wolf");
  engine::Ref<CardDetail> face = views.DetailView(11);
  ASSERT_TRUE(face);
  EXPECT_EQ(views.View(11).get(), face.get()) << "the face is the current view";
  // The build is given no place, so the deck slot can only have come from the empty view, as the
  // turn checked next does.
  EXPECT_EQ(face->transform().parent(), &places[CardAnchor::DeckSlot]->transform());
  EXPECT_TRUE(views.IsCardViewFlipped(11, CardViewKind::Detail)) << "the face keeps the empty view's turn";
  EXPECT_EQ(face->TolvarID(), "wolf");
  EXPECT_EQ(face->_nameTextMesh->text(), "Grey Wolf");
  EXPECT_EQ(face->_manaCostTextMesh->text(), "3");
  auto* creature = dynamic_cast<CreatureCard*>(face.get());
  ASSERT_NE(creature, nullptr);
  EXPECT_EQ(creature->PowerTextMesh->text(), "2");
  EXPECT_EQ(creature->HealthTextMesh->text(), "5");
  EXPECT_FALSE(face->enabled()) << "input stays off until the hand takes the card";

  // Live stats reach the face on refresh.
  cards[11]->SetHealth(1);
  cards[11]->SetCanonManaCost(6);
  cards[11]->SetCanonPower(7);
  // The face goes from power 2, health 5 and cost 3 to 7, 1 and 6; the health comes from the plain
  // setter, the other two from the canon ones.
  views.RefreshCardDetail(11);
  EXPECT_EQ(creature->PowerTextMesh->text(), "7");
  EXPECT_EQ(creature->HealthTextMesh->text(), "1");
  EXPECT_EQ(face->_manaCostTextMesh->text(), "6");

  // The empty view goes back to its pool and is handed out again.
  views.RecycleCardView(11, CardViewKind::Empty);
  EXPECT_FALSE(views.EmptyView(11));
  // The object is put away inactive and not destroyed, so the reference taken earlier still
  // reaches it and can be compared with the next view handed out.
  EXPECT_FALSE(empty->gameObject().activeSelf());
  // The pool holds that one view, so a different card at a different place must get the very same
  // object.
  views.CreateEmptyCardView(12, {1, CardAnchor::Hand}, false);
  EXPECT_EQ(views.EmptyView(12).get(), empty.get());
  EXPECT_TRUE(views.IsCardViewFlipped(12, CardViewKind::Empty)) << "a reused view starts face down again";

  views.RecycleCardView(11, CardViewKind::Detail);
  // One and not two: the empty view recycled earlier went to the views' own pool, and just the
  // face reaches the card pools in force.
  EXPECT_EQ(pools.recycled, 1);
  EXPECT_FALSE(views.View(11));
  // Card 11 has lost both views and is no longer listed; 12 has an empty view alone, which is
  // enough.
  EXPECT_EQ(views.CardIds(), std::vector<int32_t>{12});
  EXPECT_TRUE(world.Lines(Tolvar::Log::Level::Error).empty());
}

// Tells two losses apart: a card without its template still gets a face, while an id without a
// card gets no view. Either one logs an error.
TEST_F(CardViewsBattleTest, AMissingTemplateDrawsAPlainFaceAndAMissingCardNone) {
  cvt::CardSpec spec;
  spec.id = "wolf";
  AddCard(11, spec);
  // AddCard has stored the template as well, so it is taken out again; the card itself stays known
  // to the views.
  pools.templates.clear();
  Build(11, "wolf");
  EXPECT_TRUE(views.DetailView(11)) << "the card still has a face";
  EXPECT_EQ(world.Lines(Tolvar::Log::Level::Error).size(), 1u);

  // A hostile definition is logged shortened, its bad bytes escaped.
  world.ClearLines();
  const std::string hostile = std::string(20000, 'x') + "\xff\xfe";
  // This also puts the wolf template back, but the card's definition is then replaced by the long
  // one, which has no template, so the lookup fails once more.
  AddCard(12, spec);
  cards[12]->SetDefinition(hostile);
  Build(12, hostile);
  EXPECT_TRUE(views.DetailView(12));
  // One error each: the missing template, the name and the description.
  ASSERT_EQ(world.Lines(Tolvar::Log::Level::Error).size(), 3u);
  // The definition has 20002 bytes, yet each line must stay under 200, so it has to be cut
  // wherever it is logged. The failure message is cut too, to keep the test's own output short.
  for (const std::string& line : world.Lines(Tolvar::Log::Level::Error)) {
    EXPECT_LT(line.size(), 200u) << line.substr(0, 200);
  }

  world.ClearLines();
  Build(99, "nobody");
  EXPECT_FALSE(views.View(99));
  EXPECT_EQ(world.Lines(Tolvar::Log::Level::Error).size(), 1u);

  // Calls naming a card without the view they touch do nothing.
  views.FlipCardView(99);
  views.SetTrickArmed(99, true);
  views.RecycleCardView(99, CardViewKind::Detail);
  EXPECT_FALSE(views.IsCardViewFlipped(99, CardViewKind::Empty));
  EXPECT_FALSE(views.CardHasTargetsOrNeedsNone(99));
  // Tuning has an answer even for an unknown card; no tuning was set in this test, so it is the
  // default one.
  EXPECT_EQ(views.Tuning(99).Scale, CardTuning{}.Scale);
}

// A view with its own spring mover is carried by it: a move ends when the
// view arrives, or as soon as another move of that mover (the hand's layout)
// takes over, so no caller waits on a move that will never finish.
TEST_F(CardViewsBattleTest, ASpringMovedViewArrivesOrGivesWayToTheNextMove) {
  pools.makeView = [] {
    auto face = cvt::MakeFace<CardDetail>("Vanilla");
    // The mover is added after the face was made, so it has to be assigned by hand.
    face->Spring = face->gameObject().AddComponent<SpringFollow>();
    return face;
  };
  cvt::CardSpec spec;
  spec.id = "wolf";
  AddCard(41, spec);
  views.CreateEmptyCardView(41, {1, CardAnchor::DeckSlot}, false);
  Build(41, "wolf");
  engine::Ref<CardDetail> face = views.DetailView(41);
  ASSERT_TRUE(face && face->Spring);

  engine::RoutineHandle toHand =
      world.Host().StartCoroutine(views.MoveCardView(41, {1, CardAnchor::Hand}, false));
  // Two frames bring the move under way without letting it arrive, so the assertion proves that
  // the next move interrupts one still running.
  world.Frames(2);
  ASSERT_TRUE(toHand.running());
  // Goes to the mover directly, past the views. The new target lies at x -3 while the hand is at
  // 4, so the first routine cannot have ended by arriving.
  face->Spring->MoveTo({-3, 0, 0}, engine::Quaternion::identity(), false, false, nullptr);
  world.Frames(2);
  EXPECT_FALSE(toHand.running()) << "the hand's move took over";

  // An interrupted mover must take a new move, and this one ends by arriving, within 0.01 of the
  // place.
  Run(views.MoveCardView(41, {1, CardAnchor::Presentation}, true));
  EXPECT_LT(
      (face->transform().position() - places[CardAnchor::Presentation]->transform().position()).magnitude(),
      0.01f);
}

// A rejoin makes the local player's hand card at the deck and turns it face
// up at once: the face built for it then shows, the opponent's stays down.
TEST_F(CardViewsBattleTest, AFaceBuiltAfterTurningFaceUpShowsItsFace) {
  cvt::CardSpec spec;
  spec.id = "wolf";
  // Both cards take the same steps apart from the turn, so the state expected throughout is the
  // opposite of faceUp.
  for (const auto& [id, faceUp] : {std::pair{31, true}, std::pair{32, false}}) {
    SCOPED_TRACE(id);
    AddCard(id, spec);
    views.CreateEmptyCardView(id, {1, CardAnchor::DeckSlot}, false);
    ASSERT_TRUE(views.IsCardViewFlipped(id, CardViewKind::Empty)) << "a new card is face down";
    if (faceUp) views.TurnCardFaceUp(id);
    EXPECT_EQ(views.IsCardViewFlipped(id, CardViewKind::Empty), !faceUp);
    // The flag and what is seen must agree: the back object is active exactly while the view
    // counts as flipped.
    EXPECT_EQ(views.EmptyView(id)->CardBack->activeSelf(), !faceUp);
    // Thirty frames are enough for FlipCardView to finish a turn in the test below, so a turn
    // played over time would show up as a difference between the checks before and after.
    world.Frames(30);
    EXPECT_EQ(views.IsCardViewFlipped(id, CardViewKind::Empty), !faceUp) << "at once, not a flip";
    Build(id, "wolf");
    EXPECT_EQ(views.IsCardViewFlipped(id, CardViewKind::Detail), !faceUp);
  }
  views.TurnCardFaceUp(99);  // no view: nothing
}

// One face goes through a draw, turns, a presentation and a rejected play; each block starts from
// the state the last one left.
TEST_F(CardViewsBattleTest, ViewsTurnMoveAndPresent) {
  cvt::CardSpec spec;
  spec.id = "wolf";
  AddCard(11, spec);
  views.CreateEmptyCardView(11, {1, CardAnchor::DeckSlot}, false);
  Build(11, "wolf");
  engine::Ref<CardDetail> face = views.DetailView(11);
  ASSERT_TRUE(face);

  // The face was built face down, taking the empty view's turn, so it is the local draw that has
  // turned it up by the end.
  Run(views.DrawCardView(11, 1, true, true, 2.0f, 0.5f));
  EXPECT_EQ(face->transform().parent(), &places[CardAnchor::Hand]->transform());
  EXPECT_NEAR(face->transform().position().x, 4.0f, 0.02f) << "sprung to the hand";
  EXPECT_FALSE(views.IsCardViewFlipped(11, CardViewKind::Detail)) << "the local draw shows the face";

  views.TurnCardFrameToBack(11);
  EXPECT_TRUE(views.IsCardViewFlipped(11, CardViewKind::Detail));
  views.TurnCardFrameToBack(11);
  EXPECT_TRUE(views.IsCardViewFlipped(11, CardViewKind::Detail)) << "a card already turned stays turned";
  // Unlike TurnCardFrameToBack, which may be repeated without effect, this turns the card to its
  // other side, and over time, so frames must run before the check.
  views.FlipCardView(11);
  world.Frames(30);
  EXPECT_FALSE(views.IsCardViewFlipped(11, CardViewKind::Detail));

  // The presentation may end only when the view has reached this scale; the check right after it
  // would otherwise see a value on the way to 1.5.
  views.SetTuning({.Scale = 1.5f});
  Run(views.PresentCardView(11, {1, CardAnchor::Presentation}, true));
  EXPECT_EQ(face->transform().parent(), &places[CardAnchor::Presentation]->transform());
  EXPECT_TRUE(face->CardPresented);
  EXPECT_TRUE(face->WantCreatedBy()) << "the created-by line shows while presented";
  EXPECT_FLOAT_EQ(face->transform().localScale().x, 1.5f);
  views.EndCardPresentation(11);
  EXPECT_FALSE(face->WantCreatedBy());

  views.SetCardViewVisible(11, CardViewKind::Detail, false);
  EXPECT_FALSE(face->VisualComponents->activeSelf());
  // The face was hidden just before, so the rejection has something to undo: it must bring the
  // visuals back and let the card take input again.
  views.PlayCardRejectedAction(11);
  EXPECT_TRUE(face->VisualComponents->activeSelf());
  EXPECT_TRUE(face->enabled());

  // The tuning set above names just the scale, so this effect is found among the defaults. The
  // known name adds one effect, the unknown one adds none and logs the error.
  views.PlayCardEffect(11, "CardDestroyVFX");
  views.PlayCardEffect(11, "NoSuchVFX");
  EXPECT_EQ(face->VFXCount(), 1u);
  EXPECT_EQ(world.Lines(Tolvar::Log::Level::Error).size(), 1u) << "an effect the tuning lacks is an error";
}

TEST_F(CardViewsBattleTest, ATricksArmedStateFollowsTheCall) {
  // makeView is given no type, so the face it makes has to be matched by hand to the spec's type
  // below.
  pools.makeView = [] {
    auto face = cvt::MakeFace<TrickCard>("Trick");
    WithFrame(*face);
    return engine::Ref<CardDetail>(face.get());
  };
  cvt::CardSpec spec;
  spec.id = "snare";
  spec.type = SharedConstants::CardType::Trick;
  AddCard(21, spec);
  // No empty view was created for this card, so the build also has to work with nothing to take a
  // place or a turn from.
  Build(21, "snare");
  auto* trick = dynamic_cast<TrickCard*>(views.DetailView(21).get());
  ASSERT_NE(trick, nullptr);
  views.SetTrickArmed(21, true);
  EXPECT_TRUE(trick->IsArmed());
  views.SetTrickArmed(21, false);
  EXPECT_FALSE(trick->IsArmed());
}

}  // namespace
}  // namespace Corvane
