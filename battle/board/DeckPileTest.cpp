/*
 * Tests how a shrinking deck shows itself: the card objects, the warning and ending effects, the
 * banner text and the tooltip. DeckFixture wires all of them together on a staged engine, and the
 * tests call DeckExhaustion and DeckInspect directly, then read the state of the scene objects.
 * Time passes only when a test runs frames on the stage, so the fades are checked by counting
 * frames. The last test stands apart from the fixture because it needs two engines, one after the
 * other.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "battle/board/BannerTimeline.h"
#include "battle/board/BoardTestSupport.h"
#include "battle/board/DeckExhaustion.h"
#include "battle/board/DeckInspect.h"
#include "battle/board/VezovavaraBannerRefs.h"
#include "common/UIPreferences.h"
#include "engine/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {
namespace {

using Test::FixedBanner;

// A local pile of 5 card objects, its tooltip, its effects and a banner.
class DeckFixture : public ::testing::Test {
 protected:
  // Both effects start switched off, so one found active later was turned on by the calls under
  // test. The tooltip panel is not switched off here: DeckInspect::Start does that, which is why a
  // frame runs before the test body.
  void SetUp() override {
    auto bannerObject = engine::GameObject::Create("Banner");
    _banner = bannerObject->AddComponent<VezovavaraBannerRefs>();
    _banner->CustomMessage = {bannerObject, bannerObject->AddComponent<engine::MeshText>(), {}};
    _banner->TimelineShort = bannerObject->AddComponent<BannerTimeline>();
    _decks = engine::GameObject::Create("Board")->AddComponent<DeckExhaustion>();
    _decks->ArenaMessageManager = std::make_shared<FixedBanner>(_banner);
    for (int i = 0; i < 5; ++i)
      _decks->_playerDeckObjects.push_back(
          engine::GameObject::Create("Card" + std::to_string(i))->AddComponent<engine::MeshRenderer>());
    _decks->_playerDeckWarningVFX = engine::GameObject::Create("Warning");
    _decks->_playerDeckWarningVFX->SetActive(false);
    _decks->_playerDeckEndingVFX = engine::GameObject::Create("Ending");
    _decks->_playerDeckEndingVFX->SetActive(false);
    auto tooltipObject = engine::GameObject::Create("Tooltip");
    _tooltip = tooltipObject->AddComponent<DeckInspect>();
    _tooltip->_deckInspectParent = engine::GameObject::Create("TooltipPanel");
    _tooltip->_deckCount = tooltipObject->AddComponent<engine::Text>();
    _tooltip->_canvas = tooltipObject->AddComponent<engine::CanvasGroup>();
    _decks->_localDeckTooltip = _tooltip;
    _stage.Frame();
  }
  // Counts by each object's own active flag, so the state of a parent makes no difference.
  int ActiveCards() const {
    int n = 0;
    for (const auto& r : _decks->_playerDeckObjects) n += r->gameObject().activeSelf() ? 1 : 0;
    return n;
  }
  std::string Banner() const { return _banner->CustomMessage.TextMesh->text(); }

  ::Corvane::Test::Stage _stage;
  // These references are declared after _stage and so are destroyed before it, while the engine
  // still exists.
  engine::Ref<VezovavaraBannerRefs> _banner;
  engine::Ref<DeckExhaustion> _decks;
  engine::Ref<DeckInspect> _tooltip;
};

// Each step hands its count on as the next step's previous one, so every call sees the deck drop
// by one. The boundary lies between 4, which stays silent, and 3, which brings the warning effect,
// the banner and the tooltip.
TEST_F(DeckFixture, DrawingDownFromFiveWarnsAsTheDeckRunsOut) {
  struct Step {
    int count;
    bool warning;
    std::string banner;  // "" when no message
    std::string shown;
  } steps[] = {{4, false, "", "04"},
               {3, true, "playerXCardsLeft", "03"},
               {2, true, "playerXCardsLeft", "02"},
               {1, true, "playerXCardsLeft", "01"},
               {0, true, "playerDeckEmpty", "00"}};
  int prev = 5;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.count);
    // The message is cleared before each step, because 3, 2 and 1 expect the same text: without
    // this, the banner left by 3 would also satisfy the check for 2.
    _banner->StopAllMessages();
    _banner->CustomMessage.TextMesh->SetText("");
    // The tooltip needs a count before it will open, so this comes ahead of the deck update whose
    // effect on IsActive is checked below.
    _tooltip->UpdateDeckCount(s.count);
    _decks->OnPlayerDeckUpdated(s.count, prev, true, true);
    EXPECT_EQ(ActiveCards(), s.count);
    EXPECT_EQ(_decks->_playerDeckWarningVFX->activeSelf(), s.warning);
    EXPECT_EQ(Banner(), s.banner);
    EXPECT_EQ(_tooltip->_deckCount->text(), s.shown);
    EXPECT_EQ(_tooltip->IsActive(), !s.banner.empty());
    prev = s.count;
  }
}

TEST_F(DeckFixture, AGrowingDeckKeepsTheWarningWithoutAMessage) {
  // The count rises from 2 to 3, which is still low enough for the warning effect.
  _decks->OnPlayerDeckUpdated(3, 2, true, false);
  EXPECT_TRUE(_decks->_playerDeckWarningVFX->activeSelf());
  EXPECT_EQ(Banner(), "");
  EXPECT_FALSE(_banner->IsMessageDisplayed());
}

// The counts 12 and 3 lie on either side of the default LowCardWarningCount. Since only a count
// above the limit keeps the default colour, the test holds while that limit is between 3 and 11.
TEST_F(DeckFixture, CountsReadWithTwoDigitsInTheirColour) {
  _tooltip->UpdateDeckCount(12);
  EXPECT_EQ(_tooltip->_deckCount->text(), "12");
  EXPECT_EQ(_tooltip->_deckCount->color(), _tooltip->_defaultColor);
  _tooltip->UpdateDeckCount(3);
  EXPECT_EQ(_tooltip->_deckCount->text(), "03");
  EXPECT_EQ(_tooltip->_deckCount->color(), _tooltip->_warningColor);
  EXPECT_EQ(DeckInspect::TwoDigits(7), "07");
  // Padding sets a minimum width only, so three digits are kept whole.
  EXPECT_EQ(DeckInspect::TwoDigits(123), "123");
}

TEST_F(DeckFixture, ANegativeDeckCountIsShownAsEmptyWithOneWarningEach) {
  _tooltip->UpdateDeckCount(-4);
  EXPECT_EQ(_tooltip->_deckCount->text(), "00");
  _decks->OnPlayerDeckUpdated(-4, 1, true, true);
  EXPECT_EQ(ActiveCards(), 0);
  EXPECT_EQ(Banner(), "playerDeckEmpty");
  // One warning comes from the tooltip's count and one from the deck update. Any further warning
  // logged during the test would break this number too.
  EXPECT_EQ(_stage.log().Messages(Tolvar::Log::Level::Warn).size(), 2u);
}

TEST_F(DeckFixture, TheTooltipFadesInStaysAndFadesOut) {
  _tooltip->ShowDeckInspect(true);  // before any count: ignored
  EXPECT_FALSE(_tooltip->IsActive());
  _tooltip->UpdateDeckCount(8);
  _tooltip->ShowDeckInspect(true);
  // The panel is active before any frame has run, because Fade switches it on ahead of its first
  // wait.
  EXPECT_TRUE(_tooltip->IsActive());
  // The spans of 0.5 and 3 seconds have to cover the default fade and dismiss times. The added
  // frames make up for the cast rounding down and for the pass in which Fade leaves its loop and
  // sets the final alpha.
  _stage.Frames(static_cast<int>(0.5f / ::Corvane::Test::Stage::kFrame) + 2);
  EXPECT_FLOAT_EQ(_tooltip->_canvas->alpha(), 1.0f);
  _stage.Frames(static_cast<int>(3.0f / ::Corvane::Test::Stage::kFrame) +
                static_cast<int>(0.5f / ::Corvane::Test::Stage::kFrame) + 4);
  EXPECT_FALSE(_tooltip->IsActive());
  EXPECT_FLOAT_EQ(_tooltip->_canvas->alpha(), 0.0f);
}

TEST_F(DeckFixture, SpecialCountersAndTheDeckOutDefeat) {
  auto parent = engine::GameObject::Create("Special");
  _tooltip->_specialDeckInspectDictionary["hero-1"] = {parent, parent->AddComponent<engine::Text>()};
  _tooltip->UpdateSpecialUICount(4, "hero-1");
  EXPECT_TRUE(parent->activeSelf());
  EXPECT_EQ(_tooltip->_specialDeckInspectDictionary["hero-1"].Text->text(), "04");
  _tooltip->UpdateSpecialUICount(0, "hero-1");
  EXPECT_FALSE(parent->activeSelf());
  _tooltip->UpdateSpecialUICount(5, "unknown");  // ignored

  // Switched on by hand, so that the check below can see the defeat message switch it off.
  _decks->_playerDeckWarningVFX->SetActive(true);
  _decks->DisplayExhaustionMessage(false);
  EXPECT_EQ(Banner(), "PlayerMillDefeat");
  EXPECT_FALSE(_decks->_playerDeckWarningVFX->activeSelf());
  EXPECT_TRUE(_decks->_playerDeckEndingVFX->activeSelf());
}

// A board without the application reads default tuning; a later battle on a
// new engine must not find the defaults of the engine before it.
TEST(DeckInspectTest, TheDefaultTuningOutlivesTheEngineItWasMadeOn) {
  float first = 0;
  {
    ::Corvane::Test::Stage stage;
    // The number is copied out, since the reference must not be used once this stage has ended.
    first = DeckInspect::Prefs().CoroutineWaitTimeout;
  }
  ::Corvane::Test::Stage next;
  EXPECT_EQ(DeckInspect::Prefs().CoroutineWaitTimeout, first);
}

}  // namespace
}  // namespace Corvane
