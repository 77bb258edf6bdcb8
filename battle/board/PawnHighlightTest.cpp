/*
 * Checks the highlight's tint and scale against a row tuning with known numbers. The fixture
 * builds the layout and a view with a sprite, then runs a frame; the tests call the pointer
 * handlers directly and read the outcome through Tint and Scale. One test uses a transition time
 * of 0 to check each step at once, the other a time of ten frames to check the easing and the
 * hover sound.
 */
#include "battle/board/PawnHighlight.h"

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "battle/board/PawnLayoutInstance.h"
#include "battle/board/PawnLayoutTweaker.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/render/SpriteRenderer.h"

namespace Corvane {
namespace {

using Kind = PawnHighlight::ScaleType;
const engine::Color kHover{1, 1, 0, 1}, kPressed{1, 0, 0, 1}, kOriginal{0.5f, 0.5f, 0.5f, 1};

// A view with a tinted sprite, over a row tuning whose rest and hover
// scales differ.
class PawnHighlightTest : public ::testing::Test {
 protected:
  PawnHighlightTest() {
    auto holder = engine::GameObject::Create("Layout");
    // Kept inactive while it is filled, so that Prefs is set before the layout component becomes
    // active.
    holder->SetActive(false);
    auto layout = holder->AddComponent<PawnLayoutInstance>();
    layout->Prefs = engine::DataAsset::CreateInstance<PawnLayoutTweaker>();
    layout->Prefs->Scale = 1.0f;
    layout->Prefs->HoverScale = 1.3f;
    layout->Prefs->ArtifactScale = 0.5f;
    layout->Prefs->ArtifactHoverScale = 0.7f;
    holder->SetActive(true);
    auto view = engine::GameObject::Create("View");
    highlight = view->AddComponent<PawnHighlight>();
    highlight->_target = view->AddComponent<engine::SpriteRenderer>();
    highlight->_original = kOriginal;
    highlight->_hover = kHover;
    highlight->_pressed = kPressed;
    // At 0 a change lands within the call itself, so the pointer steps need no frames between
    // them.
    highlight->_transitionTime = 0.0f;
    engine::AudioMiddleware::Init({});
    // Starts from an empty history, since a test counts the posted events.
    engine::AudioMiddleware::ClearHistory();
    // Gives Start its turn, which sets the original tint that the first test expects.
    stage.Frame();
  }
  float Scale() const { return highlight->transform().localScale().x; }
  engine::Color Tint() const { return highlight->_target->color(); }

  ::Corvane::Test::Stage stage;
  engine::Ref<PawnHighlight> highlight;
};

TEST_F(PawnHighlightTest, PointerStepsTintAndScaleByKind) {
  EXPECT_EQ(Tint(), kOriginal) << "tinted at start";
  struct Step {
    const char* name;
    void (PawnHighlight::*act)();
    engine::Color tint;
    // Expected scale for each kind. Press and release keep the hover scale, because both handlers
    // pass isHovering as true.
    float pawn, artifact;
  } steps[] = {
      {"enter", &PawnHighlight::OnPointerEnter, kHover, 1.3f, 0.7f},
      {"press", &PawnHighlight::OnPointerDown, kPressed, 1.3f, 0.7f},
      {"release", &PawnHighlight::OnPointerUp, kHover, 1.3f, 0.7f},
      {"exit", &PawnHighlight::OnPointerExit, kOriginal, 1.0f, 0.5f},
  };
  for (Kind kind : {Kind::Pawn, Kind::Artifact, Kind::None}) {
    highlight->_scaleType = kind;
    // A scale of 2 matches none of the tuning's values, so kind None can show that the scale was
    // left alone.
    highlight->transform().SetLocalScale({2, 2, 2});
    for (const Step& s : steps) {
      SCOPED_TRACE(std::string(s.name) + " kind " + std::to_string(static_cast<int>(kind)));
      (highlight.get()->*s.act)();
      EXPECT_EQ(Tint(), s.tint);
      EXPECT_FLOAT_EQ(Scale(), kind == Kind::Pawn ? s.pawn : kind == Kind::Artifact ? s.artifact : 2.0f);
    }
  }
  // Presses change nothing when the pressed look is off; a disabled one never changes.
  highlight->_usePressed = false;
  highlight->OnPointerDown();
  EXPECT_EQ(Tint(), kOriginal);
  highlight->SetEnabled(false);
  highlight->OnPointerEnter();
  EXPECT_EQ(Tint(), kOriginal);
}

TEST_F(PawnHighlightTest, ATransitionEasesAndTheHoverSoundPlaysOnEnter) {
  highlight->_scaleType = Kind::Pawn;
  highlight->transform().SetLocalScale({1, 1, 1});
  // Five frames end inside this span, and the seven after them pass its end.
  highlight->_transitionTime = 10 * ::Corvane::Test::Stage::kFrame;
  highlight->hoverEvent = "Board_Pawn_Hover";
  highlight->OnPointerEnter();
  ASSERT_EQ(engine::AudioMiddleware::history().size(), 1u);
  EXPECT_EQ(engine::AudioMiddleware::history()[0].eventName, "Board_Pawn_Hover");
  stage.Frames(5);
  EXPECT_GT(Scale(), 1.0f);
  EXPECT_LT(Scale(), 1.3f);
  stage.Frames(7);
  EXPECT_FLOAT_EQ(Scale(), 1.3f);
  EXPECT_EQ(Tint(), kHover);
}

}  // namespace
}  // namespace Corvane
