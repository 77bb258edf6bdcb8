/*
 * Checks event identity comparison and the profile's lookups against records set directly on its
 * fields. The lookup test fills lists with repeated names and conflicting values, so that a lookup
 * taking the wrong record returns a visibly different answer. It ends by counting the error lines
 * logged by the stage.
 */
#include "battle/scene/character/CharacterAnimationParams.h"

#include <gtest/gtest.h>

#include "app/StageTestSupport.h"
#include "battle/scene/character/CharacterTestSupport.h"

namespace Corvane {
namespace {

using Corvane::Test::EventNamed;

class CharacterAnimationParamsTest : public ::testing::Test {
 protected:
  // Declared before the profile, so the stage exists when the profile is created and outlives it.
  Corvane::Test::Stage stage;
  engine::Ref<CharacterAnimationParams> profile =
      engine::DataAsset::CreateInstance<CharacterAnimationParams>();
};

TEST_F(CharacterAnimationParamsTest, EventsAreTheSameByNameAndMissingOnesAreNeverEqual) {
  auto a = EventNamed("EV_WIN");
  auto b = EventNamed("EV_WIN");
  auto c = EventNamed("EV_LOSE");
  const engine::Ref<CharacterEventID> none;
  EXPECT_TRUE(CharacterEventID::Same(a, b));
  // Identities that compare equal must also hash equal, or hashed containers would miss them.
  EXPECT_EQ(a->GetHashCode(), b->GetHashCode());
  EXPECT_FALSE(CharacterEventID::Same(a, c));
  EXPECT_TRUE(CharacterEventID::Differ(a, c));
  EXPECT_FALSE(CharacterEventID::Same(a, none));
  EXPECT_TRUE(CharacterEventID::Differ(none, a));
  // A missing identity is not even equal to itself, so `Same` can't double as a check for two
  // empty references.
  EXPECT_FALSE(CharacterEventID::Same(none, none));
  EXPECT_TRUE(CharacterEventID::Differ(none, none)) << "two missing identities count as different";
}

TEST_F(CharacterAnimationParamsTest, LookupsTakeTheFirstRecordByName) {
  auto line = EventNamed("EV_LINE");
  auto body = EventNamed("EV_BODY");
  auto rare = EventNamed("EV_RARE");
  auto absent = EventNamed("EV_ABSENT");
  // The name sits at positions 1 and 2, and the last entry is the very reference looked up;
  // answering 1 shows that names are compared, not references.
  profile->_supportedFaceEvents = {body, EventNamed("EV_LINE"), line};
  profile->_supportedBodyEvents = {EventNamed("EV_BODY")};
  // The count 9 is hidden behind the earlier 4, while the recorded 0 for `body` must stay distinct
  // from the -1 of an absent record.
  profile->_eventStateCounts = {{line, 4}, {EventNamed("EV_LINE"), 9}, {body, 0}};
  profile->_eventReplaces = {{body, rare}, {EventNamed("EV_BODY"), line}};
  profile->_signatureStates = {{line, rare, 2}};
  profile->_supportedMoodTransitions = {{CharacterMood::Battle, CharacterMood::Neutral}};
  profile->_supportedGestures = {3, 0, 1, 2};
  profile->_signatureGestures = {-1, 5, -1, -1};

  EXPECT_EQ(profile->GetTalkLineIndex(line), 1) << "listed twice: the first position";
  EXPECT_EQ(profile->GetTalkLineIndex(absent), -1);
  EXPECT_TRUE(profile->IsSupportedBodyAnimation(body));
  EXPECT_FALSE(profile->IsSupportedBodyAnimation(line));
  EXPECT_EQ(profile->GetEventStateCount(line), 4);
  EXPECT_EQ(profile->GetEventStateCount(body), 0);
  EXPECT_EQ(profile->GetEventStateCount(absent), -1) << "no record is -1, not 0";
  EXPECT_EQ(profile->GetEventReplacement(body)->name(), "EV_RARE");
  EXPECT_FALSE(profile->GetEventReplacement(line));
  EXPECT_TRUE(profile->CanTransition(CharacterMood::Battle, CharacterMood::Neutral));
  EXPECT_FALSE(profile->CanTransition(CharacterMood::Neutral, CharacterMood::Battle));

  // Starts at a value no record holds, so the 2 read below must have been written by the call.
  int32_t index = 99;
  engine::Ref<CharacterEventID> out;
  EXPECT_TRUE(profile->IsSignatureEvent(line, index, out));
  EXPECT_EQ(index, 2);
  EXPECT_EQ(out->name(), "EV_RARE");
  // A miss overwrites both outputs: the index goes from 2 to -1 and the reference is emptied.
  EXPECT_FALSE(profile->IsSignatureEvent(body, index, out));
  EXPECT_EQ(index, -1);
  EXPECT_FALSE(out);

  struct Case {
    CharacterMood mood;
    int32_t gestures;
    int32_t signature;
  };
  // Each row reads entry mood - 1 of both arrays, so Impatient gets the second entries, 0 and 5.
  const Case cases[] = {{CharacterMood::Neutral, 3, -1},
                        {CharacterMood::Impatient, 0, 5},
                        {CharacterMood::Worried, 1, -1},
                        {CharacterMood::Battle, 2, -1},
                        {CharacterMood::None, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mood));
    EXPECT_EQ(profile->GetNumGestures(c.mood), c.gestures);
    EXPECT_EQ(profile->GetSignatureGesture(c.mood), c.signature);
  }
  // One line from each of the two per-mood lookups for None; the misses further up log no error.
  EXPECT_EQ(stage.log().Messages(Tolvar::Log::Level::Error).size(), 2u) << "mood None has no per-mood entry";
}

}  // namespace
}  // namespace Corvane
