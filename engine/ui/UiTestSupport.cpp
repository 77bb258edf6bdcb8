/*
 * Builds small UI scenes for tests and plays finger input through them frame by frame. A test
 * makes a canvas, hangs rectangles under it, then taps or drags. Each touch change goes to the
 * main input driver and is followed by a Frame call, so that press, move and release fall in
 * separate frames. Screen and text asset state is global, so it is cleared both before and after a
 * test.
 */
#include "engine/ui/UiTestSupport.h"

#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontAsset.h"

namespace engine::test {

UiTest::UiTest() {
  Screen::Reset();
  TextAssetRegistry::Clear();
}

UiTest::~UiTest() {
  Screen::Reset();
  TextAssetRegistry::Clear();
}

Ref<Canvas> UiTest::MakeCanvas(const std::string& name) {
  Ref<GameObject> g = GameObject::Create(name);
  g->AddComponent<RectTransform>();
  return g->AddComponent<Canvas>();
}

Ref<Canvas> UiTest::MakeInteractiveCanvas(const std::string& name) {
  Ref<Canvas> c = MakeCanvas(name);
  c->gameObject().AddComponent<GraphicRaycaster>();
  // A second interactive canvas in one test reuses the current event system instead of adding
  // another.
  if (!EventSystem::current()) MakeEventSystem();
  return c;
}

Ref<EventSystem> UiTest::MakeEventSystem() {
  Ref<GameObject> g = GameObject::Create("EventSystem");
  Ref<EventSystem> es = g->AddComponent<EventSystem>();
  g->AddComponent<StandaloneInputModule>();
  return es;
}

InputDriver& UiTest::driver() { return InputDriver::Main(); }

void UiTest::Tap(Vector2 p, int32_t finger) {
  driver().TouchDown(finger, p);
  Frame();
  driver().TouchUp(finger);
  Frame();
}

void UiTest::Drag(Vector2 from, const std::vector<Vector2>& through, int32_t finger) {
  driver().TouchDown(finger, from);
  Frame();
  // The drag takes two frames more than it has points, so three points take five; with none it is
  // a tap at from.
  for (Vector2 p : through) {
    driver().TouchMove(finger, p);
    Frame();
  }
  driver().TouchUp(finger);
  Frame();
}

Ref<RectTransform> UiTest::MakeRect(const Ref<GameObject>& parent, const std::string& name, Vector2 size) {
  Ref<GameObject> g = GameObject::Create(name);
  g->transform().SetParent(&parent->transform(), false);
  Ref<RectTransform> r = g->AddComponent<RectTransform>();
  r->SetSizeDelta(size);
  r->SetAnchoredPosition({0, 0});
  return r;
}

Ref<RectTransform> UiTest::MakeRect(RectTransform& parent, const std::string& name, Vector2 size) {
  return MakeRect(Ref<GameObject>(&parent.gameObject()), name, size);
}

}  // namespace engine::test
