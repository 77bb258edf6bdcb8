// The player's input part of the recording presentation: choice rows,
// targeting overlays, combat markers, hero power and artifact inputs.
#include <cstdio>

#include <boost/describe/enum_to_string.hpp>

#include "battle/link/RecordingBattlePresentation.h"
#include "engine/routine/Waits.h"

namespace Corvane {
namespace {

// Joins without spaces, so a list stays one word of the recorded line: 101 and 102 give
// "[101,102]", no ids give "[]".
std::string List(const std::vector<int32_t>& ids) {
  std::string out = "[";
  for (std::size_t i = 0; i < ids.size(); ++i) out += (i ? "," : "") + std::to_string(ids[i]);
  return out + "]";
}

// Fixed to one decimal so that tests can compare whole lines: 12 gives "12.0", 0.04 gives "0.0".
std::string Seconds(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", static_cast<double>(seconds));
  return text;
}

const char* LowerOnOff(bool on) { return on ? "on" : "off"; }

}  // namespace

void RecordingBattlePresentation::StartMulliganTimer(float secondsLeft, SharedConstants::MulliganType kind) {
  Record("MulliganTimer " + Seconds(secondsLeft) + " " + boost::describe::enum_to_string(kind, "?"));
}

engine::Routine RecordingBattlePresentation::ShowCardChoiceRow(CardChoiceRow row) {
  // The first match wins: Draft hides HandSelection, and the sign of NumberOfTargets counts only
  // when neither is set. So -2 gives "redraw", while 0 and 2 both give "keep".
  const char* form = row.Draft                 ? "draft"
                     : row.HandSelection       ? "hand"
                     : row.NumberOfTargets < 0 ? "redraw"
                                               : "keep";
  Record("CardRow " + std::to_string(row.PlayerLivingID) + (row.Local ? " Local " : " Remote ") +
         List(row.Cards) + " selected " + List(row.Selected) + " targets " +
         std::to_string(row.NumberOfTargets) + " " + form);
  // Nothing is awaited here, so the routine ends without taking a frame; the co_return is what
  // makes the body a coroutine.
  co_return;
}

engine::Routine RecordingBattlePresentation::ShowContainerRow(int32_t playerId, bool local,
                                                              std::vector<int32_t> cards) {
  Record("ContainerRow " + std::to_string(playerId) + (local ? " Local " : " Remote ") + List(cards));
  co_return;
}

// A flag adds its word only when set, e.g. "CloseCardRow [101] clear"; with both set, "clear"
// comes before "destroy".
void RecordingBattlePresentation::CloseCardChoiceRow(std::vector<int32_t> chosen, bool clear, bool destroy) {
  Record("CloseCardRow " + List(chosen) + (clear ? " clear" : "") + (destroy ? " destroy" : ""));
}

void RecordingBattlePresentation::CloseContainerRow(bool clear) {
  Record(std::string("CloseContainerRow") + (clear ? " clear" : ""));
}

// With the turn timer running at 8 seconds left, a 20 second choice records "UserChoice 20.0" and
// "ChoiceTimeAdded 12.0", then hands 12 to AddTurnTime.
void RecordingBattlePresentation::StartUserChoice(float seconds) {
  Record("UserChoice " + Seconds(seconds));
  // No time is added while the timer stands still, after an earlier extension, or when the choice
  // fits the time left; an exact fit counts as fitting.
  if (!_timerRunning || _choiceExtended || seconds <= _timeLeft) return;
  _choiceExtended = true;
  // Recorded ahead of AddTurnTime, so the text and the added amount are both worked out from the
  // same _timeLeft.
  Record("ChoiceTimeAdded " + Seconds(seconds - _timeLeft));
  AddTurnTime(seconds - _timeLeft);
}

// Leaves _choiceExtended as it is, so ending a choice does not by itself entitle the next one to
// more time.
void RecordingBattlePresentation::EndUserChoice() { Record("UserChoiceEnd"); }

void RecordingBattlePresentation::SetTargetHighlight(int32_t livingId, bool on) {
  Record("Highlight " + std::to_string(livingId) + " " + LowerOnOff(on));
}

engine::Routine RecordingBattlePresentation::PresentChoiceAsker(
    int32_t livingId, SharedConstants::SelectionDisplayType displayType, bool handTarget) {
  Record("PresentAsker " + std::to_string(livingId) + " " +
         boost::describe::enum_to_string(displayType, "?") + (handTarget ? " handTarget" : ""));
  co_return;
}

void RecordingBattlePresentation::SetTargetableSet(std::vector<int32_t> ids) {
  // The text must be built before the move below, which empties the list. The new set replaces the
  // former one, so an empty list leaves nothing targetable.
  Record("Targetable " + List(ids));
  _targetable = std::move(ids);
}

void RecordingBattlePresentation::HideChoiceTimeline(int32_t askerId) {
  Record("TimelineHidden " + std::to_string(askerId));
}

engine::Routine RecordingBattlePresentation::DeleteOverlays(std::optional<int32_t> ofObject) {
  // Tests whether an id is present, not its value: id 0 is recorded as "DeleteOverlays 0", and
  // only a missing id as "all".
  Record("DeleteOverlays " + (ofObject ? std::to_string(*ofObject) : std::string("all")));
  co_return;
}

void RecordingBattlePresentation::SetHandSelectMode(int32_t cardId, bool on) {
  Record("HandSelect " + std::to_string(cardId) + " " + LowerOnOff(on));
}

// The targets go into the line only; the set that TargetableSet returns is left untouched.
void RecordingBattlePresentation::ForceEnableCardGlow(int32_t playerId, std::vector<int32_t> targets) {
  Record("CardGlow " + std::to_string(playerId) + " " + List(targets));
}

void RecordingBattlePresentation::ShowCustomMessage(std::string key, std::optional<int32_t> argument,
                                                    float seconds) {
  // A missing argument leaves no gap: the key "k" for 2 seconds gives "CustomMessage k 2.0", and
  // with argument 3 "CustomMessage k 3 2.0".
  Record("CustomMessage " + key + (argument ? " " + std::to_string(*argument) : std::string()) + " " +
         Seconds(seconds));
}

void RecordingBattlePresentation::LockForChoice(int32_t playerId, bool locked) {
  Record("ChoiceLock " + std::to_string(playerId) + " " + LowerOnOff(locked));
}

engine::Routine RecordingBattlePresentation::MoveBlockerReticle(int32_t defenderId, int32_t attackerId,
                                                                float seconds) {
  // Hands on the routine of RecordAndWait instead of being a coroutine itself. The wait is one
  // frame whatever `seconds` says; that value shows up only in the text.
  return RecordAndWait(
      "Reticle " + std::to_string(defenderId) + " to " + std::to_string(attackerId) + " " + Seconds(seconds),
      1);
}

void RecordingBattlePresentation::HideBlockerReticle(int32_t defenderId) {
  Record("ReticleHidden " + std::to_string(defenderId));
}

void RecordingBattlePresentation::ShowTargetMarker(int32_t livingId, bool on) {
  Record("TargetMarker " + std::to_string(livingId) + " " + LowerOnOff(on));
}

void RecordingBattlePresentation::EnableAttackSlide(int32_t pawnId) {
  Record("AttackSlide " + std::to_string(pawnId));
}

void RecordingBattlePresentation::HideChevrons(int32_t pawnId) {
  Record("ChevronsHidden " + std::to_string(pawnId));
}

void RecordingBattlePresentation::PassButtonOffScreen() { Record("PassButtonOffScreen"); }

void RecordingBattlePresentation::ReturnHeroPowerDrag() { Record("HeroPowerDragReturned"); }

// The callback is taken by value, so the coroutine frame owns it until the frame in which it is
// called.
engine::Routine RecordingBattlePresentation::AnimatePresentTrick(int32_t cardId, bool arming,
                                                                 std::function<void()> atManaMoment) {
  Record("TrickPresent " + std::to_string(cardId) + (arming ? " arming" : " disarming"));
  co_await engine::Frames{1};
  // Calling an empty std::function would throw, so a caller may pass none; the routine still takes
  // its two frames.
  if (atManaMoment) atManaMoment();
  co_await engine::Frames{1};
}

void RecordingBattlePresentation::EnableArtifactCollider(int32_t artifactId) {
  Record("ArtifactCollider " + std::to_string(artifactId));
}

}  // namespace Corvane
