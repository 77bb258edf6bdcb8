/*
 * Turns one menu tutorial step into its other forms: display notes, script lines, an SQL row, a
 * readable line and the wire text of its ids. The note builders in the unnamed namespace each fill
 * one Note from the step, and ToNotes picks and orders them by Type and Indicator. GuidString
 * feeds the wire, ToString and ToSqlValues alike, so a change to its format reaches all three.
 * Apart from SetGuidString, nothing here changes the step.
 */
#include "tutorial/MetaNueStep.h"

#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include "common/SqlLiteral.h"
#include "platform/json/Json.h"
#include "platform/json/JsonError.h"
#include "tutorial/NueText.h"

PLATFORM_JSON_INSTANTIATE(Corvane::MetaNueStep);

namespace Corvane {
namespace {

using Location = Note::PointerLocation;

// Empty text counts as blank too, because the search then finds nothing and returns npos.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

std::string Joined(const std::vector<std::string>& items, const std::string& separator) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) out += (i ? separator : "") + items[i];
  return out;
}

Note PointerNote(const MetaNueStep& step) {
  Note n;
  n.Type = Note::TargetType::Component;
  n.Component = step.Pointer;
  n.Style = Note::StyleType::Tap;
  n.Text = step.Label.value_or("");
  return n;
}

Note ItemNote(const MetaNueStep& step, const std::string& id) {
  Note n;
  n.Type = Note::TargetType::Item;
  n.SourceGuid = id;
  n.Style = Note::StyleType::Tap;
  n.Text = step.Label.value_or("");
  return n;
}

Note TextNote(const MetaNueStep& step) {
  using T = MetaNueStep::StepType;
  Note n;
  n.Type = Note::TargetType::Position;
  n.Component = step.Position;
  n.Style = step.Style;
  n.Text = step.Text.value_or("");
  n.VoiceLine = step.VoiceLine.value_or("");
  // Only a plain Note step gets a duration of 1; the text beside a pointer gets 0.
  n.Duration = step.Type == T::Note ? 1.0f : 0.0f;
  n.ShowChevron = step.Type != T::Pointer && step.Type != T::ItemPointer;
  return n;
}

}  // namespace

std::string MetaNueStep::GuidString() const {
  if (!Guids) return {};
  std::vector<std::string> quoted;
  // Written as JSON texts, so an id holding a quote still reads back.
  for (const std::string& id : *Guids) quoted.push_back(platform::json::Write(id));
  return "[" + Joined(quoted, ",") + "]";
}

void MetaNueStep::SetGuidString(const std::string& text) {
  if (IsBlank(text)) {
    Guids.reset();
    return;
  }
  // The text is parsed before the assignment, so a throwing Read leaves the earlier ids in place.
  // "[]" gives a present but empty list, which ToNotes treats differently from an absent one.
  Guids = platform::json::Read<std::vector<std::string>>(text);
}

std::vector<Note> MetaNueStep::ToNotes() const {
  using T = StepType;
  switch (Type) {
    case T::Pointer:
      return {PointerNote(*this), TextNote(*this)};
    case T::ItemPointer:
      // Ids {a, b} give a's note, b's note and then the text note; an empty list leaves just the
      // text note. When the ids are absent, the Indicator check after the switch decides.
      if (Guids) {
        std::vector<Note> notes;
        for (const std::string& id : *Guids) notes.push_back(ItemNote(*this, id));
        notes.push_back(TextNote(*this));
        return notes;
      }
      break;
    case T::Save:
      return {};
    case T::LingeringPointer:
      // With no indicator a lingering pointer shows its pointer alone, without a text note.
      if (Indicator == Note::Indicator::None) return {PointerNote(*this)};
      break;
    default:
      break;
  }
  if (Indicator == Note::Indicator::Indicator) return {PointerNote(*this), TextNote(*this)};
  return {TextNote(*this)};
}

std::string MetaNueStep::ToString() const {
  return NueEnumName(Context) + " : " + NueEnumName(Type) + " [" + NueEnumName(State) + " " + GuidString() +
         " -> " + NueEnumName(Pointer) + "] " + Text.value_or("") + " " + Label.value_or("");
}

std::string MetaNueStep::ToScript(const MetaNueStep* previous) const {
  std::string prefix;
  // The prefix holds only differences from the previous step, so a first step gets no context or
  // ui lines.
  if (previous) {
    const bool contextChanged = previous->Context != Context;
    if (contextChanged) prefix += "await context " + NueEnumName(Context) + "\n";
    const auto before = static_cast<int32_t>(previous->State);
    const auto now = static_cast<int32_t>(State);
    if (before != now) {
      boost::mp11::mp_for_each<boost::describe::describe_enumerators<SharedConstants::MenuState>>(
          [&](auto e) {
            if (e.value == SharedConstants::MenuState::All) return;
            const auto bit = static_cast<int32_t>(e.value);
            // Compares one bit at a time: going from state 1 to 3 writes a line for bit 2 only.
            // Bits that went away are written as "disable ui" only while the context stays the
            // same; after an "await context" line just the added bits appear.
            if (bit == 0 || (before & bit) == (now & bit)) return;
            if (now & bit)
              prefix += std::string("enable ui ") + e.name + "\n";
            else if (!contextChanged)
              prefix += std::string("disable ui ") + e.name + "\n";
          });
    }
  }
  const std::string position = Position == Location::Auto ? "" : " position " + NueEnumName(Position);
  const std::string label = Label ? " - " + *Label : "";
  const std::string voice = VoiceLine ? " voice " + *VoiceLine : "";
  const std::string text = Text.value_or("");
  switch (Type) {
    case StepType::Note: {
      const char* command = Style == Note::StyleType::Speech ? "caption"
                            : Style == Note::StyleType::Text ? "text"
                                                             : "brakkel";
      return prefix + command + position + " - " + text + " " + voice;
    }
    case StepType::Pointer:
      return prefix + "note ui " + NueEnumName(Pointer) + label + "\nbrakkel" + position + " - " + text;
    case StepType::ItemPointer: {
      const std::string ids = Guids ? Joined(*Guids, " ") : "";
      return prefix + "enable guids " + ids + "\nnote guids " + ids + label + "\nbrakkel" + position + " - " +
             text;
    }
    case StepType::Save:
      return prefix + "save " + Label.value_or("");
    default:
      // Reached for Restore, WaitFrame, LingeringPointer and PopDialog, and for integers outside
      // the enumeration.
      throw std::out_of_range("a " + NueEnumName(Type) + " step has no script form");
  }
}

std::string MetaNueStep::ToSqlValues() const {
  const auto number = [](auto e) { return std::to_string(static_cast<int32_t>(e)); };
  // The values are positional, so their order must match the columns of the statement they go
  // into. Pointer is the one enumeration written as quoted text. Absent texts and empty ones give
  // the same value here.
  return "(" + SqlLiteral(NueId, "nue_id") + ", " + std::to_string(Step) + ", " + number(Type) + ", " +
         number(Style) + ", " + number(State) + ", " + number(Context) + ", " + number(Position) + ", '" +
         number(Pointer) + "', " + SqlLiteral(GuidString(), "guids") + ", " +
         SqlLiteral(Label.value_or(""), "label") + ", " + SqlLiteral(Text.value_or(""), "text") + ", " +
         SqlLiteral(VoiceLine.value_or(""), "voice_line") + ", " + number(Indicator) + ")";
}

}  // namespace Corvane
