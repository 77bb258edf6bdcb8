/*
 * Drives a dialog stack through showing, covering, dismissing and destroying dialogs and checks
 * the state left behind: order, cameras, snapshot, cache and events. Tests get a fresh engine,
 * stack and three plain cameras from the DialogTest fixture, show dialogs through Show or
 * ShowDialog, and read results from the stack and from the dialogs' roots. Stack changes are
 * checked straight after the call; Frame is stepped only where rendering, deferred destruction or
 * a fade needs time to pass. Show asks for the background unless told otherwise, so in most tests
 * only the top dialog is live.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/DialogCache.h"
#include "ui/DialogRoot.h"
#include "ui/DialogTestSupport.h"

namespace Corvane::Test {
namespace {

using Tolvar::DialogStack;

// Hide switches off both the root camera and the hit-testers, so both must be on for a dialog to
// count as live. The dialog needs a root with a raycaster below it, as neither is checked for
// null.
bool Live(const engine::Ref<DialogStack::Dialog>& d) {
  const auto& root = d->GetDialogRoot();
  return root->DialogCamera->enabled() && root->gameObject().GetComponentInChildren<engine::GraphicRaycaster>()->enabled();
}

class DialogStackTest : public DialogTest {};

// Stack position and screen placement are independent. In the last case B is shown fourth but ends
// second from the bottom, while its root still gets x = 500 * 4 = 2000 and depth 98 + 0.01 * 3 =
// 98.03.
TEST_F(DialogStackTest, OrderFollowsOverlaysWhileOffsetsAndDepthsFollowShowing) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, bool>> shows;  // (template name, overlay)
    std::vector<std::string> order;                   // bottom first
  };
  const Case cases[] = {
      {"two ordinary", {{"A", false}, {"B", false}}, {"A", "B"}},
      {"ordinary under a wait overlay", {{"A", false}, {"Wait", true}, {"B", false}}, {"A", "B", "Wait"}},
      {"only overlays open: at the bottom", {{"Wait", true}, {"Error", true}, {"A", false}}, {"A", "Wait", "Error"}},
      {"overlays stay in showing order", {{"Wait", true}, {"A", false}, {"Error", true}, {"B", false}},
       {"A", "B", "Wait", "Error"}},
  };
  // The cases share one stack. Each begins at offset 0 because the previous one ended with Clear,
  // so the first dialog of every case is expected at x = 500.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<engine::Ref<DialogStack::Dialog>> shown;
    std::vector<std::string> tops;
    // The event passes a null pointer when the stack empties, which is recorded as the text "null"
    // so that it can be compared like any class name.
    stack->OnDialogChange.Add(this, [&](const std::string* top) { tops.push_back(top ? *top : "null"); });
    for (const auto& [name, overlay] : c.shows)
      shown.push_back(overlay ? engine::Ref<DialogStack::Dialog>(Show<OverlayTestDialog>(name))
                              : engine::Ref<DialogStack::Dialog>(Show<TestDialog>(name)));
    EXPECT_EQ(StackNames(), c.order);
    // i counts in showing order, not stack order, which is why the loop walks shown rather than
    // Dialogs().
    for (std::size_t i = 0; i < shown.size(); ++i) {
      SCOPED_TRACE(i);
      const auto& root = shown[i]->GetDialogRoot();
      EXPECT_FLOAT_EQ(root->transform().position().x, 500.0f * static_cast<float>(i + 1));
      EXPECT_FLOAT_EQ(root->DialogCamera->depth(), 98.0f + 0.01f * static_cast<float>(i));
      EXPECT_TRUE(shown[i]->IsOpen());
      EXPECT_EQ(shown[i]->transform().parent(), &root->DialogCanvas->transform());
    }
    // The top dialog alone is live: the ones below are in the snapshot.
    for (const auto& d : stack->Dialogs()) EXPECT_EQ(Live(d), d == stack->TopDialog()) << d->name();
    EXPECT_EQ(stack->TopCamera(), stack->TopDialog()->GetDialogRoot()->DialogCamera);
    // The event carries the class name, not the template name: a top dialog shown as "Wait" is
    // reported as "OverlayTestDialog".
    EXPECT_EQ(tops.back(), c.order.back() == "Wait" || c.order.back() == "Error" ? "OverlayTestDialog" : "TestDialog");
    stack->Clear();
    EXPECT_EQ(stack->Count(), 0);
    EXPECT_EQ(tops.back(), "null");
    EXPECT_FLOAT_EQ(stack->CurrentDialogOffsetX(), 0.0f);
    // The listener captures tops by reference, and tops ends with this loop pass, so it has to be
    // removed before the next case shows anything.
    stack->OnDialogChange.RemoveAll(this);
  }
}

TEST_F(DialogStackTest, BackgroundSnapshotSwitchesSceneCamerasOffUntilTheStackEmpties) {
  // Counts are compared with these starting values rather than with zero, because the fixture has
  // already stepped a frame and the number of temporaries is kept for all render textures
  // together.
  const int64_t renders = sceneCamera->renderCount();
  const int32_t temporaries = engine::RenderTexture::temporariesInUse();
  engine::Ref<TestDialog> first = Show<TestDialog>("First");
  ASSERT_TRUE(stack->BackgroundOn());
  EXPECT_EQ(engine::RenderTexture::temporariesInUse(), temporaries + 1);
  // The scene camera drew once into the snapshot, then stayed off with its target restored.
  EXPECT_FALSE(sceneCamera->enabled());
  EXPECT_EQ(sceneCamera->renderCount(), renders + 1);
  EXPECT_FALSE(sceneCamera->targetTexture());
  // Exempt cameras keep rendering live and are not drawn into the snapshot.
  EXPECT_TRUE(nueCamera->enabled());
  EXPECT_TRUE(ignoredCamera->enabled());
  // The scene camera's starting count serves for the exempt cameras too. That holds only while the
  // fixture gives all three cameras the same number of rendered frames before the test body.
  EXPECT_EQ(nueCamera->renderCount(), renders);
  EXPECT_EQ(ignoredCamera->renderCount(), renders);
  EXPECT_TRUE(stack->DialogCamera()->enabled());
  EXPECT_EQ(stack->DialogCamera()->clearFlags(), engine::CameraClearFlags::Depth);
  EXPECT_TRUE(stack->_background->enabled());
  EXPECT_TRUE(stack->_rawImage->texture());
  EXPECT_TRUE(Live(first));

  Frame();  // the first dialog's camera renders and is tracked from now on
  engine::Ref<TestDialog> second = Show<TestDialog>("Second");
  EXPECT_FALSE(Live(first));
  EXPECT_TRUE(Live(second));
  EXPECT_FALSE(sceneCamera->enabled());
  // The scene camera is off by now, yet its count rises again: the snapshot is redrawn for the
  // second dialog by rendering the disabled camera once.
  EXPECT_EQ(sceneCamera->renderCount(), renders + 2) << "each change of the stack draws the scene once";
  EXPECT_EQ(engine::RenderTexture::temporariesInUse(), temporaries + 1) << "one snapshot for the whole stack";

  // Removing the top dialog uncovers the one below but keeps the snapshot; only the dismissal that
  // empties the stack releases it.
  second->Dismiss();
  EXPECT_TRUE(Live(first));
  EXPECT_TRUE(stack->BackgroundOn());
  first->Dismiss();
  EXPECT_FALSE(stack->BackgroundOn());
  EXPECT_EQ(engine::RenderTexture::temporariesInUse(), temporaries);
  EXPECT_FALSE(stack->_rawImage->texture());
  EXPECT_FALSE(stack->_background->enabled());
  EXPECT_FALSE(stack->DialogCamera()->enabled());
  EXPECT_TRUE(sceneCamera->enabled());
  EXPECT_TRUE(nueCamera->enabled());
  EXPECT_TRUE(stack->TrackedCameras().empty());
  EXPECT_EQ(stack->TopCamera(), stack->DialogCamera());
}

// With no snapshot there is nothing to stand in for the lower dialogs, so neither they nor the
// scene camera may be switched off. The stack's own camera still runs while dialogs are open.
TEST_F(DialogStackTest, WithoutBackgroundEveryDialogStaysLive) {
  engine::Ref<TestDialog> a = Show<TestDialog>("A", false);
  engine::Ref<TestDialog> b = Show<TestDialog>("B", false);
  EXPECT_FALSE(stack->BackgroundOn());
  EXPECT_TRUE(Live(a));
  EXPECT_TRUE(Live(b));
  EXPECT_TRUE(sceneCamera->enabled());
  EXPECT_TRUE(stack->DialogCamera()->enabled());
  EXPECT_EQ(stack->DialogCamera()->clearFlags(), engine::CameraClearFlags::Depth);
  stack->Clear();
  EXPECT_FALSE(stack->DialogCamera()->enabled());
}

TEST_F(DialogStackTest, BackgroundLookComesFromTheFirstDialogUntilTheStackEmpties) {
  // The look is written to the raw image's material, so the test supplies one whose values it can
  // read back.
  stack->_rawImage->SetMaterial(engine::DataAsset::CreateInstance<engine::Material>());
  auto look = [&](const std::string& name, engine::Color tint, bool blur, float strength, float saturation) {
    engine::Ref<TestDialog> t = MakeTemplate<TestDialog>(name);
    t->_backgroundTint = tint;
    t->_isBlurEnabled = blur;
    t->_blurStrength = strength;
    t->_saturation = saturation;
    return stack->ShowDialog(*t, true);
  };
  engine::Ref<engine::Material> m = stack->_rawImage->material();
  look("First", {1, 0, 0, 1}, true, 0.7f, 0.2f);
  // The background is already on when this dialog is shown, so its tint, strength and saturation
  // must leave no mark on the material.
  look("Second", {0, 1, 0, 1}, true, 0.3f, 0.9f);
  EXPECT_EQ(m->GetColor("_Tint"), (engine::Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(m->GetFloat("_BlurStrength"), 0.7f);
  EXPECT_FLOAT_EQ(m->GetFloat("_Saturation"), 0.2f);
  stack->Clear();
  // Clear ended the first background, so this dialog sets the look anew. With blur off its
  // strength of 0.3 is replaced by 0, its tint is applied, and its saturation of 0.9 is ignored,
  // leaving 0.2 from "First".
  look("Unblurred", {0, 0, 1, 1}, false, 0.3f, 0.9f);
  EXPECT_EQ(m->GetColor("_Tint"), (engine::Color{0, 0, 1, 1}));
  EXPECT_FLOAT_EQ(m->GetFloat("_BlurStrength"), 0.0f);
  EXPECT_FLOAT_EQ(m->GetFloat("_Saturation"), 0.2f) << "saturation is left as it was";
}

TEST_F(DialogStackTest, DismissingRaisesClosedEachTimeAndChangesNothingTwice) {
  // On an empty stack both calls must do nothing.
  stack->Pop();
  stack->Clear();
  EXPECT_EQ(stack->Count(), 0);
  engine::Ref<TestDialog> a = Show<TestDialog>("A");
  engine::Ref<TestDialog> b = Show<TestDialog>("B");
  int closed = 0;
  a->DialogClosed.Add(this, [&] { ++closed; });
  // A is dismissed from below the top. The second call comes before the frame that destroys A, so
  // it reaches a dialog that is closed but still exists: it raises the event again and leaves the
  // stack alone.
  a->Dismiss();
  a->Dismiss();
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"B"}));
  Frame();
  EXPECT_FALSE(a) << "a dialog not from the cache is destroyed with its root";
  EXPECT_TRUE(b->IsOpen());
  // Two dialogs were shown, 2 * 500 = 1000, and closing one of them does not give its step back.
  EXPECT_FLOAT_EQ(stack->CurrentDialogOffsetX(), 1000.0f) << "the offset returns to 0 only when the stack empties";
}

TEST_F(DialogStackTest, ClearSurvivesDismissalsThatCloseSeveralOrNone) {
  engine::Ref<TestDialog> a = Show<TestDialog>("A");
  engine::Ref<TestDialog> b = Show<TestDialog>("B");
  engine::Ref<TestDialog> c = Show<TestDialog>("C");
  engine::Ref<TestDialog> d = Show<TestDialog>("D");
  d->closesAlso = c;  // the top's dismissal also closes the one below
  b->refuseDismiss = true;
  // Going down from the top, D takes C with it, B stays, and A below B must still be reached.
  // Clear therefore cannot count on each dismissal removing exactly one dialog.
  stack->Clear();
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"B"}));
  EXPECT_TRUE(Live(b));
  EXPECT_TRUE(stack->BackgroundOn());
  b->refuseDismiss = false;
  stack->Pop();
  EXPECT_EQ(stack->Count(), 0);
  EXPECT_FALSE(stack->BackgroundOn());
}

TEST_F(DialogStackTest, CacheEntriesAreReusedWhileParkedAndOthersMadeFromTheTemplate) {
  engine::Ref<TestDialog> tmpl = MakeTemplate<TestDialog>("Cached");
  // The parked copy sits inactive under the cache's transform, the same state a cached dialog is
  // expected to return to after its dismissal.
  engine::Ref<TestDialog> parked = engine::Instantiate(*tmpl, &stack->_dialogCache->transform());
  parked->gameObject().SetActive(false);
  stack->_dialogCache->Cache = {parked};

  engine::Ref<TestDialog> first = stack->ShowDialog(*tmpl, true);
  EXPECT_EQ(first, parked);
  EXPECT_FALSE(stack->_dialogCache->Get<TestDialog>()) << "in use";
  EXPECT_FALSE(stack->_dialogCache->Get<OverlayTestDialog>()) << "exact class only";
  // The only cache entry is open, so a second dialog of the same class has to be copied from the
  // template. That copy is destroyed after its dismissal instead of being parked.
  engine::Ref<TestDialog> second = stack->ShowDialog(*tmpl, true);
  EXPECT_NE(second, parked);
  second->Dismiss();
  Frame();
  EXPECT_FALSE(second);
  // Parking happens within Dismiss: the checks below run without a frame in between.
  first->Dismiss();
  ASSERT_TRUE(parked);
  EXPECT_FALSE(parked->enabled());
  EXPECT_FALSE(parked->gameObject().activeSelf());
  EXPECT_EQ(parked->transform().parent(), &stack->_dialogCache->transform());
  EXPECT_EQ(stack->_dialogCache->Get<TestDialog>(), parked);
  EXPECT_EQ(stack->ShowDialog(*tmpl, true), parked);

  // This destroys the dialog component alone. Cache keeps its slot, now holding a dead reference,
  // and the lookup has to cope with that.
  engine::DestroyImmediate(engine::Ref<engine::Object>(parked.get()));
  EXPECT_FALSE(stack->_dialogCache->Get<TestDialog>()) << "a destroyed entry ends the walk";
}

TEST_F(DialogStackTest, DialogDestroyedWhileOpenLeavesTheStackAndStillReportsClosed) {
  engine::Ref<TestDialog> a = Show<TestDialog>("A");
  engine::Ref<TestDialog> b = Show<TestDialog>("B");
  bool closed = false;
  b->DialogClosed.Add(this, [&] { closed = true; });
  // The object is destroyed without a call to Dismiss, so leaving the stack, raising the event and
  // uncovering A all have to follow from the destruction itself.
  engine::DestroyImmediate(engine::Ref<engine::Object>(&b->gameObject()));
  EXPECT_TRUE(closed);
  EXPECT_EQ(StackNames(), (std::vector<std::string>{"A"}));
  EXPECT_TRUE(Live(a));
}

TEST_F(DialogStackTest, BlockerCatchesInputAndDismissesOnlyWhenAsked) {
  struct Case {
    const char* name;
    bool enabled, dismisses;
  };
  for (const Case& c : {Case{"off", false, false}, Case{"blocks", true, false}, Case{"dismisses", true, true}}) {
    SCOPED_TRACE(c.name);
    engine::Ref<TestDialog> t = MakeTemplate<TestDialog>(c.name);
    // The flags are set on the template before showing, since the root and its blocker are set up
    // during ShowDialog.
    t->BlockerEnabled = c.enabled;
    t->BlockerDismisses = c.dismisses;
    engine::Ref<TestDialog> d = stack->ShowDialog(*t, true);
    const auto& root = d->GetDialogRoot();
    EXPECT_EQ(root->InputBlocker->activeSelf(), c.enabled);
    EXPECT_EQ(root->BlockerButton->interactable(), c.dismisses);
    // In the "off" and "blocks" cases the button is not interactable, so the press must change
    // nothing and the count stays 1.
    root->BlockerButton->Press();
    EXPECT_EQ(stack->Count(), c.dismisses ? 0 : 1);
    stack->Clear();
  }
}

TEST_F(DialogStackTest, FadesRunOnGameTime) {
  engine::Ref<TestDialog> t = MakeTemplate<TestDialog>("Faded");
  // This flag only makes the dialog start at alpha 0; the test starts FadeIn itself.
  t->_startFadedOut = true;
  t->_fadeInDuration = 0.1f;
  engine::Ref<TestDialog> d = stack->ShowDialog(*t, true);
  engine::Ref<engine::CanvasGroup> group = d->GetDialogRoot()->CanvasGroup;
  EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
  auto handle = d->StartCoroutine(d->FadeIn());
  // A frame is 0.02 s, so two frames reach about 0.04 s of the 0.1 s fade. Five more bring it to
  // 0.14 s, past the end.
  Frames(2);
  EXPECT_GT(group->alpha(), 0.0f);
  EXPECT_LT(group->alpha(), 1.0f);
  Frames(5);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);

  engine::Ref<engine::Image> fader = stack->_screenFade;
  // The fader is switched on at alpha 0 within this call, before any frame. The 15 frames then
  // give 0.3 s for a 0.2 s fade.
  stack->StartCoroutineFadeInOutScreen(true, 0.2f, false);
  EXPECT_TRUE(fader->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(fader->color().a, 0.0f);
  Frames(15);
  EXPECT_FLOAT_EQ(fader->color().a, 1.0f);
  EXPECT_TRUE(fader->gameObject().activeSelf()) << "a covered screen stays covered";
  // disableWhenDone is false here too, yet the fader's object must end up inactive once the screen
  // is clear.
  stack->StartCoroutineFadeInOutScreen(false, 0.2f, false);
  Frames(15);
  EXPECT_NEAR(fader->color().a, 0.0f, 1e-5f);
  EXPECT_FALSE(fader->gameObject().activeSelf());
}

}  // namespace
}  // namespace Corvane::Test
