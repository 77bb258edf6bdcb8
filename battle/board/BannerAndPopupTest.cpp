/*
 * Checks the turn banner and the stat popups by stepping a staged game clock and reading what is
 * on show. BannerFixture builds a banner with two real timelines, so messages, pauses and ends
 * come from the frames a test runs through _stage. PopupFixture installs popup templates in the
 * shared preferences and drives ChangeValue on one _vfx record, which carries the value text, the
 * current popup and its coroutine from call to call. Static state that a test changes, the active
 * preferences or the scene's visibility flag, is put back before the next test.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/board/CreaturePawn.h"
#include "battle/scene/BattleSceneUIEnabler.h"

#include "app/StageTestSupport.h"
#include "battle/board/BannerTimeline.h"
#include "battle/board/Popup.h"
#include "battle/board/VezovavaraBannerRefs.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {
namespace {

using TM = GameConstants::TurnMessage;
constexpr float kFrame = ::Corvane::Test::Stage::kFrame;

// A banner with a 1 s long timeline and a 1 s short one, on a stage.
class BannerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto root = engine::GameObject::Create("Banner");
    // Inactive is the banner's resting state: the flood test expects HideTimeline to bring it back
    // to this.
    root->SetActive(false);
    _banner = root->AddComponent<VezovavaraBannerRefs>();
    auto message = engine::GameObject::Create("Message");
    message->transform().SetParent(&root->transform());
    // Filled by position: the scene object first, then the text mesh that Shown reads.
    _banner->CustomMessage = {message, message->AddComponent<engine::MeshText>(), {}};
    auto notice = engine::GameObject::Create("NetworkIssue");
    notice->transform().SetParent(&root->transform());
    notice->SetActive(false);
    _banner->NetworkIssue = {notice, {}, {}};
    // The timelines keep BannerTimeline's default Duration of 1 s, which nothing here sets. A new
    // default would move the times that LongTimelineTiming expects.
    _banner->Timeline = engine::GameObject::Create("Long")->AddComponent<BannerTimeline>();
    _banner->TimelineShort = engine::GameObject::Create("Short")->AddComponent<BannerTimeline>();
  }
  std::string Shown() const { return _banner->CustomMessage.TextMesh->text(); }

  ::Corvane::Test::Stage _stage;
  engine::Ref<VezovavaraBannerRefs> _banner;
};

TEST_F(BannerFixture, QueuedMessagesShowOneAtATimeInOrder) {
  _banner->DisplayMessage(0.5f, TM::YourTurn, "", false);
  _banner->DisplayMessage(0.5f, TM::Custom, "notEnoughMana", false);
  _banner->DisplayMessage(0.5f, TM::Custom, "{0} cards left", false, {"3"});
  // The first message is up as soon as the call returns, so it is noted before a frame has run.
  // Later texts are added on a change, and a message that stays up for many frames counts once.
  std::vector<std::string> shown{Shown()};
  // The frame limit turns a banner that does not end into a failed expectation instead of an
  // endless loop.
  for (int i = 0; i < 200 && _banner->IsMessageDisplayed(); ++i) {
    _stage.Frame();
    if (Shown() != shown.back()) shown.push_back(Shown());
  }
  // Keys without an entry show themselves.
  EXPECT_EQ(shown, (std::vector<std::string>{"yourTurn", "notEnoughMana", "3 cards left"}));
  EXPECT_FALSE(_banner->IsMessageDisplayed());
}

TEST_F(BannerFixture, LongTimelineTiming) {
  // Held: pauses 0.25 s before the end for the hold, then plays out; not
  // held: the whole timeline and one frame more.
  struct Case {
    // Worked for the second case: the head reaches 0.75 s, stands there for the 1.5 s hold, then
    // plays the last 0.25 s, 2.5 s in all.
    float hold;
    float shownFor;
  } cases[] = {{0.0f, 1.0f + kFrame}, {1.5f, 0.75f + 1.5f + 0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hold);
    _banner->DisplayMessage(c.hold, TM::OpponentTurn, "", true);
    float elapsed = 0.0f;
    bool sawPause = false;
    while (_banner->IsMessageDisplayed() && elapsed < 10.0f) {
      _stage.Frame();
      elapsed += kFrame;
      if (_banner->Timeline->IsPaused()) {
        sawPause = true;
        // The head moves by whole frames and can pass 0.75 s by part of one, so the pause is
        // checked with two frames of slack.
        EXPECT_NEAR(_banner->Timeline->Time(), 0.75f, 2 * kFrame);
      }
    }
    EXPECT_EQ(sawPause, c.hold > 0.0f);
    EXPECT_NEAR(elapsed, c.shownFor, 2 * kFrame);
  }
}

TEST_F(BannerFixture, CoinTossAfterQueuedMessagesReturnsAtOnce) {
  _banner->DisplayMessage(0.2f, TM::YourTurn, "", false);
  auto host = engine::GameObject::Create("Host")->AddComponent<Popup>();
  // The routine runs to its first wait while it is being started. Being done here means that it
  // did not wait for the message on show but queued its result behind it.
  engine::RoutineHandle toss = host->StartCoroutine(_banner->ShowCoinTossResult(true, 0.0f));
  EXPECT_TRUE(toss.done());
  EXPECT_EQ(_banner->QueuedCount(), 1u);
  EXPECT_EQ(Shown(), "yourTurn");
  for (int i = 0; i < 200 && Shown() != "youGoFirst"; ++i) _stage.Frame();
  EXPECT_EQ(Shown(), "youGoFirst");
}

TEST_F(BannerFixture, AFloodOfBannersIsClampedWithOneLoggedLine) {
  for (int i = 0; i < 1000; ++i) _banner->DisplayMessage(0.0f, TM::Custom, "spam" + std::to_string(i), false);
  EXPECT_LE(_banner->QueuedCount(), VezovavaraBannerRefs::kMaxQueued);
  // Messages past the limit are dropped under a single warning, so a thousand calls do not fill
  // the log.
  EXPECT_EQ(_stage.log().Messages(Tolvar::Log::Level::Warn).size(), 1u);
  EXPECT_EQ(Shown(), "spam0");
  // Messages are still waiting at this point. Nothing on show afterwards means that hiding drops
  // the queue as well and does not move the next message up.
  _banner->HideTimeline();
  EXPECT_FALSE(_banner->IsMessageDisplayed());
  EXPECT_FALSE(_banner->gameObject().activeSelf());
}

TEST_F(BannerFixture, ReconnectionNoticeHoldsAndHides) {
  _banner->ShowReconnectionMessage(true);
  EXPECT_TRUE(_banner->NetworkIssue.SceneObject->activeSelf());
  EXPECT_FALSE(_banner->CustomMessage.SceneObject->activeSelf());
  _stage.Frames(100);
  EXPECT_TRUE(_banner->Timeline->IsPlaying());  // holds its last frame
  _banner->ShowReconnectionMessage(false);
  EXPECT_FALSE(_banner->NetworkIssue.SceneObject->activeSelf());
  // With HoldAtEnd set, BannerTimeline::Update leaves the playing flag on at the end, so hiding
  // the notice has to stop the timeline itself.
  EXPECT_FALSE(_banner->Timeline->IsPlaying());
}

// A stat's value text with 3D popup templates installed.
class PopupFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto prefs = std::make_shared<PopupPreferences>();
    prefs->DamagePopup = Template("Damage");
    prefs->HealPopup = Template("Heal");
    PopupPreferences::SetActive(prefs);
    _popup = engine::GameObject::Create("Pawn")->AddComponent<HealthPopup>();
    auto text = engine::GameObject::Create("Health")->AddComponent<engine::MeshText>();
    _vfx = std::make_shared<DeltaVFXChange>(text, engine::Ref<engine::MeshRenderer>(), false);
  }
  // The active preferences are static and would otherwise give popups to tests that run after this
  // fixture.
  void TearDown() override { PopupPreferences::SetActive(nullptr); }
  static engine::Ref<engine::GameObject> Template(const char* name) {
    auto g = engine::GameObject::Create(name);
    // Popup and text sit on the same object, so a copy of the template brings both along.
    auto popup = g->AddComponent<VFXMeshPopup>();
    popup->Text = g->AddComponent<engine::MeshText>();
    return g;
  }
  std::string Value() const { return _vfx->TextMesh->text(); }

  ::Corvane::Test::Stage _stage;
  engine::Ref<Popup> _popup;
  std::shared_ptr<DeltaVFXChange> _vfx;
};

TEST_F(PopupFixture, ChangesWriteTheValueAndPopTheSignedDifference) {
  // The first argument is the signed change and the second the value after it: down 2 to 3 here,
  // then up 2 to 5.
  _popup->ChangeValue(-2, 3, _vfx, true);
  EXPECT_EQ(Value(), "3");
  ASSERT_TRUE(_vfx->PopUp);
  EXPECT_EQ(_vfx->PopUp->ShownText(), "-2");
  engine::Ref<VFXPopup> first = _vfx->PopUp;

  _popup->ChangeValue(2, 5, _vfx, true);
  // The frame lets the destruction of the replaced popup take effect before its handle is tested.
  _stage.Frame();
  EXPECT_FALSE(first);  // replaced, never stacked
  ASSERT_TRUE(_vfx->PopUp);
  EXPECT_EQ(_vfx->PopUp->ShownText(), "+2");
  EXPECT_EQ(Value(), "5");

  // It holds, fades and goes.
  _stage.Frames(static_cast<int>((2.0f + 1.0f) / kFrame) + 5);
  EXPECT_FALSE(_vfx->PopUp);
  EXPECT_FALSE(_vfx->VfxCoroutine);
}

TEST_F(PopupFixture, APawnsPopupIsTiedToThePawnWhileItShows) {
  engine::Ref<CreaturePawn> pawn = engine::GameObject::Create("PawnView")->AddComponent<CreaturePawn>();
  _popup->ChangeValue(-2, 3, _vfx, true, pawn);
  ASSERT_TRUE(_vfx->PopUp);
  EXPECT_EQ(pawn->CleanupCount(), 1u) << "a pawn dying now takes the popup along";
  // The 2 s and 1 s stretches as a number of frames. The cast rounds down, and the five extra
  // frames make up for that.
  _stage.Frames(static_cast<int>((2.0f + 1.0f) / kFrame) + 5);
  EXPECT_FALSE(_vfx->PopUp);
  EXPECT_EQ(pawn->CleanupCount(), 0u) << "the faded popup is no longer tied";
}

TEST_F(PopupFixture, AChangeWhileTheBattleSceneIsHiddenIsDroppedWhole) {
  _popup->ChangeValue(-1, 4, _vfx, true);
  _stage.Frame();
  engine::Ref<BattleSceneUIEnabler> registry =
      engine::GameObject::Create("Enabler")->AddComponent<BattleSceneUIEnabler>();
  registry->SetVisible(false);
  // Kept so that the check below compares the popup object itself and not just a text that happens
  // to match.
  engine::Ref<VFXPopup> shown = _vfx->PopUp;
  _popup->ChangeValue(-2, 2, _vfx, true);
  EXPECT_EQ(Value(), "4") << "the text is not updated either";
  EXPECT_TRUE(_vfx->PopUp == shown) << "the shown popup stays";
  registry->SetVisible(true);
  _popup->ChangeValue(3, 5, _vfx, true);
  EXPECT_EQ(Value(), "5");
  // The flag is static and outlives the stage, so it is put back for the tests that follow.
  BattleSceneUIEnabler::Visible() = true;
}

TEST_F(PopupFixture, ValueIsWrittenWithoutPopupsAndZeroChangesNothing) {
  _popup->ChangeValue(-4, 1, _vfx, false);
  EXPECT_EQ(Value(), "1");
  EXPECT_FALSE(_vfx->PopUp);
  // A change of zero drops the call whole: the new value 9 is not written either.
  _popup->ChangeValue(0, 9, _vfx, true);
  EXPECT_EQ(Value(), "1");
  EXPECT_EQ(Popup::DeltaText(-3), "-3");
  EXPECT_EQ(Popup::DeltaText(2), "+2");
}

}  // namespace
}  // namespace Corvane
