#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>
#include <boost/describe/class.hpp>

#include "app/GameAppTestSupport.h"
#include "common/MetaGameEnums.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/input/KeyCode.h"
#include "ui/CanvasDialog.h"
#include "ui/DialogInputModule.h"
#include "ui/DialogStack.h"

namespace engine {
class Button;
class Camera;
}  // namespace engine

namespace Corvane::Test {

// What reached the test dialogs: "<root name>.OK" per press of an OK button.
std::vector<std::string>& DialogTrace();

// A dialog with one button, "OK", that dismisses it; records its presses.
class TestDialog : public CanvasDialog {
 public:
  engine::Ref<engine::Button> _ok;
  // Its Dismiss does nothing (a dialog that does not let itself be closed).
  bool refuseDismiss = false;
  // A second dialog closed along with this one (a dismissal that closes two).
  engine::Ref<Tolvar::DialogStack::Dialog> closesAlso;

  void Dismiss() override;

 protected:
  void Awake() override;

  BOOST_DESCRIBE_CLASS(TestDialog, (CanvasDialog), (), (), (_ok))
};

class OverlayTestDialog : public TestDialog {
 public:
  bool IsOverlay() const override { return true; }
};

class OtherTestDialog : public TestDialog {};

// The game's dialog input module on the fixture's stack, with the tutorial's
// menu state set by the test.
class TestDialogInputModule : public EventSystems::DialogInputModule {
 public:
  engine::Ref<Tolvar::DialogStack> stack;
  SharedConstants::MenuState menuState = SharedConstants::MenuState::All;

 protected:
  engine::Ref<Tolvar::DialogStack> AppDialogStack() const override { return stack; }
  SharedConstants::MenuState MenuEnableState() const override { return menuState; }
};

// An engine on a virtual clock with the client's dialog stack and root
// templates (from the content folder), a scene camera, a camera on the "Nue"
// layer, one with an ignored tag, an event system with the dialog input
// module, and dialog templates of three classes.
class DialogTest : public ::testing::Test {
 protected:
  DialogTest();
  ~DialogTest() override;

  void Frame(float dt = 0.02f) { _engine->StepFrame(dt); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  engine::VirtualClock& clock() { return *_clock; }

  // Shows a dialog of class T made from its template; `name` names the template.
  template <class T>
  engine::Ref<T> Show(const std::string& name, bool background = true, bool escape = false) {
    engine::Ref<T> tmpl = MakeTemplate<T>(name);
    tmpl->EscapeDismisses = escape;
    return stack->ShowDialog(*tmpl, background);
  }
  template <class T>
  engine::Ref<T> MakeTemplate(const std::string& name) {
    engine::Ref<engine::GameObject> root = NewTemplate(name);
    engine::Ref<T> d = root->AddComponent<T>();
    if constexpr (std::is_base_of_v<TestDialog, T>) d->_ok = OkOf(*root);
    return d;
  }
  // Taps the screen centre (where every test dialog's OK button lies).
  void TapCentre();
  void PressKey(engine::KeyCode key);
  // Names of the open dialogs' roots (their templates' names), bottom first.
  std::vector<std::string> StackNames() const;

  std::shared_ptr<engine::VirtualClock> _clock;
  std::unique_ptr<engine::Engine> _engine;
  engine::Ref<Tolvar::DialogStack> stack;
  engine::Ref<engine::Camera> sceneCamera, nueCamera, ignoredCamera;
  engine::Ref<TestDialogInputModule> module;
  engine::Ref<CorvaneApp> app;

 private:
  static engine::Ref<engine::GameObject> NewTemplate(const std::string& name);
  static engine::Ref<engine::Button> OkOf(engine::GameObject& root);
};

// A template document of the content folder's start-up bundle, built.
engine::Ref<engine::GameObject> DialogContentTemplate(const std::string& name);

}  // namespace Corvane::Test
