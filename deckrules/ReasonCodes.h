// The reason codes of the deck rules. Each is also the localisation key of
// the text shown to the player.
#pragma once

namespace DeckValidator::Rules::ReasonCodes {

inline constexpr const char* CardNotPlayable = "cardNotPlayable";
inline constexpr const char* UnownedCard = "unownedCard";
inline constexpr const char* InvalidCardCount = "invalidCardCount";
inline constexpr const char* HighCardCount = "highCardCount";
inline constexpr const char* InvalidLandCount = "invalidLandCount";
inline constexpr const char* InvalidClassCardCount = "invalidClassCardCount";
inline constexpr const char* TooManyDupes = "tooManyDupes";
inline constexpr const char* IllegalLandCard = "illegalLandCard";
inline constexpr const char* TooManySplashColors = "tooManySplashColors";
inline constexpr const char* IllegalSignatureCard = "illegalSignatureCard";
inline constexpr const char* TooManySplashCards = "tooManySplashCards";
inline constexpr const char* TooManyExemptedCards = "tooManyExemptedCards";
inline constexpr const char* InvalidWayrider = "invalidWayrider";
inline constexpr const char* UnownedWayrider = "unownedWayrider";

} // namespace DeckValidator::Rules::ReasonCodes
