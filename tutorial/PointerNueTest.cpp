/*
 * Checks the pivot table directly, without an engine, and then checks Initialize on real objects
 * over a virtual clock. The second test builds two pointers with the same delay but different show
 * flags and texts, so that timing, visibility and text choice can be told apart.
 */
#include "tutorial/PointerNue.h"

#include <gtest/gtest.h>

#include "battle/link/HubTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane::Test {
namespace {

using S = Note::StyleType;
using L = Note::PointerLocation;
using T = Note::TargetType;
using engine::Vector2;

// The defaults describe an undelayed note on a component with no location, so a test names only
// the inputs it cares about.
Note NoteOf(S style, L component = L::None, T type = T::Component, float delay = 0.0f) {
  Note n;
  n.Style = style;
  n.Component = component;
  n.Type = type;
  n.Delay = delay;
  n.Text = "note.text";
  return n;
}

TEST(PointerNueTest, PivotsFollowStyleLocationTypeAndContext) {
  // Several rows differ in a single input. PointerDown gives y = 1.2 on a net object but 0.95 on a
  // component, and TextLeft at ManaBar, which has no entry of its own, gets a pivot only on a net
  // object.
  struct Case {
    PointerContext context;
    Note note;
    std::optional<Vector2> pivot;
  } cases[] = {
      {PointerContext::Home, NoteOf(S::PointerDown), Vector2{0.5f, 0.95f}},
      {PointerContext::Home, NoteOf(S::Tap), std::nullopt},
      {PointerContext::Battle, NoteOf(S::PointerDown, L::None, T::NetObject), Vector2{0.5f, 1.2f}},
      {PointerContext::Battle, NoteOf(S::PointerDown), Vector2{0.5f, 0.95f}},
      {PointerContext::Battle, NoteOf(S::TextLeft, L::WrPower), Vector2{-0.05f, 0.5f}},
      {PointerContext::Battle, NoteOf(S::TextLeft, L::ManaBar, T::NetObject), Vector2{-0.35f, 0.6f}},
      {PointerContext::Battle, NoteOf(S::TextLeft, L::ManaBar), std::nullopt},
      {PointerContext::Battle, NoteOf(S::TextDown, L::CardMana, T::NetObject), Vector2{0.5f, 0.4f}},
      {PointerContext::Battle, NoteOf(S::PointerRight, L::OpponentHealth), Vector2{0.5f, 0.5f}},
      {PointerContext::Battle, NoteOf(S::PointerRight), std::nullopt},
      {PointerContext::Battle, NoteOf(S::Hold), Vector2{0.5f, 0.75f}},
      {PointerContext::Battle, NoteOf(S::Drag), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note.ToInfoString());
    const auto got = PointerNue::PivotFor(c.context, c.note);
    // Must be an ASSERT: going on after a mismatch could read c.pivot while it is empty.
    ASSERT_EQ(got.has_value(), c.pivot.has_value());
    if (got) {
      EXPECT_FLOAT_EQ(got->x, c.pivot->x);
      EXPECT_FLOAT_EQ(got->y, c.pivot->y);
    }
  }
}

TEST(PointerNueTest, ADelayedPointerShowsLateAndItsOwnTextWins) {
  HubWorld world;  // an engine on a virtual clock
  const auto make = [](const Note& note, bool show, std::optional<std::string> text) {
    engine::Ref<engine::GameObject> object = engine::GameObject::Create("Pointer");
    object->AddComponent<engine::RectTransform>();
    engine::Ref<PointerNue> p = object->AddComponent<PointerNue>();
    p->_pointer = engine::GameObject::Create("Shown");
    p->_pointerText = engine::GameObject::Create("Text")->AddComponent<engine::Text>();
    // Set by hand so that Initialize finds the rectangle whether or not Awake has run.
    p->RectTransform = object->GetComponent<engine::RectTransform>();
    p->Initialize(note, std::nullopt, text, PointerContext::Battle, show);
    return p;
  };
  auto late = make(NoteOf(S::PointerLeft, L::PassButton, T::Component, 1.5f), true, std::nullopt);
  auto hidden = make(NoteOf(S::Tap, L::PassButton, T::Component, 1.5f), false, std::string("own.text"));
  EXPECT_FALSE(late->Visible());
  world.Frames(20, 0.05f);  // 1 s
  EXPECT_FALSE(late->Visible());
  // Another 12 frames of 0.05 s bring the total to 1.6 s, just past the 1.5 s delay.
  world.Frames(12, 0.05f);
  EXPECT_TRUE(late->Visible());
  EXPECT_FALSE(hidden->Visible()) << "shown only when asked";
  // The delay is over by now, so no waiting routine can hide the pointer again.
  hidden->SetVisible(true);
  EXPECT_TRUE(hidden->Visible());
  // The expected texts are the keys themselves, so these checks rely on localization returning
  // such keys unchanged.
  EXPECT_EQ(hidden->_pointerText->text(), "own.text");
  EXPECT_EQ(late->_pointerText->text(), "note.text");
  EXPECT_FLOAT_EQ(late->transform().localEulerAngles().z, 90.0f);
  EXPECT_EQ(late->gameObject().name(), "Pointer PassButton");
}

}  // namespace
}  // namespace Corvane::Test
