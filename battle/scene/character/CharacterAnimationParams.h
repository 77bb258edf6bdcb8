#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <boost/describe/class.hpp>

#include "battle/scene/character/CharacterMood.h"
#include "common/CharacterEventID.h"
#include "engine/DataAsset.h"

namespace Corvane {

// A hero character's animation profile: what its animator can do. Every
// lookup compares event identities by name and takes the first matching
// record in array order. The per-mood lookups take a mood from Neutral to
// Battle; any other mood answers as "nothing" (0 gestures, no signature
// gesture) with an error line, since the arrays have one entry per mood.
class CharacterAnimationParams : public engine::DataAsset {
 public:
  using EventRef = engine::Ref<CharacterEventID>;

  struct MoodTransition {
    CharacterMood Src = CharacterMood::None;
    CharacterMood Dst = CharacterMood::None;
  };
  // A rare version of an ordinary event.
  struct SignatureEvent {
    EventRef InEventId;   // the ordinary event
    EventRef OutEventId;  // played instead
    int32_t Index = 0;    // the animation variant to play
  };
  // This character plays ReplaceId whenever EventId is asked for.
  struct EventReplace {
    EventRef EventId;
    EventRef ReplaceId;
  };
  struct EventStateCount {
    EventRef EventId;
    int32_t Count = 0;  // animation variants of the event
  };

  std::array<int32_t, 4> _supportedGestures{0, 0, 0, 0};      // idle face gestures per mood (mood - 1)
  std::array<int32_t, 4> _signatureGestures{-1, -1, -1, -1};  // signature gesture per mood; -1 none
  std::vector<SignatureEvent> _signatureStates;
  std::vector<EventStateCount> _eventStateCounts;
  std::vector<EventReplace> _eventReplaces;
  std::vector<EventRef> _supportedFaceEvents;  // events with a spoken line; position = talk line index
  std::vector<EventRef> _supportedBodyEvents;  // events with a body animation
  std::vector<MoodTransition> _supportedMoodTransitions;
  bool _blinkInBattleState = false;  // keeps blinking in the Battle mood

  std::vector<EventRef>& SupportedTalkLines() { return _supportedFaceEvents; }
  bool BlinkInBattleState() const { return _blinkInBattleState; }

  int32_t GetNumGestures(CharacterMood mood) const;
  int32_t GetSignatureGesture(CharacterMood mood) const;
  int32_t GetTalkLineIndex(const EventRef& eventId) const;  // -1 when absent
  bool IsSupportedBodyAnimation(const EventRef& eventId) const;
  EventRef GetEventReplacement(const EventRef& eventId) const;  // empty when none
  int32_t GetEventStateCount(const EventRef& eventId) const;    // -1 when no record
  bool CanTransition(CharacterMood src, CharacterMood dst) const;
  bool IsSignatureEvent(const EventRef& eventId, int32_t& index, EventRef& replaceId) const;

  // The fields a profile asset sets; the records holding event identities
  // (signature states, state counts, replacements) are set by code.
  BOOST_DESCRIBE_CLASS(CharacterAnimationParams, (engine::DataAsset),
                       (_supportedGestures, _signatureGestures, _supportedFaceEvents, _supportedBodyEvents,
                        _supportedMoodTransitions, _blinkInBattleState),
                       (), ())
};
BOOST_DESCRIBE_STRUCT(CharacterAnimationParams::MoodTransition, (), (Src, Dst))

}  // namespace Corvane
