#include "engine/ui/DebugGui.h"

#include <optional>

#include "engine/Utf8.h"

namespace engine {

namespace {

struct GuiState {
  std::vector<DebugGui::Control> last, current;
  // The click waiting for the first control of a frame that holds it, and
  // the click being offered in the current frame.
  std::optional<Vector2> pendingClick, frameClick;
  // The index, within a frame, of the text field that has focus.
  std::optional<std::size_t> focusedField;
  std::string typed;
  bool enabled = true;
};

GuiState& state() {
  static GuiState s;
  return s;
}

// The frame's click, taken by this control when its rect holds it.
bool TakeClick(const Rect& rect) {
  GuiState& s = state();
  if (!s.enabled || !s.frameClick || !rect.Contains(*s.frameClick)) return false;
  s.frameClick.reset();
  return true;
}

void Record(DebugGui::Kind kind, Rect rect, const std::string& text, bool value = false) {
  state().current.push_back(DebugGui::Control{kind, rect, text, value, state().enabled});
}

}  // namespace

void DebugGui::Label(Rect rect, const std::string& text) { Record(Kind::Label, rect, text); }
void DebugGui::Box(Rect rect, const std::string& text) { Record(Kind::Box, rect, text); }

bool DebugGui::Button(Rect rect, const std::string& text) {
  Record(Kind::Button, rect, text);
  return TakeClick(rect);
}

bool DebugGui::Toggle(Rect rect, bool value, const std::string& text) {
  const bool result = TakeClick(rect) ? !value : value;
  Record(Kind::Toggle, rect, text, result);
  return result;
}

std::string DebugGui::TextField(Rect rect, const std::string& text, int32_t maxLength) {
  GuiState& s = state();
  const std::size_t index = s.current.size();
  if (TakeClick(rect)) s.focusedField = index;
  std::string result = text;
  if (s.enabled && s.focusedField == index && !s.typed.empty()) {
    std::u32string chars = utf8::Decode(result + s.typed);
    if (maxLength >= 0 && chars.size() > static_cast<std::size_t>(maxLength))
      chars.resize(static_cast<std::size_t>(maxLength));
    result = utf8::Encode(chars);
    s.typed.clear();
  }
  Record(Kind::TextField, rect, result);
  return result;
}

void DebugGui::SetEnabled(bool enabled) { state().enabled = enabled; }
bool DebugGui::Enabled() { return state().enabled; }
std::optional<Vector2> DebugGui::UntakenClick() { return state().frameClick; }

void DebugGui::BeginFrame() {
  GuiState& s = state();
  s.last = std::move(s.current);
  s.current.clear();
  s.frameClick = s.pendingClick;
  s.pendingClick.reset();
  s.enabled = true;
}

const std::vector<DebugGui::Control>& DebugGui::LastFrame() { return state().last; }
const std::vector<DebugGui::Control>& DebugGui::CurrentFrame() { return state().current; }

void DebugGui::DriverClick(Vector2 point) {
  state().pendingClick = point;
  // A click elsewhere takes the focus from the text field until one is hit.
  state().focusedField.reset();
}

void DebugGui::DriverType(const std::string& text) { state().typed += text; }

void DebugGui::Reset() { state() = GuiState{}; }

}  // namespace engine
