#pragma once

#include <boost/describe/class.hpp>

#include "engine/Behaviour.h"

namespace engine {

// Alpha, interaction and raycast blocking for a whole subtree. Groups
// combine up the parent chain (alpha multiplies; one group that is not
// interactable or does not block raycasts switches that off below it) until
// a group with ignoreParentGroups. Only active and enabled groups count.
// Changes tell the behaviours below (OnCanvasGroupChanged).
class CanvasGroup : public Behaviour {
 public:
  CanvasGroup() = default;

  float alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on);
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on);

  // The combined values at g.
  static bool GroupsAllowInteraction(const GameObject& g);
  static bool GroupsAllowRaycasts(const GameObject& g);
  static float GroupAlpha(const GameObject& g);

 protected:
  void OnEnable() override { Changed(); }
  void OnDisable() override { Changed(); }
  void OnTransformParentChanged() override { Changed(); }

 private:
  void Changed();
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;

  BOOST_DESCRIBE_CLASS(CanvasGroup, (Behaviour), (), (), (alpha_, interactable_, blocksRaycasts_, ignoreParentGroups_))
};

}  // namespace engine
