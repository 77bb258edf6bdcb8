/*
 * Builds the world the dialog tests run in and supplies a dialog whose closing they can steer. The
 * fixture's constructor resets the engine's global state, starts an engine on a virtual clock,
 * then creates cameras, stack, application object and input module in that order, and the
 * destructor undoes it. Test dialogs are assembled from a small parsed template with one button,
 * and presses of it go to a shared trace the tests can read.
 */
#include "ui/DialogTestSupport.h"
#include "engine/ComponentOps.h"

#include <cstdlib>

#include "app/GameAppTestSupport.h"
#include "app/StageTestSupport.h"
#include "common/AppPreferences.h"
#include "common/Preferences.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/DataAsset.h"
#include "engine/Instantiate.h"
#include "engine/Layers.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/input/InputDriver.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/DialogRoot.h"

namespace Corvane::Test {

// One list serves the whole process, so the fixture clears it before each test.
std::vector<std::string>& DialogTrace() {
  static std::vector<std::string> trace;
  return trace;
}

void TestDialog::Awake() {
  CanvasDialog::Awake();
  // MakeTemplate assigns _ok only after AddComponent has returned, so the button can still be
  // missing here.
  if (_ok)
    _ok->onClick.AddListener(this, [this] {
      // The name is taken before Dismiss, which may part the dialog from its root. Without a root
      // the dialog's own name is used.
      DialogTrace().push_back((GetDialogRoot() ? GetDialogRoot()->gameObject().name() : name()) + ".OK");
      Dismiss();
    });
}

void TestDialog::Dismiss() {
  // Refusing returns before the base class runs, so no close event is raised and closesAlso is
  // left open as well.
  if (refuseDismiss) return;
  // The reference is copied first so that nothing is read from this dialog once it has been
  // dismissed. Two dialogs must not name each other here, or their dismissals would call one
  // another without end.
  engine::Ref<Tolvar::DialogStack::Dialog> also = closesAlso;
  CanvasDialog::Dismiss();
  if (also) also->Dismiss();
}

engine::Ref<engine::GameObject> DialogContentTemplate(const std::string& name) {
  return Stage::ContentTemplate("startup", name);
}

DialogTest::DialogTest() : _clock(std::make_shared<engine::VirtualClock>()) {
  // Global state is reset before the engine exists, so nothing carries over from an earlier test.
  // Layer 8 is named afterwards because the reset would drop the name; nueCamera is put on that
  // number below.
  engine::Application::Reset();
  engine::Screen::Reset();
  engine::Layers::Reset();
  engine::Layers::SetLayerName(8, "Nue");
  engine::InputDriver::Main().Reset();
  DialogTrace().clear();
  engine::EngineConfig config;
  config.clock = _clock;
  _engine = std::make_unique<engine::Engine>(std::move(config));

  auto makeCamera = [](const std::string& name, float depth) {
    engine::Ref<engine::GameObject> g = engine::GameObject::Create(name);
    engine::Ref<engine::Camera> c = g->AddComponent<engine::Camera>();
    c->SetDepth(depth);
    return c;
  };
  sceneCamera = makeCamera("Main Camera", 0);
  nueCamera = makeCamera("Nue Camera", 5);
  nueCamera->gameObject().SetLayer(8);
  ignoredCamera = makeCamera("Overlay Camera", 6);
  // The tag has to be among the stack's _ignoredCameraTags, which arrive with the "DialogStack"
  // template and are not set here.
  ignoredCamera->gameObject().SetTag("IgnoreDialogSnapshot");

  engine::Ref<engine::GameObject> rootTemplate = DialogContentTemplate("DialogRoot");
  engine::Ref<engine::GameObject> stackObject = engine::Instantiate(*DialogContentTemplate("DialogStack"));
  stack = stackObject->GetComponent<Tolvar::DialogStack>();
  // The root stays a template, unlike the stack, which is instantiated: the stack makes a new root
  // from it for each dialog shown.
  stack->_dialogRootTemplate = rootTemplate->GetComponent<Tolvar::DialogRoot>();

  // The application object the dialogs reach their stack through.
  auto appPrefs = engine::DataAsset::CreateInstance<Tolvar::AppPreferences>();
  appPrefs->SetName("AppPreferences");
  app = AddGameApp({appPrefs}, [&](CorvaneApp& a) { a.DialogStack = stack; });

  engine::Ref<engine::GameObject> es = engine::GameObject::Create("EventSystem");
  es->AddComponent<engine::EventSystem>();
  module = es->AddComponent<TestDialogInputModule>();
  module->stack = stack;
  // This frame lets the cameras render once before a test takes its starting counts.
  Frame();
}

DialogTest::~DialogTest() {
  // The engine goes first, while the global state its objects may use is still in place.
  _engine.reset();
  engine::InputDriver::Main().Reset();
  engine::Layers::Reset();
  engine::Screen::Reset();
  engine::Application::Reset();
}

engine::Ref<engine::GameObject> DialogTest::NewTemplate(const std::string& name) {
  std::string error;
  // "OK" has to stay the first child, since OkOf finds the button by index.
  engine::Ref<engine::GameObject> root = engine::Template::Parse(R"({
    "components": [{"type": "RectTransform", "fields": {"sizeDelta": {"x": 600, "y": 400}}}],
    "children": [{"name": "OK", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": {"x": 200, "y": 80}}}, {"type": "Image"}, {"type": "Button"}]}]})",
                                                                 name, &error);
  EXPECT_TRUE(root) << error;
  return root;
}

engine::Ref<engine::Button> DialogTest::OkOf(engine::GameObject& root) {
  return root.transform().GetChild(0).gameObject().GetComponent<engine::Button>();
}

void DialogTest::TapCentre() {
  const engine::Vector2 centre{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
  // Touch down and touch up fall in separate frames, so the input module sees a press and then a
  // release.
  engine::InputDriver::Main().TouchDown(0, centre);
  Frame();
  engine::InputDriver::Main().TouchUp(0);
  Frame();
}

void DialogTest::PressKey(engine::KeyCode key) {
  engine::InputDriver::Main().PressKey(key);
  Frame();
}

std::vector<std::string> DialogTest::StackNames() const {
  std::vector<std::string> names;
  // A dead dialog or one without a root is listed as "<gone>", so a broken stack shows up as a
  // readable mismatch instead of a crash.
  for (const auto& d : stack->Dialogs())
    names.push_back(d && d->GetDialogRoot() ? d->GetDialogRoot()->gameObject().name() : "<gone>");
  return names;
}

}  // namespace Corvane::Test

ENGINE_COMPONENT_OPS(Corvane::Test::TestDialog);
ENGINE_COMPONENT_OPS(Corvane::Test::OverlayTestDialog);
ENGINE_COMPONENT_OPS(Corvane::Test::TestDialogInputModule);
