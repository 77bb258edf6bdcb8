#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <boost/describe/enum.hpp>

#include "common/EnumFlags.h"
#include "platform/json/JsonExtern.h"

namespace Corvane::SharedConstants {

// A card's colours: a colour set is a bit set of the five colours (colourless
// is none), queried by the collection with one number per colour. The values
// travel in battle messages and web calls and keep their numbers.

enum class Color : int32_t { Colorless = 0, White = 1, Blue = 2, Black = 4, Red = 8, Green = 16 };
BOOST_DESCRIBE_ENUM(Color, Colorless, White, Blue, Black, Red, Green)

enum class QueryColor : int32_t { Colorless = 0, White = 1, Blue = 2, Black = 3, Red = 4, Green = 5 };
BOOST_DESCRIBE_ENUM(QueryColor, Colorless, White, Blue, Black, Red, Green)

inline constexpr std::array<Color, 5> WUBRG = {Color::White, Color::Blue, Color::Black, Color::Red,
                                               Color::Green};

inline constexpr std::array<QueryColor, 5> QueryColorWUBRG = {
    QueryColor::White, QueryColor::Blue, QueryColor::Black, QueryColor::Red, QueryColor::Green};

// Sort position of each colour set (indexed 0 to 31): single colours in
// the order W, U, B, R, G, then pairs, triples, four colours, all five, and
// colourless last.
inline constexpr std::array<int32_t, 32> ColorSortLookupTable = {31, 0,  1,  5,  2,  6,  7,  15, 3,  12, 8,
                                                                 23, 9,  20, 16, 25, 4,  13, 14, 19, 10, 22,
                                                                 24, 29, 11, 18, 21, 28, 17, 27, 26, 30};

int32_t HammingWeight(uint32_t value);
int32_t ColorCount(Color c);
bool IsColorless(Color c);
bool IsDualColor(Color c);
bool IsMultiColor(Color c);
// The two sets share a colour.
bool HasColor(Color c, Color test);
// The two sets are equal.
bool IsColor(Color c, Color test);
bool HasWhite(Color c);
bool HasBlue(Color c);
bool HasBlack(Color c);
bool HasRed(Color c);
bool HasGreen(Color c);
// The set is exactly that one colour.
bool IsWhite(Color c);
bool IsBlue(Color c);
bool IsBlack(Color c);
bool IsRed(Color c);
bool IsGreen(Color c);
// White 0, Blue 1, Black 2, Red 3, Green 4, any multicolour set 5, colourless 6.
int32_t GetSortRank(Color c);
// One letter per colour present, in the order W U B R G; empty for colourless.
std::string GetShortcode(Color c);

}  // namespace Corvane::SharedConstants

namespace Corvane {

template <>
struct IsFlagsEnum<SharedConstants::Color> : std::true_type {};

}  // namespace Corvane

PLATFORM_JSON_EXTERN(Corvane::SharedConstants::Color);
PLATFORM_JSON_EXTERN(Corvane::SharedConstants::QueryColor);
