/*
 * Draws a drop-down and handles its clicks in a single immediate-mode pass. OnGUI first handles
 * the button, then either the rows or the selected text, and last a click that nothing took. The
 * open flag carries over between passes, and changing it early in a pass already affects what that
 * pass draws.
 */
#include "devtools/DebugDropDown.h"

#include <algorithm>

#include "devtools/DevelopmentOnly.h"
#include "engine/TypeRegistration.h"
#include "engine/ui/DebugGui.h"

ENGINE_TYPE(Corvane::DebugDropDown, engine::Behaviour);

namespace Corvane {

namespace {

// a clipped to b; empty when they do not meet.
engine::Rect Clip(const engine::Rect& a, const engine::Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin());
  const float y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax());
  const float y1 = std::min(a.yMax(), b.yMax());
  if (x1 <= x0 || y1 <= y0) return {};
  return engine::Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace

void DebugDropDown::Awake() { (void)KeepInDevelopmentBuild(*this); }

void DebugDropDown::Close() {
  _shown = false;
  OnReset();
}

void DebugDropDown::OnGUI() {
  using engine::DebugGui;
  const bool wasEnabled = DebugGui::Enabled();
  DebugGui::SetEnabled(EnabledSelection);
  bool hit = false;
  if (DebugGui::Button({Area.x - 100.0f, Area.y, Area.width, kRowHeight}, "")) {
    hit = true;
    _shown = !_shown;
    OnOpenClose(_shown);
  }
  if (_shown) {
    const engine::Rect view{Area.x - 100.0f, Area.y + kRowHeight, Area.width, Area.height};
    // At least the view's height, so the clamp's upper bound cannot fall below zero. Twenty items
    // give 500 of content in 300, hence a scroll of at most 200.
    const float contentHeight = std::max(Area.height, kRowHeight * static_cast<float>(Items.size()));
    ScrollPosition.y = std::clamp(ScrollPosition.y, 0.0f, contentHeight - Area.height);
    const float top = view.y - ScrollPosition.y;
    DebugGui::Box(Clip({view.x, top, Area.width, contentHeight}, view), "");
    for (size_t i = 0; i < Items.size(); ++i) {
      const engine::Rect row{view.x, top + kRowHeight * static_cast<float>(i), Area.width, kRowHeight};
      const engine::Rect visible = Clip(row, view);
      if (visible.width <= 0.0f) continue;  // scrolled out of the view
      const bool pressed = DebugGui::Button(visible, "");
      DebugGui::Label(Clip({row.x + 5.0f, row.y, row.width - 5.0f, row.height}, view), Items[i]);
      if (!pressed) continue;
      hit = true;
      // The handlers may change the items: keep the text picked.
      const std::string item = Items[i];
      // Closed before the handlers run, so they see IsOpen as false. SelectedIndex changes only
      // after both events: handlers still read the previous index, and one they write is
      // overwritten.
      _shown = false;
      OnChanged(item, static_cast<int32_t>(i));
      OnReset();
      SelectedIndex = static_cast<int32_t>(i);
      break;
    }
  } else if (SelectedIndex >= 0 && static_cast<size_t>(SelectedIndex) < Items.size()) {
    DebugGui::Label({Area.x - 95.0f, Area.y, 300.0f, kRowHeight}, Items[static_cast<size_t>(SelectedIndex)]);
  }
  // A press anywhere else closes the list.
  if (!hit && DebugGui::UntakenClick()) Close();
  // Puts back the flag found on entry, so EnabledSelection does not affect controls drawn after
  // this one.
  DebugGui::SetEnabled(wasEnabled);
}

}  // namespace Corvane
