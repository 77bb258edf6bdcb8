/*
 * Gives tests a view of the screen: it finds objects by path or name, collects the visible texts,
 * measures contrast and taps. Searches walk the roots of the loaded scenes or the tree below a
 * given object. PathOf builds the slash-joined names that FindPath takes and labels the lines of
 * ScreenText. Tap sends touches at a screen position through the input driver instead of calling a
 * handler, so whatever lies at that point receives them.
 */
#include "app/ScreenQueryTestSupport.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/input/InputDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGraphic.h"

namespace Corvane::Test {
namespace {

// Splits at "/"; nothing when the path or a segment is empty.
std::vector<std::string_view> Segments(std::string_view path) {
  // The segments are views into the path and must not outlive its characters.
  std::vector<std::string_view> out;
  if (path.empty()) return out;
  std::size_t start = 0;
  while (true) {
    const std::size_t slash = path.find('/', start);
    const std::string_view segment =
        path.substr(start, slash == std::string_view::npos ? slash : slash - start);
    // "/a", "a//b" and "a/" all end here and give no segments at all.
    if (segment.empty()) return {};
    out.push_back(segment);
    if (slash == std::string_view::npos) return out;
    start = slash + 1;
  }
}

// The first object below `from` whose names from there on are segments[at..].
engine::GameObject* Descend(engine::GameObject& from, const std::vector<std::string_view>& segments,
                            std::size_t at) {
  if (at == segments.size()) return &from;
  engine::Transform& t = from.transform();
  for (int32_t i = 0; i < t.childCount(); ++i) {
    engine::GameObject& child = t.GetChild(i).gameObject();
    if (child.name() != segments[at]) continue;
    // Siblings may share a name, so a dead end goes on to the next one: for B/C with two children
    // B, the second is found when only it has a C.
    if (engine::GameObject* found = Descend(child, segments, at + 1)) return found;
  }
  return nullptr;
}

// Writes a line break as a backslash and an n, so that each text stays on one line of the result.
std::string Shown(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

void AddTexts(const engine::GameObject& root, std::vector<std::string>& lines) {
  root.VisitTree(
      [&lines](const engine::GameObject& g) {
        for (const engine::Ref<engine::TextGraphic>& text : g.GetComponents<engine::TextGraphic>()) {
          // The walk leaves out inactive objects; this also leaves out a disabled text on an
          // active one.
          if (!text->isActiveAndEnabled()) continue;
          const std::string& shown = text->GetParsedText();
          if (!shown.empty()) lines.push_back(PathOf(g) + ": " + Shown(shown));
        }
        return false;
      },
      false);
}

}  // namespace

std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
    path = t->gameObject().name() + "/" + path;
  return path;
}

engine::Ref<engine::GameObject> FindPath(std::string_view path) {
  const std::vector<std::string_view> segments = Segments(path);
  if (segments.empty()) return {};
  engine::GameObject* found = nullptr;
  engine::detail::VisitLoadedRoots([&](engine::GameObject& root) {
    // The root's name is segment 0, so the descent starts at 1. A root of the right name without
    // the rest of the path does not end the search.
    if (root.name() == segments.front()) found = Descend(root, segments, 1);
    return found != nullptr;
  });
  return engine::Ref<engine::GameObject>(found);
}

engine::Ref<engine::GameObject> FindPath(const engine::GameObject& root, std::string_view path) {
  auto& from = const_cast<engine::GameObject&>(root);
  // An empty path means the root itself here, while the overload without a root finds nothing for
  // it.
  if (path.empty()) return engine::Ref<engine::GameObject>(&from);
  const std::vector<std::string_view> segments = Segments(path);
  if (segments.empty()) return {};
  // Starts at segment 0 because the path is relative and leaves out the root's own name.
  return engine::Ref<engine::GameObject>(Descend(from, segments, 0));
}

std::vector<engine::Ref<engine::GameObject>> FindNamed(std::string_view name, bool includeInactive) {
  std::vector<engine::Ref<engine::GameObject>> out;
  engine::detail::VisitLoadedRoots([&](engine::GameObject& root) {
    root.VisitTree(
        [&](const engine::GameObject& g) {
          if (g.name() == name) out.emplace_back(const_cast<engine::GameObject*>(&g));
          return false;
        },
        includeInactive);
    return false;
  });
  return out;
}

std::vector<std::string> ScreenText() {
  std::vector<std::string> lines;
  engine::detail::VisitLoadedRoots([&lines](engine::GameObject& root) {
    AddTexts(root, lines);
    return false;
  });
  return lines;
}

std::vector<std::string> ScreenText(const engine::GameObject& root) {
  std::vector<std::string> lines;
  AddTexts(root, lines);
  return lines;
}

// Contrast ratio by the WCAG formula on linearised sRGB. It runs from 1 for equal colours to 21
// for black on white, (1 + 0.05) / (0 + 0.05). The order of the colours does not matter and alpha
// is ignored.
float LegibleContrast(engine::Color a, engine::Color b) {
  const auto luminance = [](engine::Color c) {
    const auto linear = [](float v) {
      return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
  };
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

engine::Vector2 ScreenPointOf(const engine::GameObject& object) {
  // The object must have a RectTransform, as the result is used unchecked.
  const auto corners = object.GetComponent<engine::RectTransform>()->GetWorldCorners();
  // Corners 0 and 2 lie opposite each other, so their mean is the centre even of a rotated
  // rectangle.
  const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
  const engine::Ref<engine::Canvas> canvas = object.GetComponentInParent<engine::Canvas>(true);
  return engine::RectTransformUtility::WorldToScreenPoint(canvas ? canvas->eventCamera() : nullptr, centre);
}

void Tap(const engine::GameObject& object, const std::function<void()>& step, int times) {
  // Taken once before the first touch, so repeated taps hit the same point even if a step moves
  // the object.
  const engine::Vector2 at = ScreenPointOf(object);
  engine::InputDriver& input = engine::InputDriver::Main();
  for (int i = 0; i < times; ++i) {
    input.TouchDown(0, at);
    // The step runs between press and release and again after it, so the two are handled apart; a
    // double tap runs it four times.
    step();
    input.TouchUp(0);
    step();
  }
}

}  // namespace Corvane::Test
