/*
 * Holds tunable interface values as plain data: each field carries its default here, and no method
 * computes anything from them. The Boost.Describe lists after the fields make them known by name,
 * so a field table can walk them without code for each one. A field therefore has two places to
 * keep in step, its declaration and its entry in a list. A field left out of the lists still
 * compiles and keeps its default, but a reader of the description never sees it.
 */
#pragma once

#include <cstdint>
#include <string>

#include <boost/describe/class.hpp>

#include "common/PrefScriptableObject.h"
#include "engine/TypeCode.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Corvane {

// Timings, distances, colours and sound names of the battle HUD, menus,
// rewards, quests and decks. Floats are seconds unless the name says
// otherwise; their readers own their meaning.
class UIPreferences : public Tolvar::PrefScriptableObject {
  TOLVAR_PREFERENCE_ASSET(UIPreferences)

 public:
  // The defaulted constructor relies on the initialisers below. A new float or integer declared
  // without one would hold an indeterminate value in an object created with plain default
  // initialisation.
  UIPreferences() = default;

  // The empty braces value-initialise the curve, so no shape is coded here, unlike the duration
  // that follows it.
  engine::AnimationCurve ButtonShrinkCurve{};
  float ButtonShrinkDuration = 0.1f;
  engine::AnimationCurve ButtonGrowthCurve{};
  float ButtonGrowDuration = 0.1f;
  float CoroutineWaitTimeout = 5.0f;
  // Played one after the other, these three defaults add up to 0.5 + 0.5 + 2.0 = 3 seconds.
  float UINotificationFadeInInterval = 0.5f;
  float UINotificationIdleInterval = 0.5f;
  float UINotificationFadeOutInterval = 2.0f;
  // An interval, so a smaller value means more frequent steps: 0.05 gives 20 in a second.
  float UICounterUpdateInterval = 0.05f;
  float UISlideTime = 1.0f;
  float TextDisplayTimeBattleMode = 2.0f;
  float CoinFlipMessageAdditionalDuration = 2.0f;
  float InvalidActionMessageDuration = 2.0f;
  float ManaRefillDelay = 0.25f;
  float ManaOrWRMessageTime = 1.5f;
  float TurnBeginCardDrawDelay = 0.25f;
  float TurnBeginDelayAfterCardDraw = 0.25f;
  float CounterspellDistFromCam = 15.0f;
  float CounterspellDistFromCamStep = 0.5f;
  float EmoteCooldownAdditionalDuration = 0.5f;
  // The two factors are plain numbers and not seconds, although intervals follow them.
  float UIModelSwipeSpeedFactor = 100.0f;
  float UIModelSwipeClampFactor = 420.0f;
  float UIModelResetIdleInterval = 4.0f;
  // A speed among intervals: raising it shortens the movement, where raising its neighbours
  // lengthens a wait.
  float UIModelResetRotationSpeed = 0.4f;
  float UIModelClickInterval = 0.4f;
  float UIModelCrossFadeInterval = 1.0f;
  float PackCloseWaitInterval = 0.4f;
  float LiveCardsSwitchInterval = 0.8f;
  float MainMenuFullBodyModelDistance = 180.0f;
  float MainMenuFullBodyModelVerticalOffset = 10.0f;
  float MatchmakingFullBodyModelDistance = 180.0f;
  float MatchmakingXOffsetForIPhoneX = 10.0f;
  float MatchmakingFullBodyModelVerticalOffset = 10.0f;
  engine::Vector3 MatchmakingRotation{};
  float DisplayEnemyWayriderDuration = 2.0f;
  float TemporaryDelayBeforeMatchmaking = 10.0f;
  float RewardButtonDelay = 2.5f;
  std::string YourTurnScene{};
  float VfxMessageShowInterval = 1.25f;
  float ToolTipShowInterval = 2.0f;
  float TimerCountDownLength = 0.5f;
  float TimerBuffer = 0.25f;
  // Sounds are named by text, so the compiler can't notice a misspelt or renamed one. The second
  // name is the first with "_zero" added; a rename has to cover both.
  std::string UrgentCountdownSound = "CombatShared_UrgencyTimer_CountdownClick";
  std::string OutOfTimeCountdownSound = "CombatShared_UrgencyTimer_CountdownClick_zero";
  engine::Color PinnedQuestColor{};
  engine::Color RotatingQuestColor{};
  engine::Color ExpiringQuestColor{};
  engine::Color ExpiringQuestGlowColor{};
  // The second description list starts with this field. Boost.Describe takes that position for
  // protected members, so a query for public members alone would stop before this one even though
  // it is declared public. The first list holds 48 names and the second 35, which together match
  // the 83 fields.
  engine::Color CompletedQuestColor{};
  engine::Color CompletedQuestGlowColor{};
  float QuestToastSize = 1.75f;
  float QuestToastExtendMultiplier = 1.5f;
  // The default is 0, not the neutral 1, so a product with it is 0 until another value is set.
  float IphonexHUDMultiplier = 0.0f;
  engine::Color DefaultPassButtonColor{};
  engine::Color DisabledPassButtonColor{};
  engine::Color NoMovesPassButtonColor{};
  engine::Color ForceMoveToNextStateColor{};
  engine::Color HurryUpPassButtonColor{};
  // Zero is a coordinate here, not a missing value.
  float PlayerHandYPosition = 0.0f;
  float OpponentHandYPosition = 0.0f;
  float InfluenceMeterSpeed = 0.5f;
  // As scales, 1.0 leaves a size as it is, 1.25 adds a quarter and 1.5 adds half.
  float SingleCardSkuInfluenceScale = 1.0f;
  float InfluenceSkuInfluenceScale = 1.25f;
  float ForgeInfluenceScale = 1.5f;
  float PackInfluenceScale = 1.0f;
  float WaitTimeAfterInfluenceFillFinished = 1.0f;
  float CardsLeavingPackTime = 1.0f;
  float SingleCardSkuDismissAnimTime = 1.0f;
  float InfluenceSkuDismissAnimTime = 0.3f;
  // If the movement follows the delay, the defaults end it 2 seconds after the start.
  float XPAwardedStartDelay = 1.0f;
  float XPAwardedMovementTime = 1.0f;
  engine::AnimationCurve XPAwardedAnimCurve{};
  // Run in sequence, this fill time and the three waits after it take 0.5 + 0.25 + 1.0 + 0.5 =
  // 2.25 seconds.
  float PlayerLevelMeterFillTime = 0.5f;
  float WaitTimeAfterPlayerLevelFillFinished = 0.25f;
  float WaitTimeAfterPlayerLevelChanged = 1.0f;
  float WaitTimeAfterPlayerLevelUpAnim = 0.5f;
  // The one integer field: a count, so the rule that numbers are seconds doesn't apply.
  int32_t LowCardWarningCount = 3;
  float LowCardMessageDisplayLength = 2.0f;
  float DeckColorTransitionTime = 1.0f;
  float InspectFadeTime = 0.5f;
  float InspectFadeOutTime = 0.5f;
  float DeckShareMessageShowTime = 1.0f;
  float TimeToDismissDeckInspect = 3.0f;

  // Every field is public. One description list holds at most 52 members, so
  // the later fields are listed in the second list; the field table reads
  // both alike.
  BOOST_DESCRIBE_CLASS(
      UIPreferences, (Tolvar::PrefScriptableObject),
      (ButtonShrinkCurve, ButtonShrinkDuration, ButtonGrowthCurve, ButtonGrowDuration, CoroutineWaitTimeout,
       UINotificationFadeInInterval, UINotificationIdleInterval, UINotificationFadeOutInterval,
       UICounterUpdateInterval, UISlideTime, TextDisplayTimeBattleMode, CoinFlipMessageAdditionalDuration,
       InvalidActionMessageDuration, ManaRefillDelay, ManaOrWRMessageTime, TurnBeginCardDrawDelay,
       TurnBeginDelayAfterCardDraw, CounterspellDistFromCam, CounterspellDistFromCamStep,
       EmoteCooldownAdditionalDuration, UIModelSwipeSpeedFactor, UIModelSwipeClampFactor,
       UIModelResetIdleInterval, UIModelResetRotationSpeed, UIModelClickInterval, UIModelCrossFadeInterval,
       PackCloseWaitInterval, LiveCardsSwitchInterval, MainMenuFullBodyModelDistance,
       MainMenuFullBodyModelVerticalOffset, MatchmakingFullBodyModelDistance, MatchmakingXOffsetForIPhoneX,
       MatchmakingFullBodyModelVerticalOffset, MatchmakingRotation, DisplayEnemyWayriderDuration,
       TemporaryDelayBeforeMatchmaking, RewardButtonDelay, YourTurnScene, VfxMessageShowInterval,
       ToolTipShowInterval, TimerCountDownLength, TimerBuffer, UrgentCountdownSound, OutOfTimeCountdownSound,
       PinnedQuestColor, RotatingQuestColor, ExpiringQuestColor, ExpiringQuestGlowColor),
      (CompletedQuestColor, CompletedQuestGlowColor, QuestToastSize, QuestToastExtendMultiplier,
       IphonexHUDMultiplier, DefaultPassButtonColor, DisabledPassButtonColor, NoMovesPassButtonColor,
       ForceMoveToNextStateColor, HurryUpPassButtonColor, PlayerHandYPosition, OpponentHandYPosition,
       InfluenceMeterSpeed, SingleCardSkuInfluenceScale, InfluenceSkuInfluenceScale, ForgeInfluenceScale,
       PackInfluenceScale, WaitTimeAfterInfluenceFillFinished, CardsLeavingPackTime,
       SingleCardSkuDismissAnimTime, InfluenceSkuDismissAnimTime, XPAwardedStartDelay, XPAwardedMovementTime,
       XPAwardedAnimCurve, PlayerLevelMeterFillTime, WaitTimeAfterPlayerLevelFillFinished,
       WaitTimeAfterPlayerLevelChanged, WaitTimeAfterPlayerLevelUpAnim, LowCardWarningCount,
       LowCardMessageDisplayLength, DeckColorTransitionTime, InspectFadeTime, InspectFadeOutTime,
       DeckShareMessageShowTime, TimeToDismissDeckInspect),
      ())
};

}  // namespace Corvane

// Pairs with ENGINE_TYPE_INSTANTIATE in common/UIPreferences.cpp. It stands after the complete
// class and outside the namespace, hence the qualified name.
ENGINE_TYPE_EXTERN(Corvane::UIPreferences);
