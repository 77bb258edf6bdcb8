#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

namespace {
bool Enabled(const Component& c) {
  const auto* b = dynamic_cast<const Behaviour*>(&c);
  return !b || b->isActiveAndEnabled();
}

template <class T>
std::vector<T*> Live(const GameObject& g) {
  std::vector<T*> out;
  g.VisitComponents([&](Component& c) {
    if (T* t = dynamic_cast<T*>(&c); t && Enabled(c)) out.push_back(t);
    return false;
  });
  return out;
}

bool HasGroup(const GameObject& g) { return !Live<ILayoutGroup>(g).empty(); }

void Calculate(RectTransform& rect, const std::function<void(ILayoutElement&)>& action) {
  const GameObject& g = rect.gameObject();
  if (!g.activeInHierarchy()) return;
  std::vector<ILayoutElement*> elements = Live<ILayoutElement>(g);
  if (elements.empty() && !HasGroup(g)) return;
  // Children first: a parent's input is built from its children's.
  const std::vector<Transform*> kids = rect.transform().children();
  for (Transform* child : kids)
    if (RectTransform* c = RectTransform::Of(*child)) Calculate(*c, action);
  for (ILayoutElement* e : elements) action(*e);
}

void Control(RectTransform& rect, const std::function<void(ILayoutController&)>& action) {
  const GameObject& g = rect.gameObject();
  if (!g.activeInHierarchy()) return;
  std::vector<ILayoutController*> controllers = Live<ILayoutController>(g);
  if (controllers.empty()) return;
  for (ILayoutController* c : controllers)
    if (dynamic_cast<ILayoutSelfController*>(c)) action(*c);
  for (ILayoutController* c : controllers)
    if (!dynamic_cast<ILayoutSelfController*>(c)) action(*c);
  const std::vector<Transform*> kids = rect.transform().children();
  for (Transform* child : kids)
    if (RectTransform* c = RectTransform::Of(*child)) Control(*c, action);
}

bool ValidGroupParent(const Transform* t) {
  return t && RectTransform::Of(*t) && HasGroup(t->gameObject());
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
  Ref<RectTransform> root(&layoutRoot);
  CanvasUpdateRegistry::LayoutPass pass;
  Calculate(layoutRoot, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
  if (!root) return;
  Control(layoutRoot, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
  if (!root) return;
  Calculate(layoutRoot, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
  if (!root) return;
  Control(layoutRoot, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  RectTransform* root = &rect;
  for (Transform* p = rect.transform().parent(); ValidGroupParent(p); p = p->parent()) root = RectTransform::Of(*p);
  // Nothing on the way to lay out: nothing to queue.
  const GameObject& g = root->gameObject();
  if (Live<ILayoutController>(g).empty() && Live<ILayoutElement>(g).empty()) return;
  CanvasUpdateRegistry::RegisterLayoutRebuild(*root);
}

float LayoutUtility::GetLayoutProperty(const RectTransform& rect, float (*property)(const ILayoutElement&),
                                       float defaultValue) {
  float value = defaultValue;
  int32_t priority = INT32_MIN;
  for (ILayoutElement* e : Live<ILayoutElement>(rect.gameObject())) {
    if (auto* ig = dynamic_cast<ILayoutIgnorer*>(e); ig && ig->ignoreLayout()) continue;
    const float v = property(*e);
    if (v < 0.0f) continue;
    const int32_t p = e->layoutPriority();
    if (p > priority) {
      priority = p;
      value = v;
    } else if (p == priority && v > value) {
      value = v;
    }
  }
  return value;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int32_t axis) {
  return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                   : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}
float LayoutUtility::GetPreferredSize(const RectTransform& rect, int32_t axis) {
  const float pref = axis == 0
                         ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                         : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
  return std::max(GetMinSize(rect, axis), pref);
}
float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int32_t axis) {
  return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                   : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

}  // namespace engine
