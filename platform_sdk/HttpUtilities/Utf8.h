#pragma once

#include <string>
#include <string_view>

namespace Brennic::Platform::Sdk::HttpUtilities {

// Whether text is well-formed UTF-8: no stray continuation bytes, no cut
// sequences, no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);

// The same test for text that went through percent-encoding (a URL the SDK
// built): the decoded bytes must be UTF-8. A "%" without two hex digits
// fails.
bool IsValidUtf8AfterPercentDecoding(std::string_view text);

}  // namespace Brennic::Platform::Sdk::HttpUtilities
