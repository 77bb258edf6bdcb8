#pragma once

// The engine's rule for whole-scene searches. FindObjectOfType,
// FindObjectsOfType, GameObject::Find and GameObject::FindGameObjectsWithTag
// walk every object of the loaded scenes, so their cost grows with the scene.
// Code on a per-frame or per-effect path never searches: what it needs
// registers itself where it comes and goes (enabled and disabled, or made and
// destroyed) and is read from that registry. A search is for a one-off
// look-up (a screen's set-up, a test), whose answer may then be kept. A
// component class looked up that way holds an engine::SceneRegistry
// (engine/SceneRegistry.h), which answers as a search would.
//
// The cameras keep it: a camera enters their registry when it becomes active
// and enabled (OnEnable) and leaves it when it stops being either or is
// destroyed (OnDisable), so Camera::main(), Camera::allCameras() and the
// render phase read that short list; a tag changed later counts at once. Of
// the registered cameras, those of loaded scenes count, in scene order (the
// order a search would meet them).
//
// A walk of one object's tree (GetComponentsInChildren and the like) may be
// kept the same way, with the versions it was made at: besides
// Transform::hierarchyVersion() (a parent changed, a component added or
// destroyed alone), detail::TreeVersion() grows with every other change that
// can alter what such a walk meets or the order it meets it in: a sibling
// order changed, an object activated or deactivated, an object destroyed.
// While neither has grown, a kept walk is what a fresh one would find. The
// graphic raycaster keeps its canvas's graphics so.

#include <cstdint>
#include <vector>

namespace engine {

class Camera;

namespace detail {

// How many whole-scene searches this process has made (main thread); the
// rule tests read it to show that a look-up searched nothing.
uint64_t SceneSearchCount();

// See above; TreeChanged() makes it grow (main thread).
uint64_t TreeVersion();
void TreeChanged();

// The enabled cameras on active objects, in the order they were enabled.
std::vector<Camera*>& RegisteredCameras();

}  // namespace detail
}  // namespace engine
