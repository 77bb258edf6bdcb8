/*
 * Writes each byte as two lower-case hexadecimal digits, high half first, with a dash before bytes
 * 4, 6, 8 and 10.
 */
#include "deckrules/Guid.h"

namespace MirelleCommon {

std::string Guid::ToString() const
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < _bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text.push_back('-');
        }
        text.push_back(digits[_bytes[i] >> 4]);
        text.push_back(digits[_bytes[i] & 0x0f]);
    }
    return text;
}

} // namespace MirelleCommon
