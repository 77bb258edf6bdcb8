#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace Corvane::Test {

// Reads the object tree the way tests assert what a player sees: objects by
// path, by name or by component, and a screen as text.
//
//   EXPECT_TRUE(FindPath("Menu/Canvas/Play"));
//   EXPECT_THAT(ScreenText(), Contains("Menu/Canvas/Title: Welcome"));
//
// Rules:
// - A path is the object names from a root down, joined by "/": the roots of
//   the loaded scenes (in scene order), then of the persistent scene. Where
//   names repeat, every branch is tried in sibling order and the first whole
//   match wins. An empty path or an empty segment matches nothing; a name
//   holding "/" cannot be reached by path.
// - Lookups see objects in hierarchy order. Only FindPath finds inactive
//   objects always (a test asks them whether they show); the others skip
//   objects not active in the hierarchy unless includeInactive.
// - ScreenText lists what shows as text: each text component that is enabled
//   on an object active in the hierarchy and shows something, as
//   "<path>: <text>" with the text's tags removed and each line break written
//   as "\n". Colour, alpha and clipping are not looked at.

// The object's path from its root ("Menu/Canvas/Play").
std::string PathOf(const engine::GameObject& object);

// The object at `path`; absent when nothing matches.
engine::Ref<engine::GameObject> FindPath(std::string_view path);
// The object at `path` below `root` ("" is the root itself).
engine::Ref<engine::GameObject> FindPath(const engine::GameObject& root, std::string_view path);

// Every object with this name.
std::vector<engine::Ref<engine::GameObject>> FindNamed(std::string_view name, bool includeInactive = false);

// Every object with a component of class T (a class, a base class or an
// interface), once each.
template <class T>
std::vector<engine::Ref<engine::GameObject>> FindWith(bool includeInactive = false) {
  std::vector<engine::Ref<engine::GameObject>> out;
  for (const engine::Ref<T>& c : engine::FindObjectsOfType<T>(includeInactive)) {
    engine::Ref<engine::GameObject> g(&c->gameObject());
    if (out.empty() || out.back() != g) out.push_back(g);
  }
  return out;
}

// The texts on screen, in hierarchy order; below `root` (itself included) only
// with the second form.
std::vector<std::string> ScreenText();
std::vector<std::string> ScreenText(const engine::GameObject& root);

// How far apart two shown colours are for a reader: the ratio of their
// relative luminances (sRGB channels made linear), from 1 (the same) to 21
// (black on white); 4.5 is the usual least for text of a screen's sizes.
float LegibleContrast(engine::Color a, engine::Color b);

// The screen point at the centre of a rect object as its canvas draws it.
engine::Vector2 ScreenPointOf(const engine::GameObject& object);
// A finger down and up at that point, as a player taps, `times` times;
// `step` runs the frame after each touch change.
void Tap(const engine::GameObject& object, const std::function<void()>& step, int times = 1);

}  // namespace Corvane::Test
