#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include "battle/protocol/messages/Note.h"
#include "common/MetaGameEnums.h"
#include "platform/json/JsonSpec.h"

namespace Corvane {

// One step of a menu tutorial script, as the gateway sends it inside the
// player's menu descriptor ("nueSteps") and as the script builder writes it.
// Every enumeration travels as its integer value; "guids" is a text holding a
// JSON array of ids (GuidString). Texts absent on the wire stay absent.
struct MetaNueStep {
  enum class StepType : int32_t {
    Note = 0,
    Pointer = 1,
    ItemPointer = 2,
    Save = 3,
    Restore = 4,
    WaitFrame = 5,
    LingeringPointer = 6,
    PopDialog = 7
  };
  BOOST_DESCRIBE_NESTED_ENUM(StepType, Note, Pointer, ItemPointer, Save, Restore, WaitFrame, LingeringPointer,
                             PopDialog)

  // Id of the script the step belongs to; not on the wire.
  std::string NueId;
  // Index of the step in its script; not on the wire.
  int32_t Step = 0;
  StepType Type = StepType::Note;
  // Style of the step's text note.
  Note::StyleType Style = Note::StyleType::Brakkel;
  // Menu-state bits the step enables.
  SharedConstants::MenuState State = SharedConstants::MenuState::None;
  // Context in which the step acts; for Restore the context to reach.
  SharedConstants::MenuContext Context = SharedConstants::MenuContext::None;
  // Where the text note stands.
  Note::PointerLocation Position = Note::PointerLocation::Auto;
  // Where the step's pointer points.
  Note::PointerLocation Pointer = Note::PointerLocation::ManaBar;
  // Ids of the menu items the step enables and points at; absent: every item.
  std::optional<std::vector<std::string>> Guids;
  // Localisation key of the note text.
  std::optional<std::string> Text;
  // Pointer label; for Save steps the tag to save.
  std::optional<std::string> Label;
  // Voice-over event of the note.
  std::optional<std::string> VoiceLine;
  Note::Indicator Indicator = Note::Indicator::None;

  // The ids as their wire text: "" for absent, "[]" for none, else
  // ["a","b"]. Reading: absent, empty or blank text gives absent; anything
  // else must be a JSON array of texts (a JsonError otherwise).
  std::string GuidString() const;
  void SetGuidString(const std::string& text);

  // A Note step without text.
  bool IsEmpty() const { return Type == StepType::Note && !Text; }

  // The display notes of the step, in order.
  std::vector<Corvane::Note> ToNotes() const;

  // "{context} : {type} [{state} {guids} -> {pointer}] {text} {label}".
  std::string ToString() const;

  // The step as script lines, given the step before it (none for the first).
  // Throws std::out_of_range for a step type the script language cannot write.
  std::string ToScript(const MetaNueStep* previous) const;

  // The step's row of the steps table, every text quoted through SqlLiteral.
  std::string ToSqlValues() const;

  BOOST_DESCRIBE_CLASS(MetaNueStep, (),
                       (NueId, Step, Type, Style, State, Context, Position, Pointer, Guids, Text, Label,
                        VoiceLine, Indicator, GuidString),
                       (), ())
};
CORVANE_JSON(MetaNueStep, AsIs, (NueId, Skip), (Step, Skip), (Guids, Skip), (Type, Name("type"), AnyInteger),
             (Style, Name("style"), AnyInteger), (State, Name("state"), AnyInteger),
             (Context, Name("context"), AnyInteger), (Position, Name("position"), AnyInteger),
             (Pointer, Name("target"), AnyInteger), (Text, Name("text"), OmitIfEmpty),
             (Label, Name("label"), OmitIfEmpty), (VoiceLine, Name("voiceLine"), OmitIfEmpty),
             (Indicator, Name("showIndicator"), AnyInteger),
             (GuidString, Name("guids"), Setter(&MetaNueStep::SetGuidString)))

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::MetaNueStep);
