/*
 * Answers lookups on a character's animation data: per-mood numbers come from arrays indexed by
 * mood, the rest from linear scans of lists in which the first match wins. Nothing here changes
 * the data, and a failed lookup returns a fixed value instead of throwing.
 */
#include "battle/scene/character/CharacterAnimationParams.h"

#include <string>

#include "common/Log.h"
#include "engine/TypeRegistration.h"

namespace Corvane {
namespace {

// The array slot of a per-mood lookup, or -1 (logged) outside Neutral..Battle.
int MoodSlot(CharacterMood mood) {
  const int m = static_cast<int>(mood);
  // Moods 1 to 4 map to slots 0 to 3; the check keeps any other value from indexing outside the
  // arrays.
  if (m < 1 || m > 4) {
    Tolvar::Log::Error("CharacterAnimationParams", "no per-mood entry for mood " + std::to_string(m));
    return -1;
  }
  return m - 1;
}

}  // namespace

int32_t CharacterAnimationParams::GetNumGestures(CharacterMood mood) const {
  const int slot = MoodSlot(mood);
  return slot < 0 ? 0 : _supportedGestures[static_cast<std::size_t>(slot)];
}

int32_t CharacterAnimationParams::GetSignatureGesture(CharacterMood mood) const {
  const int slot = MoodSlot(mood);
  return slot < 0 ? -1 : _signatureGestures[static_cast<std::size_t>(slot)];
}

// The result is the event's position in _supportedFaceEvents, so reordering that list changes the
// index callers get.
int32_t CharacterAnimationParams::GetTalkLineIndex(const EventRef& eventId) const {
  for (std::size_t i = 0; i < _supportedFaceEvents.size(); ++i)
    if (CharacterEventID::Same(_supportedFaceEvents[i], eventId)) return static_cast<int32_t>(i);
  return -1;
}

bool CharacterAnimationParams::IsSupportedBodyAnimation(const EventRef& eventId) const {
  for (const EventRef& e : _supportedBodyEvents)
    if (CharacterEventID::Same(e, eventId)) return true;
  return false;
}

CharacterAnimationParams::EventRef CharacterAnimationParams::GetEventReplacement(
    const EventRef& eventId) const {
  for (const EventReplace& r : _eventReplaces)
    if (CharacterEventID::Same(r.EventId, eventId)) return r.ReplaceId;
  return {};
}

// A result of -1 means the event is not listed, which differs from a listed count of 0.
int32_t CharacterAnimationParams::GetEventStateCount(const EventRef& eventId) const {
  for (const EventStateCount& c : _eventStateCounts)
    if (CharacterEventID::Same(c.EventId, eventId)) return c.Count;
  return -1;
}

// Pairs are directed: a listed change from one mood to another does not allow the way back, and
// staying in the same mood needs its own entry.
bool CharacterAnimationParams::CanTransition(CharacterMood src, CharacterMood dst) const {
  for (const MoodTransition& t : _supportedMoodTransitions)
    if (t.Src == src && t.Dst == dst) return true;
  return false;
}

bool CharacterAnimationParams::IsSignatureEvent(const EventRef& eventId, int32_t& index,
                                                EventRef& replaceId) const {
  for (const SignatureEvent& s : _signatureStates) {
    if (CharacterEventID::Same(s.InEventId, eventId)) {
      index = s.Index;
      replaceId = s.OutEventId;
      return true;
    }
  }
  // Both outputs are written on a miss too, so a caller that reuses its variables does not keep
  // values from an earlier match.
  index = -1;
  replaceId = {};
  return false;
}

}  // namespace Corvane

ENGINE_TYPE(Corvane::CharacterAnimationParams, engine::DataAsset);
