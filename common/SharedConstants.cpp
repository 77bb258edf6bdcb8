/*
 * Implements the colour helpers by treating a Color as a bit set, and holds the JSON
 * instantiations for the shared enumerations. Counting goes through HammingWeight, membership
 * through HasColor's mask and exact matches through IsColor. The sort rank and the shortcode both
 * walk WUBRG, so that array's order decides their results.
 */
#include "common/SharedConstants.h"
#include "platform/json/Json.h"

#include <bit>

namespace Corvane {
namespace {

using C = SharedConstants::Color;

// std::popcount accepts only unsigned types, so the signed enum value is converted here first.
uint32_t Bits(C c) { return static_cast<uint32_t>(c); }

}  // namespace

int32_t SharedConstants::HammingWeight(uint32_t value) { return std::popcount(value); }

int32_t SharedConstants::ColorCount(Color c) { return HammingWeight(Bits(c)); }
bool SharedConstants::IsColorless(Color c) { return Bits(c) == 0; }
bool SharedConstants::IsDualColor(Color c) { return ColorCount(c) == 2; }
bool SharedConstants::IsMultiColor(Color c) { return ColorCount(c) >= 2; }

// A set that mixes colours passes when a single bit is shared, and Colorless on either side gives
// false.
bool SharedConstants::HasColor(Color c, Color test) { return (Bits(c) & Bits(test)) != 0; }
bool SharedConstants::IsColor(Color c, Color test) { return c == test; }

bool SharedConstants::HasWhite(Color c) { return HasColor(c, C::White); }
bool SharedConstants::HasBlue(Color c) { return HasColor(c, C::Blue); }
bool SharedConstants::HasBlack(Color c) { return HasColor(c, C::Black); }
bool SharedConstants::HasRed(Color c) { return HasColor(c, C::Red); }
bool SharedConstants::HasGreen(Color c) { return HasColor(c, C::Green); }

bool SharedConstants::IsWhite(Color c) { return IsColor(c, C::White); }
bool SharedConstants::IsBlue(Color c) { return IsColor(c, C::Blue); }
bool SharedConstants::IsBlack(Color c) { return IsColor(c, C::Black); }
bool SharedConstants::IsRed(Color c) { return IsColor(c, C::Red); }
bool SharedConstants::IsGreen(Color c) { return IsColor(c, C::Green); }

int32_t SharedConstants::GetSortRank(Color c) {
  // Without this test first, colourless would pass the multicolour check and the loop unmatched
  // and come out as 5 instead of 6.
  if (IsColorless(c)) return 6;
  if (IsMultiColor(c)) return 5;
  for (int32_t i = 0; i < static_cast<int32_t>(WUBRG.size()); ++i) {
    // The array index is itself the rank: Black, value 4, sits at index 2 and returns 2.
    if (c == WUBRG[i]) return i;
  }
  return 5;  // bits outside the five colours: not one single colour
}

// The letters line up with WUBRG by index, so both change together. Blue with Red, 2 + 8 = 10,
// gives "UR"; bits outside the five colours add nothing.
std::string SharedConstants::GetShortcode(Color c) {
  static constexpr char kLetters[] = {'W', 'U', 'B', 'R', 'G'};
  std::string out;
  for (std::size_t i = 0; i < WUBRG.size(); ++i) {
    if (HasColor(c, WUBRG[i])) out += kLetters[i];
  }
  return out;
}

bool SharedConstants::IsPinned(QuestType questType) {
  return questType == QuestType::Pinned || questType == QuestType::NUE || questType == QuestType::Daily;
}

}  // namespace Corvane

// These lines name the same types, in the same order, as the PLATFORM_JSON_EXTERN lines that close
// the header.
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::CardLocation);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::CardStatus);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::MatchEndReason);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::MatchType);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::MulliganType);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::CardType);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::CardRarity);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::Color);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::QueryColor);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::KeyWords);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::SubType);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::ArtifactType);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::PlayerType);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::SelectionDisplayType);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::WayriderAuraType);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::AuraFlagType);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::TurnBoundary);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::EssentialTriggerGraphType);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::BattleSceneComponents);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::ListOperationType);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::LogicSigns);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::QuestGoal);
PLATFORM_JSON_INSTANTIATE(Corvane::SharedConstants::QuestType);
