/*
 * Feeds hand-built frames to InputEffects::Show and reads the outcome off live scene objects: the
 * message panel, banner, pawn markers, reticle objects, vignette animator and audio history. The
 * fixture builds those objects and holds the input model that the frames point into, so a test
 * changes the model and calls Show again to play the next frame. InputEffects remembers what it
 * showed before, which makes the order of Show calls within a test part of what is tested.
 */
#include "battle/input/InputEffects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ResolutionMonitor.h"
#include "app/StageTestSupport.h"
#include "battle/board/BannerTimeline.h"
#include "battle/board/BoardPreferences.h"
#include "battle/board/ClientBoard.h"
#include "battle/board/CreaturePawn.h"
#include "battle/board/HighlightVignette.h"
#include "battle/board/VezovavaraBannerRefs.h"
#include "battle/board/VfxParticles.h"
#include "battle/scene/hero/PointOfInterest.h"
#include "engine/DataAsset.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane {
namespace {

// The objects the effects are shown on, as a battle's board and HUD hold
// them: the message panel, the banner, the vignette and two pawn views with
// their target markers.
class InputEffectsTest : public ::testing::Test {
 protected:
  // Runs after all members are built, so effects already exists here while views is still empty.
  // That works because its lookup reads views at each call instead of keeping a copy.
  InputEffectsTest() {
    auto bannerObject = engine::GameObject::Create("Banner");
    bannerObject->SetActive(false);
    banner = bannerObject->AddComponent<VezovavaraBannerRefs>();
    auto message = engine::GameObject::Create("Message");
    message->transform().SetParent(&bannerObject->transform());
    banner->CustomMessage = {message, message->AddComponent<engine::MeshText>(), {}};
    auto notice = engine::GameObject::Create("NetworkIssue");
    notice->transform().SetParent(&bannerObject->transform());
    notice->SetActive(false);
    banner->NetworkIssue = {notice, {}, {}};
    banner->Timeline = engine::GameObject::Create("Long")->AddComponent<BannerTimeline>();
    banner->TimelineShort = engine::GameObject::Create("Short")->AddComponent<BannerTimeline>();
    board = engine::GameObject::Create("Board")->AddComponent<ClientBoard>();
    auto panel = engine::GameObject::Create("Panel");
    board->_startingGameMessageObj = panel->AddComponent<engine::Image>();
    board->_startingGameMessagingText = panel->AddComponent<engine::Text>();
    auto dark = engine::GameObject::Create("Vignette");
    vignette = dark->AddComponent<HighlightVignette>();
    vignette->_animator = dark->AddComponent<engine::Animator>();
    // The tests read only the Enable parameter, so one state without transitions is enough. The
    // parameter has to be declared here under the same name that GetBool asks for.
    vignette->_animator->SetRuntimeAnimatorController(engine::RuntimeAnimatorController::Parse(
        R"({"parameters": [{"name": "Enable", "type": "Bool"}],
            "layers": [{"name": "Base Layer", "states": [{"name": "Off"}]}]})",
        "Vignette"));
    // The id doubles as the x position, putting the pawns at (10, 0, -3) and (20, 0, -3), so a
    // test that moves one can tell from the position that the other stayed.
    for (int32_t id : {10, 20}) {
      auto object = engine::GameObject::Create("Pawn" + std::to_string(id));
      object->transform().SetPosition({static_cast<float>(id), 0, -3});
      engine::Ref<CreaturePawn> view = object->AddComponent<CreaturePawn>();
      view->TargetMarker = engine::GameObject::Create("Marker");
      view->TargetMarker->SetActive(false);
      views[id] = view;
      models[id].LivingID = id;
    }
    // The audio history is static and outlives a fixture, so it is cleared here; otherwise the
    // size checks would also count events posted by earlier tests.
    engine::AudioMiddleware::Init({});
    engine::AudioMiddleware::ClearHistory();
  }
  // The frame holds pointers to cards and models, not copies, so model changes made after it is
  // built are still seen by the next Show. Map nodes do not move, which keeps the pawn pointers
  // good. The reticle, pressed pawn and sound counts stay at their defaults, and a test sets only
  // what it needs.
  InputEffects::Frame Frame() {
    InputEffects::Frame f;
    f.Cards = &cards;
    f.Pawns = {&models[10], &models[20]};
    return f;
  }
  // Meant for ids 10 and 20 only: operator[] would insert an empty view for another id, and the
  // call through it would have no object.
  bool Marked(int32_t id) { return views[id]->TargetActive(); }

  ::Corvane::Test::Stage stage;
  engine::Ref<VezovavaraBannerRefs> banner;
  engine::Ref<ClientBoard> board;
  engine::Ref<HighlightVignette> vignette;
  std::map<int32_t, engine::Ref<CreaturePawn>> views;
  std::map<int32_t, InputPawn> models;
  CardDragContext cards;
  // Checks contains first, so an unknown id yields null without adding an entry to views. Declared
  // last, effects is destroyed before the views and cards it works on.
  InputEffects effects{[this](int32_t id) { return views.contains(id) ? views[id] : nullptr; }};
};

// Covers two kinds of model data: Banners and VoiceEvents are queues that Show empties, while
// BoardMessage is a state the panel mirrors until the text is cleared.
TEST_F(InputEffectsTest, TheDragsMessagesBannersAndVoiceLinesShowOnceEach) {
  cards.BoardMessage = "replacePawnWarning";
  cards.Banners = {"notEnoughMana"};
  cards.VoiceEvents = {"orlo_vox_match_needMoreMana_001"};
  effects.Show(Frame());
  EXPECT_TRUE(board->IsPanelShown());
  EXPECT_TRUE(banner->IsMessageDisplayed());
  EXPECT_TRUE(cards.Banners.empty() && cards.VoiceEvents.empty()) << "taken out of the model once shown";
  // Asserted rather than expected, since the next line indexes the first entry.
  ASSERT_EQ(engine::AudioMiddleware::history().size(), 1u);
  EXPECT_EQ(engine::AudioMiddleware::history()[0].eventName, "orlo_vox_match_needMoreMana_001");
  EXPECT_TRUE(effects.BannerShowing()) << "the drags see the banner up";

  // The same frame state again shows nothing more; the message cleared hides the panel.
  const size_t queued = banner->QueuedCount();
  effects.Show(Frame());
  EXPECT_EQ(banner->QueuedCount(), queued);
  EXPECT_EQ(engine::AudioMiddleware::history().size(), 1u);
  cards.BoardMessage.clear();
  effects.Show(Frame());
  EXPECT_FALSE(board->IsPanelShown());
}

// A pawn is marked when either source names it: the card drag's MarkedTargets or the pawn's own
// TargetMarked. The rows run in order on one InputEffects, so each also checks that marks left by
// the row before are removed or kept. In the third row the list is empty and 10 goes dark, while
// 20 stays lit through its flag.
TEST_F(InputEffectsTest, MarksFollowTheModelAndOnlyTheirOwnAreTakenOff) {
  struct Step {
    const char* name;
    std::vector<int32_t> cardMarks;
    bool pawn20Marked;
    bool shown10, shown20;
  } steps[] = {
      {"a card drag marks 10", {10}, false, true, false},
      {"a block marks 20 as well", {10}, true, true, true},
      {"the card drag ends", {}, true, false, true},
      {"nothing marked", {}, false, false, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    cards.MarkedTargets = s.cardMarks;
    models[20].TargetMarked = s.pawn20Marked;
    effects.Show(Frame());
    EXPECT_EQ(Marked(10), s.shown10);
    EXPECT_EQ(Marked(20), s.shown20);
  }
  // A mark the board set itself stays.
  views[10]->ActivateTarget();
  // The last row left both sources empty, so effects has no mark of its own on 10. Switching off
  // the marker of every pawn the model does not mark would wrongly clear this one.
  effects.Show(Frame());
  EXPECT_TRUE(Marked(10));
  // A destroyed pawn's mark goes.
  models[20].TargetMarked = true;
  effects.Show(Frame());
  // TargetMarked stays true, so only the Destroyed flag can account for the mark going away.
  models[20].Destroyed = true;
  effects.Show(Frame());
  EXPECT_FALSE(Marked(20));
}

TEST_F(InputEffectsTest, ATargetingReticleShowsItsTipDarkensTheBoardAndDrawsTheHeroesLook) {
  Reticle reticle;
  reticle.StartTargeting(BoardPoint{1, 0, 1}, BoardPoint{4, 0.5f, 2});
  InputEffects::Frame f = Frame();
  f.ActiveReticle = &reticle;
  f.Targeting = true;
  effects.Show(f);
  ASSERT_TRUE(effects.ReticleTip());
  EXPECT_TRUE(effects.ReticleTip()->activeSelf());
  const BoardPoint tip = reticle.Tip();
  // The tip sits exactly at the reticle's point because no tuning with a vertical offset is set in
  // this test.
  EXPECT_EQ(effects.ReticleTip()->transform().position(), (engine::Vector3{tip.x, tip.y, tip.z}));
  EXPECT_TRUE(vignette->_animator->GetBool("Enable"));
  // The point of interest sits on the tip object itself, so it moves along with the tip. Its level
  // of 1.1 is higher than the 0.8 a pressed pawn gets.
  engine::Ref<PointOfInterest> look = effects.ReticleTip()->GetComponent<PointOfInterest>();
  ASSERT_TRUE(look);
  EXPECT_FLOAT_EQ(look->Level(), 1.1f);

  // A block's reticle shows, but darkens nothing.
  f.Targeting = false;
  effects.Show(f);
  EXPECT_TRUE(effects.ReticleTip()->activeSelf());
  EXPECT_FALSE(vignette->_animator->GetBool("Enable"));

  // ActiveReticle still points at the reticle and Targeting is true again, so hiding the tip and
  // lifting the vignette must follow from the reticle's own ended state.
  reticle.EndTargeting();
  f.Targeting = true;
  effects.Show(f);
  EXPECT_FALSE(effects.ReticleTip()->activeSelf());
  EXPECT_FALSE(vignette->_animator->GetBool("Enable"));
}

// The tip and trail are copies of the tuning's templates, made once, drawn
// above the board by the tuning's offset; the tip takes the tuning's scale
// for the orientation its targeting started in, and a turn of the screen
// during a drag changes it only at the next start.
TEST_F(InputEffectsTest, TheReticleIsMadeFromItsTuningsTemplatesOffsetAndScaledPerOrientation) {
  auto prefs = engine::DataAsset::CreateInstance<TargettingPreferences>();
  prefs->Tip = engine::GameObject::Create("TipTemplate");
  // Serves here only as a recognisable component, to prove later that the tip was cloned with its
  // parts and not created as a plain object.
  prefs->Tip->AddComponent<HighlightVignette>();
  prefs->TrajectoryPrefab = engine::GameObject::Create("TrailTemplate");
  prefs->TrajectoryPrefab->AddComponent<particleAttractorLinear>();
  prefs->LandScapeScale = {2, 2, 2};
  prefs->PortraitScale = {0.5f, 0.5f, 1};
  prefs->VerticalOffsetToFixSorting = {0, 0.25f, 0};
  effects.TargetPrefs = prefs;
  // The monitor is not handed to effects, which has to find it in the scene. Its orientation is
  // set before the first Show because the scale is chosen when a targeting starts.
  engine::Ref<ResolutionMonitor> screen =
      engine::GameObject::Create("Screen")->AddComponent<ResolutionMonitor>();
  screen->SetCurrentOrientation(ResolutionMonitor::Orientation::Landscape);

  Reticle reticle;
  reticle.StartTargeting(BoardPoint{1, 0, 1}, BoardPoint{4, 0.5f, 2});
  InputEffects::Frame f = Frame();
  f.ActiveReticle = &reticle;
  effects.Show(f);
  engine::Ref<engine::GameObject> tip = effects.ReticleTip();
  ASSERT_TRUE(tip && effects.ReticleTrail());
  EXPECT_NE(tip, prefs->Tip) << "a copy, not the template";
  EXPECT_TRUE(tip->GetComponent<HighlightVignette>()) << "the copy carries the template's parts";
  EXPECT_NE(effects.ReticleTrail(), prefs->TrajectoryPrefab);
  const engine::Ref<particleAttractorLinear> drawn =
      effects.ReticleTrail()->GetComponent<particleAttractorLinear>();
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->target, engine::Ref<engine::Transform>(&tip->transform()))
      << "the trail draws toward the tip";
  // The offset of 0.25 is added to both ends: the tip's height becomes 0.5 + 0.25 = 0.75, and the
  // trail, which starts at the source (1, 0, 1), rises to 0.25.
  EXPECT_EQ(tip->transform().position(), (engine::Vector3{4, 0.75f, 2}));
  EXPECT_EQ(effects.ReticleTrail()->transform().position(), (engine::Vector3{1, 0.25f, 1}));
  EXPECT_EQ(tip->transform().localScale(), (engine::Vector3{2, 2, 2}));

  struct Step {
    const char* name;
    ResolutionMonitor::Orientation orientation;
    bool restart;
    engine::Vector3 scale;
  } steps[] = {
      {"turned to portrait during the drag", ResolutionMonitor::Orientation::Portrait, false, {2, 2, 2}},
      {"the next targeting", ResolutionMonitor::Orientation::Portrait, true, {0.5f, 0.5f, 1}},
      {"an undetermined screen", ResolutionMonitor::Orientation::Any, true, {0.5f, 0.5f, 1}},
      {"back to landscape", ResolutionMonitor::Orientation::Landscape, true, {2, 2, 2}},
  };
  // The rows share one reticle and build on each other. Portrait without a restart keeps (2, 2,
  // 2), the restart brings (0.5, 0.5, 1), and the Any row expects that same scale to remain.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    screen->SetCurrentOrientation(step.orientation);
    if (step.restart) {
      reticle.EndTargeting();
      // Shows one frame with no targeting between two drags, so the check below also proves that
      // the tip object is kept and reused after being hidden.
      effects.Show(f);
      reticle.StartTargeting(std::nullopt, BoardPoint{3, 0, 3});
    } else {
      // Moves the pointer within the same targeting, so the position must change while the scale
      // must not.
      reticle.UpdateReticle(BoardPoint{3, 0, 3});
    }
    effects.Show(f);
    EXPECT_EQ(effects.ReticleTip(), tip) << "made once";
    EXPECT_EQ(tip->transform().localScale(), step.scale);
    EXPECT_EQ(tip->transform().position(), (engine::Vector3{3, 0.25f, 3}));
  }
  // A targeting without a source of its own starts its trail at the pointer.
  EXPECT_EQ(effects.ReticleTrail()->transform().position(), (engine::Vector3{3, 0.25f, 3}));
}

// A slide is relative to where the press began. The first Show records the start value -1 and the
// view's z of -3 without moving it; at 0.5 the slide has advanced 0.5 - (-1) = 1.5, so the view
// stands at -3 + 1.5 = -1.5. Release restores the recorded position.
TEST_F(InputEffectsTest, APressedPawnFollowsItsSlideAndGoesBackOnRelease) {
  InputEffects::Frame f = Frame();
  f.PressedPawn = 10;
  f.SlideTargetZ = -1.0f;
  effects.Show(f);
  engine::Ref<PointOfInterest> look = views[10]->GetComponent<PointOfInterest>();
  ASSERT_TRUE(look) << "the heroes look at the held pawn";
  EXPECT_FLOAT_EQ(look->Level(), 0.8f);
  f.SlideTargetZ = 0.5f;  // the finger moved it 1.5 toward the opponent
  effects.Show(f);
  EXPECT_EQ(views[10]->transform().position(), (engine::Vector3{10, 0, -1.5f}));
  EXPECT_EQ(views[20]->transform().position(), (engine::Vector3{20, 0, -3})) << "the other pawn stays";

  f.PressedPawn.reset();
  effects.Show(f);
  EXPECT_EQ(views[10]->transform().position(), (engine::Vector3{10, 0, -3}));
  // A press on a pawn whose view is gone moves nothing and keeps nothing.
  f.PressedPawn = 99;
  // The lookup returns null for 99, so there is no position to record. The release that follows
  // must not reuse the one remembered from pawn 10's press.
  effects.Show(f);
  f.PressedPawn.reset();
  effects.Show(f);
  EXPECT_EQ(views[10]->transform().position(), (engine::Vector3{10, 0, -3}));
}

// AttackAllSounds is a running total, not a one-off event: a sound is due when it differs from the
// total last seen. Showing the same total twice must therefore add just one history entry.
TEST_F(InputEffectsTest, TheDoubleTapsAttackAllSoundPlaysOncePerTapWithTheAttackerCount) {
  // Named in lower case, unlike the fixture's "Board", so the emitter name checked below proves
  // that the sound plays on the frame's BoardObject.
  engine::Ref<engine::GameObject> boardObject = engine::GameObject::Create("board");
  InputEffects::Frame f = Frame();
  f.BoardObject = boardObject;
  effects.Show(f);
  EXPECT_TRUE(engine::AudioMiddleware::history().empty()) << "no tap yet";
  for (int tap = 1; tap <= 2; ++tap) {
    f.AttackAllSounds = tap;
    // Gives 3 attackers on the first tap and 4 on the second, so a parameter left over from the
    // first would be noticed.
    f.AttackAllCount = 2 + tap;
    effects.Show(f);
    effects.Show(f);
    ASSERT_EQ(engine::AudioMiddleware::history().size(), static_cast<size_t>(tap)) << "once per tap";
    EXPECT_EQ(engine::AudioMiddleware::history().back().eventName,
              "CombatShared_DoubleTap_AllAttackingPawns");
    EXPECT_EQ(engine::AudioMiddleware::history().back().emitterName, "board");
    EXPECT_EQ(engine::AudioMiddleware::GetRTPCValue("CombatShared_DoubleTap_AttackingPawnCount"),
              static_cast<float>(2 + tap));
  }
}

}  // namespace
}  // namespace Corvane
