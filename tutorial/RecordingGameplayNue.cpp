/*
 * Writes a line of text to _calls for the calls it overrides, in the order they arrive, so that a
 * sequence can be compared as plain strings. Only EnableNUE and ResetEverything also change state,
 * by switching InNueMode.
 */
#include "tutorial/RecordingGameplayNue.h"

#include <boost/describe/enum_to_string.hpp>

#include "battle/protocol/messages/EnableAction.h"
#include "battle/protocol/messages/Note.h"
#include "engine/TypeRegistration.h"

ENGINE_TYPE(Corvane::RecordingGameplayNue, Corvane::GameplayNue);

namespace Corvane {

void RecordingGameplayNue::EnableNUE(SharedConstants::MatchType mode) {
  InNueMode = true;
  GameMode = mode;
  // A mode without a described name is logged as a question mark.
  _calls.push_back(std::string("EnableNUE ") + boost::describe::enum_to_string(mode, "?"));
}

void RecordingGameplayNue::ResetEverything() {
  // GameMode is left alone and still holds the mode enabled last.
  InNueMode = false;
  _calls.emplace_back("ResetEverything");
}

void RecordingGameplayNue::ClearAllNotes() { _calls.emplace_back("ClearAllNotes"); }
void RecordingGameplayNue::ProcessNoteWhenReady(Note note) { _calls.emplace_back("Note " + note.Text); }
void RecordingGameplayNue::ClearPersistentText() { _calls.emplace_back("ClearPersistentText"); }

void RecordingGameplayNue::OnTurnStarted() { _calls.emplace_back("OnTurnStarted"); }

void RecordingGameplayNue::OnCardPlayed(int32_t livingId) {
  _calls.push_back("OnCardPlayed " + std::to_string(livingId));
}

void RecordingGameplayNue::OnAuraPlayed(int32_t livingId) {
  _calls.push_back("OnAuraPlayed " + std::to_string(livingId));
}

void RecordingGameplayNue::ProcessEnableAction(const EnableAction& action) {
  std::string line =
      std::string("ProcessEnableAction ") + boost::describe::enum_to_string(action.Action, "?");
  // Sources 3 and 7 end the line in [3,7]; an empty list still gives [], so the line's form stays
  // the same.
  line += " [";
  for (std::size_t i = 0; i < action.Sources.size(); ++i)
    line += (i ? "," : "") + std::to_string(action.Sources[i]);
  _calls.push_back(line + "]");
}

}  // namespace Corvane

ENGINE_COMPONENT_OPS(Corvane::RecordingGameplayNue);
