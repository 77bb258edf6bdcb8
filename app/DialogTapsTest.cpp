// The shipped dialogs shown through the client's own dialog stack: every
// button they draw takes a pointer at its centre, above the stack's blocker.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "client/CorvaneApp.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tools/gateway/GatewayServer.h"
#include "ui/DialogStack.h"

namespace Corvane::Test {
namespace {

// Takes the midpoint of two opposite world corners, so the result is the middle of the drawn
// rectangle wherever its pivot lies: corners at (10, 20) and (50, 40) give (30, 30). The
// projection uses the event camera of the canvas found among the parents, and a null camera when
// there is no canvas. The object must carry a RectTransform.
engine::Vector2 DrawnCentre(const engine::GameObject& object) {
  const auto corners = object.GetComponent<engine::RectTransform>()->GetWorldCorners();
  const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  const engine::Ref<engine::Canvas> canvas = object.GetComponentInParent<engine::Canvas>(true);
  return engine::RectTransformUtility::WorldToScreenPoint(canvas ? canvas->eventCamera() : nullptr, centre);
}

TEST(ShippedDialogs, EveryButtonTakesAPointerAtItsDrawnCentreAboveTheBlocker) {
  AppHarness h;
  h.setup.clientStartup = true;
  h.WriteOverride("ServerPreferences", R"({"GatewayIP": "127.0.0.1"})");
  h.Boot({"Startup", "LoadScreen", "HUD"});
  engine::SceneManager::LoadScene(0);
  // The app's dialog stack is read only after the start routines have finished; the null check
  // covers the frames before the app exists.
  ASSERT_TRUE(h.RunUntil([&] { return h.App() && h.App()->HasFinishedStartRoutines(); }, 600));
  const engine::Ref<Tolvar::DialogStack> stack = h.App()->DialogStack;
  ASSERT_TRUE(stack);
  const std::vector<std::string> dialogs = {
      "AccountCreatedDialog",   "ConfirmDownloadDialog", "ContentErrorDialog", "DisplayNameDialog",
      "IntroMatchMakingDialog", "RejoinDialogue",        "StoreConfirmDialog", "TermsDialog",
      "WRDeckInspectDialog",    "ErrorDialog",           "ExitConfirmDialog",  "SessionConflictDialog",
      "TutorialDialog",
  };
  for (const std::string& name : dialogs) {
    SCOPED_TRACE(name);
    const engine::Ref<Tolvar::DialogStack::Dialog> tmpl =
        engine::Resources::Load<Tolvar::DialogStack::Dialog>(name);
    ASSERT_TRUE(tmpl);
    // Set on the loaded template before ShowDialog receives it, so each dialog is tested with a
    // blocker whatever its asset says.
    tmpl->BlockerEnabled = true;
    const engine::Ref<Tolvar::DialogStack::Dialog> shown = stack->ShowDialog(*tmpl, false);
    ASSERT_TRUE(shown);
    h.Frames(3);
    int reached = 0;
    for (const engine::Ref<engine::Button>& button : shown->GetComponentsInChildren<engine::Button>()) {
      SCOPED_TRACE(button->name());
      engine::PointerEventData pointer(engine::EventSystem::current());
      pointer.position = DrawnCentre(button->gameObject());
      std::vector<engine::RaycastResult> hits;
      engine::EventSystem::current()->RaycastAll(pointer, hits);
      // The front hit is read next, so an empty list has to end the test here.
      ASSERT_FALSE(hits.empty());
      const engine::Transform& top = hits.front().gameObject->transform();
      // A graphic below the button, such as its label, may take the hit in its place. A blocker in
      // front would be neither the button nor its child, and fails.
      EXPECT_TRUE(&top == &button->transform() || top.IsChildOf(button->transform()))
          << "the pointer meets " << hits.front().gameObject->name();
      ++reached;
    }
    // Without this count, a dialog with no buttons would pass with nothing checked.
    EXPECT_GT(reached, 0) << "the dialog draws buttons";
    // Empties the stack so this dialog cannot cover the next one's buttons.
    stack->Clear();
    h.Frames(2);
  }
}

}  // namespace
}  // namespace Corvane::Test
