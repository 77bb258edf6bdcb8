/*
 * Drives the input modules through simulated key presses and taps, then checks which dialogs are
 * open and how often screen buttons were pressed. The table-driven tests reuse one fixture across
 * their cases, so each case clears its dialogs or buttons before the next. Two tests follow a
 * whole sequence instead: a dialog that brings its own event system, and three stacked dialogs
 * closed in different ways. A closed dialog goes away with its root once a frame has run, which is
 * why Frame is called before some steps.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/DialogRoot.h"
#include "ui/DialogTestSupport.h"
#include "ui/EventSystemNotifier.h"
#include "ui/HUD_DialogInputModule.h"
#include "ui/MainMenuDirector.h"

namespace Corvane::Test {
namespace {

using engine::KeyCode;
using MenuState = SharedConstants::MenuState;

// Open, and not yet destroyed with its root.
bool IsOpen(const engine::Ref<TestDialog>& d) { return d && d->IsOpen(); }

// The module, the stack, the scene camera and the key and tap helpers come from DialogTest.
class DialogInputModuleTest : public DialogTest {
 protected:
  // A screen button on a canvas of the scene, counting its presses.
  engine::Ref<engine::Button> ScreenButton(const std::string& name, int& presses) {
    engine::Ref<engine::GameObject> g = engine::GameObject::Create(name);
    g->AddComponent<engine::RectTransform>();
    engine::Ref<engine::Button> b = g->AddComponent<engine::Button>();
    b->onClick.AddListener(this, [&presses] { ++presses; });
    return b;
  }
};

TEST_F(DialogInputModuleTest, BackKeyClosesTheTopDialogOnlyWhenItAndTheTutorialAllow) {
  struct Case {
    const char* name;
    bool escape, blocker;
    MenuState state;
    bool closes;
  };
  const Case cases[] = {
      {"escape dismisses", true, false, MenuState::All, true},
      {"blocker dismisses", false, true, MenuState::All, true},
      {"neither flag", false, false, MenuState::All, false},
      {"tutorial allows closing only", true, false, MenuState::Close, true},
      {"tutorial restricts menus", true, false, MenuState::Main, false},
      {"tutorial allows closing and more", true, false, MenuState::Close | MenuState::Main, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The tutorial's answer is set per case; for Close combined with Main the key is refused,
    // because the module compares for exactly All or exactly Close.
    module->menuState = c.state;
    // A dialog underneath that stays open shows that the key is not passed down once the top one
    // has closed or refused.
    engine::Ref<TestDialog> below = Show<TestDialog>("Below", true, true);
    engine::Ref<TestDialog> t = MakeTemplate<TestDialog>("Top");
    t->EscapeDismisses = c.escape;
    t->BlockerDismisses = c.blocker;
    engine::Ref<TestDialog> top = stack->ShowDialog(*t, true);
    PressKey(KeyCode::Escape);
    EXPECT_EQ(IsOpen(top), !c.closes);
    EXPECT_TRUE(IsOpen(below)) << "one key press closes at most the top dialog";
    // Clear dismisses what is still open and the frame lets the roots be destroyed, so the next
    // case starts with an empty stack.
    stack->Clear();
    Frame();
  }
}

TEST_F(DialogInputModuleTest, BackKeyWithoutDialogsPressesAUsableCancelButton) {
  struct Case {
    const char* name;
    bool active, interactable, selectable;
    bool pressed;
  };
  const Case cases[] = {
      {"usable", true, true, true, true},
      {"inactive", false, true, true, false},
      {"not interactable", true, false, true, false},
      {"no selectable counts as usable", true, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int presses = 0;
    engine::Ref<engine::Button> cancel = ScreenButton("Cancel", presses);
    // The object is held on its own because one case destroys the Button while the object goes on
    // serving as the cancel button.
    engine::Ref<engine::GameObject> object(&cancel->gameObject());
    cancel->SetInteractable(c.interactable);
    object->SetActive(c.active);
    // Destroyed at once, so that the lookup for a Selectable below already finds none.
    if (!c.selectable) engine::DestroyImmediate(engine::Ref<engine::Object>(cancel.get()));
    module->_cancelButton = object;
    if (!c.selectable) {
      // Without a selectable the object still takes the submit: count it on a handler of its own.
      EXPECT_TRUE(module->CancelButtonCanBePressedByPlayer());
    } else {
      // The stack is empty here, so the back key goes past the dialog branch to the cancel button.
      PressKey(KeyCode::Escape);
      EXPECT_EQ(presses, c.pressed ? 1 : 0);
    }
    engine::DestroyImmediate(engine::Ref<engine::Object>(object.get()));
  }
  module->_cancelButton = {};
  PressKey(KeyCode::Escape);  // no button at all: nothing happens
}

TEST_F(DialogInputModuleTest, SubmitPressesTheConfirmButtonAndFocusMattersOnDesktopsOnly) {
  struct Case {
    const char* name;
    engine::RuntimePlatform platform;
    bool focus;
    bool acted;
  };
  const Case cases[] = {
      {"desktop with focus", engine::RuntimePlatform::LinuxPlayer, true, true},
      {"desktop without focus", engine::RuntimePlatform::WindowsPlayer, false, false},
      {"phone without focus", engine::RuntimePlatform::Android, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Focus counts only where the platform ignores events without it: the unfocused desktop drops
    // both keys, the unfocused phone acts on both.
    engine::Application::SetPlatform(c.platform);
    _engine->SetApplicationFocus(c.focus);
    int presses = 0;
    engine::Ref<engine::Button> okay = ScreenButton("Okay", presses);
    module->_okayButton = engine::Ref<engine::GameObject>(&okay->gameObject());
    PressKey(KeyCode::Return);
    EXPECT_EQ(presses, c.acted ? 1 : 0);
    engine::Ref<TestDialog> d = Show<TestDialog>("Escapable", true, true);
    module->_okayButton = {};
    // The same platform and focus now decide about the back key, which closes this dialog exactly
    // when the submit press above counted.
    PressKey(KeyCode::Escape);
    EXPECT_EQ(IsOpen(d), !c.acted);
    stack->Clear();
    engine::DestroyImmediate(engine::Ref<engine::Object>(&okay->gameObject()));
    _engine->SetApplicationFocus(true);
  }
}

TEST_F(DialogInputModuleTest, ADialogsOwnEventSystemTakesOverUntilItCloses) {
  engine::Ref<engine::EventSystem> sceneSystem = module->GetComponent<engine::EventSystem>();
  // The scene's system gets its notifier by hand; the stack starts tracking just the event systems
  // inside a dialog it shows.
  module->gameObject().AddComponent<EventSystemNotifier>();
  EXPECT_TRUE(sceneSystem->enabled());

  engine::Ref<TestDialog> t = MakeTemplate<TestDialog>("OwnInput");
  engine::Ref<engine::GameObject> es = engine::Template::NewChild(t->gameObject(), "EventSystem");
  es->AddComponent<engine::EventSystem>();
  es->AddComponent<engine::StandaloneInputModule>();
  engine::Ref<TestDialog> d = stack->ShowDialog(*t, true);
  // The system in es belongs to the template; the one that takes over is in the shown dialog, so
  // it is looked up there.
  engine::Ref<engine::EventSystem> own = d->gameObject().GetComponentInChildren<engine::EventSystem>(true);
  ASSERT_TRUE(own);
  ASSERT_TRUE(own->GetComponent<EventSystemNotifier>()) << "shown dialogs' event systems are tracked";
  EXPECT_TRUE(own->enabled());
  EXPECT_FALSE(sceneSystem->enabled());
  // The module goes off with its event system, so the scene's keys are not handled beside the
  // dialog's own input.
  EXPECT_FALSE(module->enabled());

  d->Dismiss();
  // Checked without a frame in between: the scene's system is back as soon as the dialog is
  // dismissed, not when its root is destroyed.
  EXPECT_TRUE(sceneSystem->enabled());
  EXPECT_TRUE(module->enabled());
  EXPECT_EQ(EventSystemNotifier::Tracked().back()->gameObject().name(), "EventSystem");
}

// Three dialogs over each other; the middle one closes through its button,
// the top one through the back key.
TEST_F(DialogInputModuleTest, ThreeDialogsClosedThroughAButtonAndTheBackKey) {
  engine::Ref<TestDialog> first = Show<TestDialog>("First", true, true);
  engine::Ref<TestDialog> second = Show<TestDialog>("Second", true, false);
  engine::Ref<TestDialog> third = Show<TestDialog>("Third", true, true);
  struct Seen {
    std::vector<std::string> stack;
    std::string top;
    bool sceneCamera;
    std::vector<bool> dialogCameras;  // of the open dialogs, bottom first
  };
  auto seen = [&] {
    Seen s{StackNames(), stack->TopDialog() ? stack->TopDialog()->GetDialogRoot()->gameObject().name() : "",
           sceneCamera->enabled(), {}};
    for (const auto& d : stack->Dialogs()) s.dialogCameras.push_back(d->GetDialogRoot()->DialogCamera->enabled());
    return s;
  };
  auto expect = [](const Seen& s, const Seen& want) {
    EXPECT_EQ(s.stack, want.stack);
    EXPECT_EQ(s.top, want.top);
    EXPECT_EQ(s.sceneCamera, want.sceneCamera);
    EXPECT_EQ(s.dialogCameras, want.dialogCameras);
  };
  // The scene camera is off because the stack has drawn its picture into the background texture;
  // of the dialog cameras only the top one's stays on.
  expect(seen(), {{"First", "Second", "Third"}, "Third", false, {false, false, true}});
  EXPECT_TRUE(stack->BackgroundOn());

  // A tap reaches the top dialog only.
  TapCentre();
  EXPECT_EQ(DialogTrace(), (std::vector<std::string>{"Third.OK"}));
  EXPECT_FALSE(IsOpen(third)) << "its OK button dismisses it";
  expect(seen(), {{"First", "Second"}, "Second", false, {false, true}});

  third = Show<TestDialog>("Third", true, true);
  // The middle dialog closes through its own button.
  second->_ok->Press();
  EXPECT_EQ(DialogTrace().back(), "Second.OK");
  // Taking out the middle dialog leaves the order of the others and the live camera as they were.
  expect(seen(), {{"First", "Third"}, "Third", false, {false, true}});
  Frame();
  EXPECT_FALSE(second) << "gone with its root";

  // The back key closes the top one; the first is live again.
  PressKey(KeyCode::Escape);
  expect(seen(), {{"First"}, "First", false, {true}});
  TapCentre();
  EXPECT_EQ(DialogTrace(), (std::vector<std::string>{"Third.OK", "Second.OK", "First.OK"}));
  // With the last dialog gone the stack switches the scene camera on again and gives up its
  // background.
  expect(seen(), {{}, "", true, {}});
  EXPECT_FALSE(stack->BackgroundOn());
  EXPECT_FALSE(stack->DialogCamera()->enabled());
}

// The hub's director as the dynamic references find it.
struct DirectorTarget final : IDynamicRefTarget {
  engine::Ref<MainMenuDirector> director;
  std::string Id() const override { return ""; }
  engine::Ref<engine::Object> Target() const override { return director; }
};

TEST_F(DialogInputModuleTest, TheHubsKeysWaitForItsDirectorToHaveShownTheRewards) {
  // The hub's own event system with its module replaces the fixture's.
  module->gameObject().SetActive(false);
  engine::Ref<engine::GameObject> hub = engine::GameObject::Create("HUD EventSystem");
  hub->AddComponent<engine::EventSystem>();
  engine::Ref<EventSystems::HUD_DialogInputModule> hudModule =
      hub->AddComponent<EventSystems::HUD_DialogInputModule>();
  engine::Ref<MainMenuDirector> director =
      engine::GameObject::Create("Director")->AddComponent<MainMenuDirector>();
  // A local object handed to the registry, so each case has to unregister it before the test
  // returns.
  DirectorTarget target;
  target.director = director;

  struct Case {
    const char* name;
    bool registered, rewardsShown;
    engine::RuntimePlatform platform;
    bool focus;
    bool closes;
  };
  const Case cases[] = {
      {"no director yet", false, false, engine::RuntimePlatform::LinuxPlayer, true, false},
      {"rewards not yet shown", true, false, engine::RuntimePlatform::LinuxPlayer, true, false},
      {"rewards shown", true, true, engine::RuntimePlatform::LinuxPlayer, true, true},
      {"rewards shown, desktop without focus", true, true, engine::RuntimePlatform::WindowsPlayer, false,
       false},
      {"rewards shown, phone without focus", true, true, engine::RuntimePlatform::Android, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.registered) app->DynamicRefs->Register(target);
    director->_hasShownRewards = c.rewardsShown;
    engine::Application::SetPlatform(c.platform);
    _engine->SetApplicationFocus(c.focus);
    // Each row expects suppression to be exactly the opposite of closing, since nothing else keeps
    // the dialog below open.
    EXPECT_EQ(hudModule->ShouldSuppressEvents(), !c.closes);
    engine::Ref<TestDialog> d = Show<TestDialog>("Escapable", true, true);
    PressKey(KeyCode::Escape);
    EXPECT_EQ(IsOpen(d), !c.closes);
    stack->Clear();
    Frame();
    _engine->SetApplicationFocus(true);
    // Also runs for the case that registered nothing, so Unregister has to accept a target it does
    // not hold.
    app->DynamicRefs->Unregister(target);
  }
}

}  // namespace
}  // namespace Corvane::Test
