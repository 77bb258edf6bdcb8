#include "engine/ui/UiTestSupport.h"

#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontAsset.h"

namespace engine::ui_test {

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

}  // namespace engine::ui_test
