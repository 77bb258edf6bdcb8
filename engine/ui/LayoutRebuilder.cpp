/*
 * Runs layout passes over a tree of rectangles, picks the root from which a change must be laid
 * out, and answers size queries for groups. A pass makes four sweeps: widths are gathered from the
 * children up and applied from the root down, then the same is done for heights. During a pass,
 * the layout components found on each object are kept in a shared cache, which PartsOf fills on
 * first use and the outermost CachedPass clears. Outside a pass, each query looks the components
 * up afresh.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

namespace {
bool Enabled(const Component& c) {
  const auto* b = detail::CastTo<Behaviour>(c);
  // A component that is not a Behaviour has no enabled state and always counts.
  return !b || b->isActiveAndEnabled();
}

template <class T>
std::vector<T*> Find(const GameObject& g) {
  std::vector<T*> out;
  g.VisitComponents([&](Component& c) {
    if (T* t = detail::CastTo<T>(c); t && Enabled(c)) out.push_back(t);
    return false;
  });
  return out;
}

// The layout components of one object, found once per layout pass: a pass
// asks for them many times per object.
struct Parts {
  std::vector<ILayoutElement*> elements;
  // Shares its index with elements, so both lists must grow together.
  std::vector<ILayoutIgnorer*> ignorers;  // per element, null when it is none
  // Also holds ignorers that are not layout elements; IgnoresLayout needs those too.
  std::vector<ILayoutIgnorer*> allIgnorers;
  std::vector<ILayoutController*> controllers;
  bool group = false;
};
std::unordered_map<const GameObject*, Parts>& PassCache() {
  static std::unordered_map<const GameObject*, Parts> cache;
  return cache;
}
int32_t& PassDepth() {
  static int32_t depth = 0;
  return depth;
}
// Outside a pass the result refers to scratch, so scratch must outlive it. Inside a pass it refers
// to the cache, where references survive later insertions. A cached entry is not refreshed, so a
// component enabled after its object was looked up is not seen until the cache is cleared.
const Parts& PartsOf(const GameObject& g, Parts& scratch) {
  auto fill = [&g](Parts& p) {
    g.VisitComponents([&p](Component& c) {
      auto* ignorer = detail::CastTo<ILayoutIgnorer>(c);
      auto* element = detail::CastTo<ILayoutElement>(c);
      auto* controller = detail::CastTo<ILayoutController>(c);
      if ((!ignorer && !element && !controller) || !Enabled(c)) return false;
      if (ignorer) p.allIgnorers.push_back(ignorer);
      if (element) {
        p.elements.push_back(element);
        p.ignorers.push_back(ignorer);
      }
      if (controller) {
        p.controllers.push_back(controller);
        p.group = p.group || detail::CastTo<ILayoutGroup>(c) != nullptr;
      }
      return false;
    });
  };
  if (PassDepth() == 0) {
    fill(scratch);
    return scratch;
  }
  auto [it, added] = PassCache().try_emplace(&g);
  if (added) fill(it->second);
  return it->second;
}
// Scope of a pass; the cache lives for the outermost one.
struct CachedPass {
  CachedPass() { ++PassDepth(); }
  ~CachedPass() {
    // A nested pass only lowers the depth, so the outer pass keeps its cache.
    if (--PassDepth() == 0) PassCache().clear();
  }
};

// Returns a copy, because outside a pass the list belongs to the local scratch.
template <class T>
std::vector<T*> Live(const GameObject& g) {
  Parts scratch;
  const Parts& p = PartsOf(g, scratch);
  if constexpr (std::is_same_v<T, ILayoutElement>) {
    return p.elements;
  } else if constexpr (std::is_same_v<T, ILayoutController>) {
    return p.controllers;
  } else {
    return Find<T>(g);
  }
}

bool HasGroup(const GameObject& g) {
  Parts scratch;
  return PartsOf(g, scratch).group;
}

void Calculate(RectTransform& rect, const std::function<void(ILayoutElement&)>& action) {
  const GameObject& g = rect.gameObject();
  if (!g.activeInHierarchy()) return;
  std::vector<ILayoutElement*> elements = Live<ILayoutElement>(g);
  // An object without layout components ends the descent: nothing below it is calculated in this
  // pass.
  if (elements.empty() && !HasGroup(g)) return;
  // Children first: a parent's input is built from its children's.
  const std::vector<Transform*> kids = rect.transform().children();
  // Walks a copy of the child list, so a callback that changes the hierarchy does not disturb the
  // loop.
  for (Transform* child : kids)
    if (RectTransform* c = RectTransform::Of(*child)) Calculate(*c, action);
  for (ILayoutElement* e : elements) action(*e);
}

void Control(RectTransform& rect, const std::function<void(ILayoutController&)>& action) {
  const GameObject& g = rect.gameObject();
  if (!g.activeInHierarchy()) return;
  std::vector<ILayoutController*> controllers = Live<ILayoutController>(g);
  if (controllers.empty()) return;
  // Controllers that size their own object go first, because a group reads its own size when it
  // places its children. The descent comes last for the same reason: a child group needs the size
  // its parent has just given it.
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
  CachedPass cached;
  // Widths are completed before heights are gathered, since a height can depend on the width, as
  // the row count of a flexible grid does.
  Calculate(layoutRoot, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
  // The callbacks can destroy the root, so it is checked before each further sweep.
  if (!root) return;
  Control(layoutRoot, [](ILayoutController& c) { c.SetLayoutHorizontal(); });
  if (!root) return;
  Calculate(layoutRoot, [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
  if (!root) return;
  Control(layoutRoot, [](ILayoutController& c) { c.SetLayoutVertical(); });
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
  RectTransform* root = &rect;
  // A changed child can change the size of the group around it, so the climb continues through
  // parents that hold an enabled group and stops at the first without one. For a column inside a
  // row inside a plain panel, the row becomes the root.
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
  Parts scratch;
  const Parts& parts = PartsOf(rect.gameObject(), scratch);
  for (std::size_t i = 0; i < parts.elements.size(); ++i) {
    ILayoutElement* e = parts.elements[i];
    // An element that asks to be ignored gives no sizes either.
    if (ILayoutIgnorer* ig = parts.ignorers[i]; ig && ig->ignoreLayout()) continue;
    const float v = property(*e);
    // A negative value means no opinion, so a lower priority can still decide.
    if (v < 0.0f) continue;
    const int32_t p = e->layoutPriority();
    // A higher priority replaces the value even with a smaller one; on a tie the larger value
    // wins. With 100 at priority 0 and 50 and 80 at priority 1, the result is 80.
    if (p > priority) {
      priority = p;
      value = v;
    } else if (p == priority && v > value) {
      value = v;
    }
  }
  return value;
}

bool LayoutUtility::IgnoresLayout(const GameObject& g) {
  Parts scratch;
  // One ignorer that says yes is enough, whatever the others answer.
  for (ILayoutIgnorer* i : PartsOf(g, scratch).allIgnorers)
    if (i->ignoreLayout()) return true;
  return false;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int32_t axis) {
  return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                   : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}
float LayoutUtility::GetPreferredSize(const RectTransform& rect, int32_t axis) {
  const float pref = axis == 0
                         ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                         : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
  // A preferred size below the minimum is raised to it, so interpolating between the two never
  // goes under the minimum.
  return std::max(GetMinSize(rect, axis), pref);
}
float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int32_t axis) {
  // Defaults to 0, so a child without an opinion takes no spare room unless its group forces it to
  // expand.
  return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                   : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

}  // namespace engine
