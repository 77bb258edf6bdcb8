/*
 * Combines the canvas groups at and above an object into one answer for interaction, raycasts or
 * alpha. The setters notify the hierarchy only on a real change, and the queries walk upwards
 * afresh on each call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(engine::CanvasGroup, engine::Behaviour);

namespace engine {

namespace {
// Calls visit(group) for each active and enabled group from g upwards, until
// visit returns true or a group ignores its parents.
template <class F>
void Walk(const GameObject& g, F visit) {
  g.VisitAncestors([&](const GameObject& o) {
    bool stop = false;
    for (const Ref<CanvasGroup>& c : o.GetComponents<CanvasGroup>()) {
      if (!c->isActiveAndEnabled()) continue;
      if (visit(*c)) return true;
      // Takes effect after the whole object is visited, so other groups on the same object still
      // count.
      stop = stop || c->ignoreParentGroups();
    }
    return stop;
  }, true);
}
}  // namespace

void CanvasGroup::Changed() { Behaviour::Notify(gameObject(), HierarchyEvent::CanvasGroupChanged, true); }

void CanvasGroup::SetAlpha(float a) {
  if (alpha_ == a) return;
  alpha_ = a;
  Changed();
}
void CanvasGroup::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  Changed();
}
void CanvasGroup::SetBlocksRaycasts(bool on) {
  if (blocksRaycasts_ == on) return;
  blocksRaycasts_ = on;
  Changed();
}
void CanvasGroup::SetIgnoreParentGroups(bool on) {
  if (ignoreParentGroups_ == on) return;
  ignoreParentGroups_ = on;
  Changed();
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& g) {
  bool allow = true;
  // The assignment inside the condition stores the answer and ends the walk at the first group
  // that refuses; with no groups the answer stays true.
  Walk(g, [&](const CanvasGroup& c) { return !(allow = c.interactable()); });
  return allow;
}
bool CanvasGroup::GroupsAllowRaycasts(const GameObject& g) {
  bool allow = true;
  Walk(g, [&](const CanvasGroup& c) { return !(allow = c.blocksRaycasts()); });
  return allow;
}
float CanvasGroup::GroupAlpha(const GameObject& g) {
  float a = 1.0f;
  Walk(g, [&](const CanvasGroup& c) {
    // Two nested groups at 0.5 give 0.25.
    a *= c.alpha();
    return false;
  });
  return a;
}

}  // namespace engine
